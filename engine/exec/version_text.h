// The program's own version texts.
#pragma once

#include <string>

// The program's file version; "0.0.0 0" when it has none.
std::string get_file_version();
