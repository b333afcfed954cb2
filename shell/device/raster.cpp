// Pixel loops on RGB32 images: thin lines, rings, masks and the raster operations.
#include "shell/device/raster.h"

#include "engine/window/device_palette.h"

namespace {

constexpr std::uint32_t OPAQUE = 0xFF000000u;

// Dash patterns of the thin styled pens, in pixels: on, off.
constexpr int DASH_ON = 18, DASH_PERIOD = 24;
constexpr int DOT_ON = 3, DOT_PERIOD = 6;

bool pattern_on(std::int32_t style, std::int64_t step) {
  if (style == PEN_DASH) return step % DASH_PERIOD < DASH_ON;
  if (style == PEN_DOT) return step % DOT_PERIOD < DOT_ON;
  return true;
}

inline void combine(std::uint32_t& pixel, std::uint32_t rgb, RasterOp op) {
  switch (op) {
    case RasterOp::Copy: pixel = OPAQUE | rgb; break;
    case RasterOp::Xor: pixel ^= rgb; break;
    case RasterOp::AndNot: pixel &= ~rgb | OPAQUE; break;
    case RasterOp::Or: pixel |= rgb; break;
    case RasterOp::Invert: pixel ^= 0x00FFFFFFu; break;
  }
}

// Eight coverage bytes read as one word. A byte counts as covered from 128
// up: its top bit.
typedef std::uint64_t __attribute__((__may_alias__)) CoverageWord;
constexpr std::uint64_t TOP_BITS = 0x8080808080808080u;

inline bool covered(uchar coverage) { return (coverage & 0x80) != 0; }
inline bool word_aligned(const uchar* p) { return (reinterpret_cast<std::uintptr_t>(p) & 7) == 0; }

// The first pixel from x on (up to `width`) whose coverage is `wanted`: byte
// by byte to a word boundary, then a word at a time, most of a mask being
// long runs of one or the other.
template <bool wanted>
int next_run(const uchar* coverage, int x, int width) {
  for (; x < width && !word_aligned(coverage + x); ++x)
    if (covered(coverage[x]) == wanted) return x;
  constexpr std::uint64_t passed = wanted ? 0 : TOP_BITS;
  while (x + 8 <= width && (*reinterpret_cast<const CoverageWord*>(coverage + x) & TOP_BITS) == passed) x += 8;
  while (x < width && covered(coverage[x]) != wanted) ++x;
  return x;
}

// One raster operation over a run of pixels: the operation is chosen once
// per run or mask, not once per pixel.
template <RasterOp OP>
void combine_run(std::uint32_t* pixel, const std::uint32_t* end, std::uint32_t rgb) {
  if constexpr (OP == RasterOp::Copy) {
    const std::uint32_t value = OPAQUE | rgb;
    for (; pixel != end; ++pixel) *pixel = value;
  } else if constexpr (OP == RasterOp::Xor) {
    for (; pixel != end; ++pixel) *pixel ^= rgb;
  } else if constexpr (OP == RasterOp::AndNot) {
    const std::uint32_t kept = ~rgb | OPAQUE;
    for (; pixel != end; ++pixel) *pixel &= kept;
  } else if constexpr (OP == RasterOp::Or) {
    for (; pixel != end; ++pixel) *pixel |= rgb;
  } else {
    for (; pixel != end; ++pixel) *pixel ^= 0x00FFFFFFu;
  }
}

// combine_run in the operation `op`.
void combine_span(std::uint32_t* pixel, const std::uint32_t* end, std::uint32_t rgb, RasterOp op) {
  switch (op) {
    case RasterOp::Copy: combine_run<RasterOp::Copy>(pixel, end, rgb); break;
    case RasterOp::Xor: combine_run<RasterOp::Xor>(pixel, end, rgb); break;
    case RasterOp::AndNot: combine_run<RasterOp::AndNot>(pixel, end, rgb); break;
    case RasterOp::Or: combine_run<RasterOp::Or>(pixel, end, rgb); break;
    case RasterOp::Invert: combine_run<RasterOp::Invert>(pixel, end, rgb); break;
  }
}

// Rounded quotient of a non-negative numerator, half away from zero.
std::int64_t rounded_ratio(__int128 numerator, std::int64_t denominator) {
  return static_cast<std::int64_t>((2 * numerator + denominator) / (2 * static_cast<__int128>(denominator)));
}

}  // namespace

QRect clip_bounds(const QImage& image, const std::optional<ClipRect>& clip) {
  const std::int64_t w = image.width(), h = image.height();
  // A clip of positive size over an image: the intersection, as QRect's
  // operator& makes it, worked here (every primitive asks for it).
  if (clip && clip->width > 0 && clip->height > 0 && w > 0 && h > 0) {
    const std::int64_t left = std::max<std::int64_t>(0, clip->x), top = std::max<std::int64_t>(0, clip->y);
    const std::int64_t right = std::min<std::int64_t>(w - 1, std::int64_t{clip->x} + clip->width - 1);
    const std::int64_t bottom = std::min<std::int64_t>(h - 1, std::int64_t{clip->y} + clip->height - 1);
    if (left > right || top > bottom) return QRect();
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                 QPoint(static_cast<int>(right), static_cast<int>(bottom)));
  }
  QRect bounds = image.rect();
  if (clip) bounds &= QRect(clip->x, clip->y, clip->width, clip->height);
  return bounds;
}

std::uint32_t resolve_colour(const DeviceColour& colour, RasterOp op) {
  if (colour.is_rgb) return colour.value;
  int index = static_cast<int>(colour.value);
  return op == RasterOp::Copy ? shown_palette().rgb(index) : shown_palette().bit_mask_rgb(index);
}

void plot_pixel(QImage& image, const QRect& bounds, int x, int y, std::uint32_t rgb, RasterOp op) {
  if (!bounds.contains(x, y)) return;
  auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
  combine(line[x], rgb, op);
}

void fill_rect_pixels(QImage& image, const QRect& bounds, const QRect& rect, std::uint32_t rgb, RasterOp op) {
  const QRect area = rect.normalized() & bounds & image.rect();
  if (area.isEmpty()) return;
  // A row at a time: the window's clearing fills every pixel of it.
  uchar* const bits = image.bits();
  const qsizetype row_bytes = image.bytesPerLine();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(bits + y * row_bytes) + area.left();
    combine_span(line, line + area.width(), rgb, op);
  }
}

ThinLine::ThinLine(QImage& image, const QRect& bounds, std::uint32_t rgb, RasterOp op, std::int32_t style)
    : image_(image), bounds_(bounds), rgb_(rgb), op_(op), style_(style) {}

void ThinLine::segment(QPoint from, QPoint to) {
  std::int64_t x0 = from.x(), y0 = from.y();
  std::int64_t dx = std::int64_t{to.x()} - x0, dy = std::int64_t{to.y()} - y0;
  std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool x_major = adx >= ady;
  std::int64_t major = x_major ? adx : ady;
  if (major == 0 || bounds_.isEmpty()) return;
  const auto inside = [this](QPoint p) {
    return p.x() >= bounds_.left() && p.x() <= bounds_.right() && p.y() >= bounds_.top() && p.y() <= bounds_.bottom();
  };
  // A step of one pixel draws its first pixel alone (a short line of a
  // dense drawing, or the end pixel a polyline adds).
  if (major == 1) {
    if (pattern_on(style_, step_) && inside(from))
      combine(reinterpret_cast<std::uint32_t*>(image_.scanLine(from.y()))[from.x()], rgb_, op_);
    step_ += 1;
    return;
  }
  std::int64_t minor = x_major ? ady : adx;

  std::int64_t major0 = x_major ? x0 : y0, minor0 = x_major ? y0 : x0;
  int major_sign = x_major ? sx : sy, minor_sign = x_major ? sy : sx;
  std::int64_t k_first = 0, k_last = major - 1;
  // Both ends inside: every pixel between is inside, and every step is
  // visited. Otherwise only the steps whose pixels can fall inside the
  // bounds are.
  if (!(inside(from) && inside(to))) {
    std::int64_t lo_major = x_major ? bounds_.left() : bounds_.top();
    std::int64_t hi_major = x_major ? bounds_.right() : bounds_.bottom();
    std::int64_t lo_minor = x_major ? bounds_.top() : bounds_.left();
    std::int64_t hi_minor = x_major ? bounds_.bottom() : bounds_.right();
    auto steps_to = [&](std::int64_t coordinate) { return (coordinate - major0) * major_sign; };
    k_first = std::max<std::int64_t>(0, std::min(steps_to(lo_major), steps_to(hi_major)));
    k_last = std::min<std::int64_t>(major - 1, std::max(steps_to(lo_major), steps_to(hi_major)));
    if (minor != 0) {
      double per_step = static_cast<double>(minor) / static_cast<double>(major);
      double a = (static_cast<double>(lo_minor - minor0) * minor_sign) / per_step;
      double b = (static_cast<double>(hi_minor - minor0) * minor_sign) / per_step;
      double k_lo = std::min(a, b) - 2, k_hi = std::max(a, b) + 2;
      if (k_lo > static_cast<double>(k_last) || k_hi < static_cast<double>(k_first)) {
        k_first = k_last + 1;
      } else {
        if (k_lo > static_cast<double>(k_first)) k_first = static_cast<std::int64_t>(k_lo);
        if (k_hi < static_cast<double>(k_last)) k_last = static_cast<std::int64_t>(k_hi);
      }
    } else if (minor0 < lo_minor || minor0 > hi_minor) {
      k_first = k_last + 1;
    }
  }

  if (k_first > k_last) {
    step_ += major;
    return;
  }
  // The rows are found once per segment rather than once per pixel (each
  // look-up of a row would check that the image is not shared): a repaint
  // draws a segment of a pixel or two per short line.
  uchar* const bits = image_.bits();
  const qsizetype row_bytes = image_.bytesPerLine();
  // Below 2^30 steps the rounding's products fit 64 bits.
  const bool narrow = major < (std::int64_t{1} << 30);
  for (std::int64_t k = k_first; k <= k_last; ++k) {
    if (!pattern_on(style_, step_ + k)) continue;
    std::int64_t along = major0 + k * major_sign;
    const std::int64_t ratio =
        narrow ? (2 * k * minor + major) / (2 * major) : rounded_ratio(static_cast<__int128>(k) * minor, major);
    std::int64_t across = minor0 + minor_sign * ratio;
    std::int64_t x = x_major ? along : across, y = x_major ? across : along;
    if (x < bounds_.left() || x > bounds_.right() || y < bounds_.top() || y > bounds_.bottom()) continue;
    combine(reinterpret_cast<std::uint32_t*>(bits + y * row_bytes)[x], rgb_, op_);
  }
  step_ += major;
}

QRect reach_bounds(const QRect& clip, const QRectF& box, double reach) {
  if (clip.isEmpty()) return QRect();
  const double spare = std::max(reach, 0.0) + 2.0;
  // Worked in reals and cut to the clip before turning whole: a shape may lie
  // a billion pixels off, a pen may be as wide.
  const double left = std::max(std::floor(box.left() - spare), static_cast<double>(clip.left()));
  const double top = std::max(std::floor(box.top() - spare), static_cast<double>(clip.top()));
  const double right = std::min(std::ceil(box.right() + spare), static_cast<double>(clip.right()));
  const double bottom = std::min(std::ceil(box.bottom() + spare), static_cast<double>(clip.bottom()));
  if (!(left <= right && top <= bottom)) return QRect();
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

CoverageMask::CoverageMask(const QRect& bounds) : bounds_(bounds) {
  if (bounds_.isEmpty()) return;
  mask_ = QImage(bounds_.size(), QImage::Format_Alpha8);
  mask_.fill(Qt::transparent);
  painter_.begin(&mask_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.translate(-bounds_.left(), -bounds_.top());
  painter_.setPen(QPen(Qt::black));
  painter_.setBrush(QBrush(Qt::black));
}

namespace {

// The covered runs of the mask's `area` (image coordinates, mask placed at
// `origin`) combined with the image.
template <RasterOp OP>
void apply_mask(const QImage& mask, QPoint origin, const QRect& area, QImage& image, std::uint32_t rgb) {
  uchar* const bits = image.bits();
  const qsizetype row_bytes = image.bytesPerLine();
  const int width = area.width();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar* coverage = mask.constScanLine(y - origin.y()) + (area.left() - origin.x());
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(bits + y * row_bytes) + area.left();
    for (int x = next_run<true>(coverage, 0, width); x < width;) {
      const int end = next_run<false>(coverage, x, width);
      combine_run<OP>(line + x, line + end, rgb);
      x = next_run<true>(coverage, end, width);
    }
  }
}

}  // namespace

void CoverageMask::apply(QImage& image, std::uint32_t rgb, RasterOp op) {
  if (mask_.isNull()) return;
  painter_.end();
  const QRect area = bounds_ & image.rect();
  if (area.isEmpty()) return;
  const QPoint origin = bounds_.topLeft();
  switch (op) {
    case RasterOp::Copy: apply_mask<RasterOp::Copy>(mask_, origin, area, image, rgb); break;
    case RasterOp::Xor: apply_mask<RasterOp::Xor>(mask_, origin, area, image, rgb); break;
    case RasterOp::AndNot: apply_mask<RasterOp::AndNot>(mask_, origin, area, image, rgb); break;
    case RasterOp::Or: apply_mask<RasterOp::Or>(mask_, origin, area, image, rgb); break;
    case RasterOp::Invert: apply_mask<RasterOp::Invert>(mask_, origin, area, image, rgb); break;
  }
}

void copy_pixels(const QImage& source, const QRect& source_rect, QImage& target, QPoint target_pos, const QRect& bounds,
                 bool xor_copy) {
  QPoint shift = target_pos - source_rect.topLeft();
  QRect from = source_rect & source.rect();
  QRect to = from.translated(shift) & bounds & target.rect();
  for (int y = to.top(); y <= to.bottom(); ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y - shift.y()));
    auto* out = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
    for (int x = to.left(); x <= to.right(); ++x) {
      std::uint32_t pixel = in[x - shift.x()];
      if (xor_copy)
        out[x] ^= pixel & 0x00FFFFFFu;
      else
        out[x] = OPAQUE | pixel;
    }
  }
}

int truncate_to_pixel(double value) {
  constexpr double LIMIT = 1 << 30;
  if (!(value == value)) return 0;
  if (value > LIMIT) return static_cast<int>(LIMIT);
  if (value < -LIMIT) return -static_cast<int>(LIMIT);
  return static_cast<int>(value);
}
