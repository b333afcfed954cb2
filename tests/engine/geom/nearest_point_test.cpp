// Nearest points on every curve type, checked against dense sampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

constexpr float kPi = 3.1415927f;

using P2 = std::array<float, 2>;

class NearestPoint : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    CMDSTA.deg_to_rad = kPi / 180.0f;
  }

  // A planar spline of straight spans through the points (slopes 0).
  std::int32_t make_polyline_spline(const std::vector<P2>& pts, std::int32_t view = 0) {
    const auto n = static_cast<std::int32_t>(pts.size());
    std::vector<float> spans;
    float knot = 0.0f;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      const float dx = pts[i + 1][0] - pts[i][0], dy = pts[i + 1][1] - pts[i][1];
      spans.insert(spans.end(), {knot, pts[i][0], pts[i][1], std::atan2(dy, dx), 0.0f, 0.0f});
      knot += std::sqrt(dx * dx + dy * dy);
    }
    std::vector<float> r = {0, knot, knot, pts.front()[0], pts.front()[1], pts.back()[0], pts.back()[1], 0, 0};
    r.insert(r.end(), spans.begin(), spans.end());
    r.push_back(knot);
    std::vector<std::int32_t> ints(static_cast<std::size_t>(2 * n), 0);
    ints[0] = n;
    return make_curve({TYPE_PLANAR_SPLINE, 0, view, ints, r});
  }

  // A conic of the kind about the origin, unturned, sizes a and b.
  std::int32_t make_conic(std::int32_t kind, float a, float b, float r0, float r1) {
    return make_curve({TYPE_CONIC, 0, 0, {kind}, {r0, r1, 0, 0, 0, 0, 0, 0, 0, a, b, 0, 1}});
  }

  P2 nearest(std::int32_t id, P2 p) {
    P2 out = {-99, -99};
    gm01l(id, p.data(), out.data());
    return out;
  }

  void expect_near(P2 got, P2 want, float tol, const char* what) {
    EXPECT_NEAR(got[0], want[0], tol) << what;
    EXPECT_NEAR(got[1], want[1], tol) << what;
  }
};

TEST_F(NearestPoint, EachCurveType) {
  const std::int32_t knots = make_curve(
      {TYPE_3D_SPLINE, SPLINE3D_KNOTS_WITH_DERIVATIVES, 0, {2}, {0, 2, 0, 0, 0, 0, 2, 0, 0, 2, 4, 0, 0, 2, 0, 0}});
  const std::int32_t ellipse = make_conic(CONIC_ELLIPSE, 2, 1, 0, 2 * kPi);
  struct Case {
    const char* what;
    std::int32_t id;
    P2 p;
    P2 want;
    float tol;
  } cases[] = {
      {"point", make_curve({TYPE_POINT, 0, 0, {}, {1, 2, 3}}), {9, 9}, {1, 2}, 0},
      {"line beyond its end", make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 2, 0, 0}}), {5, 3}, {5, 0}, 0},
      {"arc", make_curve({TYPE_ARC, 0, 0, {}, {0, kPi, 1, 1, 0, 2}}), {1, 5}, {1, 3}, 1e-6f},
      {"arc from its centre", make_curve({TYPE_ARC, 0, 0, {}, {0, kPi, 1, 1, 0, 2}}), {1, 1}, {1, 1}, 0},
      {"ellipse above", ellipse, {0, 3}, {0, 1}, 1e-3f},
      {"ellipse to the right", ellipse, {5, 0.1f}, {2, 0}, 2e-2f},
      {"parabola", make_conic(CONIC_PARABOLA, 1, 1, -2, 2), {3, 0}, {2.5f, -1.5811388f}, 1e-3f},
      {"hyperbola vertex", make_conic(CONIC_HYPERBOLA, 1, 1, 0, 1), {0.5f, 0}, {1, 0}, 1e-3f},
      {"planar spline", make_polyline_spline({{0, 0}, {2, 0}, {2, 3}}), {1, -1}, {1, 0}, 1e-4f},
      {"planar spline second span", make_polyline_spline({{0, 0}, {2, 0}, {2, 3}}), {3, 1.5f}, {2, 1.5f}, 1e-4f},
      {"2-D string", make_curve({TYPE_2D_STRING, 0, 0, {3}, {1, 3, 0, 0, 0, 1, 0, 1, 1}}), {0.5f, -1}, {0.5f, 0}, 0},
      {"3-D spline", knots, {1, 1}, {1, 0}, 1e-4f},
      {"3-D spline before its start", knots, {-1, 1}, {-1, 0}, 1e-4f},
      {"3-D string", make_3d_string({{{0, 0, 0}, {2, 0, 0}}, {{2, 2, 0}}}), {3, 1}, {2, 1}, 1e-6f},
      {"composite: not served",
       make_curve({TYPE_COMPOSITE, 0, 0, {1, make_point()}, {0, 1, 1}}),
       {1, 1},
       {-99, -99},
       0},
      {"no geometry", make_curve({TYPE_NO_GEOMETRY, 0, 0, {}, {1, 2, 3}}), {1, 1}, {-99, -99}, 0},
  };
  for (const Case& c : cases) expect_near(nearest(c.id, c.p), c.want, c.tol, c.what);
}

TEST_F(NearestPoint, SearchesFindTheNearestOfADenseSampling) {
  // A curved spline through (0, 0), (2, 0) and (2, 3), and a turned ellipse
  // off the origin.
  const float q1 = kPi / 2;
  const std::int32_t spline =
      make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3, 8, 8, 0, 0, 0}, {0, 5, 5,    0,      0, 2, 3, 4,  0,    0,    0,
                                                                 0, 0, 0.5f, -0.25f, 2, 2, 0, q1, 0.2f, 0.1f, 5}});
  const float turn = 0.4f;
  const std::int32_t ellipse = make_curve(
      {TYPE_CONIC, 0, 0, {CONIC_ELLIPSE}, {0, 2 * kPi, 0, 0, 0, 0, 0, 1, -2, 3, 1, std::sin(turn), std::cos(turn)}});
  struct Curve {
    std::int32_t id;
    float r0, r1;
  } curves[] = {{spline, 0, 5}, {ellipse, 0, 2 * kPi}};
  const P2 points[] = {{1, -1}, {3, 1}, {0.5f, 2}, {-1, -3}, {4, 4}, {1, -2.5f}};
  for (const Curve& c : curves) {
    for (const P2& p : points) {
      float best = 1e30f;
      for (int k = 0; k <= 4000; ++k) {
        float out[3];
        evcur(k == 0 ? -1 : 1, c.id, c.r0 + (c.r1 - c.r0) * static_cast<float>(k) / 4000.0f, out);
        best = std::min(best, std::hypot(out[0] - p[0], out[1] - p[1]));
      }
      const P2 n = nearest(c.id, p);
      EXPECT_LE(std::hypot(n[0] - p[0], n[1] - p[1]), best + 1e-3f) << c.id << " from " << p[0] << ", " << p[1];
    }
  }
}

TEST_F(NearestPoint, ArcsAndLinesAreSeenInTheCurrentView) {
  // A circle of radius 1 in the front view about model point (0, 25, 5).
  const std::int32_t circle = make_curve({TYPE_ARC, 0, front_, {}, {0, 2 * kPi, 10, 25, 5, 1}});
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 0, 0, 4}});
  expect_near(nearest(circle, {0, 10}), {0, 24}, 1e-5f, "circle, model view current");
  VIEWST.current_view = front_;
  // The line along model z shows along the front view's y through (10, 20).
  expect_near(nearest(line, {13, 22}), {10, 22}, 1e-5f, "line, front view current");
}

TEST_F(NearestPoint, UprightCircleSeenEdgeOnIsItsDiameterAtThePhase) {
  // Phase (word 9) 0: the diameter lies along x. Word 10 would turn it to y.
  const std::int32_t circle = make_curve({TYPE_ARC, ARC_UPRIGHT, 0, {}, {0, 2 * kPi, 0, 0, 0, 2, 0, 1, 0, 0, kPi / 2}});
  expect_near(nearest(circle, {1, 1}), {1, 0}, 1e-6f, "own view");
  VIEWST.current_view = front_;
  // Seen from elsewhere it is its circle, moved into that view.
  expect_near(nearest(circle, {10, 50}), {10, 22}, 1e-5f, "other view");
}

TEST_F(NearestPoint, TwoDimensionalStringParameter) {
  const std::int32_t string = make_curve({TYPE_2D_STRING, 0, 0, {3}, {1, 3, 0, 0, 0, 2, 0, 2, 2}});
  struct Case {
    P2 p;
    P2 want;
    float t;
  } cases[] = {
      {{0, 0}, {0, 0}, 1.0f},  // the first vertex
      {{-3, 0.5f}, {0, 0}, 1.0f},  // before it
      {{1, -1}, {1, 0}, 1.5f},  // on the first segment
      {{3, 1}, {2, 1}, 2.5f},  // on the second
      {{2, 5}, {2, 2}, 3.0f},  // beyond the last of 3 vertices
  };
  for (const Case& c : cases) {
    P2 out{};
    float t = -1;
    gm01p(string, c.p.data(), out.data(), t);
    expect_near(out, c.want, 1e-6f, "gm01p");
    EXPECT_FLOAT_EQ(t, c.t);
  }
}

TEST_F(NearestPoint, ThreeDimensionalStringInModelSpace) {
  const std::int32_t single = make_3d_string({{{0, 0, 0}, {2, 0, 0}}});
  const std::int32_t chain = make_3d_string({{{0, 0, 0}, {2, 0, 0}}, {{2, 2, 0}, {4, 2, 0}}});
  struct Case {
    const char* what;
    std::int32_t id;
    std::array<float, 3> p;
    std::array<float, 3> want;
    float t;
  } cases[] = {
      {"single segment, before", single, {-1, 1, 0}, {-1, 0, 0}, 0.5f},
      {"single segment, beyond", single, {3, 1, 5}, {3, 0, 0}, 2.5f},
      {"first segment", chain, {1, -1, 0}, {1, 0, 0}, 1.5f},
      {"across the join", chain, {2.5f, 0.9f, 0}, {2, 0.9f, 0}, 2.45f},
      {"equally near: the later one", chain, {3, 1, 0}, {3, 2, 0}, 3.5f},
      {"beyond the last point", chain, {6, 2, 0}, {6, 2, 0}, 5.0f},
      {"middle corner", chain, {1.5f, 2.5f, 0}, {2, 2, 0}, 3.0f},
      {"on the last segment", chain, {3, 2.5f, 0}, {3, 2, 0}, 3.5f},
  };
  for (const Case& c : cases) {
    std::array<float, 3> out{};
    float t = -1;
    gm01r(c.id, c.p.data(), out.data(), t);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.want[i], 1e-6f) << c.what;
    EXPECT_NEAR(t, c.t, 1e-6f) << c.what;
  }
}

TEST_F(NearestPoint, ThreeDimensionalStringInTheCurrentView) {
  const std::int32_t chain = make_3d_string({{{0, 0, 0}, {0, 0, 4}}, {{3, 0, 4}}});
  VIEWST.current_view = front_;
  const double p[2] = {11, 30};
  double out[2] = {};
  nearest_on_3d_string_in_view(chain, p, out);
  EXPECT_NEAR(out[0], 11, 1e-9);
  EXPECT_NEAR(out[1], 24, 1e-9);
}

TEST_F(NearestPoint, LineAndArcString) {
  // Depth, then a run of 2 segments (0,0)-(4,0)-(4,4) and a run of one arc
  // about (4, 8) of radius 4 from -90 to 0 degrees.
  const std::int32_t string =
      make_curve({TYPE_LINE_ARC_STRING, 0, 0, {2, 2, -1}, {7, 0, 0, 4, 0, 4, 4, -90, 0, 4, 8, 4}});
  eu04(string);
  const std::int32_t ints = ENTHDR.int_offset, reals = ENTHDR.real_offset;
  struct Case {
    const char* what;
    P2 p;
    P2 want;
    std::array<std::int32_t, 2> where;
  } cases[] = {
      {"first segment", {1, -1}, {1, 0}, {ints + 1, reals + 1}},
      {"beyond the second segment", {3, 5}, {4, 4}, {ints + 1, reals + 3}},
      {"on the arc", {9, 8}, {8, 8}, {ints + 2, reals + 7}},
      {"outside the arc, nearer its end", {5, 13}, {8, 8}, {ints + 2, reals + 7}},
      {"far away still counts", {0, -1000}, {0, 0}, {ints + 1, reals + 1}},
  };
  for (const Case& c : cases) {
    P2 out{};
    float dist2 = 0;
    std::array<std::int32_t, 2> where{};
    gm01s(string, c.p.data(), out.data(), dist2, where.data());
    expect_near(out, c.want, 1e-5f, c.what);
    EXPECT_EQ(where, c.where) << c.what;
    EXPECT_NEAR(dist2, (out[0] - c.p[0]) * (out[0] - c.p[0]) + (out[1] - c.p[1]) * (out[1] - c.p[1]), 1e-2f) << c.what;
  }

  const std::int32_t empty = make_curve({TYPE_LINE_ARC_STRING, 0, 0, {0}, {7}});
  // A run claiming more reals than the string holds is not read.
  const std::int32_t damaged = make_curve({TYPE_LINE_ARC_STRING, 0, 0, {1, 1000}, {7, 0, 0, 1, 1}});
  for (const std::int32_t id : {empty, damaged}) {
    P2 out = {-5, -5};
    float dist2 = 0;
    std::array<std::int32_t, 2> where = {-7, -7};
    gm01s(id, P2{1, 1}.data(), out.data(), dist2, where.data());
    EXPECT_EQ(dist2, 99999.0f);
    EXPECT_EQ(out, (P2{-5, -5}));
    EXPECT_EQ(where, (std::array<std::int32_t, 2>{-7, -7}));
  }
}

TEST_F(NearestPoint, SecondPointChoosesAmongFeet) {
  const float circle[3] = {1, 1, 2};
  const double p[2] = {2, 1}, towards_q[2] = {5, 1}, far_q[2] = {-5, 1};
  double out[2];
  nearest_on_circle_near_d(circle, p, out, towards_q);
  EXPECT_EQ(out[0], 3.0);
  nearest_on_circle_near_d(circle, p, out, far_q);
  EXPECT_EQ(out[0], -1.0);
  EXPECT_EQ(out[1], 1.0);

  // A U of three straight spans: feet on the left leg, the bottom and the
  // right leg of (2, 1); the bottom one is the nearest.
  const std::int32_t u = make_polyline_spline({{0, 2}, {0, 0}, {4, 0}, {4, 2}});
  const double pu[2] = {2, 1}, q[2] = {5, 1.5};
  nearest_on_planar_spline(u, pu, out);
  EXPECT_NEAR(out[0], 2, 1e-5);
  EXPECT_NEAR(out[1], 0, 1e-5);
  nearest_on_planar_spline_near(u, pu, out, q);
  EXPECT_NEAR(out[0], 4, 1e-5);
  EXPECT_NEAR(out[1], 1, 1e-5);

  // Near the centre of an ellipse every axis end is a foot.
  const std::int32_t ellipse = make_conic(CONIC_ELLIPSE, 2, 1, 0, 2 * kPi);
  const double centre[2] = {0, 0.1};
  nearest_on_conic(ellipse, centre, out);
  EXPECT_NEAR(out[0], 0, 1e-3);
  EXPECT_NEAR(out[1], 1, 1e-3);
  double below[2] = {0, -5};
  nearest_on_conic_near(ellipse, centre, below);
  EXPECT_NEAR(below[0], 0, 1e-3);
  EXPECT_NEAR(below[1], -1, 1e-3);

  // The dispatcher: q ignored for lines, used for circles.
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, kPi, 1, 1, 0, 2}});
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 2, 0, 0}});
  P2 o{};
  const P2 pf = {2, 1}, qf = {-5, 1};
  project_point_to_entity_near(arc, pf.data(), o.data(), qf.data());
  EXPECT_EQ(o, (P2{-1, 1}));
  project_point_to_entity_near(line, pf.data(), o.data(), qf.data());
  EXPECT_EQ(o, (P2{2, 0}));
}

TEST_F(NearestPoint, DamagedCurvesEndTheSearch) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> r = {0, nan, nan, 0, 0, 1, 1, 0, 0, 0, 0, 0, nan, 0, 0, 1};
  const std::int32_t spline = make_curve({TYPE_PLANAR_SPLINE, 0, 0, {2, 1, 0, 0}, r});
  const std::int32_t conic = make_curve({TYPE_CONIC, 0, 0, {2}, {0, 1, 0, 0, 0, 0, 0, 0, 0, nan, nan, 0, 1}});
  const std::int32_t huge = make_curve(
      {TYPE_PLANAR_SPLINE, 0, 0, {2, 1, 0, 0}, {0, 1e30f, 1e30f, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0.7f, 0.5f, -0.5f, 1e30f}});
  for (const std::int32_t id : {spline, conic, huge}) nearest(id, {3, 4});  // returns
  // A spline whose stored count claims more spans than it has.
  const std::int32_t short_spline =
      make_curve({TYPE_PLANAR_SPLINE, 0, 0, {40, 1, 0, 0}, {0, 2, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}});
  expect_near(nearest(short_spline, {1, 1}), {1, 0}, 1e-5f, "short spline");
}

}  // namespace
