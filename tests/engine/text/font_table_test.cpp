// The font table: lines generated from the system's families, the table file
// "cad_fonts", the keyword rules, the list of font names and its limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/text/text_fixture.h"

namespace {

using texttest::list_entry;
using texttest::trimmed_field;

// Builds the font table from lines, from a file or from family names, and checks the three places
// the result lands: the records in FONTNM, the kinds in TXTMOD and the menu list. Family names
// first become lines, and lines are parsed into records. Each font accepted then adds its name to
// the list, after the 11 built-in ones. A build that runs to its end closes the list with "Dummy
// Display"; one that stops early does not, so the list count tells the two apart. These tables are
// globals, so a test that builds twice resets them in between.
class FontTable : public texttest::TextFixture {};

// These helpers take a font number from 1, while the arrays start at 0.
std::string name_of(std::int32_t k) { return trimmed_field(FONTNM.font_name[k - 1], 32); }
std::string keyword_of(std::int32_t k) { return trimmed_field(FONTNM.font_keyword[k - 1], 8); }
std::string device_of(std::int32_t k) { return trimmed_field(FONTNM.device_font_name[k - 1], 32); }
// Read up to its terminator, unlike the fields of fixed length above.
std::string face_of(std::int32_t k) { return std::string(FONTNM.face_string[k - 1]); }

TEST_F(FontTable, FamiliesAreSortedIgnoringCaseWithFourScaleLinesEach) {
  // In plain byte order "arial" would come last, after both names in capitals.
  const std::vector<std::string> lines = font_table_lines_from_families({"Times New Roman", "arial", "Courier"});
  const std::vector<std::string> expected = {
      "arial scale",
      "arial Italic scale",
      "arial Bold scale",
      "arial Bold Italic scale",
      "Courier scale",
      "Courier Italic scale",
      "Courier Bold scale",
      "Courier Bold Italic scale",
      "Times New Roman scale",
      "Times New Roman Italic scale",
      "Times New Roman Bold scale",
      "Times New Roman Bold Italic scale",
  };
  EXPECT_EQ(lines, expected);

  build_font_table_from_lines(lines);
  EXPECT_EQ(FONTNM.table_font_count, 12);
  EXPECT_EQ(table_fonts_present, 1);
  EXPECT_EQ(font_menu_list.count, 24);  // 11 built-in, 12 table fonts, "Dummy Display"
  EXPECT_EQ(list_entry(10), "Helvetica Regular (Filled)");
  // Entries count from 0, so the first table font follows the built-in entries 0 to 10.
  EXPECT_EQ(list_entry(11), "arial");
  EXPECT_EQ(list_entry(14), "arial Bold Italic");
  EXPECT_EQ(list_entry(22), "Times New Roman Bold Italic");
  EXPECT_EQ(list_entry(23), "Dummy Display");
  for (std::int32_t k = 1; k <= 12; ++k) EXPECT_EQ(TXTMOD.font_kind[k - 1], 12) << k;
  EXPECT_EQ(name_of(3), "arial Bold");
  EXPECT_EQ(face_of(3), "arial Bold");
  EXPECT_EQ(keyword_of(3), "scale");
}

// With " Bold Italic scale" the longest line here has 30 + 12 + 6 = 48 characters. The fourth face
// is cut at 35, which leaves " Bold" and drops " Italic".
TEST_F(FontTable, LongFamilyNamesKeepTheirScaleLines) {
  // 30 characters: a 40-character line would have cut the keyword off three
  // of its four lines.
  const std::string family = "Abcdefghij Klmnopqrst Uvwxyzab";
  ASSERT_EQ(family.size(), 30u);
  const std::vector<std::string> lines = font_table_lines_from_families({family});
  ASSERT_EQ(lines.size(), 4u);
  build_font_table_from_lines(lines);
  EXPECT_EQ(FONTNM.table_font_count, 4);
  for (std::int32_t k = 1; k <= 4; ++k) EXPECT_EQ(TXTMOD.font_kind[k - 1], 12) << k;
  // The face keeps the whole family and style (at most 35 characters).
  EXPECT_EQ(face_of(4), "Abcdefghij Klmnopqrst Uvwxyzab Bold");
  // A family that fills the line still ends in its keyword.
  const std::vector<std::string> longest = font_table_lines_from_families({std::string(94, 'a')});
  for (const std::string& line : longest) {
    // 94 letters and " scale" fill the 100 exactly. The styled lines would be longer, so the text
    // before the keyword is what gets cut.
    EXPECT_LE(line.size(), 100u);
    EXPECT_TRUE(line.ends_with(" scale")) << line;
  }
}

TEST_F(FontTable, KeywordRulesOfOneLine) {
  struct Case {
    const char* line;
    std::int32_t kind;
    const char* name;
    const char* keyword;
    const char* device;
  };
  // "bitmap" and "han1" match in any case and are stored in small letters. The text after "bitmap"
  // is the device font. Without a keyword only the first word is kept, so "Greyscale Sans" gives
  // "Greyscale".
  const Case cases[] = {
      {"Arial bitmap Helvetica", 11, "Arial", "bitmap", "Helvetica"},
      {"  Arial BITMAP Helvetica Narrow ", 11, "Arial", "bitmap", "Helvetica Narrow"},
      {"Times New Roman Bold scale", 12, "Times New Roman Bold", "scale", ""},
      {"my_font han1", 1, "my_font", "han1", ""},
      {"my_font HAN1", 1, "my_font", "han1", ""},
      {"fonts/my_font.fnt", 0, "fonts/my_font.fnt", "", ""},
      // "scale" in capitals is no keyword; a keyword must be a word of its own.
      {"Times SCALE", 0, "Times", "", ""},
      {"Greyscale Sans", 0, "Greyscale", "", ""},
      // The first keyword of bitmap, scale, han1 wins.
      {"Face scale bitmap Courier", 11, "Face", "bitmap", "Courier"},
  };
  for (const Case& c : cases) {
    // The flag says whether "scale" counts as a keyword, as it does when the system's table is
    // built.
    const std::optional<FontTableLine> got = parse_font_table_line(c.line, true);
    // Must stop the test here, since the result is dereferenced next.
    ASSERT_TRUE(got) << c.line;
    EXPECT_EQ(got->kind, c.kind) << c.line;
    EXPECT_EQ(got->name, c.name) << c.line;
    EXPECT_EQ(got->keyword, c.keyword) << c.line;
    EXPECT_EQ(got->device_font, c.device) << c.line;
  }
  EXPECT_FALSE(parse_font_table_line("", true));
  EXPECT_FALSE(parse_font_table_line("     ", true));
  // A user load offers no "scale": the first word is a file name.
  EXPECT_EQ(parse_font_table_line("Times scale", false)->kind, 0);
}

TEST_F(FontTable, BitmapAndScaleLinesFillTheirRecords) {
  build_font_table_from_lines({"Arial bitmap Helvetica", "Times New Roman Bold scale"});
  ASSERT_EQ(FONTNM.table_font_count, 2);
  EXPECT_EQ(TXTMOD.font_kind[0], 11);
  EXPECT_EQ(name_of(1), "Arial");
  EXPECT_EQ(face_of(1), "Arial");
  EXPECT_EQ(device_of(1), "Helvetica");
  EXPECT_EQ(TXTMOD.font_kind[1], 12);
  EXPECT_EQ(name_of(2), "Times New Roman Bold");
  EXPECT_EQ(face_of(2), "Times New Roman Bold");
  EXPECT_EQ(list_entry(11), "Arial");
  EXPECT_EQ(list_entry(12), "Times New Roman Bold");
  EXPECT_EQ(list_entry(13), "Dummy Display");
}

TEST_F(FontTable, AStarInANameDoesNotSplitTheList) {
  // The list is one text with a star after each name. Left in, this star would make "Odd" and
  // "Face" two entries and shift those behind them.
  build_font_table_from_lines({"Odd*Face bitmap Helvetica", "Arial bitmap Helvetica"});
  EXPECT_EQ(font_menu_list.count, 14);
  EXPECT_EQ(list_entry(11), "Odd Face");
  EXPECT_EQ(list_entry(12), "Arial");
  EXPECT_EQ(list_entry(13), "Dummy Display");
}

TEST_F(FontTable, TheTableFileIsReadWithoutAWindowSystem) {
  // A plain file name counts only as the first line, so of these four lines just the bitmap and
  // scale lines make records.
  write("cad_fonts", "Arial bitmap Helvetica\n\nsecond_plain_file\nTimes New Roman Bold scale\n");
  build_font_table();
  EXPECT_EQ(font_table_built, 1);
  // The blank line is skipped and the second plain file name is ignored.
  ASSERT_EQ(FONTNM.table_font_count, 2);
  EXPECT_EQ(TXTMOD.font_kind[0], 11);
  EXPECT_EQ(TXTMOD.font_kind[1], 12);
  EXPECT_EQ(font_menu_list.count, 14);
  EXPECT_EQ(list_entry(13), "Dummy Display");
}

TEST_F(FontTable, AnEmptyOrMissingTableFileLeavesTheTwelveEntries) {
  for (const bool present : {false, true}) {
    // Without this the second pass would start from the table the first one built.
    reset_font_table();
    if (present) write("cad_fonts", "");
    build_font_table();
    EXPECT_EQ(FONTNM.table_font_count, 0) << present;
    EXPECT_EQ(table_fonts_present, 0) << present;
    EXPECT_EQ(font_menu_list.count, 12) << present;
    EXPECT_EQ(list_entry(0), "Standard") << present;
    EXPECT_EQ(list_entry(11), "Dummy Display") << present;
    // An entry past the end reads as empty text.
    EXPECT_EQ(list_entry(12), "") << present;
  }
  // No families at all: still one "Dummy Display".
  reset_font_table();
  build_font_table_from_lines({});
  EXPECT_EQ(font_menu_list.count, 12);
  EXPECT_EQ(list_entry(11), "Dummy Display");
}

TEST_F(FontTable, AStrokeFontFileAsFirstLineIsLoadedAndListed) {
  write("fonts/my_font.fnt", texttest::box_font(1));
  build_font_table_from_lines({"fonts/my_font.fnt", "Arial bitmap Helvetica"});
  // Two lines make three records, because the filled twin takes a place of its own between the
  // file's font and Arial.
  ASSERT_EQ(FONTNM.table_font_count, 3);
  EXPECT_EQ(TXTMOD.font_kind[0], 0);
  EXPECT_EQ(TXTMOD.font_kind[1], 100);  // its filled twin
  EXPECT_EQ(keyword_of(2), "FILLED");
  // Both records hold the same name; "(Filled)" is added only in the list.
  EXPECT_EQ(name_of(2), name_of(1));
  EXPECT_EQ(TXTMOD.font_kind[2], 11);
  // The folder, the ending and the underscore are gone from the listed name.
  EXPECT_EQ(list_entry(11), "my font");
  EXPECT_EQ(list_entry(12), "my font (Filled)");
  EXPECT_EQ(list_entry(13), "Arial");
  EXPECT_EQ(list_entry(14), "Dummy Display");
  // The five points of one box: the twin adds no second copy.
  EXPECT_EQ(stroke_arrays.point_count, 5);
}

TEST_F(FontTable, AStrokeFontFileThatCannotBeLoadedEndsTheBuild) {
  // ".fnt" is added to the name "bad", and the first point of the file is not a number.
  write("bad.fnt", "       0       0       0\n     abc\n");
  build_font_table_from_lines({"bad", "Arial bitmap Helvetica"});
  // The record is made before its file is read, and the failure ends the build before Arial is
  // reached.
  EXPECT_EQ(FONTNM.table_font_count, 1);  // the entry stays
  EXPECT_EQ(font_menu_list.count, 11);  // the built-in names only
  EXPECT_EQ(list_entry(11), "");
  // Stays 0 although one record exists, so the record count alone does not show that the table is
  // usable.
  EXPECT_EQ(table_fonts_present, 0);
}

TEST_F(FontTable, AMissingFirstStrokeFontFileGivesAnEmptyFont) {
  // Unlike a damaged file, a missing one does not stop the build: the font is listed with no
  // points and the list gets its closing entry.
  build_font_table_from_lines({"nowhere/none"});
  ASSERT_EQ(FONTNM.table_font_count, 1);
  EXPECT_EQ(list_entry(11), "none");
  EXPECT_EQ(list_entry(12), "Dummy Display");
  EXPECT_EQ(stroke_arrays.point_count, 0);
}

TEST_F(FontTable, TheTableStopsAt2500Fonts) {
  std::vector<std::string> families;
  // Starting at 10000 keeps the numbers at five digits, so sorting by text is also sorting by
  // number. At four lines each, 5,000 families offer 20,000 fonts.
  for (int i = 0; i < 5000; ++i) families.push_back("F" + std::to_string(10000 + i));
  build_font_table_from_lines(font_table_lines_from_families(families));
  EXPECT_EQ(FONTNM.table_font_count, 2500);
  EXPECT_EQ(font_menu_list.count, 11 + 2500);  // no "Dummy Display" after a stop
  // Entry 2510 is table font 2,500. 2499 / 4 = 624, remainder 3, which is the fourth style of the
  // family numbered 10000 + 624.
  EXPECT_EQ(list_entry(2510), "F10624 Bold Italic");
}

TEST_F(FontTable, TheListStopsBeforeItsTextIsFull) {
  // 32-character families make 33- to 35-character names: the text passes
  // 59,900 characters before the table is full.
  std::vector<std::string> families;
  // 600 families give 2,400 lines, fewer than the 2,500 records, so only the length of the text
  // can stop this build.
  for (int i = 0; i < 600; ++i) families.push_back("Family With A Long Name " + std::to_string(100000000 + i));
  build_font_table_from_lines(font_table_lines_from_families(families));
  EXPECT_LT(FONTNM.table_font_count, 2500);
  // The view spans the whole array and so does not depend on a terminator.
  const std::string_view text(font_menu_list.text, sizeof font_menu_list.text);
  // Each name ends in a star, so the place after the last star is the length in use.
  const std::size_t end = text.find_last_of('*') + 1;
  EXPECT_GT(end, 59900u);
  EXPECT_LE(end, 60000u);
  // As with a full table, a stop leaves out the closing entry.
  EXPECT_NE(list_entry(font_menu_list.count - 1), "Dummy Display");
}

TEST_F(FontTable, TheNameListIsCopiedIntoTheCallersList) {
  build_font_table_from_lines({"Arial bitmap Helvetica"});
  OptionList<2000> all;
  build_font_name_list(all);
  EXPECT_EQ(all.count, 13);
  // option_text counts from 1, so 12 here is the entry that list_entry calls 11.
  EXPECT_EQ(option_text(std::string_view(all.text, sizeof all.text), 12), "Arial");
  // A list too small for the names takes the whole names that fit.
  OptionList<20> small;
  // "Standard*" uses 9 of the 20 characters. A name is never cut to fill the rest.
  build_font_name_list(small);
  EXPECT_EQ(small.count, 1);  // "Standard*"; the second name does not fit whole
  EXPECT_EQ(option_text(std::string_view(small.text, sizeof small.text), 1), "Standard");
}

TEST(CurveFactors, ValuesAreAskedAgainOrLowered) {
  struct Case {
    std::int32_t spline, arc;
    bool accepted;
    std::int32_t stored_spline, stored_arc;
  };
  // Zero or a negative number in either factor refuses the pair. Larger values are lowered to 10
  // for splines and 360 for arcs: 25 and 500 become 10 and 360. The limits themselves pass
  // unchanged.
  const Case cases[] = {
      {0, 5, false, 0, 0},  {5, 0, false, 0, 0},      {-1, 36, false, 0, 0}, {25, 500, true, 10, 360},
      {4, 36, true, 4, 36}, {10, 360, true, 10, 360}, {1, 1, true, 1, 1},
  };
  for (const Case& c : cases) {
    const std::optional<CurveFactors> got = accepted_curve_factors(c.spline, c.arc);
    // For a refused pair the stored values in the table are placeholders and are not compared.
    ASSERT_EQ(got.has_value(), c.accepted) << c.spline << " " << c.arc;
    if (got) {
      EXPECT_EQ(got->spline_factor, c.stored_spline);
      EXPECT_EQ(got->arc_factor, c.stored_arc);
    }
  }
}

}  // namespace
