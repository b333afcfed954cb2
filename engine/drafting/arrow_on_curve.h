// "Arrow On Curve": an arrowhead stored as a closed four-point 2-D string
// at the end of a picked curve nearer the pick.
#pragma once

#include <array>

// The head's four points (x, y pairs): the tip, the two barbs and the tip
// again. `u` is the unit tangent at the tip, `size` the arrow length (the
// head is a third as wide), `v` +1 at the curve's start and -1 at its end,
// so that the barbs lie on the curve's side. Touches no shared words.
std::array<float, 8> arrow_head_points(const float (&tip)[2], const float (&u)[2], float size, float v);
