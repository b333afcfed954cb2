// The GENIO file reader: the string records of a GENIO file, in the layout
// its FORMAT and ORDR records declare, as lines, 2-D strings and 3-D
// strings of point records in the current drawing. The records are read by
// read_genio_records, which touches no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "output/import/imported_entity.h"
#include "platform/units/units.h"

// The most fields a record holds.
inline constexpr std::int32_t GENIO_FIELDS = 20;

// One record split into its code and numbered fields.
struct GenioRecord {
  std::int32_t code = 0;  // columns 1-3; 0 when they hold no integer
  std::array<float, GENIO_FIELDS> fields{};  // fields[k - 1] is field k
  std::int32_t counter = 0;  // the field counter after the last field
};

// parse_genio_record: columns 1-80 of `record`. The fields begin in column 5
// after a comma in column 4 (else in column 4) and are separated by commas;
// each takes the next number of the counter, "k=value" field k (the counter
// rising to k), the counter counting every field. A value that is no number
// leaves its field 0; a field number outside 1-20, or that is no number of
// at most two digits, puts its value nowhere. Touches no shared words.
GenioRecord parse_genio_record(std::string_view record);

// Reads GENIO records from `next` until a "999" record or the end (or a read
// error) and gives each entity made to `make`, with the attributes of
// `like`: a 2-D string of 2 points as a line, of more as 2-D strings of at
// most 508 points; a 3-D string of 2 points as a line, of more as point
// records of at most 341 points (each after the first starting with the
// last point of the one before) and a 3-D string listing them (at most 510;
// a longer string goes on in another 3-D string). A string whose layout
// needs more than 20 values a line, less than one point or one value, or a
// position past the 20th value, is passed over, and so is a point whose
// origin takes it past the largest reals. Touches no shared words.
void read_genio_records(const units::RecordSource& next, const ImportedEntitySink& make, const ImportedEntity& like);

// read_genio_file: the file open on the MOSS unit, of `lines` lines (for the
// progress), read into the drawing on level 0; the unit is closed and the
// current level put back. Reads ADCOM.current_pen, SYSMOD.weight,
// CMDSTA.line_font, SYSMOD.area_fill. Writes the message and question lines.
void read_genio_file(std::int32_t lines);
