// The string command (links 75 and 76): the table of runs as segments are
// added and deleted, the bearings and their history, the tangent arcs, and
// whole strings made through the prompt layer and the real links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/string_construction.h"
#include "engine/construct/string_preview.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

constexpr float DEG = 0.017453292f;
constexpr float RAD = 57.29578f;

// ---- The table

std::vector<std::int32_t> counts_of(const StringTable& t) {
  return std::vector<std::int32_t>(t.counts + 1, t.counts + 1 + t.runs);
}

TEST(StringTable, OneLineSegmentIsOneRunOfOneWithSixAsTheNextWord) {
  StringTable t;
  start_string_table(t, 2.5f);
  add_first_string_point(t, {0, 0});
  EXPECT_EQ(t.next, 4);
  ASSERT_TRUE(add_string_line_point(t, {10, 0}));
  EXPECT_EQ(t.runs, 1);
  EXPECT_EQ(counts_of(t), std::vector<std::int32_t>{1});
  EXPECT_EQ(t.next, 6);
  EXPECT_EQ(t.int_words(), 2);
  ASSERT_EQ(t.real_words(), 5);
  const float want[5] = {2.5f, 0, 0, 10, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(t.reals[k], want[k]) << k;
}

TEST(StringTable, LineArcLineRepeatsTheArcsEndAsTheSecondLineRunsStart) {
  StringTable t;
  start_string_table(t, 0);
  add_first_string_point(t, {0, 0});
  ASSERT_TRUE(add_string_line_point(t, {10, 0}));
  ASSERT_TRUE(add_string_arc(t, {270, 360, 10, 5, 5}, {15, 5}));
  ASSERT_TRUE(add_string_line_point(t, {15, 10}));
  EXPECT_EQ(counts_of(t), (std::vector<std::int32_t>{1, -1, 1}));
  // z, 2 points, 5 arc words, 2 points: words 1-14.
  EXPECT_EQ(t.next, 15);
  const float tail[4] = {15, 5, 15, 10};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t.reals[10 + k], tail[k]) << k;
  EXPECT_EQ(t.last(), (StringPoint{15, 10}));
  EXPECT_EQ(t.before_last(), (StringPoint{15, 5}));
}

TEST(StringTable, DeletingSegmentsWalksBackToTheFirstPoint) {
  StringTable t;
  start_string_table(t, 0);
  add_first_string_point(t, {0, 0});
  ASSERT_TRUE(add_string_line_point(t, {10, 0}));
  ASSERT_TRUE(add_string_arc(t, {270, 360, 10, 5, 5}, {15, 5}));
  ASSERT_TRUE(add_string_line_point(t, {15, 10}));
  struct Step {
    std::vector<std::int32_t> counts;
    std::int32_t next;
    StringPoint last;
  };
  // The emptied second line run takes its copied start point with it; the
  // first line run keeps its first point.
  const std::vector<Step> steps = {
      {{1, -1}, 11, {15, 5}},
      {{1}, 6, {10, 0}},
      {{0}, 4, {0, 0}},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(delete_last_string_segment(t), StringDelete::DELETED);
    EXPECT_EQ(counts_of(t), s.counts);
    EXPECT_EQ(t.next, s.next);
    EXPECT_EQ(t.last(), s.last);
  }
  EXPECT_EQ(delete_last_string_segment(t), StringDelete::ONLY_FIRST_POINT);
  StringTable empty;
  start_string_table(empty, 0);
  EXPECT_EQ(delete_last_string_segment(empty), StringDelete::EMPTY);
}

TEST(StringTable, AnArcAfterTheFirstPointReplacesIt) {
  StringTable t;
  start_string_table(t, 0);
  add_first_string_point(t, {5, 0});
  ASSERT_TRUE(add_string_arc(t, {0, 90, 0, 0, 5}, {0, 5}));
  EXPECT_EQ(counts_of(t), std::vector<std::int32_t>{-1});
  EXPECT_EQ(t.next, 7);
  EXPECT_EQ(t.reals[1], 0);  // the record from word 2
  EXPECT_EQ(t.reals[2], 90);
}

TEST(StringTable, APointOnTheLastOneDoesNotFitAndAFullTableIsSeen) {
  StringTable t;
  start_string_table(t, 0);
  add_first_string_point(t, {0, 0});
  EXPECT_FALSE(add_string_line_point(t, {0.0005f, 0}));
  EXPECT_EQ(t.next, 4);
  // Points until fewer than six words are left: N above 1,018.
  float x = 0;
  while (!string_table_full(t)) ASSERT_TRUE(add_string_line_point(t, {x += 1, 0}));
  EXPECT_EQ(t.next, 1020);
  EXPECT_EQ(t.counts[1], 508);
}

TEST(StringTable, ClosingAddsTheCornerAndTheFirstPoint) {
  struct Case {
    std::int32_t mode;
    StringPoint p;
    std::vector<StringPoint> want;
  };
  const StringPoint f = {0, 0};
  const std::vector<Case> cases = {
      {1, {5, 3}, {{0, 3}, {0, 0}}},
      {2, {5, 3}, {{5, 0}, {0, 0}}},
      {3, {5, 3}, {{0, 0}}},
      {1, {5, 0}, {{0, 0}}},  // the corner would lie on F
      {3, {0, 0}, {}},  // already closed
  };
  for (const Case& c : cases) EXPECT_EQ(string_closing_points(c.p, f, c.mode), c.want) << c.mode;
}

TEST(StringTable, AConstrainedPointIsHorizontalUnlessMoreVertical) {
  EXPECT_EQ(constrain_string_point({1, 1}, {4, 2}), (StringPoint{4, 1}));
  EXPECT_EQ(constrain_string_point({1, 1}, {2, 4}), (StringPoint{1, 4}));
  EXPECT_EQ(constrain_string_point({1, 1}, {3, 3}), (StringPoint{3, 1}));  // equal: horizontal
}

// ---- Bearings

TEST(Bearings, DirectionsOfTheFourQuartersAndTheirLimits) {
  struct Case {
    const char* field;  // 11 characters
    bool ok;
    double degrees;
  };
  const Case cases[] = {
      {" N45:00:00E", true, 45},  {" N30:00:00W", true, 120}, {" S30:00:00E", true, 300},
      {" S30:00:00W", true, 240}, {" N90:00:00E", true, 0},   {" N12:30:36E", true, 90 - 12.51},
      {" N95:00:00E", false, 0},  {" N45:61:00E", false, 0},  {" N45:00:61E", false, 0},
      {" X45:00:00E", false, 0},  {" N45:00:00Q", false, 0},  {" N4a:00:00E", false, 0},
  };
  for (const Case& c : cases) {
    double d = -1;
    EXPECT_EQ(bearing_direction(c.field, false, d), c.ok) << c.field;
    if (c.ok) {
      EXPECT_NEAR(d, c.degrees, 1e-9) << c.field;
    }
  }
}

TEST(Bearings, TypedReusedAndReversedBearingsKeepTheHistoryInOrder) {
  BearingHistory h = fresh_bearing_history();
  struct Step {
    const char* typed;
    double number;  // what a short text reads as
    BearingEntry::Outcome outcome;
    double degrees;
    const char* history;
  };
  const std::vector<Step> steps = {
      {"N45:00:00E", 0, BearingEntry::DIRECTION, 45, " N45:00:00E N00:00:00E N00:00:00E"},
      {"-N45:00:00E", 0, BearingEntry::DIRECTION, 225, "-N45:00:00E N45:00:00E N00:00:00E"},
      {"1", 1, BearingEntry::DIRECTION, 225, "-N45:00:00E-N45:00:00E N45:00:00E"},
      {"-1", -1, BearingEntry::DIRECTION, 405, "-N45:00:00E-N45:00:00E-N45:00:00E"},
      {"X45", 0, BearingEntry::ASK_AGAIN, 0, "-N45:00:00E-N45:00:00E-N45:00:00E"},
      {"N95:00:00E", 0, BearingEntry::ASK_AGAIN, 0, "-N45:00:00E-N45:00:00E-N45:00:00E"},
      {"4", 4, BearingEntry::ASK_AGAIN, 0, "-N45:00:00E-N45:00:00E-N45:00:00E"},
      {"0", 0, BearingEntry::ASK_AGAIN, 0, "-N45:00:00E-N45:00:00E-N45:00:00E"},
      {"+N45:00:00E", 0, BearingEntry::ASK_AGAIN, 0, "-N45:00:00E-N45:00:00E-N45:00:00E"},
      {"", 0, BearingEntry::GIVE_UP, 0, "-N45:00:00E-N45:00:00E-N45:00:00E"},
      {"S30:00:00W", 0, BearingEntry::DIRECTION, 240, " S30:00:00W-N45:00:00E-N45:00:00E"},
  };
  for (const Step& s : steps) {
    const BearingEntry e = read_bearing(s.typed, h, s.number);
    EXPECT_EQ(e.outcome, s.outcome) << s.typed;
    if (s.outcome == BearingEntry::DIRECTION) {
      EXPECT_NEAR(e.degrees, s.degrees, 1e-9) << s.typed;
    }
    EXPECT_EQ(std::string(h.text, 33), s.history) << s.typed;
  }
  EXPECT_EQ(h.kinds[0], 10);
  EXPECT_EQ(h.kinds[1], 11);
}

TEST(Bearings, AfterTwoBearingsTheHistoryShowsTheLastFirst) {
  BearingHistory h = fresh_bearing_history();
  (void)read_bearing("N10:00:00E", h, 0);
  (void)read_bearing("S20:00:00W", h, 0);
  EXPECT_EQ(std::string(h.text, 33), " S20:00:00W N10:00:00E N00:00:00E");
}

// ---- Tangent arcs

TEST(TangentArcs, ArcsContinuingALineFromOriginToTenAlongX) {
  struct Case {
    const char* name;
    std::int32_t item;
    float length, sweep;
    StringPoint centre;
    float start, end;
    StringPoint to;
    std::int32_t direction;
  };
  const float quarter = 5 * 3.1415927f / 2;
  const std::vector<Case> cases = {
      {"counter-clockwise by sweep", 8, 0, 90, {10, 5}, 270, 360, {15, 5}, 8},
      {"clockwise by length", 7, quarter, 0, {10, -5}, 0, 90, {15, -5}, 7},
      // A negative sweep turns the other way: the arc the string runs along.
      {"counter-clockwise with a negative sweep", 8, 0, -90, {10, -5}, 0, 90, {15, -5}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TangentArcInput in;
    in.item = c.item;
    in.radius = 5;
    in.length = c.length;
    in.sweep = c.sweep;
    in.p = {10, 0};
    in.q = {0, 0};
    const ArcSegment a = tangent_string_arc(in, DEG, RAD);
    EXPECT_NEAR(a.record[2], c.centre[0], 1e-5);
    EXPECT_NEAR(a.record[3], c.centre[1], 1e-5);
    EXPECT_NEAR(a.record[4], 5, 1e-6);
    EXPECT_NEAR(a.record[0], c.start, 1e-3);
    EXPECT_NEAR(a.record[1], c.end, 1e-3);
    EXPECT_NEAR(a.end[0], c.to[0], 1e-4);
    EXPECT_NEAR(a.end[1], c.to[1], 1e-4);
    EXPECT_EQ(a.direction, c.direction);
  }
}

TEST(TangentArcs, AnArcAfterAnArcKeepsTheTangent) {
  // After the counter-clockwise quarter ending at (15, 5) (centre (10, 5)),
  // going on counter-clockwise keeps the centre side, clockwise crosses it.
  TangentArcInput in;
  in.radius = 2;
  in.sweep = 90;
  in.p = {15, 5};
  in.after_arc = true;
  in.arc_centre = {10, 5};
  in.last_direction = 8;
  in.item = 8;
  const ArcSegment on = tangent_string_arc(in, DEG, RAD);
  EXPECT_NEAR(on.record[2], 13, 1e-5);
  EXPECT_NEAR(on.record[3], 5, 1e-5);
  in.item = 7;
  const ArcSegment back = tangent_string_arc(in, DEG, RAD);
  EXPECT_NEAR(back.record[2], 17, 1e-5);
  EXPECT_NEAR(back.record[3], 5, 1e-5);
}

TEST(TangentArcs, LengthsAndSweepsAreHeldToTwoTurns) {
  float length = 100, sweep = 0;
  limit_tangent_arc_values(1, length, sweep);
  EXPECT_NEAR(length, 4 * 3.1415927f, 1e-5);
  length = 0;
  sweep = -1000;
  limit_tangent_arc_values(1, length, sweep);
  EXPECT_EQ(sweep, -720);
}

TEST(ArcOnArc, BothZeroRunsTheWholePickedArcFromItsEndNearerTheString) {
  // The picked arc: centre (0, 0), radius 5, from 0 to 90 degrees; the
  // string ends at its end (0, 5).
  const PickedArc picked{0, 1.5707964f, {0, 0}, 5};
  const ArcOnArc a = string_arc_on_arc(picked, {0, 5}, 0, 0, DEG, RAD);
  ASSERT_FALSE(a.needs_line);
  EXPECT_NEAR(a.arc.record[0], 0, 1e-3);
  EXPECT_NEAR(a.arc.record[1], 90, 1e-3);
  EXPECT_NEAR(a.arc.end[0], 5, 1e-4);
  EXPECT_NEAR(a.arc.end[1], 0, 1e-4);
  EXPECT_EQ(a.arc.direction, 7);
  // Off the circle, the string first takes the line to it.
  const ArcOnArc far = string_arc_on_arc(picked, {0, 8}, 0, 45, DEG, RAD);
  EXPECT_TRUE(far.needs_line);
  EXPECT_NEAR(far.from[0], 0, 1e-5);
  EXPECT_NEAR(far.from[1], 5, 1e-5);
}

// ---- Whole strings through the command

class StringCommandTest : public ArcPromptFixture {
 protected:
  void SetUp() override {
    ArcPromptFixture::SetUp();
    show_messages();
    for (const auto& [n, entry] : saved_links_)
      if (n == LINK_STRING) set_link_entry(n, entry);
    CMDSTA.polar_distance = 0;
    string_command = StringCommandWords{};
  }
  void run_string(const std::string& keys, std::vector<std::pair<float, float>> picks = {}) {
    std::vector<std::pair<std::int32_t, std::int32_t>> at_pixels;
    for (const auto& p : picks) at_pixels.push_back(at(p.first, p.second));
    run(LINK_STRING, 4, keys, at_pixels);
  }
  std::vector<std::int32_t> strings() { return entities_of(TYPE_LINE_ARC_STRING); }
};

// The shortest text of a number, as a user types it.
std::string typed(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
// One keyed point: the two fields of the form, then done to take them; a
// line of console input each.
std::string keyed(float x, float y) { return typed(x) + "<" + typed(y) + "<]\n"; }

// "Key In Coordinates" from the start menu, the points, then done at the
// form: the segment menu follows.
std::string key_in(const std::vector<std::pair<float, float>>& points) {
  std::string keys = "2";
  for (const auto& p : points) keys += keyed(p.first, p.second);
  return keys + "]";
}
// Done at the menu, then "No" to "Define As Lines And Arcs?".
const std::string STORE_AS_STRING = "]n";

TEST_F(StringCommandTest, OneSegmentIsStoredAsOneRunOfTwoIntegersAndFiveReals) {
  run_string(key_in({{0, 0}, {10, 0}}) + STORE_AS_STRING);
  ASSERT_EQ(strings().size(), 1u) << console();
  EXPECT_EQ(ints_of(strings()[0]), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(reals_of(strings()[0]), (std::vector<float>{0, 0, 0, 10, 0}));
  eu02(strings()[0]);
  EXPECT_EQ(ENTHDR.view, VIEWST.work_view);
  EXPECT_EQ(ENTHDR.subtype, 1);
}

TEST_F(StringCommandTest, LineArcLineGivesRunsOneMinusOneOne) {
  // CCLW Arc (key 8) of radius 5 over 90 degrees, then Delta (key 4) up 5;
  // the back key leaves the delta form, which is asked again.
  run_string(key_in({{0, 0}, {10, 0}}) + "85<0<90<]" + "40<5<][" + STORE_AS_STRING);
  ASSERT_EQ(strings().size(), 1u) << console();
  EXPECT_EQ(ints_of(strings()[0]), (std::vector<std::int32_t>{3, 1, -1, 1}));
  const std::vector<float> r = reals_of(strings()[0]);
  ASSERT_EQ(r.size(), 14u);
  const float arc[5] = {270, 360, 10, 5, 5};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(r[5 + k], arc[k], 1e-3) << k;
  EXPECT_NEAR(r[10], 15, 1e-4);
  EXPECT_NEAR(r[11], 5, 1e-4);
  EXPECT_NEAR(r[12], 15, 1e-4);
  EXPECT_NEAR(r[13], 10, 1e-4);
}

TEST_F(StringCommandTest, TwoDeletesInARowAreRefused) {
  // Delete Segment is menu item 11 (key '!').
  run_string(key_in({{0, 0}, {10, 0}, {10, 5}}) + "!!" + "x" + STORE_AS_STRING);
  EXPECT_NE(console().find("Can't Delete 2 Consecutive"), std::string::npos) << console();
  ASSERT_EQ(strings().size(), 1u);
  EXPECT_EQ(ints_of(strings()[0]), (std::vector<std::int32_t>{1, 1}));
}

TEST_F(StringCommandTest, AFullTableEndsTheStringWithTheTablesMessage) {
  std::vector<std::pair<float, float>> points;
  for (int k = 0; k < 509; ++k) points.push_back({static_cast<float>(k), k % 2 == 0 ? 0.0f : 1.0f});
  std::string keys = "2";
  for (const auto& p : points) keys += keyed(p.first, p.second);
  run_string(keys + "xn");
  EXPECT_NE(console().find("Table Full, Must Define"), std::string::npos);
  ASSERT_EQ(strings().size(), 1u) << console().substr(0, 2000);
  EXPECT_EQ(ints_of(strings()[0]), (std::vector<std::int32_t>{1, 508}));
  EXPECT_EQ(reals_of(strings()[0]).size(), 1019u);
}

TEST_F(StringCommandTest, ABearingSegmentGoesFromTheLastPointAndABadOneIsAskedAgain) {
  // Bearing is item 6; a bad text, an unreadable one, then N45:00:00E, 10.
  run_string(key_in({{0, 0}}) + "6N95:00:00E<X45<N45:00:00E<10<" + "[" + STORE_AS_STRING);
  ASSERT_EQ(strings().size(), 1u) << console();
  const std::vector<float> r = reals_of(strings()[0]);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_NEAR(r[3], 7.0711f, 1e-4);
  EXPECT_NEAR(r[4], 7.0711f, 1e-4);
  EXPECT_FLOAT_EQ(CMDSTA.polar_distance, 10);
  EXPECT_EQ(std::string(string_command.history.text, 33), " N45:00:00E N00:00:00E N00:00:00E");
}

TEST_F(StringCommandTest, SeparatePiecesAreLinesAndArcs) {
  run_string(key_in({{0, 0}, {10, 0}}) + "85<0<90<]" + "]y");
  EXPECT_TRUE(strings().empty());
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE), arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(lines.size(), 1u) << console();
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(reals_of(lines[0]), (std::vector<float>{0, 1, 0, 0, 0, 10, 0, 0}));
  const std::vector<float> a = reals_of(arcs[0]);
  ASSERT_EQ(a.size(), 6u);
  EXPECT_NEAR(a[0], 270 * DEG, 1e-5);
  EXPECT_NEAR(a[1], 360 * DEG, 1e-5);
  EXPECT_NEAR(a[2], 10, 1e-5);
  EXPECT_NEAR(a[3], 5, 1e-5);
  EXPECT_NEAR(a[5], 5, 1e-5);
}

TEST_F(StringCommandTest, ThePreviewDrawsWhileTheStringIsOpenAndNothingAfterItIsStored) {
  // The input ends at the segment menu, with two segments in.
  run_string(key_in({{0, 0}, {10, 0}, {10, 5}}));
  CMDSTA.redraw_request = 0;
  EXPECT_EQ(preview_string_segments(), 1);
  EXPECT_EQ(CMDSTA.redraw_request, -1);
  TearDown();
  SetUp();
  run_string(key_in({{0, 0}, {10, 0}}) + STORE_AS_STRING);
  ASSERT_EQ(strings().size(), 1u);
  EXPECT_EQ(preview_string_segments(), 0);
}

TEST_F(StringCommandTest, ThePreviewDrawsWhatTheWorkAreasLayOutAsAString) {
  // A fence of three further points, as window and fence input keeps it:
  // one run in integer word 1, its count after it, the points from real 1.
  CONWRK.int_params[1] = 1;
  CONWRK.int_params[2] = 3;
  const float fence[9] = {0, 0, 0, 4, 0, 4, 3, 0, 3};
  std::copy(fence, fence + 9, CONREAL.real_params);
  CMDSTA.redraw_request = 0;
  EXPECT_EQ(preview_string_segments(), 1);
  EXPECT_EQ(CMDSTA.redraw_request, -1);
  CONWRK.int_params[1] = 0;
  EXPECT_EQ(preview_string_segments(), 0);
  // A count beyond the real work area draws nothing past it.
  CONWRK.int_params[1] = 1;
  CONWRK.int_params[2] = 100000;
  EXPECT_EQ(preview_string_segments(), 1);
}

TEST_F(StringCommandTest, ClosingHorizontallyAddsTheCornerAndTheFirstPoint) {
  // Close is item 12 (key '@'), Horizontal its first option.
  run_string(key_in({{0, 0}, {5, 3}}) + "@1n");
  ASSERT_EQ(strings().size(), 1u) << console();
  EXPECT_EQ(reals_of(strings()[0]), (std::vector<float>{0, 0, 0, 5, 3, 0, 3, 0, 0}));
}

}  // namespace
