// Conic data from a stored definition: classification of the general
// equation by its invariants, the turn that removes its xy term, the centred
// forms, end points and the display segment count.
#include "engine/geom/conic_definition.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_scaling.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/vector_math.h"
#include "engine/store/saved_state.h"

namespace {

enum ConicKind { GENERAL = 1, ELLIPSE = 2, PARABOLA = 3, HYPERBOLA = 4 };
enum ConicResult { BUILT = 1, NO_CONIC = 2 };

constexpr float HALF_PI = 1.5707964f;
constexpr float PI_F = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float DEGREE = 0.017453292f;
constexpr float ESTIMATE_FACTOR = 8.3333335f;
constexpr std::int32_t MOST_SEGMENTS = 250;

// The shape in the conic's own frame, before end points are worked out.
struct ConicShape {
  ConicKind kind = ELLIPSE;
  float start = 0, end = 0;  // parameter range
  float centre[2] = {0, 0};  // centre, or vertex of a parabola
  float a = 0, b = 0;
  float q = 0;  // turn of the local axes
};

// Sine and cosine of an angle, each snapped to 0 when the other is exactly 1 or -1.
void snapped_sin_cos(float angle, float& s, float& c) {
  s = std::sin(angle);
  c = std::cos(angle);
  if (c == 1.0f || c == -1.0f) s = 0;
  if (s == 1.0f || s == -1.0f) c = 0;
}

// The general equation in CONREAL real parameters 1-6; false when it is
// degenerate or has no real points.
bool shape_from_equation(ConicShape& out, std::int32_t& flag) {
  const float* p = CONREAL.real_params;
  const float A = p[0], B = p[1], C = p[2], D = p[3], E = p[4], F = p[5];
  const float J = A * C - B * B / 4;
  const float delta =
      A * (C * F - E * E / 4) - B / 2 * (B / 2 * F - E / 2 * D / 2) + D / 2 * (B / 2 * E / 2 - C * D / 2);
  if (delta == 0 || (delta > 0 && J > 0 && delta * A * C >= 0)) return false;

  const float half = at2pi(std::fabs(B), std::fabs(A - C)) / 2;
  float q = half;
  if ((A - C > 0 && B < 0) || (A - C == 0 && B < 0))
    q = 6.283185f - half;
  else if (A - C < 0)
    q = B > 0 ? 3.1415925f - half : 3.1415925f + half;
  const float c = std::cos(q), s = std::sin(q);
  const float A1 = A * c * c + B * s * c + C * s * s;
  const float C1 = A * s * s - B * s * c + C * c * c;
  const float D1 = D * c + E * s;
  const float E1 = E * c - D * s;

  // A point of the turned frame back in the equation's frame.
  const auto turn_back = [&](float x, float y) {
    out.centre[0] = x * c - y * s;
    out.centre[1] = x * s + y * c;
  };
  if (J != 0) {
    // Ellipse or hyperbola: A1 C1 = J, so neither is 0.
    turn_back(-D1 / (2 * A1), -E1 / (2 * C1));
    const float K = D1 * D1 / (4 * A1) - F + E1 * E1 / (4 * C1);
    out.a = std::sqrt(std::fabs(K / A1));
    out.b = std::sqrt(std::fabs(K / C1));
    out.q = q;
    if (J > 0) {
      out.kind = ELLIPSE;
      if (out.b >= out.a) {
        std::swap(out.a, out.b);
        out.q += HALF_PI;
      }
      out.start = 0;
      out.end = TWO_PI;
    } else {
      out.kind = HYPERBOLA;
      if (K / A1 < 0) {
        std::swap(out.a, out.b);
        out.q += HALF_PI;
      }
      out.start = 5.497787f;
      out.end = 7.0685835f;
      flag = 1;
    }
    return true;
  }
  if (A1 == 0 && C1 == 0) return false;
  // Parabola: complete the square in the variable with the larger quadratic
  // coefficient (the other is 0 up to rounding).
  float f;
  out.q = q;
  if (std::fabs(C1) >= std::fabs(A1)) {
    const float y0 = -E1 / (2 * C1);
    turn_back((E1 * E1 / (4 * C1) - F) / gm26f(D1), y0);
    f = -D1 / (4 * C1);
  } else {
    const float x0 = -D1 / (2 * A1);
    turn_back(x0, (D1 * D1 / (4 * A1) - F) / gm26f(E1));
    f = -E1 / (4 * A1);
    out.q += HALF_PI;
  }
  if (f < 0) out.q += PI_F;
  out.kind = PARABOLA;
  out.a = std::fabs(f);
  out.b = 0;
  out.start = -1;
  out.end = 1;
  return true;
}

void shape_from_centred_form(ConicKind kind, ConicShape& out) {
  const float* p = CONREAL.real_params;
  out.kind = kind;
  const float unit = kind == PARABOLA ? 1.0f : DEGREE;
  out.start = p[0] * unit;
  out.end = p[1] * unit;
  out.a = p[2];
  out.b = p[3];
  out.q = p[4] * DEGREE;
  out.centre[0] = p[8];
  out.centre[1] = p[9];
}

std::int32_t counted_segments(float estimate, float start, float end) {
  std::int32_t n = static_cast<std::int32_t>(std::clamp(estimate + 2, 0.0f, 1.0e6f));
  const std::int32_t m = static_cast<std::int32_t>(std::clamp(10 * (end - start) / PI_F, -1.0e6f, 1.0e6f));
  if (n < m) n = m;
  return std::min(n, MOST_SEGMENTS);
}

}  // namespace

void build_curve_from_stored_params(std::int32_t& flag) {
  ConicShape shape;
  const std::int32_t kind = CONWRK.conic_kind;
  if (kind == GENERAL) {
    if (!shape_from_equation(shape, flag)) {
      CONWRK.conic_result = NO_CONIC;
      return;
    }
  } else if (kind >= ELLIPSE && kind <= HYPERBOLA) {
    shape_from_centred_form(static_cast<ConicKind>(kind), shape);
  } else {
    CONWRK.conic_result = NO_CONIC;  // no such kind
    return;
  }
  const float depth = CONREAL.real_params[14];
  const float near_point[2] = {CONREAL.real_params[11], CONREAL.real_params[12]};
  float s, c;
  snapped_sin_cos(shape.q, s, c);

  float ends[4];  // start and end point in the conic's own frame
  std::int32_t segments = 0;
  switch (shape.kind) {
    case ELLIPSE:
      for (int k = 0; k < 2; ++k) {
        float st, ct;
        snapped_sin_cos(k == 0 ? shape.start : shape.end, st, ct);
        const float r = shape.a * shape.b / gm26f(std::sqrt(shape.b * shape.b * ct * ct + shape.a * shape.a * st * st));
        ends[2 * k] = r * ct;
        ends[2 * k + 1] = r * st;
      }
      segments = std::min(conic_segment_count(shape.start, shape.end, shape.a, shape.b), MOST_SEGMENTS);
      break;
    case PARABOLA: {
      if (shape.a < 0.001f) return;
      shape.a *= 4;
      ends[0] = shape.start * shape.start / shape.a;
      ends[1] = shape.start;
      ends[2] = shape.end * shape.end / shape.a;
      ends[3] = shape.end;
      const float e = std::sqrt(CMDSTA.units_scale * shape.a * 0.5f) * (shape.end - shape.start) * ESTIMATE_FACTOR;
      segments = counted_segments(e, shape.start, shape.end);
      break;
    }
    default: {  // HYPERBOLA
      if (kind != GENERAL) {
        const auto gap = [&](float sign) {
          return std::fabs(shape.centre[0] + sign * c - near_point[0]) +
                 std::fabs(shape.centre[1] + sign * s - near_point[1]);
        };
        if (gap(-1) < gap(1)) shape.a = -shape.a;
      }
      for (int k = 0; k < 2; ++k) {
        const float t = k == 0 ? shape.start : shape.end;
        ends[2 * k] = shape.a / gm26f(std::cos(t));
        ends[2 * k + 1] = shape.b * std::tan(t);
      }
      segments = std::min(conic_segment_count(shape.start, shape.end, shape.a, shape.b), MOST_SEGMENTS);
      break;
    }
  }
  float* w = CONREAL.real_params;
  w[0] = shape.start;
  w[1] = shape.end;
  w[2] = depth;
  for (int k = 0; k < 2; ++k) {
    const float x = ends[2 * k], y = ends[2 * k + 1];
    w[3 + 2 * k] = x * c - y * s + shape.centre[0];
    w[4 + 2 * k] = x * s + y * c + shape.centre[1];
  }
  w[7] = shape.centre[0];
  w[8] = shape.centre[1];
  w[9] = shape.a;
  w[10] = shape.b;
  w[11] = s;
  w[12] = c;
  CONWRK.conic_kind = shape.kind;
  CONWRK.head[0] = VIEWST.current_view;
  CONWRK.int_params[0] = shape.kind;
  CONWRK.int_params[1] = std::max(segments, 0);
  CONWRK.conic_result = BUILT;
}
