// The view table, the viewport boxes, the screen mapping of a view and the
// graphics area after a resize.
#include <gtest/gtest.h>

#include <string>

#include "engine/select/block_shrwrk.h"
#include "engine/views/graphics_area.h"
#include "engine/views/view_layout.h"
#include "engine/window/window_layer.h"
#include "tests/engine/views/views_fixture.h"

namespace {

class ViewLayout : public ViewsFixture {};

TEST_F(ViewLayout, TheOccupiedSlotsGiveTheViewsAndTheArrangementCode) {
  constexpr std::int32_t UNCHANGED = 99;
  struct Case {
    std::array<std::int32_t, 4> slots;
    std::int32_t slot_count;
    std::vector<std::int32_t> views;  // view numbers in table order
    std::int32_t code;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 4, {1, 2, 3, 4}, 1}, {{1, 2, 3, 0}, 4, {1, 2, 3}, 2},   {{1, 2, 0, 4}, 4, {1, 2, 4}, 3},
      {{1, 0, 3, 4}, 4, {1, 3, 4}, 4},    {{0, 2, 3, 4}, 4, {2, 3, 4}, 5},   {{1, 2, 0, 0}, 4, {1, 2}, 6},
      {{0, 0, 3, 4}, 4, {3, 4}, 6},  // slot 3's view is the first entry
      {{1, 0, 3, 0}, 4, {1, 3}, 7},       {{0, 2, 3, 0}, 4, {2, 3}, 7},      {{1, 0, 0, 4}, 4, {1, 4}, 8},
      {{0, 2, 0, 4}, 4, {2, 4}, 8},       {{0, 2, 0, 0}, 4, {2}, UNCHANGED},  // one view keeps the old code
      {{3, 0, 0, 0}, 1, {3}, UNCHANGED},  {{1, 2, 3, 0}, 2, {1, 2}, 2},  // every slot is examined for the code
      {{0, -1, 4, 0}, 4, {4}, UNCHANGED},  // negative numbers are empty slots
      {{9, 2, 0, 0}, 2, {2}, UNCHANGED},  // a number without a stored view is left out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slots " + std::to_string(c.slots[0]) + std::to_string(c.slots[1]) + std::to_string(c.slots[2]) +
                 std::to_string(c.slots[3]) + " count " + std::to_string(c.slot_count));
    std::copy(c.slots.begin(), c.slots.end(), SHRWRK.view_slots);
    SHRWRK.slot_count = c.slot_count;
    VIEWST.layout_code = UNCHANGED;
    build_layout_view_table();
    ASSERT_EQ(VIEWST.view_count, static_cast<std::int32_t>(c.views.size()));
    for (std::size_t k = 0; k < c.views.size(); ++k)
      EXPECT_EQ(VIEWST.view_table[5 * k], views_[static_cast<std::size_t>(c.views[k])]) << "entry " << k + 1;
    EXPECT_EQ(VIEWST.layout_code, c.code);
  }
}

TEST_F(ViewLayout, OneViewGetsTheAreaWidenedByTwoPixelsWhateverItsWindow) {
  set_area(5, 7, 805, 607);
  for (const std::array<float, 4> w : {std::array<float, 4>{0, 0, 10, 10}, {-500, 3, 900, 4}, {2, 2, 2, 2}}) {
    set_window(top_, w[0], w[1], w[2], w[3]);
    layout_view_viewports();
    EXPECT_EQ(VIEWST.view_table[1], 3);
    EXPECT_EQ(VIEWST.view_table[2], 5);
    EXPECT_EQ(VIEWST.view_table[3], 807);
    EXPECT_EQ(VIEWST.view_table[4], 609);
  }
}

TEST_F(ViewLayout, TheScreenTransformScalesTheAxesAndShiftsByPanFitAndZoom) {
  // Front view: x row (1, 0, 0), y row (0, 0, 1). S = 10 x 2 = 20.
  VIEWST.view_table[0] = top_;
  VIEWST.view_table[5] = front_;
  VIEWST.view_count = 2;
  VIEWST.screen_scale = 20.0f;
  VIEWST.zoom = 2.0f;
  VIEWST.view_pan[2] = 3.0f;  // entry 2
  VIEWST.view_pan[3] = -1.0f;
  VIEWST.fit_offset[0] = 5.0f;
  VIEWST.fit_offset[1] = 7.0f;
  VIEWST.zoom_shift[0] = 1.0f;
  VIEWST.zoom_shift[1] = 2.0f;
  CMDSTA.pass_view = 2;
  set_view_screen_transform();
  // d = S pan + z fit + shift: x 60 + 10 + 1, y -20 + 14 + 2.
  const float expected[8] = {20, 0, 0, 71, 0, 0, 20, -4};
  for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(VIEWST.world_to_pixel[k], expected[k]) << "word " << k;
}

TEST_F(ViewLayout, TwoViewsGetBoxesOfTheCommonSizeAndTheActiveMapping) {
  // Area 0..800 x 0..600 (aspect 4:3); windows 0..10 x 0..10 widen to
  // 13.333 x 10 about their centre (5, 5): -1.667..11.667 x 0..10.
  VIEWST.view_table[0] = top_;
  VIEWST.view_table[5] = front_;
  VIEWST.view_count = 2;
  VIEWST.active_slot = 2;
  VIEWST.scale = 20.0f;
  VIEWST.zoom = 1.0f;
  VIEWST.view_pan[2] = 20.0f;  // entry 2 sits 20 units right
  layout_view_viewports();
  EXPECT_FLOAT_EQ(VIEWST.screen_scale, 20.0f);
  EXPECT_FLOAT_EQ(VIEWST.zoom_ratio, 20.0f / 77.0f);
  // Entry 1: x -33.3 -> -33, clipped to 0 then -2; 233.3 -> 233 + 2.
  EXPECT_EQ(VIEWST.view_table[1], -2);
  EXPECT_EQ(VIEWST.view_table[2], -2);
  EXPECT_EQ(VIEWST.view_table[3], 235);
  EXPECT_EQ(VIEWST.view_table[4], 202);
  // Entry 2: x (-1.667 + 20) x 20 = 366.7, (11.667 + 20) x 20 = 633.3.
  EXPECT_EQ(VIEWST.view_table[6], 364);
  EXPECT_EQ(VIEWST.view_table[8], 635);
  // The active slot's mapping (front view, translation 10, 20, 30).
  const float expected[8] = {20, 0, 0, 400, 0, 0, 20, 0};
  for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(VIEWST.world_to_pixel[k], expected[k]) << "word " << k;
  EXPECT_FLOAT_EQ(VIEWST.pixel_to_view[0], 0.05f);
  EXPECT_FLOAT_EQ(VIEWST.pixel_to_view[1], 10.0f - 20.0f);
  EXPECT_FLOAT_EQ(VIEWST.pixel_to_view[2], 0.05f);
  EXPECT_FLOAT_EQ(VIEWST.pixel_to_view[3], 20.0f);
}

TEST_F(ViewLayout, AWindowOfZeroHeightTakesTheScreenAspect) {
  VIEWST.view_table[0] = top_;
  VIEWST.view_table[5] = front_;
  VIEWST.view_count = 2;
  set_window(top_, 0, 5, 8, 5);
  set_window(front_, 0, 5, 8, 5);
  VIEWST.scale = 10.0f;
  layout_view_viewports();
  // W = 8, H = 8 / (4/3) = 6 about (4, 5): y 2..8 -> 20..80 pixels.
  EXPECT_EQ(VIEWST.view_table[2], 18);
  EXPECT_EQ(VIEWST.view_table[4], 82);
}

TEST_F(ViewLayout, TwoViewsSideBySideMakeTheCompositeWindow) {
  // Code 7: entry 2 right of entry 1. Area 800 x 600: W 13.333, H 10;
  // hx = 390, gx = 10 W / 390.
  set_window(front_, 100, 100, 110, 110);
  VIEWST.view_table[0] = top_;
  VIEWST.view_table[5] = front_;
  VIEWST.view_count = 2;
  VIEWST.layout_code = 7;
  layout_views_from_windows();
  const float w = 10.0f * 4.0f / 3.0f;
  const float gx = 10.0f * w / 390.0f;
  // Entry 2's lower left corner (98.333, 100) goes to (-1.667 + W + gx, 0).
  EXPECT_NEAR(VIEWST.view_pan[2], (5.0f - w / 2) - (105.0f - w / 2) + w + gx, 1e-4);
  EXPECT_NEAR(VIEWST.view_pan[3], -100.0f, 1e-4);
  EXPECT_NEAR(VIEWST.window_min[0], 5.0f - w / 2, 1e-4);
  EXPECT_NEAR(VIEWST.window_min[1], 0.0f, 1e-4);
  EXPECT_NEAR(VIEWST.window_max[0], 5.0f - w / 2 + 2 * w + gx, 1e-4);
  EXPECT_NEAR(VIEWST.window_max[1], 10.0f, 1e-4);
}

// A window of the given client size for resize_graphics_area.
void size_window(std::int32_t width, std::int32_t height) {
  window_width = width;
  window_height = height;
}

TEST_F(ViewLayout, HalvingTheWindowWidthHalvesTheZoomAndKeepsThePictureCentred) {
  ICNTL.no_display = 0;
  const std::int32_t saved_w = window_width, saved_h = window_height;
  // Area x 5..1004 (1000 pixels), y 5..595.
  size_window(1009, 600);
  std::int32_t mode = -1;
  resize_graphics_area(mode);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(VIEWST.screen_min[0], 5);
  EXPECT_EQ(VIEWST.screen_max[0], 1004);
  VIEWST.zoom = 1.0f;
  VIEWST.zoom_shift[0] = VIEWST.zoom_shift[1] = 0.0f;
  // Now 5..504 (500 pixels): r = 0.5. Centre x 504 -> 254, y 300 -> 300.
  size_window(509, 600);
  mode = 2;
  resize_graphics_area(mode);
  EXPECT_EQ(mode, 1);
  EXPECT_FLOAT_EQ(VIEWST.zoom, 0.5f);
  EXPECT_FLOAT_EQ(VIEWST.zoom_shift[0], 254.0f - 0.5f * 504.0f);
  EXPECT_FLOAT_EQ(VIEWST.zoom_shift[1], 300.0f - 0.5f * 300.0f);
  EXPECT_FLOAT_EQ(VIEWST.screen_scale, 5.0f);
  EXPECT_EQ(DSPSTA.rebuild_display_list, 1);
  size_window(saved_w, saved_h);
}

TEST_F(ViewLayout, ResizeModeMinusOneMovesOnlyTheArea) {
  VIEWST.scale = 12.0f;
  VIEWST.zoom = 3.0f;
  VIEWST.view_table[1] = 111;
  std::int32_t mode = -1;
  resize_graphics_area(mode);
  EXPECT_EQ(mode, 0);
  EXPECT_FLOAT_EQ(VIEWST.scale, 12.0f);
  EXPECT_FLOAT_EQ(VIEWST.zoom, 3.0f);
  EXPECT_EQ(VIEWST.view_table[1], 111);
  // Without a display the window counts as 1024 x 768.
  EXPECT_EQ(VIEWST.screen_max[0], 1019);
  EXPECT_EQ(VIEWST.screen_max[1], 763);
}

TEST_F(ViewLayout, TheAreaOriginFollowsTheMenuPanelAndBannerOutsideDialogMode) {
  struct Case {
    std::int32_t dialog, display_mode, banner;
    std::array<std::int32_t, 2> origin;
  };
  // Character width 8, line height 10.
  const Case cases[] = {
      {1, 9, 1, {5, 5}},  {1, 0, 1, {5, 5}}, {0, 9, 0, {294, 45}},  // 36.5 x 8 + 2; 10 / 1.23 x 3.6 + 16 = 45.27
      {0, 0, 1, {5, 50}},  // 10 x 3.6 + 14
      {0, 0, 0, {5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dialog) + " " + std::to_string(c.display_mode) + " " + std::to_string(c.banner));
    ICNTL.dialog_mode = c.dialog;
    CMDSTA.display_mode = c.display_mode;
    SYSMOD.status_line = c.banner;
    EXPECT_EQ(graphics_area_origin(8, 10), c.origin);
  }
}

}  // namespace
