// Finding a drawing file of the current folder by the drawing name and sheet
// recorded in its header, for drawings whose file names do not tell them.
#include "engine/exec/drawing_lookup.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/exec/byte_files.h"
#include "engine/exec/text_utils.h"
#include "engine/files/drawing_list.h"
#include "engine/files/drawing_names.h"
#include "engine/store/directory_listing.h"
#include "engine/store/drawing_file.h"
#include "engine/store/file_utilities.h"

namespace {

constexpr std::size_t EXTENSION_CHARS = 4;  // ".dwg"
constexpr std::int32_t IDENTITY_NAME_CHARS = 28;

// The name and sheet a drawing's header records ("name" or "name_sheet"),
// empty when the header carries no recorded name.
std::string recorded_name(const DrawingRecords& r) {
  if (r.header[0] != HEADER_MARK) return {};
  if (r.header[header_word::identity_mark - 1] != char_word("INIT")) return {};
  // The length word comes from the file: keep it inside the name words.
  const std::int32_t length = std::clamp(r.header[header_word::identity_length - 1], 0, IDENTITY_NAME_CHARS);
  std::string name(static_cast<std::size_t>(length), ' ');
  std::memcpy(name.data(), &r.header[header_word::identity_name - 1], name.size());
  char sheet_chars[4];
  std::memcpy(sheet_chars, &r.header[header_word::identity_sheet - 1], sizeof sheet_chars);
  const std::string_view sheet = blank_trimmed(std::string_view(sheet_chars, sizeof sheet_chars));
  if (!sheet.empty() && sheet[0] != '0' && sheet[0] != '\0')
    name += "_" + std::string(sheet.substr(0, sheet.find('\0')));
  return name;
}

// The records of a listed file; false when the file is not to be read.
bool records_of(const std::string& file, DrawingRecords& r) {
  std::int32_t state = 0;
  check_file_access_state(file, state);
  if (state == FILE_STATE_NOT_READABLE) {
    // Only the drawing being edited may be unreadable here: it is read again
    // through its own open file.
    return drawing_file_open_here(file) && read_open_drawing_records(r);
  }
  read_drawing_records(file, r);
  return true;
}

}  // namespace

void list_drawing_files(std::span<char, 41> name, std::int32_t& status) {
  status = 1;
  const std::string_view field(name.data(), name.size());
  const std::size_t end = field.find_last_not_of(' ');
  const std::size_t wanted_length =
      end == std::string_view::npos || end + 1 < EXTENSION_CHARS ? 0 : end + 1 - EXTENSION_CHARS;

  std::array<char, 260> scratch{};
  std::int32_t scratch_length = 0;
  make_temp_file_name(scratch, scratch_length);
  const std::string listing(trimmed_field(std::string_view(scratch.data(), scratch.size())));
  if (listing.empty()) return;
  if (list_directory_to_file(listing, "*.dwg", LIST_NAMES) != 0) {
    delete_named_file(listing);
    return;
  }
  for (const std::string& file : read_listing(listing)) {
    DrawingRecords r;
    if (file.empty() || file.size() > name.size() || !records_of(file, r)) continue;
    fix_record_byte_order(r, true);
    std::string recorded = recorded_name(r);
    if (recorded.empty()) continue;
    const std::size_t n = std::max(recorded.size(), wanted_length);
    std::string wanted(field.substr(0, std::min(n, field.size())));
    wanted.resize(n, ' ');
    recorded.resize(n, ' ');
    if (recorded != wanted) continue;
    std::fill(name.begin(), name.end(), ' ');
    std::copy(file.begin(), file.end(), name.begin());
    status = 0;
    break;
  }
  delete_named_file(listing);
}
