// The spline analysis plot on the engine's window: an S-shaped span's
// radius of curvature with its dashed line at the inflection, and no dashes
// on the curvature plot of the same span.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "engine/display/block_scrwin.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/spline_analysis.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"
#include "tests/shell/graphics/device_fixture.h"
#include "tests/support/test_paths.h"

namespace {

class SplinePlotPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_viewst_ = VIEWST;
    saved_icntl_ = ICNTL;
    window_.open();
    saved_height_ = SCRWIN.height;
    SCRWIN.height = PictureWindow::HEIGHT;
    ICNTL.no_display = 0;
    VIEWST.window_width = PictureWindow::WIDTH;
    VIEWST.window_height = PictureWindow::HEIGHT;
    VIEWST.screen_min[0] = 0, VIEWST.screen_min[1] = 0;
    VIEWST.screen_max[0] = PictureWindow::WIDTH - 1, VIEWST.screen_max[1] = PictureWindow::HEIGHT - 1;
    set_drawing_colour(1);
  }
  void TearDown() override {
    SCRWIN.height = saved_height_;
    window_.close();
    VIEWST = saved_viewst_;
    ICNTL = saved_icntl_;
  }
  // Separate runs of drawn pixels down window column x, between rows
  // `from` and `to` (window rows, y down).
  static int runs_in_column(int x, int from, int to) {
    const std::uint32_t background = PictureWindow::engine_colour(0);
    int runs = 0;
    bool in_run = false;
    for (int y = from; y <= to; ++y) {
      const bool drawn = PictureWindow::pixel(x, y) != background;
      if (drawn && !in_run) ++runs;
      in_run = drawn;
    }
    return runs;
  }

  PictureWindow window_;
  std::int32_t saved_height_ = 0;
  ViewstBlock saved_viewst_{};
  IcntlBlock saved_icntl_{};
};

SplineData s_shaped() {
  SplineData d;
  d.ts = 0, d.te = 10;
  SplineSpan s;
  s.t0 = 0, s.t1 = 10, s.s0 = 0.5f, s.s1 = 0.5f, s.segments = 20;
  d.spans.push_back(s);
  return d;
}

TEST_F(SplinePlotPicture, TheRadiusPlotIsDashedAtTheInflectionAndTheCurvaturePlotIsNot) {
  // Width 319: margin mx = 6, plot width 313; parameter 5 of 0-10 is
  // 6 + 313 / 2 pixels across. The dashes run from the parameter axis
  // (my = 5 above the bottom) to the top in dashes of 2 and gaps of 5.
  const int x = 6 + 157;
  const SplineData d = s_shaped();
  draw_spline_plot(d, build_spline_plot(d, 3, 0.0001f), 3);
  flush_screen_polyline();
  PictureWindow::canvas().save(QString::fromStdString(testsupport::artifacts_dir() + "/spline_radius_plot.png"));
  int dashed = 0;
  for (int dx = -1; dx <= 1; ++dx) dashed = std::max(dashed, runs_in_column(x + dx, 20, 220));
  EXPECT_GT(dashed, 10);
  // Away from the inflection a column crosses the curve once or twice.
  EXPECT_LE(runs_in_column(x + 60, 20, 220), 3);

  draw_spline_plot(d, build_spline_plot(d, 2, 0.0001f), 2);
  flush_screen_polyline();
  PictureWindow::canvas().save(QString::fromStdString(testsupport::artifacts_dir() + "/spline_curvature_plot.png"));
  for (int dx = -1; dx <= 1; ++dx) EXPECT_LE(runs_in_column(x + dx, 20, 220), 3) << dx;
}

}  // namespace
