// The PostScript output command (link 44, item 2): paper or EPS, colour,
// file name, then scale and origin (paper) or a window on the screen (EPS),
// and the display passes run into the PostScript writer, view by view for a
// multi-view layout. A step machine on CMDSTA.step, entered again after the
// display passes (step 9), entry errors and the pick of a point (step 8).
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "dialogs/output_dialog_rules.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/block_geoscr.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/block_strids.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/cursor.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/shade_dialogs.h"
#include "output/output_links.h"
#include "output/page_choice.h"
#include "output/page_output_steps.h"
#include "output/postscript/postscript_output.h"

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
  STEP_EPS_WINDOW = 10,
  STEP_EPS_SECOND = 11,
  STEP_NAME_AGAIN = 12,
  STEP_KEYED_SIZE = 13,
  STEP_COLOUR = 14,
  STEP_EXISTING = 15,
  // Roads between steps that have no step number of their own.
  ROAD_OPEN = 101,
  ROAD_FIT = 102,
  ROAD_LOWER_LEFT = 103,
  ROAD_CUT = 104,
  ROAD_PREPARE = 105,
  ROAD_END = 106,
};

constexpr std::int32_t PAPER_FILE_KIND = 13;  // SYSMOD.list_kind of the paper and EPS name questions
constexpr std::int32_t EPS_FILE_KIND = 15;
constexpr std::int32_t LIST_PAPER_FILES = 3;
constexpr std::int32_t LIST_EPS_FILES = 4;
constexpr std::int32_t KEY_IN_SIZE_OPTION = 7;
constexpr std::int32_t KEY_IN_SIZE_ROTATED_OPTION = 8;
constexpr std::int32_t EPS_OPTION = 9;
constexpr float PAPER_OFFSET_INCHES = 0.25f;
constexpr float INCHES_PER_MILLIMETRE = 0.03937007933143675f;
constexpr std::string_view TITLE = "PostScript File Output";

struct CommandWords {
  OutputFile file;  // the file being written
  bool origin_raises_window = true;  // false for the lower-left corner
  OutputRun run;
};
CommandWords ps;

bool eps() { return plot_paper_code == PAPER_EPS; }

void show_title() {
  if (CMDSTA.display_mode != 9) show_message(TITLE);
}

void close_file() {
  const bool written = ps.file.open && ps.file.started;
  ps.file.close([] {
    flush_ps_output();
    close_binary_file(STRIDS.aux_stream);
    STRIDS.aux_stream = -1;
  });
  if (written) report_file_written(eps() ? "EPS" : "PostScript", ps.file.name);
}

std::int32_t ask_paper() {
  static Prompt36 title("Laser Printer or EPS Format");
  static OptionList<400> options(9,
                                 "A Size (Letter)*A Size (Rotated)*Legal*Legal Rotated*B Size*B Size Rotated*"
                                 "Key In Size*Key In Size Rotated*Encapsulated PostScript*");
  load_menu_file(7, 2, 0, 0, title, options);
  ig02(title, options);
  if (CMDSTA.key_status >= 0) return ROAD_END;
  const std::int32_t choice = CMDSTA.reply;
  if (set_paper_option(choice)) return STEP_COLOUR;
  if (choice == KEY_IN_SIZE_OPTION || choice == KEY_IN_SIZE_ROTATED_OPTION) {
    plot_paper_code = choice == KEY_IN_SIZE_OPTION ? PAPER_KEYED : PAPER_KEYED_ROTATED;
    return STEP_KEYED_SIZE;
  }
  if (choice == EPS_OPTION) {
    plot_paper_code = PAPER_EPS;
    return STEP_COLOUR;
  }
  return STEP_PAPER;
}

std::int32_t ask_colour() { return colour_step(STEP_NAME, STEP_KEYED_SIZE, STEP_PAPER); }

std::int32_t taken_name(std::string name) { return ps.file.take(std::move(name)) ? STEP_EXISTING : ROAD_OPEN; }

std::int32_t ask_name() {
  if (ICNTL.file_choosers != 0) {
    // The chooser asks before it overwrites: the file is opened at once.
    close_file();
    std::string path = open_drawing_name() + (eps() ? ".eps" : ".pos");
    if (!(eps() ? choose_eps_file(path) : choose_postscript_file(path)) || path.empty()) return STEP_COLOUR;
    ps.file.name = path;
    return ROAD_OPEN;
  }
  const OutputNameQuestion q{eps() ? ".eps" : ".pos", eps() ? EPS_FILE_KIND : PAPER_FILE_KIND,
                             eps() ? LIST_EPS_FILES : LIST_PAPER_FILES, TITLE};
  Answer left = Answer::GIVEN;
  std::optional<std::string> name = ask_output_name(q, left);
  if (!name) return left == Answer::BACK ? STEP_COLOUR : ROAD_END;
  return taken_name(std::move(*name));
}

std::int32_t open_file() {
  std::int32_t status = -1;
  create_binary_file(ps.file.name, STRIDS.aux_stream, status);
  if (status != 0) {
    STRIDS.aux_stream = -1;
    show_message_and_wait("File Cannot Be Opened");
    return CMDSTA.key_status > 0 ? STEP_NAME : ROAD_END;
  }
  ps.file.opened();
  return eps() ? STEP_EPS_WINDOW : ROAD_FIT;
}

// Steps 10 and 11: the EPS window between two crosshair positions, at the
// view's own scale.
std::int32_t ask_eps_window() {
  const Answer a = ask_window_corners("Indicate Crosshair Position 1", "Indicate Crosshair Position 2");
  if (a == Answer::DONE) return ROAD_END;
  if (a == Answer::BACK) {
    close_file();
    if (ICNTL.file_choosers != 0) set_cursor_tracking(2);
    return STEP_NAME;
  }
  CMDSTA.last_plot_scale = VIEWST.view_scale;
  plot_scale() = VIEWST.view_scale;
  plot_offset()[0] = plot_offset()[1] = 0.0f;
  return ROAD_PREPARE;
}

std::int32_t ask_origin() {
  if (VIEWST.view_count >= 2) return ROAD_LOWER_LEFT;
  switch (ask_origin_choice()) {
    case 0: return STEP_SCALE;
    case 1: return STEP_CROSSHAIR;
    case 2: return STEP_KEYED_ORIGIN;
    case 3: return STEP_CHOSEN_POINT;
    case 4: return ROAD_LOWER_LEFT;
    default: return ROAD_END;
  }
}

std::int32_t after_origin(Answer a, bool raises) {
  if (a == Answer::BACK) return STEP_ORIGIN;
  if (a == Answer::DONE) return ROAD_END;
  ps.origin_raises_window = raises;
  return ROAD_CUT;
}

void prepare_and_run() {
  if (CMDSTA.metric_units == 1) plot_scale() *= INCHES_PER_MILLIMETRE;
  if (!eps()) {
    plot_offset()[0] += PAPER_OFFSET_INCHES;
    plot_offset()[1] += PAPER_OFFSET_INCHES;
  }
  begin_output_run(ps.run, DEVICE_POSTSCRIPT, [] {
    float width = page_width(), height = page_height();
    std::int32_t start = 100;
    write_postscript_stroke(width, height, start);
    ps.file.started = true;
  });
  run_output_passes();
}

// Step 9: one view is out; the next view, or the end of the output.
std::int32_t after_passes() {
  // Passes that did not run now: on with the next view.
  if (output_passes_of_next_view(ps.run)) return STEP_OUTPUT;
  float x = 0.0f, y = 0.0f;
  std::int32_t end = 999;
  write_postscript_stroke(x, y, end);
  if (keyed_page()) undo_keyed_margin();
  return ROAD_END;
}

// Dialog mode: "Postscript Output" asks the page, colour, file, scale and
// origin at once; the file is opened and the origin's step follows.
std::int32_t ask_in_dialog() {
  std::array<char, 256> buffer;
  buffer.fill(' ');
  const std::int32_t result = ask_postscript_output(buffer);
  if (result == 0) return ROAD_END;
  const std::string name = dialog_output_name(buffer);
  if (name.empty()) return ROAD_END;
  const PageOutputChoice c = unpack_page_output_result(result);
  plot_paper_code = c.paper_code;
  plot_color_mode = c.colour == 1 ? 1 : 2;
  ps.file.name = name;
  if (open_file() != ROAD_FIT) return eps() && ps.file.open ? STEP_EPS_WINDOW : ROAD_END;
  switch (c.origin) {
    case 1: return STEP_CROSSHAIR;
    case 2: return after_origin(Answer::GIVEN, true);
    case 3: return STEP_CHOSEN_POINT;
    default: return ROAD_LOWER_LEFT;
  }
}

std::int32_t step_of_entry() {
  std::int32_t step = CMDSTA.step;
  if (step < STEP_START || step > STEP_EXISTING) return STEP_START;
  if (step != STEP_NAME_AGAIN) return step;
  // A name picked in the file listing of either name question.
  const std::int32_t kind = SYSMOD.list_kind == EPS_FILE_KIND ? EPS_FILE_KIND : PAPER_FILE_KIND;
  std::optional<std::string> file = picked_output_name(kind, eps() ? ".eps" : ".pos");
  return file ? taken_name(std::move(*file)) : STEP_NAME;
}

}  // namespace

void write_postscript_file() {
  std::int32_t step = step_of_entry();
  bool picked = step == STEP_CHOSEN_POINT;  // the pick has come back
  for (;;) {
    if (step <= STEP_EXISTING) CMDSTA.step = step;
    switch (step) {
      case STEP_START:
        show_title();
        GEOSCR.offset_divisor = CMDSTA.metric_units == 1 ? CMDSTA.metric_offset_factor : 1.0f;
        step = ICNTL.dialog_mode == 1 ? ask_in_dialog() : STEP_PAPER;
        break;
      case STEP_PAPER: step = ask_paper(); break;
      case STEP_KEYED_SIZE: step = ask_keyed_page() == Answer::BACK ? STEP_PAPER : STEP_COLOUR; break;
      case STEP_COLOUR: step = ask_colour(); break;
      case STEP_NAME: step = ask_name(); break;
      case STEP_EXISTING: step = may_overwrite() ? ROAD_OPEN : STEP_NAME; break;
      case ROAD_OPEN: step = open_file(); break;
      case STEP_EPS_WINDOW:
      case STEP_EPS_SECOND: step = ask_eps_window(); break;
      case ROAD_FIT:
        fit_graphics_area();
        step = STEP_SCALE;
        break;
      case STEP_SCALE:
        if (ask_plot_scale() == Answer::BACK) {
          close_file();
          step = STEP_NAME;
        } else {
          step = STEP_ORIGIN;
        }
        break;
      case STEP_ORIGIN: step = ask_origin(); break;
      case STEP_CROSSHAIR: step = after_origin(ask_crosshair_origin(), true); break;
      case STEP_KEYED_ORIGIN: step = after_origin(ask_keyed_origin(), true); break;
      case STEP_CHOSEN_POINT:
        step = after_origin(chosen_point_origin(picked), true);
        picked = false;
        break;
      case ROAD_LOWER_LEFT:
        lower_left_origin();
        step = after_origin(Answer::GIVEN, false);
        break;
      case ROAD_CUT:
        cut_plot_window(ps.origin_raises_window);
        step = ROAD_PREPARE;
        break;
      case ROAD_PREPARE:
        prepare_and_run();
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
