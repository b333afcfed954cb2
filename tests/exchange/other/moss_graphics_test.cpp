// The MOSS graphics file reader: the fixtures of tests/data/moss (written by
// make_mgf.py from the card layout) and small card sets read into entities
// worked out by hand, the log's lines and names, the refused files, the
// definition blocks, the vector line types laid along polylines, and the
// read through the MOSS interface command into the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/modals/block_attmod.h"
#include "engine/modals/block_sysmod.h"
#include "engine/prompt/block_macsta.h"
#include "exchange/other/moss/genio_writer.h"
#include "exchange/other/moss/moss_graphics_reader.h"
#include "platform/units/units.h"
#include "tests/exchange/other/moss_file_fixture.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// One card: the fields right-justified in 12 columns at columns 1, 14, 27,
// 40, 53, 66 and "X" in column 80.
std::string card(std::initializer_list<std::string> fields) {
  std::string c(80, ' ');
  std::size_t at = 0;
  for (const std::string& f : fields) {
    c.replace(at + 12 - f.size(), f.size(), f);
    at += 13;
  }
  c[79] = 'X';
  return c;
}

std::vector<std::string> header() { return {card({"MOSS", "INTERMEDIATE", "FILE"}), card({"MIFHEADER"})}; }

std::vector<std::string> fixture(const std::string& name) {
  return testsupport::read_lines(fs::path(testsupport::test_data_dir()) / "moss" / name);
}

struct Made {
  std::int32_t type, subtype;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::int32_t colour, weight, line_font;
};

// The palette colours 2-8: red, green, blue, yellow, magenta, cyan, white.
constexpr std::int32_t PALETTE[8] = {0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr std::int32_t SAVED_COLOUR = 9, SAVED_WEIGHT = 3, SAVED_FONT = 2;

class MossGraphicsCards : public ::testing::Test {
 protected:
  MossReadEnd read(std::vector<std::string> cards) {
    MossGraphicsHooks hooks;
    std::copy(std::begin(PALETTE), std::end(PALETTE), hooks.palette.begin());
    hooks.colour = SAVED_COLOUR;
    hooks.weight = SAVED_WEIGHT;
    hooks.line_font = SAVED_FONT;
    hooks.weight_for_thickness = [this](float t) {
      for (std::size_t k = 0; k < weights.size(); ++k)
        if (std::fabs(weights[k] - t) < 0.001f) return MossWeight{2 * static_cast<std::int32_t>(k + 1) + 6, false};
      weights.push_back(t);
      return MossWeight{2 * static_cast<std::int32_t>(weights.size()) + 6, false};
    };
    hooks.make = [this](const MossGraphicsEntity& e) {
      made.push_back({e.entity.type, e.entity.subtype, e.entity.ints, e.entity.reals, e.colour, e.entity.weight,
                      e.entity.line_font});
      return static_cast<std::int32_t>(made.size()) + 100;
    };
    hooks.log = [this](std::int32_t line, std::string_view text) { log.push_back(moss_log_line(line, text)); };
    hooks.progress = [this](std::int32_t p) { percents.push_back(p); };
    std::size_t at = 0;
    const auto lines = static_cast<std::int32_t>(cards.size());
    return read_moss_graphics_cards(
        [&](std::string& r) {
          if (at >= cards.size()) return units::END_OF_FILE;
          r = cards[at++];
          return 0;
        },
        lines, tables, hooks);
  }
  // `body` between the header and the EOF card.
  MossReadEnd read_body(const std::vector<std::string>& body) {
    std::vector<std::string> c = header();
    c.insert(c.end(), body.begin(), body.end());
    c.push_back(card({"EOF"}));
    return read(c);
  }
  std::vector<Made> of_type(std::int32_t type) const {
    std::vector<Made> out;
    for (const Made& m : made)
      if (m.type == type) out.push_back(m);
    return out;
  }

  MossGraphicsTables tables;
  std::vector<float> weights;
  std::vector<Made> made;
  std::vector<std::string> log;
  std::vector<std::int32_t> percents;
};

std::vector<float> line_reals(float x1, float y1, float x2, float y2) { return {0, 1, x1, y1, 0, x2, y2, 0}; }

void expect_reals_near(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-5) << "word " << k;
}

TEST(MossGraphicsLog, LinesCarryTheNumberInFourColumnsAndTheNameFollowsTheStyle) {
  EXPECT_EQ(moss_log_line(12, "Unknown card"), "Line  12:Unknown card");
  EXPECT_EQ(moss_log_line(12345, "Read error"), "Line****:Read error");
  EXPECT_EQ(moss_log_name(0), "moss_translator_summary");
  EXPECT_EQ(moss_log_name(1), "moss_summary");
  EXPECT_EQ(moss_log_name(2), "mosssumm.txt");
}

TEST(MossGraphicsWeights, TheNearestDecimalWeightIsTakenWhenNoneIsFree) {
  const float weights[3] = {0.1f, 0.5f, 0.9f};
  EXPECT_EQ(moss_nearest_weight(weights, 0.6f), 2 * 2 + 6);
  EXPECT_EQ(moss_nearest_weight(weights, 5.0f), 2 * 3 + 6);
  EXPECT_EQ(moss_nearest_weight({}, 5.0f), 0);
}

TEST_F(MossGraphicsCards, TheElementsFixtureGivesTheEntitiesWorkedOutByHand) {
  ASSERT_EQ(read(fixture("elements.mgf")), MossReadEnd::END_CARD);
  EXPECT_TRUE(log.empty()) << log.front();
  const std::int32_t red = 0, blue = 3, weight = 2 * 1 + 6, dash = 4;  // palette colours 2 and 4; decimal weight 1
  ASSERT_EQ(made.size(), 14u);
  // The sheet outline: its four corners, closed on the first, in the saved attributes.
  EXPECT_EQ(made[0].type, 8);
  EXPECT_EQ(made[0].subtype, 1);
  EXPECT_EQ(made[0].ints, std::vector<std::int32_t>{5});
  EXPECT_EQ(made[0].reals, (std::vector<float>{1, 5, 0, 0, 0, 420, 0, 420, 297, 0, 297, 0, 0}));
  EXPECT_EQ(made[0].colour, SAVED_COLOUR);
  // The 2-point polyline is one line in MOSS line type 2's medium dash.
  EXPECT_EQ(made[1].type, 2);
  EXPECT_EQ(made[1].reals, line_reals(1, 2, 4, 6));
  EXPECT_EQ(made[1].colour, red);
  EXPECT_EQ(made[1].weight, weight);
  EXPECT_EQ(made[1].line_font, dash);
  // The vector type: a dash over the first half of each 1.0 repetition, on
  // in phase round the corner at (1.5, 0).
  for (std::size_t k = 2; k <= 4; ++k) {
    EXPECT_EQ(made[k].type, 2);
    EXPECT_EQ(made[k].colour, blue);
    EXPECT_EQ(made[k].line_font, SAVED_FONT);
  }
  expect_reals_near(made[2].reals, line_reals(0, 0, 0.5f, 0));
  expect_reals_near(made[3].reals, line_reals(1, 0, 1.5f, 0));
  expect_reals_near(made[4].reals, line_reals(1.5f, 0.5f, 1.5f, 1));
  // The arc runs from the smaller angle; the one of the vector type makes nothing.
  EXPECT_EQ(made[5].type, 3);
  EXPECT_EQ(made[5].reals, (std::vector<float>{1, 3, 10, 20, 0, 5}));
  EXPECT_EQ(made[5].line_font, dash);
  // The pip mark's four points: three lines.
  EXPECT_EQ(made[6].reals, line_reals(0, 0, 1, 0));
  EXPECT_EQ(made[7].reals, line_reals(1, 0, 1, 1));
  EXPECT_EQ(made[8].reals, line_reals(1, 1, 0, 1));
  // The text: font 1 of height 2, width 0.8, spacing ((2 x 0.8 + 0.4) / 2) / 0.8.
  const Made& note = made[9];
  EXPECT_EQ(note.type, 37);
  EXPECT_EQ(note.subtype, 0);
  ASSERT_EQ(note.ints.size(), 10u);
  EXPECT_EQ(note.ints[0], 1) << "the font's selector is above 7.5";
  EXPECT_EQ(note.ints[1], 30);
  std::string chars;
  for (std::size_t k = 2; k < note.ints.size(); ++k)
    for (int b = 0; b < 4; ++b)
      chars += static_cast<char>((static_cast<std::uint32_t>(note.ints[k]) >> (8 * b)) & 0xFF);
  EXPECT_EQ(chars.substr(0, 30), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  expect_reals_near(note.reals, {5, 6, 2, 0, 0, 1.25f, 0.8f, 1, 5, 6, 5 + 30 * 2 * 0.8f, 8, 0});
  // The symbol of no size makes nothing; CENTRED 20 high scales the 10-unit symbol by 2.
  EXPECT_EQ(made[10].reals, line_reals(100, 100, 120, 100));
  EXPECT_EQ(made[11].reals, line_reals(120, 100, 120, 120));
  EXPECT_EQ(made[11].colour, blue);
  // The hatch: one boundary record of three segments, then the crosshatch.
  EXPECT_EQ(made[12].type, 14);
  EXPECT_EQ(made[12].ints, (std::vector<std::int32_t>{1, 6, 0}));
  EXPECT_EQ(made[12].reals, (std::vector<float>{0, 0, 0, 4, 0, 4, 0, 4, 3, 4, 3, 0, 0}));
  EXPECT_EQ(made[13].type, 39);
  EXPECT_EQ(made[13].ints, (std::vector<std::int32_t>{1, 113}));
  EXPECT_EQ(made[13].reals, (std::vector<float>{0, 45, 2.5f, 0, 0, 4, 3}));
  EXPECT_EQ(percents, (std::vector<std::int32_t>{20, 40, 60, 80, 100}));
}

TEST_F(MossGraphicsCards, AFileWithoutXInColumn80GivesOneLogLineAndNothing) {
  const std::vector<std::string> cards = fixture("no_x.mgf");
  EXPECT_EQ(read(cards), MossReadEnd::STOPPED);
  EXPECT_EQ(log, std::vector<std::string>{
                     moss_log_line(static_cast<std::int32_t>(cards.size()), "Invalid file: No X in column 80")});
  EXPECT_TRUE(made.empty());
}

TEST_F(MossGraphicsCards, TheFirstTwoCardsMustBeTheHeader) {
  const std::vector<std::vector<std::string>> bad = {
      {card({"MOSS", "INTERMEDIATE", "FIL"}), card({"MIFHEADER"})},
      {card({"MOSSE", "INTERMEDIATE", "FILE"}), card({"MIFHEADER"})},
      {card({"MOSS", "intermediate", "FILE"}), card({"MIFHEADER"})},
      {card({"MOSS", "INTERMEDIATE", "FILE"}), card({"HEADER"})},
  };
  for (std::size_t k = 0; k < bad.size(); ++k) {
    log.clear();
    std::vector<std::string> c = bad[k];
    c.push_back(card({"SHEET", "", "1.", "1.", "1"}));
    c.push_back(card({"EOF"}));
    EXPECT_EQ(read(c), MossReadEnd::STOPPED);
    EXPECT_EQ(log, std::vector<std::string>{moss_log_line(k < 3 ? 1 : 2, "Invalid file header")}) << k;
  }
  EXPECT_TRUE(made.empty());
}

TEST_F(MossGraphicsCards, AFileWithoutEofEndsAtTheLineAfterItsLastCard) {
  std::vector<std::string> c = header();
  c.push_back(card({"SHEET", "", "1.", "1.", "0"}));
  c.push_back(card({"BOGUS"}));
  EXPECT_EQ(read(c), MossReadEnd::STOPPED);
  EXPECT_EQ(log, (std::vector<std::string>{"Line   4:Unknown card", "Line   5:Unexpected end of file"}));
  EXPECT_EQ(made.size(), 1u) << "what was made stays";
}

TEST_F(MossGraphicsCards, RealFieldsWithoutAPointHaveFiveImpliedDecimals) {
  read_body({card({"SHEET", "", "12345", "123", "0"}), card({"SHEET", "", "12345.", "1.5E2", "0"})});
  ASSERT_EQ(made.size(), 2u);
  EXPECT_FLOAT_EQ(made[0].reals[5], 0.12345f);
  EXPECT_FLOAT_EQ(made[0].reals[8], 0.00123f);
  EXPECT_FLOAT_EQ(made[1].reals[5], 12345.0f);
  EXPECT_FLOAT_EQ(made[1].reals[8], 150.0f);
  log.clear();
  read_body({card({"SHEET", "", "1.2.3", "1.", "0"})});
  EXPECT_EQ(log, std::vector<std::string>{"Line   3:Read error"});
}

TEST_F(MossGraphicsCards, AColourTakesTheNearestPaletteColourAndTheFirstOfEqualOnes) {
  // Palette colours 2-8 give codes 0, 4, 3, 2, 6, 5, 1.
  read_body({card({"COLOUR", "4"}), card({"1", "1.0", "0.0", "0.0"}), card({"2", "0.0", "0.9", "0.1"}),
             card({"3", "1.0", "1.0", "0.5"}), card({"4", "0.5", "0.5", "0.5"}), card({"ENDCOLOUR"})});
  EXPECT_EQ(tables.colour_map[0], 0);  // red
  EXPECT_EQ(tables.colour_map[1], 4);  // green
  // (1, 1, 0.5) is as near yellow as white: yellow, the lower.
  EXPECT_EQ(tables.colour_map[2], 2);
  // Grey is as near every primary: red, the first.
  EXPECT_EQ(tables.colour_map[3], 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(MossGraphicsCards, StandardLineTypesAreLineFontsAndOthersAreRefused) {
  read_body({card({"LTYPE", "5"}), card({"1", "1", "1"}), card({"2", "1", "2"}), card({"3", "1", "3"}),
             card({"4", "1", "4"}), card({"5", "1", "5"}), card({"ENDLTYPE"})});
  EXPECT_EQ(tables.line_types[0], 0);
  EXPECT_EQ(tables.line_types[1], -4);
  EXPECT_EQ(tables.line_types[2], -9);
  EXPECT_EQ(tables.line_types[3], -6);
  EXPECT_EQ(tables.line_types[4], 0) << "stays solid";
  EXPECT_EQ(log, std::vector<std::string>{"Line   8:Invalid Moss line type"});
}

TEST_F(MossGraphicsCards, DrawScaleMakesLineTypeStrokesTenTimesLarger) {
  // A dash over the first half of a pattern 100 wide; under DRAW 1 it is
  // 1000 wide, one repetition 10 units.
  const std::vector<std::string> pattern = {card({"LTYPE", "1"}), card({"1", "2", "", "", "1"}),
                                            card({"0", "0", "3", "50", "0", "2"}),
                                            card({"100", "0", "3", "-1", "-1", "-1"}), card({"ENDLTYPE"})};
  const std::vector<std::string> polyline = {card({"POLYLINE", "1", "1", "1", "0."}),
                                             card({"0.", "2", "0.", "0.", "20.", "0."}), card({"ENDPOLYLINE"})};
  std::vector<std::string> body = {card({"DRAW", "", "", "", "", "1"}), card({"", "ENDDRAW"})};
  body.insert(body.end(), pattern.begin(), pattern.end());
  body.insert(body.end(), polyline.begin(), polyline.end());
  read_body(body);
  EXPECT_TRUE(log.empty()) << log.front();
  ASSERT_EQ(made.size(), 2u);
  expect_reals_near(made[0].reals, line_reals(0, 0, 5, 0));
  expect_reals_near(made[1].reals, line_reals(10, 0, 15, 0));
  EXPECT_FLOAT_EQ(tables.line_type_extents[0][0], 1000.0f);

  made.clear();
  body = {card({"DRAW", "", "", "", "", "2"}), card({"ENDDRAW"})};
  body.insert(body.end(), pattern.begin(), pattern.end());
  read_body(body);
  EXPECT_EQ(log, std::vector<std::string>{"Line   4:Missing ENDRAW after DRAW"});
  EXPECT_FLOAT_EQ(tables.line_type_extents[0][0], 100.0f);
}

TEST_F(MossGraphicsCards, AnElementWithoutItsEndCardIsMadeAndTheMissingCardLogged) {
  struct Case {
    std::vector<std::string> cards;  // the element up to where its end card belongs
    std::string end;  // its end card
    std::string logged;
  };
  const Case cases[] = {
      {{card({"POLYLINE", "1", "1", "1", "0."}), card({"0.", "2", "0.", "0.", "2.", "0."})},
       "ENDPOLYLINE",
       "Line   5:Missing ENDPOLYLINE after POLYLINE"},
      {{card({"ARC", "1", "1", "1", "0.", "0."}), card({"1.", "0.", "90."})},
       "ENDARC",
       "Line   5:Missing ENDARC after ARC"},
      {{card({"PIPMARK", "1", "1", "2", "0.", "0."}), card({"1.", "1."})},
       "ENDPIPMARK",
       "Line   5:Missing ENDPIPMARK after PIPMARK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    for (const bool ended : {true, false}) {
      made.clear();
      log.clear();
      std::vector<std::string> body = c.cards;
      body.push_back(card({ended ? c.end : "ENDWHAT"}));
      read_body(body);
      EXPECT_EQ(made.size(), 1u) << ended;
      if (ended)
        EXPECT_TRUE(log.empty()) << log.front();
      else
        EXPECT_EQ(log, std::vector<std::string>{c.logged});
    }
  }
}

TEST_F(MossGraphicsCards, ADashAtACornerIsCutThereAndThePatternGoesOnInPhase) {
  read_body({card({"LTYPE", "1"}), card({"1", "2", "", "", "1"}), card({"0", "0", "3", "100", "0", "2"}),
             card({"200", "0", "3", "-1", "-1", "-1"}), card({"ENDLTYPE"}), card({"POLYLINE", "1", "1", "1", "0."}),
             card({"0.", "3", "0.", "0.", ".5", "0."}), card({".5", "2."}), card({"ENDPOLYLINE"})});
  // A dash over the first half of each 2.0 repetition; the corner at 0.5.
  ASSERT_EQ(made.size(), 3u);
  expect_reals_near(made[0].reals, line_reals(0, 0, 0.5f, 0));
  expect_reals_near(made[1].reals, line_reals(0.5f, 0, 0.5f, 0.5f));
  expect_reals_near(made[2].reals, line_reals(0.5f, 1.5f, 0.5f, 2));
  // The whole pattern as one dash is drawn in full.
  made.clear();
  read_body({card({"LTYPE", "1"}), card({"1", "2", "", "", "1"}), card({"0", "0", "3", "100", "0", "2"}),
             card({"-1", "-1", "-1"}), card({"ENDLTYPE"}), card({"POLYLINE", "1", "1", "1", "0."}),
             card({"0.", "2", "0.", "0.", "2.", "0."}), card({"ENDPOLYLINE"})});
  ASSERT_EQ(made.size(), 2u);
  expect_reals_near(made[0].reals, line_reals(0, 0, 1, 0));
  expect_reals_near(made[1].reals, line_reals(1, 0, 2, 0));
}

TEST_F(MossGraphicsCards, AWrongElementCountIsLoggedAndReadingGoesOn) {
  read_body({card({"OBJECT", "2"}), card({"ELEMENT"}), card({"ENDELEMENT"}), card({"ENDOBJECT"}),
             card({"SHEET", "", "1.", "1.", "0"})});
  EXPECT_EQ(log, std::vector<std::string>{"Line   6:Wrong number of elements in object"});
  EXPECT_EQ(made.size(), 1u);
}

TEST_F(MossGraphicsCards, AFullVectorStoreGivesASolidLine) {
  read(fixture("full_store.mgf"));
  EXPECT_EQ(
      log, (std::vector<std::string>{"Line 504:Insufficient space for line type", "Line 504:Substituting solid line"}));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].reals, line_reals(0, 0, 1, 0));
  EXPECT_EQ(made[0].line_font, 0);
}

TEST_F(MossGraphicsCards, AFullVectorStoreLeavesTheSymbolsUndefinedAndReadingGoesOn) {
  // Symbol 1 of one part: 501 cards of two strokes, the 1,000th stroke
  // (card 500, line 504) fills the store; symbol 2 is skipped with the rest.
  std::vector<std::string> body = {card({"MSYMBL", "2"}), card({"1", "", "", "", "1"})};
  for (int k = 0; k < 501; ++k) {
    const std::string x = std::to_string(k % 100);
    body.push_back(card({x, "0", "3", x, "1", "2"}));
  }
  body.push_back(card({"2", "", "", "", "1"}));
  body.push_back(card({"0", "0", "3", "-1", "-1", "-1"}));
  body.push_back(card({"ENDMSYMBL"}));
  body.push_back(card({"POLYLINE", "1", "1", "1", "0."}));
  body.push_back(card({"0.", "2", "0.", "0.", "1.", "0."}));
  body.push_back(card({"ENDPOLYLINE"}));
  read_body(body);
  EXPECT_EQ(log, (std::vector<std::string>{"Line 504:Insufficient space for symbols",
                                           "Line 504:Remaining symbols not defined"}));
  EXPECT_EQ(tables.symbols[0], 0);
  EXPECT_EQ(tables.symbols[1], 0);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].reals, line_reals(0, 0, 1, 0));
}

TEST_F(MossGraphicsCards, ALongPolylineIsCutIntoConnectedStringsWithTheirOwnBoxes) {
  read(fixture("polyline_1200.mgf"));
  EXPECT_TRUE(log.empty()) << log.front();
  ASSERT_EQ(made.size(), 3u);
  // Points k (1-1200) are at (k, 7k mod 13).
  const std::pair<int, int> ranges[3] = {{1, 400}, {400, 800}, {800, 1200}};
  for (std::size_t s = 0; s < 3; ++s) {
    const auto [first, last] = ranges[s];
    const int n = last - first + 1;
    ASSERT_EQ(made[s].type, 8);
    EXPECT_EQ(made[s].subtype, 2);
    EXPECT_EQ(made[s].ints, std::vector<std::int32_t>{n});
    ASSERT_EQ(made[s].reals.size(), static_cast<std::size_t>(3 + 2 * n + 4));
    EXPECT_EQ(made[s].reals[3], static_cast<float>(first));
    EXPECT_EQ(made[s].reals[4], static_cast<float>((first * 7) % 13));
    EXPECT_EQ(made[s].reals[3 + 2 * (n - 1)], static_cast<float>(last));
    const float* box = made[s].reals.data() + 3 + 2 * n;
    EXPECT_EQ(box[0], static_cast<float>(first));
    EXPECT_EQ(box[1], 0.0f);
    EXPECT_EQ(box[2], static_cast<float>(last));
    EXPECT_EQ(box[3], 12.0f);
  }
}

TEST_F(MossGraphicsCards, AHatchOf250SegmentsIsOneBoundaryRecordAnd251AreTwo) {
  read(fixture("hatch_250.mgf"));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].ints, (std::vector<std::int32_t>{1, 500, 0}));
  EXPECT_EQ(made[0].reals.size(), 1001u);
  EXPECT_EQ(made[1].ints, (std::vector<std::int32_t>{1, 101}));
  EXPECT_EQ(made[1].reals, (std::vector<float>{0, 30, 1, 0, 0, 250, 1}));
  made.clear();
  read(fixture("hatch_251.mgf"));
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].ints, (std::vector<std::int32_t>{1, 500, 0}));
  EXPECT_EQ(made[1].ints, (std::vector<std::int32_t>{1, 2, 0}));
  EXPECT_EQ(made[1].reals, (std::vector<float>{0, 250, 0, 251, 1}));
  EXPECT_EQ(made[2].ints, (std::vector<std::int32_t>{2, 101, 102}));
  EXPECT_TRUE(log.empty());
}

TEST_F(MossGraphicsCards, WhatCannotBeUsedIsRefusedWithALogLine) {
  const std::vector<std::string> body = {
      // Colour number 11 is outside the table.
      card({"COLOUR", "1"}), card({"11", "1.", "0.", "0."}), card({"ENDCOLOUR"}),
      // A hatch of kind 2 and its boundary cards: no crosshatch.
      card({"HATCH", "1.", "1.", "2"}), card({"VECTORS"}), card({"ENDPOLYLINE"}), card({"ENDHATCH"}),
      // A symbol without extents, sized by its height.
      card({"MSYMBL", "1"}), card({"1", "", "", "", "1"}), card({"0", "0", "3", "-1", "-1", "-1"}), card({"ENDMSYMBL"}),
      card({"SYMBOL", "1", "1", "1", "0.", "0."}), card({"0.", "1.", "0."}), card({"ENDSYMBOL"}),
      // A text longer than a note holds.
      card({"TEXT", "1", "1", "1", "0.", "0."}), card({"0.", "2100", "ABC"})};
  std::vector<std::string> cards = body;
  // 175 fields of 12: 4 on the second card, 28 cards of 6, then 3 and the end.
  for (int k = 0; k < 28; ++k) cards.push_back(card({"ABCDEFGHIJKL", "A", "B", "C", "D", "E"}));
  cards.push_back(card({"A", "B", "C", "ENDTEXT"}));
  read_body(cards);
  EXPECT_EQ(log[0], "Line   4:Invalid colour number 11");
  EXPECT_EQ(log[1], "Line   6:Hatch of kind 2 not read");
  EXPECT_EQ(log[2], "Line   9:Hatch without a boundary not made");
  EXPECT_EQ(log[3], "Line  15:Symbol of no extent not drawn");
  EXPECT_EQ(log[4], "Line  47:Text longer than a note holds: cut");
  EXPECT_EQ(log.size(), 5u);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].type, 37);
  EXPECT_EQ(made[0].ints[1], 2036);
  EXPECT_EQ(made[0].ints.size(), 2u + 509u);
}

TEST_F(MossGraphicsCards, StrokesBeyondThePackedRangeAndAnEleventhBoundaryAreLeftOut) {
  std::vector<std::string> body = {card({"LTYPE", "1"}), card({"1", "2", "", "", "1"}),
                                   card({"0", "0", "3", "30000", "0", "2"}), card({"100", "0", "3", "-1", "-1", "-1"}),
                                   card({"ENDLTYPE"})};
  body.push_back(card({"HATCH", "1.", "1.", "1"}));
  for (int k = 0; k < 11 * 250; ++k) {
    body.push_back(card({"VECTORS", "1", "1", "2", "0.", "0."}));
    body.push_back(card({"1.", "1.", "ENDVECTORS"}));
  }
  body.push_back(card({"ENDHATCH"}));
  read_body(body);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "Line   5:Stroke outside the packed range");
  EXPECT_EQ(log[1], moss_log_line(8 + 2 * 11 * 250, "More than ten hatch boundaries: the rest left out"));
  EXPECT_FLOAT_EQ(tables.line_type_extents[0][0], 100.0f) << "the stroke left out widens nothing";
  ASSERT_EQ(made.size(), 11u);
  EXPECT_EQ(made[10].type, 39);
  EXPECT_EQ(made[10].ints.size(), 11u);
  EXPECT_EQ(made[10].ints[0], 10);
}

// ---- Through the command ----

class MossGraphicsCommand : public MossFileTest {
 protected:
  void moss(const std::string& keys) { ASSERT_NO_FATAL_FAILURE(run(26, 0, keys)); }
};

TEST_F(MossGraphicsCommand, OperationFourReadsTheFileIntoTheDrawingAndLogsFresh) {
  const std::vector<std::string> cards = fixture("elements.mgf");
  put_file("plan.mgf", cards);
  testsupport::write_file(work() / "moss_translator_summary", "an old log\n");
  SYSMOD.colour = 5;
  SYSMOD.weight = 1;
  CMDSTA.line_font = 3;
  const std::int32_t weights = ATTMOD.weight_count;
  const std::int32_t before = newest();
  moss("4plan<");
  ASSERT_TRUE(ended()) << console();
  const std::vector<MossEntity> made = stored(before);
  ASSERT_EQ(made.size(), 14u);
  // The sheet outline as the drawing holds it once the views are fitted to
  // it: its four corners (0, 0), (W, 0), (W, H), (0, H) and back to the first.
  EXPECT_EQ(made[0].type, 8);
  EXPECT_EQ(made[0].ints, std::vector<std::int32_t>{5});
  EXPECT_EQ(made[0].reals, (std::vector<float>{1, 5, 0, 0, 0, 420, 0, 420, 297, 0, 297, 0, 0}));
  EXPECT_EQ(made[1].type, 2);
  EXPECT_EQ(made[1].reals, line_reals(1, 2, 4, 6));
  EXPECT_EQ(made[13].type, 39);
  EXPECT_EQ(made[13].ints[1], made[12].id) << "the crosshatch names its boundary";
  EXPECT_EQ(ATTMOD.weight_count, weights + 1) << "the thickness 0.5 became a decimal weight";
  EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[weights], 0.5f);
  EXPECT_EQ(SYSMOD.colour, 5);
  EXPECT_EQ(SYSMOD.weight, 1);
  EXPECT_EQ(CMDSTA.line_font, 3);
  EXPECT_FALSE(units::is_open(MOSS_UNIT));
  EXPECT_FALSE(units::is_open(MOSS_LOG_UNIT));
  EXPECT_EQ(MACSTA.journal_suspend, 0);
  EXPECT_EQ(testsupport::read_file(work() / "moss_translator_summary"), "") << "made fresh at each read";

  // Style 1 names the log "moss_summary"; a bad card is logged there.
  ICNTL.file_name_style = 1;
  std::vector<std::string> bad = cards;
  bad.insert(bad.end() - 1, card({"BOGUS"}));
  put_file("bad.mgf", bad);
  moss("4bad<");
  EXPECT_EQ(testsupport::read_lines(work() / "moss_summary"),
            std::vector<std::string>{moss_log_line(static_cast<std::int32_t>(cards.size()), "Unknown card")});
  ICNTL.file_name_style = 0;
}

}  // namespace
