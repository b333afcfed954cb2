// The spline command (link 67, item 1) and its store (link 69) through the
// prompt layer and the real links: points keyed, picked and in polar form,
// the stored record, the movement limit, going back, a point on the last one
// refused, the full table, and the end of input in the middle of a spline.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/spline_construction.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/spline_fitting.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

class SplineCommandTest : public ArcPromptFixture {
 protected:
  void SetUp() override {
    ArcPromptFixture::SetUp();
    show_messages();
    CMDSTA.next_link = LINK_SPLINE_STORE;
    CMDSTA.polar_angle = 0;
    CMDSTA.last_radius = 0;
  }

  // Runs the spline command from its start with the keys and picks given.
  void run_spline(const std::string& keys, std::vector<std::pair<float, float>> picks = {}) {
    std::vector<std::pair<std::int32_t, std::int32_t>> at_pixels;
    for (const auto& p : picks) at_pixels.push_back(at(p.first, p.second));
    run(LINK_SPLINE_CONIC_MENU, 1, keys, at_pixels);
  }

  std::vector<std::int32_t> splines() { return entities_of(TYPE_PLANAR_SPLINE); }

  // The fitted points of a stored spline: the span starts, then the end.
  std::vector<std::pair<float, float>> fitted_points(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    const std::size_t n = static_cast<std::size_t>(ints_of(id).at(0));
    std::vector<std::pair<float, float>> out;
    for (std::size_t i = 0; i + 1 < n; ++i) out.push_back({r.at(10 + 6 * i), r.at(11 + 6 * i)});
    out.push_back({r.at(5), r.at(6)});
    return out;
  }
};

// Keys of one keyed point: the two fields of form 23.
// The shortest text of a number, as a user types it.
std::string typed(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
// One keyed point: the two fields of the form, then done to take them; a
// line of console input each.
std::string keyed(float x, float y) { return typed(x) + "<" + typed(y) + "<]\n"; }

// The keys after the points: done at the point form and at the method
// menu, then the movement form with `movement` (slopes as offered; done
// alone takes the form as it is).
std::string finish(const std::string& movement = "") { return "]]" + (movement.empty() ? "" : movement + "<") + "]"; }

TEST_F(SplineCommandTest, NPointsStoreTwoNIntegersAndSixNPlusFourRealsWithTheTotalChordThrice) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> points;
    float total;  // worked by hand: the sum of the chords
  };
  const std::vector<Case> cases = {
      {"three points", {{0, 0}, {3, 4}, {6, 0}}, 10},
      {"five points", {{0, 0}, {3, 4}, {8, 4}, {11, 0}, {23, 5}}, 5 + 5 + 5 + 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::string keys = "2";
    for (const auto& p : c.points) keys += keyed(p.first, p.second);
    run_spline(keys + finish());
    const std::vector<std::int32_t> made = splines();
    ASSERT_EQ(made.size(), 1u) << console();
    const std::int32_t n = static_cast<std::int32_t>(c.points.size());
    const std::vector<std::int32_t> ints = ints_of(made[0]);
    const std::vector<float> r = reals_of(made[0]);
    ASSERT_EQ(ints.size(), static_cast<std::size_t>(2 * n));
    ASSERT_EQ(r.size(), static_cast<std::size_t>(6 * n + 4));
    EXPECT_EQ(ints[0], n);
    for (std::int32_t k = n; k < 2 * n; ++k) EXPECT_EQ(ints[static_cast<std::size_t>(k)], 0) << "no point entity";
    EXPECT_FLOAT_EQ(r[0], 0);
    for (const std::size_t w : {std::size_t{1}, std::size_t{2}, static_cast<std::size_t>(6 * n + 3)})
      EXPECT_NEAR(r[w], c.total, 1e-4) << "word " << w;
    const auto fitted = fitted_points(made[0]);
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(fitted[i].first, c.points[i].first, 1e-5) << i;
      EXPECT_NEAR(fitted[i].second, c.points[i].second, 1e-5) << i;
    }
  }
}

TEST_F(SplineCommandTest, ThreeCollinearPointsGiveAStraightSplineOfHalfTurnEndSlopes) {
  // The defaults the movement form offers: 180 degrees at both ends.
  float xs[3] = {0, 1, 2}, ys[3] = {0, 0, 0};
  std::int32_t start_given = 0, end_given = 0;
  float start = 0, end = 0;
  default_spline_end_slopes(3, xs, ys, start_given, end_given, start, end);
  EXPECT_EQ(start_given, 1);
  EXPECT_EQ(end_given, 1);
  EXPECT_NEAR(start / 0.017453292f, 180, 1e-3);
  EXPECT_NEAR(end / 0.017453292f, 180, 1e-3);

  run_spline("2" + keyed(0, 0) + keyed(1, 0) + keyed(2, 0) + finish());
  ASSERT_EQ(splines().size(), 1u) << console();
  const std::vector<float> r = reals_of(splines()[0]);
  for (std::size_t span = 0; span < 2; ++span) {
    EXPECT_NEAR(r[12 + 6 * span], 0, 1e-6) << "chord angle";
    EXPECT_NEAR(r[13 + 6 * span], 0, 1e-6) << "start slope";
    EXPECT_NEAR(r[14 + 6 * span], 0, 1e-6) << "end slope";
  }
}

TEST_F(SplineCommandTest, TwoPointsTakeTheChordDirectionAtBothEnds) {
  float xs[2] = {1, 4}, ys[2] = {1, 4};
  std::int32_t start_given = 0, end_given = 0;
  float start = 0, end = 0;
  default_spline_end_slopes(2, xs, ys, start_given, end_given, start, end);
  EXPECT_NEAR(start, 0.7853982f, 1e-6);
  EXPECT_NEAR(end, 0.7853982f, 1e-6);
}

TEST_F(SplineCommandTest, TheHundredAndSixtyFifthPointFinishesThePointsAtOnce) {
  std::string keys = "2";
  // Points along a gentle parabola.
  for (int k = 0; k < SPLINE_FIT_MAX_POINTS; ++k)
    keys += keyed(static_cast<float>(k), 0.002f * static_cast<float>(k * k));
  // No done key: the movement form follows the last point at once.
  run_spline(keys + "]");
  ASSERT_EQ(splines().size(), 1u) << console();
  EXPECT_EQ(ints_of(splines()[0]).at(0), SPLINE_FIT_MAX_POINTS);
  EXPECT_NE(console().find("Lots of Thinking"), std::string::npos);
}

TEST_F(SplineCommandTest, MovedPointsStayWithinTheMovementLimit) {
  struct Case {
    const char* name;
    std::string direction;  // the direction menu's answer
    bool x_moves, y_moves;
  };
  const std::vector<Case> cases = {
      {"both", "1", true, true}, {"x only", "2", true, false}, {"y only", "3", false, true}};
  const std::vector<std::pair<float, float>> entered = {{0, 0}, {2, 0.3f}, {4, -0.2f}, {6, 0.4f}, {8, -0.1f}, {10, 0}};
  constexpr float M = 0.05f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::string keys = "2";
    for (const auto& p : entered) keys += keyed(p.first, p.second);
    run_spline(keys + finish("0.05") + c.direction);
    ASSERT_EQ(splines().size(), 1u) << console();
    const auto fitted = fitted_points(splines()[0]);
    ASSERT_EQ(fitted.size(), entered.size());
    bool moved = false;
    for (std::size_t i = 0; i < entered.size(); ++i) {
      const float dx = fitted[i].first - entered[i].first, dy = fitted[i].second - entered[i].second;
      EXPECT_LE(std::hypot(dx, dy), M * 1.0001f) << i;
      if (!c.x_moves) {
        EXPECT_EQ(dx, 0) << i;
      }
      if (!c.y_moves) {
        EXPECT_EQ(dy, 0) << i;
      }
      moved = moved || dx != 0 || dy != 0;
    }
    EXPECT_TRUE(moved) << "a zig-zag is smoothed";
    // The ends never move.
    EXPECT_EQ(fitted.front(), entered.front());
    EXPECT_EQ(fitted.back(), entered.back());
  }
}

TEST_F(SplineCommandTest, PickedPointsKeepTheirIdsAndPolarPointsAreMeasuredFromTheOrigin) {
  const std::int32_t p1 = point(8, 1), p2 = point(11, 3);
  // A polar point 5 at 30 degrees (from the origin, not from a point), done;
  // then two picks at the cursor (key C), done; done at the menu and at the
  // movement form.
  run_spline("4" + std::string("30<5<]") + "]" + "3CC]" + "]]", {{8, 1}, {11, 3}});
  ASSERT_EQ(splines().size(), 1u) << console();
  const std::vector<std::int32_t> ints = ints_of(splines()[0]);
  ASSERT_EQ(ints.size(), 6u);
  EXPECT_EQ(ints[3], 0);
  EXPECT_EQ(ints[4], p1);
  EXPECT_EQ(ints[5], p2);
  const auto fitted = fitted_points(splines()[0]);
  EXPECT_NEAR(fitted[0].first, 5 * std::sqrt(3.0f) / 2, 1e-5);
  EXPECT_NEAR(fitted[0].second, 2.5f, 1e-5);
  EXPECT_FLOAT_EQ(CMDSTA.last_radius, 5);
  EXPECT_FLOAT_EQ(CMDSTA.polar_angle, 30);
}

TEST_F(SplineCommandTest, TheBackKeyRemovesTheLastPointOnceThenGoesToTheMenu) {
  // (9, 9) is taken back; the second back key shows the menu, where key-in
  // goes on.
  run_spline("2" + keyed(0, 0) + keyed(3, 4) + keyed(9, 9) + "[[2" + keyed(6, 0) + finish());
  ASSERT_EQ(splines().size(), 1u) << console();
  const auto fitted = fitted_points(splines()[0]);
  const std::vector<std::pair<float, float>> want = {{0, 0}, {3, 4}, {6, 0}};
  EXPECT_EQ(fitted, want);
}

TEST_F(SplineCommandTest, APointOnTheLastOneIsRefusedAndTheQuestionAskedAgain) {
  run_spline("2" + keyed(0, 0) + keyed(3, 4) + keyed(3, 4.0005f) + "x" + keyed(6, 0) + finish());
  EXPECT_NE(console().find("Error In Point Select"), std::string::npos);
  ASSERT_EQ(splines().size(), 1u) << console();
  EXPECT_EQ(ints_of(splines()[0]).at(0), 3);
}

TEST_F(SplineCommandTest, FewerThanThreePointsOrTheEndOfInputStoreNothing) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"two points and done", "2" + keyed(0, 0) + keyed(3, 4) + "]]"},
      {"input ends in the point form", "2" + keyed(0, 0) + keyed(3, 4) + keyed(6, 0)},
      {"input ends in the movement form", "2" + keyed(0, 0) + keyed(3, 4) + keyed(6, 0) + "]]"},
      {"the movement form cancelled", "2" + keyed(0, 0) + keyed(3, 4) + keyed(6, 0) + "]][["},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run_spline(c.keys);
    EXPECT_TRUE(splines().empty()) << console();
  }
}

TEST_F(SplineCommandTest, TheStoredSplineIsInTheWorkViewAndTheCommandStartsAgain) {
  run_spline("2" + keyed(0, 0) + keyed(3, 4) + keyed(6, 0) + finish() + "2" + keyed(0, 1) + keyed(3, 5) + keyed(6, 1) +
             finish());
  const std::vector<std::int32_t> made = splines();
  ASSERT_EQ(made.size(), 2u) << console();
  for (const std::int32_t id : made) {
    eu02(id);
    EXPECT_EQ(ENTHDR.view, VIEWST.work_view);
    EXPECT_EQ(ENTHDR.subtype, 1);
  }
}

// Turning the tangent at one point keeps every point and every other span.
TEST(SplineTangent, TurningATangentChangesOnlyTheSpansOnBothSidesOfThePoint) {
  PlanarSplineInput in;
  in.n = 5;
  const float xs[5] = {0, 3, 6, 9, 12}, ys[5] = {0, 1, 1, 4, 4};
  std::copy(xs, xs + 5, in.xs);
  std::copy(ys, ys + 5, in.ys);
  planar_spline_end_angles(in.n, in.xs, in.ys, in.start_flag, in.end_flag, in.start_angle, in.end_angle);
  auto w = std::make_unique<PlanarSplineWork>();
  ASSERT_EQ(solve_planar_spline_slopes(in, *w), FIT_OK);
  const PlanarSplineWork before = *w;
  // Point 3 (6, 1): chord 2 runs along +x to it, chord 3 leaves it at 45
  // degrees. A slope of 0 relative to chord 2 is the +x direction; in the
  // frame of chord 3, turned 45 degrees on, that direction is (1, -1)/sqrt 2,
  // a slope of -1.
  turn_spline_tangent(*w, 3, 0.0f);
  EXPECT_FLOAT_EQ(w->s1[1], 0.0f);
  EXPECT_NEAR(w->s0[2], -1.0f, 1e-5);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(w->x[j], before.x[j]);
    EXPECT_EQ(w->y[j], before.y[j]);
  }
  for (const int j : {0, 3}) {
    EXPECT_EQ(w->s0[j], before.s0[j]) << j;
    EXPECT_EQ(w->s1[j], before.s1[j]) << j;
    EXPECT_EQ(w->k0[j], before.k0[j]) << j;
    EXPECT_EQ(w->k1[j], before.k1[j]) << j;
  }
  EXPECT_EQ(w->s0[1], before.s0[1]);
  EXPECT_EQ(w->s1[2], before.s1[2]);
  EXPECT_NE(w->k1[1], before.k1[1]);
  EXPECT_NE(w->k0[2], before.k0[2]);
}

}  // namespace
