// The CGM element reader on metafile bytes in memory: clear-text tokens,
// keywords and element ends; character and binary opcodes, integers, reals,
// strings and partitions; colours and their tables; bad and short input.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "engine/window/device_palette.h"
#include "exchange/other/block_cgmsta.h"
#include "exchange/other/cgm/cgm_element_reader.h"
#include "exchange/other/cgm/cgm_writer.h"

namespace {

using namespace std::string_literals;

// A reading of `bytes` in `encoding`, the summary lines collected.
class Read {
 public:
  Read(std::int32_t encoding, std::string bytes)
      : bytes_(std::move(bytes)),
        source_(std::span(reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size())),
        reading_((CGMSTA.encoding = encoding, source_), [this](std::string_view l) { summary.emplace_back(l); }) {}
  std::int64_t at() const { return source_.position(); }
  std::vector<std::string> summary;

 private:
  std::string bytes_;
  CgmMemorySource source_;
  CgmReading reading_;
};

struct Code {
  std::int32_t element_class, id, length;
  bool operator==(const Code&) const = default;
};
Code opcode() {
  Code c{};
  read_cgm_opcode(c.element_class, c.id, c.length);
  return c;
}
std::int32_t integer(std::int32_t precision = 16) {
  std::int32_t v = 0;
  read_cgm_integer(v, precision);
  return v;
}
float real(std::int32_t format, std::int32_t exponent = -16) {
  float v = 0.0f;
  read_cgm_real(v, format, exponent);
  return v;
}
std::string string() {
  std::string t;
  std::int32_t n = 0;
  read_cgm_string(t, n);
  EXPECT_EQ(n, static_cast<std::int32_t>(t.size()));
  return t;
}
std::string word(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// ---- Clear text ----

TEST(CgmClearText, IntegersTakeSignsRadixesAndSpacers) {
  Read r(CGM_CLEAR_TEXT, "16#FF 2#101, -7 1$2_3 +4 %a comment% 9");
  for (std::int32_t want : {255, 5, -7, 123, 4, 9}) EXPECT_EQ(integer(), want);
  EXPECT_TRUE(r.summary.empty());
}

TEST(CgmClearText, ARadixOutsideTwoToSixteenIsReportedAndTenUsed) {
  Read r(CGM_CLEAR_TEXT, "20#1 1#11;");
  EXPECT_EQ(integer(), 1);
  EXPECT_EQ(integer(), 11);
  ASSERT_EQ(r.summary.size(), 2u);
  EXPECT_EQ(r.summary[0].rfind("Invalid integer radix", 0), 0u) << r.summary[0];
  EXPECT_NE(r.summary[0].find("20"), std::string::npos);
}

TEST(CgmClearText, RealsStringsAndPoints) {
  Read r(CGM_CLEAR_TEXT, "1.5e2 .25 -3.5E-1 7 +2.5 'It''s' \"a;b\" (10, 20) 30 40;");
  EXPECT_FLOAT_EQ(real(0), 150.0f);
  EXPECT_FLOAT_EQ(real(0), 0.25f);
  EXPECT_FLOAT_EQ(real(0), -0.35f);
  EXPECT_FLOAT_EQ(real(0), 7.0f);
  EXPECT_FLOAT_EQ(real(0), 2.5f);
  EXPECT_EQ(string(), "It's");
  EXPECT_EQ(string(), "a;b");
  CGMSTA.vdc_type = 0;
  float x = 0, y = 0;
  read_cgm_point(x, y);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(y, 20.0f);
  read_cgm_point(x, y);
  EXPECT_EQ(x, 30.0f);
  EXPECT_EQ(y, 40.0f);
  EXPECT_EQ(cgm_list_ends(), 1);
}

TEST(CgmClearText, EveryKeywordGivesItsElementCode) {
  const struct {
    const char* keyword;
    Code code;
  } table[] = {
      {"BEGMF", {0, 1, 1}},          {"ENDMF", {0, 2, 1}},          {"BEGPIC", {0, 3, 1}},
      {"BEGPICBODY", {0, 4, 1}},     {"ENDPIC", {0, 5, 1}},         {"MFVERSION", {1, 1, 1}},
      {"MFDESC", {1, 2, 1}},         {"VDCTYPE", {1, 3, 1}},        {"INTEGERPREC", {1, 4, 1}},
      {"REALPREC", {1, 5, 1}},       {"INDEXPREC", {1, 6, 1}},      {"COLRPREC", {1, 7, 1}},
      {"COLRINDEXPREC", {1, 8, 1}},  {"MAXCOLRINDEX", {1, 9, 1}},   {"COLRVALUEEXT", {1, 10, 1}},
      {"MFELEMLIST", {1, 11, 1}},    {"BEGMFDEFAULTS", {1, 12, 1}}, {"ENDMFDEFAULTS", {1, 12, 2}},
      {"FONTLIST", {1, 13, 1}},      {"CHARSETLIST", {1, 14, 1}},   {"CHARCODING", {1, 15, 1}},
      {"SCALEMODE", {2, 1, 1}},      {"COLRMODE", {2, 2, 1}},       {"LINEWIDTHMODE", {2, 3, 1}},
      {"MARKERSIZEMODE", {2, 4, 1}}, {"EDGEWIDTHMODE", {2, 5, 1}},  {"VDCEXT", {2, 6, 1}},
      {"BACKCOLR", {2, 7, 1}},       {"VDCINTEGERPREC", {3, 1, 1}}, {"VDCREALPREC", {3, 2, 1}},
      {"AUXCOLR", {3, 3, 1}},        {"TRANSPARENCY", {3, 4, 1}},   {"CLIPRECT", {3, 5, 1}},
      {"CLIP", {3, 6, 1}},           {"LINE", {4, 1, 1}},           {"INCRLINE", {4, 1, 2}},
      {"DISJTLINE", {4, 2, 1}},      {"INCRDISJTLINE", {4, 2, 2}},  {"MARKER", {4, 3, 1}},
      {"INCRMARKER", {4, 3, 2}},     {"TEXT", {4, 4, 1}},           {"RESTRTEXT", {4, 5, 1}},
      {"APNDTEXT", {4, 6, 1}},       {"POLYGON", {4, 7, 1}},        {"INCRPOLYGON", {4, 7, 2}},
      {"POLYGONSET", {4, 8, 1}},     {"INCRPOLYGONSET", {4, 8, 2}}, {"CELLARRAY", {4, 9, 1}},
      {"GDP", {4, 10, 1}},           {"RECT", {4, 11, 1}},          {"CIRCLE", {4, 12, 1}},
      {"ARC3PT", {4, 13, 1}},        {"ARC3PTCLOSE", {4, 14, 1}},   {"ARCCTR", {4, 15, 1}},
      {"ARCCTRCLOSE", {4, 16, 1}},   {"ELLIPSE", {4, 17, 1}},       {"ELLIPARC", {4, 18, 1}},
      {"ELLIPARCCLOSE", {4, 19, 1}}, {"LINEINDEX", {5, 1, 1}},      {"LINETYPE", {5, 2, 1}},
      {"LINEWIDTH", {5, 3, 1}},      {"LINECOLR", {5, 4, 1}},       {"MARKERINDEX", {5, 5, 1}},
      {"MARKERTYPE", {5, 6, 1}},     {"MARKERSIZE", {5, 7, 1}},     {"MARKERCOLR", {5, 8, 1}},
      {"TEXTINDEX", {5, 9, 1}},      {"TEXTFONTINDEX", {5, 10, 1}}, {"TEXTPREC", {5, 11, 1}},
      {"CHAREXPAN", {5, 12, 1}},     {"CHARSPACE", {5, 13, 1}},     {"TEXTCOLR", {5, 14, 1}},
      {"CHARHEIGHT", {5, 15, 1}},    {"CHARORI", {5, 16, 1}},       {"TEXTPATH", {5, 17, 1}},
      {"TEXTALIGN", {5, 18, 1}},     {"CHARSETINDEX", {5, 19, 1}},  {"ALTCHARSETINDEX", {5, 20, 1}},
      {"FILLINDEX", {5, 21, 1}},     {"INTSTYLE", {5, 22, 1}},      {"FILLCOLR", {5, 23, 1}},
      {"HATCHINDEX", {5, 24, 1}},    {"PATINDEX", {5, 25, 1}},      {"EDGEINDEX", {5, 26, 1}},
      {"EDGETYPE", {5, 27, 1}},      {"EDGEWIDTH", {5, 28, 1}},     {"EDGECOLR", {5, 29, 1}},
      {"EDGEVIS", {5, 30, 1}},       {"FILLREFPT", {5, 31, 1}},     {"PATTABLE", {5, 32, 1}},
      {"PATSIZE", {5, 33, 1}},       {"COLRTABLE", {5, 34, 1}},     {"ASF", {5, 35, 1}},
      {"ESCAPE", {6, 1, 1}},         {"MESSAGE", {7, 1, 1}},        {"APPLDATA", {7, 2, 1}},
      {"EOF", {-1, -1, 1}},
  };
  ASSERT_EQ(std::size(table), 97u);
  std::string text;
  for (const auto& k : table) text += std::string(k.keyword) + ";\n";
  Read r(CGM_CLEAR_TEXT, text);
  for (const auto& k : table) {
    EXPECT_EQ(opcode(), k.code) << k.keyword;
    skip_cgm_element_rest();
  }
  EXPECT_EQ(opcode().element_class, -1);
  EXPECT_TRUE(r.summary.empty());
}

TEST(CgmClearText, KeywordsIgnoreCaseAndSpacersAndUnknownOnesAreReported) {
  Read r(CGM_CLEAR_TEXT, "beg_Pic$Body; Line 1 2 3 4; Sparkle 'x;y'; BegMF 'last'");
  EXPECT_EQ(opcode(), (Code{0, 4, 1}));
  skip_cgm_element_rest();
  EXPECT_EQ(opcode(), (Code{4, 1, 1}));
  skip_cgm_element_rest();
  EXPECT_EQ(opcode(), (Code{8, 0, 1}));
  skip_cgm_element_rest();  // the ';' inside the string does not end it
  ASSERT_EQ(r.summary.size(), 1u);
  EXPECT_EQ(r.summary[0], "Unknown Metafile Element: SPARKLE");
  // The last element has no terminator: its rest ends at the end of the
  // file, and the next keyword is "EOF".
  EXPECT_EQ(opcode(), (Code{0, 1, 1}));
  EXPECT_EQ(string(), "last");
  skip_cgm_element_rest();
  EXPECT_EQ(opcode(), (Code{-1, -1, 1}));
  EXPECT_EQ(opcode(), (Code{-1, -1, 1}));
}

// ---- Character encoding ----

TEST(CgmCharacter, OpcodesMapOntoTheBinaryCodes) {
  const struct {
    std::string bytes;
    Code code;
  } cases[] = {
      {" ", {4, 1, 0}},   {"*", {4, 11, 0}},  {"0 ", {0, 1, 0}},  {"0$", {0, 5, 0}},  {"1+", {1, 12, 0}},
      {"1,", {1, 12, 0}}, {"1/", {1, 15, 0}}, {"2%", {2, 6, 0}},  {"3 ", {3, 1, 0}},  {"4 ", {4, 12, 0}},
      {"5\"", {5, 3, 0}}, {"50", {5, 9, 0}},  {"6!", {5, 22, 0}}, {"60", {5, 34, 0}}, {"61", {5, 35, 0}},
      {"7 ", {6, 1, 0}},  {"70", {6, 2, 0}},  {"7!", {7, 1, 0}},  {"7\"", {7, 2, 0}},
  };
  for (const auto& c : cases) {
    Read r(CGM_CHARACTER, c.bytes);
    EXPECT_EQ(opcode(), c.code) << c.bytes;
    EXPECT_TRUE(r.summary.empty()) << c.bytes;
  }
}

TEST(CgmCharacter, ABadOpcodeIsWrittenInColumnAndRowForm) {
  Read r(CGM_CHARACTER,
         "11"
         "\x7f"
         "0&");
  EXPECT_EQ(opcode().element_class, 8);
  EXPECT_EQ(opcode().element_class, 8);
  EXPECT_EQ(opcode().element_class, 8);
  ASSERT_EQ(r.summary.size(), 3u);
  EXPECT_EQ(r.summary[0], "Invalid OpCode: 3/01   3/01");
  EXPECT_EQ(r.summary[1], "Invalid OpCode: 7/15");
  EXPECT_EQ(r.summary[2], "Invalid OpCode: 3/00   2/06");
  EXPECT_EQ(opcode().element_class, -1);
}

TEST(CgmCharacter, IntegersRealsStringsAndPoints) {
  const std::string bytes = encode_cgm_char_integer(-300) + encode_cgm_char_real(2.5f) + "\x1bXa\x1bQz\x1b\\"s +
                            encode_cgm_char_integer(7) + encode_cgm_char_integer(-8) + "0";
  Read r(CGM_CHARACTER, bytes);
  EXPECT_EQ(integer(), -300);
  EXPECT_FLOAT_EQ(real(1, -16), 2.5f);
  EXPECT_EQ(string(), "aQz");  // ESC before another byte keeps that byte
  CGMSTA.vdc_type = 0;
  float x = 0, y = 0;
  read_cgm_point(x, y);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, -8.0f);
  EXPECT_EQ(cgm_list_ends(), 1) << "the next byte is an opcode";
  EXPECT_EQ(string(), "") << "no SOS: an empty string and the bytes left";
  EXPECT_EQ(r.at(), static_cast<std::int64_t>(bytes.size()) - 1);
}

TEST(CgmCharacter, RawBytesAndAStepBackLetANameBeFoundPastItsST) {
  // The writer's BEGIN METAFILE: "0 ", a stray ST, then SOS, the name, ST.
  Read r(CGM_CHARACTER, "0 \x1b\\\x1bXname\x1b\\0!"s);
  EXPECT_EQ(opcode(), (Code{0, 1, 0}));
  std::array<unsigned char, 2> pair{};
  EXPECT_EQ(read_cgm_bytes(pair.data(), 2), 2);
  EXPECT_EQ(pair, (std::array<unsigned char, 2>{27, '\\'}));
  EXPECT_EQ(read_cgm_bytes(pair.data(), 2), 2);
  EXPECT_EQ(pair[1], 'X');
  cgm_step_back(2);
  EXPECT_EQ(string(), "name");
  EXPECT_EQ(opcode(), (Code{0, 2, 0}));
  cgm_step_back(1000);
  EXPECT_EQ(r.at(), 0);
}

TEST(CgmCharacter, ARealWithAnExponentTakesItFromTheNextInteger) {
  // Exponents allowed: 3 mantissa bits and the exponent flag (bit 3): 3 x 2^2.
  Read r(CGM_CHARACTER, "\x4b" + encode_cgm_char_integer(2));
  EXPECT_FLOAT_EQ(real(0, -10), 12.0f);
}

TEST(CgmCharacter, AnEndlessIntegerStopsAtThirtyTwoBits) {
  Read r(CGM_CHARACTER, "\x6f" + std::string(5000, '\x7f') + "\x41" + encode_cgm_char_integer(5));
  const std::int32_t v = integer();
  EXPECT_EQ(v, std::numeric_limits<std::int32_t>::max());
  ASSERT_EQ(r.summary.size(), 1u);
  EXPECT_EQ(integer(), 5) << "the run is read to its end";
}

// ---- Binary encoding ----

TEST(CgmBinary, APartitionedElementIsOneRunOfItsTotalLength) {
  std::string data(100, '\0');
  for (int k = 0; k < 100; ++k) data[k] = static_cast<char>(k + 1);
  const std::string bytes =
      word(0x403F) + word(0x8000 | 60) + data.substr(0, 60) + word(40) + data.substr(60) + word(0x00A0);
  Read r(CGM_BINARY, bytes);
  EXPECT_EQ(opcode(), (Code{4, 1, 100}));
  std::array<unsigned char, 100> got{};
  EXPECT_EQ(read_cgm_bytes(got.data(), 100), 100);
  EXPECT_EQ(std::string(got.begin(), got.end()), data);
  EXPECT_EQ(cgm_list_ends(), 1);
  end_cgm_element();
  EXPECT_EQ(opcode(), (Code{0, 5, 0}));
}

TEST(CgmBinary, AnElementsRestAndItsPadAreSkipped) {
  // An odd short-form element of 3 bytes (padded), read in part; then a
  // long-form one of two partitions not read at all.
  const std::string bytes =
      word(0x5083) + "abc\0"s + word(0x403F) + word(0x8000 | 2) + "xy"s + word(3) + "zzz\0"s + word(0x0040);
  Read r(CGM_BINARY, bytes);
  EXPECT_EQ(opcode(), (Code{5, 4, 3}));
  unsigned char b = 0;
  read_cgm_bytes(&b, 1);
  EXPECT_EQ(b, 'a');
  end_cgm_element();
  EXPECT_EQ(opcode(), (Code{4, 1, 5}));
  end_cgm_element();
  EXPECT_EQ(opcode(), (Code{0, 2, 0}));
  EXPECT_EQ(opcode().element_class, -1);
}

TEST(CgmBinary, IntegersRealsAndStrings) {
  const std::uint32_t single = std::bit_cast<std::uint32_t>(0.0254f);
  const std::string bytes = word(0x0000) + word(0xFFFF) + "\x80"s + "\x00\x01\x00\x00"s + "\x00\x02\x80\x00"s +
                            "\xFF\xFF\x40\x00"s + word(static_cast<int>(single >> 16)) +
                            word(static_cast<int>(single & 0xFFFF)) + "\x05hello"s;
  Read r(CGM_BINARY, word(0x401F) + word(static_cast<int>(bytes.size())) + bytes);
  opcode();
  EXPECT_EQ(integer(16), 0);
  EXPECT_EQ(integer(16), -1);
  EXPECT_EQ(integer(8), -128);
  EXPECT_EQ(integer(32), 65536);
  EXPECT_FLOAT_EQ(real(1), 2.5f);
  EXPECT_FLOAT_EQ(real(1), -0.75f) << "a whole part of -1 and a fraction of 0.25";
  EXPECT_FLOAT_EQ(real(3), 0.0254f);
  EXPECT_EQ(string(), "hello");
  EXPECT_EQ(integer(16), 0) << "past the element's end: zero";
}

TEST(CgmBinary, AShortFileEndsAtEveryStep) {
  for (const std::string& bytes : {""s, "\x40"s, word(0x403F), word(0x403F) + word(0x8000 | 200) + "ab"s}) {
    Read r(CGM_BINARY, bytes);
    Code c = opcode();
    if (c.element_class != -1) {
      std::array<unsigned char, 300> got{};
      EXPECT_LE(read_cgm_bytes(got.data(), 300), 2);
      c = opcode();
    }
    EXPECT_EQ(c.element_class, -1);
  }
}

// ---- Colours ----

class CgmColours : public ::testing::Test {
 protected:
  std::array<std::int32_t, CGM_PALETTE_WORDS> palette{};
  void SetUp() override {
    // Palette words 1-24 distinct greys, so that each is its own nearest.
    for (int k = 0; k < CGM_PALETTE_WORDS; ++k) palette[k] = (k * 10) * 0x010101;
  }
};

TEST_F(CgmColours, TablePositionsOneToFifteenReplaceTheirPaletteWords) {
  Read r(CGM_CLEAR_TEXT, "255 0 0  0 255 0  1 2 3;");
  read_cgm_colour_table(0, palette, 8, 0);
  // Positions 1, 2, 3 are palette words 1, 8 and 5.
  EXPECT_EQ(palette[0], 0xFF0000);
  EXPECT_EQ(palette[7], 0x00FF00);
  EXPECT_EQ(palette[4], 0x010203);
  EXPECT_EQ(palette[1], 10 * 0x010101) << "word 2 is no colour position";
}

TEST_F(CgmColours, HigherIndexesTakeTheirNearestPaletteSlot) {
  // Index 20 (position 21) near palette word 17's grey 160: position 8,
  // slot 7. Index 300 lies past the nearest-slot table: slot 0.
  Read r(CGM_CLEAR_TEXT, "158 161 160; 20 300 14 -5;");
  read_cgm_colour_table(20, palette, 8, 0);
  skip_cgm_element_rest();
  std::int32_t slot = -1;
  read_cgm_colour(slot, 0, 16, 8);
  EXPECT_EQ(slot, 7);
  read_cgm_colour(slot, 0, 16, 8);
  EXPECT_EQ(slot, 0);
  read_cgm_colour(slot, 0, 16, 8);
  EXPECT_EQ(slot, 14);
  read_cgm_colour(slot, 0, 16, 8);
  EXPECT_EQ(slot, 0);
}

TEST_F(CgmColours, StartsAndCountsBeyondTheTableStoreNothingOutside) {
  const std::array<std::int32_t, CGM_PALETTE_WORDS> before = palette;
  {
    Read r(CGM_CLEAR_TEXT, "1 2 3 4 5 6;");
    read_cgm_colour_table(2000000000, palette, 8, 0);
  }
  {
    Read r(CGM_CLEAR_TEXT, "1 2 3;");
    read_cgm_colour_table(-7, palette, 8, 0);
  }
  EXPECT_EQ(palette, before);
  {
    // Character list mode 2: one colour and a repeat count of two billion,
    // stored on positions 14 to 193 only.
    // The colour's bits r7 g7 b7 ... r4 g4 b4 set: 0xF0 each.
    const std::string bytes =
        encode_cgm_char_integer(2) + "\x7f\x7f\x40\x40"s + encode_cgm_char_integer(2000000000) + "0";
    Read r(CGM_CHARACTER, bytes);
    read_cgm_colour_table(13, palette, 8, 0);
    EXPECT_EQ(r.at(), static_cast<std::int64_t>(bytes.size()) - 1);
  }
  EXPECT_EQ(palette[22], 0xF0F0F0) << "position 14 is palette word 23";
  EXPECT_EQ(palette[23], 0xF0F0F0) << "position 15 is palette word 24";
}

TEST_F(CgmColours, CharacterAndBinaryDirectColours) {
  {
    // r7 g7 b7 r6 g6 b6 ... of 0xC0, 0x80, 0x40: 110101, then zeros.
    Read r(CGM_CHARACTER, "\x40\x40\x40\x40"s + "\x75\x40\x40\x40"s);
    std::int32_t red = 0, green = 0, blue = 0;
    read_cgm_direct_colour(red, green, blue, 8);
    EXPECT_EQ(red + green + blue, 0);
    read_cgm_direct_colour(red, green, blue, 8);
    EXPECT_EQ(red, 0xC0);
    EXPECT_EQ(green, 0x80);
    EXPECT_EQ(blue, 0x40);
  }
  {
    Read r(CGM_BINARY, word(0x5023) + "\x01\x02\x03\x00"s);
    opcode();
    std::int32_t red = 0, green = 0, blue = 0;
    read_cgm_direct_colour(red, green, blue, 8);
    EXPECT_EQ((std::array{red, green, blue}), (std::array{1, 2, 3}));
  }
}

}  // namespace
