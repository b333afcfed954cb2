// The Point Line 2D reader on indexes and part files written here in both
// index layouts: colours, records, runs of line strings, levels, and the
// damaged files that must leave nothing made.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "output/import/point_line_reader.h"
#include "tests/support/point_line_files.h"

namespace {

using point_line_files::index_text;
using point_line_files::Part;
using point_line_files::U;

// The circle test compares a whole vector of floats for equality, with 2 * PI among them, so this
// must stay the float nearest to pi. The angle checks elsewhere allow a tolerance and would not
// notice a change in the last digit.
constexpr float PI = 3.1415927f;

// Engine colour k is (10k, 0, 0); others far away.
PointLineSetting setting() {
  PointLineSetting s;
  // Steps of 10 in red alone let the nearest engine colour be worked out by hand: file red 71 is 1
  // away from colour 7 and 9 away from colour 8.
  for (std::size_t k = 0; k < 15; ++k) s.palette[k] = {static_cast<std::int32_t>(10 * k), 0, 0};
  return s;
}

// File colours count from 1, so the first triple given is colour 1. The rest of the 255 are black,
// which engine colour 0 matches exactly, so a colour that a test does not list is expected to map
// to 0.
std::vector<std::array<std::int32_t, 3>> colours(std::initializer_list<std::array<std::int32_t, 3>> first) {
  std::vector<std::array<std::int32_t, 3>> c(first);
  c.resize(255, {0, 0, 0});
  return c;
}

// Part files reach the reader through the callback, so a test decides by the entries of its map
// which parts can be opened.
PointLineDrawing read(const std::string& index, const std::map<std::string, std::string>& files) {
  return read_point_line_drawing(
      index,
      [&files](const std::string& name) -> std::optional<std::string> {
        const auto f = files.find(name);
        // A name absent from the map stands for a file that cannot be opened; the damaged part
        // test relies on this for b.prt.
        if (f == files.end()) return std::nullopt;
        return f->second;
      },
      setting());
}

// Wraps one part in a first-layout index whose colours are all black. The message is checked here,
// so tests of single records also show that the part was accepted. It has to be EXPECT, since
// ASSERT cannot be used in a function that returns a value.
std::vector<PointLineEntity> part_entities(const Part& p) {
  const std::string index = index_text({"a.prt"}, colours({}), false);
  const PointLineDrawing d = read(index, {{"a.prt", p.bytes()}});
  EXPECT_EQ(d.message, "");
  return d.entities;
}

// ---- The index ----

TEST(PointLineIndex, BothLayoutsGiveTheirPartsAndColours) {
  for (const bool second : {false, true}) {
    const std::string text = index_text({"wall.prt", "door.p2d"}, colours({{30, 0, 0}, {71, 0, 0}}), second);
    std::string message;
    const std::optional<PointLineIndex> index = read_point_line_index(text, setting(), message);
    ASSERT_TRUE(index) << message;
    EXPECT_EQ(index->second_layout, second);
    ASSERT_EQ(index->parts.size(), 2u);
    EXPECT_EQ(index->parts[0].file_name, "wall.prt");
    // The level takes the file name without its extension.
    EXPECT_EQ(index->parts[0].level_name, "wall");
    EXPECT_EQ(index->parts[1].file_name, "door.p2d");
    // File colour 1 is engine colour 3, colour 2 (71) nearest to 7; the
    // rest are black, engine colour 0.
    EXPECT_EQ(index->colour_map[1], 3) << second;
    EXPECT_EQ(index->colour_map[2], 7) << second;
    EXPECT_EQ(index->colour_map[3], 0);
  }
}

TEST(PointLineIndex, TheSecondLayoutSkipsTenLinesBeforeTheColours) {
  // Written as the second layout but with the first layout's eleven lines:
  // the first colour line is then taken as a skipped one.
  std::string text = index_text({"a.prt"}, colours({{30, 0, 0}, {50, 0, 0}}), true);
  const std::size_t filler = text.find("skipped\n");
  // This adds one filler line to those index_text wrote. If the word were no longer in the text,
  // find would give npos and insert would throw std::out_of_range, so the test cannot pass without
  // its extra line.
  text.insert(filler, "skipped\n");
  std::string message;
  const std::optional<PointLineIndex> index = read_point_line_index(text, setting(), message);
  ASSERT_TRUE(index) << message;
  EXPECT_NE(index->colour_map[1], 3) << "one line too many was skipped, so colour 1 moved";
}

TEST(PointLineIndex, ColoursAtEqualDistanceTakeTheLowerEngineColour) {
  const std::string text = index_text({"a.prt"}, colours({{15, 0, 0}, {16, 0, 0}, {14, 0, 0}}), false);
  std::string message;
  const std::optional<PointLineIndex> index = read_point_line_index(text, setting(), message);
  ASSERT_TRUE(index) << message;
  // 15 is 5 away from both 10 and 20, so the tie rule alone decides. Letting the later of two
  // equal matches win would give 2. The neighbours 16 and 14 have no tie and show that the
  // distance still comes first.
  EXPECT_EQ(index->colour_map[1], 1) << "15 lies between 10 and 20";
  EXPECT_EQ(index->colour_map[2], 2);
  EXPECT_EQ(index->colour_map[3], 1);
}

TEST(PointLineIndex, ABadColourNumberEndsTheColoursAndKeepsThoseRead) {
  std::string text = index_text({"a.prt"}, colours({{30, 0, 0}, {40, 0, 0}}), false);
  const std::size_t at = text.find(" 40");
  ASSERT_NE(at, std::string::npos);
  // The replacement is as long as what it replaces, so nothing after it moves and the bad digit is
  // the sole difference.
  text.replace(at, 3, " x0");
  std::string message;
  const std::optional<PointLineIndex> index = read_point_line_index(text, setting(), message);
  ASSERT_TRUE(index) << message;
  EXPECT_EQ(index->colour_map[1], 3);
  // Red 40 would have given engine colour 4; 0 is what a colour that was not read is left with.
  EXPECT_EQ(index->colour_map[2], 0);
}

TEST(PointLineIndex, DamagedIndexesAreRefusedWithAMessage) {
  const std::string good = index_text({"a.prt"}, colours({{30, 0, 0}}), false);
  std::string long_line = good;
  long_line.insert(0, std::string(600, 'x'));
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"", "Point Line Index Has No Part Count"},
      {"title\n1025\nx\n", "Bad Part Count In Point Line Index"},
      {"title\nab\nx\n", "Bad Part Count In Point Line Index"},
      {"title\n   3\nx\na\n", "Point Line Index Ends At Part 1"},
      {good.substr(0, good.find("skipped")), "Point Line Index Has No Colours"},
      {long_line, "Index Line 1 Is Too Long"},
      {index_text({"../x.prt"}, colours({{30, 0, 0}}), false), "Part Name Not Allowed: ../x.prt"},
      {index_text({"a/b.prt"}, colours({{30, 0, 0}}), false), "Part Name Not Allowed: a/b.prt"},
      {index_text({"a\\b.prt"}, colours({{30, 0, 0}}), false), "Part Name Not Allowed: a\\b.prt"},
  };
  for (const Case& c : cases) {
    // No part files are supplied, so the refusal has to come from the index itself. An index
    // accepted by mistake would go on to its parts and end with another message.
    const PointLineDrawing d = read(c.text, {});
    EXPECT_EQ(d.message, c.message) << c.text.substr(0, 40);
    EXPECT_LE(d.message.size(), 36u) << "it fits the message line";
    EXPECT_TRUE(d.entities.empty());
  }
}

// ---- Records ----

TEST(PointLineRecords, LengthsByType) {
  // The type is the top byte, while the place of the length depends on the type. The expected
  // values have 0x05000010 as its low bits plus one, 16 + 1 = 17, and 0x06120000 as its second
  // byte, 0x12 = 18. Type 7 is 5 words whatever follows, and 0xAA00800C is 12, with the 0x8000 bit
  // left out of the count.
  struct Case {
    std::uint32_t h;
    std::int32_t type, length;
  } cases[] = {
      {0x05000010, 5, 17},  {0x06120000, 6, 0x12}, {0x88070000, 136, 7}, {0x07000000, 7, 5},
      {0x82000000, 130, 5}, {0x08000000, 8, 60},   {0x61000000, 97, 3},  {0x83000000, 131, 6},
      {0x84000000, 132, 9}, {0xAA00800C, 170, 12}, {0xA3000004, 163, 4}, {0x42000000, 66, 0},
  };
  for (const Case& c : cases) {
    // Type 66 comes back with length 0, and the damaged part test expects the drawing reader to
    // refuse that same header as an unknown record.
    const PointLineRecord r = point_line_record_length(c.h);
    EXPECT_EQ(r.type, c.type) << std::hex << c.h;
    EXPECT_EQ(r.length, c.length) << std::hex << c.h;
  }
}

TEST(PointLineRecords, LinesCirclesAndArcs) {
  Part p;
  p.line(1, 2, 4, 6, 2, 3);  // colour 2, style 3
  p.line(5, 5, 5, 5);  // zero length: nothing
  p.circle(1, 1, 0.5);
  p.arc({1, 0}, {0, 1}, {0, 0}, 1.0, 1.0);
  p.arc({1, 0}, {0, 1}, {0, 0}, -1.0, 1.0);
  p.arc({1, 0}, {0, 1}, {0, 0}, 0.0, 1.0);  // no direction: nothing
  p.skipped(97, 3);
  const std::vector<PointLineEntity> e = part_entities(p);
  // Seven records go in; the zero-length line, the arc without direction and the skipped record
  // leave nothing, not even an empty entity.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].entity.type, 2);
  EXPECT_EQ(e[0].entity.subtype, 1);
  // The parameter range 0 to 1 comes first, then the ends (1, 2, 0) and (4, 6, 0).
  EXPECT_EQ(e[0].entity.reals, (std::vector<float>{0, 1, 1, 2, 0, 4, 6, 0}));
  // The index of part_entities maps colour 2 to engine colour 0, so the pen here is the file's own
  // colour number and not the mapped one.
  EXPECT_EQ(e[0].entity.pen, 2);
  EXPECT_EQ(e[0].entity.line_font, 1) << "style 3 is the fourth entry";
  EXPECT_EQ(e[1].entity.type, 3);
  EXPECT_EQ(e[1].entity.reals, (std::vector<float>{0, 2 * PI, 1, 1, 0, 0.5f}));
  EXPECT_NEAR(e[2].entity.reals[0], 0.0f, 1e-6);
  EXPECT_NEAR(e[2].entity.reals[1], PI / 2, 1e-6);
  // Clockwise: the ends swap and the end goes round once.
  EXPECT_NEAR(e[3].entity.reals[0], PI / 2, 1e-6);
  // After the swap the arc starts at (0, 1), angle pi / 2, and ends at (1, 0), angle 0. The end
  // lies below the start, so a full turn is added: three quarters of a circle, run anticlockwise.
  EXPECT_NEAR(e[3].entity.reals[1], 2 * PI, 1e-6);
}

TEST(PointLineRecords, LineStringRunsByPointCount) {
  Part p;
  p.line_string({{{0, 0}, {1, 0}}});  // two points: a line
  p.line_string({{{3, 3}}});  // one point: nothing
  p.line_string({{{0, 0}, {1, 0}, {1, 1}}});  // three points: a string
  const std::vector<PointLineEntity> e = part_entities(p);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].entity.type, 2);
  EXPECT_EQ(e[0].entity.reals, (std::vector<float>{0, 1, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(e[1].entity.type, 8);
  EXPECT_EQ(e[1].entity.subtype, 2);
  EXPECT_EQ(e[1].entity.ints, (std::vector<std::int32_t>{3}));
  // A string has three leading values and then x and y for each point, 3 + 2 * 3 = 9 in all, where
  // the line above carries a z for both its ends.
  EXPECT_EQ(e[1].entity.reals, (std::vector<float>{1, 3, 0, 0, 0, 1, 0, 1, 1}));
}

TEST(PointLineRecords, AnArcInALineStringEndsTheRunAndIsMade) {
  Part p;
  // (0,0) (1,0) then an arc from (1,0)... no: the flag on (2,0) starts an
  // arc to (2,2) about (2,1), anticlockwise, radius 1; then a new run.
  p.line_string({{{0, 0}, {2, 0}, {2, 2}, {2, 1}, {1, 0}, {5, 5}, {6, 5}}}, 1, 1.0);
  const std::vector<PointLineEntity> e = part_entities(p);
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].entity.type, 2) << "the run (0,0) (2,0)";
  EXPECT_EQ(e[1].entity.type, 3);
  EXPECT_NEAR(e[1].entity.reals[0], 3 * PI / 2, 1e-5);
  // Seen from (2, 1), the start (2, 0) is at 3 pi / 2 and the end (2, 2) at pi / 2. One turn is
  // added to keep the end above the start, which gives 5 pi / 2, a half circle.
  EXPECT_NEAR(e[1].entity.reals[1], 5 * PI / 2, 1e-5);
  EXPECT_FLOAT_EQ(e[1].entity.reals[5], 1.0f);
  EXPECT_EQ(e[2].entity.type, 2) << "the run (5,5) (6,5)";
  // This is the x of the line's start. A 5 shows that (2, 2), (2, 1) and (1, 0) were used up by
  // the arc and that the next run is not joined to the arc's end.
  EXPECT_FLOAT_EQ(e[2].entity.reals[2], 5.0f);
}

TEST(PointLineRecords, ATextRecordBecomesANote) {
  Part p;
  p.text(1, 2, "AB", 0.25, 0.25, 30.0);
  const std::vector<PointLineEntity> e = part_entities(p);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].entity.type, 37);
  // The characters are packed with the first in the low byte: 65 + 66 * 256 = 16961.
  EXPECT_EQ(e[0].entity.ints, (std::vector<std::int32_t>{0, 2, 'A' | 'B' << 8}));
  ASSERT_EQ(e[0].entity.reals.size(), 13u);
  EXPECT_FLOAT_EQ(e[0].entity.reals[0], 1.0f);
  EXPECT_FLOAT_EQ(e[0].entity.reals[1], 2.0f);
  EXPECT_NEAR(e[0].entity.reals[2], 0.25f, 1e-6);
  // The file holds the angle in degrees, the note in radians: 30 becomes about 0.5236.
  EXPECT_NEAR(e[0].entity.reals[4], 30.0f * PI / 180.0f, 1e-6);
}

TEST(PointLineRecords, APartOfLengthSixtyFiveOrOneHasNothing) {
  for (const std::int32_t length : {1, 65, 0}) {
    Part p;
    p.line(1, 2, 4, 6);
    // The part does hold a line, so the length word alone makes it empty. Since part_entities
    // expects no message, these lengths count as an empty part and not as damage.
    p.length_word = length;
    EXPECT_TRUE(part_entities(p).empty()) << length;
  }
}

TEST(PointLineDrawing, EachPartLandsOnItsOwnLevel) {
  Part a, b;
  a.line(0, 0, 1, 0);
  b.line(0, 0, 0, 1);
  b.circle(0, 0, 1);
  const std::string index = index_text({"a.prt", "b.prt"}, colours({{30, 0, 0}}), true);
  const PointLineDrawing d = read(index, {{"a.prt", a.bytes()}, {"b.prt", b.bytes()}});
  ASSERT_EQ(d.message, "");
  ASSERT_EQ(d.entities.size(), 3u);
  // The level is the part's place in the index, counted from 0, and entities follow the order of
  // the parts.
  EXPECT_EQ(d.entities[0].entity.level, 0);
  EXPECT_EQ(d.entities[1].entity.level, 1);
  EXPECT_EQ(d.entities[2].entity.level, 1);
  EXPECT_EQ(d.parts[1].level_name, "b");
}

// Kept deviation: a damaged part refuses the whole drawing (nothing of
// what was read before it is made).
TEST(PointLineDrawing, ADamagedPartNamesThePartAndMakesNothing) {
  Part good;
  good.line(0, 0, 1, 0);
  // Each damaged part is a copy of the good one with words added, so a valid line is read before
  // the damage is met.
  Part unknown = good;
  unknown.raw(0x42000000);
  Part zero = good;
  // Type 163 takes its length from the low bits, here 0. Stepping on by such a length would never
  // leave the record, so it has to be refused.
  zero.raw(0xA3000000);
  Part cut = good;
  cut.raw(0x84000000);  // an arc header with no body
  Part cut_far = good;  // the same, after enough lines that the word number has three digits
  for (int k = 0; k < 40; ++k) cut_far.line(0, 0, 1, 0);
  cut_far.raw(0x84000000);
  Part long_string = good;
  long_string.raw(0xAA000003);  // three words, but a point count of 5 follows
  long_string.raw(5);
  long_string.raw(0);
  struct Case {
    Part part;
    std::string message;
  } cases[] = {
      {unknown, "Unknown Record 66 At Word "},
      {zero, "Empty Record At Word "},
      {cut, "Record Cut Short At Word "},
      {cut_far, "Record Cut Short At Word "},
      {long_string, "Line String Longer Than Its Record"},
  };
  const std::string index = index_text({"a.prt", "b.prt"}, colours({{30, 0, 0}}), false);
  for (Case& c : cases) {
    // Small lengths such as 1 and 65 make a part empty, so a large one is set to have the added
    // words reached.
    c.part.length_word = 1000;
    const PointLineDrawing d = read(index, {{"a.prt", good.bytes()}, {"b.prt", c.part.written()}});
    EXPECT_EQ(d.message, "Bad Point Line Part b.prt");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the detail and leaves the word number after it open.
    EXPECT_EQ(d.detail.rfind(c.message, 0), 0u) << d.detail;
    EXPECT_LE(d.detail.size(), 36u) << "it fits the message line";
    EXPECT_TRUE(d.entities.empty()) << "the first part is not made either";
  }
  // Here b.prt is listed but not supplied. The message lacks the word Bad, which sets a file that
  // is not there apart from one that is damaged.
  const PointLineDrawing missing = read(index, {{"a.prt", good.bytes()}});
  EXPECT_EQ(missing.message, "Point Line Part b.prt");
  EXPECT_EQ(missing.detail, "File Cannot Be Opened");
  EXPECT_TRUE(missing.entities.empty());
}

}  // namespace
