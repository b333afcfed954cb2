// Prompt records and option lists: the counted texts every question,
// message, hint and menu is made of.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A count word that still holds four blanks: the record has not been shown
// yet and its whole field counts.
constexpr std::int32_t BLANK_COUNT_WORD = 0x20202020;

// A signed 32-bit character count followed by the characters, blank-padded
// to the width of the field. Tables hold 40-byte (36 characters) and 60-byte
// (56 characters) records; the current message is a 64-byte record.
template <std::size_t N>
struct PromptText {
  std::int32_t count = 0;
  char text[N];

  constexpr PromptText() { std::fill(text, text + N, ' '); }
  constexpr PromptText(std::string_view s) { set(s); }

  // Copies s (cut to the field) and sets the count to its length.
  constexpr void set(std::string_view s) {
    const std::size_t n = std::min(s.size(), N);
    std::fill(text, text + N, ' ');
    std::copy(s.data(), s.data() + n, text);
    count = static_cast<std::int32_t>(n);
  }
  // The counted characters, never past the field.
  std::string_view view() const {
    return {text, static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(N)))};
  }
};

using Prompt36 = PromptText<36>;  // 40-byte question and message records
using Hint56 = PromptText<56>;  // 60-byte hint records
static_assert(sizeof(Prompt36) == 40 && sizeof(Hint56) == 60 && sizeof(PromptText<60>) == 64);

// A prompt record of any width, as the prompt routines take it: the caller's
// count word (which a routine may write back) and its field.
class PromptRef {
 public:
  template <std::size_t N>
  PromptRef(PromptText<N>& r) : count_(&r.count), text_(r.text), width_(static_cast<std::int32_t>(N)) {}
  PromptRef(std::int32_t& count, char* text, std::int32_t width) : count_(&count), text_(text), width_(width) {}

  std::int32_t& count() const { return *count_; }
  char* text() const { return text_; }
  std::int32_t width() const { return width_; }
  // The number of characters that may be read: the count, never past the field.
  std::int32_t readable() const { return std::clamp(*count_, 0, width_); }
  std::string_view view() const { return {text_, static_cast<std::size_t>(readable())}; }

 private:
  std::int32_t* count_;
  char* text_;
  std::int32_t width_;
};

// An option list: a signed 32-bit option count followed by the option texts,
// each ended by '*'. A negative count lists nothing but its keys still work.
template <std::size_t N>
struct OptionList {
  std::int32_t count = 0;
  char text[N];

  constexpr OptionList() { std::fill(text, text + N, ' '); }
  constexpr OptionList(std::int32_t n, std::string_view options) : count(n) {
    std::fill(text, text + N, ' ');
    std::copy(options.data(), options.data() + std::min(options.size(), N), text);
  }
};

// An option list of any capacity, as the menu routines take it.
class OptionListRef {
 public:
  template <std::size_t N>
  OptionListRef(OptionList<N>& l) : count_(&l.count), text_(l.text), capacity_(N) {}
  OptionListRef(std::int32_t& count, char* text, std::size_t capacity)
      : count_(&count), text_(text), capacity_(capacity) {}

  std::int32_t& count() const { return *count_; }
  char* text() const { return text_; }
  std::size_t capacity() const { return capacity_; }
  std::string_view view() const { return {text_, capacity_}; }

 private:
  std::int32_t* count_;
  char* text_;
  std::size_t capacity_;
};

// Option k (1-based) of a '*'-separated list: the characters up to its '*',
// or up to the end of the buffer when the separator is missing. Empty when
// the list holds fewer options.
inline std::string_view option_text(std::string_view list, std::int32_t k) {
  std::size_t start = 0;
  for (std::int32_t i = 1; i < k; ++i) {
    const std::size_t star = list.find('*', start);
    if (star == std::string_view::npos) return {};
    start = star + 1;
  }
  if (k < 1 || start > list.size()) return {};
  const std::size_t star = list.find('*', start);
  return list.substr(start, star == std::string_view::npos ? std::string_view::npos : star - start);
}

// Length of a text without its trailing blanks.
inline std::size_t trimmed_length(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return n;
}
