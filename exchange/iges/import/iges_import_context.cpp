// The IGES import context and the reading of one file record by number.
#include "exchange/iges/import/iges_import_context.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

IgesInput iges_input;
IgesSectionCounts iges_section_counts;
std::int32_t iges_de_number = 0;
std::int32_t iges_parameter_record = 0;
IgesDirectoryEntry iges_directory_entry;
float iges_update_tolerance = 0.0f;
std::vector<std::int32_t> iges_kept_entities;
std::int32_t iges_autocad_sender = 0;
IgesColourDefinitions iges_colour_definitions;
IgesLineFontDefinitions iges_line_font_definitions;
std::vector<IgesDrawingView> iges_drawing_views;
std::vector<IgesViewRow> iges_view_table;
std::int32_t iges_drawing_counter = 0;
std::vector<IgesMapRecord> iges_entity_map;
std::vector<std::int32_t> iges_placed_originals;
IgesDuplicates iges_duplicates;

void read_iges_input(std::int32_t fd) {
  // Room for the rest of a regular file made once: a text grown as it
  // fills holds up to twice the file while it grows.
  struct stat file {};
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && at >= 0 && file.st_size > at)
    iges_input.bytes.reserve(iges_input.bytes.size() + static_cast<std::size_t>(file.st_size - at));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    iges_input.bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

bool read_iges_file_record(std::int32_t number, IgesRecord& out) {
  out.fill(' ');
  if (number < 1 || iges_input.record_length < 1) return false;
  const auto length = static_cast<std::size_t>(iges_input.record_length);
  const std::size_t from = (static_cast<std::size_t>(number) - 1) * length;
  if (from >= iges_input.bytes.size()) return false;
  const std::size_t n = std::min({IGES_COLUMNS, length, iges_input.bytes.size() - from});
  std::copy_n(iges_input.bytes.data() + from, n, out.begin());
  // A line end inside the data columns of a short last record reads as
  // blanks. Every column is stored, changed or not, so the loop runs over
  // many columns at once.
  for (char& c : out) c = c == '\r' || c == '\n' ? ' ' : c;
  return true;
}

void clear_iges_translation_tables() {
  iges_colour_definitions = IgesColourDefinitions{};
  iges_line_font_definitions = IgesLineFontDefinitions{};
  iges_drawing_views.clear();
  iges_view_table.clear();
  iges_placed_originals.clear();
  iges_drawing_counter = 0;
  iges_entity_map.clear();
}

void clear_iges_import_context() {
  // The file's text let go: an empty text assigned would keep its buffer.
  std::string().swap(iges_input.bytes);
  iges_input = IgesInput{};
  clear_iges_translation_tables();
  iges_entity_map.shrink_to_fit();
  iges_duplicates = IgesDuplicates{};
}
