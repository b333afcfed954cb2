// Stand-in until the program carries a version resource: the default text.
#include "engine/exec/version_text.h"

std::string get_version_text() { return "0.0.0 0"; }
