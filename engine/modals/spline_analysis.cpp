// Spline analysis: the span geometry, the plot in parameter and value
// coordinates, its drawing in the graphics area, the front end inside the
// geometric analysis and the plot link 47.
//
// Sections: span geometry; the plot; reading the spline; drawing; the front
// end and link 47.
#include "engine/modals/spline_analysis.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/geometric_analysis.h"
#include "engine/modals/modal_commands.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"

namespace {

// The CONWRK words of the spline analysis, by their role here: the front
// end's state, the picked spline, 0 for a newly picked spline (-1 once
// read) and 0 until a plot is drawn (-1 afterwards).
std::int32_t& front_state() { return CONWRK.head[1]; }
std::int32_t& picked_spline() { return CONWRK.head[3]; }
std::int32_t& classified() { return CONWRK.head[4]; }
std::int32_t& plot_mark() { return CONWRK.head[5]; }

// Keeps a divisor at least 0.000001 away from zero without changing its sign; zero itself becomes
// positive. Quotients become very large instead of infinite, and callers rely on this to push
// meaningless results out of range.
double guarded(double x) {
  if (std::fabs(x) >= 0.000001) return x;
  return x < 0 ? -0.000001 : 0.000001;
}

// The parameter runs along the chord, so the difference of the end parameters also serves as the
// chord's length.
double chord(const SplineSpan& s) { return s.t1 - s.t0; }

// y'(u) and y''(u) of the span's local cubic.
double local_slope(const SplineSpan& s, double u) {
  const double l = guarded(chord(s));
  return s.s0 - (4.0 * s.s0 + 2.0 * s.s1) * u / l + 3.0 * (s.s0 + s.s1) * u * u / guarded(l * l);
}
double local_bend(const SplineSpan& s, double u) {
  const double l = guarded(chord(s));
  return -(4.0 * s.s0 + 2.0 * s.s1) / l + 6.0 * (s.s0 + s.s1) * u / guarded(l * l);
}

}  // namespace

// ---- Span geometry ------------------------------------------------------------------------------

std::int32_t classify_spline_span(const SplineSpan& s, float a, float b, float tol, bool horizontal) {
  // 0 means the span starts at or after the end of the range, -1 that it ends at or before the
  // start, 1 that it bends and 2 that it is straight. Spans ascend in t, so callers stop at 0 and
  // skip -1.
  if (b <= s.t0) return 0;
  if (s.t1 <= a) return -1;
  if (std::fabs(s.s0) > tol || std::fabs(s.s1) > tol) return 1;
  if (!horizontal) return 2;
  // With horizontal set, a straight span that climbs counts as 1. A chord of 2 at 30 degrees rises
  // by 1, well over a small tolerance; only a level span gives 2.
  return std::fabs(std::sin(s.theta)) * chord(s) <= tol ? 2 : 1;
}

// Signed curvature y'' / (1 + y'^2)^1.5 in the chord's own frame. Turning the chord by theta does
// not alter curvature, so theta is not needed.
double span_curvature(const SplineSpan& s, double t) {
  const double u = t - s.t0, d1 = local_slope(s, u);
  return local_bend(s, u) / std::pow(1.0 + d1 * d1, 1.5);
}

// Turns the local direction (1, d1) by the chord angle and divides its y by its x. A flat local
// slope on a chord at 45 degrees gives 1. A vertical tangent gives a huge finite slope through
// guarded.
double span_slope(const SplineSpan& s, double t) {
  const double d1 = local_slope(s, t - s.t0);
  const double c = std::cos(s.theta), n = std::sin(s.theta);
  return (n + d1 * c) / guarded(c - d1 * n);
}

// Solves y'' = a + 2bu = 0. With s0 = s1 = 1 and a length of 3, a is -2 and b is 2/3, so u is 1.5,
// the middle. When s0 = -s1 there is no inflection; the guarded divisor then throws the result far
// outside the span, so callers must test it against the ends.
double span_inflection(const SplineSpan& s) {
  const double l = guarded(chord(s));
  const double a = -(4.0 * s.s0 + 2.0 * s.s1) / l, b = 3.0 * (s.s0 + s.s1) / guarded(l * l);
  return s.t0 - a / guarded(2.0 * b);
}

// A tangent is vertical where the local slope equals cos(theta) / sin(theta), which gives a u^2 -
// b u + c = 0. The roots come back in ascending order and may lie outside the span; limiting them
// to it is the caller's task.
std::vector<double> span_vertical_tangents(const SplineSpan& s, float tol) {
  std::vector<double> t;
  const double sn = std::sin(s.theta);
  // On a level chord the local slope would have to be infinite, so there is no root to look for,
  // and the division by sn below would fail.
  if (std::fabs(sn) <= tol) return t;
  const double l = guarded(chord(s));
  const double a = 3.0 * (s.s0 + s.s1) / guarded(l * l), b = (4.0 * s.s0 + 2.0 * s.s1) / l;
  const double c = s.s0 - std::cos(s.theta) / sn;
  // When s0 + s1 is close to zero the quadratic term vanishes and the division by 2a would blow
  // up; the linear equation c = b u is solved instead.
  if (std::fabs(s.s0 + s.s1) > 0.001) {
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0) return t;
    const double r = std::sqrt(disc);
    t = {s.t0 + (b - r) / (2.0 * a), s.t0 + (b + r) / (2.0 * a)};
    // A negative a makes the second root the smaller one, so they are sorted before a nearly
    // double root is reduced to one.
    std::sort(t.begin(), t.end());
    if (t[1] <= t[0] + tol) t.pop_back();
  } else {
    t = {s.t0 + c / guarded(b)};
  }
  return t;
}

// ---- The plot -----------------------------------------------------------------------------------

namespace {

// Caps the radius at 1000000 where the curve is straight or has an inflection.
double radius_of(double curvature) { return 1.0 / std::max(std::fabs(curvature), 0.000001); }

double value_at(const SplineSpan& s, std::int32_t kind, double t) {
  if (kind == 1) return span_slope(s, t);
  const double k = span_curvature(s, t);
  return kind == 2 ? k : radius_of(k);
}

// The span that holds t (the last one for t past the end).
const SplineSpan* span_at(const SplineData& d, double t) {
  for (const SplineSpan& s : d.spans)
    if (t <= s.t1) return &s;
  return d.spans.empty() ? nullptr : &d.spans.back();
}

// Close means within an eighth of the span's length; for a span of length 8 that is less than 1 on
// either side.
bool near_special(const std::vector<double>& specials, double t, double l) {
  return std::any_of(specials.begin(), specials.end(), [&](double p) { return std::fabs(t - p) < l / 8; });
}

}  // namespace

// Works in stages that depend on each other: a usable starting value, the special parameters, the
// value range without their neighbourhoods, then the curve cut to that range, and last the knot
// markers. Outcomes that allow no plot return before the later stages.
SplinePlot build_spline_plot(const SplineData& d, std::int32_t kind, float tol) {
  SplinePlot plot;
  const double ts = d.ts, te = d.te;
  // Classification: the start values of the slope and radius ranges.
  std::int32_t shape = 0;
  double slope_start = 0, radius_start = 0;
  bool curved = false;
  const SplineSpan* first_in_range = nullptr;
  for (const SplineSpan& s : d.spans) {
    const std::int32_t c = classify_spline_span(s, d.ts, d.te, tol, false);
    if (c == 0) break;
    if (c == -1) continue;
    if (first_in_range == nullptr) first_in_range = &s;
    if (c != 1) continue;
    const double l = chord(s);
    // At an inflection the radius has no useful value, so the span's other end is taken when the
    // inflection lies within an eighth of the start.
    radius_start = radius_of(span_curvature(s, std::fabs(span_inflection(s) - s.t0) < l / 8 ? s.t1 : s.t0));
    // The slope is sampled away from vertical tangents. For a span from 0 to 8 the middle is 4; a
    // vertical tangent at 4.5 moves the sample to 6, and a second one at 6.5 moves it on to 8.
    double at = (s.t0 + s.t1) / 2;
    const std::vector<double> vt = span_vertical_tangents(s, tol);
    if (!vt.empty() && std::fabs(at - vt[0]) < l / 8) {
      at = (at + s.t1) / 2;
      if (vt.size() > 1 && std::fabs(at - vt[1]) < l / 8) at = s.t1;
    }
    slope_start = span_slope(s, at);
    curved = true;
    break;
  }
  // Also catches a spline without spans. The code below depends on this, since it dereferences
  // start_span and takes the last span without checking.
  if (first_in_range == nullptr) {
    plot.outcome = PlotOutcome::FLAT_SPLINE;
    return plot;
  }
  if (!curved) {
    // With no bent span in range, shape 2 is a vertical line and 1 any other straight one, judged
    // by the first span in range. Shape 0 means curved.
    shape = std::fabs(std::cos(first_in_range->theta)) <= tol ? 2 : 1;
    slope_start = span_slope(*first_in_range, first_in_range->t0);
  }
  if (kind == 1 && shape == 2) {
    plot.outcome = PlotOutcome::VERTICAL_SPLINE;
    return plot;
  }
  // A straight spline has no finite radius to plot. Its curvature is still plotted, as zero.
  if (kind == 3 && shape != 0) {
    plot.outcome = PlotOutcome::FLAT_SPLINE;
    return plot;
  }
  // Special parameters: vertical tangents of the slope, inflections of the
  // radius.
  if (kind == 1 || kind == 3) {
    bool past = false;
    for (const SplineSpan& s : d.spans) {
      const std::int32_t c = classify_spline_span(s, d.ts, d.te, tol, kind == 1);
      if (c == 0 || past) break;
      if (c != 1) continue;
      std::vector<double> found;
      if (kind == 1) {
        for (const double t : span_vertical_tangents(s, tol)) {
          if (t > te) {
            past = true;
            break;
          }
          if (t >= s.t0 && t <= s.t1 && t >= ts) found.push_back(t);
        }
      } else if (const double t = span_inflection(s); t >= s.t0 && t <= s.t1 && t >= ts && t <= te) {
        found.push_back(t);
      }
      // The list is kept ascending, more than tol apart and limited to SPLINE_MAX_SPECIALS. A
      // parameter on a knot shared by two spans is thus entered once.
      for (const double t : found)
        if (static_cast<std::int32_t>(plot.specials.size()) < SPLINE_MAX_SPECIALS &&
            (plot.specials.empty() || t > plot.specials.back() + tol))
          plot.specials.push_back(t);
    }
  }
  // The value range, without the samples next to a special parameter.
  const SplineSpan* start_span = span_at(d, ts);
  double lo = kind == 1 ? slope_start : kind == 3 ? radius_start : span_curvature(*start_span, ts);
  double hi = lo;
  for (const SplineSpan& s : d.spans) {
    const std::int32_t c = classify_spline_span(s, d.ts, d.te, tol, kind == 3);
    if (c == 0) break;
    // Straight spans add nothing to the slope or radius range, but for curvature their zero has to
    // be inside the frame.
    if (c == -1 || (c == 2 && kind != 2)) continue;
    const std::int32_t n = std::max(s.segments, 16);
    const double l = chord(s);
    for (std::int32_t i = 1; i <= n; ++i) {
      const double t = s.t0 + i * l / n;
      if (t > te) break;
      // Values close to a special parameter grow without useful limit, and one such sample would
      // squeeze the rest of the curve flat.
      if (t < ts || near_special(plot.specials, t, l)) continue;
      const double v = value_at(s, kind, t);
      lo = std::min(lo, v), hi = std::max(hi, v);
    }
  }
  // Makes the frame, margins included, at least as tall as the parameter range is long. A constant
  // value over a range of 11 is widened by 5 each way, and 1.1 * 10 is 11 again; this also
  // prevents a frame of no height.
  if (1.1 * (hi - lo) < te - ts) {
    const double widen = (te - ts - 1.1 * (hi - lo)) * 0.4545454;
    lo -= widen, hi += widen;
  }
  plot.ymin = static_cast<float>(lo);
  plot.ymax = static_cast<float>(hi);
  const double margin = 0.05 * (hi - lo), top = hi + margin, bottom = lo - margin;
  // The curve: values beyond the frame run along its edge; curvature and
  // radius leave at the top and come back at the crossing of the top edge.
  std::vector<std::pair<double, double>> line;
  bool above = false;
  double last_t = ts, last_v = 0;
  auto add = [&](double t, double v) {
    // Slope values are clamped at both edges and the line stays whole. Curvature and radius break
    // the line above the top and are clamped only at the bottom.
    if (kind != 1 && v > top) {
      if (!above && !line.empty()) {
        line.emplace_back(t, top);
        plot.polylines.push_back(line);
        line.clear();
      }
      above = true;
    } else {
      if (above && kind != 1) {
        // The share of the step at which the value comes down through the top edge: from 12 to 8
        // with the top at 10 it is 0.5. This is why last_v keeps the true value and not the
        // clamped one.
        const double f = (last_v - top) / (last_v - v);
        line.emplace_back(last_t + f * (t - last_t), top);
      }
      above = false;
      line.emplace_back(t, std::clamp(v, bottom, top));
    }
    last_t = t, last_v = v;
  };
  add(ts, value_at(*start_span, kind, ts));
  for (const SplineSpan& s : d.spans) {
    if (s.t1 <= ts) continue;
    if (s.t0 >= te) break;
    const std::int32_t n = std::max(s.segments, 32);
    const double step = chord(s) / n;
    for (std::int32_t i = 1; i <= n; ++i) {
      double t = s.t0 + i * step;
      // Moves the first sample beyond the end back onto it, so the curve reaches te exactly. With
      // a step of 0.1 and te at 0.95, the sample at 1.0 becomes 0.95 and the next one ends the
      // loop.
      if (t > te && t < te + step) t = te;
      if (t > te) break;
      if (t <= ts) continue;
      add(t, value_at(s, kind, t));
    }
  }
  if (line.size() > 1) plot.polylines.push_back(line);
  // Markers at the knots inside the range.
  for (std::size_t k = 0; k <= d.spans.size(); ++k) {
    // There is one knot more than there are spans; the extra one is the end of the last span.
    const double t = k < d.spans.size() ? d.spans[k].t0 : d.spans.back().t1;
    if (t < ts || t > te) continue;
    const double v = value_at(k < d.spans.size() ? d.spans[k] : d.spans.back(), kind, t);
    if (v > bottom && v < top) plot.markers.emplace_back(t, v);
  }
  return plot;
}

// ---- Reading the spline -------------------------------------------------------------------------

SplineData read_planar_spline(std::int32_t id) {
  SplineData d;
  // A failed check returns data without spans, which build_spline_plot reports as a flat spline.
  if (!is_live_entity(id)) return d;
  eu04(id);
  if (ENTHDR.entity_type != TYPE_PLANAR_SPLINE || ENTHDR.int_count < 1 || ENTHDR.real_count < 2) return d;
  d.ts = entity_real(0);
  d.te = entity_real(1);
  // The spans the point count names and the data words hold.
  const std::int32_t points = entity_int(0);
  const std::int32_t by_reals = (ENTHDR.real_count - 3) / 6;
  // A span needs the start of the next point for its end, so n points give at most n - 1 spans.
  // The first integer is the point count, which leaves one integer fewer for the segment counts.
  const std::int32_t spans = std::min({points - 1, by_reals - 1, ENTHDR.int_count - 1});
  for (std::int32_t k = 1; k <= spans; ++k) {
    // Each point takes six words. Span 1 starts at word 9 and takes its end parameter from word
    // 15, where span 2 starts.
    const std::int32_t w = 6 * k + 3;
    SplineSpan s;
    s.t0 = entity_real(w);
    s.x0 = entity_real(w + 1);
    s.y0 = entity_real(w + 2);
    s.theta = entity_real(w + 3);
    s.s0 = entity_real(w + 4);
    s.s1 = entity_real(w + 5);
    s.t1 = entity_real(w + 6);
    s.segments = entity_int(k);
    // Reading stops at the first span that is not finite or does not advance. The spans kept are
    // therefore contiguous and ascending, as the early exits in build_spline_plot require.
    if (!std::isfinite(s.t0) || !std::isfinite(s.t1) || !(s.t1 > s.t0)) break;
    d.spans.push_back(s);
  }
  return d;
}

// ---- Drawing ------------------------------------------------------------------------------------

namespace {

// The graphics area and the scales of a plot.
struct PlotFrame {
  // Screen corners, margins in pixels, and the width and height that remain after one margin. The
  // scales are units per pixel, so values are divided by them to get positions.
  std::int32_t x0, y0, x1, y1, mx, my, w, h;
  double ts, x_scale, lo, y_scale;
  std::int32_t x_of(double t) const {
    return x0 + mx - static_cast<std::int32_t>(std::lround(ts / x_scale)) +
           static_cast<std::int32_t>(std::lround(t / x_scale));
  }
  // Measured from the middle of the plot: lo lands on y0 + my and the upper limit on y1.
  std::int32_t y_of(double v) const {
    const double mid = (y0 + y1 + my) / 2.0;
    return static_cast<std::int32_t>(std::lround(mid + (v - (lo + h * y_scale / 2)) / y_scale));
  }
};

PlotFrame frame_for(const SplineData& d, const SplinePlot& p) {
  PlotFrame f{};
  f.x0 = VIEWST.screen_min[0], f.y0 = VIEWST.screen_min[1];
  f.x1 = VIEWST.screen_max[0], f.y1 = VIEWST.screen_max[1];
  f.mx = static_cast<std::int32_t>(std::lround(0.02 * (f.x1 - f.x0)));
  f.my = static_cast<std::int32_t>(std::lround(0.02 * (f.y1 - f.y0)));
  // At least one pixel, so that the scales stay finite in a very small window.
  f.w = std::max(f.x1 - f.x0 - f.mx, 1);
  f.h = std::max(f.y1 - f.y0 - f.my, 1);
  // The same margins of a twentieth as in build_spline_plot. If the two differed, values clamped
  // there would no longer run along the edge of this frame.
  const double range = p.ymax - p.ymin, lo = p.ymin - 0.05 * range, hi = p.ymax + 0.05 * range;
  f.ts = d.ts;
  f.x_scale = std::max(static_cast<double>(d.te - d.ts), 0.000001) / f.w;
  f.lo = lo;
  f.y_scale = std::max(hi - lo, 0.000001) / f.h;
  return f;
}

// A polyline of pixels drawn in batches of SPLINE_BATCH_POINTS points, each
// batch starting where the last one ended.
void draw_pixels(const std::vector<std::int32_t>& xy) {
  const std::size_t points = xy.size() / 2;
  // The stride is one point less than a batch, so that neighbouring batches share a point and the
  // line has no gap.
  for (std::size_t at = 0; at + 1 < points; at += SPLINE_BATCH_POINTS - 1) {
    const std::size_t n = std::min<std::size_t>(SPLINE_BATCH_POINTS, points - at);
    draw_screen_polyline(-2 * static_cast<std::int32_t>(n), xy.data() + 2 * at, 0);
  }
  flush_screen_polyline();
}

}  // namespace

void draw_spline_plot(const SplineData& d, const SplinePlot& p, std::int32_t kind) {
  static const char* const TITLES[] = {"Slope", "Curvature", "Radius of Curvature"};
  const PlotFrame f = frame_for(d, p);
  fill_screen_box(1, 0, 0, VIEWST.window_width, VIEWST.window_height);
  const std::string title = TITLES[std::clamp(kind, 1, 3) - 1];
  gru02(static_cast<std::int32_t>(title.size()), title.c_str(), {f.x0 + 8 * f.mx, f.y1 - 8 * f.my}, 1);
  // The axes and two ticks on each, with their values.
  draw_pixels({f.x0 + f.mx, f.y1 - 2, f.x0 + f.mx, f.y0 + f.my, f.x1 - 2, f.y0 + f.my});
  for (const double share : {1.0 / 3, 2.0 / 3}) {
    const std::int32_t across = f.x0 + static_cast<std::int32_t>(share * f.w) + f.mx / 2;
    const std::int32_t up = f.y0 + static_cast<std::int32_t>(share * f.h) + f.my / 2;
    draw_pixels({across, f.y0 + 2, across, f.y0 + 2 * f.my});
    draw_pixels({f.x0 + 2, up, f.x0 + 2 * f.mx, up});
    // The tick values are worked back from the rounded pixel positions, so each label states the
    // value at the place where its tick is drawn.
    const double t = f.ts + (across - (f.x0 + f.mx)) * f.x_scale;
    const double v = f.lo + (up - f.y0 - f.my) * f.y_scale;
    show_number_at(0, 0, static_cast<float>(t), {across, f.y0 + 2 * f.my}, 0);
    show_number_at(0, 0, static_cast<float>(v), {f.x0 + 2 * f.mx, up}, 0);
  }
  for (const auto& line : p.polylines) {
    std::vector<std::int32_t> xy;
    for (const auto& [t, v] : line) xy.push_back(f.x_of(t)), xy.push_back(f.y_of(v));
    draw_pixels(xy);
  }
  for (const auto& [t, v] : p.markers) draw_cursor_marker({f.x_of(t), f.y_of(v)}, 2);
  // Dashed lines at the special parameters: dashes my/2 long, gaps my.
  const std::int32_t dash = std::max(f.my / 2, 1), gap = std::max(f.my, 1);
  for (const double t : p.specials) {
    const std::int32_t x = f.x_of(t);
    for (std::int32_t y = f.y0 + f.my; y < f.y1; y += dash + gap) draw_pixels({x, y, x, std::min(y + dash, f.y1)});
  }
}

// ---- The front end and link 47 ------------------------------------------------------------------

namespace {

// Kept in CONWRK, so that the front end can resume after the pick and after link 47, which sets
// the state it should find on return.
enum FrontState : std::int32_t {
  FRONT_START = 1,
  FRONT_PICKED = 2,
  FRONT_MENU = 3,
  FRONT_VERTICAL = 4,
  FRONT_FLAT = 5,
  FRONT_LEFT = 6,
};

constexpr std::int32_t PLANAR_SPLINE_MASK = 0x20;

Prompt36 plot_title("Select Plot");
OptionList<100> plot_options(3, "Slope*Curvature*Radius of Curvature*");

bool plot_drawn() { return plot_mark() == -1; }

// Leaves the analysis; a plot on the screen gives way to the drawing.
void leave() {
  // Recorded first, so that another entry in this state returns at once.
  front_state() = FRONT_LEFT;
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  if (!plot_drawn()) return;
  // A pending undo or redo is only acknowledged here, and the repaint below is left out.
  if (SYSMOD.undo_redo_pending != 0) {
    SYSMOD.undo_redo_pending = 0;
    return;
  }
  repnt();
}

// Resets the marks of the previous spline and asks for a new one. The state has to be set before
// ig10, because the answer is handled on the next entry, under FRONT_PICKED.
[[noreturn]] void pick_spline() {
  show_message_line("Spline Analysis");
  eg02(0);
  front_state() = FRONT_PICKED;
  plot_mark() = 0;
  classified() = 0;
  CMDSTA.type_mask[0] = PLANAR_SPLINE_MASK;
  ig10(1, 1, 1, 1);
}

}  // namespace

void run_spline_analysis_menu() {
  ICNTL.help_context = HELP_SPLINE_ANALYSIS;
  if (SYSMOD.undo_redo_pending != 0) return leave();
  switch (front_state()) {
    case FRONT_PICKED:
      if (!prompt_answered() || CMDSTA.reply <= 0) return leave();
      picked_spline() = CMDSTA.reply;
      set_drawing_colour(0);
      front_state() = FRONT_MENU;
      break;
    case FRONT_MENU: break;
    // Link 47 refused the plot. The state returns to the menu before the notice is shown, so the
    // notice is not repeated on a later entry.
    case FRONT_VERTICAL:
    case FRONT_FLAT: {
      Prompt36 notice(front_state() == FRONT_VERTICAL ? "Vertical Spline?" : "Flat Spline?");
      front_state() = FRONT_MENU;
      ig04(notice);  // the answer selects nothing
      break;
    }
    case FRONT_LEFT: return;
    default: pick_spline();
  }
  for (;;) {
    load_menu_file(17, 1, 0, 0, plot_title, plot_options);
    ask_menu_choice(plot_title, plot_options);
    if (prompt_answered() && CMDSTA.reply >= 1 && CMDSTA.reply <= 3) {
      CMDSTA.drafting_kind = CMDSTA.reply;
      transfer_to_link(LINK_SPLINE_PLOT);
    }
    // Only going back leads to another pick, with the drawing restored first if a plot covers it;
    // any other answer without a choice leaves the analysis.
    if (!prompt_backed()) return leave();
    front_state() = FRONT_START;
    if (!plot_drawn()) pick_spline();
    repnt();
    pick_spline();
  }
}

// Reads the spline picked by the front end, builds the plot in the chosen kind and draws it, then
// returns to the calling link. The result is passed back only through the CONWRK state words.
void run_spline_analysis() {
  const std::int32_t kind = std::clamp(CMDSTA.drafting_kind, 1, 3);
  const SplineData d = read_planar_spline(picked_spline());
  classified() = -1;
  const SplinePlot p = build_spline_plot(d, kind, CMDSTA.match_tolerance);
  // A refused plot draws nothing and leaves plot_mark alone, so the front end still knows whether
  // an earlier plot is on the screen.
  if (p.outcome == PlotOutcome::VERTICAL_SPLINE || p.outcome == PlotOutcome::FLAT_SPLINE) {
    front_state() = p.outcome == PlotOutcome::VERTICAL_SPLINE ? FRONT_VERTICAL : FRONT_FLAT;
    transfer_to_link(CMDSTA.link);
  }
  plot_mark() = -1;
  draw_spline_plot(d, p, kind);
  front_state() = FRONT_MENU;
  transfer_to_link(CMDSTA.link);
}
