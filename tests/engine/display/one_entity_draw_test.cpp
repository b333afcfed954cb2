// Drawing one entity in every view (gru12a), the routine and depth tables,
// and zeroing every entity's depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/display/one_entity_draw.h"
#include "engine/display/screen_layer.h"
#include "engine/display/screen_readback.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/display/display_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

// What each drawing of an entity began with.
struct Drawing {
  std::int32_t pass_view;
  std::int32_t highlight_mode;
  std::int32_t dotted_pass;
};

// Copies the global state at the moment a stroke begins. gru12a puts highlight_mode and
// dotted_pass back before it returns, so a test that read them after the call would see only the
// restored values.
class DrawingRecorder : public StrokeObserver {
 public:
  std::vector<Drawing> drawings;
  void on_begin(std::int32_t, std::int32_t) override {
    drawings.push_back({CMDSTA.pass_view, SYSMOD.highlight_mode, SYSMOD.dotted_pass});
  }
  // Keeps the order of drawing and any repeats, so a comparison with {1, 2, 3, 4} also fails when
  // a view is drawn twice or out of turn.
  std::vector<std::int32_t> views() const {
    std::vector<std::int32_t> v;
    for (const Drawing& d : drawings) v.push_back(d.pass_view);
    return v;
  }
};

class OneEntityDraw : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    saved_style_ = line_style_word;
    saved_display_type_ = ICNTL.display_type;
    // The observer installed before is kept and put back in TearDown; otherwise the global pointer
    // would still lead to drawings_ after this fixture is destroyed.
    before_ = set_stroke_observer(&drawings_);
    ICNTL.no_display = 1;
    ICNTL.display_type = 8;  // a colour display
    clear_screen_readback();
  }
  void TearDown() override {
    set_stroke_observer(before_);
    line_style_word = saved_style_;
    DisplayFixture::TearDown();
  }
  // Four views side by side: entries 1-4 show the views in `ids`.
  void four_views(const std::array<std::int32_t, 4>& ids) {
    VIEWST.view_count = 4;
    for (std::int32_t k = 0; k < 4; ++k) {
      // One table entry is five words: the view id, then the low x and y and the high x and y. For
      // k = 1 that is {ids[1], 80, 0, 159, 239}, stored from word 5.
      const std::int32_t entry[5] = {ids[k], 80 * k, 0, 80 * k + 79, 239};
      std::copy(entry, entry + 5, VIEWST.view_table + 5 * k);
    }
  }

  DrawingRecorder drawings_;
  std::int32_t saved_style_ = 0;
  std::int32_t saved_display_type_ = 0;

 private:
  StrokeObserver* before_ = nullptr;
};

TEST_F(OneEntityDraw, TheRoutineTableDrawsOnlyTheTypesThatHaveOne) {
  const std::set<std::int32_t> drawn = {1,  2,  3,  4,  5,  8,  9,  10, 11, 12, 13, 18, 19, 20, 21, 22, 23, 24,
                                        25, 26, 27, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46};
  // The range runs past both ends of the set, so -1, 0 and 47 to 70 must also give a null routine
  // and not a read outside the table.
  for (std::int32_t type = -1; type <= 70; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(entity_stroke_routine(type) != nullptr, drawn.count(type) == 1);
  }
}

TEST_F(OneEntityDraw, TheDepthTableNamesTheDepthWordsOfEachType) {
  struct Case {
    std::vector<std::int32_t> types;
    std::vector<std::int32_t> words;
  };
  // Offsets count from the entity's first real. A line stored as {0, 0, 1, 1, 3, 5, 5, 4} has its
  // depths 3 and 4 at words 4 and 7. An empty list means the type is visited but has no depth
  // word, which is not the same as being skipped.
  const Case cases[] = {
      {{1, 4, 8, 12, 13, 38}, {2}},
      {{2}, {4, 7}},
      {{3}, {4}},
      {{5}, {7}},
      {{11, 39}, {0}},
      {{32}, {15}},
      {{33}, {10}},
      {{34, 35}, {9}},
      {{36}, {20}},
      {{37, 43}, {3}},
      {{40}, {11}},
      {{41}, {8}},
      {{42}, {13}},
      {{6, 7, 18, 28, 29, 30, 31}, {}},
  };
  for (const Case& c : cases) {
    for (const std::int32_t type : c.types) {
      SCOPED_TRACE(type);
      const DepthWords d = entity_depth_words(type);
      EXPECT_FALSE(depth_zeroing_skips_type(type));
      ASSERT_EQ(d.count, static_cast<std::int32_t>(c.words.size()));
      for (std::size_t k = 0; k < c.words.size(); ++k) EXPECT_EQ(d.offset[k], c.words[k]);
    }
  }
  for (const std::int32_t type : {9, 10, 14, 15, 16, 17, 19, 27, 44, 69})
    EXPECT_TRUE(depth_zeroing_skips_type(type)) << type;
}

TEST_F(OneEntityDraw, ALineIsDrawnInEveryViewOfTheLayout) {
  const std::int32_t id = line(1, 1, 5, 5);
  four_views({top_, top_, top_, top_});
  gru12a(id, 0);
  // The numbers are places in the layout, counted from 1, not view ids: the same view shown four
  // times still gives four drawings.
  EXPECT_EQ(drawings_.views(), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST_F(OneEntityDraw, AnEntityBoundToItsViewIsDrawnOnlyWhereThatViewIsShown) {
  const std::int32_t id = line(1, 1, 5, 5);
  // The flag reaches the stored entity through ENTHDR: eu02 brings the header in and eu03 writes
  // it back. Without eu03 the change would stay in the global block, and gru12a is given only the
  // id.
  eu02(id);
  ENTHDR.flag_21 = 1;
  eu03(id);
  four_views({front_, top_, front_, front_});
  gru12a(id, 0);
  EXPECT_EQ(drawings_.views(), std::vector<std::int32_t>{2});
}

TEST_F(OneEntityDraw, DuringAGroupDragOnlyTheCurrentViewIsDrawn) {
  const std::int32_t id = line(1, 1, 5, 5);
  four_views({top_, front_, top_, top_});
  // The line is not bound to its view here, so without mode 5 it would appear in all four places.
  // Only place 2 shows the current view.
  SYSMOD.menu_mode = 5;
  VIEWST.current_view = front_;
  gru12a(id, 0);
  EXPECT_EQ(drawings_.views(), std::vector<std::int32_t>{2});
}

TEST_F(OneEntityDraw, AColourDisplayHighlightsInColour14AndPutsEverythingBack) {
  const std::int32_t id = line(1, 1, 5, 5);
  four_views({top_, top_, top_, top_});
  // Uneven, non-default numbers: a gru12a that reset the mapping instead of restoring it would
  // fail the comparison below. The screen corners 11 to 14 serve the same purpose.
  const float mapping[8] = {3, 0, 0, 7, 0, 3, 0, 9};
  std::copy(mapping, mapping + 8, VIEWST.world_to_pixel);
  VIEWST.screen_min[0] = 11, VIEWST.screen_min[1] = 12, VIEWST.screen_max[0] = 13, VIEWST.screen_max[1] = 14;
  SYSMOD.highlight_mode = 0;
  CMDSTA.single_entity_draw = 0;
  gru12a(id, 1);
  ASSERT_EQ(drawings_.drawings.size(), 4u);
  // The mode is 2 only while the strokes are made; the check after the loop finds it back at 0.
  for (const Drawing& d : drawings_.drawings) EXPECT_EQ(d.highlight_mode, 2);
  EXPECT_TRUE(std::equal(mapping, mapping + 8, VIEWST.world_to_pixel));
  EXPECT_EQ(VIEWST.screen_min[0], 11);
  EXPECT_EQ(VIEWST.screen_max[1], 14);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
  EXPECT_EQ(CMDSTA.single_entity_draw, 0);
  EXPECT_TRUE(shown_highlighted(id));
}

TEST_F(OneEntityDraw, AMonochromeHighlightIsASecondDottedDrawingAndLeavesTheStyleSolid) {
  const std::int32_t id = line(1, 1, 5, 5);
  ICNTL.display_type = 2;
  gru12a(id, 1);
  // Erased in colour 7 first, then drawn dotted in the normal colour.
  ASSERT_EQ(drawings_.drawings.size(), 2u);
  EXPECT_EQ(drawings_.drawings[0].highlight_mode, 1);
  EXPECT_EQ(drawings_.drawings[1].highlight_mode, 0);
  EXPECT_EQ(drawings_.drawings[1].dotted_pass, 1);
  EXPECT_EQ(line_style_word, 0);
  EXPECT_EQ(SYSMOD.dotted_pass, 0);
}

TEST_F(OneEntityDraw, NothingIsDrawnForAnIdThatNamesNoEntity) {
  gru12a(0, 1);
  gru12a(987654, 0);
  EXPECT_TRUE(drawings_.drawings.empty());
}

TEST_F(OneEntityDraw, ZeroingTheDepthsJournalsEveryChangedEntityOnce) {
  const std::int32_t a = make_curve({2, 0, 0, {}, {0, 0, 1, 1, 3, 5, 5, 4}});
  const std::int32_t p = make_curve({1, 0, 0, {}, {7, 8, 9}});
  const std::int32_t blanked = make_curve({2, 0, 0, {}, {0, 0, 1, 1, 6, 5, 5, 6}});
  set_flags(blanked, 0, 1);
  // Drops whatever was requested while the three entities were built, so the list holds only what
  // zero_all_entity_z asks for.
  journal_requests.clear();
  CMDSTA.work_depth = 2.5f;
  zero_all_entity_z();

  std::vector<std::int32_t> moved;
  for (const JournalRequest& r : journal_requests)
    if (r.letter == 'M') moved.push_back(r.id);
  // The order in which entities are visited is left open, so both lists are sorted. Repeats are
  // kept: an entity journalled twice makes `moved` longer than `want` and fails.
  std::sort(moved.begin(), moved.end());
  std::vector<std::int32_t> want = {a, p};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(moved, want);

  // eu04 must come first, because real_offset in ENTHDR belongs to whichever entity was loaded
  // last.
  const auto real = [](std::int32_t id, std::int32_t k) {
    eu04(id);
    return page_real(REAL_KIND, ENTHDR.real_offset + k);
  };
  EXPECT_EQ(real(a, 4), 0.0f);
  EXPECT_EQ(real(a, 7), 0.0f);
  // Words next to a depth must survive: word 5 of the line and word 1 of the point are plain
  // coordinates. The blanked line keeps its depth of 6 and is not journalled.
  EXPECT_EQ(real(a, 5), 5.0f);
  EXPECT_EQ(real(p, 2), 0.0f);
  EXPECT_EQ(real(p, 1), 8.0f);
  EXPECT_EQ(real(blanked, 4), 6.0f);
  EXPECT_EQ(CMDSTA.work_depth, 0.0f);
  EXPECT_EQ(DSPSTA.rebuild_display_list, 0);
}

}  // namespace
