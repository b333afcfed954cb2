// Stand-in until macro recording is built: nothing is recorded, no macro
// loads and no indicator is shown.
#include "engine/prompt/macro_recording.h"

void record_macro_keys(std::int32_t) {}
void show_macro_state(std::int32_t) {}
std::int32_t begin_macro_recording() { return 0; }
bool load_macro(std::string_view) { return false; }
