// Korean syllable composition: the jamo of each syllable joined by '|', the
// cell count, and characters outside the letters.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/hangul_syllables.h"

namespace {

struct Case {
  const char* input;
  const char* output;
  std::int32_t cells;
};

TEST(HangulSyllables, LettersComposeIntoSyllables) {
  const Case cases[] = {
      {"rk", "r|k", 1},
      {"rks", "r|k|s", 1},
      {"rkrk", "r|kr|k", 2},
      {"rksk", "r|ks|k", 2},
      // r t after a vowel is the compound final J; before a vowel t starts the next syllable.
      {"rkrt", "r|k|J", 1},
      {"rkrtk", "r|k|rt|k", 2},
      // h then l is the compound vowel D.
      {"rhl", "r|D", 1},
      // A vowel alone, and two vowels that make no compound.
      {"k", "k", 1},
      {"kk", "kk", 2},
  };
  for (const Case& c : cases) {
    const HangulComposition got =
        compose_hangul_syllables(static_cast<std::int32_t>(std::string(c.input).size()), c.input, 1);
    EXPECT_EQ(got.output, c.output) << c.input;
    EXPECT_EQ(got.cells, c.cells) << c.input;
  }
}

TEST(HangulSyllables, OtherCharactersEndTheSyllableAndAreCopied) {
  const Case cases[] = {
      {"rk rk", "r|k r|k", 3},
      {"rk1", "r|k1", 2},
      {"r.k", "r.k", 3},
      // Characters between the letter ranges are copied, never dropped.
      {"rk_s", "r|k_s", 3},
      {"12", "12", 2},
  };
  for (const Case& c : cases) {
    const HangulComposition got =
        compose_hangul_syllables(static_cast<std::int32_t>(std::string(c.input).size()), c.input, 1);
    EXPECT_EQ(got.output, c.output) << c.input;
    EXPECT_EQ(got.cells, c.cells) << c.input;
  }
}

TEST(HangulSyllables, OnlyTheGivenCharactersAreRead) {
  EXPECT_EQ(compose_hangul_syllables(2, "xxrkxx", 3).output, "r|k");
  // A count past the end stops at the end; a start past it gives nothing.
  EXPECT_EQ(compose_hangul_syllables(50, "rk", 1).output, "r|k");
  EXPECT_EQ(compose_hangul_syllables(1, "rk", 3).output, "");
  EXPECT_EQ(compose_hangul_syllables(0, "rk", 1).cells, 0);
  EXPECT_EQ(compose_hangul_syllables(2, "rk", 0).output, "");
}

}  // namespace
