// The dynamic view command's steps: pans and zooms by a fraction of the
// graphics area, rotations shown through one temporary view, and the way
// back to the view shown at the start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/store/view_records.h"
#include "engine/views/block_dynmod.h"
#include "engine/views/dynamic_view.h"
#include "engine/views/view_layout.h"
#include "tests/engine/views/views_fixture.h"

namespace {

class DynamicView : public ViewsFixture {
 protected:
  void SetUp() override {
    ViewsFixture::SetUp();
    saved_dynmod_ = DYNMOD;
    DYNMOD.pan_zoom_fraction = 0.2f;
    DYNMOD.repeat_factor = 1;
    VIEWST.rotation_angle = 30.0f;
    CMDSTA.deg_to_rad = 0.017453292f;
    VIEWST.zoom_shift[0] = VIEWST.zoom_shift[1] = 0.0f;
    VIEWST.fit_offset[0] = VIEWST.fit_offset[1] = 0.0f;
    layout_view_viewports();
    start_dynamic_view();
  }
  void TearDown() override {
    DYNMOD = saved_dynmod_;
    ViewsFixture::TearDown();
  }
  std::int32_t view_of_number(std::int32_t n) {
    std::int32_t id = 0;
    view_number_to_id(n, id);
    return id;
  }
  DynmodBlock saved_dynmod_{};
};

TEST_F(DynamicView, APanMovesThePictureByTheFractionOfTheArea) {
  struct Case {
    std::int32_t item;
    float dx, dy;  // pixels; the area is 800 x 600, the fraction 20 %
  };
  const Case cases[] = {{PAN_LEFT, -160, 0}, {PAN_RIGHT, 160, 0}, {PAN_UP, 0, 120}, {PAN_DOWN, 0, -120}};
  for (const Case& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    VIEWST.zoom_shift[0] = 5.0f;
    VIEWST.zoom_shift[1] = -7.0f;
    layout_view_viewports();
    const float before_x = VIEWST.world_to_pixel[3], before_y = VIEWST.world_to_pixel[7];
    DSPSTA.rebuild_display_list = 0;
    apply_dynamic_step(c.item);
    EXPECT_FLOAT_EQ(VIEWST.zoom_shift[0], 5.0f + c.dx);
    EXPECT_FLOAT_EQ(VIEWST.zoom_shift[1], -7.0f + c.dy);
    // A model point lands that far from where it was.
    EXPECT_FLOAT_EQ(VIEWST.world_to_pixel[3] - before_x, c.dx);
    EXPECT_FLOAT_EQ(VIEWST.world_to_pixel[7] - before_y, c.dy);
    EXPECT_FLOAT_EQ(VIEWST.zoom, 1.0f);
    EXPECT_EQ(DSPSTA.rebuild_display_list, 1);
  }
}

TEST_F(DynamicView, AZoomScalesAboutTheCentreAndZoomingBackReturns) {
  // Centre (400, 300): zoom in by 1.2 gives shifts 400 - 1.2 x 400 and
  // 300 - 1.2 x 300.
  apply_dynamic_step(ZOOM_IN);
  EXPECT_FLOAT_EQ(VIEWST.zoom, 1.2f);
  EXPECT_NEAR(VIEWST.zoom_shift[0], -80.0f, 1e-3f);
  EXPECT_NEAR(VIEWST.zoom_shift[1], -60.0f, 1e-3f);
  EXPECT_NEAR(VIEWST.screen_scale, 12.0f, 1e-4f);
  apply_dynamic_step(ZOOM_OUT);
  EXPECT_NEAR(VIEWST.zoom, 1.0f, 1e-6f);
  EXPECT_NEAR(VIEWST.zoom_shift[0], 0.0f, 1e-3f);
  EXPECT_NEAR(VIEWST.zoom_shift[1], 0.0f, 1e-3f);
}

TEST_F(DynamicView, TwoRotationsLeaveOneTemporaryViewTurnedByBoth) {
  apply_dynamic_step(NORMAL_CLW + 1);  // Normal Rotation CCLW
  apply_dynamic_step(NORMAL_CLW + 1);
  EXPECT_EQ(VIEWST.defined_views, 4);
  EXPECT_EQ(VIEWST.view_count, 1);
  EXPECT_EQ(VIEWST.current_view_number, 5);
  EXPECT_EQ(VIEWST.current_view, view_of_number(5));
  EXPECT_EQ(VIEWST.view_table[0], VIEWST.current_view);
  EXPECT_FALSE(view_record_exists(view_of_number(6)));
  // 60 degrees about the screen normal: rows (c, -s, 0), (s, c, 0), (0, 0, 1).
  const float c = 0.5f, s = 0.8660254f;
  const float want[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(record_word(VIEWST.current_view, k + 1), want[k], 1e-5f) << k + 1;
}

TEST_F(DynamicView, AModelAxisRotationTurnsAboutTheAxisAsTheViewSeesIt) {
  VIEWST.rotation_angle = 90.0f;
  apply_dynamic_step(MODEL_Z_CCLW);
  // Row i is e_i turned about z: (0, 1, 0), (-1, 0, 0), (0, 0, 1).
  const float want[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(record_word(VIEWST.current_view, k + 1), want[k], 1e-5f) << k + 1;
}

TEST_F(DynamicView, LeavingAfterRotationsShowsTheStartViewFittedToItsWindow) {
  EXPECT_FALSE(leave_temporary_view());
  apply_dynamic_step(NORMAL_CLW);
  const std::int32_t temporary = VIEWST.current_view;
  ASSERT_TRUE(leave_temporary_view());
  EXPECT_FALSE(view_record_exists(temporary));
  EXPECT_EQ(VIEWST.current_view, views_[1]);
  EXPECT_EQ(VIEWST.current_view_number, 1);
  EXPECT_EQ(VIEWST.view_count, 1);
  EXPECT_EQ(VIEWST.defined_views, 4);
  // Window (0, 0, 10, 10) in 800 x 600 pixels: 60 pixels a unit.
  EXPECT_FLOAT_EQ(VIEWST.scale, 60.0f);
  EXPECT_FLOAT_EQ(VIEWST.zoom, 1.0f);
}

}  // namespace
