// The fit of a window, zooms relative to the screen and the auto max-min.
#include <gtest/gtest.h>

#include <string>

#include "engine/exec/link_dispatch.h"
#include "engine/select/block_shrwrk.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_layout.h"
#include "tests/engine/views/views_fixture.h"

namespace {

// Checks how a window becomes a scale and an offset on the 800 x 600 area, and how zooms change
// them. Input and result both pass through the global blocks VIEWST, CMDSTA, DSPSTA and SHRWRK, so
// a loop over cases must set again the words that the case before it changed.
class ViewFit : public ViewsFixture {};

// The expected offset is the area's centre less the scale times the window's centre. For the moved
// window, 800 / 200 = 4 is below 600 / 100 = 6, its centre is (110, 70), and 400 - 4 * 110 = -40,
// 300 - 4 * 70 = 20. The reversed window has quotients -4 and -6 and ends at 6.
TEST_F(ViewFit, AWindowFitsByItsLimitingSideAndIsCentred) {
  struct Case {
    std::array<float, 4> window;
    float scale;
    float offset_x, offset_y;
  };
  // Area 0..800 x 0..600.
  const Case cases[] = {
      {{0, 0, 200, 100}, 4.0f, 0.0f, 100.0f},  // 2:1 fits by its width, centred vertically
      {{0, 0, 100, 200}, 3.0f, 250.0f, 0.0f},  // 1:2 fits by its height, centred across
      {{10, 20, 210, 120}, 4.0f, -40.0f, 20.0f},  // moved: x 10 -> 0, y 20 -> 100
      {{10, 10, 10, 10}, 77.0f, -370.0f, -470.0f},  // no size: the default scale
      {{200, 100, 0, 0}, 6.0f, -200.0f, 0.0f},  // reversed: the height test decides, the magnitude is taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window[0]) + " " + std::to_string(c.window[2]));
    VIEWST.window_min[0] = c.window[0];
    VIEWST.window_min[1] = c.window[1];
    VIEWST.window_max[0] = c.window[2];
    VIEWST.window_max[1] = c.window[3];
    // Leftovers of an earlier zoom, which the fit must clear: with a zoom other than 1 the screen
    // scale would no longer equal the fitted scale.
    VIEWST.zoom = 3.0f;
    VIEWST.zoom_shift[0] = 9.0f;
    CMDSTA.view_zoomed = 1;
    fit_window_to_screen();
    EXPECT_FLOAT_EQ(VIEWST.scale, c.scale);
    EXPECT_NEAR(VIEWST.fit_offset[0], c.offset_x, 1e-3);
    EXPECT_NEAR(VIEWST.fit_offset[1], c.offset_y, 1e-3);
    EXPECT_FLOAT_EQ(VIEWST.zoom, 1.0f);
    EXPECT_FLOAT_EQ(VIEWST.zoom_shift[0], 0.0f);
    EXPECT_EQ(CMDSTA.view_zoomed, 0);
    EXPECT_FLOAT_EQ(VIEWST.screen_scale, c.scale);
  }
}

// Kind 9 takes two corners in either order and zooms on the centre of the box. Kind 2 moves to the
// picked point and ignores the factor (7 in, 1 out), kind 4 uses both the point and the factor,
// and kind 7 keeps the factor but takes the screen centre instead of the point.
TEST_F(ViewFit, TheZoomKindsChooseTheFactorAndThePoint) {
  struct Case {
    std::int32_t kind;
    std::array<std::int32_t, 4> box;
    float factor;
    bool reset, valid;
    float f;
    std::int32_t px, py;
  };
  const std::int32_t centre[2] = {400, 300};
  const Case cases[] = {
      {9, {0, 0, 200, 100}, 1.0f, false, true, 4.0f, 100, 50},  // 800/200 against 600/100
      {9, {300, 100, 100, 500}, 1.0f, false, true, 1.5f, 200, 300},  // 600/400 limits
      {9, {5, 5, 5, 90}, 1.0f, false, false, 1.0f, 0, 0},  // no width: refused
      {2, {10, 20, 0, 0}, 7.0f, false, true, 1.0f, 10, 20},
      {4, {10, 20, 0, 0}, 2.0f, false, true, 2.0f, 10, 20},
      {7, {10, 20, 0, 0}, 0.5f, false, true, 0.5f, 400, 300},
      {1, {0, 0, 0, 0}, 0.5f, true, true, 0.5f, 0, 0},
      {12, {0, 0, 0, 0}, 2.0f, true, true, 2.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    const ScreenZoom z = screen_zoom_for(c.kind, c.box.data(), c.factor, centre, 800.0f, 600.0f);
    EXPECT_EQ(z.reset, c.reset);
    EXPECT_EQ(z.valid, c.valid);
    // A refused or resetting zoom carries no factor or point to compare, so the last three values
    // of those rows are not checked.
    if (!c.valid || c.reset) continue;
    EXPECT_FLOAT_EQ(z.factor, c.f);
    EXPECT_EQ(z.point[0], c.px);
    EXPECT_EQ(z.point[1], c.py);
  }
}

// The list survives when the picture grows about the screen centre. Kind 4 also doubles the scale,
// but about (300, 200), the first two words of the box, and so asks for a rebuild.
TEST_F(ViewFit, ZoomingInAboutTheCentreKeepsTheDisplayListAndZoomingOutRebuildsIt) {
  struct Case {
    std::int32_t kind;
    float factor;
    std::int32_t rebuild;
  };
  const Case cases[] = {{6, 2.0f, 0}, {6, 0.5f, 1}, {4, 2.0f, 1}, {9, 1.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " factor " + std::to_string(c.factor));
    DSPSTA.rebuild_display_list = 0;
    CMDSTA.redraw_request = 5;  // the repaint is counted, not started
    VIEWST.zoom = 1.0f;
    VIEWST.zoom_shift[0] = VIEWST.zoom_shift[1] = 0.0f;
    // The zoom must end by handing control to this link, which is read back from CMDSTA.link
    // below.
    CMDSTA.view_return_link = 17;
    const std::int32_t box[4] = {300, 200, 500, 400};
    const CommandEnd end = run_command([&] { zoom_about_screen_point(c.kind, box, c.factor); });
    EXPECT_FALSE(end.db_error);
    EXPECT_EQ(DSPSTA.rebuild_display_list, c.rebuild);
    EXPECT_EQ(CMDSTA.link, 17);
    EXPECT_EQ(CMDSTA.view_zoomed, 1);
    EXPECT_EQ(SYSMOD.view_changed, 1);
  }
  // The box 300..500 x 200..400 fills the area by its height: f = 3, and
  // its centre (400, 300) stays at the centre.
  EXPECT_FLOAT_EQ(VIEWST.zoom, 3.0f);
  // The shift is c - f * c for each centre coordinate: 400 - 1200 = -800 and 300 - 900 = -600.
  // These checks read what the last case left behind, so the kind 9 row has to stay last.
  EXPECT_FLOAT_EQ(VIEWST.zoom_shift[0], 400.0f - 3.0f * 400.0f);
  EXPECT_FLOAT_EQ(VIEWST.zoom_shift[1], 300.0f - 3.0f * 300.0f);
}

// The fit takes its corners from SYSMOD.previous_window, 200 x 100, hence scale 4 and 100 units
// above and below. The -7 and 7 in VIEWST would show if the corners were copied there first.
TEST_F(ViewFit, TheNamedPreviousWindowFitsWithoutTouchingTheWindow) {
  const float previous[4] = {0, 0, 200, 100};
  std::copy(previous, previous + 4, SYSMOD.previous_window);
  VIEWST.window_min[0] = -7.0f;
  VIEWST.window_max[0] = 7.0f;
  zoom_to_named_window(0);
  EXPECT_FLOAT_EQ(VIEWST.scale, 4.0f);
  EXPECT_NEAR(VIEWST.fit_offset[1], 100.0f, 1e-3);
  EXPECT_FLOAT_EQ(VIEWST.window_min[0], -7.0f);
  EXPECT_FLOAT_EQ(VIEWST.window_max[0], 7.0f);
}

// The current window (0..10 both ways) and the one stored with the top view (1, 2, 3, 4) differ,
// so a test can tell which of them was changed or restored.
class AutoMaxMin : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    VIEWST.window_min[0] = 0.0f;
    VIEWST.window_min[1] = 0.0f;
    VIEWST.window_max[0] = 10.0f;
    VIEWST.window_max[1] = 10.0f;
    set_window(top_, 1, 2, 3, 4);
    CMDSTA.output_target = 1;
  }
};

TEST_F(AutoMaxMin, TheMeasuredExtentsAreWidenedByOnePercentAboutTheirCentre) {
  make_line();
  // The stroke routines widen the window to what they draw.
  device_.on_draw = [](std::int32_t) {
    VIEWST.window_min[0] = 0.0f;
    VIEWST.window_min[1] = 0.0f;
    VIEWST.window_max[0] = 100.0f;
    VIEWST.window_max[1] = 50.0f;
  };
  fit_views_after_import();
  // Fatal on failure, because the next line reads the first call.
  ASSERT_EQ(device_.calls.size(), 1u);
  EXPECT_EQ(device_.calls[0].kind, RepaintCall::LINE);
  // Centre (50, 25), half extents 50.5 and 25.25.
  EXPECT_FLOAT_EQ(VIEWST.window_min[0], -0.5f);
  EXPECT_FLOAT_EQ(VIEWST.window_min[1], -0.25f);
  EXPECT_FLOAT_EQ(VIEWST.window_max[0], 100.5f);
  EXPECT_FLOAT_EQ(VIEWST.window_max[1], 50.25f);
  // 800 / 101 against 600 / 50.5: the width limits.
  EXPECT_FLOAT_EQ(VIEWST.scale, 800.0f / 101.0f);
  EXPECT_EQ(SHRWRK.maxmin_step, 7);
  EXPECT_EQ(DSPSTA.extents_pass, 0);
  EXPECT_EQ(CMDSTA.view_return_link, 2);
}

// No draw callback is set here, so the repaint leaves no extents behind. The old window then
// stands in for them and still gets its one percent: half extent 5 becomes 5.05, giving -0.05 to
// 10.05. Words 13 to 16 of the view's record must come through unwidened.
TEST_F(AutoMaxMin, NothingMeasuredBringsBackTheWindowAndTheStoredWindow) {
  make_line();
  fit_views_after_import();
  // The old window, widened by 1 % about (5, 5).
  EXPECT_FLOAT_EQ(VIEWST.window_min[0], 5.0f - 5.05f);
  EXPECT_FLOAT_EQ(VIEWST.window_max[1], 5.0f + 5.05f);
  const float stored[4] = {1, 2, 3, 4};
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(record_word(top_, 13 + k), stored[k]) << "word " << 13 + k;
}

TEST_F(AutoMaxMin, TheCommandHandsTheMeasuringToTheOneWalkPassAndIsEnteredAgain) {
  // Link 9 stands for the command that asks; link 85 records how the pass
  // finds the words.
  struct Found {
    std::int32_t redraw_all, extents_pass, extents_view, resume_link;
    float window_min_x;
  };
  // Static because the link entries are lambdas without captures and could not reach an ordinary
  // local. It outlives the test, so it is cleared before each run.
  static Found found;
  found = {};
  keep_link(9);
  keep_link(85);
  set_link_entry(9, [] {
    // This is the number expected in resume_link, by which the pass can come back to the asking
    // command.
    CMDSTA.link = 9;
    vz05();
  });
  set_link_entry(85, [] {
    found = {DSPSTA.redraw_all, DSPSTA.extents_pass, DSPSTA.extents_view, CMDSTA.resume_link, VIEWST.window_min[0]};
  });
  make_line();
  VIEWST.current_view = top_;
  DSPSTA.redraw_all = 0;
  SHRWRK.maxmin_step = 1;
  SHRWRK.maxmin_mode = 11;
  clink(9);
  EXPECT_EQ(found.redraw_all, 1);
  EXPECT_EQ(found.extents_pass, 1);
  EXPECT_EQ(found.extents_view, top_);
  EXPECT_EQ(found.resume_link, 9);
  // The minimum starts huge, so the first point drawn is bound to lower it.
  EXPECT_FLOAT_EQ(found.window_min_x, 1e12f);
  EXPECT_EQ(SHRWRK.maxmin_step, 4);  // the next entry fits
}

// Each round has a single reason to stop: first no entity, then a line but two views. The order
// matters, since the line made in the second round would still be there in the first. Stopping
// means no drawing, step 2 and a window maximum of 10 rather than 10.05, yet the display list is
// still rebuilt.
TEST_F(AutoMaxMin, ADrawingWithoutEntitiesOrWithSeveralViewsKeepsItsWindow) {
  for (bool several : {false, true}) {
    SCOPED_TRACE(several ? "several views" : "no entities");
    if (several) {
      make_line();
      VIEWST.view_table[5] = front_;
      VIEWST.view_count = 2;
    }
    VIEWST.scale = 10.0f;
    SHRWRK.maxmin_step = 1;
    SHRWRK.maxmin_mode = 11;
    DSPSTA.rebuild_display_list = 0;
    fit_views_auto_max_min();
    EXPECT_EQ(SHRWRK.maxmin_step, 2);
    EXPECT_FLOAT_EQ(VIEWST.window_max[0], 10.0f);
    EXPECT_FLOAT_EQ(VIEWST.scale, 10.0f);
    EXPECT_EQ(DSPSTA.rebuild_display_list, 1);
    EXPECT_TRUE(device_.calls.empty());
  }
}

}  // namespace
