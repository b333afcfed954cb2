// Shared block DXFCMD: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct DxfcmdBlock {
  std::int32_t delete_dxf_on_close;
  std::int32_t dxf_path;
  std::int32_t file_exists;
  std::int32_t folder;
  std::int32_t layer_map_path;
  std::int32_t list_line;
  std::int32_t list_name;
  std::int32_t open_status;
  std::int32_t path_length;
  std::int32_t pen_size;
};

extern DxfcmdBlock DXFCMD;
