// Point, arc, line and curve-end coordinates of stored entities, moved between views.
#include "engine/geom/entity_coordinates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// The view the end points are wanted in.
enum class Target { current, work, model };

std::int32_t target_view(Target target) {
  switch (target) {
    case Target::current: return VIEWST.current_view;
    case Target::work: return VIEWST.work_view;
    case Target::model: return VIEWST.model_view;
  }
  return VIEWST.current_view;
}

// The view an upright circle is compared with: it shows its diameter when
// seen in that view.
std::int32_t upright_test_view(Target target) {
  return target == Target::model ? VIEWST.model_view : VIEWST.current_view;
}

std::int32_t plain_id(std::int32_t id) {
  if (id == std::numeric_limits<std::int32_t>::min()) return 0;
  return id < 0 ? -id : id;
}

bool stored_in_model(std::int32_t type) { return type == TYPE_POINT || type == TYPE_LINE || type == TYPE_3D_STRING; }

// A point of an upright circle's plane turned a quarter turn about the
// in-plane axis u through the centre c: its foot on the axis, with the
// radial part stood up along the depth.
void stand_up(const float c[3], const float u[2], float p[3]) {
  const float s = (p[0] - c[0]) * u[0] + (p[1] - c[1]) * u[1];
  const float fx = c[0] + s * u[0];
  const float fy = c[1] + s * u[1];
  const float vx = p[0] - fx, vy = p[1] - fy;
  p[0] = fx;
  p[1] = fy;
  p[2] = c[2] + (u[0] * vy - u[1] * vx);
}

void arc_ends(Target target, float e[6]) {
  float w[10];
  entity_reals(0, 10, w);
  const bool upright = ENTHDR.subtype == ARC_UPRIGHT;
  float a0 = w[0], a1 = w[1];
  if (upright) {
    const float phase = w[ARC_PHASE];
    if (ENTHDR.view == upright_test_view(target)) {
      // Seen in its own view the upright circle is its diameter.
      a0 = phase;
      a1 = phase + CMDSTA.pi;
    } else {
      a0 = w[0] + phase;
      a1 = w[1] + phase;
    }
  }
  const float c[3] = {w[ARC_CENTRE], w[ARC_CENTRE + 1], w[ARC_DEPTH]};
  const float r = w[ARC_RADIUS];
  const float angles[2] = {a0, a1};
  for (int k = 0; k < 2; ++k) {
    float* p = e + 3 * k;
    p[0] = c[0] + r * std::cos(angles[k]);
    p[1] = c[1] + r * std::sin(angles[k]);
    p[2] = c[2];
    if (upright) {
      const float u[2] = {w[ARC_AXIS + 1], -w[ARC_AXIS]};
      stand_up(c, u, p);
    }
  }
}

void planar_ends(std::int32_t start, std::int32_t end, std::int32_t depth, float e[6]) {
  e[0] = entity_real(start);
  e[1] = entity_real(start + 1);
  e[3] = entity_real(end);
  e[4] = entity_real(end + 1);
  e[2] = e[5] = entity_real(depth);
}

// The ends of a 3-D string: the first point of its first record and the
// last point of its last record. The records are read; the caller reads
// the string again.
bool string3d_ends(float e[6]) {
  const std::int32_t records = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  if (records < 1) return false;
  const std::int32_t first = entity_int(1), last = entity_int(records);
  eu04(first);
  entity_reals(0, 3, e);
  eu04(last);
  const std::int32_t count = point_record_count();
  entity_reals(point_record_stride() * std::max(count - 1, 0), 3, e + 3);
  return true;
}

// Ends of the current entity (id) in its own coordinates, moved into the
// target view by the rule of its type. false for a type not served; e is
// then left as it was.
bool single_ends(std::int32_t id, Target target, float e[6]) {
  const std::int32_t type = ENTHDR.entity_type;
  std::int32_t from = ENTHDR.view;
  switch (type) {
    case TYPE_POINT:
      entity_reals(POINT_XYZ, 3, e);
      entity_reals(POINT_XYZ, 3, e + 3);
      break;
    case TYPE_LINE: entity_reals(LINE_START, 6, e); break;
    case TYPE_ARC: arc_ends(target, e); break;
    case TYPE_CONIC: planar_ends(CONIC_START, CONIC_END, CONIC_DEPTH, e); break;
    case TYPE_PLANAR_SPLINE: planar_ends(SPLINE_START, SPLINE_END, SPLINE_DEPTH, e); break;
    case TYPE_2D_STRING: {
      const std::int32_t n = std::max(string2d_stored_point_count(), 1);
      planar_ends(STRING2D_POINTS, STRING2D_POINTS + 2 * (n - 1), STRING2D_DEPTH, e);
      break;
    }
    case TYPE_3D_SPLINE: {
      const float r0 = entity_real(RANGE_START), r1 = entity_real(RANGE_END);
      evcur(-1, id, r0, e);
      evcur(1, id, r1, e + 3);
      eu04(id);
      break;
    }
    case TYPE_3D_STRING: {
      const bool found = string3d_ends(e);
      eu04(id);
      if (!found) return false;
      from = VIEWST.model_view;
      break;
    }
    default: return false;
  }
  const std::int32_t to = target_view(target);
  bool move = true;
  switch (target) {
    case Target::current:
      move = stored_in_model(type) ? VIEWST.current_view != VIEWST.model_view : from != VIEWST.current_view;
      break;
    case Target::work:
    case Target::model: move = from != to; break;
  }
  if (move) move_points_between_views(from, to, e, 2);
  return true;
}

// The composite's start is that of its first member (its end when the
// member runs backwards), its end that of its last member (its start when
// backwards). Members are served as single curves.
void composite_ends(Target target, float out[6]) {
  const std::int32_t members = composite_member_count();
  if (members < 1) return;
  const std::int32_t first = entity_int(1), last = entity_int(members);
  float e[6];
  std::copy(kNoEnds, kNoEnds + 6, e);
  eu04(plain_id(first));
  if (single_ends(plain_id(first), target, e)) std::copy(e + (first < 0 ? 3 : 0), e + (first < 0 ? 6 : 3), out);
  std::copy(kNoEnds, kNoEnds + 6, e);
  eu04(plain_id(last));
  if (single_ends(plain_id(last), target, e)) std::copy(e + (last < 0 ? 0 : 3), e + (last < 0 ? 3 : 6), out + 3);
}

void entity_ends(std::int32_t id, Target target, float out[6]) {
  std::copy(kNoEnds, kNoEnds + 6, out);
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type < TYPE_POINT || type > TYPE_3D_STRING) return;
  if (type == TYPE_COMPOSITE) {
    composite_ends(target, out);
    eu04(id);
    return;
  }
  float e[6];
  if (single_ends(id, target, e)) std::copy(e, e + 6, out);
}

// Real words from k on of the entity, each point mapped by map.
void mapped_points(std::int32_t id, std::int32_t k, std::int32_t n, void (*map)(const float*, float*), float* out) {
  eu04(id);
  entity_reals(k, 3 * n, out);
  for (std::int32_t i = 0; i < n; ++i) map(out + 3 * i, out + 3 * i);
}

void line_ends_2d(std::int32_t id, void (*map)(const float*, float*), float out[4]) {
  float e[6];
  mapped_points(id, LINE_START, 2, map, e);
  out[0] = e[0];
  out[1] = e[1];
  out[2] = e[3];
  out[3] = e[4];
}

}  // namespace

void gm03m(std::int32_t id, float out[3]) {
  eu04(id);
  entity_reals(POINT_XYZ, 3, out);
}

void gm03t(std::int32_t id, float out[3]) { mapped_points(id, POINT_XYZ, 1, map01, out); }
void gm03u(std::int32_t id, float out[3]) { mapped_points(id, POINT_XYZ, 1, map16, out); }

void gm04(std::int32_t id, float out[4]) {
  gm04a(id, out);
  if (ENTHDR.view != VIEWST.current_view) move_points_between_views(ENTHDR.view, VIEWST.current_view, out, 1);
}

void gm04a(std::int32_t id, float out[4]) {
  eu04(id);
  entity_reals(ARC_CENTRE, 4, out);
}

void circle_in_current_view(std::int32_t id, float circle[3]) {
  float c[4];
  gm04(id, c);
  circle[0] = c[0];
  circle[1] = c[1];
  circle[2] = c[3];
}

void gm05a(std::int32_t id, float out[4]) { line_ends_2d(id, map01, out); }
void gm05aa(std::int32_t id, float out[4]) { line_ends_2d(id, map16, out); }
void gm05b(std::int32_t id, float out[6]) { mapped_points(id, LINE_START, 2, map01, out); }
void gm05ba(std::int32_t id, float out[6]) { mapped_points(id, LINE_START, 2, map16, out); }

void gm05c(std::int32_t id, float out[6]) { entity_ends(id, Target::current, out); }
void gm05ca(std::int32_t id, float out[6]) { entity_ends(id, Target::work, out); }
void entity_ends_in_model_view(std::int32_t id, float out[6]) { entity_ends(id, Target::model, out); }

void gm29(std::int32_t id, float out[3]) {
  eu04(id);
  float c[3];
  switch (ENTHDR.entity_type) {
    case TYPE_ARC: entity_reals(ARC_CENTRE, 3, c); break;
    case TYPE_CONIC:
      c[0] = entity_real(CONIC_CENTRE);
      c[1] = entity_real(CONIC_CENTRE + 1);
      c[2] = entity_real(CONIC_DEPTH);
      break;
    default:
      out[0] = 0.0f;
      out[1] = 0.0f;
      return;
  }
  move_points_between_views(ENTHDR.view, VIEWST.current_view, c, 1);
  std::copy(c, c + 3, out);
}

std::vector<std::array<float, 3>> string3d_points(std::int32_t id) {
  eu04(id);
  const std::int32_t records = string3d_record_count();
  std::vector<std::int32_t> ids;
  for (std::int32_t r = 0; r < records; ++r) ids.push_back(entity_int(1 + r));
  std::vector<std::array<float, 3>> out;
  for (const std::int32_t record : ids) {
    if (!is_live_entity(record)) break;
    eu04(record);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD) break;
    const std::int32_t stride = point_record_stride(), n = point_record_count();
    for (std::int32_t k = 0; k < n; ++k)
      out.push_back({entity_real(stride * k), entity_real(stride * k + 1), entity_real(stride * k + 2)});
  }
  eu04(id);
  return out;
}
