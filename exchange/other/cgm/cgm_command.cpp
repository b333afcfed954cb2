// The CGM command (link 197): read a metafile into the drawing, or write
// the drawing as one through the CGM writer, with the paper, plot scale,
// offsets and origin, every view of the layout in one picture. A step
// machine on CMDSTA.step, entered again after entry errors, the file
// listing's pick, a point pick and the display passes.
//
// Sections: decisions; words; file and name; reading; paper, scale and
// origin; the run; the command.
#include "exchange/other/cgm/cgm_command.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/exchange_report.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/output_file_name.h"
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
#include "engine/window/draw_primitives.h"
#include "engine/window/translator_dialogs.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_interpreter.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "exchange/other/other_links.h"
#include "output/page_output_steps.h"

// ---- Decisions ----

std::optional<std::string> cgm_file_name(std::string_view typed) {
  if (typed.size() > CGM_NAME_MOST) return std::nullopt;
  return output_file_name(typed, ".cgm");
}

CgmDialogChoice cgm_dialog_choice(std::int32_t result) { return {result & 3, (result >> 2) & 7}; }

bool cgm_paper_fits(float width, float height, float units_scale) {
  const float units = units_scale != 0.0f ? units_scale : 1.0f;
  const float most = static_cast<float>(CGM_VDC_MOST + 1);
  return std::fabs(width / units * 1000.0f) < most && std::fabs(height / units * 1000.0f) < most;
}

namespace {

// ---- Words ----

enum Step : std::int32_t {
  STEP_MENU = 1,
  STEP_NAME = 2,
  STEP_PICKED = 3,  // a name picked in the CGM file listing comes back here
  STEP_CHOSEN_POINT = 5,
  STEP_PAPER = 6,
  STEP_SCALE = 7,
  STEP_ORIGIN = 8,
  STEP_OUTPUT = 9,  // after the passes of a view (the shared run enters here)
  STEP_CROSSHAIR = 10,
  STEP_KEYED_ORIGIN = 11,
  ROAD_EXISTING = 101,
  ROAD_OPEN = 102,
  ROAD_IMPORT = 103,
  ROAD_RUN = 104,
  ROAD_LEAVE = 105,
};

enum Direction : std::int32_t { WRITE = 1, READ = 2 };

constexpr std::int32_t CGM_LISTING = 39;  // list_files_of_kind: CGM files
constexpr std::int32_t CGM_FILE_PROMPT = 85;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t NAME_FIELD = 256;
constexpr std::int32_t PAPER_FORM = 35;
constexpr std::int32_t SCALE_FORM = 36;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr float INCHES_PER_MILLIMETRE = 0.03937007933143675f;
constexpr float MARGIN_INCHES = 0.25f;  // added to both offsets

// What the command keeps across its re-entries.
struct CommandWords {
  bool running = false;  // from the direction's answer until the command ends
  std::int32_t direction = WRITE;
  std::string name;
  std::int32_t dialog_result = 0;  // the dialog's answer (also left in CMDSTA.gui_item)
  std::int32_t dialog_origin = 0;  // the dialog's origin choice; 0 when asked at the prompts
  OutputRun run;
};
CommandWords cgm;

void close_cgm_file() {
  if (CGMSTA.file >= 0) close_binary_file(CGMSTA.file);
  CGMSTA.file = -1;
}

float units() { return CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f; }

// ---- File and name ----

std::int32_t ask_direction() {
  static Prompt36 title("CGM Interface");
  static OptionList<80> options(2, "Create A CGM File*Read A CGM File*");
  load_menu_file(7, 15, 0, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status >= 0 || (CMDSTA.reply != WRITE && CMDSTA.reply != READ)) return ROAD_LEAVE;
  cgm.direction = CMDSTA.reply;
  cgm.running = true;
  return STEP_NAME;
}

std::int32_t name_taken(std::string name) {
  cgm.name = std::move(name);
  if (cgm.direction == WRITE && check_file_access(cgm.name, ACCESS_EXISTS) == 0) return ROAD_EXISTING;
  return ROAD_OPEN;
}

// A keyed or listed name through the name rule; a name too long is told.
std::int32_t keyed_name(std::string_view typed) {
  const std::optional<std::string> name = cgm_file_name(typed);
  if (!name) {
    show_message_and_wait("ERROR - Invalid Character Range");
    return CMDSTA.key_status > 0 ? STEP_NAME : ROAD_LEAVE;
  }
  return name_taken(*name);
}

std::int32_t ask_name_in_dialog() {
  std::string name;
  const std::int32_t result = cgm.direction == WRITE ? run_cgm_output_dialog(name) : run_cgm_input_dialog(name);
  CMDSTA.gui_item = cgm.dialog_result = result;
  if (result == 0) return ROAD_LEAVE;
  cgm.name = name;
  cgm.dialog_origin = cgm.direction == WRITE ? cgm_dialog_choice(result).origin : 0;
  return ROAD_OPEN;
}

std::int32_t ask_name_in_chooser() {
  close_cgm_file();
  std::string path;
  bool chosen = false;
  if (cgm.direction == WRITE) {
    path = open_drawing_name() + ".cgm";
    chosen = choose_cgm_output_file(path);
  } else {
    chosen = choose_cgm_input_file(path);
  }
  if (!chosen) return STEP_MENU;
  path.erase(path.find_last_not_of(' ') + 1);
  cgm.name = path;
  return ROAD_OPEN;
}

std::int32_t ask_name() {
  cgm.dialog_origin = 0;
  if (ICNTL.dialog_mode == 1) return ask_name_in_dialog();
  if (ICNTL.file_choosers != 0) return ask_name_in_chooser();
  for (;;) {
    std::array<char, NAME_FIELD> buffer;
    buffer.fill(' ');
    if (cgm.direction == WRITE) show_message(open_drawing_name());
    Prompt36 question(cgm.direction == WRITE ? "Press ENTER Or Enter New File Name" : "Key In File Name");
    // While the name is asked, a name picked in a CGM listing answers it.
    if (SYSMOD.list_kind == -CGM_FILE_PROMPT) SYSMOD.list_kind = CGM_FILE_PROMPT;
    ig05a(question, NAME_FIELD, buffer);
    if (SYSMOD.list_kind == CGM_FILE_PROMPT) SYSMOD.list_kind = -CGM_FILE_PROMPT;
    ig08(CLEAR_QUESTION_LINE);
    if (CMDSTA.key_status == 0) return STEP_MENU;
    const auto typed = static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, NAME_FIELD));
    if (typed == 0 && CMDSTA.key_status > 0) {
      saveview();
      CMDSTA.step = STEP_PICKED;
      std::int32_t kind = CGM_LISTING;
      list_files_of_kind(kind);
      CMDSTA.step = STEP_NAME;
      continue;
    }
    if (typed == 0) {
      if (cgm.direction == READ) return ROAD_LEAVE;
      return keyed_name(open_drawing_name());
    }
    return keyed_name(std::string_view(buffer.data(), typed));
  }
}

std::int32_t picked_name() {
  if (SYSMOD.list_kind == CGM_FILE_PROMPT) SYSMOD.list_kind = -CGM_FILE_PROMPT;
  const auto n =
      static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
  return keyed_name(std::string_view(CONWRK.name_field, n));
}

std::int32_t ask_encoding() {
  // The dialog's answer is kept: the words of the frame may change
  // CMDSTA.gui_item while the file is opened.
  if (ICNTL.dialog_mode == 1) return cgm_dialog_choice(cgm.dialog_result).encoding;
  static Prompt36 title("CGM Encoding Format");
  static OptionList<80> options(3, "Character*Binary*Clear Text*");
  load_menu_file(7, 15, 1, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0) return -1;
  return CMDSTA.reply;
}

std::int32_t open_file() {
  close_cgm_file();
  std::int32_t status = -1;
  if (cgm.direction == WRITE) {
    create_binary_file(cgm.name, CGMSTA.file, status);
  } else {
    open_binary_file_rw(cgm.name, CGMSTA.file, status);
  }
  if (status != 0 || CGMSTA.file < 0) {
    CGMSTA.file = -1;
    show_message_and_wait("File Cannot Be Opened");
    return CMDSTA.key_status == 0 && ICNTL.dialog_mode != 1 ? STEP_NAME : ROAD_LEAVE;
  }
  const std::int32_t encoding = ask_encoding();
  if (encoding == 0) {
    // Back at the encoding: the file just made stays, empty, and the name is asked again.
    close_cgm_file();
    return STEP_NAME;
  }
  if (encoding < CGM_CHARACTER || encoding > CGM_CLEAR_TEXT) return ROAD_LEAVE;
  CGMSTA.encoding = encoding;
  return cgm.direction == READ ? ROAD_IMPORT : STEP_PAPER;
}

// ---- Reading ----

std::int32_t import_file() {
  const std::int32_t before = entities_made_so_far();
  {
    // The journal stays suspended only while the metafile is read, and
    // the file is closed however the reading ends (a full drawing too).
    struct Reading {
      Reading() { MACSTA.journal_suspend = 1; }
      ~Reading() {
        MACSTA.journal_suspend = 0;
        close_cgm_file();
      }
      Reading(const Reading&) = delete;
      Reading& operator=(const Reading&) = delete;
    } reading;
    cgm_interpreter();
  }
  fit_views_after_import();
  report_import("CGM", before);
  return ROAD_LEAVE;
}

// ---- Paper, scale and origin ----

// The graphics area as the clip window, the scale the paper asks for kept.
void clip_to_graphics_area() {
  const float scale = CMDSTA.last_plot_scale;
  fit_graphics_area();
  CMDSTA.last_plot_scale = scale;
}

std::int32_t origin_step(std::int32_t choice) {
  if (VIEWST.view_count > 1) choice = 4;  // every view is placed at its own corner
  switch (choice) {
    case 2:
      if (cgm.dialog_origin != 0) return ROAD_RUN;  // the dialog keyed it
      plot_origin()[0] = plot_origin()[1] = 0.0f;
      return STEP_KEYED_ORIGIN;
    case 3: return STEP_CHOSEN_POINT;
    case 4: lower_left_origin(); return ROAD_RUN;
    default: return STEP_CROSSHAIR;
  }
}

std::int32_t ask_paper() {
  show_message("Paper Size In Inches");
  if (cgm.dialog_origin != 0) {
    clip_to_graphics_area();
    return origin_step(cgm.dialog_origin);
  }
  const bool kept = CMDSTA.paper_size[0] > 0.0f && CMDSTA.paper_size[1] > 0.0f;
  const float before[2] = {kept ? CMDSTA.paper_size[0] : 8.5f * units(), kept ? CMDSTA.paper_size[1] : 11.0f * units()};
  float size[2] = {before[0], before[1]};
  key_in_numbered_form(PAPER_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, size);
  if (CMDSTA.key_status == 0) {
    close_cgm_file();
    return ROAD_OPEN;
  }
  const float width = size[0] - 0.5f * units(), height = size[1] - 0.5f * units();
  if (!(width > 0.0f) || !(height > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  CMDSTA.paper_size[0] = size[0];
  CMDSTA.paper_size[1] = size[1];
  page_width() = width;
  page_height() = height;
  fit_graphics_area();
  return STEP_SCALE;
}

std::int32_t ask_scale() {
  const float before[3] = {CMDSTA.last_plot_scale, CMDSTA.plot_offsets[0], CMDSTA.plot_offsets[1]};
  float values[3] = {before[0], before[1], before[2]};
  key_in_numbered_form(SCALE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, values);
  if (CMDSTA.key_status == 0) return STEP_PAPER;
  if (!(values[0] > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  plot_scale() = CMDSTA.last_plot_scale = values[0];
  CMDSTA.plot_offsets[0] = values[1];
  CMDSTA.plot_offsets[1] = values[2];
  const bool metric = CMDSTA.metric_units == 1 && CMDSTA.metric_offset_factor != 0.0f;
  const float divisor = metric ? CMDSTA.metric_offset_factor : 1.0f;
  plot_offset()[0] = values[1] / divisor;
  plot_offset()[1] = values[2] / divisor;
  return STEP_ORIGIN;
}

std::int32_t ask_origin() {
  if (VIEWST.view_count > 1) return origin_step(4);
  const std::int32_t choice = ask_origin_choice();
  if (choice == 0) return STEP_SCALE;
  if (choice < 0) return ROAD_LEAVE;
  return origin_step(choice);
}

// After an origin step: the run, or the origin list again (a dialog's
// choice leaves instead: there is no list to go back to).
std::int32_t after_origin(Answer a) {
  if (a == Answer::GIVEN) return ROAD_RUN;
  if (a == Answer::DONE || cgm.dialog_origin != 0) return ROAD_LEAVE;
  return STEP_ORIGIN;
}

// ---- The run ----

// The file written when the run failed: told, and not kept.
void give_up_file(std::string_view why) {
  close_cgm_file();
  delete_named_file(cgm.name);
  show_message_and_wait(why);
}

std::int32_t start_run() {
  cut_plot_window(true);
  if (!cgm_paper_fits(page_width() + 0.5f * units(), page_height() + 0.5f * units(), units())) {
    give_up_file("Paper Too Large For A CGM File");
    return ROAD_LEAVE;
  }
  if (CMDSTA.metric_units == 1) plot_scale() *= INCHES_PER_MILLIMETRE;
  plot_offset()[0] += MARGIN_INCHES;
  plot_offset()[1] += MARGIN_INCHES;
  begin_output_run(cgm.run, DEVICE_CGM, [] {
    float zero = 0.0f;
    std::int32_t code = 100;
    write_cgm_element(zero, zero, code);
  });
  run_output_passes();
  return STEP_OUTPUT;
}

std::int32_t after_passes() {
  if (output_passes_of_next_view(cgm.run)) return STEP_OUTPUT;
  float zero = 0.0f;
  std::int32_t code = 999;
  write_cgm_element(zero, zero, code);
  switch (cgm_write_end()) {
    case CgmWriteEnd::OUT_OF_RANGE: give_up_file("Drawing Too Large For A CGM File"); break;
    case CgmWriteEnd::WRITE_FAILED: give_up_file("Error Writing CGM File"); break;
    case CgmWriteEnd::WRITTEN: report_file_written("CGM", cgm.name); break;
  }
  return ROAD_LEAVE;
}

std::int32_t step_of_entry() {
  const std::int32_t step = CMDSTA.step;
  // A step another command left is no step of this one: a run that has not
  // chosen its direction starts at the menu, and the steps past the name
  // need the file the run opened.
  if (step < STEP_MENU || step > STEP_KEYED_ORIGIN || step == 4 || !cgm.running) return STEP_MENU;
  if (step >= STEP_CHOSEN_POINT && CGMSTA.file < 0) return STEP_MENU;
  if (step == STEP_PICKED) return picked_name();
  return step;
}

}  // namespace

// ---- The command ----

void run_cgm_command() {
  std::int32_t step = step_of_entry();
  bool picked = step == STEP_CHOSEN_POINT;  // the pick has come back
  for (;;) {
    if (step <= STEP_KEYED_ORIGIN) CMDSTA.step = step;
    switch (step) {
      case STEP_MENU: step = ask_direction(); break;
      case STEP_NAME: step = ask_name(); break;
      case ROAD_EXISTING: step = may_overwrite() ? ROAD_OPEN : STEP_NAME; break;
      case ROAD_OPEN: step = open_file(); break;
      case ROAD_IMPORT: step = import_file(); break;
      case STEP_PAPER: step = ask_paper(); break;
      case STEP_SCALE: step = ask_scale(); break;
      case STEP_ORIGIN: step = ask_origin(); break;
      case STEP_CROSSHAIR: {
        const Answer a = ask_crosshair_origin();
        step = after_origin(a);
        break;
      }
      case STEP_KEYED_ORIGIN: step = after_origin(ask_keyed_origin()); break;
      case STEP_CHOSEN_POINT:
        step = after_origin(chosen_point_origin(picked));
        picked = false;
        break;
      case ROAD_RUN: step = start_run(); break;
      case STEP_OUTPUT: step = after_passes(); break;
      default:
        ig08(CLEAR_MESSAGE_LINE);
        close_cgm_file();
        cgm.running = false;
        CMDSTA.step = STEP_MENU;
        return;
    }
  }
}
