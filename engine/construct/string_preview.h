// The preview of the string being built, drawn again after a redraw.
#pragma once

#include <cstdint>

// preview_string_segments: draws the unfinished string of the construction
// work area in exclusive-or; the result is nonzero when it drew one.
std::int32_t preview_string_segments();
