// The PostScript output command (link 44, item 2): paper or EPS, colour,
// file name, then scale and origin (paper) or a window on the screen (EPS),
// and the display passes run into the PostScript writer, view by view for a
// multi-view layout. Its steps run on the file commands' step machine,
// entered again after the display passes (step 9), entry errors and the pick
// of a point (step 8).
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/construct/block_conwrk.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/files/exchange_report.h"
#include "engine/files/output_file_name.h"
#include "engine/geom/block_geoscr.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/block_strids.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "engine/window/cursor.h"
#include "engine/window/output_option_dialogs.h"
#include "engine/window/shade_dialogs.h"
#include "output/file_command.h"
#include "output/output_dialog_rules.h"
#include "output/output_links.h"
#include "output/page_choice.h"
#include "output/page_output_steps.h"
#include "output/postscript/postscript_output.h"

namespace {

// The steps are the page commands' (PageStep); a road of the command's own.
constexpr std::int32_t ROAD_FIT = FIRST_COMMAND_ROAD;  // the graphics area fitted to the page

constexpr std::int32_t PAPER_FILE_KIND = 13;  // SYSMOD.list_kind of the paper and EPS name questions
constexpr std::int32_t EPS_FILE_KIND = 15;
constexpr std::int32_t LIST_PAPER_FILES = 3;
constexpr std::int32_t LIST_EPS_FILES = 4;
constexpr std::int32_t KEY_IN_SIZE_OPTION = 7;
constexpr std::int32_t KEY_IN_SIZE_ROTATED_OPTION = 8;
constexpr std::int32_t EPS_OPTION = 9;
constexpr float PAPER_OFFSET_INCHES = 0.25f;
constexpr std::string_view TITLE = "PostScript File Output";

bool eps() { return plot_paper_code == PAPER_EPS; }

void show_title() {
  if (CMDSTA.display_mode != 9) show_message(TITLE);
}

std::int32_t ask_paper() {
  static Prompt36 title("Laser Printer or EPS Format");
  static OptionList<400> options(9,
                                 "A Size (Letter)*A Size (Rotated)*Legal*Legal Rotated*B Size*B Size Rotated*"
                                 "Key In Size*Key In Size Rotated*Encapsulated PostScript*");
  if (ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 2, 0, 0}) != Answer::GIVEN) return ROAD_LEAVE;
  const std::int32_t choice = CMDSTA.reply;
  if (set_paper_option(choice)) return PAGE_COLOUR;
  if (choice == KEY_IN_SIZE_OPTION || choice == KEY_IN_SIZE_ROTATED_OPTION) {
    plot_paper_code = choice == KEY_IN_SIZE_OPTION ? PAPER_KEYED : PAPER_KEYED_ROTATED;
    return PAGE_KEYED_SIZE;
  }
  if (choice == EPS_OPTION) {
    plot_paper_code = PAPER_EPS;
    return PAGE_COLOUR;
  }
  return PAGE_PAPER;
}

std::int32_t ask_plot_origin() {
  if (VIEWST.view_count >= 2) return ROAD_LOWER_LEFT;
  switch (ask_origin_choice()) {
    case 0: return PAGE_SCALE;
    case 1: return PAGE_CROSSHAIR;
    case 2: return PAGE_KEYED_ORIGIN;
    case 3: return PAGE_CHOSEN_POINT;
    case 4: return ROAD_LOWER_LEFT;
    default: return ROAD_LEAVE;
  }
}

class PostScriptCommand final : public FileCommand {
 public:
  PostScriptCommand() : FileCommand({PAGE_EXISTING, PAGE_NAME, PAGE_EXISTING, PAGE_NAME_AGAIN, PAGE_OUTPUT}) {}

 private:
  bool origin_raises_window_ = true;  // false for the lower-left corner

  OutputNameQuestion name_question() const override {
    return {eps() ? ".eps" : ".pos", eps() ? EPS_FILE_KIND : PAPER_FILE_KIND, eps() ? LIST_EPS_FILES : LIST_PAPER_FILES,
            TITLE};
  }
  std::int32_t name_back() const override { return PAGE_COLOUR; }
  bool choose_file(std::string& path) override { return eps() ? choose_eps_file(path) : choose_postscript_file(path); }

  std::int32_t open_file() override {
    std::int32_t status = -1;
    create_binary_file(file.name, STRIDS.aux_stream, status);
    if (status != 0) {
      STRIDS.aux_stream = -1;
      return cannot_open();
    }
    file.opened();
    // The dialog's origin places the output it opens the file for.
    const std::int32_t origin = std::exchange(dialog_origin, 0);
    if (eps()) return PAGE_WINDOW;
    return origin != 0 ? dialog_origin_step(origin) : ROAD_FIT;
  }
  // The dialog's file that cannot be made ends the command.
  bool name_again_after_failure() const override { return CMDSTA.key_status > 0 && dialog_origin == 0; }

  void close_file() override {
    const bool written = file.open && file.started;
    file.close([] {
      flush_ps_output();
      close_binary_file(STRIDS.aux_stream);
      STRIDS.aux_stream = -1;
    });
    if (written) report_file_written(eps() ? "EPS" : "PostScript", file.name);
  }

  // Dialog mode: "Postscript Output" asks the page, colour, file, scale and
  // origin at once; the file is opened and the origin's step follows.
  std::int32_t ask_in_dialog() {
    std::array<char, 256> buffer;
    buffer.fill(' ');
    const std::int32_t result = ask_postscript_output(buffer);
    return page_dialog_answered(result, buffer);
  }

  std::int32_t dialog_origin_step(std::int32_t origin) {
    switch (origin) {
      case 1: return PAGE_CROSSHAIR;
      case 2: return after_origin(Answer::GIVEN, true);
      case 3: return PAGE_CHOSEN_POINT;
      default: return ROAD_LOWER_LEFT;
    }
  }

  // Steps 10 and 11: the EPS window between two crosshair positions, at the
  // view's own scale.
  std::int32_t ask_eps_window() {
    const Answer a = ask_window_corners("Indicate Crosshair Position 1", "Indicate Crosshair Position 2");
    if (a == Answer::DONE) return ROAD_LEAVE;
    if (a == Answer::BACK) {
      close_file();
      if (ICNTL.file_choosers != 0) set_cursor_tracking(2);
      return PAGE_NAME;
    }
    CMDSTA.last_plot_scale = ps_view_scale(VIEWST.view_scale);
    plot_scale() = CMDSTA.last_plot_scale;
    plot_offset()[0] = plot_offset()[1] = 0.0f;
    return ROAD_RUN;
  }

  std::int32_t after_origin(Answer a, bool raises) {
    if (a == Answer::BACK) return PAGE_ORIGIN;
    if (a == Answer::DONE) return ROAD_LEAVE;
    origin_raises_window_ = raises;
    return ROAD_CUT;
  }

  std::int32_t start_run() override {
    metric_plot_scale_in_inches();
    if (!eps()) {
      plot_offset()[0] += PAPER_OFFSET_INCHES;
      plot_offset()[1] += PAPER_OFFSET_INCHES;
    }
    return start_page_output(DEVICE_POSTSCRIPT, write_postscript_stroke, 1.0f);
  }

  std::int32_t end_output() override { return end_page_output(write_postscript_stroke); }

  std::int32_t command_step(std::int32_t step, bool re_entered) override {
    switch (step) {
      case PAGE_START:
        show_title();
        GEOSCR.offset_divisor = CMDSTA.metric_units == 1 ? CMDSTA.metric_offset_factor : 1.0f;
        return ICNTL.dialog_mode == 1 ? ask_in_dialog() : PAGE_PAPER;
      case PAGE_PAPER: return ask_paper();
      case PAGE_KEYED_SIZE: return ask_keyed_page() == Answer::BACK ? PAGE_PAPER : PAGE_COLOUR;
      case PAGE_COLOUR: return colour_step(PAGE_NAME, PAGE_KEYED_SIZE, PAGE_PAPER);
      case PAGE_WINDOW:
      case PAGE_WINDOW_SECOND: return ask_eps_window();
      case ROAD_FIT: fit_graphics_area(); return PAGE_SCALE;
      case PAGE_SCALE: return ask_plot_scale() == Answer::BACK ? back_to_name() : PAGE_ORIGIN;
      case PAGE_ORIGIN: return ask_plot_origin();
      case PAGE_CROSSHAIR: return after_origin(ask_crosshair_origin(), true);
      case PAGE_KEYED_ORIGIN: return after_origin(ask_keyed_origin(), true);
      case PAGE_CHOSEN_POINT: return after_origin(chosen_point_origin(re_entered), true);
      case ROAD_LOWER_LEFT: lower_left_origin(); return after_origin(Answer::GIVEN, false);
      case ROAD_CUT: cut_plot_window(origin_raises_window_); return ROAD_RUN;
      default: return ROAD_LEAVE;
    }
  }
};

PostScriptCommand command;

}  // namespace

void write_postscript_file() { command.run(); }
