// The conic engine: the stored form of an ellipse, parabola or hyperbola
// from its definition, and the general conic reduced to one of them.
//
// Sections: the general conic; the points and segment count; the engine on
// the work areas.
#include "engine/construct/conic_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/geom/vector_math.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float TWO_PI = 6.283185f;
constexpr float PI_LESS = 3.1415925f;
constexpr float HALF_PI = 1.5707964f;
constexpr float PI = 3.1415927f;
constexpr float DEGREE = 0.017453292f;
constexpr double DEGREE_D = M_PI / 180.0;
constexpr float SEGMENT_FACTOR = 8.333333519597852f;

// What the reduction of a general conic or the definition gives the shared
// steps.
struct Shape {
  std::int32_t kind = 0;
  float range[2] = {};  // degrees (ellipse, hyperbola) or y values (parabola)
  float a = 0, b = 0;  // semi-axes; parabola: a = 4 x focal length
  float phi = 0;  // rotation, radians
  float centre[2] = {};
  bool range_in_radians = false;  // t0 and t1 already set (a general ellipse or hyperbola)
  float t[2] = {};
};

// A sine and cosine with the exact axis directions snapped.
void snapped(float phi, float& c, float& s) {
  c = std::cos(phi);
  s = std::sin(phi);
  if (c == 1.0f || c == -1.0f) s = 0.0f;
  if (s == 1.0f || s == -1.0f) c = 0.0f;
}

// ---- The general conic ----

// A central conic (ellipse or hyperbola) A1 x^2 + C1 y^2 + D1 x + E1 y + F in
// the frame turned by (c, s): its centre turned back into `centre`; the
// value is G, the constant once the squares are completed.
float centre_and_constant(float A1, float C1, float D1, float E1, float F, float c, float s, float centre[2]) {
  const float u = -D1 / (2.0f * A1), v = -E1 / (2.0f * C1);
  centre[0] = u * c - v * s;
  centre[1] = u * s + v * c;
  return D1 * D1 / (4.0f * A1) - F + E1 * E1 / (4.0f * C1);
}

// The kind and the sweep of a general ellipse or hyperbola: its range in
// degrees and the parameters t0 and t1 already in radians.
void set_sweep(Shape& shape, std::int32_t kind, float from, float to, float t0, float t1) {
  shape.kind = kind;
  shape.range[0] = from;
  shape.range[1] = to;
  shape.range_in_radians = true;
  shape.t[0] = t0;
  shape.t[1] = t1;
}

bool reduce_general(const float (&w)[14], Shape& shape, std::int32_t& branch_fixed) {
  const float A = w[0], B = w[1], C = w[2], D = w[3], E = w[4], F = w[5];
  const float delta = A * C - B * B / 4.0f;
  const float big_delta = A * (C * F - E * E / 4.0f) - B / 2.0f * (B / 2.0f * F - E / 2.0f * D / 2.0f) +
                          D / 2.0f * (B / 2.0f * E / 2.0f - C * D / 2.0f);
  if (big_delta == 0.0f || (big_delta > 0.0f && delta > 0.0f)) return false;
  const float d = A - C;
  float phi = 0.0f;
  if (d != 0.0f || B != 0.0f) phi = at2pi(std::fabs(B), std::fabs(d)) / 2.0f;
  if (d > 0.0f && B < 0.0f)
    phi = TWO_PI - phi;
  else if (d == 0.0f && B < 0.0f)
    phi = TWO_PI - phi;
  else if (d < 0.0f && B <= 0.0f)
    phi = phi + PI_LESS;
  else if (d < 0.0f && B > 0.0f)
    phi = PI_LESS - phi;
  const float c = std::cos(phi), s = std::sin(phi);
  const float A1 = A * c * c + B * s * c + C * s * s;
  const float C1 = C * c * c + A * s * s - B * s * c;
  const float D1 = D * c + E * s;
  const float E1 = E * c - D * s;
  if (delta > 0.0f) {
    if (A1 == 0.0f || C1 == 0.0f) return false;
    const float G = centre_and_constant(A1, C1, D1, E1, F, c, s, shape.centre);
    shape.a = std::sqrt(std::fabs(G / A1));
    shape.b = std::sqrt(std::fabs(G / C1));
    if (shape.b > shape.a) {
      std::swap(shape.a, shape.b);
      phi += HALF_PI;
    }
    set_sweep(shape, CONIC_ELLIPSE, 0.0f, 360.0f, 0.0f, 6.2831855f);
  } else if (delta == 0.0f) {
    if (A1 == 0.0f && C1 == 0.0f) return false;
    // The squared term is in x' when C1 is 0, in y' otherwise: the vertex is
    // found the same way on either, the two axes changing places.
    const bool squared_x = C1 == 0.0f;
    const float quadratic = squared_x ? A1 : C1;
    const float at = -(squared_x ? D1 : E1) / (2.0f * quadratic);
    const float k = (squared_x ? E1 : D1) / quadratic;
    if (k == 0.0f) return false;
    const float along = (at * at - F / quadratic) / k;
    const float x = squared_x ? at : along, y = squared_x ? along : at;
    shape.centre[0] = x * c - y * s;
    shape.centre[1] = x * s + y * c;
    if (squared_x) phi += HALF_PI;
    const float p = -k / 4.0f;
    if (p < 0.0f) phi += PI;
    shape.kind = CONIC_PARABOLA;
    shape.a = std::fabs(p);  // the focal length until the shared step
    shape.b = 0.0f;
    shape.range[0] = -1.0f;
    shape.range[1] = 1.0f;
  } else {
    if (A1 == 0.0f || C1 == 0.0f) return false;
    const float G = centre_and_constant(A1, C1, D1, E1, F, c, s, shape.centre);
    const float p = G / A1, q = G / C1;
    shape.a = std::sqrt(std::fabs(p));
    shape.b = std::sqrt(std::fabs(q));
    if ((G > 0.0f && A1 < 0.0f) || (G < 0.0f && A1 > 0.0f)) {
      phi += HALF_PI;
      shape.a = std::sqrt(std::fabs(q));
      shape.b = std::sqrt(std::fabs(p));
    }
    set_sweep(shape, CONIC_HYPERBOLA, 315.0f, 405.0f, 5.497787f, 7.0685835f);
    branch_fixed = 1;
  }
  shape.phi = phi;
  return true;
}

// ---- The points and segment count ----

// tan t with the cosine kept at least 1e-6 in magnitude.
float guarded_tan(float t, float& cosine) {
  cosine = std::cos(t);
  if (std::fabs(cosine) < 1e-6f) cosine = cosine < 0.0f ? -1e-6f : 1e-6f;
  return std::sin(t) / cosine;
}

std::int32_t segment_count(float sigma, float range0, float range1) {
  float n = sigma + 2.0f;
  const float m = (range1 - range0) * 20.0f * 0.5f / PI;
  if (!std::isfinite(n)) n = 2.0f;
  if (n < m) n = m;
  n = std::clamp(n, 2.0f, static_cast<float>(CONIC_MOST_SEGMENTS));
  return static_cast<std::int32_t>(n);
}

}  // namespace

std::int32_t conic_arc_segments(float t0, float t1, float a, float b, float units_scale) {
  const float sigma =
      (t1 - t0) * (a * a - b * b) / (a * a) * SEGMENT_FACTOR * std::sqrt(std::fabs(b * b / a) * units_scale);
  return segment_count(sigma, t0, t1);
}

ConicBuild build_conic(std::int32_t kind, const float (&w)[14], std::int32_t branch_fixed, float units_scale) {
  ConicBuild out;
  out.branch_fixed = branch_fixed;
  Shape shape;
  if (kind == CONIC_GENERAL) {
    if (!reduce_general(w, shape, out.branch_fixed)) return out;
  } else if (kind == CONIC_ELLIPSE || kind == CONIC_PARABOLA || kind == CONIC_HYPERBOLA) {
    shape.kind = kind;
    shape.range[0] = w[0];
    shape.range[1] = w[1];
    shape.a = w[2];
    shape.b = w[3];
    shape.phi = w[4] * DEGREE;
    shape.centre[0] = w[8];
    shape.centre[1] = w[9];
  } else {
    return out;
  }
  float c = 0, s = 0;
  snapped(shape.phi, c, s);
  if (!shape.range_in_radians) {
    shape.t[0] = shape.range[0] * DEGREE;
    shape.t[1] = shape.range[1] * DEGREE;
  }
  float a = shape.a, b = shape.b;
  float range0 = shape.range[0], range1 = shape.range[1];
  float start[2] = {}, end[2] = {};
  switch (shape.kind) {
    case CONIC_ELLIPSE: {
      if (!(a > 0.0f) || !(b > 0.0f)) return out;  // no axes: nothing to store
      const float ratio = b * b / (a * a);
      for (int k = 0; k < 2; ++k) {
        float cosine = 0.0f;
        const float tn = guarded_tan(shape.t[k], cosine);
        const float r = b / std::sqrt(tn * tn + ratio);
        const float x = std::copysign(r, cosine);
        float* p = k == 0 ? start : end;
        p[0] = x;
        p[1] = tn * x;
      }
      range0 = shape.t[0];
      range1 = shape.t[1];
      out.segments = conic_arc_segments(range0, range1, a, b, units_scale);
      break;
    }
    case CONIC_PARABOLA: {
      if (!(a >= 0.001f)) return out;  // focal length too short
      a = 4.0f * a;
      b = 0.0f;
      start[0] = range0 * range0 / a;
      start[1] = range0;
      end[0] = range1 * range1 / a;
      end[1] = range1;
      out.segments =
          segment_count(std::sqrt(units_scale * a * 0.5f) * (range1 - range0) * SEGMENT_FACTOR, range0, range1);
      break;
    }
    default: {  // hyperbola
      if (!(a > 0.0f) || !(b > 0.0f)) return out;
      if (out.branch_fixed != 1) {
        const float x6 = w[5], y6 = w[6];
        const float cx = shape.centre[0], cy = shape.centre[1];
        if (std::fabs(cx - c - x6) + std::fabs(cy - s - y6) <= std::fabs(cx + c - x6) + std::fabs(cy + s - y6)) a = -a;
      }
      range0 = shape.t[0];
      range1 = shape.t[1];
      out.segments = conic_arc_segments(range0, range1, a, b, units_scale);
      for (int k = 0; k < 2; ++k) {
        float cosine = 0.0f;
        const float tn = guarded_tan(shape.t[k], cosine);
        float* p = k == 0 ? start : end;
        p[0] = a / cosine;
        p[1] = b * tn;
      }
      break;
    }
  }
  const float cx = shape.centre[0], cy = shape.centre[1];
  out.words[0] = range0;
  out.words[1] = range1;
  out.words[2] = w[13];
  out.words[3] = start[0] * c - start[1] * s + cx;
  out.words[4] = start[0] * s + start[1] * c + cy;
  out.words[5] = end[0] * c - end[1] * s + cx;
  out.words[6] = end[0] * s + end[1] * c + cy;
  out.words[7] = cx;
  out.words[8] = cy;
  out.words[9] = a;
  out.words[10] = b;
  out.words[11] = s;
  out.words[12] = c;
  out.kind = shape.kind;
  out.result = CONIC_BUILT;
  return out;
}

// ---- The image of an ellipse ----

namespace {

// The eccentric angle of the point at polar angle t in the ellipse's own
// axes, and back.
double eccentric_of(double t, double a, double b) { return std::atan2(a * std::sin(t), b * std::cos(t)); }
double polar_of(double e, double a, double b) { return std::atan2(b * std::sin(e), a * std::cos(e)); }

// `to` moved by whole turns to lie within half a turn of `from` + `sweep`.
double follow(double to, double from, double sweep) {
  constexpr double TURN = 2.0 * M_PI;
  return to + TURN * std::round((from + sweep - to) / TURN);
}

}  // namespace

ConicBuild ellipse_image(const EllipseArc& e, const double (&m)[4], const double (&d)[2], float units_scale) {
  constexpr double TURN = 2.0 * M_PI;
  const double a = e.a, b = e.b;
  if (!(a > 0.0) || !(b > 0.0)) return {};
  // The curve is c + A (cos s, sin s) in its eccentric angle s, A's columns
  // a u and b v; its image c' + M A (cos s, sin s). M A = R(phi) diag(p, q)
  // R(theta) gives the image's axes: p along phi, |q| across, and the angle
  // s + theta (or its negative when q < 0, the map turning it over).
  const double ux = e.cos, uy = e.sin;
  const double A[4] = {a * ux, -b * uy, a * uy, b * ux};
  const double P = m[0] * A[0] + m[1] * A[2], Q = m[0] * A[1] + m[1] * A[3];
  const double R = m[2] * A[0] + m[3] * A[2], S = m[2] * A[1] + m[3] * A[3];
  const double E = (P + S) / 2, F = (P - S) / 2, G = (R + Q) / 2, H = (R - Q) / 2;
  const double big = std::hypot(E, H), small = std::hypot(F, G);
  const double p = big + small, q = big - small;
  const double a1 = std::atan2(G, F), a2 = std::atan2(H, E);
  const double theta = (a2 - a1) / 2, phi = (a2 + a1) / 2;
  const double na = p, nb = std::fabs(q);
  if (!(nb > 1e-9 * na)) return {};
  const bool whole = static_cast<double>(e.t1) - e.t0 >= TURN - 1e-5;
  double s0 = eccentric_of(e.t0, a, b);
  double s1 = follow(eccentric_of(e.t1, a, b), s0, static_cast<double>(e.t1) - e.t0);
  s0 += theta, s1 += theta;
  if (q < 0.0) {
    const double from = -s1, to = -s0;
    s0 = from, s1 = to;
  }
  double t0 = polar_of(s0, na, nb);
  if (t0 < 0.0) t0 += TURN;
  const double t1 = whole ? t0 + TURN : follow(polar_of(s1, na, nb), t0, s1 - s0);
  float definition[14] = {};
  definition[0] = static_cast<float>(t0 / DEGREE_D);
  definition[1] = static_cast<float>(t1 / DEGREE_D);
  definition[2] = static_cast<float>(na);
  definition[3] = static_cast<float>(nb);
  definition[4] = static_cast<float>(phi / DEGREE_D);
  definition[8] = static_cast<float>(m[0] * e.centre[0] + m[1] * e.centre[1] + d[0]);
  definition[9] = static_cast<float>(m[2] * e.centre[0] + m[3] * e.centre[1] + d[1]);
  definition[13] = e.depth;
  return build_conic(CONIC_ELLIPSE, definition, 0, units_scale);
}

// ---- The engine on the work areas ----

void build_conic_entity(std::int32_t branch_fixed) {
  CONWRK.saved_view = VIEWST.current_view;
  float definition[14];
  std::copy_n(CONREAL.real_params, 14, definition);
  const ConicBuild built = build_conic(CONWRK.conic_kind, definition, branch_fixed, CMDSTA.units_scale);
  CONWRK.conic_result = built.result;
  if (built.result != CONIC_BUILT) return;
  std::copy_n(built.words, 13, CONREAL.real_params);
  CONWRK.conic_kind = built.kind;
  CONWRK.pick1 = built.segments;
}
