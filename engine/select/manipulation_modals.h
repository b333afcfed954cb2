// The manipulation modals (link 40): how entities are copied, dragged and
// mirrored.
#pragma once

#include <cstdint>

// Steps of the manipulation modals: the top menu, then one step per item.
enum ManipulationModalStep : std::int32_t {
  MODALS_MENU = 1,
  MODALS_DRAG_PROMPT = 2,
  MODALS_COPY_LEVEL = 3,
  MODALS_MIRROR_MODE = 4,
  MODALS_DRAG_MODE = 5,
  MODALS_MIRROR_TEXT = 6,
};

// The step that answers top-menu item `item`: items 1-5 their own steps,
// any other item that of item 1. Touches no shared words.
std::int32_t modal_item_step(std::int32_t item);

// The manipulation modals, entered at CMDSTA.step; returns when done (the
// entry goes on to the operations menu). Writes SYSMOD.no_drag_prompt,
// SYSMOD.copy_layer_mode, SYSMOD.mirror_mode, ATTMOD.drag_mode,
// SYSMOD.mirror_text_mode, SYSMOD.drawing_modified, ICNTL.help_context,
// CMDSTA.step (1 at the end).
void run_manipulation_modals_cmd();
