// The program's version as the title bar, the banner and the crash log show it.
#include "engine/exec/version_text.h"

#include "platform/os/program_version.h"

std::string get_file_version() { return program_file_version(); }
