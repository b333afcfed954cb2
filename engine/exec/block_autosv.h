// Automatic save of the drawing.
#pragma once

#include <cstdint>

struct AutosvBlock {
  std::int32_t mode;  // 0 off, 1 save every interval, 2 ask before saving
  float interval;  // minutes, at least 0.5
  std::int32_t stamp;  // start of the interval: month x 10000000 + day x 100000 + seconds since midnight
  std::int32_t last_stamp;  // (month x 100 + day) x 100000 + seconds of the last check
  std::int32_t interrupted_command;  // command the automatic save interrupted: menu group x 65536 + link
  std::int32_t interrupted_step;  // that command's step
};

extern AutosvBlock AUTOSV;
