// Text in PostScript output: the Type 3 font dictionary, glyph procedures
// written once per document, the text matrix and line offsets, escaping.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "engine/text/block_fontnm.h"
#include "tests/output/postscript/postscript_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A font of two glyphs: 'A' (code 65, glyph 33) of three points and 'B'
// (glyph 34) of two; every other glyph has none.
struct TinyFont {
  std::vector<std::int16_t> x{0, 4, 8, 1, 1};
  // Stroke glyphs are expected 3 lower than stored, so 3, 13, 3 come out as 0, 10, 0. The outline
  // font subtracts the baseline instead: with 20, the 3 and 9 of 'B' become -17 and -11.
  std::vector<std::int16_t> y{3, 13, 3, 3, 9};
  std::vector<std::int16_t> pen{300, 10, 10, 1, 0};  // stroke font: above 255 starts a stroke
  // Glyph g, the character code less 32, has its point count at 2g and its first point, counted
  // from 1, at 2g + 1. For 'A' that is 65 - 32 = 33, so entries 66 and 67.
  std::vector<std::int32_t> index = [] {
    std::vector<std::int32_t> v(200, 0);
    v[66] = 3;  // 'A': three points from point 1
    v[67] = 1;
    v[68] = 2;  // 'B': two points from point 4
    v[69] = 4;
    return v;
  }();
  // The outline font shows these as "/B 30 def"; the stroke font's BuildChar gives a fixed width
  // of 10 and no sign of them.
  std::vector<std::int32_t> widths = std::vector<std::int32_t>(100, 30);
  PsGlyphTables tables(float baseline = 0.0f) const { return {x, y, pen, index, widths, baseline}; }
};

class PostScriptText : public PostScriptFileTest {
 protected:
  void SetUp() override {
    PostScriptFileTest::SetUp();
    // Which fonts and glyphs are already defined is remembered outside the fixture. Without this,
    // a test would miss the definitions that an earlier one had caused.
    clear_ps_font_flags();
  }
  void stroke_text(const std::string& s, std::int32_t font_index = 0, float height = 0.25f, float angle = 0.0f,
                   std::int32_t justification = 0) {
    const float at[3] = {1.0f, 2.0f, 0.0f};
    write_ps_stroke_font(at, height, static_cast<std::int32_t>(s.size()), s.data(), 1, angle, font_index, justification,
                         font_.tables());
  }
  TinyFont font_;
};

// The glyph procedures are not among these lines, since they are added to CharProcs when a
// character is first used. The matrix scales by 0.1, so ten glyph units make one unit of type
// size.
Lines dictionary_of_font_1() {
  return {"/OSF1 8 dict def",
          "OSF1 begin",
          " /FontType 3 def",
          " /FontMatrix [0.1000 0 0 0.1000 0 0] def",
          " /FontBBox [   0  -3   8  10] def",
          " /Encoding 256 array def",
          " StandardEncoding Encoding copy pop",
          " Encoding 94 /plusminus put",
          " Encoding 126 /degree put",
          " Encoding 129 /diameter put",
          " Encoding 130 /centerline put",
          " 132 1 255 {Encoding exch /.notdef put} for",
          " /CharProcs 100 dict def",
          " CharProcs begin",
          "  /.notdef {} def",
          " end",
          " /BuildChar {",
          "  10   0 setcharwidth",
          "  exch begin",
          "   Encoding exch get",
          "   CharProcs exch get",
          "  end exec",
          " } def",
          "end",
          "/OSFont1 OSF1 definefont pop"};
}

TEST_F(PostScriptText, FirstTextDefinesTheFontItsGlyphsAndShowsItself) {
  mark();
  stroke_text("A(");
  Lines expected = dictionary_of_font_1();
  // '(' is code 40, glyph 8, whose count in the index is 0. It still gets a procedure, one that
  // strokes nothing, and its place in the string.
  const Lines rest = {"OSF1 begin", " CharProcs begin", "  /A {", "    0  0 m", "    4 10 l", "    8  0 l",
                      "  S} bind def", "  /parenleft {", "  S} bind def", " end", "end", "/OSFont1 FS",
                      // spacing 0, the escaped string, line offset 0 (a blank and F5.2)
                      " 0.00 (A\\()  0.00",
                      // height 0.25 inch = 18 points; at (1, 2) inches; width factor 10 / 18
                      " [     18.00      0.00      0.00     18.00     72.00    144.00]  0.56", "left"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(lines(), expected);
}

TEST_F(PostScriptText, GlyphIsDefinedOncePerDocumentAndAgainInTheNext) {
  // This defines the font and 'A' ahead of the mark, so what follows the mark is the showing
  // alone.
  stroke_text("AA");
  mark();
  stroke_text("A");
  EXPECT_EQ(lines(), (Lines{"/OSFont1 FS", " 0.00 (A)  0.00",
                            " [     18.00      0.00      0.00     18.00     72.00    144.00]  0.56", "left"}));
  clear_ps_font_flags();  // a new document
  mark();
  stroke_text("A");
  const Lines again = lines();
  EXPECT_EQ(again.front(), "/OSF1 8 dict def");
  EXPECT_EQ(std::count(again.begin(), again.end(), "  /A {"), 1);
}

TEST_F(PostScriptText, SlantedIndexSharesTheFontAndSlantsTheMatrix) {
  // The upright text comes first so that the font exists; a slanted index with a font of its own
  // would write a second dictionary after the mark.
  stroke_text("A", 0);
  mark();
  stroke_text("A", 1);
  // c = 0.258819 x 18 = 4.66; d stays 18.
  EXPECT_EQ(lines(), (Lines{"/OSFont1 FS", " 0.00 (A)  0.00",
                            " [     18.00      0.00      4.66     18.00     72.00    144.00]  0.56", "left"}));
}

TEST_F(PostScriptText, SeparatorsPlacePiecesLinesDown) {
  CMDSTA.char_ratios[0] = 1.25f;  // a quarter height more per character
  stroke_text("AB");
  mark();
  // The literal is split because a hex escape takes every hex digit that follows, and C and D are
  // hex digits.
  stroke_text(std::string("AB\x7f\x7f") + "CD", 0, 0.25f, 0.0f, 2);
  const Lines l = lines();
  // 'C' and 'D' are new here and their definitions come after the mark too, so the pieces are
  // searched for instead of comparing the whole output.
  const auto first = std::find(l.begin(), l.end(), " 0.25 (AB)  0.00");
  ASSERT_NE(first, l.end());
  // A piece is three lines, the string, the matrix and the justification, so the word stands two
  // lines after the string.
  EXPECT_EQ(*(first + 2), "right");
  EXPECT_NE(std::find(l.begin(), l.end(), " 0.25 (CD)  3.00"), l.end());  // two separators of 1.5 heights
  EXPECT_EQ(std::count(l.begin(), l.end(), "right"), 2);
}

TEST_F(PostScriptText, TextOfOnlySeparatorsWritesNoPiece) {
  stroke_text("A");
  mark();
  stroke_text("\x7f\x7f");
  // The font is still selected; the string, matrix and justification are what must be absent.
  EXPECT_EQ(lines(), (Lines{"/OSFont1 FS"}));
}

TEST_F(PostScriptText, OutlineFontWritesWidthsAndChoosesFillOrStroke) {
  const float at[3] = {0.0f, 0.0f, 0.0f};
  const PsGlyphTables t = font_.tables(20.0f);
  mark();
  // The last argument, 5, numbers the font in OSF5 and OSFont5. The 8 asks for filled glyphs, seen
  // as "/sorf 0", and the 7 further down for outlined ones.
  write_ps_metric_font(at, 0.25f, 1, "B", 1, 0.0f, 8, 0, t, 5);
  const Lines l = lines();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "/OSF5 8 dict def");
  // 0.02 is 1 / 50, the same 50 units that give the width factor below.
  EXPECT_NE(std::find(l.begin(), l.end(), " /FontMatrix [0.0200 0 0 0.0200 0 0] def"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "  dup Metrics exch get 0 setcharwidth"), l.end());
  // Points of 'B' less the baseline 20; the first starts a contour.
  const Lines glyph = {"  /B {",      "    1 -17 m", "    1 -11 l", "  sf} bind def", " end",       " Metrics begin",
                       "  /B 30 def", " end",        "end",         "/sorf 0 def",    "/OSFont5 FS"};
  // The search wants these lines next to each other, so the width must follow in Metrics right
  // after the procedure has closed CharProcs.
  EXPECT_NE(std::search(l.begin(), l.end(), glyph.begin(), glyph.end()), l.end());
  // Width factor 50 / 18.
  EXPECT_EQ(l[l.size() - 2], " [     18.00      0.00      0.00     18.00      0.00      0.00]  2.78");
  mark();
  write_ps_metric_font(at, 0.25f, 1, "B", 1, 0.0f, 7, 0, t, 5);
  EXPECT_EQ(lines().front(), "/sorf 1 def");  // the outlined variant shares the font
}

TEST(PostScriptEscape, SpecialCharactersAreEscapedAndHighCodesWrittenInOctal) {
  // Codes above the ASCII range become three octal digits: 200 = 3 * 64 + 1 * 8 + 0 gives \310.
  // The last case passes its length, 3, because the string would otherwise end at the zero
  // character, which is left out of the result.
  struct Case {
    std::string in;
    const char* out;
  } cases[] = {
      {"plan", "plan"},
      {"(a)", "\\(a\\)"},
      {"a\\b", "a\\\\b"},
      {std::string(1, static_cast<char>(200)), "\\310"},
      {std::string(1, static_cast<char>(129)), "\\201"},
      {std::string("a\0b", 3), "ab"},
  };
  for (const Case& c : cases) {
    std::string out;
    // The result is the length written, not the count taken in: "(a)" is 3 characters and gives 5.
    const std::int32_t n = escape_ps_string(c.in.data(), 1, static_cast<std::int32_t>(c.in.size()), out);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(n, static_cast<std::int32_t>(out.size()));
  }
  std::string out;
  escape_ps_string("xyz(", 3, 2, out);  // from the third character
  EXPECT_EQ(out, "z\\(");
}

}  // namespace

namespace {

TEST_F(PostScriptText, SystemFaceTextUsesThePrinterFontOfItsTableFont) {
  FONTNM.table_font_count = 1;
  // The name is a field filled with blanks, and the output must show "/Courier" without them.
  std::memset(FONTNM.device_font_name[0], ' ', sizeof FONTNM.device_font_name[0]);
  std::memcpy(FONTNM.device_font_name[0], "Courier", 7);
  std::strcpy(FONTNM.face_string[0], "DejaVu Sans");
  float origin[3] = {1.0f, 2.0f, 0.0f};
  float height = 0.25f, angle = 0.3f;  // device text is always horizontal
  // Table fonts are numbered from 11, so 11 is entry 0 and, with a count of 1, the last one there
  // is.
  std::int32_t font = 11, start = 1, justification = 1;
  const std::string text = std::string("A(") + "\x7f" + "B";
  std::int32_t count = static_cast<std::int32_t>(text.size());
  mark();
  write_ps_text(origin, height, count, text.data(), start, angle, font, justification);
  // The count is global and is put back before the checks, because a failing ASSERT leaves the
  // test at once and later tests would find the font still there.
  FONTNM.table_font_count = 0;
  const Lines l = lines();
  // One line selects the font, then each of the two pieces takes a string line and a justification
  // line: 1 + 2 * 2 = 5.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_TRUE(std::regex_match(l[0], std::regex("/Courier findfont +[0-9]+\\.[0-9]{3} scalefont setfont"))) << l[0];
  // The line offset grows by the down-space times the size; x and y are in
  // points with five decimals.
  EXPECT_TRUE(std::regex_match(l[1], std::regex(R"re( \(A\\\(\) +0\.000  72\.00000 144\.00000)re"))) << l[1];
  EXPECT_EQ(l[2], "bcenter");
  EXPECT_TRUE(std::regex_match(l[3], std::regex(R"re( \(B\) +[0-9]+\.[0-9]{3}  72\.00000 144\.00000)re"))) << l[3];
  EXPECT_EQ(l[4], "bcenter");
}

TEST_F(PostScriptText, FontNumberOutsideTheTableWritesNothing) {
  FONTNM.table_font_count = 1;
  float origin[3] = {0.0f, 0.0f, 0.0f};
  float height = 0.25f, angle = 0.0f;
  // With one font in the table, 11 is valid and 12 is the first number past it.
  std::int32_t font = 12, start = 1, justification = 0, count = 1;
  mark();
  write_ps_text(origin, height, count, "A", start, angle, font, justification);
  FONTNM.table_font_count = 0;
  // Not even a font selection may be written, unlike the text of separators alone.
  EXPECT_TRUE(lines().empty());
}

}  // namespace
