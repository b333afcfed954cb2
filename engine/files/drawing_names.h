// Drawing names and drawing file names: the 28-character name and sheet of a
// drawing, the file name they give, and the open drawing's file-name field.
//
// File names are built as whole texts and only then checked against the
// field they go into, so a long folder, name or sheet never runs past a
// field nor leaves a shorter text that names some other file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::int32_t DRAWING_NAME_CHARS = 28;
inline constexpr std::int32_t DRAWING_FILE_NAME_CHARS = 40;  // the field, its NUL included

// DRAWING_FILE_NAME: the open drawing's file name as the front end forms it
// (folder part, name, "_" and the sheet unless 0, ".dwg"), then a NUL.
extern char DRAWING_FILE_NAME[DRAWING_FILE_NAME_CHARS];

// The file name of a drawing: `folder` as given, the name field without its
// trailing blanks and with its other blanks made '_', "_" and the sheet in
// decimal when it is above 0, then ".dwg" (bracket plate, sheet 2:
// bracket_plate_2.dwg). The name field is read up to its first NUL.
std::string drawing_file_name(std::string_view folder, std::string_view name_field, std::int32_t sheet);

// Puts a file name into DRAWING_FILE_NAME with its NUL. A name that does not
// fit leaves the field empty and gives false.
[[nodiscard]] bool store_drawing_file_name(std::string_view file_name);
void clear_drawing_file_name();
// The text of DRAWING_FILE_NAME up to its NUL.
std::string_view drawing_file_name_text();

// A drawing's name and sheet as a file name gives them.
struct NameAndSheet {
  char name[DRAWING_NAME_CHARS];  // blank padded
  std::int32_t sheet;
};
// Takes a file name "name_sheet.dwg" apart: when a '_' is followed by one or
// more characters before the last four and they are all digits (at most 9),
// they are the sheet and the name is what stands before that '_'; otherwise
// the sheet is 0 and the name is the file name less its last four
// characters. Every '_' of the name becomes a blank; the name is cut to 28.
NameAndSheet name_and_sheet_from_file_name(std::string_view file_name);

// The text of a blank-padded field without its trailing blanks (and without
// anything from a NUL on).
std::string_view trimmed_field(std::string_view field);
