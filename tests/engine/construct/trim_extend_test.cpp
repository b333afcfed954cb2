// The editing commands that change existing curves, run through their links
// with scripted picks and keys: Trim/Extend Curves (link 80), Offset Curves
// (link 70 with its engine link 71) and Move/Stretch (link 77 with the
// stretch engine, link 78); and the rules they decide by.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/move_stretch.h"
#include "engine/construct/trim_extend.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "shell/app/dialog_controls.h"
#include "tests/engine/construct/line_prompt_fixture.h"
#include "tests/shell/graphics/device_fixture.h"

namespace {

// Tests draw curves, run a link over scripted inputs and read the stored entities back by id. A
// trimmed or stretched curve is read under the id it was drawn with, while breaking a string ends
// the old id and makes two new entities.
class CurveEditTest : public LinePromptFixture {
 public:
  using LinePromptFixture::ends_of;
  using LinePromptFixture::ints_of;
  using LinePromptFixture::make_curve;
  using LinePromptFixture::reals_of;

  // Runs the command of `link` from step 1, each input where it stopped.
  void run_command(std::int32_t link, std::int32_t item, const std::vector<LineInput>& inputs) {
    // The command words are set once, before the loop: the first resume starts at step 1, and
    // later ones go on from whatever state the link left. Setting them inside the loop would
    // restart the command at every input.
    CMDSTA.sub_item = item;
    CMDSTA.step = 1;
    CMDSTA.link = link;
    CMDSTA.previous_link = 0;
    for (const LineInput& input : inputs) {
      // Inputs left over once the command has ended are dropped without a failure, so a command
      // that ends too early shows up only in the checks on the entities.
      if (ended()) break;
      std::vector<std::pair<std::int32_t, std::int32_t>> picks;
      // Picks and cursor are written in model coordinates and turned into integer positions by
      // at(), just before they are used, so they follow the view in force at that moment.
      for (const auto& p : input.picks) picks.push_back(at(p.first, p.second));
      resume(link, input.keys, at(input.cursor.first, input.cursor.second), picks);
    }
  }
  void run_trim(const std::vector<LineInput>& inputs) { run_command(LINK_TRIM_EXTEND, 0, inputs); }

  // A 2-D string of the points given, in the top view.
  std::int32_t string2d(const std::vector<float>& xy) {
    // The list is flat, x then y, so ten numbers make n = 5. The same n goes into the integer data
    // and into real word 1, and the two must agree.
    const auto n = static_cast<std::int32_t>(xy.size() / 2);
    // Three words precede the points and four follow them: a string of five points takes 3 + 10 +
    // 4 = 17 reals. string_points depends on this layout.
    std::vector<float> reals = {1.0f, static_cast<float>(n), 0.0f};
    reals.insert(reals.end(), xy.begin(), xy.end());
    reals.insert(reals.end(), {1e11f, 1e11f, -1e11f, -1e11f});
    return make_curve({TYPE_2D_STRING, 2, 0, {n}, reals});
  }
  // The x, y pairs of a 2-D string.
  std::vector<float> string_points(std::int32_t id) {
    // The count comes from word 1, not from the record's length, because words follow the points.
    // With n = 3 the result is words 3 to 8. at() throws on a record too short to hold a count,
    // and the braces take the iterator range, not a list of two values.
    const std::vector<float> r = reals_of(id);
    const auto n = static_cast<std::size_t>(r.at(1));
    return {r.begin() + 3, r.begin() + 3 + 2 * static_cast<std::ptrdiff_t>(n)};
  }
};

using Ends = std::vector<float>;  // x1, y1, z1, x2, y2, z2

// The size check guards the indexing below it. A failed ASSERT leaves only this helper, so the
// calling test carries on; `what` tells which curve or case failed.
void expect_ends(const Ends& got, const Ends& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-3f) << what << " word " << k;
}

// ---- The rules

TEST(TrimRules, TheEndThatMovesFollowsTheTrimPointAndThePick) {
  // t_p is the parameter of the pick and t_x that of the trim point, on a curve running from 0 to
  // 1. The wanted value names the end that moves to the trim point, not the part that is kept.
  struct Case {
    const char* name;
    float t_p, t_x;
    bool at_start, at_end, both;
    TrimReference want;
  };
  // With the trim point inside at 0.6, a pick at 0.25 gives START: the start moves up to 0.6 and
  // 0.6 to 1 remains. With it outside at 1.2, the end extends wherever the pick was. Trimming two
  // curves changes that outside case to PICK, but not the inside one.
  const Case cases[] = {
      {"trim point on the start point", 0.5f, 0.0f, true, false, false, TrimReference::START},
      {"trim point on the end point", 0.5f, 1.0f, false, true, false, TrimReference::END},
      {"before the start: the start extends", 0.5f, -0.5f, false, false, false, TrimReference::START},
      {"beyond the end: the end extends", 0.2f, 1.2f, false, false, false, TrimReference::END},
      {"inside, picked before it: the start part goes", 0.25f, 0.6f, false, false, false, TrimReference::START},
      {"inside, picked after it: the end part goes", 0.75f, 0.6f, false, false, false, TrimReference::END},
      {"picked on the trim point", 0.6f, 0.6f, false, false, false, TrimReference::PICK},
      {"two curves, trim point beyond: the pick decides", 0.8f, 2.0f, false, false, true, TrimReference::PICK},
      {"two curves, both inside", 0.75f, 0.6f, false, false, true, TrimReference::END},
  };
  for (const Case& c : cases)
    EXPECT_EQ(trim_reference(0.0f, 1.0f, c.t_p, c.t_x, c.at_start, c.at_end, c.both), c.want) << c.name;
}

TEST(TrimRules, EndParametersLieJustInsideCurvesButOnALinesEnds) {
  // Both values fit 0.01 divided by the argument, held to at most 0.01: 0.01 / 4 = 0.0025, while
  // 0.01 / 0.5 = 0.02 comes out as 0.01.
  EXPECT_FLOAT_EQ(trim_end_fraction(0.5f), 0.01f);
  EXPECT_FLOAT_EQ(trim_end_fraction(4.0f), 0.0025f);
  // The fraction is taken of the parameter range: 0.01 of 0 to 2 is 0.02, giving 0.02 at the start
  // and 1.98 at the end. For a line, the fourth argument true, the exact end is returned and the
  // fraction has no effect.
  EXPECT_FLOAT_EQ(trim_end_parameter(0.0f, 2.0f, false, false, 0.01f), 0.02f);
  EXPECT_FLOAT_EQ(trim_end_parameter(0.0f, 2.0f, true, false, 0.01f), 1.98f);
  EXPECT_FLOAT_EQ(trim_end_parameter(0.0f, 1.0f, true, true, 0.01f), 1.0f);
  EXPECT_FLOAT_EQ(trim_end_parameter(0.0f, 1.0f, false, true, 0.01f), 0.0f);
}

// String parameters count points from 1, so 2.5 lies halfway between the second point (2, 0) and
// the third (4, 0), which is (3, 0). That point closes the first piece and opens the second, so no
// gap appears.
TEST(TrimRules, AStringOfFivePointsBrokenHalfwayAlongItsSecondSpan) {
  const std::vector<float> xy = {0, 0, 2, 0, 4, 0, 6, 0, 8, 0};
  const float p[2] = {3, 0};
  const StringPieces pieces = break_string_points(xy, 2.5f, p);
  EXPECT_EQ(pieces.first, (std::vector<float>{0, 0, 2, 0, 3, 0}));
  EXPECT_EQ(pieces.second, (std::vector<float>{3, 0, 4, 0, 6, 0, 8, 0}));
  // Parameters 5 and 1 are the last and first points, where a break would leave a piece without
  // length. An empty first piece is the sign that nothing was broken.
  EXPECT_TRUE(break_string_points(xy, 5.0f, p).first.empty());
  EXPECT_TRUE(break_string_points(xy, 1.0f, p).first.empty());
}

// "Beyond" covers both sides: on a segment from x = 0 to 10, x = -1 counts just as x = 12 does.
TEST(TrimRules, APlanePointBeyondOrBetweenTheEnds) {
  const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
  const float beyond[3] = {12, 0, 0}, before[3] = {-1, 0, 0}, between[3] = {4, 0, 0};
  EXPECT_TRUE(beyond_segment(a, b, beyond));
  EXPECT_TRUE(beyond_segment(a, b, before));
  EXPECT_FALSE(beyond_segment(a, b, between));
}

// u is the place on the line and t the place on the moved entity. Both conditions are needed: u at
// an end of the line, and t strictly within the entity. A crossing at u = 0.5 fails the first; t =
// 0, 1 or 1.5 fails the second.
TEST(StretchRules, ALineIsStretchedWhenItEndsOnTheInsideOfAMovedEntity) {
  struct Case {
    float u, t;
    bool want;
  };
  // Tolerance 0.005 on an entity of range [0, 1].
  const Case cases[] = {{0.0f, 0.5f, true},  {1.0f, 0.5f, true},  {0.5f, 0.5f, false},
                        {1.0f, 0.0f, false}, {0.0f, 1.0f, false}, {1.0f, 1.5f, false}};
  for (const Case& c : cases)
    EXPECT_EQ(line_ends_inside_entity(c.u, c.t, 0.0f, 1.0f, 0.005f), c.want) << c.u << " " << c.t;
}

// The angles are changed in place. An end below its start gains a full turn, so 1.0 and 0.5 become
// 1.0 and about 6.78. When both lie past a turn, both lose one: 7 and 8 become about 0.72 and
// 1.72, and the sweep of 1 is kept.
TEST(StretchRules, ArcAnglesAreKeptInOrder) {
  const float two_pi = 6.2831855f;
  float s = 1.0f, e = 0.5f;
  normalise_arc_angles(s, e, two_pi, 0.001f);
  EXPECT_FLOAT_EQ(s, 1.0f);
  EXPECT_FLOAT_EQ(e, 0.5f + two_pi);
  s = 7.0f, e = 8.0f;
  normalise_arc_angles(s, e, two_pi, 0.001f);
  EXPECT_NEAR(s, 7.0f - two_pi, 1e-5f);
  EXPECT_NEAR(e, 8.0f - two_pi, 1e-5f);
}

// ---- Trim/Extend

TEST_F(CurveEditTest, OneEndTrimsOrExtendsTheCurveToTheBoundary) {
  struct Case {
    const char* name;
    Ends curve;
    std::pair<float, float> pick;
    bool circle_boundary;
    Ends want;
  };
  // Boundary: the line x = 12, or the circle of radius 3 about (10, 0).
  const Case cases[] = {
      {"short line extended", {0, 0, 0, 10, 0, 0}, {2, 0}, false, {0, 0, 0, 12, 0, 0}},
      {"picked beyond the crossing: that part goes", {0, 0, 0, 20, 0, 0}, {15, 0}, false, {0, 0, 0, 12, 0, 0}},
      {"picked before the crossing: that part goes", {0, 0, 0, 20, 0, 0}, {5, 0}, false, {12, 0, 0, 20, 0, 0}},
      {"extended to a circle", {0, 0, 0, 5, 0, 0}, {2, 0}, true, {0, 0, 0, 7, 0, 0}},
  };
  // The fixture is rebuilt for every row, so curves and journal entries of the row before can't be
  // picked or counted. The framework's own SetUp and TearDown enclose the loop, which keeps the
  // calls paired.
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // The circle meets the x axis at 7 and 13. The curve ending at x = 5 is extended to the nearer
    // crossing, hence the wanted 7.
    const std::int32_t boundary = c.circle_boundary ? circle(10, 0, 3) : line(12, -5, 12, 5);
    const std::int32_t curve = line(c.curve[0], c.curve[1], c.curve[3], c.curve[4]);
    const std::pair<float, float> on_boundary =
        c.circle_boundary ? std::pair<float, float>{10, 3} : std::pair<float, float>{12, 3};
    // The order of picks matters: the boundary first, then the curve to change.
    run_trim({{"1CC", {0, 0}, {on_boundary, c.pick}}});
    expect_ends(ends_of(curve), c.want, c.name);
    // One 'T' entry is expected for a changed curve; the parallel-lines test expects none when the
    // command refuses.
    EXPECT_EQ(count_journalled('T', curve, 2), 1) << c.name;
    // The boundary must come through unchanged. Only the line is compared, since a circle has no
    // end points to read.
    if (!c.circle_boundary) expect_ends(ends_of(boundary), {12, -5, 0, 12, 5, 0}, c.name);
  }
}

TEST_F(CurveEditTest, OneEndThroughTheRealSelectionLinks) {
  // This has to come before the run. The input then carries no pick list, so the cursor alone
  // decides what is selected.
  use_real_selection_links();
  const std::int32_t boundary = line(12, -5, 12, 5), curve = line(0, 0, 20, 0);
  // Both picks at one crosshair near the crossing, just beyond it: the
  // boundary is nearer, the second pick passes over it to the curve.
  run_trim({{"1CC", {12.2f, 1}}});
  // The crosshair's x of 12.2 is past the crossing at 12, so the part from 12 to 20 goes.
  expect_ends(ends_of(curve), {0, 0, 0, 12, 0, 0}, "curve");
  expect_ends(ends_of(boundary), {12, -5, 0, 12, 5, 0}, "boundary");
}

TEST_F(CurveEditTest, IntersectionOfTwoCurvesExtendsBothToTheCorner) {
  const std::int32_t a = line(0, 0, 5, 0), b = line(10, 2, 10, 8);
  run_trim({{"2CC", {0, 0}, {{4, 0}, {10, 3}}}});
  // The infinite lines meet at (10, 0). The first grows from x = 5 to 10 and the second down from
  // y = 2 to 0, while their far ends stay put.
  expect_ends(ends_of(a), {0, 0, 0, 10, 0, 0}, "first");
  expect_ends(ends_of(b), {10, 0, 0, 10, 8, 0}, "second");
}

TEST_F(CurveEditTest, ParallelLinesAreNotTrimmed) {
  const std::int32_t a = line(0, 0, 5, 0), b = line(0, 2, 5, 2);
  run_trim({{"2CC", {0, 0}, {{4, 0}, {4, 2}}}});
  // The refusal is checked three ways: the message, the ends of both lines, and the absence of a
  // journal entry.
  EXPECT_NE(console().find("Parallel And Cannot Be Trimmed"), std::string::npos);
  expect_ends(ends_of(a), {0, 0, 0, 5, 0, 0}, "first");
  expect_ends(ends_of(b), {0, 2, 0, 5, 2, 0}, "second");
  EXPECT_EQ(count_journalled('T', a, 2), 0);
}

TEST_F(CurveEditTest, BothEndsKeepsThePartBetweenTheBoundaries) {
  const std::int32_t curve = line(0, 0, 10, 0);
  line(2, -5, 2, 5);
  line(8, -5, 8, 5);
  // Both boundaries are picked before the curve, and the curve between them at x = 5. The boundary
  // picks are at y = 3, away from where the lines cross.
  run_trim({{"4CCC", {0, 0}, {{2, 3}, {8, 3}, {5, 0}}}});
  expect_ends(ends_of(curve), {2, 0, 0, 8, 0, 0}, "curve");
}

TEST_F(CurveEditTest, ALineTrimmedToTheCrosshairOrToAPoint) {
  const std::int32_t a = line(0, 0, 10, 0);
  // The second input answers the prompt for the new end. The crosshair at (15, 3) is off the line,
  // and the end goes to the foot of the perpendicular, (15, 0).
  run_trim({{"5C", {0, 0}, {{8, 0}}}, {"C", {15, 3}}});
  expect_ends(ends_of(a), {0, 0, 0, 15, 0, 0}, "to the crosshair");

  const std::int32_t b = line(0, 5, 10, 5);
  point(4, 7);
  // The point (4, 7) projects to (4, 5) in the same way. The line was picked at x = 8, past that
  // foot, so the part from 4 to 10 goes.
  run_trim({{"6CC", {0, 0}, {{8, 5}, {4, 7}}}});
  expect_ends(ends_of(b), {0, 5, 0, 4, 5, 0}, "to a point");
}

TEST_F(CurveEditTest, BreakingAStringGivesTwoStringsSharingTheBreakPoint) {
  const std::int32_t s = string2d({0, 0, 2, 0, 4, 0, 6, 0, 8, 0});
  // The pick is 0.2 off the string, yet the break point wanted is on it, at (3, 0).
  run_trim({{"8C", {0, 0}, {{3, 0.2f}}}});
  EXPECT_FALSE(is_live_entity(s));
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 2u);
  std::vector<std::vector<float>> got = {string_points(strings[0]), string_points(strings[1])};
  // The order in which the new strings are listed is not relied on: the shorter, with 6 numbers
  // against 8, is put first before comparing.
  if (got[0].size() > got[1].size()) std::swap(got[0], got[1]);
  const std::vector<std::vector<float>> want = {{0, 0, 2, 0, 3, 0}, {3, 0, 4, 0, 6, 0, 8, 0}};
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(got[i].size(), want[i].size());
    for (std::size_t k = 0; k < want[i].size(); ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-3f) << i << " " << k;
  }
}

// ---- Offset Curves

TEST_F(CurveEditTest, OffsetOfTwoLinesIsParallelOnThePickedSideAndJoined) {
  // run_command doesn't set next_link, so the test must name the engine link that carries the
  // command on.
  CMDSTA.next_link = LINK_OFFSET_ENGINE;
  // An L: along x, then up; offset by 2 towards the inside of the corner.
  const std::int32_t a = line(0, 0, 10, 0), b = line(10, 0, 10, 10);
  // The first input picks both lines and keys the distance 2; the second gives the side by a
  // position inside the corner. The offsets lie on y = 2 and x = 8 and are joined at (8, 2), so
  // the first ends at 8, not 10, and the second starts at y = 2.
  run_command(LINK_OFFSET_CURVE, 2, {{"CC2<", {0, 0}, {{5, 0}, {10, 5}}}, {"C", {5, 3}}});
  std::vector<std::int32_t> made;
  // Leaving out the two source lines leaves the new ones in listing order, and the checks below
  // expect the offset of the first pick to come first.
  for (std::int32_t id : entities_of(TYPE_LINE))
    if (id != a && id != b) made.push_back(id);
  ASSERT_EQ(made.size(), 2u);
  expect_ends(ends_of(made[0]), {0, 2, 0, 8, 2, 0}, "first offset");
  expect_ends(ends_of(made[1]), {8, 2, 0, 8, 10, 0}, "second offset");
  // eu02 fills the shared ENTHDR, so it has to run for this entity just before the subtype is
  // read.
  eu02(made[0]);
  EXPECT_EQ(ENTHDR.subtype, 10);
  EXPECT_FLOAT_EQ(CMDSTA.offset_distance, 2.0f);
}

// ---- Move/Stretch

TEST_F(CurveEditTest, StretchMovesOnlyTheEndsOnTheMovedLine) {
  CMDSTA.next_link = LINK_STRETCH_ENGINE;
  CMDSTA.next_link2 = 17;
  // The lines to stretch are found by comparing ends with the moved line, so the tolerance is set
  // before the run.
  CMDSTA.distance_tolerance = 0.005f;
  const std::int32_t bottom = line(0, 0, 10, 0), right = line(10, 0, 10, 5), top = line(10, 5, 0, 5),
                     left = line(0, 5, 0, 0);
  // Move the right side by (3, 0): picked, the system finds the lines to
  // stretch, base keyed at the origin, the move as a delta.
  run_command(LINK_MOVE_STRETCH, 0, {{"C]120<0<0]43<0<0]", {0, 0}, {{10, 2.5f}}}});
  expect_ends(ends_of(right), {13, 0, 0, 13, 5, 0}, "moved");
  expect_ends(ends_of(bottom), {0, 0, 0, 13, 0, 0}, "bottom stretched");
  // The top line was drawn from right to left, so it is its first end that moves, whereas the
  // bottom line moves its second. Neither end of the left side lies on the moved line.
  expect_ends(ends_of(top), {13, 5, 0, 0, 5, 0}, "top stretched");
  expect_ends(ends_of(left), {0, 5, 0, 0, 0, 0}, "left untouched");
}

// The right side of a rectangle moved by (3, 0) through every way of giving
// the base and the move location: by the crosshair, a picked point, the form
// or the delta, and back from a position or a pick to the menu before it. A
// crosshair position is the input's cursor; points stand at (2, 0) and
// (5, 0).
struct StretchLocations {
  // The name becomes part of the test's name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<LineInput> inputs;
};

// The fixture is already a gtest Test, so only the parameter interface is added; deriving from
// TestWithParam would bring in a second Test base.
class StretchLocationTest : public CurveEditTest, public ::testing::WithParamInterface<StretchLocations> {};

TEST_P(StretchLocationTest, MovesTheSideByThreeAndStretchesItsNeighbours) {
  CMDSTA.next_link = LINK_STRETCH_ENGINE;
  CMDSTA.next_link2 = 17;
  CMDSTA.distance_tolerance = 0.005f;
  const std::int32_t bottom = line(0, 0, 10, 0), right = line(10, 0, 10, 5), top = line(10, 5, 0, 5);
  (void)point(2, 0), (void)point(5, 0);
  run_command(LINK_MOVE_STRETCH, 0, GetParam().inputs);
  expect_ends(ends_of(right), {13, 0, 0, 13, 5, 0}, "moved");
  expect_ends(ends_of(bottom), {0, 0, 0, 13, 0, 0}, "bottom stretched");
  expect_ends(ends_of(top), {13, 5, 0, 0, 5, 0}, "top stretched");
}

// The side picked and the lines to stretch found; the rest follows.
const LineInput PICKED{"C]1", {0, 0}, {{10, 2.5f}}};

// The move is the difference between the two locations, and every row makes it 3: a base keyed at
// -3 with the crosshair at 0, or a base picked at 2 with a move to 5. In the Back rows, '[' leaves
// the position or pick before it is given, and the next digit answers the menu again.
INSTANTIATE_TEST_SUITE_P(
    EveryRoad, StretchLocationTest,
    ::testing::Values(StretchLocations{"BaseByCrosshairMoveAsDelta", {PICKED, {"1C43<0<0]", {0, 0}}}},
                      StretchLocations{"BaseAndMoveByCrosshair", {PICKED, {"1C", {0, 0}}, {"1C", {3, 0}}}},
                      StretchLocations{"BaseKeyedMoveByCrosshair", {PICKED, {"2-3<0<0]1C", {0, 0}}}},
                      StretchLocations{"BasePickedMoveKeyed", {PICKED, {"3C25<0<0]", {0, 0}, {{2, 0}}}}},
                      StretchLocations{"BaseKeyedMovePicked", {PICKED, {"22<0<0]3C", {0, 0}, {{5, 0}}}}},
                      StretchLocations{"BackFromTheBaseCrosshair", {PICKED, {"1[2-3<0<0]1C", {0, 0}}}},
                      StretchLocations{"BackFromTheBasePick", {PICKED, {"3[2-3<0<0]1C", {0, 0}}}},
                      StretchLocations{"BackFromTheMoveCrosshair", {PICKED, {"22<0<0]1[43<0<0]", {0, 0}}}}),
    [](const ::testing::TestParamInfo<StretchLocations>& info) { return std::string(info.param.name); });

// In dialog mode the Stretch dialog answers the three menus at once: the
// system finds the lines, the base keyed at the origin, the move a delta
// of (4, 0, 0) keyed in the dialog.
TEST_F(CurveEditTest, InDialogModeTheStretchDialogGivesTheModesAndTheKeyedValues) {
  CMDSTA.next_link = LINK_STRETCH_ENGINE;
  CMDSTA.next_link2 = 17;
  CMDSTA.distance_tolerance = 0.005f;
  const std::int32_t bottom = line(0, 0, 10, 0), right = line(10, 0, 10, 5), top = line(10, 5, 0, 5);
  // Qt needs an application object before a timer or a dialog can be used.
  ensure_application();
  ICNTL.dialog_mode = 1;
  bool shown = false;
  // run_command blocks while the modal dialog is open. The timer fires inside the dialog's own
  // event loop, which lets the test answer it from the same thread.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    // The timer keeps firing until a dialog is up, and `shown` is set before the clicks so that a
    // later tick doesn't answer twice.
    QWidget* d = QApplication::activeModalWidget();
    if (!d || shown) return;
    shown = true;
    const auto button = [d](std::int32_t id) { return qobject_cast<QAbstractButton*>(dialog_control(d, id)); };
    const auto field = [d](std::int32_t id) { return qobject_cast<QLineEdit*>(dialog_control(d, id)); };
    button(1041)->click();  // base: key in coordinates
    for (std::int32_t id : {1044, 1045, 1046}) field(id)->setText("0");
    button(1035)->click();  // stretch location: delta
    field(1036)->setText("4");
    field(1037)->setText("0");
    field(1038)->setText("0");
    // This click closes the dialog, so the blocked run_command can go on with the values given.
    button(1)->click();
  });
  answer.start(5);
  run_command(LINK_MOVE_STRETCH, 0, {{"C]", {0, 0}, {{10, 2.5f}}}});
  // The mode is shared state, so it is put back before the checks; left on, it would make later
  // commands open dialogs.
  ICNTL.dialog_mode = 0;
  EXPECT_TRUE(shown) << "the Stretch dialog was not shown";
  EXPECT_EQ(CMDSTA.gui_item, 32 + 0 + 2 * 1 + 8 * 3);
  expect_ends(ends_of(right), {14, 0, 0, 14, 5, 0}, "moved");
  expect_ends(ends_of(bottom), {0, 0, 0, 14, 0, 0}, "bottom stretched");
  expect_ends(ends_of(top), {14, 5, 0, 0, 5, 0}, "top stretched");
}

TEST_F(CurveEditTest, StretchFollowsALineEndingOnTheMiddleOfTheMovedLine) {
  CMDSTA.next_link = LINK_STRETCH_ENGINE;
  CMDSTA.next_link2 = 17;
  CMDSTA.distance_tolerance = 0.005f;
  // The T ends at (10, 5), halfway up the moved line, so it follows although it touches neither
  // end. The third line stops at x = 5, well short of it, and must stay.
  const std::int32_t moved = line(10, 0, 10, 10), tee = line(0, 5, 10, 5), apart = line(0, 8, 5, 8);
  run_command(LINK_MOVE_STRETCH, 0, {{"C]120<0<0]43<0<0]", {0, 0}, {{10, 2}}}});
  expect_ends(ends_of(moved), {13, 0, 0, 13, 10, 0}, "moved");
  expect_ends(ends_of(tee), {0, 5, 0, 13, 5, 0}, "the T follows");
  expect_ends(ends_of(apart), {0, 8, 0, 5, 8, 0}, "apart");
}

}  // namespace
