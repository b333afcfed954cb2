// Post-processor statements as the user types them ("FEDRAT/10",
// "SPINDL/1200,CLW", "PPRINT/'TEXT'"): the scanner of a typed line, and the
// parser that turns one statement into a stored CL record and its numbers.
//
// next_post_token       the scanner's next token
// parse_post_statement  one typed statement to a CL record
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The longest statement line typed.
inline constexpr std::size_t POST_LINE_CHARS = 80;
// The words a parsed record may take.
inline constexpr std::size_t POST_RECORD_WORDS = 100;

// Character classes of the scanner: the place of a character in
// "0123456789. ,=()/$'-+", as the parser tests them.
enum PostClass : std::int32_t {
  PC_COMMA = 1,
  PC_EQUALS = 2,
  PC_OPEN = 3,
  PC_CLOSE = 4,
  PC_POINT = 5,
  PC_SLASH = 6,
  PC_LETTER = 11,  // every character the class string does not hold
  PC_DIGIT = 12,
  PC_DOLLAR = 13,
  PC_END = 14,  // the end of the line
  PC_QUOTE = 15,
  PC_MINUS = 16,
  PC_PLUS = 17,
  PC_BLANK = 18,  // skipped
};
// The class of one character. Touches no shared words.
PostClass post_char_class(char c);

enum class PostTokenKind { NONE, WORD, NUMBER, TEXT };

struct PostToken {
  PostTokenKind kind = PostTokenKind::NONE;
  std::string text;  // a word (unpadded) or a text; a number's digits
  float value = 0.0f;  // a number's value
  PostClass delimiter = PC_END;  // the class of the character that ended it
};

// The scanner of one line: a position in it that each token moves on.
class PostScanner {
 public:
  explicit PostScanner(std::string_view line) : line_(line) {}
  // next_post_token, the next token: `width` above 0 reads a word of at
  // most that many letters and digits or a number; 0 reads a text up to the
  // next quote (or the end of the line) and moves past that quote. Blanks
  // are skipped wherever they stand outside a text, also inside a word. A
  // character that can start no token is returned at once as the delimiter
  // of an empty token; a letter or digit past the width ends the word and is
  // its delimiter. Reads VARTAB and the macro variables through the number
  // conversion (chnum).
  PostToken next_post_token(std::int32_t width);
  // The class of the next character that is not a blank, which is passed.
  PostClass next_delimiter();

 private:
  char at(std::size_t i) const { return i < line_.size() ? line_[i] : '\0'; }
  void skip_blanks();
  std::string_view line_;
  std::size_t position_ = 0;
};

enum PostError : std::int32_t {
  POST_OK = 0,
  POST_NOT_RECOGNIZED = 1,  // an unknown word, a wrong delimiter, a number that is none
  POST_CANNOT_STORE = 4,  // more than the record holds
};

// A parsed statement: the record (word 1 its length, words 2-3 the type and
// code of the major word, then (kind, value) items: (1, minor-word code),
// (2, parameter index), (4, character count) followed by the text packed
// four characters to a word) and its numbers in order.
struct PostStatement {
  std::vector<std::int32_t> record;
  std::vector<float> values;
  PostError error = POST_OK;
};

// parse_post_statement: one typed statement. The k-th number (from 0) is
// item (2, first_parameter + k). Delimiters (",", "=", "(", ")") are not
// stored. Reads what next_post_token reads.
PostStatement parse_post_statement(std::string_view line, std::int32_t first_parameter);

// The words that hold `text` four characters to a word, in the order the
// CL writer reads them back. Touches no shared words.
std::vector<std::int32_t> pack_post_text(std::string_view text);
// The first `count` characters packed in `words`. Touches no shared words.
std::string unpack_post_text(const std::int32_t* words, std::size_t word_count, std::int32_t count);
