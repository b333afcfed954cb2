// Design element library modals. LIBMOD has no words of its own: its names
// are other names of the SYSMOD words that keep them with the drawing's
// modals (header words 2493-2499 and 2534-2557 of the saved-state image).
#pragma once

#include <cstdint>

struct LibmodBlock {
  // Other names of words above; new code uses the storage name.
  static std::int32_t& view;  // = SYSMOD.library_view
  static std::int32_t& thread_form;  // = SYSMOD.library_thread_form
  static std::int32_t& spare;  // = SYSMOD.library_spare
  static std::int32_t& offset_origin;  // = SYSMOD.library_offset_origin
  static std::int32_t& visibility;  // = SYSMOD.library_visibility
  static std::int32_t (&line_class)[6][4];  // = SYSMOD.library_line_class
  static std::int32_t (&line_classes)[6][4];  // = SYSMOD.library_line_class
  static std::int32_t& metric;  // = SYSMOD.library_metric
  static std::int32_t& head_slot;  // = SYSMOD.library_head_slot
  static std::int32_t& library_metric_mode;  // = SYSMOD.library_metric
  static std::int32_t& offset_origin_flag;  // = SYSMOD.library_offset_origin
  static std::int32_t (&library_line_classes)[6][4];  // = SYSMOD.library_line_class
};

extern LibmodBlock LIBMOD;
