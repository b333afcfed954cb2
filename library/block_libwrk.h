// Design element library: values of the part being defined by a definition
// dialog or form. Reals are single precision.
#pragma once

#include <cstdint>

struct LibwrkBlock {
  float size;
  float length;
  float angle;
  float coils;
  float waviness;
  float top_thread;  // also the last spring outside diameter
  float bottom_thread;
  float values[7];  // keyed or table values
  float real1;
  float real2;
  float real3;
  float real4;
  float real5;
  std::int32_t int1;
  std::int32_t int2;
  std::int32_t int3;
  std::int32_t opt1;
  std::int32_t opt2;
  std::int32_t opt3;
  std::int32_t drag;  // 1 places the part by dragging
  std::int32_t group;  // 1 groups the part's entities
  std::int32_t no_centerlines;  // 1 no centerlines
  std::int32_t thread_shown[3];  // threads drawn at pipe ends 1-3
  std::int32_t text_length;
  char text[4];  // at most 3 characters, blank padded
};

extern LibwrkBlock LIBWRK;
