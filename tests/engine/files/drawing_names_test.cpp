// Drawing names and the file names built from them.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/drawing_names.h"

namespace {

TEST(DrawingFileName, IsTheNameWithUnderscoresTheSheetAndTheExtension) {
  EXPECT_EQ(drawing_file_name("", "bracket plate               ", 2), "bracket_plate_2.dwg");
  EXPECT_EQ(drawing_file_name("", "bracket plate               ", 0), "bracket_plate.dwg");
  EXPECT_EQ(drawing_file_name("/a/b/", "gear", 1000), "/a/b/gear_1000.dwg");
  EXPECT_EQ(drawing_file_name("", std::string_view("gear\0  xx", 9), 3), "gear_3.dwg");  // up to a NUL
}

TEST(DrawingFileName, ALongNameIsNeverCutIntoAnotherName) {
  // A folder, name and sheet that do not fit the field leave it empty
  // instead of a shorter text naming some other file.
  const std::string fits(39, 'a');
  ASSERT_TRUE(store_drawing_file_name(fits));
  EXPECT_EQ(drawing_file_name_text(), fits);
  EXPECT_EQ(DRAWING_FILE_NAME[39], '\0');

  const std::string long_name = drawing_file_name("/home/someone/drawings/", "bracket plate", 7);
  ASSERT_GT(long_name.size(), 39u);
  EXPECT_FALSE(store_drawing_file_name(long_name));
  EXPECT_EQ(drawing_file_name_text(), "");
  for (char c : DRAWING_FILE_NAME) EXPECT_EQ(c, '\0');
  EXPECT_FALSE(store_drawing_file_name(std::string_view("a\0b.dwg", 7)));
}

TEST(NameAndSheetFromFileName, TakesATrailingNumberAsTheSheet) {
  struct Case {
    std::string file;
    std::string name;
    std::int32_t sheet;
  };
  const Case cases[] = {
      {"bracket_old_7.dwg", "bracket old", 7},
      {"bracket_old_x.dwg", "bracket old x", 0},
      {"plate_.dwg", "plate ", 0},  // nothing after the '_'
      {"plain.dwg", "plain", 0},
      {"p_1234567890.dwg", "p 1234567890", 0},  // more digits than a sheet holds
      {"p_123456789.dwg", "p", 123456789},
      {"a_very_long_drawing_name_that_runs_on_12.dwg", "a very long drawing name tha", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const NameAndSheet got = name_and_sheet_from_file_name(c.file);
    std::string expected = c.name;
    expected.resize(28, ' ');
    EXPECT_EQ(std::string(got.name, 28), expected);
    EXPECT_EQ(got.sheet, c.sheet);
  }
}

}  // namespace
