// The IGES import front end (link 32): the import options asked, the five
// sections of the file counted and checked, and the hand-over to the
// translation driver (link 38). A step machine on CMDSTA.step, so that a
// numbered message (link 50) comes back to the question it interrupted.
//
// Sections: the file and its end; the questions; the step machine.
#include <algorithm>
#include <array>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/drawing_save_as.h"
#include "engine/modals/entity_characteristics.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_services.h"
#include "exchange/iges/iges_links.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_sections.h"
#include "exchange/iges/import/iges_update_records.h"
#include "output/page_output_steps.h"
#include "platform/units/units.h"

namespace {

// Runs the import dialogue as a loop over step numbers: each question returns the step that
// follows it, and the loop stores that number in CMDSTA.step before acting on it. The start step
// takes over the file, the start section is checked, and units and duplicates are asked. A
// Pro/Engineer file goes on to the colour and level questions and, when previous records are open,
// the update menus. The path ends in the checks of the other sections and the transfer to the
// translation link, or in abandon_import, which clears the shared context.
enum Step : std::int32_t {
  STEP_START = 1,
  STEP_START_CHECK = 2,
  STEP_UNITS = 3,
  STEP_SECTION_CHECKS = 4,
  STEP_DUPLICATES = 7,
  STEP_COLOUR_QUESTION = 8,
  STEP_FIRST_UPDATE_MENU = 9,
  STEP_SECOND_UPDATE_MENU = 10,
  STEP_LEVEL_QUESTION = 11,
  STEP_COLOUR_MENU = 12,
  STEP_LEVEL_NUMBER = 13,
  STEP_END = 0,  // the command is over
};

constexpr std::int32_t INCH_DRAWING = 2;
constexpr std::int32_t LEVEL_FORM = 162;
constexpr std::int32_t TOLERANCE_FORM = 168;
constexpr std::int32_t NEGATIVE_LEVEL_MESSAGE = 23;
constexpr std::int32_t MOST_LEVEL = 1023;

// ---- The file and its end ----

// The whole file of the hand-over into iges_input; the descriptor is let go.
void take_file() {
  iges_input = IgesInput{};
  // The old text is dropped before the descriptor is tested, so a negative descriptor leaves an
  // empty input and not the previous file. The descriptor is set to -1 once closed, so that a
  // second start cannot read a number already given up.
  const std::int32_t fd = iges_handover.input_stream;
  if (fd < 0) return;
  read_iges_input(fd);
  close_binary_file(fd);
  iges_handover.input_stream = -1;
}

// The import ends before the translation: the file, the scratch lists and
// the update files let go, and back to the operations menu.
[[noreturn]] void abandon_import() {
  clear_iges_import_context();
  close_iges_update_records();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// Takes the non-zero result of a section check, waits for a key so that the message can be read,
// and gives the import up; control does not come back to the check.
[[noreturn]] void report_error(std::int32_t code) {
  show_message_wait_key(iges_section_message(code));
  abandon_import();
}

// ---- The questions ----

bool ask_yes_no(std::string_view question) {
  Prompt36 record(question);
  ig04(record);
  return CMDSTA.key_status != 0 && CMDSTA.reply != 2;
}

// A menu answer: the item, 0 after a step back, -1 when the menu was left.
std::int32_t menu_answer() {
  if (CMDSTA.key_status == 0) return 0;
  if (CMDSTA.key_status > 0) return -1;
  return CMDSTA.reply;
}

// The factor returns to 1 before the question, so a no cannot keep the factor of an earlier
// import. In an inch drawing a yes gives 1/25.4: a length of 50.8 becomes 2.0. With a dialog mode
// set nothing is asked and the factor stays as it was on entry.
std::int32_t ask_units() {
  if (ICNTL.dialog_mode == 0) {
    SYSMOD.iges_unit_factor = 1.0f;
    const bool inch = CMDSTA.metric_units == INCH_DRAWING;
    if (ask_yes_no(inch ? "Convert From Metric To English?" : "Convert From English To Metric?"))
      SYSMOD.iges_unit_factor = inch ? 0.03937008f : 25.4f;
  }
  return STEP_DUPLICATES;
}

std::int32_t ask_duplicates() {
  const bool check = ICNTL.dialog_mode != 0 ? CMDSTA.gui_item == 1 : ask_yes_no("Check For Duplicate Lines and Arcs?");
  ICNTL.iges_duplicate_check_off = check ? 0 : 1;
  // Renewed even when the answer is no, so that lines and arcs gathered by an earlier run cannot
  // count as duplicates in this one.
  iges_duplicates = IgesDuplicates{};
  iges_duplicates.on = check;
  return SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER ? STEP_COLOUR_QUESTION : STEP_SECTION_CHECKS;
}

std::int32_t ask_colour_question() {
  if (ask_yes_no("Store With One Specified Color?")) return STEP_COLOUR_MENU;
  // -1 means no override. 0 could not serve, since the first item of the colour menu is stored as
  // 0.
  ICNTL.iges_colour_override = -1;
  return STEP_LEVEL_QUESTION;
}

std::int32_t ask_colour_menu() {
  Prompt36 title("Define As Color");
  ig02(title, colour_list());
  const std::int32_t item = menu_answer();
  if (item < 0) abandon_import();
  if (item == 0) return STEP_COLOUR_QUESTION;
  ICNTL.iges_colour_override = item - 1;
  return STEP_LEVEL_QUESTION;
}

// The start step sets the update mode to 1 only when the previous import's records are open; with
// 0 there is nothing to compare with, and the update menus are passed over.
std::int32_t after_level() { return ICNTL.iges_update_mode == 0 ? STEP_SECTION_CHECKS : STEP_FIRST_UPDATE_MENU; }

std::int32_t ask_level_question() {
  if (ask_yes_no("Store On One Specified Level?")) return STEP_LEVEL_NUMBER;
  ICNTL.iges_level_override = -1;
  return after_level();
}

std::int32_t ask_level_number() {
  std::int32_t level[1] = {ADCOM.current_level};
  key_in_numbered_form(LEVEL_FORM, FORM_MODE_EDIT, level, nullptr, level, nullptr);
  if (CMDSTA.key_status == 0) return STEP_LEVEL_QUESTION;
  // CMDSTA.step still holds 13 here, so the message comes back to this form. A level above 1023
  // gives no message and returns to the yes/no question.
  if (level[0] < 0) go_to_link_with_option(NEGATIVE_LEVEL_MESSAGE);
  if (level[0] > MOST_LEVEL) return STEP_LEVEL_QUESTION;
  ICNTL.iges_level_override = level[0];
  return after_level();
}

std::int32_t ask_update_menu(std::int32_t key, std::string_view title_text, std::string_view option_text) {
  return ask_option_list(title_text, 2, option_text, std::array<std::int32_t, 4>{7, 10, key, 0});
}

std::int32_t ask_first_update_menu() {
  const std::int32_t item =
      ask_update_menu(2, "Previous IGES Import", "Import All Entities*Import Changed Entities Only*");
  if (item < 0) abandon_import();
  if (item == 0) return STEP_COLOUR_QUESTION;
  // Stored from 0: import all is 0, changed entities only is 1, the value make_note looks for
  // before it compares a note with the previous import.
  ICNTL.iges_update_choice = item - 1;
  return item == 1 ? STEP_SECTION_CHECKS : STEP_SECOND_UPDATE_MENU;
}

std::int32_t ask_second_update_menu() {
  const std::int32_t item =
      ask_update_menu(3, "Previous IGES Entities", "Keep Unmatched Entities*Delete Unmatched Entities*");
  if (item < 0) abandon_import();
  if (item == 0) return STEP_FIRST_UPDATE_MENU;
  // 1 keeps and 2 deletes the unmatched entities. In mode 2 make_note adds each new note to
  // iges_kept_entities, so that list has to start empty.
  ICNTL.iges_update_mode = item;
  iges_kept_entities.clear();
  for (;;) {
    float tolerance[1] = {iges_update_tolerance};
    key_in_numbered_form(TOLERANCE_FORM, FORM_MODE_EDIT, nullptr, tolerance, nullptr, tolerance);
    if (CMDSTA.key_status == 0) return STEP_SECOND_UPDATE_MENU;
    // Zero is accepted. A negative tolerance shows the form again, filled with the stored value
    // and not with the one just keyed.
    if (!(tolerance[0] < 0.0f)) {
      iges_update_tolerance = tolerance[0];
      return STEP_SECTION_CHECKS;
    }
  }
}

[[noreturn]] void run_section_checks() {
  show_iges_text(MESSAGE_AREA, "Checking IGES File Integrity");
  show_iges_text(QUESTION_AREA, "");
  // The checks read on through the file from one shared position, so they must run in the order of
  // the sections; the first error ends the import.
  if (const std::int32_t e = check_iges_global_section(); e != 0) report_error(e);
  if (const std::int32_t e = check_iges_directory_section(); e != 0) report_error(e);
  if (const std::int32_t e = check_iges_parameter_section(); e != 0) report_error(e);
  bool truncated = false;
  if (const std::int32_t e = check_iges_terminate_section(truncated); e != 0) report_error(e);
  // A truncated file is only warned of, and the translation still follows.
  if (truncated) {
    show_iges_text(QUESTION_AREA, "");
    show_iges_text(QUESTION_AREA, "Warning ** IGES File Truncated!");
    show_iges_text(QUESTION_AREA, "");
    bell();
    bell();
  }
  CMDSTA.step = 1;
  ig08(CLEAR_MESSAGE_LINE);
  ig08(CLEAR_QUESTION_LINE);
  transfer_to_link(LINK_IGES_TRANSLATE_ENTITIES);
}

}  // namespace

// ---- The step machine ----

void prepare_iges_import() {
  std::int32_t step = CMDSTA.step;
  // A number outside 1 to 13, such as STEP_END, begins again and takes the file anew. A later step
  // resumes with iges_input as it stands.
  if (step < 1 || step > 13) step = STEP_START;
  for (;;) {
    CMDSTA.step = step;
    switch (step) {
      case STEP_START:
        eg02(0);
        iges_section_counts = IgesSectionCounts{};
        take_file();
        // An update is offered when the previous import's records are there.
        ICNTL.iges_update_mode =
            SYSMOD.iges_vendor == IGES_VENDOR_PRO_ENGINEER && units::is_open(IGES_UPDATE_UNIT_PREVIOUS) ? 1 : 0;
        step = STEP_START_CHECK;
        break;
      case STEP_START_CHECK:
        if (const std::int32_t e = check_iges_start_section(); e != 0) report_error(e);
        step = STEP_UNITS;
        break;
      case STEP_UNITS: step = ask_units(); break;
      case STEP_DUPLICATES: step = ask_duplicates(); break;
      case STEP_COLOUR_QUESTION: step = ask_colour_question(); break;
      case STEP_COLOUR_MENU: step = ask_colour_menu(); break;
      case STEP_LEVEL_QUESTION: step = ask_level_question(); break;
      case STEP_LEVEL_NUMBER: step = ask_level_number(); break;
      case STEP_FIRST_UPDATE_MENU: step = ask_first_update_menu(); break;
      case STEP_SECOND_UPDATE_MENU: step = ask_second_update_menu(); break;
      // Reached by step 4, and also by 5 and 6, which have no case of their own. It never returns,
      // which is how the loop ends.
      default: run_section_checks();
    }
  }
}
