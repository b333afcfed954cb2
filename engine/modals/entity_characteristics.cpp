// Entity characteristics (link 139).
//
//   rules         cross-referencing, weight codes, dash-length order
//   the command   run_levels_pens_colors and its steps
#include "engine/modals/entity_characteristics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/command_entries.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/modals/attribute_editor.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/level_names.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/modal_status_lists.h"
#include "engine/modals/modify_pass.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"

// ---- Rules ----------------------------------------------------------------------------

namespace {
// A pen index as a raster weight: weights stop at 7 (eight raster units).
std::int32_t weight_of_pen(std::int32_t pen) { return std::min(pen, 7); }
}  // namespace

// Modes are 0 to 4 as set by cross_referencing: 1 and 2 carry the pen to the weight, 3 to the
// colour, 4 to both. Pen index 9 in mode 4 gives weight 7, because weights are capped, and the
// colour in entry 9. Values the mode does not link stay as they were in `now`.
PenColourWeight cross_reference_pen(std::int32_t mode, std::int32_t pen, PenColourWeight now,
                                    std::span<const std::int32_t, 16> pen_colours) {
  now.pen = pen;
  if (mode == 1 || mode == 2 || mode == 4) now.weight = weight_of_pen(pen);
  if ((mode == 3 || mode == 4) && pen >= 0 && pen < 16) now.colour = pen_colours[static_cast<std::size_t>(pen)];
  return now;
}

// Only mode 4 leads from a colour back to a pen. Several pens may share a colour, and the lowest
// index wins; if no pen has it, pen and weight stay unchanged.
PenColourWeight cross_reference_colour(std::int32_t mode, std::int32_t colour, PenColourWeight now,
                                       std::span<const std::int32_t, 16> pen_colours) {
  now.colour = colour;
  if (mode != 4) return now;
  for (std::int32_t p = 0; p < 16; ++p) {
    if (pen_colours[static_cast<std::size_t>(p)] == colour) {
      now.pen = p;
      now.weight = weight_of_pen(p);
      break;
    }
  }
  return now;
}

// The weight becomes the pen index directly, so this is meant for the raster weights of the menu.
// Decimal weight codes do not pass through here; the steps that set them call store with the
// present pen and colour.
PenColourWeight cross_reference_weight(std::int32_t mode, std::int32_t weight, PenColourWeight now,
                                       std::span<const std::int32_t, 16> pen_colours) {
  now.weight = weight;
  if (mode == 2 || mode == 4) now.pen = weight;
  if (mode == 4 && weight >= 0 && weight < 16) now.colour = pen_colours[static_cast<std::size_t>(weight)];
  return now;
}

// Codes 0 to 7 are the raster weights, so decimal weights start at 8. Each takes a pair of codes,
// even for square corners and odd for round: weight 1 is 8 or 9, weight 3 is 12 or 13.
std::int32_t decimal_weight_code(std::int32_t k, std::int32_t corner_style) { return 2 * k + 6 + corner_style; }

// Moves a code within its pair without changing the decimal weight it names: 13 becomes 12 for
// square corners, 12 becomes 13 for round, and a code that already fits is returned as it is.
std::int32_t weight_code_with_corners(std::int32_t code, std::int32_t corner_style) {
  if (corner_style == 0) return code % 2 != 0 ? code - 1 : code;
  return code % 2 == 0 ? code + 1 : code;
}

// The limit works out at 124, whose round-corner code is 2 * 124 + 7 = 255; one more weight would
// need 257. A smaller table sets a lower limit.
std::int32_t most_decimal_weights(std::int32_t table_size) {
  // Code 2k + 7 must stay within the header's 8-bit weight field.
  return std::min(table_size, (255 - 7) / 2);
}

// Short and long dash are taken as given and the other lengths are fitted to them. The order
// matters: the medium dash is settled before the medium space is held to it, and the short space
// before the medium space is raised to it.
bool order_dash_lengths(DashLengths& d) {
  const DashLengths before = d;
  if (d[DOT] > d[SHORT_DASH]) d[DOT] = d[SHORT_DASH];
  // A medium dash out of range becomes the longer of the other two. With short 0.25 and long 0.5,
  // a medium of 0.1 or of 0.75 becomes 0.5.
  if (d[MEDIUM_DASH] > d[LONG_DASH] || d[MEDIUM_DASH] < d[SHORT_DASH])
    d[MEDIUM_DASH] = d[SHORT_DASH] < d[LONG_DASH] ? d[LONG_DASH] : d[SHORT_DASH];
  if (d[SHORT_SPACE] > d[SHORT_DASH]) d[SHORT_SPACE] = d[SHORT_DASH];
  if (d[MEDIUM_SPACE] > d[MEDIUM_DASH]) d[MEDIUM_SPACE] = d[MEDIUM_DASH];
  if (d[MEDIUM_SPACE] < d[SHORT_SPACE]) d[MEDIUM_SPACE] = d[SHORT_SPACE];
  // Compares values instead of noting that a rule fired. When the short dash is longer than the
  // long one, the medium rule fires on every pass but gives the same value, so a second pass
  // returns false and dash_lengths can accept the set.
  return d != before;
}

bool colour_zero_named_black(bool light_background, std::int32_t keep_white_name) {
  return light_background && keep_white_name != 1;
}

// ---- The command --------------------------------------------------------------------

namespace {

// Every step function returns the next of these values, and 0 ends the command. The values also
// sit in CMDSTA.step, through which the command can be entered at a given step.
enum Step : std::int32_t {
  MAIN_MENU = 1,
  LINE_FONT = 2,
  DASH_LENGTHS = 3,
  LEVEL = 4,
  PEN = 5,
  COLOUR = 6,
  WEIGHT_MENU = 7,
  NEW_DECIMAL_WEIGHT = 8,
  OLD_DECIMAL_WEIGHT = 9,
  REPLACED_DECIMAL_WEIGHT = 10,
  CORNER_STYLE = 11,
  USER_WEIGHTS = 12,
  AREA_FILL = 13,
  CROSS_REFERENCING = 14,
  PEN_COLOURS = 15,
  DEFAULT_COLOURS = 16,
  CLASS_COLOURS = 17,
  COPLANAR_TEXT = 18,
  GEOMETRY_DISPLAY = 19,
  DRAFTING_DISPLAY = 20,
  LAYOUT_MODE = 21,
  MODIFY_QUESTION = 22,
  // 23 is the step the attribute editor of link 144 is entered at.
};

// This and the next value are options for go_to_link_with_option, used for a negative level and
// for a width or length that is not above zero. They are not steps of this command.
constexpr std::int32_t NEGATIVE_VALUE = 23;
constexpr std::int32_t NON_POSITIVE_VALUE = 24;
constexpr std::int32_t MOST_LEVEL = 1023;
constexpr float SMALLEST_DECIMAL_WEIGHT = 0.001f;

// The command's own words across its steps.
std::int32_t modify_flags = 0;  // characteristics offered to the modify pass
std::string modify_message;  // shown before "Modify Entities?"
std::int32_t loop_index = 1;  // pen (1-16) or class (1-6) being asked
std::int32_t first_shown_weight = 1;  // first decimal weight of the page shown
std::int32_t old_weight_index = 0;  // decimal weight being replaced (from 1)
DashLengths keyed_dashes{};  // dash lengths shown again after a correction
// Tells dash_lengths to show keyed_dashes, which are already in drawing units, in place of the
// stored lengths, which still have to be scaled.
bool dashes_corrected = false;

// Joins the two stored halves into one table indexed by pen, so entry 8, the ninth pen, comes from
// the first word of upper_pen_colours.
std::array<std::int32_t, 16> pen_colours() {
  std::array<std::int32_t, 16> c{};
  std::copy(std::begin(ATTMOD.pen_colours), std::end(ATTMOD.pen_colours), c.begin());
  std::copy(std::begin(ATTMOD.upper_pen_colours), std::end(ATTMOD.upper_pen_colours), c.begin() + 8);
  return c;
}

// The order is pen, colour, weight, the same as in the braced values given to store.
PenColourWeight current() { return {ADCOM.current_pen, SYSMOD.colour, SYSMOD.weight}; }

// Stores a cross-referenced result; each value that changed is offered to
// the modify pass too.
void store(PenColourWeight v) {
  // The comparisons must run before the assignments below, otherwise no difference would be left
  // to see. Cross-referencing can change three values for one choice, and each then has its own
  // flag.
  if (v.pen != ADCOM.current_pen) modify_flags |= MODIFY_PEN;
  if (v.colour != SYSMOD.colour) modify_flags |= MODIFY_COLOUR;
  if (v.weight != SYSMOD.weight) modify_flags |= MODIFY_WEIGHT;
  ADCOM.current_pen = v.pen;
  SYSMOD.colour = v.colour;
  SYSMOD.weight = v.weight;
  // Set for any colour but 0, and not cleared again when the colour goes back to 0.
  if (v.colour != 0) SYSMOD.colour_used = 1;
  SYSMOD.drawing_modified = 1;
  gru20();
}

// Leads to "Modify Entities?" with `message` (empty: none) and `flag`.
std::int32_t offer_modify(std::string_view message, std::int32_t flag) {
  // A copy is kept because the message is shown only in the next step, after the caller has
  // returned.
  modify_message = std::string(message);
  // The flag is added even if the same value was chosen again, so picking the present pen still
  // offers to apply it to entities.
  modify_flags |= flag;
  SYSMOD.drawing_modified = 1;
  return MODIFY_QUESTION;
}

// Only an answered yes starts the pass, with all flags gathered since the last main menu choice.
// Any other answer goes back to the menu, and the new modal value stays in force.
std::int32_t modify_question() {
  if (!modify_message.empty()) {
    Prompt36 message(modify_message);
    ig01(MESSAGE_AREA, message);
  }
  static Prompt36 question("Modify Entities?");
  ig04(question);
  if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) start_modify_pass(modify_flags);
  return MAIN_MENU;
}

}  // namespace

// The text is built afresh on each call, because the background can change between calls and with
// it the name of the first colour. The result lives in one static list, so a reference from an
// earlier call shows the new content.
OptionList<420>& colour_list() {
  static OptionList<420> list;
  const std::string_view names = colour_names_for_menus();
  std::string text;
  const bool light = background_is_light(SYSMOD.grid_display, SYSMOD.grid_state, black_on_white_flag, SYSMOD.grid_on);
  for (std::int32_t k = 1; k <= 15; ++k) {
    // Entry 16 of the names stands in for the first one when colour 0 is to be named black. The
    // list still has 15 items, so item k means colour k - 1 in either case.
    const std::int32_t entry = (k == 1 && colour_zero_named_black(light, ICNTL.colour_list_plain)) ? 16 : k;
    text += list_entry(names, entry);
    text += '*';
  }
  list = OptionList<420>(15, text);
  return list;
}

// Every answer that is not a menu item is folded into 0, so callers need a single test for leaving
// the menu.
std::int32_t ScreenWeightMenu::ask(std::int32_t a, std::int32_t b, std::int32_t c) {
  const std::int32_t item = ask_modal_menu(a, b, c, 0, title, options);
  return item < 1 || item > WEIGHT_USER ? 0 : item;
}

// ---- Decimal weights --------------------------------------------------------------

std::int32_t defined_decimal_weights() {
  // The stored count is held to the size of the table, so loops up to it stay inside even if the
  // word is negative or too large.
  return std::clamp(ATTMOD.weight_count, 0, static_cast<std::int32_t>(std::size(SYSMOD.decimal_weights)));
}

// Numbers count from 1, which leaves 0 free for not found. The comparison is exact, unlike the one
// in weight_for_thickness, and the first match wins.
std::int32_t find_decimal_weight(float w) {
  for (std::int32_t k = 1; k <= defined_decimal_weights(); ++k)
    if (SYSMOD.decimal_weights[k - 1] == w) return k;
  return 0;
}

// The message is shown here, so a caller that gets 0 only has to choose the next step.
std::int32_t find_old_decimal_weight(float w) {
  const std::int32_t k = find_decimal_weight(w);
  if (k == 0) show_message_wait_key(std::array<Prompt36, 1>{Prompt36("Old Decimal Weight Not Found")});
  return k;
}

// Repairs the caller's word as well as reading it: with no weights defined, or a value that is not
// positive, the word itself becomes 0.001. Only the returned value is scaled to drawing units, for
// example 0.02 at a scale of 25.4 gives 0.508.
float decimal_weight_default(float& word) {
  if (defined_decimal_weights() == 0 || !(word > 0.0f)) word = SMALLEST_DECIMAL_WEIGHT;
  return word * CMDSTA.units_scale;
}

// Takes and shows the width in drawing units but returns it unscaled, so 0.508 keyed at a scale of
// 25.4 comes back as 0.02. `inches` is left untouched when the form is not answered; callers tell
// back from done by CMDSTA.key_status.
bool ask_decimal_weight(std::int32_t form, float shown, float& inches) {
  float values[1] = {shown};
  key_in_numbered_form(form, FORM_MODE_EDIT, nullptr, values, nullptr, values);
  if (CMDSTA.key_status >= 0) return false;
  // Written as a negated test so that a value that is not a number is caught too.
  if (!(values[0] > 0.0f)) go_to_link_with_option(NON_POSITIVE_VALUE);
  // A units factor of 0 is taken as 1 to avoid dividing by zero.
  const float scale = CMDSTA.units_scale != 0.0f ? CMDSTA.units_scale : 1.0f;
  inches = values[0] / scale;
  return true;
}

// A width already in the table is reused, so keying it twice takes no second place. With three
// weights defined, a new width goes to index 3 and is returned as number 4. A full table gives 0
// after a message.
std::int32_t find_or_add_decimal_weight(float w) {
  const std::int32_t found = find_decimal_weight(w);
  if (found != 0) return found;
  if (defined_decimal_weights() >= most_decimal_weights(static_cast<std::int32_t>(std::size(SYSMOD.decimal_weights)))) {
    show_message_wait_key(std::array<Prompt36, 2>{Prompt36("No More Decimal Weights/"), Prompt36("Can Be Defined")});
    return 0;
  }
  const std::int32_t k = defined_decimal_weights() + 1;
  SYSMOD.decimal_weights[k - 1] = w;
  ATTMOD.weight_count = k;
  return k;
}

// Finds or adds a width without asking or showing anything. Widths less than 0.001 apart share an
// entry, so 0.0205 uses an existing 0.02. The code returned is the square-corner one, and a full
// table gives NO_WEIGHT_ROOM.
std::int32_t weight_for_thickness(float width) {
  constexpr float SAME_WIDTH = 0.001f;
  const std::int32_t n = defined_decimal_weights();
  for (std::int32_t k = 1; k <= n; ++k)
    if (std::fabs(SYSMOD.decimal_weights[k - 1] - width) < SAME_WIDTH) return decimal_weight_code(k, 0);
  if (n >= most_decimal_weights(static_cast<std::int32_t>(std::size(SYSMOD.decimal_weights)))) return NO_WEIGHT_ROOM;
  // With n weights defined the next free entry is index n, which is weight number n + 1.
  SYSMOD.decimal_weights[n] = width;
  ATTMOD.weight_count = n + 1;
  return decimal_weight_code(n + 1, 0);
}

// Refuses a width that any entry already has, including entry k itself, so keying the unchanged
// width is also answered with the message. This keeps two numbers from standing for one width.
bool replace_decimal_weight(std::int32_t k, float w) {
  if (k < 1 || k > defined_decimal_weights()) return false;
  if (find_decimal_weight(w) != 0) {
    show_message_wait_key(std::array<Prompt36, 2>{Prompt36("New Decimal Weight/"), Prompt36("Already exists")});
    return false;
  }
  // Entities that use the weight change with it.
  SYSMOD.decimal_weights[k - 1] = w;
  SYSMOD.drawing_modified = 1;
  return true;
}

void show_no_decimal_weights() {
  show_message_wait_key(
      std::array<Prompt36, 2>{Prompt36("No Decimal Weights Have Been/"), Prompt36("Specified As Yet")});
}

// Returns the step to go to, and each caller supplies its own step numbers through `steps`. Back
// returns to the old width, done to the menu, and a refused width is asked for again. Since k is
// checked first, a refusal here means the width already exists.
std::int32_t ask_replacement_decimal_weight(std::int32_t k, const WeightReplacementSteps& steps) {
  if (k < 1 || k > defined_decimal_weights()) return steps.menu;
  float w = 0.0f;
  if (!ask_decimal_weight(65, SYSMOD.decimal_weights[k - 1] * CMDSTA.units_scale, w))
    return CMDSTA.key_status == 0 ? steps.old_width : steps.menu;
  if (!replace_decimal_weight(k, w)) return steps.new_width;
  // No entity changes: every entity with the code is drawn in the new width.
  repaint_views(steps.replaced);
  return steps.replaced;
}

// Shows ten weights at a time: 23 weights make the pages 1-10, 11-20 and 21-23. Back and done turn
// the pages and leave with 0 at either end. A page turn only updates first_shown and returns
// DECIMAL_PAGE_TURNED, so the caller must call again to show it.
std::int32_t ask_decimal_weight_page(std::int32_t& first_shown) {
  const std::int32_t count = defined_decimal_weights();
  if (count == 0) return 0;
  // Brings a page start that no longer fits the table back into range, including one that fell
  // below 1 when a page was turned back.
  const std::int32_t first = std::clamp(first_shown, 1, count);
  const std::int32_t last = std::min(first + 9, count);
  std::string text;
  for (std::int32_t k = first; k <= last; ++k) {
    std::array<char, 68> record{};
    format_real_display_text(SYSMOD.decimal_weights[k - 1] * CMDSTA.units_scale, CMDSTA.display_precision, record);
    // The record text is cut to 16 characters, so ten entries with their asterisks come to at most
    // 170.
    text += std::string(prompt_record_text(record)).substr(0, 16);
    text += '*';
  }
  Prompt36 title(decimal_weight_page_title(first, last));
  static OptionList<200> options;
  options = OptionList<200>(last - first + 1, text);
  ig02(title, options);
  if (CMDSTA.key_status == 0) {
    if (first == 1) return 0;
    first_shown = first - 10;
    return DECIMAL_PAGE_TURNED;
  }
  if (CMDSTA.key_status > 0) {
    if (last >= count) return 0;
    first_shown = first + 10;
    return DECIMAL_PAGE_TURNED;
  }
  // The reply counts from 1 within the page: reply 3 on the page starting at 11 is weight 13. A
  // reply beyond the page leaves first_shown alone, so the same page is asked again.
  const std::int32_t k = first + CMDSTA.reply - 1;
  return k >= first && k <= last ? k : DECIMAL_PAGE_TURNED;
}

namespace {

// A negative key status means answered, 0 means back and a positive one done; the other steps read
// it the same way. The reply is the list item from 1, and callers subtract 1 to get the colour.
std::int32_t ask_colour(std::string_view prompt) {
  Prompt36 title(prompt);
  ig02(title, colour_list());
  if (CMDSTA.key_status < 0) return CMDSTA.reply;
  return CMDSTA.key_status == 0 ? ANSWER_BACK : ANSWER_DONE;
}

// Colour k (loop_index, 1 to `count`) of a list asked in turn, under the
// prompt `label` gives: `take` stores the colour (0-14) of number k. Back
// goes to the one before, done and the last colour leave for step `leave`;
// `self` asks the next. The step that follows.
std::int32_t colour_in_turn(std::int32_t count, std::string (*label)(std::int32_t k),
                            void (*take)(std::int32_t k, std::int32_t colour), std::int32_t self, std::int32_t leave) {
  // loop_index lives across steps, so it is held to the list before it picks a label or a table
  // entry. Callers that begin a list set it to 1 first.
  const std::int32_t k = std::clamp(loop_index, 1, count);
  const std::int32_t item = ask_colour(label(k));
  if (item == ANSWER_BACK) {
    if (k == 1) return leave;
    loop_index = k - 1;
    return self;
  }
  // Leaving early keeps the colours already taken, as each one is stored when it is answered. For
  // example, item 5 for number 3 stores colour 4 and moves loop_index to 4.
  if (item == ANSWER_DONE || item < 1 || item > 15) return leave;
  take(k, item - 1);
  if (k == count) return leave;
  loop_index = k + 1;
  return self;
}

std::int32_t main_menu() {
  static Prompt36 title("Entity Characteristics");
  static OptionList<520> options(
      14,
      "Entity Font*Set Level*Pen*Color*Screen Weight*Area Fill*Cross Referencing*Default Entity Colors*"
      "Text in Coplanar Views *Level Name Management*Geometry Display View(s)*Drafting Entities Display View(s)*"
      "Drawing Layout Mode For Entities*Display Characteristics*");
  ICNTL.help_context = HELP_ENTITY_CHARACTERISTICS;
  ig08(CLEAR_MESSAGE_LINE);
  const std::int32_t item = ask_modal_menu(5, 0, 0, 0, title, options);
  if (item == ANSWER_BACK || item == ANSWER_DONE) {
    // In dialog mode, done goes on to the attribute editor; its sub-item and entry step are put
    // into CMDSTA before the transfer.
    if (ICNTL.dialog_mode == 1 && item == ANSWER_DONE) {
      CMDSTA.sub_item = 2;
      CMDSTA.step = 23;
      transfer_to_link(LINK_ATTRIBUTE_EDITOR);
    }
    return 0;
  }
  // Each choice starts with no flags, so changes from an earlier one are not offered to the modify
  // pass again.
  modify_flags = 0;
  switch (item) {
    case 1: return LINE_FONT;
    case 2: return LEVEL;
    case 3: return PEN;
    case 4: return COLOUR;
    case 5: return WEIGHT_MENU;
    case 6: return AREA_FILL;
    case 7: return CROSS_REFERENCING;
    case 8: return DEFAULT_COLOURS;
    case 9: return COPLANAR_TEXT;
    case 10: ICNTL.help_context = HELP_LEVEL_NAMES; return LEVEL_NAMES_STEP;
    case 11: return GEOMETRY_DISPLAY;
    case 12: return DRAFTING_DISPLAY;
    case 13: return LAYOUT_MODE;
    case 14: format_level_modal_status(); return MAIN_MENU;
    default: return MAIN_MENU;
  }
}

// Items 1 to 10 are stored as fonts 0 to 9, while item 11 leads to the dash lengths instead of
// choosing a font.
std::int32_t line_font() {
  static Prompt36 title("Entity Font");
  static OptionList<200> options(
      11,
      "Solid*Short Dash*Phantom*Centerline*Medium Dash*Long Dash*Dash Dot*Dash Dot Dot*Dash Dash Dot*Dotted*"
      "Set Set Specifications*");
  ICNTL.help_context = HELP_ENTITY_FONT;
  ig02(title, options);
  if (CMDSTA.key_status >= 0) return MAIN_MENU;
  if (CMDSTA.reply == 11) {
    // Drops a correction left over from before, so that the form opens with the stored lengths.
    dashes_corrected = false;
    return DASH_LENGTHS;
  }
  if (CMDSTA.reply < 1 || CMDSTA.reply > 10) return LINE_FONT;
  CMDSTA.line_font = CMDSTA.reply - 1;
  gru20();
  return offer_modify("Line Type Changed", MODIFY_LINE_FONT);
}

// The stored words are in a different order from DashLengths: 0 to 4 hold short dash, long dash,
// short space, medium dash and medium space, and the dot has a word of its own. The assignments at
// the end of dash_lengths must mirror this.
DashLengths stored_dashes() {
  return {SYSMOD.dash_lengths[0], SYSMOD.dash_lengths[3], SYSMOD.dash_lengths[1],
          SYSMOD.dash_lengths[2], SYSMOD.dash_lengths[4], SYSMOD.dot_length};
}

// Shows the lengths in drawing units and stores them divided by the scale. If order_dash_lengths
// changes a keyed value nothing is stored: the corrected set is shown again, and it is taken once
// it passes unchanged.
std::int32_t dash_lengths() {
  ICNTL.help_context = HELP_DASH_LENGTHS;
  const float scale = CMDSTA.units_scale;
  DashLengths shown = dashes_corrected ? keyed_dashes : stored_dashes();
  if (!dashes_corrected)
    for (float& v : shown) v *= scale;
  float values[6];
  std::copy(shown.begin(), shown.end(), values);
  key_in_numbered_form(64, FORM_MODE_EDIT, nullptr, values, nullptr, values);
  // Cleared before the exits below, so a correction is shown once and is forgotten when the user
  // leaves.
  dashes_corrected = false;
  if (CMDSTA.key_status == 0) return LINE_FONT;
  if (CMDSTA.key_status > 0) return MAIN_MENU;
  DashLengths keyed{};
  std::copy(std::begin(values), std::end(values), keyed.begin());
  for (float v : keyed)
    if (!(v > 0.0f)) {
      CMDSTA.step = DASH_LENGTHS;
      go_to_link_with_option(NON_POSITIVE_VALUE);
    }
  if (order_dash_lengths(keyed)) {
    keyed_dashes = keyed;
    dashes_corrected = true;
    return DASH_LENGTHS;
  }
  // A drawing-units factor of 0 would divide by 0: lengths are then kept as keyed.
  const float divisor = scale != 0.0f ? scale : 1.0f;
  DashLengths inches{};
  for (std::size_t i = 0; i < 6; ++i) inches[i] = keyed[i] / divisor;
  // Has to be worked out before the words are overwritten. The views are then repainted only if a
  // length really differs.
  const bool changed = inches != stored_dashes();
  SYSMOD.dash_lengths[0] = inches[SHORT_DASH];
  SYSMOD.dash_lengths[3] = inches[MEDIUM_DASH];
  SYSMOD.dash_lengths[1] = inches[LONG_DASH];
  SYSMOD.dash_lengths[2] = inches[SHORT_SPACE];
  SYSMOD.dash_lengths[4] = inches[MEDIUM_SPACE];
  SYSMOD.dot_length = inches[DOT];
  SYSMOD.drawing_modified = 1;
  if (changed) repaint_views(MAIN_MENU);
  return MAIN_MENU;
}

// The accepted range is 0 to 1023. A larger number asks again with the present level shown, while
// a negative one goes to the option for negative values.
std::int32_t level() {
  static Prompt36 message("Set the Layer (Level)");
  ICNTL.help_context = HELP_LEVEL;
  ig01(MESSAGE_AREA, message);
  std::int32_t in[1] = {ADCOM.current_level}, out[1] = {ADCOM.current_level};
  key_in_numbered_form(46, FORM_MODE_EDIT, in, nullptr, out, nullptr);
  if (CMDSTA.key_status >= 0) return MAIN_MENU;
  if (out[0] < 0) {
    CMDSTA.step = LEVEL;
    go_to_link_with_option(NEGATIVE_VALUE);
  }
  if (out[0] > MOST_LEVEL) return LEVEL;
  ADCOM.current_level = out[0];
  gru20();
  return offer_modify("Level (Layer) Changed", MODIFY_LEVEL);
}

std::int32_t pen() {
  static Prompt36 title("Pen Number");
  static OptionList<200> options(
      16,
      "Pen No. 1*Pen No. 2*Pen No. 3*Pen No. 4*Pen No. 5*Pen No. 6*Pen No. 7*Pen No. 8*Pen No. 9*Pen No. 10*"
      "Pen No. 11*Pen No. 12*Pen No. 13*Pen No. 14*Pen No. 15*Pen No. 16*");
  ICNTL.help_context = HELP_PEN;
  const std::int32_t item = ask_modal_menu(5, 3, 0, 0, title, options);
  if (item < 1 || item > 16) return MAIN_MENU;
  // Item 10 is pen index 9; with the pen linked to the weight it also sets weight 7. All values
  // that follow from the choice are stored together.
  store(cross_reference_pen(SYSMOD.cross_reference_mode, item - 1, current(), pen_colours()));
  return offer_modify("Pen No. Changed", MODIFY_PEN);
}

std::int32_t colour() {
  ICNTL.help_context = HELP_COLOUR;
  const std::int32_t item = ask_colour("Color Selection");
  if (item < 1 || item > 15) return MAIN_MENU;
  // In modes below 4 this changes the colour alone. In mode 4 the pen and weight follow if some
  // pen has this colour.
  store(cross_reference_colour(SYSMOD.cross_reference_mode, item - 1, current(), pen_colours()));
  return offer_modify("Color Changed", MODIFY_COLOUR);
}

// Items before WEIGHT_NEW_DECIMAL are raster weights, stored as item - 1 and cross-referenced; the
// later items lead to steps of their own for decimal weights and corners.
std::int32_t weight_menu() {
  ICNTL.help_context = HELP_WEIGHT;
  static ScreenWeightMenu menu;
  const std::int32_t item = menu.ask(5, 5, 0);
  if (item == 0) return MAIN_MENU;
  if (item < WEIGHT_NEW_DECIMAL) {
    store(cross_reference_weight(SYSMOD.cross_reference_mode, item - 1, current(), pen_colours()));
    return offer_modify("Weight Changed", MODIFY_WEIGHT);
  }
  if (item == WEIGHT_NEW_DECIMAL) return NEW_DECIMAL_WEIGHT;
  if (item == WEIGHT_OLD_DECIMAL) return OLD_DECIMAL_WEIGHT;
  if (item == WEIGHT_CORNERS) return CORNER_STYLE;
  first_shown_weight = 1;
  return USER_WEIGHTS;
}

std::int32_t new_decimal_weight() {
  float w = 0.0f;
  CMDSTA.step = NEW_DECIMAL_WEIGHT;
  if (!ask_decimal_weight(65, decimal_weight_default(SYSMOD.decimal_weight), w)) return WEIGHT_MENU;
  // A positive width that is too small is not rounded up silently: the minimum becomes the default
  // and the form is shown again for the user to accept or change.
  if (w < SMALLEST_DECIMAL_WEIGHT) {
    SYSMOD.decimal_weight = SMALLEST_DECIMAL_WEIGHT;
    return NEW_DECIMAL_WEIGHT;
  }
  // Kept as the default of the next form, even if the table turns out to be full.
  SYSMOD.decimal_weight = w;
  const std::int32_t k = find_or_add_decimal_weight(w);
  if (k == 0) return WEIGHT_MENU;
  // Pen and colour are passed as they stand, because a decimal weight does not take part in
  // cross-referencing. Weight 4 with round corners is stored as code 15.
  store({ADCOM.current_pen, SYSMOD.colour, decimal_weight_code(k, ATTMOD.weight_end_style)});
  return offer_modify("Weight Changed", MODIFY_WEIGHT);
}

std::int32_t old_decimal_weight() {
  ICNTL.help_context = HELP_OLD_DECIMAL_WEIGHT;
  float w = 0.0f;
  CMDSTA.step = OLD_DECIMAL_WEIGHT;
  if (!ask_decimal_weight(66, decimal_weight_default(SYSMOD.decimal_weight), w)) return WEIGHT_MENU;
  // The number is kept outside the function because the new width is asked for in the next step.
  // An unknown width keeps the command on this step.
  old_weight_index = find_old_decimal_weight(w);
  return old_weight_index == 0 ? OLD_DECIMAL_WEIGHT : REPLACED_DECIMAL_WEIGHT;
}

std::int32_t replaced_decimal_weight() {
  return ask_replacement_decimal_weight(old_weight_index,
                                        {WEIGHT_MENU, OLD_DECIMAL_WEIGHT, REPLACED_DECIMAL_WEIGHT, WEIGHT_MENU});
}

// The choice is stored as the style for weights picked later, and the present weight code is moved
// to match it.
std::int32_t corner_style() {
  const std::int32_t item = ask_modal_choice(5, 5, 11, 0, HELP_CORNER_STYLE, "Decimal Weight Option", 2,
                                             "Square Corners At Ends*Round Corners At Ends*");
  if (item < 1 || item > 2) return WEIGHT_MENU;
  ATTMOD.weight_end_style = item - 1;
  store({ADCOM.current_pen, SYSMOD.colour, weight_code_with_corners(SYSMOD.weight, item - 1)});
  return offer_modify("Weight Changed", MODIFY_WEIGHT);
}

std::int32_t user_weights() {
  ICNTL.help_context = HELP_USER_WEIGHTS;
  const std::int32_t count = defined_decimal_weights();
  if (ICNTL.dialog_mode == 1) {
    // The dialog hands over an item that counts codes from 8, so the corner style comes with it.
    // Item 5 is code 13, which is weight (13 - 8) / 2 + 1 = 3 with round corners; a weight that is
    // not defined is refused.
    const std::int32_t code = CMDSTA.gui_item + 8;
    if (code < 8 || (code - 8) / 2 + 1 > count) return WEIGHT_MENU;
    store({ADCOM.current_pen, SYSMOD.colour, code});
    return offer_modify("Weight Changed", MODIFY_WEIGHT);
  }
  if (count == 0) {
    show_no_decimal_weights();
    return WEIGHT_MENU;
  }
  const std::int32_t k = ask_decimal_weight_page(first_shown_weight);
  if (k == DECIMAL_PAGE_TURNED) return USER_WEIGHTS;
  if (k < 1) return WEIGHT_MENU;
  store({ADCOM.current_pen, SYSMOD.colour, decimal_weight_code(k, ATTMOD.weight_end_style)});
  return offer_modify("Weight Changed", MODIFY_WEIGHT);
}

// In dialog mode the choice itself flips the flag. With text prompts a question sets it, and back
// or done leaves it unchanged.
std::int32_t area_fill() {
  ICNTL.help_context = HELP_AREA_FILL;
  if (ICNTL.dialog_mode == 1) {
    SYSMOD.area_fill = SYSMOD.area_fill == 1 ? 0 : 1;
  } else {
    static Prompt36 question("Area Fill Modal On?");
    ig04(question);
    if (CMDSTA.key_status >= 0) return MAIN_MENU;
    SYSMOD.area_fill = CMDSTA.reply == 1 ? 1 : 0;
  }
  return offer_modify("Area Fill Flag Changed", MODIFY_AREA_FILL);
}

std::int32_t cross_referencing() {
  const std::int32_t item = ask_modal_choice(
      5, 7, 0, 0, HELP_CROSS_REFERENCING, "Cross-Referencing", 5,
      "None*Set Pen To Set Weight*Pen To Wt, Wt To Pen*Set Pen To Set Color*Pen, Color Or Wt Sets Other*");
  if (item < 1 || item > 5) return MAIN_MENU;
  SYSMOD.cross_reference_mode = item - 1;
  SYSMOD.drawing_modified = 1;
  // Modes 3 and 4 use the colours of the pens, so these two go on to ask for them, starting at the
  // first pen.
  if (item < 4) return MAIN_MENU;
  loop_index = 1;
  return PEN_COLOURS;
}

// Pens 1 to 8 and 9 to 16 are kept in separate arrays, so pen 9 goes to entry 0 of the upper one;
// pen_colours puts the halves together again.
std::int32_t pen_colour_loop() {
  return colour_in_turn(
      16, [](std::int32_t k) { return "Pen Number " + std::to_string(k); },
      [](std::int32_t k, std::int32_t colour) {
        if (k <= 8)
          ATTMOD.pen_colours[k - 1] = colour;
        else
          ATTMOD.upper_pen_colours[k - 9] = colour;
        SYSMOD.drawing_modified = 1;
      },
      PEN_COLOURS, MAIN_MENU);
}

// Turning the defaults off keeps the table, so the third choice can turn them on again with the
// same colours. The second overwrites the table and returns to this menu, and the last asks for
// each class in turn.
std::int32_t default_colours() {
  const std::int32_t item =
      ask_modal_choice(5, 8, 0, 0, HELP_DEFAULT_COLOURS, "Default Entity Colors", 4,
                       "No Defaults*Set To System Defaults*Reset To Current Defaults*Set Defaults*");
  if (item < 1 || item > 4) return MAIN_MENU;
  SYSMOD.drawing_modified = 1;
  switch (item) {
    case 1: ATTMOD.colour_xref_on = 0; return MAIN_MENU;
    case 2: {
      // In the order of CLASSES below, as colour numbers from 0; cross-hatching, the fourth class,
      // gets 4.
      constexpr std::int32_t SYSTEM_DEFAULTS[6] = {5, 5, 5, 4, 1, 2};
      std::copy(std::begin(SYSTEM_DEFAULTS), std::end(SYSTEM_DEFAULTS), ATTMOD.default_colours);
      ATTMOD.colour_xref_on = 1;
      SYSMOD.colour_used = 1;
      return DEFAULT_COLOURS;
    }
    case 3:
      ATTMOD.colour_xref_on = 1;
      SYSMOD.colour_used = 1;
      return MAIN_MENU;
    default:
      ATTMOD.colour_xref_on = 1;
      SYSMOD.colour_used = 1;
      loop_index = 1;
      return CLASS_COLOURS;
  }
}

std::int32_t class_colour_loop() {
  static constexpr std::string_view CLASSES[6] = {"Points",         "Dimensions",        "Labels, Notes, And Balloons",
                                                  "Cross-Hatching", "Extended Geometry", "3-D Curves"};
  ICNTL.help_context = HELP_CLASS_COLOURS;
  // Back from the first class, done and the last class all return to the default colours menu, not
  // to the main one. That menu has already marked the drawing as modified.
  return colour_in_turn(
      6, [](std::int32_t k) { return std::string(CLASSES[k - 1]); },
      [](std::int32_t k, std::int32_t colour) { ATTMOD.default_colours[k - 1] = colour; }, CLASS_COLOURS,
      DEFAULT_COLOURS);
}

// This setting acts on the display rather than on entities, so the views are repainted at once and
// no modify pass is offered.
std::int32_t coplanar_text() {
  static Prompt36 title("Text In Coplanar Views");
  static OptionList<40> options(2, "Do Not Display*Display*");
  ICNTL.help_context = HELP_COPLANAR_TEXT;
  if (ICNTL.dialog_mode == 1) {
    ATTMOD.coplanar_text = ATTMOD.coplanar_text == 1 ? 0 : 1;
  } else {
    const std::int32_t item = ask_modal_menu(5, 9, 0, 0, title, options);
    if (item < 1 || item > 2) return MAIN_MENU;
    ATTMOD.coplanar_text = item - 1;
  }
  SYSMOD.drawing_modified = 1;
  repaint_views(MAIN_MENU);
  return MAIN_MENU;
}

// The two-choice display menus of items 11-13.
std::int32_t two_choice(std::int32_t b, std::int32_t help, std::string_view title_text, std::string_view choices,
                        std::int32_t& word) {
  static Prompt36 titles[3];
  static OptionList<80> lists[3];
  // The second menu number, 11 to 13, picks one of three cached titles and lists. Any other number
  // would index outside them.
  const std::size_t slot = static_cast<std::size_t>(b - 11);
  // An empty title shows that this slot has not been built yet; the text given on the first call
  // stays for the rest of the run.
  if (titles[slot].count == 0) {
    titles[slot] = Prompt36(title_text);
    lists[slot] = OptionList<80>(2, choices);
  }
  ICNTL.help_context = help;
  const std::int32_t item = ask_modal_menu(5, b, 0, 0, titles[slot], lists[slot]);
  // `word` is written only for a valid choice. The 0 returned otherwise lets the caller skip the
  // offer to modify entities.
  if (item < 1 || item > 2) return 0;
  word = item - 1;
  return item;
}

}  // namespace

// Runs one step after another, starting with the one in CMDSTA.step. Steps without a case of their
// own, among them MAIN_MENU, show the main menu.
void run_levels_pens_colors() {
  std::int32_t step = CMDSTA.step;
  for (;;) {
    // Published before the step runs, so that CMDSTA names the step in progress when it leaves for
    // another link or repaints.
    CMDSTA.step = step;
    switch (step) {
      case LINE_FONT: step = line_font(); break;
      case DASH_LENGTHS: step = dash_lengths(); break;
      case LEVEL: step = level(); break;
      case PEN: step = pen(); break;
      case COLOUR: step = colour(); break;
      case WEIGHT_MENU: step = weight_menu(); break;
      case NEW_DECIMAL_WEIGHT: step = new_decimal_weight(); break;
      case OLD_DECIMAL_WEIGHT: step = old_decimal_weight(); break;
      case REPLACED_DECIMAL_WEIGHT: step = replaced_decimal_weight(); break;
      case CORNER_STYLE: step = corner_style(); break;
      case USER_WEIGHTS: step = user_weights(); break;
      case AREA_FILL: step = area_fill(); break;
      case CROSS_REFERENCING: step = cross_referencing(); break;
      case PEN_COLOURS: step = pen_colour_loop(); break;
      case DEFAULT_COLOURS: step = default_colours(); break;
      case CLASS_COLOURS: step = class_colour_loop(); break;
      case COPLANAR_TEXT: step = coplanar_text(); break;
      case GEOMETRY_DISPLAY:
        step = two_choice(11, 39157760, "Geometry Display", "All Views*View Of Definition*", CMDSTA.geometry_views) != 0
                   ? offer_modify("Geometry Display View(s) Changed", MODIFY_GEOMETRY_VIEWS)
                   : MAIN_MENU;
        break;
      case DRAFTING_DISPLAY:
        step = two_choice(12, 39190528, "Drafting Entity Display", "All Views*View Of Definition*",
                          SYSMOD.drafting_views) != 0
                   ? offer_modify("", MODIFY_DRAFTING_VIEWS)
                   : MAIN_MENU;
        break;
      case LAYOUT_MODE:
        step = two_choice(13, 39223296, "Drawing Layout Mode for Entities",
                          "Unrestricted 2-D Or 3-D Use*Drawing Annotation Only*", ATTMOD.layout_mode) != 0
                   ? offer_modify("", MODIFY_LAYOUT_MODE)
                   : MAIN_MENU;
        break;
      case MODIFY_QUESTION: step = modify_question(); break;
      // These steps belong to a modify pass already under way; it is continued from the step
      // given, and the main menu follows.
      case MODIFY_FIRST_STEP:
      case MODIFY_FIRST_STEP + 1:
      case MODIFY_FIRST_STEP + 2:
      case MODIFY_FIRST_STEP + 3:
      case MODIFY_FIRST_STEP + 4:
      case MODIFY_LAST_STEP:
        continue_modify_pass(step);
        step = MAIN_MENU;
        break;
      // Level names and level reports have step ranges of their own and are passed on whole, so
      // the step number must reach that command unchanged.
      case LEVEL_NAMES_STEP:
      case LEVEL_NAMES_STEP + 1:
      case LEVEL_NAMES_STEP + 2:
      case LEVEL_NAMES_STEP + 3:
      case LEVEL_NAMES_STEP + 4:
      case LEVEL_NAMES_STEP + 5:
      case LEVEL_NAMES_STEP + 6:
      case LEVEL_NAMES_LAST_STEP:
      case LEVEL_REPORT_STEP:
      case LEVEL_REPORT_STEP + 1:
      case LEVEL_REPORT_STEP + 2:
      case LEVEL_REPORT_STEP + 3:
      case LEVEL_REPORT_LAST_STEP:
        run_level_name_management(step);
        step = MAIN_MENU;
        break;
      default: step = main_menu(); break;
    }
    if (step == 0) {
      // Sets the command back to its menu, so that the next run does not begin at the step that
      // ended this one.
      CMDSTA.step = MAIN_MENU;
      return;
    }
  }
}
