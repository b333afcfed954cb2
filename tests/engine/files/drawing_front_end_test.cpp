// The drawing-management front end: where an entry resumes, the answers that
// list drawings, the name-with-sheet rule, the sheet question, open errors,
// a new drawing's units, the hand-over of an opened drawing and the unique
// short names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/drawing_names.h"
#include "engine/modals/block_sysmod.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/drawing_words.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/views/block_viewst.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(FrontEndRules, AnEntryResumesAtItsRecordedStepOrStartsOver) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 1}, {10, 1}, {11, 1}, {16, 1}, {-3, 1},  {1, 1},
                                                         {2, 2}, {5, 5},  {6, 6},  {9, 9},  {12, 12}, {15, 15}};
  for (const auto& [word42, step] : cases) EXPECT_EQ(front_end_entry_step(word42), step) << word42;
}

TEST(FrontEndRules, ListAnswersAreTheirFirstFourCharactersInOneCase) {
  const std::pair<const char*, bool> cases[] = {{"list", true},   {"LISTING", true}, {"LIST a*", true},
                                                {"Lists", false}, {"lis", false},    {"alist", false}};
  for (const auto& [name, lists] : cases) EXPECT_EQ(answer_lists_drawings(name), lists) << name;
}

TEST(FrontEndRules, NamesWithSheetsMustFitTheFileNameStyle) {
  struct Case {
    std::int32_t style, length, sheet;
    bool too_long;
  };
  const Case cases[] = {
      {2, 7, 1, true},  // ABCDEFG_1 needs 9
      {2, 7, 0, false},  // ABCDEFG.dwg
      {2, 6, 1, false},  // 8 exactly
      {2, 5, 100, false},  // 5 + 1 + 3 = 9? no: 9 > 8
      {1, 8, 1, false},  // 10 exactly
      {1, 8, 10, true},  // 11
      {0, 28, 1000, false},
  };
  // The fourth case worked out again: 5 characters, "_", 3 digits: 9 > 8.
  EXPECT_TRUE(name_with_sheet_too_long(2, 5, 100));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (i == 3) continue;
    const Case& c = cases[i];
    EXPECT_EQ(name_with_sheet_too_long(c.style, c.length, c.sheet), c.too_long) << i;
  }
  EXPECT_EQ(sheet_digits(0), 1);
  EXPECT_EQ(sheet_digits(1000), 4);
}

TEST(FrontEndRules, LongNamesGetAShortNameNoFileHas) {
  std::set<std::string> existing;
  const auto exists = [&](const std::string& p) { return existing.count(p) == 1; };
  EXPECT_EQ(make_unique_drawing_name("longdrawing_2.dwg", exists), "longdr^1");
  existing = {"longdr^1.dwg", "longdr^2.dwg"};
  EXPECT_EQ(make_unique_drawing_name("longdrawing_2.dwg", exists), "longdr^3");
  for (int n = 1; n <= 9; ++n) existing.insert("longdr^" + std::to_string(n) + ".dwg");
  EXPECT_EQ(make_unique_drawing_name("longdrawing_2.dwg", exists), "longd^10");
  // Fewer than 9 characters stay as they are.
  EXPECT_EQ(make_unique_drawing_name("abcd.dwg", exists), "abcd.dwg");
  // The folder stays in front and is where the candidates are looked for.
  existing = {"plans/longdr^1.dwg"};
  EXPECT_EQ(make_unique_drawing_name("plans/longdrawing.dwg", exists), "plans/longdr^2");
  // Every candidate taken: the last one, with its extension.
  // (10000 has 5 digits: 7 - 5 = 2 characters are kept.)
  EXPECT_EQ(make_unique_drawing_name("longdrawing.dwg", [](const std::string&) { return true; }), "lo^10000.dwg");
}

// ---- link 0 -------------------------------------------------------------------------------

class FrontEnd : public CommandFixture {
 protected:
  void SetUp() override {
    clear_words_left_behind();
    CommandFixture::SetUp();
    front_end_words = FrontEndWords{};
    front_end_words.command_line_name_pending = 0;
    front_end_words.command_line_sheet_pending = 0;
    engine_startup.command_drawing_name.clear();
    engine_startup.command_sheet.clear();
    CMDSTA.repeat_mode = 2;
    SYSMOD.list_kind = 0;
  }
  void record(std::int32_t step) {
    std::int32_t header[BLOCK_WORDS] = {};
    ASSERT_EQ(read_work_file_blocks(0, BLOCK_WORDS, header), 0);
    header[FRONT_END_STEP_WORD - 1] = step;
    ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, header), 0);
  }
  std::int32_t recorded() {
    std::int32_t header[BLOCK_WORDS] = {};
    EXPECT_EQ(read_work_file_blocks(0, BLOCK_WORDS, header), 0);
    return header[FRONT_END_STEP_WORD - 1];
  }
  LinkRun run_front_end(std::int32_t step, const std::vector<std::string>& keys) {
    record(step);
    type_lines(keys);
    return run_link(0, false);
  }
  bool shown(const std::string& text) {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string name() const { return std::string(trimmed_field(std::string_view(VIEWST.drawing_name, 28))); }
};

TEST_F(FrontEnd, TypedListAnswersListTheDrawingsAndOtherNamesAreRetrieved) {
  struct Case {
    std::string typed;
    std::int32_t step, recorded;
  };
  // Link 29 at step 1 lists, at step 2 retrieves.
  const Case cases[] = {{"list<", 1, 14}, {"LISTING<", 1, 14}, {"<", 1, 14}, {"Lists<", 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    front_end_words.command_line_sheet_pending = 1;  // the sheet of the (empty) command line: none
    const LinkRun r = run_front_end(3, {"1", c.typed});
    EXPECT_EQ(r.reached, 29);
    EXPECT_EQ(CMDSTA.step, c.step);
    EXPECT_EQ(r.link_word, 0);
    EXPECT_EQ(recorded(), c.recorded);
  }
  EXPECT_EQ(name(), "Lists");
  EXPECT_EQ(VIEWST.sheet_number, 0);
}

TEST_F(FrontEnd, ATypedNameGetsItsFolderSheetAndFileName) {
  front_end_words.command_line_sheet_pending = 0;
  const LinkRun r = run_front_end(3, {"1", "plans/plate<", "2<"});
  EXPECT_EQ(r.reached, 29);
  EXPECT_EQ(name(), "plate");
  EXPECT_EQ(std::string(drawing_words.drawing_folder, 6), "plans/");
  EXPECT_EQ(drawing_words.drawing_folder_length, 6);
  EXPECT_EQ(VIEWST.sheet_number, 2);
  EXPECT_EQ(drawing_file_name_text(), "plans/plate_2.dwg");
  EXPECT_EQ(std::string(DRAWING_NAME_RECORD.view()), "plans/plate_2.dwg");
}

TEST_F(FrontEnd, ASheetAbove1000Becomes1000AndIsAskedAgain) {
  const LinkRun r = run_front_end(3, {"1", "abc<", "1500<", "<"});
  EXPECT_EQ(r.reached, 29);
  // The sheet form shows the lowered sheet when it asks again.
  EXPECT_TRUE(shown("Sheet #    = 1000"));
  EXPECT_EQ(VIEWST.sheet_number, 1000);
  // Sheet 0 gives no suffix.
  run_front_end(3, {"1", "abc<", "0<"});
  EXPECT_EQ(drawing_file_name_text(), "abc.dwg");
}

TEST_F(FrontEnd, OpenErrorsAreShownAndTheNameIsAskedAgain) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {-1, "Drawing In Use"}, {-2, "Drawing Name Invalid"}, {-3, "Drawing Access Denied"}};
  for (const auto& [reply, message] : cases) {
    SCOPED_TRACE(message);
    CMDSTA.reply = reply;
    front_end_words.name_question_shown = 1;
    run_front_end(5, {});
    EXPECT_TRUE(shown(message));
    EXPECT_TRUE(shown("Drawing Menu"));
  }
}

TEST_F(FrontEnd, ADamagedDrawingShowsTheFatalMessageAndIsOpened) {
  CMDSTA.reply = -4;
  front_end_words.name_question_shown = 1;
  const LinkRun r = run_front_end(5, {"x"});
  const char* expected[] = {"One or more fatal database errors", "have ocurred in this drawing and", "analysis."};
  for (const char* e : expected) EXPECT_TRUE(shown(e)) << e;
  // Handed over as an existing drawing: it is drawn (link 82), and the next
  // entry of link 0 goes on to link 1.
  EXPECT_EQ(r.reached, 82);
  EXPECT_EQ(recorded(), 13);
  EXPECT_EQ(front_end_words.retrieve_result, 1);
}

TEST_F(FrontEnd, AMissingDrawingNamedOnTheCommandLineIsEnglishWithoutAQuestion) {
  CMDSTA.reply = 0;
  front_end_words.name_question_shown = 1;
  front_end_words.created_from_command_line = 1;
  const LinkRun r = run_front_end(5, {});
  EXPECT_FALSE(shown("Metric?"));
  EXPECT_EQ(CMDSTA.metric_units, 2);
  EXPECT_FLOAT_EQ(CMDSTA.units_scale, 1.0f);
  EXPECT_EQ(r.reached, 1);
  EXPECT_EQ(CMDSTA.step, 0);
  EXPECT_EQ(recorded(), 13);

  // A typed one is asked: yes makes it metric.
  front_end_words.created_from_command_line = 0;
  CMDSTA.reply = 0;
  run_front_end(5, {"y"});
  EXPECT_TRUE(shown("Metric?"));
  EXPECT_EQ(CMDSTA.metric_units, 1);
  EXPECT_FLOAT_EQ(CMDSTA.units_scale, 25.4f);
}

TEST_F(FrontEnd, AnOpenedDrawingIsFirstDrawnWhole) {
  // Saved in the middle of an incremental drawing, whose command would be
  // gone back to at its end.
  DSPSTA.boxes_valid = 0;
  CMDSTA.return_link = 58;
  CMDSTA.reply = 1;
  front_end_words.name_question_shown = 1;
  const LinkRun r = run_front_end(5, {});
  EXPECT_EQ(r.reached, 82);
  EXPECT_EQ(DSPSTA.boxes_valid, 1);
}

TEST_F(FrontEnd, AnOpenedDrawingIsMeasuredFittedAndHandedToLinkOne) {
  make_point();
  VIEWST.view_count = 1;
  CMDSTA.view_return_link = 9;  // where a view command of the last session went back to
  CMDSTA.reply = 1;
  front_end_words.name_question_shown = 1;
  // The first auto max-min measures in the one-walk pass and comes back here.
  LinkRun r = run_front_end(5, {});
  EXPECT_EQ(r.reached, 85);
  EXPECT_EQ(recorded(), 12);
  EXPECT_EQ(CMDSTA.resume_link, 0);
  EXPECT_EQ(DSPSTA.redraw_all, 1);
  EXPECT_EQ(DSPSTA.extents_pass, 1);
  // Back at step 12: the second fits and repaints, and the repaint ends here.
  DSPSTA.extents_pass = 0;
  DSPSTA.redraw_all = 0;
  r = run_link(0, false);
  EXPECT_EQ(r.reached, 82);
  EXPECT_EQ(SHRWRK.maxmin_step, 7);
  EXPECT_EQ(CMDSTA.redraw_return_link, 0);
  EXPECT_EQ(recorded(), 13);
  // At step 13: link 1, and the view commands go back to the menu again.
  r = run_link(0, false);
  EXPECT_EQ(r.reached, 1);
  EXPECT_EQ(CMDSTA.step, 0);
  EXPECT_EQ(CMDSTA.view_return_link, 2);
}

TEST_F(FrontEnd, AnOpenedDrawingTakesTheWindowSizeOfTheRunningProgram) {
  // The drawing's words hold the small window it was saved in.
  VIEWST.window_width = 300;
  VIEWST.window_height = 200;
  VIEWST.screen_max[0] = 290;
  VIEWST.screen_max[1] = 190;
  CMDSTA.reply = 1;
  front_end_words.name_question_shown = 1;
  (void)run_front_end(5, {});
  // Without a display the program's window is 1024 by 768 pixels; the
  // graphics area ends 5 pixels inside it.
  EXPECT_EQ(VIEWST.window_width, 1024);
  EXPECT_EQ(VIEWST.window_height, 768);
  EXPECT_EQ(VIEWST.screen_max[0], 1019);
  EXPECT_EQ(VIEWST.screen_max[1], 763);
}

TEST_F(FrontEnd, QuitAtTheDrawingMenuEndsTheRun) {
  const LinkRun r = run_front_end(3, {"5"});
  EXPECT_EQ(r.ended_with, -1);
  EXPECT_EQ(recorded(), 1);
}

}  // namespace
