// The character readers that split a line into classed characters. Each
// keeps its own position between calls; a reset starts a new line.
#include <algorithm>

#include "engine/exec/text_utils.h"

namespace {

// Each reader resumes from its own saved position and length, but the text is not kept: the caller
// resets first, then passes the same line on each call.
struct ReaderState {
  std::int32_t position = 0;  // characters consumed
  std::int32_t length = 0;
};

ReaderState nxtch_state;
ReaderState layout_reader_state;
std::int32_t token_position = 0;  // 1-based position of the current character

std::int32_t char_class(char c) {
  if (c >= 'A' && c <= 'Z') return CHAR_CLASS_LETTER;
  if (c >= '0' && c <= '9') return CHAR_CLASS_DIGIT;
  return CHAR_CLASS_OTHER;
}

void read_classed(ReaderState& state, std::int32_t mode, std::string_view line, std::int32_t& word,
                  std::int32_t& klass) {
  // The length given at the reset may exceed the line, so the shorter of the two ends the reading.
  const std::int32_t end = std::min<std::int64_t>(state.length, static_cast<std::int64_t>(line.size()));
  while (state.position < end) {
    const char c = line[static_cast<std::size_t>(state.position++)];
    // Only a positive mode skips blanks; mode 0 returns them with class OTHER.
    if (mode > 0 && c == ' ') continue;
    word = make_char_word(c);
    klass = char_class(c);
    return;
  }
  word = 0;
  // Punctuation has this class too, so the class alone does not tell the end of the line; the zero
  // word goes with it.
  klass = CHAR_CLASS_OTHER;
}

}  // namespace

void nxtch(std::int32_t mode, std::string_view line, std::int32_t& word, std::int32_t& klass) {
  // On a reset `klass` is an input, the line length, with negatives taken as 0; `word` is left
  // untouched.
  if (mode < 0) {
    nxtch_state = {0, std::max(klass, 0)};
    return;
  }
  read_classed(nxtch_state, mode, line, word, klass);
}

void scan_text_char_class(std::int32_t mode, std::string_view line, std::int32_t& word, std::int32_t& klass,
                          std::int32_t start) {
  if (mode < 0) {
    // `start` is 1-based while the length still counts from the line's beginning: start 3 with
    // length 5 reads the third to fifth characters.
    layout_reader_state = {std::max(start - 1, 0), std::max(klass, 0)};
    return;
  }
  read_classed(layout_reader_state, mode, line, word, klass);
}

std::int32_t token_class(unsigned char c) {
  if (c >= '0' && c <= '9') return TOKEN_DIGIT;
  switch (c) {
    case '+': return 1;
    case '-': return 2;
    case '*': return 3;
    case '/': return 4;
    case '^': return 5;
    case '(': return 6;
    case ')': return 7;
    case ',': return 8;
    case '.': return 9;
    case '=': return 10;
    case '\'': return 11;
    case '"': return 12;
    case '#': return 13;
    case '$': return 14;
    case '&': return 15;
    case ':': return 16;
    case ';': return 17;
    case '?': return 18;
    case '<': return 19;
    case '>': return 20;
    case ' ': return 21;
    case '!': return 22;
    default: return TOKEN_OTHER;
  }
}

// Mode 0 goes to the first character, a positive mode advances, and a negative one reads the
// current character again.
void next_token_char(std::int32_t mode, std::string_view text, std::int32_t n, std::int32_t& code,
                     std::int32_t& klass) {
  const std::int32_t end = std::min<std::int64_t>(n, static_cast<std::int64_t>(text.size()));
  if (mode == 0)
    token_position = 1;
  else if (mode > 0 && token_position <= end)
    ++token_position;
  if (token_position < 1 || token_position > end) {
    code = TOKEN_END;
    klass = TOKEN_END;
    return;
  }
  // Unsigned, so that codes above 127 do not come out negative in `code`.
  const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(token_position) - 1]);
  code = c;
  klass = token_class(c);
}
