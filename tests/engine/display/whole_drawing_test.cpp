// The whole-drawing pass: device output with its messages and progress, the
// selected entities alone, the abort key, and a large drawing drawn whole on
// the engine's window.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/display/screen_readback.h"
#include "engine/display/whole_drawing.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/views/view_layout.h"
#include "platform/units/units.h"
#include "tests/engine/views/views_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"

namespace {

class WholeDrawing : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    CMDSTA.output_target = 1;
    CMDSTA.no_erase = 1;
    CMDSTA.redraw_request = 0;
    SYSMOD.view_borders = 0;
    SYSMOD.status_line = 0;
    clear_screen_readback();
  }
  void TearDown() override {
    (void)units::close_unit(6);
    ViewsFixture::TearDown();
  }
  // What the pass shows without a display goes to this file.
  void capture_console() {
    units::OpenSpec spec;
    spec.file = (box_.path() / "console.txt").string();
    spec.status = units::Status::Replace;
    (void)units::close_unit(6);
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }
  std::vector<std::string> console_lines() {
    units::flush_all_units();
    std::vector<std::string> lines;
    std::ifstream in(box_.path() / "console.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::int32_t> lines(int n) {
    std::vector<std::int32_t> ids;
    for (int k = 0; k < n; ++k) ids.push_back(make_line());
    return ids;
  }

  testsupport::TempDir box_;
};

TEST_F(WholeDrawing, ADisplayListPassShowsItsMessageAndProgressBelowOneHundred) {
  lines(100);
  capture_console();
  ICNTL.dialog_mode = 0;
  CMDSTA.display_mode = 7;  // prompts in the text prompt area
  const PromptLayout layout = prompt_layout(), saved_layout = saved_prompt_layout();
  VIEWST.window_height = 600;
  build_prompt_layout(7, 9);
  prompt_layout() = saved_prompt_layout();
  CMDSTA.output_target = 2;
  SYSMOD.device = 2;
  EXPECT_EQ(draw_whole_drawing(0), 0);
  std::set<int> percents;
  bool message = false;
  for (const std::string& line : console_lines()) {
    if (line.find("Creating Dynamic File") != std::string::npos) message = true;
    const auto at = line.find("Percent Complete");
    if (at != std::string::npos) percents.insert(std::stoi(line.substr(0, at)));
  }
  prompt_layout() = layout;
  saved_prompt_layout() = saved_layout;
  EXPECT_TRUE(message);
  EXPECT_EQ(percents, (std::set<int>{0, 20, 40, 60, 80}));
  EXPECT_EQ(device_.calls.size(), 100u);
  EXPECT_EQ(SYSMOD.pass_done, 1);
  EXPECT_EQ(CMDSTA.pass_link, 0);
}

TEST_F(WholeDrawing, APlotWithDuplicateLinesRemovedKeepsTheirFileOnlyWhileItRuns) {
  lines(2);
  ICNTL.remove_duplicate_lines = 1;
  CMDSTA.output_target = 2;
  SYSMOD.device = 0;
  std::vector<bool> open_while_drawing;
  device_.on_draw = [&](std::int32_t) { open_while_drawing.push_back(units::is_open(43)); };
  draw_whole_drawing(0);
  EXPECT_EQ(open_while_drawing, (std::vector<bool>{true, true}));
  EXPECT_FALSE(units::is_open(43));
}

TEST_F(WholeDrawing, TypesSixtyTwoToSixtyNineAreNeverDrawn) {
  const std::int32_t line = make_line();
  for (std::int32_t type = 62; type <= 69; ++type) make_curve({type, 0, 0, {}, {0, 0, 0}});
  draw_whole_drawing(0);
  EXPECT_EQ(device_.drawn_ids(), std::vector<std::int32_t>{line});
}

TEST_F(WholeDrawing, ModeOneDrawsOnlyTheSelectedEntitiesAndLeavesTheirMarks) {
  const std::vector<std::int32_t> ids = lines(3);
  eu02(ids[1]);
  ENTHDR.field_w4_a = 100;
  ENTHDR.field_w4_b = 50;
  eu03(ids[1]);
  eg07(ids[1], 1);
  ASSERT_EQ(ENTHDR.adcom_selection_count, 1);
  device_.on_draw = [](std::int32_t) { DSPSTA.entity_visible = 1; };  // drawn on the screen

  draw_whole_drawing(1);
  EXPECT_EQ(device_.drawn_ids(), std::vector<std::int32_t>{ids[1]});
  EXPECT_TRUE(shown_markers().empty());

  // A pass of everything draws all three and marks the selected one again.
  device_.calls.clear();
  draw_whole_drawing(0);
  EXPECT_EQ(device_.calls.size(), 3u);
  EXPECT_EQ(shown_markers(), (std::vector<ShownMarker>{{100, 50}}));
}

TEST_F(WholeDrawing, AnAbortAfterTwentyEntitiesPutsTheScaleAndBoxBack) {
  lines(50);
  ICNTL.no_display = 0;  // the abort key is polled only with a display
  VIEWST.scale = 3.5f;
  VIEWST.world_to_pixel[3] = 123.0f;
  set_area(1, 2, 700, 500);
  const ViewstBlock before = VIEWST;
  device_.abort_at_poll = 1;  // the poll at the 20th entity
  DSPSTA.rebuild_display_list = 0;
  draw_whole_drawing(0);
  EXPECT_EQ(device_.calls.size(), 19u);
  EXPECT_EQ(VIEWST.scale, 3.5f);
  EXPECT_EQ(VIEWST.world_to_pixel[3], 123.0f);
  EXPECT_EQ(std::memcmp(&VIEWST.scale, &before.scale, 34 * 4), 0);
  EXPECT_EQ(VIEWST.screen_min[0], 1);
  EXPECT_EQ(VIEWST.screen_min[1], 2);
  EXPECT_EQ(VIEWST.screen_max[0], 700);
  EXPECT_EQ(VIEWST.screen_max[1], 500);
  EXPECT_EQ(DSPSTA.rebuild_display_list, 1);
  EXPECT_EQ(ICNTL.redraw_aborted, 1);
  EXPECT_EQ(SYSMOD.pass_done, 0);
}

// The walk's real stroke routines, counted.
class CountingDevice : public DisplayRepaintDevice {
 public:
  std::int32_t lines = 0;
  void draw_line(std::int32_t id) override {
    ++lines;
    DisplayRepaintDevice::draw_line(id);
  }
  void draw_line_fast(std::int32_t id, std::int32_t mode) override {
    ++lines;
    DisplayRepaintDevice::draw_line_fast(id, mode);
  }
  bool poll_abort() override { return false; }
};

// The engine's window for a test that is a ViewsFixture.
struct Window : DeviceTest {
  void TestBody() override {}
  void open() { SetUp(); }
  void close() { TearDown(); }
  using DeviceTest::HEIGHT;
  using DeviceTest::pixel;
  using DeviceTest::drawn_pixels;
  using DeviceTest::WIDTH;
};

TEST_F(WholeDrawing, AHundredThousandLinesAreDrawnWholeOnTheWindow) {
  Window window;
  window.open();
  ICNTL.no_display = 0;
  ICNTL.dialog_mode = 1;
  VIEWST.window_height = Window::HEIGHT;
  set_area(0, 0, Window::WIDTH - 1, Window::HEIGHT - 1);
  layout_view_viewports();  // the view's window (0, 0)-(10, 10) fitted to the area
  // Horizontal lines from x = 2 to 8, 0.00006 apart from y = 2 up to y = 8:
  // together a solid block.
  constexpr int N = 100000;
  use_layout(50, 40000, 40100, 40200, 40300);  // room for the lines' pages
  for (int k = 0; k < N; ++k) {
    const float y = 2.0f + 6.0f * static_cast<float>(k) / N;
    const std::int32_t id = make_curve({2, 0, 0, {}, {0, 1, 2, y, 0, 8, y, 0}});
    eu02(id);
    ENTHDR.colour = 1;
    eu03(id);
  }
  CountingDevice counting;
  set_repaint_device(&counting);
  draw_whole_drawing(0);
  set_repaint_device(&device_);
  EXPECT_EQ(counting.lines, N);

  // The view's window (0, 0)-(10, 10) is fitted at 10 pixels a unit from
  // the area's corner, so the block covers engine pixels 20-80 both ways:
  // window rows 240 - 80 = 160 to 240 - 20 = 220, every pixel of it drawn.
  const std::vector<QPoint> drawn = Window::drawn_pixels();
  QRect box;
  for (const QPoint& p : drawn) box |= QRect(p, QSize(1, 1));
  EXPECT_EQ(box, QRect(QPoint(20, 160), QPoint(80, 220)));
  EXPECT_EQ(drawn.size(), 61u * 61u);
  window.close();
}

}  // namespace
