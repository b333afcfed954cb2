// The analysis command's decisions: the island prompt's counter, the
// capacity of the boundary lists, the average-end-area slabs, the elevation
// checks of the volume from sections and the retries with a coarser join.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/modals/analysis_boundaries.h"
#include "engine/modals/geometric_analysis.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(GeometricAnalysis, TheIslandCounterFollowsOneBlankAndEndsByColumn34) {
  EXPECT_EQ(numbered_prompt("Analysis Island Removal", 1), "Analysis Island Removal 1");
  EXPECT_EQ(numbered_prompt("Analysis Island Removal", 10), "Analysis Island Removal 10");
  // A long text is cut so that the blank and the number fit by column 34.
  const std::string long_text(40, 'x');
  const std::string shown = numbered_prompt(long_text, 10);
  EXPECT_EQ(shown.size(), 34u);
  EXPECT_EQ(shown.substr(31), " 10");
}

TEST(GeometricAnalysis, A30thBoundaryOrThe252ndIdDoesNotFit) {
  struct Case {
    std::int32_t boundaries, total, ids;
    bool fits;
  } cases[] = {
      {0, 0, 1, true},    {28, 28, 1, true}, {29, 29, 1, false}, {1, 250, 1, true},
      {1, 250, 2, false}, {0, 0, 251, true}, {0, 0, 252, false}, {3, 10, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(boundary_fits(c.boundaries, c.total, c.ids), c.fits) << c.boundaries << " " << c.total << " " << c.ids;
}

TEST(GeometricAnalysis, SlabsFollowTheAverageEndAreaRule) {
  // Squares of side 2 at 0 and 10: (4 + 4) / 2 x 10; then area 0 at 20.
  EXPECT_DOUBLE_EQ(slab_volume(4, 4, 0, 10, 1), 40);
  EXPECT_DOUBLE_EQ(40 + slab_volume(4, 0, 10, 20, 1), 60);
  // Falling elevations count as well; a divisor of 1728 gives cubic feet.
  EXPECT_DOUBLE_EQ(slab_volume(4, 4, 10, 5, 1), 20);
  EXPECT_DOUBLE_EQ(slab_volume(1728, 1728, 0, 1, 1728), 1);
}

TEST(GeometricAnalysis, EqualAndReversedElevationsAreRefused) {
  EXPECT_EQ(check_elevation(1, 10, 10, 1), ElevationCheck::EQUAL);
  // The second section sets the direction: any other elevation is taken.
  EXPECT_EQ(check_elevation(1, 10, 5, 1), ElevationCheck::ACCEPTED);
  EXPECT_EQ(check_elevation(2, 5, 7, -1), ElevationCheck::WRONG_DIRECTION);
  EXPECT_EQ(check_elevation(2, 5, 0, -1), ElevationCheck::ACCEPTED);
  EXPECT_EQ(check_elevation(3, 20, 30, 1), ElevationCheck::ACCEPTED);
}

}  // namespace

#include "engine/modals/section_properties.h"

namespace {

// The square (0,0)-(4,4) with the island (1,1)-(2,2), each boundary measured
// on its own and then combined as the command combines them.
struct FigureCase {
  std::int32_t item;
  double first, second;
};

double combined(std::int32_t wanted, int which) {
  const std::vector<std::vector<float>> boundaries = {{0, 0, 4, 0, 4, 4, 0, 4, 0, 0}, {1, 1, 1, 2, 2, 2, 2, 1, 0, 0}};
  auto pass = [&](std::int32_t item, double* acc) {
    for (std::int32_t k = 0; k < 2; ++k) {
      std::vector<float> b = boundaries[static_cast<std::size_t>(k)];
      float out[2] = {0, 0}, ref[2] = {0, 0};
      EXPECT_TRUE(section_property(4, b.data(), item, out, ref));
      accumulate_boundary(acc, k, item, out);
    }
  };
  double acc[2] = {0, 0};
  if (wanted == 3 || wanted == 6 || wanted == 8) {
    pass(2, acc);
    const double net = acc[0];
    pass(second_pass_item(wanted), acc);
    finish_over_net_area(wanted, net, acc);
  } else {
    pass(wanted, acc);
  }
  return acc[which];
}

TEST(GeometricAnalysis, AnIslandIsTakenOffEverythingButThePerimeter) {
  // Net area 16 - 1; first moments 32 - 1.5 each; the composite centre of
  // gravity 30.5 / 15; Ix = 64 * 4 / 3 - (8 - 1) / 3; perimeter 16 + 4.
  const double ix = 256.0 / 3 - 7.0 / 3;
  const FigureCase cases[] = {
      {1, 20, 0},
      {2, 15, 0},
      {3, 30.5 / 15, 30.5 / 15},
      {4, 30.5, 30.5},
      {5, ix, ix},
      {6, std::sqrt(ix / 15), std::sqrt(ix / 15)},
      {8, std::sqrt(2 * ix / 15), 0},
  };
  for (const FigureCase& c : cases) {
    EXPECT_NEAR(combined(c.item, 0), c.first, 1e-4) << c.item;
    EXPECT_NEAR(combined(c.item, 1), c.second, 1e-4) << c.item;
  }
}

}  // namespace

#include "engine/modals/drawing_layout.h"

namespace {

TEST(DrawingLayout, UsedSlotsAreThoseWithAViewNumberOfZeroOrMore) {
  DrawingLayoutRecord fresh;
  EXPECT_EQ(used_layout_slots(fresh), 8);
  DrawingLayoutRecord two;
  const std::int32_t views[8] = {1, 2, -3, -4, -5, -6, -7, -8};
  std::copy(views, views + 8, two.ints);
  EXPECT_EQ(used_layout_slots(two), 2);
}

TEST(DrawingLayout, OnlyKnownViewsOfTheCountedSlotsReachTheViewTable) {
  DrawingLayoutRecord r;
  const std::int32_t views[5] = {1, -2, 9, 0, 3};
  std::copy(views, views + 5, r.ints);
  using Writes = std::vector<std::pair<std::int32_t, std::int32_t>>;
  r.ints[16] = 5;
  // An off slot still names its view; view 9 and view 0 are not views of a
  // drawing of 4 views.
  EXPECT_EQ(layout_table_writes(r, 4), (Writes{{0, 1}, {1, 2}, {4, 3}}));
  r.ints[16] = 2;
  EXPECT_EQ(layout_table_writes(r, 4), (Writes{{0, 1}, {1, 2}}));
  // A slot count beyond the table or below 0 is held to it.
  r.ints[16] = 1000;
  EXPECT_EQ(layout_table_writes(r, 4).size(), 3u);
  r.ints[16] = -5;
  EXPECT_TRUE(layout_table_writes(r, 4).empty());
}

// A boundary of too many points is chained again three times, the join
// tolerance `factor` times larger each time; the fourth time shows the
// notice (which takes a key) and leaves the tolerance as it was.
class CoarserJoin : public CommandFixture {};

std::vector<bool> join_answers;
float join_factor = 0.0f;

TEST_F(CoarserJoin, ThreeRetriesThenTheNoticeEndsThem) {
  struct Case {
    float factor, start, last;
  } cases[] = {{2.0f, 0.125f, 1.0f}, {10.0f, 0.5f, 500.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    analysis::work.retries = 0;
    analysis::work.join_tolerance = c.start;
    join_factor = c.factor;
    join_answers.clear();
    const std::size_t from = console_lines().size();
    type_lines({"<"});
    run_as_link(200, [] {
      for (int k = 0; k < 4; ++k) join_answers.push_back(analysis::coarser_join(join_factor));
    });
    EXPECT_EQ(join_answers, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(analysis::work.join_tolerance, c.last);
    EXPECT_EQ(analysis::work.retries, 4);
    const std::vector<std::string> lines = console_lines();
    EXPECT_TRUE(std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), [](const std::string& l) {
      return l.find("The Boundary Has Too Many") != std::string::npos;
    }));
  }
}

}  // namespace
