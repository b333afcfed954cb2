// Entity duplication: the rules dupl copies an entity by, kept free of
// shared words so that they are tested alone. dupl itself is declared in
// select_commands.h.
#pragma once

#include <cstdint>
#include <span>

// The type, subtype and data counts an entity's copy is stored with.
struct CopyShape {
  std::int32_t subtype = 0;  // subtype of the copy
  std::int32_t int_count = 0;  // integer words of the copy
  std::int32_t real_count = 0;  // real words of the copy
};

// The shape of the copy of an entity of `type` and `subtype` whose header
// gives the counts: points, lines, arcs, conics, type 7 and 2-D strings have
// fixed counts (and the first four subtype 1), the others keep theirs.
// Touches no shared words.
CopyShape copy_shape(std::int32_t type, std::int32_t subtype, std::int32_t int_count, std::int32_t real_count);

// Where an entity keeps the ids of its sub-entities.
enum SubEntityKind : std::int32_t {
  NO_SUB_ENTITIES = 0,
  SPLINE_PAIR = 1,  // integer words 1 and 2 hold two ids (3-D splines but subtype 2)
  COUNTED_LIST = 2,  // a count at count_word, the ids after it
};
struct SubEntityList {
  SubEntityKind kind = NO_SUB_ENTITIES;
  std::int32_t count_word = 0;  // integer word of the count (COUNTED_LIST)
};
// The sub-entity list of an entity of `type` and `subtype`. Touches no
// shared words.
SubEntityList sub_entity_list(std::int32_t type, std::int32_t subtype);

// The integer word of a property entity that holds the number of ids of the
// entities carrying the property (the ids follow it), or -1 when the words
// given do not hold a whole id list. Touches no shared words.
std::int32_t property_id_count_word(std::span<const std::int32_t> ints);

// The largest group-nesting count a header holds.
inline constexpr std::int32_t MAX_GROUP_NESTING = 7;
// Property entities with this many integer words or more take no more ids.
inline constexpr std::int32_t PROPERTY_FULL_WORDS = 511;
