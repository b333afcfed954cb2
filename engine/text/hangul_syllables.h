// Korean syllables from two-set keyboard letters: the jamo of each syllable
// joined by '|', and the number of syllable cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The composed text and its cell count.
struct HangulComposition {
  std::string output;  // syllables as jamo joined by '|', other characters as typed
  std::int32_t cells = 0;  // output length - 2 x the number of '|' written
};

// Letter classes of the two-set keyboard. Touch no shared words.
bool is_hangul_consonant(char c);
bool is_hangul_vowel(char c);

// Composes characters `start` .. `start` + `count` - 1 (1-based) of `text`
// into syllables. Positions outside `text` are not read. Touches no shared
// words.
HangulComposition compose_hangul_syllables(std::int32_t count, std::string_view text, std::int32_t start);
