// The MOSS interface command (link 26): write the drawing as a GENIO file,
// or read a Picard, GENIO or MOSS graphics file into it. A step machine on
// CMDSTA.step: the operation's menu, the file's name (keyed, picked in the
// file listing, or chosen in the dialog mode), the overwrite question, the
// model name and scale factor of a GENIO file, then the writer or reader on
// the MOSS unit and the views fitted after a read.
//
// Sections: decisions; words; the file's name; opening; the GENIO file's
// values; the command.
#include "exchange/other/moss/moss_command.h"

#include <algorithm>
#include <array>

#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/small_routines.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/window/plot_printing.h"
#include "engine/window/translator_dialogs.h"
#include "exchange/other/moss/genio_reader.h"
#include "exchange/other/moss/genio_writer.h"
#include "exchange/other/moss/picard_reader.h"
#include "exchange/other/other_links.h"
#include "output/page_output_steps.h"
#include "platform/units/units.h"

// ---- Decisions ----

namespace {

struct OperationRow {
  std::string_view suffix;
  std::array<std::string_view, 3> kept;  // suffixes a name keeps (empty: none)
  std::int32_t listing;  // list_files_of_kind's kind
  std::int32_t context;  // SYSMOD.list_kind while the name is keyed
};

constexpr OperationRow OPERATIONS[4] = {
    {".gio", {".gio", "", ""}, 29, 65},
    {".mos", {".gio", ".mgf", ".mos"}, 28, 63},
    {".gio", {".gio", "", ""}, 29, 65},
    {".mgf", {".gio", ".mgf", ""}, 38, 83},
};

const OperationRow& row_of(std::int32_t operation) {
  return OPERATIONS[static_cast<std::size_t>(std::clamp(operation, 1, 4) - 1)];
}

bool ends_in(std::string_view name, std::string_view suffix) {
  if (suffix.empty() || name.size() <= suffix.size()) return false;
  std::string upper(suffix);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return name.ends_with(suffix) || name.ends_with(upper);
}

}  // namespace

std::optional<std::string> moss_file_name(std::string_view typed, std::int32_t operation) {
  if (typed.size() > MOSS_NAME_MOST) return std::nullopt;
  std::string name(typed);
  auto count = static_cast<std::int32_t>(name.size());
  replace_control_chars(name, count);
  const OperationRow& row = row_of(operation);
  for (const std::string_view kept : row.kept)
    if (ends_in(name, kept)) return name;
  return name + std::string(row.suffix);
}

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_MENU = 1,
  STEP_NAME = 2,
  STEP_MODEL = 3,
  STEP_SCALE = 4,  // also where the entry error of a scale not above 0 comes back
  STEP_PICARD_READ = 6,  // the Picard reader's return to the menu comes back here
  STEP_WRITE = 7,
  STEP_PICKED = 8,  // a name picked in the file listing comes back here
  STEP_OVERWRITE = 10,
  ROAD_OPEN_WRITE = 101,
  ROAD_OPEN_READ = 102,
  ROAD_READ = 103,
  ROAD_LEAVE = 104,
};

constexpr std::int32_t NAME_MOST_TYPED = 97;
constexpr std::int32_t NAME_FIELD = 100;
constexpr std::int32_t MODEL_FIELD = 20;
constexpr std::int32_t SCALE_FORM = 76;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t LINES_NOT_COUNTED = 99999999;

// What the command keeps across its re-entries.
struct CommandWords {
  bool running = false;  // from the operation's answer until the command ends
  std::int32_t operation = MOSS_WRITE_GENIO;
  std::string name;
  std::int32_t lines = LINES_NOT_COUNTED;
  std::string model;
  bool from_dialog = false;  // the dialog gave the name, the model and the scale
  OutputFile file;  // the GENIO file being written
};
CommandWords moss;

void close_output() {
  moss.file.close([] { (void)units::close_unit(MOSS_UNIT); });
}

// ---- The file's name ----

std::int32_t ask_operation() {
  static Prompt36 title("MOSS Interface");
  static OptionList<120> options(
      4, "Create A MOSS GENIO File*Read A MOSS Picard File*Read A MOSS GENIO File*Read A MOSS Graphics File*");
  load_menu_file(7, 17, 0, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < MOSS_WRITE_GENIO || CMDSTA.reply > MOSS_READ_GRAPHICS) return ROAD_LEAVE;
  moss.operation = CMDSTA.reply;
  moss.running = true;
  return STEP_NAME;
}

// A keyed or picked name through the name rule; a name too long is told.
std::int32_t keyed_name(std::string_view typed) {
  const std::optional<std::string> name = moss_file_name(typed, moss.operation);
  if (!name) {
    show_message_and_wait("ERROR - Invalid Character Range");
    return CMDSTA.key_status > 0 ? STEP_NAME : ROAD_LEAVE;
  }
  close_output();
  moss.name = *name;
  moss.from_dialog = false;
  return moss.operation == MOSS_WRITE_GENIO ? STEP_OVERWRITE : ROAD_OPEN_READ;
}

std::string chosen_path(std::string path) {
  path.erase(path.find_last_not_of(' ') + 1);
  return path;
}

// The file File > Import chose for this operation, taken once: false (and
// `path` as it was) when the chosen path names a file of another kind.
bool take_imported_path(std::string& path, std::string_view extension) {
  std::string chosen;
  get_chosen_genio_path(chosen);
  chosen = chosen_path(chosen);
  if (!ends_in_extension(chosen, extension)) return false;
  chosen_file_path.clear();
  path = chosen;
  return true;
}

// The dialog mode's dialog or chooser; nothing after a Cancel.
std::optional<std::int32_t> ask_name_in_dialog() {
  std::string path;
  switch (moss.operation) {
    case MOSS_WRITE_GENIO: {
      std::string model;
      if (run_genio_output_dialog(path, model) == 0) return std::nullopt;
      moss.model = model;
      moss.from_dialog = true;
      moss.name = chosen_path(path);
      return ROAD_OPEN_WRITE;
    }
    case MOSS_READ_PICARD:
      if (!take_imported_path(path, ".mos") && !choose_picard_file(path)) return std::nullopt;
      break;
    case MOSS_READ_GENIO:
      if (!take_imported_path(path, ".gio") && !choose_genio_input_file(path)) return std::nullopt;
      break;
    default:
      if (!take_imported_path(path, ".mgf") && !choose_moss_graphics_file(path)) return std::nullopt;
      break;
  }
  moss.name = chosen_path(path);
  return ROAD_OPEN_READ;
}

std::int32_t ask_name() {
  if (ICNTL.dialog_mode == 1) {
    if (const std::optional<std::int32_t> next = ask_name_in_dialog()) return *next;
  }
  const OperationRow& row = row_of(moss.operation);
  const bool writing = moss.operation == MOSS_WRITE_GENIO;
  for (;;) {
    if (writing) show_message(open_drawing_name());
    std::array<char, NAME_FIELD> buffer;
    buffer.fill(' ');
    Prompt36 question(writing ? "Press ENTER Or Enter New File Name" : "Key In File Name");
    // While the name is asked, a name picked in the operation's listing answers it.
    if (SYSMOD.list_kind == -row.context) SYSMOD.list_kind = row.context;
    ig05a(question, NAME_MOST_TYPED, buffer);
    for (const OperationRow& r : OPERATIONS)
      if (SYSMOD.list_kind == r.context) SYSMOD.list_kind = -r.context;
    if (writing) ig08(CLEAR_MESSAGE_LINE);
    if (CMDSTA.key_status == 0) return STEP_MENU;
    const auto typed = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, NAME_MOST_TYPED));
    if (typed == 0 && CMDSTA.key_status > 0) {
      CMDSTA.step = STEP_PICKED;
      std::int32_t kind = row.listing;
      list_files_of_kind(kind);
      CMDSTA.step = STEP_NAME;
      continue;
    }
    if (typed == 0) return writing ? keyed_name(open_drawing_name()) : ROAD_LEAVE;
    return keyed_name(std::string_view(buffer.data(), typed));
  }
}

std::int32_t picked_name() {
  const std::int32_t context = row_of(moss.operation).context;
  if (SYSMOD.list_kind == context) SYSMOD.list_kind = -context;
  const auto n =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
  return keyed_name(std::string_view(CONWRK.name_field, n));
}

// ---- Opening ----

std::int32_t cannot_open() {
  show_message_and_wait("File Cannot Be Opened");
  return CMDSTA.key_status == 0 ? STEP_NAME : ROAD_LEAVE;
}

// An existing file may be written over only as the overwrite setting says;
// it is then deleted before it is written anew.
std::int32_t overwrite() {
  if (!moss.file.take(moss.name)) return ROAD_OPEN_WRITE;
  if (!overwrite_allowed(moss.name, false)) return STEP_NAME;
  units::OpenSpec spec;
  spec.file = moss.name;
  if (units::open_unit(MOSS_UNIT, spec) == 0) (void)units::close_unit(MOSS_UNIT, true);
  return ROAD_OPEN_WRITE;
}

std::int32_t open_for_writing() {
  close_output();
  (void)moss.file.take(moss.name);
  units::OpenSpec spec;
  spec.file = moss.name;
  spec.status = units::Status::Unknown;
  if (moss.name.empty() || units::open_unit(MOSS_UNIT, spec) != 0) return cannot_open();
  moss.file.opened();
  return moss.from_dialog ? STEP_WRITE : STEP_MODEL;
}

std::int32_t open_for_reading() {
  moss.lines = LINES_NOT_COUNTED;
  if (moss.name.empty() || check_file_access(moss.name, ACCESS_EXISTS) != 0) return cannot_open();
  std::int32_t lines = -1;
  count_text_file_lines(moss.name, lines);
  if (lines >= 0) moss.lines = lines;
  units::OpenSpec spec;
  spec.file = moss.name;
  spec.status = units::Status::Old;
  spec.read_only = true;
  if (units::open_unit(MOSS_UNIT, spec) != 0) return cannot_open();
  return ROAD_READ;
}

std::int32_t read_file() {
  const std::int32_t before = entities_made_so_far();
  switch (moss.operation) {
    case MOSS_READ_PICARD:
      read_picard_file(moss.lines);  // ends the command through the menu's return
      return ROAD_LEAVE;
    case MOSS_READ_GENIO:
      MACSTA.journal_suspend = 1;
      read_genio_file(moss.lines);
      break;
    default:
      MACSTA.journal_suspend = 1;
      read_moss_graphics_file(moss.lines);
      (void)units::close_unit(MOSS_UNIT);
      break;
  }
  MACSTA.journal_suspend = 0;
  fit_views_after_import();
  report_import(moss.operation == MOSS_READ_GENIO ? "GENIO" : "MOSS Graphics", before);
  return ROAD_LEAVE;
}

// ---- The GENIO file's values ----

std::int32_t ask_model() {
  std::array<char, MODEL_FIELD> buffer;
  buffer.fill(' ');
  Prompt36 question("Key In Model File Name");
  ig05a(question, MODEL_FIELD, buffer);
  if (CMDSTA.key_status == 0) {
    close_output();
    return STEP_NAME;
  }
  const auto typed = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, MODEL_FIELD));
  if (typed == 0 && CMDSTA.key_status > 0) return ROAD_LEAVE;
  moss.model.assign(buffer.data(), typed);
  return STEP_SCALE;
}

std::int32_t ask_scale() {
  const float offered[1] = {1.0f};
  float scale[1] = {1.0f};
  key_in_numbered_form(SCALE_FORM, FORM_MODE_EDIT, nullptr, offered, nullptr, scale);
  if (CMDSTA.key_status == 0) return STEP_MODEL;
  if (!(scale[0] > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  CMDSTA.last_plot_scale = scale[0];
  return STEP_WRITE;
}

std::int32_t write_file() {
  write_genio_header(moss.model);
  moss.file.started = true;
  write_genio_file();
  moss.file.open = false;
  report_file_written("GENIO", moss.name);
  return ROAD_LEAVE;
}

std::int32_t step_of_entry() {
  const std::int32_t step = CMDSTA.step;
  if (!moss.running || step < STEP_NAME || step > STEP_OVERWRITE) return STEP_MENU;
  // The steps of a GENIO file's values need the file the run opened.
  if ((step == STEP_MODEL || step == STEP_SCALE || step == STEP_WRITE) && !moss.file.open) return STEP_MENU;
  switch (step) {
    case STEP_PICKED: return picked_name();
    case STEP_NAME:
    case STEP_MODEL:
    case STEP_SCALE:
    case STEP_WRITE:
    case STEP_OVERWRITE: return step;
    default: return ROAD_LEAVE;  // after a read's fit of the views
  }
}

}  // namespace

// ---- The command ----

void run_moss_command() {
  std::int32_t step = step_of_entry();
  for (;;) {
    if (step <= STEP_OVERWRITE) CMDSTA.step = step;
    switch (step) {
      case STEP_MENU: step = ask_operation(); break;
      case STEP_NAME: step = ask_name(); break;
      case STEP_OVERWRITE: step = overwrite(); break;
      case ROAD_OPEN_WRITE: step = open_for_writing(); break;
      case ROAD_OPEN_READ: step = open_for_reading(); break;
      case ROAD_READ: step = read_file(); break;
      case STEP_MODEL: step = moss.from_dialog ? STEP_WRITE : ask_model(); break;
      case STEP_SCALE: step = ask_scale(); break;
      case STEP_WRITE: step = write_file(); break;
      default:
        // The GENIO file left at its model name or scale factor is closed.
        close_output();
        ig08(CLEAR_MESSAGE_LINE);
        moss.running = false;
        moss.from_dialog = false;
        CMDSTA.step = STEP_MENU;
        return;
    }
  }
}
