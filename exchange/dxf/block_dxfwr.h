// Shared block DXFWR: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DxfwrBlock {
  std::int32_t arc;
  std::int32_t handle;
  std::int32_t last_named_level;
  std::int32_t layer_name;
  std::int32_t layer_name_length;
  std::int32_t level_names;
  std::int32_t value_text;
};

extern DxfwrBlock DXFWR;
