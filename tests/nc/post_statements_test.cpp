// Typed post-processor statements: the scanner's character classes and
// tokens, and one table of statements with the records and numbers they
// give or their refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nc/clfile/post_statements.h"

namespace {

using Words = std::vector<std::int32_t>;

TEST(PostStatements, CharactersFallInTheirClasses) {
  const std::pair<char, PostClass> cases[] = {
      {'0', PC_DIGIT}, {'9', PC_DIGIT},  {'.', PC_POINT},  {' ', PC_BLANK},  {',', PC_COMMA},  {'=', PC_EQUALS},
      {'(', PC_OPEN},  {')', PC_CLOSE},  {'/', PC_SLASH},  {'$', PC_DOLLAR}, {'\'', PC_QUOTE}, {'-', PC_MINUS},
      {'+', PC_PLUS},  {'A', PC_LETTER}, {'z', PC_LETTER}, {'*', PC_LETTER}, {'#', PC_LETTER}};
  for (const auto& [c, klass] : cases) EXPECT_EQ(post_char_class(c), klass) << c;
}

TEST(PostStatements, TheScannerReadsWordsNumbersAndTexts) {
  PostScanner s("FED RAT/ -1 2.5,'A B'X");
  PostToken t = s.next_post_token(6);
  EXPECT_EQ(t.kind, PostTokenKind::WORD);
  EXPECT_EQ(t.text, "FEDRAT");  // the blank inside is skipped
  EXPECT_EQ(t.delimiter, PC_SLASH);
  t = s.next_post_token(6);
  EXPECT_EQ(t.kind, PostTokenKind::NUMBER);
  EXPECT_FLOAT_EQ(t.value, -12.5f);  // blanks inside a number too
  EXPECT_EQ(t.delimiter, PC_COMMA);
  t = s.next_post_token(6);
  EXPECT_EQ(t.kind, PostTokenKind::NONE);  // a quote starts no token
  EXPECT_EQ(t.delimiter, PC_QUOTE);
  t = s.next_post_token(0);
  EXPECT_EQ(t.kind, PostTokenKind::TEXT);
  EXPECT_EQ(t.text, "A B");
  t = s.next_post_token(6);
  EXPECT_EQ(t.text, "X");
  EXPECT_EQ(t.delimiter, PC_END);
  EXPECT_EQ(s.next_post_token(6).delimiter, PC_END);

  // The seventh letter of a word is its delimiter.
  PostScanner seven("FEDRATE");
  t = seven.next_post_token(6);
  EXPECT_EQ(t.text, "FEDRAT");
  EXPECT_EQ(t.delimiter, PC_LETTER);
}

struct Case {
  std::string line;
  Words record;  // empty: not recognized
  std::vector<float> values = {};
  std::string text = {};  // the text of a text item at record word 6 on
};

TEST(PostStatements, StatementsBecomeRecordsOrAreRefused) {
  constexpr std::int32_t P = 8;  // the edit's next parameter index
  const Case cases[] = {
      {"FEDRAT/10", {5, 2000, 1009, 2, P}, {10}},
      {"SPINDL/1200,CLW", {7, 2000, 1031, 2, P, 1, 60}, {1200}},
      {"COOLNT", {3, 2000, 1030}},
      {"COOLNT/", {3, 2000, 1030}},
      {"COOLNT/FLOOD", {5, 2000, 1030, 1, 89}},
      {"FED RAT/10", {5, 2000, 1009, 2, P}, {10}},
      {"  FEDRAT / 2.5 ", {5, 2000, 1009, 2, P}, {2.5f}},
      {"FEDRAT/-.5", {5, 2000, 1009, 2, P}, {-0.5f}},
      {"SPINDL/(1200)=CCLW", {7, 2000, 1031, 2, P, 1, 59}, {1200}},
      {"GOTO/1,2,3", {9, 5000, 5, 2, P, 2, P + 1, 2, P + 2}, {1, 2, 3}},
      {"GODLTA/0,0,-1", {9, 5000, 4, 2, P, 2, P + 1, 2, P + 2}, {0, 0, -1}},
      {"PPRINT/'HELLO'", {7, 2000, 1044, 4, 5, 0, 0}, {}, "HELLO"},
      {"PPRINT/'A B',3", {8, 2000, 1044, 4, 3, 0, 2, P}, {3}, "A B"},
      {"PPRINT/'OPEN TEXT", {8, 2000, 1044, 4, 9, 0, 0, 0}, {}, "OPEN TEXT"},
      {"FINI", {3, 14000, 0}},
      // Refused: no "/", a seventh letter, unknown words, stray characters.
      {"FEDRAT 10", {}},
      {"FEDRATE/10", {}},
      {"fedrat/10", {}},
      {"FEDRAT/10,XYZZY", {}},
      {"FEDRAT/10 IPM", {}},
      {"FEDRAT/1.2.3", {}},
      {"FEDRAT/-", {}},
      {"FEDRAT/10.", {5, 2000, 1009, 2, P}, {10}},
      {"FEDRAT/10$", {}},
      {"/10", {}},
      {"10/FEDRAT", {}},
      {"PPRINT/'HI'X", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PostStatement s = parse_post_statement(c.line, P);
    if (c.record.empty()) {
      EXPECT_EQ(s.error, POST_NOT_RECOGNIZED);
      EXPECT_TRUE(s.record.empty());
      continue;
    }
    ASSERT_EQ(s.error, POST_OK);
    ASSERT_EQ(s.record.size(), c.record.size());
    if (c.text.empty()) {
      EXPECT_EQ(s.record, c.record);
    } else {
      // The head and the count; the text's words read back as characters.
      EXPECT_EQ(Words(s.record.begin(), s.record.begin() + 5), Words(c.record.begin(), c.record.begin() + 5));
      const std::size_t words = (c.text.size() + 3) / 4;
      EXPECT_EQ(unpack_post_text(s.record.data() + 5, words, static_cast<std::int32_t>(c.text.size())), c.text);
      EXPECT_EQ(Words(s.record.begin() + 5 + static_cast<std::ptrdiff_t>(words), s.record.end()),
                Words(c.record.begin() + 5 + static_cast<std::ptrdiff_t>(words), c.record.end()));
    }
    ASSERT_EQ(s.values.size(), c.values.size());
    for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_FLOAT_EQ(s.values[k], c.values[k]);
  }
}

TEST(PostStatements, TextsPackFourCharactersToAWord) {
  const Words words = pack_post_text("HELLO");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(unpack_post_text(words.data(), words.size(), 5), "HELLO");
  EXPECT_EQ(unpack_post_text(words.data(), words.size(), 4), "HELL");
  // A count past the words given reads no further than they go.
  EXPECT_EQ(unpack_post_text(words.data(), 1, 9), "HELL");
  EXPECT_EQ(unpack_post_text(words.data(), words.size(), -3), "");
  EXPECT_TRUE(pack_post_text("").empty());
}

}  // namespace
