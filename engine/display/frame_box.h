// The bevelled frame of a screen panel.
#pragma once

#include <cstdint>

// box holds the corners P1-P4 (x, y pairs, engine pixels, counter-clockwise
// from the lower left), inset the band width; state 1 raised, others sunken.
void draw_frame_box(std::int32_t state, const std::int32_t* box, std::int32_t inset);
