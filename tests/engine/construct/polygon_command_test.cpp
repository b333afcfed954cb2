// The polygon command (link 100) through the prompt layer and the real
// links: rectangles by corners, by chosen points and by a delta, hexagons
// and N-gons by their three sizes, the side position of N-gons, triangles by
// corners, by a line and as stippling copies, separate lines, and a size of
// 0 refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/polygon_commands.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

class PolygonCommandTest : public ArcPromptFixture {
 public:
  using ArcPromptFixture::ints_of;
  using ArcPromptFixture::reals_of;

  void SetUp() override {
    ArcPromptFixture::SetUp();
    polygon_command = PolygonCommandState{};
  }

  // Starts item `item` of the polygon command at step 1, then goes on with
  // each further input where the command stopped.
  void run_polygon(std::int32_t item, const std::vector<LineInput>& inputs) {
    CMDSTA.sub_item = item;
    CMDSTA.step = 1;
    CMDSTA.link = 100;
    CMDSTA.previous_link = 0;
    for (const LineInput& input : inputs) {
      if (ended()) break;
      std::vector<std::pair<std::int32_t, std::int32_t>> picks;
      for (const auto& p : input.picks) picks.push_back(at(p.first, p.second));
      resume(100, input.keys, at(input.cursor.first, input.cursor.second), picks);
    }
  }

  // The points of every closed string made, in store order.
  std::vector<Points> strings() {
    std::vector<Points> out;
    for (const std::int32_t id : entities_of(TYPE_2D_STRING)) {
      const std::vector<std::int32_t> ints = ints_of(id);
      const std::vector<float> r = reals_of(id);
      EXPECT_EQ(ints.size(), 1u);
      const std::int32_t m = ints.empty() ? 0 : ints[0];
      EXPECT_EQ(r.size(), static_cast<std::size_t>(2 * m + 3));
      if (r.size() != static_cast<std::size_t>(2 * m + 3)) continue;
      EXPECT_FLOAT_EQ(r[0], 1.0f);
      EXPECT_FLOAT_EQ(r[1], static_cast<float>(m));
      EXPECT_FLOAT_EQ(r[2], 0.0f);  // the work depth
      Points p;
      for (std::int32_t k = 0; k < m; ++k) p.push_back({r[3 + 2 * k], r[4 + 2 * k]});
      out.push_back(p);
    }
    return out;
  }

  // The lines made, as (x1, y1, x2, y2).
  std::vector<std::vector<float>> lines_made(const std::vector<std::int32_t>& before) {
    std::vector<std::vector<float>> out;
    for (const std::int32_t id : entities_of(TYPE_LINE)) {
      if (std::find(before.begin(), before.end(), id) != before.end()) continue;
      const std::vector<float> r = reals_of(id);
      out.push_back({r[2], r[3], r[5], r[6]});
    }
    return out;
  }
};

void expect_points(const Points& got, const Points& want, float tol = 1e-4f) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, tol) << "point " << i;
    EXPECT_NEAR(got[i].second, want[i].second, tol) << "point " << i;
  }
}

TEST_F(PolygonCommandTest, RectanglesGiveTheirFiveVerticesInOrder) {
  struct Case {
    const char* name;
    std::vector<LineInput> inputs;
    Points want;
    Points chosen = {};  // points made for the picks
  };
  // The vertices always run (x1, y1), (x1, y2), (x2, y2), (x2, y1) and back.
  const std::vector<Case> cases = {
      {"two keyed corners", {{"n21<2<4<5<]"}}, {{1, 2}, {1, 5}, {4, 5}, {4, 2}, {1, 2}}},
      {"two crosshair corners", {{"n1C", {1, 2}}, {"C", {4, 5}}}, {{1, 2}, {1, 5}, {4, 5}, {4, 2}, {1, 2}}},
      {"a keyed corner and a negative delta", {{"n51<2<]-3<-1<]"}}, {{1, 2}, {1, 1}, {-2, 1}, {-2, 2}, {1, 2}}},
      {"a crosshair corner and a delta", {{"n4C2<3<]", {1, 1}}}, {{1, 1}, {1, 4}, {3, 4}, {3, 1}, {1, 1}}},
      {"two chosen points",
       {{"n3CC", {0, 0}, {{1, 2}, {4, 5}}}},
       {{1, 2}, {1, 5}, {4, 5}, {4, 2}, {1, 2}},
       {{1, 2}, {4, 5}}},
      {"a chosen point and a delta",
       {{"n6C2<3<]", {0, 0}, {{1, 1}}}},
       {{1, 1}, {1, 4}, {3, 4}, {3, 1}, {1, 1}},
       {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const auto& [x, y] : c.chosen) point(x, y);
    run_polygon(POLYGON_RECTANGLE, c.inputs);
    const std::vector<Points> made = strings();
    ASSERT_EQ(made.size(), 1u) << console();
    expect_points(made[0], c.want);
  }
}

TEST_F(PolygonCommandTest, ARectangleAsSeparateLinesIsFourLinesAndTheDeltaIsRemembered) {
  run_polygon(POLYGON_RECTANGLE, {{"y50<0<]10<5<]"}});
  const std::vector<std::vector<float>> want = {{0, 0, 0, 5}, {0, 5, 10, 5}, {10, 5, 10, 0}, {10, 0, 0, 0}};
  const std::vector<std::vector<float>> got = lines_made({});
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-5f) << i << " " << k;
  EXPECT_TRUE(strings().empty());
  EXPECT_FLOAT_EQ(CMDSTA.last_delta[0], 10);
  EXPECT_FLOAT_EQ(CMDSTA.last_delta[1], 5);
}

TEST_F(PolygonCommandTest, HexagonsHaveTheirVerticesSixtyDegreesApartAtTheVertexRadius) {
  struct Case {
    const char* name;
    std::string keys;  // after the separate-lines answer and the keyed centre (3, 4)
    float radius;
    float first_degrees;
    float last_radius, last_side;  // the held values afterwards
  };
  const std::vector<Case> cases = {
      {"side 10 along the x axis", "210]1", 10, 0, 0, 10},
      {"diagonal 20", "320]1", 10, 0, 10, 0},
      {"side 10 along the y axis", "210]2", 10, 30, 0, 10},
      // An inside radius r makes the vertices 1.1546944397 r out.
      {"inside radius 10", "110]1", 11.546944397f, 0, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run_polygon(POLYGON_HEXAGON, {{"n23<4<]" + c.keys}});
    const std::vector<Points> made = strings();
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0].size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
      const float a = (c.first_degrees + 60.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
      EXPECT_NEAR(made[0][k].first, 3 + c.radius * std::cos(a), 2e-4f) << k;
      EXPECT_NEAR(made[0][k].second, 4 + c.radius * std::sin(a), 2e-4f) << k;
      EXPECT_NEAR(std::hypot(made[0][k].first - 3, made[0][k].second - 4), c.radius, 2e-4f) << k;
    }
    EXPECT_FLOAT_EQ(CMDSTA.last_radius, c.last_radius);
    EXPECT_FLOAT_EQ(CMDSTA.polar_distance, c.last_side);
  }
}

TEST_F(PolygonCommandTest, AHexagonAsSeparateLinesIsSixLinesInVertexOrder) {
  run_polygon(POLYGON_HEXAGON, {{"y20<0<]210]1"}});
  const std::vector<std::vector<float>> got = lines_made({});
  ASSERT_EQ(got.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    const float a = 60.0f * static_cast<float>(k) * 3.14159265f / 180.0f;
    const float b = 60.0f * static_cast<float>(k + 1) * 3.14159265f / 180.0f;
    EXPECT_NEAR(got[k][0], 10 * std::cos(a), 2e-4f) << k;
    EXPECT_NEAR(got[k][1], 10 * std::sin(a), 2e-4f) << k;
    EXPECT_NEAR(got[k][2], 10 * std::cos(b), 2e-4f) << k;
    EXPECT_NEAR(got[k][3], 10 * std::sin(b), 2e-4f) << k;
  }
  // The six ids, in vertex order, are the ones drawn by the redraw pass.
  const std::vector<std::int32_t> ids = entities_of(TYPE_LINE);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(display_id_list[k], ids[k]) << k;
}

TEST_F(PolygonCommandTest, NGonsSitOnTheirBottomOrLeftSide) {
  struct Case {
    const char* name;
    std::string keys;
    Points want;
    bool asked_side;
  };
  const float r5 = 1.0f / std::cos(3.14159265f / 5);  // inside radius 1, five sides
  auto vertex = [](float r, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return std::pair<float, float>{r * std::cos(a), r * std::sin(a)};
  };
  const std::vector<Case> cases = {
      // Four sides by inside radius 1: the corners at (+-1, +-1), no question.
      {"square", "n4]20<0<]11]", {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}}, false},
      // A side of 2 on eight sides gives the same side length; bottom first.
      {"octagon by its side",
       "n8]20<0<]22]",
       {vertex(2.61312593f, 292.5f), vertex(2.61312593f, 337.5f), vertex(2.61312593f, 22.5f),
        vertex(2.61312593f, 67.5f), vertex(2.61312593f, 112.5f), vertex(2.61312593f, 157.5f),
        vertex(2.61312593f, 202.5f), vertex(2.61312593f, 247.5f), vertex(2.61312593f, 292.5f)},
       false},
      {"pentagon on its bottom",
       "n5]20<0<]11]1",
       {vertex(r5, 306), vertex(r5, 378), vertex(r5, 450), vertex(r5, 522), vertex(r5, 594), vertex(r5, 306)},
       true},
      {"pentagon on its left side",
       "n5]20<0<]11]2",
       {vertex(r5, 216), vertex(r5, 288), vertex(r5, 360), vertex(r5, 432), vertex(r5, 504), vertex(r5, 216)},
       true},
      {"triangle by its diagonal",
       "n3]20<0<]36]1",
       {vertex(3, 330), vertex(3, 450), vertex(3, 570), vertex(3, 330)},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run_polygon(POLYGON_NGON, {{c.keys}});
    const std::vector<Points> made = strings();
    ASSERT_EQ(made.size(), 1u);
    expect_points(made[0], c.want, 2e-4f);
    EXPECT_EQ(console().find("Position Of Side") != std::string::npos, c.asked_side);
  }
}

TEST_F(PolygonCommandTest, ASideCountOutOfRangeAsksTheQuestionAndTheCountAgain) {
  run_polygon(POLYGON_NGON, {{"n21]y4]20<0<]11]"}});
  EXPECT_TRUE(strings().empty());
  EXPECT_EQ(lines_made({}).size(), 4u);
}

TEST_F(PolygonCommandTest, ASizeOfZeroIsRefusedAndTheFormAskedAgain) {
  CMDSTA.last_radius = 2;
  run_polygon(POLYGON_HEXAGON, {{"n20<0<]10]"}, {"5]1"}});
  EXPECT_EQ(errors(), std::vector<std::int32_t>{24});
  const std::vector<Points> made = strings();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0][0].first, 5 * 1.1546944397f, 1e-4f);
  EXPECT_FLOAT_EQ(CMDSTA.last_radius, 5);
}

TEST_F(PolygonCommandTest, TrianglesByCornersByALineAndAsStipplingCopies) {
  // Three keyed corners.
  run_polygon(POLYGON_TRIANGLE, {{"n20<0<]4<0<]0<3<]"}});
  std::vector<Points> made = strings();
  ASSERT_EQ(made.size(), 1u);
  expect_points(made[0], {{0, 0}, {4, 0}, {0, 3}, {0, 0}});

  // A line picked first gives corners 1 and 2; the menu then hides "Choose
  // Line" and a crosshair gives the third.
  TearDown();
  SetUp();
  line(0, 0, 4, 0);
  run_polygon(POLYGON_TRIANGLE, {{"n4C", {0, 0}, {{2, 0}}}, {"1C", {0, 3}}});
  made = strings();
  ASSERT_EQ(made.size(), 1u);
  expect_points(made[0], {{0, 0}, {4, 0}, {0, 3}, {0, 0}});

  // Crosshair corners stored as a string, then copies centred by the mean
  // of their corners at each indicated centre.
  TearDown();
  SetUp();
  run_polygon(POLYGON_TRIANGLE, {{"n1C", {0, 0}}, {"C", {3, 0}}, {"C", {0, 3}}, {"yC", {10, 10}}, {"C", {-5, 0}}});
  made = strings();
  ASSERT_EQ(made.size(), 3u);
  expect_points(made[0], {{0, 0}, {3, 0}, {0, 3}, {0, 0}});
  expect_points(made[1], {{9, 9}, {12, 9}, {9, 12}, {9, 9}});
  expect_points(made[2], {{-6, -1}, {-3, -1}, {-6, 2}, {-6, -1}});

  // The done key answers "Repeat For Stippling?" as Yes: a copy at the
  // centre; the back key as No: the next triangle's corners.
  for (const char* answer : {"]", "["}) {
    SCOPED_TRACE(answer);
    TearDown();
    SetUp();
    run_polygon(POLYGON_TRIANGLE,
                {{"n1C", {0, 0}}, {"C", {3, 0}}, {"C", {0, 3}}, {std::string(answer) + "C", {10, 10}}});
    made = strings();
    ASSERT_EQ(made.size(), 1u + (answer[0] == ']' ? 1u : 0u));
    if (answer[0] == ']') expect_points(made[1], {{9, 9}, {12, 9}, {9, 12}, {9, 9}});
  }
}

TEST_F(PolygonCommandTest, RulesOfTheVertexRadius) {
  const double pi = 3.14159265358979;
  struct Case {
    std::int32_t method;
    double size;
    std::int32_t n;
    double hexagon, ngon;
  };
  const Case cases[] = {
      {SIZE_INSIDE_RADIUS, 1, 4, 1.1546944397260979, std::sqrt(2.0)},
      {SIZE_SIDE_LENGTH, 2, 6, 2, 2},
      {SIZE_DIAGONAL, 10, 5, 5, 5},
      {SIZE_INSIDE_RADIUS, 1, 21, 1.1546944397260979, 0},  // more than 20 sides: none
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(hexagon_vertex_radius(c.method, c.size), c.hexagon, 1e-12) << c.method;
    EXPECT_NEAR(ngon_vertex_radius(c.method, c.size, c.n, pi), c.ngon, 1e-12) << c.method << " " << c.n;
  }
}

}  // namespace
