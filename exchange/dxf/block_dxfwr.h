// DXF writer state. The arc work record is six words of CMDSTA.
#pragma once

#include <cstdint>
#include <span>

struct DxfwrBlock {
  std::int32_t handle;
  char layer_name[32];
  std::int32_t layer_name_length;
  std::int32_t last_named_level;
  char level_names[1024][32];
  std::int32_t value_text_length;
  char value_text[20];

  // Other names of words above; new code uses the storage name.
  static const std::span<float, 6> arc;  // = CMDSTA.evaluation[0] to [5]
};

extern DxfwrBlock DXFWR;
