// The engine's command line: drawing names, folders and options; shutdown runs once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"
#include "tests/support/run_program.h"

namespace {

// Feeds argument lists to parse_engine_command_line and checks what it leaves in engine_startup,
// ICNTL, the window size and the current folder. All of these belong to the whole process, so the
// fixture clears the first two and works inside a temporary folder. The shutdown test stands
// apart: it depends on state that lasts from one call to the next, so both of its calls sit in a
// single test.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    engine_startup = EngineStartup{};
    ICNTL = IcntlBlock{};
  }
  // The old folder is entered again before dir_ is destroyed, which happens only after TearDown,
  // so the process does not stay in a folder that is about to go.
  void TearDown() override { std::filesystem::current_path(saved_cwd_); }
  testsupport::TempDir dir_;
  std::filesystem::path saved_cwd_;
};

struct DrawingCase {
  std::vector<std::string> args;
  std::string drawing;
  std::string sheet;
};

TEST_F(CommandLine, DrawingNamesAndSheets) {
  // A number after the last underscore of a ".dwg" name becomes the sheet, so "a_b_1023.DWG" gives
  // "a_b" and "1023", but 2000 stays in the name, as does the letter in "plan_x". A sheet given as
  // its own argument has its slashes turned into underscores.
  const DrawingCase cases[] = {
      {{"test_1.dwg"}, "test", "1"},
      {{"test", "1"}, "test", "1"},
      {{"a_b_2000.dwg"}, "a_b_2000", ""},
      {{"a_b_1023.DWG"}, "a_b", "1023"},
      {{"plan_x.dwg"}, "plan_x", ""},
      {{"\"quoted_7.dwg\""}, "quoted", "7"},
      {{"plain_5"}, "plain_5", ""},  // without ".dwg" the whole text is the name
      {{"-fast", "test"}, "", ""},  // a name in position 2 with an option first is ignored
      {{"-w", "-fast", "late.dwg"}, "", ""},  // a name in position 3 is ignored
      {{"name", "../../etc"}, "name", ".._.._etc"},
  };
  for (const auto& c : cases) {
    // Without this reset, a case that expects empty names would see those of the case before.
    engine_startup = EngineStartup{};
    ASSERT_TRUE(parse_engine_command_line(c.args));
    EXPECT_EQ(engine_startup.command_drawing_name, c.drawing) << c.args[0];
    EXPECT_EQ(engine_startup.command_sheet, c.sheet) << c.args[0];
  }
}

TEST_F(CommandLine, FolderPartBecomesCurrent) {
  std::filesystem::create_directory(dir_.path() / "work");
  // A backslash is an ordinary character in a Linux file name, so the split into "work" and "plan"
  // has to come from the parser itself.
  ASSERT_TRUE(parse_engine_command_line({"work\\plan.DWG"}));
  EXPECT_EQ(engine_startup.command_drawing_name, "plan");
  // The current folder is reported with symbolic links resolved, so the expected path needs
  // canonical to compare equal.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir_.path() / "work"));
}

TEST_F(CommandLine, FolderThatCannotBeEnteredIgnoresTheArgument) {
  // The parser still returns true here: a bad folder drops the name but does not stop the start.
  ASSERT_TRUE(parse_engine_command_line({"missing/plan.dwg"}));
  EXPECT_EQ(engine_startup.command_drawing_name, "");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir_.path()));
}

TEST_F(CommandLine, OptionsSetTheirWords) {
  struct Case {
    std::vector<std::string> args;
    int display_depth, dialog_mode, startup_prompts, no_display, iconic, choosers;
  };
  // The numbers follow the order of the int members above. The dialog mode starts at 1, so a 0 in
  // the second column means an option cleared it, as "-prompt" and "-common" do. A later option
  // can undo part of an earlier one: "-windows" sets the mode back to 1, while "-fast" clears the
  // startup prompts and leaves the mode at 0.
  const Case cases[] = {
      {{"-depth", "8"}, 8, 1, 0, 0, 0, 0},
      {{"-depth", "2"}, 0, 1, 0, 0, 0, 0},
      {{"-mono"}, 1, 1, 0, 0, 0, 0},
      {{"-prompt"}, 0, 0, 1, 0, 0, 0},
      {{"-prompt", "-windows"}, 0, 1, 1, 0, 0, 0},
      {{"-prompt", "-fast"}, 0, 0, 0, 0, 0, 0},
      {{"-common"}, 0, 0, 0, 0, 0, 0},
      {{"-COMMON"}, 0, 0, 0, 0, 0, 0},
      {{"-nodisplay"}, 0, 0, 0, 1, 0, 0},
      {{"-NODISPLAY"}, 0, 1, 0, 0, 0, 0},  // case-sensitive: taken as a drawing name
      {{"-icon", "-w"}, 0, 1, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    ICNTL = IcntlBlock{};
    ICNTL.dialog_mode = 1;
    engine_startup = EngineStartup{};
    ASSERT_TRUE(parse_engine_command_line(c.args));
    EXPECT_EQ(ICNTL.display_depth, c.display_depth) << c.args[0];
    EXPECT_EQ(ICNTL.dialog_mode, c.dialog_mode) << c.args[0];
    EXPECT_EQ(ICNTL.startup_prompts, c.startup_prompts) << c.args[0];
    EXPECT_EQ(ICNTL.no_display, c.no_display) << c.args[0];
    EXPECT_EQ(ICNTL.start_iconic, c.iconic) << c.args[0];
    EXPECT_EQ(ICNTL.file_choosers, c.choosers) << c.args[0];
  }
}

TEST_F(CommandLine, HelpStopsParsing) {
  // A false return is how the caller learns that help was asked for.
  for (const char* opt : {"-help", "-?", "/?"}) EXPECT_FALSE(parse_engine_command_line({opt})) << opt;
}

TEST_F(CommandLine, UserNameCannotLeaveTheHomeFolder) {
  ASSERT_TRUE(parse_engine_command_line({"-user", "../../x/y"}));
  // Only the absence of slashes is checked here; the next two cases pin the exact text for ".."
  // and the cut from 40 characters to 32.
  EXPECT_EQ(engine_startup.user_name.find('/'), std::string::npos);
  ASSERT_TRUE(parse_engine_command_line({"-user", ".."}));
  EXPECT_EQ(engine_startup.user_name, "__");
  ASSERT_TRUE(parse_engine_command_line({"-user", std::string(40, 'u')}));
  EXPECT_EQ(engine_startup.user_name.size(), 32u);
}

TEST_F(CommandLine, WindowSizeOptions) {
  ASSERT_TRUE(parse_engine_command_line({"-geometry", "800x600+10+10"}));
  EXPECT_EQ(window_width, 800);
  EXPECT_EQ(window_height, 600);
  ASSERT_TRUE(parse_engine_command_line({"-demosize"}));
  // The size set by "-geometry" just above is replaced, so this also shows that the later option
  // wins.
  EXPECT_EQ(window_width, 1004);
  EXPECT_EQ(window_height, 728);
}

}  // namespace

namespace {

TEST(Shutdown, RunsOnceOnly) {
  testsupport::TempDir dir;
  ICNTL = IcntlBlock{};
  ICNTL.no_display = 1;
  engine_startup = EngineStartup{};
  // Writes a small file and opens it on unit 13. The file has to exist first because the status is
  // Old. The second use can take the same unit number because the first shutdown closed it.
  auto scratch = [&](const char* name) {
    auto p = dir.path() / name;
    testsupport::write_file(p, "x\n");
    units::OpenSpec spec;
    spec.file = p.string();
    spec.status = units::Status::Old;
    EXPECT_EQ(units::open_unit(13, spec), 0);
    return p;
  };
  auto first = scratch("first");
  shut_down_engine(-1);
  EXPECT_FALSE(std::filesystem::exists(first));  // unit 13 is closed with deletion
  auto second = scratch("second");
  shut_down_engine(-1);
  EXPECT_TRUE(std::filesystem::exists(second));  // the second call does nothing
  EXPECT_TRUE(units::is_open(13));
  // The second shutdown left the unit open, so the test closes it itself before the temporary
  // folder goes.
  EXPECT_EQ(units::close_unit(13, true), 0);
}

}  // namespace
