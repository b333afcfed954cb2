// The MOSS interface command (link 26): write the drawing as a GENIO file,
// or read a Picard, GENIO or MOSS graphics file into it. Its steps run on the
// file commands' step machine: the operation's menu, the file's name (keyed,
// picked in the file listing, or chosen in the dialog mode), the overwrite
// question, the model name and scale factor of a GENIO file, then the writer
// or reader on the MOSS unit and the views fitted after a read.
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
#include "output/file_command.h"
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
  ROAD_OPEN_READ = FIRST_COMMAND_ROAD,  // the file to read opened
  ROAD_READ,  // the file read into the drawing
};

constexpr std::int32_t NAME_MOST_TYPED = 97;
constexpr std::int32_t NAME_FIELD = 100;
constexpr std::int32_t MODEL_FIELD = 20;
constexpr std::int32_t SCALE_FORM = 76;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t LINES_NOT_COUNTED = 99999999;

// What the command keeps across its re-entries; `file` is the GENIO file
// being written.
struct CommandWords {
  bool running = false;  // from the operation's answer until the command ends
  std::int32_t operation = MOSS_WRITE_GENIO;
  std::string name;
  std::int32_t lines = LINES_NOT_COUNTED;
  std::string model;
  bool from_dialog = false;  // the dialog gave the name, the model and the scale
};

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

class MossCommand final : public FileCommand {
 public:
  MossCommand() : FileCommand({STEP_OVERWRITE, STEP_NAME, STEP_OVERWRITE, STEP_PICKED}) {}

 private:
  CommandWords moss_;

  std::int32_t entry_step(std::int32_t step) override {
    if (!moss_.running || step < STEP_NAME || step > STEP_OVERWRITE) return STEP_MENU;
    // The steps of a GENIO file's values need the file the run opened.
    if ((step == STEP_MODEL || step == STEP_SCALE || step == STEP_WRITE) && !file.open) return STEP_MENU;
    switch (step) {
      case STEP_PICKED:
      case STEP_NAME:
      case STEP_MODEL:
      case STEP_SCALE:
      case STEP_WRITE:
      case STEP_OVERWRITE: return step;
      default: return ROAD_LEAVE;  // after a read's fit of the views
    }
  }

  // ---- The file's name ----

  std::int32_t ask_operation() {
    static Prompt36 title("MOSS Interface");
    static OptionList<120> options(
        4, "Create A MOSS GENIO File*Read A MOSS Picard File*Read A MOSS GENIO File*Read A MOSS Graphics File*");
    if (ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 17, 0, 0}) != Answer::GIVEN ||
        CMDSTA.reply < MOSS_WRITE_GENIO || CMDSTA.reply > MOSS_READ_GRAPHICS)
      return ROAD_LEAVE;
    moss_.operation = CMDSTA.reply;
    moss_.running = true;
    return STEP_NAME;
  }

  // A keyed or picked name through the name rule; a name too long is told.
  std::int32_t keyed_name(std::string_view typed) {
    const std::optional<std::string> name = moss_file_name(typed, moss_.operation);
    if (!name) {
      show_message_and_wait("ERROR - Invalid Character Range");
      return CMDSTA.key_status > 0 ? STEP_NAME : ROAD_LEAVE;
    }
    close_file();
    moss_.name = *name;
    moss_.from_dialog = false;
    return moss_.operation == MOSS_WRITE_GENIO ? STEP_OVERWRITE : ROAD_OPEN_READ;
  }

  // The dialog mode's dialog or chooser; nothing after a Cancel.
  std::optional<std::int32_t> ask_name_in_dialog() {
    std::string path;
    switch (moss_.operation) {
      case MOSS_WRITE_GENIO: {
        std::string model;
        if (run_genio_output_dialog(path, model) == 0) return std::nullopt;
        moss_.model = model;
        moss_.from_dialog = true;
        moss_.name = chosen_path(path);
        return ROAD_OPEN;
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
    moss_.name = chosen_path(path);
    return ROAD_OPEN_READ;
  }

  std::int32_t ask_name() override {
    if (ICNTL.dialog_mode == 1) {
      if (const std::optional<std::int32_t> next = ask_name_in_dialog()) return *next;
    }
    const OperationRow& row = row_of(moss_.operation);
    const bool writing = moss_.operation == MOSS_WRITE_GENIO;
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

  std::int32_t picked_name() override {
    const std::int32_t context = row_of(moss_.operation).context;
    if (SYSMOD.list_kind == context) SYSMOD.list_kind = -context;
    const auto n =
        static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
    return keyed_name(std::string_view(CONWRK.name_field, n));
  }

  // ---- Opening ----

  // An existing file may be written over only as the overwrite setting says;
  // it is then deleted before it is written anew.
  std::int32_t existing_file() override {
    if (!file.take(moss_.name)) return ROAD_OPEN;
    if (!overwrite_allowed(moss_.name, false)) return STEP_NAME;
    units::OpenSpec spec;
    spec.file = moss_.name;
    if (units::open_unit(MOSS_UNIT, spec) == 0) (void)units::close_unit(MOSS_UNIT, true);
    return ROAD_OPEN;
  }

  std::int32_t open_file() override {
    (void)file.take(moss_.name);
    units::OpenSpec spec;
    spec.file = moss_.name;
    spec.status = units::Status::Unknown;
    if (moss_.name.empty() || units::open_unit(MOSS_UNIT, spec) != 0) return cannot_open();
    file.opened();
    return moss_.from_dialog ? STEP_WRITE : STEP_MODEL;
  }

  std::int32_t open_for_reading() {
    moss_.lines = LINES_NOT_COUNTED;
    if (moss_.name.empty() || check_file_access(moss_.name, ACCESS_EXISTS) != 0) return cannot_open();
    std::int32_t lines = -1;
    count_text_file_lines(moss_.name, lines);
    if (lines >= 0) moss_.lines = lines;
    units::OpenSpec spec;
    spec.file = moss_.name;
    spec.status = units::Status::Old;
    spec.read_only = true;
    if (units::open_unit(MOSS_UNIT, spec) != 0) return cannot_open();
    return ROAD_READ;
  }

  std::int32_t read_file() {
    const std::int32_t before = entities_made_so_far();
    switch (moss_.operation) {
      case MOSS_READ_PICARD:
        read_picard_file(moss_.lines);  // ends the command through the menu's return
        return ROAD_LEAVE;
      case MOSS_READ_GENIO:
        MACSTA.journal_suspend = 1;
        read_genio_file(moss_.lines);
        break;
      default:
        MACSTA.journal_suspend = 1;
        read_moss_graphics_file(moss_.lines);
        (void)units::close_unit(MOSS_UNIT);
        break;
    }
    MACSTA.journal_suspend = 0;
    fit_views_after_import();
    report_import(moss_.operation == MOSS_READ_GENIO ? "GENIO" : "MOSS Graphics", before);
    return ROAD_LEAVE;
  }

  // ---- The GENIO file's values ----

  std::int32_t ask_model() {
    std::array<char, MODEL_FIELD> buffer;
    buffer.fill(' ');
    Prompt36 question("Key In Model File Name");
    ig05a(question, MODEL_FIELD, buffer);
    if (CMDSTA.key_status == 0) return back_to_name();
    const auto typed = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, MODEL_FIELD));
    if (typed == 0 && CMDSTA.key_status > 0) return ROAD_LEAVE;
    moss_.model.assign(buffer.data(), typed);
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
    write_genio_header(moss_.model);
    file.started = true;
    write_genio_file();
    file.open = false;
    report_file_written("GENIO", moss_.name);
    return ROAD_LEAVE;
  }

  // The previous-prompt key at "File Cannot Be Opened" asks the name again.
  bool name_again_after_failure() const override { return CMDSTA.key_status == 0; }
  void close_file() override {
    file.close([] { (void)units::close_unit(MOSS_UNIT); });
  }
  // The GENIO file left at its model name or scale factor is closed.
  void left() override {
    moss_.running = false;
    moss_.from_dialog = false;
  }

  std::int32_t command_step(std::int32_t step, bool) override {
    switch (step) {
      case STEP_MENU: return ask_operation();
      case ROAD_OPEN_READ: return open_for_reading();
      case ROAD_READ: return read_file();
      case STEP_MODEL: return moss_.from_dialog ? STEP_WRITE : ask_model();
      case STEP_SCALE: return ask_scale();
      case STEP_WRITE: return write_file();
      default: return ROAD_LEAVE;
    }
  }
};

MossCommand command;

}  // namespace

// ---- The command ----

void run_moss_command() { command.run(); }
