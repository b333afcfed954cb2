// Nearest-entity picking: the distance of each entity type to the cursor,
// the filters, ties, the crosshair range and the pick in another viewport.
// The screen shows the top view at 10 pixels a unit, the model origin at
// pixel (100, 100).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/select/nearest_pick.h"
#include "engine/select/pick_measure.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/select/select_fixture.h"

namespace {

constexpr float PI = 3.14159265f;
// Handed in as the id before a pick. The pick leaves the id alone when it finds nothing, so this
// value coming back means no entity was found.
constexpr std::int32_t NOT_PICKED = -77;

class NearestPick : public SelectFixture {
 protected:
  void SetUp() override {
    SelectFixture::SetUp();
    start_nearest_pick_words();
    CMDSTA.witness_extension = 0;
  }

  // The distance entity `id` measures from the cursor at (x, y).
  std::int32_t distance(std::int32_t id, std::int32_t x, std::int32_t y) {
    put_cursor(x, y);
    // These words outlast a measurement, so they are reset for each one. The hit word tells a true
    // distance of 0 from no measurement at all, which is returned as -1.
    ENTHDR.adcom_pick_distance = 25000;
    ENTHDR.adcom_pick_hit = 0;
    measure_entity_distance(id);
    return ENTHDR.adcom_pick_hit != 0 ? ENTHDR.adcom_pick_distance : -1;
  }

  // Picks at (x, y): the id found, NOT_PICKED when none.
  std::int32_t pick(std::int32_t x, std::int32_t y) {
    put_cursor(x, y);
    CMDSTA.pick_pending = 1;
    std::int32_t id = NOT_PICKED;
    pick_nearest_entity(id);
    // A successful pick clears the pending word; one that finds nothing must leave it set, and
    // this is checked for every empty pick in the tests.
    if (id == NOT_PICKED) {
      EXPECT_EQ(CMDSTA.pick_pending, 1);
    }
    return id;
  }

  std::int32_t line(float x1, float y1, float x2, float y2, std::int32_t w2_flags = 0) {
    const std::int32_t id = make_entity({TYPE_LINE, {}, {0, 1, x1, y1, 0, x2, y2, 0}, w2_flags});
    return id;
  }
  std::int32_t point(float x, float y, std::int32_t w2_flags = 0) {
    return make_entity({TYPE_POINT, {}, {x, y, 0}, w2_flags});
  }
  // Four viewports over the top view, the first current; the graphics area
  // below y 400 is the third.
  static void four_viewports() {
    VIEWST.view_count = 4;
    VIEWST.active_slot = 1;
    VIEWST.viewport_code = 21;
    // Each box is left, bottom, right, top in pixels. Pixel (100, 100) lies in the third box while
    // slot 1 is active, so a pick there has to change viewports.
    const std::int32_t boxes[4][4] = {{0, 400, 500, 800}, {500, 400, 1000, 800}, {0, 0, 500, 400}, {500, 0, 1000, 400}};
    for (int i = 0; i < 4; ++i) {
      // Each viewport takes five words of the table, the view and then its box. All four show the
      // same view.
      VIEWST.view_table[5 * i] = VIEWST.current_view;
      for (int k = 0; k < 4; ++k) VIEWST.view_table[5 * i + 1 + k] = boxes[i][k];
    }
  }
  // An entity measured by its marker position.
  std::int32_t marked(std::int32_t type, ShownMarker at, std::int32_t w2_flags = 0) {
    // The zero reals would put the entity at pixel (100, 100), far from the markers used, so a
    // small distance shows that the marker was measured.
    const std::int32_t id = make_entity({type, {}, {0, 0, 0}, w2_flags});
    set_marker(id, at);
    return id;
  }
};

// Header word 2 flags, counted from bit 16.
constexpr std::int32_t HIDDEN = 1 << 1, BLANKED = 1 << 2, VIEW_BOUND = 1 << 5, SUBORDINATE = 1 << 6, UNBOUNDED = 1 << 7;
// The line font sits above the flags in the same half word, counted from bit 16 as they are.
constexpr std::int32_t font(std::int32_t f) { return f << 10; }

TEST_F(NearestPick, EachTypeMeasuresItsOwnPoints) {
  struct Case {
    const char* what;
    std::function<std::int32_t()> make;
    std::int32_t x, y;
    std::int32_t want;
  };
  // An arc about (5, 5) of radius 2 in the top view.
  const auto arc = [this](float start, float end, std::int32_t subtype) {
    // The inner function runs later, in the test loop, when the parameters of the outer one are
    // gone. It therefore has to capture them by value.
    return [=, this] { return make_curve({TYPE_ARC, subtype, 0, {}, {start, end, 5, 5, 0, 2, 0, 0, 0, 0}}); };
  };
  const auto curve = [this](Curve c) { return [=, this] { return make_curve(c); }; };
  // Pixels are 100 + 10 x model units. The point (1, 2) is at (110, 120), 3 and 4 pixels from the
  // cursor, so 5. For the arc the centre is (150, 150) and the radius 20: the cursor at (171, 171)
  // is 29.7 from the centre, and the 9.7 left over is cut to 9.
  const Case cases[] = {
      {"point (1, 2)", [this] { return point(1, 2); }, 113, 124, 5},
      {"line, foot point", [this] { return line(0, 0, 10, 0); }, 150, 107, 7},
      {"line, before its start", [this] { return line(0, 0, 10, 0); }, 90, 100, 10},
      {"line, beyond its end", [this] { return line(0, 0, 10, 0); }, 230, 140, 50},
      {"slanted line, foot point rounded", [this] { return line(0, 0, 10, 10); }, 100, 120, 14},
      {"unbounded line, beyond its stored end", [this] { return line(0, 0, 1, 0, UNBOUNDED); }, 900, 104, 4},
      {"arc in its view, within its span", arc(0, PI / 2, 0), 171, 171, 9},
      {"arc in its view, nearer end", arc(0, PI / 2, 0), 120, 150, 36},
      // Edge-on: the diameter from (3, 5) to (7, 5).
      {"edge-on arc, foot on the diameter", arc(0, 2 * PI, ARC_UPRIGHT), 160, 157, 7},
      {"edge-on arc, beyond the diameter", arc(0, 2 * PI, ARC_UPRIGHT), 190, 150, 20},
      {"ellipse about (5, 5), at its vertex (8, 5)",
       curve({TYPE_CONIC, 0, 0, {CONIC_ELLIPSE}, {0, 2 * PI, 0, 8, 5, 8, 5, 5, 5, 3, 1, 0, 1}}), 183, 150, 3},
      {"2-D string, segment midpoint", curve({TYPE_2D_STRING, 0, 0, {2}, {1, 2, 0, 0, 0, 4, 0}}), 120, 103, 3},
      {"line/arc string, arc end", curve({TYPE_LINE_ARC_STRING, 0, 0, {1, -1}, {0, 0, 90, 5, 5, 2}}), 150, 173, 3},
      {"centerline, arm end", curve({TYPE_CENTRE_MARK, 0, 0, {}, {0, 5, 5, 1, 0}}), 160, 153, 3},
      {"dimension, third point", curve({32, 0, 0, {}, {0, 2, 9, 4, 4, 8, 1}}), 180, 114, 4},
      {"plane of three corners, edge midpoint", curve({18, 9, 0, {}, {0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0}}), 150, 103,
       3},
      {"3-D string, a record point",
       [this] {
         return make_3d_string({{{0, 0, 0}, {2, 1, 0}}, {{4, 4, 0}}});
       },
       140, 143, 3},
      {"no geometry (type 7), marker",
       [this] {
         return marked(7, {300, 200});
       },
       303, 204, 5},
      {"radius dimension (type 33), marker",
       [this] {
         return marked(33, {300, 200});
       },
       306, 208, 10},
      {"group, a point member by its marker",
       [this] {
         const std::int32_t p = point(0, 0);
         set_marker(p, {400, 400});
         return make_group({p});
       },
       400, 397, 3},
      {"group, a line member by its geometry", [this] { return make_group({-line(0, 0, 10, 0)}); }, 150, 106, 6},
      {"point record (type 14), nothing",
       [this] {
         return marked(14, {300, 200});
       },
       300, 200, -1},
  };
  // Earlier entities stay in the store, but distance() measures the one id it is given, so they do
  // not disturb later cases.
  for (const Case& c : cases) {
    const std::int32_t id = c.make();
    EXPECT_EQ(distance(id, c.x, c.y), c.want) << c.what;
  }
}

TEST_F(NearestPick, AnArcOutsideItsViewOrInRangeModeIsMeasuredAtSamples) {
  // Quarter arc about (5, 5), radius 2; the cursor on it at 45 degrees.
  const std::int32_t a = make_curve({TYPE_ARC, 0, 0, {}, {0, PI / 2, 5, 5, 0, 2}});
  // In its own view the arc is measured exactly: the cursor is 19.8 pixels from the centre and the
  // radius is 20, so the distance is below one pixel.
  EXPECT_LE(distance(a, 164, 164), 1);
  // A coarse screen scale leaves only the two ends as samples:
  // int(3.6 x pi/2 x sqrt(2 x 0.01) + 2) = 2.
  VIEWST.screen_scale = 0.01f;
  ICNTL.range_pick = 1;
  // The remaining samples are the ends at (170, 150) and (150, 170). Each is 6 and 14 pixels from
  // the cursor, and the root of 232 is 15.2, cut to 15.
  EXPECT_EQ(distance(a, 164, 164), 15);
}

TEST(PickSampleCounts, GrowWithTheSquareRootOfTheScreenSize) {
  // int(3.6 x pi/2 x sqrt(100 x 1) + 2) = int(58.55)
  EXPECT_EQ(arc_sample_count(PI / 2, 100, 1), 58);
  // int(3.6 x 2 pi x sqrt((4 + 2) / 2 x 10) + 2) = int(125.89)
  EXPECT_EQ(conic_sample_count(2 * PI, -4, 2, 10), 125);
  // 2 x 5 - 1 = 9 points, times sqrt(4) when the scale exceeds 1.
  EXPECT_EQ(spline_sample_count(5, 4), 18);
  // A scale below 1 does not thin the samples out: the 9 points stay instead of becoming 4.
  EXPECT_EQ(spline_sample_count(5, 0.25f), 9);
  // int(sqrt(9) x (2 x 4 - 1))
  EXPECT_EQ(spline3d_sample_count(4, 9), 21);
  // Without a case of its own, a count of 0 would give 3 x -1 = -3 samples.
  EXPECT_EQ(spline3d_sample_count(0, 9), 0);
  // Damaged sizes stay bounded.
  EXPECT_EQ(arc_sample_count(-1, 5, 5), 2);
  // NaN compares false with everything, so it can slip past an ordinary lower or upper limit. It
  // must end up with the two end samples.
  EXPECT_EQ(arc_sample_count(NAN, 5, 5), 2);
  // The product here is far beyond the range of an int, so the limit has to be applied before the
  // conversion.
  EXPECT_EQ(arc_sample_count(1e30f, 1e30f, 1), MAX_PICK_SAMPLES);
  EXPECT_EQ(spline_sample_count(1000000, 1e6f), MAX_PICK_SAMPLES);
}

TEST(PickDistance, IsTheTruncatedSquareRoot) {
  EXPECT_EQ(pixel_distance(3, 4), 5);
  // The root of 98 is 9.9: the fraction is dropped, not rounded.
  EXPECT_EQ(pixel_distance(-7, 7), 9);
  EXPECT_EQ(pixel_distance(0, 0), 0);
  // The sum of the squares is 8192000000, more than 32 bits can hold, so the squares must be
  // formed in a wider type.
  EXPECT_EQ(pixel_distance(64000, 64000), 90509);
}

TEST(PickMasks, TypeBitsAndLineFontClasses) {
  std::int32_t types[4] = {0, 0, 0, 0};
  std::int32_t classes[2] = {0, 0};
  // The type masks hold 16 types to a word: 33 = 2 x 16 + 1 is bit 1 of word 2.
  types[2] = 1 << 1;  // type 33
  EXPECT_TRUE(passes_pick_masks(33, 0, false, types, classes));
  EXPECT_FALSE(passes_pick_masks(32, 0, false, types, classes));
  EXPECT_FALSE(passes_pick_masks(33, 0, true, types, classes)) << "auxiliary";
  // Font f is bit f + 1 of the class word. A class speaks only for certain curve types, so types
  // such as 1 or 12 are refused in font 2 although its bit is set.
  classes[0] = 1 << 3;  // line font 2
  for (const std::int32_t t : {2, 3, 4, 5, 8, 11}) EXPECT_TRUE(passes_pick_masks(t, 2, false, types, classes)) << t;
  for (const std::int32_t t : {1, 6, 9, 10, 12, 38}) EXPECT_FALSE(passes_pick_masks(t, 2, false, types, classes)) << t;
  EXPECT_FALSE(passes_pick_masks(2, 1, false, types, classes));
  EXPECT_FALSE(passes_pick_masks(2, 2, true, types, classes)) << "auxiliary";
  classes[0] = -1;  // not positive: no class passes
  EXPECT_FALSE(passes_pick_masks(2, 2, false, types, classes));
  classes[0] = 0x7FFFFFFF;
  EXPECT_TRUE(passes_pick_masks(2, 29, false, types, classes));
  EXPECT_FALSE(passes_pick_masks(2, 30, false, types, classes)) << "bit 31 of a positive word is clear";
  EXPECT_FALSE(passes_pick_masks(2, 31, false, types, classes)) << "font 31 has no bit";
}

TEST_F(NearestPick, OfTwoCoincidentLinesTheNewerIsReturned) {
  line(0, 0, 10, 0);
  const std::int32_t newer = line(0, 0, 10, 0);
  line(0, 5, 10, 5);
  // Both coincident lines are 3 pixels away, so the tie goes to the one stored later.
  EXPECT_EQ(pick(150, 103), newer);
  EXPECT_EQ(CMDSTA.pick_pending, 0);
  EXPECT_EQ(ENTHDR.adcom_pick_distance, 3);
}

TEST_F(NearestPick, NothingAcceptableLeavesIdAndPendingWordAsTheyWere) {
  EXPECT_EQ(pick(150, 150), NOT_PICKED);
  // The blanked point lies exactly under the cursor, so its distance of 0 does not help it.
  point(1, 1, BLANKED);
  EXPECT_EQ(pick(110, 110), NOT_PICKED);
}

TEST_F(NearestPick, TheCrosshairRangeRefusesEntitiesBeyondIt) {
  ICNTL.range_pick = 1;
  ICNTL.crosshair_limit = 1;
  ICNTL.crosshair_size = 20;
  const std::int32_t p = point(0, 0);  // pixel (100, 100)
  EXPECT_EQ(pick(125, 100), NOT_PICKED);
  EXPECT_EQ(pick(115, 100), p);
  // The range mode is still on, but without the limit the point 25 pixels away is accepted again.
  ICNTL.crosshair_limit = 0;
  EXPECT_EQ(pick(125, 100), p);
}

TEST_F(NearestPick, BlankedAuxiliaryRecordAndType49EntitiesAreNeverReturned) {
  const std::int32_t far = point(10, 10);  // pixel (200, 200)
  point(0, 0, BLANKED);
  point(0, 0, SUBORDINATE);
  marked(TYPE_POINT_RECORD, {100, 100});
  marked(49, {100, 100});
  EXPECT_EQ(pick(100, 100), far);
  // Also when the walk takes every entity, as after a viewport switch.
  four_viewports();
  EXPECT_EQ(pick(100, 100), far);
  // The active viewport was the first and the pick fell in the third, so the switch is reported.
  EXPECT_EQ(pick_view_switched, 1);
}

TEST_F(NearestPick, AFontClassFilterPicksOnlyCurvesInThatFont) {
  eg02(0);
  CMDSTA.class_mask[0] = 1 << 3;  // line font 2
  const std::int32_t in_font = line(0, 3, 10, 3, font(2));  // 30 pixels up
  line(0, 1, 10, 1);  // font 0, 10 pixels up
  point(5, 0, font(2));  // right under the cursor, not a curve
  EXPECT_EQ(pick(150, 100), in_font);
  CMDSTA.type_mask[0] = 1 << TYPE_POINT;
  EXPECT_NE(pick(150, 100), in_font);
}

TEST_F(NearestPick, RemovingPicksOnlySelectedEntities) {
  const std::int32_t far = point(3, 0);
  const std::int32_t near = point(0, 0);
  eg07(far, 1);
  // In mode 0 only selected entities count, so the selected point 30 pixels away wins over the one
  // under the cursor. Mode 1 lifts this.
  ICNTL.select_mode = 0;
  EXPECT_EQ(pick(100, 100), far);
  ICNTL.select_mode = 1;
  EXPECT_EQ(pick(100, 100), near);
  CMDSTA.skip_selected = 1;  // adding skips what is in the set
  eg07(near, 1);
  // Both points are in the set by now, so skipping selected entities leaves nothing to pick.
  EXPECT_EQ(pick(100, 100), NOT_PICKED);
}

TEST_F(NearestPick, ExclusionPropertiesAndGroupMembers) {
  const std::int32_t far = point(5, 0);
  const std::int32_t near = point(0, 0);
  CMDSTA.pick_exclude = near;
  EXPECT_EQ(pick(100, 100), far);
  CMDSTA.pick_exclude = 0;

  ICNTL.property_pick_only = 1;
  EXPECT_EQ(pick(100, 100), NOT_PICKED);
  header_words(far)[3] |= 1u << 26;  // one property lists it
  // The bit was written straight into the header words, so the page has to be marked as changed by
  // hand.
  mark_page_changed(HEADER_KIND);
  EXPECT_EQ(pick(100, 100), far);
  ICNTL.property_pick_only = 0;

  set_group_count(near, 1);
  EXPECT_EQ(pick(100, 100), far) << "members are skipped in the plain position mode";
  SYSMOD.position_key = 'I';
  EXPECT_EQ(pick(100, 100), near);
  SYSMOD.position_key = 'p';
  // With the key 'p' the answer depends on who asks: for link 13, sub item 3 still skips group
  // members while sub item 2 takes them.
  CMDSTA.previous_link = 13;
  CMDSTA.sub_item = 3;
  EXPECT_EQ(pick(100, 100), far);
  CMDSTA.sub_item = 2;
  EXPECT_EQ(pick(100, 100), near);
  SYSMOD.position_key = 0;
  SYSMOD.pick_members_only = 1;
  // The position mode is plain again, yet the member is taken and the nearer point, which is in no
  // group, is refused. With no crosshair limit the distance does not matter.
  EXPECT_EQ(pick(500, 500), near) << "only members, however far";
}

TEST_F(NearestPick, AViewBoundEntityCountsOnlyInItsOwnView) {
  const std::int32_t far = point(5, 0);
  // A circle of the front view about the model origin.
  const std::int32_t bound = make_curve({TYPE_ARC, 0, front_, {}, {0, 2 * PI, 10, 20, 30, 1}});
  // VIEW_BOUND is counted from bit 16, so it is shifted into the upper half of the header word.
  header_words(bound)[2] |= static_cast<std::uint32_t>(VIEW_BOUND) << 16;
  mark_page_changed(HEADER_KIND);
  EXPECT_EQ(pick(100, 100), far);
  VIEWST.layout_code = 1;
  ATTMOD.layout_views_on = 1;  // the drawing layout shows every view
  EXPECT_EQ(pick(100, 100), bound);
}

TEST_F(NearestPick, TheParallelViewRuleRefusesPlanarCurvesOfOtherViews) {
  const std::int32_t far = point(5, 0);
  const std::int32_t upright = make_curve({TYPE_ARC, 0, front_, {}, {0, 2 * PI, 10, 20, 30, 1}});
  // From the top the circle is seen edge-on, and its diameter runs through pixel (100, 100). It
  // measures 0 against 50 for the point.
  EXPECT_EQ(pick(100, 100), upright);
  CMDSTA.modal_bits = 16;
  EXPECT_EQ(pick(100, 100), far);
  CMDSTA.previous_link = 18;  // that command takes arcs of any view
  EXPECT_EQ(pick(100, 100), upright);
}

TEST_F(NearestPick, TheParallelViewRuleByTypeViewAndAskingCommand) {
  // The top view is the work view; the front view is not parallel to it.
  struct Case {
    const char* what;
    std::int32_t type;
    bool in_front;
    std::int32_t modal_bits;
    std::int32_t asking;
    bool passes;
  };
  const Case cases[] = {
      {"rule off", TYPE_ARC, true, 0, 0, true},
      {"an arc of the front view", TYPE_ARC, true, 16, 0, false},
      {"an arc for the mirror command", TYPE_ARC, true, 16, 18, true},
      {"a 3-D spline for the mirror command", TYPE_3D_SPLINE, true, 16, 18, false},
      {"a conic of the front view", TYPE_CONIC, true, 16, 0, false},
      {"a line is never planar", TYPE_LINE, true, 16, 0, true},
      {"a 3-D string is never planar", TYPE_3D_STRING, true, 16, 0, true},
      {"an arc of the work view", TYPE_ARC, false, 16, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMDSTA.modal_bits = c.modal_bits;
    CMDSTA.previous_link = c.asking;
    // The rule reads the view from the entity header, so setting this word is enough and no entity
    // has to be stored.
    ENTHDR.view = c.in_front ? front_ : top_;
    EXPECT_EQ(passes_parallel_view_rule(c.type), c.passes);
  }
}

TEST_F(NearestPick, DamagedListsEndTheirMeasuringQuietly) {
  // Member and record ids that name nothing, and a group that lists itself.
  const std::int32_t g = make_curve({TYPE_GROUP, 0, 0, {3, 0, 123456789, -5}, {}});
  // A group's own id is not known until it is stored, so it is made with g as its member and the
  // id is written into its integers afterwards.
  const std::int32_t loop = make_curve({TYPE_GROUP, 0, 0, {2, 0, g}, {}});
  eu04(loop);
  set_page_int(INT_KIND, ENTHDR.int_offset + 1, loop);
  mark_page_changed(INT_KIND);
  const std::int32_t s = make_curve({TYPE_3D_STRING, 0, 0, {2, 987654, -5}, {1, 2}});
  // The measurements run as a command so that a database error would be recorded in its end and
  // not break off the test.
  const CommandEnd end = run_command([&] {
    EXPECT_EQ(distance(g, 100, 100), -1);
    EXPECT_EQ(distance(loop, 100, 100), -1);
    EXPECT_EQ(distance(s, 100, 100), -1);
  });
  EXPECT_FALSE(end.db_error);
}

TEST_F(NearestPick, WithOneOrTwoViewportsNoViewIsSwitched) {
  const std::int32_t p = point(0, 0);
  for (const std::int32_t count : {1, 2}) {
    VIEWST.view_count = count;
    // The 7 is a value the pick does not use, so the 0 afterwards shows that the word was really
    // written.
    pick_view_switched = 7;
    EXPECT_EQ(pick(100, 100), p);
    EXPECT_EQ(pick_view_switched, 0);
  }
}

TEST_F(NearestPick, APickInAnotherViewportLeavesTheCursorOnTheCurveAndTheViewAsItWas) {
  four_viewports();
  const std::int32_t l = line(0, 0, 10, 0);
  pick_depth = 4;
  EXPECT_EQ(pick(120, 103), l);
  EXPECT_EQ(pick_view_switched, 1);
  EXPECT_EQ(CMDSTA.cursor_pixel[0], 120);
  // The pick was made at y 103; the cursor is moved to the foot point on the line, at y 100.
  EXPECT_EQ(CMDSTA.cursor_pixel[1], 100);
  // The pick hands its depth over to the previous one and starts again from 0.
  EXPECT_EQ(previous_pick_depth, 4);
  EXPECT_EQ(pick_depth, 0);
  EXPECT_EQ(VIEWST.active_slot, 1);
  EXPECT_EQ(VIEWST.viewport_code, 21);
  EXPECT_EQ(VIEWST.current_view, top_);
  EXPECT_EQ(DSPSTA.walk_all, 0);

  // Nothing picked there: the view words still come back.
  ICNTL.range_pick = 1;
  ICNTL.crosshair_limit = 1;
  ICNTL.crosshair_size = 20;
  // The nearest end of the line, at (200, 100), is about 353 pixels away, far beyond the range of
  // 20.
  EXPECT_EQ(pick(450, 350), NOT_PICKED);
  EXPECT_EQ(pick_view_switched, 1);
  EXPECT_EQ(VIEWST.active_slot, 1);
  EXPECT_EQ(VIEWST.viewport_code, 21);
}

}  // namespace
