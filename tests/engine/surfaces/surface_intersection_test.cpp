// The surface/surface intersection: the facet kernels in both precisions,
// the joining of segments, the stored curves, and the command as a user
// answers it, pair by pair.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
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
  const auto sheet = [](float a, float b, float phase) {
    return [=](float s, float t) {
      const float x = -3 + 6 * s, y = -3 + 6 * t;
      return IntersectionPoint{x, y, 2 + 0.4f * std::sin(a * x + phase) * std::cos(b * y - phase)};
    };
  };
  // The sphere of radius 2, u from pole to pole: the pole cells collapse.
  const auto sphere = [](float s, float t) {
    const float u = kPi * s, v = 2 * kPi * t;
    return IntersectionPoint{2 * std::sin(u) * std::cos(v), 2 * std::sin(u) * std::sin(v), 2 * std::cos(u)};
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
