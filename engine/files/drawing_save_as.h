// The drawing-file operations of link 28 (save as, delete, release, folders,
// the IGES hand-over): the words they keep between questions and the rules
// that touch no shared words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Words kept between the questions of link 28.
struct SaveAsWords {
  char new_name[28];  // the save-as name, blank padded
  std::int32_t new_sheet = 0;  // its sheet
  std::int32_t name_too_long = 0;  // 1: the last name with its sheet was too long
  std::int32_t folder_asked_directly = 0;  // 1: the folder question was not entered after a listing
  std::int32_t iges_direction = 0;  // 1 create, 2 read
};
extern SaveAsWords save_as_words;

// What link 28 hands to the IGES translator.
struct IgesHandover {
  std::string file_name;  // the IGES file
  std::int32_t input_stream = -1;  // descriptor of the file being read (-1 none)
  std::int32_t unit = 0;  // 12 while the file being written is open on unit 12
  std::string parameter_file;  // companions of a read with vendor code 9
  std::string entity_file;
  std::int32_t entity_file_state = 0;  // 1 opened or none there, 0 one there that could not be opened
};
extern IgesHandover iges_handover;

// The IGES vendor code of option n (1-14) of the "Vendor Code" menu.
std::int32_t iges_vendor_code(std::int32_t option);

// An IGES file name as typed: ".igs" is added unless the name has at least
// 5 characters and ends in ".igs" or ".IGS".
std::string iges_file_name(std::string_view typed);

// The companion files of an IGES read with vendor code 9, from a name that
// ends in ".igs": the parameter file (".igs.ptc", or ".ptc" with a file-name
// style other than 0) and the entity file (".igs.pes").
std::string iges_parameter_file(std::string_view iges_name, std::int32_t file_name_style);
std::string iges_entity_file(std::string_view iges_name);

// Whether the drawing names come from the file choosers: in dialog mode or
// after -w, never without a display. Reads ICNTL.
bool names_from_choosers();
// Whether the open drawing has no name yet: a new drawing of the dialog
// style, whose name word the retrieve left 0, or one the title-block add-on
// started without a name (all blanks). Reads VIEWST.
bool drawing_has_no_name();

// Names a drawing that has no name yet as a new drawing is named: with the
// save-as chooser (dialog mode or -w, with a display), otherwise with the
// question "Key In Drawing Name" (sheet 0; a name whose drawing file exists
// is asked again). True once the name, sheet and folder are the drawing's
// (its file name, name record and title too); false after Cancel, back or
// an empty answer. Reads and writes VIEWST, the drawing's file-name words
// and save_as_words.
bool name_unnamed_drawing();

// Whether a save-as name is refused: exactly "LIST" or "list".
bool save_as_name_refused(std::string_view name28);

// The folder shown while the folder question is open: a text longer than
// `line` characters has its characters 32 to 34 made "...".
std::string shown_folder(std::string_view folder, std::size_t line);

// Edits of the identification name (at most 32 characters). Each touches
// only the first occurrence of the text it looks for and gives nothing when
// the text is not in the name (or is empty, where a text is needed). Touch no
// shared words.
std::optional<std::string> identity_replace(std::string_view name, std::string_view found, std::string_view with);
std::optional<std::string> identity_delete(std::string_view name, std::string_view found);
// An empty `before` inserts at the beginning.
std::optional<std::string> identity_insert(std::string_view name, std::string_view before, std::string_view text);

// The identification name a save as with long drawing names writes: the
// 28-character drawing name, then the sheet's digits in four blanks from
// the left; its length is the name's without trailing blanks. Touches no
// shared words.
std::string identity_for_save_as(std::string_view name28, std::int32_t sheet);
