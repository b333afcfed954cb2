// The value text of a stored dimension rewritten for a new measured value.
#include "engine/drafting/value_text.h"

#include <algorithm>
#include <cstring>

#include "engine/drafting/dimension_text.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/exec/number_text.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"

namespace {

// Where a type keeps its number form and its second number.
struct NumberForm {
  std::int32_t code_word = -1, code_shift = 0;  // feet-and-inches code, 2 bits (-1 none)
  std::int32_t fraction_word = -1, fraction_bit = 0;  // fraction flag (-1 none)
  std::int32_t limits_word = -1, limits_bit = 0;  // limits flag (-1 none)
  std::int32_t dual_word = -1;  // dual flag bit 8 and dual code bits 20-23 (-1 none)
};

struct TypeWords {
  std::int32_t type;
  ValueTextWords words;
  NumberForm form;
};

// One row per dimension type whose value text is rewritten.
constexpr TypeWords TYPE_WORDS[] = {
    {TYPE_LINEAR_DIMENSION, {26, 29, 27, 28, 3, 4}, {2, 13, 2, 10, 2, 12, 3}},
    {TYPE_RADIUS_DIMENSION, {22, 25, 23, 24, 1, 2}, {0, 3, 0, 2, 0, 13, 1}},
    {TYPE_DIAMETER_DIMENSION, {21, 24, 22, 23, 2, 3}, {0, 16, 2, 19, 2, 17, 2}},
    {TYPE_ANGULAR_DIMENSION, {26, -1, -1, -1, 2, 3}, {}},
    {TYPE_ORDINATE_DIMENSION, {21, 24, -1, -1, 3, 4}, {0, 6, 0, 2}},
    {TYPE_RUNNING_DIMENSION, {19, 22, -1, -1, 3, 4}, {}},
};

const TypeWords* row_of(std::int32_t type) {
  for (const TypeWords& r : TYPE_WORDS)
    if (r.type == type) return &r;
  return nullptr;
}

std::int32_t int_word(const std::vector<std::int32_t>& ints, std::int32_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < ints.size() ? ints[static_cast<std::size_t>(k)] : 0;
}
float real_word(const std::vector<float>& reals, std::int32_t k) {
  return k >= 0 && static_cast<std::size_t>(k) < reals.size() ? reals[static_cast<std::size_t>(k)] : 0.0f;
}
bool bit(const std::vector<std::int32_t>& ints, std::int32_t word, std::int32_t b) {
  return word >= 0 && ((int_word(ints, word) >> b) & 1) != 0;
}

// The fraction form under units code `units`, CMDSTA.dim_units put back.
std::string fraction_under(float v, std::int32_t units) {
  const std::int32_t saved = CMDSTA.dim_units;
  CMDSTA.dim_units = units;
  std::string t = dimension_fraction_text(v);
  CMDSTA.dim_units = saved;
  return t;
}

std::string angle_text(float degrees) {
  char record[4 + 32] = {};
  flasc3(degrees, record);
  std::int32_t n = 0;
  std::memcpy(&n, record, 4);
  return std::string(record + 4, static_cast<std::size_t>(std::clamp(n, 0, 32)));
}

// The shown value of a stored one: divided by the geometry scale where the
// type stores the measure itself (linear, diameter, ordinate and running,
// as their builders do). The radius builder stores the radius already
// divided.
float unscaled_value(const TypeWords& r, const std::vector<float>& reals, float value) {
  const float scale = real_word(reals, r.words.scale);
  const bool measure = r.type != TYPE_RADIUS_DIMENSION && r.type != TYPE_ANGULAR_DIMENSION;
  return measure && scale != 0.0f ? value / scale : value;
}

// The first number's value from the stored value: divided by the scale and
// moved by the upper tolerance for limits.
float first_number(const TypeWords& r, const std::vector<std::int32_t>& ints, const std::vector<float>& reals,
                   float value) {
  float v = unscaled_value(r, reals, value);
  if (bit(ints, r.form.limits_word, r.form.limits_bit)) v += real_word(reals, r.words.upper);
  return v;
}

}  // namespace

ValueMatch find_value_text(std::string_view text, std::string_view pattern) {
  ValueMatch best;
  if (pattern.empty()) return best;
  for (std::size_t b = 0; b < text.size(); ++b) {
    if (text[b] != pattern[0]) continue;
    std::size_t n = 0;
    while (b + n < text.size() && n < pattern.size() && text[b + n] == pattern[n]) ++n;
    if (static_cast<std::int32_t>(n) > best.length)
      best = {static_cast<std::int32_t>(b) + 1, static_cast<std::int32_t>(n)};
  }
  return best;
}

const ValueTextWords* value_text_words(std::int32_t type) {
  const TypeWords* r = row_of(type);
  return r != nullptr ? &r->words : nullptr;
}

std::string format_value_number(std::int32_t type, const std::vector<std::int32_t>& ints, float number,
                                std::int32_t places) {
  const TypeWords* r = row_of(type);
  if (r == nullptr) return {};
  if (type == TYPE_ANGULAR_DIMENSION)
    return bit(ints, 2, 20) ? angle_text(number) : dimension_decimal_text(number, places);
  if (type == TYPE_RUNNING_DIMENSION) {
    const std::int32_t units = ((int_word(ints, 0) >> 2) & 0x1F) + 1;
    if (units == 2 || units == 5 || units == 6) return fraction_under(number, units);
    return dimension_decimal_text(number, places);
  }
  const std::int32_t code = (int_word(ints, r->form.code_word) >> r->form.code_shift) & 3;
  if (code != 0) return fraction_under(number, code + 4);
  if (bit(ints, r->form.fraction_word, r->form.fraction_bit)) return fraction_under(number, 2);
  return dimension_decimal_text(number, places);
}

std::string stored_text(const std::vector<std::int32_t>& ints, std::size_t k) {
  if (k >= ints.size()) return {};
  const std::size_t room = (ints.size() - k - 1) * 4;
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(ints[k], 0)), room);
  std::string s(n, ' ');
  if (n > 0) std::memcpy(s.data(), &ints[k + 1], n);
  return s;
}

std::vector<std::int32_t> with_stored_text(const std::vector<std::int32_t>& ints, std::size_t k,
                                           std::string_view text) {
  // No entity holds more than a few thousand text characters; the bound
  // also keeps the word count below from wrapping.
  text = text.substr(0, std::min<std::size_t>(text.size(), 65536));
  std::vector<std::int32_t> out(ints.begin(), ints.begin() + static_cast<std::ptrdiff_t>(std::min(k, ints.size())));
  out.resize(k, 0);
  out.push_back(static_cast<std::int32_t>(text.size()));
  // An empty text still keeps one text word.
  const std::size_t words = text.empty() ? 1 : (text.size() + 3) / 4;
  std::vector<std::int32_t> packed(words, 0x20202020);
  if (!text.empty()) std::memcpy(packed.data(), text.data(), text.size());
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

RewrittenValue rewrite_value_text(std::int32_t type, const std::vector<std::int32_t>& ints,
                                  const std::vector<float>& reals, float new_value) {
  RewrittenValue out;
  out.ints = ints;
  const TypeWords* r = row_of(type);
  if (r == nullptr) return out;
  const std::size_t k = static_cast<std::size_t>(r->words.count_word);
  const std::string old_text = stored_text(ints, k);
  const std::int32_t stored_places = (int_word(ints, r->words.places_word) >> 25) & 7;
  const std::int32_t places = stored_places < 7 ? stored_places : CMDSTA.dim_decimals;
  const float old_value = real_word(reals, r->words.value);
  const std::string old_number = format_value_number(type, ints, first_number(*r, ints, reals, old_value), places);
  const std::string new_number = format_value_number(type, ints, first_number(*r, ints, reals, new_value), places);
  const ValueMatch m = find_value_text(old_text, old_number);
  // Only the whole old number is replaced: a shorter run may be any digit
  // of a prefix or a tolerance.
  if (m.length == 0 || m.length != static_cast<std::int32_t>(old_number.size())) return out;
  const std::size_t behind = static_cast<std::size_t>(m.position - 1 + m.length);
  std::string text = old_text.substr(0, static_cast<std::size_t>(m.position - 1)) + new_number;
  std::string rest = old_text.substr(behind);
  const bool limits = bit(ints, r->form.limits_word, r->form.limits_bit);
  const bool dual = r->form.dual_word >= 0 && bit(ints, r->form.dual_word, 8);
  if (limits || dual) {
    const std::int32_t dual_units = 10 + ((int_word(ints, r->form.dual_word) >> 20) & 0xF);
    auto second = [&](float value) {
      float v = unscaled_value(*r, reals, value);
      if (limits) v -= real_word(reals, r->words.lower);
      if (dual) v = dual_value(dual_units, v);
      return v;
    };
    const std::int32_t second_places = dual ? std::min(dual_decimal_places(dual_units, places), 6) : places;
    const std::string old_second = format_value_number(type, ints, second(old_value), second_places);
    const std::string new_second = format_value_number(type, ints, second(new_value), second_places);
    const ValueMatch m2 = find_value_text(rest, old_second);
    if (m2.length == static_cast<std::int32_t>(old_second.size()) && m2.length > 0) {
      text += rest.substr(0, static_cast<std::size_t>(m2.position - 1)) + new_second;
      rest = rest.substr(static_cast<std::size_t>(m2.position - 1 + m2.length));
    } else {
      text += new_second;
    }
  }
  text += rest;
  out.ints = with_stored_text(ints, k, text);
  out.found = true;
  return out;
}
