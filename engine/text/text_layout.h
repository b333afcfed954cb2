// Text layout and measurement: the box of a text with its prefix and suffix
// widths, the leader anchors of a note block, and the stacked-part grammar.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A text record: a count word, then the characters four to a word. The
// characters held are the count, cut to what the record's words can hold.
std::string_view text_record_chars(std::span<const std::int32_t> record);

// Pixel width of characters in the window layer's current text font, asked
// for in pieces of its 256-character measuring buffer, so that a line of any
// length (notes hold up to 2,036 characters) is measured whole.
float text_pixel_width(std::string_view chars);

// The font number of a font word: bits 0-7 and 9, with bit 23 as bit 8.
// Touches no shared words.
constexpr std::int32_t font_number_of_word(std::int32_t word) { return (word & 0x2FF) | ((word >> 15) & 0x100); }

// The counts of one line's stacked parts.
struct StackedParts {
  std::int32_t base = 0;  // characters of the value before the stack
  std::int32_t upper = 0;  // characters of the upper tolerance (2 for a fraction cell)
  std::int32_t lower = 0;  // characters of the lower tolerance (2 for a fraction cell)
  std::int32_t stack = 0;  // 0 none, columns of the stack, -1 or -2 a fraction cell
  bool operator==(const StackedParts&) const = default;
};

// split_stacked_text: the stacked parts of characters start .. start +
// count - 1 (1-based) of `text`, scanning up to the first 27 or 127.
// Positions outside `text` end the scan. Touches no shared words.
StackedParts split_stacked_text(std::string_view text, std::int32_t start, std::int32_t count);

// The box of a text and the widths of its prefix and suffix.
struct TextLayout {
  float box[4] = {0, 0, 0, 0};  // x min, y min, x max, y max in the origin's coordinates, unrotated
  float prefix_width = 0;  // 0 when there is no prefix
  float suffix_width = 0;  // 0 when there is no suffix
};

// layout_text_string: measures `record` (a text record) laid out from
// origin (x, y, h) with ratios (delta, aspect, down space) in the font of
// `font_word`, with `margin` around it (0 or less: CMDSTA.text_dim_gap).
// Reads CMDSTA.text_dim_gap, CMDSTA.fraction_height, SYSMOD.fraction_spacing,
// VIEWST.default_scale, TXTMOD.font_kind, FONTNM.face_string, the loaded
// stroke-font widths; a system face is measured through the window layer,
// whose text font is put back before returning.
TextLayout layout_text_string(const float (&origin)[3], const float (&ratios)[3], std::span<const std::int32_t> record,
                              std::int32_t font_word, float margin);
// The same over plain characters.
TextLayout layout_text_chars(const float (&origin)[3], const float (&ratios)[3], std::string_view text,
                             std::int32_t font_word, float margin);

// measure_text_lines: the far end of the leader stub (x, y), then the anchor
// beside the text (x, y), of a note block. `note` is the note's integer data:
// word 0 flags (bit 0 leader side, bit 7 anchor mode 0, else bits 4-6 the
// anchor mode), word 1 font word, word 2 character count, then the
// characters. origin = (x, y, h), angle in radians. Reads CMDSTA.char_ratios,
// CMDSTA.text_dim_gap, SYSMOD.leader_gap, VIEWST.screen_scale, TXTMOD,
// FONTNM.face_string.
void measure_text_lines(std::int32_t side_word, const float (&origin)[3], float angle,
                        std::span<const std::int32_t> note, float (&points)[4]);
