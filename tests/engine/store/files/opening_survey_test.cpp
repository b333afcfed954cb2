// The survey the retrieve's repair walk takes of the entities it leaves, for
// the walks that show the drawing once it is open on the console.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/opening_survey.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/files/drawing_file_fixture.h"

namespace {

// Makes small drawings, saves them and loads them back, then checks what the load leaves in
// memory: a survey of the lines and a census of the entities. The survey holds runs of line ids
// and a box around the line ends, and the redraw can take those runs in place of its own walk.
// Both are shared state that lasts until an entity page changes, so tests load the drawing again
// before a new check. The fixture sets the display and view words under which a survey is taken,
// and drops the survey at the end.
class OpeningSurveyTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    ICNTL.no_display = 1;
    // The drawings show one view (the state words the files carry).
    VIEWST.view_count = 1;
    VIEWST.layout_on = 0;
  }
  void TearDown() override {
    drop_opening_survey();
    DrawingFileFixture::TearDown();
  }
  // Makes an entity of type 2 and returns its id. The two ends follow two leading reals, so the
  // first end is in reals 2 to 4 and the second in 5 to 7.
  std::int32_t line(float x1, float y1, float z1, float x2, float y2, float z2) {
    return make_entity({2, {}, {0.0f, 1.0f, x1, y1, z1, x2, y2, z2}});
  }
  // Sets one header flag of an entity.
  static void set_flag(std::int32_t id, std::int32_t EnthdrBlock::*flag) {
    // The header passes through the shared ENTHDR block: it is fetched, one word chosen by the
    // member pointer is set, and it is stored again. Leaving out the last step would change the
    // shared block but not the entity.
    eu02(id);
    ENTHDR.*flag = 1;
    eu03(id);
  }
  // The ids the survey's runs name, in order.
  static std::vector<std::int32_t> ids_of(const OpeningSurvey& s) {
    std::vector<std::int32_t> out;
    for (const IdRun& r : s.lines)
      for (std::int32_t k = 0; k < r.count; ++k) out.push_back(r.id(k));
    return out;
  }
  // Floating-point comparison treats +0 and -0 as equal. Comparing the bit patterns tells them
  // apart, since they differ in the sign bit.
  static std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }
  // The running drawing emptied: the store of a drawing without entities.
  void empty_drawing() {
    // The first call saves the running drawing as the empty one, so within a test it must come
    // before any entity is made. Later calls just load that file again.
    if (!empty_saved_) {
      save_as("EMPTY");
      empty_saved_ = true;
    }
    // A failed ASSERT leaves this helper but not the test that called it; the failure is recorded
    // and the caller goes on.
    ASSERT_EQ(load("EMPTY"), RETRIEVE_LOADED) << retrieve_message();
  }
  // gtest builds a new fixture object for each test, so this starts false every time and the empty
  // drawing is saved anew.
  bool empty_saved_ = false;
  // The drawing `name` read again (the one open now closed first).
  static void reload(std::string_view name) {
    std::int32_t closed = 0;
    close_drawing_file(closed);
    ASSERT_EQ(load(name), RETRIEVE_LOADED) << retrieve_message();
  }
};

TEST_F(OpeningSurveyTest, TheLinesGiveTheirIdsAndTheBoxOfTheirEndsAsTheExtentsWalkWidensIt) {
  const std::int32_t point = make_point();
  const std::int32_t first = line(0.0f, 2.0f, 1.0f, 3.0f, 4.0f, -1.0f);
  // Of two zeros the walk keeps the one it met first: here +0 for the low
  // x, and -0 for the high z after the first line's -1.
  const std::int32_t second = line(-0.0f, 1.0f, -0.0f, 2.0f, 2.0f, 0.0f);
  // The arc's type is noted, but its values of 50 stay out of the box, whose greatest x below is
  // 5.
  const std::int32_t arc = make_entity({3, {}, {0.0f, 1.0f, 50.0f, 50.0f, 0.0f, 1.0f}});
  // Blanked or subordinate: no walk that draws looks at it.
  const std::int32_t blanked = line(-100.0f, -100.0f, -100.0f, 100.0f, 100.0f, 100.0f);
  set_flag(blanked, &EnthdrBlock::flag_18);
  const std::int32_t subordinate = line(-100.0f, -100.0f, -100.0f, 100.0f, 100.0f, 100.0f);
  set_flag(subordinate, &EnthdrBlock::flag_22);
  // Annotation: walked (its id is listed), but not measured.
  const std::int32_t annotation = line(-100.0f, -100.0f, -100.0f, 100.0f, 100.0f, 100.0f);
  set_flag(annotation, &EnthdrBlock::flag_w5_17);
  const std::int32_t last = line(5.0f, -3.0f, 0.5f, 1.0f, 1.0f, 0.5f);
  save_as("SURVEY");
  ASSERT_EQ(load("SURVEY"), RETRIEVE_LOADED) << retrieve_message();

  const OpeningSurvey* s = current_opening_survey();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->types.test(1));
  EXPECT_TRUE(s->types.test(2));
  EXPECT_TRUE(s->types.test(3));
  EXPECT_EQ(s->types.count(), 3u);
  EXPECT_TRUE(s->ascending);
  // The blanked and the subordinate line are missing from the ids. The annotation line is listed
  // but not measured, so there are four ids and three measured lines. Had one of the lines
  // reaching from -100 to 100 been measured, the box would show it.
  EXPECT_EQ(ids_of(*s), (std::vector<std::int32_t>{first, second, annotation, last}));
  EXPECT_EQ(s->measured, 3);
  EXPECT_EQ(s->unmeasured, 0);
  EXPECT_EQ(s->not_displayed, 0);
  // The first line's low x is +0 and the second's is -0. The second is not less than the first, so
  // +0 stays, which an ordinary float comparison could not show.
  EXPECT_EQ(bits(s->box_min[0]), bits(0.0f));
  EXPECT_EQ(s->box_min[1], -3.0f);
  EXPECT_EQ(s->box_min[2], -1.0f);
  EXPECT_EQ(s->box_max[0], 5.0f);
  EXPECT_EQ(s->box_max[1], 4.0f);
  EXPECT_EQ(s->box_max[2], 1.0f);
  (void)point;
  (void)arc;
}

TEST_F(OpeningSurveyTest, TheFirstOfTwoZerosStaysInTheBox) {
  struct Case {
    float first_x, second_x;
  };
  // Both orders are tried, so a rule that favoured one sign would fail in one of them. The box
  // must carry the sign of the zero in the line made first.
  for (const Case c : {Case{0.0f, -0.0f}, Case{-0.0f, 0.0f}}) {
    SCOPED_TRACE(std::to_string(std::signbit(c.first_x)));
    empty_drawing();
    // The zeros are the least x and the greatest z.
    line(c.first_x, 1.0f, -3.0f, 4.0f, 1.0f, c.first_x);
    line(c.second_x, 2.0f, -3.0f, 4.0f, 2.0f, c.second_x);
    save_as("ZEROS");
    ASSERT_EQ(load("ZEROS"), RETRIEVE_LOADED) << retrieve_message();
    const OpeningSurvey* s = current_opening_survey();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(bits(s->box_min[0]), bits(c.first_x));
    EXPECT_EQ(bits(s->box_max[2]), bits(c.first_x));
  }
}

TEST_F(OpeningSurveyTest, ALineTheWalksMustDrawThemselvesLeavesNoSurvey) {
  struct Case {
    const char* what;
    std::int32_t EnthdrBlock::*flag;
  };
  // One such line among three is enough to leave no survey for the whole drawing, although the
  // load itself succeeds. That differs from a blanked or subordinate line, which is passed over
  // while the survey stays.
  const Case cases[] = {{"infinite", &EnthdrBlock::flag_23}, {"not displayed", &EnthdrBlock::flag_17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    empty_drawing();
    line(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    set_flag(line(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f), c.flag);
    line(0.0f, 0.0f, 0.0f, 3.0f, 3.0f, 0.0f);
    save_as("ODD");
    ASSERT_EQ(load("ODD"), RETRIEVE_LOADED) << retrieve_message();
    EXPECT_EQ(current_opening_survey(), nullptr);
  }
}

TEST_F(OpeningSurveyTest, TheSurveyHoldsUntilAnEntityPageChanges) {
  const std::int32_t a = line(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
  line(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f);
  save_as("HOLD");
  struct Case {
    // A change to make after loading, and whether the survey should still be there afterwards.
    const char* what;
    void (*change)(std::int32_t id);
    bool holds;
  };
  const Case cases[] = {
      {"nothing", [](std::int32_t) {}, true},
      {"a view page", [](std::int32_t) { mark_page_changed(VIEW_KIND); }, true},
      {"the header page", [](std::int32_t id) { set_entity_pass_flag(id); }, false},
      {"a real page", [](std::int32_t) { mark_page_changed(REAL_KIND); }, false},
      {"an integer page", [](std::int32_t) { mark_page_changed(INT_KIND); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loaded again for each case because a survey that has ended does not come back by itself. The
    // changes are never saved, so each load starts from the same file.
    reload("HOLD");
    ASSERT_NE(current_opening_survey(), nullptr);
    c.change(a);
    EXPECT_EQ(current_opening_survey() != nullptr, c.holds);
  }
  // A new entity.
  reload("HOLD");
  // Making an entity ends the survey too, without a page being marked here by hand.
  line(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
  EXPECT_EQ(current_opening_survey(), nullptr);
}

TEST_F(OpeningSurveyTest, NoneIsTakenForTheWindowNorForADrawingShownOtherwise) {
  line(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
  struct Case {
    const char* what;
    std::int32_t no_display, views, layout;
    bool taken;
  };
  // All three conditions must hold together: no_display 1, exactly one view and the layout off.
  // Each of the other rows breaks one of them and expects no survey.
  const Case cases[] = {{"the console, one view", 1, 1, 0, true},
                        {"the window", 0, 1, 0, false},
                        {"two views", 1, 2, 0, false},
                        {"no view", 1, 0, 0, false},
                        {"the drawing layout", 1, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The view words are set before the save because the file carries them and the load brings
    // them back. no_display is set after the save, just ahead of the load it is meant to affect.
    VIEWST.view_count = c.views;
    VIEWST.layout_on = c.layout;
    save_as("SHOWN");
    ICNTL.no_display = c.no_display;
    reload("SHOWN");
    EXPECT_EQ(current_opening_survey() != nullptr, c.taken);
    // Put back so that the next case builds and saves its drawing under the same setting as the
    // first.
    ICNTL.no_display = 1;
  }
}

// ---- The census and the redraw's ids ------------------------------------------

TEST_F(OpeningSurveyTest, TheCensusCountsEveryEntityWhateverItsFlagsAndNotesItsType) {
  struct Case {
    const char* what;
    std::int32_t no_display;
    bool with_tool;
  };
  // Unlike the survey, the census is also taken with no_display 0, so the window row expects one
  // as well.
  const Case cases[] = {{"the console", 1, false}, {"the window", 0, false}, {"a tool, blanked", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    empty_drawing();
    line(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    set_flag(line(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f), &EnthdrBlock::flag_18);
    set_flag(line(0.0f, 0.0f, 0.0f, 3.0f, 3.0f, 0.0f), &EnthdrBlock::flag_22);
    make_entity({3, {}, {0.0f, 1.0f, 50.0f, 50.0f, 0.0f, 1.0f}});
    if (c.with_tool)
      set_flag(make_entity({TYPE_TOOL, {1, 0, 9}, {0.25f, 0.0f, 4.0f, 0.0f, 0.0f}}), &EnthdrBlock::flag_18);
    save_as("CENSUS");
    ICNTL.no_display = c.no_display;
    reload("CENSUS");
    const OpeningCensus* census = current_opening_census();
    ASSERT_NE(census, nullptr);
    // Three lines and an arc make 4, and the tool makes 5. The flagged lines and the blanked tool
    // count like the others. The types number 2 or 3, because the three lines share one.
    EXPECT_EQ(census->entities, c.with_tool ? 5 : 4);
    EXPECT_TRUE(census->types.test(TYPE_LINE));
    EXPECT_TRUE(census->types.test(TYPE_ARC));
    EXPECT_EQ(census->types.test(TYPE_TOOL), c.with_tool);
    EXPECT_EQ(census->types.count(), c.with_tool ? 3u : 2u);
    // Forgetting the survey keeps the census; a change ends it.
    drop_opening_survey();
    // Dropping the survey and changing a page are separate ends: the first leaves the census, the
    // second removes it.
    EXPECT_NE(current_opening_census(), nullptr);
    mark_page_changed(INT_KIND);
    EXPECT_EQ(current_opening_census(), nullptr);
    ICNTL.no_display = 1;
  }
}

// Every entity of a walk backwards with DSPSTA.walk_all set, and the walk
// words it leaves.
struct BackwardWalk {
  // In the order the walk visits them, so the last entity comes first.
  std::vector<std::int32_t> ids;
  std::int32_t counter = 0, page_id = 0, offset = 0;
};
// The directory words are read after the walk, since what it leaves in them is part of the result.
// walk_all is shared state and is cleared again so that later walks are not affected.
BackwardWalk walk_backwards() {
  BackwardWalk w;
  DSPSTA.walk_all = 1;
  read_walked_headers(-1, [&w](std::int32_t id, const std::uint32_t*) { w.ids.push_back(id); });
  DSPSTA.walk_all = 0;
  w.counter = directory_word(DIR_WALK_COUNTER);
  w.page_id = directory_word(DIR_WALK_PAGE_ID);
  w.offset = directory_word(DIR_WALK_OFFSET);
  return w;
}

TEST_F(OpeningSurveyTest, TheRedrawTakesEveryLineBackwardsAsTheWalkGivesThemAndItsWalkWords) {
  // Over three header pages (146 entries a page).
  for (int k = 0; k < 400; ++k) line(0.0f, static_cast<float>(k), 0.0f, 1.0f, static_cast<float>(k), 0.0f);
  // At 146 entries a page, 400 lines fill two pages and put 108 entries on a third, so the walk
  // has to cross page boundaries.
  save_as("LINES");
  reload("LINES");
  const BackwardWalk walked = walk_backwards();
  ASSERT_EQ(walked.ids.size(), 400u);
  ASSERT_GE(page_count(HEADER_KIND), 3);
  // A fresh load gives a new survey and clears away what the walk above did, so the two ways start
  // from the same state.
  reload("LINES");
  // Walk words another walk left behind.
  directory_word(DIR_WALK_COUNTER) = 2;
  // Planted values: the comparisons below can hold only if taking the runs writes these words as a
  // real walk would.
  directory_word(DIR_WALK_OFFSET) = 99;
  keep_opening_survey_for_redraw();
  std::vector<IdRun> runs;
  ASSERT_TRUE(take_surveyed_runs(runs));
  // The runs read from the last id backwards.
  std::vector<std::int32_t> ids;
  // The runs are stored in ascending order, so both the list of runs and the ids inside a run are
  // read from the end to match the backward walk.
  for (auto r = runs.rbegin(); r != runs.rend(); ++r)
    for (std::int32_t k = r->count - 1; k >= 0; --k) ids.push_back(r->id(k));
  EXPECT_EQ(ids, walked.ids);
  EXPECT_EQ(directory_word(DIR_WALK_COUNTER), walked.counter);
  EXPECT_EQ(directory_word(DIR_WALK_PAGE_ID), walked.page_id);
  EXPECT_EQ(directory_word(DIR_WALK_OFFSET), walked.offset);
  // Taken once: the survey is forgotten.
  EXPECT_EQ(current_opening_survey(), nullptr);
  EXPECT_FALSE(take_surveyed_runs(runs));
}

TEST_F(OpeningSurveyTest, TheRedrawWalksItselfUnlessTheLinesAreEveryEntityAndNothingChanged) {
  enum class Extra { nothing, blanked_line, arc };
  struct Case {
    const char* what;
    Extra extra;
    bool keep;
    bool change_after;
  };
  // Each row breaks one condition for taking the runs: the survey was not kept, a page changed
  // after it was kept, or the lines listed are not all the entities of the drawing.
  const Case cases[] = {
      {"not kept for the redraw", Extra::nothing, false, false},
      {"a page changed since", Extra::nothing, true, true},
      {"a blanked line", Extra::blanked_line, true, false},
      {"an arc", Extra::arc, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    empty_drawing();
    line(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    if (c.extra == Extra::blanked_line) set_flag(line(0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f), &EnthdrBlock::flag_18);
    if (c.extra == Extra::arc) make_entity({3, {}, {0.0f, 1.0f, 50.0f, 50.0f, 0.0f, 1.0f}});
    line(0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f);
    save_as("OTHERS");
    reload("OTHERS");
    // A survey exists in all four cases, even with the blanked line or the arc. It is the taking
    // of the runs that is refused later.
    ASSERT_NE(current_opening_survey(), nullptr);
    if (c.keep) keep_opening_survey_for_redraw();
    if (c.change_after) mark_page_changed(HEADER_KIND);
    directory_word(DIR_WALK_OFFSET) = 99;
    // A marker run. A refused call must leave the caller's list and the walk words as they were,
    // so the 7 here and the 99 above are expected back.
    std::vector<IdRun> runs{{7, 1, 1}};
    EXPECT_FALSE(take_surveyed_runs(runs));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 7);
    EXPECT_EQ(directory_word(DIR_WALK_OFFSET), 99);
    // A refusal uses the survey up as a success does; a second attempt would find none.
    EXPECT_EQ(current_opening_survey(), nullptr);
  }
}

}  // namespace
