// The MIF command (link 118): the file, the paper, the plot scale and
// offsets and the origin on the paper, then the display passes into the MIF
// writer, once per view of a layout, all in one file; or, with the text
// import switched on, a keyed file read back as notes and strings. A step
// machine on CMDSTA.step, entered again after the listing, entry errors, a
// pick and the passes.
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
  STEP_OUTPUT = 9,  // after the passes of a view (the shared run enters here)
  STEP_PICKED = 10,  // a name picked in the MIF file listing comes back here
  STEP_TAKEN = 11,
  STEP_IMPORTED = 12,  // the redraw after an import comes back here
  ROAD_OPEN = 101,
  ROAD_RUN = 102,
  ROAD_LEAVE = 103,
};

constexpr std::int32_t MIF_FILE_KIND = 37;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t LIST_MIF_FILES = 15;
constexpr std::int32_t PAPER_FORM = 169;
constexpr std::int32_t SCALE_FORM = 170;
constexpr float INCHES_PER_MILLIMETRE = 0.03937007933143675f;
constexpr std::string_view TITLE = "Framemaker File Output";
constexpr std::string_view EXTENSION = ".mif";

struct CommandWords {
  std::string name;
  bool taken = false;  // a name is chosen and may be written
  bool running = false;  // between the begin and the end of the file
  float unit_factor = 1.0f;  // the metric factor for metric drawings
  std::int32_t dialog_origin = 0;  // the dialog's origin choice, 0 at the prompts
  OutputRun run;
};
CommandWords mif;

constexpr OriginSteps ORIGIN_STEPS{STEP_CROSSHAIR, STEP_KEYED_ORIGIN, STEP_CHOSEN_POINT, ROAD_RUN};
// The dialog's keyed origin is in its fields already.
constexpr OriginSteps DIALOG_ORIGIN_STEPS{STEP_CROSSHAIR, ROAD_RUN, STEP_CHOSEN_POINT, ROAD_RUN};

void close_mif_unit() {
  if (units::is_open(MIF_UNIT)) (void)units::close_unit(MIF_UNIT);
}

// ---- Name ----

// With the text import switched on, a keyed name is read instead of
// written; the redraw that shows what it made comes back to leave.
std::int32_t import_file() {
  if (import_mif_text(mif.name) == 0) return ROAD_LEAVE;
  SYSMOD.drawing_modified = 1;
  CMDSTA.step = STEP_IMPORTED;
  repnt();
  return ROAD_LEAVE;
}

std::int32_t taken_name(std::string name) {
  mif.name = std::move(name);
  if (mif_text_import_enabled()) return import_file();
  if (check_file_access(mif.name, ACCESS_EXISTS) == 0 && !may_overwrite()) return STEP_NAME;
  return ROAD_OPEN;
}

std::int32_t ask_name() {
  mif.dialog_origin = 0;
  mif.taken = false;
  if (ICNTL.dialog_mode == 1) {
    std::array<char, 256> buffer;
    buffer.fill('\0');
    const std::int32_t result = ask_framemaker_output(buffer);
    CMDSTA.gui_item = result;
    if (result == 0) return ROAD_LEAVE;
    const std::string path(buffer.data(), std::find(buffer.begin(), buffer.end(), '\0') - buffer.begin());
    if (path.empty()) return ROAD_LEAVE;
    mif.name = path;
    mif.dialog_origin = result;
    return ROAD_OPEN;
  }
  if (ICNTL.file_choosers != 0) {
    std::string path = open_drawing_name() + std::string(EXTENSION);
    if (!choose_mif_output_file(path) || path.empty()) return ROAD_LEAVE;
    mif.name = path;
    repntm();
    return ROAD_OPEN;
  }
  const OutputNameQuestion q{EXTENSION, MIF_FILE_KIND, LIST_MIF_FILES, TITLE};
  Answer left = Answer::GIVEN;
  std::optional<std::string> name = ask_output_name(q, left);
  if (!name) return ROAD_LEAVE;
  CMDSTA.step = STEP_TAKEN;
  return taken_name(std::move(*name));
}

// The file is tried now, so that a folder it cannot be made in is told
// before any question; it is written from the run's start, so that leaving
// before keeps a file of that name as it was.
std::int32_t try_file() {
  const bool existed = check_file_access(mif.name, ACCESS_EXISTS) == 0;
  std::FILE* probe = std::fopen(mif.name.c_str(), "ab");
  if (probe == nullptr) {
    show_message_and_wait("File Cannot Be Opened");
    return CMDSTA.key_status > 0 && ICNTL.dialog_mode != 1 ? STEP_NAME : ROAD_LEAVE;
  }
  std::fclose(probe);
  if (!existed) delete_named_file(mif.name);
  mif.taken = true;
  return STEP_PAPER;
}

// ---- Paper, scale and origin ----

std::int32_t ask_paper() {
  if (mif.dialog_origin != 0) {
    // The dialog keys the paper and offsets in drawing units.
    page_width() /= mif.unit_factor;
    page_height() /= mif.unit_factor;
    plot_offset()[0] /= mif.unit_factor;
    plot_offset()[1] /= mif.unit_factor;
    clip_to_graphics_area();
    return origin_choice_step(mif.dialog_origin, DIALOG_ORIGIN_STEPS, STEP_ORIGIN);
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
  CMDSTA.last_plot_scale *= mif.unit_factor;
  return STEP_SCALE;
}

std::int32_t ask_scale() {
  if (ask_plot_scale_in_form(SCALE_FORM, mif.unit_factor) == Answer::BACK) return STEP_PAPER;
  return STEP_ORIGIN;
}

std::int32_t ask_origin() {
  if (VIEWST.view_count > 1) {
    lower_left_origin();
    return ROAD_RUN;
  }
  const std::int32_t choice = ask_origin_choice("Frame Origin");
  if (choice == 0) return STEP_SCALE;
  if (choice < 0) return ROAD_LEAVE;
  return origin_choice_step(choice, ORIGIN_STEPS, STEP_CROSSHAIR);
}

// After an origin step: the run, the origin list again after the back key
// (a dialog's choice leaves instead: there is no list to go back to), or
// the end.
std::int32_t after_origin(Answer a) {
  if (a == Answer::GIVEN) return ROAD_RUN;
  if (a == Answer::DONE || mif.dialog_origin != 0) return ROAD_LEAVE;
  return STEP_ORIGIN;
}

// ---- The run ----

std::int32_t start_run() {
  units::OpenSpec spec;
  spec.file = mif.name;
  spec.status = units::Status::Replace;
  if (units::open_unit(MIF_UNIT, spec) != 0) {
    show_message_and_wait("File Cannot Be Opened");
    return ROAD_LEAVE;
  }
  mif.running = true;
  if (CMDSTA.metric_units == 1) plot_scale() *= INCHES_PER_MILLIMETRE;
  IBCOM.words[0] = 0;
  mif_writer_state().last_font = -1;
  mif_writer_state().last_size = -1;
  begin_output_run(mif.run, DEVICE_MIF, [] {
    float width = page_width(), height = page_height();
    std::int32_t code = 100;
    write_mif_element(width, height, code);
  });
  run_output_passes();
  return STEP_OUTPUT;
}

std::int32_t after_passes() {
  if (output_passes_of_next_view(mif.run)) return STEP_OUTPUT;
  float zero = 0.0f;
  std::int32_t code = 999;
  write_mif_element(zero, zero, code);
  const bool closed = units::close_unit(MIF_UNIT) == 0;
  mif.running = false;
  if (mif_writer_state().write_failed || !closed) {
    // An incomplete file is not kept.
    delete_named_file(mif.name);
    show_message_and_wait("Error Writing MIF File");
  } else {
    report_file_written("MIF", mif.name);
  }
  return ROAD_LEAVE;
}

std::int32_t step_of_entry() {
  const std::int32_t step = CMDSTA.step;
  // A step another command left is no step of this one: the steps past the
  // name need the name taken, the output the file begun.
  if (step == STEP_IMPORTED) return ROAD_LEAVE;
  if (step < STEP_START || step > STEP_PICKED) return STEP_START;
  if (step >= STEP_PAPER && step <= STEP_CHOSEN_POINT && !mif.taken) return STEP_START;
  if (step == STEP_OUTPUT && !mif.running) return STEP_START;
  if (step != STEP_PICKED) return step;
  std::optional<std::string> file = picked_output_name(MIF_FILE_KIND, EXTENSION);
  if (!file) {
    show_message_and_wait("ERROR - Invalid Character Range");
    return ROAD_LEAVE;
  }
  CMDSTA.step = STEP_TAKEN;
  return taken_name(std::move(*file));
}

}  // namespace

// ---- The command ----

void run_mif_command() {
  std::int32_t step = step_of_entry();
  bool picked = step == STEP_CHOSEN_POINT;  // the pick has come back
  for (;;) {
    if (step <= STEP_TAKEN) CMDSTA.step = step;
    switch (step) {
      case STEP_START:
        mif.unit_factor =
            CMDSTA.metric_units == 1 && CMDSTA.metric_offset_factor != 0.0f ? CMDSTA.metric_offset_factor : 1.0f;
        step = STEP_NAME;
        break;
      case STEP_NAME: step = ask_name(); break;
      case STEP_TAKEN: step = taken_name(mif.name); break;
      case ROAD_OPEN: step = try_file(); break;
      case STEP_PAPER: step = ask_paper(); break;
      case STEP_SCALE: step = ask_scale(); break;
      case STEP_ORIGIN: step = ask_origin(); break;
      case STEP_CROSSHAIR:
      case STEP_KEYED_ORIGIN:
      case STEP_CHOSEN_POINT:
        step = after_origin(answer_origin_step(step, ORIGIN_STEPS, picked, true));
        picked = false;
        break;
      case ROAD_RUN: step = start_run(); break;
      case STEP_OUTPUT: step = after_passes(); break;
      default:
        ig08(CLEAR_MESSAGE_LINE);
        if (mif.running) {
          // A run that did not reach its end leaves no half-written file.
          close_mif_unit();
          delete_named_file(mif.name);
          mif.running = false;
        }
        mif.taken = false;
        CMDSTA.step = STEP_START;
        return;
    }
  }
}
