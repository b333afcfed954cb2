// The CGM element interpreter over hand-made metafiles: the summary file,
// stops, pictures, attribute checks, precisions, progress, the colour table
// and the user's attributes kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/geom/entity_layouts.h"
#include "engine/window/device_palette.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "tests/exchange/other/cgm_import_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace cgmtest;
using namespace std::string_literals;

using CgmInterpreter = CgmImportTest;

TEST_F(CgmInterpreter, TheSummaryIsNamedByTheFileNameStyleAndStartsAfreshEachImport) {
  const struct {
    std::int32_t style;
    const char* name;
  } cases[] = {{0, "cgm_translator_summary"}, {1, "cgm_summary"}, {2, "cgm_summ.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ICNTL.file_name_style = c.style;
    std::ofstream(work() / c.name) << "left from before\n";
    EXPECT_EQ(import(CGM_CLEAR_TEXT, clear_metafile("")), CgmImportEnd::END_METAFILE);
    const std::vector<std::string> first = summary();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Summary for MetaFile: t");
    EXPECT_EQ(first.back(), "End of Metafile");
    EXPECT_FALSE(summary_has("left from before"));
    // The second import's summary holds its own lines only.
    import(CGM_CLEAR_TEXT, "BEGMF \"second\"; ENDMF;");
    EXPECT_EQ(summary(), (std::vector<std::string>{"Summary for MetaFile: second", "End of Metafile"}));
  }
}

TEST_F(CgmInterpreter, AMetafileVersionOtherThanOneStopsAndMakesNothing) {
  const std::string body = bin(4, 1, word(0) + word(0) + word(10) + word(0));  // a line that must not be made
  EXPECT_EQ(import(CGM_BINARY, binary_metafile(body, 2)), CgmImportEnd::STOPPED);
  EXPECT_EQ(summary(), (std::vector<std::string>{"Summary for MetaFile: t", "Incorrect Metafile Version:     2",
                                                 "Terminating Metafile interpretation"}));
  EXPECT_TRUE(made(TYPE_LINE).empty());
  // Version 1 reads the same line.
  EXPECT_EQ(import(CGM_BINARY, binary_metafile(body, 1)), CgmImportEnd::END_METAFILE);
  EXPECT_EQ(made(TYPE_LINE).size(), 1u);
}

TEST_F(CgmInterpreter, EachPictureIsBegunOpenedAndEnded) {
  std::string file = "BEGMF \"three\";";
  for (const char* name : {"one", "two", "three"})
    file += " BEGPIC \""s + name + "\"; BEGPICBODY; LINE (0,0) (1,1); ENDPIC;";
  file += " ENDMF;";
  import(CGM_CLEAR_TEXT, file);
  EXPECT_EQ(summary(), (std::vector<std::string>{"Summary for MetaFile: three", "Begin Picture: one",
                                                 "Begin Picture Body", "End of Picture", "Begin Picture: two",
                                                 "Begin Picture Body", "End of Picture", "Begin Picture: three",
                                                 "Begin Picture Body", "End of Picture", "End of Metafile"}));
  EXPECT_EQ(made(TYPE_LINE).size(), 3u);
}

TEST_F(CgmInterpreter, AnUnknownLineTypeIsReportedAndTheCurrentTypeStays) {
  import(CGM_CLEAR_TEXT, clear_metafile("LINETYPE 2; LINETYPE 7; LINE (0,0) (5,0); LINETYPE 3; LINE (0,1) (5,1);"));
  EXPECT_TRUE(summary_has("Unknown line type:     7"));
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].font, 4) << "the dash of LINE TYPE 2";
  EXPECT_EQ(lines[1].font, 9) << "the dot of LINE TYPE 3";
}

TEST_F(CgmInterpreter, ScaledLineWidthsRoundToWeightsZeroToSeven) {
  const struct {
    const char* width;
    std::int32_t weight;
  } cases[] = {{"2.6", 2}, {"0.2", 0}, {"12", 7}, {"1.4", 0}, {"1.5", 1}};
  std::string body = "LINEWIDTHMODE SCALED;";
  for (const auto& c : cases) body += " LINEWIDTH "s + c.width + "; LINE (0,0) (5,5);";
  import(CGM_CLEAR_TEXT, clear_metafile(body));
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k].weight, cases[k].weight) << cases[k].width;
}

TEST_F(CgmInterpreter, AbstractWidthsBecomeDecimalWeightsOnceEach) {
  ATTMOD.weight_count = 1;
  SYSMOD.decimal_weights[0] = 0.5f;
  // "abs" as some writers give the mode, and the keyword in full.
  import(CGM_CLEAR_TEXT, clear_metafile("VDCTYPE REAL; LINEWIDTHMODE abs; LINEWIDTH 19; LINE (0,0) (1,0);"
                                        "LINEWIDTH 0.5004; LINE (0,1) (1,1); LINEWIDTHMODE ABSTRACT;"
                                        "LINEWIDTH 19.0005; LINE (0,2) (1,2); LINEWIDTH -1; LINE (0,3) (1,3);"));
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), 4u);
  // Decimal weight i is code 2i + 6: 19 is appended as the second.
  EXPECT_EQ(lines[0].weight, 10);
  EXPECT_EQ(lines[1].weight, 8) << "within 0.001 of the first decimal weight";
  EXPECT_EQ(lines[2].weight, 10);
  EXPECT_EQ(lines[3].weight, 10) << "a negative width leaves the weight";
  EXPECT_EQ(ATTMOD.weight_count, 2);
  EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[1], 19.0f);
  EXPECT_TRUE(summary_has("Invalid line width:   -1.00000"));
  EXPECT_FALSE(summary_has("Invalid line width specification mode;ABS"));
}

TEST_F(CgmInterpreter, AFullDecimalWeightTableGrowsNoFurther) {
  ATTMOD.weight_count = 100;
  for (int k = 0; k < 100; ++k) SYSMOD.decimal_weights[k] = 1.0f + static_cast<float>(k);
  import(CGM_CLEAR_TEXT, clear_metafile("VDCTYPE REAL; LINEWIDTHMODE ABSTRACT; LINEWIDTH 0.25; LINE (0,0) (1,0);"));
  EXPECT_EQ(ATTMOD.weight_count, 100);
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].weight, 0);
  EXPECT_TRUE(summary_has("No room for another decimal weight; weight 0 for width:    0.25000"));
}

TEST_F(CgmInterpreter, TheCharacterRealPrecisionChecksItsExponentFlag) {
  // REAL PRECISION (16, 16, 0, 3): the flag stays 1 (no exponents), so the
  // width 0x45 reads 5 (weight 4). Then (16, 16, 0, 0): exponents allowed,
  // so 0x4B is mantissa 3 with an exponent of 1 following: 6 (weight 5).
  const std::string precision = "1$" + cint(16) + cint(16) + cint(0);
  const std::string line = "\x20"s + cint(0) + cint(0) + cint(10) + cint(0);
  const std::string body =
      precision + cint(3) + "5\"" + "\x45" + line + precision + cint(0) + "5\"" + "\x4b" + cint(1) + line;
  import(CGM_CHARACTER, character_metafile(body));
  EXPECT_TRUE(summary_has("Invalid real precision  3"));
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].weight, 4);
  EXPECT_EQ(lines[1].weight, 5);
}

// Big-endian bytes of an IEEE single and of a 32-bit integer.
std::string single(float f) {
  const auto u = std::bit_cast<std::uint32_t>(f);
  return word(static_cast<std::int32_t>(u >> 16)) + word(static_cast<std::int32_t>(u & 0xFFFF));
}
std::string int32(std::int32_t v) { return single(std::bit_cast<float>(v)); }

TEST_F(CgmInterpreter, BinaryPrecisionsSetHowParametersAreRead) {
  const std::string body =
      // Real VDC in IEEE singles.
      bin(1, 3, word(1)) + bin(3, 2, word(0) + word(9) + word(23)) +
      bin(4, 1, single(0.5f) + single(1.25f) + single(2.5f) + single(-3.0f)) +
      // A real precision no format has; one-byte indexes.
      bin(1, 5, word(1) + word(20) + word(20)) + bin(1, 6, word(8)) + bin(5, 2, "\x02") +
      // Integer VDC of 32 bits.
      bin(1, 3, word(0)) + bin(3, 1, word(32)) + bin(4, 1, int32(100000) + int32(-5) + int32(7) + int32(70000)) +
      bin(3, 1, word(12)) + bin(3, 2, word(1) + word(9) + word(9));
  EXPECT_EQ(import(CGM_BINARY, binary_metafile(body)), CgmImportEnd::END_METAFILE);
  EXPECT_TRUE(summary_has("Invalid real precision:   1 20 20"));
  EXPECT_TRUE(summary_has("Invalid integer precision"));
  EXPECT_TRUE(summary_has("Invalid real precision"));
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].reals, (std::vector<float>{0, 1, 0.5f, 1.25f, 0, 2.5f, -3.0f, 0}));
  EXPECT_EQ(lines[0].font, 0);
  EXPECT_EQ(lines[1].reals, (std::vector<float>{0, 1, 100000, -5, 0, 7, 70000, 0}));
  EXPECT_EQ(lines[1].font, 4) << "LINE TYPE 2 in one byte";
}

TEST_F(CgmInterpreter, ProgressShowsAtEveryHundredthElement) {
  std::string body;
  for (int k = 0; k < 240; ++k) body += "LINETYPE 1;";
  import(CGM_CLEAR_TEXT, clear_metafile(body));  // 246 elements
  const std::string shown = console();
  EXPECT_NE(shown.find("100 Elements Processed"), std::string::npos) << shown;
  EXPECT_NE(shown.find("200 Elements Processed"), std::string::npos);
  EXPECT_EQ(shown.find("246 Elements Processed"), std::string::npos);
  EXPECT_NE(shown.find("Reading CGM File"), std::string::npos);
}

TEST_F(CgmInterpreter, AColourTableSetsThePaletteOnlyWhenItReadsCleanly) {
  std::int32_t before[ENGINE_COLOURS] = {};
  read_palette_colours(before);
  // CGM index 1 is palette word 8, index 2 word 5.
  import(CGM_CLEAR_TEXT, clear_metafile("COLRTABLE 1 255 0 0 0 0 255;"));
  std::int32_t after[ENGINE_COLOURS] = {};
  read_palette_colours(after);
  EXPECT_EQ(after[7], 0xFF0000);
  EXPECT_EQ(after[4], 0x0000FF);
  for (int k : {0, 1, 2, 3, 5, 6}) EXPECT_EQ(after[k], before[k]) << k;
  // A table that does not read to its end changes nothing.
  import(CGM_CLEAR_TEXT, clear_metafile("COLRTABLE 1 0 255 0 x 0 0;"));
  std::int32_t kept[ENGINE_COLOURS] = {};
  read_palette_colours(kept);
  EXPECT_EQ(kept[7], 0xFF0000);
  EXPECT_TRUE(summary_has("Colour table not applied: it does not read cleanly"));
}

TEST_F(CgmInterpreter, DirectColoursAreScaledThroughTheColourValueExtent) {
  // Colour slot 1 is palette word 8; the same colour in 16-bit components.
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  const std::int32_t w = palette[7];
  const std::string slot_1 = std::to_string(((w >> 16) & 0xFF) * 257) + " " + std::to_string(((w >> 8) & 0xFF) * 257) +
                             " " + std::to_string((w & 0xFF) * 257);
  import(CGM_CLEAR_TEXT,
         "BEGMF \"t\"; COLRPREC 65535; COLRVALUEEXT 0 0 0 65535 65535 65535; BEGPIC \"p\"; COLRMODE DIRECT;"
         " BACKCOLR 65535 32768 0; BEGPICBODY; LINECOLR " +
             slot_1 + "; LINE (0,0) (1,1); ENDPIC; ENDMF;");
  std::int32_t after[ENGINE_COLOURS] = {};
  read_palette_colours(after);
  EXPECT_EQ(after[0], 0xFF8000);
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, 1);
}

TEST_F(CgmInterpreter, TheUsersLineFontWeightAndColourAreKept) {
  CMDSTA.line_font = 3;
  SYSMOD.weight = 5;
  SYSMOD.colour = 2;
  import(CGM_CLEAR_TEXT,
         clear_metafile("LINETYPE 2; LINEWIDTHMODE SCALED; LINEWIDTH 3; LINECOLR 4; LINE (0,0) (1,0);"));
  EXPECT_EQ(CMDSTA.line_font, 3);
  EXPECT_EQ(SYSMOD.weight, 5);
  EXPECT_EQ(SYSMOD.colour, 2);
  const auto lines = made(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].font, 4);
  EXPECT_EQ(lines[0].weight, 2);
  EXPECT_EQ(lines[0].colour, 4);
}

TEST_F(CgmInterpreter, CharacterPatternTablesAndCellArraysStopTheImport) {
  const struct {
    std::string element;
    const char* line;
  } cases[] = {{"6+" + cint(1), "Unable to parse Pattern Table"}, {"(" + cint(0), "Unable to parse Cell Array"}};
  const std::string line = "\x20"s + cint(0) + cint(0) + cint(10) + cint(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(import(CGM_CHARACTER, character_metafile(c.element + line)), CgmImportEnd::STOPPED);
    const auto lines = summary();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], c.line);
    EXPECT_EQ(lines.back(), "Terminating Metafile interpretation");
    EXPECT_TRUE(made(TYPE_LINE).empty());
  }
}

TEST_F(CgmInterpreter, AnUnknownBinaryElementIsReportedAndPassedOver) {
  const std::string body = bin(5, 50, "abc") + bin(4, 1, word(0) + word(0) + word(10) + word(0));
  EXPECT_EQ(import(CGM_BINARY, binary_metafile(body)), CgmImportEnd::END_METAFILE);
  EXPECT_TRUE(summary_has("Unknown Element Type:    5   50"));
  EXPECT_EQ(made(TYPE_LINE).size(), 1u);
}

TEST_F(CgmInterpreter, AFileThatDoesNotBeginAMetafileIsRefusedWhole) {
  const struct {
    std::int32_t encoding;
    std::string bytes;
  } cases[] = {
      {CGM_CLEAR_TEXT, "LINE (0,0) (1,1); ENDMF;"},
      {CGM_CLEAR_TEXT, ""},
      {CGM_BINARY, clear_metafile("LINE (0,0) (1,1);")},  // clear text read as binary
      {CGM_CHARACTER, "\x20"s + cint(0) + cint(0) + cint(10) + cint(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(import(c.encoding, c.bytes), CgmImportEnd::NOT_A_METAFILE);
    EXPECT_TRUE(summary_has("Terminating Metafile interpretation"));
  }
  EXPECT_TRUE(made(TYPE_LINE).empty());
  EXPECT_TRUE(made(TYPE_CROSSHATCH).empty());
}

TEST_F(CgmInterpreter, BadModeAndAttributeValuesAreReportedAndLeaveTheValue) {
  import(CGM_CLEAR_TEXT, clear_metafile("COLRMODE PALE; LINEWIDTHMODE WIDE; EDGEVIS MAYBE; INTSTYLE GRID;"
                                        " MARKERTYPE 9; HATCHINDEX 7; CHARHEIGHT -2; CHAREXPAN -1;"
                                        " TEXTALIGN MIDDLE BASE 0 0; VDCTYPE FLOAT;"));
  for (const char* line : {"Invalid colour selection mode: PALE", "Invalid line width specification mode;WIDE",
                           "Invalid edge visibility: MAYBE", "Invalid interior style: GRID",
                           "Invalid marker type:     9", "Invalid hatch index:   7",
                           "Negative character height invalid", "Invalid character expansion factor:   -1.00000",
                           "Invalid horizontal text alignment: MIDDLE", "Invalid VDC Type: FLOAT"})
    EXPECT_TRUE(summary_has(line)) << line;
  // Binary: the value forms.
  const std::string body = bin(2, 2, word(3)) + bin(2, 3, word(2)) + bin(5, 22, word(5)) + bin(5, 30, word(2));
  import(CGM_BINARY, binary_metafile(body));
  for (const char* line : {"Invalid colour selection mode    3", "Invalid line width specification mode:    2",
                           "Invalid interior style:   5", "Invalid edge visibility:   2"})
    EXPECT_TRUE(summary_has(line)) << line;
}

TEST_F(CgmInterpreter, MessagesEscapesAndApplicationDataAreNoted) {
  import(CGM_CLEAR_TEXT,
         clear_metafile("MESSAGE ACTION 'check the plot'; MESSAGE NOACTION 'fine'; ESCAPE 12 'x'; APPLDATA 7 'y';"));
  const auto lines = summary();
  const std::vector<std::string> want = {"Message: Action required",    "check the plot",
                                         "Message: No action required", "fine",
                                         "Ignoring Escape    12",       "Ignoring Application Data:     7"};
  auto at = std::search(lines.begin(), lines.end(), want.begin(), want.end());
  EXPECT_NE(at, lines.end());
}

}  // namespace
