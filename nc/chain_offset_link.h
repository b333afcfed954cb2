// Link 53: the containment chain that the chain builders left in the chain
// area, offset by the tool radius towards the indicated side and written back
// for the containment definition. The decisions in helpers that touch no
// shared words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The most words link 53 reads and writes: 1,000 points.
inline constexpr std::int32_t CHAIN_OFFSET_MAX_WORDS = 2000;
// CONWRK word 93 (CONWRK.int_params[82]): the chain's point count.
inline constexpr std::size_t CHAIN_POINT_COUNT_PARAM = 82;

// Whether two stored points lie within `distance` of each other. The points
// are single precision: the test allows a few units in the last place of
// their coordinates, so that points keyed `distance` apart count as within
// it.
bool points_within(const float a[2], const float b[2], float distance);

// The side (0 left, 1 right of the chain's direction) whose offset of the
// first segment starts strictly nearer `indicated`: the segment offset by 0.5
// to each side, their start points compared. A tie gives 0, or 1 with
// `tie_to_right` (as the profile and pocket passes decide).
std::int32_t side_towards(std::span<const float> chain, const float indicated[2], bool tie_to_right = false);

// Each point within 0.001 of the last point kept dropped; the first point is
// always kept. An odd last word is dropped.
std::vector<float> drop_coincident_points(std::span<const float> chain);
