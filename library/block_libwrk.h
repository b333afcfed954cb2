// Design element library: values of the part being defined by a definition
// dialog or form. Reals are single precision.
#pragma once

#include <cstdint>

struct LibwrkBlock {
  float size;  // size of the part (the wire diameter of a spring)
  float length;  // length of the part
  float angle;  // angle of the part, degrees
  float coils;  // coils of a spring
  float waviness;  // maximum waviness of a surface-texture symbol
  float top_thread;  // thread length at the top of a stud; also the last spring outside diameter
  float bottom_thread;  // thread length at the bottom of a stud
  float values[7];  // keyed or table values
  float real1;  // reals of the part; each dialog says which it fills
  float real2;  // second real of the part
  float real3;  // third real of the part
  float real4;  // fourth real of the part
  float real5;  // fifth real of the part
  std::int32_t int1;  // integer values of the part (int1 also the view); each dialog says which it fills
  std::int32_t int2;  // second integer of the part (teeth of a gear)
  std::int32_t int3;  // third integer of the part (teeth drawn of a gear)
  std::int32_t opt1;  // options of the part; each dialog says which it fills
  std::int32_t opt2;  // second option of the part
  std::int32_t opt3;  // third option of the part
  std::int32_t drag;  // 1 places the part by dragging
  std::int32_t group;  // 1 groups the part's entities
  std::int32_t no_centerlines;  // 1 no centerlines
  std::int32_t thread_shown[3];  // threads drawn at pipe ends 1-3
  std::int32_t text_length;  // characters in text
  char text[4];  // at most 3 characters, blank padded
};

extern LibwrkBlock LIBWRK;
