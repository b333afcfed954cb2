// The panels under the pointer besides the status line: the side list panel
// of listed names, and the menu-box layout's option lines and menu boxes.
//
// Sections: decisions; side list panel; option lines; menu boxes.
#include "engine/prompt/pointer_panels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/construct/block_conwrk.h"
#include "engine/display/block_mboxes.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/display_commands.h"
#include "engine/display/menu_box_panel.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/files/drawing_front_end.h"
#include "engine/files/drawing_names.h"
#include "engine/files/menu_boxes.h"
#include "engine/files/pick_list.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/macro_recording.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"
#include "engine/window/event_codes.h"
#include "engine/window/main_window.h"

// ---- Decisions ----

bool list_panel_in_use(std::int32_t mode) { return mode == 1 || mode == 4 || mode == 6 || mode > 7; }

std::int32_t list_panel_item_at(std::int32_t y, std::int32_t top, std::int32_t line_height, std::int32_t count) {
  if (line_height < 1) return 0;
  const std::int64_t offset = std::int64_t{y} - top;
  if (offset < line_height) return 0;
  const std::int64_t n = offset / line_height;
  return n <= count ? static_cast<std::int32_t>(n) : 0;
}

ListItemSpan list_item_span(std::int32_t mode, std::int32_t left, std::int32_t char_width, std::int32_t area_left,
                            std::int32_t area_right) {
  if (mode < 8) return {left, left + 34 * char_width};
  if (mode == 8) return {left, left + 30 * char_width};
  return {std::max(area_left, left - 5 * char_width), std::min(area_right, left + 65 * char_width)};
}

std::int32_t turned_page(std::int32_t page, std::int32_t delta, std::int32_t pages) {
  pages = std::max(pages, 1);
  const std::int64_t p = std::int64_t{page} + delta;
  if (p > pages) return 1;
  if (p < 1) return pages;
  return static_cast<std::int32_t>(p);
}

MenuBoxAction menu_box_action(std::string_view text, std::int32_t key, bool macro_busy) {
  const bool page_box = text == ">c" || text == ">C";
  if ((key == KEY_BACK || key == KEY_DONE) && !page_box) return {MenuBoxAction::BACK, 0};
  static constexpr std::string_view FUNCTION_BOXES[] = {">BELL",  ">XYPRINT", ">MODALS",
                                                        ">MACEX", ">MACREC",  ">MACLOAD"};
  for (std::size_t k = 0; k < std::size(FUNCTION_BOXES); ++k)
    if (text == FUNCTION_BOXES[k])
      return {MenuBoxAction::FUNCTION_KEY, EVENT_CODE_F1 + 1 + static_cast<std::int32_t>(k)};
  if (page_box) return {MenuBoxAction::PAGE, key == KEY_BACK ? -1 : 1};
  if (text.substr(0, 2) == ">M" && !macro_busy) return {MenuBoxAction::MACRO, 0};
  return {MenuBoxAction::KEYS, 0};
}

namespace {

constexpr std::int32_t LIST_HIGHLIGHT_COLOUR = 1;
constexpr std::int32_t BOX_HIGHLIGHT_COLOUR = 6;
constexpr std::int32_t FIRST_LIST_ID = 39;
constexpr std::int32_t FIRST_BOX_ID = 29;
constexpr std::int32_t CLICK_STEP = 1;
constexpr std::int32_t NAME_WORDS = 7;
constexpr std::string_view DO_NOT_RETRIEVE = "DO NOT RETRIEVE";

bool is_pick(std::int32_t code) { return code == 'c' || code == 'C'; }

void remove_highlight() { draw_rubber_box(0, 0, 0, 0, 0, 0); }

std::int32_t panel_left_edge = 0;  // kept from the previous event when no rule places it
bool list_item_highlighted = false;  // the hover highlight is on a listed item

// ---- Side list panel ----

// The panel's left edge by the rules of the layout and the wait.
void place_panel_edge() {
  const std::int32_t w = CMDSTA.cell_width;
  const auto wide = static_cast<std::int32_t>(std::trunc(36.5 * w + 2));
  if (CMDSTA.display_mode == 9) panel_left_edge = VIEWST.screen_min[0] - 6;
  if (SYSMOD.wait_kind == 3) panel_left_edge = 4;
  if (SYSMOD.wait_kind == 1) panel_left_edge = wide;
  if (ICNTL.dialog_mode == 1) panel_left_edge = CMDSTA.menu_list_mode == 1 ? wide : 4;
}

std::string item_name(std::int32_t item) { return pick_cell_name(item); }

void copy_name_into_work_area(const std::string& name) {
  std::fill(std::begin(CONWRK.name_field), std::end(CONWRK.name_field), ' ');
  std::memcpy(CONWRK.name_field, name.data(), std::min(name.size(), sizeof CONWRK.name_field));
}

void show_message(std::string_view text) {
  Prompt36 record(text.substr(0, std::min<std::size_t>(text.size(), 36)));
  ig01(MESSAGE_AREA, record);
}

// Mode 1: the picked drawing is opened by the front end from its retrieve step.
void open_listed_drawing(std::int32_t item, std::int32_t& link) {
  const std::string name = item_name(item);
  // A line that cannot be opened only highlights: nothing of the front end's
  // words is touched, so its name question goes on as it was.
  if (name.compare(0, DO_NOT_RETRIEVE.size(), DO_NOT_RETRIEVE) == 0) return;
  remove_highlight();
  std::int32_t header[BLOCK_WORDS] = {};
  // A header that cannot be read or written leaves the front end where it
  // was, which asks for the name again.
  if (read_work_file_blocks(0, BLOCK_WORDS, header) != 0) return;
  header[FRONT_END_STEP_WORD - 1] = 7;
  if (write_work_file_blocks(0, BLOCK_WORDS, header) != 0) return;
  std::fill(std::begin(VIEWST.drawing_name), std::end(VIEWST.drawing_name), ' ');
  std::memcpy(VIEWST.drawing_name, name.data(), std::min(name.size(), sizeof VIEWST.drawing_name));
  VIEWST.sheet_number = pick_cell_sheet(item);
  std::string file = drawing_file_name("", name, VIEWST.sheet_number);
  if (ICNTL.unique_drawing_names != 0) file = make_unique_drawing_name(file);
  DRAWING_NAME_RECORD.set(std::string_view(file).substr(0, std::min<std::size_t>(file.size(), 34)));
  set_title_drawing_name(file);
  link = LINK_DRAWING_MANAGEMENT;
}

// The link and step of a named item of modes 9 and above, by the mode.
struct NamedItemRow {
  std::int32_t mode;
  std::int32_t step;  // -1: the drafting kind is set instead
  std::int32_t drafting_kind;
  std::int32_t link;
};
constexpr NamedItemRow NAMED_ITEMS[] = {
    {9, 17, 0, 102},  {11, -1, 4, 138}, {13, 12, 0, 44},   {15, 12, 0, 44},  {17, 17, 0, 102}, {19, 5, 0, 114},
    {21, 12, 0, 28},  {23, 26, 0, 28},  {25, 27, 0, 28},   {27, 6, 0, 199},  {29, 8, 0, 138},  {31, 5, 0, 114},
    {33, 6, 0, 112},  {35, 11, 0, 51},  {37, 10, 0, 118},  {39, 47, 0, 139}, {41, 5, 0, 41},   {43, 23, 0, 175},
    {45, 8, 0, 103},  {47, 27, 0, 27},  {49, 12, 0, 81},   {51, 13, 0, 81},  {53, 5, 0, 10},   {55, 3, 0, 39},
    {57, 3, 0, 43},   {59, 8, 0, 88},   {61, 5, 0, 89},    {63, 8, 0, 26},   {65, 8, 0, 26},   {67, 5, 0, 120},
    {69, 4, 0, 33},   {71, 4, 0, 33},   {73, 70, 0, 24},   {75, 70, 0, 24},  {77, 6, 0, 180},  {79, 2, 0, 179},
    {81, 2, 0, 179},  {83, 8, 0, 26},   {85, 3, 0, 197},   {87, 77, 0, 24},  {89, 29, 0, 81},  {91, 2, 0, 195},
    {93, 0, 0, 0},    {95, 11, 0, 44},  {97, 25, 0, 81},   {99, 28, 0, 81},  {101, 16, 0, 28}, {103, 18, 0, 28},
    {105, 12, 0, 44}, {107, 5, 0, 88},  {109, -1, 5, 138},
};

}  // namespace

void pick_list_panel_item(std::int32_t item, std::int32_t& link) {
  const std::int32_t mode = SYSMOD.list_kind;
  if (item < 1 || item > pick_cell_count()) return;
  const std::string name = item_name(item);
  if (mode == 1) {
    open_listed_drawing(item, link);
    return;
  }
  if (mode == 4 || mode == 6) {
    copy_name_into_work_area(name);
    CONWRK.name_sheet = pick_cell_sheet(item);
    SYSMOD.list_kind = mode - 1;
    CMDSTA.step = 11;
    repntm();
    if (CONWRK.int_params[2] != 2)
      show_message(std::string(trimmed_field(name)) + " , sh " + std::to_string(CONWRK.name_sheet));
    link = LINK_SAVE_AS;
    return;
  }
  if (mode == 8) {
    copy_name_into_work_area(name);
    SYSMOD.list_kind = 7;
    CMDSTA.sub_step = 10;
    repntm();
    show_message(name.substr(0, NAME_WORDS * 4));
    link = LINK_PATTERNS;
    return;
  }
  if (mode < 9) return;
  copy_name_into_work_area(name);
  CONWRK.name_sheet = pick_cell_sheet(item);
  repntm();
  CMDSTA.reply = static_cast<std::int32_t>(trimmed_field(name).size());
  for (const NamedItemRow& row : NAMED_ITEMS) {
    if (row.mode != mode) continue;
    if (row.step >= 0 && row.link != 0) CMDSTA.step = row.step;
    if (row.step < 0) CMDSTA.drafting_kind = row.drafting_kind;
    link = row.link;
    return;
  }
}

PanelResult examine_list_panel(std::int32_t& link_after) {
  if (ICNTL.no_display == 1) return PanelResult::PASS;
  place_panel_edge();
  const std::int32_t mode = SYSMOD.list_kind;
  const std::int32_t count = pick_cell_count();
  if (!list_panel_in_use(mode) || SYSMOD.screen_overlay < 2 || count == 0) return PanelResult::PASS;
  const std::int32_t x = EVTREC.x, y = EVTREC.y;
  if (x <= panel_left_edge) return PanelResult::PASS;
  const std::int32_t h = CMDSTA.cell_height;
  const std::int32_t top = IBCOM.words[PICK_LIST_TOP_WORD - 1];
  const std::int32_t left = IBCOM.words[PICK_LIST_X_WORD - 1];
  const std::int32_t item = list_panel_item_at(y, top, h, count);
  const ListItemSpan span = list_item_span(mode, left, CMDSTA.cell_width, VIEWST.screen_min[0], VIEWST.screen_max[0]);
  if (item == 0 || x <= span.from || x >= span.to) {
    if (list_item_highlighted && hovered_box_id() != 0) remove_highlight();
    list_item_highlighted = false;
    return PanelResult::PASS;
  }
  draw_rubber_box(FIRST_LIST_ID + item, span.from, item * h + top, span.to - span.from, h, LIST_HIGHLIGHT_COLOUR);
  list_item_highlighted = true;
  if (!is_pick(EVTREC.code)) return PanelResult::PASS;
  pick_list_panel_item(item, link_after);
  return link_after == -1 ? PanelResult::READ_AGAIN : PanelResult::LINK;
}

// ---- Option lines ----

void pick_option_line(std::int32_t& code, std::int32_t x, std::int32_t y) {
  for (const ListedOption& o : listed_options()) {
    if (x < o.left || x > o.right || y < o.top || y > o.bottom) continue;
    draw_rubber_box(o.option, o.left, o.top, o.right - o.left, o.bottom - o.top + 1, LIST_HIGHLIGHT_COLOUR);
    if (is_pick(code)) {
      code = option_key(o.option);
      remove_highlight();
    }
    return;
  }
}

bool menu_box_layout_shown() {
  return CMDSTA.menu_list_mode == 1 || (CMDSTA.display_mode == 9 && SYSMOD.wait_kind != 3);
}

namespace {

bool on_listed_option(std::int32_t x, std::int32_t y) {
  const auto& lines = listed_options();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const ListedOption& o) { return x >= o.left && x <= o.right && y >= o.top && y <= o.bottom; });
}

// ---- Menu boxes ----

// The box (1-18 on the panel, 0 none) under the pointer, and its cell.
std::int32_t box_under_pointer(MenuBoxCell& cell) {
  const std::int32_t x = EVTREC.x, y = EVTREC.y;
  for (std::int32_t row = MENU_BOX_ROWS + 1 - std::clamp(menu_box_rows, 0, MENU_BOX_ROWS); row <= MENU_BOX_ROWS;
       ++row) {
    for (std::int32_t column = 1; column <= MENU_BOX_COLUMNS; ++column) {
      const MenuBoxCell c = menu_box_cell(row, column, SCRWIN.height, CMDSTA.cell_width, CMDSTA.cell_height);
      if (x < c.left || x > c.right || y < c.top || y > c.bottom) continue;
      cell = c;
      return menu_box_number(row, column, menu_box_rows);
    }
  }
  return 0;
}

std::string_view box_keys(std::int32_t number) {
  const MenuBoxRecord& r = working_menu_boxes[static_cast<std::size_t>(number - 1)];
  const std::size_t n = static_cast<std::size_t>(std::clamp<std::int32_t>(r.keystroke_count, 0, sizeof r.keystrokes));
  return {r.keystrokes, n};
}

}  // namespace

void pick_menu_box(std::int32_t& result) {
  result = 0;
  MenuBoxCell cell;
  const std::int32_t number = box_under_pointer(cell);
  if (number == 0) {
    remove_highlight();
    return;
  }
  draw_rubber_box(FIRST_BOX_ID + number, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
                  BOX_HIGHLIGHT_COLOUR);
  frame_menu_box(cell.left, SCRWIN.height - cell.bottom, cell.right - cell.left, cell.bottom - cell.top, 1);
  const std::int32_t key = EVTREC.code;
  if (!is_pick(key) && key != KEY_BACK && key != KEY_DONE) return;
  EVTREC.code = static_cast<std::int16_t>(is_pick(key)      ? KEY_ACTION
                                          : key == KEY_BACK ? KEY_BACK_ACTION
                                                            : KEY_DONE_ACTION);
  const std::string_view text = box_keys(number);
  const MenuBoxAction action = menu_box_action(text, key, MACSTA.state != 0);
  switch (action.kind) {
    case MenuBoxAction::BACK: EVTREC.code = KEY_BACK; return;
    case MenuBoxAction::FUNCTION_KEY:
      EVTREC.code = static_cast<std::int16_t>(action.value);
      result = 1;
      return;
    case MenuBoxAction::PAGE: {
      remove_highlight();
      const std::int32_t delta = action.value * CLICK_STEP;
      show_menu_box_set(turned_page(MBOXES.current_set, delta, MBOXES.set_count));
      set_cursor_tracking(-2);
      gru19();
      set_cursor_tracking(2);
      EVTREC.code = static_cast<std::int16_t>(EVENT_CODE_POINTER);
      result = 2;
      return;
    }
    case MenuBoxAction::MACRO: {
      // A macro that is not there shows a message that reads a key of its own.
      const std::int16_t played = EVTREC.code;
      if (load_macro(text.substr(2))) {
        EVTREC.code = static_cast<std::int16_t>(EVENT_CODE_F1 + 4);
        result = 1;
        return;
      }
      EVTREC.code = played;
      key_strings.menu_box_clicked = number;
      return;
    }
    case MenuBoxAction::KEYS: key_strings.menu_box_clicked = number; return;
  }
}

PanelResult examine_menu_boxes() {
  CMDSTA.menu_list_mode = 1;
  if (ICNTL.no_display == 1) return PanelResult::PASS;
  const std::int32_t x = EVTREC.x, y = EVTREC.y;
  const bool keep_list_highlight = list_panel_in_use(SYSMOD.list_kind) && SYSMOD.screen_overlay >= 2;
  if (SYSMOD.wait_kind != 2 && on_listed_option(x, y)) {
    std::int32_t code = EVTREC.code;
    pick_option_line(code, x, y);
    EVTREC.code = static_cast<std::int16_t>(code);
    return PanelResult::PASS;
  }
  if (EVTREC.code != KEY_ACTION && CMDSTA.link != 0 && CMDSTA.display_mode == 9) {
    std::int32_t result = 0;
    pick_menu_box(result);
    if (result == 1) return PanelResult::FUNCTION_KEY;
    if (result == 2) return PanelResult::CONSUMED;
    return PanelResult::PASS;
  }
  if (!keep_list_highlight) remove_highlight();
  return PanelResult::PASS;
}
