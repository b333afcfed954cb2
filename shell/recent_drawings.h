// The frame's list of recently opened drawings.
#pragma once

#include <string_view>

void add_recent_drawing(std::string_view name);
