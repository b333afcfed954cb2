// Small drawing files in every record layout and byte order, made by the tests.
#include "tests/engine/store/files/drawing_fixtures.h"

#include <cstring>

namespace fixtures {

namespace {

// Builds drawing files in memory, so that tests can damage or cut the bytes before writing them to
// disk. DrawingImage holds its parts as words, records() cuts them into records, and layout_bytes
// turns those into bytes through append_word. Two byte orders are chosen apart: text_word packs
// characters as the writing host would, while the layout sets the order of the bytes in each word.
void append_word(std::string& out, std::int32_t word, bool big_endian) {
  const auto w = static_cast<std::uint32_t>(word);
  const unsigned char b[4] = {static_cast<unsigned char>(w >> 24), static_cast<unsigned char>(w >> 16),
                              static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w)};
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(big_endian ? b[i] : b[3 - i]));
}

}  // namespace

std::int32_t text_word(const char (&text)[5], bool big_endian_writer) {
  std::uint32_t w = 0;
  for (int i = 0; i < 4; ++i) {
    // Without the step through unsigned char, a character of 0x80 or above could be sign-extended
    // into the higher bytes. "PHD:" gives 0x5048443A for a big-endian writer, 0x3A444850 for a
    // little-endian one.
    const auto c = static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]));
    w |= big_endian_writer ? c << (8 * (3 - i)) : c << (8 * i);
  }
  return static_cast<std::int32_t>(w);
}

std::string layout_bytes(std::int32_t layout, const std::vector<Record>& records) {
  const bool big_endian = layout == 0 || layout == 2 || layout == 4;
  const bool framed = layout != 0;
  std::string out;
  if (layout == 3 || layout == 4) out.append(LAYOUT_PREFIX_BYTES, '\x7f');
  for (const Record& r : records) {
    // The length leaves out the frame itself: 128 words give 512, and with a length word on both
    // sides the record takes 520 bytes.
    const auto length = static_cast<std::int32_t>(4 * r.size());
    if (framed) append_word(out, length, big_endian);
    for (std::int32_t w : r) append_word(out, w, big_endian);
    if (layout == 1 || layout == 2) append_word(out, length, big_endian);
  }
  return out;
}

DrawingImage DrawingImage::make(const char (&name)[5], std::int32_t sheet, bool big_endian_writer) {
  DrawingImage d;
  const std::int32_t blank = text_word("    ", big_endian_writer);
  for (int k = 0; k < 7; ++k) {
    d.entry[static_cast<std::size_t>(entry_word::name - 1 + k)] = k == 0 ? text_word(name, big_endian_writer) : blank;
    d.header_at(header_word::drawing_name + k) = k == 0 ? text_word(name, big_endian_writer) : blank;
  }
  d.entry[entry_word::sheet - 1] = sheet;
  d.header_at(header_word::sheet_number) = sheet;
  d.header_at(header_word::mark) = text_word("PHD:", big_endian_writer);
  const char release[5] = {4, 1, 0, 0, 0};
  d.header_at(header_word::release_chars) = text_word(release, big_endian_writer);
  d.header_at(header_word::release) = CURRENT_RELEASE;
  d.header_at(header_word::directory_copy) = 513;  // no overflow
  d.entry[entry_word::block_total - 1] = HEADER_AREA_RECORDS;
  return d;
}

void DrawingImage::set_overflow(std::int32_t n) {
  header_at(header_word::directory_copy) = 513 + n;
  // Rounded up to whole records: n = 87 puts the next free word at 600 and takes one record of 128
  // words.
  const std::int32_t records = n > 0 ? (n + RECORD_WORDS - 1) / RECORD_WORDS : 0;
  overflow.assign(static_cast<std::size_t>(records * RECORD_WORDS), 0);
  for (std::size_t i = 0; i < overflow.size(); ++i) overflow[i] = 7000 + static_cast<std::int32_t>(i);
  // The total counts the data at its present size, so the two setters may be called in either
  // order.
  entry[entry_word::block_total - 1] =
      HEADER_AREA_RECORDS + records + static_cast<std::int32_t>(data.size()) / RECORD_WORDS;
}

void DrawingImage::set_data_blocks(std::int32_t blocks) {
  data.assign(static_cast<std::size_t>(blocks * RECORD_WORDS), 0);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = 100000 + static_cast<std::int32_t>(i);
  entry[entry_word::block_total - 1] =
      HEADER_AREA_RECORDS + static_cast<std::int32_t>(overflow.size()) / RECORD_WORDS + blocks;
}

std::vector<Record> DrawingImage::records() const {
  std::vector<Record> out;
  out.emplace_back(entry.begin(), entry.end());
  auto add_blocks = [&](const std::int32_t* words, std::size_t n) {
    // Copies a full record at each step, so n must be a multiple of RECORD_WORDS or the last copy
    // runs past the end.
    for (std::size_t at = 0; at < n; at += RECORD_WORDS) out.emplace_back(words + at, words + at + RECORD_WORDS);
  };
  add_blocks(header.data(), header.size());
  add_blocks(overflow.data(), overflow.size());
  add_blocks(data.data(), data.size());
  return out;
}

}  // namespace fixtures
