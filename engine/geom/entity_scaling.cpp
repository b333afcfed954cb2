// Scale and move of an entity's data by type, on a copy; in-place axis scaling.
//
// Sections: helpers; conic and spline display counts; the rules by type;
// the axis scale.
#include "engine/geom/entity_scaling.h"

#include <algorithm>
#include <cmath>

#include "engine/exec/real_to_int.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// Applies x' = s x + D to the words of one copy. Word indexes outside the
// real count are left alone, so a short record never grows.
struct Mover {
  float* w;
  std::int32_t n;  // real count
  float s;
  const float* d;

  bool has(std::int32_t k) const { return k >= 0 && k < n; }
  void p(std::int32_t k) const {  // x, y
    if (has(k)) w[k] = s * w[k] + d[0];
    if (has(k + 1)) w[k + 1] = s * w[k + 1] + d[1];
  }
  void p3(std::int32_t k) const {
    p(k);
    z(k + 2);
  }
  void z(std::int32_t k) const {
    if (has(k)) w[k] = s * w[k] + d[2];
  }
  void sc(std::int32_t k) const {
    if (has(k)) w[k] = s * w[k];
  }
  void x_only(std::int32_t k) const {
    if (has(k)) w[k] = s * w[k] + d[0];
  }
};

// The tail shared by dimension types 32 to 36: words 0-1 P, 2 S, 3-4 P.
void dimension_tail(const Mover& m) {
  m.p(0);
  m.sc(2);
  m.p(3);
}

// The points of a pair of extra point pairs unless they hold the marker.
void extra_pairs(const Mover& m, std::int32_t k) {
  if (k + 3 < m.n && is_absent_pair_marker(m.w + k)) return;
  m.p(k);
  m.p(k + 2);
}

float distance_2d(const float* w, std::int32_t a, std::int32_t b) {
  return std::hypot(w[a] - w[b], w[a + 1] - w[b + 1]);
}

void move_line_arc_string(const Mover& m, const std::int32_t* ints, std::int32_t n_ints) {
  m.z(0);
  const std::int32_t runs = std::clamp(ints[0], 0, std::max(n_ints - 1, 0));
  std::int32_t k = 1;
  for (std::int32_t r = 1; r <= runs && k < m.n; ++r) {
    const std::int32_t c = ints[r];
    if (c >= 0) {
      for (std::int32_t j = 0; j <= c && k < m.n; ++j, k += 2) m.p(k);
    } else {
      for (std::int32_t j = 0; j < -static_cast<std::int64_t>(c) && k < m.n; ++j, k += 5) {
        m.p(k + 2);
        m.sc(k + 4);
      }
    }
  }
}

void move_point_record(const Mover& m, const std::int32_t* ints) {
  const std::int32_t layout = ints[0];
  const std::int32_t points = std::max(ints[1], 0);
  if (layout == 2) {
    for (std::int32_t j = 0; j < points && 3 * j < m.n; ++j) m.p3(3 * j);
  } else if (layout >= 3 && layout <= 5) {
    for (std::int32_t j = 0; j < points && 6 * j < m.n; ++j) m.p3(6 * j);
  } else {
    m.z(0);
    for (std::int32_t j = 0; j < points && 1 + 2 * j < m.n; ++j) m.p(1 + 2 * j);
  }
}

void apply_rules(std::int32_t type, std::int32_t subtype, std::int32_t counts[2], std::int32_t* ints, float* w, float s,
                 const float d[3]) {
  const Mover m{w, counts[1], s, d};
  const std::int32_t n = counts[1];
  switch (type) {
    case TYPE_POINT: m.p3(0); break;
    case TYPE_LINE:
      m.p3(2);
      m.p3(5);
      break;
    case TYPE_ARC:
      m.p3(2);
      m.sc(5);
      break;
    case TYPE_CONIC:
      m.z(2);
      m.p(3);
      m.p(5);
      m.p(7);
      m.sc(9);
      m.sc(10);
      if (counts[0] > 1) ints[1] = conic_segment_count(w[0], w[1], w[9], w[10]);
      break;
    case TYPE_PLANAR_SPLINE:
      m.sc(0);
      m.sc(1);
      m.sc(2);
      m.p(3);
      m.p(5);
      m.z(7);
      m.sc(8);
      rescale_spline_spans(counts, ints, w, s, d, true);
      break;
    case TYPE_2D_STRING: {
      m.z(2);
      const std::int32_t points = std::max(ints[0], 0);
      for (std::int32_t j = 0; j < points && 3 + 2 * j < n; ++j) m.p(3 + 2 * j);
      break;
    }
    case TYPE_3D_SPLINE: {
      if (subtype == 1 || subtype == 2) break;
      const std::int32_t last = std::min(ints[3] + 1, n - 1);
      // Only the knots are lengths here: this layout has no planar points or
      // span records, and integer words 1-2 hold the member splines' ids.
      for (std::int32_t k = 0; k <= last; ++k) m.sc(k);
      break;
    }
    case TYPE_LINE_ARC_STRING: move_line_arc_string(m, ints, counts[0]); break;
    case TYPE_RECT_ARRAY:
      m.p3(0);
      m.sc(3);
      m.sc(4);
      break;
    case TYPE_CIRC_ARRAY:
      m.p3(0);
      m.sc(3);
      break;
    case TYPE_POINT_RECORD: move_point_record(m, ints); break;
    case TYPE_LINEAR_DIMENSION: {
      m.p(5);
      m.sc(7);
      m.sc(8);
      m.sc(11);
      m.sc(12);
      m.p(13);
      m.z(15);
      if (n > 22) extra_pairs(m, 21);
      dimension_tail(m);
      break;
    }
    case TYPE_RADIUS_DIMENSION: {
      const bool long_record = n >= 31;
      const float a = distance_2d(w, 3, 8), b = distance_2d(w, 8, 0), c = distance_2d(w, 3, 0);
      if (a <= c || !long_record || a <= b)
        m.x_only(5);
      else
        m.sc(5);
      m.p(6);
      m.p(8);
      m.z(10);
      if (n > 30) {
        m.sc(22);
        extra_pairs(m, 16);
      }
      dimension_tail(m);
      break;
    }
    case TYPE_LABEL:
      m.p(5);
      m.p(7);
      m.z(9);
      dimension_tail(m);
      break;
    case TYPE_DIAMETER_DIMENSION:
      m.p(5);
      m.sc(7);
      m.sc(8);
      m.z(9);
      if (n > 29) {
        m.sc(21);
        extra_pairs(m, 16);
      }
      dimension_tail(m);
      break;
    case TYPE_ANGULAR_DIMENSION:
      m.sc(5);
      m.sc(6);
      m.sc(11);
      m.p(14);
      m.p(16);
      m.z(20);
      if (n > 34) {
        m.p(33);
        m.p(35);
      }
      dimension_tail(m);
      break;
    case TYPE_NOTE:
      m.p(0);
      m.sc(2);
      m.z(3);
      break;
    case TYPE_CENTRE_MARK:
      m.p(1);
      m.z(0);
      m.sc(3);
      break;
    case TYPE_CROSSHATCH:
      m.z(0);
      m.sc(2);
      break;
    case TYPE_ORDINATE_DIMENSION:
      m.p(0);
      m.sc(2);
      m.p(3);
      m.p(5);
      m.p(7);
      m.z(11);
      if (n >= 21) extra_pairs(m, 17);
      break;
    case TYPE_IGES_DRAFTING:
      m.p(0);
      m.sc(2);
      m.p(3);
      m.p(5);
      m.sc(7);
      break;
    case TYPE_RUNNING_DIMENSION:
      m.p(0);
      m.sc(2);
      m.p(3);
      m.p(5);
      m.p(7);
      m.p(9);
      m.z(13);
      break;
    case TYPE_TOLERANCE_FRAME:
      m.p(0);
      m.sc(2);
      if (subtype == 1) {
        m.sc(4);
        m.p(5);
      } else {
        for (std::int32_t k = 4; k <= 8; ++k) m.sc(k);
        m.p(9);
      }
      break;
    default: break;
  }
}

}  // namespace

bool is_absent_pair_marker(const float* w) { return w[0] == 1.0f && w[1] == 1.0f && w[2] == -1.0f && w[3] == -1.0f; }

std::int32_t entity_storage_view() {
  const std::int32_t type = ENTHDR.entity_type;
  if (type == TYPE_POINT || type == TYPE_LINE || type == TYPE_3D_STRING || (type >= TYPE_PLANE && type <= TYPE_CONE))
    return VIEWST.model_view;
  if (type == TYPE_POINT_RECORD) return entity_int(RECORD_LAYOUT) == 1 ? ENTHDR.view : VIEWST.model_view;
  return ENTHDR.view;
}

// ---- Display counts

std::int32_t conic_segment_count(float t0, float t1, float a, float b) {
  // Sizes of 0 would divide by zero; the guard keeps the count finite.
  const double a2 = gm26f(a * a);
  const float ga = gm26f(a);
  const float f = static_cast<float>((t1 - t0) * ((a * a - b * b) / a2) * 8.333333519597852);
  const float root = std::sqrt(std::fabs(b * b / ga) * CMDSTA.units_scale);
  std::int32_t n = truncate_to_int32(f * root + 2.0f);
  const float m = static_cast<float>((t1 - t0) * 20.0 * 0.5 / CMDSTA.pi);
  if (static_cast<float>(n) <= m || n == INT32_INVALID) n = truncate_to_int32(m);
  return n;
}

void rescale_spline_spans(std::int32_t counts[2], std::int32_t* ints, float* reals, float s, const float d[2],
                          bool scale_points) {
  // N fitted points need N integer words and records up to the last knot.
  const std::int32_t n_max_real = (counts[1] - SPLINE_SPANS - 1) / SPLINE_SPAN_WORDS + 1;
  const std::int32_t points = std::min({ints[0], (counts[0] + 1) / 2, n_max_real});
  if (points < 1) return;
  const auto rec = [](std::int32_t k) { return SPLINE_SPANS + SPLINE_SPAN_WORDS * (k - 1); };
  reals[rec(points)] = reals[RANGE_END];
  ints[2 * points - 1] = 0;
  for (std::int32_t k = 1; k <= points - 1; ++k) {
    float* r = reals + rec(k);
    const float next = k + 1 == points ? reals[RANGE_END] : s * r[SPLINE_SPAN_WORDS + SPAN_KNOT];
    if (scale_points) {
      r[SPAN_KNOT] = s * r[SPAN_KNOT];
      r[SPAN_X0] = s * r[SPAN_X0] + d[0];
      r[SPAN_Y0] = s * r[SPAN_Y0] + d[1];
    }
    const float h = next - (k == 1 ? 0.0f : r[SPAN_KNOT]);
    const float hg = gm26f(h);
    const float m1 = -(4.0f * r[SPAN_S0] + 2.0f * r[SPAN_S1]) / hg;
    const float m2 = 6.0f * (r[SPAN_S0] + r[SPAN_S1]) / hg + m1;
    const float m = std::max({std::fabs(m1), std::fabs(m2), 1e-6f});
    const float q = std::max(std::sqrt(0.008f * CMDSTA.units_scale / m), 1e-6f);
    ints[k] = truncate_to_int32(h / q + 2.0f);
    ints[points - 1 + k] = 0;
  }
}

// ---- The rules by type

void scale_translate_entity_data(std::int32_t id, const float d[3], float s, std::int32_t counts[2], std::int32_t* ints,
                                 float* reals) {
  eu04(id);
  const std::int32_t storage = entity_storage_view();
  float moved[3] = {d[0], d[1], d[2]};
  if (storage != VIEWST.current_view) {
    float m[12];
    gm14(VIEWST.current_view, storage, m);
    m[9] = m[10] = m[11] = 0.0f;
    gm15(d, m, moved);
    eu04(id);
  }
  copy_resident_data(counts, ints, reals);
  apply_rules(ENTHDR.entity_type, ENTHDR.subtype, counts, ints, reals, s, moved);
}

// ---- The axis scale

void scale_entity_axis(std::int32_t id, float f, std::int32_t axis) {
  eu04(id);
  const std::int32_t k = axis == 1 ? 0 : 1;
  const auto scale = [&](std::int32_t w) {
    if (w >= 0 && w < ENTHDR.real_count)
      set_page_real(REAL_KIND, ENTHDR.real_offset + w, f * page_real(REAL_KIND, ENTHDR.real_offset + w));
  };
  switch (ENTHDR.entity_type) {
    case TYPE_POINT: scale(k); break;
    case TYPE_LINE:
      scale(LINE_START + k);
      scale(LINE_END + k);
      break;
    case TYPE_ARC: scale(ARC_CENTRE + k); break;
    case TYPE_2D_STRING: {
      const std::int32_t points = string2d_stored_point_count();
      for (std::int32_t j = 0; j < points; ++j) scale(STRING2D_POINTS + 2 * j + k);
      break;
    }
    default: break;
  }
  mark_page_changed(REAL_KIND);
}
