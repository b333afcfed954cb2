// File-kind listings: the page of candidate files (or folders) that a file
// question shows when it is answered with an empty name, each line a pick
// line that answers the question; and the clean-up of keyed file names.
//
// The listing comes from a scan of the folder (list_directory_to_file), so
// nothing of a name or pattern ever reaches a shell.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Where a kind's files are listed.
enum class ListingFolder {
  current,  // the current folder
  home,  // HOME_FOLDER
  patterns,  // PATTERNS_FOLDER
  macros,  // MACRO_FOLDER
  folder_list,  // the lines of "dwg_dir" in ZIVADUZ_FOLDER, else the folders of the current folder
};

// What of a listed name (cut to 28 characters first) goes into its cell.
enum class CellRule {
  less_extension,  // without its last 4 characters
  whole,  // as it stands
  less_first_four,  // without its first 4 characters
  less_last_three,  // without its last 3 characters
};

struct ListingKind {
  std::int32_t kind;
  const char* heading;  // nullptr: the heading shown last stays
  const char* pattern;  // nullptr for the folder list
  const char* second_pattern;  // appended to the same listing, or nullptr
  bool folders;  // folders with their details instead of files
  ListingFolder folder;
  std::int32_t code;  // left in SYSMOD.list_kind
  CellRule cell;
};

// The row of a listing kind (1-50); nullptr for numbers that name none.
const ListingKind* find_listing_kind(std::int32_t kind);

// What goes into the cell of a listed name under a kind's rule.
std::string cell_name_for(CellRule rule, std::string_view name);

// The name of a listing line in the detailed form: from column 38 on.
std::string_view listing_line_name(std::string_view line);

// list_files_of_kind, file listing: lists the files of `kind` (1-50, table
// above) page by page on the graphics area, each shown line a pick cell, and
// returns. The current folder is the same after the call as before.
// Reads VIEWST, the prompt layout, CMDSTA.display_mode, engine_startup's
// folders. Writes SYSMOD.list_kind (the kind's code), SYSMOD.screen_overlay,
// IBCOM (pick cells), CMDSTA.option_word (76 when the listing ran to its
// end). A kind that names no listing does nothing.
void list_files_of_kind(std::int32_t& kind);
// The listing a name question shows for an empty answer: the view kept
// first (the listing covers it), CMDSTA.step set to `picked_step`, where a
// name picked in the listing comes back, then the files of `kind` listed.
void list_files_for_pick(std::int32_t picked_step, std::int32_t kind);

// replace_control_chars, clean file name: each of the first `count` bytes
// whose value taken as a signed character is below 32 (bytes 0-31 and
// 128-255) becomes '_'. Never past the text. Returns count.
std::int32_t replace_control_chars(std::span<char> text, std::int32_t& count);

// How a keyed file name was answered: a name, the back key, or Enter or
// the done key with nothing typed (an empty done answer lists first, see
// below).
enum class KeyedName { NAMED, BACK, EMPTY };
// `prompt` ("Key In File Name") answered with at most `most` characters
// into `name`; a done answer with nothing typed lists the files of `kind`
// and asks again. Reads CMDSTA.key_status, CMDSTA.reply.
KeyedName key_in_file_name(std::string_view prompt, std::int32_t kind, std::int32_t most, std::string& name);
