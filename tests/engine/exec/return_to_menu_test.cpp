// The return to the menu: the redraw-request rule, repnt and repntd, the
// top menu, the numbered messages and their answers, and the key scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/key_scripts.h"
#include "engine/exec/link_trace.h"
#include "engine/exec/numbered_messages.h"
#include "engine/exec/return_to_menu.h"
#include "platform/units/units.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

// ---- The redraw-request rule

TEST(RedrawRequestRule, RedrawsForMinusTwoMinusOneAndZeroAndCountsOthersUp) {
  struct Case {
    std::int32_t r;
    bool redraws;
    std::int32_t after;
  };
  const Case cases[] = {
      {0, true, 0}, {-1, true, 0}, {-2, true, 0}, {-3, false, -3}, {5, false, 6}, {1, false, 2}, {-4, false, -3},
  };
  for (const Case& c : cases) {
    std::int32_t r = c.r;
    EXPECT_EQ(redraw_request_redraws(r), c.redraws) << c.r;
    EXPECT_EQ(r, c.after) << c.r;
  }
}

class ReturnToMenu : public CommandFixture {};

// Link 12 runs one routine of the return to the menu; the fixture stops
// at whatever link it goes to.
void (*routine_under_test)() = nullptr;
bool routine_returned = false;

void run_routine_entry() {
  routine_under_test();
  routine_returned = true;
  clink(LINK_END);
}

TEST_F(ReturnToMenu, RepntRedrawsThroughLink82OrReturnsByTheRequestWord) {
  struct Case {
    std::int32_t r;
    std::int32_t reached;  // -1: repnt returned
    std::int32_t after;
  };
  // From the return-to-menu edge cases: 0 and -1 redraw and leave 0, 5 returns and leaves 6.
  const Case cases[] = {{0, 82, 0}, {-1, 82, 0}, {5, -1, 6}, {-3, -1, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    CMDSTA.link = 12;
    CMDSTA.redraw_request = c.r;
    routine_under_test = repnt;
    routine_returned = false;
    const LinkRun run = run_as_link(12, run_routine_entry);
    EXPECT_EQ(run.reached, c.reached);
    EXPECT_EQ(routine_returned, c.reached == -1);
    EXPECT_EQ(CMDSTA.redraw_request, c.after);
    EXPECT_EQ(CMDSTA.redraw_return_link, 12);
  }
}

TEST_F(ReturnToMenu, RepntdRedrawsThroughLink85) {
  CMDSTA.link = 12;
  CMDSTA.redraw_request = -2;
  routine_under_test = repntd;
  const LinkRun run = run_as_link(12, run_routine_entry);
  EXPECT_EQ(run.reached, 85);
  EXPECT_EQ(CMDSTA.redraw_request, 0);
  EXPECT_EQ(MENU_RETURN.display_list_replay, 1);
}

TEST_F(ReturnToMenu, ReturnToTopMenuModeOneEndsThroughLink84) {
  ICNTL.display_depth = 8;
  CMDSTA.link = 12;
  SYSMOD.screen_overlay = 7;
  routine_under_test = [] { return_to_top_menu(1); };
  const LinkRun run = run_as_link(12, run_routine_entry);
  EXPECT_EQ(run.reached, 84);
  EXPECT_EQ(SYSMOD.repaint_pending, 2);
  EXPECT_EQ(SYSMOD.screen_overlay, 1);  // the menu stack at its top level
  EXPECT_EQ(CMDSTA.redraw_return_link, 12);

  // A pending repaint repaints first (repnt with a request of 0 redraws).
  CMDSTA.redraw_request = 0;
  EXPECT_EQ(run_as_link(12, run_routine_entry).reached, 82);

  // Mode 0 returns.
  SYSMOD.repaint_pending = 0;
  routine_under_test = [] { return_to_top_menu(0); };
  routine_returned = false;
  EXPECT_EQ(run_as_link(12, run_routine_entry).reached, -1);
  EXPECT_TRUE(routine_returned);
  EXPECT_EQ(SYSMOD.repaint_pending, 0);

  // A display of depth 1 has no menu stack: nothing changes.
  ICNTL.display_depth = 1;
  SYSMOD.screen_overlay = 7;
  routine_returned = false;
  EXPECT_EQ(run_as_link(12, run_routine_entry).reached, -1);
  EXPECT_EQ(SYSMOD.screen_overlay, 7);
}

TEST_F(ReturnToMenu, ANumberedMessageGoesThroughLink50) {
  CMDSTA.link = 12;
  routine_under_test = [] { go_to_link_with_option(24); };
  EXPECT_EQ(run_as_link(12, run_routine_entry).reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 24);
}

// ---- Link 50

class NumberedMessages : public CommandFixture {
 protected:
  // Runs link 50 for message n raised by the command of link 77.
  LinkRun show(std::int32_t n, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.link = 77;
    CMDSTA.option_word = n;
    return run_link(50, false);
  }
  bool shows(const std::string& line) {
    const auto lines = console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(line) != std::string::npos; });
  }
};

TEST_F(NumberedMessages, MessageTwoAnsweredYesStoresTheEntity) {
  // Any key ends the message; "1" answers yes.
  const LinkRun r = show(2, {"<1"});
  EXPECT_EQ(r.reached, 1);
  EXPECT_EQ(CMDSTA.option_word, 0);
  EXPECT_TRUE(shows("Function Did Not Find An Absolute"));
  EXPECT_TRUE(shows("Continue With Definition Anyway?"));
}

TEST_F(NumberedMessages, MessageTwoAnsweredNoResumesTheCommand) {
  const LinkRun r = show(2, {"<2"});
  EXPECT_EQ(r.reached, 77);
  EXPECT_EQ(CMDSTA.option_word, 0);
}

TEST_F(NumberedMessages, OtherMessagesResumeTheCommandAtItsStep) {
  struct Case {
    std::int32_t n;
    std::string line;
  };
  const Case cases[] = {
      {20, "Already Been Deleted"}, {24, "The Entry Of A Non-Positive"},
      {21, "YET BEEN RELEASED"},  // a counted message
      {38, "Not Implemented Yet."}, {0, "APPROPRIATE  ERROR MESSAGE IS NOT"},
      {41, "IMPLEMENTED YET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const LinkRun r = show(c.n, {"<"});
    EXPECT_EQ(r.reached, 77);
    EXPECT_EQ(CMDSTA.option_word, 0);
    EXPECT_TRUE(shows(c.line));
  }
}

TEST(NumberedMessageTexts, KindsAndLinesFollowTheTables) {
  EXPECT_EQ(numbered_message(20).lines, (std::vector<std::string>{"The Last Entity Has", "Already Been Deleted"}));
  EXPECT_EQ(numbered_message(20).kind, MessageKind::RECORDS);
  EXPECT_EQ(numbered_message(19).kind, MessageKind::COUNTED);
  EXPECT_EQ(numbered_message(7).lines.size(), 3u);
  EXPECT_EQ(numbered_message(27).lines.size(), 7u);
  EXPECT_EQ(numbered_message(-5).kind, MessageKind::COUNTED);
  EXPECT_EQ(numbered_message(-5).lines.front(), "AN ERROR HAS OCCURRED.  THE");
}

// ---- Key scripts

class KeyScripts : public ::testing::Test {
 protected:
  void TearDown() override {
    (void)units::close_unit(KEY_SCRIPT_UNIT);  // not open is not an error
    reset_key_script();
  }
  void open_script(const std::string& text) {
    const auto file = box_.path() / "script.txt";
    testsupport::write_file(file, text);
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Old;
    spec.read_only = true;
    ASSERT_EQ(units::open_unit(KEY_SCRIPT_UNIT, spec), 0);
    reset_key_script();
  }
  // Every key up to the end of the script.
  std::vector<int> keys() {
    std::vector<int> out;
    for (int i = 0; i < 1000; ++i) {
      char key = 0;
      std::int32_t end = 0;
      read_next_script_key(key, end);
      if (end == 1) return out;
      out.push_back(static_cast<unsigned char>(key));
    }
    ADD_FAILURE() << "the script does not end";
    return out;
  }
  testsupport::TempDir box_;
};

TEST_F(KeyScripts, CharactersComeAsKeysAndLessThanIsEnter) {
  open_script("ab<\n");
  EXPECT_EQ(keys(), (std::vector<int>{'a', 'b', 13}));
}

TEST_F(KeyScripts, ControlLettersAndLineEnds) {
  struct Case {
    std::string script;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"|x skipped\nc\n", {'c'}},  // an unknown letter skips the rest of its line
      {"a|Qbc\nd\n", {'a', 'd'}},
      {"|a|F|l|P|s|T|R\n", {1, 6, 12, 16, 19, 20, 18}},
      {"|G|d|I\n", {7, 4, 9}},  // queued control keys come next
      {"\n   \nz\n", {'z'}},  // blank lines are skipped
      {"", {}},
      {"x|\ny\n", {'x', 'y'}},  // a '|' at the end of a line ends it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    open_script(c.script);
    EXPECT_EQ(keys(), c.keys);
    (void)units::close_unit(KEY_SCRIPT_UNIT);  // not open is not an error
  }
}

TEST_F(KeyScripts, LinesAreCutTo80Characters) {
  open_script(std::string(80, 'k') + "ZZ\nq\n");
  const std::vector<int> k = keys();
  ASSERT_EQ(k.size(), 81u);
  EXPECT_EQ(k.back(), 'q');
}

}  // namespace
