// "Dimension Characteristics" (Drafting item 2, link 97 sub-item 2): units,
// fractions, tolerances and limits, witness lines, arrows, offsets, decimal
// places and point, radius and diameter indicators, prefix and suffix; in
// dialog mode the "Drafting Modals" property sheet.
//
// Sections: rules; the items; the sheet; the command.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/numbered_messages.h"
#include "engine/exec/return_to_menu.h"
#include "engine/modals/drafting_modals.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fntmod.h"
#include "engine/text/font_table.h"
#include "engine/window/cursor.h"
#include "engine/window/modal_dialogs.h"

// ---- Rules ----

std::int32_t fraction_step_of_choice(std::int32_t choice) { return 1 << std::clamp(choice - 1, 0, 5); }

std::int32_t dim_units_of_selection(std::int32_t selection, bool inch_marks) {
  const std::int32_t units = std::clamp(selection, 0, 14) + 1;
  return units == 2 && inch_marks ? 20 : units;
}

std::int32_t selection_of_dim_units(std::int32_t units) {
  if (units == 20) return 1;
  return std::clamp(units, 1, 15) - 1;
}

std::int32_t denominator_button_of_step(std::int32_t step) {
  std::int32_t k = 0;
  for (std::int32_t n = std::max(step, 0) / 2; n > 0 && k < 5; n /= 2) ++k;
  return k;
}

AffixAnswer affix_answer(std::span<const char> typed, std::int32_t most) {
  if (typed.empty()) return {true, 0};
  const bool blank = std::all_of(typed.begin(), typed.end(), [](char c) { return c == ' '; });
  if (blank) return {false, 0};
  return {false, std::min(static_cast<std::int32_t>(typed.size()), most)};
}

namespace {

// ---- The items ----

enum Step : std::int32_t {
  MAIN_MENU = 1,
  UNITS = 2,
  ANGULAR_UNITS = 3,
  KEY_IN_DIMENSIONS = 4,
  TOLERANCES = 5,
  WITNESS = 6,
  TEXT_ARROW = 7,
  DECIMAL_PLACES = 8,
  ORIENTATION = 9,
  POSITIONING = 10,
  DIMENSION_TYPE = 11,
  ARROW_TYPE = 12,
  ARROW_LENGTH = 13,
  OFFSETS = 14,
  DECIMAL_POINT = 15,
  INCH_MARKS = 16,
  RADIUS_INDICATOR = 17,
  DIAMETER_INDICATOR = 18,
  LIMITS = 19,
  PREFIX_SUFFIX = 20,
  PREFIX = 21,
  SUFFIX = 22,
  DENOMINATOR = 23,
  QUANTITY_FORMAT = 24,
};

constexpr std::int32_t MOST_AFFIX = 16;

[[noreturn]] void refuse(std::int32_t code) { refuse_setting(MAIN_MENU, code); }
std::int32_t modified() { return setting_changed(MAIN_MENU); }
float scale() { return CMDSTA.drafting_scale_factor; }

constexpr char UNITS_LIST[] =
    "Decimal*Fractions*Feet*Inches*Feet/Inches (Base In Feet)*Feet/Inches (Base In Inches)*Millimeters*"
    "Centimeters*Meters*Dual In Feet/Meters*Dual In Inches/Centimeters*Dual In Inches/Millimeters*"
    "Dual In Meters/Feet*Dual In Centimeters/Inches*Dual In Millimeters/Inches*";
constexpr char ANGULAR_LIST[] = "Decimal Degrees*Degrees, Minutes, Seconds*";
constexpr char ARROW_LIST[] =
    "Triangle*Open Triangle*Filled Triangle*Wedge*Ordinate Offset*Slash*Integral*Circle*Filled Circle*Datum*"
    "Filled Datum*";

std::int32_t main_menu() {
  static Prompt36 title("Dimension Characteristics");
  static OptionList<600> options(
      18,
      "Dimension Units*Key In Dimensions*Angular Units*Tolerances/Limits*Witness Line Control*Text/Arrow Control*"
      "Decimal Places*Dimension Text Orientation*Dimension Text Positioning*Ordinary/Basic/Reference*Arrow Type*"
      "Arrow Length*Dimension Offset Distances*Decimal Point Character*Radius Indicator*Diameter Indicator*"
      "Linear Dimension Prefix/Suffix*Display Characteristics Status*");
  ICNTL.help_context = HELP_DIMENSION_MODALS;
  const std::int32_t item = ask_modal_menu(16, 2, 0, 0, title, options);
  if (item < 1 || item > 18) return 0;
  CMDSTA.drafting_kind = 1;
  static constexpr std::int32_t NEXT[17] = {
      UNITS,          KEY_IN_DIMENSIONS, ANGULAR_UNITS,    TOLERANCES,         WITNESS,      TEXT_ARROW,
      DECIMAL_PLACES, ORIENTATION,       POSITIONING,      DIMENSION_TYPE,     ARROW_TYPE,   ARROW_LENGTH,
      OFFSETS,        DECIMAL_POINT,     RADIUS_INDICATOR, DIAMETER_INDICATOR, PREFIX_SUFFIX};
  if (item == 18) {
    format_drafting_modal_status();
    return MAIN_MENU;
  }
  return NEXT[item - 1];
}

std::int32_t units() {
  const std::int32_t item = ask_modal_choice(16, 2, 1, 0, HELP_DIMENSION_UNITS, "Dimension Units", 15, UNITS_LIST);
  if (item < 1 || item > 15) return MAIN_MENU;
  CMDSTA.dim_units = item;
  CMDSTA.auto_dimensions = 1;
  SYSMOD.drawing_modified = 1;
  if (item == 2) return INCH_MARKS;
  if (item == 5 || item == 6) return DENOMINATOR;
  return MAIN_MENU;
}

std::int32_t inch_marks() {
  if (!ask_modal_question("Add Inch Marks To Dimension?")) return CMDSTA.key_status == 0 ? UNITS : MAIN_MENU;
  if (CMDSTA.reply == 1) CMDSTA.dim_units = 20;
  return DENOMINATOR;
}

std::int32_t denominator() {
  static Prompt36 title("Maximum Fraction Denominator");
  static OptionList<40> options(6, "64*32*16*8*4*2*");
  const std::int32_t item = ask_modal_menu(16, 2, 1, 1, title, options);
  if (item == ANSWER_BACK) return CMDSTA.dim_units == 2 || CMDSTA.dim_units == 20 ? INCH_MARKS : UNITS;
  if (item < 1 || item > 6) return MAIN_MENU;
  SYSMOD.fraction_step = fraction_step_of_choice(item);
  return MAIN_MENU;
}

std::int32_t key_in_dimensions() {
  ICNTL.help_context = HELP_KEY_IN_DIMENSIONS;
  if (!ask_modal_question("Ask For Dimension To Be Input?")) return MAIN_MENU;
  CMDSTA.auto_dimensions = CMDSTA.reply == 1 ? 2 : 1;
  return modified();
}

std::int32_t tolerances() {
  ICNTL.help_context = HELP_TOLERANCES;
  float in[2] = {SYSMOD.tol_upper, SYSMOD.tol_lower};
  float out[2] = {in[0], in[1]};
  key_in_numbered_form(84, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status == 0) return MAIN_MENU;
  if (CMDSTA.key_status < 0) {
    if (out[0] < 0.0f || out[1] < 0.0f) refuse(ENTRY_ERROR_NEGATIVE);
    SYSMOD.tol_upper = out[0];
    SYSMOD.tol_lower = out[1];
    SYSMOD.drawing_modified = 1;
  }
  return LIMITS;
}

std::int32_t limits() {
  if (SYSMOD.tol_upper == 0.0f && SYSMOD.tol_lower == 0.0f) return MAIN_MENU;
  if (!ask_modal_question("Apply Tolerances As Limits?")) return MAIN_MENU;
  if (CMDSTA.reply == 1) {
    CMDSTA.dim_units = 1;
    ATTMOD.tol_as_limits = 1;
  } else {
    ATTMOD.tol_as_limits = 0;
  }
  return modified();
}

std::int32_t decimal_places() {
  ICNTL.help_context = HELP_DIMENSION_DECIMALS;
  std::int32_t keyed = 0;
  if (!ask_int_form(40, CMDSTA.dim_decimals, keyed)) return MAIN_MENU;
  if (keyed < 0) refuse(ENTRY_ERROR_NEGATIVE);
  CMDSTA.dim_decimals = std::min(keyed, 6);
  SYSMOD.drawing_modified = 1;
  gru20();
  return keyed > 6 ? DECIMAL_PLACES : MAIN_MENU;
}

std::int32_t arrow_type() {
  const std::int32_t item =
      ask_fixable_choice(16, 2, 11, 0, HELP_ARROW_TYPE, "Arrow Type", 11, ARROW_LIST, PREF_ARROW_TYPE, MAIN_MENU);
  if (item == 0) return MAIN_MENU;
  SYSMOD.arrow_type = item - 1;
  return modified();
}

std::int32_t arrow_length() {
  ICNTL.help_context = HELP_ARROW_LENGTH;
  float keyed = 0.0f;
  if (!ask_real_form(85, CMDSTA.arrow_size * scale(), keyed)) return MAIN_MENU;
  if (!(keyed > 0.0f)) refuse(ENTRY_ERROR_NOT_POSITIVE);
  CMDSTA.arrow_size = keyed / scale();
  return modified();
}

std::int32_t offsets() {
  ICNTL.help_context = HELP_DIMENSION_OFFSETS;
  float in[3] = {CMDSTA.text_dim_gap * scale(), CMDSTA.witness_gap * scale(), CMDSTA.witness_extension * scale()};
  float out[3] = {in[0], in[1], in[2]};
  key_in_numbered_form(86, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  if (CMDSTA.key_status >= 0) return MAIN_MENU;
  if (!(out[0] > 0.0f) || !(out[1] > 0.0f) || !(out[2] > 0.0f)) refuse(ENTRY_ERROR_NOT_POSITIVE);
  CMDSTA.text_dim_gap = out[0] / scale();
  CMDSTA.witness_gap = out[1] / scale();
  CMDSTA.witness_extension = out[2] / scale();
  SYSMOD.drawing_modified = 1;
  repaint_views(MAIN_MENU);
  return MAIN_MENU;
}

std::int32_t radius_indicator() {
  if (!set_from_menu(16, 2, 15, 0, HELP_RADIUS_INDICATOR, "Radius Indicator", 4,
                     "'R' Before Value With Qnty Prompt*'R' After Value*' R' After Value*No Indicator*",
                     ATTMOD.radius_indicator, 1))
    return MAIN_MENU;
  return ATTMOD.radius_indicator == 0 ? QUANTITY_FORMAT : MAIN_MENU;
}

std::int32_t quantity_format() {
  static Prompt36 title("Quantity Format");
  static OptionList<80> options(2, " nX Before Value*No. Places After Value*");
  const std::int32_t item = ask_modal_menu(16, 2, 15, 1, title, options);
  if (item == ANSWER_BACK) return RADIUS_INDICATOR;
  if (item < 1 || item > 2) return MAIN_MENU;
  SYSMOD.places_position = item - 1;
  return MAIN_MENU;
}

std::int32_t prefix_suffix() {
  const std::int32_t item = ask_modal_choice(16, 2, 17, 0, HELP_PREFIX_SUFFIX, "Linear Dimension Prefix/Suffix", 2,
                                             "Prompt During Creation*Predefine Here*");
  if (item < 1 || item > 2) return MAIN_MENU;
  ATTMOD.prefix_prompt = item == 1 ? 1 : 0;
  SYSMOD.drawing_modified = 1;
  return item == 1 ? MAIN_MENU : PREFIX;
}

// "Key In Prefix" or "Key In Suffix" (with the one there shown first).
std::int32_t affix(bool prefix) {
  std::int32_t& length = prefix ? ATTMOD.prefix_len : ATTMOD.suffix_len;
  char* text = prefix ? ATTMOD.prefix_text : ATTMOD.suffix_text;
  const std::int32_t shown = std::clamp(length, 0, MOST_AFFIX);
  Prompt36 question(prefix ? (shown > 0 ? "Key In New Prefix" : "Key In Prefix")
                           : (shown > 0 ? "Key In New Suffix" : "Key In Suffix"));
  if (shown > 0) {
    Prompt36 current(std::string_view(text, static_cast<std::size_t>(shown)));
    ig01(MESSAGE_AREA, current);
  }
  std::array<char, KEYIN_BUFFER_CHARS> typed;
  typed.fill(' ');
  ig05a(question, MOST_AFFIX, std::span<char>(typed.data(), typed.size()));
  if (CMDSTA.key_status == 0) return prefix ? PREFIX_SUFFIX : PREFIX;
  if (CMDSTA.key_status > 0) return MAIN_MENU;
  const std::int32_t n = std::clamp(CMDSTA.reply, 0, MOST_AFFIX);
  const AffixAnswer a = affix_answer(std::span<const char>(typed.data(), static_cast<std::size_t>(n)), MOST_AFFIX);
  if (!a.keep) {
    std::memset(text, ' ', MOST_AFFIX);
    std::memcpy(text, typed.data(), static_cast<std::size_t>(a.length));
    length = a.length;
    SYSMOD.drawing_modified = 1;
  }
  return prefix ? SUFFIX : MAIN_MENU;
}

}  // namespace

// ---- The sheet ----

void run_drafting_modals_dialog() {
  ICNTL.sheet_request = 0;
  static Prompt36 units_title("Dimension Units");
  static OptionList<400> units_list(15, UNITS_LIST);
  static Prompt36 angular_title("Angular Units");
  static OptionList<80> angular_list(2, ANGULAR_LIST);
  static Prompt36 arrow_title("Arrow Type");
  static OptionList<200> arrow_list(11, ARROW_LIST);
  load_menu_file(16, 2, 1, 0, units_title, units_list);
  load_menu_file(16, 2, 3, 0, angular_title, angular_list);
  load_menu_file(16, 2, 11, 0, arrow_title, arrow_list);
  static OptionList<FONT_LIST_CAPACITY> fonts;
  build_font_name_list(fonts);
  std::int32_t spline = FNTMOD.spline_factor, arc = FNTMOD.arc_factor;
  const std::int32_t mode = cursor_mode;
  set_cursor_tracking(0);
  const bool refused = run_drafting_modals_sheet(fonts, units_list, angular_list, arrow_list, spline, arc);
  set_cursor_tracking(mode);
  FNTMOD.spline_factor = spline;
  FNTMOD.arc_factor = arc;
  // A fixed arrow type or label text position stays as it was.
  if (refused) {
    CMDSTA.step = MAIN_MENU;
    go_to_link_with_option(ENTRY_ERROR_FIXED);
  }
}

// ---- The command ----

namespace {

// The items that set one word from their menu.
const MenuWordItem MENU_WORD_ITEMS[] = {
    {ANGULAR_UNITS, 16, 2, 3, 0, HELP_ANGULAR_UNITS, "Angular Units", 2, ANGULAR_LIST, &SYSMOD.angle_units, 1},
    {WITNESS, 16, 2, 5, 0, HELP_WITNESS_LINES, "Witness Line Control", 4,
     "No Suppression*Suppress First*Suppress Second*Suppress Both*", &CMDSTA.witness_control, 0},
    {TEXT_ARROW, 16, 2, 6, 0, HELP_TEXT_ARROW_CONTROL, "Text/Arrow Control", 4,
     "Text In, Arrows In*Text In, Arrows Out*Text Out, Arrows Out*Text Out, Arrows In*", &CMDSTA.text_arrow_control, 0},
    {ORIENTATION, 16, 2, 8, 0, HELP_TEXT_ORIENTATION, "Dimension Txt Orientation", 2,
     "Horizontal*Parallel To Leader Lines*", &SYSMOD.text_orientation, 1},
    {POSITIONING, 16, 2, 9, 0, HELP_TEXT_POSITIONING, "Dimension Txt Positioning", 3,
     "Above Leader Lines*Inserted In Leader Lines*Below Leader Lines*", &SYSMOD.text_position, 1},
    {DIMENSION_TYPE, 16, 2, 10, 0, HELP_DIMENSION_TYPE, "Dimension Type", 5,
     "Ordinary*Basic Using Enclosure Box*Basic Using Word BSC*Reference Using Parentheses*Reference Using Word REF*",
     &SYSMOD.dim_ref_mode, 1},
    {DECIMAL_POINT, 16, 2, 14, 0, HELP_DECIMAL_POINT, "Decimal Point Character", 2, "Baseline '.'*Baseline ','*",
     &SYSMOD.decimal_point_char, 1},
    {DIAMETER_INDICATOR, 16, 2, 16, 0, HELP_DIAMETER_INDICATOR, "Diameter Indicator", 3,
     "'D SYM' Before Value*'DIA' After Value*No Indicator*", &ATTMOD.diameter_indicator, 1},
};

// Asks step `step` of the command: the next step, 0 at the end.
std::int32_t take_dimension_step(std::int32_t step) {
  if (ask_menu_word_item(MENU_WORD_ITEMS, step)) return MAIN_MENU;
  switch (step) {
    case UNITS: return units();
    case INCH_MARKS: return inch_marks();
    case DENOMINATOR: return denominator();
    case KEY_IN_DIMENSIONS: return key_in_dimensions();
    case TOLERANCES: return tolerances();
    case LIMITS: return limits();
    case DECIMAL_PLACES: return decimal_places();
    case ARROW_TYPE: return arrow_type();
    case ARROW_LENGTH: return arrow_length();
    case OFFSETS: return offsets();
    case RADIUS_INDICATOR: return radius_indicator();
    case QUANTITY_FORMAT: return quantity_format();
    case PREFIX_SUFFIX: return prefix_suffix();
    case PREFIX: return affix(true);
    case SUFFIX: return affix(false);
    default: return main_menu();
  }
}

}  // namespace

void set_drafting_modals() {
  if (ICNTL.dialog_mode == 1 || ICNTL.sheet_request == 1) {
    run_drafting_modals_dialog();
    CMDSTA.step = MAIN_MENU;
    return;
  }
  run_modal_steps(take_dimension_step);
}
