// Link 161: the geometric steps of surface machining. The patch set-up
// (which parameter the cuts follow, from which corner, the side of the
// normal), the cut spacing (the three-axis cut count, the first five-axis
// strip) and the five-axis strip before each five-axis cut.
#include <algorithm>
#include <cmath>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/surface_cuts.h"

// ---- rules touching no shared words ----------------------------------------------------------

std::int32_t settled_end_corner(std::int32_t start, std::int32_t end) {
  const bool diagonal =
      (start == 1 && end == 4) || (start == 4 && end == 1) || (start == 2 && end == 3) || (start == 3 && end == 2);
  if (end != start && !diagonal) return end;
  return start <= 2 ? start + 2 : start - 2;
}

std::int32_t nearest_corner(const float corners[4][2], float x, float y) {
  std::int32_t best = 1;
  double best_d2 = 0;
  for (std::int32_t k = 0; k < 4; ++k) {
    const double dx = double{corners[k][0]} - x, dy = double{corners[k][1]} - y;
    const double d2 = dx * dx + dy * dy;
    if (k == 0 || d2 < best_d2) {
      best = k + 1;
      best_d2 = d2;
    }
  }
  return best;
}

float surface_step_over(float radius, float flat_radius, float flat, float h) {
  const double r = double{radius} - flat_radius;
  const double height = std::min<double>(h, r);
  const double chord2 = r * r - (r - height) * (r - height);
  double w = 2.0 * std::sqrt(std::max(chord2, 0.0)) + flat;
  if (w > 2.0 * radius) w = 1.9 * radius;
  if (!(w > 0.0)) w = 0.0005;
  return static_cast<float>(w);
}

std::int32_t tool_axis_component(std::int32_t code) {
  const std::int32_t c = code >= 4 ? code - 3 : code;
  return c == 3 ? 0 : c == 2 ? 1 : 2;
}

std::int32_t three_axis_cut_count(float length, float step_over) {
  // A count that would not fit a word is as many cuts as a path can list.
  const double n = std::trunc(double{length} / step_over) + 2.0;
  return static_cast<std::int32_t>(std::clamp(n, 2.0, 1.0e6));
}

// ---- the surface ------------------------------------------------------------------------------

namespace {

std::int32_t along_tangent_index = 1;

}  // namespace

bool evaluate_surfacing_surface(std::int32_t order, float along, float across) {
  const bool along_u = NCSTATE.along_index != 2;
  CMDSTA.surf_u = along_u ? along : across;
  CMDSTA.surf_v = along_u ? across : along;
  along_tangent_index = along_u ? 1 : 2;
  const std::int32_t request[2] = {order, NCSTATE.surface_id};
  if (evsxx(request) != 0) return false;
  for (const float w : CMDSTA.surf_point)
    if (!std::isfinite(w)) return false;
  return true;
}

std::array<float, 3> along_tangent() {
  const float* t = along_tangent_index == 1 ? CMDSTA.surf_tangent_u : CMDSTA.surf_tangent_v;
  return {t[0], t[1], t[2]};
}

namespace {

// The surface refused: the message, then the operations menu.
[[noreturn]] void refuse_surface(std::string_view lines) {
  show_nc_notice(lines);
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// Evaluates with the across and along parameters given as (u, v).
bool evaluate_uv(std::int32_t order, float u, float v) {
  return NCSTATE.along_index == 2 ? evaluate_surfacing_surface(order, v, u) : evaluate_surfacing_surface(order, u, v);
}

}  // namespace

// ---- sub-state 2: the patch set-up -------------------------------------------------------

void set_up_surface_patch() {
  eu04(NCSTATE.surface_id);
  entity_reals(0, 4, NCSTATE.parameter_rect);
  const float* r = NCSTATE.parameter_rect;
  float start[3], end[3];
  map06(NCSTATE.tool_start_pixel, start);
  map06(NCSTATE.first_cut_end_pixel, end);

  // Corner 1, 2, 4, 3 and the centre, with normals.
  const float uv[5][2] = {
      {r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}, {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2}};
  const std::int32_t corner_of[4] = {0, 1, 3, 2};
  float corners[4][2] = {};
  float normal_sum[3] = {0, 0, 0};
  NCSTATE.along_index = 1;
  for (std::int32_t k = 0; k < 5; ++k) {
    if (!evaluate_uv(k == 0 ? -2 : 2, uv[k][0], uv[k][1])) refuse_surface("Surface Cannot Be/Evaluated: Not Machined");
    float in_view[3], n[3];
    model_direction_to_current_view(CMDSTA.surf_normal, n);
    for (std::int32_t i = 0; i < 3; ++i) normal_sum[i] += n[i];
    if (k == 4) break;
    map01(CMDSTA.surf_point, in_view);
    corners[corner_of[k]][0] = in_view[0];
    corners[corner_of[k]][1] = in_view[1];
  }
  const std::int32_t s = nearest_corner(corners, start[0], start[1]);
  const std::int32_t e = settled_end_corner(s, nearest_corner(corners, end[0], end[1]));
  // Corner k lies at u = r[0] or r[2] (odd, even) and v = r[1] or r[3] (1-2, 3-4).
  const auto u_of = [&](std::int32_t c) { return c % 2 == 1 ? r[0] : r[2]; };
  const auto v_of = [&](std::int32_t c) { return c <= 2 ? r[1] : r[3]; };
  // The cuts run along parameter `along` (1 u, 2 v) from corner s to e; the
  // steps go across the other one, from s's side (`low` or `high`) to the far one.
  const auto cut_along = [&](std::int32_t along, auto cut_of, auto step_of, float low, float high) {
    NCSTATE.along_index = along;
    NCSTATE.across_index = 3 - along;
    NCSTATE.cut_start = cut_of(s);
    NCSTATE.cut_end = cut_of(e);
    NCSTATE.step_start = step_of(s);
    NCSTATE.step_far = step_of(s) == low ? high : low;
  };
  if (u_of(s) == u_of(e) && (s - e == 2 || e - s == 2))
    cut_along(2, v_of, u_of, r[0], r[2]);
  else
    cut_along(1, u_of, v_of, r[1], r[3]);
  NCSTATE.cut_sign = s > e ? -1 : 1;
  NCSTATE.step_value = NCSTATE.step_start;
  NCSTATE.cut_counter = 1;
  const std::int32_t code = NCSTATE.tool_axis_code;
  const float component = normal_sum[tool_axis_component(code)] * (code >= 4 ? -1.0f : 1.0f);
  NCSTATE.side_sign = component < 0 ? -1 : 1;
}

// ---- sub-state 1: the cut spacing --------------------------------------------------------

void compute_surface_cut_spacing() {
  const float start = NCSTATE.step_start, far = NCSTATE.step_far;
  const float c0 = NCSTATE.cut_start, c1 = NCSTATE.cut_end;
  double l_max = 0, l_end = 0;
  bool first = true;
  for (std::int32_t k = 0; k <= 4; ++k) {
    const float along = c0 + static_cast<float>(k) * (c1 - c0) / 4;
    double sum = 0;
    float prev[3] = {};
    for (std::int32_t f = 0; f <= 4; ++f) {
      const float across = start + 0.25f * static_cast<float>(f) * (far - start);
      if (!evaluate_surfacing_surface(first ? -1 : 1, along, across))
        refuse_surface("Surface Cannot Be/Evaluated: Not Machined");
      first = false;
      if (f > 0) {
        const double dx = double{CMDSTA.surf_point[0]} - prev[0], dy = double{CMDSTA.surf_point[1]} - prev[1],
                     dz = double{CMDSTA.surf_point[2]} - prev[2];
        sum += std::sqrt(dx * dx + dy * dy + dz * dz);
      }
      std::copy_n(CMDSTA.surf_point, 3, prev);
    }
    l_max = std::max(l_max, sum);
    if (k == 4) l_end = sum;
  }
  halt(static_cast<std::int32_t>(std::min(l_max, 2.0e9)));
  halt(CMDSTA.sub_item);
  if (CMDSTA.sub_item != 2) {
    const float w =
        surface_step_over(NCSTATE.tool_radius, NCSTATE.flat_radius, NCSTATE.flat_diameter, NCSTATE.scallop_height);
    NCSTATE.cut_count = three_axis_cut_count(static_cast<float>(l_max), w);
    return;
  }
  // A degenerate far edge gives no ratio of parameter to length.
  if (!(l_end > 0)) refuse_surface("Surface Edge Has No Length:/Not Machined");
  const double ratio = (double{far} - start) / l_end;
  const float width = NCSTATE.flat_diameter != 0 ? NCSTATE.flat_diameter : 2 * NCSTATE.tool_radius;
  NCSTATE.five_axis_step = static_cast<float>(ratio * width);
  NCSTATE.min_bite = static_cast<float>(ratio * NCSTATE.min_bite_keyed);
}

// ---- sub-state 3: the five-axis strip ----------------------------------------------------

void next_five_axis_strip() {
  NCSTATE.cut_count = 7;
  const float s = NCSTATE.step_value + NCSTATE.step_increment;
  const float far = NCSTATE.step_far;
  const float sign = far > NCSTATE.step_start ? 1.0f : -1.0f;
  // A bite of 0 would let the strip shrink for ever: the least bite is a
  // ten-thousandth of the across range.
  const float b = std::max(std::fabs(NCSTATE.min_bite), 1e-4f * std::fabs(far - NCSTATE.step_start));
  const float bite = sign * b;
  float d = NCSTATE.five_axis_step;
  if (!(sign * d > 0)) d = bite;
  const float c0 = std::min(NCSTATE.cut_start, NCSTATE.cut_end), c1 = std::max(NCSTATE.cut_start, NCSTATE.cut_end);
  const float flat2 = NCSTATE.flat_diameter * NCSTATE.flat_diameter;
  const float tol2 = NCSTATE.offset_tol * NCSTATE.offset_tol;
  float t = s + d;
  bool at_bite = false;
  bool first = true;
  for (const float f : {0.0f, 0.5f, 1.0f}) {
    if (at_bite) break;
    const float c = c0 + f * (c1 - c0);
    if (!evaluate_surfacing_surface(first ? -1 : 1, c, s)) refuse_surface("Surface Cannot Be/Evaluated: Not Machined");
    first = false;
    const float p0[3] = {CMDSTA.surf_point[0], CMDSTA.surf_point[1], CMDSTA.surf_point[2]};
    for (;;) {
      t = s + d;
      if (sign * (far - t) < 0) {
        t = far;
        d = far - s;
      }
      if (std::fabs(d) <= b) {
        at_bite = true;
        break;
      }
      if (!evaluate_surfacing_surface(1, c, t)) refuse_surface("Surface Cannot Be/Evaluated: Not Machined");
      const float p1[3] = {CMDSTA.surf_point[0], CMDSTA.surf_point[1], CMDSTA.surf_point[2]};
      const float dx = p0[0] - p1[0], dy = p0[1] - p1[1];
      if (dx * dx + dy * dy > flat2) {
        d *= 0.9f;
        continue;
      }
      if (!evaluate_surfacing_surface(1, c, (s + t) / 2)) refuse_surface("Surface Cannot Be/Evaluated: Not Machined");
      float m2 = 0;
      for (std::int32_t i = 0; i < 3; ++i) {
        const float w = CMDSTA.surf_point[i] - (p0[i] + p1[i]) / 2;
        m2 += w * w;
      }
      if (m2 > tol2) {
        d *= 0.9f;
        continue;
      }
      break;
    }
  }
  if (at_bite) {
    // The bite is cut, but never past the far edge.
    d = bite;
    t = s + d;
    if (sign * (far - t) < 0) {
      t = far;
      d = far - s;
    }
  }
  NCSTATE.five_axis_step = d;
  if (sign * (far - t) <= 0) NCSTATE.cut_count = -7;
  NCSTATE.step_increment = d / 2;
  NCSTATE.step_value = s + d / 2;
  NCSTATE.cut_counter += 1;
}
