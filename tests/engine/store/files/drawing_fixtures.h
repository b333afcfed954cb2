// Small drawing files made by the tests: records laid out in any of the
// five layouts, with character words as a host of either byte order holds
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/store/drawing_file.h"

namespace fixtures {

using Record = std::vector<std::int32_t>;

// The word that a host of the given byte order holds for four characters.
std::int32_t text_word(const char (&text)[5], bool big_endian_writer);

// The bytes of a file holding the records in the layout: 0 big-endian
// words; 1 and 3 little-endian framed words; 2 and 4 big-endian framed
// words (3 and 4 after a 32-byte prefix).
std::string layout_bytes(std::int32_t layout, const std::vector<Record>& records);

// A drawing: directory entry, header area, page-directory overflow and data
// blocks, each part a whole number of records.
struct DrawingImage {
  DirectoryEntry entry{};
  HeaderArea header{};
  Record overflow;  // page-directory words from 513 on
  Record data;  // the data blocks

  // A drawing as a host of the given byte order writes it: "PHD:", release
  // 4.1, the name and sheet in the entry and the header, the directory's
  // next free word in header word 791 and the block total in the entry.
  static DrawingImage make(const char (&name)[5], std::int32_t sheet, bool big_endian_writer);
  // Sets the overflow (n directory words past 512) and the block total.
  void set_overflow(std::int32_t n);
  void set_data_blocks(std::int32_t blocks);
  std::int32_t& header_at(int word) { return header[static_cast<std::size_t>(word - 1)]; }
  std::vector<Record> records() const;
  std::string bytes(std::int32_t layout) const { return layout_bytes(layout, records()); }
};

}  // namespace fixtures
