// The program's version texts and build date.
#include "platform/os/program_version.h"

std::string program_file_version() { return "4.1"; }

std::string program_build_date() {
  // The source's date (SOURCE_DATE_EPOCH or the commit's), never the
  // clock's: the binary then stays the same when it is built again.
#ifdef ZOVOZI_BUILD_DATE
  return ZOVOZI_BUILD_DATE;
#else
  return {};
#endif
}
