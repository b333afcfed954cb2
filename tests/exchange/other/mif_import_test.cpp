// The MIF text import read alone: text lines as notes with their origin,
// alignment, angle and size, point lists as connected strings of at most
// 508 points, escapes undone, and lines it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "exchange/other/mif/mif_text_import.h"

namespace {

constexpr float DEG = 0.017453292f;

std::string note_text(const ImportedEntity& e) {
  std::string s;
  for (int k = 0; k < e.ints[1]; ++k) s += static_cast<char>((e.ints[2 + k / 4] >> (8 * (k % 4))) & 0xFF);
  return s;
}

std::vector<ImportedEntity> read(const std::vector<std::string>& lines) { return mif_text_entities(lines, DEG); }

TEST(MifImport, ATextLineBecomesANoteAtItsOriginWithItsFirstTwentyCharacters) {
  const auto e = read({"<TextLine", "<TLOrigin 2.5 4.>", "<TLAlignment Right>", "<Angle 90>", "<FSize 25>",
                       "<String `abcdefghijklmnopqrstuvwxy'>", ">"});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, TYPE_NOTE);
  EXPECT_EQ(e[0].subtype, 0);
  ASSERT_EQ(e[0].ints.size(), 7u);
  EXPECT_EQ(e[0].ints[0], 2 << 10) << "right justified, font 0";
  EXPECT_EQ(note_text(e[0]), "abcdefghijklmnopqrst");
  const std::vector<float> reals = {2.5f, 7.0f, 0.25f, 0.0f, 90 * DEG, 1.1f, 1.0f, 1.5f, 0, 0, 0, 0, 0};
  EXPECT_EQ(e[0].reals, reals);
}

TEST(MifImport, EachTextLineStartsUnturnedAndLeftButKeepsTheSize) {
  const auto e = read({"<TextLine", "<TLOrigin 1. 1.>", "<TLAlignment Center>", "<Angle 270>", "<FSize 50>",
                       "<String `a'>", ">", "<TextLine", "<TLOrigin 1. 2.>", "<Angle 45>", "<String `b'>", ">"});
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].ints[0], 1 << 10);
  EXPECT_FLOAT_EQ(e[0].reals[4], 270 * DEG);
  EXPECT_EQ(e[1].ints[0], 0);
  EXPECT_FLOAT_EQ(e[1].reals[4], 0.0f) << "45 degrees is no angle of a text line";
  EXPECT_FLOAT_EQ(e[1].reals[2], 0.5f);
  EXPECT_FLOAT_EQ(e[1].reals[1], 9.0f);
}

TEST(MifImport, EscapesAreUndoneAndShortTextsKeepTheirCount) {
  const auto e = read({"<String `it\\qs \\Qq\\Q \\> \\\\ \\xe9 '>"});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(note_text(e[0]), "it's `q` > \\ \xe9");
  EXPECT_EQ(e[0].ints[1], 14);
  EXPECT_EQ(e[0].reals[2], 0.125f) << "the default size";
}

TEST(MifImport, PointListsBecomeStringsAndTheLastOneIsMadeToo) {
  const auto e = read({"<PolyLine", "<Point 1. 10.>", "<Point 3. 9.5>", ">", "<PolyLine", "<Point 0. 0.>",
                       "<Point 4. 11.>", "<Point 5. 11.>"});
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].type, TYPE_2D_STRING);
  EXPECT_EQ(e[0].subtype, 2);
  EXPECT_EQ(e[0].ints, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(e[0].reals, (std::vector<float>{1, 2, 0, 1, 1, 3, 1.5f, 1e11f, 1e11f, -1e11f, -1e11f}));
  EXPECT_EQ(e[1].ints, (std::vector<std::int32_t>{3}));
  EXPECT_EQ(e[1].reals, (std::vector<float>{1, 3, 0, 0, 11, 4, 0, 5, 0, 1e11f, 1e11f, -1e11f, -1e11f}));
}

TEST(MifImport, ALongPointListIsCutIntoConnectedStringsThatFitAnEntity) {
  std::vector<std::string> lines{"<PolyLine"};
  for (int k = 0; k < 1200; ++k) lines.push_back("<Point " + std::to_string(k) + ". 1.>");
  lines.push_back(">");
  const auto e = read(lines);
  // 508 points, then 508 from the 508th, then the 186 left from the 1015th.
  ASSERT_EQ(e.size(), 3u);
  const std::int32_t counts[3] = {508, 508, 186};
  const float first_x[3] = {0, 507, 1014};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(e[k].ints[0], counts[k]) << k;
    EXPECT_EQ(e[k].reals.size(), 3u + 2u * counts[k] + 4u) << k;
    EXPECT_LE(e[k].reals.size(), 1023u);
    EXPECT_FLOAT_EQ(e[k].reals[3], first_x[k]) << k;
  }
  EXPECT_FLOAT_EQ(e[2].reals[3 + 2 * 185], 1199.0f);
}

TEST(MifImport, UnreadableNumbersLeaveTheirValuesAndLonePointsMakeNothing) {
  const auto e = read({"<TLOrigin 3. 4.>", "<TLOrigin abc 2.>", "<FSize x>", "<String `n'>", "<Point 1. 2.>",
                       "<Point q 2.>", ">", "<Point 1e40 2.>", ">", std::string(150, 'x') + "<Point 1. 1.>"});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_FLOAT_EQ(e[0].reals[0], 3.0f);
  EXPECT_FLOAT_EQ(e[0].reals[1], 9.0f);
  EXPECT_FLOAT_EQ(e[0].reals[2], 0.125f);
}

}  // namespace
