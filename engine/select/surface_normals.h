// "Surface Normals": how a surface's data is rewritten to reverse its
// normal, and the arrow that shows the normal on the screen. The decisions
// here touch no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Reverses the normal of a surface of `type` in its real data: a plane or
// ruled surface swaps the parameter ranges of its two curves (words 4 and 5,
// 6 and 7); a free-form or composite surface keeps its data; every other
// surface negates its axis direction (words 4-6).
void reverse_surface_reals(std::int32_t type, std::vector<float>& reals);

// The arrow from pixel p towards q: 48 pixels long with a head from three
// quarters of the way: points p, tip, head side, other head side, tip.
struct NormalArrow {
  std::array<std::int32_t, 5> x{}, y{};
};
NormalArrow normal_arrow(const std::int32_t p[2], const std::int32_t q[2]);
