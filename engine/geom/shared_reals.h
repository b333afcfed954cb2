// Reading and writing the single-precision words of the shared blocks.
// The words are 32-bit; a real word is read through its bits, whatever
// 32-bit type the block declares for it.
#pragma once

#include <bit>
#include <cstdint>

template <class Word>
inline float real_word(const Word& word) {
  static_assert(sizeof(Word) == 4);
  return std::bit_cast<float>(word);
}

template <class Word>
inline void set_real_word(Word& word, float value) {
  static_assert(sizeof(Word) == 4);
  word = std::bit_cast<Word>(value);
}
