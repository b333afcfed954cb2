// Intersections of two picked curves: closed forms, iterated pairs and substitutes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;

using Data = std::array<float, 8>;
using Pt = std::array<float, 2>;

struct Solved {
  std::int32_t status = 99;
  Pt p = {-7, -7};
};

Solved solve(std::int32_t code, const Data& data, Pt pick, std::array<std::int32_t, 2> ids = {0, 0}) {
  Solved s;
  intersect_curve_pair(ids.data(), data.data(), pick.data(), code, s.status, s.p.data());
  return s;
}

// ---- Closed forms --------------------------------------------------------------------

TEST(CurvePairClosedForms, TwoLines) {
  struct Case {
    const char* what;
    std::int32_t code;
    Data data;
    std::int32_t status;
    Pt p;
  } cases[] = {
      {"crossing", 1, {0, 0, 2, 0, 1, -1, 1, 1}, 0, {1, 0}},
      {"crossing beyond both ends", 1, {0, 0, 1, 0, 5, 5, 5, 6}, 0, {5, 0}},
      {"parallel: the pick", 1, {0, 0, 1, 0, 0, 1, 1, 1}, 1, {9, 8}},
      {"code 0 served as 1", 0, {0, 0, 2, 0, 1, -1, 1, 1}, 0, {1, 0}},
      {"negative code served as 1", -4, {0, 0, 1, 0, 0, 1, 1, 1}, 1, {9, 8}},
  };
  for (const auto& c : cases) {
    const Solved s = solve(c.code, c.data, {9, 8});
    EXPECT_EQ(s.status, c.status) << c.what;
    EXPECT_EQ(s.p, c.p) << c.what;
  }
}

TEST(CurvePairClosedForms, LineAndCircle) {
  const float h = std::sqrt(0.75f), d = std::sqrt(0.5f);
  struct Case {
    const char* what;
    Data data;  // line ends, then (cx, cy, r, r)
    Pt pick;
    std::int32_t status;
    Pt p;
  } cases[] = {
      {"horizontal, pick near (1, 0)", {-5, 0, 5, 0, 0, 0, 1, 1}, {0.9f, 0.3f}, 0, {1, 0}},
      {"horizontal, pick near (-1, 0)", {-5, 0, 5, 0, 0, 0, 1, 1}, {-0.9f, 0.3f}, 0, {-1, 0}},
      {"horizontal, tie: the + root", {-5, 0, 5, 0, 0, 0, 1, 1}, {0, 3}, 0, {1, 0}},
      {"almost horizontal", {-5, 0.5f, 5, 0.500004f, 0, 0, 1, 1}, {-1, 1}, 0, {-h, 0.500002f}},
      {"vertical", {0.5f, -5, 0.5f, 5, 0, 0, 1, 1}, {0, -2}, 0, {0.5f, -h}},
      {"slanted", {-3, -3, 3, 3, 0, 0, 1, 1}, {-1, 0}, 0, {-d, -d}},
      {"slanted, off centre", {0, -1, 4, 3, 2, 1, 1, 1}, {9, 9}, 0, {2 + d, 1 + d}},
      {"touching from above", {-5, 1, 5, 1, 0, 0, 1, 1}, {3, 3}, 0, {0, 1}},
      {"touching at the side", {1, -5, 1, 5, 0, 0, 1, 1}, {3, 3}, 0, {1, 0}},
      {"missing: the foot", {-5, 2, 5, 2, 0, 0, 1, 1}, {3, 3}, -1, {0, 2}},
      {"missing, slanted: the foot", {0, 4, 4, 0, 0, 0, 1, 1}, {3, 3}, -1, {2, 2}},
  };
  for (const auto& c : cases) {
    const Solved s = solve(2, c.data, c.pick);
    EXPECT_EQ(s.status, c.status) << c.what;
    EXPECT_NEAR(s.p[0], c.p[0], 2e-6f) << c.what;
    EXPECT_NEAR(s.p[1], c.p[1], 2e-6f) << c.what;
  }
}

// The circle pair of the segment routines in double precision, the
// concentric test at 1e-5 whatever the drawing units.
TEST(CurvePairClosedForms, TwoCircles) {
  const CmdstaBlock saved = CMDSTA;
  CMDSTA.units_scale = 25.4f;
  struct Case {
    const char* what;
    Data data;
    Pt pick;
    std::int32_t status;
    Pt p;
  } cases[] = {
      {"apart", {0, 0, 1, 1, 3, 0, 1, 1}, {9, 9}, 1, {1.5f, 0}},
      {"concentric within 1e-5", {0, 0, 1, 1, 0.003f, 0, 2, 2}, {9, 9}, 1, {1.5f, 0}},
      {"nested", {0, 0, 5, 5, 1, 0, 1, 1}, {9, 9}, 1, {3.5f, 0}},
      {"meeting", {0, 0, 5, 5, 8, 0, 5, 5}, {4, -1}, 0, {4, -3}},
      {"meeting, tie", {0, 0, 5, 5, 8, 0, 5, 5}, {0, 0}, 0, {4, 3}},
  };
  for (const auto& c : cases) {
    const Solved s = solve(3, c.data, c.pick);
    EXPECT_EQ(s.status, c.status) << c.what;
    EXPECT_NEAR(s.p[0], c.p[0], 1e-6f) << c.what;
    EXPECT_NEAR(s.p[1], c.p[1], 1e-6f) << c.what;
  }
  CMDSTA = saved;
}

// ---- Entities ---------------------------------------------------------------------------

class CurveIntersections : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    saved_icntl_ = ICNTL;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.deg_to_rad = kPi / 180.0f;
  }
  void TearDown() override {
    ICNTL = saved_icntl_;
    GeomStoreFixture::TearDown();
  }

  std::int32_t point(float x, float y, float z) {
    return make_curve({.type = TYPE_POINT, .ints = {}, .reals = {x, y, z}});
  }
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({.type = TYPE_LINE, .ints = {}, .reals = {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  std::int32_t circle(float cx, float cy, float r) {
    return make_curve({.type = TYPE_ARC, .ints = {}, .reals = {0, kTwoPi, cx, cy, 0, r}});
  }
  std::int32_t arc(float cx, float cy, float r, float a0, float a1) {
    return make_curve({.type = TYPE_ARC, .ints = {}, .reals = {a0, a1, cx, cy, 0, r}});
  }
  // A full ellipse about (cx, cy) with half axes a (along x) and b.
  std::int32_t ellipse(float cx, float cy, float a, float b) {
    return make_curve({.type = TYPE_CONIC,
                       .ints = {CONIC_ELLIPSE},
                       .reals = {0, kTwoPi, 0, cx + a, cy, cx + a, cy, cx, cy, a, b, 0, 1}});
  }
  std::int32_t string2d(const std::vector<Pt>& pts) {
    std::vector<float> r = {0, static_cast<float>(pts.size()), 0};
    for (const auto& p : pts) r.insert(r.end(), p.begin(), p.end());
    return make_curve({.type = TYPE_2D_STRING, .ints = {static_cast<std::int32_t>(pts.size())}, .reals = r});
  }
  // A planar spline of two straight spans from (x0, y0): l0 at the angle
  // q0, then l1 at the angle q1.
  std::int32_t two_span_spline(float x0, float y0, float q0, float l0, float q1, float l1) {
    const float x1 = x0 + l0 * std::cos(q0), y1 = y0 + l0 * std::sin(q0);
    const float x2 = x1 + l1 * std::cos(q1), y2 = y1 + l1 * std::sin(q1);
    const float total = l0 + l1;
    std::vector<float> r = {0, total, total, x0, y0, x2, y2, 0, 0, 0, x0, y0, q0, 0, 0, l0, x1, y1, q1, 0, 0, total};
    return make_curve({.type = TYPE_PLANAR_SPLINE, .ints = {3, 4, 4, 0, 0, 0}, .reals = r});
  }
  // (0, 0) to (4, 0), then up to (4, 3).
  std::int32_t corner_spline() { return two_span_spline(0, 0, 0, 4, kPi / 2, 3); }
  // A 3-D spline from (0, 0, 0) leaving along +x to (2, 2, 0) arriving along +y.
  std::int32_t bend_3d() {
    return make_curve({.type = TYPE_3D_SPLINE,
                       .subtype = SPLINE3D_KNOTS_WITH_DERIVATIVES,
                       .ints = {2},
                       .reals = {0, 2, 0, 0, 0, 0, 2, 0, 0, 2, 2, 2, 0, 0, 2, 0}});
  }

  Solved intersect(std::int32_t a, std::int32_t b, Pt pick) {
    const std::int32_t ids[2] = {a, b};
    Solved s;
    CMDSTA.option_word = 99;
    gm02b(ids, pick.data(), s.p.data());
    s.status = CMDSTA.option_word;
    return s;
  }

  // The distance from p to the curve, by the nearest-point routines.
  static float gap(std::int32_t id, const Pt& p) {
    float foot[2] = {p[0] + 100, p[1] + 100};
    gm01l(id, p.data(), foot);
    return std::hypot(foot[0] - p[0], foot[1] - p[1]);
  }

 private:
  IcntlBlock saved_icntl_{};
};

TEST_F(CurveIntersections, PointEntitiesAnswerAtOnce) {
  const std::int32_t p = point(1, 2, 3), l = line(-5, 0, 5, 0);
  for (auto ids : {std::array{p, l}, std::array{l, p}}) {
    const Solved s = intersect(ids[0], ids[1], {9, 9});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.p, (Pt{1, 2}));
  }
  VIEWST.current_view = front_;  // x + 10, z + 20
  const Solved s = intersect(l, p, {9, 9});
  EXPECT_EQ(s.p, (Pt{11, 23}));
}

TEST_F(CurveIntersections, LinesAndCirclesInClosedForm) {
  const std::int32_t horizontal = line(-5, 0, 5, 0), parallel = line(-5, 1, 5, 1), far = line(-5, 2, 5, 2);
  const std::int32_t vertical = line(0.5f, -5, 0.5f, 5), unit = circle(0, 0, 1), other = circle(2, 0, 1);
  struct Case {
    const char* what;
    std::int32_t a, b;
    Pt pick;
    std::int32_t status;
    Pt p;
  } cases[] = {
      {"line, circle", horizontal, unit, {0.9f, 0.3f}, 0, {1, 0}},
      {"circle, line", unit, horizontal, {0.9f, 0.3f}, 0, {1, 0}},
      {"circle, line, the other side", unit, horizontal, {-0.9f, 0.3f}, 0, {-1, 0}},
      {"a line missing the circle", far, unit, {3, 3}, -1, {0, 2}},
      {"a circle missing the line", unit, far, {3, 3}, -1, {0, 2}},
      {"two lines", horizontal, vertical, {9, 9}, 0, {0.5f, 0}},
      {"parallel lines: the pick", horizontal, parallel, {9, 8}, 1, {9, 8}},
      {"two circles touching", unit, other, {9, 9}, 0, {1, 0}},
  };
  for (const auto& c : cases) {
    const std::int32_t ids[2] = {c.a, c.b};
    const Solved s = intersect(c.a, c.b, c.pick);
    EXPECT_EQ(s.status, c.status) << c.what;
    EXPECT_NEAR(s.p[0], c.p[0], 1e-6f) << c.what;
    EXPECT_NEAR(s.p[1], c.p[1], 1e-6f) << c.what;
    EXPECT_EQ(ids[0], c.a);
    EXPECT_EQ(ids[1], c.b);
  }
}

// The iterated pairs land on both curves within the iteration's tolerance,
// whichever curve is given first, also from a pick that lies on one of them.
TEST_F(CurveIntersections, IteratedPairsMeetOnBothCurves) {
  const float ex = 2 * std::sqrt(0.75f);  // the ellipse (2, 1) at y = 0.5
  const float cx = std::sqrt(5.0f / 3.0f), cy = std::sqrt(0.75f - 1.0f / 6.0f);  // with the circle r 1.5
  const float ee = std::sqrt(0.8f);  // the ellipse (2, 1) on y = x, and with (1, 2)
  const float rr = std::sqrt(1.125f);  // the circle r 1.5 on y = x
  const std::int32_t ell = ellipse(0, 0, 2, 1), tall = ellipse(0, 0, 1, 2);
  const std::int32_t half = line(-5, 0.5f, 5, 0.5f), ring = circle(0, 0, 1.5f), wide = circle(0, 0, 2);
  const std::int32_t at_one = line(-1, 1, 9, 1), vertical_one = line(1, -5, 1, 5);
  const std::int32_t zigzag = string2d({{0, 0}, {2, 2}, {4, 0}}), hook = string2d({{1, -1}, {1, 1}, {5, 1}});
  const std::int32_t flat = string2d({{-1, 1}, {9, 1}});
  const std::int32_t corner = corner_spline(), step = two_span_spline(1, -1, kPi / 2, 3, 0, 4);
  const std::int32_t ridge = make_3d_string({{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}});
  const std::int32_t bar = make_3d_string({{{0, 1, 0}, {4, 1, 0}}});
  const std::int32_t bend = bend_3d();
  struct Case {
    const char* what;
    std::int32_t a, b;
    Pt pick;
    Pt p;  // {NAN, NAN}: the point is checked against both curves only
  } cases[] = {
      {"line, ellipse", half, ell, {1.5f, 0.6f}, {ex, 0.5f}},
      {"ellipse, line", ell, half, {-1.5f, 0.6f}, {-ex, 0.5f}},
      {"circle, ellipse", ring, ell, {1.2f, 0.9f}, {cx, cy}},
      {"ellipse, circle", ell, ring, {-1.2f, -0.9f}, {-cx, -cy}},
      {"ellipse, ellipse", ell, tall, {1, 1}, {ee, ee}},
      {"line, planar spline", at_one, corner, {3.8f, 1.2f}, {4, 1}},
      {"planar spline, line", corner, at_one, {3.8f, 1.2f}, {4, 1}},
      {"circle, planar spline", wide, corner, {1.9f, 0.2f}, {2, 0}},
      {"ellipse, planar spline", ell, corner, {1.8f, 0.3f}, {2, 0}},
      {"planar spline, planar spline", corner, step, {1.2f, 0.3f}, {1, 0}},
      {"planar spline, 2-D string", corner, hook, {1.2f, 0.2f}, {1, 0}},
      {"line, 2-D string", at_one, zigzag, {0.8f, 1.2f}, {1, 1}},
      {"2-D string, line", zigzag, at_one, {3.2f, 1.2f}, {3, 1}},
      {"2-D string, ellipse, the pick on the string", zigzag, ell, {0.8f, 0.8f}, {ee, ee}},
      {"2-D string, 2-D string", zigzag, hook, {1.2f, 1.2f}, {1, 1}},
      {"3-D string, line", ridge, at_one, {3.2f, 1.2f}, {3, 1}},
      {"circle, 3-D string, the pick on the string", ring, ridge, {1, 1}, {rr, rr}},
      {"3-D string, ellipse, the pick on the string", ridge, ell, {1, 1}, {ee, ee}},
      {"3-D string, 3-D string", ridge, bar, {3.2f, 1.2f}, {3, 1}},
      {"line, 3-D spline", vertical_one, bend, {1.2f, 0.3f}, {NAN, NAN}},
      {"3-D spline, ellipse, the pick on the spline", bend, ell, {1.5f, 0.5f}, {NAN, NAN}},
      {"2-D string, 3-D spline", flat, bend, {1.5f, 1.2f}, {NAN, NAN}},
  };
  for (const auto& c : cases) {
    const Solved s = intersect(c.a, c.b, c.pick);
    EXPECT_EQ(s.status, 0) << c.what;
    if (!std::isnan(c.p[0])) {
      EXPECT_NEAR(s.p[0], c.p[0], 1e-4f) << c.what;
      EXPECT_NEAR(s.p[1], c.p[1], 1e-4f) << c.what;
    }
    EXPECT_LT(gap(c.a, s.p), 1e-4f) << c.what;
    EXPECT_LT(gap(c.b, s.p), 1e-4f) << c.what;
  }
}

// Curves that never meet end after the 50 cycles with a substitute point
// and status 1.
TEST_F(CurveIntersections, PairsThatNeverMeetEndWithASubstitute) {
  const std::int32_t ell = ellipse(0, 0, 2, 1), inner = circle(0, 0, 0.5f), high = line(-5, 3, 5, 3);
  const std::int32_t zigzag = string2d({{0, 5}, {2, 7}, {4, 5}});
  struct Case {
    const char* what;
    std::int32_t a, b;
    Pt pick;
  } cases[] = {
      {"line above an ellipse", high, ell, {1, 2}},
      {"circle inside an ellipse", inner, ell, {0.3f, 0.3f}},
      {"ellipse below a string", ell, zigzag, {1, 3}},
  };
  for (const auto& c : cases) {
    const Solved s = intersect(c.a, c.b, c.pick);
    EXPECT_EQ(s.status, 1) << c.what;
    EXPECT_TRUE(std::isfinite(s.p[0]) && std::isfinite(s.p[1])) << c.what;
  }
}

// A circle and a string across it, seen from a point on the circle's axis
// between them: the feet (0, 1) and (0, 0.5) stay put with parallel
// tangents, and the iteration reports a substitute, not an intersection.
// Where the string touches the circle the parallel tangents meet in one
// point: that is the intersection.
TEST_F(CurveIntersections, ParallelTangentsMakeAnIntersectionOnlyWhereTheFeetMeet) {
  const std::int32_t unit = circle(0, 0, 1);
  const std::int32_t across = string2d({{-2, 0.5f}, {2, 0.5f}}), touching = string2d({{-2, 1}, {2, 1}});
  Solved s = intersect(unit, across, {0, 0.75f});
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.p, (Pt{0, 0.75f}));  // the middle of the closest feet
  s = intersect(unit, touching, {0, 1.5f});
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(s.p, (Pt{0, 1}));
  // From aside the feet close in on the touching point until they meet
  // within the tolerance; a touch is found only so closely along the curves.
  s = intersect(unit, touching, {0.3f, 1.2f});
  EXPECT_EQ(s.status, 0);
  EXPECT_NEAR(s.p[0], 0.0f, 0.01f);
  EXPECT_LT(gap(unit, s.p), 1e-4f);
  EXPECT_LT(gap(touching, s.p), 1e-4f);
}

TEST_F(CurveIntersections, AnAbortRequestStopsTheIteration) {
  const std::int32_t ell = ellipse(0, 0, 2, 1), half = line(-5, 0.5f, 5, 0.5f);
  ICNTL.abort_request = 1;
  const Solved s = intersect(half, ell, {1.5f, 0.6f});
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(ICNTL.abort_request, 0);
  EXPECT_EQ(s.p, (Pt{1.5f, 0.6f}));  // no pair of feet yet: the estimate, the pick
}

// The line command's point: candidates from both sides of an arc or a full
// ellipse, tested against its range.
TEST_F(CurveIntersections, PointOfPicksOnArcs) {
  const std::int32_t upper = arc(0, 0, 1, 0, kPi), lower = arc(0, 0, 1, kPi, kTwoPi);
  const std::int32_t across = line(-5, 0.5f, 5, 0.5f);  // meets the upper half twice
  const std::int32_t down = line(0.5f, -5, 0.5f, 5);  // meets each half once
  const std::int32_t inside = line(-0.5f, 0, 0.5f, 0.5f);
  const float h = std::sqrt(0.75f);
  struct Case {
    const char* what;
    std::int32_t a, b;
    Pt pick;
    Pt p;
  } cases[] = {
      // Both ends outside the circle and the nearest point on the arc.
      {"upper half, line across", upper, across, {-0.5f, 0.4f}, {-h, 0.5f}},
      {"upper half, vertical line", upper, down, {0.4f, -0.5f}, {0.5f, h}},
      {"lower half, vertical line", lower, down, {0.4f, 0.5f}, {0.5f, -h}},
      // An end inside the circle: the candidates from angles 0 and pi.
      {"an end inside", upper, inside, {0, 0}, {NAN, NAN}},
      {"a line, then an arc", down, upper, {0.4f, -0.5f}, {0.5f, -h}},
  };
  for (const auto& c : cases) {
    const std::int32_t ids[2] = {c.a, c.b};
    Pt out = {-7, -7};
    intersection_point_of_picks(ids, c.pick.data(), out.data());
    if (!std::isnan(c.p[0])) {
      EXPECT_NEAR(out[0], c.p[0], 1e-5f) << c.what;
      EXPECT_NEAR(out[1], c.p[1], 1e-5f) << c.what;
    } else {
      EXPECT_GE(out[1], 0.0f) << c.what;  // on the upper half
      EXPECT_NEAR(std::hypot(out[0], out[1]), 1.0f, 1e-5f) << c.what;
    }
  }
}

TEST_F(CurveIntersections, PointOfPicksOnAFullEllipse) {
  const std::int32_t ell = ellipse(0, 0, 2, 1), half = line(-5, 0.5f, 5, 0.5f);
  const std::int32_t ids[2] = {ell, half};
  Pt out = {-7, -7};
  intersection_point_of_picks(ids, Pt{1, 1}.data(), out.data());
  EXPECT_NEAR(std::fabs(out[0]), 2 * std::sqrt(0.75f), 1e-4f);
  EXPECT_NEAR(out[1], 0.5f, 1e-4f);
}

}  // namespace
