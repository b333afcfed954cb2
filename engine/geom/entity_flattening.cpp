// Arcs seen from another view (arc, ellipse or line) and entities flattened into the current view.
//
// Sections: arcs in another view; re-expression; flattening by type.
#include "engine/geom/entity_flattening.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/exec/real_to_int.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_scaling.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// s x p + o on x, y (and z when asked).
void place(float p[3], float s, const float o[3]) {
  for (int i = 0; i < 3; ++i) p[i] = s * p[i] + o[i];
}

// The point of the arc's circle at angle a, at its depth.
void arc_point(const float* w, float a, float p[3]) {
  gm08(p, w + ARC_CENTRE, w[ARC_RADIUS], a);
  p[2] = w[ARC_DEPTH];
}

void become(std::int32_t type, std::int32_t subtype, std::int32_t n_ints, std::int32_t n_reals, std::int32_t counts[2],
            std::int32_t* ints, float* reals) {
  ENTHDR.entity_type = type;
  ENTHDR.subtype = subtype;
  counts[0] = n_ints;
  counts[1] = n_reals;
  std::fill(ints + n_ints, ints + ENTITY_INT_BUFFER, 0);
  std::fill(reals + n_reals, reals + ENTITY_REAL_BUFFER, 0.0f);
}

// The arc seen edge on: a line through c along phi covering its projection.
void edge_on_line(const float* w, float a, float b, float phi, float phi0, float shift, const float c[2],
                  std::int32_t counts[2], std::int32_t* ints, float* reals) {
  const float pi = CMDSTA.pi;
  const float r = std::max(a, b);
  const float a0 = w[RANGE_START], a1 = w[RANGE_END];
  const bool open = a1 - a0 < kTwoPi - CMDSTA.point_tolerance;
  const float sine = std::fabs(std::sin(phi));
  float lo = 0.0f, hi = 0.0f;
  bool along_x = sine < 0.995f;
  if (open || sine == 0.995f) {
    float th0 = a0 + shift, th1 = a1 + shift;
    if (th0 > kTwoPi) th0 -= kTwoPi, th1 -= kTwoPi;
    th1 = std::min(th1, th0 + kTwoPi);
    const auto turns = static_cast<float>(truncate_to_int32(th0 / kTwoPi));
    th0 -= turns * kTwoPi;
    th1 -= turns * kTwoPi;
    const float k0 = along_x ? std::cos(phi0) : std::sin(phi0);
    lo = hi = r * std::cos(th0) * k0;
    const auto widen = [&](float th) {
      const float v = r * std::cos(th) * k0;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    };
    widen(th1);
    for (const float th : {0.0f, pi, kTwoPi, 3.0f * pi})
      if (th > th0 && th < th1) widen(th);
    lo += along_x ? c[0] : c[1];
    hi += along_x ? c[0] : c[1];
  } else if (along_x) {
    lo = c[0] - std::fabs(std::cos(phi)) * r;
    hi = c[0] + std::fabs(std::cos(phi)) * r;
  } else {
    lo = c[1] - sine * r;
    hi = c[1] + sine * r;
  }
  float ends[6] = {};
  if (along_x) {
    const bool flat = std::sin(phi) == 0.0f;
    const float slope = flat ? 0.0f : std::tan(phi);
    ends[0] = lo, ends[1] = flat ? c[1] : slope * (lo - c[0]) + c[1];
    ends[3] = hi, ends[4] = flat ? c[1] : slope * (hi - c[0]) + c[1];
  } else {
    ends[0] = c[0], ends[1] = lo;
    ends[3] = c[0], ends[4] = hi;
  }
  become(TYPE_LINE, 0, 0, 8, counts, ints, reals);
  reals[0] = 0.0f;
  reals[1] = 1.0f;
  std::copy_n(ends, 6, reals + LINE_START);
}

}  // namespace

// ---- Arcs in another view

void project_arc_into_view(std::int32_t arc_view, const float t[12], float s, const float o[3], ArcProjection use,
                           std::int32_t counts[2], std::int32_t* ints, float* reals) {
  float w[6];
  std::copy_n(reals, 6, w);
  const float pi = CMDSTA.pi;
  const float r = w[ARC_RADIUS];
  if (arc_view == VIEWST.current_view) {
    float c[3] = {w[2], w[3], w[4]};
    place(c, s, o);
    std::copy_n(c, 3, reals + ARC_CENTRE);
    reals[ARC_RADIUS] = s * r;
    if (use == ArcProjection::FLATTEN) reals[ARC_DEPTH] = 0.0f;
    return;
  }
  const float n[3] = {t[2], t[5], t[8]};
  float a = r, b = std::fabs(n[2]) * r;
  float centre[3] = {w[2], w[3], w[4]};
  gm15(centre, t, centre);
  place(centre, s, o);

  if (std::fabs(a - b) < 0.1f * CMDSTA.chord_tolerance) {
    // Face on: it stays an arc. The centre takes the whole transform, as
    // the ellipse and line results do.
    float a0 = w[RANGE_START], a1 = w[RANGE_END];
    if (use == ArcProjection::REEXPRESS) {
      if (n[2] < 0.0f) a0 -= pi, a1 -= pi;
    } else {
      float ps[3], pm[3], pe[3], c[3] = {w[2], w[3], w[4]};
      arc_point(w, a0, ps);
      arc_point(w, (a0 + a1) / 2.0f, pm);
      arc_point(w, a1, pe);
      for (float* p : {ps, pm, pe, c}) gm15(p, t, p);
      const float tri[6] = {ps[0], ps[1], pm[0], pm[1], pe[0], pe[1]};
      std::int32_t ccw = 0;
      gm36(tri, ccw);
      const float sweep = a1 - a0;
      const float* first = ccw == 1 ? ps : pe;
      // The sweep is kept: a full circle's ends coincide and would give none.
      a0 = at2pi(first[1] - c[1], first[0] - c[0]);
      a1 = a0 + sweep;
      centre[2] = 0.0f;
    }
    reals[RANGE_START] = a0;
    reals[RANGE_END] = a1;
    std::copy_n(centre, 3, reals + ARC_CENTRE);
    reals[ARC_RADIUS] = s * r;
    return;
  }

  // Seen at a slant: an ellipse, or a line when seen edge on.
  const float phi0 = at2pi(n[1], n[0]) - pi / 2.0f;
  float phi = phi0;
  float into_arc[12];
  gm14(VIEWST.current_view, arc_view, into_arc);
  const float z_axis[3] = {0.0f, 0.0f, 1.0f};
  float seen[3];
  gm15a(z_axis, into_arc, seen);
  float g = at2pi(seen[1], seen[0]);
  if (g <= 0.001f) g = kTwoPi;
  g -= 1.5f * pi;
  const float shift = kTwoPi - g;
  if (a < b) {
    std::swap(a, b);
    phi += pi / 2.0f;
  }
  if (phi < 0.0f) phi += pi;
  float start[3], end[3], mid[3];
  arc_point(w, w[RANGE_START], start);
  arc_point(w, w[RANGE_END], end);
  arc_point(w, (w[RANGE_START] + w[RANGE_END]) / 2.0f, mid);
  for (float* p : {start, end, mid}) {
    gm15(p, t, p);
    place(p, s, o);
  }
  const bool sized = std::fabs(a) >= CMDSTA.point_tolerance && std::fabs(b) >= CMDSTA.point_tolerance;
  if (!sized) {
    edge_on_line(w, a, b, phi, phi0, shift, centre, counts, ints, reals);
    return;
  }
  // The sizes follow the scale, as the centre and the end points do.
  a *= std::fabs(s);
  b *= std::fabs(s);
  float t0 = 0.0f, t1 = kTwoPi;
  if (std::fabs((w[RANGE_END] - w[RANGE_START]) - kTwoPi) > CMDSTA.chord_tolerance) {
    t0 = at2pi(start[1] - centre[1], start[0] - centre[0]) - phi;
    t1 = at2pi(end[1] - centre[1], end[0] - centre[0]) - phi;
    float tm = at2pi(mid[1] - centre[1], mid[0] - centre[0]) - phi;
    if (t0 < 0.0f || t1 < 0.0f) t0 += kTwoPi, t1 += kTwoPi, tm += kTwoPi;
    if (t1 < t0) {
      std::swap(t0, t1);
      std::swap(start, end);
    }
    if (tm < t0 || tm > t1) {
      const float was0 = t0, was1 = t1;
      t0 = was1;
      t1 = was0 < was1 ? was0 + kTwoPi : was0;
      std::swap(start, end);
    }
  } else {
    start[0] = end[0] = centre[0] + a * std::cos(phi);
    start[1] = end[1] = centre[1] + a * std::sin(phi);
  }
  become(TYPE_CONIC, CONIC_ELLIPSE, 2, 13, counts, ints, reals);
  ints[0] = CONIC_ELLIPSE;
  ints[1] = conic_segment_count(t0, t1, a, b);
  const float words[13] = {t0,        t1,        0.0f, start[0], start[1],      end[0],       end[1],
                           centre[0], centre[1], a,    b,        std::sin(phi), std::cos(phi)};
  std::copy_n(words, 13, reals);
}

// ---- Re-expression

void reexpress_arc_in_view(std::int32_t id, const float o[3], float s, std::int32_t counts[2], std::int32_t* ints,
                           float* reals) {
  eu04(id);
  const std::int32_t view = ENTHDR.view;
  float to_model[12], current_to_model[12], t[12];
  gm14(view, VIEWST.model_view, to_model);
  gm14(VIEWST.current_view, VIEWST.model_view, current_to_model);
  gm17(to_model, current_to_model, t);
  eu04(id);
  copy_resident_data(counts, ints, reals);
  if (ENTHDR.entity_type != TYPE_ARC) return;
  project_arc_into_view(view, t, s, o, ArcProjection::REEXPRESS, counts, ints, reals);
}

// ---- Flattening by type

namespace {

struct Flattener {
  float* w;
  std::int32_t n;
  float s;
  const float* o;
  const float* m;  // storage view to current view

  bool has(std::int32_t k) const { return k >= 0 && k < n; }
  void o2(std::int32_t k) const {
    if (has(k + 1)) w[k] = s * w[k] + o[0], w[k + 1] = s * w[k + 1] + o[1];
  }
  void oz(std::int32_t k) const {
    if (has(k)) w[k] = s * w[k] + o[2];
  }
  void sc(std::int32_t k) const {
    if (has(k)) w[k] = s * w[k];
  }
  void f(std::int32_t k, float depth) const {
    if (!has(k + 1)) return;
    float p[3] = {w[k], w[k + 1], depth};
    gm15(p, m, p);
    place(p, s, o);
    w[k] = p[0], w[k + 1] = p[1];
  }
  // Words k..k+2 mapped into the current view (map01), placed, depth 0 when asked.
  void model_point(std::int32_t k) const {
    if (!has(k + 2)) return;
    float p[3] = {w[k], w[k + 1], w[k + 2]};
    map01(p, p);
    place(p, s, o);
    w[k] = p[0], w[k + 1] = p[1], w[k + 2] = 0.0f;
  }
  void placed3(std::int32_t k) const {
    if (!has(k + 2)) return;
    place(w + k, s, o);
  }
  // Words 0-1 and 3-4 of a dimension at `depth`, word 2 scaled.
  void tail(float depth) const {
    f(0, depth);
    f(3, depth);
    sc(2);
  }
};

// A 3-D string's records become one 2-D string of their points.
void flatten_3d_string(const std::vector<std::int32_t>& members, float s, const float o[3], std::int32_t counts[2],
                       std::int32_t* ints, float* reals) {
  std::int32_t points = 0;
  std::vector<float> xy;
  bool full = false;
  for (const std::int32_t member : members) {
    if (full) break;
    if (member < 1 || !is_live_entity(member)) continue;
    eu04(member);
    const std::int32_t layout = entity_int(RECORD_LAYOUT);
    if (layout == 1) continue;
    const std::int32_t stride = layout >= 3 && layout <= 5 ? 6 : 3;
    const std::int32_t count = std::max(entity_int(RECORD_POINTS), 0);
    const std::vector<float> w = resident_real_data();
    for (std::int32_t j = 0; j < count; ++j) {
      const std::size_t k = static_cast<std::size_t>(stride) * static_cast<std::size_t>(j);
      if (k + 2 >= w.size()) break;
      if (3 + 2 * points + 1 > 1021) {
        full = true;
        break;
      }
      float p[3] = {w[k], w[k + 1], w[k + 2]};
      map01(p, p);
      p[2] = 0.0f;
      place(p, s, o);
      if (points > 0 && xy[xy.size() - 2] == p[0] && xy.back() == p[1]) continue;
      xy.push_back(p[0]);
      xy.push_back(p[1]);
      ++points;
    }
  }
  become(TYPE_2D_STRING, 2, 1, 3 + 2 * points, counts, ints, reals);
  ints[0] = points;
  reals[0] = 1.0f;
  reals[1] = static_cast<float>(points);
  reals[2] = 0.0f;
  std::copy(xy.begin(), xy.end(), reals + 3);
}

}  // namespace

void flatten_entity_data_to_view(std::int32_t id, const float o[3], float s, std::int32_t counts[2], std::int32_t* ints,
                                 float* reals) {
  eu04(id);
  const std::int32_t storage = entity_storage_view();
  const std::int32_t view = ENTHDR.view;
  float m[12];
  gm14(storage, VIEWST.current_view, m);
  eu04(id);
  copy_resident_data(counts, ints, reals);
  const std::int32_t type = ENTHDR.entity_type;
  const Flattener fl{reals, counts[1], s, o, m};
  const std::int32_t n = counts[1];
  const std::int32_t times = truncate_to_int32(s);
  switch (type) {
    case TYPE_POINT: fl.model_point(POINT_XYZ); break;
    case TYPE_LINE:
      fl.model_point(LINE_START);
      fl.model_point(LINE_END);
      break;
    case TYPE_ARC: project_arc_into_view(view, m, s, o, ArcProjection::FLATTEN, counts, ints, reals); break;
    case TYPE_CONIC:
      fl.oz(CONIC_DEPTH);
      fl.o2(CONIC_START);
      fl.o2(CONIC_END);
      fl.o2(CONIC_CENTRE);
      fl.sc(CONIC_A);
      fl.sc(CONIC_B);
      if (s >= 2.0f && counts[0] > 1) ints[1] *= times;
      break;
    case TYPE_PLANAR_SPLINE: {
      fl.sc(0);
      fl.sc(1);
      fl.sc(2);
      fl.o2(SPLINE_START);
      fl.o2(SPLINE_END);
      fl.oz(SPLINE_DEPTH);
      fl.sc(SPLINE_OFFSET);
      const std::int32_t points =
          std::min({ints[0], (counts[0] + 1) / 2, (n - SPLINE_SPANS - 1) / SPLINE_SPAN_WORDS + 1});
      if (points < 1) break;
      reals[SPLINE_SPANS + SPLINE_SPAN_WORDS * (points - 1)] = reals[RANGE_END];
      ints[2 * points - 1] = 0;
      for (std::int32_t k = 1; k <= points - 1; ++k) {
        const std::int32_t rec = SPLINE_SPANS + SPLINE_SPAN_WORDS * (k - 1);
        fl.sc(rec + SPAN_KNOT);
        fl.o2(rec + SPAN_X0);
        if (s > 2.0f) ints[k] *= times;
        ints[points - 1 + k] = 0;
      }
      break;
    }
    case TYPE_2D_STRING: {
      const float depth = reals[STRING2D_DEPTH];
      reals[STRING2D_DEPTH] = 0.0f;
      const std::int32_t points = std::max(ints[0], 0);
      for (std::int32_t j = 0; j < points && STRING2D_POINTS + 2 * j + 1 < n; ++j) fl.f(STRING2D_POINTS + 2 * j, depth);
      break;
    }
    case TYPE_3D_STRING: {
      const std::int32_t count = std::clamp(ints[0], 0, std::max(counts[0] - 1, 0));
      const std::vector<std::int32_t> members(ints + 1, ints + 1 + count);
      flatten_3d_string(members, s, o, counts, ints, reals);
      eu04(id);
      ENTHDR.entity_type = TYPE_2D_STRING;
      ENTHDR.subtype = 2;
      break;
    }
    case TYPE_LINE_ARC_STRING: {
      fl.oz(0);
      const std::int32_t runs = std::clamp(ints[0], 0, std::max(counts[0] - 1, 0));
      std::int32_t k = 1;
      for (std::int32_t r = 1; r <= runs && k < n; ++r) {
        const std::int32_t c = ints[r];
        if (c >= 0) {
          for (std::int32_t j = 0; j <= c && k < n; ++j, k += 2) fl.o2(k);
        } else {
          for (std::int64_t j = 0; j < -static_cast<std::int64_t>(c) && k < n; ++j, k += 5) {
            fl.o2(k + 2);
            fl.sc(k + 4);
          }
        }
      }
      break;
    }
    case TYPE_RECT_ARRAY:
    case TYPE_CIRC_ARRAY:
      fl.placed3(0);
      fl.sc(3);
      if (type == TYPE_RECT_ARRAY) fl.sc(4);
      break;
    case TYPE_POINT_RECORD: {
      const std::int32_t layout = ints[0];
      const std::int32_t points = std::max(ints[1], 0);
      if (layout >= 2 && layout <= 5) {
        const std::int32_t stride = layout == 2 ? 3 : 6;
        for (std::int32_t j = 0; j < points && stride * j + 2 < n; ++j) fl.placed3(stride * j);
      } else {
        const float depth = reals[0];
        reals[0] = 0.0f;
        for (std::int32_t j = 0; j < points && 2 + 2 * j < n; ++j) fl.f(1 + 2 * j, depth);
      }
      break;
    }
    case TYPE_LINEAR_DIMENSION: {
      const float depth = fl.has(15) ? reals[15] : 0.0f;
      if (fl.has(15)) reals[15] = 0.0f;
      fl.f(5, depth);
      for (std::int32_t k : {7, 8, 11, 12}) fl.sc(k);
      fl.f(13, depth);
      fl.tail(depth);
      break;
    }
    case TYPE_RADIUS_DIMENSION: {
      // Each dimension's tail is mapped at its own depth word.
      const float depth = fl.has(10) ? reals[10] : 0.0f;
      if (fl.has(5)) reals[5] = s * reals[5] + o[0];
      fl.o2(6);
      fl.o2(8);
      fl.oz(10);
      if (n > 30) fl.sc(22);
      fl.tail(depth);
      break;
    }
    case TYPE_LABEL: {
      const float depth = fl.has(9) ? reals[9] : 0.0f;
      fl.o2(5);
      fl.o2(7);
      fl.oz(9);
      fl.tail(depth);
      break;
    }
    case TYPE_DIAMETER_DIMENSION: {
      const float depth = fl.has(9) ? reals[9] : 0.0f;
      fl.o2(5);
      fl.sc(7);
      fl.sc(8);
      fl.oz(9);
      if (n > 29) fl.sc(21);
      fl.tail(depth);
      break;
    }
    case TYPE_ANGULAR_DIMENSION: {
      const float depth = fl.has(20) ? reals[20] : 0.0f;
      for (std::int32_t k : {5, 6, 11}) fl.sc(k);
      fl.o2(14);
      fl.o2(16);
      fl.oz(20);
      fl.tail(depth);
      break;
    }
    case TYPE_NOTE:
      fl.o2(0);
      fl.sc(2);
      fl.oz(3);
      break;
    case TYPE_CROSSHATCH:
      if (fl.has(0)) reals[0] = 0.0f;
      fl.sc(2);
      break;
    case TYPE_ORDINATE_DIMENSION:
      fl.o2(0);
      fl.sc(2);
      fl.o2(3);
      fl.o2(5);
      fl.o2(7);
      fl.oz(11);
      break;
    case TYPE_IGES_DRAFTING:
      fl.o2(0);
      fl.sc(2);
      fl.o2(3);
      fl.o2(5);
      fl.sc(7);
      break;
    case TYPE_RUNNING_DIMENSION:
      fl.o2(0);
      fl.sc(2);
      for (std::int32_t k : {3, 5, 7, 9}) fl.o2(k);
      fl.oz(13);
      break;
    default: break;
  }
}
