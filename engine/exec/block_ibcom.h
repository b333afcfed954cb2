// Shared block IBCOM: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct IbcomBlock {
  std::int32_t dxf_output_headers;
  std::int32_t pcl_copies;
  std::int32_t pdf_offset;
  std::int32_t pdf_part_bytes;
  std::int32_t pdf_stream_bytes;
};

extern IbcomBlock IBCOM;
