// The scanner and parser of typed post-processor statements.
#include "nc/clfile/post_statements.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/exec/number_text.h"
#include "nc/clfile/apt_vocabulary.h"

PostClass post_char_class(char c) {
  if (c >= '0' && c <= '9') return PC_DIGIT;
  switch (c) {
    case '.': return PC_POINT;
    case ' ': return PC_BLANK;
    case ',': return PC_COMMA;
    case '=': return PC_EQUALS;
    case '(': return PC_OPEN;
    case ')': return PC_CLOSE;
    case '/': return PC_SLASH;
    case '$': return PC_DOLLAR;
    case '\'': return PC_QUOTE;
    case '-': return PC_MINUS;
    case '+': return PC_PLUS;
    default: return PC_LETTER;
  }
}

// ---- The scanner ----

void PostScanner::skip_blanks() {
  while (position_ < line_.size() && line_[position_] == ' ') ++position_;
}

PostClass PostScanner::next_delimiter() {
  skip_blanks();
  if (position_ >= line_.size()) return PC_END;
  return post_char_class(line_[position_++]);
}

PostToken PostScanner::next_post_token(std::int32_t width) {
  PostToken t;
  if (width <= 0) {
    // A text runs to the next quote, blanks and all.
    const std::size_t quote = line_.find('\'', position_);
    const std::size_t end = quote == std::string_view::npos ? line_.size() : quote;
    t.kind = PostTokenKind::TEXT;
    t.text = std::string(line_.substr(std::min(position_, line_.size()), end - std::min(position_, end)));
    t.delimiter = quote == std::string_view::npos ? PC_END : PC_QUOTE;
    position_ = quote == std::string_view::npos ? line_.size() : quote + 1;
    return t;
  }
  skip_blanks();
  if (position_ >= line_.size()) return t;
  const PostClass first = post_char_class(line_[position_]);
  const auto takes = [](PostClass c, bool word) { return c == PC_DIGIT || (word ? c == PC_LETTER : c == PC_POINT); };
  if (first == PC_LETTER) {
    t.kind = PostTokenKind::WORD;
  } else if (first == PC_DIGIT || first == PC_POINT || first == PC_MINUS || first == PC_PLUS) {
    t.kind = PostTokenKind::NUMBER;
  } else {
    t.delimiter = first;
    ++position_;
    return t;
  }
  const bool word = t.kind == PostTokenKind::WORD;
  t.text.push_back(line_[position_++]);
  for (;;) {
    skip_blanks();
    if (position_ >= line_.size()) {
      t.delimiter = PC_END;
      break;
    }
    const PostClass c = post_char_class(line_[position_++]);
    // A word's letter or digit past the width ends it as its delimiter.
    if (!takes(c, word) || (word && t.text.size() >= static_cast<std::size_t>(width))) {
      t.delimiter = c;
      break;
    }
    t.text.push_back(line_[position_ - 1]);
  }
  if (!word) {
    std::string digits = t.text;
    auto n = static_cast<std::int32_t>(digits.size());
    std::int32_t integer = 0;
    chnum(std::span<char>(digits.data(), digits.size()), n, t.value, integer);
    // A sign or a point alone, or two points, is no number.
    if (n == -99 || t.text.find_first_of("0123456789") == std::string::npos) {
      t.kind = PostTokenKind::NONE;
      t.delimiter = PC_LETTER;
    }
  }
  return t;
}

// ---- Packing texts ----

std::vector<std::int32_t> pack_post_text(std::string_view text) {
  std::vector<std::int32_t> words((text.size() + 3) / 4, 0);
  std::string padded(text);
  padded.resize(4 * words.size(), ' ');
  if (!words.empty()) std::memcpy(words.data(), padded.data(), padded.size());
  return words;
}

std::string unpack_post_text(const std::int32_t* words, std::size_t word_count, std::int32_t count) {
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), 4 * word_count);
  std::string text(n, ' ');
  if (n > 0) std::memcpy(text.data(), words, n);
  return text;
}

// ---- The parser ----

namespace {

bool is_item_delimiter(PostClass c) { return c == PC_COMMA || c == PC_EQUALS || c == PC_OPEN || c == PC_CLOSE; }

// The items after the major word's "/", appended to the record.
PostError parse_items(PostScanner& scan, std::int32_t first_parameter, PostStatement& s) {
  for (;;) {
    const PostToken t = scan.next_post_token(static_cast<std::int32_t>(APT_WORD_CHARS));
    if (t.kind == PostTokenKind::WORD) {
      const std::optional<std::int32_t> code = find_minor_word(t.text);
      if (!code || *code < 1) return POST_NOT_RECOGNIZED;
      s.record.insert(s.record.end(), {1, *code});
    } else if (t.kind == PostTokenKind::NUMBER) {
      s.record.insert(s.record.end(), {2, first_parameter + static_cast<std::int32_t>(s.values.size())});
      s.values.push_back(t.value);
    }
    PostClass d = t.delimiter;
    // A text, and after it the delimiter that follows.
    while (d == PC_QUOTE) {
      const PostToken text = scan.next_post_token(0);
      s.record.insert(s.record.end(), {4, static_cast<std::int32_t>(text.text.size())});
      const std::vector<std::int32_t> words = pack_post_text(text.text);
      s.record.insert(s.record.end(), words.begin(), words.end());
      d = scan.next_delimiter();
    }
    if (s.record.size() > POST_RECORD_WORDS) return POST_CANNOT_STORE;
    if (d == PC_END) return POST_OK;
    if (!is_item_delimiter(d)) return POST_NOT_RECOGNIZED;
  }
}

}  // namespace

PostStatement parse_post_statement(std::string_view line, std::int32_t first_parameter) {
  PostStatement s;
  PostScanner scan(line.substr(0, std::min(line.size(), POST_LINE_CHARS)));
  const PostToken major = scan.next_post_token(static_cast<std::int32_t>(APT_WORD_CHARS));
  const std::optional<AptMajorEntry> entry =
      major.kind == PostTokenKind::WORD ? find_major_word(major.text) : std::nullopt;
  if (!entry || (major.delimiter != PC_END && major.delimiter != PC_SLASH)) {
    s.error = POST_NOT_RECOGNIZED;
    return s;
  }
  s.record = {0, entry->type, entry->code};
  if (major.delimiter == PC_SLASH) s.error = parse_items(scan, first_parameter, s);
  if (s.error != POST_OK) {
    s.record.clear();
    s.values.clear();
    return s;
  }
  s.record[0] = static_cast<std::int32_t>(s.record.size());
  return s;
}
