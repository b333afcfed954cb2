// The notes of DXF text records: special sequences and MTEXT formatting
// codes turned into the engine's character codes, the font, justification,
// origin, character spacing and aspect of TEXT, MTEXT, ATTDEF and ATTRIB.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The engine's text codes made by the conversion.
constexpr char NOTE_LINE_BREAK = 127;
constexpr char NOTE_DIAMETER = static_cast<char>(129);
// The most characters a note holds (511 integer words).
constexpr std::int32_t NOTE_MOST_CHARS = 2036;

// A text with its special sequences converted.
struct DxfTextCodes {
  std::string text;
  std::int32_t lines = 1;  // lines of the text ("\P", "^J" and an MTEXT's "\N" start one)
  std::int32_t removed = 0;  // characters removed by font, alignment, colour and stacking codes
};

// "%%C" and its kin, the MTEXT codes "\f", "\A", "\C", "\S", "\P", the
// caret line feed "^J", braces and doubled backslashes; in an MTEXT
// (`mtext`) also the column break "\N". Touches no shared words.
DxfTextCodes convert_dxf_text_codes(std::string_view text, bool mtext = false);

// Which record the text came from.
enum class DxfTextKind { TEXT, MTEXT, ATTDEF };

// The groups of a text record that shape its note.
struct DxfTextRecord {
  DxfTextKind kind = DxfTextKind::TEXT;
  std::string text;  // group 1 (group 2 for an ATTDEF), trailing blanks removed
  std::string style;  // group 7, trailing blanks removed
  float p1[2] = {0, 0};  // groups 10, 20
  float p2[2] = {1.0e12f, 1.0e12f};  // groups 11, 21; 1.0E12 when not given
  float elevation = 0;  // group 38
  float height = 0;  // group 40
  float width = 1;  // group 41
  float rotation = 0;  // group 50, degrees
  std::int32_t attachment = 0, horizontal = 0, vertical = 0;  // groups 71, 72, 73 (74 of an attribute)
};

// A note's words: integer word 0 (font and justification), the characters
// (at most NOTE_MOST_CHARS) and the 13 reals.
struct DxfNote {
  std::int32_t font_word = 0;
  std::string chars;
  bool cut = false;  // the text was longer than a note holds
  float reals[13] = {};
};

// The note of a text record; `deg_to_rad` and `rad_to_deg` as the drawing
// keeps them. Touches no shared words.
DxfNote dxf_note_of(const DxfTextRecord& record, float deg_to_rad, float rad_to_deg);

// Character aspect that fits n characters of height h into the distance
// d with the spacing given: d / h / ((n - 1) spacing + 1), or without h
// when h is 0. Touches no shared words.
float fit_note_aspect(float d, float h, std::int32_t n, float spacing);

// The characters of `text` packed four to a word from `words`, the first in
// the low byte, the last word padded with blanks. Touches no shared words.
void pack_text_words(std::string_view text, std::int32_t* words);
// `count` characters unpacked from `words` the same way.
std::string unpack_text_words(const std::int32_t* words, std::int32_t count);
