// Pixels, views and the work plane mapped both ways, and the grid snap.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/geom/grid_snap.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

using V3 = std::array<float, 3>;

class ScreenMapping : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    // Pixels are view units of the current view; model points map to pixels
    // by their x and y.
    const float p2v[4] = {1, 0, 1, 0};
    const float w2p[8] = {1, 0, 0, 0, 0, 1, 0, 0};
    std::copy(p2v, p2v + 4, VIEWST.pixel_to_view);
    std::copy(w2p, w2p + 8, VIEWST.world_to_pixel);
    VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
    VIEWST.screen_max[0] = VIEWST.screen_max[1] = 100;
    SYSMOD.grid_spec[0] = SYSMOD.grid_spec[1] = 10;
    SYSMOD.grid_origin[0] = SYSMOD.grid_origin[1] = 0;
    SYSMOD.grid_point[0] = SYSMOD.grid_point[1] = -1;
    SYSMOD.last_key = 'c';
    SYSMOD.grid_on = 1;
    SYSMOD.grid_state = 0;
    ATTMOD.grid_snap_mode = 0;
    CMDSTA.screen_kind = 0;
    VIEWST.window_height = 200;
  }
};

TEST_F(ScreenMapping, ViewRecordsByTheirIds) {
  EXPECT_EQ(top_, 1026);
  EXPECT_EQ(front_, 1046);
  float m[12];
  gm14(front_, front_, m);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m[i], kTopView[static_cast<std::size_t>(i)]) << i;
  // View 0 stands for no view: the identity.
  gm14(0, front_, m);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m[i], kFrontView[static_cast<std::size_t>(i)]) << i;

  float direct[12];
  transform_between(kTopView.data(), kFrontView.data(), direct);
  gm14(top_, front_, m);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m[i], direct[i]) << i;
  double md[12];
  gm14_d(top_, front_, md);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(md[i], direct[i]) << i;
}

TEST_F(ScreenMapping, ModelToViewsAndBack) {
  VIEWST.current_view = front_;
  const V3 p{1, 2, 3};
  V3 v{}, back{};
  map01(p.data(), v.data());
  EXPECT_EQ(v, (V3{11, 23, 28}));
  map05(v.data(), back.data());
  EXPECT_EQ(back, p);
  VIEWST.work_view = front_;
  map16(p.data(), v.data());
  EXPECT_EQ(v, (V3{11, 23, 28}));
  map15(v.data(), back.data());
  EXPECT_EQ(back, p);

  model_direction_to_current_view(p.data(), v.data());
  EXPECT_EQ(v, (V3{1, 3, -2}));
  current_view_direction_to_model(v.data(), back.data());
  EXPECT_EQ(back, p);
  view_direction_to_model(v.data(), front_, back.data());
  EXPECT_EQ(back, p);
}

TEST_F(ScreenMapping, PixelsOfPoints) {
  struct Case {
    V3 p;
    std::int32_t px, py;
  } cases[] = {
      {{-2.7f, 0, 0}, -2, 0},  // 0.5 added, truncated towards zero
      {{2.7f, 3.2f, 0}, 3, 3},
      {{-0.7f, -1.6f, 0}, 0, -1},
  };
  for (const auto& c : cases) {
    std::int32_t pixel[2];
    map02(c.p.data(), pixel);
    EXPECT_EQ(pixel[0], c.px);
    EXPECT_EQ(pixel[1], c.py);
    map03(c.p.data(), pixel);
    EXPECT_EQ(pixel[0], c.px);
    work_point_to_pixel(c.p.data(), pixel);
    EXPECT_EQ(pixel[0], c.px);
  }
}

TEST_F(ScreenMapping, PixelsToTheCurrentView) {
  CMDSTA.work_depth = 5.0f;
  const std::int32_t pixel[2] = {12, 34};
  V3 out{};
  map06a(pixel, out.data());
  EXPECT_EQ(out, (V3{12, 34, 5}));
  map06(pixel, out.data());
  EXPECT_EQ(out, (V3{12, 34, 5}));

  // After a grid snap the grid point stands for the cursor.
  SYSMOD.grid_point[0] = 10;
  SYSMOD.grid_point[1] = 30;
  for (std::int32_t key : {'G', 'g'}) {
    SYSMOD.last_key = key;
    map06(pixel, out.data());
    EXPECT_EQ(out, (V3{10, 30, 5}));
    map06a(pixel, out.data());
    EXPECT_EQ(out, (V3{12, 34, 5}));
  }

  // An unset screen mapping: the guards.
  SYSMOD.last_key = 'c';
  VIEWST.pixel_to_view[0] = 3.402e38f;
  VIEWST.pixel_to_view[3] = -3.402e38f;
  map06(pixel, out.data());
  EXPECT_EQ(out, (V3{3.4e38f, -3.4e38f, 5}));

  // To the model through the current view.
  VIEWST.pixel_to_view[0] = 1;
  VIEWST.pixel_to_view[3] = 0;
  VIEWST.current_view = front_;
  map04(pixel, out.data());
  EXPECT_EQ(out, (V3{2, 25, 14}));  // (12, 34, 5) in the front view
}

TEST_F(ScreenMapping, PixelsToTheWorkPlane) {
  CMDSTA.work_depth = 2.0f;
  const std::int32_t pixel[2] = {12, 34};
  V3 out{};
  // Work view = current view: the view point at the work depth.
  map17(pixel, out.data());
  EXPECT_EQ(out, (V3{12, 34, 2}));
  pixel_to_work_plane(pixel, out.data());
  EXPECT_EQ(out, (V3{12, 34, 2}));

  // The front work plane seen from the top: the line of sight runs along
  // the plane; the step is the depth difference itself.
  VIEWST.work_view = front_;
  pixel_to_work_plane(pixel, out.data());
  // Q0' = (22, 22, -4), Q1' = (22, 23, -4): a = 2 - (-4) = 6.
  EXPECT_EQ(out, (V3{22, 28, 2}));

  // A work plane turned about x by 45 degrees: the line of sight crosses it.
  const float c = std::sqrt(0.5f);
  const std::int32_t tilted = make_view({1, 0, 0, 0, c, -c, 0, c, c, 0, 0, 0});
  VIEWST.work_view = tilted;
  CMDSTA.work_depth = 0.0f;
  pixel_to_work_plane(pixel, out.data());
  EXPECT_NEAR(out[0], 12.0f, 1e-5f);
  EXPECT_NEAR(out[1], 34.0f * 2 * c, 1e-4f);
  EXPECT_EQ(out[2], 0.0f);
}

TEST_F(ScreenMapping, WorkPlaneGridOverride) {
  const std::int32_t pixel[2] = {12, 34};
  SYSMOD.grid_point[0] = 10;
  SYSMOD.grid_point[1] = 30;
  struct Case {
    std::int32_t key, choice, status, on;
    bool grid;
  } cases[] = {
      {'G', 1, 4, 0, true},  {'g', 0, 0, 1, true},  {'X', 0, 0, 1, true},  {'x', 0, 0, 1, true},
      {'X', 1, 0, 1, false}, {'X', 0, 4, 1, false}, {'X', 0, 0, 0, false}, {'c', 0, 0, 1, false},
  };
  for (const auto& k : cases) {
    SYSMOD.last_key = k.key;
    ATTMOD.grid_snap_mode = k.choice;
    SYSMOD.grid_state = k.status;
    SYSMOD.grid_on = k.on;
    V3 out{};
    map17(pixel, out.data());
    EXPECT_EQ(out[0], k.grid ? 10.0f : 12.0f) << static_cast<char>(k.key);
    EXPECT_EQ(out[1], k.grid ? 30.0f : 34.0f) << static_cast<char>(k.key);
  }
}

TEST_F(ScreenMapping, CursorSnapTable) {
  struct Case {
    std::int32_t x, y;
    std::int32_t kind;
    std::int32_t px, py;  // the snapped pixel
    std::int32_t ptr_y;  // the pointer's y
  } cases[] = {
      {15, 24, 0, 10, 20, 180},  // half-way in x: the lower node
      {16, 25, 0, 20, 20, 180},  // half-way in y: the lower node
      {99, 3, 0, 100, 0, 200},
      {99, 3, 18, 100, 0, 0},  // screen kind 18 keeps y
  };
  for (const auto& c : cases) {
    CMDSTA.screen_kind = c.kind;
    CMDSTA.cursor_pixel[0] = c.x;
    CMDSTA.cursor_pixel[1] = c.y;
    snap_cursor_to_grid();
    EXPECT_EQ(CMDSTA.cursor_pixel[0], c.px);
    EXPECT_EQ(CMDSTA.cursor_pixel[1], c.py);
    EXPECT_EQ(SYSMOD.grid_point[0], static_cast<float>(c.px));
    EXPECT_EQ(SYSMOD.grid_point[1], static_cast<float>(c.py));
    // The input reader's pointer, y from the top of the 200-pixel window.
    EXPECT_EQ(EVTREC.x, c.px);
    EXPECT_EQ(EVTREC.y, c.ptr_y);
  }
}

TEST_F(ScreenMapping, SnapKeepsTheNodeInsideTheGraphicsArea) {
  VIEWST.screen_max[0] = 95;
  VIEWST.screen_min[1] = 5;
  std::int32_t pixel[2] = {98, 2};
  float node[2];
  snap_pixel_to_grid(pixel, node);
  EXPECT_EQ(pixel[0], 90);  // 100 lies right of the area: one spacing down
  EXPECT_EQ(pixel[1], 10);  // 0 lies below it: one spacing up
  EXPECT_EQ(node[0], 90.0f);
  EXPECT_EQ(node[1], 10.0f);
  // The pixel form touches neither the grid point nor the cursor.
  EXPECT_EQ(SYSMOD.grid_point[0], -1.0f);
}

TEST_F(ScreenMapping, WorkPlaneEdgeOn) {
  VIEWST.view_table[0] = front_;
  VIEWST.view_table[5] = top_;
  struct Case {
    std::int32_t current, work, viewport, flag;
  } cases[] = {
      {1, 1, 1, 0},  // current = work: 0 even when seen edge-on
      {2, 1, 1, 1},  // the top plane seen from the front
      {2, 1, 2, 0},  // ... but viewport 2 shows the top view
      {2, 1, 99, 1},  // a viewport outside the table: the current view's
  };
  for (const auto& c : cases) {
    VIEWST.current_view = c.current == 1 ? top_ : front_;
    VIEWST.work_view = c.work == 1 ? top_ : front_;
    VIEWST.active_slot = c.viewport;
    std::int32_t flag = -1;
    work_plane_edge_on(flag);
    EXPECT_EQ(flag, c.flag) << c.current << c.work << c.viewport;
  }
}

}  // namespace
