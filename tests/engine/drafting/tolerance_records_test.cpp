// Tolerancing records: the frame of the worked example and the words that
// hold its answers, the datum reference's text and size, the slide onto an
// extension line, and the arrow end of a reference dimension.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/drafting/tolerance_records.h"
#include "engine/store/drafting_fonts.h"

namespace {

// Widths of a fixed pitch: 0.1 a character, so the expected sums are plain.
float pitch_width(std::string_view s) { return 0.1f * static_cast<float>(s.size()); }

std::string chars(const std::vector<std::int32_t>& ints, std::size_t first, std::size_t n) {
  std::string s(n, ' ');
  std::memcpy(s.data(), ints.data() + first, n);
  return s;
}

SymbolModals modals() {
  SymbolModals m;
  m.h = 0.25f;
  m.depth = 1.5f;
  m.gap = 0.05f;
  m.arrow_size = 0.125f;
  m.elbow = 0.15f;
  m.font = 0x105;  // font 261: bit 8 set
  m.arrow_style = 3;
  return m;
}

TEST(ToleranceRecords, TheFrameOfTheWorkedExampleHoldsItsAnswers) {
  FrameSettings s;
  s.characteristic = 10;
  s.diameter = true;
  s.tolerance = ".005";
  s.condition = 1;
  s.datums = {"A", "B", "C"};
  s.datum_conditions = {1, 0, 0};
  const float origin[2] = {2, 3};
  const SymbolRecord r = feature_control_frame_record(s, modals(), origin, pitch_width);
  ASSERT_EQ(r.ints.size(), 16u);
  ASSERT_EQ(r.reals.size(), 22u);
  const float h = 0.25f;
  struct IntCase {
    std::size_t word;
    std::int32_t value;
  } ints[] = {{0, 0}, {2, 5}, {6, 0x00000101}, {7, 1}, {10, 1}, {13, 1}};
  for (const auto& c : ints) EXPECT_EQ(r.ints[c.word], c.value) << "word " << c.word;
  // Frame word: font bits 0-7 (5), arrow style 3 in bits 10-14, Position
  // (10) in bits 22-25, font bit 8 in bit 26.
  EXPECT_EQ(r.ints[1], 5 | (3 << 10) | (10 << 22) | (1 << 26));
  EXPECT_EQ(static_cast<unsigned char>(chars(r.ints, 3, 1)[0]), 129u);
  EXPECT_EQ(chars(r.ints, 3, 5).substr(1), ".005");
  EXPECT_EQ(chars(r.ints, 8, 1), "A");
  EXPECT_EQ(chars(r.ints, 11, 1), "B");
  EXPECT_EQ(chars(r.ints, 14, 1), "C");
  struct RealCase {
    std::size_t word;
    float value;
  } reals[] = {{0, 2},        {1, 3},        {2, h},     {3, 1.5f},   {4, 0.5f + 6 * h}, {5, 0.1f + 3 * h},
               {6, 0.1f + h}, {7, 0.1f + h}, {8, 0.15f}, {14, 0.05f}, {15, 0.125f},      {17, 1},
               {18, 1},       {19, -1},      {20, -1},   {21, 0}};
  for (const auto& c : reals) EXPECT_FLOAT_EQ(r.reals[c.word], c.value) << "real " << c.word;
}

TEST(ToleranceRecords, TheFontsRenumberingLeavesAFramesCharacteristicAlone) {
  // Position (10) sets bit 23 of the frame word, where other drafting
  // entities keep font bit 8.
  const auto word = static_cast<std::uint32_t>(frame_word(5, 0, 10));
  EXPECT_EQ(font_number(word, 43, 2), 5);
  EXPECT_EQ((with_font_number(word, 43, 12, 2) >> 22) & 0xF, 10u);
  EXPECT_EQ(font_number(with_font_number(word, 43, 300, 2), 43, 2), 300);
  // A datum reference keeps font bit 8 in bit 23 as the others do.
  EXPECT_EQ(font_number(static_cast<std::uint32_t>(datum_word(0x105, 0)), 43, 1), 0x105);
}

TEST(ToleranceRecords, AnEmptyDatumEndsTheListAndTheLaterOnesStayZero) {
  FrameSettings s;
  s.tolerance = "0.1";
  s.datums = {"A", "", "C"};
  s.datum_conditions = {0, 2, 3};
  const float origin[2] = {0, 0};
  const SymbolRecord r = feature_control_frame_record(s, modals(), origin, pitch_width);
  EXPECT_EQ(r.ints[2], 3);
  EXPECT_EQ(r.ints[6], 0);
  EXPECT_EQ(r.ints[7], 1);
  EXPECT_EQ(r.ints[10], 0);
  EXPECT_EQ(r.ints[13], 0);
  EXPECT_FLOAT_EQ(r.reals[4], 0.3f + 4 * 0.25f);
  EXPECT_FLOAT_EQ(r.reals[6], 0.0f);
  EXPECT_FLOAT_EQ(r.reals[7], 0.0f);
}

TEST(ToleranceRecords, TheToleranceTextIsHeldToTwelveCharactersWithTheSign) {
  FrameSettings s;
  s.diameter = true;
  s.tolerance = "123456789012";
  EXPECT_EQ(tolerance_text(s).size(), 12u);
  s.diameter = false;
  EXPECT_EQ(tolerance_text(s), "123456789012");
}

TEST(ToleranceRecords, ADatumReferenceReadsBetweenDashes) {
  const struct {
    std::string letters;
    std::int32_t count, words;
  } cases[] = {{"A", 3, 4}, {"AB", 4, 4}, {"ABC", 5, 5}, {"ABCDEFGH", 10, 6}};
  const float origin[2] = {1, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    const SymbolRecord r = datum_reference_record(c.letters, modals(), origin, pitch_width);
    EXPECT_EQ(datum_int_words(c.count), c.words);
    ASSERT_EQ(r.ints.size(), static_cast<std::size_t>(c.words));
    EXPECT_EQ(r.ints[2], c.count);
    EXPECT_EQ(chars(r.ints, 3, static_cast<std::size_t>(c.count)), "-" + c.letters + "-");
    ASSERT_EQ(r.reals.size(), 19u);
    EXPECT_FLOAT_EQ(r.reals[4], 0.1f * static_cast<float>(c.count) + 0.25f);
    EXPECT_FLOAT_EQ(r.reals[17], 0.15f);
  }
  // Datum word: font bits 0-7, arrow style in 10-13, font bit 8 in bit 23.
  EXPECT_EQ(datum_word(0x105, 3), 5 | (3 << 10) | (1 << 23));
}

TEST(ToleranceDialogCodes, TheCommandReadsEachFieldOfTheDialogsCodes) {
  std::int32_t words[16] = {};
  std::memcpy(&words[2], "0.005", 5);
  words[5] = 1;
  std::memcpy(&words[6], "A", 1);
  words[8] = 2;
  std::memcpy(&words[9], "BC", 2);
  FrameSettings s;
  // Crosshair, Position, the diameter sign, 5 characters, MMC, A at LMC,
  // BC at RFS, leader from the start, Middle Left, the arc box.
  const std::int32_t code =
      1 + 10 * 8 + 128 + 5 * 256 + 1 * 4096 + 3 * 16384 + 2 * 65536 + 2 * 1048576 + 1 * 8388608 + 16777216;
  const DialogChoices c = decode_frame_dialog(code, words, s);
  EXPECT_EQ(c.origin, 1);
  EXPECT_EQ(s.characteristic, 10);
  EXPECT_TRUE(s.diameter);
  EXPECT_EQ(s.tolerance, "0.005");
  EXPECT_EQ(s.condition, 1);
  EXPECT_EQ(s.datums[0], "A");
  EXPECT_EQ(s.datums[1], "BC");
  EXPECT_EQ(s.datums[2], "");
  EXPECT_EQ(s.datum_conditions[0], 3);
  EXPECT_EQ(s.datum_conditions[1], 2);
  EXPECT_EQ(c.leader, 2);
  // Bit 24 is both the arc box and bit 1 of the location: the location
  // reads as 3 (Lower Left) once the box is checked.
  EXPECT_EQ(c.connection, 3);
  EXPECT_TRUE(c.arc_centre);
  // A datum length from a corrupt work area is held to its field.
  words[5] = 400;
  decode_frame_dialog(code, words, s);
  EXPECT_EQ(s.datums[0].size(), 8u);

  std::int32_t datum_words[8] = {};
  std::memcpy(&datum_words[4], "AB", 2);
  std::string letters;
  const DialogChoices d = decode_datum_dialog(3 + 24 + 512 + 1024, datum_words, letters);
  EXPECT_EQ(d.origin, 3);
  EXPECT_EQ(d.leader, 3);
  EXPECT_EQ(d.connection, 0);
  EXPECT_TRUE(d.arc_centre);
  EXPECT_EQ(letters, "AB");
}

TEST(ToleranceSlides, TheSymbolMeetsItsTargetAlongTheNearerAxis) {
  // A frame 4 wide, h 0.5, at (0, 0).
  const struct {
    const char* what;
    std::int32_t connection;
    float target[2];
    float x, y;
    bool sideways;
  } cases[] = {
      {"far right, middle right: up to the target's height", 2, {20, 3}, 0, 2.5f, false},
      {"far right, lower right", 4, {20, 3}, 0, 3, false},
      {"far right, upper left", 6, {20, 3}, 0, 2, false},
      {"far below, lower left: sideways", 3, {7, -20}, 7, 0, true},
      {"far below, lower right: its right end on the target", 4, {7, -20}, 3, 0, true},
      {"far above, upper right", 5, {-2, 30}, -6, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Slide s = slide_to_target(SLID_SIDEWAYS | (7 << 18), c.connection, 0, 0, 4, 0.5f, c.target);
    EXPECT_FLOAT_EQ(s.x, c.x);
    EXPECT_FLOAT_EQ(s.y, c.y);
    EXPECT_EQ((s.word & SLID_SIDEWAYS) != 0, c.sideways);
    EXPECT_EQ((s.word >> 18) & 7, c.connection);
  }
}

TEST(ToleranceArrows, ALeaderToACurveFindsItsCrossingByChords) {
  // A half circle of radius 2 about the origin, t from 0 to pi.
  const CurvePoint circle = [](float t) { return std::array<float, 2>{2 * std::cos(t), 2 * std::sin(t)}; };
  const float pi = 3.14159265f;
  const float a[2] = {0, 5}, b[2] = {0, 0};
  // The middle chord is crossed; the bisection closes on (0, 2) at pi / 2.
  const CurveAim hit = aim_at_curve(circle, 0, pi, a, b, 0.0508f);
  EXPECT_NEAR(hit.t, pi / 2, 0.0508f);
  EXPECT_NEAR(hit.p[0], 0.0f, 0.11f);
  EXPECT_NEAR(hit.p[1], 2.0f, 0.01f);
  // Of two chords crossed the one nearer the leader's start wins: from
  // (5, 0.5) the leader crosses the first chord before the third.
  const float a2[2] = {5, 0.5f}, b2[2] = {-5, 0.5f};
  const CurveAim near = aim_at_curve(circle, 0, pi, a2, b2, 0.001f);
  EXPECT_GT(near.p[0], 0.0f);
  EXPECT_LT(near.t, pi / 3);
  // No chord crossed: the point at the middle parameter.
  const float a3[2] = {5, 5}, b3[2] = {6, 5};
  const CurveAim miss = aim_at_curve(circle, 0, pi / 2, a3, b3, 0.002f);
  EXPECT_FLOAT_EQ(miss.t, pi / 4);
  EXPECT_NEAR(miss.p[0], std::sqrt(2.0f), 1e-5f);
  // A tolerance of 0 still ends.
  EXPECT_NEAR(aim_at_curve(circle, 0, pi, a, b, 0.0f).p[1], 2.0f, 1e-4f);
}

TEST(ToleranceArrows, TheNearerArrowEndOfAReferenceDimension) {
  // Horizontal dimension from (0, 0) to (10, 0), its line at y 2: the ends
  // are the points plus 2 along (0, 1).
  std::vector<float> r(41, 0.0f);
  r[0] = 5, r[1] = 2, r[3] = 10, r[4] = 0, r[5] = 0, r[6] = 0, r[7] = 2, r[8] = 2, r[9] = 0, r[10] = 1;
  const ArrowEnds e = dimension_arrow_ends(1, r);
  EXPECT_FLOAT_EQ(e.ends[0][0], 10);
  EXPECT_FLOAT_EQ(e.ends[0][1], 2);
  EXPECT_FLOAT_EQ(e.ends[1][0], 0);
  EXPECT_FLOAT_EQ(e.ends[1][1], 2);
  const float near_second[2] = {1, 3}, middle[2] = {5, 2};
  EXPECT_EQ(nearer_end(e, near_second), 1);
  EXPECT_EQ(nearer_end(e, middle), 0);
  // The dimension line at y 5 between a first point below it (y 3) and a
  // second above it (y 6): the first end goes up, the second down.
  std::vector<float> across = r;
  across[1] = 5, across[4] = 3, across[6] = 6;
  const ArrowEnds t = dimension_arrow_ends(1, across);
  EXPECT_FLOAT_EQ(t.ends[0][1], 3 + 2);
  EXPECT_FLOAT_EQ(t.ends[1][1], 6 - 2);
}

}  // namespace
