// DXF texts, polylines, light-weight polylines, solids, traces and 3-D
// faces read into the drawing: the entities made, their words, and the
// bounds on hostile records.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/dxf/block_dxfrd.h"
#include "exchange/dxf/reader/dxf_settings.h"
#include "tests/exchange/dxf/dxf_reader_fixture.h"
#include "tests/support/run_program.h"

namespace {

constexpr float PI = 3.1415927f;
// The byte 0x7f stands between the lines of a note. It is a std::string rather than a char so that
// "LINE1" + BREAK joins text; adding a char to a literal would move a pointer instead.
const std::string BREAK(1, '\x7f');

// The tests import a DXF text or fixture file, pick the resulting entities by type and compare
// their integer words, real words and header. The helpers here decode the packed words, so a
// change of the stored layout shows up in them first.
class DxfEntities : public DxfReaderFixture {
 protected:
  // The characters of a note (count in integer word 1, from word 2).
  std::string note_text(std::int32_t id) { return packed_chars(ints_of(id), 1, 2); }
  // The points of a 2-D string.
  std::vector<std::array<float, 2>> string_points(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    std::vector<std::array<float, 2>> pts;
    // Integer word 0 holds the number of points, and the pairs start at real word 3, after three
    // leading words. Point 1 is therefore read from words 5 and 6. The at() calls turn a count
    // larger than the stored words into an exception instead of a stray read.
    for (std::int32_t k = 0; k < ints_of(id).at(0); ++k)
      pts.push_back({r.at(3 + 2 * static_cast<std::size_t>(k)), r.at(4 + 2 * static_cast<std::size_t>(k))});
    return pts;
  }
  static void expect_reals(const std::vector<float>& got, const std::vector<float>& want, float tol = 1e-5f) {
    // The sizes are compared first because the loop indexes both vectors by the wanted length. A
    // failed ASSERT leaves only this helper, so the calling test goes on to its next check.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "word " << k;
  }
  // A POLYLINE of the vertices given as x, y, bulge, then SEQEND.
  static std::vector<std::string> polyline(std::int32_t flags, const std::vector<std::array<float, 3>>& vertices,
                                           std::vector<std::string> extra = {}) {
    // Group 70 carries the polyline flags: 0 is open, 1 closed. The extra groups go in before the
    // first VERTEX, so they belong to the POLYLINE record itself, as the width in group 40 must.
    std::vector<std::string> p = {"0", "POLYLINE", "70", std::to_string(flags)};
    p.insert(p.end(), extra.begin(), extra.end());
    for (const auto& v : vertices) {
      for (const std::string& s : {std::string("0"), std::string("VERTEX"), std::string("10"), std::to_string(v[0]),
                                   std::string("20"), std::to_string(v[1])})
        p.push_back(s);
      // A zero bulge is left out, so the reader also meets vertices without a group 42. The bulge
      // of a vertex shapes the segment that starts there, not the one that ends there.
      if (v[2] != 0.0f) p.push_back("42"), p.push_back(std::to_string(v[2]));
    }
    p.push_back("0"), p.push_back("SEQEND");
    return p;
  }
};

TEST_F(DxfEntities, TextRecordsBecomeNotes) {
  ASSERT_EQ(import_fixture("texts_r2000.dxf").end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 4u);
  // TEXT '100%%D' at (1, 2), height 1.
  EXPECT_EQ(note_text(notes[0]), "100^");
  // Characters are packed four to an integer word, so the four characters of "100^" fill one word
  // from word 2 on.
  EXPECT_EQ(ints_of(notes[0]).size(), 4u) << "3 + 4/4 integer words";
  expect_reals(reals_of(notes[0]), {1, 2, 1, 0, 0, 1.15f, 0.775f, 1.5f, 0, 0, 0, 0, 0});
  // Fitted over (0, 5) to (10, 5): 5 characters give aspect 10 / 5.4 at spacing 1.1.
  EXPECT_EQ(note_text(notes[1]), "ABCDE");
  EXPECT_EQ(ints_of(notes[1])[0], 0) << "fit is left-justified";
  // Five characters at spacing 1.1 are four advances and one character wide, 4 x 1.1 + 1 = 5.4 at
  // aspect 1 and height 1. Stretching that to the 10 units between the points gives 10 / 5.4,
  // about 1.85.
  expect_reals(reals_of(notes[1]), {0, 5, 1, 0, 0, 1.1f, 10.0f / 5.4f, 1.5f, 0, 0, 0, 0, 0});
  // MTEXT of two lines attached at the bottom left: origin one and a half lines up.
  EXPECT_EQ(note_text(notes[2]), "LINE1" + BREAK + "LINE2");
  EXPECT_FLOAT_EQ(reals_of(notes[2])[0], 0.0f);
  EXPECT_FLOAT_EQ(reals_of(notes[2])[1], 1.5f);
  // ATTDEF: the tag.
  EXPECT_EQ(note_text(notes[3]), "PART");
  EXPECT_FLOAT_EQ(reals_of(notes[3])[2], 0.5f);
}

TEST_F(DxfEntities, ObliqueTextSlantsTheStandardFontAndInvisibleAttributesAreDropped) {
  // Four records go in and three notes come out: the ATTRIB with flags 1 makes none, while the one
  // with flags 9, which is 8 + 1, does. Both TEXTs have an oblique angle of 15 degrees in group
  // 51.
  ASSERT_EQ(import_text(dxf_entities({"0", "TEXT",   "1", "SLANT",  "40", "1",      "51", "15",  //
                                      "0", "TEXT",   "1", "ROMAN",  "7",  "ROMANT", "51", "15",  //
                                      "0", "ATTRIB", "1", "HIDDEN", "2",  "T",      "70", "1",  //
                                      "0", "ATTRIB", "1", "PRESET", "2",  "T",      "70", "9"}))
                .end,
            DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 3u);
  // Integer word 0 tells the two fonts apart. The slant changes the text without a style to 1,
  // while the one in style ROMANT has 6.
  EXPECT_EQ(ints_of(notes[0])[0], 1);
  EXPECT_EQ(ints_of(notes[1])[0], 6);
  EXPECT_EQ(note_text(notes[2]), "PRESET");
}

TEST_F(DxfEntities, AnMtextTakesNoTextOfTheRecordBeforeIt) {
  // The SHAPE makes no note, but its group 1 has been read by the time the MTEXT begins. The MTEXT
  // joins its group 3 pieces and then its group 1, so text left over from the SHAPE would show
  // beside "NE" and "W".
  ASSERT_EQ(import_text(dxf_entities({"0", "SHAPE", "1", "OLD", "0", "MTEXT", "3", "NE", "1", "W"})).end,
            DxfImportEnd::FINISHED);
  EXPECT_EQ(note_text(entities_of(TYPE_NOTE).at(0)), "NEW");
}

// Each value is read into a blank-padded field that held a longer value
// before: the shorter one must read alone, in the text, layer and MTEXT
// slots, and the group line that keeps the last value.
TEST_F(DxfEntities, AShortValueAfterALongerOneReadsAlone) {
  ASSERT_EQ(import_text(dxf_entities({"0",  "TEXT",
                                      "8",  "A LONG LAYER NAME",
                                      "1",  "THE LONGER FIRST NOTE",
                                      "10", "1",
                                      "20", "1",
                                      "0",  "TEXT",
                                      "8",  "L",
                                      "1",  "B",
                                      "10", "2",
                                      "20", "2",
                                      "0",  "MTEXT",
                                      "3",  "A LONGER PIECE",
                                      "1",  "X",
                                      "8",  "A LONG LAYER NAME",
                                      "0",  "MTEXT",
                                      "3",  "P",
                                      "1",  "Q",
                                      "8",  "L"}))
                .end,
            DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(note_text(notes[0]), "THE LONGER FIRST NOTE");
  EXPECT_EQ(note_text(notes[1]), "B");
  // An MTEXT's text is its group 3 piece followed directly by its group 1, with no blank between.
  // Padding kept from the field would appear in front of the X.
  EXPECT_EQ(note_text(notes[2]), "A LONGER PIECEX");
  EXPECT_EQ(note_text(notes[3]), "PQ");
  std::vector<std::int32_t> levels;
  for (const std::int32_t id : notes) {
    // eu02 loads the header of one entity into the shared ENTHDR, so the level has to be copied
    // out before the next call replaces it.
    eu02(id);
    levels.push_back(ENTHDR.level);
  }
  // Layers are numbered from 0 as they are first met, and a name seen again gets its old number.
  // If "L" kept the tail of the longer name, it would not match its entry and the numbers or the
  // layer map would differ.
  EXPECT_EQ(levels, (std::vector<std::int32_t>{0, 1, 0, 1}));
  EXPECT_EQ(testsupport::read_file(layer_map()), "A LONG LAYER NAME\n 0\nL\n 1\n");
  // The last line read, "EOF", came after the longer "ENDSEC" and the
  // layer names: the group line holds it alone.
  EXPECT_EQ(trim_right(std::string_view(DXFRD.line, sizeof DXFRD.line)), "EOF");
}

TEST_F(DxfEntities, AnAlignedTextTakesNothingOfTheNoteBeforeIt) {
  // The first TEXT is centred (group 72 is 1) and takes its place from groups 11 and 21. The
  // second is aligned between two points (72 is 3) and starts at groups 10 and 20, so a position
  // kept from the first would put it at 5 instead of 7.
  ASSERT_EQ(import_text(dxf_entities({"0", "TEXT", "1", "C", "10", "1", "20", "1", "11", "5", "21", "5", "72", "1",  //
                                      "0", "TEXT", "1", "A", "10", "7", "20", "8", "11", "9", "21", "8", "72", "3"}))
                .end,
            DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_FLOAT_EQ(reals_of(notes[0])[0], 5.0f);
  EXPECT_FLOAT_EQ(reals_of(notes[1])[0], 7.0f) << "its own first point, not 5";
  EXPECT_FLOAT_EQ(reals_of(notes[1])[1], 8.0f);
}

// An attribute's vertical alignment is its group 74; its group 73 is the
// field length. Height 2, no rotation, P2 = (5, 5).
TEST_F(DxfEntities, AnAttributeTakesItsVerticalAlignmentFromGroup74) {
  ASSERT_EQ(import_text(dxf_entities({"0", "ATTRIB", "1", "TOP",  "10", "1",   "20", "1",  "40", "2",  "11",
                                      "5", "21",     "5", "72",   "2",  "2",   "T1", "73", "0",  "74", "3",  //
                                      "0", "ATTRIB", "1", "LONG", "10", "1",   "20", "1",  "40", "2",  "11",
                                      "5", "21",     "5", "72",   "2",  "2",   "T2", "73", "3",  //
                                      "0", "ATTDEF", "1", "D",    "2",  "MID", "10", "1",  "20", "1",  "40",
                                      "2", "11",     "5", "21",   "5",  "74",  "2",  //
                                      "0", "TEXT",   "1", "TEXT", "10", "1",   "20", "1",  "40", "2",  "11",
                                      "5", "21",     "5", "73",   "3"}))
                .end,
            DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> notes = entities_of(TYPE_NOTE);
  ASSERT_EQ(notes.size(), 4u);
  // The origin lies below P2 by a share of the height 2: nothing on the baseline, 1 for middle, 2
  // for top, which gives y = 5, 4 and 3. x stays at 5 even for right-aligned text, because the
  // justification is stored in the note and not worked into its origin. LONG would come out at y =
  // 3 if its group 73 were taken as an alignment, or if the 74 of TOP were still in force.
  const struct {
    const char* text;
    float x, y;
  } want[] = {
      {"TOP", 5, 3},  // right, top: a height below P2
      {"LONG", 5, 5},  // right, on the baseline: 73 is a field length of 3
      {"MID", 5, 4},  // left, middle: half a height below P2
      {"TEXT", 5, 3},  // a TEXT's group 73 is its vertical alignment: top, a height below P2
  };
  // The notes are expected in file order, so the index alone pairs a note with its row. The size
  // check above keeps it inside the table.
  for (std::size_t k = 0; k < notes.size(); ++k) {
    SCOPED_TRACE(want[k].text);
    EXPECT_EQ(note_text(notes[k]), want[k].text);
    EXPECT_FLOAT_EQ(reals_of(notes[k])[0], want[k].x);
    EXPECT_FLOAT_EQ(reals_of(notes[k])[1], want[k].y);
  }
}

TEST_F(DxfEntities, ANoteTextLongerThanANoteHoldsIsCutWithItsCount) {
  ASSERT_EQ(import_text(dxf_entities({"0", "TEXT", "1", std::string(2100, 'N')})).end, DxfImportEnd::FINISHED);
  const std::int32_t note = entities_of(TYPE_NOTE).at(0);
  const std::vector<std::int32_t> w = ints_of(note);
  // 2036 characters take 509 words of four, and the two words in front of them make 511. The count
  // in word 1 must be the cut length: note_text unpacks that many characters, and 2100 would run
  // past the stored words.
  EXPECT_EQ(w.size(), 511u);
  EXPECT_EQ(w[1], 2036);
  EXPECT_EQ(note_text(note), std::string(2036, 'N'));
  EXPECT_EQ(summary_lines(), (std::vector<std::string>{"Note text cut to 2036 characters at approximately line 9"}));
}

TEST_F(DxfEntities, LongPolylinesAreStoredInPiecesThatMeet) {
  std::vector<std::array<float, 3>> v;
  for (int k = 0; k < 1200; ++k) v.push_back({static_cast<float>(k), static_cast<float>(k % 2), 0});
  ASSERT_EQ(import_text(dxf_entities(polyline(0, v))).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 3u);
  // A piece holds up to 507 points, and later pieces repeat the last point of the one before. The
  // 1200 vertices split into 507 + 506 + 187 new points, and the repeated point makes the last
  // piece 188.
  const std::size_t sizes[3] = {507, 507, 188};
  float first_x = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const auto pts = string_points(strings[k]);
    ASSERT_EQ(pts.size(), sizes[k]) << "piece " << k;
    EXPECT_FLOAT_EQ(pts.front()[0], first_x) << "piece " << k << " starts where the one before ended";
    first_x = pts.back()[0];
    eu02(strings[k]);
    // Subtype 2 marks an open string; a closed one has subtype 1. A piece of a long polyline is
    // open even though it continues in the next.
    EXPECT_EQ(ENTHDR.subtype, 2);
  }
  EXPECT_FLOAT_EQ(first_x, 1199.0f);
}

TEST_F(DxfEntities, TwoDimensionalPolylinesGiveStringsOrLines) {
  ASSERT_EQ(import_text(dxf_entities({"0",  "POLYLINE", "70", "0",      "38", "3",  //
                                      "0",  "VERTEX",   "10", "0",      "20", "0", "0",  "VERTEX", "10", "1",
                                      "20", "0",        "0",  "VERTEX", "10", "1", "20", "1",      "0",  "SEQEND"}))
                .end,
            DxfImportEnd::FINISHED);
  const std::int32_t open = entities_of(TYPE_2D_STRING).at(0);
  // The words are a leading 1, the count 3, the depth 3 taken from group 38, three x, y pairs and
  // four box words. Neighbouring floats near 1e11 lie 8192 apart, so the tolerance of 1e-5 amounts
  // to exact equality for the box words.
  expect_reals(reals_of(open), {1, 3, 3, 0, 0, 1, 0, 1, 1, 1e11f, 1e11f, -1e11f, -1e11f});
  eu02(open);
  EXPECT_EQ(ENTHDR.subtype, 2);
}

TEST_F(DxfEntities, ClosedPolylinesRepeatTheirFirstPointAndTwoPointsMakeALine) {
  const std::vector<std::array<float, 3>> tri = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  std::vector<std::string> p = polyline(1, tri);
  // This polyline is flagged closed as well, but with two vertices it becomes a plain line from
  // (0, 0) to (4, 0) and not a string that runs there and back.
  const std::vector<std::string> two = polyline(1, {{0, 0, 0}, {4, 0, 0}});
  p.insert(p.end(), two.begin(), two.end());
  ASSERT_EQ(import_text(dxf_entities(p)).end, DxfImportEnd::FINISHED);
  const std::int32_t closed = entities_of(TYPE_2D_STRING).at(0);
  EXPECT_EQ(string_points(closed), (std::vector<std::array<float, 2>>{{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
  eu02(closed);
  EXPECT_EQ(ENTHDR.subtype, 1);
  // A line's reals are 0 and 1, then the start x, y, z in words 2 to 4 and the end in words 5 to
  // 7.
  expect_reals(reals_of(entities_of(TYPE_LINE).at(0)), {0, 1, 0, 0, 0, 4, 0, 0});
}

TEST_F(DxfEntities, ABulgedVertexInsertsTheArcsPoints) {
  // The tolerances are shared settings that decide how many points an arc is drawn with, so they
  // must be set before the import.
  CMDSTA.inner_tolerance = 0.01f;
  CMDSTA.outer_tolerance = 0.01f;
  CMDSTA.geom_tolerance = 0.0f;
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is tan 45 degrees and means a
  // half circle. From (0, 0) to (2, 0) it has its centre at (1, 0) and radius 1.
  ASSERT_EQ(import_text(dxf_entities(polyline(0, {{0, 0, 1}, {2, 0, 0}, {2, 2, 0}}))).end, DxfImportEnd::FINISHED);
  const auto pts = string_points(entities_of(TYPE_2D_STRING).at(0));
  ASSERT_EQ(pts.size(), 11u) << "the two ends, 8 arc points and the last vertex";
  for (std::size_t k = 1; k <= 8; ++k) {
    // The inserted points do not lie on the circle of radius 1 but 0.0082 outside it, within the
    // outer tolerance of 0.01. This lets the chords between them cut less deeply inside.
    EXPECT_NEAR(std::hypot(pts[k][0] - 1.0f, pts[k][1]), 1.0082f, 1e-4f) << k;
    // A positive bulge turns counterclockwise. Going from the left end to the right end, the arc
    // therefore passes below the centre.
    EXPECT_LT(pts[k][1], 0.0f);
  }
  // The arc's end is the vertex itself, compared exactly. An end computed from the circle could
  // miss it by a rounding error.
  EXPECT_EQ(pts[9], (std::array<float, 2>{2, 0}));
}

TEST_F(DxfEntities, BulgeChainsPastTheScratchStartNewPieces) {
  // Tolerances far finer than a piece holds: every arc is drawn coarser, and
  // the arcs run on into further pieces; no piece holds more than 507 points.
  CMDSTA.inner_tolerance = 1e-7f;
  CMDSTA.outer_tolerance = 1e-7f;
  CMDSTA.geom_tolerance = 0.0f;
  std::vector<std::array<float, 3>> v;
  // Six vertices two units apart, each with bulge 1, make five half circles. The polyline is open,
  // so the bulge of the last vertex has no segment to bend.
  for (int k = 0; k < 6; ++k) v.push_back({2.0f * static_cast<float>(k), 0, 1});
  ASSERT_EQ(import_text(dxf_entities(polyline(0, v))).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_GE(strings.size(), 5u);
  for (const std::int32_t id : strings) EXPECT_LE(ints_of(id)[0], 507);
  EXPECT_FLOAT_EQ(string_points(strings.back()).back()[0], 10.0f) << "the path runs to the last vertex";
  const std::vector<std::string> lines = summary_lines();
  ASSERT_FALSE(lines.empty());
  // rfind with position 0 tests only the start of the line, which leaves the rest of the wording
  // free. The 505 points named in it and the arc's two ends make up the 507 of a full piece.
  EXPECT_EQ(lines[0].rfind("Polyline arc of more than 505 points drawn coarser", 0), 0u) << lines[0];
}

TEST_F(DxfEntities, APolylineWidthBecomesADecimalWeight) {
  // With the count at 0 the width must land in the first slot of the weight table, which makes the
  // slot checked below predictable.
  ATTMOD.weight_count = 0;
  ATTMOD.decimal_weight_base = 0;
  ASSERT_EQ(import_text(dxf_entities(polyline(0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {"40", "0.5"}))).end,
            DxfImportEnd::FINISHED);
  eu02(entities_of(TYPE_2D_STRING).at(0));
  // The header does not hold the width itself but a number for its table slot: slot 0 is the base
  // plus 8. The width 0.5 is found in decimal_weights.
  EXPECT_EQ(ENTHDR.weight, ATTMOD.decimal_weight_base + 8);
  EXPECT_EQ(ATTMOD.weight_count, 1);
  EXPECT_FLOAT_EQ(SYSMOD.decimal_weights[0], 0.5f);
}

TEST_F(DxfEntities, ThreeDimensionalPolylinesKeepTheirPointsInRecords) {
  std::vector<std::string> p = {"0", "POLYLINE", "70", "8"};
  for (int k = 0; k < 400; ++k)
    for (const std::string& s : {std::string("0"), std::string("VERTEX"), std::string("10"), std::to_string(k),
                                 std::string("20"), std::string("1"), std::string("30"), std::string("2")})
      p.push_back(s);
  p.push_back("0"), p.push_back("SEQEND");
  ASSERT_EQ(import_text(dxf_entities(p)).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> records = entities_of(TYPE_POINT_RECORD);
  ASSERT_EQ(records.size(), 2u);
  // A record's first word is 2 for plain points and its second the number of points. At three
  // reals a point, 341 points fill 1023 words, and the remaining 59 go into a second record.
  EXPECT_EQ(ints_of(records[0]), (std::vector<std::int32_t>{2, 341, 0}));
  EXPECT_EQ(ints_of(records[1]), (std::vector<std::int32_t>{2, 59, 0}));
  // Unlike the pieces of a 2-D string, point records share no point: the first holds x = 0 to 340,
  // and the second starts at 341.
  EXPECT_FLOAT_EQ(reals_of(records[1])[0], 341.0f);
  const std::int32_t string = entities_of(TYPE_3D_STRING).at(0);
  // The 3-D string holds no coordinates of its own. It lists the number of its records and their
  // ids in path order, and its two reals run from 1 to the total of 400 points.
  EXPECT_EQ(ints_of(string), (std::vector<std::int32_t>{2, records[0], records[1]}));
  expect_reals(reals_of(string), {1.0f, 400.0f});
  eu02(string);
  EXPECT_EQ(ENTHDR.subtype, 5);
}

TEST_F(DxfEntities, PolyfaceEdgesAreVisibleLinesAndFacesOutsideTheMeshAreSkipped) {
  // Flag 64 makes the POLYLINE a polyface mesh. Its VERTEX records are then either corners with
  // flags 192 (128 + 64) or faces with flags 128, and faces name their corners by number from 1,
  // in the order the corners came.
  std::vector<std::string> p = {"0", "POLYLINE", "70", "64"};
  const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& c : corners)
    for (const std::string& s : {std::string("0"), std::string("VERTEX"), std::string("70"), std::string("192"),
                                 std::string("10"), std::to_string(c[0]), std::string("20"), std::to_string(c[1])})
      p.push_back(s);
  // A minus sign hides the edge that starts at that corner, so the first face loses only 2-3. The
  // second names corner 9999 of a mesh of four. The third holds the lowest 32-bit integer, whose
  // sign cannot be turned within 32 bits, so a reader must check it before negating.
  for (const char* face : {"1 -2 3 4", "1 9999 3 0", "-2147483648 1 2 3"}) {
    std::vector<std::string> f = {"0", "VERTEX", "70", "128"};
    std::istringstream in(face);
    for (const char* code : {"71", "72", "73", "74"}) {
      std::string v;
      in >> v;
      f.push_back(code), f.push_back(v);
    }
    p.insert(p.end(), f.begin(), f.end());
  }
  p.push_back("0"), p.push_back("SEQEND");
  ASSERT_EQ(import_text(dxf_entities(p)).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 3u) << "1-2, 3-4 and 4-1; nothing of the faces outside";
  expect_reals(reals_of(lines[0]), {0, 1, 0, 0, 0, 1, 0, 0});
  expect_reals(reals_of(lines[1]), {0, 1, 1, 1, 0, 0, 1, 0});
  expect_reals(reals_of(lines[2]), {0, 1, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(
      summary_lines(),
      (std::vector<std::string>{"2 polyface faces with corners outside the mesh skipped at approximately line 79"}));
}

TEST_F(DxfEntities, LightWeightPolylinesWithBulgesGiveArcsAndLines) {
  for (const float bulge : {1.0f, -1.0f}) {
    // The framework has already run SetUp once. Each pass sets the drawing up again, so that at(0)
    // finds the entities of this bulge and not those of the pass before.
    SetUp();
    ASSERT_EQ(
        import_text(dxf_entities({"0",  "LWPOLYLINE",          "90", "3", "70", "0", "38", "5", "10", "0", "20", "0",
                                  "42", std::to_string(bulge), "10", "2", "20", "0", "10", "2", "20", "2"}))
            .end,
        DxfImportEnd::FINISHED);
    // Arcs are stored counterclockwise whatever the direction of travel. Bulge 1 runs below the
    // centre, from angle pi to 2 pi; bulge -1 runs clockwise above it and is stored reversed, from
    // 0 to pi. The words after the angles are the centre (1, 0), the depth 5 and the radius 1.
    const float start = bulge > 0 ? PI : 0.0f;
    expect_reals(reals_of(entities_of(TYPE_ARC).at(0)), {start, start + PI, 1, 0, 5, 1});
    expect_reals(reals_of(entities_of(TYPE_LINE).at(0)), {0, 1, 2, 0, 5, 2, 2, 5});
    TearDown();
  }
  // The last pass ended in TearDown, and the framework will call TearDown once more. This call
  // gives it a drawing to take down.
  SetUp();
}

TEST_F(DxfEntities, LightWeightPolylinesWithoutBulgesGiveLinesAndStrings) {
  ASSERT_EQ(import_text(dxf_entities({"0",  "LWPOLYLINE", "10", "0", "20", "0", "42", "1", "10", "3", "20", "0",  //
                                      "0",  "LWPOLYLINE", "70", "1", "10", "0", "20", "0", "10", "1", "20", "0",
                                      "10", "1",          "20", "1", "10", "0", "20", "1",  //
                                      "0",  "LWPOLYLINE", "10", "9", "20", "9"}))
                .end,
            DxfImportEnd::FINISHED);
  expect_reals(reals_of(entities_of(TYPE_LINE).at(0)), {0, 1, 0, 0, 0, 3, 0, 0});
  const std::int32_t square = entities_of(TYPE_2D_STRING).at(0);
  // The flag 1 in group 70 closes the outline, so four vertices become five points with the first
  // repeated at the end.
  EXPECT_EQ(string_points(square), (std::vector<std::array<float, 2>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  eu02(square);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(all_entities().size(), 2u) << "one vertex alone makes nothing";
}

TEST_F(DxfEntities, ALightWeightPolylineOfTooManyVerticesIsCutWithASummaryLine) {
  std::vector<std::string> p = {"0", "LWPOLYLINE"};
  for (int k = 0; k < 2500; ++k)
    for (const std::string& s : {std::string("10"), std::to_string(k), std::string("20"), std::to_string(k % 3)})
      p.push_back(s);
  ASSERT_EQ(import_text(dxf_entities(p)).end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 4u);
  // 2,000 vertices, each piece from the last point of the one before; the
  // 2,001st group 10 stands on line 6 + 4 x 2,000 + 1.
  const std::size_t sizes[4] = {507, 507, 507, 482};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(string_points(strings[k]).size(), sizes[k]) << k;
  EXPECT_FLOAT_EQ(string_points(strings[3]).back()[0], 1999.0f);
  EXPECT_EQ(summary_lines(),
            (std::vector<std::string>{"LWPOLYLINE vertices after the 2000th not read at approximately line 8007"}));
}

TEST_F(DxfEntities, SolidsTracesAndFacesGiveFilledOutlinesAndEdges) {
  ASSERT_EQ(import_fixture("solids_r2000.dxf").end, DxfImportEnd::FINISHED);
  const std::vector<std::int32_t> strings = entities_of(TYPE_2D_STRING);
  ASSERT_EQ(strings.size(), 2u);
  // SOLID: C1, C2, C4, C3, C1 in 2c + 3 words; TRACE the same with the box words.
  expect_reals(reals_of(strings[0]), {1, 5, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0});
  expect_reals(reals_of(strings[1]), {1, 5, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1e11f, 1e11f, -1e11f, -1e11f});
  for (const std::int32_t id : strings) {
    eu02(id);
    // The fill is a mark in the string's own header. The drawing-wide area_fill checked below
    // stays 0, so an import does not switch filling on for other entities.
    EXPECT_NE(ENTHDR.field_24_25, 0) << "filled";
    EXPECT_EQ(ENTHDR.subtype, 1);
  }
  EXPECT_EQ(SYSMOD.area_fill, 0);
  // 3DFACE with edges 1 and 3 invisible: C2-C3 and C4-C1.
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u);
  // The corners of a 3DFACE go round in order, with no swap as in a SOLID. Its edges are separate
  // lines with their own depths, here from z = 0 up to z = 1 and back down.
  expect_reals(reals_of(lines[0]), {0, 1, 1, 0, 0, 1, 1, 1});
  expect_reals(reals_of(lines[1]), {0, 1, 0, 1, 1, 0, 0, 0});
}

TEST_F(DxfEntities, ATriangularSolidAndFaceCloseOnTheirThirdCorner) {
  ASSERT_EQ(import_text(dxf_entities({"0", "SOLID",  "10", "0",  "20", "0",  "11", "1",  "21",
                                      "0", "12",     "0",  "22", "1",  "13", "0",  "23", "1",  //
                                      "0", "3DFACE", "10", "0",  "20", "0",  "11", "1",  "21",
                                      "0", "12",     "0",  "22", "1",  "13", "0",  "23", "1"}))
                .end,
            DxfImportEnd::FINISHED);
  // The third and fourth corners are both (0, 1), so the repeat is dropped and the closed outline
  // has 4 points instead of 5. The face likewise gives three edges and no line of zero length from
  // the third corner to the fourth.
  expect_reals(reals_of(entities_of(TYPE_2D_STRING).at(0)), {1, 4, 0, 0, 0, 1, 0, 0, 1, 0, 0});
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 3u);
}

TEST_F(DxfEntities, AnExtrudedSolidIsStoredInAViewOfItsOwn) {
  // The count is taken before the import because the import itself adds the view.
  const std::int32_t views = VIEWST.defined_views;
  ASSERT_EQ(import_text(dxf_entities({"0",  "SOLID", "10", "0", "20", "0", "11", "1", "21",  "0",
                                      "12", "0",     "22", "1", "13", "1", "23", "1", "230", "-1"}))
                .end,
            DxfImportEnd::FINISHED);
  eu02(entities_of(TYPE_2D_STRING).at(0));
  // Group 230 = -1 turns the extrusion direction to (0, 0, -1). The corners are then coordinates
  // in that turned plane, and the string needs a view that describes it instead of the current
  // one.
  EXPECT_NE(ENTHDR.view, VIEWST.current_view);
  EXPECT_EQ(VIEWST.defined_views, views + 1);
}

}  // namespace
