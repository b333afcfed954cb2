// Window and fence selection: the corner push, the decisions, the scans on
// a small drawing and the fence input of link 6.
// The top view is shown at 10 pixels a unit, model origin at pixel (100,
// 100); the graphics area runs from pixel (0, 0) to (1000, 800).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/area_select.h"
#include "engine/select/block_selwrk.h"
#include "engine/select/selection_command.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/engine/select/select_fixture.h"

namespace {

constexpr std::int32_t ALL_TYPES = -1;

TEST(AreaDecisions, ACornerOnTheBorderReachesTwoPixelsBeyond) {
  const std::int32_t low[2] = {0, 0};
  const std::int32_t high[2] = {1000, 800};
  struct Case {
    std::int32_t x, y, want_x, want_y;
  };
  const Case cases[] = {
      {0, 0, -2, -2},        {-5, 400, -2, 400},     {500, 400, 500, 400}, {997, 797, 997, 797},
      {998, 798, 1002, 802}, {1000, 800, 1002, 802}, {1200, 1, 1002, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const std::int32_t p[2] = {c.x, c.y};
    const auto out = push_corner_outside(p, low, high);
    EXPECT_EQ(out[0], c.want_x);
    EXPECT_EQ(out[1], c.want_y);
  }
}

TEST(AreaDecisions, TheWindowTakesByClassModeAndBoundary) {
  struct Case {
    std::int32_t klass, mode, boundary;
    bool taken;
  };
  const Case cases[] = {
      {1, 1, 0, true},  {2, 1, 0, false}, {2, 2, 0, true}, {1, 2, 0, false}, {3, 1, 0, false},
      {3, 2, 0, false}, {3, 1, 1, true},  {3, 2, 1, true}, {0, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.klass) + " " + std::to_string(c.mode) + " " + std::to_string(c.boundary));
    EXPECT_EQ(window_takes(c.klass, c.mode, c.boundary), c.taken);
  }
}

TEST(AreaDecisions, AGroupsRunningClass) {
  struct Case {
    std::int32_t running, next, want;
  };
  const Case cases[] = {
      {0, 1, 1}, {0, 2, 2}, {1, 1, 1}, {2, 2, 2}, {1, 2, 3}, {2, 1, 3}, {1, 3, 3}, {3, 1, 3}, {3, 2, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(join_member_class(c.running, c.next), c.want) << c.running << " " << c.next;
}

TEST(AreaDecisions, TheFenceTakesByBoxCrossingAndInside) {
  // A triangle (0,0) (10,0) (0,10), closed; its box is 0..10 both ways.
  const float fence[] = {0, 0, 10, 0, 0, 10, 0, 0};
  const float bounds[4] = {0, 0, 10, 10};
  struct Case {
    const char* what;
    Outline outline;
    std::int32_t mode, boundary;
    bool taken;
  };
  const Case cases[] = {
      {"outside the box, outside mode", {20, 20, 30, 20}, 7, 0, true},
      {"outside the box, inside mode", {20, 20, 30, 20}, 6, 0, false},
      {"inside the triangle", {1, 1, 2, 2}, 6, 0, true},
      {"inside the triangle, outside mode", {1, 1, 2, 2}, 7, 0, false},
      {"in the box beyond the slope", {8, 8, 9, 9}, 7, 0, true},
      {"in the box beyond the slope, inside mode", {8, 8, 9, 9}, 6, 0, false},
      {"crossing, boundary off", {1, 1, 9, 9}, 6, 0, false},
      {"crossing, boundary off, outside mode", {1, 1, 9, 9}, 7, 0, false},
      {"crossing, boundary on", {1, 1, 9, 9}, 6, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fence_takes(c.outline, c.mode, c.boundary, 3, fence, bounds), c.taken);
  }
}

TEST(AreaDecisions, ArcsAreCutIntoTenDegreeSteps) {
  CMDSTA.rad_to_deg = 57.29578f;
  // A quarter circle: 9 segments, 10 points, the last exactly at the end.
  const std::vector<float> q = arc_to_polyline_points(0, 1.5707964f, 0, 0, 2);
  ASSERT_EQ(q.size(), 20u);
  EXPECT_NEAR(q[2], 2 * std::cos(0.17453292f), 1e-5);
  EXPECT_NEAR(q[18], 0, 1e-5);
  EXPECT_NEAR(q[19], 2, 1e-5);
  // A short arc still has two segments.
  EXPECT_EQ(arc_to_polyline_points(0, 0.01f, 0, 0, 1).size(), 6u);
}

// ---- Scans on a drawing ----

class AreaSelect : public SelectFixture {
 protected:
  void SetUp() override {
    SelectFixture::SetUp();
    start_selection_request_words();
    std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), ALL_TYPES);
    CMDSTA.region_select_boundary = 0;
    CMDSTA.rad_to_deg = 57.29578f;
    CMDSTA.arc_resolution = 3;
    std::fill(std::begin(CONWRK.int_params), std::end(CONWRK.int_params), 0);
    std::fill(std::begin(CONWRK.head), std::end(CONWRK.head), 0);
    ADCOM.select_wanted = 100;
    ADCOM.select_kind = 8;
    ADCOM.select_list_offset = 2;
    ADCOM.select_done = 0;
    ICNTL.select_mode = 1;
  }
  void TearDown() override {
    (void)units::close_unit(5);
    (void)units::close_unit(6);
    reset_console_keys();
    SelectFixture::TearDown();
  }

  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_entity({TYPE_LINE, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  std::int32_t point(float x, float y) { return make_entity({TYPE_POINT, {}, {x, y, 0}}); }
  // An arc of the top view from angle a0 to a1 (radians).
  std::int32_t arc(float cx, float cy, float r, float a0, float a1) {
    return make_curve({TYPE_ARC, 0, 0, {}, {a0, a1, cx, cy, 0, r, 0, 0, 1, 0, 0}});
  }
  // The window between two pixels, as link 6 leaves it.
  void window(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t mode) {
    SELWRK.corner1[0] = x1;
    SELWRK.corner1[1] = y1;
    SELWRK.corner2[0] = x2;
    SELWRK.corner2[1] = y2;
    SELWRK.mode_value = mode;
    ADCOM.select_done = 0;
    eg01();
    select_in_window(nullptr);
  }
  // A fence of view points, closed as link 6 closes it.
  void fence(const std::vector<std::array<float, 2>>& pts, std::int32_t mode) {
    CONREAL.real_params[0] = 0;
    for (std::size_t k = 0; k < pts.size(); ++k) {
      CONREAL.real_params[1 + 2 * k] = pts[k][0];
      CONREAL.real_params[2 + 2 * k] = pts[k][1];
    }
    const auto n = static_cast<std::int32_t>(pts.size());
    CONREAL.real_params[1 + 2 * n] = pts[0][0];
    CONREAL.real_params[2 + 2 * n] = pts[0][1];
    CONWRK.int_params[2] = n;  // the closing point's number
    SELWRK.mode_value = mode;
    ADCOM.select_done = 0;
    eg01();
    select_in_fence(nullptr);
  }
  // Id-list entry k (from 1): CONWRK word k counted from 0, so head word k
  // up to 9, then integer word k - 10.
  static std::int32_t entry(std::int32_t k) { return k <= 9 ? CONWRK.head[k] : CONWRK.int_params[k - 10]; }
  // The asking command takes link 63 and the console's output goes to a file.
  [[nodiscard]] bool start_asking_command();

  testsupport::TempDir box_;
};

TEST_F(AreaSelect, ALineCrossingTheWindowNeedsTheBoundaryModal) {
  // The window spans x 5..15 and y -5..5: the line (0,0)-(10,0) crosses it,
  // the line (6,1)-(9,1) lies inside, the line (30,0)-(40,0) outside.
  const std::int32_t crossing = line(0, 0, 10, 0);
  const std::int32_t inside = line(6, 1, 9, 1);
  const std::int32_t outside = line(30, 0, 40, 0);
  struct Case {
    std::int32_t mode, boundary;
    bool crossing, inside, outside;
  };
  const Case cases[] = {
      {1, 0, false, true, false},
      {2, 0, false, false, true},
      {1, 1, true, true, false},
      {2, 1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.boundary));
    CMDSTA.region_select_boundary = c.boundary;
    window(150, 50, 250, 150, c.mode);
    EXPECT_EQ(selected_flag(crossing), c.crossing);
    EXPECT_EQ(selected_flag(inside), c.inside);
    EXPECT_EQ(selected_flag(outside), c.outside);
  }
  // Inside only: the count and the list.
  CMDSTA.region_select_boundary = 0;
  window(150, 50, 250, 150, 1);
  EXPECT_EQ(ADCOM.select_done, 1);
  EXPECT_EQ(entry(3), inside);
}

TEST_F(AreaSelect, ACornerPushedOutTakesWhatLiesOnTheBorder) {
  // A point drawn on the left border (pixel x 0).
  const std::int32_t p = point(-10, 5);
  const std::int32_t low[2] = {0, 0};
  const std::int32_t high[2] = {1000, 800};
  const std::int32_t on_border[2] = {0, 100};
  const auto pushed = push_corner_outside(on_border, low, high);
  window(pushed[0], pushed[1], 300, 300, 1);
  EXPECT_TRUE(selected_flag(p));
  // A corner one pixel inside the border leaves it out.
  window(1, 100, 300, 300, 1);
  EXPECT_FALSE(selected_flag(p));
}

TEST_F(AreaSelect, AnArcIsJudgedByItsCircleFirst) {
  // Window x 0..20, y 0..20 (pixels 100..300).
  const std::int32_t whole = arc(10, 10, 5, 0, 0.5f);  // circle inside, a short arc
  const std::int32_t cut = arc(18, 10, 5, 2.5f, 3.5f);  // circle crosses; the arc itself lies inside
  const std::int32_t out = arc(18, 10, 5, -0.5f, 0.5f);  // circle crosses; the arc leaves the window
  window(100, 100, 300, 300, 1);
  EXPECT_TRUE(selected_flag(whole));
  EXPECT_TRUE(selected_flag(cut));
  EXPECT_FALSE(selected_flag(out));
}

TEST_F(AreaSelect, AGroupIsTakenByItsMembersRunningClass) {
  const std::int32_t in1 = line(1, 1, 2, 1);
  const std::int32_t in2 = line(1, 2, 2, 2);
  const std::int32_t far = line(50, 1, 60, 1);
  const std::int32_t both = make_group({in1, in2});
  const std::int32_t mixed = make_group({far});
  const std::int32_t split = line(1, 5, 2, 5);
  const std::int32_t away = line(50, 5, 60, 5);
  const std::int32_t half = make_group({split, away});
  window(100, 100, 300, 300, 1);  // x 0..20, y 0..20
  EXPECT_TRUE(selected_flag(both));
  EXPECT_FALSE(selected_flag(mixed));
  EXPECT_TRUE(selected_flag(half));  // its first member is inside
  window(100, 100, 300, 300, 2);
  EXPECT_FALSE(selected_flag(both));
  EXPECT_TRUE(selected_flag(mixed));
  EXPECT_FALSE(selected_flag(half));  // an inside member after an outside one: crossing
  CMDSTA.region_select_boundary = 1;
  window(100, 100, 300, 300, 2);
  EXPECT_TRUE(selected_flag(half));
}

TEST_F(AreaSelect, FencesSelectInsideOrOutside) {
  const std::int32_t near = point(1, 1);
  const std::int32_t beyond_slope = point(8, 8);
  const std::int32_t far = point(30, 30);
  const std::vector<std::array<float, 2>> triangle = {{0, 0}, {10, 0}, {0, 10}};
  fence(triangle, 6);
  EXPECT_TRUE(selected_flag(near));
  EXPECT_FALSE(selected_flag(beyond_slope));
  EXPECT_FALSE(selected_flag(far));
  fence(triangle, 7);
  EXPECT_FALSE(selected_flag(near));
  EXPECT_TRUE(selected_flag(beyond_slope));
  EXPECT_TRUE(selected_flag(far));
  // Two indicated points make no fence.
  fence({{0, 0}, {10, 10}}, 7);
  EXPECT_FALSE(selected_flag(far));
  EXPECT_EQ(ADCOM.select_done, 0);
}

// ---- Fence input through the selection command ----

constexpr std::int32_t ASKING = 63;
struct Result {
  std::int32_t entries = 0;
  std::int32_t key_status = -99;
};
Result result;

void asking_fence_command() {
  CMDSTA.link = ASKING;
  if (result.entries++ == 0) ig10(100, 8, 2, 1);
  result.key_status = CMDSTA.key_status;
  clink(LINK_END);
}

bool AreaSelect::start_asking_command() {
  keep_link(ASKING);
  set_link_entry(ASKING, asking_fence_command);
  units::OpenSpec spec;
  spec.file = (box_.path() / "console.txt").string();
  spec.status = units::Status::Replace;
  return units::open_unit(6, spec) == 0;
}

TEST_F(AreaSelect, TheHundredthFencePointCompletesTheFence) {
  (void)point(100, 100);  // nothing near the cursor's fence
  ASSERT_TRUE(start_asking_command());
  put_cursor(150, 150);
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::int32_t points;  // the fence's closing point number
  };
  // Inside Fenced Area ("8"), the start point, then further points.
  const Case cases[] = {
      {"a hundred further points need no done", {"8", "c", std::string(100, 'c'), "]"}, 101},
      {"done after two further points", {"8", "c", "cc]", "]"}, 3},
      {"done after one further point", {"8", "c", "c]", "]"}, 2},
      {"done at the start point: back to the menu", {"8", "]", "]"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", c.keys));
    result = Result{};
    clink(ASKING);
    EXPECT_EQ(result.entries, 2);
    EXPECT_EQ(result.key_status, 1);  // a fence of one place takes nothing
    EXPECT_EQ(CONWRK.int_params[2], c.points);
    EXPECT_EQ(CONWRK.int_params[1], 0);  // no fence being input
    EXPECT_EQ(SYSMOD.menu_mode, 0);
    EXPECT_EQ(CMDSTA.region_state, 1);
  }
}

TEST_F(AreaSelect, DoneAtTheFirstCornerGoesBackToTheMenu) {
  const std::int32_t p = point(8, 0);
  ASSERT_TRUE(start_asking_command());
  put_cursor(180, 100);
  // Inside Region, done at the first corner, then All Displayed and done.
  ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", {"3", "]", "7", "]"}));
  result = Result{};
  clink(ASKING);
  EXPECT_EQ(result.entries, 2);
  EXPECT_EQ(result.key_status, -1);
  EXPECT_TRUE(selected_flag(p));
  EXPECT_EQ(CMDSTA.region_state, 1);
}

}  // namespace
