// Text utilities: character access, scans, moves, readers, the lines of a
// text, packing, checksums, byte order.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/exec/text_utils.h"
#include "engine/store/saved_state.h"

namespace {

// Checks text helpers that address characters by position, mostly counted from 1, with 0 as the
// answer for "not found" or "outside the text". Most tests are tables of cases run through one
// helper. The character readers keep their place between calls, so each sequence starts with a
// reset call and its later reads depend on that order. Cases that change the global blocks CMDSTA
// or ADCOM save the old values and put them back, because the other tests in the program use the
// same blocks.
std::string padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

TEST(CharAccess, ReadsAndStoresSingleCharacters) {
  std::string text = "AB\xE9";
  EXPECT_EQ(get_char_code(text, 1), 'A');
  EXPECT_EQ(get_char_code(text, 3), 0xE9);  // codes are 0-255, never negative
  EXPECT_EQ(get_char_code(text, 0), 0);
  EXPECT_EQ(get_char_code(text, 4), 0);

  // The argument is 0x1200 + 'z' = 0x127A, so storing the low-order byte 0x7A gives 'z' and the
  // 0x12 above it must vanish.
  put_char_code(0x1234 + 'z' - 0x34, text, 2);  // only the low-order byte is stored
  EXPECT_EQ(text, "Az\xE9");
  put_char_code('Q', text, 4);  // outside the field: nothing
  stchr('C', text, 3);
  stchr('D', text, 0);
  EXPECT_EQ(text, "AzC");

  // The character sits in the word's first byte in memory and blanks fill the other three. Looking
  // at the bytes through memcpy keeps the check independent of the host's byte order.
  const std::int32_t word = read_text_char_word(text, 2);
  char bytes[4];
  std::memcpy(bytes, &word, 4);
  EXPECT_EQ(std::string(bytes, 4), "z   ");
  EXPECT_EQ(char_of_word(word), 'z');
}

// Arguments are the count, then each text with its start position. The result is first minus
// second at the first mismatch, so "ABC" against "ABD" gives -1. Bytes count as unsigned: 0xF0
// against 'A' gives 240 - 65 = 175, where signed characters would give -81.
TEST(CharAccess, CompareGivesTheDifferenceOfTheFirstUnequalPair) {
  struct Case {
    std::int32_t n;
    const char* a;
    std::int32_t ka;
    const char* b;
    std::int32_t kb;
    std::int32_t want;
  };
  const Case cases[] = {
      {3, "ABC", 1, "ABD", 1, 'C' - 'D'},
      {2, "ABC", 1, "ABD", 1, 0},
      {2, "xAB", 2, "AB", 1, 0},
      {0, "A", 1, "B", 1, 0},
      {-1, "A", 1, "B", 1, 0},
      {3, "AB", 1, "ABC", 1, 0},  // a run leaving its text compares nothing
      {1, "\xF0", 1, "A", 1, 0xF0 - 'A'},
  };
  for (const auto& c : cases) EXPECT_EQ(cmbyt(c.n, c.a, c.ka, c.b, c.kb), c.want) << c.a << " " << c.b;
}

TEST(Scanning, FindsCharactersInAndOutOfTheSet) {
  const std::string ab = padded("AB", 10);
  struct Case {
    std::string text;
    std::int32_t k, n;
    const char* set;
    bool in_set;
    std::int32_t want;
  };
  // The sign of n is the direction: k=3, n=-3 looks at positions 3, 2, 1. The answer is a position
  // in the whole text, not a distance from k. For "AB" padded to 10, going back from 10 passes
  // eight blanks and stops at 2. A start outside the text gives 0 even when the run leads back
  // into it, as with "AB", k=3, n=-2.
  const Case cases[] = {
      {"A,B", 1, 3, ",", true, 2},   {"A,B", 3, -3, ",", true, 2},
      {"A,B", 3, 1, ",", true, 0},   {"A,B", 1, 0, ",", true, 0},
      {ab, 10, -10, " ", false, 2},  // last non-blank
      {ab, 1, 10, " ", false, 1},    {padded("", 5), 1, 5, " ", false, 0},
      {"  X", 1, 50, " ", false, 3},  // a count past the end stops at the end
      {"AB", 0, 2, " ", false, 0},   {"AB", 3, -2, " ", false, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1, which no case expects, shows up a scan that leaves its output argument
    // unwritten when nothing is found.
    std::int32_t got = -1;
    if (c.in_set)
      iscan(c.text, c.k, c.n, c.set, 1, 1, got);
    else
      got = nscan(c.text, c.k, c.n, c.set, 1, 1);
    EXPECT_EQ(got, c.want) << '"' << c.text << "\" k=" << c.k << " n=" << c.n;
  }
  std::int32_t got = -1;
  iscan("A;B", 1, 3, "x,;y", 2, 2, got);  // the set is 2 characters from position 2
  EXPECT_EQ(got, 2);
  // Five characters from position 2 do not fit in the two-character set, so the search finds
  // nothing, and the 2 left in got by the call before must be overwritten with 0.
  iscan("A;B", 1, 3, ",;", 2, 5, got);  // a set range leaving its text
  EXPECT_EQ(got, 0);
}

TEST(Scanning, SubstringNeedsItsWholeLengthInsideTheRange) {
  struct Case {
    const char* text;
    std::int32_t k, n;
    const char* pat;
    std::int32_t want;
  };
  // A match has to end inside the range as well as start there. In "ABCABC" with k=1, n=3 the
  // range is positions 1-3; "CA" starts at 3 but ends at 4, so the answer is 0. With n=6 the same
  // pattern is found at 3. A count of 20 from position 5 is cut at the end of the text.
  const Case cases[] =
      {
          {"ABCABC", 1, 6, "CA", 3},  {"ABCABC", 4, 3, "ABC", 4},
          {"ABCABC", 4, 2, "ABC", 0},  // only two characters left in the range
          {"ABCABC", 1, 3, "CA", 0},  {"ABCABC", 1, 0, "A", 0},
          {"ABCABC", 5, 20, "BC", 5}, {"ABCABC", 5, 20, "BCX", 0},
      };
  for (const auto& c : cases) {
    std::int32_t got = -1;
    jscan(c.text, c.k, c.n, c.pat, 1, static_cast<std::int32_t>(std::strlen(c.pat)), got);
    EXPECT_EQ(got, c.want) << c.text << " " << c.pat << " k=" << c.k << " n=" << c.n;
  }
}

TEST(Scanning, CharacterInRangeAndNthWord) {
  // The last two arguments are a first and a last position, not a start and a count: 4 to 6
  // reaches the second point, 4 to 5 stops just short of it.
  EXPECT_EQ(find_char_in_range('.', "ab.cd.", 1, 6), 3);
  EXPECT_EQ(find_char_in_range('.', "ab.cd.", 4, 6), 6);
  EXPECT_EQ(find_char_in_range('.', "ab.cd.", 4, 5), 0);
  EXPECT_EQ(find_char_in_range('.', "ab.cd.", 4, 99), 6);

  struct Case {
    const char* text;
    std::int32_t length, w, start, end;
  };
  // Blanks and tabs both separate words, and a run of them counts as one gap: "one" is at 3-5, the
  // tab at 6, "two" at 7-9 and "three" at 12-16. Word 0, or a word past the last, gives 0 for both
  // start and end.
  const Case cases[] = {
      {"  one\ttwo  three", 16, 1, 3, 5},
      {"  one\ttwo  three", 16, 2, 7, 9},
      {"  one\ttwo  three", 16, 3, 12, 16},
      {"  one\ttwo  three", 16, 4, 0, 0},
      {"  one\ttwo  three", 13, 3, 12, 13},  // a word running to the end ends at length
      {"ab x", 4, 2, 4, 4},  // also a single character
      {"", 0, 1, 0, 0},
      {"abc", 3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    std::int32_t s = -1, e = -1;
    find_nth_word(c.text, c.length, c.w, s, e);
    EXPECT_EQ(s, c.start) << c.text << " w=" << c.w;
    EXPECT_EQ(e, c.end) << c.text << " w=" << c.w;
  }
}

TEST(Moves, ByteMovesRespectPositionsAndFieldBounds) {
  // copy_bytes_at takes offsets from 0 and mvbyt positions from 1, so mixing them up shifts a move
  // by one byte. A run that does not fit is dropped whole, not shortened, which is why dst stays
  // "ABxCD" through the last three calls.
  std::string dst = "xxxxx";
  copy_bytes_at(2, "ABCD", 0, dst, 0);
  EXPECT_EQ(dst, "ABxxx");
  mvbyt(2, "ABCD", 0, dst, 1);
  EXPECT_EQ(dst, "ABxxx");  // position 0: nothing
  mvbyt(2, "ABCD", 3, dst, 4);
  EXPECT_EQ(dst, "ABxCD");
  mvbyt(3, "ABCD", 3, dst, 1);  // the source run leaves its text: nothing
  mvbyt(2, "ABCD", 1, dst, 5);  // the destination run leaves its field: nothing
  copy_bytes_at(1, "ABCD", -1, dst, 0);
  EXPECT_EQ(dst, "ABxCD");

  // A forward move onto the next position repeats the first byte.
  std::string fill = "*abcd";
  // This depends on copying byte by byte in rising order: each byte read is the one just written.
  // A copy through a buffer would give "**abc" instead, so mvbyt cannot be replaced by memmove.
  mvbyt(4, fill, 1, fill, 2);
  EXPECT_EQ(fill, "*****");
}

TEST(Moves, WordMovesAndFills) {
  std::int32_t words[6] = {1, 2, 3, 4, 5, 6};
  // Unlike mvbyt, an overlapping word move keeps the source values. A plain rising copy would read
  // words 3 and 4 after overwriting them and give 1, 2, 1, 2, 1, 2.
  movi(4, words, words + 2);  // overlapping: copied as through a buffer
  EXPECT_EQ(std::vector<std::int32_t>(words, words + 6), (std::vector<std::int32_t>{1, 2, 1, 2, 3, 4}));
  float reals[3] = {1.5f, -2.0f, 0.0f};
  float copy[3] = {};
  movf(3, reals, copy);
  EXPECT_EQ(copy[1], -2.0f);
  double d[2] = {1e300, -3.25}, dd[2] = {};
  movfd(2, d, dd);
  EXPECT_EQ(dd[1], -3.25);
  movf(0, reals, copy);
  movi(-1, words, words + 1);

  std::uint32_t page[3] = {};
  fill_words_empty_mark(2, page);
  EXPECT_EQ(page[0], 0xFA673320u);
  EXPECT_EQ(page[1], 0xFA673320u);
  EXPECT_EQ(page[2], 0u);

  // The scale factor is read from the global CMDSTA, so it is put back before the checks. With a
  // scale of 2, 1.5 becomes 3 and -2 becomes -4.
  const auto saved = CMDSTA.units_scale;
  CMDSTA.units_scale = 2;
  scale_reals_by_unit(2, reals);
  CMDSTA.units_scale = saved;
  EXPECT_EQ(reals[0], 3.0f);
  EXPECT_EQ(reals[1], -4.0f);
}

std::string word_text(std::int32_t word) {
  char b[4];
  std::memcpy(b, &word, 4);
  return std::string(b, 4);
}

TEST(CharReaders, NxtchClassesAndBlanks) {
  const std::string line = "A b1";
  std::int32_t word = 0, klass = 4;
  // Mode -1 resets the reader and takes the line length from klass, the same argument that later
  // returns the class. It therefore has to be set again before each reset. Mode 1 then skips
  // blanks: 'A' is class 1, '1' class 2, and the lower-case 'b' falls in class 3. The end of the
  // line gives word 0, also with class 3, so only the word tells the end.
  nxtch(-1, line, word, klass);
  std::vector<std::pair<std::string, std::int32_t>> got;
  for (int i = 0; i < 4; ++i) {
    nxtch(1, line, word, klass);
    got.emplace_back(word == 0 ? std::string("0") : word_text(word), klass);
  }
  const std::vector<std::pair<std::string, std::int32_t>> want = {{"A   ", 1}, {"b   ", 3}, {"1   ", 2}, {"0", 3}};
  EXPECT_EQ(got, want);

  klass = 4;
  nxtch(-1, line, word, klass);
  nxtch(0, line, word, klass);
  nxtch(0, line, word, klass);
  EXPECT_EQ(word_text(word), "    ");  // mode 0 returns the blank
  EXPECT_EQ(klass, 3);

  // The line length comes from the reset, never past the text given.
  klass = 50;
  nxtch(-1, "Z", word, klass);
  nxtch(1, "Z", word, klass);
  nxtch(1, "Z", word, klass);
  EXPECT_EQ(word, 0);
}

TEST(CharReaders, LayoutReaderKeepsItsOwnPositionAndStart) {
  const std::string line = "AB9";
  std::int32_t word = 0, klass = 3, w2 = 0, k2 = 3;
  // On the reset, klass brings in the length 3 and the last argument the start position 2, so the
  // first read gives 'B' and not 'A'.
  scan_text_char_class(-1, line, word, klass, 2);
  nxtch(-1, line, w2, k2);
  nxtch(0, line, w2, k2);  // does not move the layout reader
  scan_text_char_class(0, line, word, klass, 0);
  EXPECT_EQ(char_of_word(word), 'B');
  EXPECT_EQ(klass, 1);
  scan_text_char_class(0, line, word, klass, 0);
  EXPECT_EQ(char_of_word(word), '9');
  EXPECT_EQ(klass, 2);
}

TEST(CharReaders, TokenReaderClassesAndEnd) {
  const std::string all = "+-*/^(),.='\"#$&:;?<> !7a";
  std::int32_t code = 0, klass = 0;
  std::vector<std::int32_t> classes;
  // Mode 0 starts the text and already delivers its first character, so the loop stores a class
  // before it advances with mode 1. The order of the characters in the string matters: the first
  // 22, through the blank and '!', have classes 1 to 22 in turn, then the digit gives 0 and the
  // letter 23.
  next_token_char(0, all, static_cast<std::int32_t>(all.size()), code, klass);
  while (klass != TOKEN_END) {
    classes.push_back(klass);
    next_token_char(1, all, static_cast<std::int32_t>(all.size()), code, klass);
  }
  std::vector<std::int32_t> want;
  for (int i = 1; i <= 22; ++i) want.push_back(i);
  want.push_back(0);
  want.push_back(23);
  EXPECT_EQ(classes, want);
  EXPECT_EQ(code, 9999);

  next_token_char(0, "12", 2, code, klass);
  next_token_char(-1, "12", 2, code, klass);  // reads the current one again
  EXPECT_EQ(code, '1');
  next_token_char(1, "12", 2, code, klass);
  EXPECT_EQ(code, '2');
  next_token_char(1, "12", 2, code, klass);
  // Reading on past the end stays at the end: code and class are both 9999. A length of 0 gives
  // the end at once, even in mode 0.
  next_token_char(1, "12", 2, code, klass);
  EXPECT_EQ(klass, 9999);
  next_token_char(0, "12", 0, code, klass);
  EXPECT_EQ(code, 9999);
}

TEST(ByteOrder, SwapsAndHostOrder) {
  std::uint32_t u = 0x01020304u;
  swap_word_bytes(u);
  EXPECT_EQ(u, 0x04030201u);
  std::int32_t i = static_cast<std::int32_t>(0xFA673320u);
  swap_word_bytes(i);
  EXPECT_EQ(static_cast<std::uint32_t>(i), 0x203367FAu);
  float f = 1.0f;  // 0x3F800000
  swap_word_bytes(f);
  std::uint32_t bits = 0;
  // The swapped pattern is no longer a meaningful number, so its bits are compared through memcpy.
  // A second swap must bring back exactly 1.0.
  std::memcpy(&bits, &f, 4);
  EXPECT_EQ(bits, 0x0000803Fu);
  swap_word_bytes(f);
  EXPECT_EQ(f, 1.0f);
  std::uint16_t h = 0xABCD;
  swap_half_bytes(h);
  EXPECT_EQ(h, 0xCDAB);
  std::int16_t sh = -2;  // 0xFFFE
  swap_half_bytes(sh);
  EXPECT_EQ(static_cast<std::uint16_t>(sh), 0xFEFF);

  const std::uint32_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  // The expected value comes from the first byte of a 1 in memory, so the check holds on hosts of
  // either byte order.
  EXPECT_EQ(is_little_endian_host(), first == 1 ? 1 : 0);
}

TEST(Checksums, FourteenBitSumsAndBlocks) {
  struct Case {
    std::vector<std::int32_t> words;
    std::int32_t n, want;
  };
  // The running sum is cut to 14 bits before each addition but not after the last one. So 16383 +
  // 1 gives 16384 and not 0, and a result can reach 32766. Masking the final sum as well would
  // change the stored form of the checksum.
  const Case cases[] = {
      {{16383, 1}, 2, 16384},
      {{16384}, 1, 0},
      {{-1}, 1, 16383},  // low 14 bits taken bitwise
      {{-1, -1}, 2, 32766},
      {{-1, -1, -1}, 3, 32765},  // (32766 AND 16383) + 16383
      {{5}, 0, 0},
      {{5}, -3, 0},
      // 40,000 words of 16383: before the last, -39,999 mod 16,384 = 9153.
      {std::vector<std::int32_t>(40000, 16383), 40000, 9153 + 16383},
  };
  for (const auto& c : cases) EXPECT_EQ(sum_words_checksum(c.n, c.words.data()), c.want);
  // 7, -1, 7, -1, ... 1,001 words: 500 pairs of 16,390 before the last 7,
  // 8,195,000 mod 16,384 = 3000.
  std::vector<std::int32_t> mixed(1001);
  for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = i % 2 == 0 ? 7 : -1;
  EXPECT_EQ(sum_words_checksum(1001, mixed.data()), 3007);
  EXPECT_EQ(add_blocks_for_words(10, 0), 10);
  EXPECT_EQ(add_blocks_for_words(10, 1), 11);
  EXPECT_EQ(add_blocks_for_words(10, 128), 11);
  EXPECT_EQ(add_blocks_for_words(10, 129), 12);
  // Blocks hold 128 words and a started block counts whole. For the largest 32-bit count, rounding
  // up with n + 127 in 32 bits would overflow; the right answer is 2^24.
  EXPECT_EQ(add_blocks_for_words(0, 2147483647), 16777216);
}

TEST(Ebcdic, ConvertsThroughTheTable) {
  std::string t = "A1 ";
  ascii_to_ebcdic(3, t);
  EXPECT_EQ(t, "\xC1\xF1\x40");

  struct Case {
    unsigned char ascii, ebcdic;
  };
  const Case cases[] = {
      {0x00, 0x00},
      {0x05, 0x09},
      {0x09, 0x05},
      {0x1F, 0x1F},
      {'!', 0x5A},
      {'"', 0x7F},
      {'.', 0x4B},
      {'9', 0xF9},
      {'@', 0x7C},
      {'I', 0xC9},
      {'J', 0xD1},
      {'R', 0xD9},
      {'S', 0xE2},
      {'Z', 0xE9},
      {'[', 0xB4},
      {'\\', 0xB1},
      {']', 0xB5},
      {'^', 0x6A},
      {'_', 0x6D},
      {'`', 0x4A},
      {'a', 0x81},
      {'j', 0x91},
      {'s', 0xA2},
      {'z', 0xA9},
      {'{', 0xB2},
      {'|', 0x4F},
      {'}', 0xB3},
      {'~', 0x5F},
      {0x7F, 0xFF},
      {0xC1, 0xC1},
      /* 0xC1 mod 128 = 'A' */ {0x80, 0x00},
  };
  for (const auto& c : cases) {
    std::string one(1, static_cast<char>(c.ascii));
    ascii_to_ebcdic(1, one);
    // The cast to int makes the failure message print the code in hexadecimal; an unsigned char
    // would print as a character.
    EXPECT_EQ(static_cast<unsigned char>(one[0]), c.ebcdic) << std::hex << int(c.ascii);
  }
  std::string two = "AB";
  ascii_to_ebcdic(5, two);  // never past the field
  EXPECT_EQ(two, "\xC1\xC2");
  ascii_to_ebcdic(0, two);
  EXPECT_EQ(two, "\xC1\xC2");
}

TEST(Packing, UnpackBitFields) {
  const auto saved_cpw = ADCOM.chars_per_word;
  const auto saved_bpc = ADCOM.bits_per_char;
  ADCOM.chars_per_word = 4;
  ADCOM.bits_per_char = 8;
  struct Case {
    std::int32_t n, first, k;
    const char* want;
  };
  // Characters count from 1 at the high-order end of the word, so 0x41424344 reads as "ABCD" and
  // n=2, first=3 puts "CD" at position k. A run that leaves the word or the field stores nothing
  // at all: n=3, first=3 would need a fifth character, and n=2, k=6 does not even fill position 6.
  const Case cases[] = {
      {2, 3, 1, "CD...."}, {4, 1, 2, ".ABCD."},
      {1, 4, 6, ".....D"}, {3, 3, 1, "......"},  // n + first past chars_per_word + 1
      {2, 1, 6, "......"},  // past the byte field
      {0, 1, 1, "......"},
  };
  for (const auto& c : cases) {
    std::string out = "......";
    unpack_bit_fields(c.n, 0x41424344, c.first, out, c.k);
    EXPECT_EQ(out, c.want) << c.n << " " << c.first;
  }
  ADCOM.chars_per_word = 0;  // not set yet: nothing is stored
  std::string out = "..";
  unpack_bit_fields(1, 0x41424344, 1, out, 1);
  EXPECT_EQ(out, "..");
  ADCOM.chars_per_word = saved_cpw;
  ADCOM.bits_per_char = saved_bpc;
}

TEST(Packing, CutterLocationWordsAsHexadecimalFloatingPoint) {
  struct Case {
    double value;
    std::array<unsigned char, 8> want;
  };
  // The first byte is the sign bit and a power of 16 plus 64; the other seven are the fraction.
  // 1.0 is 1/16 x 16^1, so 0x41 then 0x10. -118.625 is hexadecimal 76.A, a fraction times 16^2:
  // 0x42 with the sign is 0xC2, then 76 A0. A value too small becomes zero and one too large the
  // largest magnitude.
  const Case cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0, {0x41, 0x10, 0, 0, 0, 0, 0, 0}},
      {-118.625, {0xC2, 0x76, 0xA0, 0, 0, 0, 0, 0}},
      {0.5, {0x40, 0x80, 0, 0, 0, 0, 0, 0}},
      {0.1, {0x40, 0x19, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}},
      {1e-90, {0, 0, 0, 0, 0, 0, 0, 0}},  // below the form's range
      {1e90, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    std::array<unsigned char, 16> rec;
    // Each value takes a 16-byte record, eight bytes of number and eight of zero. Filling with
    // 0xEE first proves that the zeros are written and not left over.
    rec.fill(0xEE);
    pack_nc_binary_words(1, &c.value, rec);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rec[i], c.want[i]) << c.value << " byte " << i;
    for (int i = 8; i < 16; ++i) EXPECT_EQ(rec[i], 0) << c.value;
  }
  std::array<unsigned char, 20> small;
  small.fill(0xEE);
  const double two[2] = {1.0, 2.0};
  // Two values need 32 bytes and the field has 20. The size is settled before anything is stored,
  // so even the first value, which would fit, is not written.
  pack_nc_binary_words(2, two, small);  // room for one record only: nothing
  EXPECT_EQ(small[0], 0xEE);
}

TEST(TextLines, ATextSplitsAtEachLineFeedAndEndsWithItsLastLine) {
  using Lines = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},  // a last line feed opens no empty line
      {"one\ntwo", {"one", "two"}},
      {"one\n\ntwo\n", {"one", "", "two"}},  // an empty line between stays
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"one\r\ntwo\r", {"one\r", "two\r"}},  // a carriage return is the line's own
  };
  // A line feed closes a line rather than separating two, so "\n\n" is two empty lines and not
  // three.
  for (const Case& c : cases) EXPECT_EQ(text_lines(c.text), c.lines) << c.text;
}

TEST(BlankTrimmed, OnlyTheBlanksAroundTheTextGo) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""}, {"    ", ""}, {"a", "a"}, {"  a b  ", "a b"}, {"\ta\t ", "\ta\t"},  // a tab is no blank
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(blank_trimmed(text), trimmed) << "[" << text << "]";
}

TEST(BlankPaddedInteger, ASignAndDigitsBetweenBlanksAreANumberAndNothingElseIs) {
  // Up to five digits.
  const std::pair<std::string_view, std::optional<std::int64_t>> cases[] = {
      {"", 0},
      {"     ", 0},  // blanks alone
      {"42", 42},
      {"  -42 ", -42},
      {" +7", 7},
      {"-0", 0},
      {"12345", 12345},
      {"-12345", -12345},  // the sign is no digit
      {"123456", std::nullopt},  // one digit too many
      {"-", std::nullopt},
      {"4 2", std::nullopt},
      {"4x", std::nullopt},
      {"+-4", std::nullopt},
      {"\t4", std::nullopt},  // only blanks surround a number
  };
  // The second argument is the largest number of digits, sign and blanks not counted. Blank text
  // is the number 0, so a caller cannot tell it from a typed "0"; malformed text gives nullopt.
  for (const auto& [text, value] : cases) EXPECT_EQ(blank_padded_integer(text, 5), value) << "[" << text << "]";
}

}  // namespace
