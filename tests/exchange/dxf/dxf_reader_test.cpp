// The DXF reader over fixtures written by python3-ezdxf and small texts:
// the curves it makes, layers and the layer map, colours, header settings,
// line ends, the summary, progress, the break key and bad files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr float DEG = 0.017453292f;

class DxfReader : public DxfReaderFixture {
 protected:
  // The only entity of `type`.
  std::int32_t only(std::int32_t type) {
    const std::vector<std::int32_t> ids = entities_of(type);
    EXPECT_EQ(ids.size(), 1u) << "entities of type " << type;
    return ids.empty() ? 0 : ids[0];
  }
  static void expect_reals(const std::vector<float>& got, const std::vector<float>& want, float tol = 1e-5f) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "word " << k;
  }
};

TEST_F(DxfReader, CircleArcLineAndEllipseBecomeNativeEntities) {
  const DxfImportResult r = import_fixture("shapes_r2000.dxf");
  ASSERT_EQ(r.end, DxfImportEnd::FINISHED);
  EXPECT_EQ(r.entities, 5);
  std::vector<std::int32_t> arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 2u);
  // The circle (1, 2, 3) of radius 4 runs all round.
  expect_reals(reals_of(arcs[0]), {0, 6.2831855f, 1, 2, 3, 4});
  // ARC 350 to 10 runs on past the full turn: 350 to 370 degrees.
  expect_reals(reals_of(arcs[1]), {350 * DEG, 370 * DEG, 5, 5, 0, 2}, 2e-5f);
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  expect_reals(reals_of(lines[0]), {0, 1, 0, 0, 0, 10, 0, 0});
  expect_reals(reals_of(lines[1]), {0, 1, 10, 0, 0, 10, 5, 0});
  // ELLIPSE: major axis (0, 2), ratio 0.5, parameters 0 to pi: a = 2, b = 1,
  // turned 90 degrees (sine 1, cosine 0), from 0 to 180 degrees in its own
  // axes: start (0, 2), end (0, -2). Segments: trunc(pi 3/4 8.3333 sqrt(0.5)
  // + 2) = 15.
  const std::int32_t ellipse = only(TYPE_CONIC);
  eu02(ellipse);
  EXPECT_EQ(ENTHDR.subtype, CONIC_ELLIPSE);
  EXPECT_EQ(ints_of(ellipse), (std::vector<std::int32_t>{CONIC_ELLIPSE, 15}));
  expect_reals(reals_of(ellipse), {0, 3.1415927f, 0, 0, 2, 0, -2, 0, 0, 2, 1, 1, 0});
}

TEST_F(DxfReader, ReleaseTwelveGivesTheSameCurves) {
  ASSERT_EQ(import_fixture("shapes_r12.dxf").end, DxfImportEnd::FINISHED);
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 2u);
  ASSERT_EQ(entities_of(TYPE_ARC).size(), 2u);
  expect_reals(reals_of(entities_of(TYPE_ARC)[0]), {0, 6.2831855f, 1, 2, 3, 4});
  EXPECT_TRUE(entities_of(TYPE_CONIC).empty());
}

TEST_F(DxfReader, ClockwiseAnglesExchangeTheArcEnds) {
  // $ANGDIR 1: ARC 10 to 100 is stored from 100 to 370 degrees.
  ASSERT_EQ(import_fixture("clockwise_r2000.dxf").end, DxfImportEnd::FINISHED);
  expect_reals(reals_of(only(TYPE_ARC)), {100 * DEG, 370 * DEG, 0, 0, 0, 1}, 2e-5f);
  EXPECT_EQ(DXFRD.angle_clockwise, 1);
}

TEST_F(DxfReader, EqualArcAnglesMakeAFullCircleAndMissingDepthsAreZero) {
  const DxfImportResult r =
      import_text(dxf_entities({"0",  "ARC", "10",   "1",  "20", "1",  "40", "2",  "50", "30", "51",
                                "30", "0",   "LINE", "10", "1",  "20", "2",  "11", "3",  "21", "4"}));
  ASSERT_EQ(r.end, DxfImportEnd::FINISHED);
  expect_reals(reals_of(only(TYPE_ARC)), {30 * DEG, 390 * DEG, 1, 1, 0, 2}, 2e-5f);
  expect_reals(reals_of(only(TYPE_LINE)), {0, 1, 1, 2, 0, 3, 4, 0});
}

TEST_F(DxfReader, AnExtrudedCircleGetsAViewOfItsOwn) {
  ASSERT_EQ(import_fixture("extruded_r2010.dxf").end, DxfImportEnd::FINISHED);
  const std::int32_t circle = only(TYPE_ARC);
  eu02(circle);
  const std::int32_t view = ENTHDR.view;
  EXPECT_NE(view, top_);
  float t[12];
  view_transform(view, t);
  // Rows X (-1, 0, 0), Y (0, 1, 0), N (0, 0, -1); the centre stays as read.
  expect_reals(std::vector<float>(t, t + 9), {-1, 0, 0, 0, 1, 0, 0, 0, -1});
  expect_reals(reals_of(circle), {0, 6.2831855f, 1, 2, 0, 3});
  EXPECT_EQ(VIEWST.current_view, top_) << "the next entity goes in the top view again";
}

std::vector<std::int32_t> levels_of(const std::vector<std::int32_t>& ids) {
  std::vector<std::int32_t> levels;
  for (const std::int32_t id : ids) {
    eu02(id);
    levels.push_back(ENTHDR.level);
  }
  return levels;
}

const std::string ON_0_WALLS_0 = dxf_entities(
    {"0", "POINT", "8", "0", "10", "1", "0", "POINT", "8", "WALLS", "10", "2", "0", "POINT", "8", "0", "10", "3"});

TEST_F(DxfReader, LayersGetLevelsAndTheLayerMapRecordsThem) {
  ASSERT_EQ(import_text(ON_0_WALLS_0).end, DxfImportEnd::FINISHED);
  EXPECT_EQ(levels_of(entities_of(TYPE_POINT)), (std::vector<std::int32_t>{0, 1, 0}));
  EXPECT_EQ(testsupport::read_file(layer_map()), "0\n 0\nWALLS\n 1\n");
}

TEST_F(DxfReader, LayerRecordsOfTheTablesAreMappedInTheirOrder) {
  // The file's layer table holds 0, Defpoints and WALLS; a blank group 8 of
  // its objects maps nothing.
  ASSERT_EQ(import_fixture("layers_r2000.dxf").end, DxfImportEnd::FINISHED);
  EXPECT_EQ(levels_of(entities_of(TYPE_POINT)), (std::vector<std::int32_t>{0, 2, 0}));
  EXPECT_EQ(testsupport::read_file(layer_map()), "0\n 0\nDefpoints\n 1\nWALLS\n 2\n");
}

TEST_F(DxfReader, ABlankLayerNameMapsNothingAndKeepsTheLayerMapWhole) {
  const std::string text = dxf_pairs({"0", "SECTION", "2", "TABLES",   "0", "LAYER", "70", "0",      "0", "ENDTAB",
                                      "0", "SECTION", "2", "ENTITIES", "0", "POINT", "8",  "A",      "0", "POINT",
                                      "8", "",        "0", "POINT",    "8", "B",     "0",  "ENDSEC", "0", "EOF"});
  ASSERT_EQ(import_text(text).end, DxfImportEnd::FINISHED);
  EXPECT_EQ(levels_of(entities_of(TYPE_POINT)), (std::vector<std::int32_t>{0, 0, 1}));
  EXPECT_EQ(testsupport::read_file(layer_map()), "A\n 0\nB\n 1\n");
}

TEST_F(DxfReader, ALayerMapFixesTheLevelAndKnownNamesAreNotWrittenAgain) {
  std::ofstream(layer_map()) << "WALLS\n 5\n";
  ASSERT_EQ(import_text(ON_0_WALLS_0).end, DxfImportEnd::FINISHED);
  // Layer 0 is not in the map: its points keep the level before them.
  EXPECT_EQ(levels_of(entities_of(TYPE_POINT)), (std::vector<std::int32_t>{0, 5, 5}));
  EXPECT_EQ(testsupport::read_file(layer_map()), "WALLS\n 5\n") << "a map with pairs is only read";

  // Without a map, names met earlier in the run keep their levels and are
  // not added to the new map again.
  fs::remove(layer_map());
  bool added = false;
  (void)map_dxf_layer_name("0", added);
  (void)map_dxf_layer_name("WALLS", added);
  for (const std::int32_t id : all_entities()) eu15(id);
  ASSERT_EQ(import_text(ON_0_WALLS_0).end, DxfImportEnd::FINISHED);
  EXPECT_EQ(levels_of(entities_of(TYPE_POINT)), (std::vector<std::int32_t>{0, 1, 0}));
  EXPECT_EQ(testsupport::read_file(layer_map()), "");
}

TEST_F(DxfReader, ALayerMapNameGivenTwiceTakesItsHigherLevelAndLongNamesMatchOnTheirFirst32Characters) {
  const std::string long_name(40, 'A');
  std::ofstream(layer_map()) << "WALLS\n 7\nDOORS\n 3\n" << std::string(32, 'A') << "\n 9\nWALLS\n 2\nROOF\n 0\n";
  std::vector<std::string> pairs;
  for (const std::string& layer : {std::string("WALLS"), std::string("DOORS"), std::string("NOT MAPPED"), long_name,
                                   std::string("WALLS  "), std::string("ROOF")})
    for (const std::string& v : {std::string("0"), std::string("POINT"), std::string("8"), layer}) pairs.push_back(v);
  ASSERT_EQ(import_text(dxf_entities(pairs)).end, DxfImportEnd::FINISHED);
  // WALLS is level 7, the last entry of the level table that holds it; a
  // name the map lacks keeps the level before it.
  EXPECT_EQ(levels_of(entities_of(TYPE_POINT)), (std::vector<std::int32_t>{7, 3, 3, 9, 7, 0}));
}

TEST_F(DxfReader, ALayerMapLevelOutsideTheTablesEndsTheImportBeforeAnythingIsMade) {
  std::ofstream(layer_map()) << "WALLS\n 1024\n";
  const DxfImportResult r = import_fixture("layers_r2000.dxf");
  EXPECT_EQ(r.end, DxfImportEnd::BAD_LAYER_MAP);
  EXPECT_FALSE(r.message.empty());
  EXPECT_TRUE(all_entities().empty());
  EXPECT_EQ(MACSTA.journal_suspend, 0);
}

TEST_F(DxfReader, MoreThan1024LayerNamesEndTheImportWithAMessage) {
  std::vector<std::string> pairs;
  for (int k = 0; k < 1025; ++k)
    for (const std::string& s : {std::string("0"), std::string("POINT"), std::string("8"), "L" + std::to_string(k)})
      pairs.push_back(s);
  const DxfImportResult r = import_text(dxf_entities(pairs));
  EXPECT_EQ(r.end, DxfImportEnd::TOO_MANY_LAYERS);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(entities_of(TYPE_POINT).size(), 1024u) << "the points before stay";
}

TEST_F(DxfReader, AnEntityWithoutLayerOrColourTakesTheColourOfItsLayer) {
  // Layer "0" is blue; the first LINE is red; the second has neither group
  // 8 nor group 62.
  const std::string text =
      dxf_pairs({"0",  "SECTION", "2",  "TABLES",  "0",  "LAYER",    "2",  "0",      "62", "5",    "70", "0",
                 "0",  "ENDTAB",  "0",  "SECTION", "2",  "ENTITIES", "0",  "LINE",   "8",  "0",    "62", "1",
                 "10", "0",       "20", "0",       "11", "1",        "21", "0",      "0",  "LINE", "10", "0",
                 "20", "1",       "11", "1",       "21", "1",        "0",  "ENDSEC", "0",  "EOF"});
  ASSERT_EQ(import_text(text).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  eu02(lines[0]);
  const std::int32_t red = ENTHDR.colour;
  eu02(lines[1]);
  EXPECT_EQ(ENTHDR.colour, nearest_engine_colour(5));
  EXPECT_EQ(red, nearest_engine_colour(1));
  EXPECT_NE(ENTHDR.colour, red);
  EXPECT_EQ(ENTHDR.level, 0);
}

TEST_F(DxfReader, ByBlockByLayerAndOffLayerColoursNeverIndexTheTable) {
  // Layer A is off (colour -1: red, turned off); 256 and 0 take its colour.
  const std::string text =
      dxf_pairs({"0",  "SECTION", "2",  "TABLES", "0",  "LAYER",       "2", "A",        "62", "-1",
                 "70", "1",       "0",  "ENDTAB", "0",  "SECTION",     "2", "ENTITIES", "0",  "POINT",
                 "8",  "A",       "62", "256",    "0",  "POINT",       "8", "A",        "62", "0",
                 "0",  "POINT",   "8",  "A",      "62", "-2147483648", "0", "ENDSEC",   "0",  "EOF"});
  ASSERT_EQ(import_text(text).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> points = entities_of(TYPE_POINT);
  ASSERT_EQ(points.size(), 3u);
  for (int k = 0; k < 2; ++k) {
    eu02(points[static_cast<std::size_t>(k)]);
    EXPECT_EQ(ENTHDR.colour, nearest_engine_colour(1)) << "point " << k;
    EXPECT_EQ(ENTHDR.flag_18, 1) << "a layer whose flags say frozen blanks its entities";
  }
}

TEST_F(DxfReader, TheDimensionScaleSetsTheDraftingModals) {
  ASSERT_EQ(import_fixture("dimscale_r2000.dxf").end, DxfImportEnd::FINISHED);
  EXPECT_FLOAT_EQ(CMDSTA.dim_gap, 0.18f);
  EXPECT_FLOAT_EQ(CMDSTA.ext_line_overrun, 0.36f);
  EXPECT_FLOAT_EQ(CMDSTA.ext_line_offset, 0.125f);
  EXPECT_FLOAT_EQ(CMDSTA.arrow_size, 0.36f);
}

// A line ends at a line feed, a carriage return, or both together, in any
// mix and at any place; a last line without an end is a line too.
TEST(DxfLines, EveryKindOfLineEndEndsOneLine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"\n", {""}},
      {"\r\n", {""}},
      {"\r", {""}},
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\nb", {"a", "", "b"}},
      {"a\n\n", {"a", ""}},
      {"a\r", {"a"}},
      {"a\n\r\n", {"a", ""}},
      {"\r\n\r", {"", ""}},
      {"a\rb\nc\nd\ne\rf", {"a", "b", "c", "d", "e", "f"}},
      {"  0\r\nLINE\n 10\r1.5\r\n", {"  0", "LINE", " 10", "1.5"}},
  };
  for (const Case& c : cases) {
    DxfLineReader reader(c.text);
    std::vector<std::string> got;
    for (std::string_view line; reader.next(line);) {
      got.emplace_back(line);
      EXPECT_EQ(reader.lines_read(), got.size());
    }
    EXPECT_EQ(got, c.lines) << ::testing::PrintToString(c.text);
    std::string_view past = "untouched";
    EXPECT_FALSE(reader.next(past));
    EXPECT_EQ(past, "untouched");
    EXPECT_EQ(reader.lines_read(), c.lines.size());
    EXPECT_EQ(dxf_line_count(c.text), c.lines.size()) << ::testing::PrintToString(c.text);
  }
}

// The command's read of the file: every byte as it stands, or nothing for
// a name that is no readable file.
TEST_F(DxfReader, TheFileIsReadWholeByteForByte) {
  std::string bytes = "  0\r\nSECTION\r  2\nENTITIES\n";
  bytes += std::string(1, '\0') + std::string(200000, 'x') + "\n  0\nEOF";
  const std::filesystem::path path = folder() / "whole.dxf";
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(read_dxf_file(path.string()), bytes);
  std::ofstream(folder() / "empty.dxf", std::ios::binary).flush();
  EXPECT_EQ(read_dxf_file((folder() / "empty.dxf").string()), std::string());
  EXPECT_FALSE(read_dxf_file((folder() / "missing.dxf").string()).has_value());
  EXPECT_FALSE(read_dxf_file(folder().string()).has_value()) << "a folder is no file";
}

TEST_F(DxfReader, LineEndsOfEveryKindReadAlike) {
  const std::string lf = fixture("shapes_r12.dxf");
  std::string crlf, cr;
  for (const char c : lf) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  std::vector<std::vector<std::vector<float>>> read;
  std::vector<std::string> summaries;
  for (const std::string* text : std::vector<const std::string*>{&lf, &crlf, &cr}) {
    for (const std::int32_t id : all_entities()) eu15(id);
    const DxfImportResult r = import_text(*text);
    ASSERT_EQ(r.end, DxfImportEnd::FINISHED);
    std::vector<std::vector<float>> words;
    for (const std::int32_t id : all_entities()) words.push_back(reals_of(id));
    read.push_back(words);
    summaries.push_back(testsupport::read_file(summary()));
  }
  EXPECT_EQ(read[0].size(), 4u);
  EXPECT_EQ(read[1], read[0]);
  EXPECT_EQ(read[2], read[0]);
  EXPECT_EQ(summaries[1], summaries[0]);
  EXPECT_EQ(summaries[2], summaries[0]);
}

TEST_F(DxfReader, RecordsNotConvertedAreListedInTheSummary) {
  const DxfImportResult r = import_text(dxf_entities({"0", "REPEAT", "0", "POINT", "10", "1", "0", "SHAPE"}));
  ASSERT_EQ(r.end, DxfImportEnd::FINISHED);
  EXPECT_EQ(summary_lines(), (std::vector<std::string>{"DXF ENTITY TYPE NOT PROCESSED: REPEAT" + std::string(26, ' '),
                                                       "DXF ENTITY TYPE NOT PROCESSED: SHAPE" + std::string(27, ' ')}));
}

TEST_F(DxfReader, AValueThatIsNotANumberChangesNothingAndRestoresTheModals) {
  CMDSTA.line_font = 3;
  SYSMOD.colour = 4;
  ADCOM.current_level = 7;
  SYSMOD.weight = 2;
  CMDSTA.char_size = 0.25f;
  // Line 10 holds "abc" where group 20 wants a real.
  const std::string text = dxf_entities({"0", "POINT", "10", "1", "20", "abc", "0", "POINT"});
  const DxfImportResult r = import_text(text);
  EXPECT_EQ(r.end, DxfImportEnd::READ_ERROR);
  EXPECT_EQ(r.error_line, 10);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(summary_lines(), (std::vector<std::string>{" ERROR IN READING LINE: 10"}));
  EXPECT_TRUE(all_entities().empty());
  EXPECT_EQ(CMDSTA.line_font, 3);
  EXPECT_EQ(SYSMOD.colour, 4);
  EXPECT_EQ(ADCOM.current_level, 7);
  EXPECT_EQ(SYSMOD.weight, 2);
  EXPECT_EQ(CMDSTA.char_size, 0.25f);
  EXPECT_EQ(MACSTA.journal_suspend, 0);
  EXPECT_FALSE(fs::exists(layer_map())) << "the layer map is not made for a file that cannot be read";
}

TEST_F(DxfReader, BadFilesLeaveTheDrawingAndTheDiskAsTheyWere) {
  const std::int32_t mine = point(1, 2, 3);
  const std::string good = fixture("shapes_r2000.dxf");
  struct Case {
    std::string name;
    std::string text;
    DxfImportEnd end;
  };
  const Case cases[] = {
      {"empty", "", DxfImportEnd::EMPTY_FILE},
      {"blank lines", "\n\n  \n", DxfImportEnd::EMPTY_FILE},
      {"binary", std::string("BINARY DXF\r\n\x1a\0", 14) + "\x0a\x00", DxfImportEnd::NOT_TEXT},
      {"truncated", good.substr(0, good.size() / 2), DxfImportEnd::INCOMPLETE},
      {"no sections", "hello\nworld\n", DxfImportEnd::NO_SECTIONS},
      {"group code not a number", dxf_entities({"x", "POINT"}), DxfImportEnd::READ_ERROR},
  };
  for (const Case& k : cases) {
    const DxfImportResult r = import_text(k.text);
    EXPECT_EQ(r.end, k.end) << k.name;
    EXPECT_FALSE(r.message.empty()) << k.name;
    EXPECT_EQ(all_entities(), (std::vector<std::int32_t>{mine})) << k.name;
    EXPECT_FALSE(fs::exists(layer_map())) << k.name;
  }
}

std::vector<std::int32_t> figures;
void record_figure(std::int32_t f) { figures.push_back(f); }
void break_at_half(std::int32_t f) {
  figures.push_back(f);
  if (f == 50) ICNTL.abort_request = 1;
}

std::string hundred_points() {
  std::vector<std::string> pairs;
  for (int k = 0; k < 100; ++k)
    for (const std::string& s : {std::string("0"), std::string("POINT"), std::string("10"), std::to_string(k)})
      pairs.push_back(s);
  return dxf_entities(pairs);
}

TEST_F(DxfReader, ProgressRunsFromTenToAHundredInTextMode) {
  figures.clear();
  set_dxf_progress_observer(record_figure);
  ASSERT_EQ(import_text(hundred_points()).end, DxfImportEnd::FINISHED);
  EXPECT_EQ(figures, (std::vector<std::int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_NE(console().find("100 Percent Complete"), std::string::npos);
}

TEST_F(DxfReader, TheBreakKeyEndsTheImportNormallyHalfWay) {
  figures.clear();
  set_dxf_progress_observer(break_at_half);
  const DxfImportResult r = import_text(hundred_points());
  EXPECT_EQ(r.end, DxfImportEnd::INTERRUPTED);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(ICNTL.abort_request, 0) << "the break word is cleared";
  EXPECT_EQ(figures.back(), 50);
  const std::size_t made = entities_of(TYPE_POINT).size();
  EXPECT_GT(made, 40u);
  EXPECT_LT(made, 60u);
  EXPECT_EQ(MACSTA.journal_suspend, 0);
}

}  // namespace
