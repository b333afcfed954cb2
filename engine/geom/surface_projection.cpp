// Projection of a point onto a surface: the attempt loop, the parameter step and the border cut.
//
// Sections: the border cut; the parameter step and its kept state; the
// projection; the construction point of the section-point link.
#include "engine/geom/surface_projection.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/geometry_commands.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/vector_math.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- The border cut -------------------------------------------------------------------------

void clip_uv_step(const float bounds[4], const float a[2], float b[2], std::int32_t& side) {
  // The cut slides b back along the line from a, so a has to lie inside bounds for the first cut
  // to survive the second. side ends as the last border cut: 1 low u, 2 low v, 3 high u, 4 high v,
  // 0 for none.
  side = 0;
  for (int i = 0; i < 2; ++i) {
    float target = 0.0f;
    std::int32_t code = 0;
    if (b[i] < bounds[i] - 0.000025f) {
      target = bounds[i];
      code = 1 + i;
    } else if (b[i] - bounds[2 + i] - 0.000025f > 0.0f) {
      target = bounds[2 + i];
      code = 3 + i;
    } else {
      continue;
    }
    // From a = (0.5, 0.5) to b = (1.5, 0.75) in the unit square, g is 0.5, b becomes (1.0, 0.625)
    // and side 3.
    const float g = (target - a[i]) / gm26f(b[i] - a[i]);
    for (int c = 0; c < 2; ++c) b[c] = a[c] + g * (b[c] - a[c]);
    if (!(code == 3 && side != 0)) side = code;
  }
}

// ---- The parameter step and its kept state ----------------------------------------------------

namespace {

// Kept between calls, so the steps of two projections must not be interleaved; a call with k <= 1
// starts afresh.
struct StepState {
  float ratio[2] = {1.0f, 0.0f};  // length per parameter unit, u and v
  float last[2] = {0.0f, 0.0f};  // the last steps in length
  float cut[2] = {0.0f, 0.0f};  // the last cut point
  bool has_cut = false;  // whether cut holds a cut of this projection
  std::int32_t clips = 0;  // cuts since the last first step
} step_state;

}  // namespace

// Takes one step from the last evaluated point towards target, which should lie in the tangent
// plane there. target[3] is the size of a first step. idx returns 0 for a free step, 1 to 4 for a
// cut at a border, 5 to 8 when already held at that border, and -1 when cutting gets nowhere.
void surface_uv_step(std::int32_t k, std::int32_t clip, const float target[4], float uv[2], std::int32_t& idx) {
  StepState& st = step_state;
  idx = 0;
  const float* s = CMDSTA.surf_point;
  const float* su = CMDSTA.surf_tangent_u;
  const float* sv = CMDSTA.surf_tangent_v;
  float d[3];
  vsub(target, s, d);
  // The tangents are unit vectors but need not be perpendicular, so the lengths along them come
  // from a 2 by 2 system with cs as the coupling term. This is why the evaluation must be of order
  // 2 or 4.
  const float cs = dot(su, sv);
  const float den = gm26f(1.0f - cs * cs);
  const float du_len = (dot(d, su) - dot(d, sv) * cs) / den;
  const float dv_len = (dot(d, sv) - dot(d, su) * cs) / den;
  const float along[2] = {du_len, dv_len};
  float step[2];
  if (k <= 1) {
    // The first step has no history, so its size is fixed: lengths 3 and 1 with target[3] = 0.1
    // give c = 0.025, steps 0.075 and 0.025, and a ratio of 40 on both axes.
    const float c = target[3] / std::max(std::fabs(du_len) + std::fabs(dv_len), 1e-6f);
    for (int i = 0; i < 2; ++i) {
      step[i] = c * along[i];
      st.ratio[i] = 1.0f / gm26f(c);
    }
    st.clips = 0;
    st.has_cut = false;
  } else {
    for (int i = 0; i < 2; ++i) {
      // A tiny last step would make the quotient below mostly rounding noise, so the old ratio is
      // kept.
      if (std::fabs(st.last[i]) > 0.00001f) {
        // Secant update: how far the last step really went per parameter unit.
        const float q = std::clamp(1.0f - along[i] / gm26f(st.last[i]), 0.002f, 500.0f);
        // If 10 was wanted and 2 remains, q is 0.8 and a ratio of 40 becomes 32, which lengthens
        // the next step. An overshoot gives q above 1 and shortens it. The clamp keeps the ratio
        // positive even when the point moved away.
        st.ratio[i] *= q;
      }
      step[i] = along[i] / gm26f(st.ratio[i]);
    }
  }
  // evsxx gives the caller's (u, v) back, so these words still hold the parameters at which
  // surf_point was evaluated.
  const float old[2] = {CMDSTA.surf_u, CMDSTA.surf_v};
  uv[0] = old[0] + step[0];
  uv[1] = old[1] + step[1];
  st.last[0] = du_len;
  st.last[1] = dv_len;
  if (clip == 0) return;

  for (int i = 0; i < 2; ++i) {
    const int o = 1 - i;
    float border = 0.0f;
    std::int32_t code = 0;
    if (uv[i] < 0.0f) {
      code = 1 + i;
    } else if (uv[i] > 1.0f) {
      code = 3 + i;
      border = 1.0f;
    } else {
      continue;
    }
    idx = code;
    // Seven cuts are allowed after a first step; the next overrun ends the search.
    if (st.clips > 6) {
      idx = -1;
      return;
    }
    ++st.clips;
    // The point was already on this border and the step points outward, so both parameters are put
    // back and still match the stored evaluation.
    if (std::fabs(old[i] - border) <= 0.00001f) {
      uv[0] = old[0];
      uv[1] = old[1];
      idx = code + 4;
      return;
    }
    const float g = (border - old[i]) / gm26f(uv[i] - old[i]);
    uv[i] = border;
    uv[o] = old[o] + g * (uv[o] - old[o]);
    // last holds the full length although only the part g was walked. With g = 0.5 a ratio of 40
    // is raised to 80, and the next update, finding half the length covered, brings it back to 40.
    st.ratio[i] /= std::max(g, 0.05f);
    // Landing on the same cut point again means the search is going round in circles.
    if (st.has_cut && std::fabs(uv[0] - st.cut[0]) <= 0.00001f && std::fabs(uv[1] - st.cut[1]) <= 0.00001f) {
      idx = -1;
      return;
    }
    st.cut[0] = uv[0];
    st.cut[1] = uv[1];
    st.has_cut = true;
  }
}

// ---- The projection -------------------------------------------------------------------------------

namespace {

// How an attempt ended.
enum class AttemptEnd { CONVERGED, CONVERGED_ANY_KIND, FAILED, TAKE_CURRENT, GIVE_UP };

// Layout of the 14 words: u, v, point, normal, u tangent, v tangent. They describe the last point
// evaluated, not a step computed since.
void copy_evaluation(float out[14]) {
  out[0] = CMDSTA.surf_u;
  out[1] = CMDSTA.surf_v;
  std::copy(CMDSTA.surf_point, CMDSTA.surf_point + 3, out + 2);
  std::copy(CMDSTA.surf_normal, CMDSTA.surf_normal + 3, out + 5);
  std::copy(CMDSTA.surf_tangent_u, CMDSTA.surf_tangent_u + 3, out + 8);
  std::copy(CMDSTA.surf_tangent_v, CMDSTA.surf_tangent_v + 3, out + 11);
}

float distance2(const float a[3], const float b[3]) {
  float d[3];
  vsub(a, b, d);
  return dot(d, d);
}

struct Projection {
  std::int32_t id = 0;
  std::int32_t h = 0;
  std::int32_t f = 0;
  std::int32_t clip = 0;
  std::int32_t c = 1;  // 1 along the normal, 2 along the direction
  float p[3] = {0, 0, 0};
  float dir[3] = {0, 0, 0};
  float uv[2] = {0.5f, 0.5f};
  float prev[2] = {0.5f, 0.5f};
  float length = 1e-6f;  // the first step's length in parameter units
  float tol2 = 0.0f;
  std::int32_t parallel_retries = 0;
  bool first_evaluation = true;
  std::int32_t status = PROJECT_FOUND;

  // Only the first evaluation of a projection rebuilds the set-up; the second attempt reuses it.
  void evaluate() {
    CMDSTA.surf_u = uv[0];
    CMDSTA.surf_v = uv[1];
    const std::int32_t request[2] = {first_evaluation ? -4 : 4, id};
    first_evaluation = false;
    (void)evsxx(request);
  }

  // One attempt from the current (u, v).
  AttemptEnd attempt() {
    std::int32_t wraps = 0, k = 0;
    const float relaxed = CMDSTA.units_scale * 0.002f;
    for (;;) {
      evaluate();
      const float* s = CMDSTA.surf_point;
      const float* n = CMDSTA.surf_normal;
      float d[3];
      vsub(s, p, d);
      const float* r = c == 1 ? n : dir;
      float x[3];
      // x is the point nearest to s on the line through p along r. With p = (0, 0, 5), s = (3, 0,
      // 0) and normal (0, 0, 1), x is (0, 0, 0), still 3 away from s. Along the normal, x also
      // lies in the tangent plane and serves as the target.
      lncm(1.0f, p, dot(d, r), r, x);
      if (distance2(x, s) <= tol2) return AttemptEnd::CONVERGED;
      float target[4] = {x[0], x[1], x[2], length};
      if (c == 2) {
        const float q = dot(n, dir);
        if (std::fabs(q) <= tol2) {
          // The line runs in the tangent plane: move and look again.
          if (++parallel_retries > 9) return AttemptEnd::FAILED;
          if (k > 0) {
            // Goes a tenth of the way back to the previous parameters, where the line still met
            // the tangent plane.
            for (int i = 0; i < 2; ++i) uv[i] = 0.9f * uv[i] + 0.1f * prev[i];
          } else if (f == 1) {
            if (std::fabs(dot(n, d)) > tol2) return AttemptEnd::GIVE_UP;
            c = 1;  // the point lies in the tangent plane: its foot is wanted
            k = 0;
            wraps = 0;
          } else {
            for (float& w : uv) {
              // No step has been taken yet, so there is nothing to go back to. Both parameters
              // shift by 0.1, turning upwards near zero: 0.05 becomes 0.15.
              w -= 0.1f;
              if (w < 0.0f) w += 0.2f;
            }
          }
          continue;
        }
        // For a given direction the target is where the line through p meets the tangent plane at
        // s.
        lncm(1.0f, p, dot(n, d) / gm26f(q), dir, target);
      }
      if (k == 51) return AttemptEnd::FAILED;
      // After 50 steps the length tolerance grows tenfold, and one more step is tried against it
      // before the attempt fails.
      if (k == 50) tol2 = relaxed * relaxed;
      prev[0] = uv[0];
      prev[1] = uv[1];
      ++k;
      std::int32_t idx = 0;
      surface_uv_step(k, clip, target, uv, idx);
      if (idx == 0) continue;
      if ((idx == 2 || idx == 4 || idx == 6 || idx == 8) && f == 2 && wraps < 4) {
        // Closed in v: carry on from the opposite border, also when the last
        // point already lay on the seam (the same place seen from the other side).
        uv[1] = uv[1] < 0.5f ? 1.0f : 0.0f;
        prev[1] = uv[1];
        ++wraps;
        // The jump across the seam makes the step history meaningless; k = 0 makes the next step a
        // first step, which clears it. The wraps limit stops endless circling.
        k = 0;
        continue;
      }
      if (idx >= 1 && idx <= 4) continue;
      if (idx >= 5) {
        // Held at a border the foot lies beyond: an answer, but not the foot.
        status = PROJECT_FOUND_AT_BORDER;
        return h >= 0 && f != 1 ? AttemptEnd::CONVERGED : AttemptEnd::TAKE_CURRENT;
      }
      status = PROJECT_FOUND_AT_BORDER;
      return h >= 0 ? AttemptEnd::CONVERGED_ANY_KIND : AttemptEnd::TAKE_CURRENT;
    }
  }
};

}  // namespace

void project_point_to_surface(const std::int32_t request[4], const float point[7], float result[14],
                              std::int32_t& status) {
  Projection pr;
  pr.id = request[PROJECT_SURFACE];
  pr.h = request[PROJECT_MODE];
  pr.f = request[PROJECT_KIND];
  const std::int32_t b = pr.h < 0 ? -pr.h : pr.h;
  // Magnitudes 1 and 2 of the mode work in the surface's own parameter range, 3 and 4 in the unit
  // square; a negative mode starts from the (u, v) the caller left in result.
  pr.c = b > 2 ? b - 2 : b;
  status = PROJECT_FOUND;
  pr.clip = pr.f == 1 ? 0 : request[PROJECT_CLIP];
  std::copy(point + PROJECT_POINT, point + PROJECT_POINT + 3, pr.p);
  if (pr.c == 2) {
    std::int32_t flag = 0;
    unit(point + PROJECT_DIRECTION, pr.dir, flag);
  }
  if (pr.h == 0 || pr.c < 1 || pr.c > 2) return;
  if (!is_live_entity(pr.id)) {
    status = PROJECT_NOT_FOUND;
    return;
  }
  eu04(pr.id);
  // Taken into locals before the attempts, because evsxx reads entities itself.
  const float u0 = entity_real(0), v0 = entity_real(1), u1 = entity_real(2), v1 = entity_real(3);
  const float w = point[PROJECT_HINT];
  if (pr.h > 0) {
    pr.uv[0] = pr.uv[1] = 0.5f;
    pr.length = 1e-6f;
  } else {
    pr.uv[0] = result[0];
    pr.uv[1] = result[1];
    if (b <= 2) {
      pr.uv[0] = (pr.uv[0] - u0) / gm26f(u1 - u0);
      pr.uv[1] = (pr.uv[1] - v0) / gm26f(v1 - v0);
    }
    pr.length = 0.1f;
    // The hint is divided by the mean of the two ranges: with ranges 10 and 30, a hint of 2 gives
    // 0.1.
    if (w > 0.0f) pr.length = b > 2 ? w : 2.0f * w / gm26f((u1 - u0) + (v1 - v0));
  }
  const float start[2] = {pr.uv[0], pr.uv[1]};
  pr.prev[0] = start[0];
  pr.prev[1] = start[1];
  const float tol = CMDSTA.units_scale * 0.0002f;
  pr.tol2 = tol * tol;

  float saved[14] = {};
  std::int32_t first_status = PROJECT_FOUND;
  bool returned_saved = false;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const AttemptEnd end = pr.attempt();
    bool second = false;
    switch (end) {
      case AttemptEnd::GIVE_UP: status = PROJECT_NOT_FOUND; return;
      case AttemptEnd::TAKE_CURRENT: break;
      case AttemptEnd::CONVERGED:
      case AttemptEnd::CONVERGED_ANY_KIND:
        // A negative mode trusts its starting point, so a normal convergence there needs no second
        // attempt.
        if (end == AttemptEnd::CONVERGED && (pr.f == 1 || pr.h < 0)) break;
        if (attempt == 1) {
          copy_evaluation(saved);
          first_status = pr.status;
          second = true;
        } else if (first_status == 0 || (first_status > 0 && pr.status < 0)) {
          returned_saved = true;
        }
        break;
      case AttemptEnd::FAILED:
        if (attempt == 2) {
          returned_saved = true;
          break;
        }
        pr.status = PROJECT_NOT_FOUND;
        if (pr.h > 0) {
          copy_evaluation(saved);
          first_status = PROJECT_NOT_FOUND;
          second = true;
        }
        break;
    }
    if (!second) break;
    // The second attempt starts from the start mirrored about the first answer.
    float next[2] = {2.0f * start[0] - pr.uv[0], pr.uv[1] >= start[1] ? pr.uv[1] - start[1] : start[1] + pr.uv[1]};
    const float square[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t side = 0;
    clip_uv_step(square, pr.uv, next, side);
    pr.prev[0] = pr.uv[0];
    pr.prev[1] = pr.uv[1];
    pr.uv[0] = next[0];
    pr.uv[1] = next[1];
    pr.length = 1e-6f;
    // Cleared so that a border status from the first attempt does not stick to the second.
    pr.status = PROJECT_FOUND;
  }
  if (returned_saved) {
    std::copy(saved, saved + 14, result);
    status = first_status;
  } else {
    copy_evaluation(result);
    status = pr.status;
  }
  if (b <= 2) {
    result[0] = u0 + (u1 - u0) * result[0];
    result[1] = v0 + (v1 - v0) * result[1];
  }
}

// ---- The construction point -------------------------------------------------------------------

std::int32_t project_construction_point(std::int32_t id, std::int32_t kind) {
  const bool along = kind == 4;
  // Modes 3 and 4 leave out the mapping back to the surface's range, as only the point is used
  // here.
  const std::int32_t request[4] = {id, along ? 4 : 3, 0, 1};
  const float* p = CONREAL.real_params;
  const float point[7] = {p[0], p[1], p[2], along ? p[3] : 0.0f, along ? p[4] : 0.0f, along ? p[5] : 0.0f, 0.0f};
  float result[PROJECT_RESULT_WORDS] = {};
  std::int32_t status = PROJECT_NOT_FOUND;
  project_point_to_surface(request, point, result, status);
  if (status < 0) return 0;
  // The projected point replaces the input point in place; on failure the parameters stay as they
  // were.
  std::copy(result + 2, result + 5, CONREAL.real_params);
  return 1;
}
