// The APT vocabulary of the CL records and the CL file: the major words,
// each with a record type and a code, the minor words, each with a code, and
// the lookups between words and codes in both directions.
//
// apt_major_word  major word to (type, code) and back
// apt_minor_word  minor word to code and back
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Words are 6-character fields, blank-padded, upper case; they compare
// exactly, all six characters.
inline constexpr std::size_t APT_WORD_CHARS = 6;

// Record types of the major words.
inline constexpr std::int32_t APT_POST = 2000;  // post-processor words
inline constexpr std::int32_t APT_SURFACE = 3000;  // surfaces and print records
inline constexpr std::int32_t APT_MOTION = 5000;
inline constexpr std::int32_t APT_CUTTER = 6000;
inline constexpr std::int32_t APT_OFFSET = 7000;
inline constexpr std::int32_t APT_TOOL_AXIS = 9000;  // tool axis and multi-axis records
inline constexpr std::int32_t APT_POCKET = 11000;
inline constexpr std::int32_t APT_END = 14000;
// Codes of the motion words.
inline constexpr std::int32_t APT_FROM = 3;
inline constexpr std::int32_t APT_GODLTA = 4;
inline constexpr std::int32_t APT_GOTO = 5;

struct AptMajorEntry {
  std::string_view word;  // without its padding
  std::int32_t type;
  std::int32_t code;
};
struct AptMinorEntry {
  std::string_view word;  // without its padding
  std::int32_t code;  // a code may belong to several words
};

// The 101 major words and the 231 minor words (four lists of 60, 60, 60 and
// 51 one after the other), in table order. Touch no shared words.
std::span<const AptMajorEntry> apt_major_table();
std::span<const AptMinorEntry> apt_minor_table();

// The lookups: the first entry in table order wins, so a pair or code held
// by two words gives the earlier one. Words are given without padding or
// with blanks after them. Touch no shared words.
std::optional<std::string_view> major_word_of(std::int32_t type, std::int32_t code);
std::optional<AptMajorEntry> find_major_word(std::string_view word);
std::optional<std::string_view> minor_word_of(std::int32_t code);
std::optional<std::int32_t> find_minor_word(std::string_view word);

// apt_major_word, major word lookup: direction 1 puts the word of the pair
// (type, code) into `word`, blank-padded; any other direction finds `word`
// and returns its pair. A word not found sets type to -1 and leaves code as
// it was; a pair not found leaves `word` as it was and sets type to -1.
// Touches no shared words.
void apt_major_word(std::int32_t direction, std::int32_t& type, std::int32_t& code,
                    std::span<char, APT_WORD_CHARS> word);
// apt_minor_word, minor word lookup: direction 1 puts the word of `code`
// into `word`; any other direction finds `word` and returns its code. Not
// found: code -1, `word` as it was. Touches no shared words.
void apt_minor_word(std::int32_t direction, std::int32_t& code, std::span<char, APT_WORD_CHARS> word);
