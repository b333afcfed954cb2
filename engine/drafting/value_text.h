// The value text of a stored dimension rewritten for a new measured value:
// the old number formatted again as it was made, found in the text and
// replaced, with the second number of limits and dual units alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The run of `text` that agrees longest with the start of `pattern`: the
// 1-based position and the length of the longest run, the leftmost among
// equal runs; 0 and 0 when no character starts like the pattern. Touches no
// shared words.
struct ValueMatch {
  std::int32_t position = 0;
  std::int32_t length = 0;
};
ValueMatch find_value_text(std::string_view text, std::string_view pattern);

// The value words of a dimension type (0-based word numbers) that the
// rewriting reads; null for types without a value text.
struct ValueTextWords {
  std::int32_t value = 0;  // real: the stored value
  std::int32_t scale = -1;  // real: the scale divisor (-1 none)
  std::int32_t upper = -1, lower = -1;  // reals: the tolerances (-1 none)
  std::int32_t places_word = 0;  // integer holding the 3-bit places at bits 25-27
  std::int32_t count_word = 0;  // integer: the text's count; the text follows
};
const ValueTextWords* value_text_words(std::int32_t type);

// The number of a dimension's value as its text shows it, formatted by the
// dimension's own words (places, feet-and-inches or fraction code, angle
// form, running units). Reads CMDSTA.dim_decimals, CMDSTA.dim_units (put
// back), SYSMOD.fraction_step, SYSMOD.decimal_separator.
std::string format_value_number(std::int32_t type, const std::vector<std::int32_t>& ints, float number,
                                std::int32_t places);

// The integer words of a dimension of `type` whose stored value text is
// rewritten for `new_value` (stored form: before the division by the
// geometry scale for linear, diameter, ordinate and running, after it for
// radius, degrees for angular). `found`
// is false, and the text left as it was, when the whole old number is not
// in the text. Reads what format_value_number reads.
struct RewrittenValue {
  std::vector<std::int32_t> ints;
  bool found = false;
};
RewrittenValue rewrite_value_text(std::int32_t type, const std::vector<std::int32_t>& ints,
                                  const std::vector<float>& reals, float new_value);

// The characters of the text whose count stands at integer word k (held to
// the words there are). Touches no shared words.
std::string stored_text(const std::vector<std::int32_t>& ints, std::size_t k);
// The integer words with the text at word k replaced by `text` (the count
// word and the characters four to a word, blank padded); the words before
// k are kept and the words behind the old text dropped. Touches no shared
// words.
std::vector<std::int32_t> with_stored_text(const std::vector<std::int32_t>& ints, std::size_t k, std::string_view text);
