// Drawings cut short, as a failed copy or a mail client leaves them, whose
// counts claim more blocks than they hold, opened from the command line of
// the console program: each opens with the message of lost data and the
// session takes the next keys, the scratch files stay small, and the user's
// work file keeps its layout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/store/drawing_file.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// The bytes a file cut short keeps: the entry, the 20 header records and
// 86 bytes of the first data block (10,386 bytes).
constexpr std::size_t CUT_BYTES = 60 + 20 * 512 + 86;
constexpr long long SCRATCH_LIMIT = 10LL * 1024 * 1024;

struct CutDrawing {
  const char* name;
  std::int32_t block_total;  // the entry's claim
  std::int32_t directory_blocks;  // the directory's claim
  // The file's error link names the drawing management, its view table a
  // view the drawing lacks.
  bool errors_go_to_drawing_management;
};

void PrintTo(const CutDrawing& c, std::ostream* os) { *os << c.name; }

// The bytes of the files the session left in `folder`, as the disk holds
// them (room asked for counted too).
long long bytes_on_disk(const fs::path& folder) {
  long long total = 0;
  std::error_code error;
  for (const auto& e : fs::recursive_directory_iterator(folder, error)) {
    struct stat st {};
    if (e.is_regular_file() && ::stat(e.path().c_str(), &st) == 0) total += static_cast<long long>(st.st_blocks) * 512;
  }
  return total;
}

// Work-file block 0 less its word 42, the drawing management's recorded
// step, which every session moves on.
std::string work_file_without_step(const fs::path& file) {
  std::string bytes = testsupport::read_file(file);
  if (bytes.size() >= 42 * 4) bytes.replace(41 * 4, 4, 4, '\0');
  return bytes;
}

class CutDrawingSession : public ConsoleSessionFixture, public ::testing::WithParamInterface<CutDrawing> {
 protected:
  // A drawing of three lines in its model view, as a big-endian host writes it.
  std::string drawing(bool errors_go_to_drawing_management) {
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    VIEWST.view_count = VIEWST.active_slot = 1;
    VIEWST.view_table[0] = VIEWST.model_view;
    for (int k = 0; k < 3; ++k) make_line(static_cast<float>(k), 1.0f);
    if (errors_go_to_drawing_management) {
      // The link database errors go back to, and a view-table entry naming
      // a view on a page the drawing lacks, so that the first redraw meets
      // a database error.
      ADCOM.return_link = LINK_DRAWING_MANAGEMENT;
      VIEWST.view_table[0] = make_id(5, 1);
    }
    return fixtures::image_of_running_drawing(true).bytes(0);
  }
};

TEST_P(CutDrawingSession, OpensWithAMessageTakesTheNextKeysAndLeavesTheWorkFile) {
  const CutDrawing& c = GetParam();
  std::string bytes = drawing(c.errors_go_to_drawing_management);
  ASSERT_GT(bytes.size(), CUT_BYTES);
  auto put = [&](std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (24 - 8 * i)) & 0xFF);
  };
  put(4 * (entry_word::block_total - 1), c.block_total);
  put(60 + 4 * (header_word::directory_copy + DIR_NEXT_FREE_BLOCK - 2), c.directory_blocks);
  bytes.resize(CUT_BYTES);
  testsupport::write_file(work() / "cut.dwg", bytes);

  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);  // lays out the work file
  const fs::path work_file = box_.path() / "home" / "vudo.tester";
  const std::string layout = work_file_without_step(work_file);
  ASSERT_EQ(layout.size(), 512u);

  // Enter answers the message; the session is killed at the main menu, so
  // that its scratch files stay to be measured.
  testsupport::RunOptions o;
  o.args = {"cut", "-nodisplay", "-user", "tester"};
  o.input = "<\n";
  o.working_dir = work().string();
  o.signal = SIGKILL;
  o.signal_after = "CAD Vek Main Menu";
  o.time_limit = std::chrono::seconds(10);
  o.file_size_limit = SCRATCH_LIMIT;
  const testsupport::RunResult r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out) << r.out;
  EXPECT_EQ(r.exit_code, 128 + SIGKILL) << r.err;
  const std::size_t warned = r.out.find("you probably have lost some data");
  ASSERT_NE(warned, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("CAD Vek Main Menu", warned), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Drawing Name Invalid"), std::string::npos) << r.out;
  EXPECT_LT(bytes_on_disk(box_.path() / "tmp"), SCRATCH_LIMIT);
  EXPECT_EQ(work_file_without_step(work_file), layout);
}

INSTANTIATE_TEST_SUITE_P(Claims, CutDrawingSession,
                         ::testing::Values(CutDrawing{"ErrorsGoingBackToDrawingManagement", 60, 40, true},
                                           CutDrawing{"ClaimingSixteenMillionBlocks", 16711726, 16711706, false},
                                           CutDrawing{"ClaimingAVastWorkArea", 285212717, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
