// Words of the shared blocks that the store addresses by number.
#pragma once

#include <cstdint>

// CMDSTA.work_area_start k (1-4): the first block of work area k.
std::int32_t& work_area_start(int k);

// CMDSTA.display_mode and the three words after it (k = 1-4).
std::int32_t& display_mode_word(int k);

// ADCOM1 word k (1-31,544): the page directory with its header words.
constexpr std::int32_t DIRECTORY_WORDS = 31544;
std::int32_t& directory_word_unchecked(std::int32_t k);

// The resident page buffer of kind 1-5 (word 1 of the page at index 0),
// its capacity in words and the kind's changed flag (ADCOM.page_dirty).
std::uint32_t* page_buffer(std::int32_t kind);
std::int32_t page_capacity(std::int32_t kind);
std::int32_t& page_dirty(std::int32_t kind);

// BITMSK word k (1-35).
std::uint32_t bit_mask(int k);

// STRIDS word 1: the descriptor of the open drawing file.
std::int32_t& drawing_stream_word();
