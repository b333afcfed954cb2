// Menu files: "menus.310/" + key digits + ".mnu" in the home folder replace
// the built-in title and options of a menu on its first use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prompt/prompt_record.h"

// menu_key = a + 32 b + 1024 c + 32768 d, each number 0-31.
std::int32_t menu_key(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
// a as two digits, then b, c and d the same way, each only when not 0:
// (0, 2) "0002", (6, 0) "06", (1, 1, 5) "010105".
std::string menu_key_digits(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

// Fills the caller's title record and option list from the menu file of key
// (a, b, c, d): line 1 the title, then one option per line, each its first
// 34 characters without trailing blanks; at most the list's count of options
// is read and a file with fewer lowers the count. Without a file the built-in
// texts stay. The title and list must be static buffers: a menu is read once
// per key and pair of buffers.
void load_menu_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                    OptionListRef list);

// The title record and option list of menu (a, b, c, d) made from these
// texts, kept for the run: load_menu_file knows the buffers it filled by
// their place, so a menu asked from texts of the moment needs buffers of its
// own to show its menu file's texts every time it is asked.
struct KeptMenu {
  Prompt36 title;
  OptionList<600> options;
};
KeptMenu& kept_menu(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::string_view title,
                    std::int32_t count, std::string_view options);

// load_menu_file, then ig02 of the same title and list: a menu asked with
// the texts of its menu file.
void ask_menu_with_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, PromptRef title,
                        OptionListRef list);

// Forgets which menus were loaded (a new run).
void reset_menu_cache();

// The menu-group names, entry k (1-19) at index k - 1: a length and 32
// characters. Entries 1-18 are built at start-up; loading a menu whose key
// is 1 to 19 stores its title in its entry.
extern PromptText<32> menu_group_names[19];
void build_menu_group_names();
