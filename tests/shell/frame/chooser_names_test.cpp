// What the file choosers make of a chosen name: the sheet split off a drawing
// name, the forced drawing extension and the translator of an Import or
// Export pick.
#include <gtest/gtest.h>

#include <string>

#include "shell/frame/chooser_names.h"

namespace {

TEST(ChooserNames, ATrailingSheetIsSplitOffWithinEachChoosersLimit) {
  struct Case {
    const char* stem;
    DrawingChooser chooser;
    const char* name;
    std::int32_t sheet;  // -1: the sheet word keeps its value
  };
  const Case cases[] = {
      {"part_12", DrawingChooser::OPEN, "part", 12},
      {"part_999", DrawingChooser::OPEN, "part", 999},
      {"part_1000", DrawingChooser::OPEN, "part_1000", 0},
      {"part_1000", DrawingChooser::SAVE_AS, "part", 1000},
      {"part_9999", DrawingChooser::SAVE_AS, "part", 9999},
      {"part_12345", DrawingChooser::SAVE_AS, "part_12345", 0},
      {"part_12345", DrawingChooser::DELETE, "part", 12345},
      {"part_0007", DrawingChooser::SAVE_AS, "part", 7},
      {"2005", DrawingChooser::OPEN, "2005", -1},
      {"2005", DrawingChooser::SAVE_AS, "2005", -1},
      {"plate", DrawingChooser::SAVE_AS, "plate", 0},
      {"plate7", DrawingChooser::OPEN, "plate7", 0},
      {"plate_", DrawingChooser::OPEN, "plate", 0},
      {"a_b_3", DrawingChooser::DELETE, "a_b", 3},
      {"_4", DrawingChooser::OPEN, "", 4},
      // A run of digits no word holds is no sheet.
      {"part_123456789012", DrawingChooser::DELETE, "part_123456789012", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stem);
    const DrawingPick pick = split_drawing_sheet(c.stem, c.chooser);
    EXPECT_EQ(pick.name, c.name);
    if (c.sheet < 0) {
      EXPECT_FALSE(pick.sheet.has_value());
    } else {
      ASSERT_TRUE(pick.sheet.has_value());
      EXPECT_EQ(*pick.sheet, c.sheet);
    }
  }
}

TEST(ChooserNames, AChosenDrawingAlwaysEndsInDwg) {
  const std::pair<const char*, const char*> cases[] = {
      {"/d/part", "/d/part.dwg"},     {"/d/part.", "/d/part.dwg"},    {"/d/part.txt", "/d/part.dwg"},
      {"/d/part.dwg", "/d/part.dwg"}, {"/d.x/part", "/d.x/part.dwg"}, {"part.DWG", "part.dwg"},
  };
  for (const auto& [chosen, saved] : cases) EXPECT_EQ(with_drawing_extension(chosen), saved) << chosen;
}

TEST(ChooserNames, PathsSplitIntoFolderFileAndBaseName) {
  EXPECT_EQ(folder_part("/home/u/fonts/roman.fnt"), "/home/u/fonts");
  EXPECT_EQ(file_part("/home/u/fonts/roman.fnt"), "roman.fnt");
  EXPECT_EQ(base_name("/home/u/fonts/roman.fnt"), "roman");
  EXPECT_EQ(base_name("/a.b/roman"), "roman");
  EXPECT_EQ(folder_part("roman.fnt"), "");
  EXPECT_EQ(folder_part("/roman.fnt"), "/");
}

TEST(ChooserNames, TheTypedExtensionChoosesTheTranslatorBeforeTheFilter) {
  struct Case {
    bool import;
    const char* chosen;
    std::int32_t filter;  // from 1
    std::int32_t command;
    const char* path;
  };
  const Case cases[] = {
      // Export: filter 13 is "Postscript (*.pos)".
      {false, "/w/plan", 13, 0x4002, "/w/plan.pos"},
      // A typed extension wins over the chosen filter (5 is DXF).
      {false, "/w/drawing.igs", 5, 0x400B, "/w/drawing.igs"},
      {false, "/w/drawing.IGS", 5, 0x400B, "/w/drawing.IGS"},
      {false, "/w/drawing.xyz", 1, 0x4168, "/w/drawing.xyz.pdf"},
      {false, "/w/sheet", 14, 0x4005, "/w/sheet.bmp"},
      // Import: filter 2 is the plot files, 4 DXF.
      {true, "/w/in.dxf", 2, 0x400E, "/w/in.dxf"},
      {true, "/w/in", 4, 0x400E, "/w/in.dxf"},
      {true, "/w/in.drw", 1, 0x4220, "/w/in.drw"},
      {true, "/w.x/in", 6, 0x400A, "/w.x/in.igs"},
      // Every other import of the Plot/Input/Output menu, after the seven:
      // HP-GL and PCL5 by either extension, STL and the three MOSS files.
      {true, "/w/in.hgl", 2, 0x4008, "/w/in.hgl"},
      {true, "/w/in.PCL", 2, 0x4008, "/w/in.PCL"},
      {true, "/w/in", 8, 0x4008, "/w/in.pcl"},
      {true, "/w/part.stl", 4, CMD_IMPORT_STL, "/w/part.stl"},
      {true, "/w/part", 9, CMD_IMPORT_STL, "/w/part.stl"},
      {true, "/w/site.mos", 2, CMD_IMPORT_PICARD, "/w/site.mos"},
      {true, "/w/site.gio", 2, CMD_IMPORT_GENIO, "/w/site.gio"},
      {true, "/w/site", 12, CMD_IMPORT_MOSS_GRAPHICS, "/w/site.mgf"},
      // A filter index the list does not have chooses nothing.
      {true, "/w/in", 13, 0, "/w/in"},
      {true, "/w/in", 0, 0, "/w/in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    std::string path = c.chosen;
    EXPECT_EQ(translator_command(c.import ? import_filters() : export_filters(), c.filter, path), c.command);
    EXPECT_EQ(path, c.path);
  }
}

// The import commands past the keyed range post Ctrl-F, Plot/Input/Output
// (7), then the menu's item: "Read STL File" is its 19th option, '(';
// "MOSS Interface" its 20th, 'Q' (the key after '('), whose reads are
// options 2, 3 and 4.
TEST(ChooserNames, ImportCommandsWithoutAKeyedCommandPostTheKeysOfTheirMenuItems) {
  struct Case {
    std::int32_t command;
    std::string keys;
  };
  const Case cases[] = {
      {CMD_IMPORT_STL,
       "\x06"
       "7("},
      {CMD_IMPORT_PICARD,
       "\x06"
       "7Q2"},
      {CMD_IMPORT_GENIO,
       "\x06"
       "7Q3"},
      {CMD_IMPORT_MOSS_GRAPHICS,
       "\x06"
       "7Q4"},
      {0x4008, ""},
      {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(import_command_keys(c.command), c.keys) << c.command;
  // Every import filter's command is one the frame carries out: a keyed
  // command of the menus or one of these.
  for (const TranslatorFilter& f : import_filters())
    EXPECT_TRUE((f.command >= 0x4000 && f.command <= 0x4232) || !import_command_keys(f.command).empty())
        << f.description;
}

}  // namespace
