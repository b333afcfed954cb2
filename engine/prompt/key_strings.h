// The key strings that the input wait plays as keys after key 131: the key
// definitions of the function keys and the keystrokes of the menu boxes.
#pragma once

#include <cstdint>

// A key definition: a count, then 20 characters.
struct KeyDefinitionRecord {
  std::int32_t count;  // characters used (0 undefined)
  char text[20];  // blank-padded
};
static_assert(sizeof(KeyDefinitionRecord) == 24);

// A menu box's keystrokes: a count, then 48 characters.
struct MenuBoxKeysRecord {
  std::int32_t count;  // characters used
  char text[48];  // blank-padded
};
static_assert(sizeof(MenuBoxKeysRecord) == 52);

inline constexpr std::int32_t KEY_DEFINITION_COUNT = 47;  // codes 0x7F2A-0x7F58
inline constexpr std::int32_t MENU_BOX_KEYS_COUNT = 18;  // one page of boxes

struct KeyStrings {
  std::int32_t function_key_played;  // entry of key_definitions to play, 1-based; 0 none (consulted first)
  std::int32_t menu_box_clicked;  // entry of menu_box_keys to play, 1-based; 0 none
  KeyDefinitionRecord key_definitions[KEY_DEFINITION_COUNT];  // by function-key code - 0x7F29
  MenuBoxKeysRecord menu_box_keys[MENU_BOX_KEYS_COUNT];  // the menu-box page shown
};

extern KeyStrings key_strings;
