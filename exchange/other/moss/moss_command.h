// The MOSS interface command (link 26): its operations, the name rule that
// touches no shared words, and the MOSS graphics reader it hands a file to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The operations of the command's menu.
enum MossOperation : std::int32_t {
  MOSS_WRITE_GENIO = 1,  // "Create A MOSS GENIO File"
  MOSS_READ_PICARD = 2,  // "Read A MOSS Picard File"
  MOSS_READ_GENIO = 3,  // "Read A MOSS GENIO File"
  MOSS_READ_GRAPHICS = 4,  // "Read A MOSS Graphics File"
};

// The most characters of a keyed MOSS file name.
inline constexpr std::size_t MOSS_NAME_MOST = 96;

// The file a keyed or listed name opens under `operation`: nothing when the
// name has more than 96 characters; control characters become '_'; the
// operation's suffix (".gio", ".mos" or ".mgf") is added unless the name
// has more than four characters and ends in a suffix the operation keeps
// (lower or upper case): ".gio" for every operation, ".mgf" for reading
// Picard or graphics files, ".mos" for reading Picard files. Touches no
// shared words.
std::optional<std::string> moss_file_name(std::string_view typed, std::int32_t operation);

// read_moss_graphics_file: reads the MOSS graphics file open on the MOSS
// unit, of `lines` lines (for the progress), into the drawing.
void read_moss_graphics_file(std::int32_t lines);
