// The line command through the prompt layer: every mode of the Line menu
// with its answers and the entities it leaves, the crosshair chain, and the
// rules the command decides by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/line_engines.h"
#include "engine/construct/line_prompting.h"
#include "engine/display/screen_readback.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/line_prompt_fixture.h"

namespace {

// ---- Rules

TEST(LineCommandRules, CompletionRowsAndEngineLinks) {
  struct Case {
    std::int32_t item;
    LineCompletion row;
    std::int32_t link;
  };
  // The subtype is not the menu item: items 4 to 13 and 16 give the item less one, while 3 gives
  // 13, 14 gives 19, and 17 shares the row of items 1 and 2. Items 15, 18 and 19 are not checked
  // here.
  const Case cases[] = {
      {1, {1, 0, 8}, 59},   {2, {1, 0, 8}, 59},   {3, {13, 4, 12}, 61}, {4, {3, 4, 12}, 60},   {5, {4, 2, 8}, 59},
      {6, {5, 3, 10}, 60},  {7, {6, 2, 10}, 59},  {8, {7, 2, 8}, 59},   {9, {8, 2, 8}, 59},    {10, {9, 2, 9}, 59},
      {11, {10, 3, 8}, 61}, {12, {11, 3, 8}, 61}, {13, {12, 2, 1}, 59}, {14, {19, 4, 12}, 61}, {16, {15, 1, 8}, 62},
      {17, {1, 0, 8}, 59},  {20, {20, 0, 8}, 59},
  };
  for (const Case& c : cases) {
    const LineCompletion row = line_completion(c.item);
    EXPECT_EQ(row.subtype, c.row.subtype) << c.item;
    EXPECT_EQ(row.int_count, c.row.int_count) << c.item;
    EXPECT_EQ(row.real_count, c.row.real_count) << c.item;
    EXPECT_EQ(line_engine_link(row.subtype, 62), c.link) << c.item;
  }
  // An item outside the table is taken as the first.
  EXPECT_EQ(line_completion(0).subtype, 1);
  // 0 lies just below the table and 21 just above its last item, 20.
  EXPECT_EQ(line_completion(21).subtype, 1);
}

TEST(LineCommandRules, ABreakMustLieOnTheLineAwayFromTheOthers) {
  const float s[2] = {0, 0}, e[2] = {10, 0};
  // Three x, y pairs: both ends of the line and one break at 3. Listing the ends as taken makes
  // the quarter-unit spacing hold against them too.
  const float taken[6] = {0, 0, 10, 0, 3, 0};
  struct Case {
    float p[2];
    bool accepted;
    float foot_x;
  };
  // The spacing is measured from the foot on the line, not from the position itself: (3.2, 1) is
  // more than a unit away from (3, 0), yet its foot is only 0.2 away and it is refused, while the
  // foot of (3.3, 1) is 0.3 away and is taken.
  const Case cases[] = {
      {{5, 2}, true, 5},  // projected onto the line
      {{3.2f, 1}, false, 0},  // within a quarter of the break at 3
      {{3.3f, 1}, true, 3.3f}, {{0.2f, 0}, false, 0},  // within a quarter of the start
      {{-1, 0}, false, 0},  // before the start
      {{11, 0}, false, 0},  // beyond the end
  };
  for (const Case& c : cases) {
    float foot[2] = {0, 0};
    EXPECT_EQ(accept_break_position(s, e, c.p, taken, 3, 0.25f, foot), c.accepted) << c.p[0];
    // The foot is compared only for accepted positions; for a refused one the test expects nothing
    // of it.
    if (c.accepted) {
      EXPECT_NEAR(foot[0], c.foot_x, 1e-5f);
    }
  }
}

TEST(LineCommandRules, ALineReflectsOffAMirrorPlane) {
  const float n[3] = {0, 1, 0};  // the mirror y = 0
  float rs[3], re[3];
  const float s[3] = {0, 2, 0}, e[3] = {2, 0, 0};
  ASSERT_EQ(reflect_line(s, e, n, 0, rs, re), Reflection::MADE);
  // The incident line meets the mirror at (2, 0). Its start (0, 2) is 2 to the left of that point,
  // so the reflected start lies 2 to the right, at (4, 2), and the reflected line runs from there
  // back to the meeting point.
  EXPECT_NEAR(rs[0], 4, 1e-5f);
  EXPECT_NEAR(rs[1], 2, 1e-5f);
  EXPECT_NEAR(re[0], 2, 1e-5f);
  EXPECT_NEAR(re[1], 0, 1e-5f);
  // A line along the mirror does not reflect.
  const float a[3] = {0, 2, 0}, b[3] = {5, 2, 0};
  // Both ends are 2 above the mirror, so the direction (5, 0, 0) has no component along the normal
  // and there is no meeting point to reflect at.
  EXPECT_EQ(reflect_line(a, b, n, 0, rs, re), Reflection::PARALLEL);
}

TEST(LineCommandRules, APlaneNeedsThreePointsOffOneLine) {
  // a, b and c span the plane y = 0, whereas d lies on the line through a and b and fixes no plane
  // with them.
  const float a[3] = {0, 0, 0}, b[3] = {4, 0, 0}, c[3] = {0, 0, -1}, d[3] = {8, 0, 0};
  float n[3], off = 0;
  ASSERT_TRUE(plane_of_points(a, b, c, n, off));
  EXPECT_NEAR(n[0], 0, 1e-6f);
  // Only the size is checked, since the normal may point to either side of the same plane.
  EXPECT_NEAR(std::fabs(n[1]), 1, 1e-6f);
  EXPECT_NEAR(off, 0, 1e-6f);
  EXPECT_FALSE(plane_of_points(a, b, d, n, off));
}

// ---- Through the prompt layer

class LineCommandTest : public LinePromptFixture {
 protected:
  // The lines made by the command: every line not in `before`.
  std::vector<std::vector<float>> new_lines(const std::vector<std::int32_t>& before) {
    // Old lines are left out by id, and the rest keep the order of entities_of, which expect_lines
    // relies on as it compares line by line.
    std::vector<std::vector<float>> out;
    for (std::int32_t id : entities_of(TYPE_LINE))
      if (std::find(before.begin(), before.end(), id) == before.end()) out.push_back(ends_of(id));
    return out;
  }
  std::int32_t infinite_among(const std::vector<std::int32_t>& before) {
    std::int32_t n = 0;
    for (std::int32_t id : entities_of(TYPE_LINE)) {
      if (std::find(before.begin(), before.end(), id) != before.end()) continue;
      // eu02 brings the entity's header into the shared ENTHDR, so the flag must be read before
      // another entity is loaded. Adding the flag counts lines because it is 1 for an infinite
      // line and 0 otherwise.
      eu02(id);
      n += ENTHDR.flag_23;
    }
    return n;
  }
};

void expect_lines(const std::vector<std::vector<float>>& got, const std::vector<std::vector<float>>& want,
                  float tol = 1e-3f) {
  // Stops this helper before it could index past a shorter list. It returns only from here, so the
  // calling test still goes on with its later checks.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(got[i][k], want[i][k], tol) << "line " << i << " word " << k;
}

TEST_F(LineCommandTest, ACrosshairChainClosesBackToItsStart) {
  // The first position is only a start; each further one draws a line from the previous position.
  // The done key then adds the third line, from (4, 3) back to (0, 0).
  run_line(1, {{"C", {0, 0}}, {"C", {4, 0}}, {"C", {4, 3}}, {"]", {4, 3}}});
  expect_lines(new_lines({}), {{0, 0, 0, 4, 0, 0}, {4, 0, 0, 4, 3, 0}, {4, 3, 0, 0, 0, 0}});
  // It then waits for a new start.
  EXPECT_FALSE(ended());
  EXPECT_EQ(CMDSTA.step, 5);
}

TEST_F(LineCommandTest, ADoneKeyAfterOneLineEndsWithoutClosing) {
  run_line(1, {{"C", {0, 0}}, {"C", {4, 0}}, {"]", {4, 0}}});
  // After a single line a closing one would only run back over it from (4, 0) to (0, 0), so none
  // is expected.
  expect_lines(new_lines({}), {{0, 0, 0, 4, 0, 0}});
  EXPECT_TRUE(ended());
}

TEST_F(LineCommandTest, TheBackKeyAtTheEndAsksANewStart) {
  // The back key drops the start at (0, 0), so (1, 1) becomes a start and not the end of a line
  // from the origin.
  run_line(1, {{"C", {0, 0}}, {"[", {4, 0}}, {"C", {1, 1}}, {"C", {2, 1}}});
  expect_lines(new_lines({}), {{1, 1, 0, 2, 1, 0}});
}

// Every mode of the Line menu: its answers and the entities it leaves.
TEST_F(LineCommandTest, EveryModeOfTheLineMenu) {
  struct Mode {
    const char* name;
    std::int32_t item;
    std::function<void(LineCommandTest&)> drawing;  // entities there before
    std::vector<LineInput> inputs;
    std::vector<std::vector<float>> lines;  // new lines, in store order
    std::int32_t infinite;  // how many of them are infinite
    std::function<void(LineCommandTest&, const std::vector<std::int32_t>&)> also =
        {};  // further checks, given the lines there before
  };
  using T = LineCommandTest;
  const std::vector<Mode> modes = {
      {"1 crosshair position", 1, [](T&) {}, {{"C", {0, 0}}, {"C", {4, 0}}}, {{0, 0, 0, 4, 0, 0}}, 0},
      {"2 key in coordinates", 2, [](T&) {}, {{"1<2<5<6<]"}}, {{1, 2, 0, 5, 6, 0}}, 0},
      {"2 key in two equal points: asked again", 2, [](T&) {}, {{"1<1<1<1<]"}}, {}, 0},
      {"3 join two entities",
       3,
       [](T& t) { t.line(0, 0, 4, 0), t.line(10, 0, 10, 6); },
       {{"CC", {0, 0}, {{3.9f, 0.1f}, {10, 5.8f}}}},
       {{4, 0, 0, 10, 6, 0}},
       0},
      {"4 tangent to two entities",
       4,
       [](T& t) { t.circle(0, 0, 1), t.circle(5, 0, 1); },
       {{"CC", {0, 0}, {{0, 1.05f}, {5, 1.05f}}}},
       {{0, 1, 0, 5, 1, 0}},
       0},
      {"5 infinite horizontal", 5, [](T& t) { t.point(3, 4); }, {{"1C", {0, 0}, {{3, 4}}}}, {{-7, 4, 0, 13, 4, 0}}, 1},
      {"5 infinite both",
       5,
       [](T& t) { t.point(3, 4); },
       {{"3C", {0, 0}, {{3, 4}}}},
       {{-7, 4, 0, 13, 4, 0}, {3, -6, 0, 3, 14, 0}},
       2},
      {"6 tanto a curve, thru point",
       6,
       [](T& t) { t.point(0, 0), t.circle(5, 0, 3); },
       {{"1CC", {0, 0}, {{0, 0}, {3.2f, 2.4f}}}},
       {{0, 0, 0, 3.2f, 2.4f, 0}},
       0},
      {"6 tanto a curve, parallel a line",
       6,
       [](T& t) { t.line(0, 5, 10, 5), t.circle(0, 0, 2); },
       {{"2CC", {0, 0}, {{5, 5}, {0, 2}}}},
       {{0, 2, 0, 10, 2, 0}},
       0},
      {"6 tanto a curve, reference a line",
       6,
       [](T& t) { t.line(0, 5, 10, 5), t.circle(0, 0, 2); },
       {{"390<CC", {0, 0}, {{5, 5}, {2, 0}}}},
       {{2, 0, 0, 2, 10, 0}},
       0},
      {"6 tanto a curve, at an angle",
       6,
       [](T& t) { t.circle(0, 0, 2); },
       {{"4C0<", {0, 0}, {{0, -2}}}},
       {{0, -2, 0, -2, -2, 0}},
       1},
      {"7 polar line",
       7,
       [](T& t) { t.point(1, 1), t.line(0, 0, 5, 0); },
       {{"CC90<2]", {0, 0}, {{1, 1}, {4, 0}}}},
       {{1, 1, 0, 1, 3, 0}},
       0,
       [](T&, const std::vector<std::int32_t>&) {
         // The answers must also stay in CMDSTA after the line is stored: 90 degrees and distance
         // 2 from (1, 1) give the end (1, 3).
         EXPECT_FLOAT_EQ(CMDSTA.polar_angle, 90);
         EXPECT_FLOAT_EQ(CMDSTA.polar_distance, 2);
       }},
      {"8 thru point and parallel a line",
       8,
       [](T& t) { t.point(0, 5), t.line(0, 0, 3, 4); },
       {{"CC", {0, 0}, {{0, 5}, {1.5f, 2}}}},
       {{0, 5, 0, 3, 9, 0}},
       1},
      {"9 thru point and perpendicular a curve",
       9,
       [](T& t) { t.point(2, 3), t.line(0, 0, 10, 0); },
       {{"CC", {0, 0}, {{2, 3}, {8, 0}}}},
       {{2, 3, 0, 2, 0, 0}},
       1},
      {"10 parallel a line at a distance",
       10,
       [](T& t) { t.line(0, 0, 10, 0); },
       {{"C2<", {0, 0}, {{5, 0}}}, {"C", {5, 3}}},
       {{0, 2, 0, 10, 2, 0}},
       0},
      {"11 multiple parallel lines (wall), left at its menu",
       11,
       [](T&) {},
       {{"]"}},
       {},
       0,
       [](T& t, const std::vector<std::int32_t>&) { EXPECT_TRUE(t.ended()); }},
      {"12 break line, equal segments",
       12,
       [](T&) {},
       {{"1C", {0, 0}}, {"C2<", {10, 0}}},
       {{0, 0, 0, 4.9475f, 0, 0},
        {4.9475f, 0, 0, 4.9825f, -0.105f, 0},
        {4.9825f, -0.105f, 0, 5.0175f, 0.105f, 0},
        {5.0175f, 0.105f, 0, 5.0525f, 0, 0},
        {5.0525f, 0, 0, 10, 0, 0}},
       0},
      {"12 break line, crosshair positions",
       12,
       [](T&) {},
       {{"2C", {0, 0}}, {"C", {10, 0}}, {"C", {3, 1}}, {"C", {3.1f, 0}}, {"C", {7, 0}}, {"]", {7, 0}}},
       {{0, 0, 0, 2.9475f, 0, 0},
        {2.9475f, 0, 0, 2.9825f, -0.105f, 0},
        {2.9825f, -0.105f, 0, 3.0175f, 0.105f, 0},
        {3.0175f, 0.105f, 0, 3.0525f, 0, 0},
        {3.0525f, 0, 0, 6.9475f, 0, 0},
        {6.9475f, 0, 0, 6.9825f, -0.105f, 0},
        {6.9825f, -0.105f, 0, 7.0175f, 0.105f, 0},
        {7.0175f, 0.105f, 0, 7.0525f, 0, 0},
        {7.0525f, 0, 0, 10, 0, 0}},
       0},
      {"13 segment a line",
       13,
       [](T& t) { t.line(0, 0, 8, 0); },
       {{"C4<", {0, 0}, {{2, 0}}}},
       {{0, 0, 0, 2, 0, 0}, {2, 0, 0, 4, 0, 0}, {4, 0, 0, 6, 0, 0}, {6, 0, 0, 8, 0, 0}},
       0,
       [](T&, const std::vector<std::int32_t>& before) {
         // The segmented line can still be read after its four pieces are made; flag_22 marks it.
         eu02(before.front());
         EXPECT_EQ(ENTHDR.flag_22, 1);
       }},
      {"14 infinite status",
       14,
       [](T& t) { t.line(0, 0, 5, 0); },
       {{"C", {0, 0}, {{2, 0}}}},
       {},
       0,
       [](T&, const std::vector<std::int32_t>& before) {
         // This mode makes no line but changes the picked one. The infinite count covers new lines
         // only and stays 0, so the flag has to be checked here.
         eu02(before.front());
         EXPECT_EQ(ENTHDR.flag_23, 1);
       }},
      {"15 line and arc string",
       15,
       [](T&) {},
       {{""}},
       {},
       0,
       [](T& t, const std::vector<std::int32_t>&) { EXPECT_EQ(t.stops(), std::vector<std::int32_t>{75}); }},
      {"16 chamfer",
       16,
       [](T& t) { t.line(0, 0, 4, 0), t.line(0, 0, 0, 4); },
       {{"31CC0.5<45]C", {0, 0}, {{3, 0}, {0, 3}}}},
       {},
       0,
       [](T& t, const std::vector<std::int32_t>& before) {
         // The chamfer engine is replaced by a stop, so no entity shows the result; the test
         // checks instead the words the prompts left for the engine. The keys 0.5< and 45] end up
         // in real words 10 and 11, and the first picked line in integer word 0.
         EXPECT_EQ(t.stops(), std::vector<std::int32_t>{62});
         EXPECT_EQ(CONWRK.int_params[0], before[0]);
         EXPECT_EQ(CONWRK.subtype, LINE_CHAMFER);
         EXPECT_FLOAT_EQ(CONREAL.real_params[10], 0.5f);
         EXPECT_FLOAT_EQ(CONREAL.real_params[11], 45);
         EXPECT_EQ(CONWRK.int_params[2], 0);  // no trim
         EXPECT_EQ(CONWRK.int_params[3], 0);
       }},
      {"17 delta, three times then back",
       17,
       [](T&) {},
       {{"1C1<0<0<]1<0<0<]1<0<0<][", {0, 0}}},
       {{0, 0, 0, 1, 0, 0}, {1, 0, 0, 2, 0, 0}},
       0},
      {"18 reflect off a line",
       18,
       [](T& t) { t.line(0, 0, 10, 0), t.line(0, 2, 2, 0); },
       {{"CC", {0, 0}, {{8, 0}, {0.5f, 1.5f}}}},
       {{4, 2, 0, 2, 0, 0}},
       0},
      {"18 reflect: an incident line along the mirror",
       18,
       [](T& t) { t.line(0, 0, 10, 0), t.line(0, 2, 5, 2); },
       {{"CC", {0, 0}, {{8, 0}, {2.5f, 2}}}},
       {},
       0},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    // The framework calls SetUp once for the whole test, so each mode resets by hand to get an
    // empty drawing. TearDown comes first to match the SetUp already done, and the last SetUp is
    // matched by the framework's own TearDown.
    TearDown();
    SetUp();
    m.drawing(*this);
    // Taken after the drawing is made and before the command runs, so that only the command's
    // lines count as new.
    const std::vector<std::int32_t> before = entities_of(TYPE_LINE);
    run_line(m.item, m.inputs);
    expect_lines(new_lines(before), m.lines);
    EXPECT_EQ(infinite_among(before), m.infinite);
    // infinite_among leaves ENTHDR on whichever new line it read last, so a check of a header has
    // to call eu02 again itself.
    if (m.also) m.also(*this, before);
  }
}

}  // namespace

namespace {

TEST_F(LineCommandTest, InfiniteStatusTwiceRestoresTheLineAndJournalsBoth) {
  const std::int32_t id = line(0, 0, 5, 0);
  run_line(14, {{"CC", {0, 0}, {{2, 0}, {2, 0}}}});
  eu02(id);
  EXPECT_EQ(ENTHDR.flag_23, 0);
  // The flag alone would also be 0 if neither pick had worked; two journal entries show that it
  // was set and then cleared.
  EXPECT_EQ(count_journalled('P', id, 1), 2);
}

TEST_F(LineCommandTest, BreakPositionsShowTheLineAndItsTicksUntilTheLineIsBroken) {
  // The top view at 10 pixels a unit, origin at pixel (100, 100); a tick is
  // 0.1 long on either side of its break.
  const std::vector<std::int32_t> line_pixels = {100, 100, 200, 100};
  // x is 100 + 3 * 10 = 130, and 0.1 of a unit is one pixel, so the tick runs from y 99 to 101.
  const std::vector<std::int32_t> tick_3 = {130, 99, 130, 101};
  const std::vector<std::int32_t> tick_7 = {170, 99, 170, 101};
  using Shown = std::vector<std::vector<std::int32_t>>;
  run_line(12, {{"2C", {0, 0}}, {"C", {10, 0}}});
  EXPECT_EQ(shown_xor_polylines(), (Shown{line_pixels}));
  // A position off the line is not taken.
  run_line_on({{"C", {3, 1}}, {"C", {3, 0}}, {"C", {7, 0}}});
  // Two positions at 3 leave one tick: the foot of (3, 1) is (3, 0), and a second break there
  // falls within the quarter-unit spacing. The line stays first in the list and the ticks follow
  // in the order of their breaks.
  EXPECT_EQ(shown_xor_polylines(), (Shown{line_pixels, tick_3, tick_7}));
  // The back key takes the last break and its tick away.
  run_line_on({{"[", {7, 0}}});
  EXPECT_EQ(shown_xor_polylines(), (Shown{line_pixels, tick_3}));
  // Done breaks the line at 3; the preview is gone.
  run_line_on({{"]", {7, 0}}});
  EXPECT_TRUE(shown_xor_polylines().empty());
  // One break leaves the two outer pieces and the three short lines of the zigzag.
  EXPECT_EQ(new_lines({}).size(), 5u);
}

TEST_F(LineCommandTest, APositionOnAnEdgeOnWorkPlaneIsRefused) {
  // Seen from the front the work plane shrinks to a line, so a cursor position does not settle a
  // point on it.
  VIEWST.current_view = front_;
  VIEWST.view_table[0] = front_;
  run_line(1, {{"C", {0, 0}}});
  // Exactly one message: show_message sends control back to the command, which must then end and
  // not ask for the position again.
  EXPECT_EQ(errors(), std::vector<std::int32_t>{28});
  EXPECT_TRUE(ended());
  EXPECT_TRUE(new_lines({}).empty());
}

}  // namespace
