// Stand-in until the polygon definition dialogs are built: both answer
// Cancel, which ends the command and changes nothing.
#include "engine/window/construction_dialogs.h"

std::int32_t run_ngon_dialog(bool) { return 0; }
std::int32_t run_rectangle_dialog(std::int32_t&) { return 0; }
