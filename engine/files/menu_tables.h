// The operations menu's submenus as data: each menu's key, title and
// options, and per item what it hands to the command it starts (link,
// sub-item, kind, continuation links, help topic) or which menu follows.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

// A field a row leaves as it is.
inline constexpr std::int32_t KEEP = std::numeric_limits<std::int32_t>::min();
// The sub-item of a row that hands over the item number itself.
inline constexpr std::int32_t ITEM = -1;

// Where a cancel or done of a menu leads.
inline constexpr std::int32_t TO_MAIN_MENU = 1;  // menu group 1
inline constexpr std::int32_t TO_MAIN_BY_LINK_89 = -1;  // link 89 gives -1: the main menu

// What one item of a submenu does.
struct MenuRow {
  std::int32_t item;
  std::int32_t link = KEEP;  // the command to enter; KEEP when `group` follows instead
  std::int32_t sub = ITEM;  // CMDSTA.sub_item
  std::int32_t kind = KEEP;  // CMDSTA.drafting_kind
  std::int32_t code = KEEP;  // CMDSTA.drafting_code
  std::int32_t next = 2;  // CMDSTA.next_link
  std::int32_t next2 = KEEP;  // CMDSTA.next_link2
  std::int32_t group = KEEP;  // the menu group that follows (no command)
  std::int32_t view_mode = KEEP;  // CMDSTA.view_control_mode (zoom and view menu)
  std::int32_t reply = KEEP;  // CMDSTA.reply
  std::int32_t conic = KEEP;  // CONWRK.conic_kind
  std::int32_t projection = KEEP;  // CONWRK.projection_mode
  std::int32_t third_param = KEEP;  // CONWRK.int_params word 3
};

// One submenu of the operations menu.
struct Submenu {
  std::int32_t group;  // CMDSTA.menu_group while it is offered
  std::int32_t key[4];  // menu-file key (a, b, c, d)
  std::string_view title;
  std::int32_t option_count;
  std::string_view options;  // '*'-ended options
  std::int32_t help_base;  // ICNTL.help_context while it asks
  std::int32_t help_step;  // added per chosen item (0: the base for every item)
  std::int32_t cancel_to;  // group after a cancel (TO_MAIN_BY_LINK_89 in link 89's menus)
  std::int32_t done_to;  // group after done
  bool clears_message_line;  // the message line is cleared before the menu
  bool item_is_kind;  // the chosen item becomes the kind (Blank/Unblank)
  std::span<const MenuRow> rows;
  // Before the menu is shown, `arriving` when link 89 comes to it from another
  // menu (not back from a command); an item above 0 is taken as if chosen
  // (without on_choice), 0 shows the menu.
  std::int32_t (*on_entry)(bool arriving) = nullptr;
  bool (*on_choice)(std::int32_t item) = nullptr;  // an item was chosen, before its row; false: ask again
};

// The submenu offered in `group`, or nullptr.
const Submenu* submenu_of_group(std::int32_t group);
// The submenu whose menu-file key code (a + 32b + 1024c + 32768d) is `key`.
const Submenu* submenu_of_key(std::int32_t key);
// The menu-file key code of a submenu.
std::int32_t submenu_key_code(const Submenu& menu);
// Every submenu (tests walk them).
std::span<const Submenu> all_submenus();
// The row of `item` in `menu`, or nullptr when the menu has none for it.
const MenuRow* menu_row(const Submenu& menu, std::int32_t item);

// The main menu, the Drawing/Pattern Management menus and their keys.
inline constexpr std::int32_t MAIN_MENU_GROUP = 1;
struct PlainMenu {
  std::int32_t key[4];
  std::string_view title;
  std::int32_t option_count;
  std::string_view options;
};
extern const PlainMenu MAIN_MENU;
extern const PlainMenu DRAWING_PATTERN_MENU;
extern const PlainMenu DRAWING_MANAGEMENT_MENU;
extern const PlainMenu PATTERN_MANAGEMENT_MENU;
// The plain menu of key code `key`, or nullptr.
const PlainMenu* plain_menu_of_key(std::int32_t key);
std::int32_t plain_menu_key_code(const PlainMenu& menu);

// 1 while a view command was started from the Zoom/Depth/View Control menu.
extern std::int32_t view_command_state;

// Sets the words `row` hands over for `item`. Touches CMDSTA, CONWRK.
// Returns the link to enter, or KEEP when the row names a group instead.
std::int32_t apply_menu_row(const MenuRow& row, std::int32_t item);
