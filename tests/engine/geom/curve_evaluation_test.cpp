// Curve evaluation of every curve type, and the parameter of the nearest point (evcxt).
//
// Sections: the fixture; evaluation of each curve type; the nearest parameter.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

// ---- The fixture ----------------------------------------------------------

constexpr double kPi = 3.141592653589793;
constexpr float kDeg = static_cast<float>(kPi / 180.0);

using V3 = std::array<float, 3>;

struct Eval {
  V3 point;
  V3 deriv;
};

class CurveEvaluation : public GeomStoreFixture {
 protected:
  Eval eval(std::int32_t n, std::int32_t id, float t) {
    float out[6] = {-99, -99, -99, -99, -99, -99};
    evcur(n, id, t, out);
    return {{out[0], out[1], out[2]}, {out[3], out[4], out[5]}};
  }

  // A planar spline through (0, 0), (2, 0) and (2, 3): chords of 2 and 3,
  // turning from +x to +y, with slopes 0.5 and -0.25 on the first span and
  // 0.2 and 0.1 on the second; depth 4.
  std::int32_t make_spline(float offset = 0.0f) {
    const float q1 = static_cast<float>(kPi / 2);
    std::vector<float> r = {0, 5, 5, 0,  0,    2,    3, 4, offset, 0, 0, 0, 0, 0.5f, -0.25f,  // span 1
                            2, 2, 0, q1, 0.2f, 0.1f,  // span 2
                            5};
    return make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3, 8, 8, 0, 0, 0}, r});
  }

  // A planar spline of two straight spans (slopes 0) from (x0, y0).
  std::int32_t make_straight_spline(std::array<float, 2> p0, float q0, float l0, std::array<float, 2> p1, float q1,
                                    float l1) {
    const float end_x = p1[0] + l1 * std::cos(q1), end_y = p1[1] + l1 * std::sin(q1);
    std::vector<float> r = {0,     l0 + l1, l0 + l1, p0[0], p0[1], end_x, end_y, 0,  0, 0, p0[0],
                            p0[1], q0,      0,       0,     l0,    p1[0], p1[1], q1, 0, 0, l0 + l1};
    return make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3, 4, 4, 0, 0, 0}, r});
  }

  void expect_near(const V3& got, const V3& want, float tol, const char* what) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " [" << i << "]";
  }
};

// ---- Evaluation of each curve type ----------------------------------------

TEST_F(CurveEvaluation, LineTable) {
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 1, 2, 3, 5, 6, 9}});
  struct Case {
    float t;
    V3 point;
  } cases[] = {{0.0f, {1, 2, 3}}, {1.0f, {5, 6, 9}}, {0.5f, {3, 4, 6}}, {-1.0f, {-3, -2, -3}}};
  for (const auto& c : cases) {
    const Eval e = eval(-2, line, c.t);
    EXPECT_EQ(e.point, c.point) << c.t;
    EXPECT_EQ(e.deriv, (V3{4, 4, 6})) << c.t;
  }
}

TEST_F(CurveEvaluation, ArcTable) {
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, 6.2831855f, 1, 2, 7, 3}});
  struct Case {
    float t;
    V3 point, deriv;
  } cases[] = {
      {static_cast<float>(kPi / 2), {1, 5, 7}, {-3, 0, 0}},
      {0.0f, {4, 2, 7}, {0, 3, 0}},
      {static_cast<float>(kPi), {-2, 2, 7}, {0, -3, 0}},
  };
  for (const auto& c : cases) {
    const Eval e = eval(-2, arc, c.t);
    expect_near(e.point, c.point, 1e-6f, "point");
    expect_near(e.deriv, c.deriv, 1e-6f, "derivative");
  }
}

TEST_F(CurveEvaluation, UprightCircleTurnsAboutItsAxis) {
  // Centre (1, 2), depth 7, radius 3, turned about the view's x axis
  // (words 6-7 = (0, 1) give the axis (1, 0)), phase 0.
  const std::int32_t circle = make_curve({TYPE_ARC, ARC_UPRIGHT, 0, {}, {0, 6.2831855f, 1, 2, 7, 3, 0, 1, 0, 0}});
  Eval e = eval(-2, circle, 0.0f);  // on the axis: stays
  expect_near(e.point, {4, 2, 7}, 1e-6f, "point at 0");
  expect_near(e.deriv, {0, 0, 3}, 1e-6f, "derivative at 0");
  e = eval(-2, circle, static_cast<float>(kPi / 2));  // off the axis: stands up
  expect_near(e.point, {1, 2, 10}, 1e-5f, "point at pi/2");
  expect_near(e.deriv, {-3, 0, 0}, 1e-5f, "derivative at pi/2");
}

TEST_F(CurveEvaluation, ConicTable) {
  struct Case {
    std::int32_t kind;
    float a, b, q;  // turn of the local axes
    float t;
    V3 point, deriv;
    float tol;
  } cases[] = {
      {CONIC_PARABOLA, 2, 0, 0, 2, {2, 2, 0}, {2, 1, 0}, 0},
      {CONIC_PARABOLA, 2, 0, static_cast<float>(kPi / 2), 2, {-2, 2, 0}, {-1, 2, 0}, 1e-6f},
      {CONIC_ELLIPSE, 2, 1, 0, 0, {2, 0, 0}, {0, 0.004f, 0}, 1e-5f},
      {CONIC_ELLIPSE, 2, 1, 0, static_cast<float>(kPi / 2), {0, 1, 0}, {-0.002f, 0, 0}, 1e-4f},
      {CONIC_HYPERBOLA, 1, 1, 0, 0, {1, 0, 0}, {0, 1, 0}, 1e-6f},
  };
  for (const auto& c : cases) {
    const float sn = std::sin(c.q), cs = std::cos(c.q);
    const std::int32_t conic = make_curve({TYPE_CONIC, 0, 0, {c.kind}, {-1, 1, 0, 0, 0, 0, 0, 0, 0, c.a, c.b, sn, cs}});
    const Eval e = eval(-2, conic, c.t);
    expect_near(e.point, c.point, c.tol, "point");
    expect_near(e.deriv, c.deriv, c.tol, "derivative");

    // The single-precision twin agrees.
    CMDSTA.evaluation[EVAL_PARAM] = c.t;
    const std::int32_t request[2] = {-2, conic};
    eval_conic_point_f(request);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(CMDSTA.evaluation[EVAL_POINT + i], e.point[static_cast<std::size_t>(i)], 1e-4f);
  }
}

TEST_F(CurveEvaluation, PlanarSplineLayout) {
  eu04(make_spline());
  EXPECT_EQ(ENTHDR.real_count, 22);
  EXPECT_EQ(ENTHDR.int_count, 6);
  EXPECT_EQ(planar_spline_real_words(3), 22);
  EXPECT_EQ(planar_spline_point_count(), 3);
}

TEST_F(CurveEvaluation, PlanarSplineTable) {
  const std::int32_t spline = make_spline();
  struct Case {
    std::int32_t n;
    float t;
    V3 point, deriv;
  } cases[] = {
      {-2, 0.0f, {0, 0, 4}, {1, 0.5f, 0}},
      {-2, 1.0f, {1, 0.1875f, 4}, {1, -0.0625f, 0}},  // mid-span: h = 0.5 - 0.375 + 0.0625
      {-2, 2.0f, {2, 0, 4}, {-0.2f, 1, 0}},  // an interior knot starts the next span
      {2, 1.999999f, {2, 0, 4}, {1, -0.25f, 0}},  // just before it: the first span's end
      {-2, 5.0f, {2, 3, 4}, {-0.1f, 1, 0}},
      {-2, 5.5f, {1.9125f, 3.5f, 4}, {-0.2583333f, 1, 0}},  // beyond the last knot: the last span
      {2, 6.0f, {1.7333333f, 4, 4}, {-0.4666667f, 1, 0}},  // up to the last knot + 1 with the set-up kept
  };
  for (const auto& c : cases) {
    const Eval e = eval(c.n, spline, c.t);
    expect_near(e.point, c.point, 2e-4f, "point");
    expect_near(e.deriv, c.deriv, 2e-4f, "derivative");
  }
}

TEST_F(CurveEvaluation, PlanarSplineOrderAndTwin) {
  const std::int32_t spline = make_spline();
  // Order -1 gives the point only: the set-up clears the derivative words.
  Eval e = eval(-1, spline, 1.0f);
  EXPECT_EQ(e.point, (V3{1, 0.1875f, 4}));
  EXPECT_EQ(CMDSTA.evaluation[EVAL_DERIV], 0.0f);
  // Order 0 is no set-up for the planar spline, and copies nothing.
  float out[6] = {7, 7, 7, 7, 7, 7};
  evcur(0, spline, 2.5f, out);
  EXPECT_EQ(out[0], 7.0f);
  EXPECT_NEAR(CMDSTA.evaluation[EVAL_POINT + 1], 0.5f, 1e-6f);

  CMDSTA.evaluation[EVAL_PARAM] = 1.0f;
  const std::int32_t request[2] = {-2, spline};
  eval_planar_spline_f(request);
  EXPECT_FLOAT_EQ(CMDSTA.evaluation[EVAL_POINT], 1.0f);
  EXPECT_FLOAT_EQ(CMDSTA.evaluation[EVAL_POINT + 1], 0.1875f);
  EXPECT_FLOAT_EQ(CMDSTA.evaluation[EVAL_DERIV + 1], -0.0625f);
}

TEST_F(CurveEvaluation, PlanarSplineWithOffsetMovesLeft) {
  const std::int32_t spline = make_spline(0.5f);
  const Eval e = eval(-2, spline, 1.0f);
  const double len = std::sqrt(1.0 + 0.0625 * 0.0625);
  expect_near(e.point, {static_cast<float>(1 + 0.5 * 0.0625 / len), static_cast<float>(0.1875 + 0.5 / len), 4}, 1e-6f,
              "point");
}

TEST_F(CurveEvaluation, CompositeWithReversedMemberAndAnotherView) {
  // A line stored from (1, 0, 0) to (3, 0, 0) but run backwards, then an arc
  // of the front view from (1, 0, 0) to (0, 0, 1) in model coordinates.
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 1, 0, 0, 3, 0, 0}});
  const float quarter = static_cast<float>(kPi / 2);
  const std::int32_t arc = make_curve({TYPE_ARC, 0, front_, {}, {0, quarter, 10, 20, 30, 1}});
  const float total = 1.0f + quarter;
  const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {2, -line, arc}, {0, total, 1, total}});
  const float s = static_cast<float>(std::sqrt(0.5));
  struct Case {
    float t;
    V3 point, deriv;
  } cases[] = {
      {0.0f, {3, 0, 0}, {-2, 0, 0}},  // the backwards member's end, against its direction
      {0.25f, {2.5f, 0, 0}, {-2, 0, 0}},
      {1.0f, {1, 0, 0}, {-2, 0, 0}},
      {1.0f + quarter / 2, {s, 0, s}, {-s, 0, s}},  // mapped from the front view
      {total, {0, 0, 1}, {-1, 0, 0}},
  };
  for (const auto& c : cases) {
    const Eval e = eval(-2, composite, c.t);
    expect_near(e.point, c.point, 1e-5f, "point");
    expect_near(e.deriv, c.deriv, 1e-5f, "derivative");
    EXPECT_EQ(CMDSTA.evaluation[EVAL_PARAM], c.t);  // given back
  }
}

TEST_F(CurveEvaluation, TwoDimensionalStringTable) {
  const std::int32_t string = make_curve({TYPE_2D_STRING, 0, 0, {4}, {1, 4, 2, 0, 0, 1, 0, 1, 1, 3, 1}});
  struct Case {
    float t;
    V3 point, deriv;
  } cases[] = {
      {1.0f, {0, 0, 2}, {1, 0, 0}},     {2.5f, {1, 0.5f, 2}, {0, 1, 0}},
      {4.0f, {3, 1, 2}, {1, 0, 0}},     {7.0f, {9, 1, 2}, {1, 0, 0}},  // segment 3 at fraction 4
      {0.5f, {-0.5f, 0, 2}, {1, 0, 0}},  // segment 1 at fraction -0.5
  };
  for (const auto& c : cases) {
    const Eval e = eval(-2, string, c.t);
    EXPECT_EQ(e.point, c.point) << c.t;
    EXPECT_EQ(e.deriv, c.deriv) << c.t;
  }
  // A segment without length has the derivative (1, 0, 0).
  const std::int32_t dot = make_curve({TYPE_2D_STRING, 0, 0, {2}, {1, 2, 0, 5, 5, 5, 5}});
  EXPECT_EQ(eval(-2, dot, 1.5f).deriv, (V3{1, 0, 0}));
}

TEST_F(CurveEvaluation, ThreeDimensionalStringTable) {
  const std::int32_t straight = make_3d_string({{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}});
  const std::int32_t bent = make_3d_string({{{0, 0, 0}, {1, 0, 0}}, {{1, 1, 0}}});
  const float r = static_cast<float>(std::sqrt(0.5));
  const float d = 0.5f * r;
  struct Case {
    std::int32_t id;
    float t;
    V3 point, deriv;
  } cases[] = {
      {straight, 2.5f, {1.5f, 0, 0}, {1, 0, 0}},  // point 2 (ties go down), s = 0.5: the mid-chord
      {straight, 1.0f, {0, 0, 0}, {1, 0, 0}},
      {straight, 4.0f, {3, 0, 0}, {1, 0, 0}},
      {bent, 2.0f, {1, 0, 0}, {r, r, 0}},
      {bent, 1.5f, {0.5f, 0, 0}, {0.5f, 0, 0}},
      {bent, 2.5f, {1.25f, 0.25f, 0}, {r + d, r - d, 0}},  // across the two records
  };
  for (const auto& c : cases) {
    const Eval e = eval(-2, c.id, c.t);
    expect_near(e.point, c.point, 1e-6f, "point");
    expect_near(e.deriv, c.deriv, 1e-6f, "derivative");
  }
}

TEST_F(CurveEvaluation, ThreeDimensionalSplineWithKnotDerivatives) {
  // Knots 0 and 2: (0, 0, 0) with derivative (2, 0, 0), (2, 2, 0) with (0, 2, 0).
  const std::int32_t spline = make_curve(
      {TYPE_3D_SPLINE, SPLINE3D_KNOTS_WITH_DERIVATIVES, 0, {2}, {0, 2, 0, 0, 0, 0, 2, 0, 0, 2, 2, 2, 0, 0, 2, 0}});
  struct Case {
    std::int32_t n;
    float t;
    V3 point, deriv;
    float tol;
  } cases[] = {
      {-2, 0.0f, {0, 0, 0}, {2, 0, 0}, 0},  // the stored derivative at a knot
      {2, 2.0f, {2, 2, 0}, {0, 2, 0}, 0},
      {2, 1.0f, {1.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, 0.02f},  // half the derivative between knots
      {-2, 3.0f, {1.5f, 4.5f, 0}, {-0.5f, 1.5f, 0}, 0.05f},  // outside the range: the last cubic goes on
  };
  for (const auto& c : cases) {
    const Eval e = eval(c.n, spline, c.t);
    expect_near(e.point, c.point, 1e-5f, "point");
    expect_near(e.deriv, c.deriv, c.tol, "derivative");
  }
}

TEST_F(CurveEvaluation, ThreeDimensionalSplineFromPlanAndElevation) {
  const float up = static_cast<float>(kPi / 2);
  const std::int32_t plan = make_straight_spline({0, 0}, 0, 4, {4, 0}, up, 3);
  const float rise = std::atan2(2.0f, 4.0f), l0 = std::sqrt(20.0f);
  const std::int32_t elevation = make_straight_spline({0, 0}, rise, l0, {4, 2}, 0, 3);
  const std::int32_t spline = make_curve({TYPE_3D_SPLINE, 1, 0, {0, plan, elevation, 3}, {0, 2, 0, 1, 2}});
  struct Case {
    float t;
    V3 point;
    float param_after;
  } cases[] = {
      {0.5f, {2, 0, 1}, 0.5f},
      {1.5f, {4, 1.5f, 2}, 1.5f},
      {3.0f, {4, 3, 2}, 2.0f},  // held within the range, and the held value written back
  };
  for (const auto& c : cases) {
    const Eval e = eval(-2, spline, c.t);
    expect_near(e.point, c.point, 1e-5f, "point");
    EXPECT_EQ(CMDSTA.evaluation[EVAL_PARAM], c.param_after);
  }
}

TEST_F(CurveEvaluation, CentreMarkArms) {
  CMDSTA.witness_extension = 0.25f;
  const std::int32_t mark = make_curve({TYPE_CENTRE_MARK, 0, 0, {}, {1, 2, 3, 0.5f, 0, 0}});
  const std::int32_t turned = make_curve({TYPE_CENTRE_MARK, 0, 0, {}, {1, 2, 3, 0.5f, 90 * kDeg, 0}});
  const std::int32_t short_mark = make_curve({TYPE_CENTRE_MARK, 0, 0, {}, {1, 2, 3, 0.5f, 90 * kDeg}});
  struct Case {
    std::int32_t id;
    float t;
    V3 point;
  } cases[] = {
      {mark, 0, {2.75f, 3, 1}},    {mark, 1, {2, 3.75f, 1}},   {mark, 2, {1.25f, 3, 1}},       {mark, 3, {2, 2.25f, 1}},
      {mark, 0.5f, {2, 2.25f, 1}}, {turned, 0, {2, 3.75f, 1}}, {short_mark, 0, {2.75f, 3, 1}},  // five words: no angle
  };
  for (const auto& c : cases) {
    const Eval e = eval(-2, c.id, c.t);
    expect_near(e.point, c.point, 1e-6f, "point");
    EXPECT_EQ(e.deriv, (V3{1, 1, 1}));
  }
}

TEST_F(CurveEvaluation, PointsOtherTypesAndOrders) {
  const std::int32_t point = make_point();
  Eval e = eval(2, point, 0.3f);
  EXPECT_EQ(e.point, (V3{1, 2, 3}));
  EXPECT_EQ(e.deriv, (V3{1, 1, 1}));

  // Type 7: the evaluation words keep what they held.
  const std::int32_t none = make_curve({TYPE_NO_GEOMETRY, 0, 0, {}, {5, 5, 5}});
  e = eval(2, none, 0.0f);
  EXPECT_EQ(e.point, (V3{1, 2, 3}));
  EXPECT_EQ(e.deriv, (V3{1, 1, 1}));

  // n = 0 evaluates, but copies nothing.
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 2, 0, 0}});
  float out[6] = {7, 7, 7, 7, 7, 7};
  evcur(0, line, 0.5f, out);
  EXPECT_EQ(out[0], 7.0f);
  EXPECT_EQ(CMDSTA.evaluation[EVAL_POINT], 1.0f);
  // n = 1 copies the point only.
  evcur(1, line, 1.0f, out);
  EXPECT_EQ(out[0], 2.0f);
  EXPECT_EQ(out[3], 7.0f);
}

TEST_F(CurveEvaluation, DamagedCountsStayWithinTheEntity) {
  // Counts that claim more than the data holds are held to the data.
  const std::int32_t string = make_curve({TYPE_2D_STRING, 0, 0, {50}, {1, 50, 0, 0, 0, 1, 0}});
  EXPECT_EQ(eval(-2, string, 10.0f).point, (V3{9, 0, 0}));
  const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {10, make_point()}, {0, 1, 1}});
  // Its one member, a point, goes to the line worker: words 2-4 less 5-7.
  EXPECT_EQ(eval(-2, composite, 5.0f).deriv, (V3{-3, 0, 0}));
  const std::int32_t string3d = make_curve({TYPE_3D_STRING, 0, 0, {100, make_point_record({{1, 2, 3}})}, {1, 1}});
  EXPECT_EQ(eval(-2, string3d, 7.0f).point, (V3{1, 2, 3}));
  // A record whose layout code would not step from point to point.
  const std::int32_t record = make_curve({TYPE_POINT_RECORD, 1, 0, {0, 2, 1}, {1, 1, 1, 2, 2, 2}});
  const std::int32_t stepped = make_curve({TYPE_3D_STRING, 0, 0, {1, record}, {1, 2}});
  EXPECT_EQ(eval(-2, stepped, 2.0f).point, (V3{2, 2, 2}));

  // A planar spline claiming 40 points, and one with its knots out of order.
  std::vector<float> r = {0, 5, 5, 0, 0, 2, 3, 4, 0, 0, 0, 0, 0, 0.5f, -0.25f, 2, 2, 0, 1.5707964f, 0.2f, 0.1f, 5};
  const std::int32_t many = make_curve({TYPE_PLANAR_SPLINE, 0, 0, {40, 8, 8, 0, 0, 0}, r});
  EXPECT_EQ(eval(-2, many, 1.0f).point, (V3{1, 0.1875f, 4}));
  r[15] = 9;  // the second knot beyond the last one
  r[21] = -1;  // and the closing knot before the first
  const std::int32_t shuffled = make_curve({TYPE_PLANAR_SPLINE, 0, 0, {3, 8, 8, 0, 0, 0}, r});
  for (const float t : {-2.0f, 1.0f, 4.0f, 12.0f}) {
    const Eval e = eval(-2, shuffled, t);
    EXPECT_TRUE(std::isfinite(e.point[0]) && std::isfinite(e.point[1])) << t;
  }
}

// ---- Nearest parameter -------------------------------------------------------------

class NearestParameter : public CurveEvaluation {
 protected:
  std::pair<float, std::int32_t> nearest(std::int32_t id, float x, float y) {
    const std::int32_t request[2] = {1, id};
    const float p[2] = {x, y};
    float t = -99;
    std::int32_t flag = 0;
    evcxt(request, p, t, flag);
    return {t, flag};
  }
};

TEST_F(NearestParameter, ArcAcrossTheFullTurn) {
  // An arc from 350 to 370 degrees; points at 5 and 90 degrees.
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {350 * kDeg, 370 * kDeg, 0, 0, 0, 1}});
  auto [t, flag] = nearest(arc, std::cos(5 * kDeg), std::sin(5 * kDeg));
  EXPECT_NEAR(t, 365 * kDeg, 1e-5f);
  EXPECT_EQ(flag, 1);
  EXPECT_NEAR(CMDSTA.evaluation[EVAL_POINT], std::cos(5 * kDeg), 1e-5f);
  EXPECT_EQ(CMDSTA.evaluation[EVAL_PARAM], t);

  std::tie(t, flag) = nearest(arc, 0, 2);
  EXPECT_NEAR(t, 450 * kDeg, 1e-5f);
  EXPECT_EQ(flag, -1);
}

TEST_F(NearestParameter, CurveTable) {
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 10, 0, 0}});
  const std::int32_t string2d = make_curve({TYPE_2D_STRING, 0, 0, {3}, {1, 3, 0, 0, 0, 4, 0, 4, 4}});
  const std::int32_t string3d = make_3d_string({{{0, 0, 0}, {2, 0, 0}}, {{2, 2, 0}, {4, 2, 0}}});
  const std::int32_t spline = make_spline();
  const std::int32_t spline3d = make_curve(
      {TYPE_3D_SPLINE, SPLINE3D_KNOTS_WITH_DERIVATIVES, 0, {2}, {0, 2, 0, 0, 0, 0, 2, 0, 0, 2, 2, 2, 0, 0, 2, 0}});
  const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {1, line}, {0, 1, 1}});
  struct Case {
    const char* what;
    std::int32_t id;
    float x, y, t;
    std::int32_t flag;
  } cases[] = {
      {"line", line, 3, 5, 0.3f, 1},
      {"line before its start", line, -5, 1, -0.5f, -1},
      {"2-D string", string2d, 2, 1, 1.5f, 1},
      {"2-D string, no foot on a segment", string2d, 5, 5, 0.0f, -1},
      {"3-D string", string3d, 2.5f, 1.8f, 3.25f, 1},
      {"planar spline", spline, 1, 0.3f, 1.0f, 1},
      {"3-D spline", spline3d, 1.5f, 0.5f, 1.0f, 1},
      {"composite", composite, 0.5f, 0, 0.0f, -1},
  };
  for (const auto& c : cases) {
    auto [t, flag] = nearest(c.id, c.x, c.y);
    EXPECT_NEAR(t, c.t, 1e-5f) << c.what;
    EXPECT_EQ(flag, c.flag) << c.what;
  }
}

TEST_F(NearestParameter, LeavesTheCurveEvaluatedThere) {
  const std::int32_t string3d = make_3d_string({{{0, 0, 0}, {2, 0, 0}}, {{2, 2, 0}, {4, 2, 0}}});
  nearest(string3d, 2.5f, 1.8f);
  const V3 p{CMDSTA.evaluation[EVAL_POINT], CMDSTA.evaluation[EVAL_POINT + 1], CMDSTA.evaluation[EVAL_POINT + 2]};
  expect_near(p, {2.25f, 2.25f, 0}, 1e-6f, "3-D string at 3.25");

  const std::int32_t spline3d = make_curve(
      {TYPE_3D_SPLINE, SPLINE3D_KNOTS_WITH_DERIVATIVES, 0, {2}, {0, 2, 0, 0, 0, 0, 2, 0, 0, 2, 2, 2, 0, 0, 2, 0}});
  nearest(spline3d, 1.5f, 0.5f);
  EXPECT_NEAR(CMDSTA.evaluation[EVAL_POINT], 1.5f, 1e-6f);
  EXPECT_NEAR(CMDSTA.evaluation[EVAL_POINT + 1], 0.5f, 1e-6f);
}

TEST_F(NearestParameter, UnboundedLineIsEvaluatedOnItsOwnPoints) {
  // The current viewport shows view x and y from 0 to 20 once inset: the
  // unbounded line runs from (0, 0) to (20, 0) there.
  const float pixel_to_view[4] = {0.1f, -0.2f, 0.1f, -0.2f};
  std::copy(pixel_to_view, pixel_to_view + 4, VIEWST.pixel_to_view);
  const std::int32_t entry[5] = {top_, 0, 0, 204, 204};
  std::copy(entry, entry + 5, VIEWST.view_table);
  VIEWST.active_slot = 1;
  const std::int32_t line = make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 10, 0, 0}, true});
  auto [t, flag] = nearest(line, 15, 3);
  EXPECT_NEAR(t, 0.75f, 1e-6f);
  EXPECT_EQ(flag, 1);
  EXPECT_NEAR(CMDSTA.evaluation[EVAL_POINT], 15.0f, 1e-5f);
  EXPECT_NEAR(CMDSTA.evaluation[EVAL_DERIV], 20.0f, 1e-5f);
}

}  // namespace
