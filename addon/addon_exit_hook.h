// The add-on's exit hook: at "Save Current Drawing?" answered Yes, under a
// start-up mode, the drawing saved as a .zov part file and the way out of
// the drawing. run_addon_exit_hook is declared with the front end's other
// add-on calls.
#pragma once

#include <string_view>

#include "engine/files/addon_calls.h"

// save_zov_drawing_file: the drawing written whole as the .zov file `path`
// (beside the old file, then renamed over it). True when written; a file
// that cannot be made gives "Cannot open Zov part file <path>" (caption
// "File save error"), a failed write the writer's message, and false.
[[nodiscard]] bool save_zov_drawing_file(std::string_view path);
