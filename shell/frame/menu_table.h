// The frame's six menu sets, the keys of every keyed command id and the two
// accelerator tables, read from one table text when first used. No Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct MenuEntry {
  enum class Kind { item, popup, separator };
  Kind kind = Kind::item;
  std::string text;  // as shown, '\t' before the accelerator text
  std::int32_t id = 0;  // command id of an item
  bool grayed = false;  // the item starts greyed
  bool has_keys = false;  // the item posts keys (its id is keyed)
  std::string keys;  // the whole key sequence of an item, or a pop-up's leading keys
  std::vector<MenuEntry> children;  // a pop-up's items
};

struct MenuSetTable {
  std::string name;  // "VekwinMenu", "DraftingMenu", ...
  std::vector<MenuEntry> popups;  // the menu bar's pop-ups, left to right
};

struct Accelerator {
  std::string table;  // "ZOVOziAccel" or "ShadeAccel"
  std::string key;  // "Ctrl+C", "Shift+F1", ...
  std::int32_t id = 0;
};

struct MenuTable {
  std::vector<MenuSetTable> menus;
  std::vector<std::pair<std::int32_t, std::string>> command_keys;  // each keyed id once, in table order
  std::vector<Accelerator> accelerators;
  std::vector<std::string> errors;  // "line N: ..." for every line that could not be read
  const MenuSetTable* menu(std::string_view name) const;
  std::vector<Accelerator> accelerator_table(std::string_view name) const;
};

// Reads a table text (the format is described at the top of menu_table_text.cpp).
MenuTable parse_menu_table(std::string_view text);
// The frame's own table, read once.
const MenuTable& frame_menu_table();
// The text of the built-in table.
std::string_view frame_menu_table_text();
// The entry with command id `id` anywhere in `entries`, or null.
const MenuEntry* find_menu_item(const std::vector<MenuEntry>& entries, std::int32_t id);
