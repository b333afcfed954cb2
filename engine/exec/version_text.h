// The program's own version texts.
#pragma once

#include <string>

// The program's file version, the one text every place shows.
std::string get_file_version();
