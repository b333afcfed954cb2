// Entity extents in the current view, depths, array element positions and the view's normal.
#include "engine/geom/entity_extents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_scaling.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// A planar spline's sample count is the sum of its span counts; a damaged
// entity must not make the box walk forever.
constexpr std::int32_t MAX_SAMPLES = 10000;

std::int32_t sample_count(std::int32_t type, const std::vector<std::int32_t>& ints) {
  switch (type) {
    case TYPE_LINE: return 2;
    case TYPE_ARC:
    case TYPE_CONIC: return 13;
    default: {
      const std::int32_t n = ints.empty() ? 0 : std::clamp(ints[0], 0, static_cast<std::int32_t>(ints.size()));
      std::int64_t sum = 0;
      for (std::int32_t k = 1; k <= n - 1; ++k) sum += std::max(ints[static_cast<std::size_t>(k)], 0);
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 6, MAX_SAMPLES));
    }
  }
}

void widen_by_curve(std::int32_t id, ExtentBox& box, const float m[12]) {
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::int32_t n = sample_count(ENTHDR.entity_type, ints);
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  for (std::int32_t j = 0; j < n; ++j) {
    float out[3];
    evcur(j == 0 ? -1 : 1, id, t0 + static_cast<float>(j) * (t1 - t0) / static_cast<float>(n - 1), out);
    const float p[3] = {CMDSTA.evaluation[EVAL_POINT], CMDSTA.evaluation[EVAL_POINT + 1],
                        CMDSTA.evaluation[EVAL_POINT + 2]};
    widen_box_by_point(box, p, m);
  }
}

void widen_by_line_arc_string(ExtentBox& box, const float m[12]) {
  const std::vector<std::int32_t> ints = resident_int_data();
  const std::vector<float> w = resident_real_data();
  const auto n = static_cast<std::int32_t>(w.size());
  if (ints.empty() || n < 1) return;
  const float z = w[0];
  const std::int32_t runs = std::clamp(ints[0], 0, static_cast<std::int32_t>(ints.size()) - 1);
  std::int32_t k = 1;
  for (std::int32_t r = 1; r <= runs && k < n; ++r) {
    const std::int32_t c = ints[static_cast<std::size_t>(r)];
    if (c >= 0) {
      for (std::int32_t j = 0; j <= c && k + 1 < n; ++j, k += 2) {
        const float p[3] = {w[static_cast<std::size_t>(k)], w[static_cast<std::size_t>(k) + 1], z};
        widen_box_by_point(box, p, m);
      }
      continue;
    }
    for (std::int64_t j = 0; j < -static_cast<std::int64_t>(c) && k + 4 < n; ++j, k += 5) {
      const float* arc = w.data() + k;
      const float r_ = arc[4];
      if (j == 0) {
        const float a = arc[0] * CMDSTA.deg_to_rad;
        const float p[3] = {arc[2] + r_ * std::cos(a), arc[3] + r_ * std::sin(a), z};
        widen_box_by_point(box, p, m);
      }
      const float b = arc[1] * CMDSTA.deg_to_rad;
      const float q[3] = {arc[2] + r_ * std::cos(b), arc[3] + r_ * std::sin(b), z};
      widen_box_by_point(box, q, m);
    }
  }
}

float depth_of(std::int32_t id, int nesting) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  float p[3];
  switch (type) {
    case TYPE_LINE:
      entity_reals(LINE_START, 3, p);
      map01(p, p);
      return p[2];
    case TYPE_ARC: return entity_real(ARC_DEPTH);
    case TYPE_CONIC:
    case TYPE_2D_STRING: return entity_real(2);
    case TYPE_PLANAR_SPLINE: return entity_real(SPLINE_DEPTH);
    case TYPE_COMPOSITE: {
      // A composite of composites could name itself: the nesting is held.
      const std::int32_t first = std::abs(entity_int(1));
      if (nesting > 8 || first < 1 || !is_live_entity(first)) return CMDSTA.work_depth;
      return depth_of(first, nesting + 1);
    }
    case TYPE_LINE_ARC_STRING: return entity_real(0);
    case TYPE_NO_GEOMETRY:
    case TYPE_3D_SPLINE:
    case TYPE_3D_STRING: return CMDSTA.work_depth;
    default:
      if (type >= TYPE_RECT_ARRAY) return CMDSTA.work_depth;
      entity_reals(POINT_XYZ, 3, p);
      map01(p, p);
      return p[2];
  }
}

}  // namespace

void widen_box_by_point(ExtentBox& box, const float p[3], const float m[12]) {
  float q[3];
  gm15(p, m, q);
  if (box.flag == 1) {
    box.box[0] = box.box[2] = q[0];
    box.box[1] = box.box[3] = q[1];
    box.flag = 2;
    return;
  }
  if (q[0] < box.box[0]) box.box[0] = q[0];
  if (q[1] < box.box[1]) box.box[1] = q[1];
  if (q[0] > box.box[2]) box.box[2] = q[0];
  if (q[1] > box.box[3]) box.box[3] = q[1];
}

void widen_box_by_member_records(std::int32_t id, ExtentBox& box, const float m[12]) {
  const std::vector<std::int32_t> members = listed_members(id);
  for (const std::int32_t member : members) {
    if (member < 1 || !is_live_entity(member)) continue;
    eu04(member);
    const std::int32_t layout = entity_int(RECORD_LAYOUT);
    const std::int32_t points = std::max(entity_int(RECORD_POINTS), 0);
    const std::int32_t n = ENTHDR.real_count;
    if (layout == 4 || layout == 5) continue;
    for (std::int32_t j = 0; j < points; ++j) {
      float p[3];
      if (layout == 2 || layout == 3) {
        const std::int32_t k = (layout == 2 ? 3 : 6) * j;
        if (k + 2 >= n) break;
        entity_reals(k, 3, p);
      } else {
        const std::int32_t k = 1 + 2 * j;
        if (k + 1 >= n) break;
        p[0] = entity_real(k), p[1] = entity_real(k + 1), p[2] = entity_real(0);
      }
      widen_box_by_point(box, p, m);
    }
  }
  eu04(id);
}

void gm33(std::int32_t n, const std::int32_t* ids, float out[2]) {
  ExtentBox box;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t id = ids[i];
    if (id < 1 || !is_live_entity(id)) continue;
    eu04(id);
    const std::int32_t type = ENTHDR.entity_type;
    float m[12];
    // Points and lines hold model coordinates, the rest those of their view.
    gm14(entity_storage_view(), VIEWST.current_view, m);
    eu04(id);
    float p[3] = {0.0f, 0.0f, CMDSTA.work_depth};
    switch (type) {
      case TYPE_POINT:
        entity_reals(POINT_XYZ, 3, p);
        widen_box_by_point(box, p, m);
        break;
      case TYPE_LINE:
      case TYPE_ARC:
      case TYPE_CONIC:
      case TYPE_PLANAR_SPLINE: widen_by_curve(id, box, m); break;
      case TYPE_2D_STRING: {
        const std::int32_t points = string2d_stored_point_count();
        p[2] = entity_real(STRING2D_DEPTH);
        for (std::int32_t j = 0; j < points; ++j) {
          p[0] = entity_real(STRING2D_POINTS + 2 * j);
          p[1] = entity_real(STRING2D_POINTS + 2 * j + 1);
          widen_box_by_point(box, p, m);
        }
        break;
      }
      case TYPE_LINE_ARC_STRING: widen_by_line_arc_string(box, m); break;
      case TYPE_3D_STRING:
      case TYPE_CROSSHATCH:
      case TYPE_DRILL_PATH:
      case TYPE_TOOL_PATH: {
        // Crosshatch boundaries lie in the crosshatch's own plane.
        float members[12];
        gm14(type == TYPE_CROSSHATCH ? ENTHDR.view : VIEWST.model_view, VIEWST.current_view, members);
        widen_box_by_member_records(id, box, members);
        break;
      }
      case TYPE_CENTRE_MARK: {
        const float e = CMDSTA.witness_extension;
        p[0] = entity_real(1) - entity_real(3) + e;
        p[1] = entity_real(2) - entity_real(3) + e;
        p[2] = entity_real(0);
        widen_box_by_point(box, p, m);
        break;
      }
      default:
        if ((type >= TYPE_LINEAR_DIMENSION && type <= TYPE_NOTE) ||
            (type >= TYPE_ORDINATE_DIMENSION && type <= TYPE_TOLERANCE_FRAME)) {
          p[0] = entity_real(0);
          p[1] = entity_real(1);
          widen_box_by_point(box, p, m);
        }
        break;
    }
  }
  out[0] = box.box[0];
  out[1] = box.box[1];
}

float entity_depth_in_view(std::int32_t id) { return depth_of(id, 0); }

bool locate_array_element(std::int32_t id, std::int32_t k, float p[3]) {
  CMDSTA.array_more = 1;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type != TYPE_RECT_ARRAY && type != TYPE_CIRC_ARRAY) {
    CMDSTA.array_more = 0;
    return false;
  }
  const std::int32_t g = type == TYPE_RECT_ARRAY ? 1 : 0;
  const std::int32_t per_row = entity_int(1);
  const std::int64_t total =
      type == TYPE_RECT_ARRAY ? static_cast<std::int64_t>(per_row) * entity_int(2) : entity_int(1);
  CMDSTA.array_more = total - k > 1 ? 1 : 0;
  const std::int32_t length = entity_int(g + 2) - 2;
  if (length > 0) {
    const std::int32_t mode = entity_int(g + 3);
    const std::int32_t wanted = k + 1 - g;
    bool match = false;
    // Entries beyond the stored words are not read (entity_int gives 0 for
    // them, so the search is held to the stored ones).
    const std::int32_t stored = std::min(length, ENTHDR.int_count - (g + 4));
    for (std::int32_t j = 0; j < stored && !match; ++j) match = entity_int(g + 4 + j) == wanted;
    if ((mode == 1 && match) || (mode == 0 && !match)) return false;
  }
  float w[6];
  entity_reals(0, 6, w);
  p[2] = w[2];
  if (type == TYPE_CIRC_ARRAY) {
    const float a = static_cast<float>(k) * w[5] + w[4];
    p[0] = w[0] + w[3] * std::cos(a);
    p[1] = w[1] + w[3] * std::sin(a);
  } else {
    // A row length of 0 would divide by zero: such an array has no elements.
    if (per_row < 1) return false;
    const float a = w[5];
    const auto row = static_cast<float>(k / per_row), column = static_cast<float>(k % per_row);
    const float d = w[4] * row, e = w[3] * column;
    p[0] = w[0] - d * std::sin(a) + e * std::cos(a);
    p[1] = w[1] + d * std::cos(a) + e * std::sin(a);
  }
  float m[12];
  gm14(ENTHDR.view, VIEWST.model_view, m);
  gm15(p, m, p);
  return true;
}

void current_view_normal(float v[3]) {
  float t[12];
  view_transform(VIEWST.current_view, t);
  v[0] = t[6], v[1] = t[7], v[2] = t[8];
}
