// Convert Curves (link 98) through the prompt layer: strings into lines and
// arcs, a line-arc string into a 2-D string, and a chain of curves into 2-D
// strings of its points through the boundary chaining links.
#include <gtest/gtest.h>

#include <vector>

#include "engine/construct/current_view_as.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

constexpr std::int32_t CONVERT_LINK = 98;

class ConvertCurvesTest : public ArcPromptFixture {
 public:
  using ArcPromptFixture::ints_of;
  using ArcPromptFixture::reals_of;

  // Menu item `item`, the entity at `at_point` picked (`pick` the keys of
  // the pick), "Selection OK?" answered `ok`, then whatever `more` types.
  void convert(char item, std::pair<float, float> at_point, char ok = 'y', const std::string& more = "",
               const std::string& pick = "C") {
    run(CONVERT_LINK, 0, std::string(1, item) + pick + ok + more, {at(at_point.first, at_point.second)});
  }
  // The ends (x1, y1, z1, x2, y2, z2) of every line.
  std::vector<std::vector<float>> line_ends() {
    std::vector<std::vector<float>> out;
    for (const std::int32_t id : entities_of(TYPE_LINE)) {
      const std::vector<float> r = reals_of(id);
      out.push_back(std::vector<float>(r.begin() + 2, r.end()));
    }
    return out;
  }
  // A line-arc string at depth 0 with the runs and data given.
  std::int32_t line_arc_string(const std::vector<std::int32_t>& runs, std::vector<float> data) {
    std::vector<std::int32_t> ints = {static_cast<std::int32_t>(runs.size())};
    ints.insert(ints.end(), runs.begin(), runs.end());
    data.insert(data.begin(), 0.0f);
    return make_curve({TYPE_LINE_ARC_STRING, 1, 0, ints, data});
  }
};

TEST_F(ConvertCurvesTest, AClosedRectangleStringBecomesFourLines) {
  make_curve({TYPE_2D_STRING, 1, 0, {5}, {1, 5, 2, 0, 0, 4, 0, 4, 3, 0, 3, 0, 0}});
  convert('1', {2, 0}, 'y', "", "CC");
  EXPECT_TRUE(entities_of(TYPE_2D_STRING).empty()) << console();
  const std::vector<std::vector<float>> want = {
      {0, 0, 2, 4, 0, 2}, {4, 0, 2, 4, 3, 2}, {4, 3, 2, 0, 3, 2}, {0, 3, 2, 0, 0, 2}};
  EXPECT_EQ(line_ends(), want) << console();
}

TEST_F(ConvertCurvesTest, AStringInAnotherViewGivesLinesInModelCoordinates) {
  // The string in the front view at depth 1 from (0, 0) to (5, 2): the
  // line's model ends, taken back into the front view, are those points.
  make_curve({TYPE_2D_STRING, 2, front_, {2}, {1, 2, 1, 0, 0, 5, 2}});
  convert('1', {2.5f, 1}, 'y', "", "CC");
  const std::vector<std::vector<float>> ends = line_ends();
  ASSERT_EQ(ends.size(), 1u) << console();
  float a[3], b[3];
  {
    const CurrentViewAs in_front(front_);
    map01(ends[0].data(), a);
    map01(ends[0].data() + 3, b);
  }
  const float want[6] = {0, 0, 1, 5, 2, 1};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(a[k], want[k], 1e-4f) << k;
    EXPECT_NEAR(b[k], want[3 + k], 1e-4f) << k;
  }
  // Not the string's own numbers: the front view is not the model view.
  EXPECT_NE(ends[0][2], 1.0f);
}

TEST_F(ConvertCurvesTest, AThreeDStringGivesALineBetweenEachPairOfPoints) {
  const std::int32_t s = make_3d_string({{{0, 0, 0}, {1, 0, 1}}, {{2, 1, 1}}});
  convert('1', {0.5f, 0});
  const std::vector<std::vector<float>> want = {{0, 0, 0, 1, 0, 1}, {1, 0, 1, 2, 1, 1}};
  EXPECT_EQ(line_ends(), want) << console();
  EXPECT_TRUE(entities_of(TYPE_3D_STRING).empty());
  EXPECT_FALSE(is_live_entity(s));
}

TEST_F(ConvertCurvesTest, NoToSelectionOkLeavesTheStringAlone) {
  const std::int32_t s = make_curve({TYPE_2D_STRING, 2, 0, {2}, {1, 2, 0, 0, 0, 5, 0}});
  convert('1', {2, 0}, 'n');
  EXPECT_TRUE(is_live_entity(s));
  EXPECT_TRUE(line_ends().empty());
}

TEST_F(ConvertCurvesTest, ALineArcStringGivesItsLinesAndArcs) {
  // A line run (0, 0)-(10, 0), then an arc from 270 to 360 degrees about
  // (10, 5) of radius 5.
  line_arc_string({1, -1}, {0, 0, 10, 0, 270, 360, 10, 5, 5});
  convert('2', {5, 0});
  EXPECT_EQ(line_ends(), (std::vector<std::vector<float>>{{0, 0, 0, 10, 0, 0}})) << console();
  const std::vector<std::int32_t> arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  const std::vector<float> r = reals_of(arcs[0]);
  const std::vector<float> want = {4.712389f, 6.2831855f, 10, 5, 0, 5};
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(r[k], want[k], 1e-5f) << k;
  EXPECT_TRUE(entities_of(TYPE_LINE_ARC_STRING).empty());
}

TEST_F(ConvertCurvesTest, RunsOfLinesBecomeOnePointSetWithoutRepeatedRunStarts) {
  // Runs of 2 and 1 segments: (0, 0), (5, 0), (5, 5), then (5, 5) again and
  // (0, 5).
  line_arc_string({2, 1}, {0, 0, 5, 0, 5, 5, 5, 5, 0, 5});
  convert('3', {2, 0});
  const std::vector<std::int32_t> made = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(made.size(), 1u) << console();
  eu02(made[0]);
  EXPECT_EQ(ENTHDR.subtype, 2);  // open
  EXPECT_EQ(ints_of(made[0]), std::vector<std::int32_t>{4});
  EXPECT_EQ(reals_of(made[0]), (std::vector<float>{1, 4, 0, 0, 0, 5, 0, 5, 5, 0, 5}));
  EXPECT_TRUE(entities_of(TYPE_LINE_ARC_STRING).empty());
}

TEST_F(ConvertCurvesTest, AStringWithArcsIsNoPointSet) {
  const std::int32_t s = line_arc_string({1, -1}, {0, 0, 10, 0, 270, 360, 10, 5, 5});
  convert('3', {5, 0}, 'y', "<");
  EXPECT_TRUE(is_live_entity(s));
  EXPECT_TRUE(entities_of(TYPE_2D_STRING).empty());
  EXPECT_NE(console().find("Cannot Convert--String Has Arcs"), std::string::npos) << console();
}

TEST_F(ConvertCurvesTest, NonPositiveTolerancesAreRefused) {
  line(0, 0, 10, 0);
  show_messages();
  run(CONVERT_LINK, 0, "4C]0<1<]", {at(5, 0)});
  EXPECT_NE(console().find("Non-Positive"), std::string::npos) << console();
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u);
}

TEST_F(ConvertCurvesTest, AChainOfCurvesBecomesAStringOfItsPoints) {
  // Two lines meeting at (10, 0); equal tolerances ask for no side.
  line(0, 0, 10, 0);
  line(10, 0, 10, 5);
  CMDSTA.block_words = 128;  // the work file's blocks, where the chained points go
  run(CONVERT_LINK, 0, "4CC1<1<]", {at(5, 0), at(10, 3)});
  const std::vector<std::int32_t> made = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(made.size(), 1u) << console();
  EXPECT_TRUE(entities_of(TYPE_LINE).empty());
  eu02(made[0]);
  EXPECT_EQ(ENTHDR.subtype, 2);  // open
  const std::vector<float> r = reals_of(made[0]);
  EXPECT_EQ(r, (std::vector<float>{1, 3, 0, 0, 0, 10, 0, 10, 5, 1e11f, 1e11f, -1e11f, -1e11f}));
  EXPECT_EQ(ints_of(made[0]), std::vector<std::int32_t>{3});
  EXPECT_FLOAT_EQ(CMDSTA.hatch_intol, 1);
  EXPECT_FLOAT_EQ(CMDSTA.hatch_outol, 1);
}

TEST_F(ConvertCurvesTest, AChainThatGivesNoPointsLeavesItsCurves) {
  // Without work-file blocks for the point list the chaining leaves none.
  line(0, 0, 10, 0);
  CMDSTA.block_words = 0;
  run(CONVERT_LINK, 0, "4C1<1<]", {at(5, 0)});
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1u) << console();
  EXPECT_TRUE(entities_of(TYPE_2D_STRING).empty());
}

}  // namespace
