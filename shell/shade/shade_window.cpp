// The shaded image on the screen and in bitmap files: the renderer's 8-bit
// image copied through its palette into the viewport of the window's RGB
// canvas, the axis triad, and the bitmap files of the viewport or of the
// whole graphics window.
//
// Sections: blits and the triad; bitmap bytes; bitmap files.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/exec/block_icntl.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/plot_printing.h"
#include "engine/window/view_bitmaps.h"
#include "shell/device/primitive_support.h"
#include "shell/shade/bitmap_bytes.h"
#include "shell/shade/shade_state.h"

// ---- Blits and the triad

void blit_shade_rows(std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1) {
  const ShadeState& s = shade_state();
  QImage* canvas = window_canvas();
  // Without a window, or before an image is allocated, there is nothing to copy; the row pointer
  // taken below needs a non-empty image.
  if (canvas == nullptr || s.image.empty()) return;
  // The limits are inclusive and trimmed to the image, so a caller may pass a box that hangs over
  // its edge; a box wholly outside leaves first above last and no loop runs.
  c0 = std::max(c0, 0);
  r0 = std::max(r0, 0);
  c1 = std::min(c1, s.width - 1);
  r1 = std::min(r1, s.height - 1);
  for (std::int32_t r = r0; r <= r1; ++r) {
    // Image row 0 is the bottom one while canvas rows count down from the top: with viewport_y 10
    // and height 480, row 0 lands on canvas row 489 and row 479 on row 10.
    const std::int32_t y = s.viewport_y + s.height - 1 - r;
    if (y < 0 || y >= canvas->height()) continue;
    // The cast needs a canvas of 32 bits a pixel.
    auto* line = reinterpret_cast<QRgb*>(canvas->scanLine(y));
    const std::uint8_t* row = &s.image[static_cast<std::size_t>(r) * static_cast<std::size_t>(s.width)];
    for (std::int32_t c = c0; c <= c1; ++c) {
      const std::int32_t x = s.viewport_x + c;
      if (x < 0 || x >= canvas->width()) continue;
      // Palette words are 0xRRGGBB with an empty top byte, so the alpha is set here to make the
      // pixel opaque.
      line[x] = 0xFF000000u | s.palette[row[c]];
    }
  }
}

void blit_shade_image() {
  const ShadeState& s = shade_state();
  blit_shade_rows(0, s.width - 1, 0, s.height - 1);
}

void draw_axis_triad() {
  const ShadeState& s = shade_state();
  QImage* canvas = window_canvas();
  if (canvas == nullptr) return;
  // A 640 x 480 viewport at 0, 0 gives d = 48, so the origin is at (48, 432) and a full arm is 43
  // pixels long, 43.2 cut to a whole number.
  const std::int32_t d = static_cast<std::int32_t>(0.1 * std::min(s.viewport_width, s.viewport_height));
  const QPoint origin(s.viewport_x + d, s.viewport_y + s.viewport_height - d);
  const auto e = static_cast<float>(static_cast<std::int32_t>(0.9f * static_cast<float>(d)));
  QPainter painter(canvas);
  painter.setPen(QPen(QColor(255, 255, 255), 1));
  for (const auto& v : s.triad) {
    // The third component is dropped, so an axis pointing along the view shrinks to a dot; y is
    // subtracted because canvas rows grow downwards.
    const auto x = static_cast<std::int32_t>(static_cast<float>(origin.x()) + e * v[0]);
    const auto y = static_cast<std::int32_t>(static_cast<float>(origin.y()) - e * v[1]);
    painter.drawLine(origin, QPoint(x, y));
  }
}

// ---- Bitmap bytes

namespace {

// Writes the low byte first whatever the machine's own order; the vector must already reach past
// `at`, as nothing here grows it.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

}  // namespace

// Rounds the display depth up to the next one handled here, so 5 becomes 8 and anything above 24
// becomes 32. Sizes are worked out in 64 bits so that large images do not overflow on the way.
BitmapLayout bitmap_layout(std::int32_t display_bits, std::int32_t width, std::int32_t height) {
  BitmapLayout l;
  if (display_bits <= 1) {
    l.bits = 1, l.entries = 2;
  } else if (display_bits <= 4) {
    l.bits = 4, l.entries = 16;
  } else if (display_bits <= 8) {
    l.bits = 8, l.entries = 256;
  } else if (display_bits <= 16) {
    l.bits = 16, l.entries = 0;  // 16-bit pixels carry their colour: no table
  } else if (display_bits <= 24) {
    l.bits = 24, l.entries = 0;
  } else {
    l.bits = 32, l.entries = 0;
  }
  // Rows are padded to whole 4-byte words.
  l.row_bytes = ((std::uint64_t(width) * std::uint64_t(l.bits) + 31) / 32) * 4;
  // Padding counts here: 5 pixels of 24 bits are 120 bits, padded to 16 bytes, so 3 rows take 48.
  l.image_bytes = l.row_bytes * std::uint64_t(height);
  // File header, info header, then 4 bytes a table entry: 1078 with 256 entries, 62 with 2, 54
  // with none.
  l.pixel_offset = 14 + 40 + 4 * std::uint64_t(l.entries);
  l.file_bytes = l.pixel_offset + l.image_bytes;
  return l;
}

std::vector<std::uint8_t> bitmap_bytes(std::int32_t display_bits, std::int32_t width, std::int32_t height,
                                       const std::vector<std::uint32_t>& table,
                                       const std::function<std::uint32_t(std::int32_t, std::int32_t)>& pixel) {
  const BitmapLayout l = bitmap_layout(display_bits, width, height);
  // The zero fill matters: header fields not set below, row padding, and the 1- and 4-bit cases
  // that OR into their bytes all rely on it.
  std::vector<std::uint8_t> b(static_cast<std::size_t>(l.file_bytes), 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<std::uint32_t>(l.file_bytes));
  put32(b, 10, static_cast<std::uint32_t>(l.pixel_offset));
  put32(b, 14, 40);
  put32(b, 18, static_cast<std::uint32_t>(width));
  // A positive height tells readers that the bottom row comes first, which the pixel loop must
  // match.
  put32(b, 22, static_cast<std::uint32_t>(height));
  put16(b, 26, 1);
  put16(b, 28, static_cast<std::uint32_t>(l.bits));
  put32(b, 34, static_cast<std::uint32_t>(l.image_bytes));
  // A short table leaves its remaining entries black, and surplus colours are ignored.
  for (std::int32_t k = 0; k < l.entries && static_cast<std::size_t>(k) < table.size(); ++k) {
    const std::uint32_t rgb = table[static_cast<std::size_t>(k)];
    const std::size_t at = 54 + 4 * static_cast<std::size_t>(k);
    // Entries are stored blue, green, red, with the fourth byte left zero.
    b[at] = static_cast<std::uint8_t>(rgb);
    b[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    b[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
  }
  // Bottom-up rows; `pixel` gives an index (tables) or 0xRRGGBB.
  for (std::int32_t r = 0; r < height; ++r) {
    const std::size_t row = static_cast<std::size_t>(l.pixel_offset) + static_cast<std::size_t>(r) * l.row_bytes;
    // The callback counts y from the top, so the first row stored asks for y = height - 1.
    const std::int32_t y = height - 1 - r;
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t v = pixel(x, y);
      const auto ux = static_cast<std::size_t>(x);
      switch (l.bits) {
        case 1:
          // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in the row's second byte.
          if (v & 1u) b[row + ux / 8] |= static_cast<std::uint8_t>(0x80u >> (ux % 8));
          break;
        case 4: b[row + ux / 2] |= static_cast<std::uint8_t>((v & 15u) << (ux % 2 == 0 ? 4 : 0)); break;
        case 8: b[row + ux] = static_cast<std::uint8_t>(v); break;
        case 16: {
          // Keeps the top five bits of each channel, red highest: 0xFF8000 becomes 0x7E00.
          const std::uint32_t w = ((v >> 19) & 31u) << 10 | ((v >> 11) & 31u) << 5 | ((v >> 3) & 31u);
          put16(b, row + 2 * ux, w);
          break;
        }
        default: {
          const std::size_t step = l.bits == 24 ? 3 : 4;
          b[row + step * ux] = static_cast<std::uint8_t>(v);
          b[row + step * ux + 1] = static_cast<std::uint8_t>(v >> 8);
          b[row + step * ux + 2] = static_cast<std::uint8_t>(v >> 16);
          break;
        }
      }
    }
  }
  return b;
}

// ---- Bitmap files

namespace {

// The shaded viewport as an 8-bit bitmap of the renderer's palette.
bool write_shaded_viewport(const std::string& path) {
  const ShadeState& s = shade_state();
  std::vector<std::uint32_t> table(s.palette.begin(), s.palette.end());
  const std::int32_t w = s.viewport_width, h = s.viewport_height;
  return write_shade_file(
      path, bitmap_bytes(8, w, h, table, [&](std::int32_t x, std::int32_t y) -> std::uint32_t {
        // Lines the image up with the viewport's top: at height 480, y = 0 reads row 479. Viewport
        // pixels the image does not cover get index 0.
        const std::int32_t row = s.height - 1 - y;
        if (x >= s.width || row < 0) return 0;
        return s.image[static_cast<std::size_t>(row) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)];
      }));
}

}  // namespace

bool write_bitmap_file(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height) {
  QImage* canvas = window_canvas();
  if (canvas == nullptr || width < 1 || height < 1) return false;
  // Parts of the rectangle outside the canvas come back from the copy as zero pixels; the
  // conversion gives `pixel` one known format to read.
  const QImage area = canvas->copy(x, y, width, height).convertToFormat(QImage::Format_RGB32);
  return write_shade_file(path, bitmap_bytes(24, width, height, {}, [&](std::int32_t px, std::int32_t py) {
                            return static_cast<std::uint32_t>(area.pixel(px, py)) & 0xFFFFFFu;
                          }));
}

bool write_view_bitmap(std::int32_t choice, std::string_view name) {
  const std::string path(name);
  // Tried before the canvas is looked up, because the shaded image is written from its own buffer
  // and needs no window.
  if (choice == 1 && shade_image_exists()) return write_shaded_viewport(path);
  QImage* canvas = window_canvas();
  if (canvas == nullptr) return false;
  if (choice == 1) {
    // Trimmed to the canvas so that the file holds drawn pixels only; a viewport wholly outside it
    // writes nothing and answers false.
    const QRect area =
        QRect(viewport_rect.x, viewport_rect.y, viewport_rect.width, viewport_rect.height).intersected(canvas->rect());
    if (area.isEmpty()) return false;
    return write_bitmap_file(path, area.x(), area.y(), area.width(), area.height());
  }
  // Every choice other than 1 saves the whole canvas.
  return write_bitmap_file(path, 0, 0, canvas->width(), canvas->height());
}

bool write_chosen_view_bitmap() { return write_view_bitmap(1, chosen_file_path); }
