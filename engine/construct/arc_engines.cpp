// The arc engines of links 64 and 65: arcs by subtype, three tangent curves,
// division and polar copies, and the fillet solver with its centre estimate
// and fixed-line fillets.
//
// Sections: rules without shared words; link 64 by subtype; tangent to three
// curves; division and polar copies; fillet helpers; the fillet engine.
#include "engine/construct/arc_engines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/construct/attributes_as.h"
#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construct_commands.h"
#include "engine/construct/construction_pattern.h"
#include "engine/construct/corner_chain.h"
#include "engine/construct/current_view_as.h"
#include "engine/construct/line_engines.h"
#include "engine/display/display_commands.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_extents.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/display_id_list.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/plane_view.h"

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float TWO_PI = 6.2831855f;
constexpr float PI = 3.1415927f;

// Numbered messages of the fillet engine.
constexpr std::int32_t ERROR_RADIUS_TOO_SMALL = 1;
constexpr std::int32_t ERROR_PARALLEL = 5;

// Real word k counted from 1.
float& real_word(float* reals, std::int32_t k) { return reals[k - 1]; }
float& rw(std::int32_t k) { return CONREAL.real_params[k - 1]; }
// Integer word k counted from 1.
std::int32_t& iw(std::int32_t k) { return CONWRK.int_params[k - 1]; }

float distance_2d(const float a[2], const float b[2]) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

// Direction from c to p in degrees, [0, 360).
float direction_degrees(const float c[2], const float p[2]) { return at2pi(p[1] - c[1], p[0] - c[0]) / DEG_TO_RAD; }

}  // namespace

// ---- Rules without shared words

void normalise_arc_angles(float& start, float& end) {
  if (!std::isfinite(start) || !std::isfinite(end)) {
    start = 0.0f;
    end = 360.0f;
    return;
  }
  if (start < 0.0f) start += 360.0f * std::ceil(-start / 360.0f);
  if (start < 0.0f) start += 360.0f;
  if (end <= start) end += 360.0f * (std::floor((start - end) / 360.0f) + 1.0f);
  if (end <= start) end += 360.0f;
}

void three_point_arc_angles(float a1, float a2, float a3, float& start, float& end) {
  const float third = a3;
  normalise_arc_angles(a1, a3);
  while (a2 < a1) a2 += 360.0f;
  if (a2 < a3) {
    start = a1;
    end = a3;
  } else {
    // The other way: from the third point's own direction.
    start = third;
    end = a1;
  }
  normalise_arc_angles(start, end);
}

bool order_fillet_angles(float a1, float a2, float& start, float& end) {
  const float a2_given = a2;
  if (a2 <= a1) a2 += TWO_PI;
  if (a2 - a1 <= PI) {
    start = a1;
    end = a2;
    return false;
  }
  start = a2_given;
  end = a1 < a2_given ? a1 + TWO_PI : a1;
  return true;
}

std::int32_t arc_piece_count(std::int32_t n) { return std::clamp(n, 1, MAX_ARC_PIECES); }

void fixed_line_fillet_2d(const float l1[4], const float l2[4], const float pick1[2], const float pick2[2],
                          float centre[2], float& radius) {
  const float segs[8] = {l1[0], l1[1], l1[2], l1[3], l2[0], l2[1], l2[2], l2[3]};
  float x[2] = {0.0f, 0.0f};
  std::int32_t code = 0;
  float t1 = 0.0f, t2 = 0.0f;
  intersect_segments_text_rounded(segs, x, code, t1, t2);
  const float mid[2] = {0.5f * (pick1[0] + pick2[0]), 0.5f * (pick1[1] + pick2[1])};
  if (code == 0) {
    const float start2[2] = {l2[0], l2[1]};
    float foot[2];
    gm01a(l1, start2, foot);
    radius = 0.5f * distance_2d(start2, foot);
    centre[0] = mid[0];
    centre[1] = mid[1];
    return;
  }
  if (code == 4) {
    centre[0] = mid[0];
    centre[1] = mid[1];
    return;
  }
  const float e1[2] = {t1 <= 0.5f ? l1[0] : l1[2], t1 <= 0.5f ? l1[1] : l1[3]};
  const float e2[2] = {t2 <= 0.5f ? l2[0] : l2[2], t2 <= 0.5f ? l2[1] : l2[3]};
  const float d1 = distance_2d(e1, x);
  const float d2 = distance_2d(e2, x);
  const bool fixed_is_2 = code == 2 || (code == 1 && d2 >= d1);
  const float* fixed = fixed_is_2 ? l2 : l1;
  const float* other = fixed_is_2 ? l1 : l2;
  const float* other_pick = fixed_is_2 ? pick1 : pick2;
  const float* e = fixed_is_2 ? e2 : e1;
  const float d = fixed_is_2 ? d2 : d1;
  const float dx = fixed[2] - fixed[0], dy = fixed[3] - fixed[1];
  float foot[2];
  gm01a(other, other_pick, foot);
  float n[2] = {foot[0] - x[0], foot[1] - x[1]};
  const float len = std::hypot(n[0], n[1]);
  if (len > 0.0f) {
    n[0] /= len;
    n[1] /= len;
  } else {
    // A pick on the corner itself: the other line's direction away from it.
    const float ol = std::max(std::hypot(other[2] - other[0], other[3] - other[1]), 1e-6f);
    n[0] = (other[2] - other[0]) / ol;
    n[1] = (other[3] - other[1]) / ol;
  }
  const float p0[2] = {x[0] + d * n[0], x[1] + d * n[1]};
  const float s[8] = {e[0], e[1], e[0] - dy, e[1] + dx, p0[0], p0[1], p0[0] - n[1] * d, p0[1] + n[0] * d};
  std::int32_t c2 = 0;
  float u1 = 0.0f, u2 = 0.0f;
  float c[2] = {mid[0], mid[1]};
  gm02l(s, c, c2, u1, u2);
  centre[0] = c[0];
  centre[1] = c[1];
  radius = distance_2d(c, e);
}

bool fillet_centre_between_points(const float t1[2], const float t2[2], float r, const float c[2], float out[2]) {
  const double dx = double(t2[0]) - t1[0], dy = double(t2[1]) - t1[1];
  const double d2 = dx * dx + dy * dy;
  const double h2 = double(r) * r - d2 / 4.0;
  if (h2 < 0.0) return false;
  const double d = std::max(std::sqrt(d2), 1e-6);
  const double h = std::sqrt(h2);
  const double mx = 0.5 * (double(t1[0]) + t2[0]), my = 0.5 * (double(t1[1]) + t2[1]);
  // The unit vector t1 -> t2 turned by 90 degrees.
  const double ux = -dy / d, uy = dx / d;
  const double a[2] = {mx + h * ux, my + h * uy};
  const double b[2] = {mx - h * ux, my - h * uy};
  const double da = std::hypot(a[0] - c[0], a[1] - c[1]);
  const double db = std::hypot(b[0] - c[0], b[1] - c[1]);
  const double* pick = da <= db ? a : b;
  out[0] = static_cast<float>(pick[0]);
  out[1] = static_cast<float>(pick[1]);
  return true;
}

bool lies_at_radius(const float centre[2], float r, const float t[2], float tolerance) {
  const double d = std::hypot(double(t[0]) - centre[0], double(t[1]) - centre[1]);
  return std::fabs(d - r) <= tolerance;
}

// ---- Link 64 by subtype

namespace {

// How far from the radius a solved circle may touch a curve: the distance
// tolerance, or where the coordinates are large the few units in the last
// place that single precision leaves; a circle the solver could not settle
// is off by a good part of its radius.
float touch_tolerance(const float centre[2], float r) {
  const float reach = std::max({std::fabs(centre[0]), std::fabs(centre[1]), r});
  return std::max(CMDSTA.distance_tolerance, 1e-5f * reach);
}

// A point entity as the arc modes take it: in work-view coordinates, or in
// the current view when the item is none of 3, 4, 6 and 7.
void arc_point(std::int32_t id, float out[3]) {
  const std::int32_t item = CMDSTA.sub_item;
  if (item == 3 || item == 4 || item == 6 || item == 7)
    gm03u(id, out);
  else
    gm03t(id, out);
}

// The nearest point of `curve` to p with the work view current; `near` chooses
// among several solutions.
void nearest_on_curve_in_work_view(std::int32_t curve, const float p[2], const float near[2], float out[2]) {
  const CurrentViewAs work(VIEWST.work_view);
  eu02(curve);
  out[0] = p[0];
  out[1] = p[1];
  if (ENTHDR.entity_type == TYPE_3D_SPLINE || ENTHDR.entity_type == TYPE_3D_STRING)
    gm01l(curve, p, out);
  else
    project_point_to_entity_near(curve, p, out, near);
}

// Collinear three points: a line from the first to the third through the
// line engine. Never returns.
[[noreturn]] void three_points_as_line(std::int32_t* ids) {
  const std::int32_t first = ids[0], third = ids[2];
  ids[0] = first;
  ids[1] = third;
  CONWRK.entity_type = TYPE_LINE;
  CONWRK.subtype = LINE_TWO_POINTS;
  CONWRK.int_count = 2;
  CONWRK.real_count = 8;
  transfer_to_link(LINK_LINE_STORE);
}

// Subtype 6: the record (degrees) of the arc through three points.
void three_point_arc(std::int32_t* ids, float rec[6], float& depth) {
  float p[3][3];
  for (int k = 0; k < 3; ++k) gm03t(ids[k], p[k]);
  const float tol = CMDSTA.distance_tolerance * 0.001f;
  if (std::fabs(p[0][2] - p[1][2]) >= tol || std::fabs(p[1][2] - p[2][2]) >= tol) {
    float a[3], b[3], n[3];
    vsub(p[1], p[0], a);
    vsub(p[2], p[0], b);
    axb(a, b, n);
    if (dot(n, n) <= 0.0f) three_points_as_line(ids);
    float plane[4];
    gm43(n, p[0], plane);
    const std::int32_t views_before = VIEWST.defined_views;
    float plane_depth = 0.0f;
    std::int32_t view = 0;
    plane_view_matrix(plane, plane_depth, view);
    if (VIEWST.defined_views != views_before) CMDSTA.option_word = -999;
    VIEWST.current_view = view;
    for (int k = 0; k < 3; ++k) gm03t(ids[k], p[k]);
  }
  const float tri[6] = {p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]};
  float circle[3];
  std::int32_t flag = 0;
  gm37(tri, circle, flag);
  if (flag == 1) three_points_as_line(ids);
  float a[3];
  for (int k = 0; k < 3; ++k) a[k] = direction_degrees(circle, p[k]);
  three_point_arc_angles(a[0], a[1], a[2], rec[0], rec[1]);
  depth = p[0][2];
  rec[2] = circle[0];
  rec[3] = circle[1];
  rec[4] = depth;
  rec[5] = circle[2];
}

}  // namespace

void build_arc_entity(std::int32_t, std::int32_t subtype, std::int32_t* ids, float* reals, float& depth) {
  CONWRK.saved_view = VIEWST.current_view;
  std::array<float, 6> rec = {0.0f, 360.0f, 0.0f, 0.0f, depth, 0.0f};
  switch (subtype) {
    case ARC_CENTRE_POINT: {
      float c[3];
      arc_point(ids[0], c);
      rec = {real_word(reals, 2), real_word(reals, 3), c[0], c[1], c[2], real_word(reals, 1)};
      break;
    }
    case ARC_CENTRE_TANGENT:
    case ARC_EDGE_TANGENT: {
      float p[3];
      arc_point(ids[0], p);
      const float near[2] = {real_word(reals, 3), real_word(reals, 4)};
      float n[2];
      nearest_on_curve_in_work_view(ids[1], p, near, n);
      float c[2] = {p[0], p[1]};
      if (subtype == ARC_EDGE_TANGENT) {
        c[0] = 0.5f * (p[0] + n[0]);
        c[1] = 0.5f * (p[1] + n[1]);
      }
      const float r = distance_2d(c, n);
      // Nothing to touch from here: the command asks its mode again.
      if (r == 0.0f) transfer_to_link(CMDSTA.link);
      rec = {real_word(reals, 1), real_word(reals, 2), c[0], c[1], p[2], r};
      break;
    }
    case ARC_CENTRE_TWO_EDGES: {
      float c[3], e1[3], e2[3];
      gm03u(ids[0], c);
      gm03u(ids[1], e1);
      gm03u(ids[2], e2);
      rec = {direction_degrees(c, e1), direction_degrees(c, e2), c[0], c[1], c[2], distance_2d(c, e1)};
      if (rec[1] <= rec[0]) rec[1] += 360.0f;
      break;
    }
    case ARC_THREE_POINTS: three_point_arc(ids, rec.data(), depth); break;
    case ARC_MODIFIED: {
      float arc[4];
      gm04a(ids[0], arc);
      rec = {real_word(reals, 1), real_word(reals, 2), arc[0], arc[1], arc[2], real_word(reals, 3)};
      break;
    }
    case ARC_FILLET:
    case ARC_MODIFY_REPLACE: return;
    case ARC_TANGENT_THREE: arc_tangent_to_three_curves(reals); return;
    case ARC_DIVIDED_PIECE: divide_arc(ids);
    case ARC_POLAR_COPY: polar_copy_of_arc(ids);
    default:
      // Centre records (1, 10, 13) and the inscribed arc (11), which the
      // command leaves as a complete centre record.
      rec = {real_word(reals, 5), real_word(reals, 6), real_word(reals, 2),
             real_word(reals, 3), real_word(reals, 4), real_word(reals, 1)};
      break;
  }
  normalise_arc_angles(rec[0], rec[1]);
  reals[0] = rec[0] * DEG_TO_RAD;
  reals[1] = rec[1] * DEG_TO_RAD;
  std::copy_n(rec.begin() + 2, 4, reals + 2);
  depth = rec[4];
}

// ---- Tangent to three curves

void arc_tangent_to_three_curves(float* reals) {
  const CurrentViewAs work(VIEWST.work_view);
  const std::int32_t* ids = CONWRK.int_params;
  float ends[6];
  gm05c(ids[0], ends);
  const float depth = ends[2];
  float pick[3][2];
  for (int k = 0; k < 3; ++k) {
    pick[k][0] = real_word(reals, 41 + 3 * k);
    pick[k][1] = real_word(reals, 42 + 3 * k);
  }
  double c[2] = {(double(pick[0][0]) + pick[1][0] + pick[2][0]) / 3.0,
                 (double(pick[0][1]) + pick[1][1] + pick[2][1]) / 3.0};
  float t[3][2];
  // The nearest points to c and their mean distance.
  auto touch = [&](const double centre[2]) {
    const float cf[2] = {static_cast<float>(centre[0]), static_cast<float>(centre[1])};
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
      t[k][0] = cf[0];
      t[k][1] = cf[1];
      project_point_to_entity_near(ids[k], cf, t[k], pick[k]);
      sum += std::hypot(centre[0] - t[k][0], centre[1] - t[k][1]);
    }
    return sum / 3.0;
  };
  double r = touch(c);
  for (std::int32_t pass = 1; pass <= 10000; ++pass) {
    const double old[2] = {c[0], c[1]};
    double sum[2] = {0.0, 0.0};
    for (int k = 0; k < 3; ++k) {
      double d[2] = {c[0] - t[k][0], c[1] - t[k][1]};
      const double len = std::hypot(d[0], d[1]);
      if (len > 0.0) {
        d[0] /= len;
        d[1] /= len;
      }
      sum[0] += t[k][0] + r * d[0];
      sum[1] += t[k][1] + r * d[1];
    }
    c[0] = sum[0] / 3.0;
    c[1] = sum[1] / 3.0;
    const double next = touch(c);
    if (pass >= 501) {
      if (pass == 501) {
        Prompt36 thinking("Lots of Thinking");
        ig01(MESSAGE_AREA, thinking);
      }
      r = r + (next - r) * 10.0;
    } else {
      r = next;
    }
    const double dx = c[0] - old[0], dy = c[1] - old[1];
    if (dx * dx + dy * dy <= 1e-13) break;
  }
  // No circle touches all three (three parallel lines): nothing is stored
  // and the command asks for its curves again, as for a zero radius.
  const float cf[2] = {static_cast<float>(c[0]), static_cast<float>(c[1])};
  const float tolerance = touch_tolerance(cf, static_cast<float>(r));
  for (int k = 0; k < 3; ++k)
    if (!(r > 0.0) || !lies_at_radius(cf, static_cast<float>(r), t[k], tolerance)) transfer_to_link(CMDSTA.link);
  reals[0] = 0.0f;
  reals[1] = TWO_PI;
  reals[2] = static_cast<float>(c[0]);
  reals[3] = static_cast<float>(c[1]);
  reals[4] = depth;
  reals[5] = static_cast<float>(r);
}

// ---- Division and polar copies

namespace {

// The source arc: its six reals, its header in ENTHDR.
void read_source_arc(std::int32_t id, float arc[6]) {
  eu04(id);
  for (int k = 0; k < 6; ++k) arc[k] = page_real(REAL_KIND, ENTHDR.real_offset + k);
}

}  // namespace

void divide_arc(const std::int32_t* ids) {
  const std::int32_t id = ids[0];
  const std::int32_t n = arc_piece_count(ids[1]);
  float arc[6];
  read_source_arc(id, arc);
  std::int32_t count = 0;
  {
    const CurrentViewAs own(ENTHDR.view);
    if (arc[0] < 0.0f) {
      arc[0] += 2.0f * CMDSTA.pi;
      arc[1] += 2.0f * CMDSTA.pi;
    }
    const float step = (arc[1] - arc[0]) / static_cast<float>(n);
    // The pieces take its place on the screen too.
    erase_entity_image(id);
    write_journal_record('P', id, 1);
    eu02(id);
    ENTHDR.flag_22 = 1;
    eu03(id);
    const AttributesOf source(ENTHDR.pen, ENTHDR.level, ENTHDR.weight, ENTHDR.colour, ENTHDR.field_26_31);
    for (std::int32_t k = 0; k < n; ++k) {
      const float piece[6] = {arc[0] + static_cast<float>(k) * step,
                              arc[0] + static_cast<float>(k + 1) * step,
                              arc[2],
                              arc[3],
                              arc[4],
                              arc[5]};
      std::int32_t piece_id = 0, status = 0;
      eu11(TYPE_ARC, ARC_CENTRE_RECORD, 0, nullptr, 6, piece, piece_id, status);
      if (count < DISPLAY_ID_LIST_SIZE) display_id_list[count++] = piece_id;
    }
  }
  std::int32_t listed = -count;
  eg08(listed);
}

void polar_copy_of_arc(const std::int32_t* ids) {
  const std::int32_t id = ids[0];
  float arc[8];
  read_source_arc(id, arc);
  const float angle = rw(21);
  const float distance = rw(22);
  std::int32_t copy_id = 0;
  {
    const CurrentViewAs own(ENTHDR.view);
    const double a = double(angle) * 0.0174532925199433;
    arc[2] += static_cast<float>(distance * std::cos(a));
    arc[3] += static_cast<float>(distance * std::sin(a));
    arc[6] = angle;
    arc[7] = distance;
    const AttributesOf source(ENTHDR.pen, ENTHDR.level, ENTHDR.weight, ENTHDR.colour, ENTHDR.field_26_31);
    std::int32_t status = 0;
    const std::int32_t source_id[1] = {id};
    eu11(TYPE_ARC, ARC_POLAR_COPY, 1, source_id, 8, arc, copy_id, status);
  }
  display_id_list[0] = copy_id;
  std::int32_t listed = -1;
  eg08(listed);
}

// ---- Fillet helpers

void estimate_fillet_centre(std::int32_t c1, std::int32_t c2, float out[2], float r) {
  float e1[6], e2[6];
  gm05c(c1, e1);
  gm05c(c2, e2);
  const float a1[2] = {e1[0], e1[1]}, b1[2] = {e1[3], e1[4]};
  const float a2[2] = {e2[0], e2[1]}, b2[2] = {e2[3], e2[4]};
  auto d2 = [](const float p[2], const float q[2]) {
    const float dx = p[0] - q[0], dy = p[1] - q[1];
    return dx * dx + dy * dy;
  };
  const bool a1_to_a2 = d2(a1, a2) <= d2(a1, b2);
  const float da = std::min(d2(a1, a2), d2(a1, b2));
  const bool b1_to_a2 = d2(b1, a2) <= d2(b1, b2);
  const float db = std::min(d2(b1, a2), d2(b1, b2));
  float m[2];
  float sign1 = 1.0f, sign2 = 1.0f;
  if (db <= da) {
    const float* end = b1_to_a2 ? a2 : b2;
    m[0] = 0.5f * (b1[0] + end[0]);
    m[1] = 0.5f * (b1[1] + end[1]);
    sign1 = -1.0f;
    sign2 = b1_to_a2 ? 1.0f : -1.0f;
  } else {
    const float* end = a1_to_a2 ? a2 : b2;
    m[0] = 0.5f * (a1[0] + end[0]);
    m[1] = 0.5f * (a1[1] + end[1]);
    sign2 = a1_to_a2 ? 1.0f : -1.0f;
  }
  const std::int32_t pair[2] = {c1, c2};
  float x[2] = {m[0], m[1]};
  gm02b(pair, m, x);
  float d[2][2];
  const std::int32_t curves[2] = {c1, c2};
  const float signs[2] = {sign1, sign2};
  for (int k = 0; k < 2; ++k) {
    const std::int32_t request[2] = {2, curves[k]};
    float t = 0.0f;
    std::int32_t flag = 0;
    evcxt(request, x, t, flag);
    const float dx = CMDSTA.evaluation[4], dy = CMDSTA.evaluation[5];  // the derivative
    const float len = std::hypot(dx, dy);
    d[k][0] = len > 0.0f ? signs[k] * dx / len : 0.0f;
    d[k][1] = len > 0.0f ? signs[k] * dy / len : 0.0f;
  }
  out[0] = x[0] + r * (d[0][0] + d[1][0]);
  out[1] = x[1] + r * (d[0][1] + d[1][1]);
}

// ---- The fillet engine

namespace {

// Fillet generation modes (CMDSTA.fillet_mode).
constexpr std::int32_t FILLET_AUTOMATIC_TRIM = 0;
constexpr std::int32_t FILLET_FIXED_LINE = 3;
constexpr std::int32_t FILLET_QUICK = 4;

// The next pair of a multiple fillet: the estimate goes to the centre and
// both pick positions.
bool next_chain_link(float t) {
  float est[2];
  if (!next_chain_pair(t, rw(1), est)) return false;
  rw(2) = rw(11) = rw(14) = est[0];
  rw(3) = rw(12) = rw(15) = est[1];
  return true;
}

// The fillet budget of the alternating solver.
std::int32_t solver_passes(float r, std::int32_t points) {
  std::int32_t n = 500;
  for (std::int32_t k = 0; k < points; ++k) n *= 3;
  const float scale = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  const float big = r / scale;
  if (big > 75.0f) return 6800;
  if (big > 60.0f) return 4250;
  if (big > 45.0f) return 3000;
  if (big > 30.0f) return 1500;
  return n;
}

// The nearest point of `curve` to p, chosen near q.
void touch_point(std::int32_t curve, const float p[2], const float q[2], float out[2]) {
  out[0] = p[0];
  out[1] = p[1];
  project_point_to_entity_near(curve, p, out, q);
}

// The fillet being made (reals 32-43 as it is stored), kept across the
// trimming redraw, which uses and writes some of those words.
float fillet_record[12] = {};

// One fillet of the loop: solved, left in the work words, then the trimming
// redraw of link 66, which comes back at mode word 3. Never returns.
[[noreturn]] void make_one_fillet(float t) {
  for (;;) {
    const std::int32_t c1 = iw(1), c2 = iw(2);
    corner_run.created += 1;
    float c[2] = {rw(2), rw(3)};
    if (CMDSTA.fillet_mode == FILLET_AUTOMATIC_TRIM) {
      for (std::int32_t k = 5; k <= 10; ++k) rw(k) = 0.0f;
    } else if (CMDSTA.fillet_mode == FILLET_QUICK) {
      const std::int32_t pair[2] = {c1, c2};
      float p[2] = {c[0], c[1]};
      gm02b(pair, c, p);
      rw(5) = rw(8) = p[0];
      rw(6) = rw(9) = p[1];
      rw(7) = rw(10) = corner_run.depth;
    }
    const std::int32_t type1 = entity_type_of(c1), type2 = entity_type_of(c2);
    const std::int32_t points = (type1 == TYPE_POINT ? 1 : 0) + (type2 == TYPE_POINT ? 1 : 0);
    float r = rw(1);
    const std::int32_t passes = solver_passes(r, points);
    if (type1 == TYPE_LINE && type2 == TYPE_LINE) {
      lines_into_their_plane(c1, c2, t);
      c[0] = rw(2);
      c[1] = rw(3);
      if (!corner_lines_cross(iw(1), iw(2), ERROR_PARALLEL)) {
        corner_run.created -= 1;
        if (CONWRK.multi_select == 2 && next_chain_link(t)) continue;
        end_corner_run();
      }
      if (CMDSTA.fillet_mode == FILLET_FIXED_LINE) {
        float l1[4], l2[4];
        gm05a(iw(1), l1);
        gm05a(iw(2), l2);
        const float pick1[2] = {rw(5), rw(6)}, pick2[2] = {rw(8), rw(9)};
        fixed_line_fillet_2d(l1, l2, pick1, pick2, c, r);
        rw(2) = c[0];
        rw(3) = c[1];
        rw(1) = r;
      }
    }
    const std::int32_t a = iw(1), b = iw(2);
    const bool point_a = entity_type_of(a) == TYPE_POINT, point_b = entity_type_of(b) == TYPE_POINT;
    const float q1[2] = {rw(11), rw(12)}, q2[2] = {rw(14), rw(15)};
    float t1[2], t2[2];
    touch_point(a, c, q1, t1);
    touch_point(b, c, q2, t2);
    // Which side of each tangent point the indicated centre lies on.
    const float side[2][2] = {{c[0] < t1[0] ? -1.0f : 1.0f, c[1] < t1[1] ? -1.0f : 1.0f},
                              {c[0] < t2[0] ? -1.0f : 1.0f, c[1] < t2[1] ? -1.0f : 1.0f}};
    float centre[2];
    if (point_a && point_b) {
      if (!fillet_centre_between_points(t1, t2, r, c, centre)) corner_error(ERROR_RADIUS_TOO_SMALL);
    } else {
      // The alternating solver: from each curve in turn, the point at the
      // radius towards the other curve's last estimate.
      const std::int32_t curves[2] = {a, b};
      const bool is_point[2] = {point_a, point_b};
      const float* picks[2] = {q1, q2};
      double est[2][2] = {{c[0], c[1]}, {c[0], c[1]}};
      double p[2] = {c[0], c[1]};
      std::int32_t passes_on[2] = {0, 0};
      for (std::int32_t j = 1; j <= passes; ++j) {
        const int k = (j - 1) % 2;
        const float pf[2] = {static_cast<float>(p[0]), static_cast<float>(p[1])};
        float tk[2];
        touch_point(curves[k], pf, picks[k], tk);
        double dx = p[0] - tk[0], dy = p[1] - tk[1];
        passes_on[k] += 1;
        if (passes_on[k] <= 10 && !is_point[k]) {
          dx = std::fabs(dx) * side[k][0];
          dy = std::fabs(dy) * side[k][1];
        }
        const double len = std::max(std::sqrt(dx * dx + dy * dy), 1e-6);
        const double qx = tk[0] + r * dx / len, qy = tk[1] + r * dy / len;
        const double mx = qx - p[0], my = qy - p[1];
        est[k][0] = qx;
        est[k][1] = qy;
        p[0] = qx;
        p[1] = qy;
        if (j >= 2 && mx * mx + my * my <= 1e-12) break;
      }
      const double ddx = est[0][0] - est[1][0], ddy = est[0][1] - est[1][1];
      if (double(r) * r - (ddx * ddx + ddy * ddy) / 4.0 < 0.0) corner_error(ERROR_RADIUS_TOO_SMALL);
      centre[0] = static_cast<float>(0.5 * (est[0][0] + est[1][0]));
      centre[1] = static_cast<float>(0.5 * (est[0][1] + est[1][1]));
    }
    touch_point(a, centre, q1, t1);
    touch_point(b, centre, q2, t2);
    const float tolerance = touch_tolerance(centre, r);
    if (!lies_at_radius(centre, r, t1, tolerance) || !lies_at_radius(centre, r, t2, tolerance))
      corner_error(ERROR_RADIUS_TOO_SMALL);
    const float a1 = at2pi(t1[1] - centre[1], t1[0] - centre[0]);
    const float a2 = at2pi(t2[1] - centre[1], t2[0] - centre[0]);
    float start = 0.0f, end = 0.0f;
    if (order_fillet_angles(a1, a2, start, end)) {
      exchange_corner_curves();
      std::swap(t1, t2);
    }
    rw(20) = rw(26) = t1[0];
    rw(21) = rw(27) = t1[1];
    rw(23) = rw(28) = t2[0];
    rw(24) = rw(29) = t2[1];
    const float record[12] = {start, end,   centre[0], centre[1], corner_run.depth, r, c[0], c[1],
                              rw(5), rw(6), rw(8),     rw(9)};
    std::copy(record, record + 12, fillet_record);
    for (int k = 0; k < 12; ++k) rw(32 + k) = record[k];
    // The redraw decides which piece of each curve stays by the side of its
    // tangent point the reference point in reals 33-34 lies on; the record
    // holds its end angle and centre x there, so for the redraw they hold
    // the centre. The store puts the record back.
    rw(33) = centre[0];
    rw(34) = centre[1];
    // The redraw cuts each curve at the curve point nearest its tangent point.
    const float trims[6] = {t1[0], t1[1], corner_run.depth, t2[0], t2[1], corner_run.depth};
    std::copy(trims, trims + 6, trim_point_area);
    CONWRK.fillet_counter -= 1;
    CONWRK.mode_word = 3;
    iw(6) = 0;
    transfer_to_link(LINK_CURVE_REDRAW);
  }
}

// Mode word 3: the fillet the trimming redraw came back from is stored.
void store_fillet() {
  std::copy(fillet_record, fillet_record + 12, &rw(32));
  const std::int32_t pair[2] = {iw(1), iw(2)};
  if (CMDSTA.repeat_mode != 1) {
    const float est[2] = {rw(38), rw(39)};
    float p[2] = {est[0], est[1]};
    gm02b(pair, est, p);
    for (int k = 0; k < 2; ++k) {
      float near[2] = {est[0], est[1]};
      gm01l(pair[k], est, near);
      iw(5 + k) = side_code_of_direction(near, p);
    }
  }
  std::int32_t id = 0, status = 0;
  eu11(TYPE_ARC, ARC_FILLET, 4, CONWRK.int_params, 12, &rw(32), id, status);
  const std::int32_t slot = corner_run.created - 1;
  if (slot >= 0 && slot < DISPLAY_ID_LIST_SIZE) display_id_list[slot] = id;
  VIEWST.current_view = CONWRK.saved_view;
}

}  // namespace

void build_tangent_arc_general() {
  const float t = CMDSTA.distance_tolerance * 1e-5f;
  switch (CONWRK.mode_word) {
    case 1:
      start_single_corner(CMDSTA.fillet_mode == FILLET_QUICK, rw(1));
      if (CMDSTA.repeat_mode != 2) {
        CONWRK.mode_word = 4;
        iw(6) = 0;
        transfer_to_link(LINK_CURVE_REDRAW);
      }
      break;
    case 2:
      start_corner_chain();
      rw(2) = 0.5f * (rw(5) + rw(8));
      rw(3) = 0.5f * (rw(6) + rw(9));
      if (!next_chain_link(t)) end_corner_run();
      break;
    case 4:
      // A single fillet after the first redraw keeps the centre it was given.
      break;
    case 3:
      store_fillet();
      if (CONWRK.multi_select == 2 && next_chain_link(t)) break;
      end_corner_run();
    default: end_corner_run();
  }
  make_one_fillet(t);
}
