// Drawings cut short, as a failed copy or a mail client leaves them, whose
// counts claim more blocks than they hold, opened from the command line of
// the console program: each opens with the message of lost data and the
// session takes the next keys, the scratch files stay small, and the user's
// work file keeps its layout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <bit>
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
#include "tests/support/test_paths.h"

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
  o.time_limit = std::chrono::seconds(60);  // a loaded machine starts the sanitized program slowly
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

// The view records of a drawing file as it lies on disk (layout 0, words
// big-endian), read through its page directory: the 20 words of views 1,
// 2, ... up to the first whose record lies past its page's next free word.
std::vector<std::array<std::uint32_t, 20>> stored_view_records(const std::string& file) {
  auto word = [&](std::size_t w) -> std::uint32_t {  // file word w, from 0
    if (4 * w + 4 > file.size()) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(file[4 * w + i]);
    return v;
  };
  constexpr std::size_t HEADER_AREA = DIRECTORY_ENTRY_WORDS;  // where the header area starts
  auto directory = [&](std::int32_t k) {  // directory word k, from 1
    const std::size_t at = k <= header_word::directory_copy_words
                               ? HEADER_AREA + header_word::directory_copy - 1 + static_cast<std::size_t>(k - 1)
                               : HEADER_AREA + HEADER_AREA_WORDS + static_cast<std::size_t>(k - 513);
    return static_cast<std::int32_t>(word(at));
  };
  const std::int32_t overflow = directory(DIR_FIRST_FREE) - (header_word::directory_copy_words + 1);
  const std::size_t data =
      HEADER_AREA + HEADER_AREA_WORDS + static_cast<std::size_t>((std::max(overflow, 0) + 127) / 128) * 128;
  const std::int32_t rows = directory(DIR_COUNT_WORD + VIEW_KIND - 1);
  const std::int32_t size = directory(DIR_PAGE_SIZE + VIEW_KIND - 1);
  const std::int32_t per_page = std::max(size / 20, 1);
  std::vector<std::array<std::uint32_t, 20>> records;
  for (std::int32_t n = 1;; ++n) {
    const std::int32_t page = (n - 1) / per_page + 1, at = 2 + (n - 1) % per_page * 20;
    if (page > directory(rows) || at + 19 > size) break;
    const std::size_t first = data + static_cast<std::size_t>(directory(rows + 2 * page - 1)) * 128;
    if (static_cast<float>(at + 20) > std::bit_cast<float>(word(first))) break;  // past the next free word
    std::array<std::uint32_t, 20> r{};
    for (std::size_t k = 0; k < 20; ++k) r[k] = word(first + static_cast<std::size_t>(at - 1) + k);
    records.push_back(r);
  }
  return records;
}

// Drawings of the project's own fuzz inputs, cut short after their header
// area with their view records in the lost blocks, opened, repaired and
// saved; opened again and saved. Both saves hold the same views: the eight
// standard views (their turns as a new drawing's), with the rows the repair
// sets in views 4 and 8 (view 4's words 1, 3, 5 and 8, view 8's words 2, 4
// and 7, to the bit).
class RepairedDrawingSession : public ConsoleSessionFixture {};

TEST_F(RepairedDrawingSession, TheFirstAndSecondSavesHoldTheSameStandardViews) {
  const std::array<std::array<float, 9>, 8> turns = {{
      {1, 0, 0, 0, 1, 0, 0, 0, 1},
      {1, 0, 0, 0, 0, 1, 0, -1, 0},
      {0, 0, -1, 0, 1, 0, 1, 0, 0},
      {0.866f, -0.25f, 0.433f, 0, 0.866f, 0.5f, -0.5f, -0.433f, 0.75f},
      {1, 0, 0, 0, 0, -1, 0, 1, 0},
      {0, 0, 1, 0, 1, 0, -1, 0, 0},
      {-1, 0, 0, 0, 1, 0, 0, 0, -1},
      {0.7071f, 0.7071f, 0, -0.4082f, 0.4082f, 0.8165f, 0.5774f, -0.5774f, 0.5774f},
  }};
  const fs::path inputs = fs::path(testsupport::test_data_dir()) / ".." / "fuzz" / "crashes" / "drawing_retrieve";
  bool laid_out = false;
  for (const char* input :
       {"cut-short-claiming-a-hundred-thousand-blocks", "cut-short-redraw-error-going-back-to-drawing-management"}) {
    SCOPED_TRACE(input);
    fs::copy_file(inputs / input, work() / "cut.dwg", fs::copy_options::overwrite_existing);
    // Enter answers the message of lost data.
    const std::string layout = laid_out ? "" : testsupport::ACCEPT_WORK_FILE_LAYOUT;
    laid_out = true;
    auto r = run(layout + "1cut<\n<\n4y\ny\nn\n");
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_NE(r.out.find("you probably have lost some data"), std::string::npos) << r.out;
    const std::string first = testsupport::read_file(work() / "cut.dwg");
    r = run("1cut<\n4y\ny\nn\n");
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.find("you probably have lost some data"), std::string::npos) << r.out;
    const std::string second = testsupport::read_file(work() / "cut.dwg");

    const auto views = stored_view_records(first);
    EXPECT_EQ(stored_view_records(second), views);
    ASSERT_EQ(views.size(), 8u);
    for (std::size_t n = 0; n < 8; ++n)
      for (std::size_t k = 0; k < 9; ++k)
        EXPECT_NEAR(std::bit_cast<float>(views[n][k]), turns[n][k], 1e-4f) << "view " << n + 1 << " word " << k + 1;
    const std::pair<std::size_t, std::uint32_t> rows[] = {
        {3 * 20 + 0, 0x3F5DB3D6u}, {3 * 20 + 2, 0x3EDDB3D4u}, {3 * 20 + 4, 0x3F5DB3D6u}, {3 * 20 + 7, 0xBEDDB3D4u},
        {7 * 20 + 1, 0x3F3504F4u}, {7 * 20 + 3, 0xBED105E8u}, {7 * 20 + 6, 0x3F13CD3Bu}};
    for (const auto& [at, bits] : rows) EXPECT_EQ(views[at / 20][at % 20], bits) << "view " << at / 20 + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Claims, CutDrawingSession,
                         ::testing::Values(CutDrawing{"ErrorsGoingBackToDrawingManagement", 60, 40, true},
                                           CutDrawing{"ClaimingSixteenMillionBlocks", 16711726, 16711706, false},
                                           CutDrawing{"ClaimingAVastWorkArea", 285212717, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
