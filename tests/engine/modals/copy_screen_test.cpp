// The Output menu's items of link 138: each item handed to its command, seen
// at a recording link entry, and the screen copy's file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/command_entries.h"
#include "engine/exec/link_dispatch.h"
#include "engine/modals/modal_commands.h"
#include "engine/store/saved_state.h"
#include "tests/engine/files/console_script.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// What a recording link entry saw.
struct Seen {
  std::int32_t link = 0;
  std::int32_t sub_item = 0;
  std::int32_t step = 0;
  std::int32_t reply = 0;
};
Seen seen;

template <std::int32_t N>
void record() {
  seen = {N, CMDSTA.sub_item, CMDSTA.step, CMDSTA.reply};
  clink(LINK_END);
}

TEST(OutputMenuHandOver, EveryItemReachesItsCommand) {
  // The operations menu too: where a stand-in command goes back to.
  const std::int32_t targets[] = {199, 114, 28, 51, 112, 118, 88, 43, LINK_OPERATIONS_MENU};
  std::vector<std::pair<std::int32_t, LinkEntry>> saved;
  const LinkEntry recorders[] = {record<199>, record<114>, record<28>,
                                 record<51>,  record<112>, record<118>,
                                 record<88>,  record<43>,  record<LINK_OPERATIONS_MENU>};
  for (std::size_t k = 0; k < std::size(targets); ++k) {
    saved.push_back({targets[k], link_entry(targets[k])});
    set_link_entry(targets[k], recorders[k]);
  }
  struct Case {
    std::int32_t sub_item;  // as the operations menu hands it over
    std::int32_t link;
    std::int32_t then_sub_item;
    std::int32_t then_step;  // -1: not set
  } cases[] = {
      {2, 199, 2, -1},  // Bulk Data Output
      {3, 199, 1, -1},  // Bulk Data Input
      {4, 114, 8, -1},  // Read Gerber File
      {5, 114, 9, -1},  // Read HP-GL(/2) Or PCL5 File
      {7, 28, 8, 1},  // IGES Interface, reply 8
      {8, 51, 8, 1},  // Interleaf Interface
      {9, 112, 9, 1},  // DXF Interface
      {10, 118, 10, 1},  // Framemaker Interface
      {11, 88, 11, 1},  // Point Line Interface
      {12, 43, 12, 1},  // Patran Interface
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub_item);
    seen = {};
    CMDSTA.sub_item = c.sub_item;
    CMDSTA.step = 1;
    CMDSTA.drafting_kind = 0;
    CMDSTA.reply = 0;
    EXPECT_THROW(run_copy_screen_command(), LinkTransfer);
    EXPECT_EQ(seen.link, c.link);
    EXPECT_EQ(seen.sub_item, c.then_sub_item);
    if (c.then_step >= 0) {
      EXPECT_EQ(seen.step, c.then_step);
    }
    EXPECT_EQ(CMDSTA.drafting_kind, 1) << "the readers start from their beginning";
    if (c.sub_item == 7) {
      EXPECT_EQ(seen.reply, 8);
    }
  }
  for (const auto& [n, entry] : saved) set_link_entry(n, entry);
}

class CopyScreenNames : public ::testing::Test, public ConsoleScript {
 protected:
  void SetUp() override {
    start_console(box_.path() / "work");
    saved_icntl_ = ICNTL;
    ICNTL.output_overwrite = 0;
    ICNTL.file_choosers = 0;
    std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
    std::copy_n("drawn", 5, VIEWST.drawing_name);
  }
  void TearDown() override {
    ICNTL = saved_icntl_;
    stop_console();
  }
  testsupport::TempDir box_;
  IcntlBlock saved_icntl_{};
};

TEST_F(CopyScreenNames, TheBitmapEndingAndTheLongestName) {
  const std::string name96(96, 'n');
  const std::string name97(97, 'n');
  struct Case {
    std::string typed;
    std::string file;  // made beforehand, so that the command asks about it
  } cases[] = {
      {"plan", "plan.bmp"},
      {"plan.BMP", "plan.BMP"},
      {"plan.jpg", "plan.jpg.bmp"},
      {name96, name96 + ".bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::write_file(c.file, "old");
    restart_capture();
    // The name; "no" to overwriting; back at the name question.
    type_lines({c.typed + "<", "n", "["});
    CMDSTA.sub_item = 1;
    CMDSTA.step = 1;
    run_copy_screen_command();
    EXPECT_TRUE(shown("File Exists, Overwrite?"));
    EXPECT_EQ(testsupport::read_file(c.file), "old");
  }
  restart_capture();
  type_lines({name97 + "<", "[", "["});
  CMDSTA.sub_item = 1;
  CMDSTA.step = 1;
  run_copy_screen_command();
  EXPECT_TRUE(shown("ERROR - Invalid Character Range"));
}

}  // namespace
