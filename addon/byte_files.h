// The add-on's byte files: unbuffered binary descriptors through which the
// .zov reader and writer reach their files, whose words are kept most
// significant byte first, and two bit-field helpers.
// Status words are 0 for success and -1 for failure; the callers show the
// messages.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The longest path the add-on opens (without trailing blanks).
constexpr std::size_t ADDON_PATH_MOST = 255;

// Opens `path` read-only: descriptor the file's descriptor (-1 on failure),
// status 0 (-1 on failure). Trailing blanks are not part of the path; blanks
// inside it are. A path longer than ADDON_PATH_MOST characters is refused.
void open_file_for_reading(int& descriptor, std::int32_t& status, std::string_view path);
// Creates `path`, or empties an existing file, write-only with write
// permission; the rest as open_file_for_reading.
void open_file_for_writing(int& descriptor, std::int32_t& status, std::string_view path);

// Reads up to `size` bytes from byte `offset` of the file into `buffer`
// (never past its end); count the bytes read. Nothing read (end of file or an
// error): status -1, count 0; otherwise status is left as it was and every
// word read is turned from most significant byte first to the host's order
// (a last partial word is completed with zero bytes first).
void read_file_block(int descriptor, std::int32_t& status, std::int32_t& count, std::int32_t size,
                     std::span<std::uint32_t> buffer, std::int64_t offset);
// Turns the first size / 4 words of `data` to most significant byte first in
// place and writes `size` bytes of it (never past its end); count the bytes
// written, status -1 when nothing was written, else 0.
void write_file_block(int descriptor, std::int32_t& count, std::int32_t& status, std::int32_t size,
                      std::span<std::uint32_t> data);
void close_file(int descriptor);

// (value >> shift) & (2^width - 1), unsigned, for widths 1 to 31 (shifts
// 0 to 31). Touches no shared words.
constexpr std::uint32_t get_bit_field(std::uint32_t value, std::int32_t shift, std::int32_t width) {
  if (shift < 0 || shift > 31 || width < 1 || width > 31) return 0;
  return (value >> shift) & ((std::uint32_t{1} << width) - 1u);
}
// value | 2^bit for bits 0 to 31.
constexpr std::uint32_t set_bit(std::uint32_t value, std::int32_t bit) {
  if (bit < 0 || bit > 31) return value;
  return value | (std::uint32_t{1} << bit);
}

// The path the file helpers open: `path` without its trailing blanks.
std::string_view path_without_trailing_blanks(std::string_view path);
