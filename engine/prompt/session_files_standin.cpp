// Stand-in until the key and colour definition files are built: the
// definitions keep the built-in keys and colours.
#include "engine/prompt/session_files.h"

void load_key_definitions() {}
void load_colour_definitions() {}
