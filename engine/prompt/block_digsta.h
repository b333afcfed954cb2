// Shared block DIGSTA: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DigstaBlock {
  std::int32_t activated;
  std::int32_t axis_lines;
  std::int32_t bell_mode;
  std::int32_t calibrated;
  std::int32_t corners;
  std::int32_t equipment;
  std::int32_t input_on;
  std::int32_t local_system;
  std::int32_t port;
  std::int32_t position;
  std::int32_t purpose;
  std::int32_t size;
  std::int32_t stream_mode;
  std::int32_t tablet_moved;
};

extern DigstaBlock DIGSTA;
