// Shared block STRIDS: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct StridsBlock {
  std::int32_t aux_stream;
  std::int32_t output_stream;
  std::int32_t part_stream;
  std::int32_t tablet_port;
};

extern StridsBlock STRIDS;
