// Composite curves (type 6): one curve made of member curves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The most members a composite takes: n + 1 integer and n + 2 real words.
inline constexpr std::int32_t COMPOSITE_MOST_MEMBERS = 510;
// The most composites and groups a curve can belong to: the header's 5-bit
// nesting count.
inline constexpr std::int32_t COMPOSITE_MOST_NESTING = 31;

// The real words of a composite whose members have `spans`: 0, the total,
// then the running sum at the end of each member. Touches no shared words.
std::vector<float> composite_curve_reals(std::span<const float> spans);

// Builds a composite curve from the request in CONWRK (the member count in
// int_params[0] and the member ids, negative for a reversed member, after
// it): each member's span is its real word 1 less its real word 0, its
// nesting count is raised by one, and the composite (type 6, subtype 0) is
// stored; the new curve is ENTHDR.adcom_last_entity.
// Nothing is stored (and no member changed) for a count outside 1 to 510, a
// member that is not in the drawing, or one whose nesting count is at 31.
// Reads CONWRK.int_params; writes ENTHDR and what eu11 writes.
void store_composite_curve();
