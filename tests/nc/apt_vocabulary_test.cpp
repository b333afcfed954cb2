// The APT vocabulary: the sizes and boundaries of its tables, the pairs and
// codes that two words share, and both lookups in both directions, also
// through their word-field forms.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "nc/clfile/apt_vocabulary.h"

namespace {

using Field = std::array<char, APT_WORD_CHARS>;

Field field(std::string_view word) {
  Field f;
  f.fill(' ');
  std::copy(word.begin(), word.end(), f.begin());
  return f;
}

TEST(AptVocabulary, TheTablesHoldTheirEntriesInOrder) {
  const auto major = apt_major_table();
  const auto minor = apt_minor_table();
  ASSERT_EQ(major.size(), 101u);
  ASSERT_EQ(minor.size(), 231u);
  struct Major {
    std::size_t at;  // from 1
    std::string_view word;
    std::int32_t type, code;
  };
  // The first and last of the two major lists.
  for (const Major& m : {Major{1, "AIR", 2000, 1011}, Major{60, "PLUNGE", 2000, 1001}, Major{61, "POCKET", 11000, 1},
                         Major{101, "RESET", 2000, 15}}) {
    SCOPED_TRACE(m.word);
    EXPECT_EQ(major[m.at - 1].word, m.word);
    EXPECT_EQ(major[m.at - 1].type, m.type);
    EXPECT_EQ(major[m.at - 1].code, m.code);
  }
  // The first and last of the four minor lists of 60, 60, 60 and 51.
  const std::pair<std::size_t, std::string_view> bounds[] = {{1, "ATANGL"},   {60, "CCLW"},    {61, "CLW"},
                                                             {120, "YCOORD"}, {121, "ZCOORD"}, {180, "GRID"},
                                                             {181, "GAPLES"}, {231, "ISOMET"}};
  for (const auto& [at, word] : bounds) EXPECT_EQ(minor[at - 1].word, word) << at;
  for (const AptMajorEntry& e : major) EXPECT_LE(e.word.size(), APT_WORD_CHARS) << e.word;
  for (const AptMinorEntry& e : minor) EXPECT_LE(e.word.size(), APT_WORD_CHARS) << e.word;
}

TEST(AptVocabulary, OnlyThreePairsBelongToTwoMajorWords) {
  std::map<std::pair<std::int32_t, std::int32_t>, std::set<std::string_view>> words;
  for (const AptMajorEntry& e : apt_major_table()) words[{e.type, e.code}].insert(e.word);
  std::map<std::pair<std::int32_t, std::int32_t>, std::set<std::string_view>> doubled;
  for (const auto& [pair, w] : words)
    if (w.size() > 1) doubled[pair] = w;
  const std::map<std::pair<std::int32_t, std::int32_t>, std::set<std::string_view>> expected = {
      {{2000, 1012}, {"DELETE", "OPSKIP"}}, {{2000, 1083}, {"BREAK", "REPEAT"}}, {{2000, 1087}, {"PARTOL", "UNITS"}}};
  EXPECT_EQ(doubled, expected);
}

TEST(AptVocabulary, WordsGiveTheirPairsAndPairsTheFirstWord) {
  struct Case {
    std::string_view word;
    std::int32_t type, code;
    std::string_view back;  // the word the pair gives
  };
  const Case cases[] = {
      {"GOTO", 5000, 5, "GOTO"},       {"GODLTA", 5000, 4, "GODLTA"},    {"FROM", 5000, 3, "FROM"},
      {"FINI", 14000, 0, "FINI"},      {"REPEAT", 2000, 1083, "BREAK"},  {"OPSKIP", 2000, 1012, "DELETE"},
      {"UNITS", 2000, 1087, "PARTOL"}, {"SPINDL", 2000, 1031, "SPINDL"}, {"TLAXIS", 9000, 1, "TLAXIS"},
      {"CUTTER", 6000, 6, "CUTTER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::optional<AptMajorEntry> e = find_major_word(c.word);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->code, c.code);
    EXPECT_EQ(major_word_of(c.type, c.code), c.back);
    // The field forms of the same lookups.
    Field w = field(c.word);
    std::int32_t type = 0, code = 0;
    apt_major_word(2, type, code, w);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(code, c.code);
    w = field("XXXXXX");
    apt_major_word(1, type, code, w);
    EXPECT_EQ(std::string_view(w.data(), w.size()), std::string_view(field(c.back).data(), APT_WORD_CHARS));
  }
}

TEST(AptVocabulary, MinorCodesGiveTheirFirstWord) {
  const std::pair<std::int32_t, std::string_view> firsts[] = {{17, "PARLEL"},  {27, "TANTTO"},  {85, "YAXIS"},
                                                              {87, "NORMDS"},  {93, "RAIL"},    {119, "MULTRD"},
                                                              {170, "ZIGZAG"}, {176, "ANTSPI"}, {60, "CLW"}};
  for (const auto& [code, word] : firsts) EXPECT_EQ(minor_word_of(code), word) << code;
  EXPECT_EQ(find_minor_word("CSINK"), 119);
  EXPECT_EQ(find_minor_word("DSTAN"), 27);
  EXPECT_EQ(find_minor_word("UAXIS"), 85);
  EXPECT_EQ(find_minor_word("ISOMET"), 287);
  Field w = field("CSINK");
  std::int32_t code = 0;
  apt_minor_word(2, code, w);
  EXPECT_EQ(code, 119);
  apt_minor_word(1, code, w);
  EXPECT_EQ(std::string_view(w.data(), w.size()), "MULTRD");
}

TEST(AptVocabulary, WordsOutsideTheTablesAreNotFound) {
  // Lower case, a five-letter spelling, a seventh letter, blanks inside.
  for (const std::string_view word : {"goto", "TANTO", "FEDRATE", "GO TO", ""}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(find_major_word(word));
    EXPECT_FALSE(find_minor_word(word));
  }
  EXPECT_TRUE(find_minor_word("TANTTO"));
  EXPECT_TRUE(find_major_word("GOTO  "));  // padded as a field is

  // The field forms: -1 for a word not found, the other words left.
  Field w = field("goto");
  std::int32_t type = 7, code = 9;
  apt_major_word(2, type, code, w);
  EXPECT_EQ(type, -1);
  EXPECT_EQ(code, 9);
  w = field("TANTO");
  apt_minor_word(2, code, w);
  EXPECT_EQ(code, -1);
  // A pair or code no word has: -1, and the word as it was.
  w = field("KEPT");
  type = 2000;
  code = 4444;
  apt_major_word(1, type, code, w);
  EXPECT_EQ(type, -1);
  EXPECT_EQ(std::string_view(w.data(), w.size()), "KEPT  ");
  code = 999;
  apt_minor_word(1, code, w);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(std::string_view(w.data(), w.size()), "KEPT  ");
  EXPECT_FALSE(major_word_of(2000, 4444));
  EXPECT_FALSE(minor_word_of(0));
}

}  // namespace
