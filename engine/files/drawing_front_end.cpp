// The drawing-management front end (link 0): the start of a run, the choice
// of the drawing, its retrieve or creation and the hand-over to the command
// loop. Its step lives in word 42 of the work file's header block, because
// the links it transfers to use CMDSTA.step themselves.
//
//   words and decisions   front_end_entry_step, names, make_unique_drawing_name
//   header block          the recorded step and the display words
//   start                 steps 1, 2, 6
//   drawing choice        steps 3, 4, 14, 15: the Drawing Menu, typed names, folders
//   typed name            step 8: sheet, file name, retrieve
//   after the retrieve    steps 5, 9: open errors, new drawings and their units
//   hand-over             steps 12, 13
#include "engine/files/drawing_front_end.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "engine/construct/block_conwrk.h"
#include "engine/display/graphics_area.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/extension_links.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/state_defaults.h"
#include "engine/files/addon_calls.h"
#include "engine/files/drawing_management.h"
#include "engine/files/drawing_names.h"
#include "engine/files/file_kind_listings.h"
#include "engine/files/nc_services.h"
#include "engine/files/new_drawing_defaults.h"
#include "engine/files/operations_menu.h"
#include "engine/files/startup_setup.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_words.h"
#include "engine/store/edit_journal.h"
#include "engine/store/file_utilities.h"
#include "engine/store/opening_survey.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/block_viewst.h"
#include "engine/views/graphics_area.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "engine/window/drawing_choosers.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_services.h"

FrontEndWords front_end_words;
Prompt36 DRAWING_NAME_RECORD;

// ---- words and decisions ---------------------------------------------------------

std::int32_t front_end_entry_step(std::int32_t word42) {
  if ((word42 >= 1 && word42 <= 9) || (word42 >= 12 && word42 <= 15)) return word42;
  return 1;
}

bool answer_lists_drawings(std::string_view name) {
  const std::string_view first = name.substr(0, 4);
  return first == "LIST" || first == "list";
}

std::int32_t sheet_digits(std::int32_t sheet) {
  std::int32_t digits = 1;
  for (std::int64_t v = sheet < 0 ? -std::int64_t{sheet} : sheet; v >= 10; v /= 10) ++digits;
  return digits;
}

bool name_with_sheet_too_long(std::int32_t style, std::int32_t name_length, std::int32_t sheet) {
  if (sheet <= 0) return false;
  const std::int32_t needed = name_length + sheet_digits(sheet) + 1;
  if (style == 1) return needed > 10;
  if (style == 2) return needed > 8;
  return false;
}

std::string make_unique_drawing_name(std::string_view file_name,
                                     const std::function<bool(const std::string&)>& exists) {
  const std::size_t slash = file_name.rfind('/');
  const std::string folder(slash == std::string_view::npos ? std::string_view{} : file_name.substr(0, slash + 1));
  const std::string_view file = file_name.substr(folder.size());
  if (file.size() < 9) return std::string(file_name);
  std::string candidate;
  for (std::int32_t n = 1; n <= 10000; ++n) {
    const std::size_t keep = static_cast<std::size_t>(std::max(7 - sheet_digits(n), 0));
    candidate = folder + std::string(file.substr(0, keep)) + "^" + std::to_string(n);
    if (!exists(candidate + ".dwg")) return candidate;
  }
  return candidate + ".dwg";
}

std::string make_unique_drawing_name(std::string_view file_name) {
  return make_unique_drawing_name(file_name, [](const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
  });
}

namespace {

// ---- header block ---------------------------------------------------------------------

constexpr std::int32_t STEP_WORD = FRONT_END_STEP_WORD - 1;
constexpr std::int32_t DISPLAY_WORD = 60;  // word 61
constexpr std::int32_t MENU_FONT_WORD = 64;  // word 65
constexpr std::int32_t SCREEN_KIND = 17;
constexpr std::int32_t NAME_CHARS = DRAWING_NAME_CHARS;
constexpr std::int32_t FOLDER_LIST_KIND = 43;
constexpr std::int32_t FOLDER_QUESTION_KIND = 93;

std::int32_t header[BLOCK_WORDS];

void read_header() {
  std::fill(std::begin(header), std::end(header), 0);
  // A header block that cannot be read counts as zeros: a full start.
  (void)read_work_file_blocks(0, BLOCK_WORDS, header);
}
void write_header() {
  // A work file that refuses the block fails the transfers that follow, and
  // those report it.
  (void)write_work_file_blocks(0, BLOCK_WORDS, header);
}
void record_step(std::int32_t step) {
  read_header();
  header[STEP_WORD] = step;
  write_header();
}

void save_display_words() {
  header[DISPLAY_WORD] = CMDSTA.display_mode;
  header[DISPLAY_WORD + 1] = CMDSTA.display_words[0];
  header[DISPLAY_WORD + 2] = CMDSTA.screen_kind;
  header[DISPLAY_WORD + 3] = CMDSTA.display_words[2];
  header[MENU_FONT_WORD] = SYSMOD.menu_font;
}
void restore_display_words() {
  CMDSTA.display_mode = header[DISPLAY_WORD];
  CMDSTA.display_words[0] = header[DISPLAY_WORD + 1];
  CMDSTA.screen_kind = SCREEN_KIND;
  CMDSTA.display_words[2] = header[DISPLAY_WORD + 3];
  SYSMOD.menu_font = header[MENU_FONT_WORD];
}

void clear_screen() {
  if (ICNTL.no_display != 1) gru8b(1);
}

void show_in(PromptArea area, std::string_view text) {
  if (area == HINT_AREA) {
    Hint56 hint(text);
    ig01(area, hint);
  } else {
    Prompt36 record(text);
    ig01(area, record);
  }
}

std::string_view name_field() { return {VIEWST.drawing_name, sizeof VIEWST.drawing_name}; }
void blank_name() { std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' '); }
void set_name(std::string_view name) {
  blank_name();
  std::copy_n(name.data(), std::min<std::size_t>(name.size(), NAME_CHARS), VIEWST.drawing_name);
}
bool name_is_blank() { return trimmed_field(name_field()).empty(); }

// The views laid out again for a new screen layout or graphics area.
void lay_out_views_again() {
  layout_views_from_windows();
  fit_window_to_screen();
  DSPSTA.rebuild_display_list = 1;
  if (ICNTL.no_display != 1) request_window_repaint();
}

// The display set-up after the retrieve, with the display words the drawing
// brought back (restore_display_words) and `mode_in_use` the layout shown
// before it: the screen layout, the graphics area and the title bar.
void set_up_display_after_retrieve(std::int32_t mode_in_use) {
  if (CMDSTA.display_mode == 9) CMDSTA.menu_list_mode = 1;
  // A units scale of 0 (a damaged header) leaves the default scale alone
  // rather than dividing by it.
  if (CMDSTA.units_scale > 0) {
    if (CMDSTA.screen_kind == 17) VIEWST.default_scale = 77.0f / CMDSTA.units_scale + 0.2f;
    if (CMDSTA.screen_kind == 18) VIEWST.default_scale = 94.8f / CMDSTA.units_scale;
  }
  const auto plain = [](std::int32_t m) { return m == 0 || m == 7 || m == 8; };
  if (CMDSTA.display_mode != mode_in_use && !(plain(CMDSTA.display_mode) && plain(mode_in_use))) lay_out_views_again();

  const std::array<std::int32_t, 4> box = {VIEWST.screen_min[0], VIEWST.screen_min[1], VIEWST.screen_max[0],
                                           VIEWST.screen_max[1]};
  if (ICNTL.no_display != 1) delete_viewport_clip();
  std::int32_t move_only = -1;
  resize_graphics_area(move_only);
  if (box != std::array<std::int32_t, 4>{VIEWST.screen_min[0], VIEWST.screen_min[1], VIEWST.screen_max[0],
                                         VIEWST.screen_max[1]})
    lay_out_views_again();

  // The title bar names the drawing's file ("plate.dwg") once it is opened
  // or created.
  if (ICNTL.no_display == 1 || name_is_blank()) return;
  set_title_drawing_name(drawing_file_label(name_field(), VIEWST.sheet_number));
}

// The file-name style of the current folder's volume, as the name rules take it.
std::int32_t current_folder_style() { return check_short_name_volume("."); }

// The auto max-min starts from its first step and fits the drawing's extents.
void start_automatic_extents() {
  SHRWRK.maxmin_step = 1;
  SHRWRK.maxmin_mode = 11;
}

[[noreturn]] void drawing_choice();
[[noreturn]] void typed_name(bool restart);
[[noreturn]] void retrieve_drawing();
[[noreturn]] void retrieve_named_drawing();
[[noreturn]] void hand_over();

// ---- start ----------------------------------------------------------------------

// D.1: the title-block add-on's start, before the drawing is asked for.
// Returns when the add-on has no drawing to give.
void addon_start() {
  std::int32_t& result = front_end_words.addon_start_result;
  result = -1;
  prepare_addon_start(result);
  if (result < 1 || result == 99) return;
  finish_addon_start(result);
  if (result == 0) hand_over();
  if (result > 0 && result != 99) retrieve_named_drawing();
  // -1: the drawing file the add-on named, in the folder it gave; only once.
  if (result == -1 && !name_is_blank()) {
    result = 99;
    retrieve_named_drawing();
  }
}

// B.4 and B.5: the work file's layout, then an empty drawing.
[[noreturn]] void start_drawing_store(std::int32_t step) {
  if (step != 2) {
    clear_screen();
    if (step == 1) save_display_words();
    write_header();
    // A layout of another release, or stored sizes that the area form would
    // refuse, is laid out again before a drawing is asked for.
    if (!stored_layout_sound(header)) {
      record_step(2);
      CMDSTA.step = 4;
      CMDSTA.link = LINK_DRAWING_MANAGEMENT;
      transfer_to_link(LINK_DRAWING_FILE_SERVICE);
    }
  }
  read_header();
  open_entity_database(header);
  set_empty_drawing_words();
  restore_display_words();
  create_standard_views();
  set_modal_defaults();
  set_nc_startup_state();
  clear_screen();
  ICNTL.drawing_read_only = 0;
  CMDSTA.read_only_drawing = 0;
  CMDSTA.step = 1;
  CMDSTA.key_status = 1;
  record_step(3);
  SYSMOD.list_kind = 1;
  CMDSTA.reply = 0;
  addon_start();
  drawing_choice();
}

[[noreturn]] void start_run(std::int32_t step) {
  if (step == 6) {
    prompt_layout() = saved_prompt_layout();
    restore_display_words();
    (void)start_undo_journal();  // a journal that cannot be made only loses undo
  } else {
    run_startup_questions_and_setup();
  }
  // The console and the window list the options of every menu ('M' hides them).
  CMDSTA.menu_list_mode = 1;
  start_drawing_store(step);
}

// ---- drawing choice ----------------------------------------------------------------

// D.7: the folder question; the picked or typed folder becomes current.
void change_folder(std::string_view folder) {
  if (set_current_directory(folder) == 0) {
    clear_screen();
  } else {
    show_in(MESSAGE_AREA, "Invalid Directory");
  }
}

void list_folders() {
  record_step(15);
  std::int32_t kind = FOLDER_LIST_KIND;
  list_files_of_kind(kind);
}

void folder_question(bool list_first) {
  if (list_first) list_folders();
  for (;;) {
    if (SYSMOD.list_kind == -FOLDER_QUESTION_KIND) SYSMOD.list_kind = FOLDER_QUESTION_KIND;
    static Prompt36 question("Key In Directory Name");
    char answer[128];
    std::fill(std::begin(answer), std::end(answer), ' ');
    ig05a(question, FOLDER_ANSWER_CHARS, answer);
    if (SYSMOD.list_kind == FOLDER_QUESTION_KIND) SYSMOD.list_kind = -FOLDER_QUESTION_KIND;
    if (CMDSTA.key_status == 0) return;
    if (CMDSTA.reply == 0) {
      list_folders();
      continue;
    }
    change_folder(std::string_view(answer, static_cast<std::size_t>(CMDSTA.reply)));
    return;
  }
}

[[noreturn]] void open_chosen_drawing();

// The window's dialog style: its questions are dialogs and choosers.
bool dialog_style() { return ICNTL.dialog_mode == 1 && ICNTL.no_display != 1; }

// The drawing list (link 29's listing), then the name question (step 14).
// The dialog style lists the drawings in the open chooser.
[[noreturn]] void list_drawings() {
  if (dialog_style()) {
    show_in(MESSAGE_AREA, "Drawing Magement");
    show_in(HINT_AREA, "Choose a drawing to open or CANCEL");
    open_chosen_drawing();
  }
  std::copy_n("LIST", 4, VIEWST.drawing_name);
  CMDSTA.step = 1;
  record_step(14);
  if (CMDSTA.display_mode == 9) clear_screen();
  SYSMOD.list_kind = 1;
  CMDSTA.link = LINK_DRAWING_MANAGEMENT;
  transfer_to_link(LINK_DRAWING_FILE_SERVICE);
}

// D.5: "Key In Drawing Name" into VIEWST.drawing_name.
void ask_drawing_name() {
  const std::int32_t style = ICNTL.file_name_style;
  ICNTL.file_name_style = current_folder_style();
  std::int32_t most = NAME_CHARS;
  if (ICNTL.long_drawing_names == 0 && ICNTL.file_name_style == 1) most = 10;
  if (ICNTL.long_drawing_names == 0 && ICNTL.file_name_style == 2) most = 8;
  static Prompt36 question("Key In Drawing Name");
  blank_name();
  ig05a(question, most, VIEWST.drawing_name);
  ICNTL.file_name_style = style;
}

// D.6: what the typed answer asks for.
[[noreturn]] void check_answer() {
  if (CMDSTA.key_status == 0) drawing_choice();
  if (CMDSTA.reply == 0) list_drawings();  // an empty answer, done or Enter
  const std::string_view name = name_field();
  if (answer_lists_drawings(name)) list_drawings();
  if (trimmed_field(name) == "partinitgo" || trimmed_field(name) == "PARTINITGO") {
    record_step(4);
    CMDSTA.step = 4;
    CMDSTA.link = LINK_DRAWING_MANAGEMENT;
    transfer_to_link(LINK_DRAWING_FILE_SERVICE);
  }
  if (name.substr(0, 7) == "OPTIONS" || name.substr(0, 7) == "options") {
    static Prompt36 title("DRAWING MANAGEMENT OPTIONS");
    static OptionList<8> none(0, "");
    ig02(title, none);
    if (CMDSTA.key_status < 0 && CMDSTA.reply != 8) show_in(MESSAGE_AREA, "CURRENTLY NOT SUPPORTED");
    drawing_choice();
  }
  typed_name(true);
}

// D.2 to D.8: the name question and the Drawing Menu.
[[noreturn]] void drawing_choice() {
  for (;;) {
    if (front_end_words.error_selector == 1) show_in(MESSAGE_AREA, "Name With Sh No. Too Long");
    front_end_words.error_selector = 0;
    clear_drawing_file_name();
    if (ICNTL.no_display != 1) set_title_drawing_name("");
    if (SYSMOD.list_kind > 0) SYSMOD.list_kind = 1;
    record_step(3);
    CMDSTA.option_word = 1;
    front_end_words.name_question_shown = 1;
    drawing_words.drawing_folder_length = 0;

    if (front_end_words.command_line_name_pending == 1) {
      front_end_words.command_line_name_pending = 0;
      const std::string& given = engine_startup.command_drawing_name;
      if (!trimmed_field(given).empty()) {
        const std::string_view name = trimmed_field(given).substr(0, NAME_CHARS);
        set_name(name);
        CMDSTA.reply = static_cast<std::int32_t>(name.size());
        CMDSTA.key_status = -1;
        front_end_words.created_from_command_line = 1;
        check_answer();
      }
    }
    front_end_words.created_from_command_line = 0;

    // Started with -w: the open chooser instead of the menu; a cancel quits.
    if (ICNTL.file_choosers == 1 && ICNTL.no_display != 1) {
      VIEWST.sheet_number = 0;
      static char chosen_file[DRAWING_CHOOSER_FIELD];
      if (choose_drawing_to_open(chosen_file) == 0) {
        clear_screen();
        record_step(1);
        transfer_to_link(LINK_END);
      }
      drawing_words.drawing_folder_length = 0;
      retrieve_named_drawing();
    }

    // After an open error the dialog style goes straight back to the
    // retrieve, which asks the drawing again in the open chooser.
    if (front_end_words.skip_menu_once == 1) {
      front_end_words.skip_menu_once = 0;
      blank_name();
      VIEWST.sheet_number = 0;
      retrieve_drawing();
    }

    static Prompt36 title("Drawing Menu");
    static OptionList<120> options(5, "Open Drawing*List Drawings*Change Directory*List Directories*Quit*");
    ICNTL.help_context = HELP_DRAWING_MENU;
    do {
      ask_menu_with_file(0, 1, 0, 0, title, options);
    } while (CMDSTA.key_status >= 0);
    switch (CMDSTA.reply) {
      case 1:
        // The dialog style chooses the drawing in the retrieve: it asks for
        // the drawing of a blank name in the open chooser.
        if (dialog_style()) {
          blank_name();
          VIEWST.sheet_number = 0;
          retrieve_drawing();
        }
        ask_drawing_name();
        check_answer();
      case 2: list_drawings();
      case 3: folder_question(false); break;
      case 4: folder_question(true); break;
      default:
        clear_screen();
        record_step(1);
        transfer_to_link(LINK_END);
    }
  }
}

// ---- typed name --------------------------------------------------------------------------

// E.3: the sheet of a typed name; false when the question was cancelled.
bool ask_sheet() {
  if (front_end_words.command_line_sheet_pending == 1) {
    front_end_words.command_line_sheet_pending = 0;
    const std::string_view text = trimmed_field(engine_startup.command_sheet);
    std::int32_t sheet = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sheet);
    // A sheet that is no number of 0-1000 counts as none.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || sheet < 0 || sheet > MAX_SHEET)
      sheet = 0;
    VIEWST.sheet_number = sheet;
    return true;
  }
  const SheetAnswer got = ask_sheet_number(VIEWST.sheet_number, "Press [ For Prior Prompt");
  VIEWST.sheet_number = got.sheet;
  return got.answered;
}

// E: a typed drawing name: split, sheet, file name, then the retrieve.
[[noreturn]] void typed_name(bool fresh) {
  if (fresh) {
    VIEWST.sheet_number = 1;
    std::int32_t count = static_cast<std::int32_t>(trimmed_field(name_field()).size());
    (void)replace_control_chars(VIEWST.drawing_name, count);
    CMDSTA.reply = count;
    if (SYSMOD.list_kind > 0) SYSMOD.list_kind = 2;
    record_step(8);
    CMDSTA.option_word = 2;

    const std::string typed(trimmed_field(name_field()));
    const std::size_t slash = typed.rfind('/');
    const std::size_t folder_chars = slash == std::string::npos ? 0 : slash + 1;
    std::fill(std::begin(drawing_words.drawing_folder), std::end(drawing_words.drawing_folder), ' ');
    std::copy_n(typed.data(), folder_chars, drawing_words.drawing_folder);
    drawing_words.drawing_folder_length = static_cast<std::int32_t>(folder_chars);
    set_name(std::string_view(typed).substr(folder_chars));
  }
  if (!ask_sheet()) drawing_choice();

  const std::int32_t name_length = static_cast<std::int32_t>(trimmed_field(name_field()).size());
  if (ICNTL.separate_files == 1 && ICNTL.long_drawing_names == 0 && VIEWST.sheet_number > 0 &&
      name_with_sheet_too_long(current_folder_style(), name_length, VIEWST.sheet_number)) {
    front_end_words.error_selector = 1;
    drawing_choice();
  }
  retrieve_named_drawing();
}

// The file of VIEWST's name and sheet in the drawing folder, then the retrieve.
[[noreturn]] void retrieve_named_drawing() {
  name_drawing_to_retrieve();
  retrieve_drawing();
}

// A drawing picked with the open chooser: the chooser made its folder the
// current one, so it is retrieved by its name alone. A cancel goes back to
// the Drawing Menu.
[[noreturn]] void open_chosen_drawing() {
  static char chosen_file[DRAWING_CHOOSER_FIELD];
  if (choose_drawing_to_open(chosen_file) == 0) drawing_choice();
  drawing_words.drawing_folder_length = 0;
  if (SYSMOD.list_kind > 0) SYSMOD.list_kind = 2;
  retrieve_named_drawing();
}

// ---- retrieve and after it -------------------------------------------------------------------

// G.1.
[[noreturn]] void retrieve_drawing() {
  record_step(5);
  CMDSTA.step = 2;
  CMDSTA.link = LINK_DRAWING_MANAGEMENT;
  transfer_to_link(LINK_DRAWING_FILE_SERVICE);
}

[[noreturn]] void units_question();

// F (step 5).
[[noreturn]] void after_retrieve() {
  if (front_end_words.addon_start_result == -1 && front_end_words.name_question_shown == 0 && !name_is_blank()) {
    const std::string file = drawing_file_name("", name_field(), VIEWST.sheet_number);
    if (!store_drawing_file_name(file)) clear_drawing_file_name();
    DRAWING_NAME_RECORD.set(file);
    DRAWING_NAME_RECORD.count = std::min(DRAWING_NAME_RECORD.count, 34);
    front_end_words.addon_start_result = 99;
    retrieve_drawing();
  }
  const std::int32_t reply = CMDSTA.reply;
  if (ICNTL.separate_files == 1 && reply >= -3 && reply <= -1) {
    static constexpr std::string_view MESSAGES[] = {"Drawing In Use", "Drawing Name Invalid", "Drawing Access Denied"};
    const std::string_view message = MESSAGES[-reply - 1];
    if (ICNTL.dialog_mode != 1) {
      show_in(MESSAGE_AREA, message);
      front_end_words.error_selector = 2;
      drawing_choice();
    }
    blank_name();
    VIEWST.sheet_number = 0;
    front_end_words.skip_menu_once = 1;
    static Prompt36 one;
    one.set(message);
    show_message_wait_key(std::span<const Prompt36>(&one, 1));
    record_step(6);
    transfer_to_link(LINK_DRAWING_MANAGEMENT);
  }
  if (ICNTL.separate_files == 1 && reply == -4) {
    show_fatal_database_message();
    CMDSTA.reply = 1;
  }
  read_header();
  const std::int32_t mode_in_use = CMDSTA.display_mode;
  restore_display_words();
  set_up_display_after_retrieve(mode_in_use);

  front_end_words.retrieve_result = CMDSTA.reply;
  // The state image was saved while the drawing was still marked changed; a
  // drawing loaded as it stands on disk has nothing unsaved (a converted or
  // repaired one keeps the mark).
  if (CMDSTA.reply == 1) SYSMOD.drawing_modified = 0;
  if (CMDSTA.reply == 1) front_end_words.command_line_name_pending = 0;
  CMDSTA.menu_group = 1;
  if (CMDSTA.reply < 0) transfer_to_link(LINK_END);
  // A started or opened drawing takes the NC defaults, whatever the last
  // drawing changed.
  set_nc_drawing_defaults();
  if (CMDSTA.reply == 0) {
    CMDSTA.repeat_mode = 2;
    record_step(9);
    units_question();
  }
  if (CMDSTA.repeat_mode < 1) transfer_to_link(LINK_END);
  if (CMDSTA.repeat_mode == 1) {
    CMDSTA.repeat_mode = -1;
    set_modal_defaults();
    CMDSTA.repeat_mode = 2;
    record_step(1);
    CMDSTA.drafting_code = 0;
    start_automatic_extents();
    transfer_to_link(LINK_ZOOM_DEPTH);
  }
  hand_over();
}

// F.5 (step 9): a new drawing's units.
[[noreturn]] void units_question() {
  std::int32_t answer = 2;  // English
  if (front_end_words.created_from_command_line != 1) {
    show_in(HINT_AREA, "Choose Metric or English for the units");
    show_in(MESSAGE_AREA, "New Drawing");
    static Prompt36 question("Metric?");
    ig04(question);
    if (CMDSTA.key_status == 0) {
      record_step(8);
      typed_name(false);
    }
    answer = CMDSTA.reply == 1 ? 1 : 2;
  }
  front_end_words.units_answer = answer;
  CMDSTA.metric_units = answer;
  CMDSTA.units_scale = answer == 1 ? 25.4f : 1.0f;
  set_unit_defaults();
  // The NC defaults were set before the units were known.
  set_nc_drawing_defaults();
  if (answer == 1) {
    CMDSTA.dim_case = 2;
    CMDSTA.dim_text_mode = 2;
    scale_modals_to_units(25.4f);
  }
  hand_over();
}

// ---- hand-over -----------------------------------------------------------------------------

// H, the rest after the first automatic extents pass (step 12).
[[noreturn]] void finish_hand_over() {
  clear_keyin_state();
  CMDSTA.step = 1;
  record_step(13);
  CMDSTA.link = LINK_OPERATIONS_MENU;
  // The fit repaints and ends where the view commands go back to: here, at
  // step 13, which hands over to link 1 (not wherever a view command of
  // the drawing's last session went back to).
  CMDSTA.view_return_link = LINK_DRAWING_MANAGEMENT;
  // The fit's repaint comes back to step 13, whose menu reset draws the
  // drawing whole again before any input.
  end_opening_walks();
  if (front_end_words.retrieve_result > 0) expect_opening_repaint_walk();
  vz05();
  end_opening_walks();
  keep_opening_survey_for_redraw();
  CMDSTA.view_return_link = LINK_OPERATIONS_MENU;
  // The fit that shows a drawing opened as it stands on disk is no change
  // of the user's: Exit right after it asks nothing.
  if (front_end_words.retrieve_result == 1) SYSMOD.drawing_modified = 0;
  // Link 1 resets the menu at step 0 only; at any other step it would store
  // an entity.
  CMDSTA.step = 0;
  CMDSTA.return_link = LINK_OPERATIONS_MENU;
  if (front_end_words.retrieve_result > 0) repnt();
  transfer_to_link(LINK_STORE_ENTITY);
}

// H.
[[noreturn]] void hand_over() {
  CMDSTA.pick_mode = 0;
  // A drawing is first drawn whole: an incremental drawing under way when
  // it was saved has no command left to go back to.
  DSPSTA.boxes_valid = 1;
  CMDSTA.menu_group = 1;
  CMDSTA.step = 0;
  CMDSTA.link = LINK_OPERATIONS_MENU;
  record_step(1);
  ICNTL.open_count += 1;
  prompt_layout() = saved_prompt_layout();
  if (VIEWST.defined_views < STANDARD_VIEWS) complete_standard_views();
  std::int32_t status = 0;
  call_extension_status_routine("dbms3", status);
  if (status != 0) {
    CMDSTA.step = 0;
    transfer_to_link(LINK_STORE_ENTITY);
  }
  start_automatic_extents();
  record_step(12);
  CMDSTA.link = LINK_DRAWING_MANAGEMENT;
  if (front_end_words.retrieve_result > 0) expect_opening_extents_walk();
  vz05();
  end_opening_walks();
  finish_hand_over();
}

}  // namespace

void name_drawing_to_retrieve() {
  const std::string folder(drawing_words.drawing_folder,
                           static_cast<std::size_t>(std::clamp(drawing_words.drawing_folder_length, 0, 256)));
  const std::string file = drawing_file_name(folder, name_field(), VIEWST.sheet_number);
  if (!store_drawing_file_name(file)) clear_drawing_file_name();  // too long for the field: left empty
  DRAWING_NAME_RECORD.set(ICNTL.long_drawing_names != 0 ? make_unique_drawing_name(file) : file);
  DRAWING_NAME_RECORD.count = std::min(DRAWING_NAME_RECORD.count, 34);
}

SheetAnswer ask_sheet_number(std::int32_t shown, std::string_view hint) {
  for (;;) {
    if (!hint.empty()) show_in(MESSAGE_AREA, hint);
    std::int32_t values[1] = {shown};
    key_in_numbered_form(SHEET_FORM, FORM_MODE_LONG, values, nullptr, values, nullptr);
    if (CMDSTA.key_status == 0) return {false, shown};
    if (values[0] > MAX_SHEET) {
      shown = MAX_SHEET;
      continue;
    }
    if (values[0] < 0) {
      shown = 1;
      continue;
    }
    return {true, values[0]};
  }
}

void run_drawing_management() {
  read_header();
  CMDSTA.link = LINK_DRAWING_MANAGEMENT;
  const std::int32_t recorded = header[STEP_WORD];
  const std::int32_t step = front_end_entry_step(recorded);
  if (step == 6 || step != recorded) {
    save_display_words();
    write_header();
  }
  switch (step) {
    case 1:
    case 6: start_run(step);
    case 2: start_drawing_store(2);
    case 3: drawing_choice();
    case 4:
      if (CMDSTA.reply != 0) {
        set_empty_drawing_words();
        create_standard_views();
        prompt_layout() = saved_prompt_layout();
        set_modal_defaults();
      }
      drawing_choice();
    case 5: after_retrieve();
    case 7: retrieve_drawing();
    case 8: typed_name(false);
    case 9: units_question();
    case 12: finish_hand_over();
    case 13:
      // Back from the fit that shows the drawing: as in finish_hand_over.
      end_opening_walks();
      keep_opening_survey_for_redraw();
      if (front_end_words.retrieve_result == 1) SYSMOD.drawing_modified = 0;
      CMDSTA.step = 0;
      CMDSTA.view_return_link = LINK_OPERATIONS_MENU;
      transfer_to_link(LINK_STORE_ENTITY);
    case 14: ask_drawing_name(); check_answer();
    case 15: {
      const std::string_view picked(CONWRK.name_field,
                                    static_cast<std::size_t>(std::clamp(CMDSTA.reply, 0, NAME_CHARS)));
      if (SYSMOD.list_kind == FOLDER_QUESTION_KIND) SYSMOD.list_kind = -FOLDER_QUESTION_KIND;
      if (!picked.empty()) change_folder(picked);
      drawing_choice();
    }
    default: start_run(1);
  }
}
