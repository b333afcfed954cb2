// The operations menu (link 2) and its reset (link 1 at step 0): the router
// on CMDSTA.menu_group, the main menu, the file dialogue (save, quit, new
// drawing, automatic save), the drawing and pattern management menus,
// reload and zero Z; the submenus' tables are in menu_tables.cpp.
//
//   entry          database errors, link 89's groups
//   hand-over      the entry state of a command started from a menu
//   file dialogue  groups 5, 6, 7, 8, 24, 29
//   management     groups 9, 25, 26, 33
//   submenus       the table-driven groups, link 89
#include "engine/files/operations_menu.h"

#include <array>
#include <cstring>
#include <string>

#include "engine/construct/block_conwrk.h"
#include "engine/display/block_dspsta.h"
#include "engine/display/display_commands.h"
#include "engine/display/display_passes.h"
#include "engine/display/graphics_area.h"
#include "engine/display/one_entity_draw.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/session_submenu.h"
#include "engine/files/addon_calls.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/drawing_management.h"
#include "engine/files/drawing_names.h"
#include "engine/files/drawing_save_as.h"
#include "engine/files/menu_tables.h"
#include "engine/files/startup_setup.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/macro_run.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/session_files.h"
#include "engine/select/selection_set.h"
#include "engine/store/block_cache.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_pack.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/views/block_viewst.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/prompt_window.h"
#include "engine/window/window_services.h"

OperationsMenuWords operations_menu_words;

namespace {

constexpr std::int32_t CANCELLED = 98;
constexpr std::int32_t DONE = 99;
constexpr std::int32_t OPTION_SAVE_QUIT_NEW = 52;
constexpr std::int32_t OPTION_QUIT = 53;
constexpr std::int32_t OPTION_NEW_DRAWING = 54;
constexpr std::int32_t OPTION_SAVE_FAILED = 55;
constexpr std::int32_t GROUP_SYSTEM_MODALS = 2;
constexpr std::int32_t GROUP_BLANK = 3;
constexpr std::int32_t GROUP_DRAWING_PATTERN = 9;
constexpr std::int32_t GROUP_ZOOM_VIEW = 11;
constexpr std::int32_t GROUP_ENTITY_MANIPULATION = 16;
constexpr std::int32_t GROUP_SCRATCH_FULL = 23;
constexpr std::int32_t GROUP_DRAWING_MANAGEMENT = 25;
constexpr std::int32_t GROUP_PATTERN_MANAGEMENT = 26;
constexpr std::int32_t GROUP_ZERO_Z = 31;
constexpr std::int32_t GROUP_RELOAD = 33;
constexpr std::int32_t FIRST_LINK_89_GROUP = 50;
constexpr std::int32_t RELEASED = 7;
constexpr std::int32_t SCREEN_BACKGROUND = 1;

Prompt36 text(std::string_view s) { return Prompt36(s); }

void ask_yes_no(std::string_view question) {
  Prompt36 q(question);
  ask_yes_no_or_menu(q);
}

void ask_plain_menu(const PlainMenu& menu) { show_session_submenu(plain_menu_key_code(menu)); }

void show_message(std::string_view message) {
  Prompt36 m(message);
  ig01(MESSAGE_AREA, m);
}

}  // namespace

void show_fatal_database_message() {
  static const std::array<Prompt36, 13> lines = {
      text("One or more fatal database errors/"),
      text("have ocurred in this drawing and/"),
      text("you probably have lost some data./"),
      text("Ostrel recommends that you/"),
      text("either saveas the current drawing/"),
      text("and reload it to prevent further/"),
      text("lost data or create a pattern of/"),
      text("all displayed data and insert/"),
      text("the pattern into a new drawing/"),
      text("before making additonal edits./"),
      text("Then please send this drawing/"),
      text("(before saving) to Ostrel for/"),
      text("analysis."),
  };
  show_message_wait_key(lines);
}

namespace {

// ---- hand-over ----------------------------------------------------------------

// Enters `link` with a command's entry state, unless the sub-item or the
// kind stops the hand-over (then the main menu).
void hand_over(std::int32_t link) {
  if (CMDSTA.sub_item < CANCELLED && CMDSTA.drafting_kind < CANCELLED) {
    CMDSTA.step = 1;
    CMDSTA.sub_step = 1;
    CMDSTA.pick_mode = 1;
    CMDSTA.pick_style = 0;
    CMDSTA.pick_echo = 0;
    CMDSTA.previous_link = LINK_OPERATIONS_MENU;
    transfer_to_link(link);
  }
  CMDSTA.menu_group = GROUP_MAIN;
}

// ---- entry ----------------------------------------------------------------------

// A command gave up after a fatal entity-database error.
void report_database_error() {
  SYSMOD.highlight_mode = 0;
  CMDSTA.single_entity_pass = 0;
  ICNTL.block_unit = 0;
  CMDSTA.menu_group = GROUP_MAIN;
  if (MACSTA.state != 0) macro_error_stop();  // a macro running or recording stops here
  CMDSTA.previous_link = LINK_OPERATIONS_MENU;
  show_fatal_database_message();
  DSPSTA.command_abandoned = 1;
  static Prompt36 contact("Contact Ostrel For Assistance");
  show_prompt_text_raw(QUESTION_AREA, contact);
  const std::string entity =
      "Ent Type " + std::to_string(ENTHDR.entity_type) + "  Seq. No. " + std::to_string(ENTHDR.seq_no);
  show_message(entity);
}

// ---- main menu -----------------------------------------------------------------------

// Group 1. Returns the next group, or transfers.
std::int32_t main_menu() {
  eg01();
  eg02(0);
  if (CMDSTA.last_prompt[0] > 0) ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.pick_mode = 1;
  CMDSTA.step = 1;
  CMDSTA.drafting_kind = 1;
  CMDSTA.sub_step = 0;
  if (operations_menu_words.autosave_notice == 1) {
    Prompt36 empty;
    empty.count = 0;
    ig01(QUESTION_AREA, empty);
  }
  for (;;) {
    ICNTL.help_context = HELP_OPERATIONS_MENU;
    SYSMOD.list_kind = 0;
    ask_plain_menu(MAIN_MENU);
    if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) {
      CMDSTA.step = 23;
      CMDSTA.sub_item = 2;
      transfer_to_link(LINK_ATTRIBUTE_EDITOR);
    }
    operations_menu_words.autosave_notice = 0;
    if (CMDSTA.sub_item < CANCELLED) break;
  }
  const std::int32_t item = CMDSTA.sub_item;
  if (item == 4) AUTOSV.interrupted_command = GROUP_SAVE_QUESTION * 65536 + LINK_OPERATIONS_MENU;
  switch (item) {
    case 1: return GROUP_SYSTEM_MODALS;
    case 2: return GROUP_BLANK;
    case 3:
      CMDSTA.menu_group = GROUP_MAIN;
      CMDSTA.drafting_kind = 3;
      CMDSTA.sub_item = 2;
      hand_over(LINK_BLANK_DELETE);
      return GROUP_MAIN;
    case 4: return GROUP_SAVE_QUESTION;
    case 5:
      CMDSTA.sub_item = 5;
      hand_over(LINK_ENTITY_CHARACTERISTICS);
      return GROUP_MAIN;
    case 6: return GROUP_DRAWING_PATTERN;
    default: break;
  }
  if (item >= 7 && item <= 14) return item + 3;
  CMDSTA.reply = item;  // link 89 reads the main-menu item
  transfer_to_link(LINK_MENU_PAGE);
}

// ---- file dialogue -------------------------------------------------------------------------

// Group 5: "Save Current Drawing?" or "Save the Drawing Modifications?".
std::int32_t save_question() {
  ICNTL.help_context = HELP_SAVE_QUESTION;
  CMDSTA.option_word = OPTION_SAVE_QUIT_NEW;
  show_message(
      drawing_and_sheet_line(std::string_view(VIEWST.drawing_name, sizeof VIEWST.drawing_name), VIEWST.sheet_number));
  const std::string_view question =
      SYSMOD.drawing_modified == 1 ? "Save the Drawing Modifications?" : "Save Current Drawing?";
  if (ICNTL.dialog_mode == 1 && SYSMOD.drawing_modified == 1) show_message(question);
  ask_yes_no(question);
  // In the dialog style an unchanged drawing is often let go unasked (File
  // > New, File > Open): "Drawing Not Saved" would read as a failure there.
  const bool unchanged = ICNTL.dialog_mode == 1 && SYSMOD.drawing_modified == 0;
  operations_menu_words.save_result_message.set(unchanged ? "No Changes To Save" : "Drawing Not Saved");
  front_end_words.addon_start_result = 0;
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 2) return GROUP_QUIT_OR_RESUME;
  // Yes: the add-on may save the drawing as its own part file first (a
  // result of 1), or lead out of the drawing itself.
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) run_addon_exit_hook(front_end_words.addon_start_result);
  return KEEP;  // the save (E) follows
}

}  // namespace

void show_read_only_notice() {
  bell();
  bell();
  gru8b(1);
  Hint56 hint("Enter a new name or overwrite an existing drawing");
  ig01(HINT_AREA, hint);
  if (ICNTL.dialog_mode == 1) {
    static const std::array<Prompt36, 3> m = {text("This Drawing Has Been Opened/"), text("For Read Access Only./"),
                                              text("Press OK To Continue.")};
    show_message_wait_key(m);
  } else {
    static const std::array<Prompt36, 4> m = {text("This Drawing Has Been Opened/"), text("For Read Access Only./"),
                                              text("Press Any Key Or Mouse/"), text("Button To Continue.")};
    show_message_wait_key(m);
  }
  ig08(CLEAR_MESSAGE_LINE);
}

namespace {

// E: the save, in group 5 after a yes and in group 29. Returns the next group
// or transfers to link 29.
std::int32_t save_drawing(bool automatic) {
  if (CMDSTA.drawing_released != 0) return GROUP_SAVE_FAILED;
  if (automatic) operations_menu_words.autosave_notice = 1;
  if (ICNTL.drawing_read_only == 1) {
    show_read_only_notice();
    return GROUP_MAIN;
  }
  // A drawing without a name yet (a new one of the dialog style, or one the
  // title-block add-on started) is named first, in the save-as chooser or
  // by the name question, as File > Save and the reload name it: saved
  // without a name it could only fail. Cancel saves nothing. The automatic
  // save asks nothing.
  if (!automatic && drawing_has_no_name() && !name_unnamed_drawing()) return GROUP_MAIN;
  CMDSTA.step = 3;
  CMDSTA.menu_group = GROUP_SAVE_RESULT;
  if (front_end_words.addon_start_result == 1) {
    CMDSTA.reply = 2;
    return GROUP_SAVE_RESULT;
  }
  // The changed mark goes only once the save has worked (group 24): a save
  // that fails leaves the drawing marked changed.
  CMDSTA.link = LINK_OPERATIONS_MENU;
  transfer_to_link(LINK_DRAWING_FILE_SERVICE);
}

// Group 24: what link 29's save reported.
std::int32_t save_result() {
  if (CMDSTA.reply == 2) {
    operations_menu_words.save_result_message.set("Drawing Has Been Saved");
    SYSMOD.drawing_modified = 0;
    return GROUP_QUIT_OR_RESUME;
  }
  return GROUP_SAVE_FAILED;
}

// Group 6.
std::int32_t save_failed() {
  CMDSTA.option_word = OPTION_SAVE_FAILED;
  operations_menu_words.save_result_message.set("Drawing Not Saved");
  bell();
  bell();
  CMDSTA.offer_yes_no = 0;
  if (CMDSTA.drawing_released != RELEASED) {
    ask_yes_no("Cannot Save Drawing");
  } else if (ICNTL.dialog_mode != 1) {
    ask_yes_no("Cannot Save Released Drawing");
  }
  CMDSTA.offer_yes_no = 1;
  return GROUP_MAIN;
}

// Group 7: the interrupted command resumes, or the quit question.
std::int32_t quit_or_resume() {
  if (resumes_interrupted_command(AUTOSV.mode, AUTOSV.interrupted_command)) {
    CMDSTA.menu_group = AUTOSV.interrupted_command / 65536;
    CMDSTA.step = AUTOSV.interrupted_step;
    AUTOSV.interrupted_command %= 65536;
    transfer_to_link(AUTOSV.interrupted_command);
  }
  CMDSTA.option_word = OPTION_QUIT;
  ig01(MESSAGE_AREA, operations_menu_words.save_result_message);
  // The menu's title follows on the same line at once: the result stays
  // above it for a moment.
  show_status_notice(operations_menu_words.save_result_message.view());
  ask_yes_no("Quit Work On Drawing?");
  // Only a plain yes closes the drawing; back and no keep it open.
  if (!(CMDSTA.key_status < 0 && CMDSTA.reply == 1)) return GROUP_MAIN;
  std::int32_t status = 0;
  close_drawing_file(status);
  ICNTL.open_count -= 1;
  return GROUP_NEW_DRAWING;
}

// The front end's next entry is a new drawing's start (its step 6).
void record_new_drawing_start() {
  std::int32_t header[BLOCK_WORDS] = {};
  if (read_work_file_blocks(0, BLOCK_WORDS, header) == 0) {
    header[FRONT_END_STEP_WORD - 1] = 6;
    (void)write_work_file_blocks(0, BLOCK_WORDS, header);  // a failed write restarts with the questions
  }
}

// Group 8: "Start A New Drawing?".
void new_drawing_question() {
  CMDSTA.link = LINK_DRAWING_MANAGEMENT;
  CMDSTA.option_word = OPTION_NEW_DRAWING;
  record_new_drawing_start();
  if (ICNTL.dialog_mode == 1) {
    SYSMOD.status_line = 0;
    gru20();
    gru19();
  }
  ask_yes_no("Start A New Drawing?");
  const bool no = CMDSTA.key_status < 0 && CMDSTA.reply == 2;
  const bool playback = ICNTL.key_log_mode == 2 || ICNTL.key_log_mode == 3;
  if (no && playback && --startup_words.playback_count > 0) {
    rewind_event_file();
    transfer_to_link(LINK_DRAWING_MANAGEMENT);
  }
  if (no) {
    fill_screen_box(SCREEN_BACKGROUND, 0, 0, VIEWST.window_width, VIEWST.window_height);
    transfer_to_link(LINK_END);
  }
  if (ICNTL.dialog_mode == 1 && black_on_white_flag == 0 && SYSMOD.grid_on == 1 && SYSMOD.grid_display == 3) {
    std::int32_t palette[ENGINE_COLOURS] = {};
    read_palette_colours(palette);
    std::swap(palette[0], palette[1]);
    load_palette_colours(palette);
  }
  if (ICNTL.no_display != 1) clear_menu_bitmap();
  transfer_to_link(LINK_DRAWING_MANAGEMENT);
}

// ---- management -----------------------------------------------------------------------------

// Removes a drawing or pattern list from the screen.
void remove_listing() {
  if (SYSMOD.list_kind == 3 || SYSMOD.list_kind == 7) {
    gru20();
    repntm();
  }
}

// Group 25: the Drawing Management menu.
std::int32_t drawing_management() {
  ICNTL.help_context = HELP_DRAWING_MANAGEMENT;
  ask_plain_menu(DRAWING_MANAGEMENT_MENU);
  const std::int32_t item = CMDSTA.sub_item;
  if (item >= 1 && item <= 5) ICNTL.help_context = help_for_answer(HELP_DRAWING_MANAGEMENT, item);
  if (item >= CANCELLED) {
    remove_listing();
    return item == CANCELLED ? GROUP_DRAWING_PATTERN : GROUP_MAIN;
  }
  if (item == 3) {
    CMDSTA.step = 1;
    SYSMOD.list_kind = 3;
    CMDSTA.link = LINK_OPERATIONS_MENU;
    transfer_to_link(LINK_DRAWING_FILE_SERVICE);
  }
  if (item == 2) return GROUP_RELOAD;
  static constexpr std::int32_t LINK_28_ITEM[9] = {0, 1, 0, 0, 4, 5, 9, 10, 11};
  if (item < 1 || item > 8) return GROUP_DRAWING_MANAGEMENT;
  CMDSTA.reply = LINK_28_ITEM[item];
  CMDSTA.step = 1;
  transfer_to_link(LINK_SAVE_AS);
}

// Group 33: reload.
std::int32_t reload_question() {
  if (ICNTL.dialog_mode == 1) {
    // The reload is what compresses the file: the hint names it, so that
    // it and the question speak of one thing.
    Hint56 hint("Choose whether to reload and compress the drawing file");
    ig01(HINT_AREA, hint);
  }
  Prompt36 q("Reload the Drawing?");
  ig04(q);
  if (!(CMDSTA.key_status < 0 && CMDSTA.reply == 1)) return GROUP_DRAWING_MANAGEMENT;
  // A drawing without a name is named first; Cancel returns to the menu.
  if (drawing_has_no_name() && !name_unnamed_drawing()) return GROUP_DRAWING_MANAGEMENT;
  CMDSTA.menu_group = GROUP_DRAWING_MANAGEMENT;
  std::int32_t status = 0;
  reload_drawing(status);
  if (ICNTL.separate_files == 1 && status == -4) {
    show_fatal_database_message();
  } else if (status != 2) {
    return GROUP_DRAWING_MANAGEMENT;
  }
  CMDSTA.menu_group = GROUP_MAIN;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  return GROUP_MAIN;
}

// Group 26: the Pattern Management menu.
std::int32_t pattern_management() {
  ig08(CLEAR_MESSAGE_LINE);
  ICNTL.help_context = HELP_PATTERN_MANAGEMENT;
  ask_plain_menu(PATTERN_MANAGEMENT_MENU);
  std::int32_t item = CMDSTA.sub_item;
  if (item >= 1 && item <= 9) ICNTL.help_context = help_for_answer(HELP_PATTERN_MANAGEMENT, item);
  if (item >= CANCELLED) remove_listing();
  if (item > 6) ++item;
  if (item == DONE) return GROUP_DRAWING_PATTERN;
  if (item > DONE) return GROUP_MAIN;
  CMDSTA.sub_item = item;
  CMDSTA.next_link = LINK_OPERATIONS_MENU;
  if (item == 1 || item == 8) CMDSTA.next_link = LINK_PATTERN_DEFINE;
  if (item == 2) {
    CMDSTA.next_link = LINK_PATTERN_PLACE;
    SYSMOD.pattern_template_mode = 0;
  }
  if (item == 9) {
    CMDSTA.sub_item = 2;
    CMDSTA.next_link = LINK_PATTERN_PLACE;
    SYSMOD.pattern_template_mode = 1;
  }
  hand_over(LINK_PATTERNS);
  return GROUP_MAIN;
}

// Group 31: zero Z.
std::int32_t zero_z_question() {
  ICNTL.help_context = HELP_ZERO_Z;
  show_message("Zero Z Coordinates");
  Prompt36 q("Zero All Entity Z Coordinates?");
  ig04(q);
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 2) return GROUP_MAIN;
  if (CMDSTA.key_status >= 0) return GROUP_MAIN;
  CMDSTA.menu_group = GROUP_ENTITY_MANIPULATION;
  zero_all_entity_z();
  const bool one_view = VIEWST.view_count == 1 && VIEWST.current_view_number == 1;
  if (one_view) return GROUP_MAIN;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  return GROUP_ENTITY_MANIPULATION;
}

// ---- submenus ------------------------------------------------------------------------------

// A table-driven submenu of link 2: asks it and hands over, or returns the
// group that follows.
std::int32_t table_submenu(const Submenu& menu) {
  std::int32_t item = 0;
  if (menu.option_count == 0) {
    item = menu.rows.front().item;  // a group without a menu takes its row at once
  } else {
    if (menu.clears_message_line) ig08(CLEAR_MESSAGE_LINE);
    ICNTL.help_context = menu.help_base;
    show_session_submenu(submenu_key_code(menu));
    item = CMDSTA.sub_item;
    if (item == CANCELLED) return menu.cancel_to;
    if (item >= DONE) return menu.done_to;
  }
  ICNTL.help_context = menu.help_base + menu.help_step * item;
  const MenuRow* row = menu_row(menu, item);
  if (row == nullptr) return menu.group;
  const std::int32_t link = apply_menu_row(*row, item);
  if (link == KEEP) return row->group;
  if (menu.item_is_kind) CMDSTA.drafting_kind = item;
  if (menu.group == GROUP_ZOOM_VIEW) {
    ig08(CLEAR_MESSAGE_LINE);
    view_command_state = 1;
    // Link 9 serves both of its items by its own step word: the zoom
    // (sub-item 1) starts at step 1, "Change Depth" (sub-item 2) at the
    // depth menu, step 8.
    constexpr std::int32_t DEPTH_MENU_STEP = 8;
    if (link == LINK_ZOOM_DEPTH) CMDSTA.zoom_step = CMDSTA.sub_item == 2 ? DEPTH_MENU_STEP : 1;
  }
  hand_over(link);
  return GROUP_MAIN;
}

}  // namespace

std::string drawing_and_sheet_line(std::string_view name28, std::int32_t sheet) {
  return std::string(trimmed_field(name28)) + " , sh " + std::to_string(sheet);
}

bool resumes_interrupted_command(std::int32_t autosave_mode, std::int32_t interrupted) {
  const std::int32_t group = interrupted / 65536;
  return autosave_mode > 0 && !(group >= GROUP_SAVE_QUESTION && group <= GROUP_NEW_DRAWING);
}

void clear_keyin_state() {
  std::fill(std::begin(CMDSTA.key_values), std::end(CMDSTA.key_values), 0.0f);
  std::fill(std::begin(CMDSTA.point_refs), std::end(CMDSTA.point_refs), 0);
  std::fill(std::begin(CMDSTA.answer_marks), std::end(CMDSTA.answer_marks), AnswerMark{});
}

void reset_drawing_menu() {
  CMDSTA.step = 1;
  clear_keyin_state();
  // The redraw comes back to the operations menu, not to the link before.
  CMDSTA.link = LINK_OPERATIONS_MENU;
  CMDSTA.return_link = LINK_OPERATIONS_MENU;
  repnt();
  transfer_to_link(LINK_OPERATIONS_MENU);
}

void close_drawing_and_leave(bool another) {
  std::int32_t status = 0;
  close_drawing_file(status);
  ICNTL.open_count -= 1;
  if (!another) {
    fill_screen_box(SCREEN_BACKGROUND, 0, 0, VIEWST.window_width, VIEWST.window_height);
    transfer_to_link(LINK_END);
  }
  record_new_drawing_start();
  CMDSTA.step = 1;
  CMDSTA.reply = 0;
  CMDSTA.link = LINK_DRAWING_MANAGEMENT;
  if (ICNTL.no_display != 1) clear_menu_bitmap();
  transfer_to_link(LINK_DRAWING_MANAGEMENT);
}

void run_drawing_file_menu() {
  CMDSTA.link = LINK_OPERATIONS_MENU;
  CMDSTA.redraw_request = 0;
  // A command that changed the views while it kept control (the fit at the
  // end of an import) has them drawn here; the redraw comes back.
  if (take_owed_screen_repaint()) {
    if (CMDSTA.display_mode == 9) repntd();
    repnt();
  }
  if (CMDSTA.menu_group <= 0) report_database_error();
  if (directory_word(DIR_DB_ERROR) == 65) {
    directory_word(DIR_DB_ERROR) = -1;
    CMDSTA.menu_group = GROUP_SCRATCH_FULL;
    CMDSTA.sub_item = 4;
    transfer_to_link(LINK_BLANK_DELETE);
  }
  if (CMDSTA.menu_group >= FIRST_LINK_89_GROUP) transfer_to_link(LINK_MENU_PAGE);
  CMDSTA.next_link = LINK_OPERATIONS_MENU;

  std::int32_t group = CMDSTA.menu_group;
  for (;;) {
    CMDSTA.menu_group = group;
    std::int32_t next = GROUP_MAIN;
    switch (group) {
      case GROUP_MAIN: next = main_menu(); break;
      case GROUP_SYSTEM_MODALS:
        CMDSTA.sub_item = 1;
        CMDSTA.next_link = 97;
        hand_over(LINK_SYSTEM_MODALS);
        break;
      case GROUP_SAVE_QUESTION:
        next = save_question();
        if (next == KEEP) next = save_drawing(false);
        break;
      case GROUP_SAVE_FAILED: next = save_failed(); break;
      case GROUP_QUIT_OR_RESUME: next = quit_or_resume(); break;
      case GROUP_NEW_DRAWING: new_drawing_question(); break;
      case GROUP_DRAWING_PATTERN:
        ICNTL.help_context = HELP_DRAWING_PATTERN;
        SYSMOD.list_kind = 0;
        ask_plain_menu(DRAWING_PATTERN_MENU);
        next = CMDSTA.sub_item == 1   ? GROUP_DRAWING_MANAGEMENT
               : CMDSTA.sub_item == 2 ? GROUP_PATTERN_MANAGEMENT
                                      : GROUP_MAIN;
        break;
      case GROUP_SCRATCH_FULL: {
        static SlashMessage<40> full("DRAWING SCRATCH AREA IS FULL", 1);
        ig06(full);
        break;
      }
      case GROUP_SAVE_RESULT: next = save_result(); break;
      case GROUP_DRAWING_MANAGEMENT: next = drawing_management(); break;
      case GROUP_PATTERN_MANAGEMENT: next = pattern_management(); break;
      case GROUP_AUTOSAVE: next = save_drawing(true); break;
      case GROUP_ZERO_Z: next = zero_z_question(); break;
      case GROUP_RELOAD: next = reload_question(); break;
      default:
        if (const Submenu* menu = submenu_of_group(group); menu != nullptr && group < FIRST_LINK_89_GROUP)
          next = table_submenu(*menu);
        break;
    }
    group = next;
  }
}

std::int32_t forward_menu_page_choice() {
  std::int32_t group = CMDSTA.menu_group;
  if (group == GROUP_MAIN) {
    switch (CMDSTA.reply) {
      case 15: group = 50; break;
      case 16: group = 54; break;
      case 17:
        CMDSTA.sub_item = 17;
        CMDSTA.next_link = LINK_OPERATIONS_MENU;
        return LINK_GEOMETRIC_ANALYSIS;
      case 18: group = 57; break;
      default: return -1;
    }
  }
  // A menu's entry step runs when the loop comes to it from another menu,
  // not when a command that it started comes back to it.
  std::int32_t shown = CMDSTA.menu_group;
  for (;;) {
    const Submenu* menu = submenu_of_group(group);
    if (menu == nullptr || group < FIRST_LINK_89_GROUP) return -1;
    const std::int32_t taken = menu->on_entry != nullptr ? menu->on_entry(group != shown) : 0;
    shown = group;
    CMDSTA.menu_group = group;
    ICNTL.help_context = menu->help_base;
    if (taken > 0)
      CMDSTA.sub_item = taken;
    else
      show_session_submenu(submenu_key_code(*menu));
    const std::int32_t item = CMDSTA.sub_item;
    if (item >= CANCELLED) {
      const std::int32_t to = item == CANCELLED ? menu->cancel_to : menu->done_to;
      if (to == TO_MAIN_BY_LINK_89) return -1;
      group = to;
      continue;
    }
    const MenuRow* row = menu_row(*menu, item);
    if (row == nullptr) continue;
    if (taken <= 0 && menu->on_choice != nullptr && !menu->on_choice(item)) continue;
    CMDSTA.next_link = LINK_OPERATIONS_MENU;
    const std::int32_t link = apply_menu_row(*row, item);
    if (link == KEEP) {
      group = row->group;
      continue;
    }
    return link;
  }
}
