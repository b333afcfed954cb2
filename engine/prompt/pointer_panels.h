// The panels under the pointer that the input reader consults on every
// event: the side list panel, the status-line fields, and in the menu-box
// layout the option lines and menu boxes.
#pragma once

#include <cstdint>
#include <string_view>

enum class PanelResult {
  PASS,  // nothing for the panel: the event goes on (perhaps with a new code)
  CONSUMED,  // the event was used: the reader reads again after its bookkeeping
  FUNCTION_KEY,  // the code became a function-key code, handled again from the function keys
  KEY_NOW,  // the code is a key returned at once
  READ_AGAIN,  // the event is dropped: the reader reads the next one
  LINK,  // the event ends the wait with a transfer to the reader's link_after
};

// ---- Decisions (no shared words) ----

// Whether a list of kind `mode` (SYSMOD.list_kind) takes picks: drawings of
// the front end (1), names for a key-in (4, 6), patterns (8), file kinds (9 up).
bool list_panel_in_use(std::int32_t mode);
// The item (1 to `count`) whose row holds window y `y` when item n's row
// starts n line heights below `top`; 0 outside the items' rows.
std::int32_t list_panel_item_at(std::int32_t y, std::int32_t top, std::int32_t line_height, std::int32_t count);
// The x span of an item's highlight: 34 characters from the list's left
// edge for drawing and name lists, 30 for patterns, and for file kinds from
// 5 characters left of it to 65 right, inside the graphics area.
struct ListItemSpan {
  std::int32_t from;
  std::int32_t to;
};
ListItemSpan list_item_span(std::int32_t mode, std::int32_t left, std::int32_t char_width, std::int32_t area_left,
                            std::int32_t area_right);
// Page `page` turned by `delta`, wrapping past `pages` to 1 and below 1 to `pages`.
std::int32_t turned_page(std::int32_t page, std::int32_t delta, std::int32_t pages);
// What a click (key 'c', 'C', '[' or ']') on a menu box with keystrokes
// `text` does; `macro_busy` while a macro runs or is recorded.
struct MenuBoxAction {
  enum Kind {
    BACK,  // '[' or ']' on a box other than a page box: the key '['
    FUNCTION_KEY,  // value: the function-key code (">BELL" F2 ... ">MACLOAD" F7)
    PAGE,  // a page box: value -1 back, 1 forward
    MACRO,  // ">M" and a macro name: load and run it
    KEYS,  // the box's keystrokes are played
  } kind;
  std::int32_t value;
};
MenuBoxAction menu_box_action(std::string_view text, std::int32_t key, bool macro_busy);

// ---- The panels ----

// The side list panel: a hover highlights the listed item under the pointer,
// a pick takes it (pick_list_panel_item) and may set `link_after`.
// Reads SYSMOD.list_kind, screen_overlay, wait_kind, the pick list in IBCOM.
PanelResult examine_list_panel(std::int32_t& link_after);
// Acts on listed item `item` by SYSMOD.list_kind: opens a listed drawing
// through the front end, or hands the name to the command that listed it;
// sets `link` to the link to go to, or leaves it (-1: read again).
// Writes VIEWST.drawing_name, sheet_number, DRAWING_NAME_RECORD, the
// front end's recorded step, CONWRK.name_field, name_sheet, CMDSTA.step,
// sub_step, drafting_kind, reply, SYSMOD.list_kind.
void pick_list_panel_item(std::int32_t item, std::int32_t& link);
// Whether the menu-box layout is examined, and its option lines and menu boxes.
bool menu_box_layout_shown();
PanelResult examine_menu_boxes();
// An option line under the pointer (x, y): highlighted; a pick becomes the
// option's key in `code`.
void pick_option_line(std::int32_t& code, std::int32_t x, std::int32_t y);
// The menu box under the pointer: result 0 go on (the code may now be 131,
// which plays the box, or '['), 1 the code became a function-key code, 2 the
// event was used (a page turned).
// Writes EVTREC.code, MBOXES.current_set, working_menu_boxes,
// key_strings.menu_box_clicked.
void pick_menu_box(std::int32_t& result);
