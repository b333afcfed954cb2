// The PDF output command (link 44, item 18): the page, colour and file, then
// the part of the drawing (a scale and origin, or a window fitted to the
// page), the line weights, and the display passes run into the PDF writer,
// view by view for a multi-view layout. Its steps run on the file commands'
// step machine, entered again after the passes (step 9), entry errors and a
// pick (step 8).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/env_setting.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/block_geoscr.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/prompt_window.h"
#include "output/file_command.h"
#include "output/output_dialog_rules.h"
#include "output/output_links.h"
#include "output/page_choice.h"
#include "output/page_output_steps.h"
#include "output/pdf/pdf_output.h"
#include "output/pen_defaults.h"

std::int32_t read_pdf_pen_widths(std::string_view text, float (&widths)[16]) { return read_pen_defaults(text, widths); }

namespace {

// The steps after the page commands' (PageStep), and a road.
constexpr std::int32_t STEP_DATA = 16;
constexpr std::int32_t STEP_WEIGHTS = 17;
constexpr std::int32_t STEP_PENS_1_10 = 18;
constexpr std::int32_t STEP_PENS_11_16 = 19;
constexpr std::int32_t ROAD_METRIC = FIRST_COMMAND_ROAD;  // the scale in inches per millimetre for a metric drawing

constexpr std::int32_t PDF_FILE_KIND = 105;  // SYSMOD.list_kind of the name question
constexpr std::int32_t LIST_PDF_FILES = 48;
constexpr std::int32_t KEY_IN_SIZE_OPTION = 7;
constexpr std::int32_t KEY_IN_SIZE_ROTATED_OPTION = 8;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t PENS_1_10_FORM = 269;
constexpr std::int32_t PENS_11_16_FORM = 270;
constexpr std::string_view TITLE = "PDF File Output";

// The pen-width table the pen forms edit: words 1-16 of the work area.
float* pen_width_table() { return output_pen_widths; }

float units() { return CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f; }

class PdfCommand final : public FileCommand {
 public:
  PdfCommand() : FileCommand({STEP_PENS_11_16, PAGE_NAME, PAGE_EXISTING, PAGE_NAME_AGAIN, PAGE_OUTPUT}) {}

 private:
  bool pen_widths_read_ = false;  // "pdf.mlf" is read once a program run
  std::int32_t saved_paper_ = PAPER_LETTER;
  std::int32_t weights_back_ = PAGE_ORIGIN;  // where the line-weight menu's previous key goes
  bool metric_applied_ = false;

  void show_title() {
    if (CMDSTA.display_mode != 9) show_message(TITLE);
  }

  void read_pen_widths_once() {
    if (pen_widths_read_) return;
    pen_widths_read_ = true;
    std::ifstream in(get_env_setting("ZIVADUZ") + "/pdf.mlf", std::ios::binary);
    if (!in) return;  // the preset widths stay
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    float widths[16];
    std::copy(std::begin(pdf_pen_widths), std::end(pdf_pen_widths), widths);
    read_pdf_pen_widths(text, widths);
    std::copy(std::begin(widths), std::end(widths), pdf_pen_widths);
  }

  std::int32_t ask_paper() {
    show_title();
    read_pen_widths_once();
    static Prompt36 title("PDF Format");
    static OptionList<400> options(8,
                                   "A Size (Letter)*A Size (Rotated)*Legal*Legal Rotated*B Size*B Size Rotated*"
                                   "Key In Size*Key In Size Rotated*");
    ig02(title, options);
    if (CMDSTA.key_status >= 0) return ROAD_LEAVE;
    const std::int32_t choice = CMDSTA.reply;
    if (set_paper_option(choice)) {
      saved_paper_ = plot_paper_code;
      return PAGE_COLOUR;
    }
    if (choice == KEY_IN_SIZE_OPTION || choice == KEY_IN_SIZE_ROTATED_OPTION) {
      plot_paper_code = saved_paper_ = choice == KEY_IN_SIZE_OPTION ? PAPER_KEYED : PAPER_KEYED_ROTATED;
      return PAGE_KEYED_SIZE;
    }
    return PAGE_PAPER;
  }

  OutputNameQuestion name_question() const override { return {".pdf", PDF_FILE_KIND, LIST_PDF_FILES, TITLE}; }
  std::int32_t name_back() const override { return PAGE_COLOUR; }
  // The frame's Export chooser has named the file already.
  std::optional<std::string> exported_name() override { return take_exported_file_name(".pdf"); }
  bool choose_file(std::string& path) override { return choose_pdf_file(path); }

  std::int32_t open_file() override {
    std::int32_t status = 1;
    open_pdf_output(file.name, status);
    if (status != 0) return cannot_open();
    file.opened();
    // The dialog's origin places the output it opens the file for.
    const std::int32_t origin = std::exchange(dialog_origin, 0);
    return origin != 0 ? dialog_origin_step(origin) : STEP_DATA;
  }
  // The dialog's file that cannot be made ends the command.
  bool name_again_after_failure() const override { return CMDSTA.key_status > 0 && dialog_origin == 0; }

  void close_file() override {
    std::int32_t status = -1;
    file.close([&status] {
      status = 0;
      close_pdf_output(status);
    });
    if (status == 0) report_file_written("PDF", file.name);
  }

  std::int32_t ask_data() {
    plot_paper_code = saved_paper_;
    static Prompt36 title("Data to Output");
    static OptionList<80> options(2, "Set Scale/Origin*Select With Window*");
    const Answer a = ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 2, 2, 0});
    if (a == Answer::BACK) return back_to_name();
    if (a == Answer::DONE) return ROAD_LEAVE;
    if (CMDSTA.reply == 2) {
      plot_paper_code = PAPER_EPS;  // data selected with a window
      return PAGE_WINDOW;
    }
    fit_graphics_area();
    return PAGE_SCALE;
  }

  // Steps 10 and 11: the window, fitted to the page and centred on it.
  std::int32_t ask_window() {
    float* w = plot_window();
    if (VIEWST.view_count >= 2) {
      fit_graphics_area();
      plot_origin()[0] = w[0];
      plot_origin()[1] = w[1];
    } else {
      show_message("Press [ key for previous message, ] key to abort");
      const Answer a = ask_window_corners("Indicate Crosshair Position 1", "Indicate Crosshair Position 2");
      if (a == Answer::BACK) return STEP_DATA;
      if (a == Answer::DONE) return ROAD_LEAVE;
    }
    const float across = w[4] - w[0], up = w[5] - w[1];
    const float by_width = across > 0.0f ? page_width() / across : 0.0f;
    const float by_height = up > 0.0f ? page_height() / up : 0.0f;
    const float s = across > 0.0f && up > 0.0f ? std::min(by_width, by_height) : std::max(by_width, by_height);
    CMDSTA.last_plot_scale = plot_scale() = s;
    const float divisor = GEOSCR.offset_divisor != 0.0f ? GEOSCR.offset_divisor : 1.0f;
    plot_offset()[0] = s > 0.0f ? (page_width() / s - across) * 0.5f * s / divisor : 0.0f;
    plot_offset()[1] = s > 0.0f ? (page_height() / s - up) * 0.5f * s / divisor : 0.0f;
    weights_back_ = PAGE_WINDOW;
    return ROAD_METRIC;
  }

  std::int32_t ask_plot_origin() {
    if (VIEWST.view_count >= 2) {
      weights_back_ = PAGE_SCALE;
      return ROAD_LOWER_LEFT;
    }
    switch (ask_origin_choice()) {
      case 0: return PAGE_SCALE;
      case 1: return PAGE_CROSSHAIR;
      case 2: return PAGE_KEYED_ORIGIN;
      case 3: return PAGE_CHOSEN_POINT;
      case 4: weights_back_ = PAGE_ORIGIN; return ROAD_LOWER_LEFT;
      default: return ROAD_LEAVE;
    }
  }

  std::int32_t after_origin(Answer a, std::int32_t step) {
    if (a == Answer::BACK) return PAGE_ORIGIN;
    if (a == Answer::DONE) return ROAD_LEAVE;
    weights_back_ = step;
    return ROAD_CUT;
  }

  // The plot scale in inches per millimetre for a metric drawing, once per
  // pass to the line weights (undone when the user goes back before them).
  void apply_metric(bool on) {
    if (CMDSTA.metric_units != 1 || metric_applied_ == on) return;
    if (on)
      plot_scale() *= INCHES_PER_MILLIMETRE;
    else
      plot_scale() /= INCHES_PER_MILLIMETRE;
    metric_applied_ = on;
  }

  std::int32_t ask_line_weights() {
    // In dialog mode the PDF Options dialog has chosen the widths.
    if (ICNTL.dialog_mode == 1) return ROAD_RUN;
    ICNTL.pen_line_widths = 0;
    static Prompt36 title("PDF Line Weights");
    static OptionList<200> options(2, "On-screen Raster Weight Controls*Controlled By Pen Numbers*");
    ig02(title, options);
    if (CMDSTA.key_status == 0) {
      apply_metric(false);
      return weights_back_;
    }
    if (CMDSTA.key_status > 0) return ROAD_LEAVE;
    if (CMDSTA.reply != 2) return ROAD_RUN;
    ICNTL.pen_line_widths = 1;
    show_message("Pen Weights For PDF Output");
    for (std::int32_t k = 0; k < 16; ++k) pen_width_table()[k] = pdf_pen_widths[k] * CMDSTA.units_scale;
    return STEP_PENS_1_10;
  }

  // Steps 18 and 19: pens 1-10 and 11-16 in drawing units.
  std::int32_t ask_pen_widths(std::int32_t step) {
    const bool first_form = step == STEP_PENS_1_10;
    const std::int32_t from = first_form ? 0 : 10, count = first_form ? 10 : 6;
    float* table = pen_width_table() + from;
    float before[10] = {}, values[10] = {};
    std::copy(table, table + count, before);
    std::copy(table, table + count, values);
    key_in_numbered_form(first_form ? PENS_1_10_FORM : PENS_11_16_FORM, FORM_MODE_EDIT, nullptr, before, nullptr,
                         values);
    if (CMDSTA.key_status == 0) return first_form ? STEP_WEIGHTS : STEP_PENS_1_10;
    std::copy(values, values + count, table);
    for (std::int32_t k = 0; k < count; ++k) {
      if (!(values[k] > 0.0f)) {
        table[k] = pdf_pen_widths[from + k] * CMDSTA.units_scale;
        go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
      }
    }
    if (first_form) return STEP_PENS_11_16;
    for (std::int32_t k = 0; k < 16; ++k) pdf_pen_widths[k] = pen_width_table()[k] / units();
    return ROAD_RUN;
  }

  std::int32_t start_run() override {
    metric_applied_ = false;  // kept in the scale from here on
    return start_page_output(DEVICE_PDF, write_pdf_stroke, units());
  }

  std::int32_t end_output() override { return end_page_output(write_pdf_stroke); }

  // Dialog mode: "Acrobat PDF Output" asks the page, file, scale and origin
  // at once, and its Options button the colour and the pen widths, which it
  // edits in the pen-width table in drawing units.
  std::int32_t ask_in_dialog() {
    read_pen_widths_once();
    const float u = units();
    for (std::int32_t k = 0; k < 16; ++k) pen_width_table()[k] = pdf_pen_widths[k] * u;
    CMDSTA.gui_item = plot_color_mode == 2 ? 0 : 1;
    std::array<char, 256> buffer;
    buffer.fill(' ');
    const std::int32_t result = ask_pdf_output(buffer);
    for (std::int32_t k = 0; k < 16; ++k) pdf_pen_widths[k] = pen_width_table()[k] / u;
    const std::int32_t next = page_dialog_answered(result, buffer);
    if (next == ROAD_OPEN) saved_paper_ = plot_paper_code;
    return next;
  }

  std::int32_t dialog_origin_step(std::int32_t origin) {
    switch (origin) {
      case 1: return PAGE_CROSSHAIR;
      case 2: return after_origin(Answer::GIVEN, PAGE_KEYED_ORIGIN);
      case 3: return PAGE_CHOSEN_POINT;
      case 5: plot_paper_code = PAPER_EPS; return PAGE_WINDOW;  // data selected with a window
      default: return ROAD_LOWER_LEFT;
    }
  }

  std::int32_t command_step(std::int32_t step, bool re_entered) override {
    switch (step) {
      case PAGE_START:
        GEOSCR.offset_divisor = CMDSTA.metric_units == 1 ? CMDSTA.metric_offset_factor : 1.0f;
        IBCOM.words[110] = 0;  // the stream's byte count
        metric_applied_ = false;
        return ICNTL.dialog_mode == 1 ? ask_in_dialog() : PAGE_PAPER;
      case PAGE_PAPER: return ask_paper();
      case PAGE_KEYED_SIZE: return ask_keyed_page() == Answer::BACK ? PAGE_PAPER : PAGE_COLOUR;
      case PAGE_COLOUR: return colour_step(PAGE_NAME, PAGE_KEYED_SIZE, PAGE_PAPER);
      case STEP_DATA: return ask_data();
      case PAGE_WINDOW:
      case PAGE_WINDOW_SECOND: return ask_window();
      case PAGE_SCALE: return ask_plot_scale() == Answer::BACK ? STEP_DATA : PAGE_ORIGIN;
      case PAGE_ORIGIN: return ask_plot_origin();
      case PAGE_CROSSHAIR:
        show_message("Then the PDF file will be generated");
        return after_origin(ask_crosshair_origin(), PAGE_CROSSHAIR);
      case PAGE_KEYED_ORIGIN: return after_origin(ask_keyed_origin(), PAGE_KEYED_ORIGIN);
      case PAGE_CHOSEN_POINT:
        if (!re_entered) show_message("Then the PDF file will be generated");
        return after_origin(chosen_point_origin(re_entered), PAGE_CHOSEN_POINT);
      case ROAD_LOWER_LEFT: lower_left_origin(); return ROAD_CUT;
      case ROAD_CUT: cut_plot_window(true); return ROAD_METRIC;
      case ROAD_METRIC: apply_metric(true); return STEP_WEIGHTS;
      case STEP_WEIGHTS: return ask_line_weights();
      case STEP_PENS_1_10:
      case STEP_PENS_11_16: return ask_pen_widths(step);
      default: return ROAD_LEAVE;
    }
  }
};

PdfCommand command;

}  // namespace

void write_pdf_file() { command.run(); }
