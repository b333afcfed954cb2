// Notes, labels, balloons, centerlines and arrows on curves: the keyed lines
// of a note, the stored words of each builder, the arrow point of a leader,
// the strokes of a centerline and the points of an arrowhead.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_routines.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/annotation_prompting.h"
#include "engine/drafting/arrow_on_curve.h"
#include "engine/drafting/centerline.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/note_prompting.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "tests/engine/display/display_fixture.h"

namespace {

constexpr char SEP = 127;

std::string chars_of(const std::int32_t* words, std::size_t n) {
  std::string s(n, '\0');
  std::memcpy(s.data(), words, n);
  return s;
}

// ---- The keyed lines of a note ----

TEST(NoteLines, LinesAreJoinedBySeparatorsAndTheLastOneIsDropped) {
  std::vector<std::int32_t> words(509, 0);
  NoteLines note{words};
  EXPECT_TRUE(note.add("AB", NOTE_WORD_LIMIT));
  EXPECT_TRUE(note.add("C", NOTE_WORD_LIMIT));
  EXPECT_FALSE(note.add("", NOTE_WORD_LIMIT));  // an empty line ends the key-in
  EXPECT_EQ(note.lines, 2);
  EXPECT_EQ(note.stored_count(), 4);
  EXPECT_EQ(chars_of(words.data(), 4), std::string("AB") + SEP + "C");
}

TEST(NoteLines, AnEmptyFirstLineLeavesNothing) {
  std::vector<std::int32_t> words(509, 0);
  NoteLines note{words};
  EXPECT_FALSE(note.add("", NOTE_WORD_LIMIT));
  EXPECT_EQ(note.stored_count(), 0);
}

TEST(NoteLines, TheKeyInStopsAtTheWordLimitKeepingTheLinesKeyed) {
  struct Case {
    std::int32_t limit;
    std::int32_t most_words;  // text words at most
  };
  for (const Case c : {Case{NOTE_WORD_LIMIT, 509}, Case{518, 508}}) {
    SCOPED_TRACE(c.limit);
    std::vector<std::int32_t> words(509, 0);
    NoteLines note{words};
    const std::string line(288, 'x');
    std::int32_t added = 0;
    while (note.room(c.limit) > 0 && added < 100) added += note.add(line, c.limit) ? 1 : 0;
    // 2,036 characters fill 509 words: seven whole lines of 288 and their
    // separators (2,023), then a line of 12 cut to the room that is left.
    EXPECT_EQ(note.room(c.limit), 0);
    EXPECT_LE((note.count + 3) / 4, c.most_words);
    EXPECT_GE((note.count + 3) / 4, c.most_words - 1);
    EXPECT_EQ(chars_of(words.data(), 289), line + SEP);  // the first line is kept whole
    EXPECT_FALSE(note.add("more", c.limit));
  }
}

TEST(NoteLines, EchoesGoDownTheScreenOrAcrossTheTextDirection) {
  const std::int32_t origin[2] = {100, 200};
  std::int32_t at[2];
  note_echo_position(origin, 2, 15, false, 1.0f, at);
  EXPECT_EQ(at[0], 100);
  EXPECT_EQ(at[1], 170);
  // At 90 degrees the lines step to the right (sin 90, -cos 90).
  note_echo_position(origin, 2, 15, true, 1.5707964f, at);
  EXPECT_EQ(at[0], 130);
  EXPECT_EQ(at[1], 200);
}

// The lines keyed so far, drawn while the next one is typed: "AB" and "C"
// at the origin (2, 3), characters 1 high, the pitch 1.5 heights.
class KeyedLinesEcho : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    cmdsta_ = CMDSTA, sysmod_ = SYSMOD;
    CMDSTA.char_size = 1.0f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_angle = 0.0f;
    CMDSTA.font_index = 0;
    SYSMOD.text_justification = 0;
    CONREAL.real_params[0] = 2, CONREAL.real_params[1] = 3, CONREAL.real_params[2] = 0;
  }
  void TearDown() override {
    CMDSTA = cmdsta_, SYSMOD = sysmod_;
    DisplayFixture::TearDown();
  }
  // Whether any point drawn lies in the box x0..x1, y0..y1.
  bool drawn_in(float x0, float y0, float x1, float y1) const {
    for (const auto& s : recorder.strokes())
      for (const auto& p : s)
        if (p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1) return true;
    return false;
  }
  CmdstaBlock cmdsta_{};
  SysmodBlock sysmod_{};
};

TEST_F(KeyedLinesEcho, TheLinesKeyedSoFarAreDrawnAtTheOriginOneUnderTheOther) {
  std::vector<std::int32_t> words(509, 0);
  NoteLines note{words};
  ASSERT_TRUE(note.add("AB", NOTE_WORD_LIMIT));
  ASSERT_TRUE(note.add("C", NOTE_WORD_LIMIT));
  ENTHDR.entity_type = 34;  // the picked entity of a label stays in the header
  SYSMOD.highlight_mode = 0;
  echo_keyed_lines(note.words, note.stored_count());
  // "AB" on the first line, right of the origin and up to one height above
  // it; "C" one pitch (1.5) lower; nothing left of the origin. (At this
  // view's scale either line may be shown as its dashed baseline.)
  EXPECT_TRUE(drawn_in(2.0f, 3.0f, 4.5f, 4.0f + 1e-4f));
  EXPECT_TRUE(drawn_in(2.0f, 1.5f - 1e-4f, 3.2f, 2.5f + 1e-4f));
  EXPECT_FALSE(drawn_in(-10.0f, -10.0f, 1.9f, 10.0f));
  // Two lines only: nothing between them, nothing below the second.
  EXPECT_FALSE(drawn_in(-10.0f, 2.6f, 10.0f, 2.9f));
  EXPECT_FALSE(drawn_in(-10.0f, -10.0f, 10.0f, 1.4f));
  EXPECT_EQ(ENTHDR.entity_type, 34);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
  // Before the first line nothing has been keyed, and nothing is drawn.
  recorder.calls.clear();
  echo_keyed_lines(note.words, 0);
  EXPECT_TRUE(recorder.strokes().empty());
}

// ---- The builders ----

class Builders : public ::testing::Test {
 protected:
  void SetUp() override {
    cmdsta_ = CMDSTA, sysmod_ = SYSMOD, attmod_ = ATTMOD, icntl_ = ICNTL, conwrk_ = CONWRK, conreal_ = CONREAL;
    CMDSTA.char_size = 0.25f;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.arrow_size = 0.2f;
    CMDSTA.deg_to_rad = 0.017453292f;
    CMDSTA.text_font = 0;
    CMDSTA.balloon_radius = 0.3f;
    SYSMOD.arrow_type = 3;
    SYSMOD.text_justification = 0;
    SYSMOD.leader_stem_length = 0.5f;
    ATTMOD.label_row_alignment = 0;
    ATTMOD.label_stem_omitted = 0;
    ATTMOD.label_text_position = 0;
    ICNTL.leader_to_arc_center = 0;
    ENTHDR.entity_type = 2;
  }
  void TearDown() override {
    CMDSTA = cmdsta_, SYSMOD = sysmod_, ATTMOD = attmod_, ICNTL = icntl_, CONWRK = conwrk_, CONREAL = conreal_;
  }
  // The keyed text as the prompting leaves it: count in integer word 2,
  // characters from word 3.
  static void key(const std::string& text) {
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    CONWRK.int_params[1] = static_cast<std::int32_t>(text.size());
    std::memcpy(CONWRK.int_params + 2, text.data(), text.size());
  }
  CmdstaBlock cmdsta_{};
  SysmodBlock sysmod_{};
  AttmodBlock attmod_{};
  IcntlBlock icntl_{};
  ConwrkBlock conwrk_{};
  ConrealBlock conreal_{};
};

TEST_F(Builders, ANoteStoresItsTextCountAngleInRadiansAndDepth) {
  struct Case {
    std::string text;
    std::int32_t ints;
  };
  for (const Case& c : {Case{"ABCD", 3}, Case{"ABCDE", 4}, Case{"", 2}}) {
    SCOPED_TRACE(c.text);
    key(c.text);
    CONREAL.real_params[0] = 2, CONREAL.real_params[1] = 3, CONREAL.real_params[2] = 0.5f;  // origin, depth
    CONREAL.real_params[9] = 90.0f;
    build_general_note_header();
    EXPECT_EQ(CONWRK.entity_type, 37);
    EXPECT_EQ(CONWRK.subtype, 1);
    EXPECT_EQ(CONWRK.int_count, c.ints);
    EXPECT_EQ(CONWRK.real_count, 13);
    EXPECT_EQ(CONWRK.int_params[1], static_cast<std::int32_t>(c.text.size()));
    EXPECT_EQ(chars_of(CONWRK.int_params + 2, c.text.size()), c.text);
    const float* r = CONREAL.real_params;
    EXPECT_FLOAT_EQ(r[0], 2.0f);
    EXPECT_FLOAT_EQ(r[1], 3.0f);
    EXPECT_FLOAT_EQ(r[2], 0.25f);  // the character size
    EXPECT_FLOAT_EQ(r[3], 0.5f);  // the depth, one word on
    EXPECT_FLOAT_EQ(r[4], 90.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(r[5], 1.1f);
    EXPECT_FLOAT_EQ(r[7], 1.5f);
    for (int k = 8; k < 13; ++k) EXPECT_EQ(r[k], 0.0f) << k;
  }
}

TEST_F(Builders, TheFormatWordMovesFontBitEightAndCarriesTheJustification) {
  key("A");
  CMDSTA.text_font = 0x100 | 0x200 | 5;
  SYSMOD.text_justification = 2;
  build_general_note_header();
  EXPECT_EQ(CONWRK.int_params[0], 0x800000 | 0x200 | 5 | (2 << 10));
  // Labels and balloons keep the arrow type in bits 10-13.
  key("A");
  build_general_label();
  EXPECT_EQ(CONWRK.int_params[1], 0x800000 | 0x200 | 5 | (3 << 10));
}

TEST_F(Builders, TheRecreationTwinsKeepTheWholeFontWordAndLeadToNoArcCentre) {
  struct Case {
    const char* what;
    void (*build)();
    std::int32_t format;  // integer word 1
    std::int32_t flags;  // label flags (integer word 0) or 0 for a balloon
  };
  CMDSTA.text_font = 0x100 | 5;
  ICNTL.leader_to_arc_center = 1;
  CONWRK.leader_mode = 1;
  ENTHDR.entity_type = 3;  // an arc left in the header
  const Case cases[] = {
      {"label", build_general_label, 0x800000 | 5 | (3 << 10), 2 | 4},
      {"recreated label", regen_general_label, 0x100 | 5 | (3 << 10), 2},
      {"balloon", build_balloon, 0x800000 | 5 | (3 << 10) | 0x400000, 0},
      {"recreated balloon", regen_balloon, 0x100 | 5 | (3 << 10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    key("AB");
    c.build();
    EXPECT_EQ(CONWRK.int_params[1], c.format);
    if (c.flags != 0) {
      EXPECT_EQ(CONWRK.int_params[0], c.flags);
    }
    EXPECT_EQ(CONWRK.int_params[2], 2);
    EXPECT_EQ(chars_of(CONWRK.int_params + 3, 2), "AB");
  }
}

TEST_F(Builders, ALabelHasThreeWordsBeforeItsTextAndTheFlagsItsModalsGive) {
  key("HELLO");
  CONWRK.labelled_entity = 77;
  CONWRK.text_side = 1;
  ATTMOD.label_row_alignment = 2;
  ATTMOD.label_text_position = 1;
  CONREAL.real_params[LEADER_POINT] = 4, CONREAL.real_params[LEADER_POINT + 1] = 5;
  CONREAL.real_params[LABEL_LEADER_PARAM] = 0.25f;
  CONREAL.real_params[10] = 0.5f;  // radians already
  ICNTL.leader_to_arc_center = 1;  // a line never takes it
  build_general_label();
  EXPECT_EQ(CONWRK.entity_type, 34);
  EXPECT_EQ(CONWRK.int_count, 5);
  EXPECT_EQ(CONWRK.real_count, 27);
  EXPECT_EQ(CONWRK.int_params[0], 1 | 2 | (2 << 4) | (1 << 8));
  EXPECT_EQ(CONWRK.int_params[2], 5);
  EXPECT_EQ(chars_of(CONWRK.int_params + 3, 5), "HELLO");
  const float* r = CONREAL.real_params;
  EXPECT_FLOAT_EQ(r[3], 4.0f);
  EXPECT_FLOAT_EQ(r[4], 5.0f);
  EXPECT_FLOAT_EQ(r[10], 0.5f);
  EXPECT_FLOAT_EQ(r[20], 77.0f);
  EXPECT_FLOAT_EQ(r[21], 0.25f);
  EXPECT_EQ((std::vector<float>{r[16], r[17], r[18], r[19]}), (std::vector<float>{1, 1, -1, -1}));
  // On an arc the arc-centre flag is set.
  key("HELLO");
  ENTHDR.entity_type = 3;
  build_general_label();
  EXPECT_EQ(CONWRK.int_params[0] & 4, 4);
}

TEST_F(Builders, OmitStemGivesAStemEndAtItsStartInEveryTextPosition) {
  ATTMOD.label_stem_omitted = 1;
  for (std::int32_t position : {0, 1, 2}) {
    for (std::int32_t side : {0, 1}) {
      SCOPED_TRACE(position * 10 + side);
      key("AB");
      ATTMOD.label_text_position = position;
      CONWRK.text_side = side;
      CONREAL.real_params[0] = 1, CONREAL.real_params[1] = 1;
      CONREAL.real_params[10] = 30.0f * 0.017453292f;
      build_general_label();
      const float* r = CONREAL.real_params;
      EXPECT_FLOAT_EQ(r[7], r[5]);
      EXPECT_FLOAT_EQ(r[8], r[6]);
      EXPECT_EQ(CONWRK.int_params[0] & 0x80, 0x80);
    }
  }
}

TEST_F(Builders, AStemAboveOrBelowTheTextIsAxisParallelWhateverTheAngle) {
  for (std::int32_t position : {1, 2}) {
    SCOPED_TRACE(position);
    key("AB");
    ATTMOD.label_text_position = position;
    CONWRK.text_side = 0;
    CONREAL.real_params[0] = 1, CONREAL.real_params[1] = 1;
    CONREAL.real_params[10] = 30.0f * 0.017453292f;
    build_general_label();
    const float* r = CONREAL.real_params;
    EXPECT_FLOAT_EQ(r[6], r[8]);
    // From the start of the text: from g before the text to its far end.
    EXPECT_LT(r[5], 1.0f);
    EXPECT_GT(r[7], 1.0f);
    EXPECT_FLOAT_EQ(r[10], 30.0f * 0.017453292f);
  }
}

TEST_F(Builders, ABalloonOfThreeCharactersHasFourWordsAndItsArcFlagOnlyOnArcs) {
  struct Case {
    std::int32_t picked_type;
    std::int32_t centre_flag;
    bool bit_22;
  };
  for (const Case c : {Case{3, 1, true}, Case{2, 1, false}, Case{3, 0, false}}) {
    SCOPED_TRACE(c.picked_type * 10 + c.centre_flag);
    key("12A");
    ENTHDR.entity_type = c.picked_type;
    CONWRK.leader_mode = c.centre_flag;
    CONWRK.labelled_entity = 9;
    CONREAL.real_params[0] = 2, CONREAL.real_params[1] = 2, CONREAL.real_params[49] = 0.75f;
    build_balloon();
    EXPECT_EQ(CONWRK.entity_type, 41);
    EXPECT_EQ(CONWRK.int_count, 4);
    EXPECT_EQ(CONWRK.real_count, 20);
    EXPECT_EQ(CONWRK.int_params[0], 9);
    EXPECT_EQ((CONWRK.int_params[1] & 0x400000) != 0, c.bit_22);
    EXPECT_EQ(CONWRK.int_params[2], 3);
    EXPECT_EQ(chars_of(CONWRK.int_params + 3, 3), "12A");
    EXPECT_FLOAT_EQ(CONREAL.real_params[7], 0.3f);
    EXPECT_FLOAT_EQ(CONREAL.real_params[8], 0.75f);
  }
}

// ---- The arrow point of a leader ----

TEST(ArrowPoint, ALineGivesTheCrossingItsMidpointOrTheAimPoint) {
  const float p0[2] = {0, 0}, p1[2] = {10, 0};
  struct Case {
    float a[2], b[2];
    float p[2];
  };
  const Case cases[] = {
      {{5, 5}, {5, 4}, {5, 0}},  // the leader crosses the line
      {{20, 5}, {20, 4}, {5, 0}},  // only the line's extension: its midpoint
      {{0, 5}, {3, 5}, {3, 5}},  // parallel: the aim point
  };
  for (const Case& c : cases) {
    float p[2];
    line_arrow_point(c.a, c.b, p0, p1, p);
    EXPECT_NEAR(p[0], c.p[0], 1e-5f);
    EXPECT_NEAR(p[1], c.p[1], 1e-5f);
  }
}

TEST(ArrowPoint, ACurveIsHalvedUntilTheToleranceAndGivesTheNearestCrossing) {
  // The upper half of the unit circle, t in radians; a vertical leader from
  // above at x = 0.6 meets it at t = acos 0.6.
  int evaluations = 0;
  const auto at = [&](float t, float(&q)[2]) {
    ++evaluations;
    q[0] = std::cos(t), q[1] = std::sin(t);
  };
  const float a[2] = {0.6f, 3}, b[2] = {0.6f, 2};
  for (const float tolerance : {0.002f, 0.0508f}) {
    SCOPED_TRACE(tolerance);
    float p[2], t = 0;
    curve_arrow_point(a, b, 0.0f, 3.1415927f, at, tolerance, p, t);
    EXPECT_NEAR(t, std::acos(0.6f), tolerance + 1e-4f);
    EXPECT_NEAR(p[0], std::cos(t), 1e-5f);
  }
  // No chord crossed: the point at the middle of the range.
  const float a2[2] = {5, 3}, b2[2] = {5, 2};
  float p[2], t = 0;
  curve_arrow_point(a2, b2, 0.0f, 3.1415927f, at, 0.002f, p, t);
  EXPECT_FLOAT_EQ(t, 3.1415927f / 2.0f);
  // A tolerance of 0 still ends.
  evaluations = 0;
  curve_arrow_point(a, b, 0.0f, 3.1415927f, at, 0.0f, p, t);
  EXPECT_LT(evaluations, 500);
}

// ---- Centerlines ----

TEST(CenterlineStrokes, TwoDashedLinesAcrossTheCentreAtAngleZero) {
  // Centre (5, 5), radius 2, extension 0.5, centre dash 0.2, gaps 0.1.
  const std::vector<CenterlinePoint> want = {
      {2.5f, 5, false}, {4.8f, 5, true}, {4.9f, 5, false}, {5.1f, 5, true}, {5.2f, 5, false}, {7.5f, 5, true},
      {5, 2.5f, false}, {5, 4.8f, true}, {5, 4.9f, false}, {5, 5.1f, true}, {5, 5.2f, false}, {5, 7.5f, true},
  };
  const std::vector<CenterlinePoint> got = centerline_strokes(5, 5, 2, 0.5f, 0.2f, 0.1f, 0.0f, false);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(got[k].x, want[k].x, 1e-5f);
    EXPECT_NEAR(got[k].y, want[k].y, 1e-5f);
    EXPECT_EQ(got[k].draw, want[k].draw);
  }
}

TEST(CenterlineStrokes, CollectingExtentsGivesTwoStrokesAndSmallCirclesHoldTheGaps) {
  const std::vector<CenterlinePoint> extents = centerline_strokes(0, 0, 1, 0.5f, 0.2f, 0.1f, 0.0f, true);
  EXPECT_EQ(extents,
            (std::vector<CenterlinePoint>{{-1.5f, 0, false}, {1.5f, 0, true}, {0, -1.5f, false}, {0, 1.5f, true}}));
  // A radius of 0.05 holds the gap ends and the dash to the circle.
  const std::vector<CenterlinePoint> small = centerline_strokes(0, 0, 0.05f, 0.5f, 0.2f, 0.1f, 0.0f, false);
  ASSERT_EQ(small.size(), 12u);
  for (const CenterlinePoint& p : {small[1], small[2], small[3], small[4]}) EXPECT_NEAR(std::fabs(p.x), 0.05f, 1e-6f);
}

class CenterlineDrawing : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // A centre dash of 0.2 and gaps of 0.1 in model units at the view's scale.
    SYSMOD.dash_lengths[0] = 0.2f * display_scale();
    SYSMOD.dash_lengths[2] = 0.1f * display_scale();
    CMDSTA.units_scale = 1.0f;
    CMDSTA.witness_extension = 0.5f;
  }
  std::int32_t centerline() {
    const std::int32_t circle = arc(0.0f, 6.2831855f, 5, 5, 2);
    return create(38, {1, circle}, {0, 5, 5, 2, 0, 0}, 1);
  }
};

TEST_F(CenterlineDrawing, TheStoredCentreIsDrawnThroughThePipelineAndNotAtScaleZero) {
  const std::int32_t id = centerline();
  load(id);
  std::int32_t resident = 1;
  std::int32_t drawn = id;
  draw_drafting_entity_device(drawn, resident);
  const auto strokes = recorder.strokes();
  ASSERT_EQ(strokes.size(), 6u);
  EXPECT_NEAR(strokes[0].front()[0], 2.5f, 1e-5f);
  EXPECT_NEAR(strokes[0].back()[0], 4.8f, 1e-5f);
  EXPECT_NEAR(strokes[5].back()[1], 7.5f, 1e-5f);
  // A metric drawing: the pattern 25.4 times longer in model units.
  recorder.calls.clear();
  CMDSTA.units_scale = 25.4f;
  load(id);
  draw_drafting_entity_device(drawn, resident);
  ASSERT_FALSE(recorder.strokes().empty());
  EXPECT_NEAR(recorder.strokes()[0].back()[0], 5.0f - 2.0f, 1e-4f);  // the gap end held to the circle
  // A view scale of 0 draws nothing.
  recorder.calls.clear();
  VIEWST.screen_scale = 0.0f;
  load(id);
  draw_drafting_entity_device(drawn, resident);
  EXPECT_TRUE(recorder.calls.empty());
}

// ---- Arrowheads ----

TEST(ArrowHead, TheBarbsLieOnTheCurvesSideOfTheTip) {
  // A tangent along +x, arrow length 0.6 (barbs 0.1 off the axis).
  const float tip[2] = {1, 2}, u[2] = {1, 0};
  struct Case {
    float v;
    std::array<float, 8> points;
  };
  const Case cases[] = {
      {1.0f, {1, 2, 1.6f, 1.9f, 1.6f, 2.1f, 1, 2}},  // at the start: along the curve
      {-1.0f, {1, 2, 0.4f, 2.1f, 0.4f, 1.9f, 1, 2}},  // at the end: back along it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    const std::array<float, 8> got = arrow_head_points(tip, u, 0.6f, c.v);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_NEAR(got[k], c.points[k], 1e-6f) << k;
  }
}

}  // namespace
