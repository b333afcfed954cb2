// The program's own version texts.
#pragma once

#include <string>

// The file version of the program: "4.1".
std::string program_file_version();
// When the program was built, "yyyy-mm-dd hh:mm:ss" (UTC), as SOURCE_DATE_EPOCH
// or the commit gave it at the build.
std::string program_build_date();
