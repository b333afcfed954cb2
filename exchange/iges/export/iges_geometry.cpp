// The IGES export's dispatcher and geometry writers: points, lines, arcs,
// conics, strings, line/arc strings, the view matrix and sectioned areas;
// surfaces go to their own writer.
#include "exchange/iges/export/iges_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "exchange/iges/export/iges_drafting.h"
#include "exchange/iges/export/iges_layout.h"
#include "exchange/iges/export/iges_note.h"
#include "exchange/iges/export/iges_surface.h"
#include "exchange/iges/import/iges_import_context.h"

namespace {

constexpr float FULL_TURN = 6.283185f;

void record_member(std::int32_t id) { iges_group_members().emplace_back(id, last_iges_entity()); }

}  // namespace

std::vector<std::pair<std::int32_t, std::int32_t>>& iges_group_members() {
  static std::vector<std::pair<std::int32_t, std::int32_t>> members;
  return members;
}

bool iges_type_exported(std::int32_t type, std::int32_t vendor) {
  if (type > 50) return false;
  if (vendor == IGES_VENDOR_ADRA) {
    static constexpr std::array<std::int32_t, 9> KEPT = {1, 2, 3, 8, 9, 11, 34, 37, 38};
    if (type >= 1 && std::find(KEPT.begin(), KEPT.end(), type) == KEPT.end()) return false;
  }
  return true;
}

void iges_entity_writer(std::int32_t id) {
  const std::int32_t type = ENTHDR.entity_type;
  if (!iges_type_exported(type, iges_export_context().vendor)) return;
  const std::int32_t before = iges_export_context().counts[IGES_D];
  switch (type) {
    case TYPE_LINE: write_iges_line(id); break;
    case TYPE_ARC: write_iges_arc(id); break;
    case TYPE_CONIC: write_iges_conic(id); break;
    case TYPE_PLANAR_SPLINE: write_iges_planar_spline(id); break;
    case TYPE_2D_STRING: write_iges_2d_string(id); break;
    case TYPE_3D_SPLINE: write_iges_3d_spline(id); break;
    case TYPE_3D_STRING: write_iges_3d_string(id); break;
    case TYPE_LINE_ARC_STRING: write_iges_line_arc_string(id); break;
    case TYPE_NOTE: write_iges_note(id); break;
    case TYPE_LINEAR_DIMENSION: write_iges_linear_dimension(id); break;
    case TYPE_RADIUS_DIMENSION: write_iges_radius_dimension(id); break;
    case TYPE_LABEL: write_iges_general_label(id); break;
    case TYPE_DIAMETER_DIMENSION: write_iges_diameter_dimension(id); break;
    case TYPE_ANGULAR_DIMENSION: write_iges_angular_dimension(id); break;
    case TYPE_CENTRE_MARK: write_iges_centerline(id); break;
    case TYPE_CROSSHATCH:
      if (ENTHDR.subtype >= 8)
        write_iges_sectioned_area_from_hatch(id);
      else
        write_iges_section_lines(id);
      break;
    case TYPE_ORDINATE_DIMENSION: write_iges_ordinate_dimension(id); break;
    case TYPE_IGES_DRAFTING: write_iges_drafting_41(id); break;
    case TYPE_RUNNING_DIMENSION: write_iges_running_dimension(id); break;
    case TYPE_TOLERANCE_FRAME: write_iges_tolerance_frame(id); break;
    case TYPE_PLANE:
    case TYPE_REVOLUTION_SURFACE:
    case TYPE_TABULATED_CYLINDER:
    case TYPE_RULED_SURFACE:
    case TYPE_FREE_FORM_SURFACE:
    case TYPE_FILLET_SURFACE:
    case TYPE_SPHERE:
    case TYPE_CYLINDER:
    case TYPE_TORUS:
    case TYPE_CONE: write_iges_surface(id); break;
    default:
      if (type <= TYPE_POINT) write_iges_point(id);
      break;
  }
  // Arcs, 2-D strings and line/arc strings record their pieces themselves.
  const bool self_recorded = type == TYPE_ARC || type == TYPE_2D_STRING || type == TYPE_LINE_ARC_STRING;
  if (!self_recorded && iges_export_context().counts[IGES_D] > before) record_member(id);
}

void write_iges_point(std::int32_t) {
  begin_iges_entity(116, 0);
  iges_reals({entity_real(0), entity_real(1), entity_real(2)});
  iges_ints({0, 0, 0}, true);
  write_iges_directory_entry(0, 0);
}

void write_iges_line(std::int32_t) {
  float w[6];
  entity_reals(LINE_START, 6, w);
  begin_iges_entity(110, 0);
  iges_real_list(w);
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

void iges_arc_point(float a, float cx, float cy, float r, float& x, float& y) {
  float c = std::cos(a), s = std::sin(a);
  if (1.0f - std::fabs(c) <= 1.0e-7f) s = 0.0f;
  if (1.0f - std::fabs(s) <= 1.0e-7f) c = 0.0f;
  x = cx + r * c;
  y = cy + r * s;
}

namespace {

// A 100 of an arc from a0 to a1 about the centre at depth z.
void arc_entity(float a0, float a1, float cx, float cy, float z, float r) {
  float x0, y0, x1, y1;
  iges_arc_point(a0, cx, cy, r, x0, y0);
  iges_arc_point(a1, cx, cy, r, x1, y1);
  begin_iges_entity(100, 0);
  iges_reals({z, cx, cy, x0, y0, x1, y1});
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

}  // namespace

void write_iges_arc(std::int32_t id) {
  float w[6];
  entity_reals(0, 6, w);
  const float a0 = w[0];
  float a1 = w[1];
  if (a1 - a0 > FULL_TURN) a1 = a0 + FULL_TURN;
  arc_entity(a0, a1, w[ARC_CENTRE], w[ARC_CENTRE + 1], w[ARC_DEPTH], w[ARC_RADIUS]);
  record_member(id);
  if (ENTHDR.field_24_25 != 0 && a1 - a0 >= FULL_TURN) write_iges_sectioned_area();
}

bool iges_conic_coefficients(std::int32_t kind, float cx, float cy, float a, float b, float sine, float cosine,
                             float tolerance, float (&f)[6]) {
  float u = kind == CONIC_ELLIPSE ? 0.0f : -sine;
  float v = kind == CONIC_ELLIPSE ? 1.0f : cosine;
  float k = 1.0f;
  const float length2 = u * u + v * v;
  if (std::fabs(1.0f - length2) > tolerance) {
    // A direction of no length has no axis to normalise onto.
    if (!(length2 > 0.0f)) return false;
    k = std::sqrt(length2);
    u /= k;
    v /= k;
  }
  const float ka = k * a, kb = k * b;
  if (kind == CONIC_ELLIPSE) {
    const float aa = kb * kb * v * v + ka * ka * u * u;
    const float cc = kb * kb * u * u + ka * ka * v * v;
    f[0] = aa;
    f[1] = 0.0f;
    f[2] = cc;
    f[3] = 0.0f;
    f[4] = 0.0f;
    f[5] = -aa * cc;
    return true;
  }
  const float r1 = v * cx - u * cy, r2 = u * cx + v * cy;
  float alpha, beta, d1, d2, ff;
  if (kind == CONIC_HYPERBOLA) {
    const float p = kb * kb, n = -(ka * ka);
    alpha = -p;
    beta = -n;
    d1 = 2.0f * r1 * p;
    d2 = 2.0f * r2 * n;
    ff = -(p * n + r1 * r1 * p + r2 * r2 * n);
  } else {
    alpha = 0.0f;
    beta = 1.0f;
    d1 = -ka;
    d2 = -2.0f * r2;
    ff = r2 * r2 + r1 * ka;
  }
  f[0] = alpha * v * v + beta * u * u;
  f[1] = 2.0f * (beta - alpha) * v * u;
  f[2] = alpha * u * u + beta * v * v;
  f[3] = d1 * v + d2 * u;
  f[4] = d2 * v - d1 * u;
  f[5] = ff;
  return true;
}

void write_iges_conic(std::int32_t) {
  float w[13];
  entity_reals(0, 13, w);
  const std::int32_t kind = entity_int(0);
  if (kind != CONIC_ELLIPSE && kind != CONIC_PARABOLA && kind != CONIC_HYPERBOLA) return;
  // Every conic goes out in standard position (its axes along XT and YT,
  // its centre or vertex at the origin), as IGES defines the 104, and its
  // own matrix places it: readers take the coefficients of a turned or
  // moved hyperbola or parabola for a curve of their own.
  float f[6];
  if (!iges_conic_coefficients(kind, 0.0f, 0.0f, w[CONIC_A], w[CONIC_B], 0.0f, 1.0f, CMDSTA.point_tolerance, f)) return;
  // A hyperbola as b^2 x^2 - a^2 y^2 - a^2 b^2 = 0, A above 0: readers take
  // the transverse axis from the signs.
  if (kind == CONIC_HYPERBOLA && f[0] < 0.0f)
    for (float& k : f) k = -k;
  const float cx = w[CONIC_CENTRE], cy = w[CONIC_CENTRE + 1];
  float x1 = w[CONIC_START], y1 = w[CONIC_START + 1], x2 = w[CONIC_END], y2 = w[CONIC_END + 1];
  float c = w[CONIC_COS], s = w[CONIC_SIN];
  // A hyperbola's branch on the negative side of its axis is the positive
  // branch of the axes turned half round.
  if (kind == CONIC_HYPERBOLA && w[CONIC_A] < 0.0f) c = -c, s = -s;
  // Its own matrix: the conic's axes turned by its direction, then the
  // view into the model (all three rows, so that a conic of any view lands
  // where it is drawn).
  std::array<float, 21> view{};
  if (!read_view_words(ENTHDR.view, view)) view = {0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  float m[12];
  for (int i = 0; i < 3; ++i) {
    const float mi1 = view[1 + 3 * 0 + i], mi2 = view[1 + 3 * 1 + i], mi3 = view[1 + 3 * 2 + i];
    const float t = mi1 * view[10] + mi2 * view[11] + mi3 * view[12];
    m[4 * i] = mi1 * c + mi2 * s;
    m[4 * i + 1] = mi2 * c - mi1 * s;
    m[4 * i + 2] = mi3;
    m[4 * i + 3] = mi1 * cx + mi2 * cy - t;
  }
  begin_iges_entity(124, 0);
  iges_real_list(m);
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
  const std::int32_t matrix = last_iges_entity();
  // The ends in the conic's own axes.
  auto own = [&](float& x, float& y) {
    const float dx = x - cx, dy = y - cy;
    x = dx * c + dy * s;
    y = -dx * s + dy * c;
  };
  own(x1, y1);
  own(x2, y2);
  // A whole ellipse ends where it starts: the stored ends differ in their
  // last bits, and a reader takes that for an arc of no length.
  if (kind == CONIC_ELLIPSE && w[RANGE_END] - w[RANGE_START] >= FULL_TURN - 0.0001f) x2 = x1, y2 = y1;
  // A hyperbola turned half round runs down its branch: the same arc from
  // its lower end, as the parameter of the standard branch rises.
  if (kind == CONIC_HYPERBOLA && y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
  const std::int32_t form = kind == CONIC_ELLIPSE ? 1 : kind == CONIC_HYPERBOLA ? 2 : 3;
  begin_iges_entity(104, form);
  iges_directory_entry.transformation_matrix = matrix;
  iges_real_list(f);
  iges_reals({w[CONIC_DEPTH], x1, y1, x2, y2});
  end_iges_parameters();
  iges_directory_entry.transformation_matrix = matrix;
  write_iges_directory_entry(0, 0);
}

IgesCubic iges_span_cubic(const float (&p0)[2], const float (&p1)[2], const float (&d0)[2], const float (&d1)[2],
                          float h) {
  IgesCubic c{};
  float* out[2] = {c.x, c.y};
  for (int k = 0; k < 2; ++k) {
    float* a = out[k];
    a[0] = p0[k];
    a[1] = d0[k];
    a[2] = 3.0f * (p1[k] - p0[k]) / (h * h) - (2.0f * d0[k] + d1[k]) / h;
    a[3] = 2.0f * (p0[k] - p1[k]) / (h * h * h) + (d0[k] + d1[k]) / (h * h);
  }
  return c;
}

IgesCubic iges_shifted_cubic(const IgesCubic& c, float u) {
  IgesCubic out{};
  const float* in[2] = {c.x, c.y};
  float* to[2] = {out.x, out.y};
  for (int k = 0; k < 2; ++k) {
    const float* a = in[k];
    to[k][0] = a[0] + u * (a[1] + u * (a[2] + u * a[3]));
    to[k][1] = a[1] + u * (2.0f * a[2] + 3.0f * u * a[3]);
    to[k][2] = a[2] + 3.0f * u * a[3];
    to[k][3] = a[3];
  }
  return out;
}

// A planar spline as pieces of its stored spans over the used range; a
// range that starts inside a span takes that span's cubic from the start of
// the range on, one that ends inside a span uses the first part of it.
void write_iges_planar_spline(std::int32_t) {
  const std::int32_t n = planar_spline_point_count();
  const std::int32_t spans = n - 1;
  if (spans < 1 || ENTHDR.real_count < planar_spline_real_words(n)) return;
  auto word = [](std::int32_t span, std::int32_t k) {
    return entity_real(SPLINE_SPANS + SPLINE_SPAN_WORDS * span + k);
  };
  auto knot = [&](std::int32_t i) {
    return i < spans ? word(i, SPAN_KNOT) : entity_real(SPLINE_SPANS + SPLINE_SPAN_WORDS * spans);
  };
  const float total = knot(spans);
  float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  if (!(t1 > t0)) {
    t0 = 0.0f;
    t1 = total;
  }
  const float offset = entity_real(SPLINE_OFFSET), depth = entity_real(SPLINE_DEPTH);
  std::vector<IgesCubic> pieces;
  std::vector<float> breaks;
  for (std::int32_t i = 0; i < spans; ++i) {
    const float a = knot(i), b = knot(i + 1), h = b - a;
    if (!(b > t0) || !(a < t1) || !(h > 0.0f)) continue;
    const float theta = word(i, SPAN_ANGLE), s0 = word(i, SPAN_S0), s1 = word(i, SPAN_S1);
    float p0[2] = {word(i, SPAN_X0), word(i, SPAN_Y0)};
    const float p1[2] = {i + 1 < spans ? word(i + 1, SPAN_X0) : entity_real(SPLINE_END),
                         i + 1 < spans ? word(i + 1, SPAN_Y0) : entity_real(SPLINE_END + 1)};
    const float c = std::cos(theta), s = std::sin(theta);
    const float d0[2] = {c - s0 * s, s0 * c + s}, d1[2] = {c - s1 * s, s1 * c + s};
    if (offset != 0.0f) {
      p0[0] += -std::sin(theta + s0) * offset;
      p0[1] += std::cos(theta + s0) * offset;
    }
    IgesCubic cubic = iges_span_cubic(p0, p1, d0, d1, h);
    if (a < t0) cubic = iges_shifted_cubic(cubic, t0 - a);
    pieces.push_back(cubic);
    breaks.push_back(std::max(a, t0) - t0);
  }
  if (pieces.empty()) return;
  const float end = std::min(t1, total) - t0;
  breaks.push_back(end);
  const IgesCubic& last = pieces.back();
  const float u = end - breaks[breaks.size() - 2];
  const float ex = last.x[0] + u * (last.x[1] + u * (last.x[2] + u * last.x[3]));
  const float ey = last.y[0] + u * (last.y[1] + u * (last.y[2] + u * last.y[3]));
  const float dx = last.x[1] + u * (2.0f * last.x[2] + 3.0f * u * last.x[3]);
  const float dy = last.y[1] + u * (2.0f * last.y[2] + 3.0f * u * last.y[3]);
  begin_iges_entity(112, 0);
  iges_ints({5, 2, 2, static_cast<std::int32_t>(pieces.size())});
  iges_real_list(breaks);
  for (const IgesCubic& p : pieces) {
    iges_real_list(p.x);
    iges_real_list(p.y);
    iges_reals({depth, 0.0f, 0.0f, 0.0f});
  }
  iges_reals({ex, dx, 0.0f, 0.0f, ey, dy, 0.0f, 0.0f, depth, 0.0f, 0.0f, 0.0f});
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

void write_iges_2d_string(std::int32_t id) {
  const std::int32_t room = std::max(0, (ENTHDR.real_count - STRING2D_POINTS) / 2);
  const std::int32_t n = std::clamp(static_cast<std::int32_t>(entity_real(STRING2D_COUNT)), 0, room);
  const bool filled = ENTHDR.field_24_25 != 0;
  begin_iges_entity(106, filled ? 63 : 11);
  iges_ints({1, n});
  iges_reals({entity_real(STRING2D_DEPTH)});
  std::vector<float> xy(static_cast<std::size_t>(2 * n));
  entity_reals(STRING2D_POINTS, 2 * n, xy.data());
  if (n > 0) iges_real_list(xy);
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
  record_member(id);
  if (filled) write_iges_sectioned_area();
}

namespace {

// A copious data entity, 106 in model coordinates: form 13 (sextuples, IP
// 3) or form 12 (triples, IP 2), then the number of points and their reals.
void write_copious_points(const std::vector<float>& points, bool sextuples) {
  const std::int32_t per = sextuples ? 6 : 3;
  begin_iges_entity(106, sextuples ? 13 : 12);
  iges_ints({sextuples ? 3 : 2, static_cast<std::int32_t>(points.size()) / per});
  if (!points.empty()) iges_real_list(points);
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

}  // namespace

void write_iges_3d_string(std::int32_t id) {
  const bool sextuples = ENTHDR.subtype <= 4;
  const std::int32_t per = sextuples ? 6 : 3;
  // The point records are read first, then the string is made current again.
  std::vector<std::int32_t> records;
  const std::int32_t count = std::clamp(entity_int(0), 0, std::min(STRING3D_MAX_RECORDS, ENTHDR.int_count - 1));
  for (std::int32_t k = 1; k <= count; ++k) records.push_back(entity_int(k));
  std::vector<float> points;
  for (const std::int32_t r : records) {
    eu04(r);
    if (ENTHDR.entity_type != TYPE_POINT_RECORD) continue;
    const std::int32_t stride = std::max(3, 3 * (entity_int(RECORD_LAYOUT) - 1));
    const std::int32_t n = std::clamp(entity_int(RECORD_POINTS), 0, ENTHDR.real_count / stride);
    for (std::int32_t p = 0; p < n; ++p)
      for (std::int32_t j = 0; j < per; ++j) points.push_back(j < stride ? entity_real(p * stride + j) : 0.0f);
  }
  eu04(id);
  write_copious_points(points, sextuples);
}

void write_iges_3d_spline(std::int32_t id) {
  // Its knots' points: with the derivatives (sextuples) for subtypes up to
  // 4, else the points alone. A spline that keeps its knot records has them
  // stored; one made of a plan and an elevation spline is evaluated there.
  const bool sextuples = ENTHDR.subtype <= 4;
  const std::int32_t per = sextuples ? 6 : 3;
  const bool stored = ENTHDR.subtype == SPLINE3D_KNOTS_WITH_DERIVATIVES;
  const std::int32_t knots = spline3d_knot_count();
  std::vector<float> at(static_cast<std::size_t>(knots));
  for (std::int32_t j = 0; j < knots; ++j)
    at[static_cast<std::size_t>(j)] =
        entity_real(stored ? SPLINE3D_RECORDS + SPLINE3D_RECORD_WORDS * j : SPLINE3D_KNOTS + j);
  std::vector<float> points;
  for (std::int32_t j = 0; j < knots; ++j) {
    float v[6] = {0, 0, 0, 0, 0, 0};
    if (stored) {
      eu04(id);
      entity_reals(SPLINE3D_RECORDS + SPLINE3D_RECORD_WORDS * j + 1, 6, v);
    } else {
      evcur(j == 0 ? -2 : 2, id, at[static_cast<std::size_t>(j)], v);
    }
    points.insert(points.end(), v, v + per);
  }
  eu04(id);
  write_copious_points(points, sextuples);
}

void write_iges_line_arc_string(std::int32_t id) {
  const float z = entity_real(0);
  const std::int32_t runs = std::clamp(entity_int(0), 0, ENTHDR.int_count - 1);
  std::int32_t at = 1;  // next real word of the run data
  for (std::int32_t k = 1; k <= runs; ++k) {
    const std::int32_t n = entity_int(k);
    if (n > 0) {
      for (std::int32_t j = 0; j < n && at + 2 * (j + 1) + 1 < ENTHDR.real_count; ++j) {
        const std::int32_t p = at + 2 * j;
        begin_iges_entity(110, 0);
        iges_reals({entity_real(p), entity_real(p + 1), z, entity_real(p + 2), entity_real(p + 3), z});
        end_iges_parameters();
        write_iges_directory_entry(0, 0);
        record_member(id);
      }
      at += 2 * (n + 1);
    } else if (n < 0) {
      for (std::int32_t j = 0; j < -n && at + 5 * j + 4 < ENTHDR.real_count; ++j) {
        const std::int32_t p = at + 5 * j;
        const float to_radians = 3.14159265f / 180.0f;
        arc_entity(entity_real(p) * to_radians, entity_real(p + 1) * to_radians, entity_real(p + 2), entity_real(p + 3),
                   z, entity_real(p + 4));
        record_member(id);
      }
      at += 5 * -n;
    }
  }
}

void iges_view_matrix_rows(const float (&r)[12], float (&rows)[12]) {
  for (int i = 0; i < 3; ++i) {
    float t = 0.0f;
    for (int j = 0; j < 3; ++j) {
      rows[4 * i + j] = r[3 * j + i];
      t += r[3 * j + i] * r[9 + j];
    }
    rows[4 * i + 3] = -t;
  }
}

void write_iges_view_matrix(const float (&transform)[12]) {
  float rows[12];
  iges_view_matrix_rows(transform, rows);
  begin_iges_entity(124, 0);
  iges_real_list(rows);
  end_iges_parameters();
  write_iges_directory_entry(0, 0);
}

void write_iges_sectioned_area() {
  const std::int32_t boundary = last_iges_entity();
  begin_iges_entity(230, 0);
  iges_ints({boundary, 19});
  iges_reals({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  iges_ints({0, 0, 0}, true);
  write_iges_directory_entry(0, 0);
}
