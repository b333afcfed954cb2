// The bulk-data reader on records written here by hand from the fixed-column
// layout: strings and their pieces, notes and their text lines, attribute
// records, and the records that stop a read.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "exchange/other/bulk/blk_reader.h"
#include "exchange/other/bulk/blk_records.h"

namespace {

constexpr char SEP = 127;

// A field of 12 columns, right-justified.
std::string f(const std::string& text) { return std::string(12 - text.size(), ' ') + text; }
// A record: the code in columns 1-4, then the fields.
std::string rec(int code, std::initializer_list<std::string> fields) {
  std::string r = std::to_string(code);
  r = std::string(4 - r.size(), ' ') + r;
  for (const std::string& x : fields) r += f(x);
  return r;
}

// Everything one read of `lines` gives.
struct Read {
  std::vector<BlkEvent> events;
  BlkReadSummary summary;
  std::vector<BlkEntity> of_type(std::int32_t type) const {
    std::vector<BlkEntity> out;
    for (const BlkEvent& e : events)
      if (e.kind == BlkEvent::ENTITY && e.entity.type == type) out.push_back(e.entity);
    return out;
  }
};
Read read(const std::vector<std::string>& lines, BlkNoteDefaults defaults = {0.3f, {1.1f, 1.0f, 1.5f}}) {
  Read r;
  BlkReader reader(defaults, [&](const BlkEvent& e) { r.events.push_back(e); });
  for (const std::string& l : lines)
    if (!reader.take(l)) break;
  reader.finish();
  r.summary = reader.summary();
  return r;
}

// The characters a note keeps in its integer words from word 2 on.
std::string note_text(const BlkEntity& note) {
  std::string s;
  for (std::int32_t k = 0; k < note.ints[1]; ++k)
    s += static_cast<char>((static_cast<std::uint32_t>(note.ints[2 + k / 4]) >> (8 * (k % 4))) & 0xFF);
  return s;
}

TEST(BlkReader, PointsLinesAndArcsBecomeTheirEntities) {
  const Read r = read({rec(1, {"1.5", "-2.", "3"}),  // "3": four implied decimals
                       rec(2, {"1", "2", "3", "4", "5", "6"}), rec(3, {"0.", "3.1415927", "1.", "2.", "0.", "5."})});
  ASSERT_EQ(r.events.size(), 3u);
  const BlkEntity& p = r.events[0].entity;
  EXPECT_EQ(p.type, TYPE_POINT);
  EXPECT_EQ(p.subtype, 1);
  EXPECT_EQ(p.reals, (std::vector<float>{1.5f, -2.0f, 0.0003f}));
  const BlkEntity& l = r.events[1].entity;
  EXPECT_EQ(l.type, TYPE_LINE);
  EXPECT_EQ(l.reals, (std::vector<float>{0, 1, 0.0001f, 0.0002f, 0.0003f, 0.0004f, 0.0005f, 0.0006f}));
  const BlkEntity& a = r.events[2].entity;
  EXPECT_EQ(a.type, TYPE_ARC);
  EXPECT_EQ(a.reals, (std::vector<float>{0, 3.1415927f, 1, 2, 0, 5}));
  EXPECT_EQ(r.summary.lines, 3);
  EXPECT_EQ(r.summary.stopped_at, 0);
}

TEST(BlkReader, AStringRecordTakesItsPointsByItsLastColumn) {
  // Ends in column 40: two points, the second of y 0; ends in column 28:
  // one; a full record: three.
  const std::string two = " 108" + f("1.") + f("2.") + f("3.");
  ASSERT_EQ(two.size(), 40u);
  const std::string one = " 108" + f("4.") + f("5.");
  ASSERT_EQ(one.size(), 28u);
  const Read r = read({rec(8, {"7.", "12.", "0."}), two, one, rec(108, {"6.", "7.", "8.", "9.", "10.", "11."})});
  const std::vector<BlkEntity> s = r.of_type(TYPE_2D_STRING);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].ints, std::vector<std::int32_t>{6});
  const std::vector<float> want = {1, 6, 7, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11, 1e11f, 1e11f, -1e11f, -1e11f};
  EXPECT_EQ(s[0].reals, want);
  EXPECT_EQ(s[0].subtype, 2) << "open and not filled";
  // The header's level became the current level before the string.
  ASSERT_EQ(r.events[0].kind, BlkEvent::LEVEL);
  EXPECT_EQ(r.events[0].level, 12);
}

TEST(BlkReader, ALongStringComesBackInPiecesThatJoin) {
  std::vector<std::string> lines = {rec(8, {"0.", "0.", "0."})};
  for (int k = 0; k < 600; k += 3) {
    std::initializer_list<std::string> six = {std::to_string(k) + ".",     "1.", std::to_string(k + 1) + ".", "1.",
                                              std::to_string(k + 2) + ".", "1."};
    lines.push_back(rec(108, six));
  }
  const Read r = read(lines);
  const std::vector<BlkEntity> s = r.of_type(TYPE_2D_STRING);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].ints[0], 507);
  EXPECT_EQ(s[1].ints[0], 94);
  EXPECT_EQ(s[0].reals.size(), 3u + 2 * 507 + 4);
  // The second piece starts at the last point of the first.
  EXPECT_EQ(s[1].reals[3], s[0].reals[3 + 2 * 506]);
  EXPECT_EQ(s[1].reals[3], 506.0f);
  EXPECT_EQ(s[1].reals[3 + 2 * 93], 599.0f);
}

TEST(BlkReader, StringsOfOnePointAreDroppedAndClosedOrFilledOnesAreSubtypeOne) {
  const Read r = read({rec(8, {"0.", "0.", "0."}), rec(108, {"9.", "9."}),  // one point: nothing
                       rec(8, {"0.", "0.", "0."}), rec(108, {"0.", "0.", "4.", "0.", "4.", "4."}),
                       rec(108, {"0.", "0."}),  // back at the first point: closed
                       rec(8, {"0.", "0.", "1."}), rec(108, {"0.", "0.", "1.", "1."})});  // filled
  const std::vector<BlkEntity> s = r.of_type(TYPE_2D_STRING);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].ints[0], 4) << "the next string starts with no points";
  EXPECT_EQ(s[0].subtype, 1);
  EXPECT_EQ(s[0].area_fill, 0);
  EXPECT_EQ(s[1].subtype, 1);
  EXPECT_EQ(s[1].area_fill, 1);
}

TEST(BlkReader, ANoteTakesTheCurrentSizesAndALeftJustificationWhenTheRecordHasNone) {
  const Read r = read({rec(37, {"1.", "2.", "0.5", "0.", "90.", "5."}), " 137 A"});
  const std::vector<BlkEntity> n = r.of_type(TYPE_NOTE);
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].subtype, 1);
  ASSERT_EQ(n[0].reals.size(), 13u);
  EXPECT_FLOAT_EQ(n[0].reals[0], 1.0f);
  EXPECT_FLOAT_EQ(n[0].reals[1], 2.0f);
  EXPECT_FLOAT_EQ(n[0].reals[2], 0.3f) << "height 0: the current text height";
  EXPECT_FLOAT_EQ(n[0].reals[3], 0.5f);
  EXPECT_FLOAT_EQ(n[0].reals[4], static_cast<float>(std::numbers::pi / 2));
  EXPECT_FLOAT_EQ(n[0].reals[5], 1.1f);
  EXPECT_FLOAT_EQ(n[0].reals[6], 1.0f);
  EXPECT_FLOAT_EQ(n[0].reals[7], 1.5f);
  for (std::size_t k = 8; k < 13; ++k) EXPECT_EQ(n[0].reals[k], 0.0f);
  EXPECT_EQ(n[0].ints[0], 0) << "justification 5 is left";
  EXPECT_EQ(n[0].ints.size(), 3u);
  // A right-justified note keeps its justification in bits 10-11.
  const Read right = read({rec(37, {"0.", "0.", "0.", "0.2", "0.", "2."}), " 137 R"});
  ASSERT_EQ(right.of_type(TYPE_NOTE).size(), 1u);
  EXPECT_EQ(right.of_type(TYPE_NOTE)[0].ints[0], 2 << 10);
  EXPECT_FLOAT_EQ(right.of_type(TYPE_NOTE)[0].reals[2], 0.2f);
}

TEST(BlkReader, TextLinesJoinWithSeparators) {
  const std::string head = rec(37, {"0.", "0.", "0.", "0.2", "0.", "0."});
  const struct {
    std::vector<std::string> lines;
    std::string text;
  } cases[] = {
      {{" 137 AB", " 137", " 137 C"}, std::string("AB") + SEP + SEP + "C"},
      {{" 137 ", " 137 C"}, std::string(1, SEP) + "C"},
      {{" 137 A   ", " 137 B"}, std::string("A") + SEP + "B"},  // trailing blanks are not kept
      {{" 137 " + std::string(256, 'w')}, std::string(256, 'w')},  // a written line comes back whole
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {head};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const std::vector<BlkEntity> n = read(lines).of_type(TYPE_NOTE);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(note_text(n[0]), c.text);
    EXPECT_EQ(n[0].ints.size(), 2 + (c.text.size() + 3) / 4);
  }
}

TEST(BlkReader, ANoteHoldsAtMost2036Characters) {
  std::vector<std::string> lines = {rec(37, {"0.", "0.", "0.", "0.2", "0.", "0."})};
  for (int k = 0; k < 8; ++k) lines.push_back(" 137 " + std::string(255, static_cast<char>('a' + k)));
  lines.push_back(" 137 " + std::string(40, 'z'));
  const std::vector<BlkEntity> n = read(lines).of_type(TYPE_NOTE);
  ASSERT_EQ(n.size(), 1u);
  const std::string text = note_text(n[0]);
  ASSERT_EQ(text.size(), 2036u);
  // Eight lines of 255 and their separators fill 2,047; the last lines end
  // at character 2,036, over what came before.
  EXPECT_EQ(text.substr(2036 - 40), std::string(40, 'z'));
}

TEST(BlkReader, AFieldOfAsterisksStopsTheReadAndKeepsWhatCameBefore) {
  const Read r = read({rec(2, {"0.", "0.", "0.", "1.", "1.", "0."}), rec(37, {"0.", "0.", "0.", "0.2", "0.", "0."}),
                       " 137 kept", rec(1, {"************", "0.", "0."}), rec(1, {"5.", "5.", "5."})});
  EXPECT_EQ(r.summary.stopped_at, 4);
  EXPECT_EQ(r.of_type(TYPE_LINE).size(), 1u);
  ASSERT_EQ(r.of_type(TYPE_NOTE).size(), 1u) << "the pending note is made";
  EXPECT_EQ(note_text(r.of_type(TYPE_NOTE)[0]), "kept");
  EXPECT_TRUE(r.of_type(TYPE_POINT).empty());
  // A record code that is not a number stops the read too.
  EXPECT_EQ(read({"  x1" + f("1.")}).summary.stopped_at, 1);
  // So does an attribute record of reals.
  EXPECT_EQ(read({rec(0, {"1.5", "0", "0", "0", "0"})}).summary.stopped_at, 1);
}

TEST(BlkReader, AttributesOutOfRangeAreSkippedAndCounted) {
  const Read r =
      read({rec(0, {"5", "3", "7", "2", "1"}), rec(0, {"1024", "0", "0", "0", "0"}), rec(0, {"0", "16", "0", "0", "0"}),
            rec(0, {"0", "0", "-1", "0", "0"}), rec(0, {"0", "0", "0", "256", "0"}), rec(0, {"0", "0", "0", "0", "64"}),
            rec(8, {"0.", "5000.", "0."}), rec(108, {"0.", "0.", "1.", "1."})});
  std::vector<std::array<std::int32_t, 5>> taken;
  for (const BlkEvent& e : r.events) {
    if (e.kind == BlkEvent::ATTRIBUTES) taken.push_back(e.attributes);
    EXPECT_NE(e.kind, BlkEvent::LEVEL) << "level 5000 is no level";
  }
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], (std::array<std::int32_t, 5>{5, 3, 7, 2, 1}));
  EXPECT_EQ(r.summary.bad_attributes, 6);
  EXPECT_EQ(r.of_type(TYPE_2D_STRING).size(), 1u) << "the string itself is read";
}

TEST(BlkReader, WhatTheWriterWritesComesBack) {
  // A string of 7 points as the writer lays it out, and a note of three
  // lines, through the record writers and back.
  std::vector<std::string> lines;
  const float header[3] = {0.5f, 3.0f, 0.0f};
  lines.push_back(blk_real_record(BLK_STRING_HEADER, header, 3));
  const float points[14] = {0, 0, 1, 0, 2, 1, 3, 1, 4, 0, 5, 0, 6, 2};
  for (std::size_t k = 0; k < 7; k += 3)
    lines.push_back(
        blk_real_record(BLK_STRING_POINTS, std::span<const float>(points).subspan(2 * k, k + 3 <= 7 ? 6 : 2), 3));
  const float note[6] = {1, 2, 0, 0.25f, 45, 1};
  lines.push_back(blk_real_record(BLK_NOTE_HEADER, note, 3));
  const std::string text = std::string("AB") + SEP + "C" + SEP + "DE";
  for (const std::string_view l : blk_text_lines(text)) lines.push_back(blk_text_line_record(l));
  const Read r = read(lines);
  const std::vector<BlkEntity> s = r.of_type(TYPE_2D_STRING);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].ints[0], 7);
  for (std::size_t k = 0; k < 14; ++k) EXPECT_FLOAT_EQ(s[0].reals[3 + k], points[k]);
  EXPECT_FLOAT_EQ(s[0].reals[2], 0.5f);
  const std::vector<BlkEntity> n = r.of_type(TYPE_NOTE);
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(note_text(n[0]), text);
  EXPECT_EQ(n[0].ints[0], 1 << 10);
  EXPECT_FLOAT_EQ(n[0].reals[4], static_cast<float>(std::numbers::pi / 4));
}

}  // namespace
