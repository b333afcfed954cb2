// Stand-in until the view dialogs are built: the Z-Clipping and layout
// dialogs answer Cancel and the dynamic modals dialog keeps its values, so
// nothing changes.
#include "engine/window/view_dialogs.h"

std::int32_t run_z_clipping_dialog(float*, std::int32_t) { return 0; }

std::int32_t view_layout_dialog(std::int32_t*) { return 0; }

void run_dynamic_modals_dialog(float&, float&, std::int32_t&, std::int32_t&) {}
