// Design element library: the names under which the library's dialogs know
// the words they hand to the part definitions. LIBWRK has no words of its
// own: every name is another name of a DELCOM word.
#pragma once

#include <cstdint>

struct LibwrkBlock {
  // Other names of words above; new code uses the storage name.
  static float& size;  // = DELCOM.remembered[15]
  static float& length;  // = DELCOM.remembered[14]
  static float& angle;  // = DELCOM.remembered[13]
  static std::int32_t& coils;  // = DELCOM.library_count
  static float& waviness;  // = DELCOM.library_waviness
  static float& top_thread;  // = DELCOM.library_diameter
  static float& bottom_thread;  // = DELCOM.library_thread_length
  static float (&values)[13];  // = DELCOM.work
  static float& real1;  // = DELCOM.size
  static float& real2;  // = DELCOM.length
  static float& real3;  // = DELCOM.angle
  static float& real4;  // = DELCOM.form_reals[0]
  static float& real5;  // = DELCOM.form_reals[1]
  static std::int32_t& int1;  // = DELCOM.view
  static std::int32_t& int2;  // = DELCOM.form_ints[0]
  static std::int32_t& int3;  // = DELCOM.form_ints[1]
  static std::int32_t& opt1;  // = DELCOM.library_kind
  static std::int32_t& opt2;  // = DELCOM.library_subkind
  static std::int32_t& opt3;  // = DELCOM.library_option
  static std::int32_t& drag;  // = DELCOM.drag_mode
  static std::int32_t& group;  // = DELCOM.group_wanted
  static std::int32_t& no_centerlines;  // = DELCOM.no_centre_lines
  static std::int32_t (&thread_shown)[3];  // = DELCOM.hidden_thread_flags
  static std::int32_t& text_length;  // = DELCOM.weld_process_length
  static char (&text)[4];  // = DELCOM.weld_process_text
};

extern LibwrkBlock LIBWRK;
