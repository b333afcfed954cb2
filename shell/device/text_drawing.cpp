// Text and the text-menu area of the engine's window.
#include <QFontMetrics>
#include <QPolygon>
#include <QTransform>
#include <cstring>

#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/main_window.h"
#include "shell/device/graphics_device.h"
#include "shell/device/primitive_support.h"
#include "shell/device/raster.h"

namespace {

// The strip saved under the menu and the strip put back are both this many average character
// widths wide, so they cover the same columns.
constexpr int MENU_COLUMNS = 40;
// Text with no terminator within this many bytes is cut here, so the scan for its end has a limit.
constexpr std::size_t MAX_TEXT = 4096;

// The menu item now shown inverted. The box is kept as it was drawn, after any trimming of its
// width, because only the same pixels inverted again bring the old picture back.
struct MenuHighlight {
  bool any = false;
  std::int32_t n = 0;
  QRect box;
};
MenuHighlight menu_highlight;
bool prompt_marker_shown = false;

std::uint32_t background_rgb() { return shown_palette().engine_rgb(0); }

// Draws one run with its baseline starting at x, y on the canvas. The background cell and the
// glyphs go through separate coverage masks, since each has its own colour and raster operation.
void draw_text_run(QImage& canvas, const ContextState& context, const DeviceFont& device_font, int x, int y,
                   const QString& text) {
  QFont font = device_font.font;
  // The spacing goes into the font before the metrics are taken, so the cell's advance includes it
  // and an opaque background reaches the end of the run.
  if (device_font.extra_spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, device_font.extra_spacing);
  QFontMetrics metrics(font);
  auto place = [&](QPainter& painter) {
    painter.translate(x, y);
    // Escapement counts tenths of a degree anticlockwise, while Qt turns clockwise on a canvas
    // with y down, hence the minus sign: 900 becomes rotate(-90) and the run goes upwards.
    if (device_font.escapement != 0) painter.rotate(-device_font.escapement / 10.0);
  };
  // The masks cover only where the run can leave ink (its cell and its ink
  // box, a line height to spare on every side), not the whole clip: a menu
  // draws a run per line.
  QTransform to_canvas;
  // These steps must match those in place(), or the masks would be cut around another area than
  // the one drawn.
  to_canvas.translate(x, y);
  if (device_font.escapement != 0) to_canvas.rotate(-device_font.escapement / 10.0);
  const QRect cell_box(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
  const int spare = metrics.height() + metrics.maxWidth();
  const QRect reach =
      to_canvas.mapRect(QRectF(cell_box.united(metrics.boundingRect(text)).adjusted(-spare, -spare, spare, spare)))
          .toAlignedRect();
  QRect bounds = clip_bounds(canvas, context.clip) & reach;
  if (bounds.isEmpty()) return;
  // The cell is filled with Copy whatever the context's raster operation is, and before the
  // glyphs, which it would otherwise cover.
  if (context.opaque) {
    CoverageMask cell(bounds);
    place(cell.painter());
    cell.painter().fillRect(cell_box, Qt::black);
    cell.apply(canvas, resolve_colour(context.background, RasterOp::Copy), RasterOp::Copy);
  }
  CoverageMask glyphs(bounds);
  place(glyphs.painter());
  glyphs.painter().setFont(font);
  glyphs.painter().drawText(0, 0, text);
  glyphs.apply(canvas, resolve_colour(context.text_colour, context.rop), context.rop);
}

// Keeps the window strip under a text-menu line, so that clearing the menu
// can put back what it covered.
void save_menu_strip(std::int32_t y) {
  GraphicsDevice* device = graphics_device();
  std::int32_t top = y - line_height + text_descent;
  // The line whose top equals the descent is not copied again once it is the topmost one saved: a
  // second copy would take the menu text already on the canvas as the picture beneath.
  if (top == menu_save_top && top == text_descent) return;
  QRect strip(0, top, MENU_COLUMNS * char_width, line_height);
  if (!device->menu_bitmap.isNull())
    copy_pixels(device->canvas, strip, device->menu_bitmap, strip.topLeft(), device->menu_bitmap.rect(), false);
  // Only the topmost saved row is remembered. The restore in fill_rectangle runs from this row
  // downwards.
  menu_save_top = std::min(menu_save_top, top);
}

// With the same box, brush and clip a second call undoes the first, because XOR with one colour
// twice gives the old pixels.
void invert_box(QImage& canvas, const QRect& box) {
  fill_rect_pixels(canvas, clip_bounds(canvas, window_context.clip), box,
                   resolve_colour(window_context.brush, RasterOp::Xor), RasterOp::Xor);
}

// The triangle points up: its base lies four rows below the apex on the canvas. Inverting needs no
// saved background, as a second call at the same place removes the marker.
void invert_prompt_marker(QImage& canvas, std::int32_t x, std::int32_t y) {
  QPoint apex = flipped_point(x, y) + QPoint(3, 0);
  QPolygon triangle;
  triangle << apex << apex + QPoint(-3, 4) << apex + QPoint(3, 4);
  CoverageMask mask(clip_bounds(canvas, window_context.clip) & triangle.boundingRect().adjusted(-2, -2, 2, 2));
  if (mask.empty()) return;
  mask.painter().setPen(Qt::NoPen);
  mask.painter().drawPolygon(triangle);
  mask.apply(canvas, 0, RasterOp::Invert);
}

}  // namespace

// Kinds 0 and 2 are drawn in the prompt mode, kinds 1 and 3 in the text modes, and other kinds
// draw nothing.
void draw_text(std::int32_t x, std::int32_t y, const char* text, std::int32_t kind) {
  QImage* canvas = window_canvas();
  if (!canvas || !text) return;
  if (kind == 0 || kind == 2) {
    ensure_drawing_mode(MODE_PROMPT_TEXT);
  } else if (kind == 1 || kind == 3) {
    ensure_drawing_mode(kind == 3 && SYSMOD.grid_display == 3 ? MODE_TEXT_ON_24 : MODE_TEXT);
    // This has to come before the drawing, or the strip would hold the new menu text instead of
    // what lies under it.
    if (CMDSTA.display_mode == 7 && ICNTL.no_menu_save == 0 && x == CMDSTA.menu_x) save_menu_strip(y);
  } else {
    return;
  }
  std::size_t length = strnlen(text, MAX_TEXT);
  draw_text_run(*canvas, window_context, graphics_device()->font, x, y,
                QString::fromLatin1(text, static_cast<qsizetype>(length)));
}

void fill_rectangle(std::int32_t kind, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  ensure_drawing_mode(MODE_FILL);
  QRect bounds = clip_bounds(*canvas, window_context.clip);
  QRect rect(x, y, width, height);
  if (kind == 0 && CMDSTA.display_mode == 7 && ICNTL.no_menu_save == 0) {
    // Put back what the text menu covered instead of clearing it.
    std::int32_t bottom = y + height;
    // After a restore menu_save_top is window_height, so a second clear of the menu finds nothing
    // to put back and ends here.
    if (menu_save_top >= bottom) return;
    QImage& menu = graphics_device()->menu_bitmap;
    // The strip ignores x and width and runs from the topmost saved row to the bottom of the
    // rectangle. With menu_save_top 18, y 0 and height 200 it covers 182 rows from row 18.
    QRect strip(0, menu_save_top, MENU_COLUMNS * char_width, bottom - menu_save_top);
    if (!menu.isNull()) copy_pixels(menu, strip, *canvas, strip.topLeft(), bounds, false);
    menu_save_top = window_height;
    return;
  }
  switch (kind) {
    case 0: fill_rect_pixels(*canvas, bounds, rect, background_rgb(), RasterOp::Copy); break;
    case 2:
    case 3: {
      DeviceColour pattern = DeviceColour::index(kind == 2 ? 8 : 24);
      fill_rect_pixels(*canvas, bounds, rect, resolve_colour(pattern, RasterOp::AndNot), RasterOp::AndNot);
      break;
    }
    default:
      if (ICNTL.dialog_mode == 1) draw_crosshair(0, 0, 1);
      fill_rect_pixels(*canvas, bounds, rect, kind == 24 ? shown_palette().rgb(24) : background_rgb(), RasterOp::Copy);
      break;
  }
}

// The mark is reset even without a device, so no later clear restores rows from an earlier menu.
void clear_menu_bitmap() {
  menu_save_top = window_height;
  GraphicsDevice* device = graphics_device();
  if (device && !device->menu_bitmap.isNull()) device->menu_bitmap.fill(QColor::fromRgb(background_rgb()));
}

// At most one item is inverted at a time. A call with the number already highlighted leaves it
// alone, since inverting it again would remove the highlight.
void highlight_menu_item(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  ensure_drawing_mode(MODE_HIGHLIGHT);
  if (menu_highlight.any && n == menu_highlight.n) return;
  // The box ends at least 7 pixels before the window's right edge: in a window 640 wide, x 500 and
  // width 138 leave 2, so the width becomes 133.
  if (window_width - x - width < 7) width = window_width - x - 7;
  if (menu_highlight.any) invert_box(*canvas, menu_highlight.box);
  QRect box(x, y, width, height);
  invert_box(*canvas, box);
  menu_highlight = MenuHighlight{true, n, box};
}

void erase_text_cell(std::int32_t x, std::int32_t y, std::int32_t width) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  ensure_drawing_mode(MODE_FILL);
  // y counts upwards here and names the baseline. With flip_height 480, y 100, line height 16 and
  // descent 4 the cell's top is row 368, and the baseline at row 380 lies inside it.
  QRect cell(x, text_descent + flip_height - y - line_height, width, line_height);
  fill_rect_pixels(*canvas, clip_bounds(*canvas, window_context.clip), cell, background_rgb(), RasterOp::Copy);
}

void mark_prompt_cursor(std::int32_t x, std::int32_t y, std::int32_t flag) {
  QImage* canvas = window_canvas();
  if (!canvas) return;
  if (flag != 0) {
    // A marker already shown stays: inverting it again would take it away.
    if (prompt_marker_shown) return;
    ensure_drawing_mode(MODE_TEXT);
    invert_prompt_marker(*canvas, x, y);
    prompt_marker_shown = true;
  } else if (prompt_marker_shown) {
    ensure_drawing_mode(MODE_FILL);
    // The caller must pass the position the marker was shown at; elsewhere this would draw a
    // second marker and leave the first.
    invert_prompt_marker(*canvas, x, y);
    prompt_marker_shown = false;
  }
}

// Only forgets the state and inverts nothing, so it suits a canvas whose old highlight and marker
// are already gone.
void reset_text_area_state() {
  menu_highlight = MenuHighlight{};
  prompt_marker_shown = false;
}
