// Pixel work on the canvas images (RGB32): thin lines with the system's
// end-pixel rule, circle rings, coverage masks painted by QPainter, and the
// raster operations, each pixel combined exactly once per primitive so that
// an exclusive-or drawing repeated restores the canvas byte for byte.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/window/drawing_modes.h"

// The pixels a primitive may touch: the image's bounds and the clip.
QRect clip_bounds(const QImage& image, const std::optional<ClipRect>& clip);

// The red-green-blue value a drawing colour combines with: the palette's
// colour when copied, the index's bits otherwise.
std::uint32_t resolve_colour(const DeviceColour& colour, RasterOp op);

void plot_pixel(QImage& image, const QRect& bounds, int x, int y, std::uint32_t rgb, RasterOp op);
void fill_rect_pixels(QImage& image, const QRect& bounds, const QRect& rect, std::uint32_t rgb, RasterOp op);

// A thin pen's run of connected segments; each segment leaves out its last
// pixel. Dashes run on across the segments of one run.
class ThinLine {
 public:
  ThinLine(QImage& image, const QRect& bounds, std::uint32_t rgb, RasterOp op, std::int32_t style);
  void segment(QPoint from, QPoint to);

 private:
  QImage& image_;
  QRect bounds_;
  std::uint32_t rgb_;
  RasterOp op_;
  std::int32_t style_;
  std::int64_t step_ = 0;  // pixels stepped so far, for the dash pattern
};

// The pixels of a circle of radius r about (cx, cy): its outline ring
// (visit with `ring`) and the inside (visit with `inside`), rows limited to
// the bounds.
class CircleRows {
 public:
  CircleRows(int cx, int cy, int r) : cx_(cx), cy_(cy), r_(r) {}
  template <typename Visit>
  void ring(const QRect& bounds, Visit visit) const;
  template <typename Visit>
  void inside(const QRect& bounds, Visit visit) const;

 private:
  std::int64_t half_width(std::int64_t d) const;
  template <typename Row>
  void rows(const QRect& bounds, Row row) const;
  int cx_, cy_, r_;
};

// The pixels of `clip` that a shape lying inside `box` can cover when its
// outline reaches `reach` pixels beyond it on every side (half a pen's
// width), with two pixels to spare for the rasteriser's rounding.
QRect reach_bounds(const QRect& clip, const QRectF& box, double reach);

// A shape painted by QPainter (antialiasing off) into a mask the size of the
// bounds, then combined with the image in one colour. The bounds are best
// the shape's reach_bounds: a mask costs what it covers, not the clip.
class CoverageMask {
 public:
  explicit CoverageMask(const QRect& bounds);
  // A painter in image coordinates, opaque black pen and brush.
  QPainter& painter() { return painter_; }
  // Nothing to cover: the shape lies wholly outside the clip.
  bool empty() const { return bounds_.isEmpty(); }
  // Combines each pixel covered half or more, within the image.
  void apply(QImage& image, std::uint32_t rgb, RasterOp op);

 private:
  QRect bounds_;
  QImage mask_;  // a coverage byte a pixel (alpha only)
  QPainter painter_;
};

// Copies a rectangle between images (source exclusive-or destination when
// `xor_copy`), clipped to both and to `bounds` of the destination.
void copy_pixels(const QImage& source, const QRect& source_rect, QImage& target, QPoint target_pos, const QRect& bounds,
                 bool xor_copy);

// Whole-number coordinate of a real, cut toward zero and kept in range.
int truncate_to_pixel(double value);

// ---- template definitions ----

inline std::int64_t CircleRows::half_width(std::int64_t d) const {
  std::int64_t r = r_;
  if (d < 0) d = -d;
  if (d > r) return -1;
  std::int64_t v = r * r + r - d * d;
  auto w = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
  while (w > 0 && w * w > v) --w;
  while ((w + 1) * (w + 1) <= v) ++w;
  return w;
}

template <typename Row>
void CircleRows::rows(const QRect& bounds, Row row) const {
  if (r_ < 0) return;
  std::int64_t top = std::max<std::int64_t>(std::int64_t{cy_} - r_, bounds.top());
  std::int64_t bottom = std::min<std::int64_t>(std::int64_t{cy_} + r_, bounds.bottom());
  for (std::int64_t y = top; y <= bottom; ++y) {
    std::int64_t d = y - cy_;
    std::int64_t w = half_width(d);
    // The ring takes the offsets from `inner` to w; the row further out ends at inner - 1.
    std::int64_t inner = std::min(half_width((d < 0 ? -d : d) + 1) + 1, w);
    row(y, w, inner);
  }
}

template <typename Visit>
void CircleRows::ring(const QRect& bounds, Visit visit) const {
  rows(bounds, [&](std::int64_t y, std::int64_t w, std::int64_t inner) {
    // A left run (-w .. -inner) and a right run (inner .. w), one run across
    // the middle when inner is 0.
    auto run = [&](std::int64_t from, std::int64_t to) {
      from = std::max<std::int64_t>(from, bounds.left());
      to = std::min<std::int64_t>(to, bounds.right());
      for (std::int64_t x = from; x <= to; ++x) visit(static_cast<int>(x), static_cast<int>(y));
    };
    if (inner == 0) {
      run(cx_ - w, cx_ + w);
    } else {
      run(cx_ - w, cx_ - inner);
      run(cx_ + inner, cx_ + w);
    }
  });
}

template <typename Visit>
void CircleRows::inside(const QRect& bounds, Visit visit) const {
  rows(bounds, [&](std::int64_t y, std::int64_t, std::int64_t inner) {
    std::int64_t from = std::max<std::int64_t>(cx_ - inner + 1, bounds.left());
    std::int64_t to = std::min<std::int64_t>(cx_ + inner - 1, bounds.right());
    for (std::int64_t x = from; x <= to; ++x) visit(static_cast<int>(x), static_cast<int>(y));
  });
}
