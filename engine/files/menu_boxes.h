// The menu-box file: the panel of 18 boxes beside the graphics in display
// mode 9, up to five sets of them, each box a caption of one or two short
// lines and the keystrokes a pick on it replays.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// One box: 13 words.
struct MenuBoxRecord {
  std::int32_t keystroke_count;  // 0-20
  char keystrokes[20];  // as typed: "|F" is Ctrl-F
  std::int32_t first_line_length;  // 0-9
  std::int32_t second_line_length;  // 0-9
  char caption[20];  // first line from character 1, second from character 10, blank elsewhere
};
static_assert(sizeof(MenuBoxRecord) == 13 * 4);

inline constexpr std::int32_t MENU_BOXES_PER_SET = 18;
inline constexpr std::int32_t MENU_BOX_SETS = 5;
inline constexpr std::int32_t MENU_BOX_COUNT = MENU_BOXES_PER_SET * MENU_BOX_SETS;

// Box k of the file is record k (from 1): boxes 1-18 set 1, 19-36 set 2 ...
// Starts as sets 1 to 3 of the default file, sets 4 and 5 empty.
extern std::array<MenuBoxRecord, MENU_BOX_COUNT> menu_box_table;
// The set on the panel; starts as set 1.
extern std::array<MenuBoxRecord, MENU_BOXES_PER_SET> working_menu_boxes;

// The start values of both tables.
void reset_menu_box_tables();

// Puts set `set` (1 to MBOXES.set_count, brought into range) on the panel:
// working_menu_boxes, MBOXES.current_set and the keystrokes the input wait
// plays for a clicked box (key_strings.menu_box_keys).
void show_menu_box_set(std::int32_t set);

// Finds the menu-box file (the user's own in the home folder, then the
// installation's) on unit 8 and reads it into menu_box_table,
// working_menu_boxes and MBOXES.set_count; without any, creates the user's
// own with the default content and keeps the start values. Closes unit 8.
// Reads engine_startup's folders and user name, ICNTL.file_name_style.
void load_menu_boxes();

// Writes the default menu-box file to unit 8, which the caller has opened.
// Returns 0, or the status of the first write that failed (none follow it).
[[nodiscard]] int write_menu_boxes();

// The name of the user's own menu-box file in the home folder.
std::string_view menu_box_base_name();
