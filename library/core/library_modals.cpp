// The library modals: defaults, line classes and their setters, the Modals
// menu and its items, the class editor and the Display Modals list.
//
//   classes and setters   body and head classes, use_*_attrs, defaults
//   value texts           the Display Modals values
//   the menu and items    Modals menu, items 1-8, class editor, Display Modals
#include "library/core/library_modals.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/exec/block_icntl.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/window_services.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_dialogs.h"

// ---- Classes and setters ------------------------------------------------------

LineClass body_line_class(std::int32_t visibility) {
  return visibility == 1 || visibility == 2 ? CLASS_HEAVY_DASH : CLASS_HEAVY_OBJECT;
}

LineClass head_line_class(std::int32_t visibility) { return visibility == 2 ? CLASS_HEAVY_DASH : CLASS_HEAVY_OBJECT; }

void use_line_class(LineClass k) {
  const std::int32_t* c = SYSMOD.library_line_class[k - 1];
  CMDSTA.line_font = c[CLASS_FONT] - 1;
  ADCOM.current_pen = c[CLASS_PEN] - 1;
  SYSMOD.weight = c[CLASS_WEIGHT] - 1;
  SYSMOD.colour = c[CLASS_COLOUR] - 1;
}

void use_body_line_attrs() { use_line_class(body_line_class(SYSMOD.library_visibility)); }
void use_head_line_attrs() { use_line_class(head_line_class(SYSMOD.library_visibility)); }
void use_light_object_line_attrs() { use_line_class(CLASS_LIGHT_OBJECT); }
void use_heavy_object_line_attrs() { use_line_class(CLASS_HEAVY_OBJECT); }
void use_light_dash_line_attrs() { use_line_class(CLASS_LIGHT_DASH); }
void use_heavy_dash_line_attrs() { use_line_class(CLASS_HEAVY_DASH); }
void use_phantom_line_attrs() { use_line_class(CLASS_PHANTOM); }
void use_centerline_attrs() { use_line_class(CLASS_CENTRELINE); }

bool library_classes_unset() {
  for (const auto& c : SYSMOD.library_line_class)
    for (const std::int32_t w : c)
      if (w != 0) return false;
  return true;
}

void set_library_modal_defaults() {
  // Font, pen, weight, colour of each class.
  constexpr std::int32_t DEFAULTS[6][4] = {{1, 1, 1, 1}, {1, 2, 1, 1}, {2, 1, 1, 1},
                                           {2, 2, 1, 1}, {3, 1, 1, 1}, {4, 1, 1, 1}};
  for (std::size_t k = 0; k < 6; ++k) std::copy_n(DEFAULTS[k], 4, SYSMOD.library_line_class[k]);
  SYSMOD.library_thread_form = 1;
  SYSMOD.library_visibility = 0;
  SYSMOD.library_metric = 0;
  SYSMOD.library_head_slot = 0;
  SYSMOD.library_spare = 0;
  DELCOM.drag_mode = 0;
  DELCOM.clinch_code = 0;
  SYSMOD.drawing_modified = 1;
}

bool library_class_acceptable(const std::int32_t values[4]) {
  return values[CLASS_PEN] >= 1 && values[CLASS_PEN] <= 16 && values[CLASS_FONT] >= 1 &&
         values[CLASS_FONT] <= LIBRARY_FONT_COUNT;
}

// ---- Value texts --------------------------------------------------------------

std::string thread_form_text(std::int32_t thread_form) {
  return std::string(list_entry("None*Simplified*Schematic*Detail*", thread_form + 1));
}

std::string visibility_text(std::int32_t visibility) {
  switch (visibility) {
    case 1: return "Head/Body";
    case 2: return "Hidden";
    case 3: return "Head Only";
    default: return "Visible";
  }
}

std::string class_colour_text(std::int32_t colour, bool light_background) {
  if (colour == 1 && light_background) return "Black";
  return std::string(list_entry(LIBRARY_COLOURS, colour));
}

std::string class_font_text(std::int32_t font) { return std::string(list_entry(LIBRARY_LINE_FONTS, font)); }

namespace {

constexpr std::int32_t MODAL_LINES = 7;
constexpr std::int32_t PAGE_ONE_OPTIONS = 19;
constexpr std::int32_t ALL_OPTIONS = 31;

Prompt36 display_title("Display Modals");
OptionList<1200> display_labels(
    ALL_OPTIONS,
    padded_labels({"Thread Form:", "Visibility:", "Screw Head:",  "Draw Centerlines:", "Metric:",      "Drag:",
                   "Attributes:",  "L.Obj Font:", "L.Obj Pen:",   "L.Obj Wt:",         "L.Obj Color:", "H.Obj Font:",
                   "H.Obj Pen:",   "H.Obj Wt:",   "H.Obj Color:", "L.Dsh Font:",       "L.Dsh Pen:",   "L.Dsh Wt:",
                   "L.Dsh Color:", "H.Dsh Font:", "H.Dsh Pen:",   "H.Dsh Wt:",         "H.Dsh COLOR:", "Phmt Font:",
                   "Phmt Pen:",    "Phmt Wt:",    "Phmt Color:",  "Cntr Font:",        "Cntr Pen:",    "Cntr Wt:",
                   "Cntr Color:"}));

std::string on_off(std::int32_t w) { return w == 1 ? "On" : "Off"; }

// The value of Display Modals line `line` (1-31).
std::string display_value(std::int32_t line) {
  switch (line) {
    case 1: return thread_form_text(SYSMOD.library_thread_form);
    case 2: return visibility_text(SYSMOD.library_visibility);
    case 3: return SYSMOD.library_head_slot == 1 ? "Phillips" : "Slotted";
    case 4: return DELCOM.no_centre_lines == 1 ? "No" : "Yes";
    case 5: return on_off(SYSMOD.library_metric);
    case 6: return on_off(DELCOM.drag_mode);
    case 7: return on_off(0);  // the include-attributes word: nothing here sets it
    default: break;
  }
  const std::int32_t k = (line - MODAL_LINES - 1) / 4;
  const std::int32_t w = (line - MODAL_LINES - 1) % 4;
  if (k < 0 || k > 5) return {};
  const std::int32_t v = SYSMOD.library_line_class[k][w];
  switch (w) {
    case CLASS_FONT: return class_font_text(v);
    case CLASS_COLOUR: {
      const bool light =
          background_is_light(SYSMOD.grid_display, SYSMOD.grid_state, black_on_white_flag, SYSMOD.grid_on);
      return class_colour_text(v, light);
    }
    default: return std::to_string(v);
  }
}

std::string page_text(std::string_view labels, std::int32_t first, std::int32_t count) {
  return build_status_lines(labels_after(labels, first), count,
                            [first](std::int32_t line, std::int32_t) { return display_value(first + line); });
}

void mark_changed() { SYSMOD.drawing_modified = 1; }

// Each item writes its help topic and its state, so that an input link
// comes back to it.
void enter_item(std::int32_t state, std::int32_t help) {
  CMDSTA.drafting_kind = state;
  ICNTL.help_context = help;
}

bool chosen() { return CMDSTA.key_status < 0; }

// A modal's list (menu file 15, `sub`) asked once the item is entered
// (`state`, help topic `help`): the option chosen, 1 to `count`; 0 for none.
std::int32_t item_choice(std::int32_t state, std::int32_t help, std::int32_t sub, Prompt36& title,
                         OptionListRef options, std::int32_t count) {
  enter_item(state, help);
  ask_library_menu(help, 15, sub, title, options);
  if (!chosen() || CMDSTA.reply < 1 || CMDSTA.reply > count) return 0;
  return CMDSTA.reply;
}

// A modal's list asked (as item_choice) and the option chosen, less one,
// into `word`: the drawing is then changed.
void choose_into(std::int32_t& word, std::int32_t state, std::int32_t help, std::int32_t sub, Prompt36& title,
                 OptionListRef options, std::int32_t count) {
  const std::int32_t k = item_choice(state, help, sub, title, options, count);
  if (k == 0) return;
  word = k - 1;
  mark_changed();
}

void thread_form_item() {
  static Prompt36 title("Select Thread Form");
  static OptionList<80> options(4, "No Threads*Simplified Form*Schematic Form*Detail Form*");
  choose_into(SYSMOD.library_thread_form, 234, HELP_THREAD_FORM, 1, title, options, 4);
}

void visibility_item() {
  static Prompt36 title("Select Visibity");
  static OptionList<80> options(4, "Visible   *Hidden Body *Hidden Head & Body *Head Only*");
  choose_into(SYSMOD.library_visibility, 235, HELP_VISIBILITY, 2, title, options, 4);
}

// Slotted 0, Phillips 1.
void head_slot_item() {
  static Prompt36 title("Select Slot Type");
  static OptionList<40> options(2, "Slotted*Phillips*");
  choose_into(SYSMOD.library_head_slot, 236, HELP_HEAD_SLOT, 3, title, options, 2);
}

bool yes_to(std::string_view question) {
  Prompt36 record(question);
  del_yes_no(record);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}

// The class editor: form 242 on class k's four values until they are
// acceptable; a form left with key status 0 keeps the class.
void class_editor(std::int32_t k) {
  enter_item(240 + k, HELP_LINE_FONTS + k);
  std::int32_t* c = SYSMOD.library_line_class[k - 1];
  std::array<std::int32_t, 4> values{c[0], c[1], c[2], c[3]};
  for (;;) {
    key_in_numbered_form(242, FORM_MODE_EDIT, values.data(), nullptr, values.data(), nullptr);
    if (CMDSTA.key_status == 0) return;
    if (library_class_acceptable(values.data())) break;
    bell();
  }
  std::copy(values.begin(), values.end(), c);
  mark_changed();
}

void line_fonts_item() {
  for (;;) {
    static Prompt36 title("Line Font");
    static OptionList<160> options(
        6, "Light Object Lines*Heavy Object Lines*Light Dash Lines*Heavy Dashlines *Phantom Lines*Centerlines*");
    const std::int32_t k = item_choice(240, HELP_LINE_FONTS, 4, title, options, 6);
    if (k == 0) return;
    class_editor(k);
  }
}

void display_modals_item() {
  enter_item(248, HELP_DISPLAY_MODALS);
  load_menu_file(18, 2, 15, 8, display_title, display_labels);
  const std::string_view labels(display_labels.text, sizeof display_labels.text);
  const std::int32_t count = std::clamp(display_labels.count, 0, ALL_OPTIONS);
  const auto value = [](std::int32_t first) {
    return [first](std::int32_t line, std::int32_t) { return display_value(first + line); };
  };
  for (;;) {
    show_status_lines(display_title, labels, std::min(count, PAGE_ONE_OPTIONS), value(0));
    if (CMDSTA.key_status == 0) return;
    show_status_lines(display_title, labels_after(labels, PAGE_ONE_OPTIONS), std::max(count - PAGE_ONE_OPTIONS, 0),
                      value(PAGE_ONE_OPTIONS));
    if (CMDSTA.key_status != 0) return;
  }
}

void run_item(std::int32_t item) {
  switch (item) {
    case 1: thread_form_item(); break;
    case 2: visibility_item(); break;
    case 3: head_slot_item(); break;
    case 4:
      enter_item(237, HELP_CENTRE_LINES);
      DELCOM.no_centre_lines = yes_to("Draw Centerlines?") ? 0 : 1;
      break;
    case 5:
      enter_item(238, HELP_INCH_METRIC);
      SYSMOD.library_metric = yes_to("Metric Fasteners?") ? 1 : 0;
      mark_changed();
      break;
    case 6:
      enter_item(239, HELP_DRAG_MODE);
      DELCOM.drag_mode = yes_to("Drag Mode On?") ? 1 : 0;
      break;
    case 7: line_fonts_item(); break;
    case 8: display_modals_item(); break;
    default: break;
  }
}

}  // namespace

std::string display_modals_page(std::int32_t page) {
  const std::string_view labels(display_labels.text, sizeof display_labels.text);
  return page == 1 ? page_text(labels, 0, PAGE_ONE_OPTIONS)
                   : page_text(labels, PAGE_ONE_OPTIONS, ALL_OPTIONS - PAGE_ONE_OPTIONS);
}

// ---- The menu ---------------------------------------------------------------------

void run_library_modals_menu() {
  if (ICNTL.dialog_mode == 1) {
    CMDSTA.drafting_kind = STATE_MODALS_MENU;
    ICNTL.help_context = HELP_LIBRARY_MODALS;
    (void)run_del_modals_dialog();
    return;
  }
  for (;;) {
    CMDSTA.drafting_kind = STATE_MODALS_MENU;
    static Prompt36 title("Modals");
    static OptionList<200> options(8,
                                   "Thread Form*Visibility *Screw Head Slot*Draw Center Lines  *Inch Metric Mode*"
                                   "Drag Mode *Define Line Fonts*Display Modals*");
    ask_library_menu(HELP_LIBRARY_MODALS, 15, 0, title, options);
    if (!chosen()) return;
    run_item(CMDSTA.reply);
  }
}

void resume_library_modal_item(std::int32_t state) {
  if (state >= 241 && state <= 246) {
    class_editor(state - 240);
    line_fonts_item();
    return;
  }
  if (state >= 234 && state <= 240) run_item(state - 233);
  if (state == 248) run_item(8);
}
