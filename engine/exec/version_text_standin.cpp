// Stand-in until the version resource is built: the default version.
#include "engine/exec/version_text.h"

std::string get_file_version() { return "0.0.0 0"; }
