// Header bit masks: 35 constant words that the entity-header packers and
// unpackers use instead of literal masks. Word n (1-based) is words[n - 1]; the
// values are set once and never change.
#pragma once

#include <cstdint>

struct BitmskBlock {
  std::uint32_t words[35];  // the 35 masks (word 31, 0x15fe051a, is a constant, not a mask)
};

extern BitmskBlock BITMSK;
