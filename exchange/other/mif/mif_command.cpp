// The MIF command (link 118): the file, the paper, the plot scale and
// offsets and the origin on the paper, then the display passes into the MIF
// writer, once per view of a layout, all in one file; or, with the text
// import switched on, a keyed file read back as notes and strings. Its steps
// run on the file commands' step machine, entered again after the listing,
// entry errors, a pick and the passes.
//
// Sections: decisions; words; name; paper, scale and origin; the run; the
// command.
#include "exchange/other/mif/mif_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/env_setting.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"
#include "exchange/other/mif/mif_text_import.h"
#include "exchange/other/mif/mif_writer.h"
#include "exchange/other/other_links.h"
#include "output/file_command.h"
#include "output/page_output_steps.h"
#include "platform/units/units.h"

// ---- Decisions ----

bool mif_text_import_setting(std::string_view value) {
  std::string start(value.substr(0, 4));
  std::transform(start.begin(), start.end(), start.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return start == "true";
}

bool mif_text_import_enabled() { return mif_text_import_setting(get_env_setting(MIF_TEXT_IMPORT_SETTING)); }

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_NAME = 2,
  STEP_PAPER = 3,
  STEP_SCALE = 4,
  STEP_ORIGIN = 5,
  STEP_CROSSHAIR = 6,
  STEP_KEYED_ORIGIN = 7,
  STEP_CHOSEN_POINT = 8,
  STEP_OUTPUT = OUTPUT_STEP,  // after the passes of a view (the shared run enters here)
  STEP_PICKED = 10,  // a name picked in the MIF file listing comes back here
  STEP_TAKEN = 11,  // a name taken: the text import, or the overwrite question
  STEP_IMPORTED = 12,  // the redraw after an import comes back here
};

constexpr std::int32_t MIF_FILE_KIND = 37;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t LIST_MIF_FILES = 15;
constexpr std::int32_t PAPER_FORM = 169;
constexpr std::int32_t SCALE_FORM = 170;
constexpr std::string_view TITLE = "Framemaker File Output";
constexpr std::string_view EXTENSION = ".mif";

constexpr OriginSteps ORIGIN_STEPS{STEP_CROSSHAIR, STEP_KEYED_ORIGIN, STEP_CHOSEN_POINT, ROAD_RUN};
// The list comes after the scale; an ending key at an origin step leaves; a
// crosshair origin cuts the window to the paper at once.
constexpr OriginQuestions ORIGIN{"Frame Origin", ORIGIN_STEPS, STEP_ORIGIN, STEP_SCALE, ROAD_LEAVE, true, true};

void close_mif_unit() {
  if (units::is_open(MIF_UNIT)) (void)units::close_unit(MIF_UNIT);
}

class MifCommand final : public FileCommand {
 public:
  MifCommand() : FileCommand({STEP_PICKED, STEP_NAME, STEP_TAKEN, STEP_PICKED, STEP_OUTPUT, &ORIGIN}) {}

 private:
  bool taken_ = false;  // a name is chosen and may be written
  bool running_ = false;  // between the begin and the end of the file
  float unit_factor_ = 1.0f;  // the metric factor for metric drawings

  std::int32_t entry_step(std::int32_t step) override {
    // A step another command left is no step of this one: the steps past the
    // name need the name taken, the output the file begun.
    if (step == STEP_IMPORTED) return ROAD_LEAVE;
    step = FileCommand::entry_step(step);
    if (step >= STEP_PAPER && step <= STEP_CHOSEN_POINT && !taken_) return STEP_START;
    if (step == STEP_OUTPUT && !running_) return STEP_START;
    return step;
  }

  // ---- Name ----

  std::int32_t ask_name() override {
    dialog_origin = 0;
    taken_ = false;
    return FileCommand::ask_name();
  }
  OutputNameQuestion name_question() const override { return {EXTENSION, MIF_FILE_KIND, LIST_MIF_FILES, TITLE}; }
  std::optional<std::int32_t> name_in_dialog() override {
    dialog_origin = path_from_dialog(ask_framemaker_output);
    return dialog_origin != 0 ? ROAD_OPEN : ROAD_LEAVE;
  }
  bool choose_file(std::string& path) override { return choose_mif_output_file(path); }
  std::int32_t file_chosen(std::string path) override {
    file.name = std::move(path);
    repntm();
    return ROAD_OPEN;
  }
  std::int32_t name_taken(std::string name) override {
    file.name = std::move(name);
    return STEP_TAKEN;
  }

  // With the text import switched on, a keyed name is read instead of
  // written; the redraw that shows what it made comes back to leave.
  std::int32_t import_file() {
    if (import_mif_text(file.name) == 0) return ROAD_LEAVE;
    SYSMOD.drawing_modified = 1;
    CMDSTA.step = STEP_IMPORTED;
    repnt();
    return ROAD_LEAVE;
  }

  // Step 11.
  std::int32_t existing_file() override {
    if (mif_text_import_enabled()) return import_file();
    if (check_file_access(file.name, ACCESS_EXISTS) == 0 && !may_overwrite()) return STEP_NAME;
    return ROAD_OPEN;
  }

  // The file is tried now, so that a folder it cannot be made in is told
  // before any question; it is written from the run's start, so that leaving
  // before keeps a file of that name as it was.
  std::int32_t open_file() override {
    const bool existed = check_file_access(file.name, ACCESS_EXISTS) == 0;
    std::FILE* probe = std::fopen(file.name.c_str(), "ab");
    if (probe == nullptr) return cannot_open();
    std::fclose(probe);
    if (!existed) delete_named_file(file.name);
    taken_ = true;
    return STEP_PAPER;
  }

  // A run that did not reach its end leaves no half-written file.
  void close_file() override {
    if (!running_) return;
    close_mif_unit();
    delete_named_file(file.name);
    running_ = false;
  }

  void left() override { taken_ = false; }

  // ---- Paper, scale and origin ----

  std::int32_t ask_paper() {
    if (dialog_origin != 0) {
      // The dialog keys the paper and offsets in drawing units.
      page_width() /= unit_factor_;
      page_height() /= unit_factor_;
      plot_offset()[0] /= unit_factor_;
      plot_offset()[1] /= unit_factor_;
      clip_to_graphics_area();
      return dialog_origin_placed(STEP_ORIGIN);
    }
    const bool kept = CMDSTA.paper_size[0] > 0.0f && CMDSTA.paper_size[1] > 0.0f;
    const float before[2] = {kept ? CMDSTA.paper_size[0] : 8.5f, kept ? CMDSTA.paper_size[1] : 11.0f};
    float size[2] = {before[0], before[1]};
    for (;;) {
      key_in_numbered_form(PAPER_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, size);
      if (CMDSTA.key_status == 0) return STEP_START;
      if (size[0] > 0.0f && size[1] > 0.0f) break;
    }
    CMDSTA.paper_size[0] = page_width() = size[0];
    CMDSTA.paper_size[1] = page_height() = size[1];
    fit_graphics_area();
    CMDSTA.last_plot_scale *= unit_factor_;
    return STEP_SCALE;
  }

  // ---- The run ----

  std::int32_t start_run() override {
    units::OpenSpec spec;
    spec.file = file.name;
    spec.status = units::Status::Replace;
    if (units::open_unit(MIF_UNIT, spec) != 0) {
      show_message_and_wait("File Cannot Be Opened");
      return ROAD_LEAVE;
    }
    running_ = true;
    metric_plot_scale_in_inches();
    IBCOM.words[0] = 0;
    mif_writer_state().last_font = -1;
    mif_writer_state().last_size = -1;
    return start_output(DEVICE_MIF, [] { call_writer(write_mif_element, page_width(), page_height(), 100); });
  }

  std::int32_t end_output() override {
    call_writer(write_mif_element, 0.0f, 0.0f, 999);
    const bool closed = units::close_unit(MIF_UNIT) == 0;
    running_ = false;
    if (mif_writer_state().write_failed || !closed) {
      // An incomplete file is not kept.
      delete_named_file(file.name);
      show_message_and_wait("Error Writing MIF File");
    } else {
      report_file_written("MIF", file.name);
    }
    return ROAD_LEAVE;
  }

  std::int32_t command_step(std::int32_t step, bool) override {
    switch (step) {
      case STEP_START:
        unit_factor_ =
            CMDSTA.metric_units == 1 && CMDSTA.metric_offset_factor != 0.0f ? CMDSTA.metric_offset_factor : 1.0f;
        return STEP_NAME;
      case STEP_PAPER: return ask_paper();
      case STEP_SCALE:
        return ask_plot_scale_in_form(SCALE_FORM, unit_factor_) == Answer::BACK ? STEP_PAPER : STEP_ORIGIN;
      default: return ROAD_LEAVE;
    }
  }
};

MifCommand command;

}  // namespace

// ---- The command ----

void run_mif_command() { command.run(); }
