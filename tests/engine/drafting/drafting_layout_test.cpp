// Drafting layout: the text gap, the linear dimension placements and the
// layout of stored entities around a new text position, each on its words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/linear_placement.h"
#include "engine/drafting/text_gap.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"

namespace {

class DraftingWords : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_cmdsta_ = CMDSTA;
    saved_sysmod_ = SYSMOD;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.arrow_size = 0.2f;
    CMDSTA.text_arrow_control = 1;
    CMDSTA.fraction_height = 0.75f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.drafting_scale_factor = 1.0f;
    CMDSTA.pi = 3.1415927f;
    CMDSTA.deg_to_rad = 0.017453292f;
    SYSMOD.text_orientation = 0;
    SYSMOD.text_position = 0;
    SYSMOD.text_justification = 0;
    SYSMOD.fraction_spacing = 0.3f;
    SYSMOD.leader_gap = 0.15f;
    SYSMOD.vertical_flag_option = 0;
  }
  void TearDown() override {
    CMDSTA = saved_cmdsta_;
    SYSMOD = saved_sysmod_;
  }
  CmdstaBlock saved_cmdsta_{};
  SysmodBlock saved_sysmod_{};
};

std::vector<std::int32_t> text_words(const std::string& s) {
  std::vector<std::int32_t> w((s.size() + 3) / 4, 0x20202020);
  std::memcpy(w.data(), s.data(), s.size());
  return w;
}

// ---- Text gap ----

TEST(TextGap, TheLineAcrossTheDirectionToTheCentreCrossesTheBoxWidth) {
  const float box[4] = {0, 0, 4, 2};
  float centre[2];
  const float below[2] = {2, -5};
  EXPECT_NEAR(box_gap_length(below, box, false, centre), 4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(centre[0], 2.0f);
  EXPECT_FLOAT_EQ(centre[1], 1.0f);
  // Radial: along the direction, across the box's height.
  EXPECT_NEAR(box_gap_length(below, box, true, centre), 2.0f, 1e-5f);
  // A point at the centre gives no direction and no gap, never NaN.
  const float at[2] = {2, 1};
  EXPECT_FLOAT_EQ(box_gap_length(at, box, false, centre), 0.0f);
}

// ---- Placement of linear dimensions ----

// A horizontal record from (0, 0) to (d, 0) with the text box 2 wide and
// 0.25 high, its left edge at x, bottom at y.
LinearRecord horizontal(float d, float x, float y) {
  LinearRecord r{};
  r[0] = x, r[1] = y, r[2] = 0.25f;
  r[3] = 0, r[4] = 0, r[5] = d, r[6] = 0;
  return r;
}

TEST_F(DraftingWords, TextBetweenWitnessLinesTenApartHasItsArrowsInside) {
  struct Case {
    float d;
    std::int32_t control;
    std::int32_t state;
  } cases[] = {
      {10.0f, 1, 0},  // 2g + W + 2.5a = 2.7 fits in 10
      {2.5f, 1, 1},  // not in 2.5: arrows outside
      {10.0f, 2, 1},  // "Text In, Arrows Out"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    CMDSTA.text_arrow_control = c.control;
    LinearRecord r = horizontal(c.d, c.d / 2 - 1, 1);
    TextBox box{r[0], 1, r[0] + 2, 1.25f};
    std::int32_t mode = 1;
    DimensionWords w{1, 0, 0};
    place_horizontal_dim_parts(r, box, mode, 0, w);
    EXPECT_EQ(w.flags & 3, c.state);
    EXPECT_EQ(w.flags & 0x200, 0);
    // The text keeps its clearance from both witness lines.
    const float clearance = c.state == 0 ? 0.1f + 0.25f : 0.1f;
    EXPECT_GE(box[0] - 0.0f, clearance - 1e-5f);
    EXPECT_GE(c.d - box[2], clearance - 1e-5f);
  }
}

// Witness lines 10 apart, g 0.1, a 0.2: the arrows stay inside, and a text
// too near a witness line moves to g plus half the arrows' room from it
// (horizontal 1.25a, vertical 1.5a), its far edge by its own length.
TEST_F(DraftingWords, TextTooNearAWitnessLineMovesClearOfItAndOfTheArrows) {
  struct Case {
    bool vertical;
    float low_edge;  // the box's left (horizontal) or bottom (vertical) edge
    float moved_to;
  } cases[] = {
      {false, 0.1f, 0.35f},  // 0 + 0.1 + 0.25
      {false, 7.9f, 7.65f},  // 10 - 0.1 - 0.25 - 2 wide
      {true, 0.05f, 0.4f},  // 0 + 0.1 + 0.3
      {true, 9.8f, 9.35f},  // 10 - 0.1 - 0.3 - 0.25 high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low_edge);
    std::int32_t mode = 1;
    DimensionWords w{1, 0, 0};
    if (c.vertical) {
      LinearRecord r{};
      r[0] = 1, r[1] = c.low_edge, r[2] = 0.25f;
      r[3] = 0, r[4] = 0, r[5] = 0, r[6] = 10;
      TextBox box{1, c.low_edge, 3, c.low_edge + 0.25f};
      place_vertical_dim_parts(r, box, mode, 0, 0, w);
      EXPECT_NEAR(box[1], c.moved_to, 1e-5f);
    } else {
      LinearRecord r = horizontal(10, c.low_edge, 1);
      TextBox box{c.low_edge, 1, c.low_edge + 2, 1.25f};
      place_horizontal_dim_parts(r, box, mode, 0, w);
      EXPECT_NEAR(box[0], c.moved_to, 1e-5f);
    }
    EXPECT_EQ(w.flags & 3, 0);
  }
}

TEST_F(DraftingWords, TextLeftOfBothPointsIsOutsideOnTheLowSide) {
  CMDSTA.text_arrow_control = 2;
  LinearRecord r = horizontal(10, -6, 1);
  TextBox box{-6, 1, -4, 1.25f};
  std::int32_t mode = 1;
  DimensionWords w{1, 0, 0};
  place_horizontal_dim_parts(r, box, mode, 0, w);
  EXPECT_EQ(w.flags & 0x203, 0x202);
  // Outside by at least g + 1.25a from the nearer witness line.
  EXPECT_LE(box[2], -(0.1f + 1.25f * 0.2f) + 1e-5f);
}

TEST_F(DraftingWords, OnlyTheKeptBitsOfTheFlagsWordSurviveAPlacement) {
  LinearRecord r = horizontal(10, 4, 1);
  TextBox box{4, 1, 6, 1.25f};
  std::int32_t mode = 1;
  DimensionWords w{1, 0, 0x400 | 0x100 | 0x10 | (5 << 22)};
  place_horizontal_dim_parts(r, box, mode, 0, w);
  EXPECT_EQ(w.flags & ~0x203, 0x400);
}

TEST_F(DraftingWords, AParallelDimensionOfZeroSpanIsRefused) {
  LinearRecord r{};
  r[0] = 5, r[1] = 5, r[2] = 0.25f;
  r[3] = 0, r[4] = 0, r[5] = 0, r[6] = 5;  // on the perpendicular through point 1
  r[40] = 0.0f;
  TextBox box{5, 5, 7, 5.25f};
  std::int32_t mode = 1;
  DimensionWords w{4, 0, 0};
  DimensionText text;
  EXPECT_FALSE(place_parallel_dim_parts(r, box, mode, text, w));
  for (float v : r) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(DraftingWords, OrderingTurnsASuppressionOfTheFirstWitnessLineIntoTheSecond) {
  // Text above the line from (0, 0) to (10, 0): (text - point 1) x (point
  // 2 - point 1) = (5, 3) x (10, 0) has z -30, the points are exchanged.
  LinearRecord r = horizontal(10, 5, 3);
  std::int32_t witness = 1 | (5 << 3);
  EXPECT_TRUE(order_dimension_points(r, witness));
  EXPECT_FLOAT_EQ(r[3], 10.0f);
  EXPECT_FLOAT_EQ(r[5], 0.0f);
  EXPECT_EQ(witness, 2 | (5 << 3));
  // Text below (z +30): nothing changes.
  LinearRecord below = horizontal(10, 5, -3);
  std::int32_t kept = 1;
  EXPECT_FALSE(order_dimension_points(below, kept));
  EXPECT_EQ(kept, 1);
  // Suppression of both lines is no first or second.
  LinearRecord both = horizontal(10, 5, 3);
  std::int32_t all = 3;
  order_dimension_points(both, all);
  EXPECT_EQ(all, 3);
}

// ---- Layout of stored entities ----

// A horizontal linear dimension (41 reals) from (0, 0) to (10, 0) with the
// text "10.00" at (x, y).
LayoutEntity linear_entity(float x, float y) {
  LayoutEntity e;
  e.type = 32;
  e.reals.assign(41, 0.0f);
  e.reals[0] = x, e.reals[1] = y, e.reals[2] = 0.25f;
  e.reals[5] = 10;
  e.reals[16] = 1.1f, e.reals[17] = 1, e.reals[18] = 1.5f;
  const std::string text = "10.00";
  e.ints = {1, 0, 0, 0, static_cast<std::int32_t>(text.size())};
  for (std::int32_t w : text_words(text)) e.ints.push_back(w);
  return e;
}

TEST_F(DraftingWords, AKeyedTextOriginIsKeptWhileTheIndicatedOneMovesTheText) {
  LayoutEntity keyed = linear_entity(20, 3);
  LayoutRequest q;
  q.mode = LAYOUT_LINEAR;
  q.text_step = TEXT_STEP_KEYED;
  q.point[0] = 4, q.point[1] = 1;
  ASSERT_TRUE(lay_out_drafting_words(keyed, q, nullptr));
  EXPECT_FLOAT_EQ(keyed.reals[0], 20.0f);
  EXPECT_FLOAT_EQ(keyed.reals[1], 3.0f);
  // The box, the gap and the pieces were computed around it.
  EXPECT_FLOAT_EQ(keyed.reals[20], 0.1f);
  EXPECT_LT(keyed.reals[21], 20.0f);
  EXPECT_EQ(keyed.ints[2] & 3, 3);  // outside, arrows in

  LayoutEntity moved = linear_entity(20, 3);
  q.text_step = 1;
  ASSERT_TRUE(lay_out_drafting_words(moved, q, nullptr));
  EXPECT_FLOAT_EQ(moved.reals[0], 4.0f);
  EXPECT_FLOAT_EQ(moved.reals[1], 1.0f);
  EXPECT_EQ(moved.ints[2] & 3, 0);  // between the witness lines, arrows in
}

TEST_F(DraftingWords, ALaidOutLinearDimensionKeepsItsGeometricCharacteristic) {
  LayoutEntity e = linear_entity(4, 1);
  e.ints[2] = 7 << 22;
  LayoutRequest q;
  q.point[0] = 4, q.point[1] = 1;
  lay_out_drafting_words(e, q, nullptr);
  EXPECT_EQ((e.ints[2] >> 22) & 0x1F, 7);
}

TEST_F(DraftingWords, TheModalWordsAreBackAfterTheLayout) {
  LayoutEntity e = linear_entity(4, 1);
  e.ints[2] = 1;  // stored control "Text In, Arrows Out"
  e.ints[3] = 1 << 16;  // parallel text
  e.reals[16] = 2.0f;
  LayoutRequest q;
  q.point[0] = 4, q.point[1] = 1;
  lay_out_drafting_words(e, q, nullptr);
  EXPECT_EQ(CMDSTA.text_arrow_control, 1);
  EXPECT_EQ(SYSMOD.text_orientation, 0);
  EXPECT_FLOAT_EQ(CMDSTA.char_ratios[0], 1.1f);
}

TEST_F(DraftingWords, AnEntityWithoutTextSizesTakesTheCurrentOnes) {
  LayoutEntity e = linear_entity(4, 1);
  e.reals[16] = 0, e.reals[17] = 0, e.reals[18] = 0;
  LayoutRequest q;
  q.point[0] = 4, q.point[1] = 1;
  lay_out_drafting_words(e, q, nullptr);
  EXPECT_FLOAT_EQ(e.reals[16], 1.1f);
  EXPECT_FLOAT_EQ(e.reals[18], 1.5f);
}

// A balloon (type 41) of radius `radius` around the text "7".
LayoutEntity balloon(float radius) {
  LayoutEntity e;
  e.type = 41;
  e.reals.assign(20, 0.0f);
  e.reals[2] = 0.5f;
  e.reals[7] = radius;
  e.reals[9] = 1.1f, e.reals[10] = 1, e.reals[11] = 1.5f;
  e.ints = {0, 0, 1};
  for (std::int32_t w : text_words("7")) e.ints.push_back(w);
  return e;
}

TEST_F(DraftingWords, ABalloonGrowsToHoldItsTextAndALargeOneKeepsItsRadius) {
  // The text's box: laid out at (1, 1) with the gap, moved left a tenth of
  // the height for the stroke font; its centre is d from the origin.
  const float origin[3] = {1, 1, 0.5f};
  const float ratios[3] = {1.1f, 1.0f, 1.5f};
  const TextLayout t = layout_text_chars(origin, ratios, "7", 0, 0.1f);
  const float cx = (t.box[0] + t.box[2]) / 2 - 0.05f, cy = (t.box[1] + t.box[3]) / 2;
  const float d = std::hypot(cx - 1, cy - 1);
  LayoutRequest q;
  q.mode = LAYOUT_BALLOON;
  q.point[0] = 1, q.point[1] = 1;
  LayoutEntity small = balloon(0.05f);
  lay_out_drafting_words(small, q, nullptr);
  EXPECT_NEAR(small.reals[7], d + 0.1f, 1e-5f);
  EXPECT_NEAR(small.reals[5], cx, 1e-5f);
  EXPECT_FLOAT_EQ(small.reals[12], 0.1f);
  LayoutEntity large = balloon(3.0f);
  lay_out_drafting_words(large, q, nullptr);
  EXPECT_FLOAT_EQ(large.reals[7], 3.0f);
}

TEST_F(DraftingWords, AnOrdinateTextCloserThanTheShortestLeaderIsPushedAway) {
  LayoutEntity e;
  e.type = 40;
  e.reals.assign(21, 0.0f);
  e.reals[2] = 0.25f;
  e.reals[12] = 1.1f, e.reals[13] = 1, e.reals[14] = 1.5f;
  e.ints = {1, 0, 0, 0, 1};  // XT
  for (std::int32_t w : text_words("5")) e.ints.push_back(w);
  LayoutRequest q;
  q.mode = LAYOUT_ORDINATE;
  q.point[0] = 0, q.point[1] = 0.1f;  // just above the measured point (0, 0)
  lay_out_drafting_words(e, q, nullptr);
  // The leader ends 0.25 above the point; the text G beyond it.
  EXPECT_NEAR(e.reals[8], 0.25f, 1e-6f);
  EXPECT_NEAR(e.reals[1], 0.35f, 1e-6f);
  EXPECT_FLOAT_EQ(e.reals[15], 0.1f);
}

// The shortest leader (0.25) on either axis and on either side of the
// measured point (0, 0): an XT text leads along y, a YT text along x. The
// leader's end is pushed to 0.25 from the point; beyond the point the text
// starts G (0.1) past it, before the point it keeps its place on the leader.
TEST_F(DraftingWords, AnOrdinateLeaderIsNeverShorterThanTheShortestOnEitherAxisAndSide) {
  struct Case {
    const char* what;
    std::int32_t kind;  // ints[0]: 1 XT, 2 YT
    float x, y;  // the indicated text position
    std::size_t end;  // the leader end's word: 8 (y) or 7 (x)
    float end_at;
    float origin_at;  // the origin word along the leader (1 or 0); NAN: not checked
  } cases[] = {
      {"XT above", 1, 0.0f, 0.1f, 8, 0.25f, 0.35f},
      {"XT below", 1, 0.0f, -0.1f, 8, -0.25f, NAN},
      {"YT right", 2, 0.1f, 0.0f, 7, 0.25f, 0.35f},
      {"YT left", 2, -0.1f, 0.0f, 7, -0.25f, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutEntity e;
    e.type = 40;
    e.reals.assign(21, 0.0f);
    e.reals[2] = 0.25f;
    e.reals[12] = 1.1f, e.reals[13] = 1, e.reals[14] = 1.5f;
    e.ints = {c.kind, 0, 0, 0, 1};
    for (std::int32_t w : text_words("5")) e.ints.push_back(w);
    LayoutRequest q;
    q.mode = LAYOUT_ORDINATE;
    q.point[0] = c.x, q.point[1] = c.y;
    lay_out_drafting_words(e, q, nullptr);
    EXPECT_NEAR(e.reals[c.end], c.end_at, 1e-6f);
    if (!std::isnan(c.origin_at)) {
      EXPECT_NEAR(e.reals[c.end - 7], c.origin_at, 1e-6f);
    }
  }
}

TEST_F(DraftingWords, ARadiusArrowMissingItsArcLandsAtTheArcsMiddle) {
  LayoutEntity e;
  e.type = 33;
  e.reals.assign(31, 0.0f);
  e.reals[0] = -10, e.reals[1] = -1, e.reals[2] = 0.25f;
  e.reals[3] = 5, e.reals[4] = 0;  // arrow point on the circle of radius 5
  e.reals[8] = 0, e.reals[9] = 0;  // centre
  e.reals[11] = 1.1f, e.reals[12] = 1, e.reals[13] = 1.5f;
  e.reals[20] = 9;  // the arc's id
  e.reals[22] = 5, e.reals[25] = 1;  // radius 5 x 1
  e.ints = {0, 0, 1};
  for (std::int32_t w : text_words("R")) e.ints.push_back(w);
  const ArcLookup arcs = [](std::int32_t id) -> std::optional<LayoutArc> {
    if (id != 9) return std::nullopt;
    return LayoutArc{1.0f, 1.5f, 0, 0, 5};
  };
  LayoutRequest q;
  q.mode = LAYOUT_RADIUS;
  q.point[0] = -10, q.point[1] = -1;
  lay_out_drafting_words(e, q, arcs);
  EXPECT_NEAR(e.reals[3], 5 * std::cos(1.25f), 1e-4f);
  EXPECT_NEAR(e.reals[4], 5 * std::sin(1.25f), 1e-4f);
}

TEST_F(DraftingWords, CenterlinesAndCrosshatchesAreNotLaidOut) {
  LayoutEntity e;
  e.reals = {1, 2, 3};
  for (const std::int32_t mode : {LAYOUT_CENTERLINE, LAYOUT_CROSSHATCH}) {
    LayoutRequest q;
    q.mode = mode;
    q.point[0] = 9;
    EXPECT_FALSE(lay_out_drafting_words(e, q, nullptr));
    EXPECT_FLOAT_EQ(e.reals[0], 1.0f);
  }
}

}  // namespace
