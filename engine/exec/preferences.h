// The preference files: mode 1 the site or user file, mode 3 the start-up answers.
#pragma once

#include <cstdint>

void process_preferences(std::int32_t mode);
