// The answers the conic command accepts for a parameter range, in degrees.
#pragma once

#include <cstdint>

// An ellipse's range: the end not before the start, the start not negative
// and the end above 0.
[[nodiscard]] bool ellipse_range_ok(float start, float end);

// A hyperbola's range: the end after the start; a start within 271 degrees
// of 0 keeps the whole range within 0 to 89 degrees, a larger start keeps the
// end within 449 degrees, so that the range never reaches 90 or 270 degrees.
[[nodiscard]] bool hyperbola_range_ok(float start, float end);

// A new range for a stored conic of `kind` (Modify Angles): as the ellipse's
// rule, and the hyperbola's too for a hyperbola; an end more than a turn
// after the start is cut to one turn.
[[nodiscard]] bool modified_range_ok(std::int32_t kind, float start, float& end);
