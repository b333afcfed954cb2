// Conic arcs (ellipses, parabolas, hyperbolas) and planar splines as
// polylines spaced by the display tolerance, dashed by measuring the
// polyline and stretching the font's pattern to a whole number of periods.
//
// Sections: pure planning (eccentric angles, point counts, dash fit); the
// points of each curve; output, solid and dashed.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/display/arc_strokes.h"
#include "engine/display/device_codes.h"
#include "engine/display/output_devices.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/real_to_int.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

// The double value is narrowed to float at most uses below.
constexpr double TWO_PI = 6.283185307179586;
// Lies about 1.3e-6 below 2 pi, so a full turn that lost a few units in the last float place still
// counts as whole.
constexpr float FULL_TURN = 6.283184f;  // a range from here on is a whole ellipse
constexpr std::int32_t MAX_POINTS = 100000;  // finer than any output shows

using Point = std::array<float, 3>;

// Bounds a count before it is converted to an integer, since converting a float outside the
// integer's range is undefined.
float clamp_count(float n) { return std::clamp(n, 0.0f, static_cast<float>(MAX_POINTS)); }

}  // namespace

// ---- Pure planning ----

float ellipse_eccentric_angle(float t, float ratio) {
  // Turns a polar angle t into the ellipse parameter e with tan e = tan t / ratio, where ratio is
  // b / a. With ratio 0.5, t = 0.785 (45 degrees) gives e = 1.107, whose point (0.447 a, 0.447 a)
  // does lie at 45 degrees.
  const float c = std::cos(t);
  const float off = 1.0f - std::fabs(c);
  // On the axes both angles are equal, and near the minor axis the tangent grows without bound, so
  // t is returned as it came.
  if (off <= 5e-8f || off >= 0.99999f) return t;
  const float tn = std::tan(t);
  // The square root loses the sign of the cosine; copysign puts the angle back in the left or
  // right half.
  const float cos_e = std::copysign(ratio / std::sqrt(tn * tn + ratio * ratio), c);
  float e = std::acos(std::clamp(cos_e, -1.0f, 1.0f));
  // acos covers only the upper half turn, so angles below the major axis are mirrored to between
  // pi and 2 pi.
  if (std::sin(t) < 0.0f) e = static_cast<float>(TWO_PI) - e;
  const float turns = std::trunc(std::fabs(t) / static_cast<float>(TWO_PI));
  // Puts back the whole turns of t, so that ranges keep their direction. For t = -0.785 and ratio
  // 0.5, e is 5.176 here and the result is -1.107.
  if (t <= 0.0f) return e - (turns + 1.0f) * static_cast<float>(TWO_PI);
  return turns * static_cast<float>(TWO_PI) + e;
}

// Example: span 6.2832, a = 1, ratio 1, tolerance 0.005 and scale 1 give a chord angle of 0.2, so
// n = 31 and 33 points for output target 1. Ratio 0.5 has a shape factor of about 0.55, which
// leaves n = 17 and 19 points.
std::int32_t ellipse_point_count(float span, float a, float ratio, float tolerance, float scale,
                                 std::int32_t output_target, bool display_list) {
  // The shape factor thins the points of a flat ellipse; a ratio above 1
  // (b the longer axis) counts as a circle.
  const float r = std::clamp(ratio, 0.0f, 1.0f);
  const float f = std::pow(r, r / (1.0f - 0.8333333f * r));
  // An arc of radius a departs from its chord by about a * angle^2 / 8; solving for the angle
  // gives this root. An unusable tolerance, scale or axis yields 0, and then only the added
  // minimum of points remains.
  const float chord = (tolerance > 0.0f && scale > 0.0f && a > 0.0f) ? std::sqrt(8.0f * tolerance / (scale * a)) : 0.0f;
  const float n = chord > 0.0f ? std::trunc(clamp_count(span / chord * f)) : 0.0f;
  float points = (n + 2.0f) * static_cast<float>(std::max(output_target, 1)) + (display_list ? 2.0f : 0.0f);
  return std::max(2, static_cast<std::int32_t>(clamp_count(points)));
}

// Fits a whole number n of patterns into the length, then stretches all elements by the same
// factor k. Example for a simple font with a = 2, s = 1 and length 10: a conic takes n = 3, total
// 9, k = 1.11 and ends in a gap; a spline takes n = 2, total 8, k = 1.25 and ends in a dash (three
// of 2.5, two gaps of 1.25).
MeasuredDashes plan_measured_dashes(std::int32_t font, float a, float b, float s, float length, bool closed_conic,
                                    bool spline) {
  MeasuredDashes d;
  d.font = font;
  const bool simple = font == 1 || font == 4 || font == 5 || font == 9;
  const bool one_short = font == 3 || font == 6 || font == 8;
  if (!simple && !one_short && font != 2 && font != 7) return d;
  float n = 0, total = 0;
  if (simple) {
    if (spline) {
      n = std::trunc((length - a) / (a + s));
      total = n * (a + s) + a;
    } else {
      n = std::trunc(length / (a + s));
      total = n * (a + s);
    }
  } else {
    // What lies between two long dashes: one short dash with two gaps, or two short dashes with
    // three gaps.
    const float g = one_short ? 2.0f * s + a : 2.0f * a + 3.0f * s;
    if (closed_conic) {
      n = std::trunc(length / (b + g));
      total = n * (b + g);
    } else if (one_short) {
      n = std::trunc((length - b) / (b + g));
      total = (n + 1.0f) * b + n * g;
    } else {
      n = std::trunc((length - g) / (b + g));
      total = n * b + (n - 1.0f) * g;
    }
  }
  // The curve stays solid when not even one pattern fits. The negated comparisons also catch NaN,
  // which zero element lengths produce.
  if (!(n >= 1.0f) || !(total > 0.0f) || n > static_cast<float>(MAX_POINTS)) return d;
  const float k = length / total;
  d.dashed = true;
  d.a = a * k, d.b = b * k, d.s = s * k;
  // Font 8 splits its long dash into two halves around a gap: (b - s) / 2 + s + (b - s) / 2 is b
  // again, so the period is unchanged.
  if (font == 8) {
    d.first = (d.b - d.s) / 2.0f;
  } else if (simple) {
    d.first = d.a;
  } else {
    // A closed curve starts in the middle of a long dash; the other half comes at the end of the
    // last period, and the two join at the seam.
    d.first = closed_conic ? d.b / 2.0f : d.b;
  }
  return d;
}

// Returns lengths already stretched by the plan. The gaps are not counted: for font 2, k = 1 and 2
// are short dashes and k = 3 is the long one.
float MeasuredDashes::element(std::int32_t k) const {
  // k counts the dashes after the first (from 1).
  switch (font) {
    case 3:
    case 6: return k % 2 == 1 ? a : b;
    case 2:
    case 7: return k % 3 == 0 ? b : a;
    case 8: return k % 3 == 1 ? a : (b - s) / 2.0f;
    default: return a;
  }
}

namespace {

// ---- Output ----

float pen_half_width() { return weight_pen_width(ENTHDR.weight) / 2.0f; }

// The dashed walk along the polyline.
void draw_dashed(const std::vector<Point>& pts, const MeasuredDashes& plan) {
  bool in_dash = true;
  // Carried over from chord to chord, so the pattern follows the length of the whole polyline and
  // does not restart at a vertex.
  float left = plan.first;  // of the current element
  std::int32_t dashes = 0;  // finished dashes
  bool first_dash = true;
  const bool heavy = ENTHDR.weight >= HEAVY_WEIGHT;
  DSPSTA.pen_down = 0;
  draw_to_point_clipped(pts.front().data());
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Point& p = pts[i - 1];
    const Point& q = pts[i];
    const float d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const float chord = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    float at = 0.0f;
    // Each turn handles one element boundary on this chord; a short chord may hold none, a long
    // one several. A boundary exactly on the vertex is handled here too.
    while (chord - at >= left) {
      at += left;
      const float f = chord > 0.0f ? at / chord : 1.0f;
      const float b[3] = {p[0] + d[0] * f, p[1] + d[1] * f, p[2] + d[2] * f};
      if (in_dash) {
        ICNTL.stroke_position = first_dash ? 1 : 3;
        draw_to_point_clipped(b);
        first_dash = false;
        in_dash = false;
        left = plan.s;
      } else {
        // The gap ends here: with the pen up, this point starts the next stroke instead of joining
        // it to the previous dash.
        DSPSTA.pen_down = 0;
        draw_to_point_clipped(b);
        in_dash = true;
        left = plan.element(++dashes);
      }
      // An element of zero length would leave `at` where it is, so a zero, negative or NaN length
      // becomes a tiny positive one.
      if (!(left > 0.0f)) left = 1e-6f;
    }
    // Takes off the rest of the chord. With 3 units left and a chord of 2, no boundary falls on it
    // and 1 unit goes on to the next chord.
    left -= chord - at;
    // A dash must pass through the vertex to follow the curve; a gap crosses it without output.
    if (in_dash) {
      const bool last = i + 1 == pts.size();
      ICNTL.stroke_position = last ? 2 : (heavy && left > pen_half_width() ? 2 : 3);
      draw_to_point_clipped(q.data());
    }
  }
}

// With screen_buffer set, points take the clipped route until DSPSTA.entity_visible is non-zero,
// then go to the screen as pixels. The flag is tested afresh for each point because it can change
// during the loop.
void draw_solid(const std::vector<Point>& pts, bool screen_buffer) {
  DSPSTA.pen_down = 0;
  draw_to_point_clipped(pts.front().data());
  for (std::size_t i = 1; i < pts.size(); ++i) {
    if (screen_buffer && DSPSTA.entity_visible != 0) {
      float px[2];
      entity_pixel(pts[i].data(), px);
      const std::int32_t pair[2] = {screen_pixel(px[0]), screen_pixel(px[1])};
      draw_screen_polyline(2, pair, 1);
    } else {
      draw_to_point_clipped(pts[i].data());
      // Set after the call, so the first chord goes out with the value found on entry.
      ICNTL.stroke_position = 2;
    }
  }
}

// The font's element lengths of a conic or spline (A short, B long, S gap).
void font_elements(std::int32_t font, bool spline, float& a, float& b, float& s) {
  const FontLengths l = scaled_font_lengths();
  const std::optional<FontPattern> p = font_pattern(font, l);
  // Without a pattern the lengths stay zero, which makes the dash plan fail its tests and the
  // curve come out solid.
  a = b = s = 0.0f;
  if (!p) return;
  if (p->composite) {
    a = p->short_element, b = p->first;
  } else {
    a = b = p->first;
  }
  s = p->gap;
  if (spline && font >= 1 && font <= 3) s = l.short_dash / 2.0f;
}

// Draws the polyline solid or in its font, then finishes with `mid`.
void output_curve(std::int32_t id, const std::vector<Point>& pts, bool closed_conic, bool spline, const Point& mid) {
  const std::int32_t font = ENTHDR.field_26_31;
  const bool mif = device_output() && SYSMOD.device == DEVICE_MIF;
  bool grouped = false;
  MeasuredDashes plan;
  if (font >= 1 && font <= 9 && pts.size() >= 2) {
    float a, b, s;
    font_elements(font, spline, a, b, s);
    float length = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i)
      length += std::hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1], pts[i][2] - pts[i - 1][2]);
    plan = plan_measured_dashes(font, a, b, s, length, closed_conic, spline);
    // The group opens for fonts 1 to 9 even if the plan ends up solid; `grouped` makes sure that
    // exactly the groups opened here are closed.
    if (mif) {
      send_device_code(DEVICE_MIF, 0, 0, CODE_GROUP_BEGIN);
      grouped = true;
    }
  }
  if (!pts.empty()) {
    if (plan.dashed) {
      draw_dashed(pts, plan);
    } else {
      // Direct pixels are only for thin solid conics in a full pass to the screen; extents runs
      // and depth clipping need the points to pass through the clipped route.
      const bool buffer = !spline && ENTHDR.weight == 0 && CMDSTA.output_target != 2 && !measuring_extents() &&
                          DSPSTA.boxes_valid != 0 && CMDSTA.zclip_on != 1;
      draw_solid(pts, buffer);
    }
  }
  ICNTL.stroke_position = 0;
  // In a full pass with highlighting on, a conic is not flushed here; a spline always is.
  if (spline || !(DSPSTA.boxes_valid != 0 && ATTMOD.highlight_mode != 0)) flush_entity_output(mid.data(), id);
  if (grouped) send_device_code(DEVICE_MIF, 0, 0, CODE_GROUP_END);
}

Point evaluated_point() {
  return {CMDSTA.evaluation[EVAL_POINT], CMDSTA.evaluation[EVAL_POINT + 1], CMDSTA.evaluation[EVAL_POINT + 2]};
}

// The parameter goes in and the point comes back through the shared CMDSTA.evaluation, so the
// result is copied out before the next evaluation. Callers pass mode -1 for the first point of a
// curve and 1 for later ones.
Point conic_point(std::int32_t mode, std::int32_t id, float t) {
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {mode, id};
  eval_conic_point_f(request);
  return evaluated_point();
}

Point planar_spline_point(std::int32_t mode, std::int32_t id, float t) {
  CMDSTA.evaluation[EVAL_PARAM] = t;
  const std::int32_t request[2] = {mode, id};
  eval_planar_spline_f(request);
  return evaluated_point();
}

// ---- The points of each curve ----

// Ellipse points by a fixed rotation; false when the ellipse is wholly off
// the screen of a full repaint (nothing is drawn then).
bool ellipse_points(float t0, float t1, std::vector<Point>& pts, Point& mid, bool& closed) {
  float w[13];
  entity_reals(0, 13, w);
  const float cx = w[CONIC_CENTRE], cy = w[CONIC_CENTRE + 1], z = w[CONIC_DEPTH];
  const float b = w[CONIC_B], w11 = w[CONIC_SIN], w12 = w[CONIC_COS];
  float a = gm26f(w[CONIC_A]);
  if (DSPSTA.boxes_valid != 0 && !measuring_extents() && CMDSTA.output_target == 1) {
    const float c[3] = {cx, cy, z};
    float px[2];
    entity_pixel(c, px);
    const float r = std::fabs(a * VIEWST.pixel_step);
    const float* box = VIEWST.pixel_box;
    if (px[0] + r < box[0] || px[0] - r > box[2] || px[1] + r < box[1] || px[1] - r > box[3]) return false;
  }
  const float ratio = b / a;
  closed = std::fabs(t1 - t0 - 6.283184f) <= 1e-5f || t1 - t0 >= FULL_TURN;
  // A whole ellipse keeps its stored start, as any start gives the same outline. Only the ends of
  // a partial arc need converting.
  if (!closed) {
    t0 = ellipse_eccentric_angle(t0, ratio);
    t1 = ellipse_eccentric_angle(t1, ratio);
    // Makes the sweep run forward through zero: with ratio 1, a range from 5.5 to 0.5 becomes
    // -0.783 to 0.5, a span of 1.283.
    if (t1 < t0) t0 -= static_cast<float>(TWO_PI);
  }
  const float span = t1 - t0;
  std::int32_t points =
      ellipse_point_count(span, a, ratio, CMDSTA.display_tolerance, display_scale(), CMDSTA.output_target,
                          device_output() && SYSMOD.device == DEVICE_DISPLAY_LIST);
  float step = span / static_cast<float>(points - 1);
  constexpr float TEN_DEGREES = 3.1415927f / 18.0f;
  // Extents need no fine chords. A span of 5 radians drops to 29 points, that is 28 steps of just
  // over 10 degrees.
  if (measuring_extents() && points > 36 && std::fabs(step) < TEN_DEGREES) {
    points = std::max(2, static_cast<std::int32_t>(std::fabs(span) / TEN_DEGREES + 1.0f));
    step = span / static_cast<float>(points - 1);
  }
  // Limits only the coordinates; the ratio and the point count above used the axis before the cap.
  a = std::min(a, 1e9f);
  auto at = [&](double c, double s) {
    return Point{cx + a * static_cast<float>(c) * w12 - b * static_cast<float>(s) * w11,
                 cy + a * static_cast<float>(c) * w11 + b * static_cast<float>(s) * w12, z};
  };
  // Each point is the previous one turned by the step, which saves a sine and cosine per point.
  // The running values are held in double to limit the build-up of rounding.
  const double cs = std::cos(step), sn = std::sin(step);
  double c = std::cos(t0), s = std::sin(t0);
  for (std::int32_t i = 0; i < points; ++i) {
    pts.push_back(at(c, s));
    // Held aside because the new sine still needs the old cosine.
    const double nc = c * cs - s * sn;
    s = s * cs + c * sn;
    c = nc;
  }
  const double m = t0 + span / 2.0;
  mid = at(std::cos(m), std::sin(m));
  return true;
}

// Serves the conics other than ellipses. The stored count in integer word 1 sets the base density,
// refined as the tolerance shrinks or the screen scale grows.
void parabola_points(std::int32_t id, float t0, float t1, std::vector<Point>& pts, Point& mid) {
  const float base = static_cast<float>(std::max(entity_int(1), 0));
  const float tol = CMDSTA.display_tolerance > 0.0f ? CMDSTA.display_tolerance : 0.005f;
  const float root = std::sqrt(std::max(0.0f, CMDSTA.units_scale * 0.001f / tol * VIEWST.screen_scale));
  const std::int32_t n = truncate_to_int32(clamp_count(base * root + 1.0f));
  const std::int32_t m = std::max(1, truncate_to_int32(clamp_count(CMDSTA.units_scale / 6.0f + 1.0f)));
  const std::int32_t count = std::max(1, 2 * n * std::max(CMDSTA.output_target, 1) / m);
  const float s0 = (t1 - t0) / (8.0f * static_cast<float>(count));
  const float half = (t0 + t1) / 2.0f;
  const float dir = t1 >= t0 ? 1.0f : -1.0f;
  pts.push_back(conic_point(-1, id, t0));
  float t = t0;
  bool past_half = false;
  for (std::int32_t i = 0; i < MAX_POINTS && s0 != 0.0f; ++i) {
    // The step varies from s0 where sin t is 0 to 13 s0 where it is 1 in size. With a range from
    // -1 to 1 and count 10, s0 is 0.025 and the step near t = 1 is about 0.28.
    t += s0 * (1.0f + 12.0f * std::fabs(std::sin(t)));
    // Multiplying by dir lets the same test serve descending ranges. The loop stops short of t1,
    // which is added exactly afterwards.
    if ((t - t1) * dir >= 0.0f) break;
    // The first step to pass the middle is pulled back onto it, once, so that the polyline has a
    // vertex at the pick position.
    if (!past_half && (t - half) * dir >= 0.0f) {
      t = half;
      past_half = true;
    }
    pts.push_back(conic_point(1, id, t));
  }
  pts.push_back(conic_point(1, id, t1));
  mid = conic_point(1, id, half);
}

}  // namespace

void draw_conic_type4(std::int32_t& id) {
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  // Returns before any output is begun, so there is nothing to close.
  if (!std::isfinite(t0) || !std::isfinite(t1)) return;
  if (device_output() && std::fabs(t0 - t1) <= 1e-5f) return;
  const std::int32_t kind = entity_int(0);
  std::vector<Point> pts;
  Point mid{};
  bool closed = false;
  if (kind == CONIC_ELLIPSE) {
    // The points are computed before the output is begun, so an ellipse off the screen can be
    // dropped without leaving output open.
    if (!ellipse_points(t0, t1, pts, mid, closed)) return;
    begin_entity_output(1, entity_output_view());
  } else {
    // The evaluator reads the entity afresh; the header as the caller set
    // it up (a highlight font or colour) is put back for the output.
    const EnthdrBlock header = ENTHDR;
    begin_entity_output(1, entity_output_view());
    parabola_points(id, t0, t1, pts, mid);
    eu04(id);
    ENTHDR = header;
  }
  output_curve(id, pts, closed, false, mid);
}

void draw_conic_type5(std::int32_t& id) {
  const float t0 = entity_real(RANGE_START), t1 = entity_real(RANGE_END);
  if (!std::isfinite(t0) || !std::isfinite(t1)) return;
  const std::int32_t n = planar_spline_point_count();
  std::vector<std::int32_t> counts;
  std::vector<float> knots;  // knot i: the start of span i + 1
  // n knots bound n - 1 spans, so counts[i] belongs to the span between knots i and i + 1.
  for (std::int32_t i = 1; i < n; ++i) counts.push_back(std::max(entity_int(i), 0));
  for (std::int32_t i = 0; i < n; ++i) knots.push_back(entity_real(SPLINE_SPANS + SPLINE_SPAN_WORDS * i));
  const float tol = CMDSTA.display_tolerance > 0.0f ? CMDSTA.display_tolerance : 0.005f;
  // Scales the stored segment counts: units scale 1, display scale 1 and tolerance 0.001 give f =
  // 1, so a span with count 4 gets 5 segments.
  const float f = std::sqrt(std::max(0.0f, CMDSTA.units_scale * 0.001f / tol * display_scale()));
  const EnthdrBlock header = ENTHDR;  // as the caller set it up; the evaluator reads the entity afresh
  begin_entity_output(1, entity_output_view());
  std::vector<Point> pts;
  pts.push_back(planar_spline_point(-1, id, t0));
  const float lo = std::min(t0, t1), hi = std::max(t0, t1);
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    const float k0 = knots[i], k1 = knots[i + 1];
    if (!(k1 > k0) || k1 <= lo || k0 >= hi) continue;  // a zero-length span or one outside the range
    const float a = std::max(k0, lo), b = std::min(k1, hi);
    float segments = static_cast<float>(counts[i]) * f + 1.0f;
    // A span cut by the range gets its share of segments, but at least 2: a third of a 9-segment
    // span gets 3, a tenth gets 2.
    if (a > k0 || b < k1) segments = std::max(segments * (b - a) / (k1 - k0), 2.0f);
    const std::int32_t m = std::max(1, truncate_to_int32(clamp_count(segments)));
    // Starts at 1 because in an ascending range the previous point already stands at the start of
    // the span.
    for (std::int32_t j = 1; j <= m; ++j)
      pts.push_back(planar_spline_point(1, id, a + (b - a) * static_cast<float>(j) / static_cast<float>(m)));
  }
  // Evaluated before the header is put back, since the evaluator would overwrite it again.
  const Point mid = planar_spline_point(1, id, (t0 + t1) / 2.0f);
  eu04(id);
  ENTHDR = header;
  output_curve(id, pts, false, true, mid);
}
