// Menu and yes/no questions: keys, listed options, 'M' and the room check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/prompt/option_lists.h"
#include "engine/store/saved_state.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

// An option's text ends at its '*'. The menu cases with counts of 3 and 12 share this string, so
// the count passed with it decides how many options can be chosen: with 3, the key '9' is refused
// although a ninth text is there.
constexpr std::string_view TWELVE_OPTIONS = "One*Two*Three*Four*Five*Six*Seven*Eight*Nine*Ten*Eleven*Twelve*";

// Gives "Option 1*" to "Option 25*": 9 texts of 9 characters and 16 of 10, 241 in all, which fits
// the OptionList<400> it is put in.
std::string twenty_five_options() {
  std::string s;
  for (int i = 1; i <= 25; ++i) s += "Option " + std::to_string(i) + "*";
  return s;
}

// Matches a whole line, not a part of one, and says nothing about order or about other lines on
// the console.
bool contains_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class OptionLists : public PromptFixture {};

TEST_F(OptionLists, MenuKeysGiveTheirReplies) {
  // The expected key_status is -1 for an option key, 0 for back and 1 for done. Back and done both
  // leave reply at 1, so only key_status tells them apart from option 1.
  struct Case {
    std::string keys;
    std::int32_t count;
    std::int32_t key_layout;
    std::int32_t key_status;
    std::int32_t reply;
    int bells;
  };
  const Case cases[] = {
      {"2", 3, 0, -1, 2, 0},     {"[", 3, 0, 0, 1, 0},  // back
      {"]", 3, 0, 1, 1, 0},  // done
      {"<", 3, 0, 1, 1, 0},  // Enter is done
      {"92", 3, 0, -1, 2, 1},  // beyond the count: the bell, and the question stays
      {"@", 12, 0, -1, 12, 0},   {"\"", 12, 1, -1, 12, 0},  // the second key layout
      {"@\"", 12, 1, -1, 12, 1},  // '@' is no key in the second layout
      {")", 12, 0, -1, 10, 0},  // ')' is taken as '0'
      {")", 12, 1, -1, 10, 0},   {"Y", 25, 0, -1, 25, 0},  // an ordinary option key to a menu
      {"q3", 3, 0, -1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("keys " + c.keys);
    reset_console_keys();
    CMDSTA.key_layout = c.key_layout;
    type(c.keys);
    Prompt36 p("Choose");
    const std::string options = c.count == 25 ? twenty_five_options() : std::string(TWELVE_OPTIONS);
    OptionList<400> list(c.count, options);
    // These two words start at values other than 0 so that the zeros expected below show that ig02
    // cleared them.
    CMDSTA.option_word = 7;
    MACSTA.prompt_busy = 1;
    // The bell is written to stderr as '\a'. Capturing around ig02 alone keeps the count to this
    // one question.
    testing::internal::CaptureStderr();
    ig02(p, list);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CMDSTA.key_status, c.key_status);
    EXPECT_EQ(CMDSTA.reply, c.reply);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\a'), c.bells);
    EXPECT_EQ(CMDSTA.option_word, 0);
    EXPECT_EQ(MACSTA.prompt_busy, 0);
    EXPECT_EQ(SYSMOD.wait_kind, 0);
  }
}

TEST_F(OptionLists, ListModeWritesTheOptionsUnderTheQuestion) {
  struct Case {
    const char* name;
    std::int32_t count;
    std::string options;
    std::vector<std::string> shown;
  };
  // In the last case the cut applies to number and text together: "1." takes 2 of the 36
  // characters, which leaves 34 of the 40 x's.
  const Case cases[] = {
      {"listed",
       3,
       "One End*Intersection Of Two Curves*Middle*",
       {"Choose", "1.One End", "2.Intersection Of Two Curves", "3.Middle"}},
      {"negative count: nothing listed", -3, "A*B*C*", {"Choose"}},
      {"cut to 36 characters", 1, std::string(40, 'x') + "*", {"Choose", "1." + std::string(34, 'x')}},
  };
  CMDSTA.display_mode = 7;
  CMDSTA.menu_list_mode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart_console_capture();
    reset_console_keys();
    type("1");
    Prompt36 p("Choose");
    OptionList<100> list(c.count, c.options);
    ig02(p, list);
    // Compares the complete output, so a stray line fails too; that is what proves that the
    // negative count lists nothing.
    EXPECT_EQ(console_lines(), c.shown);
    EXPECT_EQ(CMDSTA.reply, 1);  // the keys work whether listed or not
  }
}

TEST_F(OptionLists, MSwitchesTheListAndAsksAgain) {
  for (std::int32_t mode : {7, 0}) {
    SCOPED_TRACE(testing::Message() << "display mode " << mode);
    restart_console_capture();
    reset_console_keys();
    prompt_layout() = saved_prompt_layout();
    CMDSTA.display_mode = mode;
    CMDSTA.menu_list_mode = 0;
    // Both keys are used up by one ig02 call: 'M' turns menu_list_mode from 0 to 1 without
    // answering, then '2' answers the question asked again.
    type("M2");
    Prompt36 p("Choose");
    OptionList<100> list(2, "First*Second*");
    ig02(p, list);
    EXPECT_EQ(CMDSTA.menu_list_mode, 1);
    EXPECT_EQ(CMDSTA.key_status, -1);
    EXPECT_EQ(CMDSTA.reply, 2);
    const auto lines = console_lines();
    EXPECT_TRUE(contains_line(lines, "1.First"));
    EXPECT_TRUE(contains_line(lines, "2.Second"));
  }
}

TEST_F(OptionLists, RoomCheckClearsAColumnThatHoldsListedOptions) {
  CMDSTA.display_mode = 7;
  CMDSTA.menu_list_mode = 1;
  SYSMOD.prompt_state = 1;
  Prompt36 p("Choose");
  OptionList<100> list(5, "A*B*C*D*E*");

  // Line 22 of a column that holds a listing: the question and its five
  // options do not fit, so the column is cleared first.
  prompt_layout().line = 22;
  // A q_line other than 0 marks the column as holding a listing. The second half differs in this
  // word, 0 instead of 22, and so takes the other path.
  prompt_layout().q_line = 22;
  type("1");
  ig02(p, list);
  EXPECT_EQ(prompt_layout().column, 1);
  // After the clearing, the question and five options take 1 + 5 = 6 lines from the top of the
  // same column.
  EXPECT_EQ(prompt_layout().line, 6);

  // Nothing listed in the column yet: it is not cleared and the listing
  // runs on into the next column.
  reset_console_keys();
  prompt_layout() = saved_prompt_layout();
  prompt_layout().line = 22;
  prompt_layout().q_line = 0;
  SYSMOD.prompt_state = 1;
  type("1");
  ig02(p, list);
  EXPECT_EQ(prompt_layout().column, 2);
}

TEST_F(OptionLists, QuestionCountIsCutAndWrittenBack) {
  type("1");
  Prompt36 p;
  std::fill(std::begin(p.text), std::end(p.text), 'q');
  // The text is filled to its last character and the count is no usable length, so ig02 has to
  // settle the length itself. It does so in the caller's record, not in a private copy.
  p.count = BLANK_COUNT_WORD;
  OptionList<20> list(2, "A*B*");
  ig02(p, list);
  EXPECT_EQ(p.count, 35);
}

TEST_F(OptionLists, YesNoAnswers) {
  struct Case {
    std::string keys;
    std::int32_t key_status;
    std::int32_t reply;
  };
  // Back replies 2 here, while in a menu it replies 1. In "3n" the '3' is no answer and the
  // question waits on for the 'n'.
  const Case cases[] = {
      {"y", -1, 1}, {"Y", -1, 1},  {"n", -1, 2}, {"N", -1, 2},
      {"1", -1, 1}, {"2", -1, 2},  {"[", 0, 2},  // back answers no
      {"]", 1, 1},  // done answers yes
      {"<", 1, 1},  {"3n", -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("keys " + c.keys);
    reset_console_keys();
    type(c.keys);
    Prompt36 q("Save Current Drawing?");
    ig04(q);
    EXPECT_EQ(CMDSTA.key_status, c.key_status);
    EXPECT_EQ(CMDSTA.reply, c.reply);
    EXPECT_EQ(MACSTA.prompt_busy, 0);
  }
}

TEST_F(OptionLists, YesNoListComesFromItsMenuFile) {
  // The first line of the file is a heading and takes no number: "Ja" on the second line becomes
  // option 1. ig04 is given no list, so these texts can reach the console only through the file.
  write_home_file("menus.310/0002.mnu", "Answer\nJa\nNein\n");
  CMDSTA.display_mode = 7;
  CMDSTA.menu_list_mode = 1;
  type("2");
  Prompt36 q("Rescale?");
  ig04(q);
  EXPECT_EQ(CMDSTA.reply, 2);
  const auto lines = console_lines();
  EXPECT_TRUE(contains_line(lines, "1.Ja"));
  EXPECT_TRUE(contains_line(lines, "2.Nein"));
}

TEST_F(OptionLists, DialogModeAnswersFromTheListBoxAndTheYesNoBox) {
  ICNTL.dialog_mode = 1;
  Prompt36 p("Choose");
  OptionList<20> list(2, "A*B*");
  ask_menu_choice(p, list);  // the list box is cancelled without a window
  EXPECT_EQ(CMDSTA.key_status, 0);
  EXPECT_EQ(CMDSTA.reply, 1);

  CMDSTA.link = 55;
  Prompt36 q("Delete All Displayed Entities Now Please?");
  ig04(q);  // the yes/no box is closed without a window
  // Closing the box counts as a plain no, with status -1, whereas the back key in ig04 gives the
  // same reply with status 0.
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(CMDSTA.reply, 2);
  EXPECT_EQ(last_prompt().view(), "Delete All Displayed Entities No");  // kept as caption: 32
  // Two different limits apply to the 41 characters of the question: the record's count is cut to
  // 35, the kept caption to 32.
  EXPECT_EQ(q.count, 35);
}

TEST_F(OptionLists, DialogResultsBecomeStatusAndReply) {
  struct Case {
    std::int32_t result, key_status, reply;
  };
  // A positive result is the option number itself, 0 stands for done and -1 for back. The last two
  // both reply 1, as the keys do in a menu.
  for (const Case& c : {Case{3, -1, 3}, Case{1, -1, 1}, Case{0, 1, 1}, Case{-1, 0, 1}}) {
    take_menu_dialog_result(c.result);
    EXPECT_EQ(CMDSTA.key_status, c.key_status) << c.result;
    EXPECT_EQ(CMDSTA.reply, c.reply) << c.result;
  }
}

TEST_F(OptionLists, YesNoOrMenuInDialogModeTakesTheOptionKeys) {
  ICNTL.dialog_mode = 1;
  type("2");
  Prompt36 q("Rescale?");
  // Dialog mode is on, yet the typed '2' is read as the answer; ig04 in the same mode goes to the
  // yes/no box instead.
  ask_yes_no_or_menu(q);
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(CMDSTA.reply, 2);
}

}  // namespace
