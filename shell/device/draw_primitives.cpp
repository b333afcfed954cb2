// Lines, polygons, circles, arcs and the drag image drawn on the window's canvas.
#include "engine/window/draw_primitives.h"

#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/window/device_palette.h"
#include "engine/window/main_window.h"
#include "shell/device/graphics_device.h"
#include "shell/device/primitive_support.h"
#include "shell/device/raster.h"

namespace {

constexpr std::int64_t COORDINATE_LIMIT = std::int64_t{1} << 30;
constexpr double TWO_PI = 6.283185307179586;

int kept_in_range(std::int64_t v) { return static_cast<int>(std::clamp(v, -COORDINATE_LIMIT, COORDINATE_LIMIT)); }

Qt::PenStyle qt_style(std::int32_t style) {
  if (style == PEN_DASH) return Qt::DashLine;
  if (style == PEN_DOT) return Qt::DotLine;
  return Qt::SolidLine;
}

// A window point that may lie far outside the drawable range.
struct FarPoint {
  double x, y;
};

FarPoint far_flipped(std::int32_t x, std::int32_t y) {
  return {static_cast<double>(x), static_cast<double>(std::int64_t{flip_height} - y)};
}

bool within_range(FarPoint p) {
  const double limit = static_cast<double>(COORDINATE_LIMIT);
  return p.x >= -limit && p.x <= limit && p.y >= -limit && p.y <= limit;
}

QPoint in_range(FarPoint p) { return QPoint(kept_in_range(std::llround(p.x)), kept_in_range(std::llround(p.y))); }
// A point in range with whole coordinates, as every uncut point is (they
// come from integer pixels): in_range without the rounding.
QPoint exact_point(FarPoint p) { return QPoint(static_cast<int>(p.x), static_cast<int>(p.y)); }

// Cuts segment a-b to the drawable range (Liang-Barsky); false when none of
// it lies there. Cutting keeps the line where it is, whereas bringing each
// end into range on its own would turn and move it. Ends inside stay exact.
bool cut_to_range(FarPoint& a, FarPoint& b) {
  const double lo = -static_cast<double>(COORDINATE_LIMIT), hi = static_cast<double>(COORDINATE_LIMIT);
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0.0, t1 = 1.0;
  // The part where p * t <= q.
  auto keep = [&t0, &t1](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!keep(-dx, a.x - lo) || !keep(dx, hi - a.x) || !keep(-dy, a.y - lo) || !keep(dy, hi - a.y)) return false;
  const FarPoint from{a.x + t0 * dx, a.y + t0 * dy};
  const FarPoint to{a.x + t1 * dx, a.y + t1 * dy};
  a = from;
  b = to;
  return true;
}

// The runs of one call and the window points of one run, kept from call to
// call: a repaint draws a stroke per short line, a million of them for a
// million lines, and each would otherwise allocate its buffers afresh.
Strokes& cleared_strokes() {
  static Strokes strokes;
  strokes.points.clear();
  strokes.run_lengths.clear();
  return strokes;
}
std::vector<FarPoint>& cleared_far_points() {
  static std::vector<FarPoint> points;
  points.clear();
  return points;
}

// The runs of `run_lengths` over `points` drawn as stroke() draws them.
void stroke_runs(QImage& image, const ContextState& context, const QPoint* points, const int* run_lengths,
                 std::size_t runs) {
  QRect bounds = clip_bounds(image, context.clip);
  if (bounds.isEmpty()) return;
  std::uint32_t rgb = resolve_colour(context.pen.colour, context.rop);
  if (context.pen.width <= 1) {
    std::size_t at = 0;
    for (std::size_t r = 0; r < runs; ++r) {
      const int length = run_lengths[r];
      ThinLine line(image, bounds, rgb, context.rop, context.pen.style);
      for (int i = 1; i < length; ++i) line.segment(points[at + i - 1], points[at + i]);
      at += static_cast<std::size_t>(length);
    }
    return;
  }
  // A wide pen covers each pixel once per call, joins included; the mask
  // covers the runs' points and the pen's reach around them.
  std::size_t total = 0;
  for (std::size_t r = 0; r < runs; ++r) total += static_cast<std::size_t>(run_lengths[r]);
  if (total == 0) return;
  int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
  for (std::size_t i = 1; i < total; ++i) {
    left = std::min(left, points[i].x());
    right = std::max(right, points[i].x());
    top = std::min(top, points[i].y());
    bottom = std::max(bottom, points[i].y());
  }
  const QRectF box(QPointF(left, top), QPointF(right, bottom));
  CoverageMask mask(reach_bounds(bounds, box, context.pen.width / 2.0));
  if (mask.empty()) return;
  mask.painter().setPen(QPen(Qt::black, context.pen.width, qt_style(context.pen.style), Qt::RoundCap, Qt::RoundJoin));
  mask.painter().setBrush(Qt::NoBrush);
  std::size_t at = 0;
  for (std::size_t r = 0; r < runs; ++r) {
    const int length = run_lengths[r];
    if (length >= 2) mask.painter().drawPolyline(&points[at], length);
    at += static_cast<std::size_t>(length);
  }
  mask.apply(image, rgb, context.rop);
}

// The `count` points as one run, each segment cut to the drawable range; a
// segment that lies wholly outside it breaks the run in two.
void add_run_in_range(Strokes& strokes, const FarPoint* points, std::size_t count) {
  if (count == 1) {
    strokes.start_run();
    strokes.add(in_range(points[0]));
    return;
  }
  bool joined = false;
  for (std::size_t i = 1; i < count; ++i) {
    FarPoint a = points[i - 1], b = points[i];
    // A segment with both ends in range is its own cut (the cut leaves
    // such ends exact): only one that reaches outside is cut.
    const bool whole = within_range(a) && within_range(b);
    if (!whole && !cut_to_range(a, b)) {
      joined = false;
      continue;
    }
    const QPoint from = whole ? exact_point(a) : in_range(a);
    if (!joined || strokes.points.back() != from) {
      strokes.start_run();
      strokes.add(from);
    }
    strokes.add(whole ? exact_point(b) : in_range(b));
    joined = true;
  }
}

// Points first..first+count-1 of the lists as one run, flipped.
void add_flipped_run(Strokes& strokes, PixelList x, PixelList y, std::int32_t count) {
  std::vector<FarPoint>& points = cleared_far_points();
  for (std::int32_t i = 0; i < count; ++i) points.push_back(far_flipped(x[i], y[i]));
  add_run_in_range(strokes, points.data(), points.size());
}

void add_flipped_pairs(Strokes& strokes, PixelList x, PixelList y, std::int32_t pairs) {
  for (std::int32_t i = 0; i < pairs; ++i) {
    const FarPoint pair[2] = {far_flipped(x[2 * i], y[2 * i]), far_flipped(x[2 * i + 1], y[2 * i + 1])};
    add_run_in_range(strokes, pair, 2);
  }
}

// One polyline in a mode, optionally with the end point's pixel.
void polyline_in_mode(std::int32_t mode, PixelList x, PixelList y, std::int32_t count, bool end_pixel) {
  QImage* canvas = window_canvas();
  if (!canvas || count <= 0) return;
  ensure_drawing_mode(mode);
  // A line leaves out its last pixel; one more point a pixel to the right
  // makes the true end point appear.
  if (count == 2) {
    // One segment in range, a line of a repaint: its one run is the two
    // points as they are (and the end pixel), without the run buffers.
    const FarPoint a = far_flipped(x[0], y[0]), b = far_flipped(x[1], y[1]);
    if (within_range(a) && within_range(b)) {
      const QPoint run[3] = {exact_point(a), exact_point(b), exact_point(b) + QPoint(1, 0)};
      const int length = end_pixel ? 3 : 2;
      stroke_runs(*canvas, window_context, run, &length, 1);
      return;
    }
  }
  Strokes& strokes = cleared_strokes();
  add_flipped_run(strokes, x, y, count);
  if (end_pixel && !strokes.points.empty()) strokes.add(strokes.points.back() + QPoint(1, 0));
  stroke(*canvas, window_context, strokes);
}

void segments_in_mode(std::int32_t mode, PixelList x, PixelList y, std::int32_t pairs) {
  QImage* canvas = window_canvas();
  if (!canvas || pairs <= 0) return;
  ensure_drawing_mode(mode);
  Strokes& strokes = cleared_strokes();
  add_flipped_pairs(strokes, x, y, pairs);
  stroke(*canvas, window_context, strokes);
}

// Fills a path with a colour and raster operation inside the context's clip.
void fill_path(QImage& image, const std::optional<ClipRect>& clip, const QPainterPath& path, std::uint32_t rgb,
               RasterOp op) {
  if (path.isEmpty()) return;
  CoverageMask mask(reach_bounds(clip_bounds(image, clip), path.controlPointRect(), 0));
  if (mask.empty()) return;
  mask.painter().setPen(Qt::NoPen);
  mask.painter().drawPath(path);
  mask.apply(image, rgb, op);
}

QPainterPath polygons_path(std::int32_t polygons, const std::int32_t* counts, const std::int32_t* points, int down) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  std::int64_t at = 0;
  for (std::int32_t p = 0; p < polygons; ++p) {
    if (counts[p] <= 0) continue;
    QPolygon polygon;
    for (std::int32_t i = 0; i < counts[p]; ++i, ++at)
      polygon << window_point(points[2 * at], kept_in_range(std::int64_t{points[2 * at + 1]} + down));
    path.addPolygon(polygon);
    path.closeSubpath();
  }
  return path;
}

// The ring pixels of a circle, limited to the arc from one radial to another
// (counter-clockwise on the screen) unless `whole`.
void stroke_circle(QImage& image, const ContextState& context, int cx, int cy, int r, bool whole, double from,
                   double sweep) {
  QRect bounds = clip_bounds(image, context.clip);
  std::uint32_t rgb = resolve_colour(context.pen.colour, context.rop);
  if (context.pen.width > 1) {
    // Worked in reals: a centre near the range's end less a radius of the
    // same size would overflow.
    const QRectF box(static_cast<double>(cx) - r, static_cast<double>(cy) - r, 2.0 * r, 2.0 * r);
    CoverageMask mask(reach_bounds(bounds, box, context.pen.width / 2.0));
    if (mask.empty()) return;
    mask.painter().setPen(QPen(Qt::black, context.pen.width, qt_style(context.pen.style), Qt::RoundCap));
    mask.painter().setBrush(Qt::NoBrush);
    if (whole)
      mask.painter().drawEllipse(box);
    else
      mask.painter().drawArc(box, static_cast<int>(std::lround(from * 360 / TWO_PI * 16)),
                             static_cast<int>(std::lround(sweep * 360 / TWO_PI * 16)));
    mask.apply(image, rgb, context.rop);
    return;
  }
  CircleRows(cx, cy, r).ring(bounds, [&](int px, int py) {
    if (!whole) {
      double angle = std::atan2(static_cast<double>(cy - py), static_cast<double>(px - cx));
      double turned = std::fmod(angle - from + 2 * TWO_PI, TWO_PI);
      if (turned > sweep + 1e-9) return;
    }
    plot_pixel(image, bounds, px, py, rgb, context.rop);
  });
}

}  // namespace

QPoint flipped_point(std::int32_t x, std::int32_t y) {
  return QPoint(kept_in_range(x), kept_in_range(std::int64_t{flip_height} - y));
}

QPoint window_point(std::int32_t x, std::int32_t y) { return QPoint(kept_in_range(x), kept_in_range(y)); }

QImage* window_canvas() {
  GraphicsDevice* device = graphics_device();
  if (!device || device->canvas.isNull()) return nullptr;
  // Whoever takes the canvas may draw on it: the window shows it again.
  device->canvas_changed = true;
  return &device->canvas;
}

void stroke(QImage& image, const ContextState& context, const Strokes& strokes) {
  stroke_runs(image, context, strokes.points.data(), strokes.run_lengths.data(), strokes.run_lengths.size());
}

void draw_polyline(PixelList x, PixelList y, std::int32_t last) {
  polyline_in_mode(MODE_GEOMETRY, x, y, last + 1, true);
}
void draw_polyline_end(PixelList x, PixelList y, std::int32_t count) {
  polyline_in_mode(MODE_GEOMETRY, x, y, count, true);
}
void draw_polyline_n(PixelList x, PixelList y, std::int32_t count) {
  polyline_in_mode(MODE_GEOMETRY, x, y, count, false);
}
void draw_polyline_open(PixelList x, PixelList y, std::int32_t count) {
  polyline_in_mode(MODE_GEOMETRY, x, y, count, false);
}
void draw_polyline_b(PixelList x, PixelList y, std::int32_t last) {
  polyline_in_mode(MODE_SECOND_PEN, x, y, last + 1, false);
}
void draw_xor_polyline(PixelList x, PixelList y, std::int32_t last) {
  polyline_in_mode(MODE_HIGHLIGHT, x, y, last + 1, false);
}
void draw_xor_polyline_b(PixelList x, PixelList y, std::int32_t last) {
  polyline_in_mode(MODE_HIGHLIGHT, x, y, last + 1, false);
}
void draw_segments(PixelList x, PixelList y, std::int32_t count) { segments_in_mode(MODE_GEOMETRY, x, y, count / 2); }
void draw_segments_b(PixelList x, PixelList y, std::int32_t segments) {
  segments_in_mode(MODE_SECOND_PEN, x, y, segments);
}

void draw_xor_segments(PixelList x, PixelList y, std::int32_t last) {
  QImage* canvas = window_canvas();
  if (!canvas || last < 1) return;
  ensure_drawing_mode(MODE_HIGHLIGHT);
  Strokes& strokes = cleared_strokes();
  add_flipped_pairs(strokes, x, y, (last + 1) / 2);
  // This call alone is clipped to the viewport; the mode keeps its own clip.
  ContextState context = window_context;
  context.clip = viewport_region_exists ? std::optional<ClipRect>(viewport_rect) : std::nullopt;
  stroke(*canvas, context, strokes);
}

void draw_polypolyline(const std::int32_t* points, const std::int32_t* run_lengths, std::int32_t runs) {
  QImage* canvas = window_canvas();
  if (!canvas || runs <= 0) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  Strokes& strokes = cleared_strokes();
  std::int64_t at = 0;
  for (std::int32_t r = 0; r < runs; ++r) {
    std::vector<FarPoint>& run = cleared_far_points();
    for (std::int32_t i = 0; i < run_lengths[r]; ++i, ++at)
      run.push_back({static_cast<double>(points[2 * at]), static_cast<double>(points[2 * at + 1])});
    add_run_in_range(strokes, run.data(), run.size());
  }
  stroke(*canvas, window_context, strokes);
}

void draw_line_end(PixelList x, PixelList y) { polyline_in_mode(MODE_GEOMETRY, x, y, 2, true); }
void draw_line_end_b(PixelList x, PixelList y) { polyline_in_mode(MODE_GEOMETRY, x, y, 2, true); }

void draw_thick_line(const float start[2], const float end[2], std::int32_t flag) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  QPoint a = flipped_point(truncate_to_pixel(start[0]), truncate_to_pixel(start[1]));
  QPoint b = flipped_point(truncate_to_pixel(end[0]), truncate_to_pixel(end[1]));
  if (flag != 0) {
    Strokes& strokes = cleared_strokes();
    strokes.start_run();
    strokes.add(a);
    strokes.add(b);
    stroke(*canvas, window_context, strokes);
    return;
  }
  // A pen of the geometry width with flat ends, for this call only.
  int width = std::max<std::int32_t>(1, window_context.pen.width);
  const QRectF box(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                   QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
  CoverageMask mask(reach_bounds(clip_bounds(*canvas, window_context.clip), box, width / 2.0));
  if (mask.empty()) return;
  mask.painter().setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  mask.painter().drawLine(a, b);
  mask.apply(*canvas, resolve_colour(window_context.pen.colour, window_context.rop), window_context.rop);
}

void draw_xor_point(std::int32_t x, std::int32_t y) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  ensure_drawing_mode(MODE_HIGHLIGHT);
  QPoint p = flipped_point(x, y);
  plot_pixel(*canvas, clip_bounds(*canvas, window_context.clip), p.x(), p.y(),
             resolve_colour(DeviceColour::index(palette_base + 8), RasterOp::Xor), RasterOp::Xor);
}

void fill_polygons(std::int32_t polygons, const std::int32_t* counts, const std::int32_t* points) {
  QImage* canvas = window_canvas();
  if (!canvas || polygons <= 0) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  QPainterPath path = polygons_path(polygons, counts, points, 3);
  std::int32_t word = mode_objects.fill_pattern_word;
  if (word == 0) {
    fill_path(*canvas, window_context.clip, path, resolve_colour(window_context.brush, window_context.rop),
              window_context.rop);
    return;
  }
  // The viewport filled through the region: the pattern's bits cleared (1) or set (9).
  RasterOp op = word == 9 ? RasterOp::Or : RasterOp::AndNot;
  QPainterPath viewport;
  viewport.addRect(viewport_rect.x, viewport_rect.y, viewport_rect.width, viewport_rect.height);
  fill_path(*canvas, window_context.clip, path.intersected(viewport), resolve_colour(window_context.brush, op), op);
}

void fill_polygon(std::int32_t count, const std::int32_t* points) {
  QImage* canvas = window_canvas();
  if (!canvas || count <= 0) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  fill_path(*canvas, window_context.clip, polygons_path(1, &count, points, 4),
            resolve_colour(window_context.brush, window_context.rop), window_context.rop);
}

void fill_polygon_b(std::int32_t count, const std::int32_t* points) {
  QImage* canvas = window_canvas();
  if (!canvas || count <= 0) return;
  ensure_drawing_mode(MODE_SECOND_PEN);
  QPolygon polygon;
  for (std::int32_t i = 0; i < count; ++i) polygon << flipped_point(points[2 * i], points[2 * i + 1]);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(polygon);
  fill_path(*canvas, window_context.clip, path, resolve_colour(window_context.brush, window_context.rop),
            window_context.rop);
}

void fill_rect_second_pen(const std::int32_t rect[4]) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  ensure_drawing_mode(MODE_SECOND_PEN);
  fill_rect_pixels(*canvas, clip_bounds(*canvas, window_context.clip), QRect(rect[0], rect[1], rect[2], rect[3]),
                   resolve_colour(window_context.brush, RasterOp::Copy), RasterOp::Copy);
}

void draw_circle(std::int32_t x, std::int32_t y, std::int32_t r) {
  QImage* canvas = window_canvas();
  if (!canvas || r <= 0) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  int cx = kept_in_range(x), cy = kept_in_range(std::int64_t{y} + 4);
  QRect bounds = clip_bounds(*canvas, window_context.clip);
  std::uint32_t brush = resolve_colour(window_context.brush, window_context.rop);
  CircleRows(cx, cy, r).inside(bounds,
                               [&](int px, int py) { plot_pixel(*canvas, bounds, px, py, brush, window_context.rop); });
  stroke_circle(*canvas, window_context, cx, cy, r, true, 0, 0);
}

void draw_circle_outline(std::int32_t x, std::int32_t y, std::int32_t r, std::int32_t, std::int32_t flag) {
  QImage* canvas = window_canvas();
  if (!canvas || r <= 0) return;
  ensure_drawing_mode(flag == 1 ? MODE_GEOMETRY : MODE_CROSSHAIR);
  stroke_circle(*canvas, window_context, kept_in_range(x), kept_in_range(std::int64_t{y} + 4), r, true, 0, 0);
}

void draw_arc(std::int32_t x, std::int32_t y, std::int32_t r, float a1, float a2) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  int cx = kept_in_range(x), cy = kept_in_range(std::int64_t{y} + 4);
  float radius = static_cast<float>(r);
  QPoint start(kept_in_range(std::int64_t{cx} + truncate_to_pixel(radius * std::cos(a1) + 0.5f)),
               kept_in_range(std::int64_t{cy} - truncate_to_pixel(radius * std::sin(a1) + 0.5f)));
  QPoint end(kept_in_range(std::int64_t{cx} + truncate_to_pixel(radius * std::cos(a2) + 0.5f)),
             kept_in_range(std::int64_t{cy} - truncate_to_pixel(radius * std::sin(a2) + 0.5f)));
  if (start == end && a2 - a1 < 6.28f) {
    // Only the start pixel, in the geometry colour.
    plot_pixel(*canvas, clip_bounds(*canvas, window_context.clip), start.x(), start.y(),
               resolve_colour(mode_objects.geometry_brush, RasterOp::Copy), RasterOp::Copy);
    return;
  }
  if (r <= 0) return;
  double from = std::atan2(static_cast<double>(cy - start.y()), static_cast<double>(start.x() - cx));
  double to = std::atan2(static_cast<double>(cy - end.y()), static_cast<double>(end.x() - cx));
  double sweep = std::fmod(to - from + 2 * TWO_PI, TWO_PI);
  // The same radial at both ends draws the whole circle.
  bool whole = sweep < 1e-12 || start == end;
  stroke_circle(*canvas, window_context, cx, cy, r, whole, from, sweep);
}

void flush_graphics() { update_graphics_window(); }
