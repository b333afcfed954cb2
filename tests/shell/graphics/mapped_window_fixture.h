// The engine's window with one view mapped onto it, for the tests that draw
// strokes there and look at the pixels: 10 pixels a unit with the origin at
// pixel (20, 20), the window's height in the view words, colour 1 drawn; the
// shared state and the screen words put back afterwards.
#pragma once

#include <algorithm>

#include "engine/display/block_dspscr.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"
#include "tests/shell/graphics/device_fixture.h"

class MappedWindowTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    saved_ = saved_state;
    saved_dspscr_ = DSPSCR;
    DSPSCR = DspscrBlock{};
    DSPSCR.screen_colour = -1;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.output_target = 1;
    CMDSTA.pass_view = 1;
    CMDSTA.zclip_on = 0;
    VIEWST.window_height = HEIGHT;
    VIEWST.layout_on = 0;
    VIEWST.view_table[0] = 0;
    const float mapping[8] = {10, 0, 0, 20, 0, 10, 0, 20};
    std::copy(mapping, mapping + 8, VIEWST.world_to_pixel);
    std::copy(mapping, mapping + 8, VIEWST.entity_to_pixel);
    DSPSTA.boxes_valid = 1;
    DSPSTA.redraw_all = 0;
    ENTHDR = EnthdrBlock{};
    ENTHDR.colour = 1;
    // The pen that beginning an entity's output would set.
    set_drawing_colour(1);
  }
  void TearDown() override {
    saved_state = saved_;
    DSPSCR = saved_dspscr_;
    DeviceTest::TearDown();
  }

  SavedState saved_{};
  DspscrBlock saved_dspscr_{};
};
