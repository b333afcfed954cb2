// The measuring routines of nearest-entity picking.
//
//   projection   set_entity_projection, measure_projected_point, markers
//   segments     bounded and unbounded segments in pixels
//   curves       points, lines, arcs, conics, splines, strings
//   members      groups and composite curves
//   others       surfaces, dimensions, centerlines, crosshatching
//   dispatcher   measure_entity_distance
#include "engine/select/pick_measure.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/real_to_int.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_words.h"
#include "engine/select/line_arc_string.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float PIXEL_LIMIT = 32000.0f;
constexpr float FULL_TURN = 6.2831853f;
constexpr std::int32_t MODEL_PROJECTION = 0;

// ---- Projection ---------------------------------------------------------------------

std::int32_t projected_coordinate(const float* row, const float p[3]) {
  float v = row[0] * p[0] + row[1] * p[1] + row[2] * p[2] + row[3] + 0.5f;
  if (!(v >= -PIXEL_LIMIT)) v = -PIXEL_LIMIT;  // NaN too
  if (v > PIXEL_LIMIT) v = PIXEL_LIMIT;
  return static_cast<std::int32_t>(v);
}

struct Pixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

Pixel project(const float p[3]) {
  return {projected_coordinate(VIEWST.entity_projection, p), projected_coordinate(VIEWST.entity_projection + 4, p)};
}

void offer(std::int32_t d) {
  if (d < ENTHDR.adcom_pick_distance) {
    ENTHDR.adcom_pick_distance = d;
    ENTHDR.adcom_pick_hit = 1;
  }
}

void measure_pixel(const Pixel& p) {
  offer(pixel_distance(static_cast<std::int64_t>(p.x) - CMDSTA.cursor_pixel[0],
                       static_cast<std::int64_t>(p.y) - CMDSTA.cursor_pixel[1]));
}

std::int32_t rounded_pixel(float v) {
  v = std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT);
  return static_cast<std::int32_t>(std::floor(v + 0.5f));
}

// ---- Segments -----------------------------------------------------------------------

// The nearest point to the cursor of the pixel segment s-e: with t limited
// to the segment (bounded) or along the whole line.
void measure_pixel_segment(const Pixel& s, const Pixel& e, bool bounded) {
  const float dx = static_cast<float>(e.x - s.x), dy = static_cast<float>(e.y - s.y);
  const float wx = static_cast<float>(CMDSTA.cursor_pixel[0]) - static_cast<float>(s.x);
  const float wy = static_cast<float>(CMDSTA.cursor_pixel[1]) - static_cast<float>(s.y);
  const float dd = dx * dx + dy * dy;
  if (dd < 1e-7f) {
    measure_pixel(s);
    return;
  }
  const float t = (dx * wx + dy * wy) / dd;
  if (bounded && t <= 0.0f) {
    measure_pixel(s);
  } else if (bounded && t >= 1.0f) {
    measure_pixel(e);
  } else {
    const float fx = static_cast<float>(s.x) + t * dx, fy = static_cast<float>(s.y) + t * dy;
    measure_pixel({rounded_pixel(fx), rounded_pixel(fy)});
  }
}

void measure_segment(const float a[3], const float b[3]) { measure_pixel_segment(project(a), project(b), true); }

// An unbounded line: the piece of it over the graphics area, lengthened
// when it is too short on the screen to give a direction.
void measure_unbounded_line(const float a[3], const float b[3]) {
  float va[3], vb[3];
  map01(a, va);
  map01(b, vb);
  float seg[4] = {va[0], va[1], vb[0], vb[1]};
  clip_segment_to_graphics_area(seg);
  set_entity_projection(VIEWST.current_view);
  const float s3[3] = {seg[0], seg[1], va[2]};
  float e3[3] = {seg[2], seg[3], vb[2]};
  const Pixel s = project(s3);
  Pixel e = project(e3);
  const float length = std::hypot(static_cast<float>(e.x - s.x), static_cast<float>(e.y - s.y));
  if (length < 10.0f) {
    const float base[3] = {e3[0], e3[1], e3[2]};
    float q = 40.0f;
    for (int attempt = 0; attempt < 6; ++attempt, q *= 2.0f) {
      const float f = q / std::max(length, 1.0f);
      for (int i = 0; i < 3; ++i) e3[i] = s3[i] + f * (base[i] - s3[i]);
      e = project(e3);
      if (!(e == s)) break;
    }
  }
  measure_pixel_segment(s, e, false);
}

// ---- Curves -------------------------------------------------------------------------

// n parameters at even steps from t0 to t1 (t0 alone for n = 1).
template <class Visit>
void even_steps(float t0, float t1, std::int32_t n, Visit&& visit) {
  for (std::int32_t k = 0; k < n; ++k)
    visit(n > 1 ? t0 + static_cast<float>(k) * ((t1 - t0) / static_cast<float>(n - 1)) : t0);
}

float point_scale(float x) { return x > 0.0f ? std::sqrt(x) : 0.0f; }

std::int32_t held_samples(float n) {
  if (!(n >= 2.0f)) return 2;
  return n >= static_cast<float>(MAX_PICK_SAMPLES) ? MAX_PICK_SAMPLES : static_cast<std::int32_t>(n);
}

// Samples a curve through its point evaluator at n even parameter steps over
// its stored range; the first call sets the evaluator up.
void measure_samples(std::int32_t id, std::int32_t n, void (*evaluate)(const std::int32_t[2])) {
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  std::int32_t request[2] = {-1, id};
  even_steps(t0, t1, n, [&](float t) {
    CMDSTA.evaluation[EVAL_PARAM] = t;
    evaluate(request);
    request[0] = 1;
    float p[3];
    std::copy_n(CMDSTA.evaluation + EVAL_POINT, 3, p);
    measure_projected_point(p);
  });
}

// The arc in its own view, measured at its exact nearest point.
void measure_arc_in_view(float start, float end, float cx, float cy, float depth, float r, bool edge_on, float phase) {
  const float px = CMDSTA.pick_point_box[0] - cx, py = CMDSTA.pick_point_box[1] - cy;
  const auto circle_point = [&](float a) {
    const float p[3] = {cx + r * std::cos(a), cy + r * std::sin(a), depth};
    measure_projected_point(p);
  };
  if (edge_on) {
    // Seen edge-on the circle is its diameter along the phase angle.
    const float ux = std::cos(phase), uy = std::sin(phase);
    const float a[3] = {cx - r * ux, cy - r * uy, depth}, b[3] = {cx + r * ux, cy + r * uy, depth};
    const float s = px * ux + py * uy;
    if (4.0f * r * r < 1e-6f || std::fabs(s) > r) {
      measure_projected_point(a);
      measure_projected_point(b);
    } else {
      const float f[3] = {cx + s * ux, cy + s * uy, depth};
      measure_projected_point(f);
    }
    return;
  }
  float a = at2pi(py, px);
  if (a < start) {
    a += FULL_TURN;
  } else if (a > end) {
    a -= FULL_TURN;
  }
  if (a >= start && a <= end) {
    circle_point(a);
  } else {
    circle_point(start);
    circle_point(end);
  }
}

// The points of a 2-D point list of `reals` from word `first`, n x, y pairs
// at depth z, with the midpoints between them.
void measure_plane_polyline(const std::vector<float>& reals, std::int32_t first, std::int32_t n, float z) {
  for (std::int32_t k = 0; k < n; ++k) {
    const auto at = static_cast<std::size_t>(first + 2 * k);
    const float p[3] = {reals[at], reals[at + 1], z};
    measure_projected_point(p);
    if (k + 1 < n) {
      const float m[3] = {(reals[at] + reals[at + 2]) / 2.0f, (reals[at + 1] + reals[at + 3]) / 2.0f, z};
      measure_projected_point(m);
    }
  }
}

// Point records (type 14) listed by id: each record's x, y, z points,
// every `every`-th point (its own stride when 0). A listed id that names no
// entity is passed over.
void measure_point_records(const std::vector<std::int32_t>& records, bool crosshatch) {
  for (const std::int32_t rec : records) {
    if (!is_live_entity(rec)) continue;
    eu04(rec);
    if (crosshatch) {
      // Depth first, then x, y pairs.
      const std::int32_t n = std::clamp(entity_int(RECORD_POINTS), 0, std::max((ENTHDR.real_count - 1) / 2, 0));
      for (std::int32_t k = 0; k < n; ++k) {
        const float p[3] = {entity_real(1 + 2 * k), entity_real(2 + 2 * k), entity_real(0)};
        measure_projected_point(p);
      }
      continue;
    }
    const std::int32_t stride = point_record_stride();
    const std::int32_t n = point_record_count();
    for (std::int32_t k = 0; k < n; ++k) {
      float p[3];
      entity_reals(k * stride, 3, p);
      measure_projected_point(p);
    }
  }
}

// Integer words from `first` on, `count` of them, held to the words there are.
std::vector<std::int32_t> listed_ids(std::int32_t count_word, std::int32_t first) {
  const std::int32_t n = std::clamp(entity_int(count_word), 0, std::max(ENTHDR.int_count - first, 0));
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 0; k < n; ++k) ids.push_back(entity_int(first + k));
  return ids;
}

// ---- View-bound entities ------------------------------------------------------------

// Whether an entity whose view-bound flag is set counts here: in its own
// view, or while the single view of the drawing layout shows every view.
bool counts_in_current_view(std::int32_t view) {
  if (view == VIEWST.current_view) return true;
  return VIEWST.view_count == 1 && VIEWST.layout_code == 1 && ATTMOD.layout_views_on == 1;
}

void measure_marker_of_current() { measure_marker_position(ENTHDR.field_w4_a, ENTHDR.field_w4_b); }

void measure_by_type(std::int32_t id);

}  // namespace

// ---- Projection ---------------------------------------------------------------------

void set_entity_projection(std::int32_t view) {
  const float* w = VIEWST.world_to_pixel;
  float* out = VIEWST.entity_projection;
  if (view <= 0) {
    std::copy(w, w + 8, out);
    CMDSTA.projection_view = VIEWST.model_view;
    return;
  }
  // model = R^T (v - T): each pixel row a . model + d becomes (R a) . v + d - (R a) . T.
  float t[12];
  view_transform(view, t);
  for (int row = 0; row < 2; ++row) {
    const float* a = w + 4 * row;
    float* o = out + 4 * row;
    for (int i = 0; i < 3; ++i) o[i] = t[3 * i] * a[0] + t[3 * i + 1] * a[1] + t[3 * i + 2] * a[2];
    o[3] = a[3] - (o[0] * t[9] + o[1] * t[10] + o[2] * t[11]);
  }
  CMDSTA.projection_view = view;
}

void measure_projected_point(const float p[3]) { measure_pixel(project(p)); }

void measure_marker_position(std::int32_t x, std::int32_t y) { measure_pixel({x, y}); }

// ---- Curves -------------------------------------------------------------------------

void measure_point_distance(std::int32_t) {
  set_entity_projection(MODEL_PROJECTION);
  float p[3];
  entity_reals(POINT_XYZ, 3, p);
  measure_projected_point(p);
}

void measure_line_distance(std::int32_t) {
  float a[3], b[3];
  entity_reals(LINE_START, 3, a);
  entity_reals(LINE_END, 3, b);
  if (ENTHDR.flag_23 != 0) {
    measure_unbounded_line(a, b);
    return;
  }
  set_entity_projection(MODEL_PROJECTION);
  measure_segment(a, b);
}

void measure_arc_distance(std::int32_t id) {
  const bool edge_on = ENTHDR.subtype == ARC_UPRIGHT;
  const float phase = edge_on ? entity_real(ARC_PHASE) : 0.0f;
  const float start = entity_real(RANGE_START) + phase, end = entity_real(RANGE_END) + phase;
  const float cx = entity_real(ARC_CENTRE), cy = entity_real(ARC_CENTRE + 1);
  const float depth = entity_real(ARC_DEPTH), r = entity_real(ARC_RADIUS);
  set_entity_projection(ENTHDR.view);
  if (ICNTL.range_pick == 0 && ENTHDR.view == VIEWST.current_view) {
    measure_arc_in_view(start, end, cx, cy, depth, r, edge_on, phase);
    return;
  }
  const std::int32_t n = arc_sample_count(end - start, r, VIEWST.screen_scale);
  measure_samples(id, n, eval_arc_at_param);
}

void measure_conic_distance(std::int32_t id) {
  set_entity_projection(ENTHDR.view);
  const float span = entity_real(RANGE_END) - entity_real(RANGE_START);
  const std::int32_t n = conic_sample_count(span, entity_real(CONIC_A), entity_real(CONIC_B), VIEWST.screen_scale);
  measure_samples(id, n, eval_conic_point_f);
}

void measure_spline_distance(std::int32_t id) {
  set_entity_projection(ENTHDR.view);
  measure_samples(id, spline_sample_count(planar_spline_point_count(), VIEWST.screen_scale), eval_planar_spline_f);
}

void measure_string_distance(std::int32_t) {
  set_entity_projection(ENTHDR.view);
  const std::vector<float> reals = current_entity_reals();
  const std::int32_t n = entity_int(0);
  const bool counted = reals.size() > 1 && std::fabs(reals[0] - 1.0f) <= 1e-5f && reals[1] == static_cast<float>(n);
  const std::int32_t first = counted ? 3 : 1;
  const std::int32_t fits = (static_cast<std::int32_t>(reals.size()) - first) / 2;
  if (fits < 1) return;
  measure_plane_polyline(reals, first, std::clamp(n, 0, fits), reals[static_cast<std::size_t>(first - 1)]);
}

void measure_spline3d_distance(std::int32_t id) {
  set_entity_projection(MODEL_PROJECTION);
  measure_samples(id, spline3d_sample_count(spline3d_knot_count(), VIEWST.screen_scale), eval_3d_spline_at_param);
}

void measure_string3d_distance(std::int32_t) {
  set_entity_projection(MODEL_PROJECTION);
  for (const std::int32_t rec : listed_ids(0, 1)) {
    if (!is_live_entity(rec)) continue;
    eu04(rec);
    // Every (s - 1)-th triple of a record of layout code s: each point's
    // x, y, z.
    const std::int32_t s = entity_int(RECORD_LAYOUT);
    const std::int64_t step = s > 2 ? 3 * static_cast<std::int64_t>(s - 1) : 3;
    const std::int32_t m = std::max(entity_int(RECORD_POINTS), 0);
    for (std::int64_t j = 0; j < m && j * step + 3 <= ENTHDR.real_count; ++j) {
      float p[3];
      entity_reals(static_cast<std::int32_t>(j * step), 3, p);
      measure_projected_point(p);
    }
  }
}

void measure_line_arc_string_distance(std::int32_t) {
  set_entity_projection(ENTHDR.view);
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  if (reals.empty()) return;
  for (const PlanePoint& q : line_arc_string_pick_points(ints, reals, CMDSTA.deg_to_rad)) {
    const float p[3] = {q[0], q[1], reals[0]};
    measure_projected_point(p);
  }
}

// ---- Members ------------------------------------------------------------------------

void measure_member_distances(std::int32_t id) {
  constexpr std::size_t MAX_NESTED = 128;
  // Each group or composite is walked once, so that a list that holds
  // itself cannot hold the pick.
  std::vector<std::int32_t> walked = {id};
  std::vector<std::int32_t> nested;
  eu04(id);
  std::vector<std::int32_t> members = current_member_ids();
  while (!members.empty()) {
    for (const std::int32_t member : members) {
      if (!is_live_entity(member)) continue;
      eu02(member);
      if (ENTHDR.flag_17 != 0 || ENTHDR.flag_18 != 0) continue;
      const std::int32_t type = ENTHDR.entity_type;
      if (type == TYPE_COMPOSITE || type == TYPE_GROUP) {
        if (nested.size() < MAX_NESTED && std::find(walked.begin(), walked.end(), member) == walked.end()) {
          nested.push_back(member);
          walked.push_back(member);
        }
        continue;
      }
      if (type == TYPE_POINT_RECORD || type == TYPE_TOOL) continue;
      if (ENTHDR.flag_21 != 0 && !counts_in_current_view(ENTHDR.view)) continue;
      switch (type) {
        case TYPE_LINE:
        case TYPE_ARC:
        case TYPE_CONIC:
        case TYPE_PLANAR_SPLINE:
        case TYPE_2D_STRING:
          eu04(member);
          measure_by_type(member);
          break;
        default: measure_marker_of_current(); break;
      }
    }
    if (nested.empty()) break;
    const std::int32_t next = nested.back();
    nested.pop_back();
    eu04(next);
    members = current_member_ids();
  }
}

// ---- Others -------------------------------------------------------------------------

void measure_surface_distance(std::int32_t) {
  const std::int32_t type = ENTHDR.entity_type;
  const bool crosshatch = type == TYPE_CROSSHATCH;
  if ((type == TYPE_PLANE || type == TYPE_RULED_SURFACE) && ENTHDR.subtype == 9) {
    // A plane or ruled surface of three corners: the corners and the
    // midpoints of its edges.
    set_entity_projection(MODEL_PROJECTION);
    float c[3][3];
    for (int k = 0; k < 3; ++k) entity_reals(3 + 3 * k, 3, c[k]);
    for (int k = 0; k < 3; ++k) {
      const float* a = c[k];
      const float* b = c[(k + 1) % 3];
      const float m[3] = {(a[0] + b[0]) / 2.0f, (a[1] + b[1]) / 2.0f, (a[2] + b[2]) / 2.0f};
      measure_projected_point(a);
      measure_projected_point(m);
    }
    return;
  }
  std::int32_t r = 6;
  switch (type) {
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE: r = 7; break;
    case TYPE_FILLET_SURFACE: r = 8; break;
    case TYPE_FREE_FORM_SURFACE: r = entity_int(1) + entity_int(2) + 8; break;
    case TYPE_COMPOSITE_SURFACE: r = 3 * entity_int(0) + 6; break;
    case TYPE_CROSSHATCH: r = 1; break;
    default: break;
  }
  if (r < 1 || r > ENTHDR.int_count) return;
  set_entity_projection(crosshatch ? ENTHDR.view : MODEL_PROJECTION);
  measure_point_records(listed_ids(r - 1, r), crosshatch);
}

void measure_dimension_distance(std::int32_t) {
  set_entity_projection(MODEL_PROJECTION);
  const float z = entity_real(0);
  for (const std::int32_t at : {0, 3, 5}) {
    const float p[3] = {entity_real(at), entity_real(at + 1), z};
    measure_projected_point(p);
  }
}

void measure_centerline_distance(std::int32_t) {
  set_entity_projection(ENTHDR.view);
  const float z = entity_real(MARK_DEPTH);
  const float cx = entity_real(MARK_CENTRE), cy = entity_real(MARK_CENTRE + 1);
  const float e = entity_real(MARK_SIZE) + CMDSTA.witness_extension;
  const float q = ENTHDR.subtype >= 5 ? entity_real(MARK_ANGLE) : 0.0f;
  const float c = std::cos(q), s = std::sin(q);
  const float centre[3] = {cx, cy, z};
  measure_projected_point(centre);
  const float arms[4][2] = {{c, s}, {-s, c}, {-c, -s}, {s, -c}};
  for (const auto& arm : arms) {
    const float p[3] = {cx + e * arm[0], cy + e * arm[1], z};
    measure_projected_point(p);
  }
}

void measure_hatch_distance(std::int32_t) {
  constexpr std::int32_t MAX_RECORDS = 30;
  set_entity_projection(ENTHDR.view);
  if (ENTHDR.real_count >= 7 && ENTHDR.view == VIEWST.current_view) {
    const float z = entity_real(0);
    const float a[3] = {entity_real(3), entity_real(4), z}, b[3] = {entity_real(5), entity_real(6), z};
    const Pixel pa = project(a), pb = project(b);
    const std::int32_t x = CMDSTA.cursor_pixel[0], y = CMDSTA.cursor_pixel[1];
    const bool inside = x >= std::min(pa.x, pb.x) && x <= std::max(pa.x, pb.x) && y >= std::min(pa.y, pb.y) &&
                        y <= std::max(pa.y, pb.y);
    if (!inside) {
      measure_marker_of_current();
      return;
    }
  }
  std::vector<std::int32_t> records = listed_ids(0, 1);
  if (records.size() > MAX_RECORDS) records.resize(MAX_RECORDS);
  for (const std::int32_t rec : records) {
    if (!is_live_entity(rec)) continue;
    eu04(rec);
    const float z = entity_real(0);
    const std::int32_t c = entity_int(1);
    const std::int32_t fits = (ENTHDR.real_count - 1) / 4;
    const std::int32_t n = std::clamp(c < 0 ? 0 : c / 2 + c % 2, 0, std::max(fits, 0));
    for (std::int32_t k = 0; k < n; ++k) {
      const std::int32_t at = 1 + 4 * k;
      const float a[3] = {entity_real(at), entity_real(at + 1), z},
                  b[3] = {entity_real(at + 2), entity_real(at + 3), z};
      measure_segment(a, b);
    }
  }
}

// ---- Dispatcher ---------------------------------------------------------------------

namespace {

void measure_by_type(std::int32_t id) {
  const std::int32_t type = ENTHDR.entity_type;
  switch (type) {
    case TYPE_POINT: measure_point_distance(id); return;
    case TYPE_LINE: measure_line_distance(id); return;
    case TYPE_ARC: measure_arc_distance(id); return;
    case TYPE_CONIC: measure_conic_distance(id); return;
    case TYPE_PLANAR_SPLINE: measure_spline_distance(id); return;
    case TYPE_COMPOSITE:
    case TYPE_GROUP: measure_member_distances(id); return;
    case TYPE_2D_STRING: measure_string_distance(id); return;
    case TYPE_3D_SPLINE: measure_spline3d_distance(id); return;
    case TYPE_3D_STRING: measure_string3d_distance(id); return;
    case TYPE_LINE_ARC_STRING: measure_line_arc_string_distance(id); return;
    case TYPE_POINT_RECORD:
    case TYPE_PROPERTY:
    case TYPE_ATTRIBUTE:
    case TYPE_TOOL: return;
    case TYPE_LINEAR_DIMENSION: measure_dimension_distance(id); return;
    case TYPE_CENTRE_MARK: measure_centerline_distance(id); return;
    case TYPE_CROSSHATCH:
      if (ENTHDR.subtype >= 8) {
        measure_surface_distance(id);
      } else {
        measure_hatch_distance(id);
      }
      return;
    default: break;
  }
  if (type >= 57) {
    measure_point_distance(id);
  } else if ((type >= TYPE_PLANE && type <= TYPE_COMPOSITE_SURFACE) || (type >= 53 && type <= 56)) {
    measure_surface_distance(id);
  } else {
    measure_marker_of_current();
  }
}

}  // namespace

void measure_entity_distance(std::int32_t id) {
  eu02(id);
  measure_entity_in_hand(id);
}

void measure_entity_in_hand(std::int32_t id) {
  const std::int32_t type = ENTHDR.entity_type;
  if (id < 1 || type < TYPE_POINT) return;
  if (ENTHDR.flag_21 != 0 && !counts_in_current_view(ENTHDR.view)) return;
  if (type == TYPE_COMPOSITE || type == TYPE_GROUP) {
    measure_member_distances(id);
    return;
  }
  if (type == TYPE_POINT || type == TYPE_LINE || type >= 57) {
    // Their real words are all they need: the header in hand stays.
    locate_entity_real_data(id);
  } else {
    eu04(id);
  }
  measure_by_type(id);
}

// ---- Helpers ------------------------------------------------------------------------

std::int32_t pixel_distance(std::int64_t dx, std::int64_t dy) {
  const double d =
      std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy));
  return d >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(d);
}

std::int32_t arc_sample_count(float span, float radius, float pixel_scale) {
  return held_samples(3.6f * span * point_scale(radius * pixel_scale) + 2.0f);
}

std::int32_t conic_sample_count(float span, float a, float b, float pixel_scale) {
  return held_samples(3.6f * span * point_scale((std::fabs(a) + std::fabs(b)) / 2.0f * pixel_scale) + 2.0f);
}

std::int32_t spline_sample_count(std::int32_t points, float pixel_scale) {
  float e = 2.0f * static_cast<float>(points) - 1.0f;
  if (pixel_scale > 1.0f) e = static_cast<float>(truncate_to_int32(e * std::sqrt(pixel_scale)));
  if (!(e >= 1.0f)) return points >= 1 ? 1 : 0;
  return e >= static_cast<float>(MAX_PICK_SAMPLES) ? MAX_PICK_SAMPLES : static_cast<std::int32_t>(e);
}

std::int32_t spline3d_sample_count(std::int32_t knots, float pixel_scale) {
  const float n = point_scale(pixel_scale) * (2.0f * static_cast<float>(knots) - 1.0f);
  if (!(n >= 1.0f)) return 0;
  return n >= static_cast<float>(MAX_PICK_SAMPLES) ? MAX_PICK_SAMPLES : static_cast<std::int32_t>(n);
}
