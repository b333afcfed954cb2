// The status bar's cursor readout in each of its forms.
#include <gtest/gtest.h>

#include <string>

#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor_position.h"
#include "engine/window/prompt_window.h"

namespace {

class CursorPosition : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = saved_state;
    CMDSTA.input_kind = 1;
    CMDSTA.display_precision = 3;
    CMDSTA.rad_to_deg = 57.29578f;
    SYSMOD.data_display_mode = 0;
    SYSMOD.decimal_separator = 0;
    SYSMOD.grid_state = 4;
    SYSMOD.grid_on = 0;
    SYSMOD.menu_mode = 0;
    const float mapping[4] = {0.5f, 10, 0.25f, -5};
    std::copy_n(mapping, 4, VIEWST.pixel_to_view);
    set_status_text(2, "before");
  }
  void TearDown() override { saved_state = saved; }
  static std::string shown(std::int32_t mode, std::int32_t* left = nullptr) {
    const std::int32_t pixel[2] = {100, 40};
    std::int32_t m = mode;
    EXPECT_EQ(show_cursor_position(pixel, m), 1);
    if (left) *left = m;
    return status_pane_text(2);
  }
  SavedState saved;
};

TEST_F(CursorPosition, NothingWhileNoPositionIsAskedFor) {
  CMDSTA.input_kind = 0;
  const std::int32_t pixel[2] = {100, 40};
  std::int32_t mode = 1;
  EXPECT_EQ(show_cursor_position(pixel, mode), 0);
  EXPECT_EQ(status_pane_text(2), "before");
}

TEST_F(CursorPosition, CaptionAndClearLeaveTheModeOff) {
  std::int32_t left = -1;
  EXPECT_EQ(shown(0, &left), "X, Y:");
  EXPECT_EQ(left, 0);
  EXPECT_EQ(shown(5, &left), "");
  EXPECT_EQ(left, 0);
}

TEST_F(CursorPosition, PositionFromThePixelMapping) {
  // x = 100 * 0.5 + 10, y = 40 * 0.25 - 5.
  EXPECT_EQ(shown(1), "X, Y: (60.000, 5.000)");
  // Grid and reference forms fall back to it when their state is off.
  EXPECT_EQ(shown(2), "X, Y: (60.000, 5.000)");
  EXPECT_EQ(shown(3), "X, Y: (60.000, 5.000)");
  EXPECT_EQ(shown(4), "X, Y: (60.000, 5.000)");
}

TEST_F(CursorPosition, OffsetAngleAndLengthFromTheReferencePoint) {
  SYSMOD.menu_mode = 1;
  const std::int32_t pixel[2] = {100, 40};
  float p[3];
  map06(pixel, p);
  SYSMOD.reference_point[0] = p[0];
  SYSMOD.reference_point[1] = p[1];
  EXPECT_EQ(shown(4), "Angle, Length: (0.000, 0.000)");
  SYSMOD.reference_point[0] = p[0] - 3;
  SYSMOD.reference_point[1] = p[1] - 4;
  EXPECT_EQ(shown(3), "Delta X, Y: (3.000, 4.000)");
  EXPECT_EQ(shown(4), "Angle, Length: (53.130, 5.000)");
}

}  // namespace
