// The name under which a drawing is shown: in internal-identity mode the
// identification name and sheet kept in the open drawing's header.
#include "engine/window/drawing_file_name.h"

#include <algorithm>
#include <cstring>

#include "engine/exec/block_icntl.h"
#include "engine/files/drawing_list.h"
#include "engine/store/drawing_file.h"

std::string make_drawing_file_name(std::string_view path) {
  if (ICNTL.drawing_id_mode == 0) return std::string(path);
  DrawingRecords records;
  if (!read_open_drawing_records(records)) return std::string(path);
  fix_record_byte_order(records, true);
  const auto& h = records.header;
  if (std::memcmp(&h[header_word::identity_mark - 1], "INIT", 4) != 0) return std::string(path);
  // The stored count is bounded by the name words it counts.
  constexpr std::int32_t NAME_CHARS = 4 * (header_word::identity_sheet - header_word::identity_name);
  const std::int32_t count = std::clamp(h[header_word::identity_length - 1], 0, NAME_CHARS);
  std::string name(static_cast<std::size_t>(count), ' ');
  std::memcpy(name.data(), &h[header_word::identity_name - 1], name.size());
  char sheet_chars[4];
  std::memcpy(sheet_chars, &h[header_word::identity_sheet - 1], sizeof sheet_chars);
  std::string sheet(sheet_chars, sizeof sheet_chars);
  std::erase_if(sheet, [](char c) { return c == ' ' || c == '\0'; });
  // An empty sheet text names no sheet, as "0" does.
  if (!sheet.empty() && sheet != "0") name += "_" + sheet;
  return name + ".dwg";
}
