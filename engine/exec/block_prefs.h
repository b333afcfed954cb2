// Preference slots 1-30 read from the preference files; slot k is index k - 1.
#pragma once

#include <cstdint>

struct PrefsBlock {
  std::int32_t fixed[30];  // 1 when the site file locked the slot
  std::int32_t value[30];  // the slot's value as read (32-bit integer); see the slot table for its meaning
  std::int32_t user_file;  // 0 until the first read was attempted; then the user file is read next
};

extern PrefsBlock PREFS;
