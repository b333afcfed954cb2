// The dynamic view command from the console: a pan and a zoom step of the
// built program's picture, found in the drawing it saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/saved_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Open Drawing "turn", English units; one line keyed in through the Line
// menu (main item 10, item 2); Save/Quit/New: save, quit, no new drawing.
const std::string NEW_DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1turn<\nn\n";
const std::string ONE_LINE = "02\n0<0<10<5<]\n[[\n";
using session_keys::SAVE_AND_QUIT;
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
};

TEST_F(ViewSession, APanAndAZoomInStepsAreSavedWithTheDrawing) {
  auto r = run(NEW_DRAWING + ONE_LINE + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  load_written();
  const float shift[2] = {VIEWST.zoom_shift[0], VIEWST.zoom_shift[1]};
  const float zoom = VIEWST.zoom;
  const std::int32_t views = VIEWST.defined_views;

  // Pan/Zoom/Rotation (item 1): Pan Left (1), Zoom In (5), by the 20 % of
  // a new session; back to the first menu, leave the command and the group.
  r = run(DYNAMIC_MODE + "115[[[" + SAVE_AND_QUIT, {"turn"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Creating Dynamic File"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written();

  // The pan moves the picture left by a fifth of the graphics area's width;
  // the zoom scales by 1.2 about the area's centre m: shift = m - 1.2 (m - shift).
  const float width = static_cast<float>(VIEWST.screen_max[0] - VIEWST.screen_min[0]);
  const float m[2] = {static_cast<float>((VIEWST.screen_min[0] + VIEWST.screen_max[0]) / 2),
                      static_cast<float>((VIEWST.screen_min[1] + VIEWST.screen_max[1]) / 2)};
  const float panned = shift[0] - 0.2f * width;
  EXPECT_NEAR(VIEWST.zoom, 1.2f * zoom, 1e-5f);
  EXPECT_NEAR(VIEWST.zoom_shift[0], m[0] - 1.2f * (m[0] - panned), 1e-2f);
  EXPECT_NEAR(VIEWST.zoom_shift[1], m[1] - 1.2f * (m[1] - shift[1]), 1e-2f);
  // Pans and zooms define no view.
  EXPECT_EQ(VIEWST.defined_views, views);
}

}  // namespace
