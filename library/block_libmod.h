// Shared block LIBMOD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct LibmodBlock {
  std::int32_t head_slot;
  std::int32_t line_class;
  std::int32_t line_classes;
  std::int32_t metric;
  std::int32_t offset_origin;
  std::int32_t spare;
  std::int32_t thread_form;
  std::int32_t view;
  std::int32_t visibility;
};

extern LibmodBlock LIBMOD;
