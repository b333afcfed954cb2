// The quick redraw of the views from the display-list file, which the
// dynamic view command calls after each change of the mapping.
#pragma once

#include <cstdint>

// replay_display_list: redraws the graphics area from the display-list file
// through VIEWST.world_to_pixel. `valid` belongs to the caller: 0 when the
// file is new or has changed; the replay sets it to 1.
void replay_display_list(std::int32_t& valid);
