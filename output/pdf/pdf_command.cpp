// The PDF output command (link 44, item 18): the page, colour and file, then
// the part of the drawing (a scale and origin, or a window fitted to the
// page), the line weights, and the display passes run into the PDF writer,
// view by view for a multi-view layout. A step machine on CMDSTA.step,
// entered again after the passes (step 9), entry errors and a pick (step 8).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "dialogs/output_dialog_rules.h"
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
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/prompt_window.h"
#include "output/output_links.h"
#include "output/page_choice.h"
#include "output/page_output_steps.h"
#include "output/pdf/pdf_output.h"
#include "output/pen_defaults.h"

std::int32_t read_pdf_pen_widths(std::string_view text, float (&widths)[16]) { return read_pen_defaults(text, widths); }

namespace {

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_PAPER = 2,
  STEP_NAME = 3,
  STEP_SCALE = 4,
  STEP_ORIGIN = 5,
  STEP_CROSSHAIR = 6,
  STEP_KEYED_ORIGIN = 7,
  STEP_CHOSEN_POINT = 8,
  STEP_OUTPUT = 9,
  STEP_WINDOW = 10,
  STEP_WINDOW_SECOND = 11,
  STEP_NAME_AGAIN = 12,
  STEP_KEYED_SIZE = 13,
  STEP_COLOUR = 14,
  STEP_EXISTING = 15,
  STEP_DATA = 16,
  STEP_WEIGHTS = 17,
  STEP_PENS_1_10 = 18,
  STEP_PENS_11_16 = 19,
  // Roads between steps that have no step number of their own.
  ROAD_OPEN = 101,
  ROAD_LOWER_LEFT = 102,
  ROAD_CUT = 103,
  ROAD_METRIC = 104,
  ROAD_RUN = 105,
  ROAD_END = 106,
};

constexpr std::int32_t PDF_FILE_KIND = 105;  // SYSMOD.list_kind of the name question
constexpr std::int32_t LIST_PDF_FILES = 48;
constexpr std::int32_t KEY_IN_SIZE_OPTION = 7;
constexpr std::int32_t KEY_IN_SIZE_ROTATED_OPTION = 8;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t PENS_1_10_FORM = 269;
constexpr std::int32_t PENS_11_16_FORM = 270;
constexpr float INCHES_PER_MILLIMETRE = 0.03937007933143675f;
constexpr std::string_view TITLE = "PDF File Output";

struct CommandWords {
  OutputFile file;  // the file being written
  bool pen_widths_read = false;  // "pdf.mlf" is read once a program run
  std::int32_t saved_paper = PAPER_LETTER;
  std::int32_t weights_back = STEP_ORIGIN;  // where the line-weight menu's previous key goes
  bool metric_applied = false;
  OutputRun run;
};
CommandWords pdf;

// The pen-width table the pen forms edit: words 1-16 of the work area.
float* pen_width_table() { return output_pen_widths; }

void show_title() {
  if (CMDSTA.display_mode != 9) show_message(TITLE);
}

void close_file() {
  std::int32_t status = -1;
  pdf.file.close([&status] {
    status = 0;
    close_pdf_output(status);
  });
  if (status == 0) report_file_written("PDF", pdf.file.name);
}

void read_pen_widths_once() {
  if (pdf.pen_widths_read) return;
  pdf.pen_widths_read = true;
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
  if (CMDSTA.key_status >= 0) return ROAD_END;
  const std::int32_t choice = CMDSTA.reply;
  if (set_paper_option(choice)) {
    pdf.saved_paper = plot_paper_code;
    return STEP_COLOUR;
  }
  if (choice == KEY_IN_SIZE_OPTION || choice == KEY_IN_SIZE_ROTATED_OPTION) {
    plot_paper_code = pdf.saved_paper = choice == KEY_IN_SIZE_OPTION ? PAPER_KEYED : PAPER_KEYED_ROTATED;
    return STEP_KEYED_SIZE;
  }
  return STEP_PAPER;
}

std::int32_t ask_colour() { return colour_step(STEP_NAME, STEP_KEYED_SIZE, STEP_PAPER); }

std::int32_t taken_name(std::string name) { return pdf.file.take(std::move(name)) ? STEP_EXISTING : ROAD_OPEN; }

std::int32_t ask_name() {
  // The frame's Export chooser has named the file already.
  if (std::optional<std::string> exported = take_exported_file_name(".pdf")) return taken_name(std::move(*exported));
  if (ICNTL.file_choosers != 0) {
    // The chooser asks before it overwrites: the file is opened at once.
    close_file();
    std::string path = open_drawing_name() + ".pdf";
    if (!choose_pdf_file(path) || path.empty()) return STEP_COLOUR;
    pdf.file.name = path;
    return ROAD_OPEN;
  }
  const OutputNameQuestion q{".pdf", PDF_FILE_KIND, LIST_PDF_FILES, TITLE};
  Answer left = Answer::GIVEN;
  std::optional<std::string> name = ask_output_name(q, left);
  if (!name) return left == Answer::BACK ? STEP_COLOUR : ROAD_END;
  return taken_name(std::move(*name));
}

std::int32_t open_file() {
  close_file();
  std::int32_t status = 1;
  open_pdf_output(pdf.file.name, status);
  if (status != 0) {
    show_message_and_wait("File Cannot Be Opened");
    return CMDSTA.key_status > 0 ? STEP_NAME : ROAD_END;
  }
  pdf.file.opened();
  return STEP_DATA;
}

std::int32_t ask_data() {
  plot_paper_code = pdf.saved_paper;
  static Prompt36 title("Data to Output");
  static OptionList<80> options(2, "Set Scale/Origin*Select With Window*");
  load_menu_file(7, 2, 2, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status == 0) {
    close_file();
    return STEP_NAME;
  }
  if (CMDSTA.key_status > 0) return ROAD_END;
  if (CMDSTA.reply == 2) {
    plot_paper_code = PAPER_EPS;  // data selected with a window
    return STEP_WINDOW;
  }
  fit_graphics_area();
  return STEP_SCALE;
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
    if (a == Answer::DONE) return ROAD_END;
  }
  const float across = w[4] - w[0], up = w[5] - w[1];
  const float by_width = across > 0.0f ? page_width() / across : 0.0f;
  const float by_height = up > 0.0f ? page_height() / up : 0.0f;
  const float s = across > 0.0f && up > 0.0f ? std::min(by_width, by_height) : std::max(by_width, by_height);
  CMDSTA.last_plot_scale = plot_scale() = s;
  const float divisor = GEOSCR.offset_divisor != 0.0f ? GEOSCR.offset_divisor : 1.0f;
  plot_offset()[0] = s > 0.0f ? (page_width() / s - across) * 0.5f * s / divisor : 0.0f;
  plot_offset()[1] = s > 0.0f ? (page_height() / s - up) * 0.5f * s / divisor : 0.0f;
  pdf.weights_back = STEP_WINDOW;
  return ROAD_METRIC;
}

std::int32_t ask_origin() {
  if (VIEWST.view_count >= 2) {
    pdf.weights_back = STEP_SCALE;
    return ROAD_LOWER_LEFT;
  }
  switch (ask_origin_choice()) {
    case 0: return STEP_SCALE;
    case 1: return STEP_CROSSHAIR;
    case 2: return STEP_KEYED_ORIGIN;
    case 3: return STEP_CHOSEN_POINT;
    case 4: pdf.weights_back = STEP_ORIGIN; return ROAD_LOWER_LEFT;
    default: return ROAD_END;
  }
}

std::int32_t after_origin(Answer a, std::int32_t step) {
  if (a == Answer::BACK) return STEP_ORIGIN;
  if (a == Answer::DONE) return ROAD_END;
  pdf.weights_back = step;
  return ROAD_CUT;
}

// The plot scale in inches per millimetre for a metric drawing, once per
// pass to the line weights (undone when the user goes back before them).
void apply_metric(bool on) {
  if (CMDSTA.metric_units != 1 || pdf.metric_applied == on) return;
  if (on)
    plot_scale() *= INCHES_PER_MILLIMETRE;
  else
    plot_scale() /= INCHES_PER_MILLIMETRE;
  pdf.metric_applied = on;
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
    return pdf.weights_back;
  }
  if (CMDSTA.key_status > 0) return ROAD_END;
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
  key_in_numbered_form(first_form ? PENS_1_10_FORM : PENS_11_16_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
  if (CMDSTA.key_status == 0) return first_form ? STEP_WEIGHTS : STEP_PENS_1_10;
  std::copy(values, values + count, table);
  for (std::int32_t k = 0; k < count; ++k) {
    if (!(values[k] > 0.0f)) {
      table[k] = pdf_pen_widths[from + k] * CMDSTA.units_scale;
      go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
    }
  }
  if (first_form) return STEP_PENS_11_16;
  const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  for (std::int32_t k = 0; k < 16; ++k) pdf_pen_widths[k] = pen_width_table()[k] / units;
  return ROAD_RUN;
}

void start_run() {
  pdf.metric_applied = false;  // kept in the scale from here on
  begin_output_run(pdf.run, DEVICE_PDF, [] {
    const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
    float width = page_width() / units, height = page_height() / units;
    std::int32_t begin = 100;
    write_pdf_stroke(width, height, begin);
    pdf.file.started = true;
  });
  run_output_passes();
}

std::int32_t after_passes() {
  if (output_passes_of_next_view(pdf.run)) return STEP_OUTPUT;
  float x = 0.0f, y = 0.0f;
  std::int32_t finish = 999;
  write_pdf_stroke(x, y, finish);
  if (keyed_page()) undo_keyed_margin();
  return ROAD_END;
}

// Dialog mode: "Acrobat PDF Output" asks the page, file, scale and origin
// at once, and its Options button the colour and the pen widths, which it
// edits in the pen-width table in drawing units.
std::int32_t ask_in_dialog() {
  read_pen_widths_once();
  const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  for (std::int32_t k = 0; k < 16; ++k) pen_width_table()[k] = pdf_pen_widths[k] * units;
  CMDSTA.gui_item = plot_color_mode == 2 ? 0 : 1;
  std::array<char, 256> buffer;
  buffer.fill(' ');
  const std::int32_t result = ask_pdf_output(buffer);
  for (std::int32_t k = 0; k < 16; ++k) pdf_pen_widths[k] = pen_width_table()[k] / units;
  if (result == 0) return ROAD_END;
  const std::string name = dialog_output_name(buffer);
  if (name.empty()) return ROAD_END;
  const PageOutputChoice c = unpack_page_output_result(result);
  plot_paper_code = pdf.saved_paper = c.paper_code;
  plot_color_mode = c.colour == 1 ? 1 : 2;
  pdf.file.name = name;
  if (open_file() != STEP_DATA) return ROAD_END;
  switch (c.origin) {
    case 1: return STEP_CROSSHAIR;
    case 2: return after_origin(Answer::GIVEN, STEP_KEYED_ORIGIN);
    case 3: return STEP_CHOSEN_POINT;
    case 5: plot_paper_code = PAPER_EPS; return STEP_WINDOW;  // data selected with a window
    default: return ROAD_LOWER_LEFT;
  }
}

std::int32_t step_of_entry() {
  const std::int32_t step = CMDSTA.step;
  if (step < STEP_START || step > STEP_PENS_11_16) return STEP_START;
  if (step != STEP_NAME_AGAIN) return step;
  std::optional<std::string> file = picked_output_name(PDF_FILE_KIND, ".pdf");
  return file ? taken_name(std::move(*file)) : STEP_NAME;
}

}  // namespace

void write_pdf_file() {
  std::int32_t step = step_of_entry();
  bool picked = step == STEP_CHOSEN_POINT;  // the pick has come back
  for (;;) {
    if (step <= STEP_PENS_11_16) CMDSTA.step = step;
    switch (step) {
      case STEP_START:
        GEOSCR.offset_divisor = CMDSTA.metric_units == 1 ? CMDSTA.metric_offset_factor : 1.0f;
        IBCOM.words[110] = 0;  // the stream's byte count
        pdf.metric_applied = false;
        step = ICNTL.dialog_mode == 1 ? ask_in_dialog() : STEP_PAPER;
        break;
      case STEP_PAPER: step = ask_paper(); break;
      case STEP_KEYED_SIZE: step = ask_keyed_page() == Answer::BACK ? STEP_PAPER : STEP_COLOUR; break;
      case STEP_COLOUR: step = ask_colour(); break;
      case STEP_NAME: step = ask_name(); break;
      case STEP_EXISTING: step = may_overwrite() ? ROAD_OPEN : STEP_NAME; break;
      case ROAD_OPEN: step = open_file(); break;
      case STEP_DATA: step = ask_data(); break;
      case STEP_WINDOW:
      case STEP_WINDOW_SECOND: step = ask_window(); break;
      case STEP_SCALE: step = ask_plot_scale() == Answer::BACK ? STEP_DATA : STEP_ORIGIN; break;
      case STEP_ORIGIN: step = ask_origin(); break;
      case STEP_CROSSHAIR:
        show_message("Then the PDF file will be generated");
        step = after_origin(ask_crosshair_origin(), STEP_CROSSHAIR);
        break;
      case STEP_KEYED_ORIGIN: step = after_origin(ask_keyed_origin(), STEP_KEYED_ORIGIN); break;
      case STEP_CHOSEN_POINT:
        if (!picked) show_message("Then the PDF file will be generated");
        step = after_origin(chosen_point_origin(picked), STEP_CHOSEN_POINT);
        picked = false;
        break;
      case ROAD_LOWER_LEFT:
        lower_left_origin();
        step = ROAD_CUT;
        break;
      case ROAD_CUT:
        cut_plot_window(true);
        step = ROAD_METRIC;
        break;
      case ROAD_METRIC:
        apply_metric(true);
        step = STEP_WEIGHTS;
        break;
      case STEP_WEIGHTS: step = ask_line_weights(); break;
      case STEP_PENS_1_10:
      case STEP_PENS_11_16: step = ask_pen_widths(step); break;
      case ROAD_RUN:
        start_run();
        step = STEP_OUTPUT;
        break;
      case STEP_OUTPUT: step = after_passes(); break;
      default:
        ig08(CLEAR_MESSAGE_LINE);
        close_file();
        CMDSTA.step = STEP_START;
        return;
    }
  }
}
