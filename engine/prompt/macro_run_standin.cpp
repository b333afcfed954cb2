// Stand-in until the macro interpreter is built: a macro stops at once,
// without a key.
#include "engine/prompt/macro_run.h"

#include "engine/prompt/block_macsta.h"

void run_macro(std::int32_t&, std::int32_t&, std::int32_t) { MACSTA.state = 0; }
