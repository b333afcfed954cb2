// The chamfer through the line command and the real links 62 and 66: the
// chamfer line worked out by hand for each trim mode, pick order and angle,
// a chain of chamfers around a triangle, parallel lines refused, and the
// chamfer's own geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/chamfer_engine.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

using Line = std::vector<float>;  // x1, y1, x2, y2

class ChamferTest : public ArcPromptFixture {
 public:
  using ArcPromptFixture::reals_of;

  void SetUp() override {
    ArcPromptFixture::SetUp();
    for (const auto& [n, entry] : saved_links_)
      if (n == LINK_CHAMFER) set_link_entry(n, entry);
    CMDSTA.next_link = LINK_LINE_STORE;
    CMDSTA.next_link2 = LINK_CHAMFER;
    CMDSTA.curve_trim_mode = 0;
  }

  Line ends(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    return {r[2], r[3], r[5], r[6]};
  }
  std::vector<Line> made(const std::vector<std::int32_t>& before) {
    std::vector<Line> out;
    for (const std::int32_t id : entities_of(TYPE_LINE))
      if (std::find(before.begin(), before.end(), id) == before.end()) out.push_back(ends(id));
    return out;
  }
};

void expect_line(const Line& got, const Line& want, float tol = 2e-3f) {
  ASSERT_EQ(got.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], tol) << "word " << k;
}

TEST_F(ChamferTest, EachTrimModeMakesTheChamferAndTrimsAsItSays) {
  struct Case {
    const char* name;
    std::vector<LineInput> inputs;
    Line chamfer;
    Line first, second;  // the picked lines afterwards
  };
  // Two lines meeting at the origin; distance 2 at 45 degrees on the first.
  const std::vector<Case> cases = {
      {"automatic trim", {{"11CC2<45]C", {1, 1}, {{3, 0}, {0, 3}}}}, {2, 0, 0, 2}, {2, 0, 5, 0}, {0, 2, 0, 5}},
      {"no trim", {{"31CC2<45]C", {1, 1}, {{3, 0}, {0, 3}}}}, {2, 0, 0, 2}, {0, 0, 5, 0}, {0, 0, 0, 5}},
      {"manual trim, the first only",
       {{"2CC2<45]CyCn", {1, 1}, {{3, 0}, {0, 3}}}},
       {2, 0, 0, 2},
       {2, 0, 5, 0},
       {0, 0, 0, 5}},
      // Picked the other way round the chamfer is measured on the other line.
      {"the other pick order", {{"31CC2<45]C", {1, 1}, {{0, 3}, {3, 0}}}}, {0, 2, 2, 0}, {0, 0, 5, 0}, {0, 0, 0, 5}},
      // At 30 degrees the chamfer still ends on the second line: 2 tan 30 up.
      {"thirty degrees", {{"31CC2<30]C", {1, 1}, {{3, 0}, {0, 3}}}}, {2, 0, 0, 1.1547005f}, {0, 0, 5, 0}, {0, 0, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::int32_t a = line(0, 0, 5, 0), b = line(0, 0, 0, 5);
    run_line(16, c.inputs);
    const std::vector<Line> chamfers = made({a, b});
    ASSERT_EQ(chamfers.size(), 1u);
    expect_line(chamfers[0], c.chamfer);
    expect_line(ends(a), c.first);
    expect_line(ends(b), c.second);
    EXPECT_TRUE(errors().empty());
  }
}

TEST_F(ChamferTest, AMultipleChamferGoesRoundATriangleAndClosesIt) {
  const std::int32_t a = line(0, 0, 10, 0), b = line(10, 0, 0, 10), c = line(0, 10, 0, 0);
  run_line(16, {{"12CCC", {0, 0}, {{5, 0}, {5, 5}, {0, 5}}}, {"1<45]"}});
  const float h = std::sqrt(0.5f);
  // Each chamfer starts one unit from its corner on the earlier line and
  // turns 45 degrees from it toward the inside.
  const std::vector<Line> want = {{9, 0, 9.5f, 0.5f}, {h, 10 - h, 0, 10 - h}, {0, 1, 1, 0}};
  const std::vector<Line> got = made({a, b, c});
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    expect_line(got[i], want[i]);
  }
  expect_line(ends(a), {1, 0, 9, 0});
  expect_line(ends(b), {9.5f, 0.5f, h, 10 - h});
  expect_line(ends(c), {0, 10 - h, 0, 1});
}

TEST_F(ChamferTest, ParallelLinesAreRefused) {
  line(0, 0, 5, 0), line(0, 1, 5, 1);
  const std::vector<std::int32_t> before = entities_of(TYPE_LINE);
  run_line(16, {{"31CC1<45]C", {2, 0.5f}, {{3, 0}, {3, 1}}}});
  EXPECT_EQ(errors(), std::vector<std::int32_t>{31});
  EXPECT_TRUE(made(before).empty());
}

TEST_F(ChamferTest, TheChamferPointsTurnTowardTheReferenceSide) {
  struct Case {
    const char* name;
    float s[2], e[2], c[2];
    float d, angle;
    float q1[2], q2[2];
  };
  const float r = std::sqrt(2.0f);
  const Case cases[] = {
      {"start at the corner, reference above", {0, 0}, {5, 0}, {1, 1}, 2, 45, {2, 0}, {2 - r, r}},
      {"end at the corner, reference above", {5, 0}, {0, 0}, {1, 1}, 2, 45, {2, 0}, {2 - r, r}},
      {"start at the corner, reference below", {0, 0}, {5, 0}, {1, -1}, 2, 45, {2, 0}, {2 - r, -r}},
      {"a right angle", {0, 0}, {5, 0}, {1, 1}, 1, 90, {1, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float x[2] = {0, 0};
    float q1[2], q2[2];
    chamfer_points(c.s, c.e, x, c.c, c.d, c.angle, 57.29578f, 0.017453292f, q1, q2);
    EXPECT_NEAR(q1[0], c.q1[0], 1e-5f);
    EXPECT_NEAR(q1[1], c.q1[1], 1e-5f);
    EXPECT_NEAR(q2[0], c.q2[0], 1e-5f);
    EXPECT_NEAR(q2[1], c.q2[1], 1e-5f);
  }
}

}  // namespace
