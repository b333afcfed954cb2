// Stand-in until macro recording is built: nothing is recorded.
#include "engine/prompt/macro_recording.h"

void record_macro_keys(std::int32_t) {}
