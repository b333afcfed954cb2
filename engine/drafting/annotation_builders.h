// Notes, labels and balloons: the stored words each builder lays out from
// what the prompting left in the work areas, for the store link to create.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The text format word's font part: bits 0-7 and 9 of the font word, with
// its bit 8 moved to bit 23. Touches no shared words.
constexpr std::int32_t annotation_font_bits(std::int32_t font) { return (font & 0x2FF) | (((font >> 8) & 1) << 23); }

// Integer words of an annotation with `fixed` words before a text of `n`
// characters (four to a word). Touches no shared words.
constexpr std::int32_t annotation_int_count(std::int32_t fixed, std::int32_t n) { return fixed + (n + 3) / 4; }

// The most characters a note or label holds, line separators included.
inline constexpr std::int32_t NOTE_MOST_CHARS = 2036;
inline constexpr std::int32_t LABEL_MOST_CHARS = 2032;
inline constexpr std::int32_t BALLOON_MOST_CHARS = 3;

// Where in CONREAL.real_params the label and balloon prompting leave the
// leader's words for the builders.
inline constexpr std::size_t LEADER_POINT = 989;  // arrow point x, y on the picked entity
inline constexpr std::size_t PICK_POINT = 991;  // the pick on the work plane, x, y, z
inline constexpr std::size_t LABEL_LEADER_PARAM = 994;  // the arrow point's parameter, label
inline constexpr std::size_t BALLOON_LEADER_PARAM = 995;  // the same, balloon
inline constexpr std::size_t LEADER_SLOPE = 996;  // degrees, for "Key in Slope"

// Label flags.
inline constexpr std::int32_t LABEL_TAIL_AT_END = 1;
inline constexpr std::int32_t LABEL_ALWAYS = 2;
inline constexpr std::int32_t LABEL_TO_ARC_CENTRE = 4;
// Balloon format bit: the leader comes from the picked arc's centre.
inline constexpr std::int32_t BALLOON_FROM_ARC_CENTRE = 0x400000;

// Puts `text` into `words` from character position `at` (from 0), four
// characters to a word, the first in the lowest byte; characters past the
// words' end are dropped. Touches no shared words.
void pack_text_chars(std::span<std::int32_t> words, std::size_t at, std::string_view text);

// The radius a balloon needs around its text record (count word and
// characters) laid out at `origin` at the character size: from the origin
// to the centre of the text's box, which goes to `centre`, plus the text
// gap. Reads CMDSTA.char_size, CMDSTA.text_font, CMDSTA.text_dim_gap and
// what compute_text_gap_linear reads.
float balloon_radius_needed(const float (&origin)[2], std::span<const std::int32_t> record, float (&centre)[2]);

// The label's flags word from its leader tail (0 at the start of the text,
// 1 at its end) and the label modals, before the always-set bit and the
// arc-centre bit. Reads ATTMOD.label_row_alignment, label_stem_omitted,
// label_text_position.
std::int32_t label_flags(std::int32_t tail);
// The label's text block as the text measurement reads it: flags, format
// word, then the count and text the prompting left in CONWRK.int_params[1...].
// Reads CMDSTA.text_font, SYSMOD.arrow_type and what label_flags reads.
std::vector<std::int32_t> label_text_block(std::int32_t tail);
