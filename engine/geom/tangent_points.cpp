// Tangent points of curves through a point or parallel to a direction, and curve sides.
#include "engine/geom/tangent_points.h"

#include <cmath>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/vector_math.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// Evaluations one stepping pass may make: each sign change allows five more
// steps, and a test value that never leaves zero (a tolerance below zero)
// would change sign for ever.
constexpr std::int32_t kMaxPassSteps = 15000;

// The parameter range a stepping search walks and its number of samples.
struct Walk {
  float start = 0.0f;
  float end = 0.0f;
  std::int32_t samples = 6;
  bool full_ellipse = false;
};

// On the current entity; an ellipse is walked all round whatever its range.
Walk walk_of(std::int32_t ellipse_samples) {
  Walk w;
  w.full_ellipse = ENTHDR.entity_type == TYPE_CONIC && entity_int(0) == CONIC_ELLIPSE;
  if (w.full_ellipse) {
    w.end = 2.0f * CMDSTA.pi;
    w.samples = ellipse_samples;
    return w;
  }
  w.start = entity_real(RANGE_START);
  w.end = entity_real(RANGE_END);
  if (ENTHDR.entity_type == TYPE_PLANAR_SPLINE) w.samples = 2 * planar_spline_point_count() + 2;
  return w;
}

// Evaluates the curve along a search: the first call sets the evaluator up.
struct Stepper {
  std::int32_t id;
  std::int32_t mode = -2;

  void at(float t, float c[2], float d[2]) {
    CMDSTA.evaluation[EVAL_PARAM] = t;
    const std::int32_t request[2] = {mode, id};
    evaluate_curve_at_param(request);
    mode = 2;
    c[0] = CMDSTA.evaluation[EVAL_POINT];
    c[1] = CMDSTA.evaluation[EVAL_POINT + 1];
    d[0] = CMDSTA.evaluation[EVAL_DERIV];
    d[1] = CMDSTA.evaluation[EVAL_DERIV + 1];
  }
};

struct Pass {
  bool solved = false;  // the test value came within the tolerance
  bool sign_changed = false;
  float t = 0.0f;  // where the pass ended
  float c[2] = {0.0f, 0.0f};  // the point there
};

// Steps from t: a sign change of the test value against the stored one
// reverses the step at a quarter and allows five more steps without one;
// at first as many steps as samples are allowed.
template <class Test>
Pass step_pass(Stepper& s, float t, float step, std::int32_t allowed, const Test& test) {
  Pass r;
  float d[2];
  s.at(t, r.c, d);
  float stored = test(r.c, d);
  std::int32_t without = 0;
  for (std::int32_t n = 0; n < kMaxPassSteps; ++n) {
    t += step;
    s.at(t, r.c, d);
    const float v = test(r.c, d);
    if (std::fabs(v) <= CMDSTA.point_tolerance) {
      r.solved = true;
      break;
    }
    if (v * stored <= 0.0f) {
      stored = v;
      step = -step / 4.0f;
      allowed = 5;
      without = 0;
      r.sign_changed = true;
    } else if (++without >= allowed) {
      break;
    }
  }
  r.t = t;
  return r;
}

// The two passes over the walk: from its start, and back from its end (or
// from second_start when the first pass of a full ellipse ended at or below
// 0.1). out gets the last point of each.
template <class Test>
void two_passes(std::int32_t id, const Walk& w, float second_start, float out[4], Pass result[2], const Test& test) {
  Stepper s{id};
  const float step = (w.end - w.start) / static_cast<float>(w.samples - 1);
  result[0] = step_pass(s, w.start, step, w.samples, test);
  const float from = w.full_ellipse && result[0].t <= 0.1f ? second_start : w.end;
  result[1] = step_pass(s, from, -step, w.samples, test);
  for (int i = 0; i < 2; ++i) {
    out[2 * i] = result[i].c[0];
    out[2 * i + 1] = result[i].c[1];
  }
}

bool nearest_point_served(std::int32_t type) {
  switch (type) {
    case TYPE_POINT:
    case TYPE_CONIC:
    case TYPE_PLANAR_SPLINE:
    case TYPE_2D_STRING:
    case TYPE_3D_SPLINE:
    case TYPE_3D_STRING: return true;
    default: return false;
  }
}

}  // namespace

void tangent_points_to_curve(const float p[2], std::int32_t id, float out[4], std::int32_t& count) {
  count = 2;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_LINE) {
    count = 0;
    return;
  }
  if (type == TYPE_ARC) {
    float c[3];
    circle_in_current_view(id, c);
    const float r = c[2];
    const float m = (c[0] - p[0]) * (c[0] - p[0]) + (c[1] - p[1]) * (c[1] - p[1]) - r * r;
    // p on the circle, the test m / r held without dividing.
    if (std::fabs(m) <= CMDSTA.chord_tolerance * std::fabs(r)) {
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[0] - (c[1] - p[1]);
      out[3] = p[1] + (c[0] - p[0]);
      count = -1;
      return;
    }
    if (m < 0.0f) {
      count = 0;
      return;
    }
    const float a = at2pi(c[1] - p[1], c[0] - p[0]);
    const float v = std::atan2(r, std::sqrt(m)) + CMDSTA.pi / 2.0f;
    const float angles[2] = {a - v, a + v};
    for (int i = 0; i < 2; ++i) {
      out[2 * i] = c[0] + r * std::cos(angles[i]);
      out[2 * i + 1] = c[1] + r * std::sin(angles[i]);
    }
    return;
  }
  if (nearest_point_served(type)) {
    float n[2];
    gm01l(id, p, n);
    const float dx = p[0] - n[0], dy = p[1] - n[1];
    if (dx * dx + dy * dy <= CMDSTA.point_tolerance) {
      const std::int32_t request[2] = {2, id};
      float t = 0.0f;
      std::int32_t flag = 0;
      evcxt(request, n, t, flag);
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[0] + CMDSTA.evaluation[EVAL_DERIV];
      out[3] = p[1] + CMDSTA.evaluation[EVAL_DERIV + 1];
      count = -1;
      return;
    }
  }
  count = 0;
  eu04(id);
  const Walk w = walk_of(20);
  Pass result[2];
  two_passes(id, w, 2.0f * CMDSTA.pi - 0.1f, out, result,
             [p](const float c[2], const float d[2]) { return d[0] * (p[1] - c[1]) - d[1] * (p[0] - c[0]); });
  for (const Pass& r : result) count += r.solved ? 1 : 0;
}

void tangent_points_parallel_to(const float dir[2], std::int32_t id, float out[4], std::int32_t& flag) {
  flag = 0;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_LINE) {
    flag = 1;
    return;
  }
  if (type == TYPE_ARC) {
    float c[3];
    circle_in_current_view(id, c);
    const float angles[2] = {at2pi(dir[0], -dir[1]), at2pi(-dir[0], dir[1])};
    for (int i = 0; i < 2; ++i) {
      out[2 * i] = c[0] + c[2] * std::cos(angles[i]);
      out[2 * i + 1] = c[1] + c[2] * std::sin(angles[i]);
    }
    return;
  }
  flag = 1;
  const Walk w = walk_of(6);
  Pass result[2];
  two_passes(id, w, CMDSTA.pi + 0.1f, out, result,
             [dir](const float[2], const float d[2]) { return d[0] * dir[1] - d[1] * dir[0]; });
  for (const Pass& r : result)
    if (r.solved || r.sign_changed) flag = 0;
}

void curve_side_code(std::int32_t id, const float p[2], std::int32_t& code) {
  eu04(id);
  const float t0 = entity_real(RANGE_START);
  const float h = (entity_real(RANGE_END) - t0) / 8.0f;
  float sx = 0.0f, sy = 0.0f;
  for (std::int32_t k = 0; k <= 8; ++k) {
    CMDSTA.evaluation[EVAL_PARAM] = t0 + static_cast<float>(k) * h;
    const std::int32_t request[2] = {k == 0 ? -1 : 0, id};
    evaluate_curve_at_param(request);
    sx += CMDSTA.evaluation[EVAL_POINT];
    sy += CMDSTA.evaluation[EVAL_POINT + 1];
  }
  const float mx = sx * 0.1111111111111111f, my = sy * 0.1111111111111111f;
  const float dx = mx - p[0], dy = my - p[1];
  if (dx - dy > 0.0f) {
    code = dx + dy > 0.0f ? 1008 : 1009;
  } else if (dx + dy <= 0.0f) {
    code = 1007;
  } else {
    code = dx == dy ? 1008 : 1010;
  }
}
