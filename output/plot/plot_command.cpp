// The plot and print command (link 102): plot files through the plot routine
// in raw mode (item 1), printed directly or for the frame's Print and Print
// Preview, and Gerber photoplotter files (item 3). Its steps run on the file
// commands' step machine, entered again after the display passes (step 9), a
// pick (step 8), a file listing (step 17) and entry errors; an output file can
// stay open between runs so that several plots go into one file.
//
// Sections: words; messages and questions; the defaults files; output file;
// the dialogs; paper, pens, scale; Gerber format and pens; origin; the run;
// the end; the step machine.
#include "output/plot/plot_command.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/number_text.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_strids.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/plot_printing.h"
#include "engine/window/print_plot_dialogs.h"
#include "engine/window/window_services.h"
#include "output/block_gbrfmt.h"
#include "output/block_plotst.h"
#include "output/block_pltmod.h"
#include "output/file_command.h"
#include "output/gerber/gerber_writer.h"
#include "output/output_links.h"
#include "output/page_choice.h"
#include "output/page_output_steps.h"
#include "output/pen_defaults.h"
#include "output/plot/plot_routine.h"
#include "output/plot_file.h"

// ---- Words ----

namespace {
constexpr float FIRST_PLOT_PENS[16] = {0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f,
                                       0.009f, 0.010f, 0.011f, 0.012f, 0.013f, 0.014f, 0.015f, 0.016f};
constexpr float FIRST_GERBER_PENS[18] = {0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f, 0.003f,
                                         0.115f, 0.009f, 0.010f, 0.011f, 0.012f, 0.013f, 0.014f, 0.015f, 0.016f};
}  // namespace

PlotCommandWords PLTCMD;
float plot_pen_sizes[16] = {0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f,
                            0.009f, 0.010f, 0.011f, 0.012f, 0.013f, 0.014f, 0.015f, 0.016f};
float gerber_pen_sizes[18] = {0.001f, 0.002f, 0.003f, 0.004f, 0.005f, 0.006f, 0.007f, 0.008f, 0.003f,
                              0.115f, 0.009f, 0.010f, 0.011f, 0.012f, 0.013f, 0.014f, 0.015f, 0.016f};

void reset_plot_command_words() {
  PLTCMD = PlotCommandWords{};
  std::copy(std::begin(FIRST_PLOT_PENS), std::end(FIRST_PLOT_PENS), plot_pen_sizes);
  std::copy(std::begin(FIRST_GERBER_PENS), std::end(FIRST_GERBER_PENS), gerber_pen_sizes);
}

std::int32_t gerber_digits_for_paper(float width, float height) {
  const float larger = std::max(std::trunc(width), std::trunc(height));
  if (!(larger >= 1.0f)) return 1;
  return static_cast<std::int32_t>(std::to_string(static_cast<long long>(std::min(larger, 1e15f))).size());
}

bool gerber_digits_acceptable(std::int32_t m, std::int32_t n) {
  return m >= 0 && n >= 0 && m <= 10 && n <= 10 && (m > 0 || n > 0) && m + n <= GERBER_FIELD_MOST;
}

namespace {

enum Step : std::int32_t {
  STEP_START = 1,
  STEP_MAIN = 2,
  STEP_NAME = 3,
  STEP_SCALE = 4,
  STEP_ORIGIN = 5,
  STEP_CROSSHAIR = 6,
  STEP_KEYED_ORIGIN = 7,
  STEP_CHOSEN_POINT = 8,
  STEP_OUTPUT = OUTPUT_STEP,
  STEP_TERMINATE = 10,
  STEP_PAPER = 11,
  STEP_GERBER_PENS = 12,
  STEP_DUPLICATES = 13,
  STEP_WEIGHT_PEN = 14,
  STEP_FILL_PEN = 15,
  STEP_OFFSET_HATCH = 16,
  STEP_NAME_PICKED = 17,
  STEP_RESOLUTION = 18,
  STEP_MODALS = 19,
  STEP_MODAL_HATCH = 20,
  STEP_MODAL_DUPLICATES = 21,
  STEP_MODAL_STROKE = 22,
  STEP_STROKE = 23,
  STEP_OVERWRITE_PLOT = 24,
  STEP_OVERWRITE_GERBER = 25,
  STEP_HATCH_ORDER = 26,
  STEP_GERBER_PENS_2 = 27,
  STEP_LAST = 27,
  // The command's own roads.
  ROAD_DIALOG_ORIGIN = FIRST_COMMAND_ROAD,  // the origin a dialog chose
  ROAD_COMPACTION,
  ROAD_GERBER_PEN_COPIES,
  ROAD_PRINTER,
  ROAD_END_OUTPUT,
  ROAD_LEAVE_CLOSED,  // the output closed, the print request dropped
};

constexpr std::int32_t SUB_ITEM_PLOT = 1;
constexpr std::int32_t SUB_ITEM_GERBER = 3;
constexpr std::int32_t PLOT_FILE_KIND = 9;  // SYSMOD.list_kind while a plot-file name is keyed
constexpr std::int32_t GERBER_FILE_KIND = 17;
constexpr std::int32_t LIST_PLOT_FILES = 1;
constexpr std::int32_t LIST_GERBER_FILES = 5;
constexpr std::int32_t ENTRY_ERROR_NEGATIVE = 23;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr std::int32_t MESSAGE_NOT_AUTHORISED = 33;
constexpr std::int32_t PREFERENCE_STROKE_FILLS = 17;
constexpr std::int32_t PREFERENCE_OFFSET_HATCH = 26;
constexpr std::int32_t PEN_FORM = 38;
constexpr std::int32_t GERBER_PENS_FORM = 39;
constexpr std::int32_t RESOLUTION_FORM = 167;
constexpr std::int32_t GERBER_PENS_2_FORM = 271;
constexpr float SMALLEST_PEN = 0.001f;
constexpr std::int32_t GERBER_FORM_WORD = 10;  // CONREAL word 11: the pens as the forms edit them
constexpr std::int32_t RUN_END_WORD = 19;  // CONREAL word 20
constexpr std::int32_t SOLID_HATCH_SUBTYPE = 8;

// What one run keeps across its re-entries.
struct RunWords {
  OutputRun run;
  std::int32_t origin_choice = 0;  // the dialog's, 0 none
  bool continuing = false;  // the dialog mode's Continue on the open file
};
RunWords plt;

bool gerber() { return CMDSTA.sub_item == SUB_ITEM_GERBER; }
bool dialog_mode() { return ICNTL.dialog_mode == 1; }
bool printing() { return ICNTL.print_request == 1 || ICNTL.print_request == 2 || PLTCMD.direct_print; }
bool dialog_or_printing() { return dialog_mode() || printing(); }

// ---- Messages and questions ----

void show_hint(std::string_view text) {
  Prompt36 record(text);
  ig01(HINT_AREA, record);
}

// A yes/no question: true for yes.
bool asked_yes(std::string_view question) {
  Prompt36 record(question);
  ig04(record);
  return CMDSTA.reply == 1;
}

// ---- The defaults files ----

void read_defaults_once() {
  if (!gerber()) {
    if (PLTCMD.plot_defaults_pending && read_pen_defaults_file("plt.mlf", plot_pen_sizes))
      PLTCMD.plot_defaults_pending = false;
    return;
  }
  if (!PLTCMD.gerber_defaults_pending) return;
  // The file lists pens 1-16, then the two fill pens.
  float in_file[18];
  std::copy(gerber_pen_sizes, gerber_pen_sizes + 8, in_file);
  std::copy(gerber_pen_sizes + 10, gerber_pen_sizes + 18, in_file + 8);
  std::copy(gerber_pen_sizes + 8, gerber_pen_sizes + 10, in_file + 16);
  if (!read_pen_defaults_file("gbr.mlf", in_file)) return;
  std::copy(in_file, in_file + 8, gerber_pen_sizes);
  std::copy(in_file + 8, in_file + 16, gerber_pen_sizes + 10);
  std::copy(in_file + 16, in_file + 18, gerber_pen_sizes + 8);
  PLTCMD.gerber_defaults_pending = false;
}

// ---- Output file ----

// Closes the open output; `finished` says whether it was ended properly.
// Returns false when the file did not reach the disk whole.
bool close_output() {
  if (!PLTCMD.output_open) return true;
  PLTCMD.output_open = false;
  if (gerber()) {
    flush_gerber_output();
    close_binary_file(STRIDS.output_stream);
    STRIDS.output_stream = -1;
    return plot_output_failed == 0;
  }
  std::int32_t status = 0;
  closeplt(status);
  return status == 0 && plot_output_failed == 0;
}

// A failed write ends the output: the incomplete file goes, and the user is
// told instead of being left with a file that looks whole.
std::int32_t output_failed() {
  (void)close_output();
  delete_named_file(PLTCMD.output_name);
  show_message_and_wait("File Cannot Be Written");
  plot_output_failed = 0;
  return ROAD_LEAVE_CLOSED;
}

// Opens the output named in PLTCMD; false after "File Cannot Be Opened".
bool open_output() {
  plot_output_failed = 0;
  std::int32_t status = 1;
  if (gerber()) {
    create_binary_file(PLTCMD.output_name, STRIDS.output_stream, status);
    if (status != 0) STRIDS.output_stream = -1;
  } else {
    openplt(PLTCMD.output_name, status);
  }
  PLTCMD.output_open = status == 0;
  if (!PLTCMD.output_open) show_message_and_wait("File Cannot Be Opened");
  return PLTCMD.output_open;
}

std::int32_t after_opened() {
  if (PLTCMD.direct_print || dialog_mode()) return ROAD_DIALOG_ORIGIN;
  return STEP_PAPER;
}

// ---- The dialogs ----

// The pen sizes of the plot dialogs: weight and fill (inches), then as keyed.
std::int32_t plot_dialog(bool printer) {
  float pens[4] = {PLTCMD.weight_pen_size, PLTCMD.fill_pen_size, 0.0f, 0.0f};
  std::string name = PLTCMD.output_open ? PLTCMD.output_name : std::string();
  const std::int32_t result = printer ? ask_printer_output_control(name, pens) : ask_plot_output(name, pens);
  if (result == 0) return 0;
  PLTCMD.weight_pen_size = pens[0];
  PLTCMD.fill_pen_size = pens[1];
  if (!plt.continuing) PLTCMD.output_name = name;
  return result;
}

// Step 3 in dialog mode, or for a print.
std::int32_t ask_name_dialog() {
  show_message(gerber() ? "Gerber Photo Output" : "Output");
  show_hint("Control the output");
  plt.continuing = false;
  if (PLTCMD.output_open && CMDSTA.key_status != 0) {
    switch (ask_plot_continuation(PLTCMD.output_name)) {
      case 1: plt.continuing = true; break;
      case 3: return ROAD_END_OUTPUT;
      default: return ROAD_LEAVE;
    }
  }
  if (!gerber() && !printing()) {
    const std::int32_t result = plot_dialog(false);
    if (result == 0) return ROAD_LEAVE;
    CMDSTA.gui_item = result;
    if (plt.continuing) return ROAD_DIALOG_ORIGIN;
    delete_named_file(PLTCMD.output_name);
    return open_output() ? ROAD_DIALOG_ORIGIN : ROAD_LEAVE;
  }
  if (!gerber()) return ROAD_PRINTER;
  std::string name = PLTCMD.output_open ? PLTCMD.output_name : std::string();
  const std::int32_t result = ask_gerber_output(name, gerber_pen_sizes);
  GBRFMT.scale = static_cast<std::int32_t>(std::lround(std::pow(10.0, GBRFMT.decimal_digits)));
  if (result == 0) return ROAD_LEAVE;
  CMDSTA.gui_item = result;
  if (PLTCMD.output_open) return ROAD_DIALOG_ORIGIN;
  PLTCMD.output_name = name;
  return open_output() ? ROAD_DIALOG_ORIGIN : ROAD_LEAVE;
}

// The printer's dialog of a print or preview, and the plot file it names.
std::int32_t printer_dialog() {
  for (int k = 0; k < 16; ++k) print_pen_widths[k] = plot_pen_sizes[k] * CMDSTA.units_scale;
  CMDSTA.gui_item = 2 - plot_color_mode;
  // The page is the printer's printable area.
  page_width() = print_page_size[0] * CMDSTA.units_scale;
  page_height() = print_page_size[1] * CMDSTA.units_scale;
  if (ICNTL.print_request == 1) {
    show_message("Print Preview");
    show_hint("Control the screen display, and possible output");
  } else {
    show_hint("Control the output");
  }
  const std::int32_t result = plot_dialog(true);
  if (result == 0) return ROAD_LEAVE_CLOSED;
  const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  for (int k = 0; k < 16; ++k) plot_pen_sizes[k] = print_pen_widths[k] / units;
  plot_color_mode = 2 - ((result >> 5) & 1);
  CMDSTA.gui_item = result;
  if (plt.continuing) return ROAD_DIALOG_ORIGIN;
  PLTCMD.output_name = chosen_file_path;
  return open_output() ? ROAD_DIALOG_ORIGIN : ROAD_LEAVE_CLOSED;
}

// The origin choice a dialog returned in bits 1-3.
std::int32_t dialog_origin_step() {
  switch ((CMDSTA.gui_item >> 1) & 7) {
    case 1: return STEP_CROSSHAIR;
    case 2: return ROAD_RUN;
    case 3: return STEP_CHOSEN_POINT;
    case 4: return ROAD_LOWER_LEFT;
    default: return STEP_PAPER;
  }
}

// ---- Paper, pens, scale ----

// Step 11.
std::int32_t ask_paper() {
  show_message(CMDSTA.metric_units == 1 ? "Plot Area In Millimeters" : "Plot Area In Inches");
  const float before[2] = {page_width(), page_height()};
  float size[2] = {before[0], before[1]};
  key_in_numbered_form(PAGE_SIZE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, size);
  if (CMDSTA.key_status == 0) {
    (void)close_output();
    return STEP_NAME;
  }
  if (size[0] == 0.0f || size[1] == 0.0f) return STEP_MAIN;
  page_width() = size[0];
  page_height() = size[1];
  SYSMOD.modals_changed = 1;
  fit_graphics_area();
  if (!gerber()) return STEP_WEIGHT_PEN;
  output_pen_widths[0] = output_pen_widths[1] = SMALLEST_PEN;
  return STEP_SCALE;
}

// Steps 14 and 15.
std::int32_t ask_pen(bool weight) {
  float& size = weight ? PLTCMD.weight_pen_size : PLTCMD.fill_pen_size;
  show_message(weight ? "Plot Pen Size For Decimal Wts" : "Plot Pen Size For Area Fills");
  const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  for (;;) {
    const float before[1] = {size * units};
    float value[1] = {before[0]};
    key_in_numbered_form(PEN_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, value);
    if (CMDSTA.key_status == 0) return weight ? STEP_PAPER : STEP_WEIGHT_PEN;
    if (value[0] < SMALLEST_PEN * units) {
      size = SMALLEST_PEN;
      continue;
    }
    size = value[0] / units;
    output_pen_widths[weight ? 0 : 1] = size;
    if (weight) return STEP_FILL_PEN;
    ig08(CLEAR_MESSAGE_LINE);
    return STEP_SCALE;
  }
}

bool drawing_has_solid_hatch() {
  std::int32_t id = 0;
  for (;;) {
    eu01a(id);
    if (id < 1) return false;
    unpack_header_type_subtype(id);
    if (ENTHDR.entity_type == TYPE_CROSSHATCH && ENTHDR.subtype >= SOLID_HATCH_SUBTYPE) return true;
  }
}

// The crosshatch question that follows the scale: "Offset Solid Hatch
// Boundaries?" when the switch is on and the drawing has solid hatching.
std::int32_t ask_offset_hatch(std::int32_t next) {
  if (SYSMOD.offset_hatch_prompt == 1 && drawing_has_solid_hatch()) {
    CMDSTA.step = STEP_OFFSET_HATCH;
    ICNTL.offset_solid_hatch = asked_yes("Offset Solid Hatch Boundaries?") ? 1 : 0;
  }
  return next;
}

// Step 4.
std::int32_t ask_scale() {
  std::array<char, 40> factor{};
  flasc(CMDSTA.drafting_scale_factor, CMDSTA.display_precision, factor);
  std::string text = "Drafting Scale Factor = " + std::string(prompt_record_text(factor));
  show_message(text.substr(0, 33));
  plot_scale() = CMDSTA.last_plot_scale;
  plot_offset()[0] = CMDSTA.plot_offsets[0];
  plot_offset()[1] = CMDSTA.plot_offsets[1];
  const float before[3] = {plot_scale(), plot_offset()[0], plot_offset()[1]};
  float values[3] = {before[0], before[1], before[2]};
  key_in_numbered_form(PLOT_SCALE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
  if (CMDSTA.key_status == 0) return gerber() ? STEP_PAPER : STEP_FILL_PEN;
  if (!(values[0] > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  CMDSTA.last_plot_scale = plot_scale() = values[0];
  CMDSTA.plot_offsets[0] = values[1];
  CMDSTA.plot_offsets[1] = values[2];
  const float units = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  plot_offset()[0] = values[1] / units;
  plot_offset()[1] = values[2] / units;
  ICNTL.offset_solid_hatch = 0;
  if (gerber()) return STEP_RESOLUTION;
  return ask_offset_hatch(STEP_ORIGIN);
}

// ---- Gerber format and pens ----

// Step 18.
std::int32_t ask_resolution() {
  show_message("Gerber File Resolution");
  if (GBRFMT.saved_integer_digits == 0 && GBRFMT.saved_decimal_digits == 0) {
    GBRFMT.saved_integer_digits = 1;
    GBRFMT.saved_decimal_digits = 4;
  }
  const std::int32_t needed = gerber_digits_for_paper(page_width(), page_height());
  GBRFMT.saved_integer_digits = std::max(GBRFMT.saved_integer_digits, needed);
  GBRFMT.integer_digits = std::clamp(GBRFMT.saved_integer_digits, 0, 10);
  GBRFMT.decimal_digits = std::clamp(GBRFMT.saved_decimal_digits, 0, 10);
  for (;;) {
    const std::int32_t before[2] = {GBRFMT.integer_digits, GBRFMT.decimal_digits};
    std::int32_t digits[2] = {before[0], before[1]};
    key_in_numbered_form(RESOLUTION_FORM, FORM_MODE_EDIT, before, nullptr, digits, nullptr);
    if (CMDSTA.key_status == 0) return STEP_SCALE;
    if (digits[0] < 0 || digits[1] < 0) go_to_link_with_option(ENTRY_ERROR_NEGATIVE);
    GBRFMT.integer_digits = digits[0];
    GBRFMT.decimal_digits = digits[1];
    if (digits[0] > 10 || digits[1] > 10) continue;
    if (digits[0] < needed) {
      bell();
      const std::array<Prompt36, 2> fit = {Prompt36("Data Will Not Fit Into Specified/"),
                                           Prompt36("Integer Resolution")};
      show_message_wait_key(fit);
      continue;
    }
    // A field the coordinate text cannot hold is asked again.
    if (!gerber_digits_acceptable(digits[0], digits[1])) continue;
    GBRFMT.saved_integer_digits = digits[0];
    GBRFMT.saved_decimal_digits = digits[1];
    GBRFMT.scale = static_cast<std::int32_t>(std::lround(std::pow(10.0, digits[1])));
    return ROAD_COMPACTION;
  }
}

std::int32_t ask_compaction() {
  const std::int32_t choice =
      ask_option_list("Data Compaction", 3, "No Zero Elimination*Remove Leading Zeros*Remove Trailing Zeros*",
                      std::array<std::int32_t, 4>{7, 1, 1, 0});
  if (choice == 0) return STEP_RESOLUTION;
  if (choice < 0) return ROAD_LEAVE;
  GBRFMT.zero_mode = std::clamp(choice, 1, 3) - 1;
  return ask_offset_hatch(ROAD_GERBER_PEN_COPIES);
}

// The Gerber pens into PLTMOD when they were never set, then the form copies.
std::int32_t copy_gerber_pens() {
  const float units = CMDSTA.metric_units == 1 ? CMDSTA.units_scale : 1.0f;
  if (PLTMOD.pen_sizes[0] == 0.0f) {
    for (int k = 0; k < 10; ++k) PLTMOD.pen_sizes[k] = gerber_pen_sizes[k] * units;
    PLTMOD.pen_sizes[8] = output_pen_widths[0] * units;
  }
  if (PLTMOD.upper_pen_sizes[0] == 0.0f)
    for (int k = 0; k < 8; ++k) PLTMOD.upper_pen_sizes[k] = gerber_pen_sizes[10 + k] * units;
  return STEP_GERBER_PENS;
}

// Pen k of the Gerber forms (1-16 the pens, 17 and 18 the fill pens): its
// PLTMOD word and its gerber_pen_sizes entry.
float& gerber_pen_word(int k) {
  if (k <= 8) return PLTMOD.pen_sizes[k - 1];
  if (k <= 16) return PLTMOD.upper_pen_sizes[k - 9];
  return PLTMOD.pen_sizes[8 + (k - 17)];
}
float gerber_pen_default(int k) {
  if (k <= 8) return gerber_pen_sizes[k - 1];
  if (k <= 16) return gerber_pen_sizes[10 + (k - 9)];
  return gerber_pen_sizes[8 + (k - 17)];
}

// Steps 12 (pens 1-10) and 27 (pens 11-16, fill pens 1 and 2).
std::int32_t ask_gerber_pens(bool first) {
  if (first) show_message("Width Of Pen Designations");
  const int from = first ? 1 : 11;
  const int count = first ? 10 : 8;
  float* form = &CONREAL.real_params[GERBER_FORM_WORD + from - 1];
  for (int k = 0; k < count; ++k) form[k] = gerber_pen_word(from + k);
  float values[10];
  std::copy(form, form + count, values);
  key_in_numbered_form(first ? GERBER_PENS_FORM : GERBER_PENS_2_FORM, FORM_MODE_EDIT, nullptr, form, nullptr, values);
  if (CMDSTA.key_status == 0) return first ? ROAD_COMPACTION : STEP_GERBER_PENS;
  for (int k = 0; k < count; ++k) {
    if (!(values[k] > 0.0f)) {
      gerber_pen_word(from + k) = gerber_pen_default(from + k) * CMDSTA.units_scale;
      go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
    }
  }
  for (int k = 0; k < count; ++k) gerber_pen_word(from + k) = form[k] = values[k];
  if (first) return STEP_GERBER_PENS_2;
  ig08(CLEAR_MESSAGE_LINE);
  return STEP_ORIGIN;
}

// ---- Origin ----

void clear_paper_outline() { SYSMOD.menu_mode = 0; }

// Step 5.
std::int32_t ask_plot_origin() {
  if (VIEWST.view_count > 1) return ROAD_LOWER_LEFT;
  const std::int32_t choice = ask_option_list("Plot Origin", 4,
                                              "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*"
                                              "Go Straight To Delta*",
                                              std::nullopt);
  if (choice == 0) return gerber() ? ROAD_GERBER_PEN_COPIES : STEP_SCALE;
  if (choice < 0) return STEP_SCALE;
  switch (choice) {
    case 2: return STEP_KEYED_ORIGIN;
    case 3: return STEP_CHOSEN_POINT;
    case 4: return ROAD_LOWER_LEFT;
    default: return STEP_CROSSHAIR;
  }
}

// Where an origin question goes when it was not answered.
std::int32_t origin_not_given(Answer a, bool keyed) {
  if (!dialog_or_printing()) return STEP_ORIGIN;
  if (keyed || a == Answer::BACK) {
    if (dialog_mode() || keyed) return STEP_NAME;
    return ROAD_PRINTER;
  }
  return ROAD_LEAVE_CLOSED;
}

// Step 6.
std::int32_t ask_crosshair() {
  show_paper_outline();
  show_hint("Then the plot will be sent to the printer/plotter");
  Prompt36 record("Indicate Plot Origin");
  ig07(record);
  clear_paper_outline();
  const Answer a = answer_of_status();
  if (a != Answer::GIVEN) return origin_not_given(a, false);
  float at[3] = {};
  map06(CMDSTA.cursor_pixel, at);
  plot_origin()[0] = at[0];
  plot_origin()[1] = at[1];
  return STEP_HATCH_ORDER;
}

// Step 7.
std::int32_t ask_keyed() {
  plot_origin()[0] = plot_origin()[1] = 0.0f;
  if (ask_keyed_origin() != Answer::GIVEN) return origin_not_given(answer_of_status(), true);
  return STEP_HATCH_ORDER;
}

// Step 8: the first entry hands over to the selection; the re-entry takes
// the picked point.
std::int32_t choose_point(bool picked) {
  if (!picked) {
    show_paper_outline();
    show_hint("Then the plot will be sent to the printer/plotter");
  }
  const Answer a = chosen_point_origin(picked);
  clear_paper_outline();
  if (a != Answer::GIVEN) return origin_not_given(CMDSTA.key_status > 0 ? Answer::DONE : Answer::BACK, false);
  return STEP_HATCH_ORDER;
}

// Step 26.
std::int32_t ask_hatch_order() {
  if (gerber()) {
    ICNTL.hatch_output_order = 1;
    return ROAD_RUN;
  }
  if (dialog_or_printing()) return ROAD_RUN;
  const std::int32_t choice =
      ask_option_list("Solid Cross-Hatching Output Order", 3, "By Pen Number*At Start Of Plot*At End Of Plot*",
                      std::array<std::int32_t, 4>{7, 1, 3, 0});
  if (choice <= 0) return VIEWST.view_count > 1 ? STEP_SCALE : STEP_ORIGIN;
  ICNTL.hatch_output_order = std::clamp(choice, 1, 3);
  return ROAD_RUN;
}

// ---- The run ----

// The pen sizes the stroke routines take during the run.
void set_run_pens() {
  if (gerber()) {
    output_pen_widths[0] = output_pen_widths[1] = SMALLEST_PEN;
    gerber_fill_aperture = PLTMOD.pen_sizes[8];
    PLOTST.aperture_width = CMDSTA.units_scale != 0.0f ? PLTMOD.pen_sizes[9] / CMDSTA.units_scale : PLTMOD.pen_sizes[9];
  } else {
    output_pen_widths[0] = PLTCMD.weight_pen_size;
    output_pen_widths[1] = PLTCMD.fill_pen_size;
    PLOTST.fill_pen_width = PLTCMD.fill_pen_size;
  }
}

void plot_record(float x, float y, std::int32_t code) {
  if (gerber()) {
    write_gerber_stroke(x, y, code);
  } else {
    plot(x, y, code);
  }
}

// The set-up of the run and the first passes.
std::int32_t set_up_run() {
  metric_plot_scale_in_inches();
  cut_plot_window(true);
  if (!dialog_or_printing()) {
    CMDSTA.step = STEP_DUPLICATES;
    const bool remove = SYSMOD.duplicate_line_prompt == 1 && asked_yes("Remove Duplicate Lines?");
    ICNTL.remove_duplicate_lines = remove ? 1 : 0;
    if (!gerber() && SYSMOD.stroke_fill_prompt == 1) {
      CMDSTA.step = STEP_STROKE;
      ICNTL.plot_area_fills = asked_yes("Stroke Out Area Fills?") ? 1 : 0;
    }
  }
  const std::int32_t device = gerber() ? DEVICE_GERBER : DEVICE_PLOT;
  begin_output_run(plt.run, DEVICE_PLOT, [device] {
    plot_output_failed = 0;
    SYSMOD.device = DEVICE_PLOT_CONTROL;
    float x = PLOT_CONTROL_RAW, y = 0.0f;
    std::int32_t code = 0;
    plot(x, y, code);
    SYSMOD.device = DEVICE_PLOT;
    draw_to_output_device(0.0f, 0.0f, PEN_RESET);
    SYSMOD.device = device;
    set_run_pens();
    PLTCMD.saved_colour = SYSMOD.colour;
    PLTCMD.saved_weight = SYSMOD.weight;
    if (device == DEVICE_PLOT) {
      for (const std::int32_t first : {PLOT_FIRST, PLOT_COLOUR, PLOT_WEIGHT}) {
        float zx = 0.0f, zy = 0.0f;
        std::int32_t c = first;
        plot(zx, zy, c);
      }
      SYSMOD.colour = 0;
      SYSMOD.weight = 0;
    }
  });
  if (gerber()) ADCOM.current_pen = -1;
  run_output_passes();
  return STEP_OUTPUT;
}

// Step 9: one view is out; the next view, or the end of the run.
std::int32_t after_view() {
  // A failed write of this view's lines is told now, as when each went at once.
  if (gerber()) flush_gerber_output();
  if (plot_output_failed != 0) {
    end_output_run(plt.run);
    SYSMOD.colour = PLTCMD.saved_colour;
    SYSMOD.weight = PLTCMD.saved_weight;
    return output_failed();
  }
  if (output_passes_of_next_view(plt.run)) return STEP_OUTPUT;
  SYSMOD.colour = PLTCMD.saved_colour;
  SYSMOD.weight = PLTCMD.saved_weight;
  CONREAL.real_params[RUN_END_WORD] = 1.0f;
  plot_record(0.0f, 0.0f, PLOT_END_OF_RUN);
  if (plot_output_failed != 0) return output_failed();
  return STEP_TERMINATE;
}

// ---- The end ----

// The output's end record and close; the print of a direct print.
std::int32_t end_plot_output() {
  CONREAL.real_params[RUN_END_WORD] = 1.5f;
  plot_record(0.0f, 0.0f, PLOT_END);
  if (!close_output()) {
    delete_named_file(PLTCMD.output_name);
    show_message_and_wait("File Cannot Be Written");
    plot_output_failed = 0;
    return ROAD_LEAVE_CLOSED;
  }
  // A direct print's plot file, and the one a preview or the frame's Print
  // reads, is the printer's temporary file, not the user's.
  if (PLTCMD.direct_print)
    print_plot_file();
  else if (!printing())
    report_file_written(gerber() ? "Gerber" : "Plot", PLTCMD.output_name);
  return ROAD_LEAVE;
}

// Step 10.
std::int32_t ask_terminate() {
  ig08(CLEAR_QUESTION_COLUMN);
  SYSMOD.device = DEVICE_PLOT;
  const bool terminate = dialog_or_printing() ? (CMDSTA.gui_item & 1) != 0 : asked_yes("Terminate Plot?");
  if (!terminate) return ROAD_LEAVE;
  return end_plot_output();
}

// ---- The main list and the Modals ----

std::int32_t main_list() {
  const std::int32_t choice = ask_option_list("Choose An Option", gerber() ? 4 : 5,
                                              "Start Output File*Continue*Terminate*Modals*Direct To Printer/Plotter*",
                                              std::array<std::int32_t, 4>{7, 1, 0, 0});
  if (choice <= 0) return ROAD_LEAVE;
  if ((choice == 2 || choice == 3) && !PLTCMD.output_open) {
    show_message_and_wait("File Not Open");
    return STEP_MAIN;
  }
  switch (choice) {
    case 1: PLTCMD.direct_print = false; return STEP_NAME;
    case 2: return STEP_PAPER;
    case 3: return ROAD_END_OUTPUT;
    case 4: return STEP_MODALS;
    case 5:
      if (gerber()) return STEP_MAIN;
      PLTCMD.direct_print = true;
      choose_plot_printer();
      if (CMDSTA.reply == 0) {
        PLTCMD.direct_print = false;
        ICNTL.print_request = 0;
        return ROAD_LEAVE;
      }
      return ROAD_PRINTER;
    default: return STEP_MAIN;
  }
}

// Steps 19-22: the three prompt switches.
std::int32_t modals_menu() {
  const std::int32_t choice = ask_option_list(
      "Modals", gerber() ? 2 : 3, "Solid Crosshatching Prompt*Duplicate Line Removal Prompt*Stroke or Fill Prompt*",
      std::array<std::int32_t, 4>{7, 1, 2, 0});
  if (choice <= 0) return STEP_START;
  return choice == 2 ? STEP_MODAL_DUPLICATES : choice == 3 ? STEP_MODAL_STROKE : STEP_MODAL_HATCH;
}

std::int32_t ask_modal(std::int32_t step) {
  static constexpr std::string_view QUESTIONS[] = {
      "Prompt To Offset Solid Hatching?", "Primpt To Remove Duplicate Lines?", "Prompt For Stroking Area Fills?"};
  const std::int32_t k = step - STEP_MODAL_HATCH;
  if (step != STEP_MODAL_DUPLICATES) {
    std::int32_t mode = -(step == STEP_MODAL_HATCH ? PREFERENCE_OFFSET_HATCH : PREFERENCE_STROKE_FILLS), value = 0;
    process_preferences_file(mode, value);
    if (mode < 0) {
      CMDSTA.step = STEP_START;
      go_to_link_with_option(MESSAGE_NOT_AUTHORISED);
    }
  }
  std::int32_t& word = step == STEP_MODAL_HATCH        ? SYSMOD.offset_hatch_prompt
                       : step == STEP_MODAL_DUPLICATES ? SYSMOD.duplicate_line_prompt
                                                       : SYSMOD.stroke_fill_prompt;
  word = asked_yes(QUESTIONS[k]) ? 1 : 0;
  SYSMOD.modals_changed = 1;
  return STEP_MODALS;
}

std::int32_t start() {
  show_message(gerber() ? "Gerber File Output" : "Plot File Output or Print");
  read_defaults_once();
  // The frame's Print and Print Preview start here with their own plot file.
  return STEP_MAIN;
}

// ---- The step machine ----

class PlotCommand final : public FileCommand {
 public:
  PlotCommand() : FileCommand({STEP_LAST, STEP_NAME, STEP_OVERWRITE_PLOT, STEP_NAME_PICKED, STEP_OUTPUT}) {}

 private:
  // Step 3: the dialogs in dialog mode or for a print, else the chooser or
  // the question.
  std::int32_t ask_name() override {
    if (dialog_or_printing()) return ask_name_dialog();
    if (ICNTL.file_choosers != 0) return name_by_chooser();
    return name_by_question();
  }
  OutputNameQuestion name_question() const override {
    return {gerber() ? ".gbr" : ".plt", gerber() ? GERBER_FILE_KIND : PLOT_FILE_KIND,
            gerber() ? LIST_GERBER_FILES : LIST_PLOT_FILES,
            gerber() ? "Gerber File Output" : "Plot File Output or Print"};
  }
  std::int32_t name_back() const override { return STEP_MAIN; }
  std::int32_t chooser_back() const override { return STEP_START; }
  bool choose_file(std::string& path) override {
    return gerber() ? choose_gerber_file(path) : choose_plot_file_to_write(path);
  }
  // The chooser's file is asked about like a keyed one: the file may be open
  // for more plots.
  std::int32_t file_chosen(std::string path) override { return name_taken(std::move(path)); }
  std::int32_t name_taken(std::string name) override {
    (void)close_output();
    PLTCMD.output_name = std::move(name);
    const bool exists = check_file_access(PLTCMD.output_name, ACCESS_EXISTS) == 0;
    if (!exists) return ROAD_OPEN;
    return gerber() ? STEP_OVERWRITE_GERBER : STEP_OVERWRITE_PLOT;
  }

  // Steps 24 and 25: an existing output file.
  std::int32_t existing_file() override {
    if (!may_overwrite()) return gerber() && ICNTL.output_overwrite == 2 ? STEP_MAIN : STEP_NAME;
    delete_named_file(PLTCMD.output_name);
    return ROAD_OPEN;
  }

  std::int32_t open_file() override {
    if (!open_output()) return CMDSTA.key_status > 0 ? STEP_NAME : ROAD_LEAVE;
    return after_opened();
  }

  // Leaving: a direct print's plot-file object goes; the output file stays
  // open for more plots.
  void left() override {
    if (PLTCMD.direct_print) release_plot_file();
    // A direct print lasts one output: a later Continue plots into a file again.
    if (!PLTCMD.output_open) PLTCMD.direct_print = false;
  }

  std::int32_t start_run() override { return set_up_run(); }
  // A failed write of a view's lines ends the output before the next view.
  std::int32_t after_passes() override { return after_view(); }

  std::int32_t command_step(std::int32_t step, bool re_entered) override {
    switch (step) {
      case STEP_START: return start();
      case STEP_MAIN: return main_list();
      case STEP_OVERWRITE_GERBER: return existing_file();
      case ROAD_PRINTER: return printer_dialog();
      case ROAD_DIALOG_ORIGIN: return dialog_origin_step();
      case STEP_PAPER: return ask_paper();
      case STEP_WEIGHT_PEN: return ask_pen(true);
      case STEP_FILL_PEN: return ask_pen(false);
      case STEP_SCALE: return ask_scale();
      case STEP_OFFSET_HATCH: return ask_offset_hatch(gerber() ? ROAD_GERBER_PEN_COPIES : STEP_ORIGIN);
      case STEP_RESOLUTION: return ask_resolution();
      case ROAD_COMPACTION: return ask_compaction();
      case ROAD_GERBER_PEN_COPIES: return copy_gerber_pens();
      case STEP_GERBER_PENS: return ask_gerber_pens(true);
      case STEP_GERBER_PENS_2: return ask_gerber_pens(false);
      case STEP_ORIGIN: return ask_plot_origin();
      case STEP_CROSSHAIR: return ask_crosshair();
      case STEP_KEYED_ORIGIN: return ask_keyed();
      case STEP_CHOSEN_POINT: return choose_point(re_entered);
      case ROAD_LOWER_LEFT: lower_left_origin(); return STEP_HATCH_ORDER;
      case STEP_HATCH_ORDER: return ask_hatch_order();
      case STEP_DUPLICATES:
      case STEP_STROKE: return set_up_run();
      case STEP_TERMINATE: return ask_terminate();
      case ROAD_END_OUTPUT: return end_plot_output();
      case STEP_MODALS: return modals_menu();
      case STEP_MODAL_HATCH:
      case STEP_MODAL_DUPLICATES:
      case STEP_MODAL_STROKE: return ask_modal(step);
      case ROAD_LEAVE_CLOSED:
        (void)close_output();
        ICNTL.print_request = 0;
        return ROAD_LEAVE;
      default: return ROAD_LEAVE;
    }
  }
};

PlotCommand command;

}  // namespace

void run_plot_command() { command.run(); }
