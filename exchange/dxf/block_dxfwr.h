// DXF writer state. The arc work record is six words of CMDSTA.
#pragma once

#include <cstdint>
#include <span>

struct DxfwrBlock {
  std::int32_t handle;  // next entity handle (30 at the start of each export)
  char layer_name[32];  // layer name of the entity being written, blank padded
  std::int32_t layer_name_length;  // characters in layer_name (0-32)
  std::int32_t last_named_level;  // highest level the layer map named; levels above are named by number
  char level_names[1024][32];  // layer name of each level 0-1023, from the layer map file
  std::int32_t value_text_length;  // characters in value_text (negative writes an empty line)
  char value_text[20];  // text of the real value being written

  // Other names of words above; new code uses the storage name.
  static const std::span<float, 6> arc;  // = CMDSTA.evaluation[0] to [5]
};

extern DxfwrBlock DXFWR;
