// DXF command: file names and options of an import, export or batch run.
#pragma once

#include <cstdint>

struct DxfcmdBlock {
  char dxf_path[1024];  // DXF file name, blank padded
  std::int32_t path_length;  // length of dxf_path without trailing blanks
  char layer_map_path[1028];  // layer map file name, blank padded
  char folder[2048];  // folder of a batch conversion
  char list_name[256];  // scratch file of the folder listing
  char list_line[100];  // one line of the folder listing
  std::int32_t file_exists;  // 1 when an inquiry found the named file
  std::int32_t open_status;  // 0 success
  std::int32_t delete_dxf_on_close;  // 1: the DXF unit holds a converted scratch copy, deleted on close
  float pen_size = 0.009f;  // area-fill pen size / drawing units factor
};

extern DxfcmdBlock DXFCMD;
