// Korean syllable composition: a two-set keyboard automaton with one pending
// letter, writing each syllable's jamo joined by '|'.
#include "engine/text/hangul_syllables.h"

#include <algorithm>

namespace {

constexpr std::string_view CONSONANTS =
    "rsefaqtdwczxvg"
    "REQTW"
    "JKLZXCVBNMYI&";
constexpr std::string_view VOWELS =
    "kijuhynbmloOpP"
    "ADFGHSU";

struct Pair {
  char pending, next, code;
};

constexpr Pair COMPOUND_FINALS[] = {
    {'r', 't', 'J'}, {'s', 'w', 'K'}, {'s', 'g', 'L'}, {'f', 'r', 'Z'}, {'f', 'a', 'X'},
    {'f', 'q', 'C'}, {'f', 't', 'V'}, {'f', 'w', 'B'}, {'f', 'x', 'N'}, {'f', 'v', 'M'},
    {'f', 'g', 'Y'}, {'a', 'r', '&'}, {'q', 't', 'I'},
};
constexpr Pair COMPOUND_VOWELS[] = {
    {'h', 'l', 'D'}, {'n', 'l', 'H'}, {'m', 'l', 'U'}, {'h', 'k', 'A'},
    {'n', 'j', 'F'}, {'h', 'o', 'S'}, {'n', 'p', 'G'},
};

template <std::size_t N>
char compound_of(const Pair (&table)[N], char pending, char next) {
  for (const Pair& p : table)
    if (p.pending == pending && p.next == next) return p.code;
  return 0;
}

enum class Kind { NONE, VOWEL, CONSONANT };

}  // namespace

bool is_hangul_consonant(char c) { return c != 0 && CONSONANTS.find(c) != std::string_view::npos; }
bool is_hangul_vowel(char c) { return c != 0 && VOWELS.find(c) != std::string_view::npos; }

HangulComposition compose_hangul_syllables(std::int32_t count, std::string_view text, std::int32_t start) {
  HangulComposition result;
  if (start < 1 || count < 1 || static_cast<std::size_t>(start) > text.size()) return result;
  const std::string_view input = text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
  std::string& out = result.output;
  std::int32_t marks = 0;
  auto mark = [&] {
    out += '|';
    ++marks;
  };

  char pending = 0;
  Kind pending_kind = Kind::NONE;
  Kind last = Kind::NONE;
  // Writes the pending letter as one of `kind`, marked off from a letter of the other kind before it.
  auto write_pending = [&](Kind kind) {
    if (last != Kind::NONE && last != kind) mark();
    out += pending;
    last = kind;
  };
  // Letter `c` of `kind`: with a pending letter of that kind it joins it as
  // `compound` where there is one, or the pending letter is written and `c` waits.
  auto take_letter = [&](Kind kind, char c, char compound) {
    if (pending_kind != kind) {
      pending = c;
      pending_kind = kind;
    } else if (compound != 0) {
      pending = compound;
    } else {
      write_pending(kind);
      pending = c;
    }
  };
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    const bool at_last = i + 1 == input.size();
    bool used = false;
    if (is_hangul_consonant(c)) {
      if (pending_kind == Kind::VOWEL) {
        write_pending(Kind::VOWEL);
        pending_kind = Kind::NONE;
      }
      // A final pair is kept apart when a vowel follows: its second consonant opens the next syllable.
      const char next = at_last ? 0 : input[i + 1];
      take_letter(Kind::CONSONANT, c, is_hangul_vowel(next) ? 0 : compound_of(COMPOUND_FINALS, pending, c));
      used = true;
    } else if (is_hangul_vowel(c)) {
      if (pending_kind == Kind::CONSONANT) {
        out += pending;
        last = Kind::CONSONANT;
        pending_kind = Kind::NONE;
      }
      take_letter(Kind::VOWEL, c, compound_of(COMPOUND_VOWELS, pending, c));
      used = true;
    }
    // Anything that is not a letter of the keyboard ends the syllable (a
    // character between the letter ranges would otherwise be dropped).
    if (!used || at_last || pending_kind == Kind::NONE) {
      if (pending_kind != Kind::NONE) write_pending(pending_kind);
      if (!used) out += c;
      pending_kind = Kind::NONE;
      pending = 0;
      last = Kind::NONE;
    }
  }
  result.cells = static_cast<std::int32_t>(out.size()) - 2 * marks;
  return result;
}
