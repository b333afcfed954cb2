// The Picard file reader: moves and draws as lines and strings, the records
// that end a path, long paths in pieces, texts as notes, pens and their
// suppression, levels and the window, skipped records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/other/moss/picard_reader.h"

namespace {

// One record: the code in 5 columns, x and y in 12 with 3 decimals, text.
std::string record(int code, float x = 0.0f, float y = 0.0f, const char* text = "") {
  char line[64];
  std::snprintf(line, sizeof line, "%5d%12.3f%12.3f%s", code, static_cast<double>(x), static_cast<double>(y), text);
  return line;
}

struct Replay {
  std::vector<ImportedEntity> made;
  PicardState state;
};

Replay replay(const std::vector<std::string>& records, PicardState start = {}) {
  Replay r;
  r.state = start;
  PicardSettings settings;
  settings.work_depth = 0.5f;
  settings.text_modals[0] = 1.1f;
  settings.text_modals[1] = 0.9f;
  settings.text_modals[2] = 1.6f;
  settings.deg_to_rad = static_cast<float>(M_PI / 180.0);
  ImportedEntity like;
  like.weight = 4;
  std::size_t at = 0;
  read_picard_records(
      [&](std::string& line) {
        if (at >= records.size()) return units::END_OF_FILE;
        line = records[at++];
        return 0;
      },
      settings, r.state,
      [&](const ImportedEntity& e) {
        r.made.push_back(e);
        return static_cast<std::int32_t>(r.made.size());
      },
      like);
  return r;
}

// The points of a made line or 2-D string.
std::vector<std::array<float, 2>> points_of(const ImportedEntity& e) {
  std::vector<std::array<float, 2>> p;
  if (e.type == 2) return {{e.reals[2], e.reals[3]}, {e.reals[5], e.reals[6]}};
  for (std::int32_t k = 0; k < e.ints[0]; ++k)
    p.push_back({e.reals[3 + 2 * static_cast<std::size_t>(k)], e.reals[4 + 2 * static_cast<std::size_t>(k)]});
  return p;
}

using Points = std::vector<std::array<float, 2>>;

TEST(PicardRecords, MovesAndDrawsBecomeLinesAndStrings) {
  const struct {
    const char* what;
    std::vector<std::string> records;
    std::vector<std::int32_t> types;
    std::vector<Points> points;
  } cases[] = {
      {"a move ends the path: a line; a lone move gives nothing",
       {record(3, 0, 0), record(2, 10, 0), record(3, 20, 0)},
       {2},
       {{{0, 0}, {10, 0}}}},
      {"a path the file ends is a string",
       {record(3, 0, 0), record(2, 10, 0), record(2, 10, 5)},
       {8},
       {{{0, 0}, {10, 0}, {10, 5}}}},
      {"even of two points", {record(3, 0, 0), record(2, 10, 0)}, {8}, {{{0, 0}, {10, 0}}}},
      {"a pen record ends the path; a draw without a point draws nothing",
       {record(3, 0, 0), record(2, 10, 0), record(11, 2, 0), record(2, 20, 0)},
       {2},
       {{{0, 0}, {10, 0}}}},
      {"a level record does not end the path",
       {record(3, 0, 0), record(2, 1, 0), record(1201, 50, 50), record(2, 1, 1)},
       {8},
       {{{0, 0}, {1, 0}, {1, 1}}}},
      {"a draw before any move draws nothing",
       {record(2, 5, 5), record(3, 0, 0), record(2, 1, 1), record(3, 9, 9)},
       {2},
       {{{0, 0}, {1, 1}}}},
      {"a record whose column 6 is not blank is passed over",
       {record(3, 0, 0), "    2X     5.000     5.000", record(2, 1, 1), record(3, 9, 9)},
       {2},
       {{{0, 0}, {1, 1}}}},
      {"a record whose numbers are none is passed over",
       {record(3, 0, 0), "    2     abc       5.000", record(2, 1, 1), record(3, 9, 9)},
       {2},
       {{{0, 0}, {1, 1}}}},
      {"digits without a point have three decimals",
       {"    3       10000        2000", record(2, 1, 1), record(3, 0, 0)},
       {2},
       {{{10, 2}, {1, 1}}}},
  };
  for (const auto& c : cases) {
    const Replay r = replay(c.records);
    ASSERT_EQ(r.made.size(), c.types.size()) << c.what;
    for (std::size_t k = 0; k < r.made.size(); ++k) {
      EXPECT_EQ(r.made[k].type, c.types[k]) << c.what;
      EXPECT_EQ(points_of(r.made[k]), c.points[k]) << c.what;
      EXPECT_EQ(r.made[k].weight, 4) << c.what;
    }
  }
}

TEST(PicardRecords, AStringAndALineHoldTheirDepthAndTheStringNoBox) {
  const Replay r =
      replay({record(3, 0, 0), record(2, 1, 0), record(2, 1, 1), record(3, 4, 4), record(2, 5, 5), record(3, 0, 0)});
  ASSERT_EQ(r.made.size(), 2u);
  EXPECT_EQ(r.made[0].subtype, 2);
  EXPECT_EQ(r.made[0].ints, std::vector<std::int32_t>{3});
  EXPECT_EQ(r.made[0].reals, (std::vector<float>{1, 3, 0.5f, 0, 0, 1, 0, 1, 1, 1e11f, 1e11f, -1e11f, -1e11f}));
  EXPECT_EQ(r.made[1].type, 2);
  EXPECT_EQ(r.made[1].reals, (std::vector<float>{0, 1, 4, 4, 0.5f, 5, 5, 0.5f}));
}

TEST(PicardRecords, ALongPathIsCutIntoStringsOf505PointsThatShareTheirEnds) {
  std::vector<std::string> records = {record(3, 0, 0)};
  for (int k = 1; k <= 1000; ++k) records.push_back(record(2, static_cast<float>(k), 0));
  const Replay r = replay(records);
  ASSERT_EQ(r.made.size(), 2u);
  const Points first = points_of(r.made[0]), second = points_of(r.made[1]);
  EXPECT_EQ(first.size(), 505u);
  EXPECT_EQ(second.size(), 497u);
  EXPECT_EQ(second.front(), first.back());
  EXPECT_EQ(second.back()[0], 1000.0f);
}

TEST(PicardRecords, ATextBecomesANoteAtItsPositionRecord) {
  const Replay r = replay({record(54), record(3, 7, 7), record(8, 3, 4), record(4, 2.0f, 90.0f, "ABCD"), record(55)});
  ASSERT_EQ(r.made.size(), 1u);
  const ImportedEntity& note = r.made[0];
  EXPECT_EQ(note.type, 37);
  EXPECT_EQ(note.subtype, 1);
  ASSERT_EQ(note.ints.size(), 3u);
  EXPECT_EQ(note.ints[0], 0);
  EXPECT_EQ(note.ints[1], 4);
  EXPECT_EQ(note.ints[2], 'A' | 'B' << 8 | 'C' << 16 | 'D' << 24);
  ASSERT_EQ(note.reals.size(), 13u);
  EXPECT_FLOAT_EQ(note.reals[0], 3.0f);
  EXPECT_FLOAT_EQ(note.reals[1], 4.0f);
  EXPECT_FLOAT_EQ(note.reals[2], 1.9f) << "0.95 of x";
  EXPECT_FLOAT_EQ(note.reals[3], 0.5f) << "the work depth";
  EXPECT_FLOAT_EQ(note.reals[4], static_cast<float>(M_PI / 2));
  EXPECT_EQ(std::vector<float>(note.reals.begin() + 5, note.reals.end()),
            (std::vector<float>{1.1f, 0.9f, 1.6f, 0, 0, 0, 0, 0}));
}

TEST(PicardRecords, ATextTakesFourCharactersARecordAndItsMoveStaysApart) {
  // After a move the text start reads on; its characters come from records
  // after the position; a count of 9 takes the record's four characters.
  const Replay r = replay({record(3, 1, 1), record(54), record(7, 0, 0), record(9, 1, 0, "skip"),
                           record(3, 1, 0, "ABC"), record(-9, 1, 0, "DEFG"), record(57), record(2, 6, 6)});
  ASSERT_EQ(r.made.size(), 2u);
  const ImportedEntity& note = r.made[0];
  EXPECT_EQ(note.ints[1], 7) << "3 characters, then 4 of the 9";
  EXPECT_EQ(note.ints[2], 'A' | 'B' << 8 | 'C' << 16 | 'D' << 24);
  EXPECT_EQ(note.ints[3], 'E' | 'F' << 8 | 'G' << 16);
  EXPECT_EQ(r.made[1].type, 8);
  EXPECT_EQ(points_of(r.made[1]), (Points{{1, 1}, {6, 6}})) << "the move before the text, then the draw after it";
}

TEST(PicardRecords, ANoteHoldsAtMostTheCharactersANoteHasRoomFor) {
  std::vector<std::string> records = {record(54), record(7, 1, 1)};
  for (int k = 0; k < 600; ++k) records.push_back(record(4, 1, 0, "WXYZ"));
  records.push_back(record(55));
  const Replay r = replay(records);
  ASSERT_EQ(r.made.size(), 1u);
  EXPECT_EQ(r.made[0].ints[1], 2036) << "not the 2,400 characters of the records";
  EXPECT_EQ(r.made[0].ints.size(), 2u + 509u);
}

TEST(PicardRecords, PenRecordsSetThePenUnlessTheyAreHeld) {
  const struct {
    const char* what;
    std::vector<std::string> records;
    std::int32_t pen;
  } cases[] = {
      {"pen 3", {record(11, 3)}, 2},
      {"held by 14 with x 2", {record(14, 2), record(11, 3)}, 0},
      {"held by 14 with x 0, let go by 15", {record(14, 0), record(11, 3), record(15), record(11, 5)}, 4},
      {"14 with x 1 holds nothing", {record(14, 1), record(11, 3)}, 2},
      {"a pen outside 1-16 is passed over", {record(11, 3), record(11, 40), record(11, 0)}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(replay(c.records).state.pen, c.pen) << c.what;
  // The path the pen record ends takes the pen before it; what follows the new one.
  const Replay r =
      replay({record(3, 0, 0), record(2, 1, 1), record(11, 6), record(3, 0, 0), record(2, 2, 2), record(3, 0, 0)});
  ASSERT_EQ(r.made.size(), 2u);
  EXPECT_EQ(r.made[0].pen, 5) << "the pen record changes the pen first, then ends the path";
  EXPECT_EQ(r.made[1].pen, 5);
}

TEST(PicardRecords, LevelRecordsCountLevelsAndSetTheWindow) {
  PicardState start;
  start.window_max[0] = 30;
  start.window_max[1] = 40;
  const Replay none = replay({record(3, 1, 1), record(2, 2, 2), record(3, -5, 2)}, start);
  EXPECT_EQ(none.made[0].level, -1);
  EXPECT_EQ(none.state.level, -1);
  EXPECT_EQ(none.state.window_min[0], -5.0f) << "moves lower the window";
  EXPECT_EQ(none.state.window_min[1], 0.0f);
  EXPECT_EQ(none.state.window_max[0], 30.0f) << "no level record: the window's top as before";

  const Replay levels = replay({record(1201, 100, 80), record(3, 1, 1), record(2, 2, 2), record(1201, 90, 120),
                                record(3, 0, 0), record(2, 1, 0), record(3, 0, 0)},
                               start);
  ASSERT_EQ(levels.made.size(), 2u);
  EXPECT_EQ(levels.made[0].level, 1) << "the path the second level's record does not end";
  EXPECT_EQ(levels.made[1].level, 1);
  EXPECT_EQ(levels.state.level, 1);
  EXPECT_EQ(levels.state.window_max[0], 100.0f);
  EXPECT_EQ(levels.state.window_max[1], 120.0f);
}

TEST(PicardRecords, AnAbortEndsTheReplayAndKeepsWhatWasMade) {
  const std::vector<std::string> records = {record(3, 0, 0), record(2, 1, 0), record(3, 5, 5), record(2, 6, 6),
                                            record(3, 9, 9)};
  std::size_t at = 0, asked = 0;
  std::vector<ImportedEntity> made;
  PicardState state;
  PicardHooks hooks;
  hooks.stop = [&] { return ++asked == 5; };
  read_picard_records(
      [&](std::string& line) {
        if (at >= records.size()) return units::END_OF_FILE;
        line = records[at++];
        return 0;
      },
      PicardSettings{}, state,
      [&](const ImportedEntity& e) {
        made.push_back(e);
        return 1;
      },
      ImportedEntity{}, hooks);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].type, 2);
  EXPECT_EQ(made[1].type, 8) << "the path under way when the abort came, as at the end of the file";
}

}  // namespace
