// The preference files: mode 1 reads the site file, then (called again) the
// user file; mode 3 takes the start-up answers; negative modes are questions
// to the preference slots.
#pragma once

#include <cstdint>

// mode -k (k = 1..30): value = the value of slot k; mode becomes +k unless
// the site file locked the slot (a negative mode on return: locked).
void process_preferences_file(std::int32_t& mode, std::int32_t& value);
