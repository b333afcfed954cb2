// Tolerancing strokes: the characteristic symbols' line work code by code,
// the attachment points, the frame's box, compartments and modifiers, the
// datum reference's box, each leader mode, and the caps on stored counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/display/stroke_routines.h"
#include "engine/display/tolerance_frame_strokes.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "tests/engine/display/display_fixture.h"

namespace {

using Stroke = std::vector<std::array<float, 3>>;

// The polylines of a symbol, with each arc as (centre, radius) and each fill
// counted.
struct SymbolSummary {
  std::vector<std::vector<Point2>> lines;
  std::vector<std::array<float, 3>> arcs;  // cx, cy, r
  int fills = 0;
};
SymbolSummary summary(std::int32_t code) {
  SymbolSummary s;
  for (const SymbolPiece& p : tolerance_symbol_pieces(code)) {
    if (p.kind == SymbolPiece::POLYLINE) s.lines.push_back(p.points);
    if (p.kind == SymbolPiece::ARC) s.arcs.push_back({p.centre[0], p.centre[1], p.radius});
    if (p.kind == SymbolPiece::FILL) ++s.fills;
  }
  return s;
}

TEST(ToleranceSymbols, EachCodeDrawsItsLineWork) {
  struct Case {
    std::int32_t code;
    std::size_t lines;
    std::vector<std::array<float, 3>> arcs;
    int fills;
    Point2 first;  // the first polyline's first point (or the first arc's centre)
    Point2 last;  // the first polyline's last point
  };
  const float t = 0.288675f;  // 0.57735 x 0.5
  const float f9 = 0.4330125f;  // 0.57735 x 0.75
  const Case cases[] = {
      {1, 1, {}, 0, {0.5f, 1}, {2.5f, 1}},
      {0, 1, {}, 0, {0.5f, 1}, {2.5f, 1}},
      {14, 1, {}, 0, {0.5f, 1}, {2.5f, 1}},
      {2, 1, {}, 0, {0.75f - t, 0.5f}, {0.75f - t, 0.5f}},
      {3, 0, {{1.5f, 1, 0.75f}}, 0, {1.5f, 1}, {1.5f, 1}},
      {4, 2, {{1.5f, 1, 0.5f}}, 0, {1 - 0.43301f - 0.07735f, 0.25f}, {1 + 0.43301f - 0.07735f, 1.75f}},
      {5, 0, {{1.5f, 0.5f, 1}}, 0, {1.5f, 0.5f}, {1.5f, 0.5f}},
      {6, 1, {{1.5f, 0.5f, 1}}, 0, {0.5f, 0.5f}, {2.5f, 0.5f}},
      {7, 1, {}, 0, {2.25f, 0.5f}, {2.25f, 0.5f + 0.8660252f}},
      {8, 2, {}, 0, {0.5f, 0.25f}, {2.5f, 0.25f}},
      {9, 2, {}, 0, {1.2f - f9, 0.25f}, {1.2f + f9, 1.75f}},
      {10, 2, {{1.5f, 1, 0.5f}}, 0, {0.75f, 1}, {2.25f, 1}},
      {11, 0, {{1.5f, 1, 0.5f}, {1.5f, 1, 0.75f}}, 0, {1.5f, 1}, {1.5f, 1}},
      {12, 2, {}, 1, {0.75f, 0.25f}, {0.75f + 0.93431f, 0.25f + 0.93431f}},
      {13, 4, {}, 2, {0.2f, 0.25f}, {0.2f + 0.93431f, 0.25f + 0.93431f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const SymbolSummary s = summary(c.code);
    EXPECT_EQ(s.lines.size(), c.lines);
    EXPECT_EQ(s.fills, c.fills);
    ASSERT_EQ(s.arcs.size(), c.arcs.size());
    for (std::size_t k = 0; k < c.arcs.size(); ++k)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(s.arcs[k][j], c.arcs[k][j], 1e-5f);
    if (c.lines == 0) continue;
    EXPECT_NEAR(s.lines[0].front()[0], c.first[0], 1e-5f);
    EXPECT_NEAR(s.lines[0].front()[1], c.first[1], 1e-5f);
    EXPECT_NEAR(s.lines[0].back()[0], c.last[0], 1e-5f);
    EXPECT_NEAR(s.lines[0].back()[1], c.last[1], 1e-5f);
  }
}

TEST(ToleranceSymbols, RunoutHeadsAndTheTotalRunoutBase) {
  const auto pieces = tolerance_symbol_pieces(12);
  // The head's outline: K1 = S + (-0.21213, 0.21213), the tip, K2, back to K1.
  const float sx = 0.75f + 0.93431f, sy = 0.25f + 0.93431f;
  ASSERT_EQ(pieces[1].points.size(), 4u);
  EXPECT_NEAR(pieces[1].points[0][0], sx - 0.21213f, 1e-5f);
  EXPECT_NEAR(pieces[1].points[1][0], sx - 0.21213f + 0.77782f, 1e-5f);
  EXPECT_NEAR(pieces[1].points[1][1], sy + 0.21213f + 0.35356f, 1e-5f);
  EXPECT_NEAR(pieces[1].points[2][1], sy + 0.21213f + 0.35356f - 0.77782f, 1e-5f);
  EXPECT_EQ(pieces[1].points[3], pieces[1].points[0]);
  ASSERT_EQ(pieces[2].kind, SymbolPiece::FILL);
  ASSERT_EQ(pieces[2].points.size(), 3u);
  // Total Runout: the second shaft runs along a base of 1.1 from (0.2, 0.25).
  const auto total = tolerance_symbol_pieces(13);
  const auto& shaft = total[3].points;
  ASSERT_EQ(shaft.size(), 3u);
  EXPECT_NEAR(shaft[1][0] - shaft[0][0], 1.1f, 1e-5f);
  EXPECT_FLOAT_EQ(shaft[0][1], shaft[1][1]);
}

TEST(ToleranceAttachment, EachLocationHasItsPoint) {
  const struct {
    std::int32_t location;
    Point2 at;
  } cases[] = {{1, {1, 2.5f}}, {2, {5, 2.5f}}, {3, {1, 2}},    {4, {5, 2}},
               {5, {5, 3}},    {6, {1, 3}},    {0, {1, 2.5f}}, {7, {1, 2.5f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    EXPECT_EQ(tolerance_attachment_point(c.location, 1, 2, 4, 0.5f), c.at);
  }
}

TEST(ToleranceCounts, StoredCountsAreHeldToTheirFields) {
  EXPECT_EQ(tolerance_text_cap(5, 12), 5);
  EXPECT_EQ(tolerance_text_cap(40, 12), 12);
  EXPECT_EQ(tolerance_text_cap(-3, 8), 0);
  EXPECT_EQ(tolerance_text_cap(9, 8), 8);
}

std::vector<std::int32_t> words_of(const std::string& s, std::size_t n) {
  std::vector<std::int32_t> w(n, 0x20202020);
  std::memcpy(w.data(), s.data(), std::min(s.size(), n * 4));
  return w;
}

class ToleranceStrokes : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    saved_ = CMDSTA;
    CMDSTA.char_ratios[0] = 1.1f, CMDSTA.char_ratios[1] = 1.0f, CMDSTA.char_ratios[2] = 1.5f;
    CMDSTA.text_dim_gap = 0.1f;
    CMDSTA.witness_gap = 0.0625f;
    CMDSTA.arrow_size = 0.125f;
  }
  void TearDown() override {
    CMDSTA = saved_;
    DisplayFixture::TearDown();
  }
  // A frame at (1, 2), h 0.5: symbol code, tolerance text, modifiers and
  // datum letters; widths 3 (tolerance) and 1 each for the datums given.
  std::int32_t frame(std::int32_t code, std::int32_t leader, std::int32_t location, std::int32_t modifiers,
                     const std::array<std::string, 3>& datums, std::int32_t tolerance_count = 4, Point2 tip = {10, 0}) {
    std::vector<std::int32_t> ints(16, 0);
    ints[1] = (code << 22) | (leader << 15) | (location << 18);
    ints[2] = tolerance_count;
    const auto tol = words_of(".005", 3);
    std::copy(tol.begin(), tol.end(), ints.begin() + 3);
    ints[6] = modifiers;
    for (int i = 0; i < 3; ++i) {
      ints[7 + 3 * i] = static_cast<std::int32_t>(datums[i].size());
      const auto w = words_of(datums[i], 2);
      std::copy(w.begin(), w.end(), ints.begin() + 8 + 3 * i);
    }
    std::vector<float> r(22, 0.0f);
    r[0] = 1, r[1] = 2, r[2] = 0.5f, r[4] = 3;
    for (int i = 0; i < 3; ++i) r[5 + i] = datums[i].empty() ? 0.0f : 1.0f;
    r[8] = 0.15f, r[9] = tip[0], r[10] = tip[1];
    r[11] = 1.1f, r[12] = 1, r[13] = 1.5f, r[14] = 0.1f, r[15] = 0.125f;
    r[17] = 1, r[18] = 1, r[19] = -1, r[20] = -1;
    return make_curve({43, 2, 0, ints, r});
  }
  std::vector<Stroke> draw(std::int32_t id) {
    recorder.calls.clear();
    load(id);
    std::int32_t e = id;
    draw_tolerance_frame(e);
    return recorder.strokes();
  }
  // Vertical strokes of height 2h = 1 from y 2 to 3 at x (dividers and box sides).
  static std::vector<float> verticals(const std::vector<Stroke>& strokes) {
    std::vector<float> xs;
    for (const Stroke& s : strokes)
      if (s.size() == 2 && std::fabs(s[0][0] - s[1][0]) < 1e-6f && std::fabs(s[0][1] - 2) < 1e-6f &&
          std::fabs(s[1][1] - 3) < 1e-6f)
        xs.push_back(s[0][0]);
    return xs;
  }
  CmdstaBlock saved_{};
};

TEST_F(ToleranceStrokes, TheFrameIsItsBoxThenTheSymbolDividerThenOneDividerPerDatum) {
  const auto strokes = draw(frame(1, 0, 0, 0, {"A", "B", "C"}));
  ASSERT_FALSE(strokes.empty());
  // The closed box 1..7 by 2..3.
  const Stroke& box = strokes[0];
  ASSERT_EQ(box.size(), 5u);
  EXPECT_FLOAT_EQ(box[1][0], 7.0f);
  EXPECT_FLOAT_EQ(box[2][1], 3.0f);
  EXPECT_EQ(box[4], box[0]);
  // Dividers after the symbol (1 + 3h) and at the datum edges 4, 5, 6.
  EXPECT_EQ(verticals(strokes), (std::vector<float>{2.5f, 4.0f, 5.0f, 6.0f}));
}

TEST_F(ToleranceStrokes, TheDatumCompartmentsStopAtTheFirstEmptyOne) {
  const auto strokes = draw(frame(1, 0, 0, 0, {"A", "", "C"}));
  EXPECT_EQ(verticals(strokes), (std::vector<float>{2.5f, 4.0f}));
}

TEST_F(ToleranceStrokes, EachModifierIsACircleOfThreeQuartersH) {
  // Tolerance MMC and primary LMC: circles about (1 + 3 - 0.625, 2.5) and
  // (4 + 1 - 0.625, 2.5), radius 0.375; the arcs go through the stroke
  // pipeline while the boxes are measured.
  DSPSTA.boxes_valid = 0;
  ICNTL.single_draw = 1;
  const auto strokes = draw(frame(1, 0, 0, 0x0301, {"A", "", ""}));
  auto circle_near = [&](float cx) {
    return std::any_of(strokes.begin(), strokes.end(), [&](const Stroke& s) {
      if (s.size() < 8) return false;
      return std::all_of(s.begin(), s.end(), [&](const std::array<float, 3>& p) {
        return std::fabs(std::hypot(p[0] - cx, p[1] - 2.5f) - 0.375f) < 1e-3f;
      });
    });
  };
  EXPECT_TRUE(circle_near(3.375f));
  EXPECT_TRUE(circle_near(4.375f));
}

TEST_F(ToleranceStrokes, EachLeaderModeGivesItsLeader) {
  // The tip is (10, 0); W = 3 (no datums), the frame 1..4 by 2..3.
  struct Case {
    std::int32_t mode;
    bool drawn;
    Point2 from;  // first point of the leader's stroke
    Point2 to;  // the point it reaches last (the tip, or the attachment)
  };
  const float g = 0.0625f;
  const float dx = 4 - 10, dy = 2 - 0;  // towards lower right (location 4)
  const float len = std::hypot(dx, dy);
  const Case cases[] = {
      {0, false, {}, {}},
      {1, false, {}, {}},
      {2, true, {1, 2.5f}, {10, 0}},
      {3, true, {4, 2.5f}, {10, 0}},
      {4, true, {10 + g * dx / len, 0 + g * dy / len}, {4, 2}},
      {5, true, {10, 0}, {4, 2}},
      {6, true, {10, 0}, {4, 2}},
      {7, true, {10, 0}, {4, 2}},
  };
  const std::size_t plain = draw(frame(1, 0, 4, 0, {"", "", ""})).size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto strokes = draw(frame(1, c.mode, 4, 0, {"", "", ""}));
    if (!c.drawn) {
      EXPECT_EQ(strokes.size(), plain);
      continue;
    }
    ASSERT_GT(strokes.size(), plain);
    // The leader starts the strokes after the text; find the one that
    // begins at `from`.
    const auto it = std::find_if(strokes.begin(), strokes.end(), [&](const Stroke& s) {
      return std::fabs(s[0][0] - c.from[0]) < 1e-4f && std::fabs(s[0][1] - c.from[1]) < 1e-4f && s.size() >= 2;
    });
    ASSERT_NE(it, strokes.end());
    const bool reaches = std::any_of(it->begin(), it->end(), [&](const std::array<float, 3>& p) {
      return std::fabs(p[0] - c.to[0]) < 1e-4f && std::fabs(p[1] - c.to[1]) < 1e-4f;
    });
    EXPECT_TRUE(reaches);
  }
}

TEST_F(ToleranceStrokes, ALeaderOfNoLengthDrawsNoHeadAndNoNaN) {
  // Tip on the elbow's end: (1 - 0.15, 2.5).
  const auto strokes = draw(frame(1, 2, 0, 0, {"", "", ""}, 4, {0.85f, 2.5f}));
  for (const Stroke& s : strokes)
    for (const auto& p : s) EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
  const bool head = std::any_of(strokes.begin(), strokes.end(), [](const Stroke& s) {
    return std::any_of(s.begin(), s.end(), [](const auto& p) { return p[0] < 0.84f; });
  });
  EXPECT_FALSE(head);
}

TEST_F(ToleranceStrokes, ATextCountBeyondItsFieldIsCappedAndDrawsNoMore) {
  const auto normal = draw(frame(1, 0, 0, 0, {"", "", ""}, 4));
  const auto wild = draw(frame(1, 0, 0, 0, {"", "", ""}, 100000));
  // Capped at 12 characters of the three text words: blanks add nothing.
  EXPECT_EQ(normal.size(), wild.size());
}

TEST_F(ToleranceStrokes, ADatumReferenceIsOneBoxWithItsTextAndNoDivider) {
  std::vector<std::int32_t> ints = {0, 0, 3};
  const auto w = words_of("-A-", 1);
  ints.push_back(w[0]);
  std::vector<float> r(19, 0.0f);
  r[0] = 1, r[1] = 2, r[2] = 0.5f, r[4] = 2;
  r[7] = 1.1f, r[8] = 1, r[9] = 1.5f, r[10] = 0.1f, r[11] = 0.125f;
  r[13] = 1, r[14] = 1, r[15] = -1, r[16] = -1, r[17] = 0.15f;
  const auto strokes = draw(make_curve({43, 1, 0, ints, r}));
  ASSERT_FALSE(strokes.empty());
  EXPECT_EQ(strokes[0].size(), 5u);
  EXPECT_FLOAT_EQ(strokes[0][1][0], 3.0f);
  EXPECT_TRUE(verticals(strokes).empty());
  EXPECT_GT(strokes.size(), 1u);  // the text
}

}  // namespace
