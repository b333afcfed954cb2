// The entity attribute editor (link 144).
//
// Sections: rules without shared words; the interrupted command kept aside;
// the editor's state; the prompts (steps 1-3, 5-23); the apply walk
// (steps 4 and 7); the link entry.
#include "engine/modals/attribute_editor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/link_trace.h"
#include "engine/exec/return_to_menu.h"
#include "engine/modals/drafting_modals.h"
#include "engine/modals/drafting_text_change.h"
#include "engine/modals/entity_characteristics.h"
#include "engine/modals/modal_menus.h"
#include "engine/modals/modals_links.h"
#include "engine/modals/modify_pass.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/entity_builders.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/select/surface_remesh.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/text/font_table.h"
#include "engine/window/wait_bridge.h"

// ---- Rules

AttributeChoice editor_pen_choice(std::int32_t mode, std::int32_t pen, AttributeChoice now,
                                  std::span<const std::int32_t, 16> pen_colours) {
  // The pen itself is stored whatever its value. The flags record which other attributes this
  // choice drags along, and apply_to later reads them to write those into each member's header.
  now.pen = pen;
  // Weight codes above 7 are decimal weights: only pens 1-8 name a standard weight.
  if ((mode == 1 || mode == 2 || mode == 4) && pen >= 0 && pen < 8) {
    now.weight = pen;
    now.flags |= TRAVEL_WEIGHT;
  }
  // The colour table covers 16 pens but only 8 of them name a weight. In mode 4, pen code 9
  // therefore takes pen_colours[9] and sets TRAVEL_COLOUR, while weight and TRAVEL_WEIGHT stay as
  // they came in.
  if ((mode == 3 || mode == 4) && pen >= 0 && pen < 16) {
    now.colour = pen_colours[static_cast<std::size_t>(pen)];
    now.flags |= TRAVEL_COLOUR;
  }
  return now;
}

// Looks the colour up backwards in the pen table, and only in mode 4; in other modes the colour
// changes alone. A colour that no searched pen has also changes alone, with no flag set.
AttributeChoice editor_colour_choice(std::int32_t mode, std::int32_t colour, AttributeChoice now,
                                     std::span<const std::int32_t, 16> pen_colours) {
  now.colour = colour;
  if (mode != 4) return now;
  // Only pens 0-7 are searched because the index found is stored as a weight too, and codes from 8
  // on mean decimal weights. The lowest pen wins: if pens 2 and 5 both have the colour, pen and
  // weight become 2.
  for (std::int32_t p = 0; p < 8; ++p)
    if (pen_colours[static_cast<std::size_t>(p)] == colour) {
      now.pen = p;
      now.weight = p;
      now.flags |= TRAVEL_PEN | TRAVEL_WEIGHT;
      break;
    }
  return now;
}

// The mirror of editor_pen_choice: modes 2 and 4 take the pen along, mode 4 the colour as well.
// weight_menu calls it for the standard weights only; decimal weights go through
// take_decimal_weight and carry nothing along.
AttributeChoice editor_weight_choice(std::int32_t mode, std::int32_t weight, AttributeChoice now,
                                     std::span<const std::int32_t, 16> pen_colours) {
  now.weight = weight;
  if (mode == 2 || mode == 4) {
    now.pen = weight;
    now.flags |= TRAVEL_PEN;
  }
  // The range test keeps the index inside the 16-entry table; a weight outside it leaves the
  // colour and its flag alone.
  if (mode == 4 && weight >= 0 && weight < 16) {
    now.colour = pen_colours[static_cast<std::size_t>(weight)];
    now.flags |= TRAVEL_COLOUR;
  }
  return now;
}

// Codes 0-7 are standard weights and have no corner style, so an end-style change gives them back
// unchanged. Only decimal codes, from 8 up, are recoded.
std::int32_t weight_with_end_style(std::int32_t code, std::int32_t style) {
  return code < 8 ? code : weight_code_with_corners(code, style);
}

// The first filter of the walk, on header values alone. Font and area fill also compare old with
// new, so a member that already has the value is neither erased nor redrawn. Items without a case,
// such as level, pen or delete, apply to every type.
bool attribute_change_applies(std::int32_t item, std::int32_t type, std::int32_t font, std::int32_t area_fill,
                              std::int32_t new_font, std::int32_t new_area_fill) {
  switch (item) {
    case 1: return carries_line_font(type) && font != new_font;
    case 6: return (type == 3 || type == 8) && area_fill != new_area_fill;
    // The five text items share one test of the entity type here. applies_to follows it with
    // drafting_text_change_applies, which looks at the member's data.
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: return (type >= 32 && type <= 37) || (type >= 40 && type <= 43);
    case 12: return type >= 18 && type <= 27;
    default: return true;
  }
}

std::string decimal_weight_page_title(std::int32_t first, std::int32_t last) {
  return "Specified Values " + std::to_string(first) + " To " + std::to_string(last);
}

namespace {

// ---- The interrupted command, kept aside while the editor runs

constexpr std::size_t STEP_WORDS = 46;  // CMDSTA from step on
constexpr std::size_t KEY_WORDS = 26;  // CMDSTA from key_status on
// The two runs of CMDSTA are copied as raw words across member boundaries, so the counts must keep
// inside the block. A change to the layout of CMDSTA calls for a new look at STEP_WORDS and
// KEY_WORDS.
static_assert(offsetof(CmdstaBlock, step) + STEP_WORDS * 4 <= sizeof(CmdstaBlock));
static_assert(offsetof(CmdstaBlock, key_status) + KEY_WORDS * 4 <= sizeof(CmdstaBlock));

// There is one save area, so one interrupted command can be kept at a time. edit_entity_attributes
// fills it only on a fresh start, not when the editor comes back from its own picks and drawing
// passes.
struct SaveArea {
  std::array<std::int32_t, STEP_WORDS> step_words{};
  std::array<std::int32_t, KEY_WORDS> key_words{};
  AdcomBlock adcom{};
  ConwrkBlock conwrk{};
  IbcomBlock ibcom{};
  ConrealBlock conreal{};
  std::int32_t menu_mode = 0;
};

SaveArea& save_area() {
  static SaveArea area;
  return area;
}

// Counts are in 4-byte words, not bytes.
void copy_words(void* to, const void* from, std::size_t words) { std::memcpy(to, from, words * 4); }

// Must stay the exact counterpart of restore_interrupted_command: a block kept here but not put
// back there, or the reverse, would leave the interrupted command with the editor's values.
void keep_interrupted_command() {
  SaveArea& s = save_area();
  copy_words(s.step_words.data(), &CMDSTA.step, STEP_WORDS);
  copy_words(s.key_words.data(), &CMDSTA.key_status, KEY_WORDS);
  s.adcom = ADCOM;
  s.conwrk = CONWRK;
  s.ibcom = IBCOM;
  s.conreal = CONREAL;
  s.menu_mode = SYSMOD.menu_mode;
}

void restore_interrupted_command() {
  const SaveArea& s = save_area();
  copy_words(&CMDSTA.step, s.step_words.data(), STEP_WORDS);
  copy_words(&CMDSTA.key_status, s.key_words.data(), KEY_WORDS);
  // A page changed while the editor ran stays marked changed.
  std::int32_t dirty[5];
  // The flags have to be taken out before the next line overwrites the whole of ADCOM with the
  // saved copy.
  std::copy(std::begin(ADCOM.page_dirty), std::end(ADCOM.page_dirty), dirty);
  ADCOM = s.adcom;
  // The larger flag wins: 0 when the command was interrupted and 1 now gives 1. Restoring the
  // saved 0 would lose the mark, and with it the editor's change to that page.
  for (std::size_t k = 0; k < 5; ++k) ADCOM.page_dirty[k] = std::max(ADCOM.page_dirty[k], dirty[k]);
  // Entries 1 and 2 are marked whatever the saved and the current flags say.
  ADCOM.page_dirty[1] = 1;
  ADCOM.page_dirty[2] = 1;
  CONWRK = s.conwrk;
  IBCOM = s.ibcom;
  CONREAL = s.conreal;
  SYSMOD.menu_mode = s.menu_mode;
}

// ---- The editor's state, kept over the re-entries and between uses

enum Step : std::int32_t {
  // These numbers are stored in CMDSTA.step, which is how the editor finds its place again after a
  // pick or a drawing pass has left the link. SELECTED, ERASED, REDRAWN and COPY_SOURCE are the
  // steps where such a pass comes back.
  FIRST_MENU = 1,
  SELECTED = 2,
  CHANGE_MENU = 3,
  ERASED = 4,
  FONT = 5,
  LEVEL = 6,
  REDRAWN = 7,
  PEN = 8,
  COLOUR = 9,
  WEIGHT = 10,
  AREA_FILL = 11,
  TEXT_SIZE = 12,
  NEW_DECIMAL = 13,
  OLD_DECIMAL = 14,
  REPLACED_DECIMAL = 15,
  END_STYLE = 16,
  DECIMAL_PAGE = 17,
  TEXT_RATIOS = 18,
  TEXT_FONT = 19,
  JUSTIFICATION = 20,
  ARROW_TYPE = 21,
  COPY_SOURCE = 22,
  SELECTION = 23,
  SURFACE_PATHS = 24,  // the path-count form of the Surface Paths item
  FINISHED = 0,  // the editor returns
};

enum Item : std::int32_t {
  // The values are positions in the change_menu list, counted from 1, so the list text and this
  // enum must keep the same order. Items 7 to 11 are absent here; text_item recognises them by the
  // TEXT_ITEM constants.
  ITEM_FONT = 1,
  ITEM_LEVEL = 2,
  ITEM_PEN = 3,
  ITEM_COLOUR = 4,
  ITEM_WEIGHT = 5,
  ITEM_AREA_FILL = 6,
  ITEM_SURFACE_PATHS = 12,
  ITEM_COPY = 13,
  ITEM_BLANK = 14,
  ITEM_DELETE = 15,
};

// Everything the apply walk needs to go on lives here and not in local variables, since each erase
// or redraw leaves the link and unwinds the calls. entry and member together are the walk's
// position.
struct EditorState {
  // Used for both the line font and the text font, as a code from 0. After a copy pick, -1 means
  // the source carries no line font, and members then keep their own.
  std::int32_t new_font = -1;
  std::int32_t new_level = 0;
  std::int32_t new_pen = 0;
  std::int32_t new_colour = 0;
  std::int32_t new_weight = 0;
  // TRAVEL bits: which of pen, colour and weight go along with the attribute chosen.
  std::int32_t change_flags = 0;
  std::int32_t weight_mode = 0;  // 0 direct weight, 3 end style only
  // 0 or 1 from the prompt; -1 after a copy pick whose source is not of type 3 or 8, which leaves
  // the members' flags alone.
  std::int32_t new_area_fill = -1;
  std::int32_t new_justification = 0;
  std::int32_t new_arrow_type = 0;
  float new_text_size = 0;
  DraftingTextRecord text_record;
  std::array<std::int32_t, 4> new_paths = {-1, -1, -1, -1};  // U, V paths, points per U, per V path
  std::int32_t copy_source = 0;
  std::int32_t item = 0;  // the change item
  std::int32_t first_shown_weight = 1;  // first decimal weight of the list page
  std::int32_t old_weight_index = 0;  // decimal weight being replaced (from 1)
  std::vector<std::int32_t> listed;  // the selected entities
  // Runs parallel to listed, index by index, so both must be resized together.
  std::vector<char> done;  // per listed entity: blanked or deleted
  std::size_t entry = 0;  // list entry being changed
  std::vector<std::int32_t> members;  // its members (itself when not a group or composite)
  std::size_t member = 0;  // member being changed
};

EditorState editor;

// Joins the two tables into one: pens 0-7 from pen_colours, 8-15 from upper_pen_colours. The span
// points into a static array that is refilled on each call, so a span kept from an earlier call
// shows the newer colours.
std::span<const std::int32_t, 16> all_pen_colours() {
  static std::array<std::int32_t, 16> colours;
  std::copy(std::begin(ATTMOD.pen_colours), std::end(ATTMOD.pen_colours), colours.begin());
  std::copy(std::begin(ATTMOD.upper_pen_colours), std::end(ATTMOD.upper_pen_colours), colours.begin() + 8);
  return colours;
}

// The flags start at 0, so what the choice rules return tells only what this one choice brought
// along.
AttributeChoice current_choice() { return {editor.new_pen, editor.new_colour, editor.new_weight, 0}; }

void take_choice(const AttributeChoice& c) {
  editor.new_pen = c.pen;
  editor.new_colour = c.colour;
  editor.new_weight = c.weight;
  editor.change_flags = c.flags;
}

bool dialog_mode() { return ICNTL.dialog_mode == 1; }

bool is_surface_type(std::int32_t type) { return type >= 18 && type <= 27; }

void show_title() {
  static Prompt36 title("Select & Edit");
  ig01(MESSAGE_AREA, title);
}

// ---- The prompts

std::int32_t first_menu() {
  ig08(CLEAR_MESSAGE_LINE);
  show_title();
  static Prompt36 title("Select & Edit");
  static OptionList<80> options(2, "Single Entity*Multiple Entities*");
  const std::int32_t item = ask_modal_menu(0, 17, 1, 0, title, options);
  if (item < 1) return FINISHED;
  // Kept in CMDSTA because selected() needs it after the pick has come back: 1 takes the single
  // reply, 2 reads the selection set.
  CMDSTA.sub_item = item;
  return SELECTION;
}

[[noreturn]] void select_entities() {
  eg02(1);
  // Stored before ig10 gives up control, so that the re-entry runs selected() and not this prompt
  // again.
  CMDSTA.step = SELECTED;
  SYSMOD.position_wait = 1;
  show_title();
  // Neither ig10 call comes back here, so the second is reached only for multiple entities.
  if (CMDSTA.sub_item == 1) ig10(1, 1, 0, 0);
  ig10(SELECT_ANY_NUMBER, SELECT_FULL_MENU_NO_IDS, 0, 0);
}

// The filter for selected_entity_ids that lets every entity through; attribute_change_applies
// sorts out the types later, item by item.
bool any_entity() { return true; }

std::int32_t selected() {
  SYSMOD.position_wait = 0;
  // A status of 0 steps back one menu, or ends the editor in dialog mode, which has no first menu
  // to return to. A positive status or a pending pick ends the editor; only a negative status goes
  // on to read the selection.
  if (CMDSTA.key_status == 0) return dialog_mode() ? FINISHED : FIRST_MENU;
  if (CMDSTA.key_status > 0 || CMDSTA.pick_pending != 0) return FINISHED;
  editor.listed.clear();
  if (CMDSTA.sub_item == 1) {
    if (is_live_entity(CMDSTA.reply)) editor.listed.push_back(CMDSTA.reply);
  } else {
    editor.listed = selected_entity_ids(any_entity);
    // At most 1000 entities are edited; the rest of a larger selection is dropped without a
    // message.
    if (editor.listed.size() > 1000) editor.listed.resize(1000);
  }
  // One cleared mark per entity, made after the cut above so that the two lists have the same
  // length.
  editor.done.assign(editor.listed.size(), 0);
  if (editor.listed.empty()) return dialog_mode() ? FINISHED : FIRST_MENU;
  return CHANGE_MENU;
}

std::int32_t start_walk();
[[noreturn]] void pick_copy_source();

std::int32_t change_menu() {
  if (dialog_mode()) swap_in_attribute_keys();
  show_title();
  static Prompt36 hint("More than one change can be made on the selected data");
  ig01(HINT_AREA, hint);
  static Prompt36 title("Select & Edit");
  static OptionList<400> options(15,
                                 "Entity Font*Level*Pen*Color*Screen Weight*Area Fill*Text Char Size*"
                                 "Text Disp Ratios*Text Font*Text Justification*Arrow Type*Surface Paths*"
                                 "Copy Attributes*Blank*Delete*");
  const std::int32_t item = ask_modal_menu(0, 17, 0, 0, title, options);
  if (item < 1) {
    // Leaving the menu passes the remaining entities to eg07. Those that the walk blanked or
    // deleted, and ids that are no longer live, are left out.
    for (std::size_t k = 0; k < editor.listed.size(); ++k)
      if (editor.done[k] == 0 && is_live_entity(editor.listed[k])) eg07(editor.listed[k], 0);
    return dialog_mode() ? FINISHED : SELECTION;
  }
  editor.item = item;
  editor.copy_source = 0;
  // end_style() sets no flags of its own and relies on this. A TRAVEL_PEN left from an earlier
  // colour change would otherwise reach the members and their dependents with the old pen.
  editor.change_flags = 0;
  ig08(CLEAR_MESSAGE_LINE);
  switch (item) {
    case 2: return LEVEL;
    case 3: return PEN;
    case 4: return COLOUR;
    case 5: return WEIGHT;
    case 6: return AREA_FILL;
    case 7: return TEXT_SIZE;
    case 8: return TEXT_RATIOS;
    case 9: return TEXT_FONT;
    case 10: return JUSTIFICATION;
    case 11: return ARROW_TYPE;
    case 12: return SURFACE_PATHS;
    // pick_copy_source does not return, so there is no fall into the next case; the walk starts
    // from copy_source_picked.
    case 13: pick_copy_source();
    case 14:
    case 15: return start_walk();
    // Item 1 arrives here, and so would any number without a case; the item is set again so that
    // the walk sees a plain font change.
    default: editor.item = ITEM_FONT; return FONT;
  }
}

void show_message(std::string_view text) {
  Prompt36 line(text);
  ig01(MESSAGE_AREA, line);
}

std::int32_t font() {
  show_message("Edit The Entity Font");
  static Prompt36 title("Entity Font");
  static OptionList<200> options(10,
                                 "Solid*Short Dash*Phantom*Centerline*Medium Dash*Long Dash*Dash Dot*"
                                 "Dash Dot Dot*Dash Dash Dot*Dotted*");
  ig02(title, options);
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 10) return CHANGE_MENU;
  // Menu items count from 1 and font codes from 0: Solid is stored as 0, Dotted as 9.
  editor.new_font = CMDSTA.reply - 1;
  return start_walk();
}

// The level form opens with the level of the first selected entity. If that entity has been
// deleted since, the current level stands in, as its header can no longer be read.
std::int32_t first_listed_level() {
  if (editor.listed.empty() || !is_live_entity(editor.listed[0])) return ADCOM.current_level;
  eu02(editor.listed[0]);
  return ENTHDR.level;
}

std::int32_t level() {
  show_message("Set the Layer (Level)");
  const std::int32_t shown = first_listed_level();
  std::int32_t in[1] = {shown}, out[1] = {shown};
  key_in_numbered_form(46, FORM_MODE_EDIT, in, nullptr, out, nullptr);
  if (CMDSTA.key_status == 0) return CHANGE_MENU;
  if (out[0] < 0) go_to_link_with_option(ENTRY_ERROR_NEGATIVE);
  // Levels run from 0 to 1023. A larger one shows the form again, while a negative one has already
  // gone to the error link.
  if (out[0] > 1023) return LEVEL;
  editor.new_level = out[0];
  return start_walk();
}

std::int32_t pen() {
  show_message("Edit The Entity Pen Number");
  static Prompt36 title("Pen Number");
  static OptionList<200> options(
      16,
      "Pen No. 1*Pen No. 2*Pen No. 3*Pen No. 4*Pen No. 5*Pen No. 6*Pen No. 7*Pen No. 8*Pen No. 9*Pen No. 10*"
      "Pen No. 11*Pen No. 12*Pen No. 13*Pen No. 14*Pen No. 15*Pen No. 16*");
  const std::int32_t item = ask_modal_menu(0, 17, 2, 0, title, options);
  if (item < 1 || item > 16) return CHANGE_MENU;
  // The cross-reference mode decides whether the matching weight and colour come along. Item 1 is
  // pen code 0.
  take_choice(editor_pen_choice(SYSMOD.cross_reference_mode, item - 1, current_choice(), all_pen_colours()));
  return start_walk();
}

std::int32_t colour() {
  show_message("Edit The Entity Color");
  static Prompt36 title("Select Single Color");
  ig02(title, colour_list());
  if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1 || CMDSTA.reply > 15) return CHANGE_MENU;
  // Reply 1 is colour code 0 and does not count as use of colour; any higher reply sets the mark.
  if (CMDSTA.reply > 1) SYSMOD.colour_used = 1;
  take_choice(editor_colour_choice(SYSMOD.cross_reference_mode, CMDSTA.reply - 1, current_choice(), all_pen_colours()));
  return start_walk();
}

// k counts the decimal weights from 1, and the current end style goes into the code. The flags are
// cleared because a decimal weight corresponds to no pen, so pen and colour must stay as they are.
void take_decimal_weight(std::int32_t k) {
  editor.new_weight = decimal_weight_code(k, ATTMOD.weight_end_style);
  editor.weight_mode = 0;
  editor.change_flags = 0;
}

std::int32_t weight_menu() {
  show_message("Edit The Entity Screen Weight");
  static ScreenWeightMenu menu;
  const std::int32_t item = menu.ask(0, 17, 3);
  if (item == 0) return CHANGE_MENU;
  // The entries ahead of WEIGHT_NEW_DECIMAL are the standard weights, item 1 being code 0.
  if (item < WEIGHT_NEW_DECIMAL) {
    take_choice(editor_weight_choice(SYSMOD.cross_reference_mode, item - 1, current_choice(), all_pen_colours()));
    editor.weight_mode = 0;
    return start_walk();
  }
  if (item == WEIGHT_NEW_DECIMAL) return NEW_DECIMAL;
  if (item == WEIGHT_OLD_DECIMAL) return OLD_DECIMAL;
  if (item == WEIGHT_CORNERS) return END_STYLE;
  // Only the list of defined decimal weights is left at this point, and it needs at least one
  // weight to show.
  if (defined_decimal_weights() == 0) {
    show_no_decimal_weights();
    return WEIGHT;
  }
  if (dialog_mode()) {
    // The dialog gives its choice as an offset from code 8, with two codes to each decimal weight.
    // An offset of 5 gives code 13, which is weight (13 - 8) / 2 + 1 = 3, so at least three
    // weights must be defined.
    const std::int32_t code = CMDSTA.gui_item + 8;
    if (code < 8 || (code - 8) / 2 + 1 > defined_decimal_weights()) return WEIGHT;
    editor.new_weight = code;
    editor.weight_mode = 0;
    return start_walk();
  }
  editor.first_shown_weight = 1;
  return DECIMAL_PAGE;
}

std::int32_t new_decimal() {
  float w = 0;
  if (!ask_decimal_weight(65, decimal_weight_default(SYSMOD.last_decimal_weight), w)) return WEIGHT;
  // Anything below 0.001, zero and negative values included, brings the form up again before it
  // can become the default or enter the table.
  if (w < 0.001f) return NEW_DECIMAL;
  SYSMOD.last_decimal_weight = w;
  const std::int32_t k = find_or_add_decimal_weight(w);
  // An index of 0 means that the weight has no place in the table; no entity is changed and the
  // weight menu returns. The value keyed is still the next default, as it was stored first.
  if (k == 0) return WEIGHT;
  take_decimal_weight(k);
  return start_walk();
}

std::int32_t old_decimal() {
  float w = 0;
  if (!ask_decimal_weight(66, decimal_weight_default(SYSMOD.last_decimal_weight), w)) return WEIGHT;
  // The index is kept for the next step, which asks for the replacement. A weight that is not
  // found repeats the question.
  editor.old_weight_index = find_old_decimal_weight(w);
  return editor.old_weight_index == 0 ? OLD_DECIMAL : REPLACED_DECIMAL;
}

std::int32_t replaced_decimal() {
  // The listed steps are the places the question can lead to. No walk starts here, so this item
  // does not run apply_to on the selected entities.
  return ask_replacement_decimal_weight(editor.old_weight_index, {WEIGHT, OLD_DECIMAL, REPLACED_DECIMAL, CHANGE_MENU});
}

std::int32_t end_style() {
  static Prompt36 title("Decimal Weight Option");
  static OptionList<80> options(2, "Square Corners At Ends*Round Corners At Ends*");
  const std::int32_t item = ask_modal_menu(0, 17, 6, 0, title, options);
  if (item < 1 || item > 2) return WEIGHT;
  ATTMOD.weight_end_style = item - 1;
  // Mode 3 tells apply_to to work from each member's own weight and change only its corners, so
  // members of different weights keep their widths.
  editor.weight_mode = 3;
  return start_walk();
}

std::int32_t decimal_page() {
  const std::int32_t k = ask_decimal_weight_page(editor.first_shown_weight);
  // A turned page comes back to this same step, with the place in the list kept in
  // first_shown_weight.
  if (k == DECIMAL_PAGE_TURNED) return DECIMAL_PAGE;
  if (k < 1) return WEIGHT;
  take_decimal_weight(k);
  return start_walk();
}

std::int32_t area_fill() {
  show_message("Edit The Entity Area Fill Flag");
  static Prompt36 question("Area Fill Modal On?");
  ig04(question);
  if (CMDSTA.key_status >= 0) return CHANGE_MENU;
  editor.new_area_fill = CMDSTA.reply == 1 ? 1 : 0;
  return start_walk();
}

std::int32_t text_size() {
  show_message("Select & Edit - Text Char Size");
  // Sizes are kept unscaled but shown and keyed scaled. With char_size 0.125 and scale 2 the form
  // shows 0.25, and 0.5 keyed is stored as 0.25. A scale of 0 counts as 1, which also avoids a
  // division by zero below.
  const float scale = CMDSTA.drafting_scale != 0.0f ? CMDSTA.drafting_scale : 1.0f;
  float values[1] = {CMDSTA.char_size * scale};
  key_in_numbered_form(58, FORM_MODE_EDIT, nullptr, values, nullptr, values);
  if (CMDSTA.key_status >= 0) return CHANGE_MENU;
  // Written as a negated test so that a value that is not a number is refused too, not only zero
  // and negative ones.
  if (!(values[0] > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  editor.new_text_size = values[0] / scale;
  return start_walk();
}

std::int32_t text_ratios() {
  show_message("Select & Edit - Text Disp Ratios");
  float values[3] = {CMDSTA.char_ratios[0], CMDSTA.char_ratios[1], CMDSTA.char_ratios[2]};
  key_in_numbered_form(59, FORM_MODE_EDIT, nullptr, values, nullptr, values);
  if (CMDSTA.key_status >= 0) return CHANGE_MENU;
  for (float v : values)
    if (!(v > 0.0f)) go_to_link_with_option(ENTRY_ERROR_NOT_POSITIVE);
  // Only the editor's record gets the new ratios; the modal values in CMDSTA stay as they are.
  std::copy(std::begin(values), std::end(values), editor.text_record.ratios);
  return start_walk();
}

// Shared by the menus whose result is simply the item number less one. `word` is written only for
// a valid item, so backing out keeps the earlier choice, and a valid one starts the walk at once.
std::int32_t item_menu(std::string_view message, std::int32_t c, std::string_view title_text, std::int32_t count,
                       std::string_view texts, std::int32_t& word) {
  show_message(message);
  Prompt36 title(title_text);
  OptionList<400> options(count, texts);
  const std::int32_t item = ask_modal_menu(0, 17, c, 0, title, options);
  if (item < 1 || item > count) return CHANGE_MENU;
  word = item - 1;
  return start_walk();
}

std::int32_t text_font() {
  show_message("Edit The Text Font");
  std::int32_t total = 0;
  // With a font table the dialog mode lists every font in a list box; the
  // built-in names alone fit the menu.
  const std::int32_t chosen = ICNTL.dialog_mode == 1 && table_fonts_present == 1 ? choose_font_in_list_box(total)
                                                                                 : choose_font_menu_item(total);
  // The last name is the boxes display, not a font.
  if (chosen < 1 || chosen >= total) return CHANGE_MENU;
  // With a total of 12 names, items 1 to 11 are fonts and give codes 0 to 10. The word is shared
  // with the line font, and editor.item tells the walk which is meant.
  editor.new_font = chosen - 1;
  return start_walk();
}

std::int32_t surface_paths() {
  show_message("Select & Edit - Surface Paths");
  std::int32_t values[4];
  // The form opens with the modal path counts, not with those of the selected surfaces.
  std::copy(std::begin(CMDSTA.surface_path_counts), std::end(CMDSTA.surface_path_counts), values);
  key_in_numbered_form(197, FORM_MODE_EDIT, values, nullptr, values, nullptr);
  if (CMDSTA.key_status == 0) return CHANGE_MENU;
  // Each count is raised to at least 2, so 0, 1 or a negative entry becomes 2.
  for (std::size_t k = 0; k < 4; ++k) editor.new_paths[k] = std::max(values[k], 2);
  return start_walk();
}

std::int32_t justification() {
  return item_menu("Edit The Text Justification", 4, "Justification", 3, "Left*Center*Right*",
                   editor.new_justification);
}

std::int32_t arrow_type() {
  std::string texts;
  for (std::int32_t k = 1; k <= 16; ++k) texts += "Arrow Type " + std::to_string(k) + "*";
  return item_menu("Edit The Annotation Arrow Type", 5, "Arrow Type", 16, texts, editor.new_arrow_type);
}

[[noreturn]] void pick_copy_source() {
  eg02(1);
  SYSMOD.position_wait = 1;
  // The step has to be stored before ig10 leaves, so that the reply reaches copy_source_picked.
  CMDSTA.step = COPY_SOURCE;
  ig10(1, 1, 0, 0);
}

std::int32_t copy_source_picked() {
  SYSMOD.position_wait = 0;
  if (CMDSTA.key_status >= 0 || !is_live_entity(CMDSTA.reply)) return CHANGE_MENU;
  const std::int32_t id = CMDSTA.reply;
  eu02(id);
  editor.copy_source = id;
  editor.new_pen = ENTHDR.pen;
  editor.new_colour = ENTHDR.colour;
  editor.new_weight = ENTHDR.weight;
  editor.new_level = ENTHDR.level;
  // -1 marks an attribute that the source does not have. apply_to tests for it, so that copying
  // from such a source leaves the members' own font, fill or paths unchanged.
  editor.new_font = carries_line_font(ENTHDR.entity_type) ? ENTHDR.field_26_31 : -1;
  editor.new_area_fill = ENTHDR.entity_type == 3 || ENTHDR.entity_type == 8 ? ENTHDR.field_24_25 : -1;
  editor.new_paths = {-1, -1, -1, -1};
  // current_entity_ints reads the entity that eu04 made resident, so this call must come first.
  eu04(id);
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::int32_t at =
      is_surface_type(ENTHDR.entity_type) ? surface_definition_words(ENTHDR.entity_type, ENTHDR.subtype, ints) : -1;
  // The four path counts are taken only if they lie wholly inside the integer data; otherwise
  // new_paths keeps its -1 values and no mesh is rebuilt.
  if (at >= 0 && static_cast<std::size_t>(at) + 4 <= ints.size())
    for (std::size_t k = 0; k < 4; ++k) editor.new_paths[k] = ints[static_cast<std::size_t>(at) + k];
  // A copy takes pen, colour and weight each from the source directly, so nothing may travel with
  // them.
  editor.change_flags = 0;
  editor.item = ITEM_COPY;
  return start_walk();
}

// ---- The apply walk

bool text_item(std::int32_t item) { return item >= TEXT_ITEM_SIZE && item <= TEXT_ITEM_ARROW; }

// Size and ratios also end at the last return, but their new values travel in the record and not
// in this number.
std::int32_t text_value(std::int32_t item) {
  if (item == TEXT_ITEM_FONT) return editor.new_font;
  if (item == TEXT_ITEM_JUSTIFICATION) return editor.new_justification;
  return editor.new_arrow_type;
}

// The record handed to the text change for the member in ENTHDR (eu04 done).
DraftingTextRecord text_record_for(std::int32_t item, const std::vector<float>& reals) {
  DraftingTextRecord r = editor.text_record;
  // Only the size item brings a new size; the other items fill the field with the modal size.
  r.size = item == TEXT_ITEM_SIZE ? editor.new_text_size : CMDSTA.char_size;
  if (item == TEXT_ITEM_RATIOS) return r;
  const std::int32_t off = text_block_offset(ENTHDR.entity_type, ENTHDR.subtype);
  // The member's own three ratios are at off + 1 to off + 3, so off + 3 must be inside the data. A
  // first ratio of 0 counts as no ratios set. Reading them here keeps a member's proportions when
  // its size or font changes.
  if (off >= 0 && static_cast<std::size_t>(off) + 3 < reals.size() && reals[static_cast<std::size_t>(off) + 1] != 0) {
    for (std::size_t k = 0; k < 3; ++k) r.ratios[k] = reals[static_cast<std::size_t>(off) + 1 + k];
  } else if (item == TEXT_ITEM_SIZE) {
    std::copy(std::begin(CMDSTA.char_ratios), std::end(CMDSTA.char_ratios), r.ratios);
  }
  return r;
}

// Whether the change applies to member `id` (eu04 leaves its data resident).
bool applies_to(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  // The header test comes first, so that the data is copied out only for text items that have
  // passed it.
  if (!attribute_change_applies(editor.item, type, ENTHDR.field_26_31, ENTHDR.field_24_25, editor.new_font,
                                editor.new_area_fill))
    return false;
  if (!text_item(editor.item)) return true;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  return drafting_text_change_applies(type, ENTHDR.subtype, ints, reals, editor.item, text_value(editor.item),
                                      text_record_for(editor.item, reals));
}

void propagate(std::int32_t id, std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
               std::int32_t flags) {
  // Groups and composites are walked member by member instead.
  if (type == 15 || type == 6) return;
  for (std::int32_t d : modify_dependent_ids(type, subtype, ints)) {
    // The member itself has already been written by apply_to, and a dependent may have been
    // deleted since.
    if (d == id || !is_live_entity(d)) continue;
    // Each dependent gets its own journal record ahead of its header change, as the member did.
    write_journal_record('P', d, 1);
    eu02(d);
    // The values come from the editor's state and not from arguments, which is why apply_to swaps
    // new_weight around the call.
    if ((flags & TRAVEL_PEN) != 0) ENTHDR.pen = editor.new_pen;
    if ((flags & TRAVEL_COLOUR) != 0) ENTHDR.colour = editor.new_colour;
    if ((flags & TRAVEL_WEIGHT) != 0) ENTHDR.weight = editor.new_weight;
    eu03(d);
  }
}

// Works on the header in ENTHDR: the caller reads it with eu02 beforehand and must write it back
// with eu03. The count goes down only for an entity marked selected, and not below 0.
void deselect_header() {
  if (ENTHDR.selected != 1) return;
  ENTHDR.selected = 0;
  if (ENTHDR.adcom_selection_count > 0) --ENTHDR.adcom_selection_count;
}

// The display mesh of surface `id` rebuilt with the path counts asked; a
// mesh that would not fit leaves the old one. The surface keeps its id.
void rebuild_surface_paths(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  const std::int32_t at = surface_definition_words(type, ENTHDR.subtype, ints);
  // From `at` on come the four path counts, then a record count, then that many record ids. Five
  // words must therefore be there before any of them is read.
  if (at < 0 || static_cast<std::size_t>(at) + 5 > ints.size()) return;
  // Checked before anything is removed, since the old display records are deleted below and could
  // not be put back.
  if (!remesh_room(at, editor.new_paths, static_cast<std::int32_t>(reals.size())).fits) return;
  eu02(id);
  deselect_header();
  eu03(id);
  // The stored count is held to the ids really present: with 20 integers and `at` at 6, no more
  // than 20 - 6 - 5 = 9 are read.
  const std::int32_t n =
      std::clamp(ints[static_cast<std::size_t>(at) + 4], 0, static_cast<std::int32_t>(ints.size()) - at - 5);
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t record = ints[static_cast<std::size_t>(at + 5 + k)];
    // The surface's own id is skipped, or the entity being rebuilt would be deleted along with its
    // old display records.
    if (record != id && is_live_entity(record)) eu15(record);
  }
  // The new counts stand in the modal words only while the mesh is stored. They are put back
  // afterwards, so that editing a surface does not change the user's own defaults.
  std::int32_t kept[4];
  std::copy(std::begin(CMDSTA.surface_path_counts), std::end(CMDSTA.surface_path_counts), kept);
  std::copy(editor.new_paths.begin(), editor.new_paths.end(), CMDSTA.surface_path_counts);
  const SurfaceMeshRequest request{type, SURFACE_REPLACE, at, at, static_cast<std::int32_t>(reals.size())};
  std::int32_t same = id;
  store_surface_mesh(request, ints.data(), reals.data(), same);
  std::copy(std::begin(kept), std::end(kept), CMDSTA.surface_path_counts);
}

// The change written into member `id`.
void apply_to(std::int32_t id) {
  eu04(id);
  // Copies are taken now because ENTHDR is shared: the journal, the header writes and propagate
  // can leave another entity in it before these values are last used.
  const std::int32_t type = ENTHDR.entity_type, subtype = ENTHDR.subtype;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::vector<float> reals = current_entity_reals();
  const std::int32_t item = editor.item;
  // Comes ahead of the seq_word test below, so deletion also reaches members that the other
  // changes leave alone.
  if (item == ITEM_DELETE) {
    std::vector<std::int32_t> deleted;
    std::int32_t fields[2] = {0, 0};
    eu15a(id, deleted, fields);
    ENTHDR.adcom_last_entity = 0;
    return;
  }
  // A member with a nonzero seq_word takes no change other than deletion.
  if (ENTHDR.seq_word != 0) return;
  if (item == ITEM_SURFACE_PATHS) return rebuild_surface_paths(id);
  if (text_item(item)) {
    const DraftingTextRecord record = text_record_for(item, reals);
    // Journalled before the data is rewritten. Text changes use 'R' here, where the header changes
    // below use 'P'.
    write_journal_record('R', id, 1);
    apply_drafting_text_change(id, item, text_value(item), record);
    return;
  }
  write_journal_record('P', id, 1);
  // From here to eu03 the changes exist only in ENTHDR, so no call that loads another entity may
  // come between them.
  eu02(id);
  const bool copy = item == ITEM_COPY;
  std::int32_t dependents = 0;
  if ((item == ITEM_FONT || (copy && editor.new_font != -1)) && carries_line_font(type))
    ENTHDR.field_26_31 = editor.new_font;
  if (item == ITEM_LEVEL || copy) ENTHDR.level = editor.new_level;
  if (item == ITEM_PEN || copy) {
    ENTHDR.pen = editor.new_pen;
    if ((editor.change_flags & TRAVEL_WEIGHT) != 0) ENTHDR.weight = editor.new_weight;
    if ((editor.change_flags & TRAVEL_COLOUR) != 0) ENTHDR.colour = editor.new_colour;
    // The bits collect over the pen, colour and weight blocks. A copy runs all three and ends with
    // all three bits, while a single item adds just what its flags say.
    dependents |= copy ? TRAVEL_PEN : editor.change_flags | TRAVEL_PEN;
  }
  if (item == ITEM_COLOUR || copy) {
    ENTHDR.colour = editor.new_colour;
    if ((editor.change_flags & TRAVEL_PEN) != 0) ENTHDR.pen = editor.new_pen;
    if ((editor.change_flags & TRAVEL_WEIGHT) != 0) ENTHDR.weight = editor.new_weight;
    dependents |= copy ? TRAVEL_COLOUR : editor.change_flags | TRAVEL_COLOUR;
  }
  if (item == ITEM_WEIGHT || copy) {
    // In mode 3 the member's own code is recoded with the new corners. The test for copy matters
    // because weight_mode can still be 3 from an earlier end-style change.
    const std::int32_t code = editor.weight_mode == 3 && !copy
                                  ? weight_with_end_style(ENTHDR.weight, ATTMOD.weight_end_style)
                                  : editor.new_weight;
    ENTHDR.weight = code;
    // Pen and colour follow a standard weight only; a decimal code leaves both as they are.
    if (code < 8 && !copy) {
      if ((editor.change_flags & TRAVEL_PEN) != 0) ENTHDR.pen = editor.new_pen;
      if ((editor.change_flags & TRAVEL_COLOUR) != 0) ENTHDR.colour = editor.new_colour;
    }
    dependents |= copy ? TRAVEL_WEIGHT : editor.change_flags | TRAVEL_WEIGHT;
  }
  if ((item == ITEM_AREA_FILL || (copy && editor.new_area_fill != -1)) && (type == 3 || type == 8))
    ENTHDR.field_24_25 = editor.new_area_fill;
  if (item == ITEM_BLANK) {
    ENTHDR.flag_18 = 1;
    deselect_header();
  }
  // Read while ENTHDR still holds this member, for use after the rebuild and the dependents have
  // gone through it.
  const std::int32_t weight = ENTHDR.weight;
  eu03(id);
  // The rebuild reads the entity afresh, so the header changes must already be written. The first
  // count is above 0 only when the source was a surface with readable counts.
  if (copy && editor.new_paths[0] > 0 && is_surface_type(type)) rebuild_surface_paths(id);
  if (dependents != 0) {
    // An end-style change carries the member's own resulting code.
    const std::int32_t kept = editor.new_weight;
    editor.new_weight = weight;
    propagate(id, type, subtype, ints, dependents);
    // Put back so that the next member and the next menu choice start from the weight the user
    // chose, not from this member's.
    editor.new_weight = kept;
  }
}

// Changes applied without erasing the member first: they leave its picture
// as it is, or redraw it in its new colour. A blanked or deleted member is
// erased first, as every other change.
bool applied_at_once() {
  // A pen change qualifies only when neither colour nor weight travels with it, since a new weight
  // means erasing the old width first.
  const std::int32_t item = editor.item;
  return item == ITEM_LEVEL || item == ITEM_COLOUR ||
         (item == ITEM_PEN && (editor.change_flags & (TRAVEL_COLOUR | TRAVEL_WEIGHT)) == 0);
}

bool redrawn() {
  // Level changes leave the picture alone, and blanked or deleted members must stay erased.
  // Everything else is drawn again.
  const std::int32_t item = editor.item;
  return item != ITEM_LEVEL && item != ITEM_BLANK && item != ITEM_DELETE;
}

// The members of list entry `k`: a group's or composite's members, else itself.
void enter_entry(std::size_t k) {
  // A dead entry leaves the list empty, which walk_on takes as finished and passes over.
  editor.members.clear();
  editor.member = 0;
  const std::int32_t id = editor.listed[k];
  if (!is_live_entity(id)) return;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  if (type != 15 && type != 6) {
    editor.members.push_back(id);
    return;
  }
  // The ids must be collected before the group or composite is blanked or deleted below, as they
  // are read from its data.
  editor.members = current_member_ids();
  if (editor.item == ITEM_BLANK || editor.item == ITEM_DELETE) {
    // The group or composite itself goes first.
    if (editor.item == ITEM_BLANK) {
      write_journal_record('P', id, 1);
      eu02(id);
      ENTHDR.flag_18 = 1;
      deselect_header();
      eu03(id);
    } else {
      eu15(id);
    }
    // Marked done so that later changes on the same selection, and the eg07 loop in change_menu,
    // pass over it. Its members are still walked this time, from the list just made.
    editor.done[k] = 1;
  }
}

// The walk's end: the change menu, after the views are drawn whole again
// when the erases of the walk took pixels that the members' old pictures
// shared with the grid and the curves they crossed.
std::int32_t walk_done() {
  // Set ahead of the redraw, which may leave the link; either way the change menu comes next.
  CMDSTA.step = CHANGE_MENU;
  redraw_if_erased(LINK_ATTRIBUTE_EDITOR);
  return CHANGE_MENU;
}

// Goes on with the walk from the current member; returns the change menu
// when the list is done (the display passes never return).
std::int32_t walk_on() {
  for (;;) {
    // A loop and not a single test, because an entry may have no members. For an entry already
    // done, enter_entry is not called and member stays at the end, so the loop moves straight on.
    while (editor.member >= editor.members.size()) {
      ++editor.entry;
      if (editor.entry >= editor.listed.size()) return walk_done();
      if (editor.done[editor.entry] == 0) enter_entry(editor.entry);
    }
    const std::int32_t id = editor.members[editor.member];
    if (!is_live_entity(id) || !applies_to(id)) {
      ++editor.member;
      continue;
    }
    if (!applied_at_once()) {
      // These two words put the coming pass in its erasing state; erased() clears them as its
      // first act on return.
      CMDSTA.single_entity_pass = 1;
      SYSMOD.highlight_mode = 1;
      CMDSTA.step = ERASED;
      std::int32_t erased = id;
      eg08(erased);
    }
    // Reached only for changes that need no erase. The others go through apply_to in erased(),
    // once the old picture is gone with the old attributes still in the header.
    apply_to(id);
    if (redrawn()) {
      // The pass comes back through redrawn_next, which moves to the next member. The increment at
      // the foot of the loop serves the changes that are not redrawn, such as level.
      CMDSTA.step = REDRAWN;
      std::int32_t drawn = id;
      eg08(drawn);
    }
    ++editor.member;
  }
}

std::int32_t start_walk() {
  editor.entry = 0;
  editor.members.clear();
  editor.member = 0;
  if (editor.listed.empty()) return CHANGE_MENU;
  // If the first entry is already done, the member list stays empty and walk_on moves to the
  // second.
  if (editor.done[0] == 0) enter_entry(0);
  return walk_on();
}

// Second half of the work on a member: the old picture has been erased, so the change can now be
// written and the member drawn again where its item asks for that.
std::int32_t erased() {
  CMDSTA.single_entity_pass = 0;
  SYSMOD.highlight_mode = 0;
  if (editor.member >= editor.members.size()) return walk_on();
  const std::int32_t id = editor.members[editor.member];
  if (is_live_entity(id)) {
    apply_to(id);
    if (redrawn()) {
      CMDSTA.step = REDRAWN;
      std::int32_t drawn = id;
      eg08(drawn);
    }
    // Blanked or deleted: the entry is done, and its picture stays erased.
    if (editor.members.size() == 1 && editor.members[0] == editor.listed[editor.entry]) editor.done[editor.entry] = 1;
  }
  ++editor.member;
  return walk_on();
}

std::int32_t redrawn_next() {
  ++editor.member;
  return walk_on();
}

// ---- The step machine

void run_entity_attribute_edit() {
  // Resumes at the stored step. Prompts and menus then follow one another inside the loop, and the
  // link is left only by picks, drawing passes and error exits.
  std::int32_t step = CMDSTA.step;
  for (;;) {
    if (step == FINISHED) {
      CMDSTA.step = FIRST_MENU;
      ig08(CLEAR_MESSAGE_LINE);
      return;
    }
    // Stored before the handler runs, so that a handler that leaves without naming a step, as
    // level() does for a negative entry, has its own prompt as the place to come back to.
    CMDSTA.step = step;
    switch (step) {
      // No break is needed, as select_entities does not return.
      case SELECTION: select_entities();
      case SELECTED: step = selected(); break;
      case CHANGE_MENU: step = change_menu(); break;
      case ERASED: step = erased(); break;
      case REDRAWN: step = redrawn_next(); break;
      case FONT: step = font(); break;
      case LEVEL: step = level(); break;
      case PEN: step = pen(); break;
      case COLOUR: step = colour(); break;
      case WEIGHT: step = weight_menu(); break;
      case AREA_FILL: step = area_fill(); break;
      case TEXT_SIZE: step = text_size(); break;
      case TEXT_RATIOS: step = text_ratios(); break;
      case TEXT_FONT: step = text_font(); break;
      case JUSTIFICATION: step = justification(); break;
      case SURFACE_PATHS: step = surface_paths(); break;
      case ARROW_TYPE: step = arrow_type(); break;
      case NEW_DECIMAL: step = new_decimal(); break;
      case OLD_DECIMAL: step = old_decimal(); break;
      case REPLACED_DECIMAL: step = replaced_decimal(); break;
      case END_STYLE: step = end_style(); break;
      case DECIMAL_PAGE: step = decimal_page(); break;
      case COPY_SOURCE: step = copy_source_picked(); break;
      // FIRST_MENU has no case of its own and comes here, together with any unknown step.
      default: step = first_menu(); break;
    }
  }
}

}  // namespace

// ---- The link entry

void edit_entity_attributes() {
  halt(std::int32_t{LINK_ATTRIBUTE_EDITOR});
  // True only on a fresh start from another link. When the editor re-enters after its own pick or
  // drawing pass, saving again would replace the interrupted command with the editor's own working
  // state.
  if (CMDSTA.link != LINK_ATTRIBUTE_EDITOR && CMDSTA.previous_link != LINK_ATTRIBUTE_EDITOR) {
    keep_interrupted_command();
    SYSMOD.menu_mode = 0;
    // A caller can set SELECTION beforehand to go straight to picking, with its own sub_item kept.
    // Any other step starts at the first menu with single-entity picking.
    if (CMDSTA.step != SELECTION) {
      CMDSTA.step = FIRST_MENU;
      CMDSTA.sub_item = 1;
    }
  }
  CMDSTA.link = LINK_ATTRIBUTE_EDITOR;
  run_entity_attribute_edit();
  // Puts back the keys that change_menu swapped for the attribute keys in dialog mode.
  if (dialog_mode()) restore_command_keys();
  // Must come before the lines below, which read display_mode and link as the restore leaves them.
  restore_interrupted_command();
  if (CMDSTA.display_mode != 6) repntm();
  transfer_to_link(CMDSTA.link);
}
