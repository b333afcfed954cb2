// Windows bitmap files as bytes: the layout chosen by the display's bits and
// the file of a width x height picture. No Qt here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct BitmapLayout {
  std::int32_t bits = 0;  // bits a pixel
  std::int32_t entries = 0;  // colour-table entries
  std::uint64_t row_bytes = 0;  // one row, padded to 4 bytes
  std::uint64_t image_bytes = 0;
  std::uint64_t pixel_offset = 0;
  std::uint64_t file_bytes = 0;
};

// 1 bit: 1 bit, 2 entries; up to 4: 4 bits, 16; up to 8: 8 bits, 256; up to
// 16: 16 bits, none; up to 24: 24 bits; above: 32 bits.
BitmapLayout bitmap_layout(std::int32_t display_bits, std::int32_t width, std::int32_t height);
// The whole file: headers, colour table (0xRRGGBB entries) and rows bottom
// up; pixel(x, y) with y from the top gives a table index or 0xRRGGBB.
std::vector<std::uint8_t> bitmap_bytes(std::int32_t display_bits, std::int32_t width, std::int32_t height,
                                       const std::vector<std::uint32_t>& table,
                                       const std::function<std::uint32_t(std::int32_t, std::int32_t)>& pixel);
// That rectangle of the graphics window as a 24-bit bitmap file; false when
// there is no window or the file cannot be written.
bool write_bitmap_file(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height);
