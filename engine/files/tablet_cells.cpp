// The tablet definition file and its scratch pages.
#include "engine/files/tablet_cells.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/exec/byte_files.h"
#include "engine/exec/text_utils.h"
#include "engine/files/drawing_names.h"
#include "platform/units/units.h"

// Loads the tablet menu's keystrokes into a paged scratch file and hands them back cell by cell.
// The loader packs keystrokes into one page buffer, writes it out when the next cell does not fit,
// and records each cell's position and length in the table. The lookup turns a position back into
// a page and reads that page only if it is not the one in the buffer. Both share the buffer, the
// descriptor and page_in_memory, which must change together, and a new load discards the previous
// scratch file.
TabletCellTable tablet_cell_table{};

namespace {

constexpr int TABLET_UNIT = 21;
constexpr std::size_t KEYS_COLUMN = 10;  // columns 11-70, from 0
constexpr std::size_t KEYS_CHARS = 60;
constexpr char CARRIAGE_RETURN = 13;

// The scratch file of the table: its descriptor and name; the page in memory.
std::int32_t scratch_descriptor = -1;
std::string scratch_name;
std::array<char, TABLET_PAGE_BYTES> page_buffer;

void drop_scratch_file() {
  if (scratch_descriptor >= 0) close_binary_file(scratch_descriptor);
  if (!scratch_name.empty()) delete_named_file(scratch_name);
  scratch_descriptor = -1;
  scratch_name.clear();
}

// The name is stored before the file is created, so the next drop also deletes what a failed
// creation may have left.
bool make_scratch_file() {
  drop_scratch_file();
  std::array<char, 260> name{};
  std::int32_t length = 0, status = -1;
  make_temp_file_name(name, length);
  scratch_name = std::string(trimmed_field(std::string_view(name.data(), name.size())));
  if (scratch_name.empty()) return false;
  create_binary_file(scratch_name, scratch_descriptor, status);
  return status == 0;
}

bool write_page() {
  std::int32_t written = 0;
  write_file_bytes_at_record(scratch_descriptor, 0, page_buffer.data(), TABLET_PAGE_BYTES, written);
  return written == TABLET_PAGE_BYTES;
}

// The keystrokes a cell line gives: first to last non-blank, a leading '|'
// and letter as one control character, every '<' a carriage return.
std::string cell_keys(const std::string& line) {
  // substr throws when its start lies past the end, so a line of 10 characters or fewer counts as
  // blank.
  std::string field = line.size() > KEYS_COLUMN ? line.substr(KEYS_COLUMN, KEYS_CHARS) : std::string();
  std::string keys(blank_trimmed(field));
  // A blank cell becomes one space, so a stored count is at least 1 and an empty result is left to
  // mean no keystrokes available.
  if (keys.empty()) return " ";
  // For example, |a and |A both become character 1, and |M becomes 13.
  if (keys.size() >= 2 && keys[0] == '|' && std::isalpha(static_cast<unsigned char>(keys[1])))
    keys.replace(0, 2, 1, static_cast<char>(std::toupper(static_cast<unsigned char>(keys[1])) - 'A' + 1));
  std::replace(keys.begin(), keys.end(), '<', CARRIAGE_RETURN);
  return keys;
}

}  // namespace

void read_cell_list_file(std::int32_t (&position)[2], std::int32_t& status) {
  position[0] = position[1] = 0;
  // Set to failure first, so that each early return reports it; only the end of the load clears
  // it.
  status = 1;
  TabletCellTable& t = tablet_cell_table;
  t.page_in_memory = 1;
  t.cell_count = 0;
  page_buffer.fill(' ');
  if (!make_scratch_file()) return;

  std::string line;
  std::int32_t rows = 0, columns = 0;
  if (units::read_text(TABLET_UNIT, line) != 0) return;
  // Padding to 4 characters keeps both two-column fields within the line.
  line.resize(std::max<std::size_t>(line.size(), 4), ' ');
  if (units::read_integer_field(line.substr(0, 2), rows) != 0 ||
      units::read_integer_field(line.substr(2, 2), columns) != 0)
    return;
  for (int k = 0; k < 2; ++k)
    if (units::read_text(TABLET_UNIT, line) != 0) return;
  // A zero column count means a square grid.
  if (columns == 0) columns = rows;
  // A grid larger than the table, or a negative one, is refused.
  if (rows <= 0 || columns < 0 || rows * columns > TABLET_MOST_CELLS) return;
  t.rows = rows;
  t.columns = columns;
  const std::int32_t cells = rows * columns;

  std::int32_t file_position = 1;  // of the next byte, from 1
  std::int32_t pages_written = 0;
  for (std::int32_t cell = 1; cell <= cells; ++cell) {
    if (units::read_text(TABLET_UNIT, line) != 0) {
      // With 3 columns, a failure at cell 8 gives row (8 + 2) / 3 = 3 and column 8 - 2 * 3 = 2.
      position[0] = (cell + columns - 1) / columns;
      position[1] = cell - (position[0] - 1) * columns;
      return;
    }
    const std::string keys = cell_keys(line);
    const std::int32_t length = static_cast<std::int32_t>(keys.size());
    std::int32_t in_page = file_position - pages_written * TABLET_PAGE_BYTES;
    // A cell never straddles two pages, so a lookup needs just one. At position 500, 13 keystrokes
    // end on byte 512 and fit; 14 would move to position 513, leaving the tail of the page blank.
    if (in_page + length - 1 > TABLET_PAGE_BYTES) {
      if (!write_page()) return;
      ++pages_written;
      file_position = pages_written * TABLET_PAGE_BYTES + 1;
      ++t.page_in_memory;
      page_buffer.fill(' ');
      in_page = 1;
    }
    std::copy(keys.begin(), keys.end(), page_buffer.begin() + (in_page - 1));
    t.cells[cell - 1] = {file_position, length};
    t.cell_count = cell;
    file_position += length;
  }
  if (!write_page()) return;
  rewind_binary_file(scratch_descriptor);
  status = 0;
}

std::string tablet_cell_keys(std::int32_t n) {
  const TabletCellTable& t = tablet_cell_table;
  if (n < 1 || n > t.cell_count || scratch_descriptor < 0) return {};
  const TabletCell& c = t.cells[n - 1];
  // Position 512 is on page 1 and 513 on page 2.
  const std::int32_t page = (c.position - 1) / TABLET_PAGE_BYTES + 1;
  if (page != tablet_cell_table.page_in_memory) {
    seek_file_position(scratch_descriptor, (page - 1) * TABLET_PAGE_BYTES + 1);
    std::int32_t read = 0;
    read_file_bytes_at_record(scratch_descriptor, 0, page_buffer.data(), TABLET_PAGE_BYTES, read);
    if (read != TABLET_PAGE_BYTES) {
      // The buffer may be partly overwritten, so page 0, which matches no cell, forces the next
      // lookup to read again.
      tablet_cell_table.page_in_memory = 0;
      return {};
    }
    tablet_cell_table.page_in_memory = page;
  }
  const std::int32_t in_page = c.position - (page - 1) * TABLET_PAGE_BYTES;
  return std::string(page_buffer.data() + in_page - 1, static_cast<std::size_t>(c.count));
}
