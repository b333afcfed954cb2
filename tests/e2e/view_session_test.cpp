// The view commands from the console: a pan and a zoom step of the built
// program's picture, found in the drawing it saves; an auxiliary view
// written to a views file and read into another drawing; a named zoom
// window found again after the drawing was saved and opened again; the work
// depth keyed through Change Depth; the view layout ending at its menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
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

// Zoom/Depth/View Control, Change Depth (item 2), Key In Depth (1): the
// depth keyed in its form is the drawing's work depth; back out of the
// menu.
TEST_F(ViewSession, ChangeDepthKeysTheWorkDepthThatIsSavedWithTheDrawing) {
  const auto r = run(NEW_DRAWING + "821\n2.5<\n[" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Change Depth"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "turn.dwg")) << r.out;
  load_written();
  EXPECT_EQ(CMDSTA.work_depth, 2.5f);
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The wheel's keys (Ctrl-N forward, Ctrl-Q back) at a position wait zoom
// and come back to the command, which asks its question again; the zoom
// command chosen again after it was left by a control key starts at its
// menu.
TEST_F(ViewSession, ZoomKeysAtAPositionWaitComeBackToTheCommandAndTheZoomMenuStartsAfresh) {
  auto r = run(NEW_DRAWING + ONE_LINE + SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  load_written();
  const float zoom = VIEWST.zoom;

  // Line/Chamfer, Crosshair Position (item 1): the wheel forward and back
  // at "Indicate Line Start"; back to the main menu. Then 'z', Ind New
  // Center (2), Ctrl-F (main menu), 'z' again, and back.
  r = run("01\n\x0e\n\x11\n[[\nz2\n\x06z[\n" + SAVE_AND_QUIT, {"turn"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(count_of(r.out, "Indicate Line Start"), 3u) << r.out;
  EXPECT_EQ(count_of(r.out, "Zoom Control (Windowing)"), 2u) << r.out;
  EXPECT_EQ(count_of(r.out, "Indicate Zoom Window Center"), 1u) << r.out;
  load_written();
  // 3 percent closer, then 3 percent farther: 1.03 x 0.97 of the zoom.
  EXPECT_NEAR(VIEWST.zoom / zoom, 1.03f * 0.97f, 1e-4f);
}

// Change View(s) Displayed (item 3) left at its menu, then chosen again:
// Single (1), view 1, Auto Max-Min yes, Do Not Change the construction
// plane view. The command ends where it was chosen, at the group's menu,
// after its fit; the drawing is saved.
TEST_F(ViewSession, TheViewLayoutLeftOnceEndsAtItsMenuAfterItsFit) {
  const auto r = run(NEW_DRAWING + ONE_LINE + "83[" + "31\n1<\ny\n1\n[[" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(count_of(r.out, "Define View Areas"), 2u) << r.out;
  EXPECT_NE(r.out.find("Performing Auto Max-Min Generation"), std::string::npos) << r.out;
  const std::string asked = "Construction Plane View\n1.Do Not Change\n2.Set To Work View\n3.Key In View Number\n";
  const std::size_t at = r.out.find(asked);
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_EQ(r.out.compare(at + asked.size(), 24, "Zoom/Depth/View Control\n"), 0) << r.out.substr(at);
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
}

TEST_F(ViewSession, AnAuxiliaryViewGoesThroughAViewsFileAndAZoomWindowStaysWithTheDrawing) {
  // Zoom/Depth/View Control, Define Auxiliary View (item 5), Normal Axis CLW
  // by the 30 degrees offered; done stores the turned view, kept as view 9.
  // Output Auxiliary Views (item 14, key '$') to "aux", All Above No. 8.
  // Zoom Control (item 1), Define Zoom Window(s) (item 12, key '@'), Key In
  // New Window Name (item 3 of an empty list) "TOP", two crosshair corners;
  // back out of the list, the menu and the group; Save/Quit.
  const std::string first = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1first<\nn\n" + "851\n<\n]\ny\n[[" + "8$aux<\n2" +
                            "81@3TOP<\nCC[[[" + SAVE_AND_QUIT;
  auto r = run(first);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("1 View(s) Processed"), std::string::npos) << r.out;
  const std::string text = testsupport::read_file(work() / "aux.vws");
  ASSERT_TRUE(text.starts_with(" ROVA\n ROVA\n ROVA\n ROVA\n    9\n")) << text;
  // Turned 30 degrees about the normal: the first column of the rotation
  // is (cos 30, -sin 30, 0), the translation stays 0.
  EXPECT_NE(text.find("\n  0.86602539E+00 -0.50000000E+00  0.00000000E+00  0.00000000E+00\n"), std::string::npos)
      << text;

  // Opened again: Zoom To Saved Window (item 13, key '#') lists TOP and
  // zooms to it in the view it was defined in.
  r = run("81#1\n" + SAVE_AND_QUIT, {"first"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Restore Zoom Windows\n1.TOP\n2.Show Windows"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Not Defined In This View"), std::string::npos) << r.out;

  // A new drawing reads the file: Define Auxiliary View, Input From File
  // (item 11, key '!').
  r = run("1second<\nn\n85!aux<\n[[" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("1 View(s) Added"), std::string::npos) << r.out;
  std::int32_t closed = 0;
  close_drawing_file(closed);
  fs::copy_file(work() / "second.dwg", dir_.path() / "second.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("second"), RETRIEVE_LOADED) << retrieve_message();
  ASSERT_EQ(VIEWST.defined_views, 9);
  std::int32_t id = 0;
  view_number_to_id(9, id);
  float t[12];
  view_transform(id, t);
  const float expected[9] = {0.8660254f, 0.5f, 0, -0.5f, 0.8660254f, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(t[k], expected[k], 1e-7f) << k;
  EXPECT_EQ(SYSMOD.zoom_window_table.count, 0);

  // The first drawing keeps its window: name, view and a box of no size at
  // the console's one cursor pixel.
  close_drawing_file(closed);
  fs::copy_file(work() / "first.dwg", dir_.path() / "first.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("first"), RETRIEVE_LOADED) << retrieve_message();
  ASSERT_EQ(SYSMOD.zoom_window_table.count, 1);
  EXPECT_EQ(std::string(SYSMOD.zoom_window_table.windows[0].name, 16), "TOP             ");
  EXPECT_EQ(SYSMOD.zoom_window_table.windows[0].view, 9);
}

}  // namespace
