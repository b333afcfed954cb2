// Lines extended across the graphics area and viewports, and segments cut back to it.
#include <gtest/gtest.h>

#include <array>

#include "engine/geom/graphics_area_lines.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

using Line = std::array<float, 6>;
using Seg = std::array<float, 4>;

// A screen of 100 x 100 pixels showing the view from (ox, oy) at 10 pixels
// a unit.
class GraphicsAreaLines : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    map_screen(0, 0);
    VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
    VIEWST.screen_max[0] = VIEWST.screen_max[1] = 100;
    saved_flag_23_ = ENTHDR.flag_23;
    ENTHDR.flag_23 = 0;
  }
  void TearDown() override {
    ENTHDR.flag_23 = saved_flag_23_;
    GeomStoreFixture::TearDown();
  }

  static void map_screen(float ox, float oy) {
    VIEWST.pixel_to_view[0] = 0.1f;
    VIEWST.pixel_to_view[1] = ox;
    VIEWST.pixel_to_view[2] = 0.1f;
    VIEWST.pixel_to_view[3] = oy;
  }

  static void set_entry(int i, std::int32_t view, std::array<std::int32_t, 4> box) {
    VIEWST.view_table[5 * (i - 1)] = view;
    for (int k = 0; k < 4; ++k) VIEWST.view_table[5 * (i - 1) + 1 + k] = box[static_cast<std::size_t>(k)];
  }

  static void expect_line(const Line& got, const Line& want, const char* what) {
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 2e-5f) << what << " [" << i << "]";
  }

  std::int32_t saved_flag_23_ = 0;
};

TEST_F(GraphicsAreaLines, ExtendedAcrossTheGraphicsArea) {
  // The inset area runs from 0.2 to 9.8 in x and y; depths stay per end.
  struct Case {
    const char* what;
    Line line;
    Line want;
  } cases[] = {
      {"upright", {5, 1, 3, 5, 2, 7}, {5, 0.2f, 3, 5, 9.8f, 7}},
      {"upright, first end above", {5, 8, 3, 5, 2, 7}, {5, 0.2f, 3, 5, 9.8f, 7}},
      {"level", {1, 5, 0, 2, 5, 1}, {0.2f, 5, 0, 9.8f, 5, 1}},
      {"45 degrees through the corners", {4, 4, 0, 5, 5, 0}, {0.2f, 0.2f, 0, 9.8f, 9.8f, 0}},
      {"45 degrees, out through the top", {4, 6, 0, 5, 7, 0}, {0.2f, 2.2f, 0, 7.8f, 9.8f, 0}},
      {"45 degrees, in through the bottom", {5, 3, 0, 6, 4, 0}, {2.2f, 0.2f, 0, 9.8f, 7.8f, 0}},
      {"a point", {3, 3, 1, 3, 3, 2}, {3, 3, 1, 3, 3, 2}},
  };
  for (const Case& c : cases) {
    Line line = c.line;
    clip_line_to_graphics_area(line.data());
    expect_line(line, c.want, c.what);
  }
}

TEST_F(GraphicsAreaLines, ViewportDepthsFollowTheLine) {
  // Viewport 1 spans pixels 23-77: view 2.5 to 7.5 once inset.
  set_entry(1, top_, {23, 23, 77, 77});
  VIEWST.active_slot = 1;
  struct Case {
    const char* what;
    Line line;
    Line want;
  } cases[] = {
      {"a quarter and three quarters along", {0, 5, 0, 10, 5, 10}, {2.5f, 5, 2.5f, 7.5f, 5, 7.5f}},
      {"upright: along y", {4, 0, 10, 4, 10, 0}, {4, 2.5f, 7.5f, 4, 7.5f, 2.5f}},
      {"steep: along y", {0, 0, 0, 10, 20, 10}, {2.5f, 5, 2.5f, 3.75f, 7.5f, 3.75f}},
  };
  for (const Case& c : cases) {
    Line line = c.line;
    clip_line_to_viewport(line.data());
    expect_line(line, c.want, c.what);
  }
  // A viewport number outside the table stands for the whole area.
  VIEWST.active_slot = 18;
  Line line = {0, 5, 0, 10, 5, 10};
  clip_line_to_viewport(line.data());
  expect_line(line, {0.2f, 5, 0.2f, 9.8f, 5, 9.8f}, "outside the table");
}

TEST_F(GraphicsAreaLines, ModelLinesAreExtendedAsTheCurrentViewShowsThem) {
  // The front view shows model z upwards at y = z + 20, x at x + 10; the
  // screen shows front-view x 5-15 and y 15-25.
  VIEWST.current_view = front_;
  map_screen(5, 15);
  Line line = {0, 0, 0, 0, 0, 1};
  clip_line_to_graphics_area(line.data());
  expect_line(line, {0, 0, -4.8f, 0, 0, 4.8f}, "model z line");
}

TEST_F(GraphicsAreaLines, DrawnViewportOfAMultiViewLayout) {
  // Two viewports: the top view on the left, the front view on the right;
  // the screen rectangle holds the left one while it is drawn.
  VIEWST.view_count = 2;
  set_entry(1, top_, {0, 0, 50, 100});
  set_entry(2, front_, {50, 0, 100, 100});
  VIEWST.active_slot = 1;
  VIEWST.viewport_code = 21;
  const std::array<std::int32_t, 4> base = {0, 0, 100, 100};
  std::copy(base.begin(), base.end(), VIEWST.base_screen_box);
  VIEWST.screen_max[0] = 50;
  map_screen(5, 15);
  // The layout maps the front view, right of the top view, to view x =
  // 0.1 px + 5 and y = 0.1 px + 15: both windows 2 x 2 at 10 pixels a unit
  // in the 100 x 100 area, entry 2 panned by 2 units and a gap of 0.5, fit
  // offset (25, 50); the front view's translation is (10, 20).
  VIEWST.layout_code = 7;
  VIEWST.scale = 10.0f;
  VIEWST.zoom = 1.0f;
  VIEWST.default_scale = 10.0f;
  VIEWST.fit_offset[0] = 25.0f;
  VIEWST.fit_offset[1] = 50.0f;
  for (std::int32_t view : {top_, front_}) {
    load_entity_page(VIEW_KIND, view);
    const float window[4] = {0, 0, 2, 2};
    for (int k = 0; k < 4; ++k) set_page_real(VIEW_KIND, id_offset(view) + 12 + k, window[k]);
    mark_page_changed(VIEW_KIND);
  }
  CMDSTA.pass_view = 2;
  CMDSTA.layout_extents[3] = 7.0f;

  // Upright in the front view, a point in the top view.
  Line line = {0, 0, 0, 0, 0, 1};
  clip_line_in_drawn_viewport(line.data());
  expect_line(line, {0, 0, -4.8f, 0, 0, 4.8f}, "in the front view, across the whole area");
  EXPECT_EQ(VIEWST.current_view, top_);
  EXPECT_EQ(VIEWST.active_slot, 1);
  EXPECT_EQ(VIEWST.viewport_code, 21);
  EXPECT_EQ(VIEWST.screen_max[0], 50);
  EXPECT_EQ(VIEWST.view_table[5], front_);
  EXPECT_EQ(CMDSTA.pass_view, 2);
  EXPECT_EQ(CMDSTA.layout_extents[3], 7.0f);

  // One view: the current view across the graphics area.
  VIEWST.view_count = 1;
  line = {0, 0, 0, 0, 0, 1};
  clip_line_in_drawn_viewport(line.data());
  expect_line(line, {0, 0, 0, 0, 0, 1}, "a point in the top view");
}

TEST_F(GraphicsAreaLines, SegmentCutBackToTheArea) {
  // The area (not inset) runs from 0 to 10 in x and y.
  struct Case {
    const char* what;
    Seg seg;
    bool unbounded;
    Seg want;
  } cases[] = {
      {"inside", {2, 2, 8, 3}, false, {2, 2, 8, 3}},
      {"upright beyond the top", {5, 5, 5, 15}, false, {5, 5, 5, 10}},
      {"level from beyond the left", {-5, 5, 5, 5}, false, {0, 5, 5, 5}},
      {"slanted beyond the right", {5, 5, 15, 10}, false, {5, 5, 10, 7.5f}},
      {"slanted beyond the right, ends swapped", {15, 10, 5, 5}, false, {10, 7.5f, 5, 5}},
      {"slanted out through the top", {5, 5, 8, 14}, false, {5, 5, 6.6666665f, 10}},
      {"across, both ends outside", {-5, 5, 15, 5.5f}, false, {0, 5.125f, 10, 5.375f}},
      {"missing the area", {12, 12, 15, 20}, false, {12, 12, 15, 20}},
      {"a point outside", {12, 12, 12, 12}, false, {12, 12, 12, 12}},
      {"upright above the area", {5, 20, 5, 30}, false, {5, 20, 5, 30}},
      {"unbounded upright above the area", {5, 20, 5, 30}, true, {5, 0, 5, 10}},
      {"unbounded level left of the area", {-20, 5, -10, 5}, true, {0, 5, 10, 5}},
  };
  for (const Case& c : cases) {
    ENTHDR.flag_23 = c.unbounded ? 1 : 0;
    Seg seg = c.seg;
    clip_segment_to_graphics_area(seg.data());
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(seg[i], c.want[i], 1e-5f) << c.what << " [" << i << "]";
  }
}

}  // namespace
