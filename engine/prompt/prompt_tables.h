// The prompt and hint tables, the menus and captions read at start-up, and
// the files "menus/" + key digits + ".msg", ".inp" and "menus/banner" in the
// home folder that replace their built-in texts.
#pragma once

#include <cstdint>
#include <span>

#include "engine/prompt/form_labels.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_record.h"

// The prompt table (40-byte records) of key (a, b, c, d); empty when there
// is none.
std::span<Prompt36> prompt_table(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0);
// The nth hint table (60-byte records) of key (a, b, c, d); key 10 has two.
std::span<Hint56> hint_table(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0,
                             std::int32_t nth = 1);

// Read line i of the prompt file of the key into record i (its first 36 or
// 56 characters); records the file does not reach keep their built-in texts.
// Then every record's count becomes the length of its text: the last
// non-blank among the first 35 characters, at most 34, for prompts; among
// the first 55 for hints.
void read_prompt_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::span<Prompt36> table);
void read_hint_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::span<Hint56> table);
// Each line's first 10 characters become the next label of the table.
void read_label_file(std::int32_t a, std::span<FormLabel> table);
// The status-line captions from "menus/banner".
void read_banner_file();

// Start-up: every prompt and hint table, the start-up menus, the label files
// and the status-line file.
void load_prompt_tables();

// The status-line fields: x offset in eighths of the character width, the
// caption (32 characters, blank-padded) and its length plus 2. Fields 1-7
// form the first status line, 8-12 the second.
constexpr int STATUS_FIELDS = 12;
extern std::int32_t status_field_x[STATUS_FIELDS];
extern char status_field_captions[STATUS_FIELDS][32];
extern std::int32_t status_field_lengths[STATUS_FIELDS];

// The menus read at start-up into shared option lists.
constexpr std::size_t STARTUP_MENU_CHARS = 1056;
struct StartupMenu {
  Prompt36 title;
  OptionList<STARTUP_MENU_CHARS> options;
};
extern StartupMenu location_menu;  // (0, 4) position input
extern StartupMenu move_location_menu;  // (0, 5) position input with delta
extern StartupMenu colour_name_menu;  // (0, 6) colour names
extern StartupMenu line_font_menu;  // (5, 1) line fonts
extern StartupMenu text_origin_menu;  // (16, 1, 3) text origin mode
extern StartupMenu on_off_menu;  // (0, 9)
