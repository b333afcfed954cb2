// The bulk-data command (link 199): writes the drawing, or a selection of
// it, to a bulk-data file, or reads one into the drawing. Its steps run on
// the file commands' step machine, entered again after the file listing's
// pick and the selection.
//
// Sections: decisions; words; the file name; opening; the output; the
// command.
#include "exchange/other/bulk/blk_command.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/small_routines.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_fit.h"
#include "engine/window/plot_printing.h"
#include "engine/window/translator_dialogs.h"
#include "exchange/other/bulk/blk_reader.h"
#include "exchange/other/bulk/blk_records.h"
#include "exchange/other/other_links.h"
#include "output/file_command.h"
#include "output/output_option_paths.h"
#include "output/page_output_steps.h"
#include "platform/units/units.h"

// ---- Decisions ----

std::optional<std::string> blk_file_name(std::string_view typed) { return output_file_name(typed, ".blk"); }

BlkDialogChoice blk_dialog_choice(std::int32_t result) { return {result & 3, (result >> 2) & 7}; }

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_NAME = 2,
  STEP_AFTER_FIT = 3,
  STEP_ENTITIES = 4,
  STEP_SELECTED = 5,
  STEP_PICKED = 6,  // a name picked in the listing of bulk-data files comes back here
  STEP_DECIMALS = 7,
  STEP_OVERWRITE = 8,
};

constexpr std::int32_t BLK_LISTING = 10;  // list_files_of_kind: bulk-data files
constexpr std::int32_t BLK_FILE_PROMPT = 27;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t NAME_FIELD = 256;
constexpr std::int32_t PICKED_AT = 2;  // the selection's ids follow entry 2 of the id list
constexpr std::int32_t MOST_PICKED = 1023;
constexpr std::int32_t SELECT_BY_MENU = 8;
constexpr float NO_CLIP = 1e30f;
constexpr float PEN_SIZE = 0.01f;

void close_unit() { (void)units::close_unit(BLK_UNIT); }

class BlkCommand final : public FileCommand {
 public:
  BlkCommand() : FileCommand({STEP_OVERWRITE, STEP_NAME, STEP_OVERWRITE, STEP_PICKED}) {}

 private:
  // What the command keeps across its re-entries; `file` holds the file
  // written while it is open.
  struct Words {
    bool running = false;  // from the name's question until the command ends
    bool reading = false;
    std::string name;
    bool exists = false;
    std::int32_t dialog_result = 0;
    bool screen_select = false;
    std::vector<std::int32_t> picked;
    float kept_plot_scale = 0.0f;
  };
  Words blk_;

  std::int32_t entry_step(std::int32_t step) override {
    if (step == STEP_START || step < STEP_START || step > STEP_OVERWRITE || !blk_.running) {
      file.close(close_unit);
      file = OutputFile{};
      blk_ = Words{};
      blk_.reading = CMDSTA.sub_item == 1;
      blk_.running = true;
      return STEP_NAME;
    }
    // The steps of the output need the file the run opened.
    if ((step == STEP_ENTITIES || step == STEP_SELECTED || step == STEP_DECIMALS) && !file.open) return ROAD_LEAVE;
    if (step == STEP_AFTER_FIT) return ROAD_LEAVE;
    return step;
  }

  // ---- The file name ----

  std::int32_t name_taken(std::string name) override {
    blk_.name = std::move(name);
    blk_.exists = units::inquire_file(blk_.name).exists;
    return blk_.reading ? ROAD_OPEN : STEP_OVERWRITE;
  }

  // A keyed or picked name through the name rule (which also makes control
  // characters '_'); a name too long is told unless an ending key asks for
  // the name again.
  std::int32_t keyed_name(std::string_view typed) {
    const std::optional<std::string> name = blk_file_name(typed);
    if (name) return name_taken(*name);
    if (CMDSTA.key_status > 0) return STEP_NAME;
    show_message_and_wait("ERROR - Invalid Character Range");
    return ROAD_LEAVE;
  }

  std::int32_t ask_name_in_dialog() {
    if (blk_.reading) {
      // The path the frame's Import chose, taken once; without one (or with
      // a file of another kind) the chooser asks.
      std::array<char, NAME_FIELD> buffer;
      const std::int32_t n = get_chosen_bulk_path(buffer);
      std::string path(buffer.data(), static_cast<std::size_t>(std::max(n, 0)));
      if (ends_in_extension(path, ".blk")) {
        chosen_file_path.clear();
      } else if (!choose_bulk_data_input_file(path)) {
        return ROAD_LEAVE;
      }
      blk_.name = path;
      blk_.exists = true;
      return ROAD_OPEN;
    }
    std::string name;
    const std::int32_t result = run_bulk_data_dialog(name);
    CMDSTA.gui_item = blk_.dialog_result = result;
    if (result == 0) return ROAD_LEAVE;
    blk_.name = name;
    blk_.exists = false;  // the dialog's chooser asked before overwriting
    return ROAD_OPEN;
  }

  std::int32_t ask_name_in_chooser() {
    std::string path;
    const bool chosen = blk_.reading ? choose_bulk_data_input_file(path) : choose_bulk_data_file(path);
    if (!chosen) return ROAD_LEAVE;
    path.erase(path.find_last_not_of(' ') + 1);
    blk_.name = path;
    blk_.exists = units::inquire_file(path).exists;
    return ROAD_OPEN;
  }

  // The name to write or to read, asked as "Key In File Name".
  std::int32_t ask_name() override {
    if (ICNTL.dialog_mode == 1) return ask_name_in_dialog();
    if (ICNTL.file_choosers != 0) return ask_name_in_chooser();
    for (;;) {
      const std::string typed = ask_keyed_file_name(BLK_FILE_PROMPT, BLK_LISTING);
      if (typed.empty()) return ROAD_LEAVE;
      const std::int32_t next = keyed_name(typed);
      if (next != STEP_NAME) return next;
    }
  }

  std::int32_t picked_name() override { return keyed_name(picked_file_name(BLK_FILE_PROMPT)); }

  std::int32_t existing_file() override {
    return !blk_.exists || existing_file_may_be_overwritten() ? ROAD_OPEN : STEP_NAME;
  }

  // ---- Opening ----

  bool name_again_after_failure() const override { return CMDSTA.key_status > 0; }

  std::int32_t read_file() {
    units::OpenSpec spec;
    spec.file = blk_.name;
    spec.status = units::Status::Old;
    spec.read_only = true;
    if (!blk_.exists || units::open_unit(BLK_UNIT, spec) != 0) return cannot_open();
    std::int32_t lines = 0;
    count_text_file_lines(blk_.name, lines);
    CMDSTA.step = STEP_AFTER_FIT;
    const std::int32_t before = entities_made_so_far();
    read_blk_file(BLK_UNIT, lines);
    close_unit();
    fit_views_after_import();
    report_import("Bulk Data", before);
    return ROAD_LEAVE;
  }

  std::int32_t open_file() override {
    if (blk_.reading) return read_file();
    file.take(blk_.name);
    units::OpenSpec spec;
    spec.file = blk_.name;
    spec.status = units::Status::Replace;
    if (blk_.name.empty() || units::open_unit(BLK_UNIT, spec) != 0) return cannot_open();
    file.opened();
    return STEP_ENTITIES;
  }

  void close_file() override { file.close(close_unit); }

  // ---- The output ----

  std::int32_t ask_entities() {
    if (ICNTL.dialog_mode == 1) {
      blk_.screen_select = blk_dialog_choice(blk_.dialog_result).entities == 1;
    } else {
      static Prompt36 title("Entities To Output");
      static OptionList<80> options(2, "Screen Select*All Displayed*");
      const Answer a = ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 5, 0, 0});
      if (a == Answer::BACK) return back_to_name();
      if (a == Answer::DONE || (CMDSTA.reply != 1 && CMDSTA.reply != 2)) return ROAD_LEAVE;
      blk_.screen_select = CMDSTA.reply == 1;
    }
    if (!blk_.screen_select) return STEP_DECIMALS;
    eg02(1);
    CMDSTA.step = STEP_SELECTED;
    ig10(MOST_PICKED, SELECT_BY_MENU, PICKED_AT, 1);
  }

  std::int32_t after_selection() {
    if (CMDSTA.key_status == 0) return STEP_ENTITIES;
    if (CMDSTA.key_status > 0 || CMDSTA.reply < 1) return ROAD_LEAVE;
    const std::int32_t n = std::min(CMDSTA.reply, MOST_PICKED);
    blk_.picked.clear();
    for (std::int32_t k = 1; k <= n; ++k) blk_.picked.push_back(listed_id(PICKED_AT, k));
    IBCOM.words[1] = n;
    return STEP_DECIMALS;
  }

  // The plot words of device 8: no scale, no offset, no clipping.
  void set_up_output() {
    CMDSTA.output_target = 2;
    CMDSTA.window_clip_state = 1;
    float* r = CONREAL.real_params;
    r[0] = 1.0f;
    r[1] = r[2] = 0.0f;
    r[29] = r[30] = -NO_CLIP;
    r[33] = r[34] = NO_CLIP;
    output_pen_widths[0] = output_pen_widths[1] = PEN_SIZE;
    SYSMOD.device = DEVICE_BULK_DATA;
    blk_.kept_plot_scale = CMDSTA.last_plot_scale;
    CMDSTA.last_plot_scale = 1.0f;
  }

  std::int32_t ask_decimals() {
    std::int32_t decimals = 0;
    if (ICNTL.dialog_mode == 1) {
      decimals = blk_dialog_choice(blk_.dialog_result).decimals;
    } else {
      static Prompt36 title("Data Field Format");
      static OptionList<80> options(6, " F12.1* F12.2* F12.3* F12.4* F12.5* F12.6*");
      const Answer a = ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 5, 1, 0});
      if (a == Answer::BACK) return STEP_ENTITIES;
      if (a == Answer::DONE) return ROAD_LEAVE;
      decimals = CMDSTA.reply;
    }
    if (decimals < 1 || decimals > 6) return ROAD_LEAVE;
    IBCOM.words[0] = decimals;
    set_up_output();
    file.started = true;
    blk_writer_state.write_errors = blk_writer_state.too_wide = 0;
    write_blk_file(!blk_.screen_select, blk_.picked);
    // The last records reach the disk when the unit is closed.
    if (units::close_unit(BLK_UNIT) != 0) ++blk_writer_state.write_errors;
    file.open = false;
    if (blk_writer_state.write_errors != 0) {
      // A file cut short by a full disk is not kept.
      delete_named_file(blk_.name);
      show_message_and_wait("Error Writing Bulk Data File");
    } else {
      report_file_written("Bulk Data", blk_.name);
      if (blk_writer_state.too_wide != 0)
        show_message_and_wait("Values Too Wide For Fields: " + std::to_string(blk_writer_state.too_wide));
    }
    return ROAD_LEAVE;
  }

  // Leaving clears the question line, not the message line, and puts the
  // output words back.
  void leave() override {
    close_file();
    close_unit();
    if (SYSMOD.device == DEVICE_BULK_DATA) CMDSTA.last_plot_scale = blk_.kept_plot_scale;
    blk_.running = false;
    blk_.picked.clear();
    CMDSTA.step = STEP_START;
    ig08(CLEAR_QUESTION_LINE);
    CMDSTA.output_target = 1;
    SYSMOD.device = 0;
    eg01();
  }

  std::int32_t command_step(std::int32_t step, bool) override {
    switch (step) {
      case STEP_ENTITIES: return ask_entities();
      case STEP_SELECTED: return after_selection();
      case STEP_DECIMALS: return ask_decimals();
      default: return ROAD_LEAVE;
    }
  }
};

BlkCommand command;

}  // namespace

// ---- The command ----

void run_blk_file_command() { command.run(); }
