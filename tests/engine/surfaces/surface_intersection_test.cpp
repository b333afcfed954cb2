// The surface/surface intersection: the facet kernels in both precisions,
// the joining of segments, the stored curves, and the command as a user
// answers it, pair by pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/intersection_kernels.h"
#include "engine/surfaces/surface_intersection.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

// ---- The kernels, in single and double precision ----

template <typename T>
class FacetKernels : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FacetKernels, Precisions);

template <typename T>
bool plane3(const T p1[3], const T p2[3], const T p3[3], FacetPlane<T>& q) {
  if constexpr (std::is_same_v<T, float>)
    return plane_through_three_points(p1, p2, p3, q);
  else
    return plane_through_three_points_d(p1, p2, p3, q);
}
template <typename T>
FacetLine<T> line_of(const FacetPlane<T>& a, const FacetPlane<T>& b, const T e[3], const T c[3]) {
  if constexpr (std::is_same_v<T, float>)
    return intersect_facet_planes(a, b, e, c);
  else
    return intersect_facet_planes_d(a, b, e, c);
}
template <typename T>
std::int32_t clip(std::int32_t axis, const Facet<T>& f1, const Facet<T>& f2, const FacetLine<T>& l, Stretches& s) {
  if constexpr (std::is_same_v<T, float>)
    return clip_line_to_facets(axis, f1, f2, l, s);
  else
    return clip_line_to_facets_d(axis, f1, f2, l, s);
}
template <typename T>
bool overlap(const Stretches& s, std::int32_t axis, const FacetLine<T>& l, T p[3], T q[3]) {
  if constexpr (std::is_same_v<T, float>)
    return overlap_facet_intervals(s, axis, l, p, q);
  else
    return overlap_facet_intervals_d(s, axis, l, p, q);
}

TYPED_TEST(FacetKernels, ThePlaneThroughThreePointsAndCollinearPointsThatLeaveDAlone) {
  using T = TypeParam;
  const T a[3] = {0, 0, 2}, b[3] = {1, 0, 2}, c[3] = {0, 1, 2};
  FacetPlane<T> q{};
  ASSERT_TRUE(plane3(a, b, c, q));
  // (c - a) x (b - a) = (0, 1, 0) x (1, 0, 0) = (0, 0, -1); d = -2.
  EXPECT_EQ(q, (FacetPlane<T>{0, 0, -1, -2}));
  const T o[3] = {0, 0, 0}, d[3] = {1, 1, 1}, e[3] = {2, 2, 2};
  FacetPlane<T> kept{9, 9, 9, 7};
  EXPECT_FALSE(plane3(o, d, e, kept));
  EXPECT_EQ(kept[3], T(7));
  for (int i = 0; i < 3; ++i) EXPECT_LT(std::fabs(kept[static_cast<std::size_t>(i)]), T(0.0001));
}

TYPED_TEST(FacetKernels, TheCommonLineOfTwoPlanes) {
  using T = TypeParam;
  struct Case {
    const char* what;
    FacetPlane<T> p1, p2;
    std::array<T, 3> e, a;
    std::array<T, 3> point, direction;
    std::int32_t code;
  } cases[] = {
      // Both normals horizontal (c1 = c2 = 0): a vertical line through the
      // point solved from 0.6 x + 0.8 y = 0 and 0.8 x - 0.6 y = 1.4.
      {"vertical", {0.6, 0.8, 0, 0}, {0.8, -0.6, 0, 1.4}, {0, 0, 5}, {4, 3, 7}, {1.12, -0.84, 0}, {0, 0, 1}, 3},
      // z = 0 against x = 5: the trace in the plane z = 0, along y.
      {"z = 0 and x = 5", {0, 0, 1, 0}, {1, 0, 0, 5}, {0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {0, 1, 0}, 2},
      // x + y + z = 1 and x - y + 2 z = 4: crossings (0, -2/3, 5/3) with
      // x = 0 and (-2, 0, 3) with y = 0.
      {"general", {1, 1, 1, 1}, {1, -1, 2, 4}, {0, 0, 1}, {0, 0, 2}, {0, -2.0 / 3, 5.0 / 3}, {-2, 2.0 / 3, 4.0 / 3}, 1},
      // x + y + z = 1 and x - y + 2 z = 2 meet the z axis at (0, 0, 1): both
      // crossings lie there, and the line runs along n1 x n2 = (3, -1, -2).
      {"through the z axis", {1, 1, 1, 1}, {1, -1, 2, 2}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {3, -1, -2}, 1},
  };
  for (const Case& c : cases) {
    const FacetLine<T> l = line_of(c.p1, c.p2, c.e.data(), c.a.data());
    EXPECT_EQ(l.code, c.code) << c.what;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(l.point[i], c.point[i], 1e-5) << c.what << " point " << i;
      EXPECT_NEAR(l.direction[i], c.direction[i], 1e-5) << c.what << " direction " << i;
    }
  }
  // Parallel planes (both z = const) have no common line but the kernel
  // still names the one through the first facet's corner.
  const FacetPlane<T> low{0, 0, 1, 0}, high{0, 0, 1, 3};
  const std::array<T, 3> e{0, 0, 0}, a{0, 0, 3};
  EXPECT_EQ(line_of(low, high, e.data(), a.data()).direction, (std::array<T, 3>{1, 1, 0}));
}

TYPED_TEST(FacetKernels, TheStretchesOfALineInTwoSquaresAndTheirOverlap) {
  using T = TypeParam;
  // The unit square at z = 0, and a square in x = 0.5 from y -1 to 2 and z
  // -1 to 1; their line x = 0.5, z = 0 runs along y.
  const Facet<T> floor = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
  const Facet<T> wall = {{{0.5, -1, -1}, {0.5, 2, -1}, {0.5, 2, 1}, {0.5, -1, 1}}};
  FacetLine<T> line;
  line.point = {0.5, 0, 0};
  line.direction = {0, 1, 0};
  line.code = 2;
  Stretches s;
  // Along x the line does not run: the y form is next.
  EXPECT_EQ(clip(1, floor, wall, line, s), 2);
  ASSERT_EQ(clip(2, floor, wall, line, s), 2);
  EXPECT_NEAR(s.s1, 0, 1e-6);
  EXPECT_NEAR(s.e1, 1, 1e-6);
  EXPECT_NEAR(s.s2, 2, 1e-6);
  EXPECT_NEAR(s.e2, -1, 1e-6);
  T p[3], q[3];
  ASSERT_TRUE(overlap(s, 2, line, p, q));
  EXPECT_EQ((std::array<T, 3>{p[0], p[1], p[2]}), (std::array<T, 3>{0.5, 0, 0}));
  EXPECT_EQ((std::array<T, 3>{q[0], q[1], q[2]}), (std::array<T, 3>{0.5, 1, 0}));
}

TYPED_TEST(FacetKernels, ALineTouchingACornerMovesToTheNextAxis) {
  using T = TypeParam;
  const Facet<T> floor = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
  FacetLine<T> line;
  line.point = {1, 1, 0};
  line.direction = {1, -1, 0};
  line.code = 1;
  Stretches s;
  // Two crossings at the corner (1, 1, 0), one distinct: x gives way to y,
  // y to z, and z (no z component) to 1, no stretch.
  EXPECT_EQ(clip(1, floor, floor, line, s), 2);
  EXPECT_EQ(clip(2, floor, floor, line, s), 3);
  EXPECT_EQ(clip(3, floor, floor, line, s), 1);
}

TYPED_TEST(FacetKernels, StretchesMeetingAtOneValueGiveASegmentOfLengthZero) {
  using T = TypeParam;
  FacetLine<T> line;
  line.point = {0, 0, 0};
  line.direction = {1, 2, 3};
  line.code = 1;
  struct Case {
    Stretches s;
    bool met;
    T from, to;
  } cases[] = {
      {{0, 1, 2, 1}, true, 1, 1},  // one value
      {{0, 1, 1.5, 2}, false, 0, 0},  // apart
      {{0, 2, 3, 1}, true, 1, 2},
  };
  for (const Case& c : cases) {
    T p[3] = {}, q[3] = {};
    EXPECT_EQ(overlap(c.s, 1, line, p, q), c.met);
    if (!c.met) continue;
    EXPECT_EQ(p[0], c.from);
    EXPECT_EQ(q[0], c.to);
    EXPECT_NEAR(p[2], 3 * c.from, 1e-6);
  }
}

TEST(FacetKernelPrecisions, BothPrecisionsAgreeOnWellConditionedFacets) {
  const float fa[3] = {0, 0, 0}, fb[3] = {2, 0, 1}, fc[3] = {0, 2, 1};
  const double da[3] = {0, 0, 0}, db[3] = {2, 0, 1}, dc[3] = {0, 2, 1};
  FacetPlane<float> f{};
  FacetPlane<double> d{};
  ASSERT_TRUE(plane_through_three_points(fa, fb, fc, f));
  ASSERT_TRUE(plane_through_three_points_d(da, db, dc, d));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(f[i], d[i], 1e-6) << i;
  const FacetPlane<float> f2{1, 0, 0, 0.5f};
  const FacetPlane<double> d2{1, 0, 0, 0.5};
  const float fw[3] = {0.5f, 0, 0};
  const double dw[3] = {0.5, 0, 0};
  const FacetLine<float> lf = intersect_facet_planes(f, f2, fa, fw);
  const FacetLine<double> ld = intersect_facet_planes_d(d, d2, da, dw);
  EXPECT_EQ(lf.code, ld.code);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(lf.point[i], ld.point[i], 1e-5) << i;
    EXPECT_NEAR(lf.direction[i], ld.direction[i], 1e-5) << i;
  }
}

// ---- The joining and the stored curves ----

IntersectionSegment segment(std::array<float, 3> p, std::array<float, 3> q, std::array<std::int32_t, 4> cells) {
  IntersectionSegment s;
  s.p = p;
  s.q = q;
  s.cells = cells;
  return s;
}

TEST(IntersectionJoining, SegmentsOfNeighbouringCellsJoinEndToEndAndTheRestStay) {
  // A polyline (0,0,0) (1,0,0) (2,0,0) (3,0,0) through cells 1, 2, 3 of
  // surface 1, its segments out of order and one reversed; a stray segment
  // far away stays.
  std::vector<IntersectionSegment> s = {
      segment({1, 0, 0}, {2, 0, 0}, {2, 1, 1, 1}),
      segment({3, 0, 0}, {2, 0, 0}, {3, 1, 1, 1}),
      segment({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}),
      segment({9, 9, 9}, {9, 9, 8}, {7, 7, 1, 1}),
  };
  const IntersectionGrids grids{11, 11, 2, 2};
  const std::vector<IntersectionPoint> chain = join_intersection_segments(s, grids);
  EXPECT_EQ(chain, (std::vector<IntersectionPoint>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].p, (IntersectionPoint{9, 9, 9}));
}

TEST(IntersectionJoining, SegmentsOfTheSameCellsAreNotJoinedButTheFirstAndLastCellWrap) {
  std::vector<IntersectionSegment> same = {segment({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}),
                                           segment({1, 0, 0}, {2, 0, 0}, {1, 1, 1, 1})};
  EXPECT_EQ(join_intersection_segments(same, {11, 11, 2, 2}).size(), 2u);
  EXPECT_EQ(same.size(), 1u);
  // Cells 1 and 10 of a direction of 11 points are neighbours.
  std::vector<IntersectionSegment> wrap = {segment({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}),
                                           segment({1, 0, 0}, {2, 0, 0}, {10, 1, 1, 1})};
  EXPECT_EQ(join_intersection_segments(wrap, {11, 11, 2, 2}).size(), 3u);
  EXPECT_TRUE(wrap.empty());
}

TEST(IntersectionRecords, ChainsFillRecordsOf341Points) {
  struct Case {
    std::int32_t n;
    std::vector<std::int32_t> records;
  } cases[] = {{3, {3}}, {341, {341}}, {342, {341, 1}}, {700, {341, 341, 18}}};
  for (const Case& c : cases) EXPECT_EQ(intersection_record_points(c.n), c.records) << c.n;
}

TEST(IntersectionGrid, TheGridTakesTheLargerPathCountsHeldTo2And100) {
  struct Case {
    std::array<std::int32_t, 4> paths;  // U-paths, V-paths, points per U-path, per V-path
    std::int32_t gu, gv;
  } cases[] = {{{11, 6, 11, 21}, 11, 21}, {{2, 2, 2, 2}, 2, 2}, {{300, 1, 0, -4}, 2, 100}, {{0, 0, 0, 0}, 2, 2}};
  for (const Case& c : cases) {
    const SurfaceGrid g = intersection_grid_of(c.paths);
    EXPECT_EQ(g.gu, c.gu);
    EXPECT_EQ(g.gv, c.gv);
  }
}

// ---- The culled facet stage against every cell pair ----

// An n x m grid of points f(s, t), s and t from 0 to 1; point (i, j) at
// i + n j.
template <typename F>
std::vector<IntersectionPoint> grid_of(std::int32_t n, std::int32_t m, F f) {
  std::vector<IntersectionPoint> g;
  for (std::int32_t j = 0; j < m; ++j)
    for (std::int32_t i = 0; i < n; ++i)
      g.push_back(
          f(static_cast<float>(i) / static_cast<float>(n - 1), static_cast<float>(j) / static_cast<float>(m - 1)));
  return g;
}

// Bit for bit, so that a NaN end point compares equal to itself.
bool same_bits(const IntersectionPoint& a, const IntersectionPoint& b) {
  for (std::size_t i = 0; i < 3; ++i)
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
  return true;
}

void expect_same_segments(const std::vector<IntersectionSegment>& got, const std::vector<IntersectionSegment>& want,
                          const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k) {
    EXPECT_TRUE(same_bits(got[k].p, want[k].p) && same_bits(got[k].q, want[k].q)) << what << " segment " << k;
    EXPECT_EQ(got[k].cells, want[k].cells) << what << " segment " << k;
    EXPECT_EQ(got[k].corner, want[k].corner) << what << " segment " << k;
  }
}

// A sheet z = 2 + 0.4 sin(a x + phase) cos(b y - phase) over x and y from
// -3 to 3.
auto sheet(float a, float b, float phase) {
  return [=](float s, float t) {
    const float x = -3 + 6 * s, y = -3 + 6 * t;
    return IntersectionPoint{x, y, 2 + 0.4f * std::sin(a * x + phase) * std::cos(b * y - phase)};
  };
}

// The sphere of radius 2, u from pole to pole: the pole cells collapse.
IntersectionPoint sphere(float s, float t) {
  const float u = kPi * s, v = 2 * kPi * t;
  return IntersectionPoint{2 * std::sin(u) * std::cos(v), 2 * std::sin(u) * std::sin(v), 2 * std::cos(u)};
}

TEST(IntersectionCulling, OnlyPairsWhoseBoxesMeetAreCutAndTheSegmentsAndCurvesAreThoseOfEveryPair) {
  const auto plane_at = [](float z) {
    return [z](float s, float t) { return IntersectionPoint{-2 + 4 * s, -2 + 4 * t, z}; };
  };
  // The cylinder of radius 1 about z from 0 to 2, rows at z = 0, 1 and 2:
  // its cell boxes only touch the plane z = 1, and its segments all lie on
  // the edges of its cells there.
  const auto cylinder = [](float s, float t) {
    const float a = 2 * kPi * s;
    return IntersectionPoint{std::cos(a), std::sin(a), 2 * t};
  };
  // z = 0 over x 0..2 and, sharing its edge x = 2, z = 0, the wall x = 2.
  const auto floor = [](float s, float t) { return IntersectionPoint{2 * s, 2 * t, 0}; };
  const auto wall = [](float s, float t) { return IntersectionPoint{2, 2 * s, 2 * t}; };
  // Two cells in a row: the first high above z = 0, the second with a
  // first corner not a number, which leaves its box open in z, and a
  // triangle across z = 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<IntersectionPoint> spoiled = {{0, 0, 5}, {1, 0, nan}, {2, 0, -1}, {0, 1, 5}, {1, 1, 1}, {2, 1, -1}};

  const std::vector<IntersectionPoint> level = grid_of(9, 7, plane_at(1)), tube = grid_of(25, 3, cylinder),
                                       sheet1 = grid_of(33, 29, sheet(2, 3, 0)),
                                       sheet2 = grid_of(25, 35, sheet(3, 2, 1)), ball = grid_of(25, 25, sphere),
                                       top = grid_of(5, 5, plane_at(2)), below_top = grid_of(5, 5, plane_at(1.99f)),
                                       ground = grid_of(3, 3,
                                                        [](float s, float t) {
                                                          return IntersectionPoint{-5 + 10 * s, -5 + 10 * t, 0};
                                                        }),
                                       flat = grid_of(5, 5, floor), side = grid_of(5, 5, wall),
                                       one_cell = grid_of(2, 2, plane_at(1)), four_cells = grid_of(3, 3, plane_at(1));
  struct Case {
    std::string what;
    const std::vector<IntersectionPoint>& a;
    SurfaceGrid ga;
    const std::vector<IntersectionPoint>& b;
    SurfaceGrid gb;
    bool segments;  // whether the pair gives any
    bool refine = false;  // whether it asks for finer grids
  };
  const Case cases[] = {
      {"plane and cylinder, boxes touching", level, {9, 7}, tube, {25, 3}, true},
      {"cylinder and plane", tube, {25, 3}, level, {9, 7}, true},
      {"two free-form sheets", sheet1, {33, 29}, sheet2, {25, 35}, true},
      {"a plane and a cell with a corner not a number", ground, {3, 3}, spoiled, {3, 2}, true},
      {"sphere and the plane touching its pole", ball, {25, 25}, top, {5, 5}, false},
      {"sphere and a plane just below its pole", ball, {25, 25}, below_top, {5, 5}, true},
      {"two planes sharing an edge", flat, {5, 5}, side, {5, 5}, true},
      {"coinciding planes", one_cell, {2, 2}, four_cells, {3, 3}, false, true},
  };
  for (const Case& c : cases) {
    FacetPass culled = intersect_surface_grids(c.a, c.ga, c.b, c.gb);
    FacetPass every = intersect_surface_grids_every_pair(c.a, c.ga, c.b, c.gb);
    EXPECT_EQ(every.refine, c.refine) << c.what;
    EXPECT_EQ(culled.refine, every.refine) << c.what;
    EXPECT_EQ(!every.segments.empty(), c.segments) << c.what;
    expect_same_segments(culled.segments, every.segments, c.what);
    const IntersectionGrids grids{c.ga.gu, c.ga.gv, c.gb.gu, c.gb.gv};
    for (std::size_t curve = 0; !every.segments.empty(); ++curve) {
      const std::vector<IntersectionPoint> want = join_intersection_segments(every.segments, grids);
      const std::vector<IntersectionPoint> got = join_intersection_segments(culled.segments, grids);
      ASSERT_EQ(got.size(), want.size()) << c.what << " curve " << curve;
      for (std::size_t k = 0; k < got.size(); ++k)
        EXPECT_TRUE(same_bits(got[k], want[k])) << c.what << " curve " << curve << " point " << k;
    }
    EXPECT_TRUE(culled.segments.empty()) << c.what;
  }
}

// ---- The joining through the end-point grid against the scan of every segment ----

// The join as a plain scan: every pass looks at every segment left, in
// order, against the ends as they stand. What the grid of end points must
// give point for point; the cell rule is the engine's own, tested above.
float reference_distance(const IntersectionPoint& a, const IntersectionPoint& b) {
  return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]);
}

std::vector<IntersectionPoint> reference_join(std::vector<IntersectionSegment>& segments,
                                              const IntersectionGrids& grids) {
  if (segments.empty()) return {};
  const IntersectionSegment seed = segments.front();
  segments.erase(segments.begin());
  std::deque<IntersectionPoint> chain = {seed.p, seed.q};
  std::array<std::int32_t, 4> front_cells = seed.cells, back_cells = seed.cells;
  std::int32_t front_flag = seed.corner[0], back_flag = seed.corner[1];
  const float ex = std::fabs(seed.p[0] - seed.q[0]), ey = std::fabs(seed.p[1] - seed.q[1]),
              ez = std::fabs(seed.p[2] - seed.q[2]);
  for (bool joined = true; joined && !segments.empty();) {
    joined = false;
    std::vector<IntersectionSegment> left;
    for (const IntersectionSegment& c : segments) {
      const bool near = ((front_flag == c.corner[0] || front_flag == c.corner[1]) &&
                         intersection_cells_neighbour(front_cells, c, grids)) ||
                        ((back_flag == c.corner[0] || back_flag == c.corner[1]) &&
                         intersection_cells_neighbour(back_cells, c, grids));
      if (!near || static_cast<std::int32_t>(chain.size()) >= INTERSECTION_MOST_POINTS) {
        left.push_back(c);
        continue;
      }
      const float largest =
          std::max({ex, ey, ez, std::fabs(c.q[0] - c.p[0]), std::fabs(c.q[1] - c.p[1]), std::fabs(c.q[2] - c.p[2])});
      const float t = std::min(0.001f * largest, 0.005f);
      if (reference_distance(chain.front(), c.p) <= t) {
        chain.push_front(c.q);
        front_cells = c.cells;
        front_flag = c.corner[1];
      } else if (reference_distance(chain.back(), c.p) <= t) {
        chain.push_back(c.q);
        back_cells = c.cells;
        back_flag = c.corner[1];
      } else if (reference_distance(chain.back(), c.q) <= t) {
        chain.push_back(c.p);
        back_cells = c.cells;
        back_flag = c.corner[0];
      } else if (reference_distance(chain.front(), c.q) <= t) {
        chain.push_front(c.p);
        front_cells = c.cells;
        front_flag = c.corner[0];
      } else {
        left.push_back(c);
        continue;
      }
      joined = true;
    }
    segments = std::move(left);
  }
  return {chain.begin(), chain.end()};
}

// Every curve of the soup and the segments left after each, from the join
// and from the scan; and the one-curve form against the scan's first.
void expect_joins_as_the_scan(std::vector<IntersectionSegment> soup, const IntersectionGrids& grids,
                              const std::string& what) {
  std::vector<IntersectionSegment> once = soup;
  std::vector<IntersectionSegment> want_left = soup;
  IntersectionJoin join(soup, grids);
  EXPECT_EQ(join.size(), soup.size()) << what;
  for (std::size_t curve = 0; !want_left.empty(); ++curve) {
    const std::string where = what + " curve " + std::to_string(curve);
    const std::vector<IntersectionPoint> want = reference_join(want_left, grids);
    const std::vector<IntersectionPoint> got = join.next_curve();
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t k = 0; k < got.size(); ++k) ASSERT_TRUE(same_bits(got[k], want[k])) << where << " point " << k;
    ASSERT_EQ(join.size(), want_left.size()) << where;
    expect_same_segments(join.segments_left(), want_left, where);
    if (curve == 0) {
      const std::vector<IntersectionPoint> first = join_intersection_segments(once, grids);
      ASSERT_EQ(first.size(), want.size()) << where;
      for (std::size_t k = 0; k < first.size(); ++k) EXPECT_TRUE(same_bits(first[k], want[k])) << where;
      expect_same_segments(once, want_left, where + " (one curve)");
    }
  }
  EXPECT_TRUE(join.empty()) << what;
  EXPECT_TRUE(join.next_curve().empty()) << what;
}

IntersectionSegment flagged(std::array<float, 3> p, std::array<float, 3> q, std::array<std::int32_t, 4> cells,
                            std::array<std::int32_t, 2> corner) {
  IntersectionSegment s = segment(p, q, cells);
  s.corner = corner;
  return s;
}

TEST(IntersectionJoinGrid, AnEndExactlyAtTheToleranceJoinsAndOneFloatBeyondItStays) {
  // Seed (0,0,0)-(L,0,0); the candidate's P lies `offset` from the front,
  // its Q one unit up in y. The tolerance is 0.001 L, at most 0.005; a
  // match puts Q before the front.
  const float t4 = 0.001f * 4.0f, t10 = 0.005f;
  const float half = 0.0025f;  // twice it is 0.005f, exactly
  ASSERT_EQ(half + half, t10);
  struct Case {
    std::string what;
    float length;
    IntersectionPoint offset;
    bool joins;
  } cases[] = {
      {"at 0.001 of the seed", 4, {0, t4, 0}, true},
      {"beyond 0.001 of the seed", 4, {0, std::nextafter(t4, 1.0f), 0}, false},
      {"at the cap", 10, {0, 0, t10}, true},
      {"beyond the cap", 10, {0, 0, std::nextafter(t10, 1.0f)}, false},
      {"at the cap over two axes", 10, {-half, -half, 0}, true},
      {"beyond the cap over two axes", 10, {-std::nextafter(half, 1.0f), -std::nextafter(half, 1.0f), 0}, false},
  };
  const IntersectionGrids grids{11, 11, 2, 2};
  for (const Case& c : cases) {
    std::vector<IntersectionSegment> s = {segment({0, 0, 0}, {c.length, 0, 0}, {2, 1, 1, 1}),
                                          segment(c.offset, {c.offset[0], c.offset[1] + 1, c.offset[2]}, {1, 1, 1, 1})};
    IntersectionJoin join(s, grids);
    const std::vector<IntersectionPoint> chain = join.next_curve();
    if (c.joins) {
      EXPECT_EQ(chain, (std::vector<IntersectionPoint>{
                           {c.offset[0], c.offset[1] + 1, c.offset[2]}, {0, 0, 0}, {c.length, 0, 0}}))
          << c.what;
      EXPECT_TRUE(join.empty()) << c.what;
    } else {
      EXPECT_EQ(chain, (std::vector<IntersectionPoint>{{0, 0, 0}, {c.length, 0, 0}})) << c.what;
      EXPECT_EQ(join.size(), 1u) << c.what;
    }
    expect_joins_as_the_scan(s, grids, c.what);
  }
}

TEST(IntersectionJoinGrid, TheFirstSegmentInListOrderWinsAndLaterPassesTakeWhatEarlierEndsMissed) {
  // Seed (0,0,0)-(1,0,0) in cell 5. The third and fourth segments both
  // meet the back: the third, first in the list, takes it, and the fourth
  // no longer meets. The fifth meets the point the third added, in the
  // same pass; the sixth, reversed, meets the front; the second meets only
  // the point the sixth added, so it joins in the second pass.
  const IntersectionGrids grids{11, 11, 2, 2};
  std::vector<IntersectionSegment> s = {
      segment({0, 0, 0}, {1, 0, 0}, {5, 1, 1, 1}),  // seed
      segment({-2, 1, 0}, {-1, 1, 0}, {3, 1, 1, 1}),  // meets the sixth's far end: second pass
      segment({1, 0, 0}, {2, 0, 0}, {6, 1, 1, 1}),  // back: wins
      segment({1.0001f, 0, 0}, {1, 5, 0}, {5, 2, 1, 1}),  // also met the back, too late
      segment({2, 0, 0}, {2, 1, 0}, {7, 1, 1, 1}),  // meets what the third added
      segment({-1, 1, 0}, {0, 0, 0}, {4, 1, 1, 1}),  // the front, reversed
  };
  IntersectionJoin join(s, grids);
  EXPECT_EQ(join.next_curve(),
            (std::vector<IntersectionPoint>{{-2, 1, 0}, {-1, 1, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
  ASSERT_EQ(join.size(), 1u);
  EXPECT_EQ(join.segments_left()[0].q, (IntersectionPoint{1, 5, 0}));
  expect_joins_as_the_scan(s, grids, "first in list order");
}

// Polylines as walks over neighbouring cells, with joints a little apart,
// some segments reversed or given twice, some with corner flags, several
// starting from one hub so that an end meets more than one curve, and some
// closing on themselves; then the list shuffled.
std::vector<IntersectionSegment> random_soup(std::uint32_t seed, std::int32_t n, float step, float jitter) {
  std::mt19937 random(seed);
  const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
  std::vector<IntersectionSegment> soup;
  for (int line = 0; line < 12; ++line) {
    IntersectionPoint at = line < 6 ? IntersectionPoint{0.5f, 0.5f, 0.5f} : IntersectionPoint{uniform(-1, 1), 0, 0};
    const IntersectionPoint start = at;
    std::array<std::int32_t, 4> cells{};
    for (std::int32_t& c : cells) c = std::uniform_int_distribution<std::int32_t>(1, n - 1)(random);
    const int length = std::uniform_int_distribution<int>(1, 14)(random);
    const bool loop = line % 4 == 3;
    for (int k = 0; k < length; ++k) {
      IntersectionPoint next = {at[0] + uniform(-step, step), at[1] + uniform(-step, step),
                                at[2] + uniform(-step, step)};
      if (loop && k == length - 1) next = start;
      IntersectionSegment s = flagged(at, next, cells, {chance(0.2) ? 1 : 0, chance(0.2) ? 1 : 0});
      if (chance(0.3)) {
        std::swap(s.p, s.q);
        std::swap(s.corner[0], s.corner[1]);
      }
      soup.push_back(s);
      if (chance(0.1)) soup.push_back(s);
      // The next segment's cells: one index a step on (wrapping), now and
      // then two.
      for (int moves = chance(0.15) ? 2 : 1; moves > 0; --moves) {
        std::int32_t& c = cells[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
        c = c == n - 1 ? 1 : c + 1;
      }
      at = {next[0] + uniform(-jitter, jitter), next[1] + uniform(-jitter, jitter), next[2]};
    }
  }
  std::shuffle(soup.begin(), soup.end(), random);
  return soup;
}

TEST(IntersectionJoinGrid, SoupsJoinAsTheScanOfEverySegmentPointForPoint) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const IntersectionGrids small{11, 11, 2, 2};
  // A square loop through four cells that wrap, each segment given twice.
  std::vector<IntersectionSegment> square = {
      segment({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}), segment({1, 0, 0}, {1, 1, 0}, {2, 1, 1, 1}),
      segment({0, 1, 0}, {1, 1, 0}, {2, 2, 1, 1}),  // reversed
      segment({0, 1, 0}, {0, 0, 0}, {10, 1, 1, 1}),  // wraps to cell 1
  };
  std::vector<IntersectionSegment> doubled;
  for (const IntersectionSegment& s : square) doubled.insert(doubled.end(), {s, s});
  // Points not finite, and far points that only meet when equal.
  std::vector<IntersectionSegment> odd = {
      segment({1e30f, 0, 0}, {1e30f, 1e30f, 0}, {1, 1, 1, 1}),
      segment({nan, 0, 0}, {1e30f, 0, 0}, {2, 1, 1, 1}),
      segment({1e30f, 1e30f, 0}, {3e38f, 1e30f, 0}, {1, 2, 1, 1}),
      segment({inf, 0, 0}, {1e30f, 0, 0}, {2, 1, 1, 1}),
      segment({-3e38f, 0, 0}, {3e38f, 1e30f, 0}, {1, 3, 1, 1}),
      segment({1e30f, 0, 0}, {nan, nan, nan}, {2, 1, 1, 1}),
  };
  expect_joins_as_the_scan(square, small, "a square loop");
  expect_joins_as_the_scan(doubled, small, "a square loop, each segment twice");
  expect_joins_as_the_scan(odd, small, "far and not finite points");
  // One soup per step length: the tolerance runs from far below the cap to
  // the cap, the joints from well within it to beyond it.
  struct Soup {
    float step, jitter;
  } soups[] = {{0.3f, 0.0002f}, {2.0f, 0.001f}, {8.0f, 0.004f}, {8.0f, 0.006f}};
  for (std::uint32_t seed = 1; seed <= 6; ++seed)
    for (const Soup& s : soups)
      expect_joins_as_the_scan(random_soup(seed, 12, s.step, s.jitter), {12, 12, 12, 12},
                               "soup " + std::to_string(seed) + " step " + std::to_string(s.step));
  // The chain's end and a candidate's end at the tolerance, on either
  // side of every place the chain's end can take against a grid of end
  // points.
  for (int k = -40; k <= 40; ++k) {
    const float base = 0.00073f * static_cast<float>(k);
    for (std::size_t axis = 0; axis < 3; ++axis)
      for (const float t : {0.005f, -0.005f, std::nextafter(0.005f, 1.0f), std::nextafter(-0.005f, -1.0f)}) {
        IntersectionPoint end = {base, base, base}, near = end;
        near[axis] += t;
        const IntersectionPoint far = {end[0] + 10, end[1], end[2]};
        expect_joins_as_the_scan({segment(far, end, {2, 1, 1, 1}), segment(near, {base, base + 10, base}, {1, 1, 1, 1}),
                                  segment(end, {base, base, base - 10}, {3, 1, 1, 1})},
                                 small, "end at " + std::to_string(base));
      }
  }
}

TEST(IntersectionJoinGrid, FacetedSurfacesJoinAsTheScanOfEverySegment) {
  const auto level = [](float s, float t) { return IntersectionPoint{-3 + 6 * s, -3 + 6 * t, 1.2f}; };
  const std::vector<IntersectionPoint> sheet1 = grid_of(61, 57, sheet(2, 3, 0)),
                                       sheet2 = grid_of(53, 63, sheet(3, 2, 1)), ball = grid_of(41, 41, sphere),
                                       plane = grid_of(7, 7, level);
  FacetPass sheets = intersect_surface_grids(sheet1, {61, 57}, sheet2, {53, 63});
  FacetPass cap = intersect_surface_grids(ball, {41, 41}, plane, {7, 7});
  ASSERT_GT(sheets.segments.size(), 200u);
  ASSERT_GT(cap.segments.size(), 20u);
  expect_joins_as_the_scan(sheets.segments, {61, 57, 53, 63}, "two sheets");
  expect_joins_as_the_scan(cap.segments, {41, 41, 7, 7}, "sphere and plane");
}

TEST(IntersectionJoinGrid, AChainStopsAtTheMostPointsOneStringHoldsAndTheRestSeedTheNext) {
  // A straight run of segments in cells 1, 2, 1, 2, ...: one more segment
  // than a string can take, and three more.
  const IntersectionGrids grids{11, 11, 2, 2};
  std::vector<IntersectionSegment> run;
  for (std::int32_t k = 0; k < INTERSECTION_MOST_POINTS + 2; ++k)
    run.push_back(segment({static_cast<float>(k), 0, 0}, {static_cast<float>(k + 1), 0, 0}, {1 + k % 2, 1, 1, 1}));
  IntersectionJoin join(run, grids);
  const std::vector<IntersectionPoint> first = join.next_curve();
  ASSERT_EQ(first.size(), static_cast<std::size_t>(INTERSECTION_MOST_POINTS));
  EXPECT_EQ(first.back(), (IntersectionPoint{static_cast<float>(INTERSECTION_MOST_POINTS - 1), 0, 0}));
  ASSERT_EQ(join.size(), 3u);
  const std::vector<IntersectionPoint> second = join.next_curve();
  EXPECT_EQ(second.size(), 4u);
  EXPECT_EQ(second.front(), first.back());
  EXPECT_TRUE(join.empty());
}

class IntersectionStore : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    VIEWST.current_view = VIEWST.model_view = VIEWST.work_view = add_view();
  }
};

TEST_F(IntersectionStore, TwoPointsAreALineAnd342PointsAStringOfTwoRecords) {
  const std::int32_t line = store_intersection_polyline({{1, 2, 3}, {4, 5, 6}});
  eu02(line);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_LINE);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(reals_of(line), (std::vector<float>{0, 1, 1, 2, 3, 4, 5, 6}));

  std::vector<IntersectionPoint> chain;
  for (int k = 0; k < 342; ++k) chain.push_back({static_cast<float>(k), 0, 0});
  const std::int32_t string = store_intersection_polyline(chain);
  eu02(string);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
  EXPECT_EQ(ENTHDR.subtype, 5);
  const std::vector<std::int32_t> ints = ints_of(string);
  ASSERT_EQ(ints.size(), 3u);
  EXPECT_EQ(ints[0], 2);
  EXPECT_EQ(reals_of(string), (std::vector<float>{1, 1}));
  EXPECT_EQ(ints_of(ints[1]), (std::vector<std::int32_t>{2, 341, 2}));
  EXPECT_EQ(ints_of(ints[2]), (std::vector<std::int32_t>{2, 1, 1}));
  EXPECT_EQ(reals_of(ints[2]), (std::vector<float>{341, 0, 0}));
}

// ---- The solver and the command ----

class SurfaceIntersections : public IntersectionStore {
 protected:
  static constexpr std::int32_t SURFACE_CURVES = 121;
  void SetUp() override {
    IntersectionStore::SetUp();
    CMDSTA.units_scale = 1;
    CMDSTA.link = SURFACE_CURVES;
    CMDSTA.sub_item = 5;
    CMDSTA.repeat_mode = 2;
  }
  // A plane between two parallel lines (u along them, v across).
  std::int32_t plane(std::array<float, 3> a0, std::array<float, 3> a1, std::array<float, 3> b0,
                     std::array<float, 3> b1) {
    const std::int32_t a = create(TYPE_LINE, {}, {0, 1, a0[0], a0[1], a0[2], a1[0], a1[1], a1[2]});
    const std::int32_t b = create(TYPE_LINE, {}, {0, 1, b0[0], b0[1], b0[2], b1[0], b1[1], b1[2]});
    return create(TYPE_PLANE, {a, b, 2, 2, 2, 2, 0}, {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0});
  }
  // z = 0 over x and y from o to o + 10.
  std::int32_t floor(float o = 0) { return plane({o, o, 0}, {o + 10, o, 0}, {o, o + 10, 0}, {o + 10, o + 10, 0}); }
  // x = c over y from o to o + 10 and z -5..5.
  std::int32_t wall_x(float c, float o = 0) { return plane({c, o, -5}, {c, o + 10, -5}, {c, o, 5}, {c, o + 10, 5}); }
  // y = c over x 0..10 and z -5..5.
  std::int32_t wall_y(float c) { return plane({0, c, -5}, {10, c, -5}, {0, c, 5}, {10, c, 5}); }
  // The cylinder of radius 2 about z from z = 0 to 1, with 11 x 21 grid
  // points (U-paths 11, V-paths 6, 11 points per U-path, 21 per V-path).
  std::int32_t cylinder() {
    const std::int32_t side = create(TYPE_LINE, {}, {0, 1, 2, 0, 0, 2, 0, 1});
    return create(TYPE_CYLINDER, {side, 11, 6, 11, 21, 0}, {0, 0, 1, 2 * kPi, 0, 0, 1, 0, 0, 0});
  }
  // One run of the solver on a pair.
  PairResult solve(std::int32_t a, std::int32_t b, bool continuing = false) {
    CONWRK.head[2] = a;
    CONWRK.head[3] = b;
    return intersect_two_surfaces(continuing);
  }
  static std::int32_t stored() { return IBCOM.words[3999]; }
  // The ends of a stored line.
  std::vector<float> line_ends(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    return std::vector<float>(r.begin() + 2, r.end());
  }
  // The lines stored since `after`, by their ends.
  std::vector<std::vector<float>> lines_after(std::int32_t after) {
    std::vector<std::vector<float>> out;
    for (std::int32_t id = after + 1; id <= ENTHDR.adcom_last_entity; ++id) {
      if (!is_live_entity(id)) continue;
      eu02(id);
      if (ENTHDR.entity_type == TYPE_LINE && ENTHDR.subtype == 1) out.push_back(line_ends(id));
    }
    return out;
  }
  static void expect_segment(const std::vector<float>& got, std::array<float, 3> a, std::array<float, 3> b, float tol,
                             const std::string& what) {
    ASSERT_EQ(got.size(), 6u) << what;
    // Either way round.
    const bool forward = std::fabs(got[0] - a[0]) + std::fabs(got[1] - a[1]) + std::fabs(got[2] - a[2]) <
                         std::fabs(got[0] - b[0]) + std::fabs(got[1] - b[1]) + std::fabs(got[2] - b[2]);
    const auto& s = forward ? a : b;
    const auto& e = forward ? b : a;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(got[i], s[i], tol) << what << " start " << i;
      EXPECT_NEAR(got[3 + i], e[i], tol) << what << " end " << i;
    }
  }
};

TEST_F(SurfaceIntersections, TwoCrossingPlanesGiveOneLineAcrossTheSquare) {
  const std::int32_t a = floor(), b = wall_x(5);
  ASSERT_EQ(solve(a, b), PairResult::STORED);
  const std::int32_t id = stored();
  eu02(id);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_LINE);
  const std::vector<float> r = reals_of(id);
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0], 0.0f);
  EXPECT_EQ(r[1], 1.0f);
  expect_segment(line_ends(id), {5, 0, 0}, {5, 10, 0}, 1e-5f, "line");
  // Nothing is left of the pair.
  EXPECT_EQ(solve(a, b, true), PairResult::DONE);
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(SurfaceIntersections, APairFarFromTheOriginMeetsTheLineItShould) {
  const std::int32_t a = floor(10000), b = wall_x(10005, 10000);
  ASSERT_EQ(solve(a, b), PairResult::STORED);
  expect_segment(line_ends(stored()), {10005, 10000, 0}, {10005, 10010, 0}, 1e-3f, "far line");
}

TEST_F(SurfaceIntersections, APlaneAcrossACylindersAxisGivesOneClosedString) {
  const std::int32_t level = plane({-3, -3, 0.45f}, {3, -3, 0.45f}, {-3, 3, 0.45f}, {3, 3, 0.45f});
  const std::int32_t cyl = cylinder();
  ASSERT_EQ(solve(level, cyl), PairResult::STORED);
  const std::int32_t id = stored();
  eu02(id);
  ASSERT_EQ(ENTHDR.entity_type, TYPE_3D_STRING);
  EXPECT_EQ(ENTHDR.subtype, 5);
  const std::vector<std::int32_t> ints = ints_of(id);
  ASSERT_EQ(ints.size(), 2u);  // one record
  const std::vector<float> pts = reals_of(ints[1]);
  // The 20 facets round the cylinder each give one segment: 21 points, the
  // last the first again.
  ASSERT_EQ(pts.size(), 63u);
  EXPECT_EQ(reals_of(id), (std::vector<float>{1, 21}));
  for (std::size_t k = 0; k < 21; ++k) {
    EXPECT_NEAR(pts[3 * k + 2], 0.45f, 1e-5f) << k;
    // On the chords of the circle of radius 2: between 2 cos(pi / 20) and 2.
    const float r = std::hypot(pts[3 * k], pts[3 * k + 1]);
    EXPECT_GE(r, 2 * std::cos(kPi / 20) - 1e-4f) << k;
    EXPECT_LE(r, 2.0f + 1e-4f) << k;
  }
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(pts[60 + i], pts[i], 1e-4f);
  EXPECT_EQ(solve(level, cyl, true), PairResult::DONE);
}

TEST_F(SurfaceIntersections, CoincidingPlanesGiveNoCurveAndASurfaceNotEvaluatedIsSkipped) {
  EXPECT_EQ(solve(floor(), floor()), PairResult::DONE);
  const std::int32_t odd = create(TYPE_SURFACE_28, {}, {0, 0, 1, 1});
  EXPECT_EQ(solve(floor(), odd), PairResult::NOT_EVALUATED);
}

TEST_F(SurfaceIntersections, ThreePickedSurfacesAreIntersectedAsAbThenAcThenBc) {
  const std::int32_t a = floor(), b = wall_x(5), c = wall_y(5);
  const std::int32_t before = ENTHDR.adcom_last_entity;
  const auto picked = [&](std::int32_t step, std::int32_t id) {
    CMDSTA.step = step;
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = id;
    return run_link(SURFACE_CURVES, false);
  };
  picked(4, a);
  EXPECT_EQ(CMDSTA.step, 6);
  picked(6, b);
  picked(6, c);
  EXPECT_EQ(CMDSTA.step, 6);
  // Done: each pair's line is stored and the command comes back at step 7.
  CMDSTA.key_status = 1;
  CMDSTA.step = 6;
  run_link(SURFACE_CURVES, false);
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(CMDSTA.step, 7) << k;
    run_link(SURFACE_CURVES, false);
  }
  ASSERT_EQ(CMDSTA.step, 7);
  const LinkRun last = run_link(SURFACE_CURVES, false);
  EXPECT_EQ(last.reached, LINK_OPERATIONS_MENU);
  EXPECT_EQ(CMDSTA.step, 1);
  const std::vector<std::vector<float>> lines = lines_after(before);
  ASSERT_EQ(lines.size(), 3u);
  expect_segment(lines[0], {5, 0, 0}, {5, 10, 0}, 1e-5f, "(A, B)");
  expect_segment(lines[1], {0, 5, 0}, {10, 5, 0}, 1e-5f, "(A, C)");
  expect_segment(lines[2], {5, 5, -5}, {5, 5, 5}, 1e-5f, "(B, C)");
}

TEST_F(SurfaceIntersections, BackAfterAPickDropsOnlyThatSurface) {
  const std::int32_t a = floor(), b = wall_x(5);
  // key_status: -1 a pick (of `id`), 0 back, 1 done.
  const auto answer = [&](std::int32_t key_status, std::int32_t id = 0) {
    CMDSTA.key_status = key_status;
    CMDSTA.pick_pending = 0;
    CMDSTA.reply = id;
    return run_link(SURFACE_CURVES, false);
  };
  CMDSTA.step = 4;
  answer(-1, a);
  answer(-1, b);
  // Back drops b and asks for the next surface again; back again drops a
  // and asks for the first. The pick prompts stand on the message line.
  answer(0);
  EXPECT_EQ(CMDSTA.step, 6);
  EXPECT_EQ(std::string(last_prompt().view()).rfind("Pick Next Surface", 0), 0u) << last_prompt().view();
  answer(0);
  EXPECT_EQ(CMDSTA.step, 4);
  EXPECT_EQ(std::string(last_prompt().view()).rfind("Pick First Surface", 0), 0u) << last_prompt().view();
  // Back at the first pick returns to the menu; done there ends the
  // command.
  type_lines({"]"});
  EXPECT_EQ(answer(0).reached, LINK_OPERATIONS_MENU);
  // One surface and done ends the command without a curve.
  const std::int32_t before = ENTHDR.adcom_last_entity;
  CMDSTA.step = 4;
  answer(-1, a);
  const LinkRun r = answer(1);
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(ENTHDR.adcom_last_entity, before);
}

TEST_F(SurfaceIntersections, FindAllSkipsBlankedSurfacesAndTypes28And29) {
  const std::int32_t a = floor(), b = wall_x(5), c = wall_y(5);
  eu02(c);
  ENTHDR.flag_18 = 1;  // blanked
  eu03(c);
  create(TYPE_SURFACE_28, {}, {0, 0, 1, 1});
  create(TYPE_COMPOSITE_SURFACE, {1, a, 1, 0}, {0, 0, 1, 1});
  const std::int32_t before = ENTHDR.adcom_last_entity;
  CMDSTA.step = 1;
  type_lines({"2"});
  run_link(SURFACE_CURVES, false);
  ASSERT_EQ(CMDSTA.step, 7);
  const LinkRun r = run_link(SURFACE_CURVES, false);
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  const std::vector<std::vector<float>> lines = lines_after(before);
  ASSERT_EQ(lines.size(), 1u);
  expect_segment(lines[0], {5, 0, 0}, {5, 10, 0}, 1e-5f, "(B, A)");
  (void)b;
}

TEST_F(SurfaceIntersections, APairThatCannotBeEvaluatedIsSkippedWithAMessageAndNoMemoryEndsTheCommand) {
  const std::int32_t a = floor(), b = wall_x(5);
  const std::int32_t odd = create(TYPE_SURFACE_28, {}, {0, 0, 1, 1});
  const auto pick_then_done = [&](std::initializer_list<std::int32_t> ids) {
    CMDSTA.step = 4;
    for (const std::int32_t id : ids) {
      CMDSTA.key_status = -1;
      CMDSTA.pick_pending = 0;
      CMDSTA.reply = id;
      run_link(SURFACE_CURVES, false);
    }
    CMDSTA.key_status = 1;
    return run_link(SURFACE_CURVES, false);
  };
  // (odd, a) is skipped with the message; (odd, b) too; (a, b) is stored.
  const std::int32_t before = ENTHDR.adcom_last_entity;
  type_lines({"x", "x"});  // a key for each message
  pick_then_done({odd, a, b});
  const std::string said = testsupport::read_file(box_.path() / "console.txt");
  EXPECT_NE(said.find("Surface Cannot Be Evaluated"), std::string::npos) << said;
  ASSERT_EQ(CMDSTA.step, 7);
  EXPECT_EQ(run_link(SURFACE_CURVES, false).reached, LINK_OPERATIONS_MENU);
  EXPECT_EQ(lines_after(before).size(), 1u);

  // Without work arrays: the message, a key, and the command ends with
  // nothing stored.
  set_work_array_allocator([](std::size_t) -> void* { return nullptr; });
  type_lines({"x"});
  const std::int32_t kept = ENTHDR.adcom_last_entity;
  const LinkRun r = pick_then_done({a, b});
  set_work_array_allocator(nullptr);
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  EXPECT_EQ(CMDSTA.step, 1);
  EXPECT_EQ(ENTHDR.adcom_last_entity, kept);
  const std::string later = testsupport::read_file(box_.path() / "console.txt");
  EXPECT_NE(later.find("Insufficient Memory For Operation."), std::string::npos) << later;
}

}  // namespace
