// Character access, scans, compares, moves and the byte utilities of fixed
// texts; the lines of a text and the integers of its fields.
#include "engine/exec/text_utils.h"

#include <algorithm>
#include <cstring>

#include "engine/store/saved_state.h"

namespace {

// The 0-based index of position k when a run of `count` characters from k
// lies inside a field of `size` characters; -1 otherwise.
std::int64_t run_start(std::size_t size, std::int64_t k, std::int64_t count) {
  if (k < 1 || count < 0) return -1;
  if (k - 1 + count > static_cast<std::int64_t>(size)) return -1;
  return k - 1;
}

bool inside(std::size_t size, std::int32_t k) { return k >= 1 && static_cast<std::size_t>(k) <= size; }

// The setlen characters of `set` from setpos; false when they leave `set`.
bool char_set(std::string_view set, std::int32_t setpos, std::int32_t setlen, std::string_view& out) {
  if (setlen <= 0) return false;
  const std::int64_t start = run_start(set.size(), setpos, setlen);
  if (start < 0) return false;
  out = set.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(setlen));
  return true;
}

// Scans the positions of a signed range for the first whose membership in
// the set equals `member`.
std::int32_t scan_set(std::string_view text, std::int32_t k, std::int32_t n, std::string_view set, std::int32_t setpos,
                      std::int32_t setlen, bool member) {
  std::string_view chars;
  if (n == 0 || !inside(text.size(), k) || !char_set(set, setpos, setlen, chars)) return 0;
  const std::int64_t step = n > 0 ? 1 : -1;
  const std::int64_t count = n > 0 ? static_cast<std::int64_t>(n) : -static_cast<std::int64_t>(n);
  std::int64_t p = k;
  for (std::int64_t i = 0; i < count && p >= 1 && p <= static_cast<std::int64_t>(text.size()); ++i, p += step) {
    const bool in_set = chars.find(text[static_cast<std::size_t>(p - 1)]) != std::string_view::npos;
    if (in_set == member) return static_cast<std::int32_t>(p);
  }
  return 0;
}

}  // namespace

std::int32_t get_char_code(std::string_view text, std::int32_t k) {
  if (!inside(text.size(), k)) return 0;
  return static_cast<unsigned char>(text[static_cast<std::size_t>(k) - 1]);
}

void put_char_code(std::int32_t code, std::span<char> text, std::int32_t k) {
  if (!inside(text.size(), k)) return;
  text[static_cast<std::size_t>(k) - 1] = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

void stchr(char character, std::span<char> text, std::int32_t k) {
  if (!inside(text.size(), k)) return;
  text[static_cast<std::size_t>(k) - 1] = character;
}

std::int32_t make_char_word(char character) {
  const char bytes[4] = {character, ' ', ' ', ' '};
  std::int32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word;
}

char char_of_word(std::int32_t word) {
  char bytes[4];
  std::memcpy(bytes, &word, 4);
  return bytes[0];
}

std::int32_t read_text_char_word(std::string_view text, std::int32_t k) {
  return make_char_word(inside(text.size(), k) ? text[static_cast<std::size_t>(k) - 1] : ' ');
}

std::int32_t cmbyt(std::int32_t n, std::string_view text1, std::int32_t k1, std::string_view text2, std::int32_t k2) {
  if (n <= 0) return 0;
  const std::int64_t a = run_start(text1.size(), k1, n);
  const std::int64_t b = run_start(text2.size(), k2, n);
  if (a < 0 || b < 0) return 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const int c1 = static_cast<unsigned char>(text1[static_cast<std::size_t>(a + i)]);
    const int c2 = static_cast<unsigned char>(text2[static_cast<std::size_t>(b + i)]);
    if (c1 != c2) return c1 - c2;
  }
  return 0;
}

void iscan(std::string_view text, std::int32_t k, std::int32_t n, std::string_view set, std::int32_t setpos,
           std::int32_t setlen, std::int32_t& result) {
  result = scan_set(text, k, n, set, setpos, setlen, true);
}

std::int32_t nscan(std::string_view text, std::int32_t k, std::int32_t n, std::string_view set, std::int32_t setpos,
                   std::int32_t setlen) {
  return scan_set(text, k, n, set, setpos, setlen, false);
}

void jscan(std::string_view text, std::int32_t k, std::int32_t n, std::string_view pattern, std::int32_t patpos,
           std::int32_t patlen, std::int32_t& result) {
  result = 0;
  std::string_view pat;
  if (n <= 0 || !inside(text.size(), k) || !char_set(pattern, patpos, patlen, pat)) return;
  // The last position a match may end on: the range's end, cut at the text's.
  std::int64_t last = static_cast<std::int64_t>(k) + n - 1;
  if (last > static_cast<std::int64_t>(text.size())) last = static_cast<std::int64_t>(text.size());
  for (std::int64_t p = k; p + patlen - 1 <= last; ++p) {
    if (text.compare(static_cast<std::size_t>(p - 1), pat.size(), pat) == 0) {
      result = static_cast<std::int32_t>(p);
      return;
    }
  }
}

std::int32_t find_char_in_range(char character, std::string_view text, std::int32_t first, std::int32_t last) {
  if (first < 1) first = 1;
  if (last > static_cast<std::int64_t>(text.size())) last = static_cast<std::int32_t>(text.size());
  for (std::int32_t p = first; p <= last; ++p)
    if (text[static_cast<std::size_t>(p) - 1] == character) return p;
  return 0;
}

void find_nth_word(std::string_view text, std::int32_t length, std::int32_t w, std::int32_t& start, std::int32_t& end) {
  start = 0;
  end = 0;
  if (w <= 0 || length <= 0) return;
  const std::size_t len = std::min<std::size_t>(static_cast<std::size_t>(length), text.size());
  auto is_gap = [&](std::size_t i) { return text[i] == ' ' || text[i] == '\t'; };
  std::int32_t found = 0;
  std::size_t i = 0;
  while (i < len) {
    while (i < len && is_gap(i)) ++i;
    if (i >= len) break;
    const std::size_t first = i;
    while (i < len && !is_gap(i)) ++i;
    if (++found == w) {
      start = static_cast<std::int32_t>(first + 1);
      end = static_cast<std::int32_t>(i);
      return;
    }
  }
}

void mvbyt(std::int32_t n, std::string_view source, std::int32_t ks, std::span<char> destination, std::int32_t kd) {
  if (n <= 0) return;
  const std::int64_t s = run_start(source.size(), ks, n);
  const std::int64_t d = run_start(destination.size(), kd, n);
  if (s < 0 || d < 0) return;
  // Forward, one byte at a time: a move onto an overlapping later position
  // repeats the leading bytes, as callers expect.
  const char* src = source.data() + s;
  char* dst = destination.data() + d;
  for (std::int32_t i = 0; i < n; ++i) dst[i] = src[i];
}

void copy_bytes_at(std::int32_t n, std::string_view source, std::int32_t offset_s, std::span<char> destination,
                   std::int32_t offset_d) {
  if (offset_s < 0 || offset_d < 0) return;
  mvbyt(n, source, offset_s + 1, destination, offset_d + 1);
}

void movf(std::int32_t n, const void* source, void* destination) {
  const auto* src = static_cast<const unsigned char*>(source);
  auto* dst = static_cast<unsigned char*>(destination);
  for (std::int32_t i = 0; i < n; ++i) std::memmove(dst + 4 * i, src + 4 * i, 4);
}

void movfd(std::int32_t n, const double* source, double* destination) {
  for (std::int32_t i = 0; i < n; ++i) std::memmove(destination + i, source + i, sizeof(double));
}

void movi(std::int32_t n, const void* source, void* destination) {
  if (n <= 0) return;
  std::memmove(destination, source, static_cast<std::size_t>(n) * 4);
}

void fill_words_empty_mark(std::int32_t n, std::int32_t* words) {
  const auto mark = static_cast<std::int32_t>(EMPTY_WORD_MARK);
  for (std::int32_t i = 0; i < n; ++i) words[i] = mark;
}

void fill_words_empty_mark(std::int32_t n, std::uint32_t* words) {
  for (std::int32_t i = 0; i < n; ++i) words[i] = EMPTY_WORD_MARK;
}

void scale_reals_by_unit(std::int32_t n, float* reals) {
  const float scale = static_cast<float>(CMDSTA.units_scale);
  for (std::int32_t i = 0; i < n; ++i) reals[i] *= scale;
}

std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::string_view blank_trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::int64_t> blank_padded_integer(std::string_view text, std::size_t most_digits) {
  text = blank_trimmed(text);
  if (text.empty()) return 0;
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > most_digits) return std::nullopt;
  std::int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}
