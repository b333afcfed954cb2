// The program's version text for titles and reports.
#pragma once

#include <string>

std::string get_version_text();
