// The session recording command: its menu with the recording state, the
// key log's name, the overwrite rule and the opens for recording and
// playback, answered on the console.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/key_log_command.h"
#include "engine/prompt/key_log.h"
#include "tests/engine/exec/command_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(KeyLogRules, TheMenuTitleShowsTheRecordingState) {
  EXPECT_EQ(key_log_menu_title("Session Recording:", 0), "Session Recording: Off");
  EXPECT_EQ(key_log_menu_title("Session Recording:", 1), "Session Recording: On");
  EXPECT_EQ(key_log_menu_title("Session Recording:", 2), "Session Recording:");
  EXPECT_EQ(key_log_menu_title("Session Recording:", 3), "Session Recording:");
}

TEST(KeyLogRules, KlgIsAlwaysAppended) {
  EXPECT_EQ(key_log_file("demo"), "demo.klg");
  EXPECT_EQ(key_log_file("demo.klg"), "demo.klg.klg");
}

class KeyLogCommand : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    was_ = fs::current_path();
    // The tests give key log names without a folder, so they must run inside the temporary one.
    fs::current_path(box_.path());
    ICNTL.key_log_mode = 0;
    ICNTL.file_choosers = 0;
    // Rule 1 replaces an existing log without asking, so no test but the overwrite one has to
    // answer that question.
    ICNTL.output_overwrite = 1;
  }
  void TearDown() override {
    std::int32_t status = 0;
    // Closes a log the test left open while its folder is still the current one; the base fixture
    // is torn down last, the reverse of SetUp.
    close_event_file(status);
    ICNTL.key_log_mode = 0;
    fs::current_path(was_);
    CommandFixture::TearDown();
  }
  LinkRun run(const std::vector<std::string>& keys) {
    type_lines(keys);
    // Set for every run, because some tests run the command twice and the second must start at the
    // beginning again.
    CMDSTA.step = 1;
    return run_link(LINK_KEY_LOG_RECORDING, false);
  }
  bool shown(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  fs::path was_;
};

TEST_F(KeyLogCommand, BeginRecordingOpensTheNamedKeyLogAndShowsTheMenuAgain) {
  // Item 2 asks for a name, which "<" ends without becoming part of it. The menu then comes back
  // and "[" leaves it, so both the Off and the On title are shown.
  const LinkRun r = run({"2", "demo<", "["});
  EXPECT_EQ(r.reached, LINK_SYSTEM_MODALS);
  EXPECT_EQ(ICNTL.key_log_mode, 1);
  EXPECT_TRUE(fs::exists("demo.klg"));
  EXPECT_TRUE(shown("Session Recording: Off"));
  EXPECT_TRUE(shown("Session Recording: On"));
}

TEST_F(KeyLogCommand, ANameEndingInKlgGetsASecondOne) {
  run({"2", "demo.klg<", "["});
  EXPECT_TRUE(fs::exists("demo.klg.klg"));
  EXPECT_FALSE(fs::exists("demo.klg"));
}

TEST_F(KeyLogCommand, DeactivateClosesTheLogAndEnds) {
  run({"2", "demo<", "1"});
  EXPECT_EQ(ICNTL.key_log_mode, 0);
  // With nothing open as well.
  const LinkRun r = run({"1"});
  EXPECT_EQ(r.reached, LINK_SYSTEM_MODALS);
  EXPECT_EQ(ICNTL.key_log_mode, 0);
}

TEST_F(KeyLogCommand, PlaybackOfAMissingFileCannotBeOpenedAndAsksTheNameAgain) {
  // The second answer backs out of the name question to the menu.
  run({"3", "nofile<", "[", "["});
  EXPECT_TRUE(shown("File Cannot Be Opened"));
  EXPECT_EQ(ICNTL.key_log_mode, 0);
}

TEST_F(KeyLogCommand, PlaybackOpensARecordedLogInItsModeAndPlaysItsKeys) {
  // The recording takes the back key that ends the menu.
  run({"2", "demo<", "["});
  std::int32_t status = 0;
  // The log must be closed before its size is checked and before it is opened again for playback.
  close_event_file(status);
  ASSERT_GT(fs::file_size("demo.klg"), 0u);
  const std::pair<std::string, std::int32_t> cases[] = {{"3", 2}, {"4", 3}};
  for (const auto& [item, mode] : cases) {
    SCOPED_TRACE(item);
    // The recording left mode 1 and the first playback leaves 2, so the reset makes sure the mode
    // checked below comes from this run.
    ICNTL.key_log_mode = 0;
    // Only the item and the name come from the console: the log's back key
    // ends the menu shown after the open.
    const LinkRun r = run({item, "demo<"});
    EXPECT_EQ(r.reached, LINK_SYSTEM_MODALS);
    EXPECT_EQ(ICNTL.key_log_mode, mode);
    close_event_file(status);
  }
}

TEST_F(KeyLogCommand, AnExistingLogIsReplacedOrKeptAsTheOverwriteRuleSays) {
  struct Case {
    std::int32_t rule;  // 0 ask, 1 always, 2 never
    std::vector<std::string> keys;
    bool replaced;
    const char* message;
  };
  // A refused name takes one more "[" than a replaced log: the first leaves the name question, the
  // second the menu.
  const Case cases[] = {
      {1, {"2", "old<", "["}, true, ""},
      {2, {"2", "old<", "[", "["}, false, "File Exists, Overwrite Not Allowed"},
      {0, {"2", "old<", "y", "["}, true, "File Exists, Overwrite?"},
      {0, {"2", "old<", "n", "[", "["}, false, "File Exists, Overwrite?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Written anew for each case, since a case that replaces the log destroys this text; a file
    // still starting with it was kept.
    testsupport::write_file(box_.path() / "old.klg", "kept");
    ICNTL.output_overwrite = c.rule;
    run(c.keys);
    EXPECT_EQ(testsupport::read_file(box_.path() / "old.klg").starts_with("kept"), !c.replaced);
    EXPECT_EQ(ICNTL.key_log_mode, c.replaced ? 1 : 0);
    if (*c.message) {
      EXPECT_TRUE(shown(c.message));
    }
    std::int32_t status = 0;
    // A replaced log is still open for recording here, and the next case writes the same file.
    close_event_file(status);
    ICNTL.key_log_mode = 0;
  }
}

}  // namespace
