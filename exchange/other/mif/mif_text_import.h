// The MIF text import: the text lines and point lists of a MIF file (as the
// MIF writer writes them) back as notes and 2-D strings, y turned about an
// 11-inch page.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "output/import/imported_entity.h"

// The most points of one imported 2-D string (its reals fill an entity).
inline constexpr std::size_t MIF_STRING_POINTS_MOST = 508;

// The entities of a file's lines, each taken as its first 100 characters:
// runs of "<Point x y>" lines become connected 2-D strings of at most 508
// points, "<String" lines notes of at most 20 characters at the last
// "<TLOrigin", with the "<TLAlignment", "<Angle" and "<FSize" before them.
// A number that cannot be read leaves its value as it was (a point that
// cannot be read is left out). `deg_to_rad` turns whole degrees into
// radians. Attributes are left at their defaults. Touches no shared words.
std::vector<ImportedEntity> mif_text_entities(std::span<const std::string> lines, float deg_to_rad);

// import_mif_text: reads the file `name` (its first 100 characters) on unit
// 11 and makes its notes and strings with the current attributes; a file
// that cannot be opened makes nothing. Returns the count made. Reads
// CMDSTA.deg_to_rad, ADCOM.current_pen, ADCOM.current_level, SYSMOD.weight,
// SYSMOD.area_fill, CMDSTA.line_font.
std::int32_t import_mif_text(const std::string& name);
