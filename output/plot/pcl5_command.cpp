// The PCL5 output command (link 44, every item but the PostScript and PDF
// ones): one PCL5 job with an HP-GL/2 picture written by the plot routine
// in text mode, from the file name, paper, scale, line widths, copies and
// plot origin, view by view for a multi-view layout. Its steps run on the
// file commands' step machine, entered again after the passes, entry errors
// and a pick.
//
// Sections: tables; words; steps; the command.
#include "output/plot/pcl5_command.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/block_geoscr.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/block_strids.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/window/output_option_dialogs.h"
#include "output/block_pltmod.h"
#include "output/file_command.h"
#include "output/output_links.h"
#include "output/output_option_paths.h"
#include "output/page_output_steps.h"
#include "output/plot/plot_routine.h"

// ---- Tables ----

const std::int32_t pcl_paper_sizes[10][2] = {
    {2400, 3200}, {3180, 2450}, {2400, 4100}, {4080, 2450}, {2025, 3050},
    {3030, 2075}, {2338, 3407}, {3389, 2380}, {3150, 5000}, {4980, 3200},
};

const float pcl_default_line_widths[8] = {0.125f, 0.375f, 0.625f, 0.875f, 1.125f, 1.375f, 1.625f, 1.875f};

bool pcl_paper_choice(std::int32_t choice, PclPaper& paper) {
  if (choice < 1 || choice > 10) return false;
  const std::int32_t* dots = pcl_paper_sizes[choice - 1];
  paper.width_inches = dots[0] / 300;
  paper.height_inches = dots[1] / 300;
  paper.size_code = (choice + 1) / 2;
  paper.orientation = (choice - 1) % 2;
  paper.frame_width = paper.width_inches * 720;
  paper.frame_height = paper.height_inches * 720;
  return true;
}

std::int32_t pcl_copies_kept(std::int32_t copies) { return std::min(copies, 99); }

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_NAME = 2,
  STEP_PAPER = 3,
  STEP_LEAVE = 4,
  STEP_SCALE = 5,
  STEP_ORIGIN = 6,
  STEP_CROSSHAIR = 7,
  STEP_KEYED_ORIGIN = 8,
  STEP_OUTPUT = OUTPUT_STEP,
  STEP_CHOSEN_POINT = 10,
  STEP_NAME_AGAIN = 11,
  STEP_EXISTING = 12,
  STEP_WIDTHS = 13,
  STEP_COPIES = 14,
};

constexpr std::int32_t PCL_FILE_KIND = 95;  // SYSMOD.list_kind of the name question
constexpr std::int32_t LIST_PCL_FILES = 44;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t WIDTHS_FORM = 268;
constexpr std::int32_t COPIES_FORM = 80;
constexpr std::string_view TITLE = "HP Laserjet (hp-gl/2) Output";

constexpr OriginSteps ORIGIN_STEPS{STEP_CROSSHAIR, STEP_KEYED_ORIGIN, STEP_CHOSEN_POINT, ROAD_RUN};
// The list comes after the copies; an ending key at an origin step shows the
// list again; the run cuts the window to the page.
constexpr OriginQuestions ORIGIN{"Plot Origin", ORIGIN_STEPS, STEP_ORIGIN, STEP_COPIES, ROAD_LEAVE, false, false};

// A control call of the plot routine (start 0.0, end 999.0).
void control_call(float x) {
  const std::int32_t device = SYSMOD.device;
  SYSMOD.device = DEVICE_PLOT_CONTROL;
  float y = 0.0f;
  std::int32_t code = 0;
  plot(x, y, code);
  SYSMOD.device = device;
}

// A decimal weight selects a width past the eight keyed ones (code 10 x
// weight + 10) and is laid as passes of the run's decimal-weight pen; those
// entries take that pen's width, so that the passes join into one band
// instead of printing as hairlines with gaps between them (an unset entry
// is a width of 0, the printer's thinnest line).
void pass_pen_for_decimal_weights() {
  constexpr float MILLIMETRES_PER_INCH = 25.4f;
  constexpr std::size_t KEYED_WIDTHS = 8;
  std::fill(std::begin(PLTMOD.pcl_line_widths) + KEYED_WIDTHS, std::end(PLTMOD.pcl_line_widths),
            output_pen_widths[0] * MILLIMETRES_PER_INCH);
}

void copy_default_widths_once() {
  if (PLTMOD.pcl_line_widths[0] == 0.0f)
    std::copy(std::begin(pcl_default_line_widths), std::end(pcl_default_line_widths), PLTMOD.pcl_line_widths);
}

// ---- Steps ----

class Pcl5Command final : public FileCommand {
 public:
  Pcl5Command() : FileCommand({STEP_COPIES, STEP_NAME, STEP_EXISTING, STEP_NAME_AGAIN, STEP_OUTPUT, &ORIGIN}) {}

 private:
  std::int32_t copies_ = 1;

  std::int32_t entry_step(std::int32_t step) override {
    step = FileCommand::entry_step(step);
    if (step == STEP_START) dialog_origin = 0;
    return step;
  }

  OutputNameQuestion name_question() const override { return {".pcl", PCL_FILE_KIND, LIST_PCL_FILES, TITLE}; }
  bool choose_file(std::string& path) override { return choose_pcl5_file(path); }

  std::int32_t open_file() override {
    std::int32_t status = 1;
    create_binary_file(file.name, STRIDS.output_stream, status);
    if (status != 0) {
      STRIDS.output_stream = -1;
      return cannot_open();
    }
    file.opened();
    return STEP_PAPER;
  }

  // Closes the file. A job whose writes or close failed is not kept: the
  // incomplete file goes and the user is told, instead of being left with a
  // file that looks whole.
  void close_file() override {
    const bool written = file.open && file.started;
    bool failed = false;
    file.close([this, &failed] {
      flush_plot_text();
      close_binary_file(STRIDS.output_stream);
      STRIDS.output_stream = -1;
      failed = file.started && plot_output_failed != 0;
    });
    if (!failed) {
      if (written) report_file_written("PCL5", file.name);
      return;
    }
    delete_named_file(file.name);
    show_message_and_wait("File Cannot Be Written");
    plot_output_failed = 0;
  }

  std::int32_t start() {
    if (ICNTL.dialog_mode != 1) return STEP_NAME;
    std::array<char, 256> buffer;
    buffer.fill(' ');
    const std::int32_t result = ask_pcl5_output(buffer, pcl_paper_sizes);
    CMDSTA.gui_item = result;
    std::string name = dialog_output_name(buffer);
    if (result == 0 || name.empty()) return ROAD_LEAVE;
    file.name = std::move(name);
    return ROAD_OPEN;
  }

  // The paper: from the dialog's result or the list; then the area's fit.
  std::int32_t ask_paper() {
    ig08(CLEAR_MESSAGE_LINE);
    std::int32_t choice = 0;
    if (ICNTL.dialog_mode == 1) {
      choice = (CMDSTA.gui_item & 7) + 1;
    } else {
      static Prompt36 title("HP Laserjet Paper Size");
      static OptionList<400> options(10,
                                     "Letter*Letter Rotated*Legal*Legal Rotated*Executive*Executive Rotated*A4*"
                                     "A4 Rotated*11x17*11x17 Rotated*");
      const Answer a = ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 16, 0, 0});
      if (a == Answer::BACK) return STEP_START;
      if (a == Answer::DONE) return ROAD_LEAVE;
      choice = CMDSTA.reply;
    }
    PclPaper paper{};
    if (pcl_paper_choice(choice, paper)) {
      page_width() = static_cast<float>(paper.width_inches);
      page_height() = static_cast<float>(paper.height_inches);
      CONWRK.pcl_paper_size = paper.size_code;
      CONWRK.pcl_orientation = paper.orientation;
    }
    CONWRK.pcl_frame_width = static_cast<std::int32_t>(page_width() * 720.0f);
    CONWRK.pcl_frame_height = static_cast<std::int32_t>(page_height() * 720.0f);
    page_width() *= CMDSTA.units_scale;
    page_height() *= CMDSTA.units_scale;
    if (ICNTL.dialog_mode == 1) {
      copies_ = 1;
      copy_default_widths_once();
      dialog_origin = (CMDSTA.gui_item >> 4) & 7;
      const std::int32_t origin_step = dialog_origin_placed(0);
      if (origin_step != 0) return origin_step;
    }
    fit_graphics_area();
    return STEP_SCALE;
  }

  std::int32_t ask_widths() {
    show_message("Specify Width Of Lines In mm.");
    copy_default_widths_once();
    float before[8], values[8];
    std::copy(PLTMOD.pcl_line_widths, PLTMOD.pcl_line_widths + 8, before);
    std::copy(before, before + 8, values);
    key_in_numbered_form(WIDTHS_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
    if (CMDSTA.key_status == 0) return STEP_SCALE;
    if (std::any_of(values, values + 8, [](float w) { return !(w > 0.0f); }))
      go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
    std::copy(values, values + 8, PLTMOD.pcl_line_widths);
    ig08(CLEAR_MESSAGE_LINE);
    copies_ = 1;
    return STEP_COPIES;
  }

  std::int32_t ask_copies() {
    for (;;) {
      const std::int32_t before[1] = {copies_};
      std::int32_t values[1] = {copies_};
      key_in_numbered_form(COPIES_FORM, FORM_MODE_EDIT, before, nullptr, values, nullptr);
      if (CMDSTA.key_status == 0) return STEP_WIDTHS;
      if (values[0] <= 0) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
      copies_ = pcl_copies_kept(values[0]);
      // Too many copies come back as the most there may be, to confirm.
      if (copies_ != values[0]) continue;
      return STEP_ORIGIN;
    }
  }

  std::int32_t start_run() override {
    metric_plot_scale_in_inches();
    cut_plot_window(true);
    IBCOM.words[0] = copies_;  // the job header's copies
    plot_output_failed = 0;
    return start_output(DEVICE_PLOT_CONTROL, [this] {
      pass_pen_for_decimal_weights();
      float x = PLOT_CONTROL_JOB_START, y = 0.0f;
      std::int32_t code = 0;
      plot(x, y, code);
      SYSMOD.device = DEVICE_PLOT;
      file.started = true;
    });
  }

  std::int32_t end_output() override {
    control_call(PLOT_CONTROL_JOB_END);
    SYSMOD.device = DEVICE_PLOT;
    close_file();
    return ROAD_LEAVE;
  }

  std::int32_t command_step(std::int32_t step, bool) override {
    switch (step) {
      case STEP_START:
        GEOSCR.offset_divisor = 1.0f;  // PCL offsets are taken as keyed
        return start();
      case STEP_PAPER: return ask_paper();
      case STEP_SCALE: return ask_plot_scale() == Answer::BACK ? STEP_PAPER : STEP_WIDTHS;
      case STEP_WIDTHS: return ask_widths();
      case STEP_COPIES: return ask_copies();
      default: return ROAD_LEAVE;  // STEP_LEAVE too
    }
  }
};

Pcl5Command command;

}  // namespace

// ---- The command ----

void write_pcl5_file() { command.run(); }
