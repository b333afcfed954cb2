// The rules of the duplicate scan, free of shared words so that they are
// tested alone; delete_duplicates (delete_command.h) runs them on the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The header fields of an entity that the scan looks at.
struct DuplicateHeader {
  std::int32_t type = 0;  // entity type
  std::int32_t subtype = 0;  // entity subtype
  std::int32_t view = 0;  // view of definition
  std::int32_t weight = 0;  // line weight
  std::int32_t colour = 0;  // colour number
  std::int32_t level = 0;  // level
  std::int32_t area_fill = 0;  // area fill (arcs and 2-D strings)
  std::int32_t line_font = 0;  // line font
  std::int32_t nesting = 0;  // group-nesting count
  std::int32_t seq_word = 0;  // sequence-table word (nonzero protects the entity)
  bool sub_entity = false;  // header flag 22
};

// An entity as the scan compares it: its header and the data compared (its
// own, or for the types with sub-entities the first sub-entity's).
struct DuplicateSignature {
  std::int32_t id = 0;  // entity id
  DuplicateHeader header;  // its header fields
  std::vector<std::int32_t> ints;  // integer data compared
  std::vector<float> reals;  // real data compared
};

// Whether an entity takes part: not a sub-entity, not in a group, not
// protected, not a group or composite curve, not of an untouchable type.
bool takes_part_in_duplicate_scan(const DuplicateHeader& h);

// For the types with sub-entities, the integer word (from 0) holding the id
// of the sub-entity whose data is compared; -1 when the entity's own data
// are compared, -2 when the word lies outside the data.
std::int32_t compared_sub_entity_word(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints);

// Whether b repeats a exactly: type, subtype, view, weight, colour and level;
// area fill for types 3 and 8; line font for the types that carry one; the
// same counts and words of data, reals compared as 32-bit values.
bool same_entity(const DuplicateSignature& a, const DuplicateSignature& b);

// The positions (in `entities`, oldest first) of the entities that repeat an
// older one; the oldest of every set stays.
std::vector<std::size_t> find_duplicates(const std::vector<DuplicateSignature>& entities);

// The percentage to show when the fraction of references done is `fraction`,
// or 0; `next_threshold` (0-9) moves past the thresholds reached.
std::int32_t duplicate_scan_percent(float fraction, std::int32_t& next_threshold);
