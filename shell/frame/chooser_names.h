// What the file choosers make of a chosen path: the drawing name and sheet,
// the forced extension, the translator command of an Import or Export pick.
// Plain C++, no Qt, no shared words.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The chooser that reads a drawing name, for its sheet limit.
enum class DrawingChooser { OPEN, SAVE_AS, DELETE };

// A drawing name split from a chosen file name without extension.
struct DrawingPick {
  std::string name;  // without folder, extension and sheet suffix
  std::optional<std::int32_t> sheet;  // none: the sheet word keeps its value
};

// Splits a trailing "_<digits>" sheet off `stem` (a file name without folder
// and extension). Open takes sheets up to 999, Save As up to four digits,
// Delete any; a sheet that does not fit gives sheet 0 and the whole name. A
// name of digits only keeps its sheet word; a name ending in "_" loses it and
// gets sheet 0.
DrawingPick split_drawing_sheet(std::string_view stem, DrawingChooser chooser);

// The chosen path with its extension made "dwg": "name." gets "dwg", a name
// without extension ".dwg", any other extension is replaced.
std::string with_drawing_extension(std::string_view path);

// The file-name part of `path` (after its last '/').
std::string_view file_part(std::string_view path);
// The folder part of `path`, without its last '/'; empty when there is none.
std::string_view folder_part(std::string_view path);
// The file-name part of `path` without its extension (the part from the
// last '.').
std::string_view base_name(std::string_view path);

// One file kind of the Import or Export chooser.
struct TranslatorFilter {
  const char* description;  // "DXF Files (*.dxf)"
  const char* extension;  // "dxf"
  std::int32_t command;  // the frame command that runs it
  const char* other_extension = nullptr;  // a second extension of the kind ("hgl"), or none
};
// The Import kinds: the seven of the plot, bulk-data, CGM, DXF, Gerber,
// IGES and point-line files first (a kept filter index keeps its kind),
// then every other import the Plot/Input/Output menu offers.
std::span<const TranslatorFilter> import_filters();
std::span<const TranslatorFilter> export_filters();

// Frame commands of the imports whose menu items no keyed command reaches,
// past the keyed range; the frame posts their keys.
enum ImportCommand : std::int32_t {
  CMD_IMPORT_STL = 0x4240,
  CMD_IMPORT_PICARD = 0x4241,
  CMD_IMPORT_GENIO = 0x4242,
  CMD_IMPORT_MOSS_GRAPHICS = 0x4243,
};
// The keys an import command posts (Ctrl-F, then the menu options to its
// item); empty for any other id.
std::string_view import_command_keys(std::int32_t command);

// The command of a chosen `path` under filter `filter_index` (from 1) of
// `filters`: the first filter whose extension the path's extension is (any
// case) wins; otherwise the chosen filter's command, and "." and its
// extension are appended to `path`. 0 when the filter index is out of range
// and no extension matches.
std::int32_t translator_command(std::span<const TranslatorFilter> filters, std::int32_t filter_index,
                                std::string& path);
