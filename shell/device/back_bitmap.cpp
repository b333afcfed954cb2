// The off-screen bitmap: the saved viewport, a background image, and the
// drag image moved over the window by exclusive-or copies.
#include <limits>

#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/main_window.h"
#include "shell/device/graphics_device.h"
#include "shell/device/primitive_support.h"
#include "shell/device/raster.h"

namespace {

constexpr std::int32_t DRAG_PEN_INDEX = 15;

struct DragBox {
  std::int64_t min_x = 1000000, min_y = 1000000;
  std::int64_t max_x = -1000000, max_y = -1000000;
  bool compute = false;
  QRect box;  // source rectangle in the bitmap, once computed
  void widen(std::int32_t x, std::int32_t y) {
    min_x = std::min<std::int64_t>(min_x, x);
    min_y = std::min<std::int64_t>(min_y, y);
    max_x = std::max<std::int64_t>(max_x, x);
    max_y = std::max<std::int64_t>(max_y, y);
  }
};
DragBox drag_box;

QImage* back_bitmap() {
  GraphicsDevice* device = graphics_device();
  if (!device || device->back_bitmap.isNull()) return nullptr;
  return &device->back_bitmap;
}

QRect viewport_box() { return QRect(viewport_rect.x, viewport_rect.y, viewport_rect.width, viewport_rect.height); }

void clear_to_black(QImage& image) {
  fill_rect_pixels(image, image.rect(), QRect(0, 0, window_width, window_height), 0, RasterOp::Copy);
}

void reset_drag() {
  QImage* back = back_bitmap();
  if (!back) return;
  clear_to_black(*back);
  // The image is combined with the window by exclusive-or, so the pen holds
  // the bits that show the drag colour on the background.
  memory_context.pen =
      DevicePen{PEN_SOLID, 0, DeviceColour::rgb(resolve_colour(DeviceColour::index(DRAG_PEN_INDEX), RasterOp::Xor))};
  drag_box = DragBox{};
  drag_box.compute = true;
}

void add_to_back(const Strokes& strokes) {
  QImage* back = back_bitmap();
  if (back) stroke(*back, memory_context, strokes);
}

// Points 0..last into the drag image, widening its box by each point as given.
void add_drag_run(PixelList x, PixelList y, std::int32_t last, QPoint (*convert)(std::int32_t, std::int32_t)) {
  if (last < 0) return;
  Strokes strokes;
  strokes.start_run();
  for (std::int32_t i = 0; i <= last; ++i) {
    strokes.add(convert(x[i], y[i]));
    drag_box.widen(x[i], y[i]);
  }
  add_to_back(strokes);
}

void show_drag(std::int32_t dx, std::int32_t dy, bool flipped) {
  QImage* canvas = window_canvas();
  QImage* back = back_bitmap();
  if (!canvas || !back) return;
  if (drag_box.compute) {
    drag_box.compute = false;
    std::int64_t width = drag_box.max_x - drag_box.min_x + 1;
    std::int64_t height = drag_box.max_y - drag_box.min_y + 1;
    std::int64_t top = flipped ? std::int64_t{flip_height} - drag_box.max_y : drag_box.min_y;
    constexpr std::int64_t limit = std::numeric_limits<int>::max() / 4;
    if (width <= 0 || height <= 0 || width > limit || height > limit)
      drag_box.box = QRect();
    else
      drag_box.box = QRect(static_cast<int>(drag_box.min_x), static_cast<int>(top), static_cast<int>(width),
                           static_cast<int>(height));
  }
  if (drag_box.box.isEmpty()) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  copy_pixels(*back, drag_box.box, *canvas, drag_box.box.topLeft() + QPoint(dx, dy),
              clip_bounds(*canvas, window_context.clip), true);
}

}  // namespace

void saveview() {
  QImage* canvas = window_canvas();
  QImage* back = back_bitmap();
  if (canvas && back) copy_pixels(*canvas, viewport_box(), *back, viewport_box().topLeft(), back->rect(), false);
}

void restoreview() {
  QImage* canvas = window_canvas();
  QImage* back = back_bitmap();
  if (canvas && back) copy_pixels(*back, viewport_box(), *canvas, viewport_box().topLeft(), canvas->rect(), false);
}

void blit_back_to_window() {
  QImage* canvas = window_canvas();
  QImage* back = back_bitmap();
  if (!canvas || !back) return;
  ensure_drawing_mode(MODE_GEOMETRY);
  copy_pixels(*back, viewport_box(), *canvas, viewport_box().topLeft(), clip_bounds(*canvas, window_context.clip),
              false);
}

void clear_back_bitmap() {
  if (QImage* back = back_bitmap()) clear_to_black(*back);
}

void draw_back_segments(PixelList x, PixelList y, std::int32_t count) {
  Strokes strokes;
  for (std::int32_t i = 0; i + 1 < count; i += 2) {
    strokes.start_run();
    strokes.add(flipped_point(x[i], y[i]));
    strokes.add(flipped_point(x[i + 1], y[i + 1]));
  }
  add_to_back(strokes);
}

void draw_back_polyline(PixelList x, PixelList y, std::int32_t last) {
  if (last < 0) return;
  Strokes strokes;
  strokes.start_run();
  for (std::int32_t i = 0; i <= last; ++i) strokes.add(flipped_point(x[i], y[i]));
  add_to_back(strokes);
}

void set_back_pen_colour(std::int32_t colour) {
  std::int32_t index = colour >= 0 && colour <= 6 ? drawing_colour_index(colour)
                       : colour == 7              ? palette_base
                                                  : palette_base + colour;
  memory_context.pen = DevicePen{PEN_SOLID, 0, DeviceColour::index(index)};
}

void reset_drag_image() { reset_drag(); }
void reset_drag_image_b() { reset_drag(); }

void add_drag_polyline(std::int32_t last, PixelList x, PixelList y) { add_drag_run(x, y, last, window_point); }
void add_drag_polyline_b(PixelList x, PixelList y, std::int32_t last) { add_drag_run(x, y, last, flipped_point); }

void add_drag_segments(PixelList x, PixelList y, std::int32_t count) {
  Strokes strokes;
  for (std::int32_t i = 0; i + 1 < count; i += 2) {
    strokes.start_run();
    for (std::int32_t k : {i, i + 1}) {
      strokes.add(flipped_point(x[k], y[k]));
      drag_box.widen(x[k], y[k]);
    }
  }
  add_to_back(strokes);
}

void show_drag_image(std::int32_t dx, std::int32_t dy) { show_drag(dx, dy, true); }
void show_drag_image_b(std::int32_t dx, std::int32_t dy) { show_drag(dx, dy, false); }

void reset_primitive_state() {
  reset_text_area_state();
  drag_box = DragBox{};
}
