// The digitizer settings as the work file's settings block (block 0, 128
// words) keeps them, so that they outlast the run: words (from 0) 90 input
// on, 91 activated, 92 calibrated, 93 bell mode, 94 stream mode, 95 the
// rescale modal, 97 size, 98 equipment, 99 purpose, 100 port number,
// 110-115 the three corners, 116-119 the local system, 120-123 the
// corner-line coefficients.
#pragma once

#include <cstdint>
#include <span>

inline constexpr std::size_t SETTINGS_BLOCK_WORDS = 128;

// Copies DIGSTA and the rescale modal into the block.
void put_digitizer_words(std::span<std::int32_t, SETTINGS_BLOCK_WORDS> block);
// Copies the block's words into DIGSTA and the rescale modal.
void take_digitizer_words(std::span<const std::int32_t, SETTINGS_BLOCK_WORDS> block);
// Whether the block keeps usable digitizer settings: the local system's
// deltas above 0 and the input-on word 0 or 1. Touches no shared words.
bool digitizer_words_kept(std::span<const std::int32_t, SETTINGS_BLOCK_WORDS> block);
