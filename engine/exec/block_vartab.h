// Shared block VARTAB: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct VartabBlock {
  std::int32_t count;
  std::int32_t names;
  std::int32_t values;
};

extern VartabBlock VARTAB;
