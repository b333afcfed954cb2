// DXF block inserts, dimensions and leaders: copies placed through one,
// two and three levels of nesting, mirrored and scaled, and a file whose
// nesting would make too many copies refused whole; dimensions rebuilt
// from their blocks' notes; leaders as lines with an arrowhead.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/reader/dxf_reader.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"

namespace {

const std::string BREAK(1, '\x7f');

class DxfInserts : public DxfReaderFixture {
 protected:
  struct Placed {
    float x, y;
    bool member;  // a block's own entity
  };
  std::vector<Placed> points() {
    std::vector<Placed> out;
    for (const std::int32_t id : entities_of(TYPE_POINT)) {
      const std::vector<float> r = reals_of(id);
      eu02(id);
      out.push_back({r.at(0), r.at(1), ENTHDR.flag_22 == 1});
    }
    return out;
  }
  // The copies: points that are no block members.
  std::vector<std::array<float, 2>> copies() {
    std::vector<std::array<float, 2>> out;
    for (const Placed& p : points())
      if (!p.member) out.push_back({p.x, p.y});
    return out;
  }
  // A file of one block holding a point, then the INSERT pairs given.
  static std::string one_block(const std::string& name, float bx, float by, float px, float py,
                               const std::vector<std::string>& insert) {
    std::string text =
        dxf_pairs({"0",  "SECTION",          "2",  "BLOCKS",           "0", "BLOCK", "2",  name,
                   "10", std::to_string(bx), "20", std::to_string(by), "0", "POINT", "10", std::to_string(px),
                   "20", std::to_string(py), "0",  "ENDBLK",           "0", "ENDSEC"});
    std::vector<std::string> e = {"0", "INSERT", "2", name};
    e.insert(e.end(), insert.begin(), insert.end());
    return text + dxf_entities(e);
  }
  // The text of a linear dimension: count in integer word 4, from word 5.
  std::string dimension_text(std::int32_t id) { return packed_chars(ints_of(id), 4, 5); }
};

TEST_F(DxfInserts, AnInsertTurnsScalesAndMovesItsCopies) {
  ASSERT_EQ(import_fixture("inserts_r2000.dxf").end, DxfImportEnd::FINISHED);
  // TURNED: base (1, 1), scale 2, 90 degrees, at (10, 0): the block point
  // (2, 1) is (1, 0) from the base, turned (0, 1), doubled (0, 2).
  bool found = false;
  for (const auto& c : copies())
    if (std::fabs(c[0] - 10.0f) < 1e-5f && std::fabs(c[1] - 2.0f) < 1e-5f) found = true;
  EXPECT_TRUE(found);
  const std::vector<Placed> all = points();
  const auto members = std::count_if(all.begin(), all.end(), [](const Placed& p) { return p.member; });
  EXPECT_EQ(members, 5) << "the blocks' own points stay as they are";
}

TEST_F(DxfInserts, NestedInsertsAreCopiedTwoLevelsDeepAndTheThirdIsReportedOnce) {
  // D holds (4, 0) and C at (0, 40); C holds (3, 0) and B at (0, 30); B
  // holds (2, 0) and A at (0, 20); A holds (1, 0). D is placed at (100, 0):
  // C's point lands at (103, 40), B's at (102, 70), A's would at (101, 90).
  const DxfImportResult r = import_fixture("inserts_r2000.dxf");
  ASSERT_EQ(r.end, DxfImportEnd::FINISHED);
  std::vector<std::array<float, 2>> got = copies();
  std::sort(got.begin(), got.end());
  const std::vector<std::array<float, 2>> want = {{10, 2}, {102, 70}, {103, 40}, {104, 0}};
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k][0], want[k][0], 1e-4f) << k;
    EXPECT_NEAR(got[k][1], want[k][1], 1e-4f) << k;
  }
  ASSERT_EQ(r.message.size(), 9u);
  EXPECT_EQ(r.message[0], "A third level of nested blocks/");
  EXPECT_EQ(r.message[8], "for testing.");
}

// Block definitions: each name, its point count and the blocks it inserts.
struct Definition {
  std::string name;
  std::int32_t points;
  std::vector<std::string> inserts;
};
std::string blocks_file(const std::vector<Definition>& blocks, const std::vector<std::string>& inserted) {
  std::vector<std::string> b = {"0", "SECTION", "2", "BLOCKS"};
  for (const Definition& d : blocks) {
    b.insert(b.end(), {"0", "BLOCK", "2", d.name, "10", "0", "20", "0"});
    for (std::int32_t k = 0; k < d.points; ++k) b.insert(b.end(), {"0", "POINT", "10", std::to_string(k), "20", "0"});
    for (const std::string& i : d.inserts) b.insert(b.end(), {"0", "INSERT", "2", i, "10", "1", "20", "1"});
    b.insert(b.end(), {"0", "ENDBLK"});
  }
  b.insert(b.end(), {"0", "ENDSEC"});
  std::vector<std::string> e;
  for (const std::string& i : inserted) e.insert(e.end(), {"0", "INSERT", "2", i, "10", "5", "20", "5"});
  return dxf_pairs(b) + dxf_entities(e);
}

TEST(DxfInsertCopies, TheEstimateCountsEachPlacedBlockTwoLevelsDeep) {
  struct Case {
    const char* name;
    std::vector<Definition> blocks;
    std::vector<std::string> inserted;
    std::int64_t copies;
  };
  const std::string long_name(40, 'L');
  const std::vector<Definition> nest = {{"A", 5, {}}, {"B", 2, {"A"}}, {"C", 1, {"B", "B", "B"}}, {"D", 1, {"C", "C"}}};
  const Case cases[] = {
      {"a block of two points inserted three times", {{"P", 2, {}}}, {"P", "P", "P"}, 6},
      // D: 1 + 2 x (C: 1 + 3 x B's 2); A is a third level and never copied.
      {"nested two levels deep", nest, {"D"}, 1 + 2 * (1 + 3 * 2)},
      {"an inner block alone", nest, {"B"}, 2 + 5},
      {"an undefined block", {{"P", 2, {}}}, {"Q"}, 0},
      {"a block never inserted", {{"P", 2, {}}}, {}, 0},
      {"a name past 32 characters", {{long_name, 2, {}}}, {long_name}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = blocks_file(c.blocks, c.inserted);
    EXPECT_EQ(dxf_insert_copy_estimate(text, 1000), c.copies);
  }
  // Counting stops just past the limit.
  EXPECT_EQ(dxf_insert_copy_estimate(blocks_file({{"P", 2, {}}}, {"P", "P", "P"}), 3), 4);
}

TEST_F(DxfInserts, InsertsThatWouldMakeTooManyCopiesAreRefusedAndTheDrawingStaysAsItWas) {
  // B holds 5 points, C inserts B 20 times, D inserts C 20 times: each
  // INSERT of D makes 20 x 20 x 5 = 2,000 copies, and 60 of them 120,000,
  // past the bound of 100,000, from a file of a few kilobytes.
  const std::vector<Definition> blocks = {
      {"B", 5, {}}, {"C", 0, std::vector<std::string>(20, "B")}, {"D", 0, std::vector<std::string>(20, "C")}};
  const std::string text = blocks_file(blocks, std::vector<std::string>(60, "D"));
  ASSERT_LT(text.size(), 8000u);
  make_curve({TYPE_LINE, 0, 0, {}, {0, 1, 0, 0, 0, 10, 0, 0}});
  const std::vector<std::int32_t> before = all_entities();
  const std::int32_t colour = SYSMOD.colour, font = CMDSTA.line_font, level = ADCOM.current_level;
  const DxfImportResult r = import_text(text);
  EXPECT_EQ(r.end, DxfImportEnd::TOO_MANY_COPIES);
  ASSERT_EQ(r.message.size(), 2u);
  EXPECT_EQ(r.message[0], "Block Inserts Would Make More/");
  EXPECT_EQ(r.message[1], "Than 100000 Copies; Nothing Was Read");
  EXPECT_EQ(r.entities, 0);
  EXPECT_EQ(all_entities(), before);
  EXPECT_EQ(SYSMOD.colour, colour);
  EXPECT_EQ(CMDSTA.line_font, font);
  EXPECT_EQ(ADCOM.current_level, level);
  // Twelve INSERTs of D (24,000 copies) stay inside the bound.
  EXPECT_EQ(dxf_insert_copy_estimate(blocks_file(blocks, std::vector<std::string>(12, "D")), 100000), 24000);
}

TEST_F(DxfInserts, ScalesAndExtrusionsPlaceTheCopies) {
  struct Case {
    const char* name;
    float bx, by;  // the block's base point
    std::vector<std::string> groups;
    float x, y;
  };
  // A block with a point at (1, 2), inserted at (5, 0): the point lands at
  // (5, 0) plus its offset from the base, scaled along x and y with their
  // signs, then turned.
  const Case cases[] = {
      {"plain", 0, 0, {}, 6, 2},
      {"seen from below: mirrored", 0, 0, {"230", "-1"}, -6, 2},
      {"scales -1 and -1: half a turn", 0, 0, {"41", "-1", "42", "-1"}, 4, -2},
      {"scales -1 and 1: mirrored in x", 0, 0, {"41", "-1", "42", "1"}, 4, 2},
      {"scales 1 and -1: mirrored in y", 0, 0, {"41", "1", "42", "-1"}, 6, -2},
      {"scales 2 and 3: stretched", 0, 0, {"41", "2", "42", "3"}, 7, 6},
      {"scales 2 and 3 about the base (1, 1)", 1, 1, {"41", "2", "42", "3"}, 5, 3},
      {"uniform scale 3", 0, 0, {"41", "3", "42", "3"}, 8, 6},
      // (1, 2) to (-1, -2), turned 90 degrees to (2, -1).
      {"half a turn, then 90 degrees", 0, 0, {"41", "-1", "42", "-1", "50", "90"}, 7, -1},
      // (1, 2) to (2, 6), turned 90 degrees to (-6, 2).
      {"stretched, then 90 degrees", 0, 0, {"41", "2", "42", "3", "50", "90"}, -1, 2},
      {"a zero scale counts as 1", 0, 0, {"41", "0", "42", "2"}, 6, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::string> insert = {"10", "5", "20", "0"};
    insert.insert(insert.end(), c.groups.begin(), c.groups.end());
    ASSERT_EQ(import_text(one_block("P", c.bx, c.by, 1, 2, insert)).end, DxfImportEnd::FINISHED) << c.name;
    const auto got = copies();
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_NEAR(got[0][0], c.x, 1e-5f) << c.name;
    EXPECT_NEAR(got[0][1], c.y, 1e-5f) << c.name;
    TearDown();
  }
  SetUp();
}

TEST(DxfLevelSteps, ScalesAndTheTurnComeApartIntoAStretchAMirrorATurnAndAScale) {
  struct Case {
    float sx, sy, r;
    bool stretched;
    float fx, fy;
    bool mirrored;
    float turn, scale;
  };
  const Case cases[] = {
      {2, 2, 90, false, 1, 1, false, 90, 2},   {-1, -1, 0, false, 1, 1, false, 180, 1},
      {-1, 1, 0, false, 1, 1, true, 0, 1},     {1, -1, 30, false, 1, 1, true, 210, 1},
      {2, 3, 30, true, 2, 3, false, 30, 1},    {-2, 3, 0, true, 2, 3, true, 0, 1},
      {-2, -3, 10, true, 2, 3, false, 190, 1}, {0, 0, 0, false, 1, 1, false, 0, 1},
      {0, -2, 0, true, 1, 2, true, 180, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sx << " " << c.sy << " " << c.r);
    const DxfLevelSteps s = dxf_level_steps(c.sx, c.sy, c.r);
    EXPECT_EQ(s.stretched, c.stretched);
    EXPECT_EQ(s.stretch[0], c.fx);
    EXPECT_EQ(s.stretch[1], c.fy);
    EXPECT_EQ(s.mirrored, c.mirrored);
    EXPECT_EQ(s.turn, c.turn);
    EXPECT_EQ(s.scale, c.scale);
  }
}

TEST_F(DxfInserts, UnequalScalesMakeTheBlocksCirclesAndArcsEllipses) {
  // Base (0, 0): a circle about (1, 0) of radius 1 and the arc of radius
  // 1 about (0, 3) from 0 to 90 degrees; inserted at (10, 0), x 2, y 3.
  const std::string text =
      dxf_pairs({"0",  "SECTION", "2",  "BLOCKS", "0",  "BLOCK", "2",  "E",  "10", "0",      "20", "0",
                 "0",  "CIRCLE",  "10", "1",      "20", "0",     "40", "1",  "0",  "ARC",    "10", "0",
                 "20", "3",       "40", "1",      "50", "0",     "51", "90", "0",  "ENDBLK", "0",  "ENDSEC"}) +
      dxf_entities({"0", "INSERT", "2", "E", "10", "10", "20", "0", "41", "2", "42", "3"});
  ASSERT_EQ(import_text(text).end, DxfImportEnd::FINISHED);
  std::vector<std::vector<float>> ellipses;
  for (const std::int32_t id : entities_of(TYPE_CONIC)) {
    eu02(id);
    if (ENTHDR.flag_22 == 0) ellipses.push_back(reals_of(id));
  }
  for (const std::int32_t id : entities_of(TYPE_ARC)) {
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_22, 1) << "only the block's own arcs are arcs";
  }
  ASSERT_EQ(ellipses.size(), 2u);
  // The points of a stored ellipse at polar angle t in its own axes:
  // r = ab / sqrt((b cos t)^2 + (a sin t)^2).
  auto point = [](const std::vector<float>& w, float t) {
    const float a = w[CONIC_A], b = w[CONIC_B];
    const float r = a * b / std::hypot(b * std::cos(t), a * std::sin(t));
    const float x = r * std::cos(t), y = r * std::sin(t);
    return std::array<float, 2>{w[CONIC_CENTRE] + x * w[CONIC_COS] - y * w[CONIC_SIN],
                                w[CONIC_CENTRE + 1] + x * w[CONIC_SIN] + y * w[CONIC_COS]};
  };
  // The circle: the whole ellipse (x - 12)^2 / 4 + y^2 / 9 = 1.
  const std::vector<float>& whole = ellipses[0];
  EXPECT_NEAR(whole[1] - whole[0], 2 * M_PI, 1e-5);
  for (int k = 0; k < 8; ++k) {
    const auto p = point(whole, whole[0] + static_cast<float>(k) * 0.785f);
    EXPECT_NEAR((p[0] - 12) * (p[0] - 12) / 4 + p[1] * p[1] / 9, 1.0f, 1e-5f) << k;
  }
  // The arc: from (12, 9) to (10, 12) on (x - 10)^2 / 4 + (y - 9)^2 / 9 = 1.
  const std::vector<float>& arc = ellipses[1];
  const auto from = point(arc, arc[0]), to = point(arc, arc[1]), mid = point(arc, (arc[0] + arc[1]) / 2);
  EXPECT_NEAR(from[0], 12, 1e-5f);
  EXPECT_NEAR(from[1], 9, 1e-5f);
  EXPECT_NEAR(to[0], 10, 1e-5f);
  EXPECT_NEAR(to[1], 12, 1e-5f);
  EXPECT_NEAR((mid[0] - 10) * (mid[0] - 10) / 4 + (mid[1] - 9) * (mid[1] - 9) / 9, 1.0f, 1e-5f);
  EXPECT_GT(mid[0], 10) << "the quarter between its ends, not the rest";
  EXPECT_GT(mid[1], 9);
}

TEST_F(DxfInserts, ANestedInsertIsStretchedAboutItsBaseAndTheOuterMirrorsIt) {
  // INNER (base (1, 0)) holds (2, 1) and is inserted in OUTER at (0, 0)
  // at x 2, y 3: (1, 1) from its base, stretched to (2, 3). OUTER (base
  // (0, 0)) is inserted at (10, 0) at x -1: mirrored to (-2, 3), moved to (8, 3).
  const std::string text =
      dxf_pairs({"0", "SECTION", "2",     "BLOCKS", "0",  "BLOCK", "2", "INNER",  "10",     "1",     "20",
                 "0", "0",       "POINT", "10",     "2",  "20",    "1", "0",      "ENDBLK", "0",     "BLOCK",
                 "2", "OUTER",   "10",    "0",      "20", "0",     "0", "INSERT", "2",      "INNER", "10",
                 "0", "20",      "0",     "41",     "2",  "42",    "3", "0",      "ENDBLK", "0",     "ENDSEC"}) +
      dxf_entities({"0", "INSERT", "2", "OUTER", "10", "10", "20", "0", "41", "-1"});
  ASSERT_EQ(import_text(text).end, DxfImportEnd::FINISHED);
  const auto got = copies();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0][0], 8, 1e-5f);
  EXPECT_NEAR(got[0][1], 3, 1e-5f);
}

TEST_F(DxfInserts, AnUndefinedBlockIsReportedAndMakesNothing) {
  ASSERT_EQ(import_text(dxf_entities({"0", "INSERT", "2", "NOBLOCK", "10", "1", "20", "2"})).end,
            DxfImportEnd::FINISHED);
  EXPECT_TRUE(all_entities().empty());
  // The INSERT record ends at the group code on line 13.
  EXPECT_EQ(summary_lines(), (std::vector<std::string>{"Cannot process insert command at approximately line 13"}));
  // A name of 40 characters never matches a block.
  SetUp();
  ASSERT_EQ(import_text(one_block(std::string(40, 'L'), 0, 0, 1, 0, {"10", "5"})).end, DxfImportEnd::FINISHED);
  EXPECT_TRUE(copies().empty());
}

TEST_F(DxfInserts, DimensionsBecomeLinearDimensionsOfTheirKind) {
  ASSERT_EQ(import_fixture("dimensions_r2000.dxf").end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> dims = entities_of(TYPE_LINEAR_DIMENSION);
  ASSERT_EQ(dims.size(), 3u);
  // Rotated 0 (horizontal), rotated 90 (vertical), aligned (point to point),
  // each with the text of its block: 4, 5 and 5 units, which the fixture's
  // dimension style writes in hundredths.
  const std::int32_t kinds[3] = {1, 2, 3};
  const char* texts[3] = {"400", "500", "500"};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(ints_of(dims[k])[0], kinds[k]) << k;
    EXPECT_EQ(dimension_text(dims[k]), texts[k]) << k;
  }
  for (const std::int32_t id : entities_of(TYPE_POINT)) {
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_22, 1) << "no temporary point is left";
  }
}

TEST_F(DxfInserts, ADimensionBlockOfTwoNotesGivesATwoLineText) {
  const std::string blocks = dxf_pairs({"0", "SECTION", "2",  "BLOCKS", "0",  "BLOCK", "2",  "*D1",  //
                                        "0", "TEXT",    "10", "1",      "20", "1",     "40", "0.5", "1", "LOWER",  //
                                        "0", "TEXT",    "10", "1",      "20", "2",     "40", "0.5", "1", "UPPER",  //
                                        "0", "ENDBLK",  "0",  "ENDSEC"});
  const std::vector<std::string> dim = {"0",  "DIMENSION", "2",  "*D1", "70", "32", "10", "0", "20", "3",
                                        "13", "0",         "23", "0",   "14", "4",  "24", "0", "50", "0"};
  ASSERT_EQ(import_text(blocks + dxf_entities(dim)).end, DxfImportEnd::FINISHED);
  const std::int32_t d = entities_of(TYPE_LINEAR_DIMENSION).at(0);
  EXPECT_EQ(dimension_text(d), "UPPER" + BREAK + "LOWER");
  EXPECT_EQ(ints_of(d)[0], 1);
}

TEST_F(DxfInserts, ADimensionWithoutItsBlockIsReportedAndBuiltFromItsOwnGroups) {
  const std::string tables =
      dxf_pairs({"0", "SECTION", "2", "TABLES", "0", "DIMSTYLE", "2", "MINE", "271", "2", "0", "ENDSEC"});
  const std::vector<std::string> first = {"0",  "DIMENSION", "2",  "*NONE", "1",  "FIRST", "3",  "OTHER", "70", "32",
                                          "13", "0",         "23", "0",     "14", "4",     "24", "0",     "50", "0"};
  const std::vector<std::string> second = {"0", "DIMENSION", "2", "*NONE", "3", "MINE", "70", "32", "13",
                                           "0", "23",        "0", "14",    "4", "24",   "0",  "50", "0"};
  const std::vector<std::string> long_text = {"0",  "DIMENSION", "2",  "*NONE", "1",  std::string(100, 'T'),
                                              "70", "33",        "13", "0",     "23", "0",
                                              "14", "3",         "24", "4"};
  std::vector<std::string> all = first;
  all.insert(all.end(), second.begin(), second.end());
  all.insert(all.end(), long_text.begin(), long_text.end());
  ASSERT_EQ(import_text(tables + dxf_entities(all)).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> dims = entities_of(TYPE_LINEAR_DIMENSION);
  ASSERT_EQ(dims.size(), 3u);
  EXPECT_EQ(dimension_text(dims[0]), "FIRST");
  // The style's dimension has no text of its own: the measured value, in the
  // style's two decimals, not the text of the dimension before.
  EXPECT_EQ(dimension_text(dims[1]), "4.00");
  EXPECT_EQ(dimension_text(dims[2]), std::string(88, 'T'));
  const std::vector<std::string> lines = summary_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Block insert for dimension missing at approximately line 37");
  EXPECT_EQ(lines[3].rfind("Dimension text cut to 88 characters", 0), 0u) << lines[3];
}

TEST_F(DxfInserts, ALeaderGivesItsSegmentsAndAnOpenArrowhead) {
  CMDSTA.arrow_size = 0.6f;
  ASSERT_EQ(import_text(dxf_entities({"0",  "LEADER", "71", "0", "10", "0", "20", "0",
                                      "10", "0",      "20", "4", "10", "3", "20", "4",  //
                                      "0",  "LEADER", "10", "7", "20", "7"}))
                .end,
            DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 5u) << "a leader of one vertex makes nothing";
  // Arrow length 0.6 along (0, 1), half width 0.1.
  const std::vector<std::vector<float>> want = {{0, 1, 0, 0, 0, 0, 4, 0},
                                                {0, 1, 0, 4, 0, 3, 4, 0},
                                                {0, 1, 0, 0, 0, -0.1f, 0.6f, 0},
                                                {0, 1, 0, 0, 0, 0.1f, 0.6f, 0},
                                                {0, 1, -0.1f, 0.6f, 0, 0.1f, 0.6f, 0}};
  for (std::size_t k = 0; k < want.size(); ++k) {
    const std::vector<float> got = reals_of(lines[k]);
    ASSERT_EQ(got.size(), 8u);
    for (std::size_t w = 0; w < 8; ++w) EXPECT_NEAR(got[w], want[k][w], 1e-6f) << "line " << k << " word " << w;
  }
}

TEST_F(DxfInserts, TheFixtureLeaderHasTwoSegmentsAndThreeArrowheadLines) {
  ASSERT_EQ(import_fixture("dimensions_r2000.dxf").end, DxfImportEnd::FINISHED);
  std::size_t free_lines = 0;
  for (const std::int32_t id : entities_of(TYPE_LINE)) {
    eu02(id);
    if (ENTHDR.flag_22 == 0) ++free_lines;
  }
  EXPECT_EQ(free_lines, 5u);
}

TEST_F(DxfInserts, AnAttributeOnLayerZeroTakesTheColourOfItsInsert) {
  const std::int32_t red = nearest_engine_colour(1);
  ASSERT_NE(red, 0);
  std::string text = one_block("P", 0, 0, 1, 0, {"10", "5", "62", "1"});
  // The attributes follow the INSERT in the ENTITIES section.
  text = text.substr(0, text.find("  0\nENDSEC\n  0\nEOF"));
  text += dxf_pairs({"0", "ATTRIB", "8", "0",         "1", "ON ZERO", "2", "T",      "0", "ATTRIB",
                     "8", "OTHER",  "1", "ELSEWHERE", "2", "T",       "0", "ENDSEC", "0", "EOF"});
  ASSERT_EQ(import_text(text).end, DxfImportEnd::FINISHED);
  eu02(entities_of(TYPE_POINT).back());
  EXPECT_EQ(ENTHDR.colour, 0) << "the copy of a point by layer keeps its layer's colour, not the red INSERT's";
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 2u);
  eu02(notes[0]);
  EXPECT_EQ(ENTHDR.colour, red);
  eu02(notes[1]);
  EXPECT_EQ(ENTHDR.colour, 0) << "its own layer's colour";
}

TEST_F(DxfInserts, ALeaderOfTooManyVerticesIsCutWithASummaryLine) {
  std::vector<std::string> p = {"0", "LEADER"};
  for (int k = 0; k < 2100; ++k)
    for (const std::string& s : {std::string("10"), std::to_string(k), std::string("20"), std::string("0")})
      p.push_back(s);
  ASSERT_EQ(import_text(dxf_entities(p)).end, DxfImportEnd::FINISHED);
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 1999u + 3u);
  // The 2,001st group 20 stands on line 6 + 4 x 2,000 + 3.
  EXPECT_EQ(summary_lines(),
            (std::vector<std::string>{"LEADER vertices after the 2000th not read at approximately line 8009"}));
}

}  // namespace
