// Shared block ADCOM1: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct Adcom1Block {
  std::int32_t block_limit;
  std::int32_t db_error;
  std::int32_t first_cache_block;
  std::int32_t next_free_block;
  std::int32_t offset_mask;
  std::int32_t page_shift;
  std::int32_t row_width;
};

extern Adcom1Block ADCOM1;
