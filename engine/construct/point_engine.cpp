// The point engines: each construction mode's point from the gathered input,
// the implicit point of the pick loop, the spline's fit points again.
//
// Sections: decisions; the cases shared by both engines; build_point_entity;
// compute_point_on_curve; recreate_spline_points.
#include "engine/construct/point_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/current_view_as.h"
#include "engine/exec/numbered_messages.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/block_macsta.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// Degrees to radians as the construction input is converted.
constexpr double DEGREES = 0.0174532925199433;
// How far the stand-in reference of a stored intersection side lies.
constexpr float FAR = 29999.0f;

// Hands the point to link 1 after a numbered message that asks whether to
// keep it: the header words go to ENTHDR as that link reads them.
[[noreturn]] void report_with_definition(std::int32_t code) {
  ENTHDR.entity_type = CONWRK.entity_type;
  ENTHDR.subtype = CONWRK.subtype;
  ENTHDR.int_count = CONWRK.int_count;
  ENTHDR.real_count = CONWRK.real_count;
  go_to_link_with_option(code);
}

// Error 10 unless an arc, conic or spline (types 3-9) lies in the current view.
void require_in_current_view(std::int32_t id) {
  const std::int32_t type = entity_type_of(id);
  if (type >= TYPE_ARC && type <= TYPE_3D_SPLINE && type != TYPE_COMPOSITE && type != TYPE_NO_GEOMETRY &&
      ENTHDR.view != VIEWST.current_view)
    go_to_link_with_option(ERROR_OUTSIDE_WORK_VIEW);
}

// The intersection of entities a and b nearest `ref` (current view), its z
// from the first entity at that place. Leaves the gm02b status in
// CMDSTA.option_word.
void intersection_near(std::int32_t a, std::int32_t b, const float ref[2], float out[3]) {
  const std::int32_t ids[2] = {a, b};
  float xy[2];
  gm02b(ids, ref, xy);
  const std::int32_t status = CMDSTA.option_word;
  out[0] = xy[0];
  out[1] = xy[1];
  out[2] = CMDSTA.work_depth;
  const std::int32_t type = entity_type_of(a);
  const std::int32_t request[2] = {-1, a};
  float t = 0;
  std::int32_t flag = 0;
  evcxt(request, xy, t, flag);
  float on_curve[3] = {CMDSTA.evaluation[EVAL_POINT], CMDSTA.evaluation[EVAL_POINT + 1],
                       CMDSTA.evaluation[EVAL_POINT + 2]};
  // Lines and 3-D strings are kept in model coordinates.
  if (type == TYPE_LINE || type == TYPE_3D_STRING) {
    float view[3];
    map01(on_curve, view);
    std::copy_n(view, 3, on_curve);
  }
  if (type == TYPE_POINT) {
    float p[3];
    gm03t(a, p);
    on_curve[2] = p[2];
  }
  out[2] = on_curve[2];
  CMDSTA.option_word = status;
}

// The intersection of the two picked curves I[0] and I[1] (both in the
// current view) nearest the pick R[0..1], or for a point made again nearest
// the far point its side code I[2] names; that reference into ref.
void picked_intersection(std::int32_t mode, const std::int32_t* I, const float* R, float ref[2], float out[3]) {
  require_in_current_view(I[0]);
  require_in_current_view(I[1]);
  ref[0] = R[0], ref[1] = R[1];
  if (mode != POINT_NEW) far_point_of_side_code(I[2], ref);
  intersection_near(I[0], I[1], ref, out);
}

// The point of curve `curve` nearest `base` (work-view coordinates), mapped
// to model coordinates; `t` gets the curve parameter where one is found.
void nearest_on_curve_from_work_view(std::int32_t curve, const float base[3], float model[3], float& t) {
  if (entity_type_of(curve) == TYPE_3D_STRING) {
    float b[3];
    map15(base, b);
    gm01r(curve, b, model, t);
    return;
  }
  CurrentViewAs work(VIEWST.work_view);
  float foot[2];
  gm01l(curve, base, foot);
  const std::int32_t request[2] = {-1, curve};
  std::int32_t flag = 0;
  evcxt(request, foot, t, flag);
  const float p[3] = {foot[0], foot[1], base[2]};
  map15(p, model);
}

// Model coordinates of point entity `id` seen in the work view.
void base_in_work_view(std::int32_t id, float b[3]) { gm03u(id, b); }

// The case of subtype 4: the candidates B +- R0 u along line I1.
void vectored_point(const std::int32_t* I, const float* R, float* out) {
  float b[3];
  gm03t(I[0], b);
  float ends[6];
  gm05c(I[1], ends);
  float u[3] = {ends[0] - ends[3], ends[1] - ends[4], ends[2] - ends[5]};
  const float dot = u[0] * u[0] + u[1] * u[1] + u[2] * u[2];
  // A line without length gives no direction: both candidates are B.
  const float scale = dot > 0 ? 1.0f / std::sqrt(dot) : 0.0f;
  for (float& c : u) c *= scale;
  const float cand[6] = {b[0] + R[0] * u[0], b[1] + R[0] * u[1], b[2] + R[0] * u[2],
                         b[0] - R[0] * u[0], b[1] - R[0] * u[1], b[2] - R[0] * u[2]};
  float view[3] = {cand[0], cand[1], cand[2]};
  gm30(1, 2, cand, b, I[2], view);
  map05(view, out);
}

// Subtype 6: the point of arc I0 at angle R0 (degrees).
void point_on_circle(const std::int32_t* I, const float* R, float* out) {
  float arc[4];
  gm04(I[0], arc);
  const std::int32_t arc_view = ENTHDR.view;
  const double a = R[0] * DEGREES;
  if (arc_view != VIEWST.current_view) {
    float p[7];
    evcur(-1, I[0], static_cast<float>(a), p);
    CurrentViewAs own(arc_view);
    map05(p, out);
    return;
  }
  const float p[3] = {static_cast<float>(arc[0] + arc[3] * std::cos(a)),
                      static_cast<float>(arc[1] + arc[3] * std::sin(a)), arc[2]};
  map05(p, out);
}

// Subtype 7: an end of curve I0; mode 2 chooses by the reference R and
// stores the side code of the other end in I1.
void end_point(std::int32_t mode, std::int32_t* I, const float* R, float* out) {
  float ends[6];
  gm05c(I[0], ends);
  std::int32_t which = 0;
  if (mode == POINT_NEW) {
    which = nearer_end(ends, R);
    const float* chosen = ends + 3 * which;
    const float* other = ends + 3 * (1 - which);
    I[1] = side_code_of_direction(other, chosen);
  } else {
    which = end_by_side_code(ends, I[1]);
  }
  float model[6];
  entity_ends_in_model_view(I[0], model);
  std::copy_n(model + 3 * which, 3, out);
}

// Subtype 13: curve I0 at parameter R0, carried from its view to the model.
void point_at_parameter(const std::int32_t* I, const float* R, float* out) {
  float p[7];
  evcur(-1, I[0], R[0], p);
  eu02(I[0]);
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_LINE || type == TYPE_3D_SPLINE || type == TYPE_3D_STRING || type == TYPE_POINT) {
    std::copy_n(p, 3, out);
    return;
  }
  float m[12];
  view_transform(ENTHDR.view, m);
  gm16(p, m, out);
}

// Normal mode 3: the normal from `b` through the foot `q` (work view) is
// carried on to the second curve (CONWRK.pick3); its crossing nearest the
// place the second curve was picked (CONREAL words 20-21) replaces q. The
// line that stands for the normal is made and deleted unjournalled.
void normal_meets_second_curve(const float b[3], float q[2]) {
  float ends[6];
  const float foot[3] = {q[0], q[1], b[2]};
  map15(b, ends);
  map15(foot, ends + 3);
  const float reals[8] = {0.0f, 1.0f, ends[0], ends[1], ends[2], ends[3], ends[4], ends[5]};
  const std::int32_t saved = MACSTA.journal_suspend;
  MACSTA.journal_suspend = 1;
  std::int32_t temp = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, temp, status);
  {
    CurrentViewAs work(VIEWST.work_view);
    const std::int32_t ids[2] = {temp, CONWRK.pick3};
    const float pick[2] = {CONREAL.real_params[20], CONREAL.real_params[21]};
    gm02b(ids, pick, q);
  }
  eu15(temp);
  MACSTA.journal_suspend = saved;
}

}  // namespace

// ---- Decisions ----

std::int32_t nearer_end(const float ends[6], const float ref[2]) {
  const float pts[4] = {ends[0], ends[1], ends[3], ends[4]};
  float p[2] = {ref[0], ref[1]};
  std::int32_t which = 0;
  gm07a(p, pts, 2, which);
  return which;
}

std::int32_t end_by_side_code(const float ends[6], std::int32_t code) {
  float out[3] = {ends[0], ends[1], ends[2]};
  gm30(1, 2, ends, ends, code, out);
  return out[0] == ends[0] && out[1] == ends[1] && out[2] == ends[2] ? 0 : 1;
}

void far_point_of_side_code(std::int32_t code, float out[2]) {
  switch (code) {
    case SIDE_TOWARD_PLUS_X: out[0] = -FAR, out[1] = 0; return;
    case SIDE_TOWARD_MINUS_Y: out[0] = 0, out[1] = FAR; return;
    case SIDE_TOWARD_PLUS_Y: out[0] = 0, out[1] = -FAR; return;
    default: out[0] = FAR, out[1] = 0; return;
  }
}

bool point_on_line_at(const float s[3], const float e[3], std::int32_t axis, float value, float out[3]) {
  if (axis < 1 || axis > 3) return false;
  const std::int32_t k = axis - 1;
  if (e[k] == s[k]) return false;
  const float t = (value - s[k]) / (e[k] - s[k]);
  for (int i = 0; i < 3; ++i) out[i] = s[i] + t * (e[i] - s[i]);
  return true;
}

namespace {

// The foot of point entity `point` (model coordinates) on surface
// `surface`, along the surface normal, into out[0..2], and the unit normal
// there into out[3..5]. A plane has one answer, found at the first try.
// When the projection finds no foot on the surface (none at all, or its
// steps held at a border the foot lies beyond), nothing is stored: the
// message is shown and the command asks for the point again.
void foot_on_surface(std::int32_t point, std::int32_t surface, float* out) {
  float p[7] = {};
  gm03m(point, p);
  eu04(surface);
  const std::int32_t request[4] = {surface, 1, ENTHDR.entity_type == TYPE_PLANE ? 1 : 0, 1};
  float result[PROJECT_RESULT_WORDS] = {};
  std::int32_t status = PROJECT_FOUND;
  project_point_to_surface(request, p, result, status);
  if (status != PROJECT_FOUND) {
    raised_message = SlashMessage<180>("The Point Does Not Project/Onto The Surface", 2);
    go_to_link_with_option(ERROR_RAISED_MESSAGE);
  }
  std::copy_n(result + 2, 6, out);
}

}  // namespace

// ---- build_point_entity ----

void build_point_entity(std::int32_t mode, std::int32_t subtype, std::int32_t* ints, float* reals, float depth) {
  std::int32_t I[6];
  std::copy_n(ints, 6, I);
  float R[3];
  std::copy_n(reals, 3, R);

  if (mode == POINT_IMPLICIT) {
    float ends[6];
    gm05c(I[0], ends);
    std::copy_n(ends + 3 * nearer_end(ends, R), 3, reals);
    return;
  }

  float p[3] = {R[0], R[1], R[2]};  // in the view the case names, then mapped
  float model[3];
  switch (subtype) {
    case POINT_POLAR: {
      float b[3];
      base_in_work_view(I[0], b);
      const double a = R[0] * DEGREES;
      p[0] = static_cast<float>(b[0] + R[1] * std::cos(a));
      p[1] = static_cast<float>(b[1] + R[1] * std::sin(a));
      p[2] = depth;
      reals[3] = R[0];
      reals[4] = R[1];
      map15(p, model);
      break;
    }
    case POINT_DELTA: {
      float b[3];
      base_in_work_view(I[0], b);
      for (int k = 0; k < 3; ++k) p[k] = b[k] + R[k];
      std::copy_n(R, 3, reals + 3);
      map15(p, model);
      break;
    }
    case POINT_VECTORED:
      vectored_point(I, R, model);
      reals[3] = R[0];
      break;
    case POINT_CENTRE:
      gm29(I[0], p);
      map05(p, model);
      break;
    case POINT_ON_CIRCLE:
      point_on_circle(I, R, model);
      reals[3] = R[0];
      break;
    case POINT_ENDPOINT:
      end_point(mode, I, R, model);
      ints[1] = I[1];
      break;
    case POINT_INTERSECTION: {
      float ref[2];
      picked_intersection(mode, I, R, ref, p);
      ints[2] = side_code_of_direction(ref, p);
      map05(p, model);
      std::copy_n(model, 3, reals);
      if (CMDSTA.option_word != 0) report_with_definition(ERROR_NO_EXACT_INTERSECTION);
      return;
    }
    case POINT_SPLINE_FIT: recreate_spline_points(I);
    case POINT_ON_LINE: {
      float line[6];
      gm05b(I[0], line);
      if (!point_on_line_at(line, line + 3, I[1], R[I[1] >= 1 && I[1] <= 3 ? I[1] - 1 : 0], p))
        go_to_link_with_option(ERROR_LINE_PARALLEL_TO_AXIS);
      reals[3] = R[0];
      map05(p, model);
      break;
    }
    case POINT_CURVE_NORMAL:
    case 12: {
      float b[3] = {R[0], R[1], R[2]};
      if (CONWRK.normal_mode != 4) base_in_work_view(I[0], b);
      float q[2];
      {
        CurrentViewAs work(VIEWST.work_view);
        float foot[2];
        gm01l(I[1], b, foot);
        q[0] = foot[0], q[1] = foot[1];
        if (CONWRK.normal_mode == 2) {
          float d[2] = {b[0] - foot[0], b[1] - foot[1]};
          gm13(d);
          gm51(foot, CMDSTA.polar_distance, d, q);
        }
      }
      if (CONWRK.normal_mode == 3) normal_meets_second_curve(b, q);
      p[0] = q[0], p[1] = q[1], p[2] = b[2];
      map15(p, model);
      break;
    }
    case POINT_AT_PARAMETER:
      point_at_parameter(I, R, model);
      reals[3] = R[0];
      break;
    case POINT_SURFACE_NORMAL: foot_on_surface(I[0], I[3], reals); return;
    case POINT_TEXT_ORIGIN:
    case POINT_MIDWAY: std::copy_n(R, 3, model); break;
    default:  // subtype 1 and anything else: the position as given
      map15(p, model);
      break;
  }
  std::copy_n(model, 3, reals);
}

// ---- compute_point_on_curve ----

void compute_point_on_curve(std::int32_t mode, std::int32_t subtype, std::int32_t* ints, float* reals, float depth) {
  std::int32_t I[6];
  std::copy_n(ints, 6, I);
  float R[3];
  std::copy_n(reals, 3, R);
  float model[3];
  switch (subtype) {
    case POINT_NORMAL_FROM_CROSSHAIRS: {
      // R is the pick position on the work plane.
      float t = 0;
      const float base[3] = {R[0], R[1], depth};
      nearest_on_curve_from_work_view(I[0], base, model, t);
      reals[3] = t;
      break;
    }
    case POINT_CURVE_NORMAL: {
      float b[3];
      base_in_work_view(I[0], b);
      float t = 0;
      nearest_on_curve_from_work_view(I[1], b, model, t);
      break;
    }
    case POINT_INTERSECTION: {
      float ref[2], p[3];
      picked_intersection(mode, I, R, ref, p);
      map05(p, model);
      break;
    }
    default: build_point_entity(mode, subtype, ints, reals, depth); return;
  }
  std::copy_n(model, 3, reals);
}

// ---- recreate_spline_points ----

namespace {

// The fit points of planar spline `id` in its own view's coordinates, first
// to last: each span's start moved sideways by the offset along the running
// chord angle, then the end point; z the spline's depth.
std::vector<float> planar_fit_points(std::int32_t id) {
  std::vector<float> pts;
  if (entity_type_of(id) != TYPE_PLANAR_SPLINE) return pts;
  eu04(id);
  const std::int32_t n = planar_spline_point_count();
  const float depth = entity_real(SPLINE_DEPTH);
  const float offset = entity_real(SPLINE_OFFSET);
  float angle = 0;
  for (std::int32_t k = 0; k + 1 < n; ++k) {
    const std::int32_t span = SPLINE_SPANS + SPLINE_SPAN_WORDS * k;
    angle = entity_real(span + SPAN_ANGLE);
    const float x = entity_real(span + SPAN_X0) - offset * std::sin(angle);
    const float y = entity_real(span + SPAN_Y0) + offset * std::cos(angle);
    pts.insert(pts.end(), {x, y, depth});
  }
  if (n >= 1)
    pts.insert(pts.end(), {entity_real(SPLINE_END) - offset * std::sin(angle),
                           entity_real(SPLINE_END + 1) + offset * std::cos(angle), depth});
  return pts;
}

}  // namespace

void recreate_spline_points(const std::int32_t* ints) {
  const std::int32_t spline = ints[0];
  const std::int32_t type = entity_type_of(spline);
  std::vector<float> points;  // model coordinates, three a point
  if (type == TYPE_PLANAR_SPLINE) {
    points = planar_fit_points(spline);
    eu02(spline);
    float m[12];
    view_transform(ENTHDR.view, m);
    for (std::size_t k = 0; k + 2 < points.size(); k += 3) {
      float model[3];
      gm16(&points[k], m, model);
      std::copy_n(model, 3, &points[k]);
    }
  } else if (type == TYPE_3D_SPLINE) {
    eu04(spline);
    if (ENTHDR.subtype == SPLINE3D_KNOTS_WITH_DERIVATIVES) {
      const std::int32_t n = spline3d_knot_count();
      for (std::int32_t k = 0; k < n; ++k) {
        float p[3];
        entity_reals(SPLINE3D_RECORDS + 1 + SPLINE3D_RECORD_WORDS * k, 3, p);
        points.insert(points.end(), p, p + 3);
      }
    } else {
      const std::int32_t plan_id = entity_int(SPLINE3D_PLAN);
      const std::int32_t elevation_id = entity_int(SPLINE3D_ELEVATION);
      const std::vector<float> plan = planar_fit_points(plan_id);
      const std::vector<float> elevation = planar_fit_points(elevation_id);
      for (std::size_t k = 0; k + 2 < plan.size() && k + 2 < elevation.size(); k += 3)
        points.insert(points.end(), {plan[k], plan[k + 1], elevation[k + 1]});
    }
  }
  // Made last first, as the spans are walked back from the end.
  std::int32_t count = 0;
  const std::int32_t most =
      std::min<std::int32_t>(static_cast<std::int32_t>(std::size(created_id_list)) - 1, DISPLAY_ID_LIST_SIZE);
  for (std::size_t k = points.size() / 3; k-- > 0 && count < most;) {
    std::int32_t id = 0, status = 0;
    eu11(TYPE_POINT, POINT_SPLINE_FIT, 1, &spline, 3, &points[3 * k], id, status);
    created_id_list[count + 1] = id;
    display_id_list[count] = id;
    ++count;
  }
  CONWRK.piece_count = count;
  created_id_list[0] = count;
  std::int32_t drawn = -count;
  eg08(drawn);
}
