// The prompt areas: counts cut to the area, clearing, layouts and message waits.
#include <gtest/gtest.h>

#include <string>

#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/saved_state.h"
#include "engine/window/prompt_window.h"
#include "tests/engine/prompt/prompt_fixture.h"

namespace {

// A record as the tables hold it before its first use: the count word is
// four blanks and the whole field is text.
template <std::size_t N>
PromptText<N> unused_record(char fill) {
  // The fill runs in a cycle of ten characters, so a cut at the wrong width shows in the text
  // itself. Filled from 'a', a text of 35 characters ends in 'e' and one of 36 in 'f'.
  PromptText<N> r;
  for (std::size_t i = 0; i < N; ++i) r.text[i] = static_cast<char>(fill + static_cast<char>(i % 10));
  r.count = BLANK_COUNT_WORD;
  return r;
}

// Adds nothing to PromptFixture, whose SetUp resets the state blocks, the layout and the console
// capture before each test. A test therefore sets just the fields its case depends on.
class PromptAreas : public PromptFixture {};

TEST_F(PromptAreas, BlankCountIsCutToTheAreaAndWrittenBack) {
  // hint_record chooses between a 56-character and a 36-character record. The size is a template
  // argument, so the loop has to branch on it instead of taking it from the table.
  struct Case {
    PromptArea area;
    std::int32_t dialog_mode;
    bool hint_record;
    std::int32_t expected_count;
  };
  const Case cases[] = {
      {QUESTION_AREA, 0, false, 35},  // question column: the question width
      {MESSAGE_AREA, 0, false, 35},  // message line
      {HINT_AREA, 0, true, 56},  // hints: 56 characters
      {HINT_AREA, 1, true, 56},      {HINT_AREA, 1, false, 36},  // a 40-byte record holds no more than 36
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << c.area << " dialog " << c.dialog_mode);
    ICNTL.dialog_mode = c.dialog_mode;
    if (c.hint_record) {
      Hint56 r = unused_record<56>('0');
      ig01(c.area, r);
      // The count is read from the caller's own record after the call, which proves the cut width
      // replaced the blank word there.
      EXPECT_EQ(r.count, c.expected_count);
    } else {
      Prompt36 r = unused_record<36>('0');
      ig01(c.area, r);
      EXPECT_EQ(r.count, c.expected_count);
    }
  }
}

TEST_F(PromptAreas, UnusedRecordIsDrawnAtTheWidthAllowed) {
  // Both drawing functions have the same signature, so a function pointer lets one loop compare
  // the limited form with the raw one.
  struct Case {
    const char* name;
    void (*show)(PromptArea, PromptRef);
    PromptArea area;
    std::size_t width;
  };
  // The raw form has no area limit but never reads past the record.
  const Case cases[] = {{"question", ig01, QUESTION_AREA, 35}, {"raw hint", show_prompt_text_raw, HINT_AREA, 36}};
  CMDSTA.display_mode = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // console_lines reads the capture file from its start, so without a fresh capture the second
    // case would find two lines.
    restart_console_capture();
    // A new record is needed for each case, because showing one writes its count back and it would
    // no longer count as unused.
    Prompt36 r = unused_record<36>('a');
    c.show(c.area, r);
    const auto lines = console_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(r.text, c.width));
  }
}

TEST_F(PromptAreas, HintAreaInTextModeShowsAndChangesNothing) {
  CMDSTA.display_mode = 7;
  // This must be a copy: prompt_layout() gives a reference, which would change along with the
  // layout and make the comparison below pass whatever happened.
  const PromptLayout before = prompt_layout();
  Hint56 r("A hint");
  ig01(HINT_AREA, r);
  EXPECT_TRUE(console_lines().empty());
  EXPECT_EQ(prompt_layout().line, before.line);
  // Six is the length of "A hint". The text fits the area, so the count is not cut either.
  EXPECT_EQ(r.count, 6);
}

TEST_F(PromptAreas, EmptyRecordShowsNothing) {
  CMDSTA.display_mode = 7;
  Prompt36 r("Hidden");
  // The text stays in the record while the count says there is none, so the count alone decides
  // what is shown. A negative count behaves like zero: no console line appears and no column line
  // is used up.
  r.count = 0;
  ig01(QUESTION_AREA, r);
  r.count = -5;
  ig01(QUESTION_AREA, r);
  EXPECT_TRUE(console_lines().empty());
  EXPECT_EQ(prompt_layout().line, 0);
}

TEST_F(PromptAreas, ColumnClearsAfterColumnLinesQuestions) {
  CMDSTA.display_mode = 7;
  // The loop below relies on this depth, so the test stops here if the layout is built with
  // another number of lines.
  ASSERT_EQ(prompt_layout().column_lines, 25);
  Prompt36 q("Question");
  for (int i = 1; i <= 25; ++i) ig01(QUESTION_AREA, q);
  EXPECT_EQ(prompt_layout().line, 25);
  ig01(QUESTION_AREA, q);  // the 26th clears the column first and takes its first line
  EXPECT_EQ(prompt_layout().line, 1);
}

TEST_F(PromptAreas, RawQuestionClearsOneQuestionLater) {
  CMDSTA.display_mode = 7;
  Prompt36 q("Question");
  for (int i = 1; i <= 26; ++i) show_prompt_text_raw(QUESTION_AREA, q);
  EXPECT_EQ(prompt_layout().line, 26);
  show_prompt_text_raw(QUESTION_AREA, q);
  EXPECT_EQ(prompt_layout().line, 1);
}

TEST_F(PromptAreas, MessageErasesTheQuestionsAndBecomesTheCurrentMessage) {
  CMDSTA.display_mode = 8;
  Prompt36 q("Question");
  ig01(QUESTION_AREA, q);
  ig01(QUESTION_AREA, q);
  ASSERT_EQ(prompt_layout().line, 2);
  Prompt36 m("Step 1 Of 6, Saving Drawing");
  ig01(MESSAGE_AREA, m);
  EXPECT_EQ(prompt_layout().line, 0);
  EXPECT_EQ(last_prompt().view(), "Step 1 Of 6, Saving Drawing");
  // Without a display the message is not drawn again above each question.
  ig01(QUESTION_AREA, q);
  EXPECT_EQ(console_lines().back(), "Question");
}

TEST_F(PromptAreas, CellLayoutSharesALineBetweenShortPrompts) {
  CMDSTA.display_mode = 1;
  // A reference, so the checks below see the layout as it is after each call.
  PromptLayout& l = prompt_layout();
  Prompt36 shortq("Eight ch");  // one cell
  Prompt36 longq("A much longer prompt");  // three cells
  ig01(QUESTION_AREA, shortq);
  EXPECT_EQ(l.q_line, 1);
  // A line holds three cells of eight characters. The first prompt takes one cell and leaves two,
  // and the second joins it and leaves one.
  EXPECT_EQ(l.q_cells_left, 2);
  ig01(QUESTION_AREA, shortq);
  EXPECT_EQ(l.q_line, 1);
  EXPECT_EQ(l.q_cells_left, 1);
  ig01(QUESTION_AREA, longq);  // needs three cells, one is left: a new line
  EXPECT_EQ(l.q_line, 2);
  EXPECT_EQ(l.line, 2);
  // The 20 characters of the long prompt take three cells, so the new line is full. Its answer
  // mark, the second one, is 24 characters wide: 2 * 8 + 8, which is below the limit of 35.
  EXPECT_EQ(l.q_cells_left, 0);
  // The answer mark covers the cells written on the line.
  EXPECT_EQ(answer_marks()[1].width, std::min((2 - 0) * 8 + 8, 35) * l.char_width);
}

TEST_F(PromptAreas, FullCellColumnIsClearedAndTheQuestionTakesTheFirstLine) {
  for (std::int32_t depth : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "display depth " << depth);
    // Depth 1 has no menu to reset: the layout is reset rather than waiting
    // for room that never comes.
    ICNTL.display_depth = depth;
    CMDSTA.display_mode = 1;
    // The fixture resets the layout once for the whole test, so the second depth would otherwise
    // go on from the line where the first one ended.
    prompt_layout() = saved_prompt_layout();
    Prompt36 longq("A prompt of more than three cells long");
    // Each of these prompts fills a whole line, so 25 of them fill the 25 lines of the column and
    // the next one has to start over.
    for (int i = 0; i < 25; ++i) ig01(QUESTION_AREA, longq);
    EXPECT_EQ(prompt_layout().q_line, 25);
    ig01(QUESTION_AREA, longq);
    EXPECT_EQ(prompt_layout().q_line, 1);
  }
}

TEST_F(PromptAreas, DialogModeShowsPromptsOnTheStatusBar) {
  ICNTL.dialog_mode = 1;
  Prompt36 q("Indicate Position");
  Hint56 h("Press [ or ] (middle or right mouse button) to cancel");
  ig01(QUESTION_AREA, q);
  ig01(HINT_AREA, h);
  // Pane 0 takes the question and pane 1 the hint. Neither reaches the console in dialog mode.
  EXPECT_EQ(status_pane_text(0), "Indicate Position");
  EXPECT_EQ(status_pane_text(1), "Press [ or ] (middle or right mouse button) to cancel");
  EXPECT_TRUE(console_lines().empty());
}

TEST_F(PromptAreas, DialogModeKeepsTheCaptionOnlyForListedCommands) {
  ICNTL.dialog_mode = 1;
  Prompt36 m("Define Mirror Axis By:");
  struct Case {
    std::int32_t link, sub_item, drafting_code, reply;
    bool kept;
  };
  // Links 5 and 144 are listed with no further condition. For others a second field decides: link
  // 3 keeps the caption with sub-item 2 but not 3, link 92 with drafting code 38 but not 33, and
  // link 0 with reply 3 but not 1.
  const Case cases[] = {
      {5, 0, 0, 0, true},    {144, 0, 0, 0, true}, {3, 2, 0, 0, true},   {3, 3, 0, 0, false},
      {0, 0, 0, 3, true},    {0, 0, 0, 1, false},  {92, 0, 38, 0, true}, {92, 0, 33, 0, false},
      {121, 11, 0, 0, true}, {13, 3, 0, 0, true},  {1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "link " << c.link);
    CMDSTA.link = c.link;
    CMDSTA.sub_item = c.sub_item;
    CMDSTA.drafting_code = c.drafting_code;
    CMDSTA.reply = c.reply;
    // The old text tells the outcomes apart: a kept caption replaces it, and one that is not kept
    // must leave the last prompt empty, not unchanged.
    last_prompt().set("old");
    ig01(MESSAGE_AREA, m);
    EXPECT_EQ(last_prompt().view(), c.kept ? std::string_view("Define Mirror Axis By:") : std::string_view());
  }
}

TEST_F(PromptAreas, ClearingTheMessageInDialogModeShowsTheOperationsHintUnlessOneIsKept) {
  load_prompt_tables();
  ICNTL.dialog_mode = 1;
  set_status_text(1, "Grid too dense to display");
  // The flag holds for one clear. The first clear leaves the hint standing and resets the flag, so
  // the second clear brings the operations hint.
  ICNTL.keep_hint = 1;
  ig08(CLEAR_MESSAGE_LINE);
  EXPECT_EQ(status_pane_text(1), "Grid too dense to display");
  EXPECT_EQ(ICNTL.keep_hint, 0);
  ig08(CLEAR_MESSAGE_LINE);
  EXPECT_EQ(status_pane_text(1), "Select your next operation");
  EXPECT_EQ(last_prompt().count, 0);
}

TEST_F(PromptAreas, TheOperationsHintGoesOnceACommandAsksItsOwnQuestion) {
  load_prompt_tables();
  ICNTL.dialog_mode = 1;
  constexpr std::int32_t MENU = 2, WORK_VIEW = 71;
  struct Case {
    const char* what;
    std::int32_t asking_link;  // the link that asks after the clear
    const char* own_hint;  // the hint the asking command shows first, if any
    const char* hint_after;
  };
  const Case cases[] = {
      {"the menu asks", MENU, nullptr, "Select your next operation"},
      {"a command asks", WORK_VIEW, nullptr, ""},
      {"a command shows its hint, then asks", WORK_VIEW, "Press [ or ] (middle or right mouse button) to cancel",
       "Press [ or ] (middle or right mouse button) to cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clear is made under the menu's link and the question is asked under the case's link. The
    // change of link between the two is what makes the operations hint go.
    CMDSTA.link = MENU;
    ig08(CLEAR_MESSAGE_LINE);
    ASSERT_EQ(status_pane_text(1), "Select your next operation");
    CMDSTA.link = c.asking_link;
    // The hint has to come before the question, as in a real step. The question then finds the
    // command's own hint in the pane and leaves it there.
    if (c.own_hint) {
      Hint56 h(c.own_hint);
      ig01(HINT_AREA, h);
    }
    Prompt36 q("Indicate Work Area");
    ig01(QUESTION_AREA, q);
    EXPECT_EQ(status_pane_text(0), "Indicate Work Area");
    EXPECT_EQ(status_pane_text(1), c.hint_after);
  }
}

TEST_F(PromptAreas, ABoxOpenedOverTheOperationsHintNamesItselfThereAndNoOtherHintGives) {
  load_prompt_tables();
  ICNTL.dialog_mode = 1;
  CMDSTA.link = 2;
  ig08(CLEAR_MESSAGE_LINE);
  ASSERT_EQ(status_pane_text(1), "Select your next operation");
  // A box, then another: each names itself; a box without a caption names
  // nothing.
  for (const char* caption : {"Depth", "Chamfer Generation Modes"}) {
    name_box_on_status(caption);
    EXPECT_EQ(status_pane_text(1), caption);
  }
  // A caption of blanks counts as none, so the name of the box before it stays in the pane.
  name_box_on_status("   ");
  EXPECT_EQ(status_pane_text(1), "Chamfer Generation Modes");
  // A command's own hint stays: the box opened over it does not take it.
  CMDSTA.link = 71;
  // This hint replaces the box's name, and from here on the pane belongs to the command. The box
  // named next must leave it alone.
  Hint56 own("Enter data and OK to define, or DONE to cancel");
  ig01(HINT_AREA, own);
  name_box_on_status("Line - Key in Coordinates");
  EXPECT_EQ(status_pane_text(1), "Enter data and OK to define, or DONE to cancel");
}

TEST_F(PromptAreas, AStepsHintGoesWithTheFirstQuestionAfterItIsAnswered) {
  ICNTL.dialog_mode = 1;
  CMDSTA.link = 9;
  Hint56 units("Choose Metric or English for the units");
  Prompt36 message("New Drawing");
  ig01(HINT_AREA, units);
  ig01(MESSAGE_AREA, message);  // the same step: the hint stays
  EXPECT_EQ(status_pane_text(1), "Choose Metric or English for the units");
  // Marks the step as over. The first question after this call empties the hint pane unless a new
  // hint was shown in between.
  note_answer_taken();
  Prompt36 menu("CAD Vek Main Menu");
  ig01(QUESTION_AREA, menu);
  EXPECT_EQ(status_pane_text(0), "CAD Vek Main Menu");
  EXPECT_EQ(status_pane_text(1), "");
  // A step that shows its hint after the answer keeps it with its question.
  note_answer_taken();
  Hint56 next("Press [ key for new start, ] key to finish");
  // Shown after the answer was noted, so it belongs to the new step and outlasts the question
  // below. Before the note it would count as the old step's hint.
  ig01(HINT_AREA, next);
  Prompt36 end("Indicate Line End");
  ig01(QUESTION_AREA, end);
  EXPECT_EQ(status_pane_text(1), "Press [ key for new start, ] key to finish");
}

TEST_F(PromptAreas, ClearingInTheLineLayoutLeavesTheScreenToTheNextPrompt) {
  CMDSTA.display_mode = 9;
  Prompt36 q("Question");
  ig01(QUESTION_AREA, q);
  EXPECT_EQ(SYSMOD.prompt_state, 1);
  ig08(CLEAR_QUESTION_COLUMN);
  EXPECT_EQ(SYSMOD.prompt_state, 0);
  ig01(QUESTION_AREA, q);  // a fresh column
  EXPECT_EQ(prompt_layout().line, 1);
}

TEST_F(PromptAreas, MessageChainContinuesOverSlashesAndWaitsForAKey) {
  CMDSTA.display_mode = 7;
  // The keys must be in place before the call, because the message waits for one and reads it from
  // the scripted file.
  type("x");
  // A slash at the end of a record continues the chain and is not shown itself. The second record
  // has no slash, so the third is never reached.
  const Prompt36 chain[] = {Prompt36("The Crosshair Position/"), Prompt36("Is Outside The View"),
                            Prompt36("Not part of the chain")};
  show_message_wait_key(chain);
  const auto lines = console_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "The Crosshair Position");
  EXPECT_EQ(lines[1], "Is Outside The View");
  EXPECT_EQ(prompt_layout().line, 2);
  EXPECT_EQ(prompt_layout().q_line, 2);
  EXPECT_EQ(SYSMOD.last_key, 'x');
  EXPECT_EQ(SYSMOD.wait_kind, 0);
}

TEST_F(PromptAreas, MessageChainStopsAtTheRecordsGiven) {
  CMDSTA.display_mode = 7;
  type("x");
  // The slash asks for another record, but the array ends here. The chain must stop at the array's
  // size and not read past it.
  const Prompt36 chain[] = {Prompt36("Only 7 Properties Allowed/")};
  show_message_wait_key(chain);
  EXPECT_EQ(console_lines(), std::vector<std::string>{"Only 7 Properties Allowed"});
}

TEST_F(PromptAreas, SlashMessageShowsItsLinesAndWaits) {
  CMDSTA.display_mode = 7;
  // A value set beforehand to show that the message and its wait leave a pending redraw request as
  // they found it.
  CMDSTA.redraw_request = -3;
  type("<");
  const std::string long_line(40, 'L');
  // The line count of 4 covers three slash-separated parts, the last of which needs two lines: its
  // 40 letters are shown as 36 and 4.
  ig06(SlashMessage<120>("The Entry Of A Non-Positive/Value Is Not Legal Here/" + long_line, 4));
  const auto lines = console_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "The Entry Of A Non-Positive");
  EXPECT_EQ(lines[1], "Value Is Not Legal Here");
  EXPECT_EQ(lines[2], std::string(36, 'L'));  // a longer line goes on below
  EXPECT_EQ(lines[3], std::string(4, 'L'));
  EXPECT_EQ(CMDSTA.key_status, 1);
  EXPECT_EQ(CMDSTA.redraw_request, -3);
  EXPECT_EQ(prompt_layout().q_cells_left, -1);
}

TEST_F(PromptAreas, SlashMessageWithNegativeLineCountOnlyReservesRoom) {
  CMDSTA.display_mode = 7;
  type("x");
  // With a negative count the text is not drawn, but the key wait still takes place. That is why a
  // key is typed above and found in last_key afterwards.
  ig06(SlashMessage<40>("Not drawn", -1));
  EXPECT_TRUE(console_lines().empty());
  EXPECT_EQ(SYSMOD.last_key, 'x');
}

TEST_F(PromptAreas, KeyWaitClearsItsQuestionAndTheMacroWords) {
  CMDSTA.display_mode = 7;
  // Set to a nonzero value so that the reset by the key wait can be seen.
  CMDSTA.option_word = 24;
  type("c");
  Prompt36 q("Indicate Lower Left Corner");
  ig07(q);
  EXPECT_EQ(console_lines(), std::vector<std::string>{"Indicate Lower Left Corner"});
  EXPECT_EQ(SYSMOD.last_key, 'c');
  EXPECT_EQ(CMDSTA.key_status, -1);
  EXPECT_EQ(CMDSTA.option_word, 0);
  EXPECT_EQ(MACSTA.prompt_busy, 0);
  EXPECT_EQ(CMDSTA.input_mask, 0);  // the wait clears its flags when it returns
}

TEST_F(PromptAreas, KeyWaitTakesCAsTheGridKeyWhenTheSnapKeysAskForIt) {
  SYSMOD.grid_on = 1;
  ATTMOD.grid_snap_mode = 0;
  Prompt36 q("Indicate Position");
  // One key for each of the two waits below. Under the same grid settings the first turns 'c' into
  // 'G', while the plain wait returns it unchanged.
  type("cc");
  wait_key_with_prompt_c(q);
  EXPECT_EQ(SYSMOD.last_key, 'G');
  ig07(q);
  EXPECT_EQ(SYSMOD.last_key, 'c');
}

}  // namespace
