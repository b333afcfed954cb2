// Page directory of the entity store: header words, then per page kind a page
// count followed by two-word rows. Word n (1-based) is words[n - 1]; words 1-512
// are copied into the drawing file's header area (SavedState::directory_copy).
#pragma once

#include <cstddef>
#include <cstdint>

struct Adcom1Block {
  std::int32_t words[31544];  // directory words 1-28 (DIR_ names in entity_pages.h), then per page kind a count word
                              // and two-word page rows

  // Other names of words above; new code uses the storage name.
  static std::int32_t& first_cache_block;  // = ADCOM1.words[17]
  static std::int32_t& block_limit;  // = ADCOM1.words[18]
  static std::int32_t& next_free_block;  // = ADCOM1.words[19]
  static std::int32_t& offset_mask;  // = ADCOM1.words[20]
  static std::int32_t& page_shift;  // = ADCOM1.words[21]
  static std::int32_t& row_width;  // = ADCOM1.words[22]
  static std::int32_t& db_error;  // = ADCOM1.words[23]
};

extern Adcom1Block ADCOM1;

inline std::int32_t& Adcom1Block::first_cache_block = ADCOM1.words[17];
inline std::int32_t& Adcom1Block::block_limit = ADCOM1.words[18];
inline std::int32_t& Adcom1Block::next_free_block = ADCOM1.words[19];
inline std::int32_t& Adcom1Block::offset_mask = ADCOM1.words[20];
inline std::int32_t& Adcom1Block::page_shift = ADCOM1.words[21];
inline std::int32_t& Adcom1Block::row_width = ADCOM1.words[22];
inline std::int32_t& Adcom1Block::db_error = ADCOM1.words[23];

static_assert(sizeof(Adcom1Block) == 31544 * 4);
static_assert(offsetof(Adcom1Block, words) == (1 - 1) * 4);
