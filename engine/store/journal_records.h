// Layout knowledge the edit journal shares between its writer and its
// replay: where an entity's integer data lists other entities.
#pragma once

#include <cstdint>
#include <vector>

// Written for a member that is not a live entity: no entity has it.
inline constexpr std::int32_t NO_SEQUENCE = 1 << 24;

// Positions (from 0) of the integer words that hold member ids, for the
// types whose journal records name members by sequence number: 6, 10, 15
// and 39 (count in word 0, members after it), 22 (the node-point entity in
// word 0 and the members after the count at word a + b + 7) and 16 (the id
// list at its end). Positions outside the data are left out.
std::vector<std::size_t> member_word_positions(std::int32_t type, const std::vector<std::int32_t>& ints);

// The position of the count word of a surface's subordinate entities
// (types 18-27), or -1 when the data are too short or the type has none.
std::int32_t subordinate_count_word(std::int32_t type, const std::vector<std::int32_t>& ints);

// The position of the count word of a type-16 entity's id list, or -1.
std::int32_t id_list_count_word(const std::vector<std::int32_t>& ints);
