// Stand-in until the view dialogs are built: the Z-Clipping dialog answers
// Cancel, which changes nothing.
#include "engine/window/view_dialogs.h"

std::int32_t run_z_clipping_dialog(float*, std::int32_t) { return 0; }
