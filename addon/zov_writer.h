// The .zov writer: write_zov_file writes the drawing's ordinary entities
// (tag 0) with the attribute and modal records each needs, between the
// header and the closing records, in blocks of 100,000 bytes or more.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "addon/zov_format.h"

// A flush happens once the buffer holds this many bytes after an entity.
constexpr std::int32_t ZOV_FLUSH_BYTES = 100000;

// write_zov_file: writes the whole file to `descriptor`, open for writing.
// True when every write wrote all its bytes; a failed write shows "Error
// writing Zov data to output file." (caption "File Save Error") once and the
// writing goes on, so that the caller can drop the file it wrote.
// Reads the drawing (eu01a, eu04), the engine words the header carries,
// addon_state; writes zov_modals (the last-written values),
// CMDSTA.text_angle (0), CMDSTA.drafting_switch (1).
[[nodiscard]] bool write_zov_file(int descriptor);

// The box of a failed write: "Error writing Zov data to output file."
// (caption "File Save Error").
void show_zov_write_error();

// The normal header's payload from the engine words and addon_state.
// Reads the words of ZovEngineWords, zov_modals.carried_word, addon_state.
std::array<std::uint32_t, ZOV_HEADER_WORDS> normal_zov_header();

// The six lines of a centerline's centre mark: the cross of size `size`
// about (cx, cy) and, beyond a gap, the four arms reaching `extension`
// past the extent `r`. Each line is x1, y1, x2, y2. Touches no shared words.
std::array<std::array<float, 4>, 6> zov_centre_mark_lines(float cx, float cy, float r, float size, float gap,
                                                          float extension);
