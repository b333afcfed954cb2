// The walks that show a drawing just retrieved on the console: the auto
// max-min's collecting walk taking the retrieve's survey, and the fit's
// repaint leaving its lines to the redraw that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/display_passes.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/entity_read.h"
#include "engine/store/opening_survey.h"
#include "engine/views/view_layout.h"
#include "engine/views/view_repaint.h"
#include "platform/units/units.h"
#include "tests/engine/views/views_fixture.h"
#include "tests/support/run_program.h"

namespace {

// ---- The percentages of a walk ------------------------------------------------

TEST(WalkProgressSteps, EachAnswerComesAtTheFirstEntityPastTheThreshold) {
  struct Case {
    const char* what;
    std::vector<IdRun> ids;
    float step;
    std::int32_t pass, passes, total;
    std::vector<std::int32_t> steps;
    float threshold_after;
  };
  const Case cases[] = {
      // Fractions k / 64 for k = 0 ... 63, quarters exact in binary: the
      // answers at k = 17, 33 and 49.
      {"quarters", {{1024, 16, 64}}, 0.25f, 1, 1, 1024, {25, 50, 75}, 1.0f},
      // 0.1, then 0.9 passes 0.2 alone (one threshold an entity), then 0.95
      // passes 0.4.
      {"a jump", {{1124, 1, 1}, {1924, 50, 2}}, 0.2f, 1, 1, 1000, {20, 40}, 0.6f},
      // The second of two passes: (1000 + id - 1024) / 2000 is 0.5, 0.75, 1.
      {"second pass", {{1024, 500, 3}}, 0.2f, 2, 2, 1000, {20, 40, 60}, 0.8f},
      {"no entities", {}, 0.2f, 1, 1, 1000, {}, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WalkProgress progress;
    progress.step = c.step;
    progress.threshold = c.step;
    EXPECT_EQ(walk_progress_steps(c.ids, progress, c.pass, c.passes, c.total), c.steps);
    EXPECT_FLOAT_EQ(progress.threshold, c.threshold_after);
  }
}

// ---- A box well inside the view -------------------------------------------------

TEST(BoxWellInsideView, EveryPointInsideTheClipAndHalfAPixelBelowTheHighEdges) {
  // Pixel x = 2x + 100, y = 2y + 50 in an 800 x 600 area; the clip box is
  // that area in the view's coordinates.
  const float m[8] = {2, 0, 0, 100, 0, 2, 0, 50};
  const float rotated[8] = {1, 1, 0, 100, 0, 1, 0, 50};
  const float screen[4] = {0, 0, 800, 600};
  const float clip[4] = {-50, -25, 350, 275};
  const float wide_clip[4] = {-1000, -1000, 1000, 1000};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float low[3], high[3];
    const float* m;
    const float* clip;
    bool inside;
  };
  const Case cases[] = {
      {"well inside", {0, 0, -5}, {10, 10, 5}, m, clip, true},
      {"a pixel from the low edges", {-49.5f, -24.5f, 0}, {10, 10, 0}, m, clip, true},
      {"on the low edge", {-50, 0, 0}, {10, 10, 0}, m, clip, false},
      {"the middle 0.4 pixel inside the high edge", {0, 0, 0}, {349.8f, 10, 0}, m, clip, false},
      {"0.6 pixel inside the high edge", {0, 0, 0}, {349.7f, 10, 0}, m, clip, true},
      {"past the clip in y", {0, 0, 0}, {10, 275.5f, 0}, m, clip, false},
      {"a corner past the edge through the cross term", {0, 0, 0}, {400, 300, 0}, rotated, wide_clip, false},
      {"inside with the cross term", {0, 0, 0}, {300, 300, 0}, rotated, wide_clip, true},
      {"not a number", {0, nan, 0}, {10, 10, 0}, m, clip, false},
      {"infinite", {0, 0, -inf}, {10, 10, 0}, m, clip, false},
      {"empty", {1e12f, 1e12f, 1e12f}, {-1e12f, -1e12f, -1e12f}, m, clip, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(box_well_inside_view(c.low, c.high, c.m, c.clip, screen), c.inside);
  }
}

// ---- The walks ------------------------------------------------------------------

class OpeningWalks : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    CMDSTA.output_target = 1;
    CMDSTA.redraw_request = 0;
    CMDSTA.redraw_return_link = LINK_DRAWING_MANAGEMENT;
    DSPSTA.boxes_valid = 1;
    DSPSTA.track_display_flags = 1;
    ICNTL.video_kind = 1;
    VIEWST.model_view = top_;
    layout_view_viewports();  // the window (0, 0)-(10, 10) fitted to the 800 x 600 area
    // The walks' lines go to the console.
    ICNTL.dialog_mode = 0;
    saved_layouts_[0] = prompt_layout();
    saved_layouts_[1] = saved_prompt_layout();
    build_prompt_layout(7, 9);
    prompt_layout() = saved_prompt_layout();
    (void)units::close_unit(6);
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  void TearDown() override {
    end_opening_walks();
    drop_opening_survey();
    (void)units::close_unit(6);
    prompt_layout() = saved_layouts_[0];
    saved_prompt_layout() = saved_layouts_[1];
    ViewsFixture::TearDown();
  }

  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({2, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  // Lines inside the window, zeros of both signs among their ends.
  void some_lines() {
    line(1, 1, 9, 9);
    line(-0.0f, 5, 3, 0.0f);
    line(0.0f, 2, 8, -0.0f);
    for (int k = 0; k < 25; ++k) line(2 + 0.25f * k, 8, 2 + 0.2f * k, 1);
  }
  // The survey the retrieve's repair walk would take of the running drawing.
  static void survey_drawing() {
    begin_opening_survey();
    const std::int32_t walk_all = DSPSTA.walk_all;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) {
      eu04(id);
      note_surveyed_entity(id);
    }
    DSPSTA.walk_all = walk_all;
    finish_opening_survey();
  }
  // Every line shown again: a walk through the recording device, which
  // draws nothing, marks each line not displayed.
  static void show_every_line() {
    const std::int32_t walk_all = DSPSTA.walk_all;
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0; eu01a(id)) clear_entity_pass_flag(id);
    DSPSTA.walk_all = walk_all;
  }
  // The auto max-min's collecting walk, as the opening's first extents pass.
  static void collecting_walk() {
    DSPSTA.extents_pass = 1;
    DSPSTA.extents_view = VIEWST.current_view;
    SYSMOD.extents_started = 0;
    repaint_all_views();
  }
  std::vector<std::string> console_lines() {
    units::flush_all_units();
    return testsupport::read_lines(box_.path() / "console.txt");
  }
  struct Extents {
    std::uint32_t words[6];
    bool operator==(const Extents&) const = default;
  };
  static Extents extents() {
    Extents e{};
    for (int k = 0; k < 3; ++k) {
      e.words[k] = std::bit_cast<std::uint32_t>(CMDSTA.extents_min[k]);
      e.words[3 + k] = std::bit_cast<std::uint32_t>(CMDSTA.extents_max[k]);
    }
    return e;
  }

  testsupport::TempDir box_;
  PromptLayout saved_layouts_[2];
};

TEST_F(OpeningWalks, TheCollectingWalkTakesTheSurveysBoxAndShowsTheWalksPercentages) {
  some_lines();
  survey_drawing();
  // The walk itself, through the display pipeline.
  set_repaint_device(nullptr);
  collecting_walk();
  const Extents walked = extents();
  const std::vector<std::string> walked_lines = console_lines();
  // The ids spread evenly: every fifth passed.
  EXPECT_EQ(walked_lines, (std::vector<std::string>{"Performing Auto Max-Min Generation", "0   Percent Complete",
                                                    "20  Percent Complete", "40  Percent Complete",
                                                    "60  Percent Complete", "80  Percent Complete"}));
  EXPECT_EQ(CMDSTA.extents_min[0], 0.0f);
  EXPECT_EQ(CMDSTA.extents_max[1], 9.0f);

  // The same walk expected by the opening: the lines are not walked.
  set_repaint_device(&device_);
  ASSERT_NE(current_opening_survey(), nullptr);
  expect_opening_extents_walk();
  collecting_walk();
  EXPECT_TRUE(device_.calls.empty());
  EXPECT_EQ(extents(), walked);
  const std::vector<std::string> lines = console_lines();
  ASSERT_EQ(lines.size(), 2 * walked_lines.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(walked_lines.size()), lines.end()),
            walked_lines);
  EXPECT_EQ(SYSMOD.extents_started, 0);
  EXPECT_EQ(DSPSTA.extents_pass, 0);
}

TEST_F(OpeningWalks, TheCollectingWalkWalksWhereTheSurveyCannotServe) {
  some_lines();
  struct Case {
    const char* what;
    std::function<void()> before;
  };
  // The cases that add an entity come last: each leaves it.
  const Case cases[] = {
      {"not expected", [] { end_opening_walks(); }},
      {"in the window", [] { ICNTL.no_display = 0; }},
      {"a line changed since",
       [] {
         std::int32_t id = 0;
         eu01a(id);
         eu02(id);
         eu03(id);
         mark_page_changed(HEADER_KIND);
       }},
      {"extents already begun", [] { SYSMOD.extents_started = 1; }},
      {"the extents of another view", [this] { DSPSTA.extents_view = views_[3]; }},
      {"the boxes not valid", [] { DSPSTA.boxes_valid = 0; }},
      {"an arc among the lines",
       [this] {
         make_curve({3, 0, 0, {}, {0, 1, 5, 5, 0, 1}});
         survey_drawing();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    survey_drawing();
    ASSERT_NE(current_opening_survey(), nullptr);
    device_.calls.clear();
    expect_opening_extents_walk();
    DSPSTA.extents_pass = 1;
    DSPSTA.extents_view = VIEWST.current_view;
    SYSMOD.extents_started = 0;
    c.before();
    repaint_all_views();
    EXPECT_FALSE(device_.calls.empty());
    ICNTL.no_display = 1;
    DSPSTA.boxes_valid = 1;
  }
}

TEST_F(OpeningWalks, TheFitsRepaintLeavesLinesWellInsideTheViewToTheRedraw) {
  some_lines();
  survey_drawing();
  DSPSTA.rebuild_display_list = 1;
  ICNTL.walk_done = 0;
  expect_opening_repaint_walk();
  repaint_all_views();
  EXPECT_TRUE(device_.calls.empty());
  // The walk's close ran as after a whole repaint.
  EXPECT_EQ(DSPSTA.rebuild_display_list, 0);
  EXPECT_EQ(ICNTL.walk_done, 1);
  EXPECT_EQ(CMDSTA.pass_link, 0);
  // The expectation served that walk alone.
  repaint_all_views();
  EXPECT_FALSE(device_.calls.empty());
}

TEST_F(OpeningWalks, TheFitsRepaintDrawsWhereTheRedrawWouldNotStoreAllItStores) {
  // The mapping of the view, from a walk of one line.
  const std::int32_t probe = line(1, 1, 2, 2);
  float mapping[8] = {};
  device_.on_draw = [&](std::int32_t) { std::copy(VIEWST.world_to_pixel, VIEWST.world_to_pixel + 8, mapping); };
  repaint_all_views();
  device_.on_draw = nullptr;
  ASSERT_NE(mapping[0], 0.0f);
  eu02(probe);
  ENTHDR.flag_22 = 1;  // out of the walks again
  eu03(probe);
  some_lines();
  std::int32_t edge_line = 0;
  struct Case {
    const char* what;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"not expected", [] { end_opening_walks(); }},
      {"in the window", [] { ICNTL.no_display = 0; }},
      {"a line changed since", [] { mark_page_changed(HEADER_KIND); }},
      {"the not-displayed flags not kept", [] { DSPSTA.track_display_flags = 0; }},
      {"a redraw going back elsewhere", [] { CMDSTA.redraw_return_link = LINK_OPERATIONS_MENU; }},
      {"two views",
       [this] {
         VIEWST.view_table[5] = front_;
         VIEWST.view_count = 2;
       }},
      {"the boxes not valid", [] { DSPSTA.boxes_valid = 0; }},
      {"a line whose middle lies within half a pixel of the high edge",
       [&] {
         // Its middle 0.25 pixel inside the view's right edge (word 3 of
         // its entry in the view table); taken out of the walks again for
         // the next case.
         const float x = (static_cast<float>(VIEWST.view_table[3]) - 0.25f - mapping[3]) / mapping[0];
         edge_line = line(x, 4, x, 6);
         survey_drawing();
       }},
      {"a point among the lines",
       [&] {
         eu02(edge_line);
         ENTHDR.flag_22 = 1;
         eu03(edge_line);
         make_curve({1, 0, 0, {}, {5, 5, 0}});
         survey_drawing();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show_every_line();
    survey_drawing();
    ASSERT_NE(current_opening_survey(), nullptr);
    device_.calls.clear();
    expect_opening_repaint_walk();
    c.before();
    repaint_all_views();
    EXPECT_FALSE(device_.calls.empty());
    ICNTL.no_display = 1;
    DSPSTA.track_display_flags = 1;
    DSPSTA.boxes_valid = 1;
    CMDSTA.redraw_return_link = LINK_DRAWING_MANAGEMENT;
    single_view(top_);
    layout_view_viewports();
  }
}

TEST_F(OpeningWalks, EachExpectationServesTheNextWalkOnlyWhenItIsOfItsKind) {
  some_lines();
  // Whether a walk walked the lines, the survey fresh before it.
  const auto walked = [this](void (*walk)()) {
    show_every_line();
    survey_drawing();
    EXPECT_NE(current_opening_survey(), nullptr);
    device_.calls.clear();
    walk();
    return !device_.calls.empty();
  };
  const auto repaint = [] { repaint_all_views(); };
  // A repaint while the collecting walk is expected draws, and ends it.
  expect_opening_extents_walk();
  EXPECT_TRUE(walked(repaint));
  EXPECT_TRUE(walked(collecting_walk));
  // A collecting walk while the repaint is expected walks, and ends it.
  expect_opening_repaint_walk();
  EXPECT_TRUE(walked(collecting_walk));
  EXPECT_TRUE(walked(repaint));
  // Each served alone.
  expect_opening_extents_walk();
  EXPECT_FALSE(walked(collecting_walk));
  EXPECT_TRUE(walked(collecting_walk));
  expect_opening_repaint_walk();
  EXPECT_FALSE(walked(repaint));
  EXPECT_TRUE(walked(repaint));
}

}  // namespace
