// "Detail Magnification" run through its link with console keys: the
// joining line's geometry, the circles and the joining line drawn, the cut
// into the magnified circle, and a review answered No taking away only what
// the command made.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/drafting/detail_magnification.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

TEST(DetailJoiningLine, RunsAlongTheLineOfCentresFromEdgeToEdge) {
  const float a[3] = {0, 0, 0}, b[3] = {0, 10, 0};
  const auto line = detail_joining_line(a, 2, b, 3);
  ASSERT_TRUE(line);
  const float want[6] = {0, 2, 0, 0, 7, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR((*line)[static_cast<std::size_t>(k)], want[k], 1e-6f) << k;
}

TEST(DetailJoiningLine, ConcentricCirclesHaveNone) {
  const float a[3] = {4, 4, 0};
  EXPECT_FALSE(detail_joining_line(a, 1, a, 2));
}

// Each input: keys typed with the cursor at a top-view point.
struct Input {
  std::string keys;
  std::pair<float, float> cursor;
};

class DetailMagnification : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    ICNTL.dialog_mode = 0;
    CMDSTA.line_font = 0;
  }
  // Drafting item 4: link 105 with link 106 as the hand-over, then each
  // further input where the command stopped.
  void run_detail(const std::vector<Input>& inputs) {
    CMDSTA.next_link = LINK_CUT_BY_CIRCLE;
    const auto& first = inputs.front();
    put_cursor(at(first.cursor.first, first.cursor.second).first, at(first.cursor.first, first.cursor.second).second);
    run(LINK_DETAIL_MAGNIFICATION, 4, first.keys);
    for (std::size_t k = 1; k < inputs.size() && !ended(); ++k) {
      CMDSTA.next_link = LINK_CUT_BY_CIRCLE;
      resume(LINK_DETAIL_MAGNIFICATION, inputs[k].keys, at(inputs[k].cursor.first, inputs[k].cursor.second));
    }
  }
  std::vector<std::vector<float>> reals_of_type(std::int32_t type) {
    std::vector<std::vector<float>> out;
    for (const std::int32_t id : entities_of(type)) out.push_back(reals_of(id));
    return out;
  }
  static void expect_near(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << k;
  }
};

constexpr float TWO_PI = 6.2831853f;

TEST_F(DetailMagnification, TheCirclesTheJoiningLineAndTheMagnifiedCopyAreMade) {
  // A short line inside the detail circle about (0, 0) of radius 1; the
  // magnified circle about (5, 0) of radius 2 with a border.
  const std::int32_t source = line(-0.5f, 0.5f, 0.5f, 0.5f);
  run_detail({{"nC", {0, 0}}, {"C", {1, 0}}, {"2yC", {5, 0}}, {"C", {7, 0}}, {"y", {7, 0}}});
  EXPECT_TRUE(ended()) << console();
  const auto arcs = reals_of_type(TYPE_ARC);
  // The detail circle, the magnified circle and the detail circle's own
  // copy, magnified.
  ASSERT_EQ(arcs.size(), 3u) << console();
  expect_near(arcs[0], {0, TWO_PI, 0, 0, 0, 1});
  expect_near(arcs[1], {0, TWO_PI, 5, 0, 0, 2});
  expect_near(arcs[2], {0, TWO_PI, 5, 0, 0, 2});
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], source);
  // The joining line from edge to edge, drawn with line font 2; the copy
  // of the source line twice as long about the magnified centre.
  expect_near(reals_of(lines[1]), {0, 1, 1, 0, 0, 3, 0, 0});
  eu02(lines[1]);
  EXPECT_EQ(ENTHDR.field_26_31, 2);
  expect_near(reals_of(lines[2]), {0, 1, 4, 1, 0, 6, 1, 0});
  EXPECT_EQ(CMDSTA.line_font, 0);
}

TEST_F(DetailMagnification, SelectionNotOkTakesAwayOnlyTheMagnifiedCircleAndTheLine) {
  const std::int32_t source = line(-0.5f, 0.5f, 0.5f, 0.5f);
  run_detail({{"nC", {0, 0}}, {"C", {1, 0}}, {"2yC", {5, 0}}, {"C", {7, 0}}, {"n", {7, 0}}});
  EXPECT_NE(console().find("Selection OK?"), std::string::npos) << console();
  const std::vector<std::int32_t> arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 1u) << console();
  expect_near(reals_of(arcs[0]), {0, TWO_PI, 0, 0, 0, 1});
  EXPECT_EQ(entities_of(TYPE_LINE), std::vector<std::int32_t>{source});
}

TEST_F(DetailMagnification, WithoutABorderTheCutFollowsWithNoCircleOrLine) {
  const std::int32_t source = line(-0.5f, 0.5f, 0.5f, 0.5f);
  run_detail({{"nC", {0, 0}}, {"C", {1, 0}}, {"2nC", {5, 0}}, {"C", {7, 0}}});
  EXPECT_TRUE(ended()) << console();
  // The detail circle and its magnified copy; the source and its copy.
  EXPECT_EQ(entities_of(TYPE_ARC).size(), 2u);
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], source);
  expect_near(reals_of(lines[1]), {0, 1, 4, 1, 0, 6, 1, 0});
}

// The joining line starts on the detail circle, where float rounding may
// put its start a hair inside: the cut gives no sliver of it, only the
// source's copy (slanted lines of centres, each from its own drawing).
class DetailMagnificationSlanted : public DetailMagnification,
                                   public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(DetailMagnificationSlanted, TheJoiningLineGivesNoSliverInTheCopy) {
  const auto [x, y] = GetParam();
  const std::int32_t source = line(-0.5f, 0.5f, 0.5f, 0.5f);
  run_detail({{"nC", {0, 0}}, {"C", {1, 0}}, {"2yC", {x, y}}, {"C", {x + 2, y}}, {"y", {x + 2, y}}});
  EXPECT_TRUE(ended()) << console();
  // The source, the joining line and the source's copy.
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 3u) << console();
  EXPECT_EQ(lines[0], source);
  for (const std::int32_t id : lines) {
    const std::vector<float> r = reals_of(id);
    EXPECT_GT(std::hypot(r[5] - r[2], r[6] - r[3]), 0.5f) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Centres, DetailMagnificationSlanted,
                         ::testing::Values(std::pair{4.0f, 1.0f}, std::pair{3.0f, 5.0f}, std::pair{2.0f, 5.0f},
                                           std::pair{5.0f, 3.0f}, std::pair{-4.0f, 3.0f}, std::pair{-3.0f, -6.0f},
                                           std::pair{6.0f, -2.0f}, std::pair{2.5f, 4.0f}));

}  // namespace
