// Stand-in until the verification dialogs are built: none is shown, so the
// values go to the numbered forms as in text mode.
#include "engine/modals/verification_dialogs.h"

std::int32_t run_verification_dialog(std::int32_t, std::int32_t, std::int32_t, const float*) { return 0; }
std::int32_t run_type_count_dialog(const std::int32_t*) { return 0; }
std::int32_t run_layers_in_use_dialog(const std::int32_t*) { return 0; }
std::int32_t run_characteristics_dialog(const char*) { return 0; }
