// The Interleaf output command (link 51): the file, the frame size, the plot
// scale and offsets and the frame's origin, then the display passes into the
// Interleaf writer, once per view of a layout; the document is written to
// the file at the end. Its steps run on the file commands' step machine,
// entered again after the listing, entry errors, a pick and the passes.
//
// Sections: words; steps; the command.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/window_layer.h"
#include "output/file_command.h"
#include "output/interleaf/interleaf_import.h"
#include "output/interleaf/interleaf_writer.h"
#include "output/output_links.h"
#include "output/page_output_steps.h"

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_NAME = 1,
  STEP_FRAME = 3,
  STEP_LEAVE = 4,  // the redraw after an import comes back here
  STEP_SCALE = 5,
  STEP_ORIGIN = 6,
  STEP_CROSSHAIR = 7,
  STEP_KEYED_ORIGIN = 8,
  STEP_OUTPUT = OUTPUT_STEP,
  STEP_CHOSEN_POINT = 10,
  STEP_PICKED = 11,
  STEP_EXISTING = 12,
};

constexpr std::int32_t INTERLEAF_FILE_KIND = 35;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t LIST_INTERLEAF_FILES = 14;
constexpr std::int32_t FRAME_FORM = 169;
constexpr std::int32_t SCALE_FORM = 170;
constexpr std::string_view TITLE = "Interleaf File Output";

constexpr OriginSteps ORIGIN_STEPS{STEP_CROSSHAIR, STEP_KEYED_ORIGIN, STEP_CHOSEN_POINT, ROAD_RUN};
// The list comes after the scale; an ending key at an origin step shows the
// list again; a crosshair origin cuts the window to the frame at once.
constexpr OriginQuestions ORIGIN{"Frame Origin", ORIGIN_STEPS, STEP_ORIGIN, STEP_SCALE, STEP_SCALE, false, true};

// ---- Steps ----

class InterleafCommand final : public FileCommand {
 public:
  InterleafCommand() : FileCommand({STEP_EXISTING, STEP_NAME, STEP_EXISTING, STEP_PICKED, STEP_OUTPUT, &ORIGIN}) {}

 private:
  float frame_[2] = {8.5f, 11.0f};  // inches, kept between runs

  // The document written and checked; a failed write is told.
  void write_document() {
    const std::vector<std::string> lines = interleaf_writer().take_lines();
    std::FILE* f = std::fopen(file.name.c_str(), "wb");
    bool ok = f != nullptr;
    for (const std::string& line : lines)
      if (ok) ok = std::fputs(line.c_str(), f) >= 0 && std::fputc('\n', f) != EOF;
    if (f != nullptr && std::fclose(f) != 0) ok = false;
    if (!ok)
      show_message_and_wait("Error Writing Interleaf File");
    else
      report_file_written("Interleaf", file.name);
  }

  // Started with -xdebug and with the marker file in the current folder, the
  // command reads the named document instead of writing one. The marker
  // alone does not: a stray file must not turn an output into an input.
  bool imported_instead() {
    if (debug_messages == 0 || check_file_access("zqvtest", ACCESS_EXISTS) != 0) return false;
    const std::int32_t made = import_interleaf_file(file.name);
    if (made > 0) {
      // The new entities are drawn by the repaint, which enters the command
      // again at its end.
      SYSMOD.drawing_modified = 1;
      CMDSTA.step = STEP_LEAVE;
      if (CMDSTA.display_mode == 9) repntd();
      repnt();
    }
    return true;
  }

  std::int32_t entry_step(std::int32_t step) override { return step == 2 ? STEP_NAME : FileCommand::entry_step(step); }

  std::int32_t ask_name() override {
    dialog_origin = 0;
    return FileCommand::ask_name();
  }
  OutputNameQuestion name_question() const override {
    return {".doc", INTERLEAF_FILE_KIND, LIST_INTERLEAF_FILES, TITLE, ".ilf"};
  }
  std::optional<std::int32_t> name_in_dialog() override {
    dialog_origin = path_from_dialog(ask_interleaf_output);
    return dialog_origin != 0 ? ROAD_OPEN : ROAD_LEAVE;
  }
  bool choose_file(std::string& path) override { return choose_interleaf_output_file(path); }
  std::int32_t name_taken(std::string name) override {
    file.name = name;
    if (imported_instead()) return STEP_LEAVE;
    return FileCommand::name_taken(std::move(name));
  }

  // The file is tried at once, so that a folder it cannot be made in is told
  // before any question; the document itself is written at the end.
  std::int32_t open_file() override {
    if (imported_instead()) return STEP_LEAVE;
    std::FILE* probe = std::fopen(file.name.c_str(), "ab");
    if (probe == nullptr) return cannot_open();
    std::fclose(probe);
    return STEP_FRAME;
  }

  std::int32_t ask_frame() {
    if (ICNTL.dialog_mode == 1) {
      frame_[0] = page_width();
      frame_[1] = page_height();
      const std::int32_t origin_step = dialog_origin_placed(0);
      if (origin_step != 0) return origin_step;
    }
    for (;;) {
      const float before[2] = {frame_[0], frame_[1]};
      float values[2] = {before[0], before[1]};
      key_in_numbered_form(FRAME_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
      if (CMDSTA.key_status == 0) return STEP_NAME;
      if (!(values[0] > 0.0f) || !(values[1] > 0.0f)) continue;
      frame_[0] = values[0];
      frame_[1] = values[1];
      break;
    }
    page_width() = frame_[0];
    page_height() = frame_[1];
    fit_graphics_area();
    return STEP_SCALE;
  }

  std::int32_t start_run() override {
    metric_plot_scale_in_inches();
    IBCOM.words[0] = 0;
    return start_output(DEVICE_INTERLEAF, [this] { call_writer(write_interleaf_stroke, frame_[0], frame_[1], 100); });
  }

  std::int32_t end_output() override {
    call_writer(write_interleaf_stroke, 0.0f, 0.0f, 999);
    write_document();
    return ROAD_LEAVE;
  }

  std::int32_t command_step(std::int32_t step, bool) override {
    switch (step) {
      case STEP_FRAME: return ask_frame();
      case STEP_SCALE: return ask_plot_scale_in_form(SCALE_FORM, 1.0f) == Answer::BACK ? STEP_FRAME : STEP_ORIGIN;
      default: return ROAD_LEAVE;  // STEP_LEAVE too
    }
  }
};

InterleafCommand command;

}  // namespace

// ---- The command ----

void write_interleaf_file() { command.run(); }
