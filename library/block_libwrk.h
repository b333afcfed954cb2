// Shared block LIBWRK: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct LibwrkBlock {
  std::int32_t angle;
  std::int32_t bottom_thread;
  std::int32_t coils;
  std::int32_t drag;
  std::int32_t group;
  std::int32_t int1;
  std::int32_t int2;
  std::int32_t int3;
  std::int32_t length;
  std::int32_t no_centerlines;
  std::int32_t opt1;
  std::int32_t opt2;
  std::int32_t opt3;
  std::int32_t real1;
  std::int32_t real2;
  std::int32_t real3;
  std::int32_t real4;
  std::int32_t real5;
  std::int32_t size;
  std::int32_t text;
  std::int32_t text_length;
  std::int32_t thread_shown;
  std::int32_t top_thread;
  std::int32_t values;
  std::int32_t waviness;
};

extern LibwrkBlock LIBWRK;
