// The Interleaf document reader: the text items and vectors of a document
// (as the Interleaf output writes them) back as notes and lines, y mirrored
// about the 11-inch page height. The output command reads instead of writing
// while a marker file "zqvtest" is in the current folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/import/imported_entity.h"

// The entities of a document's records, each cut or padded to 100
// characters: a record holding "t14" is a text item (a general note of 20
// characters), one holding "v7" a vector (a line); other records are passed
// over. Reading stops at the first record whose numbers cannot be read.
// Attributes are left at their defaults. Touches no shared words.
std::vector<ImportedEntity> interleaf_document_entities(std::string_view document);

// Reads the file `name` and makes its notes and lines with the current
// attributes; a file that cannot be opened makes nothing. Returns the count
// made. Reads ADCOM.current_pen, ADCOM.current_level, SYSMOD.weight,
// SYSMOD.area_fill, CMDSTA.line_font.
std::int32_t import_interleaf_file(const std::string& name);
