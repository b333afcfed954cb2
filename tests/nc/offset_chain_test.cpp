// Chain offsetting: corners joined at the crossing of the offset segments,
// gaps bridged, loops cut or split, the NC words put back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geom/offset_chain.h"
#include "nc/block_ncstate.h"

namespace {

using Chain = std::vector<float>;

// Compares word by word to 1e-4. The size check must come first: a fatal assertion leaves this
// helper at once, so the loop can't index past the end of a shorter result. The calling test still
// runs on.
void expect_chain(const Chain& got, const Chain& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "word " << i;
}

// Takes the chain by value because offset_point_chain rewrites its argument in place; shared
// inputs such as CROSSING stay as they were. The tolerance is fixed here, and the gouge check
// further down counts on this same 0.005.
Chain offset(Chain c, float d, int side, int closed, int level) {
  ChainOffset how;
  how.distance = d;
  how.side = side;
  how.closed = closed;
  how.analysis = level;
  how.tolerance = 0.005f;
  offset_point_chain(c, how);
  return c;
}

// Chains are flat x, y pairs. In the table, side 0 offsets to the left of travel and 1 to the
// right; closed is 1 for a ring that repeats its first point at the end, 2 for an open chain.
struct Case {
  const char* what;
  Chain in;
  float d;
  int side, closed, level;
  Chain want;
};

// In the last case the offset segments are y = 2 for x 0 to 10 and x = 8 for y 0 to 1. Their lines
// cross at (8, 2), past the second one's end at y = 1, so no corner replaces the ends and both
// (10, 2) and (8, 0) stay.
TEST(OffsetChain, JoinsBridgesAndEndsAsWorkedOutByHand) {
  const Case cases[] = {
      {"one segment to the left", {0, 0, 10, 0}, 2, 0, 2, 1, {0, 2, 10, 2}},
      {"one segment to the right", {0, 0, 10, 0}, 2, 1, 2, 1, {0, -2, 10, -2}},
      {"square outwards: sharp outside corners",
       {0, 0, 10, 0, 10, 10, 0, 10, 0, 0},
       1,
       1,
       1,
       1,
       {-1, -1, 11, -1, 11, 11, -1, 11, -1, -1}},
      {"square inwards", {0, 0, 10, 0, 10, 10, 0, 10, 0, 0}, 1, 0, 1, 1, {1, 1, 9, 1, 9, 9, 1, 9, 1, 1}},
      {"open L inwards", {0, 0, 10, 0, 10, 10}, 1, 0, 2, 1, {0, 1, 9, 1, 9, 10}},
      {"collinear segments: two points at the joint", {0, 0, 5, 0, 10, 0}, 1, 0, 2, 1, {0, 1, 5, 1, 5, 1, 10, 1}},
      {"inside corner missing the short second segment: a straight move between the two ends",
       {0, 0, 10, 0, 10, 1},
       2,
       0,
       2,
       1,
       {0, 2, 10, 2, 8, 0, 8, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_chain(offset(c.in, c.d, c.side, c.closed, c.level), c.want);
  }
}

TEST(OffsetChain, TheFirstHundredGapsGetTheirCornerPointAndNoMore) {
  // 103 points along x: 101 joints between collinear segments.
  Chain in;
  for (int i = 0; i <= 102; ++i) {
    in.push_back(static_cast<float>(i));
    in.push_back(0);
  }
  const Chain out = offset(in, 1, 0, 2, 1);
  ASSERT_EQ(out.size(), 2u * (103 + 100));
  // Joint k (at x = k + 1) below 100 is doubled; the 101st (x = 101) is not.
  EXPECT_FLOAT_EQ(out[2 * 2], 1);  // point after the first joint's extra point
  EXPECT_FLOAT_EQ(out[2 * 1], 1);
  // Counts points, not words. Read from the end, x runs 102, 101, 100, 100: the joint at 100 is
  // the last one doubled.
  const std::size_t tail = out.size() / 2;
  EXPECT_FLOAT_EQ(out[2 * (tail - 1)], 102);
  EXPECT_FLOAT_EQ(out[2 * (tail - 2)], 101);
  EXPECT_FLOAT_EQ(out[2 * (tail - 3)], 100);
  EXPECT_FLOAT_EQ(out[2 * (tail - 4)], 100);
  for (std::size_t i = 0; i < tail; ++i) EXPECT_FLOAT_EQ(out[2 * i + 1], 1);
}

// A chain whose second-to-last segment crosses its first: at distance 0 the
// chain is its own offset, so only the clean-up acts.
const Chain CROSSING = {0, 0, 10, 0, 10, 10, 5, 10, 5, -5, 0, -5};

// Segment (5, 10) to (5, -5) meets the first one at (5, 0), so the loop through (10, 0), (10, 10)
// and (5, 10) drops out.
TEST(OffsetChain, LoopCuttingGoesStraightFromTheCrossingToTheRest) {
  expect_chain(offset(CROSSING, 0, 0, 2, 1), {0, 0, 5, 0, 5, -5, 0, -5});
}

// Segment j starts at i + 2 because neighbours share a point and would meet there. Only a strict
// crossing counts: touching or collinear segments give products near zero, which the -1e-6 limit
// passes over.
bool crosses_itself(const Chain& c) {
  const std::size_t n = c.size() / 2;
  // Cross product, positive when point p lies left of the line from a to b. Two segments cross
  // when each has its ends on opposite sides of the other.
  auto side = [&](std::size_t a, std::size_t b, std::size_t p) {
    return (c[2 * b] - c[2 * a]) * (c[2 * p + 1] - c[2 * a + 1]) -
           (c[2 * b + 1] - c[2 * a + 1]) * (c[2 * p] - c[2 * a]);
  };
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 2; j + 1 < n; ++j) {
      const float s1 = side(i, i + 1, j), s2 = side(i, i + 1, j + 1);
      const float s3 = side(j, j + 1, i), s4 = side(j, j + 1, i + 1);
      if (s1 * s2 < -1e-6f && s3 * s4 < -1e-6f) return true;
    }
  return false;
}

// Shortest distance to any segment, not to its endless line. A chain of fewer than two points
// returns 1e30.
float distance_to_chain(const Chain& c, float x, float y) {
  float best = 1e30f;
  for (std::size_t i = 0; i + 3 < c.size(); i += 2) {
    const float ax = c[i], ay = c[i + 1], dx = c[i + 2] - ax, dy = c[i + 3] - ay;
    const float len2 = dx * dx + dy * dy;
    // A zero-length segment, as a doubled joint makes, is measured as a point instead of dividing
    // by zero.
    float u = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
    u = std::fmax(0, std::fmin(1, u));
    best = std::fmin(best, std::hypot(x - ax - u * dx, y - ay - u * dy));
  }
  return best;
}

// Level 1 is checked only for crossings and level 2 only for its size and distance; level 3 must
// pass both checks. The distance limit is 0.5 - 0.00125 - 0.0001 = 0.49865.
TEST(OffsetChain, TheLevelsTreatTheLoopOfAnInsideOffsetAsTheyShould) {
  const float d = 0.5f;
  const Chain cut = offset(CROSSING, d, 0, 2, 1);
  const Chain kept = offset(CROSSING, d, 0, 2, 2);
  const Chain both = offset(CROSSING, d, 0, 2, 3);
  EXPECT_FALSE(crosses_itself(cut));
  EXPECT_FALSE(crosses_itself(both));
  EXPECT_GT(kept.size(), cut.size());
  // Levels 2 and 3 keep no point that would gouge the boundary.
  for (const Chain* c : {&kept, &both})
    for (std::size_t i = 0; i < c->size(); i += 2)
      EXPECT_GE(distance_to_chain(CROSSING, (*c)[i], (*c)[i + 1]), d - 0.005f / 4 - 1e-4f) << "point " << i / 2;
}

// Each word is set to a value other than the one passed to offset, so a word left overwritten
// shows up.
TEST(OffsetChain, TheSettingsFormPutsTheNcWordsBack) {
  NCSTATE.offset = 7;
  NCSTATE.side = 1;
  NCSTATE.closed = 2;
  NCSTATE.analysis = 3;
  NCSTATE.offset_tol = 0.25f;
  (void)offset({0, 0, 10, 0}, 2, 0, 1, 1);
  EXPECT_EQ(NCSTATE.offset, 7);
  EXPECT_EQ(NCSTATE.side, 1);
  EXPECT_EQ(NCSTATE.closed, 2);
  EXPECT_EQ(NCSTATE.analysis, 3);
  EXPECT_EQ(NCSTATE.offset_tol, 0.25f);
  // The NC callers' form reads the words.
  Chain c = {0, 0, 10, 0};
  // Also relies on the words being back: offset 7 on side 1 gives y = -7.
  offset_point_chain(c);
  expect_chain(c, {0, -7, 10, -7});
}

// An empty chain and a single point come back unchanged; an unpaired last word is dropped and the
// whole points before it are offset.
TEST(OffsetChain, TooShortChainsAndAnOddWordAreHandledSafely) {
  EXPECT_TRUE(offset({}, 1, 0, 2, 1).empty());
  expect_chain(offset({3, 4}, 1, 0, 2, 1), {3, 4});
  expect_chain(offset({0, 0, 10, 0, 99}, 1, 0, 2, 1), {0, 1, 10, 1});
}

TEST(OffsetChain, CornerJoinFlags) {
  struct Corner {
    const char* what;
    Chain pts;
    float d;
    bool parallel, join, beyond;
  };
  // For the right-angle turn at distance 1, the outside lines meet at (11, -1), past the first
  // segment's end, and the inside ones at (9, 1), within both.
  const Corner corners[] = {
      {"outside corner: beyond the first, before the second", {0, 0, 10, 0, 10, 10}, 1, false, true, true},
      {"inside corner: on both", {0, 0, 10, 0, 10, 10}, -1, false, true, false},
      {"collinear", {0, 0, 5, 0, 10, 0}, 1, true, false, false},
      {"inside corner past the short second segment", {0, 0, 10, 0, 10, 1}, -2, false, false, false},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.what);
    // side 1 (right) with d > 0 is outside this anticlockwise turn; a
    // negative distance offsets to the left, inside.
    const CornerJoin j = join_offset_corner(c.pts.data(), c.d > 0 ? 1 : 0, std::fabs(c.d));
    EXPECT_EQ(j.parallel, c.parallel);
    EXPECT_EQ(j.join, c.join);
    EXPECT_EQ(j.beyond, c.beyond);
  }
}

// The first argument counts words, not points, and the second is the group size. Groups swap
// places but keep their inner order.
TEST(ReversePointChain, ReversesGroupsAndLeavesTheMiddleOne) {
  Chain pts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  reverse_point_chain(10, 2, pts.data());
  EXPECT_EQ(pts, (Chain{9, 10, 7, 8, 5, 6, 3, 4, 1, 2}));
  Chain triples = {1, 2, 3, 4, 5, 6};
  reverse_point_chain(6, 3, triples.data());
  EXPECT_EQ(triples, (Chain{4, 5, 6, 1, 2, 3}));
  Chain one = {1, 2};
  reverse_point_chain(2, 2, one.data());
  EXPECT_EQ(one, (Chain{1, 2}));
}

}  // namespace
