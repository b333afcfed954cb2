// Stand-in until the translation and rotate dialogs are built: both answer
// Cancel, which ends the command without a change.
#include "engine/window/transform_dialogs.h"

std::int32_t run_translation_dialog(std::int32_t, std::int32_t&, std::int32_t&) { return 0; }
std::int32_t run_rotate_dialog(std::int32_t, std::int32_t&, std::int32_t&) { return 0; }
