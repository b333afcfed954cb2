// The CGM command (link 197): read a metafile into the drawing, or write
// the drawing as one through the CGM writer, with the paper, plot scale,
// offsets and origin, every view of the layout in one picture. Its steps run
// on the file commands' step machine, entered again after entry errors, the
// file listing's pick, a point pick and the display passes.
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
#include "output/file_command.h"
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
  STEP_OUTPUT = OUTPUT_STEP,  // after the passes of a view (the shared run enters here)
  STEP_CROSSHAIR = 10,
  STEP_KEYED_ORIGIN = 11,
  ROAD_IMPORT = FIRST_COMMAND_ROAD,  // the metafile read into the drawing
};

enum Direction : std::int32_t { WRITE = 1, READ = 2 };

constexpr std::int32_t CGM_LISTING = 39;  // list_files_of_kind: CGM files
constexpr std::int32_t CGM_FILE_PROMPT = 85;  // SYSMOD.list_kind while the name is keyed
constexpr std::int32_t NAME_FIELD = 256;
constexpr std::int32_t ENTRY_ERROR_NOT_POSITIVE = 24;
constexpr float MARGIN_INCHES = 0.25f;  // added to both offsets

constexpr OriginSteps ORIGIN_STEPS{STEP_CROSSHAIR, STEP_KEYED_ORIGIN, STEP_CHOSEN_POINT, ROAD_RUN};
// The command asks its own list (a keyed origin starts at 0, 0); an ending
// key at an origin step leaves; the run cuts the window to the paper.
constexpr OriginQuestions ORIGIN{"Plot Origin", ORIGIN_STEPS, STEP_ORIGIN, STEP_SCALE, ROAD_LEAVE, true, false};

void close_cgm_file() {
  if (CGMSTA.file >= 0) close_binary_file(CGMSTA.file);
  CGMSTA.file = -1;
}

float units() { return CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f; }

std::int32_t ask_encoding(std::int32_t dialog_result) {
  // The dialog's answer is kept: the words of the frame may change
  // CMDSTA.gui_item while the file is opened.
  if (ICNTL.dialog_mode == 1) return cgm_dialog_choice(dialog_result).encoding;
  static Prompt36 title("CGM Encoding Format");
  static OptionList<80> options(3, "Character*Binary*Clear Text*");
  const Answer a = ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 15, 1, 0});
  if (a == Answer::BACK) return 0;
  if (a == Answer::DONE) return -1;
  return CMDSTA.reply;
}

class CgmCommand final : public FileCommand {
 public:
  CgmCommand() : FileCommand({STEP_KEYED_ORIGIN, STEP_NAME, ROAD_EXISTING, STEP_PICKED, STEP_OUTPUT, &ORIGIN}) {}

 private:
  bool running_ = false;  // from the direction's answer until the command ends
  std::int32_t direction_ = WRITE;
  std::int32_t dialog_result_ = 0;  // the dialog's answer (also left in CMDSTA.gui_item)

  std::int32_t entry_step(std::int32_t step) override {
    // A step another command left is no step of this one: a run that has not
    // chosen its direction starts at the menu, and the steps past the name
    // need the file the run opened.
    if (step == 4 || !running_) return STEP_MENU;
    step = FileCommand::entry_step(step);
    if (step >= STEP_CHOSEN_POINT && CGMSTA.file < 0) return STEP_MENU;
    return step;
  }

  // ---- File and name ----

  std::int32_t ask_direction() {
    static Prompt36 title("CGM Interface");
    static OptionList<80> options(2, "Create A CGM File*Read A CGM File*");
    if (ask_option_menu(title, options, std::array<std::int32_t, 4>{7, 15, 0, 0}) != Answer::GIVEN ||
        (CMDSTA.reply != WRITE && CMDSTA.reply != READ))
      return ROAD_LEAVE;
    direction_ = CMDSTA.reply;
    running_ = true;
    return STEP_NAME;
  }

  // A file to read is opened whether or not it exists.
  std::int32_t name_taken(std::string name) override {
    if (direction_ == WRITE) return FileCommand::name_taken(std::move(name));
    file.name = std::move(name);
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
    const std::int32_t result = direction_ == WRITE ? run_cgm_output_dialog(name) : run_cgm_input_dialog(name);
    CMDSTA.gui_item = dialog_result_ = result;
    if (result == 0) return ROAD_LEAVE;
    file.name = name;
    dialog_origin = direction_ == WRITE ? cgm_dialog_choice(result).origin : 0;
    return ROAD_OPEN;
  }

  std::int32_t ask_name_in_chooser() {
    close_cgm_file();
    std::string path;
    bool chosen = false;
    if (direction_ == WRITE) {
      path = open_drawing_name() + ".cgm";
      chosen = choose_cgm_output_file(path);
    } else {
      chosen = choose_cgm_input_file(path);
    }
    if (!chosen) return STEP_MENU;
    path.erase(path.find_last_not_of(' ') + 1);
    file.name = path;
    return ROAD_OPEN;
  }

  // The name of the file to write or to read: its own question, which a
  // file to read asks as "Key In File Name" and leaves when empty.
  std::int32_t ask_name() override {
    dialog_origin = 0;
    if (ICNTL.dialog_mode == 1) return ask_name_in_dialog();
    if (ICNTL.file_choosers != 0) return ask_name_in_chooser();
    for (;;) {
      std::array<char, NAME_FIELD> buffer;
      buffer.fill(' ');
      if (direction_ == WRITE) show_message(open_drawing_name());
      Prompt36 question(direction_ == WRITE ? "Press ENTER Or Enter New File Name" : "Key In File Name");
      // While the name is asked, a name picked in a CGM listing answers it.
      if (SYSMOD.list_kind == -CGM_FILE_PROMPT) SYSMOD.list_kind = CGM_FILE_PROMPT;
      ig05a(question, NAME_FIELD, buffer);
      if (SYSMOD.list_kind == CGM_FILE_PROMPT) SYSMOD.list_kind = -CGM_FILE_PROMPT;
      ig08(CLEAR_QUESTION_LINE);
      const KeyedNameAnswer a = take_keyed_name(buffer, NAME_FIELD, STEP_PICKED, CGM_LISTING);
      if (a.kind == NameKeyed::BACK) return STEP_MENU;
      if (a.kind == NameKeyed::LISTING) {
        CMDSTA.step = STEP_NAME;
        continue;
      }
      if (a.kind == NameKeyed::EMPTY && direction_ == READ) return ROAD_LEAVE;
      if (a.kind == NameKeyed::EMPTY) return keyed_name(open_drawing_name());
      return keyed_name(a.typed);
    }
  }

  std::int32_t picked_name() override {
    if (SYSMOD.list_kind == CGM_FILE_PROMPT) SYSMOD.list_kind = -CGM_FILE_PROMPT;
    const auto n =
        static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, static_cast<std::int32_t>(sizeof CONWRK.name_field)));
    return keyed_name(std::string_view(CONWRK.name_field, n));
  }

  std::int32_t open_file() override {
    std::int32_t status = -1;
    if (direction_ == WRITE) {
      create_binary_file(file.name, CGMSTA.file, status);
    } else {
      open_binary_file_rw(file.name, CGMSTA.file, status);
    }
    if (status != 0 || CGMSTA.file < 0) {
      CGMSTA.file = -1;
      return cannot_open();
    }
    const std::int32_t encoding = ask_encoding(dialog_result_);
    if (encoding == 0) {
      // Back at the encoding: the file just made stays, empty, and the name is asked again.
      close_cgm_file();
      return STEP_NAME;
    }
    if (encoding < CGM_CHARACTER || encoding > CGM_CLEAR_TEXT) return ROAD_LEAVE;
    CGMSTA.encoding = encoding;
    return direction_ == READ ? ROAD_IMPORT : STEP_PAPER;
  }
  // The previous-prompt key at "File Cannot Be Opened" asks the name again.
  bool name_again_after_failure() const override { return CMDSTA.key_status == 0 && ICNTL.dialog_mode != 1; }
  void close_file() override { close_cgm_file(); }
  void left() override { running_ = false; }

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

  std::int32_t origin_step(std::int32_t choice) {
    if (VIEWST.view_count > 1) choice = 4;  // every view is placed at its own corner
    switch (choice) {
      case 2:
        if (dialog_origin != 0) return ROAD_RUN;  // the dialog keyed it
        plot_origin()[0] = plot_origin()[1] = 0.0f;
        return STEP_KEYED_ORIGIN;
      case 3: return STEP_CHOSEN_POINT;
      case 4: lower_left_origin(); return ROAD_RUN;
      default: return STEP_CROSSHAIR;
    }
  }

  std::int32_t ask_paper() {
    show_message("Paper Size In Inches");
    if (dialog_origin != 0) {
      // The graphics area as the clip window, the scale the paper asks for kept.
      clip_to_graphics_area();
      return origin_step(dialog_origin);
    }
    const bool kept = CMDSTA.paper_size[0] > 0.0f && CMDSTA.paper_size[1] > 0.0f;
    const float before[2] = {kept ? CMDSTA.paper_size[0] : 8.5f * units(),
                             kept ? CMDSTA.paper_size[1] : 11.0f * units()};
    float size[2] = {before[0], before[1]};
    key_in_numbered_form(PAGE_SIZE_FORM, FORM_MODE_EDIT, nullptr, before, nullptr, size);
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
    const bool metric = CMDSTA.metric_units == 1 && CMDSTA.metric_offset_factor != 0.0f;
    if (ask_plot_scale_in_form(PLOT_SCALE_FORM, metric ? CMDSTA.metric_offset_factor : 1.0f) == Answer::BACK)
      return STEP_PAPER;
    return STEP_ORIGIN;
  }

  std::int32_t ask_origin() override {
    if (VIEWST.view_count > 1) return origin_step(4);
    const std::int32_t choice = ask_origin_choice();
    if (choice == 0) return STEP_SCALE;
    if (choice < 0) return ROAD_LEAVE;
    return origin_step(choice);
  }

  // ---- The run ----

  // The file written when the run failed: told, and not kept.
  void give_up_file(std::string_view why) {
    close_cgm_file();
    delete_named_file(file.name);
    show_message_and_wait(why);
  }

  std::int32_t start_run() override {
    cut_plot_window(true);
    if (!cgm_paper_fits(page_width() + 0.5f * units(), page_height() + 0.5f * units(), units())) {
      give_up_file("Paper Too Large For A CGM File");
      return ROAD_LEAVE;
    }
    metric_plot_scale_in_inches();
    plot_offset()[0] += MARGIN_INCHES;
    plot_offset()[1] += MARGIN_INCHES;
    return start_output(DEVICE_CGM, [] { call_writer(write_cgm_element, 0.0f, 0.0f, 100); });
  }

  std::int32_t end_output() override {
    call_writer(write_cgm_element, 0.0f, 0.0f, 999);
    switch (cgm_write_end()) {
      case CgmWriteEnd::OUT_OF_RANGE: give_up_file("Drawing Too Large For A CGM File"); break;
      case CgmWriteEnd::WRITE_FAILED: give_up_file("Error Writing CGM File"); break;
      case CgmWriteEnd::WRITTEN: report_file_written("CGM", file.name); break;
    }
    return ROAD_LEAVE;
  }

  std::int32_t command_step(std::int32_t step, bool) override {
    switch (step) {
      case STEP_MENU: return ask_direction();
      case ROAD_IMPORT: return import_file();
      case STEP_PAPER: return ask_paper();
      case STEP_SCALE: return ask_scale();
      default: return ROAD_LEAVE;
    }
  }
};

CgmCommand command;

}  // namespace

// ---- The command ----

void run_cgm_command() { command.run(); }
