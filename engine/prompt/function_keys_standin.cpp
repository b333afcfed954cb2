// Stand-in until the function keys and key definitions are built: no key
// has a definition (its code stays, and the reader drops it), no key script
// runs and no listing is written.
#include "engine/prompt/function_keys.h"

void map_key_definition() {}
void handle_function_keys() {}
bool begin_keystroke_listing() { return false; }
void show_processing_time() {}
bool key_script_active() { return false; }
bool next_script_key(std::int32_t&) { return false; }
