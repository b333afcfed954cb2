// The IGES converter of copious data (106): planar paths into 2-D strings
// or lines, point lists into point records and 3-D strings, centerlines
// into lines in the centre-line font and section lines into crosshatching.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Point records of `per` reals a point, at most `per_record` points each,
// listed by 3-D strings (subtype 4) of at most STRING3D_MAX_RECORDS records:
// a longer list starts another string, so that every point is followed.
// `points` holds the points one after another. Each string gets the loaded
// entry's header rules; every string but the last is recorded in the
// iges_entity_map. Returns the strings made. Writes the drawing and ENTHDR.
// `kind` gives the record and string subtypes, and whether each record's
// third integer chains it (2 when another follows, 1 for the last) or is 0.
struct IgesPointStringKind {
  std::int32_t record_subtype = 0;
  std::int32_t string_subtype = 4;
  bool chained = true;
};
std::vector<std::int32_t> make_iges_point_strings(const std::vector<float>& points, std::int32_t per,
                                                  std::int32_t per_record, const IgesPointStringKind& kind = {});

// A new entity of these words (eu11); its id, 0 when none was made.
std::int32_t create_iges_entity(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                                std::span<const float> reals);

// Writes "DE nnnnnnnn TYPE nnnn: COUNT nnnnnnnn BEYOND THE PARAMETER DATA,
// ENTITY SKIPPED" for the loaded entry and the count `n` it read.
void write_iges_count_beyond_data(std::int32_t n);

// convert_iges_106: the loaded copious data entry. `status` gets 0, the
// reader's error or the placement's status.
void convert_iges_106(std::int32_t& status);

// convert_iges_230: the loaded sectioned area. A boundary already made from
// a circle or closed planar curve is marked filled; a boundary and islands
// of planar paths become a filled crosshatch. `status` gets 0, the reader's
// error or the placement's status.
void convert_iges_230(std::int32_t& status);
