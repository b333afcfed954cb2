// A PNG writer for screenshots: the window tests keep hundreds of screens a
// run, and the general image writer's search for the best filter of each
// row was a large part of the harness's own work. Unfiltered rows at zlib's
// fastest level take half the time and stay small for flat screens.
#include "tests/support/artifact_png.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

namespace {

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

// One chunk: length, type, data, and the CRC of type and data.
void put_chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, std::size_t size) {
  put_u32(out, static_cast<std::uint32_t>(size));
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  const uLong crc = ::crc32(0L, out.data() + type_at, static_cast<uInt>(4 + size));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool write_fast_png(const QImage& image, const std::filesystem::path& file) {
  if (image.isNull()) return false;
  const QImage rgb = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
  const int width = rgb.width(), height = rgb.height();
  const std::size_t row_bytes = 3 * static_cast<std::size_t>(width);
  // Each row: filter type 0 (none), then its pixels.
  std::vector<unsigned char> raw((row_bytes + 1) * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    std::memcpy(raw.data() + (row_bytes + 1) * static_cast<std::size_t>(y) + 1, rgb.constScanLine(y), row_bytes);
  uLongf packed_size = ::compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packed_size);
  if (::compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
    return false;

  std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, the one filter method, no interlace
  put_chunk(out, "IHDR", header.data(), header.size());
  put_chunk(out, "IDAT", packed.data(), packed_size);
  put_chunk(out, "IEND", nullptr, 0);

  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  f.close();
  return !f.fail();
}

}  // namespace testsupport
