// The composite surface's decisions that touch no shared words: the edge a
// member is stored with, its direction code, and the corners of an edge.
#pragma once

#include <array>
#include <cstdint>

// The edge code stored for a member whose indicated position fell at (u, v)
// of its unit square: the edge opposite the nearest one (1 u = 0, 2 v = 0,
// 3 u = 1, 4 v = 1; a tie keeps the earlier nearest edge).
std::int32_t composite_stored_edge(float u, float v);

// The direction code of a member with `stored_edge`: 2 for an odd edge and
// 1 for an even one, plus 2 when its free parameter starts at 1 (the far
// end of the edge lies nearer the previous member).
std::int32_t composite_direction(std::int32_t stored_edge, bool from_far_end);

// The (u, v) on `edge` of the unit square where its free parameter is `free`.
std::array<float, 2> edge_corner(std::int32_t edge, float free);
