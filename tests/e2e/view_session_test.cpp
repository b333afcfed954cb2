// The dynamic view command from the console: a pan and a rotation of the
// built program's picture, the rotated view kept as a new view, and both
// found in the drawing it saves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Open Drawing "turn", English units; one line keyed in through the Line
// menu (main item 10, item 2); Save/Quit/New: save, quit, no new drawing.
const std::string NEW_DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1turn<\nn\n";
const std::string ONE_LINE = "02\n0<0<10<5<]\n[[\n";
const std::string SAVE_AND_QUIT = "4y\ny\nn\n";
// Zoom/Depth/View Control (main item 8), Dynamic Mode (item 10, key '0').
const std::string DYNAMIC_MODE = "80";

class ViewSession : public ConsoleSessionFixture {
 protected:
  void load_written() {
    std::int32_t closed = 0;
    close_drawing_file(closed);
    fs::copy_file(work() / "turn.dwg", dir_.path() / "turn.dwg", fs::copy_options::overwrite_existing);
    ASSERT_EQ(load("turn"), RETRIEVE_LOADED) << retrieve_message();
  }
  void rotation_of_view(std::int32_t number, float r[9]) {
    std::int32_t id = 0;
    view_number_to_id(number, id);
    ASSERT_TRUE(view_record_exists(id)) << "view " << number;
    float t[12];
    view_transform(id, t);
    for (int k = 0; k < 9; ++k) r[k] = t[k];
  }
};

TEST_F(ViewSession, APanAndARotationKeptAsAViewAreSavedWithTheDrawing) {
  auto r = run(NEW_DRAWING + ONE_LINE + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  load_written();
  const std::int32_t views = VIEWST.defined_views;
  const std::int32_t start_view = VIEWST.current_view_number;
  const float shift = VIEWST.zoom_shift[0];
  float before[9];
  rotation_of_view(start_view, before);

  // Pan/Zoom/Rotation (item 1): Pan Left (1), Normal Rotation CCLW (8) by
  // the 30 degrees of a new drawing; back to the first menu; Save As A
  // View (6); leave the command and the group.
  r = run(DYNAMIC_MODE + "118[6[[" + SAVE_AND_QUIT, {"turn"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Pan/Zoom/Rotations"), std::string::npos) << r.out;
  load_written();

  // The pan moved the picture left by a fifth of the graphics area's width.
  const auto width = static_cast<float>(VIEWST.screen_max[0] - VIEWST.screen_min[0]);
  EXPECT_NEAR(VIEWST.zoom_shift[0], shift - 0.2f * width, 1e-2f);
  // The rotated view is kept as the next view and shown.
  EXPECT_EQ(VIEWST.defined_views, views + 1);
  EXPECT_EQ(VIEWST.current_view_number, views + 1);
  float turned[9];
  rotation_of_view(views + 1, turned);
  // New rows Q R with Q = [c, -s, 0; s, c, 0; 0, 0, 1], 30 degrees.
  const float c = 0.8660254f, s = 0.5f;
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(turned[j], c * before[j] - s * before[3 + j], 1e-5f) << "x row " << j;
    EXPECT_NEAR(turned[3 + j], s * before[j] + c * before[3 + j], 1e-5f) << "y row " << j;
    EXPECT_NEAR(turned[6 + j], before[6 + j], 1e-5f) << "z row " << j;
  }
}

}  // namespace
