// The key and colour definition files: where they are looked for, what each
// line defines, and what a malformed file leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/modals/colour_names.h"
#include "engine/modals/system_modals.h"
#include "engine/prompt/key_strings.h"
#include "engine/prompt/session_files.h"
#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "tests/support/run_program.h"

namespace {

namespace fs = std::filesystem;

// Each test runs against two temporary folders, a known palette and known user colours. The
// loaders under test work on engine-wide blocks, so SetUp copies those blocks before changing them
// and TearDown puts the copies back. Otherwise one test's colours and keys would show up in the
// next.
class DefinitionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_startup = engine_startup;
    saved_sysmod = SYSMOD;
    saved_icntl = ICNTL;
    saved_keys = key_strings;
    // The palette has to be read before the known one is loaded below, or TearDown would restore
    // the test's values.
    read_palette_colours(saved_palette);
    root = box_.path();
    fs::create_directories(root / "home");
    fs::create_directories(root / "program");
    engine_startup.home_folder = (root / "home").string() + "/";
    engine_startup.cad_home = (root / "program").string() + "/";
    key_strings = {};
    ICNTL.display_depth = 8;
    ICNTL.no_display = 1;  // the palette table without a window
    // A known palette: entry i holds i.
    std::int32_t words[ENGINE_COLOURS];
    for (int i = 0; i < ENGINE_COLOURS; ++i) words[i] = i;
    load_palette_colours(words);
    // User colours are numbered from 1 and hold grey steps: word 2 is 0x020202. No word equals the
    // plain index in the palette, so a palette entry shows whether it was loaded from a user
    // colour or left alone.
    for (int w = 1; w <= 16; ++w) colour_map_word(w) = 0x010101 * w;
    // Eight bytes without a terminator. They mark the user colours as already set; the last test
    // clears them to get the other case.
    std::memcpy(SYSMOD.colour_marks, "INITINIT", 8);
  }
  void TearDown() override {
    // This runs while ICNTL still holds the test's no_display, so the palette goes back without a
    // window.
    load_palette_colours(saved_palette);
    engine_startup = saved_startup;
    SYSMOD = saved_sysmod;
    ICNTL = saved_icntl;
    key_strings = saved_keys;
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens the file. A second write to the same path replaces the first.
  void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  // Slots count from 1. The text is cut by its stored count, held to 0 to 20, and needs no
  // terminator.
  static std::string key(int slot) {
    const KeyDefinitionRecord& r = key_strings.key_definitions[slot - 1];
    return std::string(r.text, static_cast<std::size_t>(std::clamp(r.count, 0, 20)));
  }
  static std::int32_t palette(int entry) {
    std::int32_t words[ENGINE_COLOURS];
    read_palette_colours(words);
    return words[entry];
  }
  testsupport::TempDir box_;
  fs::path root;
  EngineStartup saved_startup;
  SysmodBlock saved_sysmod;
  IcntlBlock saved_icntl;
  KeyStrings saved_keys;
  std::int32_t saved_palette[ENGINE_COLOURS];
};

// The letter picks a block of slots and the number a place in it: L starts at slot 1, R at 17 and
// T at 33, so R15 is 16 + 15 = 31. Only the first word after the key is kept, and a tab separates
// as well as a blank. Lines for L16 and T15 leave their slots empty.
TEST_F(DefinitionFiles, KeyLinesDefineTheirSlots) {
  write(root / "program" / "cad_keys",
        "# L2 >MODALS\n"
        "L1 >BELL\n"
        "L16 ignored\n"
        "l3 wrong-case\n"
        "R15 xyz more words\n"
        "T1 abcdefghijklmnopqrstuvwxyz\n"
        "T15\n"
        "R1\t>MACREC\n"
        "L1 >MODALS\n");
  load_key_definitions();
  EXPECT_EQ(key(1), ">MODALS");  // the later line for L1 wins
  EXPECT_EQ(key(2), "");
  EXPECT_EQ(key(3), "");
  EXPECT_EQ(key(16), "");
  EXPECT_EQ(key(17), ">MACREC");
  EXPECT_EQ(key(31), "xyz");
  EXPECT_EQ(key(33), "abcdefghijklmnopqrst");  // a slot holds 20
  EXPECT_EQ(key(47), "");
}

TEST_F(DefinitionFiles, TheHomeFoldersDottedFileComesBeforeTheProgramsOwn) {
  write(root / "program" / "cad_keys", "L1 program\n");
  load_key_definitions();
  EXPECT_EQ(key(1), "program");
  // The program's file is still there, so the changed key shows that the home file is preferred,
  // not merely used when the other is absent.
  write(root / "home" / "cad_keys.", "L1 home\n");
  load_key_definitions();
  EXPECT_EQ(key(1), "home");
}

TEST_F(DefinitionFiles, ColourLinesGoToTheirUserColourAndPaletteEntry) {
  write(root / "program" / "cad_colors", "255 0 0 Fire Engine Red  \n0 255 0 Leaf\n0 0 255 Deep Sea\n");
  load_colour_definitions();
  EXPECT_EQ(colour_map_word(2), 0xFF0000);
  EXPECT_EQ(colour_name(1), "Fire Engine Red");
  EXPECT_EQ(colour_name(2), "Leaf");
  // Lines 1-3 are engine colours 0, 1, 2: palette entries 1, 7, 4.
  EXPECT_EQ(palette(1), 0xFF0000);
  EXPECT_EQ(palette(7), 0x00FF00);
  EXPECT_EQ(palette(4), 0x0000FF);
  // The rest take the user colours they already had: entries 1-8 are
  // palette 0-7, entries 9-16 palette 16-23; 8-15 and 24-26 are untouched.
  EXPECT_EQ(palette(0), 0x010101);
  EXPECT_EQ(palette(16), 0x010101 * 9);
  EXPECT_EQ(palette(10), 10);
  EXPECT_EQ(palette(25), 25);
}

TEST_F(DefinitionFiles, AMalformedColourLineEndsTheFileAndLeavesThePalette) {
  write(root / "program" / "cad_colors", "255 0 0 Fire Engine Red\n12 x 7 Broken\n1 2 3 Never\n");
  load_colour_definitions();
  EXPECT_EQ(colour_map_word(2), 0xFF0000);  // stored before the bad line
  EXPECT_EQ(colour_map_word(8), 0x010101 * 8);
  EXPECT_EQ(palette(1), 1);
  write(root / "program" / "cad_colors", "1 2\n");
  load_colour_definitions();
  // Word 2 is still red from the first load. Entry 1 would turn red if this second refused file
  // let the palette load run.
  EXPECT_EQ(palette(1), 1);
}

// Each colour line is read, or refused, as the colour map file reads it:
// the same colour and the same name, or nothing at all.
struct ColourLineCase {
  const char* name;
  const char* line;
  bool read;
  std::int32_t rgb;  // when read
  const char* colour_name;  // when read; name 1 was "Old"
};

void PrintTo(const ColourLineCase& c, std::ostream* os) { *os << c.name; }

class ColourLineTest : public DefinitionFiles, public ::testing::WithParamInterface<ColourLineCase> {};

TEST_P(ColourLineTest, IsReadOrRefusedAsTheColourMapReadsIt) {
  const ColourLineCase& c = GetParam();
  // A known name shows the difference between a line that has no name, which keeps "Old", and one
  // that sets it.
  set_colour_name(1, "Old");
  write(root / "program" / "cad_colors", std::string(c.line) + "\n");
  load_colour_definitions();
  EXPECT_EQ(colour_map_word(2), c.read ? c.rgb : 0x010101 * 2);
  EXPECT_EQ(palette(1), c.read ? c.rgb : 1);
  EXPECT_EQ(colour_name(1), c.read ? c.colour_name : "Old");

  const ColourMapFile map = parse_colour_map_text(std::string(c.line) + "\n");
  EXPECT_EQ(map.error.empty(), c.read) << map.error;
  if (c.read) {
    ASSERT_EQ(map.lines.size(), 1u);
    EXPECT_EQ(map.lines[0].rgb, c.rgb);
    // The parser starts with no earlier name, so where the loader keeps "Old" the parsed name is
    // empty. Wrapping "Old" in std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(map.lines[0].name, c.colour_name == std::string("Old") ? "" : c.colour_name);
  }
}

// The values pack as red, green, blue: 10 20 30 is 0x0A141E. A name holds 24 characters, so the
// long one stops at X, and a star in a name reads as a blank. 0255 is refused for its four digits
// although 255 itself would fit.
INSTANTIATE_TEST_SUITE_P(Lines, ColourLineTest,
                         ::testing::Values(ColourLineCase{"WithoutAName", "255 0 0", true, 0xFF0000, "Old"},
                                           ColourLineCase{"WithAStar", "10 20 30 Sky*Blue", true, 0x0A141E, "Sky Blue"},
                                           ColourLineCase{"WithTabsAndACarriageReturn", "10\t20\t30\tTabbed\tName\r",
                                                          true, 0x0A141E, "Tabbed Name"},
                                           ColourLineCase{"LongerThanTheNameField",
                                                          "1 2 3 ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", true, 0x010203,
                                                          "ABCDEFGHIJKLMNOPQRSTUVWX"},
                                           ColourLineCase{"AValueAboveAByte", "256 0 0 Too Big", false, 0, ""},
                                           ColourLineCase{"ANegativeValue", "999 -5 128 Loud", false, 0, ""},
                                           ColourLineCase{"AValueOfFourDigits", "0255 0 0 Long", false, 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefinitionFiles, AMonochromeDisplayStoresTheColoursButLoadsNoPalette) {
  ICNTL.display_depth = 1;
  write(root / "program" / "cad_colors", "255 0 0 Fire Engine Red\n");
  load_colour_definitions();
  EXPECT_EQ(colour_map_word(2), 0xFF0000);
  EXPECT_EQ(palette(1), 1);
}

TEST_F(DefinitionFiles, WithoutAFileTheHeldUserColoursAreLoaded) {
  // With no file, the sixteen words still go to the palette: word 2 to entry 1 and word 16 to
  // entry 23.
  load_colour_definitions();
  EXPECT_EQ(palette(1), 0x010101 * 2);
  EXPECT_EQ(palette(23), 0x010101 * 16);
  load_key_definitions();
  EXPECT_EQ(key(1), "");
}

TEST_F(DefinitionFiles, UserColoursNeverSetStartFromTheScreensColours) {
  std::memset(SYSMOD.colour_marks, 0, 8);
  for (int w = 1; w <= 16; ++w) colour_map_word(w) = 0;
  load_colour_definitions();
  // The words were zeroed, so any nonzero entry here shows that the zeros were not loaded over the
  // screen's colours.
  for (int entry : {0, 1, 7, 16, 23}) EXPECT_EQ(palette(entry), entry);
  write(root / "program" / "cad_colors", "255 0 0 Fire Engine Red\n");
  load_colour_definitions();
  EXPECT_EQ(palette(1), 0xFF0000);
  // One line changes one colour. Entry 7 keeps 7, so the other user colours now hold what the
  // screen had.
  EXPECT_EQ(palette(7), 7);
}

}  // namespace
