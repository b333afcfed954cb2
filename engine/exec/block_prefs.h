// Shared block PREFS: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct PrefsBlock {
  std::int32_t fixed;
  std::int32_t user_file;
  std::int32_t value;
};

extern PrefsBlock PREFS;
