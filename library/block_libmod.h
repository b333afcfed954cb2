// Design element library modals.
#pragma once

#include <cstdint>

struct LibmodBlock {
  std::int32_t view;  // 1 top view, 2 side view
  std::int32_t thread_form;  // 0 none, 1 simplified, 2 schematic, 3 detail
  std::int32_t spare;  // set to 0 with the defaults; not read
  std::int32_t offset_origin;  // 1 from an Offset placement until the part is finished
  std::int32_t visibility;  // 0 visible, 1 hidden body, 2 hidden head and body, 3 head only
  std::int32_t line_class[6][4];  // per class: line font, pen, weight, colour (1-based)
  std::int32_t metric;  // 0 inch sizes, 1 metric sizes
  std::int32_t head_slot;  // 0 slotted, 1 cross recess

  // Other names of words above; new code uses the storage name.
  static std::int32_t (&line_classes)[6][4];  // = LIBMOD.line_class
};

extern LibmodBlock LIBMOD;

inline std::int32_t (&LibmodBlock::line_classes)[6][4] = LIBMOD.line_class;
