// The work-plane grid on the engine's window: line colours by spacing, the
// origin's offset, dots, and the three refusals with their bell; and the
// view axes symbol there: drawn, removed by drawing it again, and left out
// on the devices that take none.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/display/block_scrwin.h"
#include "engine/display/display_commands.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/view_vectors.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_layout.h"
#include "engine/window/window_services.h"
#include "tests/engine/views/views_fixture.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace {

using Window = PictureWindow;

class GridDisplay : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    window_.open();
    ICNTL.no_display = 0;
    ICNTL.dialog_mode = 1;
    ICNTL.menu_colour = 1;  // no palette exchange for the ruler
    VIEWST.window_width = Window::WIDTH;
    VIEWST.window_height = Window::HEIGHT;
    saved_height_ = SCRWIN.height;
    SCRWIN.height = Window::HEIGHT;
    set_area(0, 0, Window::WIDTH - 1, Window::HEIGHT - 1);
    // The view's window (0, 0)-(10, 10) fitted to the area: 10 pixels a
    // unit from the area's corner. u = 77 pixels: the work view's grid keeps
    // 38 pixels (3.8 units) from the area's edges.
    layout_view_viewports();
    VIEWST.work_view = VIEWST.current_view;
    CMDSTA.units_scale = 1;
    CMDSTA.metric_units = 2;
    SYSMOD.grid_state = 0;
    SYSMOD.grid_scale_off = 1;  // no ruler unless a test asks
    spacing(0.2f, 1.0f, 0, 0);
  }
  void TearDown() override {
    SCRWIN.height = saved_height_;
    window_.close();
    ViewsFixture::TearDown();
  }
  static void spacing(float grid, float display, float ox, float oy) {
    const float words[6] = {grid, grid, display, display, 1, 1};
    std::copy(words, words + 6, SYSMOD.grid_spec);
    SYSMOD.grid_origin[0] = ox;
    SYSMOD.grid_origin[1] = oy;
  }
  // The colour at an engine pixel (y up).
  static std::uint32_t at(int x, int y) { return Window::pixel(x, Window::HEIGHT - y); }
  static std::uint32_t background() { return Window::pixel(Window::WIDTH - 1, 0); }

  Window window_;
  std::int32_t saved_height_ = 0;
};

TEST_F(GridDisplay, ShadedLinesAreMajorOnTheDisplaySpacingAndMinorBetween) {
  SYSMOD.grid_display = 3;
  grid();
  EXPECT_EQ(SYSMOD.grid_state, 0);
  // Row 101 lies between horizontal lines (every 0.2 unit = 2 pixels). The
  // vertical lines stand at x = 4.0 ... 28.0 every 0.2 unit.
  struct Case {
    int x;
    int colour;  // engine colour, -1 the background
  };
  const Case cases[] = {
      {50, 25}, {100, 25}, {52, 26}, {58, 26}, {51, -1}, {57, -1}, {200, 25}, {202, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(at(c.x, 101), c.colour < 0 ? background() : Window::engine_colour(c.colour));
  }
  // Horizontal lines: y = 5 major, 5.2 minor, on a column between verticals.
  EXPECT_EQ(at(51, 50), Window::engine_colour(25));
  EXPECT_EQ(at(51, 52), Window::engine_colour(26));
  // Nothing outside the inset box of 38 pixels.
  EXPECT_EQ(at(20, 101), background());
  EXPECT_EQ(at(101, 20), background());
}

TEST_F(GridDisplay, AnOriginOffTheUnitsMovesEveryLineWithIt) {
  SYSMOD.grid_display = 3;
  spacing(0.5f, 1.0f, -5.5f, -5.5f);
  grid();
  // Major lines at x = n + 0.5, minor at whole units.
  EXPECT_EQ(at(45, 101), Window::engine_colour(25));
  EXPECT_EQ(at(155, 101), Window::engine_colour(25));
  EXPECT_EQ(at(50, 101), Window::engine_colour(26));
  EXPECT_EQ(at(215, 101), Window::engine_colour(25));
}

TEST_F(GridDisplay, RefusalsRingTheBellAndDrawNoGrid) {
  struct Case {
    const char* what;
    float grid, display;
    std::int32_t views;
  };
  const Case cases[] = {
      {"two views shown", 0.2f, 1.0f, 2},
      {"display nodes 5 pixels apart, under u/8", 0.2f, 0.5f, 1},
      {"no display line inside the window", 0.2f, 100.0f, 1},
      {"a grid spacing finer than the pixels", 0.001f, 1.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window::canvas().fill(Qt::white);
    SYSMOD.grid_display = 3;
    SYSMOD.grid_state = 0;
    spacing(c.grid, c.display, 0, 0);
    VIEWST.view_count = c.views;
    const std::int32_t bells = bells_rung();
    grid();
    VIEWST.view_count = 1;
    EXPECT_EQ(SYSMOD.grid_state, 4);
    EXPECT_EQ(bells_rung(), bells + 1);
    // No grid line reached the graphics area (it may have been erased).
    for (const int x : {50, 52, 100, 150}) {
      const std::uint32_t p = at(x, 101);
      EXPECT_NE(p, Window::engine_colour(25)) << x;
      EXPECT_NE(p, Window::engine_colour(26)) << x;
    }
  }
}

TEST_F(GridDisplay, SpacingsOfZeroTakeTheInchDefaults) {
  SYSMOD.grid_display = 3;
  spacing(0, 1.0f, 0, 0);
  grid();
  const std::vector<float> want = {0.2f, 0.2f, 1, 1, 1, 1};
  EXPECT_EQ(std::vector<float>(SYSMOD.grid_spec, SYSMOD.grid_spec + 6), want);
  // A zero display spacing (the grid spacing kept) would never end its loop:
  // it takes the defaults too.
  spacing(0.5f, 0, 0, 0);
  SYSMOD.grid_spec[3] = 1;
  grid();
  EXPECT_EQ(std::vector<float>(SYSMOD.grid_spec, SYSMOD.grid_spec + 6), want);
  EXPECT_EQ(SYSMOD.grid_state, 0);
  CMDSTA.metric_units = 1;
  spacing(0, 0, 0, 0);
  grid();
  EXPECT_EQ(std::vector<float>(SYSMOD.grid_spec, SYSMOD.grid_spec + 6), (std::vector<float>{5, 5, 20, 20, 20, 20}));
}

TEST_F(GridDisplay, DotsStandOnTheDisplayNodesOnly) {
  SYSMOD.grid_display = 2;
  grid();
  EXPECT_NE(at(50, 50), background());
  EXPECT_NE(at(100, 150), background());
  EXPECT_EQ(at(52, 50), background());
  EXPECT_EQ(at(55, 55), background());
}

TEST_F(GridDisplay, TheRulerIsDrawnInTheWorkViewAndThePictureSaved) {
  SYSMOD.grid_display = 3;
  SYSMOD.grid_scale_off = 0;
  grid();
  EXPECT_EQ(SYSMOD.grid_state, 0);
  // Labels below the bottom edge: something is written under the inset box.
  bool label = false;
  for (int x = 38; x < 282 && !label; ++x)
    for (int y = 1; y < 38 && !label; ++y) label = at(x, y) != background();
  EXPECT_TRUE(label);
  const std::filesystem::path folder = std::filesystem::path(testsupport::artifacts_dir());
  std::filesystem::create_directories(folder);
  Window::canvas().save(QString::fromStdString((folder / "grid_with_ruler.png").string()));
}

// ---- The view axes symbol on the screen ----

using AxesOnScreen = GridDisplay;

// The pixels that differ between two pictures of the window.
long changed(const QImage& a, const QImage& b) {
  long n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}

TEST_F(AxesOnScreen, ADeepDisplayRemovesTheSymbolWhenItIsDrawnAgain) {
  CMDSTA.axes_mode = 1;
  CMDSTA.output_target = 1;
  ICNTL.display_depth = 8;
  const QImage before = Window::canvas().copy();
  coord();
  const QImage drawn = Window::canvas().copy();
  // The symbol stands in the viewport's lower-left corner: s = 0.1 x (10 +
  // 10) = 2 units, the origin 0.12 s in, the X arrow 2 units (20 pixels)
  // long to the right.
  EXPECT_GT(changed(before, drawn), 30);
  bool on_x_arrow = false;
  for (int y = 0; y < 20 && !on_x_arrow; ++y) on_x_arrow = at(12, y) != background();
  EXPECT_TRUE(on_x_arrow);
  coord();
  EXPECT_EQ(changed(before, Window::canvas()), 0) << "exclusive-or drawing takes it away again, letters too";
}

TEST_F(AxesOnScreen, AShallowDisplayDrawsInCopyModeAndThePlotterDevicesGetNone) {
  CMDSTA.axes_mode = 1;
  CMDSTA.output_target = 1;
  ICNTL.display_depth = 1;
  const QImage before = Window::canvas().copy();
  coord();
  const QImage once = Window::canvas().copy();
  coord();
  EXPECT_GT(changed(before, once), 30);
  EXPECT_EQ(changed(once, Window::canvas()), 0) << "drawn over itself in copy mode, it stays";
  for (const std::int32_t device : {1, 2}) {
    SCOPED_TRACE(device);
    CMDSTA.output_target = 2;
    SYSMOD.device = device;
    const QImage kept = Window::canvas().copy();
    coord();
    EXPECT_EQ(changed(kept, Window::canvas()), 0);
  }
  CMDSTA.output_target = 1;
  SYSMOD.device = 0;
}

}  // namespace
