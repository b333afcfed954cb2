// The program's version texts and build date.
#include "platform/os/program_version.h"

#include "zovozi_build_info.h"

std::string program_file_version() { return "4.1"; }

// The source's date (SOURCE_DATE_EPOCH or the commit's), never the clock's
// at compile time: the binary then stays the same when it is built again.
std::string program_build_date() { return ZOVOZI_BUILD_DATE; }
