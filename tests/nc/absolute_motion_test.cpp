// Absolute tool motion's rules: the pages the points fill, the page
// counter, the directions turned towards the viewer and the depth levels.
#include <gtest/gtest.h>

#include <vector>

#include "nc/absolute_motion.h"

namespace {

const float IDENTITY[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

std::vector<float> numbered_points(int n) {
  std::vector<float> p;
  for (int k = 0; k < n; ++k) p.insert(p.end(), {static_cast<float>(k), 0, 0, 0, 0, 1});
  return p;
}

TEST(AbsolutePages, PointsFillPagesOfOneHundredSeventyPoints) {
  struct Case {
    int points;
    std::vector<std::int32_t> used;  // words held by each page
  };
  const Case cases[] = {{1, {6}}, {170, {1020}}, {340, {1020, 1020}}, {341, {1020, 1020, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const std::vector<PathPage> pages = pages_of_points(numbered_points(c.points));
    std::vector<std::int32_t> used;
    for (const PathPage& p : pages) used.push_back(p.used);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(pages.back().words[static_cast<std::size_t>(pages.back().used) - 6], static_cast<float>(c.points - 1));
  }
  EXPECT_TRUE(pages_of_points({}).empty());
}

TEST(AbsolutePages, TheCounterGrowsByAPageForFullPagesAndByTheWordsOfTheLast) {
  // 341 points: two full pages, then one of six words: 1,024 + 2 x 1,024 + 6,
  // the path word position of three pages with one point in the last.
  std::int32_t counter = 1024;
  counter = page_counter_after(counter, 0);
  counter = page_counter_after(counter, 0);
  counter = page_counter_after(counter, 6);
  EXPECT_EQ(counter, 3 * 1024 + 6);
  EXPECT_EQ(page_counter_after(1024, 1020), 1024 + 1020);
}

TEST(AbsoluteDirections, ADirectionAwayFromTheViewerIsTurned) {
  std::vector<float> p = {1, 2, 3, 0, 0, -1, 4, 5, 6, 0.6f, 0, 0.8f};
  direct_points_up(p, IDENTITY);
  EXPECT_EQ((std::vector<float>{1, 2, 3, 0, 0, 1, 4, 5, 6, 0.6f, 0, 0.8f}), p);
  // In a view that looks up from below (z the model's -z) the upward one turns.
  const float below[12] = {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0};
  direct_points_up(p, below);
  EXPECT_EQ(p[5], -1.0f);
  EXPECT_EQ(p[11], -0.8f);
}

TEST(AbsoluteLevels, TheNextLevelLiesTheStepLowerInZOrAlongTheDirections) {
  std::vector<float> p = {1, 2, 3, 0.6f, 0, 0.8f};
  std::vector<float> q = p;
  lower_points(p, 0.1f, false);
  EXPECT_FLOAT_EQ(p[0], 1);
  EXPECT_FLOAT_EQ(p[2], 2.9f);
  lower_points(q, 0.1f, true);
  EXPECT_FLOAT_EQ(q[0], 0.94f);
  EXPECT_FLOAT_EQ(q[1], 2);
  EXPECT_FLOAT_EQ(q[2], 2.92f);
  EXPECT_FLOAT_EQ(q[5], 0.8f);  // the direction stays
}

}  // namespace
