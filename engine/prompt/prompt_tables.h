// The prompt and hint tables, the menus and captions read at start-up, and
// the files "menus/" + key digits + ".msg", ".inp" and "menus/banner" in the
// home folder that replace their built-in texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/prompt/form_labels.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_record.h"

// The prompt table (40-byte records) of key (a, b, c, d); empty when there
// is none.
std::span<Prompt36> prompt_table(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0);
// The nth hint table (60-byte records) of key (a, b, c, d); key 10 has two.
std::span<Hint56> hint_table(std::int32_t a, std::int32_t b = 0, std::int32_t c = 0, std::int32_t d = 0,
                             std::int32_t nth = 1);

// The text of record k (from 1) of a table without its trailing blanks (as
// its count word gives it once the tables are loaded); empty when there is
// no such record.
std::string_view prompt_table_text(std::span<const Prompt36> table, std::size_t k);

// The tables whose records other parts read by number.
inline constexpr std::int32_t MODAL_TABLE = 4;  // key (0, 4): the status values, in StatusValue order
inline constexpr std::int32_t MESSAGE_TABLE = 7;  // key (0, 7): the numbered messages of 40-character records
inline constexpr std::int32_t DRAFTING_TABLE = 16;  // key (16): drafting questions and indicator texts
// The records of the modal table: the values the status lists and the
// status line show.
enum StatusValue : std::int32_t {
  STATUS_ON = 1,
  STATUS_OFF,
  STATUS_PROMPT,
  STATUS_ROUNDED,
  STATUS_SQUARE,
  STATUS_NOT_APPLICABLE,
  STATUS_NOT_APPLICABLE_FOR_GROUP,
  STATUS_YES,
  STATUS_NO,
};
std::string_view status_value_text(StatusValue v);
// Records of the drafting table that the dimension builders copy.
inline constexpr std::size_t DRAFTING_RADIUS_RECORD = 3;  // "R"
inline constexpr std::size_t DRAFTING_PLACES_RECORD = 4;  // "PLACES"
inline constexpr std::size_t DRAFTING_DIAMETER_RECORD = 6;  // "DIA"

// Records [first, first + count) of a table, counted from 0.
struct TableRecords {
  std::size_t first = 0;
  std::size_t count = 0;
};
// The records of numbered message n (1-40) in the message table when it is
// of the 40-character kind (34-40 share the records of 6); none otherwise.
TableRecords message_records(std::int32_t n);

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
