// The line engines: the rules they are built from, each engine case on a
// small drawing, and the store step that keeps or refuses their lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/line_engines.h"
#include "engine/exec/command_steps.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/line_engine_fixture.h"

namespace {

// Checks line construction at three levels. The rules are called directly with plain coordinates.
// The engines get their inputs through the shared CONWRK and CONREAL blocks, run as the entry of a
// link, and leave the line in the same real words. The store entries are then run to see whether
// the line reaches the drawing. Because the blocks are shared, a test sets CMDSTA and calls
// request before each run, and reads the words before the next request overwrites them.
constexpr float kPi = 3.14159265f;
constexpr float kTol = 1e-4f;

// The size check returns from this helper alone: it keeps the loop inside both vectors, while the
// calling test goes on. A tolerance of 0 asks for equal values.
void expect_near_all(const std::vector<float>& got, const std::vector<float>& want, float tol = kTol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "word " << k;
}

// ---- Rules

TEST(LineRules, TheDirectionAngleOfALineIgnoresWhichWayItRuns) {
  struct Case {
    float dx, dy, angle;
  };
  // Opposite directions fold into one angle from 0 up to, but not including, pi. For (1, -1) the
  // plain angle is -pi/4, and adding pi gives 3 pi/4; (-1, 0) would give pi and becomes 0.
  const Case cases[] = {
      {1, 0, 0},         {-1, 0, 0},           {0, 1, kPi / 2},      {0, -1, kPi / 2}, {1, 1, kPi / 4},
      {-1, -1, kPi / 4}, {1, -1, 3 * kPi / 4}, {-1, 1, 3 * kPi / 4}, {0, 0, 0},  // no direction: along x
  };
  for (const Case& c : cases) EXPECT_NEAR(line_direction_angle(c.dx, c.dy), c.angle, 1e-6f) << c.dx << "," << c.dy;
}

TEST(LineRules, AnInfiniteLineIsStoredAsTwentyUnitsCentredOnItsPoint) {
  const float p[3] = {3, 4, 1};
  float s[3], e[3];
  // Ten units go each way along the chosen axis, so x runs from 3 - 10 = -7 to 3 + 10 = 13, while
  // y and z stay those of the point.
  infinite_line_through(p, ORIENT_HORIZONTAL, s, e);
  expect_near_all({s[0], s[1], s[2], e[0], e[1], e[2]}, {-7, 4, 1, 13, 4, 1});
  infinite_line_through(p, ORIENT_VERTICAL, s, e);
  expect_near_all({s[0], s[1], s[2], e[0], e[1], e[2]}, {3, -6, 1, 3, 14, 1});
}

TEST(LineRules, EqualBreakPointsDivideTheLine) {
  const float s[2] = {0, 0}, e[2] = {10, 0};
  // The result is a flat list of x, y pairs for the inner points only. Four segments of a 10 unit
  // line are 2.5 long and need three breaks; one segment needs none.
  expect_near_all(equal_break_points(s, e, 2), {5, 0});
  expect_near_all(equal_break_points(s, e, 4), {2.5f, 0, 5, 0, 7.5f, 0});
  EXPECT_TRUE(equal_break_points(s, e, 1).empty());
  // At most 50 segments: 49 inner points.
  EXPECT_EQ(equal_break_points(s, e, 500).size(), 98u);
}

TEST(LineRules, TheBreakSymbolIsAZigZagAcrossTheLineAtEachBreak) {
  // Four numbers make one segment, and each segment starts where the one before ended. With size
  // 0.0525 the gap runs from 5 - 0.0525 = 4.9475 to 5.0525. The two peaks stand a third of the
  // size, 0.0175, either side of the break and twice the size, 0.105, off the line.
  const std::vector<float> want = {0,       0,      4.9475f, 0,      4.9475f, 0, 4.9825f, -0.105f, 4.9825f, -0.105f,
                                   5.0175f, 0.105f, 5.0175f, 0.105f, 5.0525f, 0, 5.0525f, 0,       10,      0};
  // Swapping the ends must give the same segments in the same order, so the result can't depend on
  // which end was given first.
  for (bool reversed : {false, true}) {
    const float a[2] = {0, 0}, b[2] = {10, 0};
    const auto lines = reversed ? break_symbol_lines(b, a, {5, 0}, 0.0525f) : break_symbol_lines(a, b, {5, 0}, 0.0525f);
    std::vector<float> got;
    for (const Segment2& l : lines) got.insert(got.end(), {l.x1, l.y1, l.x2, l.y2});
    expect_near_all(got, want, 1e-5f);
  }
}

TEST(LineRules, BreakPointsAreTakenInOrderAlongTheLongerAxis) {
  const float s[2] = {0, 0}, e[2] = {0, 10};
  // The breaks are given as y = 7, then y = 3, and must come out sorted. Each break adds three
  // symbol segments and the plain piece after it, so two breaks give 1 + 2 * 4 = 9. Pieces 0, 4
  // and 8 are the plain ones, ending at 3 - 0.1, 7 - 0.1 and the line's end.
  const auto lines = break_symbol_lines(s, e, {0, 7, 0, 3}, 0.1f);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_NEAR(lines[0].y2, 2.9f, 1e-5f);
  EXPECT_NEAR(lines[4].y2, 6.9f, 1e-5f);
  EXPECT_NEAR(lines[8].y2, 10.0f, 1e-5f);
}

TEST(LineRules, DividedPiecesFollowEachOther) {
  const float p1[3] = {0, 0, 0}, p2[3] = {8, 0, 4};
  float s[3], e[3];
  // Pieces count from 1, so piece 3 of 4 runs from 2/4 to 3/4 of the way: x from 4 to 6 and z from
  // 2 to 3.
  divided_piece(p1, p2, 4, 3, s, e);
  expect_near_all({s[0], s[1], s[2], e[0], e[1], e[2]}, {4, 0, 2, 6, 0, 3});
}

// ---- The engines on a drawing

class LineEngineTest : public LineEngineFixture {
 protected:
  // Words not given are set to zero, so nothing from an earlier case or engine run remains in the
  // four integer and twelve real words. Values a test writes into those words itself must
  // therefore come after this call.
  void request(std::int32_t subtype, std::vector<std::int32_t> ints, std::vector<float> reals) {
    CONWRK.subtype = subtype;
    for (std::size_t k = 0; k < 4; ++k) CONWRK.int_params[k] = k < ints.size() ? ints[k] : 0;
    for (std::size_t k = 0; k < 12; ++k) CONREAL.real_params[k] = k < reals.size() ? reals[k] : 0.0f;
  }
  // The line's real words 0-7 as the engine left them.
  std::vector<float> line_words() { return {CONREAL.real_params, CONREAL.real_params + 8}; }
};

TEST_F(LineEngineTest, Link59CasesGiveTheLinesWorkedOutByHand) {
  struct Case {
    const char* name;
    std::int32_t item;
    std::int32_t subtype;
    std::vector<std::int32_t> ints;  // negative: index into the drawing's entities below
    std::vector<float> reals;
    std::vector<float> words;  // real words 0-7
  };
  const std::int32_t p34 = point(3, 4);
  const std::int32_t p11 = point(1, 1);
  const std::int32_t p05 = point(0, 5);
  const std::int32_t p23 = point(2, 3);
  const std::int32_t left_to_right = line(0, 0, 5, 0);
  const std::int32_t right_to_left = line(5, 0, 0, 0);
  const std::int32_t slanted = line(0, 0, 3, 4);
  const std::int32_t raised = line(0, 0, 10, 0, 1, 2);
  // The polar cases go 2 units at 90 degrees from (1, 1) to (1, 3), and turning the reference line
  // round changes nothing. The parallel keeps the reference's run of (3, 4), so it goes from (0,
  // 5) to (3, 9). The last case adds 5 to each end's own z: 1 and 2 become 6 and 7.
  const Case cases[] = {
      {"two positions", 1, 1, {}, {1, 2, 0, 4, 6, 0}, {0, 1, 1, 2, 0, 4, 6, 0}},
      {"two point entities", 1, 2, {p11, p34}, {}, {0, 1, 1, 1, 0, 3, 4, 0}},
      {"infinite horizontal", 5, 4, {p34, 1}, {}, {0, 1, -7, 4, 0, 13, 4, 0}},
      {"infinite vertical", 5, 4, {p34, 2}, {}, {0, 1, 3, -6, 0, 3, 14, 0}},
      {"polar, reference left to right", 7, 6, {p11, left_to_right}, {90, 2}, {0, 1, 1, 1, 0, 1, 3, 0}},
      {"polar, reference right to left", 7, 6, {p11, right_to_left}, {90, 2}, {0, 1, 1, 1, 0, 1, 3, 0}},
      {"parallel through a point", 8, 7, {p05, slanted}, {}, {0, 1, 0, 5, 0, 3, 9, 0}},
      {"perpendicular from a point", 9, 8, {p23, left_to_right}, {}, {0, 1, 2, 3, 0, 2, 0, 0}},
      {"moved along z", 15, 17, {raised}, {5}, {0, 1, 0, 0, 6, 10, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMDSTA.sub_item = c.item;
    request(c.subtype, c.ints, c.reals);
    const ConstructionRun run = run_in_dispatcher(build_line_entity);
    // -1 means that the engine returned without going on to another link.
    EXPECT_EQ(run.reached, -1);
    expect_near_all(line_words(), c.words);
  }
}

TEST_F(LineEngineTest, APolarLineKeepsItsAngleAndLength) {
  CMDSTA.sub_item = 7;
  request(LINE_POLAR, {point(1, 1), line(0, 0, 5, 0)}, {30, 2});
  run_in_dispatcher(build_line_entity);
  // The angle, in degrees, and the length stay in words 8 and 9 behind the line. The end is (1 + 2
  // cos 30, 1 + 2 sin 30), which is (2.732, 2).
  EXPECT_FLOAT_EQ(CONREAL.real_params[8], 30);
  EXPECT_FLOAT_EQ(CONREAL.real_params[9], 2);
  EXPECT_NEAR(CONREAL.real_params[5], 1 + std::sqrt(3.0f), kTol);
  EXPECT_NEAR(CONREAL.real_params[6], 2, kTol);
}

TEST_F(LineEngineTest, APerpendicularFromAPointOnTheCurveLeavesItAcrossTheTangent) {
  CMDSTA.sub_item = 9;
  // The point lies on the line, so the foot of the perpendicular is the point itself and would
  // give a line of no length. The engine has to leave along the normal instead: x stays 4 and y
  // rises. The length is left open here.
  request(LINE_PERPENDICULAR, {point(4, 0), line(0, 0, 10, 0)}, {});
  run_in_dispatcher(build_line_entity);
  EXPECT_NEAR(CONREAL.real_params[5], 4, kTol);
  EXPECT_GT(CONREAL.real_params[6], 0.0f);
}

TEST_F(LineEngineTest, AParallelAtADistanceTakesTheSideOfTheIndicatedPoint) {
  const std::int32_t base = line(0, 0, 10, 0);
  CMDSTA.sub_item = 10;
  // The real words are the distance 2, then the side point (5, 3, 0). The point is above the base
  // line, so the parallel lies at y = 2.
  request(LINE_PARALLEL_AT_DISTANCE, {base, 0}, {2, 5, 3, 0});
  run_in_dispatcher(build_line_entity);
  expect_near_all(line_words(), {0, 1, 0, 2, 0, 10, 2, 0});
  EXPECT_FLOAT_EQ(CONREAL.real_params[8], 2);
  // From the side point down to the line: toward -y.
  EXPECT_EQ(CONWRK.int_params[1], 1009);

  // Re-created from the stored side code, whatever the pick position says.
  struct Case {
    std::int32_t code;
    float y;
  };
  for (const Case c : {Case{1009, 2}, Case{1010, -2}}) {
    // Repeat mode 1 makes the stored code choose the side. The side point is now (0, 0), on the
    // base line itself, so it can't favour either side: 1009 gives y = 2 and 1010 gives y = -2.
    CMDSTA.repeat_mode = 1;
    request(LINE_PARALLEL_AT_DISTANCE, {base, c.code}, {2, 0, 0, 0});
    run_in_dispatcher(build_line_entity);
    EXPECT_NEAR(CONREAL.real_params[3], c.y, kTol) << c.code;
    EXPECT_NEAR(CONREAL.real_params[6], c.y, kTol) << c.code;
  }
}

TEST_F(LineEngineTest, SegmentALineHidesTheLineAndMakesPiecesWithItsAttributes) {
  const std::int32_t source = line(0, 0, 8, 0);
  // eu02 loads the header into ENTHDR and eu03 writes it back, so the changes must stand between
  // the two. All four values differ from the current ones set below, which shows where the pieces
  // get theirs.
  eu02(source);
  ENTHDR.pen = 5;
  ENTHDR.level = 77;
  ENTHDR.colour = 3;
  ENTHDR.weight = 2;
  eu03(source);
  ADCOM.current_pen = 1;
  ADCOM.current_level = 9;
  SYSMOD.colour = 6;
  SYSMOD.weight = 1;
  CMDSTA.sub_item = 13;
  request(LINE_DIVIDED_PIECE, {source, 4}, {});
  const ConstructionRun run = run_in_dispatcher(build_line_entity);
  EXPECT_NE(run.reached, -1);  // eg08 went on to draw the pieces

  eu02(source);
  EXPECT_EQ(ENTHDR.flag_22, 1);
  EXPECT_EQ(count_journalled('P', source, 1), 1);
  const auto pieces = lines_except({source});
  ASSERT_EQ(pieces.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const float x = 2.0f * static_cast<float>(i);
    expect_near_all(pieces[i], {x, 0, 0, x + 2, 0, 0});
    // Listed where the display pass that eg08 starts reads them.
    const std::int32_t id = display_id_list[i];
    // A piece's integers are its source line, the number of pieces and its own number from 1. The
    // third piece of this line has {source, 4, 3} and runs from x = 4 to 6.
    EXPECT_EQ(ints_of(id), (std::vector<std::int32_t>{source, 4, static_cast<std::int32_t>(i) + 1}));
    eu02(id);
    EXPECT_EQ(ENTHDR.subtype, LINE_DIVIDED_PIECE);
    EXPECT_EQ(ENTHDR.pen, 5);
    EXPECT_EQ(ENTHDR.level, 77);
    EXPECT_EQ(ENTHDR.colour, 3);
    EXPECT_EQ(ENTHDR.weight, 2);
  }
  // The current attributes are the user's again.
  EXPECT_EQ(ADCOM.current_pen, 1);
  EXPECT_EQ(ADCOM.current_level, 9);
  EXPECT_EQ(SYSMOD.colour, 6);
  EXPECT_EQ(SYSMOD.weight, 1);
}

TEST_F(LineEngineTest, SegmentALineModifiedComputesOnlyItsPiece) {
  const std::int32_t source = line(0, 0, 8, 0);
  CMDSTA.sub_item = 13;
  // In modify mode the third integer names the one piece to work out: piece 2 of 4 on an 8 unit
  // line is x from 2 to 4. The source keeps flag_22 at 0 and no display link is reached.
  CMDSTA.modify_mode = 1;
  request(LINE_DIVIDED_PIECE, {source, 4, 2}, {});
  EXPECT_EQ(run_in_dispatcher(build_line_entity).reached, -1);
  expect_near_all(line_words(), {0, 1, 2, 0, 0, 4, 0, 0});
  eu02(source);
  EXPECT_EQ(ENTHDR.flag_22, 0);
}

TEST_F(LineEngineTest, BreakLineWithTwoEqualSegmentsCreatesFiveLines) {
  // Two equal segments need a single break at x = 5, and one break gives the plain piece, three
  // symbol segments and the other plain piece.
  break_request = {1, 2, 0};
  CMDSTA.sub_item = 12;
  request(LINE_BREAK, {}, {});
  const float ends[4] = {0, 0, 10, 0};
  // The line's two ends go in after request, because request overwrites the first twelve real
  // words.
  std::copy_n(ends, 4, CONREAL.real_params + BREAK_LIST_START);
  run_in_dispatcher(build_line_entity);
  const auto lines = lines_except({});
  const std::vector<std::vector<float>> want = {{0, 0, 0, 4.9475f, 0, 0},
                                                {4.9475f, 0, 0, 4.9825f, -0.105f, 0},
                                                {4.9825f, -0.105f, 0, 5.0175f, 0.105f, 0},
                                                {5.0175f, 0.105f, 0, 5.0525f, 0, 0},
                                                {5.0525f, 0, 0, 10, 0, 0}};
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) expect_near_all(lines[k], want[k], 1e-5f);
}

TEST_F(LineEngineTest, BreakLineAtIndicatedPositionsUsesTheListedBreaks) {
  break_request = {2, 0, 2};
  CMDSTA.sub_item = 12;
  request(LINE_BREAK, {}, {});
  // The list holds the line's two ends first, then the two breaks, given here as 7 before 3. They
  // must be sorted, so the first line stops short of 3 and the ninth starts just past 7.
  const float list[8] = {0, 0, 10, 0, 7, 0, 3, 0};
  std::copy_n(list, 8, CONREAL.real_params + BREAK_LIST_START);
  run_in_dispatcher(build_line_entity);
  const auto lines = lines_except({});
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_NEAR(lines[0][3], 3 - 0.0525f, 1e-5f);
  EXPECT_NEAR(lines[8][0], 7 + 0.0525f, 1e-5f);
}

TEST_F(LineEngineTest, ATangentThroughAPointTakesTheTangencyNearestThePick) {
  const std::int32_t from = point(0, 0);
  const std::int32_t c = circle(5, 0, 3);
  // From the origin to a circle of radius 3 about (5, 0), the tangent is sqrt(25 - 9) = 4 long. It
  // touches at x = 16 / 5 = 3.2 and y = 2.4 or -2.4, and the pick at y = 2.6 is nearer the upper
  // one.
  request(LINE_TANGENT_THRU_POINT, {from, c, 0}, {3.2f, 2.6f});
  EXPECT_EQ(run_in_dispatcher(build_line_for_link60, 60).reached, -1);
  expect_near_all(line_words(), {0, 1, 0, 0, 0, 3.2f, 2.4f, 0});
  EXPECT_EQ(CONWRK.int_params[2], 1009);  // toward the other tangency, below
  EXPECT_FLOAT_EQ(CONREAL.real_params[8], 3.2f);
  EXPECT_FLOAT_EQ(CONREAL.real_params[9], 2.6f);

  // Re-created by the side code alone.
  CMDSTA.repeat_mode = 1;
  // The pick is still beside the upper tangency, so the lower result can come only from code 1010.
  request(LINE_TANGENT_THRU_POINT, {from, c, 1010}, {3.2f, 2.6f});
  run_in_dispatcher(build_line_for_link60, 60);
  EXPECT_NEAR(CONREAL.real_params[6], -2.4f, kTol);
}

TEST_F(LineEngineTest, NoTangentFromInsideACircleAbandonsTheConstruction) {
  // The point (5, 1) is 1 from the centre of a circle of radius 3, so no tangent exists. In normal
  // work (mode 2) option_word stays 0; in repeat mode it becomes 27. It is cleared before each
  // round so the two results stay apart.
  for (std::int32_t mode : {2, 1}) {
    CMDSTA.repeat_mode = mode;
    CMDSTA.option_word = 0;
    request(LINE_TANGENT_THRU_POINT, {point(5, 1), circle(5, 0, 3), 0}, {0, 0});
    EXPECT_EQ(run_in_dispatcher(build_line_for_link60, 60).reached, LINK_OPERATIONS_MENU);
    EXPECT_EQ(CMDSTA.option_word, mode == 1 ? 27 : 0);
  }
}

TEST_F(LineEngineTest, NoCommonTangentOfACircleInsideAnotherAbandonsTheConstruction) {
  // A circle of radius 0.5 inside one of radius 2: no line touches both, and
  // none is stored from the picks.
  for (std::int32_t mode : {2, 1}) {
    CMDSTA.repeat_mode = mode;
    CMDSTA.option_word = 0;
    const std::int32_t outer = circle(4, 4, 2), inner = circle(4.5f, 4, 0.5f);
    // Both points lie on their circles, so they would look like usable contacts if the engine
    // didn't notice the failure. A return of 0 stands for no tangent found.
    float p1[2] = {4, 6}, p2[2] = {4.5f, 4.5f};
    EXPECT_EQ(iterate_common_tangent(outer, inner, p1, p2), 0);
    request(LINE_TANGENT_TWO_CURVES, {outer, inner}, {4, 6, 4.5f, 4.5f});
    EXPECT_EQ(run_in_dispatcher(build_line_for_link60, 60).reached, LINK_OPERATIONS_MENU);
    EXPECT_EQ(CMDSTA.option_word, mode == 1 ? 27 : 0);
  }
}

TEST_F(LineEngineTest, ATangentToTwoCirclesIsFoundWithinAHundredRounds) {
  struct Case {
    const char* name;
    float picks[4];
    float want[4];
  };
  // Picks on the same side of the centre line lead to the outer tangent, and picks on opposite
  // sides to the inner one. The inner tangent crosses the centre line halfway, at 2.5, so it
  // touches the first circle at x = 1 / 2.5 = 0.4 and y = sqrt(1 - 0.16) = 0.916515.
  const Case cases[] = {
      {"outer", {0.1f, 1.1f, 4.9f, 1.2f}, {0, 1, 5, 1}},
      {"inner", {0.3f, 1.0f, 4.7f, -1.0f}, {0.4f, 0.916515f, 4.6f, -0.916515f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t a = circle(0, 0, 1), b = circle(5, 0, 1);
    // The iteration moves p1 and p2 to the contacts, so the engine request below starts again from
    // the picks in the table.
    float p1[2] = {c.picks[0], c.picks[1]}, p2[2] = {c.picks[2], c.picks[3]};
    EXPECT_LE(iterate_common_tangent(a, b, p1, p2), 100);
    expect_near_all({p1[0], p1[1], p2[0], p2[1]}, {c.want[0], c.want[1], c.want[2], c.want[3]}, 1e-3f);

    request(LINE_TANGENT_TWO_CURVES, {a, b}, {c.picks[0], c.picks[1], c.picks[2], c.picks[3]});
    run_in_dispatcher(build_line_for_link60, 60);
    expect_near_all(line_words(), {0, 1, c.want[0], c.want[1], 0, c.want[2], c.want[3], 0}, 1e-3f);
    // The user's picks are kept unchanged in words 8-11, apart from the contacts in the line
    // itself; hence the tolerance of 0.
    expect_near_all({CONREAL.real_params + 8, CONREAL.real_params + 12},
                    {c.picks[0], c.picks[1], c.picks[2], c.picks[3]}, 0);
  }
}

TEST_F(LineEngineTest, Link61TangentsInAGivenDirection) {
  struct Case {
    const char* name;
    std::int32_t subtype;
    float angle_word2, angle_word3;
    float pick[2];
    float want[4];
  };
  // The pick chooses which of the two tangents of the circle is kept. Subtypes 10 and 11 take the
  // length of the 10 unit reference line. Subtype 19 reads its angle from word 2 rather than word
  // 3, and its line is 2 long and runs against that angle: at 0 degrees it goes from (0, -2) to
  // (-2, -2).
  const Case cases[] = {
      {"parallel to a horizontal line", 10, 0, 0, {0.2f, 2.2f}, {0, 2, 10, 2}},
      {"reference line at 90 degrees", 11, 0, 90, {2.1f, 0}, {2, 0, 2, 10}},
      {"reference line at 0 degrees", 11, 0, 0, {0, -2.3f}, {0, -2, 10, -2}},
      {"at an angle of 0", 19, 0, 0, {0, -2.1f}, {0, -2, -2, -2}},
      {"at an angle of 90", 19, 90, 0, {1.9f, 0}, {2, 0, 2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    request(c.subtype, {circle(0, 0, 2), line(0, 5, 10, 5), 0}, {c.pick[0], c.pick[1], c.angle_word2, c.angle_word3});
    EXPECT_EQ(run_in_dispatcher(build_line_for_link61, 61).reached, -1);
    expect_near_all(line_words(), {0, 1, c.want[0], c.want[1], 0, c.want[2], c.want[3], 0}, 1e-3f);
  }
}

TEST_F(LineEngineTest, AJoinUsesTheEndNearerThePickOrALinesMiddle) {
  struct Case {
    const char* name;
    float picks[4];
    float want[6];
  };
  // A pick at x = 3.9 is nearest the end at 4, while 2.1 is nearest the middle at 2. The second
  // case leaves its other pick at (0, 0), which is nearer to the end (10, 0) than to the second
  // line's middle or far end.
  const Case cases[] = {
      {"ends", {3.9f, 0.1f, 10, 5.8f}, {4, 0, 0, 10, 6, 0}},
      {"middle of the first line", {2.1f, 0}, {2, 0, 0, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    request(LINE_JOIN, {line(0, 0, 4, 0), line(10, 0, 10, 6)}, {c.picks[0], c.picks[1], c.picks[2], c.picks[3]});
    run_in_dispatcher(build_line_for_link61, 61);
    expect_near_all(line_words(), {0, 1, c.want[0], c.want[1], c.want[2], c.want[3], c.want[4], c.want[5]});
  }
}

// ---- The store step of the engine links

TEST_F(LineEngineTest, TheStoreStepKeepsTheLineAndItsInfiniteFlag) {
  CMDSTA.link = 58;
  CMDSTA.sub_item = 5;
  CONWRK.entity_type = TYPE_LINE;
  CONWRK.int_count = 2;
  CONWRK.real_count = 8;
  const std::int32_t p = point(3, 4);
  request(LINE_INFINITE_HV, {p, 1}, {});
  // The flag is used up by one store: it passes to flag_23 of the new line and is then cleared, so
  // the line after it isn't marked as well.
  CMDSTA.next_line_flag = 1;
  const ConstructionRun run = run_in_dispatcher(store_line_entry);
  EXPECT_NE(run.reached, -1);
  const auto lines = lines_except({});
  ASSERT_EQ(lines.size(), 1u);
  expect_near_all(lines[0], {-7, 4, 0, 13, 4, 0});
  eu02(ENTHDR.adcom_last_entity);
  EXPECT_EQ(ENTHDR.flag_23, 1);
  EXPECT_EQ(CMDSTA.next_line_flag, 0);
}

TEST_F(LineEngineTest, CoincidingEndsStoreNothingAndGoBackToTheCommand) {
  struct Case {
    const char* name;
    void (*entry)();
    std::int32_t subtype;
  };
  // The first case gives (1, 2, 3) for both ends. In the join, both picks choose the corner (4, 0)
  // that the two lines share. Either way the line would have no length.
  for (const Case& c :
       {Case{"two positions", store_line_entry, LINE_TWO_POSITIONS}, Case{"join", store_line61_entry, LINE_JOIN}}) {
    SCOPED_TRACE(c.name);
    CMDSTA.link = 58;
    CMDSTA.sub_item = c.subtype == LINE_JOIN ? 3 : 1;
    CONWRK.entity_type = TYPE_LINE;
    CONWRK.real_count = 8;
    const std::int32_t a = line(0, 0, 4, 0), b = line(4, 0, 4, 5);
    if (c.subtype == LINE_JOIN) {
      request(LINE_JOIN, {a, b}, {3.9f, 0, 4, 0.1f});
    } else {
      request(LINE_TWO_POSITIONS, {}, {1, 2, 3, 1, 2, 3});
    }
    // Counted after the two input lines are made, so a higher count afterwards could come only
    // from the store step.
    const std::size_t before = lines_except({}).size();
    const ConstructionRun run = run_in_dispatcher(c.entry, c.subtype == LINE_JOIN ? 61 : 59);
    // The run goes back to link 58, the command set in CMDSTA.link.
    EXPECT_EQ(run.reached, 58);
    EXPECT_EQ(lines_except({}).size(), before);
  }
}

TEST_F(LineEngineTest, LineEnginesSeeRepeatModeWhileTheEnginesRunAsInRepeatMode) {
  // With the stored side code 1010 a re-created parallel lies below the
  // line, whatever the side point says; in normal work the side point rules.
  const std::int32_t base = line(0, 0, 10, 0);
  CMDSTA.link = 58;
  CMDSTA.sub_item = 10;
  CONWRK.entity_type = TYPE_LINE;
  CONWRK.int_count = 2;
  CONWRK.real_count = 9;
  // The side point (5, 3) asks for y = 2 and code 1010 for y = -2, so the result shows which one
  // was used. repeat_mode starts at 2 from SetUp and must be 2 again afterwards, so the switch to
  // repeat mode lasts only while the engine runs.
  CMDSTA.force_repeat = 2;
  request(LINE_PARALLEL_AT_DISTANCE, {base, 1010}, {2, 5, 3, 0});
  run_in_dispatcher(store_line_entry);
  EXPECT_NEAR(CONREAL.real_params[3], -2, kTol);
  EXPECT_EQ(CMDSTA.repeat_mode, 2);
}

}  // namespace
