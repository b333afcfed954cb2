// Threads drawn in the side view of a part: what each form stores and in
// which class, the counts of the schematic pairs and detail teeth, the
// origin given back exactly and the pitch copy that the detail form halves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "library/core/library_modals.h"
#include "library/core/thread_drawing.h"
#include "tests/library/library_fixture.h"

namespace {

constexpr float EPS = 1e-5f;
constexpr float X0 = 1.0f, Y0 = 3.0f;

struct Line {
  float x1, y1, x2, y2;
  std::int32_t pen;
};

class ThreadDrawing : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    set_library_modal_defaults();
    // Each class its own pen, so that a line tells its class.
    for (std::int32_t k = 0; k < 6; ++k) SYSMOD.library_line_class[k][CLASS_PEN] = 11 + k;
    CONREAL.real_params[0] = X0, CONREAL.real_params[1] = Y0, CONREAL.real_params[2] = 0;
    SYSMOD.library_visibility = 0;
  }
  // The class (1-6) a pen shows.
  static std::int32_t class_of(std::int32_t pen) { return pen - 10 + 1; }
  std::vector<Line> lines(std::int32_t n) {
    std::vector<Line> out;
    for (std::int32_t k = 0; k < n; ++k) {
      eu04(IBCOM.words[k]);
      EXPECT_EQ(ENTHDR.entity_type, TYPE_LINE);
      const std::int32_t pen = ENTHDR.pen;
      const std::vector<float> r = reals_of(IBCOM.words[k]);
      out.push_back({r[2] - X0, r[3] - Y0, r[5] - X0, r[6] - Y0, class_of(pen)});
    }
    return out;
  }
  std::int32_t count_in_class(const std::vector<Line>& ls, std::int32_t c) {
    std::int32_t k = 0;
    for (const Line& l : ls) k += l.pen == c ? 1 : 0;
    return k;
  }
};

TEST_F(ThreadDrawing, HeadOnlyStoresNoShank) {
  SYSMOD.library_visibility = 3;
  DELCOM.length = 1.0f;
  for (std::int32_t form = 0; form <= 3; ++form) {
    SYSMOD.library_thread_form = form;
    std::int32_t n = 0;
    float p = 0.05f;
    draw_threaded_shank(n, 0.25f, p, 0.5f, 0.0f);
    EXPECT_EQ(n, 0) << form;
  }
}

TEST_F(ThreadDrawing, ASimplifiedThreadAsLongAsTheBodyRunsItsRootLinesToTheHead) {
  SYSMOD.library_thread_form = 1;
  DELCOM.length = 1.0f;
  std::int32_t n = 0;
  float c = 0.05f;
  draw_threaded_shank(n, 0.5f, c, 1.5f, 0.0f);
  ASSERT_EQ(n, 9);
  const std::vector<Line> ls = lines(n);
  // The outline in the body class (heavy object lines while visible).
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ls[static_cast<std::size_t>(k)].pen, CLASS_HEAVY_OBJECT) << k;
  EXPECT_NEAR(ls[0].y2, -0.95f, EPS);
  // The root lines from the end (y0 - L) to y0, the thread end line at y0.
  const Line& left = ls[6];
  EXPECT_EQ(left.pen, CLASS_LIGHT_DASH);
  EXPECT_NEAR(left.x1, -0.2f, EPS);
  EXPECT_NEAR(left.y1, -1.0f, EPS);
  EXPECT_NEAR(left.y2, 0.0f, EPS);
  EXPECT_NEAR(ls[7].x1, 0.2f, EPS);
  EXPECT_NEAR(ls[8].y1, 0.0f, EPS);
  EXPECT_NEAR(ls[8].y2, 0.0f, EPS);
  EXPECT_NEAR(ls[8].x1, -0.25f, EPS);
  EXPECT_NEAR(ls[8].x2, 0.25f, EPS);
  // A shorter thread ends at y0 - (L - T).
  n = 0;
  draw_threaded_shank(n, 0.5f, c, 0.4f, 0.0f);
  EXPECT_NEAR(lines(n)[8].y1, -0.6f, EPS);
}

TEST_F(ThreadDrawing, ADetailThreadWithAPitchNotBelowTheLengthStoresNothing) {
  SYSMOD.library_thread_form = 3;
  DELCOM.length = 0.1f;
  for (float pitch : {0.1f, 0.2f}) {
    std::int32_t n = 0;
    float p = pitch;
    draw_threaded_shank(n, 0.25f, p, 0.1f, 0.0f);
    EXPECT_EQ(n, 0) << pitch;
  }
}

TEST_F(ThreadDrawing, ADetailShankDrawsItsTeethUpToTheHead) {
  // L 1, T 1, p 0.25: h 0.125, m 4; tooth 4 (yi = -1 + 1 = 0) reaches the
  // head at its first half: 6 end lines, 3 x 6 for teeth 1-3, 3 for tooth 4;
  // then, Y = yi = y0, the two sides up to the head (the right one from the
  // crest, Y + h).
  SYSMOD.library_thread_form = 3;
  DELCOM.length = 1.0f;
  std::int32_t n = 0;
  float p = 0.25f;
  draw_threaded_shank(n, 0.5f, p, 1.0f, 0.0f);
  ASSERT_EQ(n, 6 + 18 + 3 + 2);
  EXPECT_NEAR(lines(n)[28].y1, 0.125f, EPS);
  // A thread over half the body: m 2, the loop runs out at Y = -0.25, then
  // its last root and crest lines and the two sides up to the head.
  n = 0;
  p = 0.25f;
  draw_threaded_shank(n, 0.5f, p, 0.5f, 0.0f);
  ASSERT_EQ(n, 6 + 12 + 2 + 2);
  const std::vector<Line> ls = lines(n);
  EXPECT_NEAR(ls[19].y1, -0.25f, EPS);  // the crest line at Y
  EXPECT_NEAR(ls[20].y1, -0.25f, EPS);
  EXPECT_NEAR(ls[20].y2, 0.0f, EPS);
  for (const Line& l : ls) EXPECT_EQ(l.pen, CLASS_HEAVY_OBJECT);
}

TEST_F(ThreadDrawing, ASchematicTappedHoleOf97PitchesHasFourPairs) {
  SYSMOD.library_thread_form = 2;
  std::int32_t n = 0;
  float p = 0.1f;
  draw_tapped_hole(n, 0.5f, p, 0.97f, 0.0f);
  ASSERT_EQ(n, 4 * 2 + 2);
  const std::vector<Line> ls = lines(n);
  EXPECT_EQ(count_in_class(ls, CLASS_HEAVY_OBJECT), 4);  // root lines
  EXPECT_EQ(count_in_class(ls, CLASS_LIGHT_OBJECT), 4);  // crest lines
  EXPECT_EQ(count_in_class(ls, CLASS_HEAVY_DASH), 2);  // the major diameter
  // Pairs at j = 1, 3, 5, 7: roots at y0 + j p, crests one pitch higher.
  for (int k = 0; k < 4; ++k) {
    const Line& root = ls[static_cast<std::size_t>(2 * k)];
    const Line& crest = ls[static_cast<std::size_t>(2 * k + 1)];
    EXPECT_NEAR(root.y1, (2 * k + 1) * 0.1f, EPS) << k;
    EXPECT_NEAR(root.x1, -0.15f, EPS);
    EXPECT_NEAR(crest.y1, (2 * k + 2) * 0.1f, EPS) << k;
    EXPECT_NEAR(crest.x1, -0.25f, EPS);
  }
  EXPECT_FLOAT_EQ(p, 0.1f);  // only the detail form changes the pitch
}

TEST_F(ThreadDrawing, UnderAHiddenBodyTheSchematicPairsAreDashed) {
  SYSMOD.library_thread_form = 2;
  SYSMOD.library_visibility = 1;
  std::int32_t n = 0;
  float p = 0.1f;
  draw_tapped_hole(n, 0.5f, p, 0.5f, 0.0f);
  const std::vector<Line> ls = lines(n);
  EXPECT_EQ(count_in_class(ls, CLASS_LIGHT_DASH), 2);  // int(4) = 4: 2 pairs
  EXPECT_EQ(count_in_class(ls, CLASS_HEAVY_DASH), 2 + 2);
  EXPECT_EQ(thread_light_class(0), CLASS_LIGHT_OBJECT);
  EXPECT_EQ(thread_light_class(3), CLASS_LIGHT_DASH);
  EXPECT_EQ(thread_heavy_class(2), CLASS_HEAVY_DASH);
  EXPECT_EQ(thread_heavy_class(3), CLASS_HEAVY_OBJECT);
}

TEST_F(ThreadDrawing, EveryRoutineGivesTheOriginBackAndTheDetailFormHalvesOnlyTheCopy) {
  DELCOM.length = 1.3f;
  const std::vector<std::pair<const char*, std::function<void(std::int32_t&, float&, float&)>>> routines = {
      {"shank", [](std::int32_t& n, float& d, float& p) { draw_threaded_shank(n, d, p, 0.7f, 0.37f); }},
      {"tapped hole", [](std::int32_t& n, float& d, float& p) { draw_tapped_hole(n, d, p, 0.9f, -0.41f); }},
      {"pipe tap hole", [](std::int32_t& n, float& d, float& p) { draw_pipe_tap_hole(n, d, p, 0.9f, 0.13f); }},
      {"pipe thread", [](std::int32_t& n, float& d, float& p) { draw_pipe_thread(n, d, p, 0.6f, 0.29f, 1.1f, 0.0f); }},
      {"hidden pipe thread",
       [](std::int32_t& n, float& d, float& p) { draw_pipe_thread(n, d, p, 0.6f, 0.29f, 1.1f, 0.3f); }},
  };
  for (std::int32_t form = 0; form <= 3; ++form) {
    SYSMOD.library_thread_form = form;
    for (const auto& [name, draw] : routines) {
      const float pitch = 0.07f, diameter = 0.75f;
      float p = pitch, d = diameter;
      std::int32_t n = 0;
      draw(n, d, p);
      EXPECT_EQ(CONREAL.real_params[1], Y0) << name << " form " << form;
      EXPECT_EQ(p, form == 3 ? pitch / 2.0f : pitch) << name << " form " << form;
      if (form == 3) {
        EXPECT_GT(n, 6) << name;
      }
      EXPECT_EQ(pitch, 0.07f);
    }
  }
}

TEST_F(ThreadDrawing, ThePipeRoutinesGiveBackTheWorkingDiameterInTheDetailForm) {
  SYSMOD.library_thread_form = 3;
  // L 1, p 0.25: m = int(3) = 3 teeth, D' = D - 0.0625 + 3 x 2 x 0.0312/3.
  std::int32_t n = 0;
  float d = 1.0f, p = 0.25f;
  draw_pipe_tap_hole(n, d, p, 1.0f, 0.0f);
  EXPECT_EQ(n, 6 + 3 * 6 + 1);
  EXPECT_NEAR(d, 1.0f - 0.0625f + 2.0f * 0.0312f, 1e-5f);
  // A schematic pipe tap: m = int(L/p) = 4, 2 pairs, then the tapered sides.
  SYSMOD.library_thread_form = 2;
  n = 0;
  d = 1.0f, p = 0.25f;
  draw_pipe_tap_hole(n, d, p, 1.0f, 0.0f);
  ASSERT_EQ(n, 2 * 2 + 2);
  const std::vector<Line> ls = lines(n);
  EXPECT_NEAR(ls[4].x2 - ls[4].x1, 0.0312f, EPS);  // the side narrows by w = 0.0312 L
  EXPECT_FLOAT_EQ(d, 1.0f);
}

TEST_F(ThreadDrawing, AHiddenPipeThreadLeavesOutItsLinesInsideTheFitting) {
  // T 1, L 1, p 0.1, s 0.35: the pairs counted down from y0: f = 9, 5 pairs;
  // roots at -0.1, -0.3, -0.5, -0.7, -0.9 and crests 0.1 higher; everything
  // at or below -T + s = -0.65 is left out.
  SYSMOD.library_thread_form = 2;
  std::int32_t n = 0;
  float d = 1.0f, p = 0.1f;
  draw_pipe_thread(n, d, p, 1.0f, 0.0f, 1.0f, 0.35f);
  const std::vector<Line> ls = lines(n);
  for (const Line& l : ls) {
    if (l.y1 == l.y2) {
      EXPECT_GT(l.y1, -0.65f + EPS);
    }
  }
  EXPECT_EQ(count_in_class(ls, CLASS_HEAVY_OBJECT), 2 + 3 + 2);  // plain sides, roots -0.1 -0.3 -0.5, tapered sides
  EXPECT_EQ(count_in_class(ls, CLASS_LIGHT_OBJECT), 4);  // crests 0, -0.2, -0.4, -0.6
}

}  // namespace
