// Screenshots written as PNG files quickly, for the window tests' artifacts.
#pragma once

#include <QImage>
#include <filesystem>

namespace testsupport {

// Writes `image` as an 8-bit RGB PNG at `file`: rows unfiltered, zlib's
// fastest level. False when the image is null or the file cannot be written.
bool write_fast_png(const QImage& image, const std::filesystem::path& file);

}  // namespace testsupport
