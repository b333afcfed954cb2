// Sequence-number identification and regeneration (link 79): the last
// number used, the numbers of picked entities, entities found by number or
// range and written on the screen beside them, and points, lines and arcs
// rebuilt from their stored construction parameters.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The numbers walked at once: a range is gathered in blocks of this many.
inline constexpr std::int32_t SEQUENCE_BLOCK = 190;

// The blocks (low, high) of the range between the two keyed numbers, in
// either order. Touches no shared words.
std::vector<std::pair<std::int32_t, std::int32_t>> sequence_blocks(std::int32_t n1, std::int32_t n2);

// The construction link that rebuilds a point (type 1), line (2) or arc (3)
// of `subtype`; 0 for subtypes 0 and 1, subtypes without an engine and every
// other type. Touches no shared words.
std::int32_t rebuild_link(std::int32_t type, std::int32_t subtype);

// Whether the numbers of entities of `type` are written when identifying:
// not for point records, groups, properties, attributes (14-17), tools (49)
// or types 51-60. Touches no shared words.
bool sequence_number_shown(std::int32_t type);

// Where a number of `digits` digits is written beside the marker pixel:
// two pixels left per digit and seven up. Touches no shared words.
std::pair<std::int32_t, std::int32_t> sequence_label_pixel(std::int32_t marker_x, std::int32_t marker_y,
                                                           std::int32_t digits);
