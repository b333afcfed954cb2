// Drawing one entity at once in every view (gru12a, declared in
// screen_layer.h), the drawing menu's zeroing of every entity's depth, and
// the display hook.
#pragma once

#include <cstdint>

#include "engine/display/display_passes.h"

// The line style the highlight passes set on the graphics device (0 solid,
// 2 dotted); gru12a puts it back to 0 when it ends.
extern std::int32_t line_style_word;

// The stroke routine gru12a gives an entity type: the per-type routines of
// types 1-5, 8-13, 32-36, 39-43 and 45, the surface display of 18-27 and 29,
// the text display of 37, the drafting display of 38 and the tool paths of
// 46; nullptr for the others. Touches no shared words.
StrokeRoutine entity_stroke_routine(std::int32_t type);

// The depth words of an entity type's real data, as offsets from its first
// real word (none for types that are only journalled). Touches no shared
// words.
struct DepthWords {
  std::int32_t count = 0;
  std::int32_t offset[2] = {};
};
DepthWords entity_depth_words(std::int32_t type);
// Whether zero_all_entity_z passes over an entity type. Touches no shared words.
bool depth_zeroing_skips_type(std::int32_t type);

// zero_all_entity_z, "Zero All Entity Z Coordinates?": every live entity that
// is neither blanked nor subordinate gets an "M" journal record and the depth
// words of its type set to 0. Writes DSPSTA.rebuild_display_list (1 while it runs),
// CMDSTA.work_depth = 0, the real pages, the edit journal.
void zero_all_entity_z();

// display_hook: the drawing pass's hook for display mode 10; does nothing.
void display_hook();
