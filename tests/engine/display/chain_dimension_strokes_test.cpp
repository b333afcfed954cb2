// Ordinate, point and running dimension strokes: the ordinate offset, the
// plain triangles of kinds 9 and 10, the running dimension's witness line,
// the ordinate's frame and stacked bar, the point dimension's circle, and
// entities whose words give no direction or too long a text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/device_codes.h"
#include "engine/display/drafting_strokes.h"
#include "engine/display/stroke_routines.h"
#include "engine/store/saved_state.h"
#include "engine/text/text_layout.h"
#include "tests/engine/display/drafting_strokes_fixture.h"

namespace {

using Strokes = std::vector<std::vector<std::array<float, 3>>>;

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

bool has_segment(const Strokes& strokes, float x1, float y1, float x2, float y2) {
  for (const auto& s : strokes)
    for (std::size_t k = 0; k + 1 < s.size(); ++k)
      if (near(s[k][0], x1) && near(s[k][1], y1) && near(s[k + 1][0], x2) && near(s[k + 1][1], y2)) return true;
  return false;
}

bool touches(const Strokes& strokes, float x, float y) {
  for (const auto& s : strokes)
    for (const auto& p : s)
      if (near(p[0], x) && near(p[1], y)) return true;
  return false;
}

std::vector<std::int32_t> with_text(std::vector<std::int32_t> ints, const std::string& text) {
  ints.push_back(static_cast<std::int32_t>(text.size()));
  const std::vector<std::int32_t> w = text_words(text);
  ints.insert(ints.end(), w.begin(), w.end());
  return ints;
}

class ChainStrokes : public DraftingStrokesFixture {
 protected:
  // An XT ordinate of the point (3, 0), its leader ending at (3, 1.9), text
  // "3.00" at (3.125, 2), extents `box` (unset: 1, 1, -1, -1).
  std::int32_t ordinate(std::int32_t kind_word, std::int32_t arrow_word, std::array<float, 4> box = {1, 1, -1, -1},
                        float leader_end_y = 1.9f) {
    std::vector<float> r(27, 0.0f);
    r[0] = 3.125f, r[1] = 2, r[2] = 0.25f;
    r[5] = 3, r[6] = 0, r[7] = 3, r[8] = leader_end_y;
    r[12] = 1.1f, r[13] = 1, r[14] = 1.5f, r[15] = 0.1f, r[16] = 0.125f;
    for (int k = 0; k < 4; ++k) r[17 + k] = box[static_cast<std::size_t>(k)];
    return make_curve({40, 0, 0, with_text({kind_word, 0, 0, arrow_word}, "3.00"), r});
  }
  void draw(std::int32_t id) {
    load(id);
    std::int32_t e = id;
    switch (ENTHDR.entity_type) {
      case 40: draw_ordinate_dimension(e); break;
      case 41: draw_iges_drafting_entity(e); break;
      default: draw_running_dimension(e); break;
    }
  }
};

TEST_F(ChainStrokes, AnOrdinateOffsetStopsOneWitnessGapShortAndHasNoHead) {
  draw(ordinate(1, ARROW_ORDINATE_OFFSET << 10));
  const Strokes s = recorder.strokes();
  EXPECT_TRUE(has_segment(s, 3, 1.9f, 3, 0.0625f));
  EXPECT_FALSE(touches(s, 3, 0));
}

TEST_F(ChainStrokes, DatumKindsDrawAPlainUnfilledTriangle) {
  const float c = 0.125f / 6.0f;
  for (const std::int32_t kind : {ARROW_DATUM, ARROW_FILLED_DATUM}) {
    SCOPED_TRACE(kind);
    recorder.calls.clear();
    controls.clear();
    use_device(DEVICE_POSTSCRIPT);
    draw(ordinate(1, kind << 10));
    const Strokes s = recorder.strokes();
    // The line to the tip, then the head's corners an arrow length back
    // along the leader.
    EXPECT_TRUE(has_segment(s, 3, 0, 3 - c, 0.125f));
    EXPECT_TRUE(has_segment(s, 3 - c, 0.125f, 3 + c, 0.125f));
    for (const ControlCall& k : controls) EXPECT_NE(k.code, 170) << "filled";
  }
}

TEST_F(ChainStrokes, ARunningDimensionsWitnessLineOverrunsTheLineAndStopsShortOfTheFeature) {
  std::vector<float> r(24, 0.0f);
  r[0] = 5.2f, r[1] = 1.875f, r[2] = 0.25f;
  r[5] = 3, r[6] = 0, r[7] = 3, r[8] = 2, r[9] = 5, r[10] = 2;
  r[14] = 1.1f, r[15] = 1, r[16] = 1.5f, r[17] = 0.1f, r[18] = 0.125f;
  draw(make_curve({42, 0, 0, with_text({1 | 4 * 0, 0, 0, 0}, "3.00"), r}));
  const Strokes s = recorder.strokes();
  EXPECT_TRUE(has_segment(s, 3, 2.125f, 3, 0.0625f));
  // The dimension line from its far end to the tip on the witness line.
  EXPECT_TRUE(has_segment(s, 5, 2, 3, 2));
  EXPECT_TRUE(has_segment(s, 3, 2, 3.125f, 2 + 0.125f / 6.0f));
}

TEST_F(ChainStrokes, AnOrdinateGetsItsFrameFromTheStoredExtentsOrTheBarWhenStacked) {
  // Bit 19: the basic frame on the stored extents (a YT kind, not turned),
  // its sides drawn as lines on a device.
  use_device(DEVICE_PLOT);
  draw(ordinate(2, 1 << 19, {3, 1, 5, 2}));
  Strokes s = recorder.strokes();
  EXPECT_TRUE(has_segment(s, 3, 1, 5, 1));
  EXPECT_TRUE(has_segment(s, 5, 1, 5, 2));
  EXPECT_TRUE(has_segment(s, 5, 2, 3, 2));
  EXPECT_TRUE(has_segment(s, 3, 2, 3, 1));
  // Stacked (limits): the bar and never the frame, laid out afresh.
  recorder.calls.clear();
  draw(ordinate(2 | 0x1000, 1 << 19, {3, 1, 5, 2}));
  s = recorder.strokes();
  EXPECT_FALSE(has_segment(s, 3, 1, 5, 1));
  const float at[3] = {3.125f, 2, 0.25f}, ratios[3] = {1.1f, 1, 1.5f};
  const TextLayout t = layout_text_chars(at, ratios, "3.00", 1 << 19, 0.1f);
  const float y = (t.box[1] + t.box[3]) / 2.0f;
  EXPECT_TRUE(has_segment(s, t.box[0] + 0.1f, y, t.box[2] - 0.1f, y));
}

TEST_F(ChainStrokes, APointDimensionStartsOnItsCircleWithTheHeadBetweenTipAndCircle) {
  // Tip (0, 0), circle about (2, 0) of radius 0.5.
  // A single-entity draw strokes the circle in chords.
  ICNTL.single_draw = 1;
  std::vector<float> r(9, 0.0f);
  r[0] = 2, r[1] = 1, r[2] = 0.25f, r[5] = 2, r[6] = 0, r[7] = 0.5f;
  draw(make_curve({41, 0, 0, with_text({0, 0}, "A"), r}));
  const Strokes s = recorder.strokes();
  EXPECT_TRUE(has_segment(s, 1.5f, 0, 0, 0));
  EXPECT_TRUE(has_segment(s, 0, 0, 0.125f, 0.125f / 6.0f));
  // The circle: points half a unit from its centre on every side.
  bool left = false, right = false;
  for (const auto& st : s)
    for (const auto& p : st)
      if (std::fabs(std::hypot(p[0] - 2, p[1]) - 0.5f) < 1e-3f) (p[0] < 2 ? left : right) = true;
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

TEST_F(ChainStrokes, ALeaderOfNoLengthAndAnOverlongTextCountDrawSafely) {
  // The leader end on the point: no head, and no point that is not a number.
  draw(ordinate(1, 0, {1, 1, -1, -1}, 0.0f));
  for (const auto& st : recorder.strokes())
    for (const auto& p : st) EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
  // A stored count far beyond the entity's words, stacked so that the bar
  // lays the text out afresh.
  const std::int32_t id = ordinate(2 | 0x1000, 0);
  load(id);
  page_word(INT_KIND, ENTHDR.int_offset + 4) = 100000;
  recorder.calls.clear();
  draw(id);
  EXPECT_FALSE(recorder.strokes().empty());
}

}  // namespace
