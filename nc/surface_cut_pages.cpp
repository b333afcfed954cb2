// The surface cut generator (links 163 and 174): the points of one cut walked
// along the surface with a step that keeps every chord within the cut
// tolerance, a point on each patch border of a grid surface moved for the
// tool at the crease, written page by page into the page area; and the two
// edge chains that bound all cuts, appended to the containment store.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_cuts.h"

namespace {

constexpr std::int32_t GRID_SURFACE_TYPE = 29;

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The patch borders the cut meets, in the order it meets them: only a grid
// surface of subtype 1 cut along u has them, at u = j / n.
std::vector<float> patch_borders() {
  std::vector<float> borders;
  if (NCSTATE.across_index != 2) return borders;
  eu02(NCSTATE.surface_id);
  if (ENTHDR.entity_type != GRID_SURFACE_TYPE || ENTHDR.subtype != 1) return borders;
  eu04(NCSTATE.surface_id);
  const std::int32_t n = std::clamp(entity_int(0), 1, 4096);
  for (std::int32_t j = 1; j < n; ++j) borders.push_back(static_cast<float>(j) / static_cast<float>(n));
  if (NCSTATE.cut_sign < 0) std::reverse(borders.begin(), borders.end());
  return borders;
}

// A point that cannot be evaluated ends the run: a cut with a hole in it
// would be machined as a straight move across.
[[noreturn]] void give_up_cut() {
  show_nc_notice("Surface Cannot Be/Evaluated: Not Machined");
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void evaluate_or_give_up(std::int32_t order, float t, float out[6]) {
  if (!evaluate_cut_point(order, t, out)) give_up_cut();
}

// The crease term of a border point: how far the tool moves along the
// incoming tangent so that it touches both patches. `axis` may become the
// unit axis of the tool.
float crease_shift(const float tb[3], const float ta[3], std::int32_t k, float axis[3], float& g) {
  float flat_b[3] = {tb[0], tb[1], tb[2]};
  flat_b[k] = 0;
  float u[3] = {flat_b[0], flat_b[1], flat_b[2]};
  std::int32_t flag = 0;
  unit(flat_b, u, flag);
  const float diff[3] = {tb[0] - ta[0], tb[1] - ta[1], tb[2] - ta[2]};
  float w[3] = {diff[0], diff[1], diff[2]};
  unit(diff, w, flag);
  const float a = dot(tb, u), b = dot(ta, u), c2 = dot(tb, w);
  g = w[k] < 0 ? -1.0f : 1.0f;
  if (NCSTATE.tool_axis_code >= 4) g = -g;
  const float big = 0.99997f;
  float flat = 0;
  if (b > big) {
    flat = 0;
  } else if (a > big) {
    flat = NCSTATE.flat_radius;
    axis[0] = axis[1] = axis[2] = 0;
    axis[k] = 1;
  } else if ((tb[k] < 0 && ta[k] < 0) || (tb[k] > 0 && ta[k] > 0)) {
    flat = 0;
  } else {
    // Tangents at right angles to U leave no flat term.
    const float sa = std::sqrt(std::max(1.0f - a * a, 0.0f)), sb = std::sqrt(std::max(1.0f - b * b, 0.0f));
    const float denom = (sb > 0 ? b / sb : 0) + (sa > 0 ? a / sa : 0);
    if (sa > 0 && std::fabs(denom) > 1e-12f) flat = NCSTATE.flat_diameter / denom / sa;
  }
  // Parallel tangents make no crease.
  const float sc = std::sqrt(std::max(1.0f - c2 * c2, 0.0f));
  const float corner = sc > 1e-6f ? (NCSTATE.tool_radius - NCSTATE.flat_radius) * c2 / sc : 0.0f;
  return corner + flat;
}

}  // namespace

bool evaluate_cut_point(std::int32_t order, float t, float out[6]) {
  if (!evaluate_surfacing_surface(order, t, NCSTATE.step_value)) return false;
  const float side = static_cast<float>(NCSTATE.side_sign < 0 ? -1 : 1);
  for (std::int32_t i = 0; i < 3; ++i) {
    out[i] = CMDSTA.surf_point[i];
    out[3 + i] = CMDSTA.surf_normal[i] * side;
  }
  return true;
}

std::int32_t generate_cut_points(float* page, std::int32_t next_word) {
  const float s = NCSTATE.cut_sign < 0 ? -1.0f : 1.0f;
  const float e = NCSTATE.offset_tol, e2 = e * e;
  // The sweep limits are checked where they are keyed; held here so that
  // every step moves the cut on.
  const float max_sweep = std::max(std::fabs(NCSTATE.max_sweep), 1e-6f);
  const float min_sweep = std::clamp(std::fabs(NCSTATE.min_sweep), 1e-6f, max_sweep);
  const float d_min = s * min_sweep, d_max = s * max_sweep;
  const float end = NCSTATE.cut_end;
  const std::int32_t k = tool_axis_component(NCSTATE.tool_axis_code);
  const std::vector<float> borders = patch_borders();
  std::int32_t word = next_word;  // from 1
  std::int32_t free = CUT_PAGE_WORDS - (next_word - 1);
  const auto write = [&](const float p[6]) {
    std::copy_n(p, 6, page + (word - 1));
    std::copy_n(p, 6, NCSTATE.last_point);
    word += 6;
    free -= 6;
  };

  float c = 0;
  float q[3];
  std::int32_t order = -2;
  if (NCSTATE.page_state == 0) {
    NCSTATE.grid_index = 1;
    c = NCSTATE.cut_start;
    if (NCSTATE.pass_mode == 1 && NCSTATE.cut_counter != 1) {
      const float kept = NCSTATE.step_value;
      NCSTATE.step_value = (kept + NCSTATE.previous_step) / 2;
      float link[6];
      evaluate_or_give_up(-2, c, link);
      NCSTATE.step_value = kept;
      write(link);
    }
    float p[6];
    evaluate_or_give_up(-2, c, p);
    write(p);
    std::copy_n(p, 3, q);
    order = 2;
  } else {
    c = NCSTATE.resume_value;
    std::copy_n(NCSTATE.last_point, 3, q);
    order = -2;
  }

  float d_last = d_max;
  bool complete = s * (end - c) <= 0;
  while (!complete && free >= 6) {
    float d = d_last;
    bool shrunk = false, grown = false;
    float t_kept = c;
    float p[6];
    float tb[3] = {0, 0, 0};
    bool border = false;
    float t = c;
    bool accept_border = false;
    for (;;) {
      t = c + d;
      border = false;
      const std::size_t gi = static_cast<std::size_t>(NCSTATE.grid_index - 1);
      if (NCSTATE.grid_index >= 1 && gi < borders.size() && s * t >= s * borders[gi]) {
        const float b = borders[gi];
        t = b;
        float before[6];
        evaluate_or_give_up(order, b - s * e / 2, before);
        order = 2;
        const std::array<float, 3> tangent = along_tangent();
        std::copy(tangent.begin(), tangent.end(), tb);
        evaluate_or_give_up(2, b, p);
        std::copy_n(before + 3, 3, p + 3);
        border = true;
      } else {
        bool closing = false;
        if (s * (end - t) < 0) {
          t = end;
          d = end - c;
          closing = true;
        }
        // What is left of the cut within half the tolerance is closed at once.
        if (closing && std::fabs(d) <= e / 2) break;
        evaluate_or_give_up(order, t, p);
        order = 2;
      }
      // Chord test at the middle of the step.
      float mid[6];
      evaluate_or_give_up(1, (c + t) / 2, mid);
      float d2 = 0;
      for (std::int32_t i = 0; i < 3; ++i) {
        const float w = mid[i] - (q[i] + p[i]) / 2;
        d2 += w * w;
      }
      if (border) {
        if (d2 <= e2 || std::fabs(d) < std::fabs(d_min)) {
          accept_border = true;
          break;
        }
        shrunk = true;
        d *= 0.75f;
        continue;
      }
      if (d2 <= e2) {
        d_last = d;
        if (shrunk || d2 == e2 || std::fabs(d) >= std::fabs(d_max) || s * (end - t) <= 0) break;
        t_kept = t;
        grown = true;
        d *= 1.25f;
        if (std::fabs(d) > std::fabs(d_max)) d = d_max;
        continue;
      }
      if (grown) {
        t = t_kept;
        break;
      }
      shrunk = true;
      if (std::fabs(d) <= std::fabs(d_min)) {
        d_last = d;
        break;
      }
      d *= 0.75f;
    }
    if (accept_border) {
      std::copy_n(p, 3, q);
      float after[6];
      evaluate_or_give_up(2, t + s * e / 2, after);
      const std::array<float, 3> ta = along_tangent();
      float g = 1;
      const float shift = crease_shift(tb, ta.data(), k, p + 3, g);
      for (std::int32_t i = 0; i < 3; ++i) p[i] += shift * g * tb[i];
      NCSTATE.grid_index += 1;
      write(p);
    } else {
      evaluate_or_give_up(2, t, p);
      write(p);
      std::copy_n(p, 3, q);
    }
    c = t;
    complete = s * (end - t) <= 0;
  }
  if (complete) {
    NCSTATE.page_state = 0;
  } else {
    NCSTATE.resume_value = c;
    NCSTATE.page_state = 1;
  }
  NCSTATE.previous_step = NCSTATE.step_value;
  return word;
}

bool generate_cut_pages_into_area() {
  NCSTATE.path_position = CUT_PAGE_WORDS;
  NCSTATE.page_state = 0;
  float* page = CONREAL.real_params;
  for (;;) {
    std::fill_n(page, CUT_PAGE_WORDS, 0.0f);
    const std::int32_t next = generate_cut_points(page, 1);
    const std::int32_t p = NCSTATE.path_position / CUT_PAGE_WORDS;
    if (!write_nc_area(NC_PAGE_AREA, std::span<const float>(page, CUT_PAGE_WORDS), CUT_PAGE_BLOCKS * (p - 1))) {
      NCSTATE.page_state = 0;
      NCSTATE.path_position = CUT_PAGE_WORDS;
      show_nc_notice("Cut Longer Than/The Page Area: Not Machined");
      return false;
    }
    halt(std::int32_t{next});
    halt(NCSTATE.page_state);
    if (NCSTATE.page_state != 1) {
      NCSTATE.path_position += next - 1;
      return true;
    }
    NCSTATE.path_position += CUT_PAGE_WORDS;
  }
}

// ---- edge chains -----------------------------------------------------------------------------

namespace {

// The cut in the page area as an x, y chain in current-view coordinates.
std::vector<float> cut_as_view_chain() {
  const std::vector<float> points = read_cut_points();
  std::vector<float> xy;
  xy.reserve(points.size() / 3);
  for (std::size_t i = 0; i + 5 < points.size(); i += 6) {
    float v[3];
    map01(&points[i], v);
    xy.push_back(v[0]);
    xy.push_back(v[1]);
  }
  return xy;
}

bool append_edge_chain() {
  halt(10);
  return append_containment_chain(cut_as_view_chain(), 0);
}

}  // namespace

bool make_edge_chains() {
  halt(8);
  const float cut_start = NCSTATE.cut_start, cut_end = NCSTATE.cut_end, step_value = NCSTATE.step_value;
  const std::int32_t along = NCSTATE.along_index, across = NCSTATE.across_index, sign = NCSTATE.cut_sign;
  const std::int32_t pass_mode = NCSTATE.pass_mode;
  NCSTATE.pass_mode = 2;
  NCSTATE.along_index = across;
  NCSTATE.across_index = along;
  NCSTATE.cut_start = NCSTATE.step_start;
  NCSTATE.cut_end = NCSTATE.step_far;
  NCSTATE.cut_sign = NCSTATE.step_start > NCSTATE.step_far ? -1 : 1;
  bool ok = true;
  const float edges[2] = {cut_start, cut_end};
  for (std::int32_t k = 0; k < 2 && ok; ++k) {
    NCSTATE.cut_counter = k + 1;
    NCSTATE.step_value = edges[k];
    NCSTATE.page_state = 0;
    halt(9);
    ok = generate_cut_pages_into_area() && append_edge_chain();
  }
  NCSTATE.cut_start = cut_start;
  NCSTATE.cut_end = cut_end;
  NCSTATE.step_value = step_value;
  NCSTATE.along_index = along;
  NCSTATE.across_index = across;
  NCSTATE.cut_sign = sign;
  NCSTATE.pass_mode = pass_mode;
  return ok;
}

// ---- links 163 and 174 ---------------------------------------------------------------------

void generate_cut_pages() {
  if (!generate_cut_pages_into_area()) transfer_to_link(LINK_OPERATIONS_MENU);
}

void build_edge_chains() {
  if (make_edge_chains()) return;
  show_nc_notice("No Room For The/Surface Edge Chains");
  transfer_to_link(LINK_OPERATIONS_MENU);
}
