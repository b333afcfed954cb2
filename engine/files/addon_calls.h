// The title-block add-on's three calls from the drawing front end and the
// drawing-file menu: its start at every fresh start of the front end and its
// exit hook at the save question. Declared here, below the add-on, and
// defined in the add-on, which is above the engine.
#pragma once

#include <cstdint>

// The add-on's environment read and, under a document-store start, the
// drawing chosen. `result` is preset to -1 by the caller; on return -1 when
// no start-up mode is set, else 1 or 5.
void prepare_addon_start(std::int32_t& result);
// What the start-up mode loads: `result` becomes 0 (work goes on with what
// was loaded), 1 or more (the drawing-file service retrieves the engine's
// drawing name) or -1 (the front end opens the engine's drawing name as a
// drawing file), or stays as it was.
void finish_addon_start(std::int32_t& result);
// At "Save Current Drawing?" answered Yes: with a start-up mode set, the
// offer to save the drawing as a .zov file. `result` is 0 on entry; 1 when
// the .zov file was written whole (the menu then saves no drawing file),
// -1 when no start-up mode is set or the user declined. May transfer to
// another link instead of returning.
void run_addon_exit_hook(std::int32_t& result);
