// Deleting a drawing file after asking.
#include "engine/files/drawing_delete.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/drawing_lookup.h"
#include "engine/files/drawing_names.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {

constexpr int DELETE_UNIT = 12;
constexpr std::size_t LOOKUP_FIELD_CHARS = 41;

bool answered_yes(std::string_view question) {
  Prompt36 prompt(question);
  ig04(prompt);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}

// With long drawing names the file whose header carries the name; the
// built name when no such file is found.
std::string looked_up_file(const std::string& file) {
  if (ICNTL.long_drawing_names == 0 || file.size() > LOOKUP_FIELD_CHARS) return file;
  std::array<char, LOOKUP_FIELD_CHARS> field;
  field.fill(' ');
  std::copy(file.begin(), file.end(), field.begin());
  std::int32_t status = 1;
  list_drawing_files(field, status);
  if (status != 0) return file;
  return std::string(trimmed_field(std::string_view(field.data(), field.size())));
}

bool file_exists(const std::string& file) { return check_file_access(file, ACCESS_EXISTS) == 0; }

// Removes the file through a unit of its own; false when it is still there.
bool delete_file(const std::string& file) {
  (void)units::close_unit(DELETE_UNIT);  // a unit left open before; the open below decides
  units::OpenSpec spec;
  spec.file = file;
  spec.status = units::Status::Old;
  spec.form = units::Form::Unformatted;
  // Whether the file went is what the existence test below tells.
  if (units::open_unit(DELETE_UNIT, spec) == 0) (void)units::close_unit(DELETE_UNIT, true);
  return !file_exists(file);
}

// The first record of the file, zero when it cannot be read.
void read_first_record(const std::string& file, DirectoryEntry& record) {
  record.fill(0);
  std::int32_t status = 0, read = 0, closed = 0;
  open_second_drawing_file(file, status);
  if (status != 0) return;
  read_second_drawing_record(record, DIRECTORY_ENTRY_WORDS, read);
  close_second_drawing_file(closed);
  if (read != 0) record.fill(0);
}

void show_outcome(std::string_view outcome) {
  const std::string text = std::string(CONWRK.name_field, sizeof CONWRK.name_field) + "/Sheet " +
                           std::to_string(CONWRK.name_sheet) + "  " + std::string(outcome);
  ig06(static_cast<std::int32_t>(text.size()), 2, text);
}

}  // namespace

void pfm07(DirectoryEntry& record) {
  CMDSTA.redraw_request = 1;
  const std::string file = looked_up_file(
      drawing_file_name("", std::string_view(CONWRK.name_field, sizeof CONWRK.name_field), CONWRK.name_sheet));

  std::string_view outcome;
  std::int32_t state = FILE_STATE_NOT_READABLE;
  if (!file_exists(file)) {
    outcome = DELETE_NOT_FOUND;
  } else if (check_file_access_state(file, state); drawing_file_open_here(file) || state != FILE_STATE_OPEN) {
    outcome = DELETE_IN_USE;
  } else {
    read_first_record(file, record);
    const bool go = answered_yes("Delete?") &&
                    (record[entry_word::released - 1] == 0 || answered_yes("Drawing Released, Delete Anyway?"));
    if (go) {
      outcome = delete_file(file) ? DELETE_DONE : DELETE_IN_USE;
      if (page_count(HEADER_KIND) >= 1) eu05(HEADER_KIND, make_id(1, 0));
    }
  }
  if (!outcome.empty()) show_outcome(outcome);
  CMDSTA.redraw_request = 0;
  ig08(CLEAR_MESSAGE_LINE);
}
