// Header bit masks: 35 constant words that the entity-header packers and
// unpackers use instead of literal masks. Word n (1-based) is words[n - 1]; the
// values are set once and never change.
#pragma once

#include <cstdint>

struct BitmskBlock {
  std::uint32_t
      words[35];  // the masks in word-number order (word 31, 0x15fe051a, is a constant, not a mask); see BitmskWord
};

extern BitmskBlock BITMSK;

// The word numbers of the masks that have a known use ("wN" is header word N).
enum BitmskWord : int {
  MASK_LOW_BYTE = 1,  // 0x000000FF: bits 0-7 (w0: the entity type)
  MASK_ID_HIGH_BYTE = 3,  // 0x00FF0000: bits 16-23, the high byte of a 24-bit id or number
  MASK_TOP_BYTE = 4,  // 0xFF000000: w5 bits 24-31, kept when w5 is repacked
  MASK_LEVEL_FIELD = 5,  // 0xFFC00000: w4 bits 22-31, the level
  MASK_WALK_SKIP_FLAGS = 15,  // 0x00460000: w2 bits 17, 18 and 22, entities the walks pass over
  MASK_CLEAR_PASS_FLAG = 19,  // 0xFFFDFFFF: clears w2 bit 17, the display-pass flag
  MASK_PASS_FLAG = 20,  // 0x00020000: w2 bit 17, the display-pass flag
  MASK_CLEAR_SELECTED = 23,  // 0xFFFEFFFF: clears w2 bit 16, the selected flag
  MASK_LOW_HALF = 24,  // 0x0000FFFF: the low 16 bits (id low halves)
  MASK_LOW_24_BITS = 27,  // 0x00FFFFFF: w5 bits 0-23, kept when the integer-data id changes
  MASK_HIGH_24_BITS = 29,  // 0xFFFFFF00: w6 bits 8-31, kept when the real-data id changes
};

// The mask word `word`.
inline std::uint32_t bitmsk(BitmskWord word) { return BITMSK.words[word - 1]; }
