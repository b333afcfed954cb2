// A horizontal dimension made in the window, as a user makes it: a line from
// two clicks, the Geometry Modals sheet of System Modals accepted, the
// Drafting Modals sheet opened from the Drafting menu and accepted, the line
// picked with the mouse, the text placed with a click, the drawing saved
// under a name given in the save chooser. A radius, an angular and a
// diameter dimension of keyed geometry, each element picked with the mouse
// where the screen shows it. Driven with real X input on a real X server;
// checked on whole-screen screenshots and in the saved drawing, read back
// through the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/window_session_steps.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;

using window_steps::Changes;
using window_steps::changes;
using window_steps::longest_new_run;
using window_steps::PixelRun;
using window_steps::settled;

class WindowDrafting : public testsupport::XSessionSuite<DrawingFileFixture> {};

TEST_F(WindowDrafting, TheSheetOpensFromTheMenuAndAHorizontalDimensionIsPickedWithTheMouseAndDrawn) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowDraftingHorizontal";
  XProgram program(*session_, window_steps::dialog_style_options());
  // A new drawing without a name (the open chooser cancelled): File > Save
  // asks its name below.
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "", test, at));
  // The graphics area is the whole client area in this style.
  const Rect& area = at.area;
  // Each answer waits for its question: the program reads no keys ahead.
  // The question of the moment is on the status bar in this style.
  const auto when = window_steps::status_waiter(*session_, at.status, test);
  const Screenshot empty = settled(*session_, area, test, "05-main-menu");

  // Line/Chamfer, Crosshair Position: a level line from two clicks; done;
  // back to the main menu.
  // Above the option panel, which the dialog style shows at the graphics
  // area's bottom right corner while a menu is asked.
  const int line_y = area.y + area.height / 2 + 30;
  const int start_x = area.x + 280, end_x = area.x + 680;
  ASSERT_TRUE(session_->type("0"));
  when("Line/Chamfer", "06-line-menu");
  ASSERT_TRUE(session_->type("1"));
  when("Line Start", "07-line-start");
  ASSERT_TRUE(session_->click(start_x, line_y));
  when("Line End", "08-line-end");
  ASSERT_TRUE(session_->click(end_x, line_y));
  // The full-screen crosshair lies along the line's row and hides the line
  // there (drawn twice over): the pointer moves up, off the row, first.
  ASSERT_TRUE(session_->move_pointer(end_x, line_y - 150));
  ASSERT_TRUE(testsupport::wait_until(
      [&] { return longest_new_run(empty, session_->screenshot(), area).length() > 300; }, 60s));
  ASSERT_TRUE(session_->type("]"));
  when("Line/Chamfer", "09-line-menu");
  ASSERT_TRUE(session_->type("["));
  when("Main Menu", "10-main-menu");
  const Screenshot lined = settled(*session_, area, test, "10-line");
  const PixelRun line = longest_new_run(empty, lined, area);
  ASSERT_GT(line.length(), 300) << "no line on " << lined.file;
  EXPECT_LE(std::abs(line.y - line_y), 3) << lined.file;

  // System Modals is the Geometry Modals sheet in this style: its first
  // page is the grid; OK (Enter) changes nothing and the main menu is back.
  ASSERT_TRUE(session_->type("1"));
  const unsigned long modals = testsupport::wait_for_box(program);
  ASSERT_NE(modals, 0u);
  EXPECT_EQ(program.window_title(modals), "Geometry Modals");
  program.activate(modals);
  const auto grid_page = testsupport::wait_for_text(*session_, "Grid Display", program.window_geometry(modals), test,
                                                    "10a-geometry-modals-sheet", 60s);
  ASSERT_TRUE(grid_page.has_value());
  EXPECT_TRUE(testsupport::ocr_contains(*grid_page, "display scale")) << *grid_page;
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  program.activate(program.window());
  when("Main Menu", "10b-main-menu");

  // Drafting: the text origin at the crosshair; Linear Dimensions,
  // Horizontal: the line picked twice with the mouse, the text placed above
  // it with a click and left where it is.
  ASSERT_TRUE(session_->type("^"));
  when("Drafting", "11-drafting");
  // In this style Drafting Modals is the property sheet: its first page
  // shows the text origin mode; OK (Enter) keeps the crosshair.
  ASSERT_TRUE(session_->type("1"));
  const unsigned long sheet = testsupport::wait_for_box(program);
  ASSERT_NE(sheet, 0u);
  EXPECT_EQ(program.window_title(sheet), "Drafting Modals");
  program.activate(sheet);
  const auto page = testsupport::wait_for_text(*session_, "Crosshair Position", program.window_geometry(sheet), test,
                                               "12-drafting-modals-sheet", 60s);
  ASSERT_TRUE(page.has_value());
  EXPECT_TRUE(testsupport::ocr_contains(*page, "text origin mode")) << *page;
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  program.activate(program.window());
  settled(*session_, area, test, "13-drafting");
  ASSERT_TRUE(session_->type("6"));
  when("Linear Dimensions", "16-linear-menu");
  ASSERT_TRUE(session_->type("1"));
  when("Select Entity", "17-first-pick");
  const int pick_x = (line.x0 + line.x1) / 2;
  ASSERT_TRUE(session_->click(pick_x, line.y));
  settled(*session_, area, test, "18-second-pick");
  ASSERT_TRUE(session_->click(pick_x, line.y));
  when("Indicate", "19-text-origin");
  const int text_y = line.y - 80;
  ASSERT_TRUE(session_->click(pick_x, text_y));
  // Built and drawn; the text may be moved: "Indicate Position".
  when("Indicate Position", "20-text-move");
  ASSERT_TRUE(session_->type("]"));
  when("Select Entity", "21-next-pick");
  // Done at the next pick: the selection's message box takes a key.
  ASSERT_TRUE(session_->type("]"));
  const unsigned long box = testsupport::wait_for_box(program);
  ASSERT_NE(box, 0u);
  program.activate(box);
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  program.activate(program.window());
  when("Linear Dimensions", "22-linear-menu");
  ASSERT_TRUE(session_->type("]["));
  when("Main Menu", "23-main-menu");
  const Screenshot dimensioned = settled(*session_, area, test, "23-dimension");

  // On the screen: the new strokes lie above the line (the text was put
  // there) and reach from one end of the line to the other (the witness
  // lines and arrowheads).
  const Rect above{line.x0 - 20, text_y - 60, line.length() + 40, line.y - 2 - (text_y - 60)};
  const Changes drawn = changes(lined, dimensioned, above);
  EXPECT_GT(drawn.count, 50) << dimensioned.file;
  EXPECT_LE(std::abs(drawn.left - line.x0), 6) << dimensioned.file;
  EXPECT_LE(std::abs(drawn.right - line.x1), 6) << dimensioned.file;
  EXPECT_LT(drawn.top, text_y) << dimensioned.file;

  // File > Save (Ctrl+S) of the untitled drawing asks its name in the save
  // chooser; the title then names it.
  ASSERT_TRUE(session_->key("ctrl+s"));
  const unsigned long chooser = testsupport::wait_for_box(program);
  ASSERT_NE(chooser, 0u);
  EXPECT_EQ(program.window_title(chooser), "Save CAD Vek Drawing As...");
  program.activate(chooser);
  session_->screenshot(test, "24-save-chooser");
  ASSERT_TRUE(session_->type("dim"));
  ASSERT_TRUE(session_->key("Return"));
  const std::filesystem::path saved = program.sandbox() / "dim.dwg";
  ASSERT_TRUE(testsupport::wait_until([&] { return program.window_title().rfind("dim.dwg -- ", 0) == 0; }, 60s))
      << program.window_title();
  // The title names the drawing as the chooser closes; the file is written
  // after it.
  ASSERT_TRUE(testsupport::wait_until([&] { return std::filesystem::exists(saved); }, 60s)) << program.output();
  session_->screenshot(test, "25-saved");

  // The saved drawing holds the line and one horizontal dimension of it:
  // its measured points are the line's ends, its value text the line's
  // length, its text origin above the line.
  std::filesystem::copy_file(saved, path_of("SAVED"));
  ASSERT_EQ(load("SAVED"), RETRIEVE_LOADED) << retrieve_message();
  std::int32_t line_id = 0, dimension_id = 0, dimensions = 0;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == 2 && line_id == 0) line_id = id;
    if (ENTHDR.entity_type == 32) {
      dimension_id = id;
      ++dimensions;
    }
  }
  ASSERT_NE(line_id, 0);
  ASSERT_EQ(dimensions, 1);
  // A line's ends follow two real words of its own.
  const float x1 = real_of(line_id, 2), y1 = real_of(line_id, 3), x2 = real_of(line_id, 5), y2 = real_of(line_id, 6);
  EXPECT_NEAR(y1, y2, 1e-4f);
  eu02(dimension_id);
  ASSERT_EQ(ENTHDR.real_count, 41);
  ASSERT_GE(ENTHDR.int_count, 5);
  EXPECT_FLOAT_EQ(std::min(real_of(dimension_id, 3), real_of(dimension_id, 5)), std::min(x1, x2));
  EXPECT_FLOAT_EQ(std::max(real_of(dimension_id, 3), real_of(dimension_id, 5)), std::max(x1, x2));
  EXPECT_GT(real_of(dimension_id, 1), y1);
  std::string value;
  const std::int32_t chars = std::clamp(int_of(dimension_id, 4), 0, 40);
  for (std::int32_t k = 0; k < (chars + 3) / 4; ++k) {
    const std::int32_t word = int_of(dimension_id, 5 + k);
    value.append(reinterpret_cast<const char*>(&word), 4);
  }
  value.resize(static_cast<std::size_t>(chars));
  ASSERT_FALSE(value.empty());
  // The value is the length rounded to the drawing's decimals.
  EXPECT_NEAR(std::strtod(value.c_str(), nullptr), std::abs(x2 - x1), 0.5) << value;
}

// The longest upright run of pixels that changed between two shots.
struct UprightRun {
  int x = -1, y0 = 0, y1 = -1;
  int length() const { return y1 - y0 + 1; }
};
UprightRun longest_new_column(const Screenshot& before, const Screenshot& after, const Rect& area) {
  UprightRun best;
  for (int x = area.x; x < area.x + area.width; ++x) {
    int start = -1;
    for (int y = area.y; y <= area.y + area.height; ++y) {
      const bool fresh = y < area.y + area.height && before.image.pixel(x, y) != after.image.pixel(x, y);
      if (fresh && start < 0) start = y;
      if (!fresh && start >= 0) {
        if (y - start > best.length()) best = {x, start, y - 1};
        start = -1;
      }
    }
  }
  return best;
}

// The program in the common style, where the prompts and menus stand in
// the window's left column and keys answer them as on the console.
testsupport::XProgramOptions common_style_options() {
  testsupport::XProgramOptions o;
  o.args = {"-common"};
  return o;
}

// Waits until the prompt region reads every needle (the last screenshot
// kept as the step's artifact).
void expect_prompt(const XSession& x, XProgram& program, const std::string& test,
                   const std::vector<std::string>& needles, const std::string& step) {
  const std::string read = testsupport::wait_for_prompt_text(x, program, needles, test, step);
  ASSERT_TRUE(testsupport::contains_all(read, needles)) << step << " read: " << read;
}

// expect_prompt for one program run: the wait of each step.
auto prompt_waiter(const XSession& x, XProgram& program, const std::string& test) {
  return [&x, &program, test](const std::vector<std::string>& needles, const std::string& step) {
    expect_prompt(x, program, test, needles, step);
  };
}

// The program up, the first run's layout form accepted and a new drawing
// `name` opened in inches; the main menu is then asked.
void open_common_style_drawing(const XSession& x, XProgram& program, const std::string& name, const std::string& test) {
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.wait_for_main_window(60s)) << program.output();
  ASSERT_NO_FATAL_FAILURE(expect_prompt(x, program, test, {"WORK DWG"}, "01-layout-form"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(x.key("Return"));
  ASSERT_NO_FATAL_FAILURE(expect_prompt(x, program, test, {"List Drawings"}, "02-drawing-menu"));
  const Rect front = testsupport::graphics_area(x.screenshot(), program.geometry());
  ASSERT_TRUE(x.click(front.x + 300, front.y + 400));
  ASSERT_TRUE(testsupport::type_keys(x, "1" + name + "<2"));
  ASSERT_TRUE(
      testsupport::wait_until([&] { return program.window_title().rfind(name + ".dwg -- ", 0) == 0; }, 60s, 200ms));
  ASSERT_NO_FATAL_FAILURE(expect_prompt(x, program, test, {"System Modals"}, "03-main-menu"));
}

TEST_F(WindowDrafting, RadiusAngularAndDiameterDimensionsOfPickedElementsAreDrawn) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const XSession& x = *session_;
  const std::string test = "WindowDraftingRadial";
  XProgram program(x, common_style_options());
  const auto when = prompt_waiter(x, program, test);
  // A new drawing "rad" in inches.
  ASSERT_NO_FATAL_FAILURE(open_common_style_drawing(x, program, "rad", test));
  // The whole client area: the menus beside the views change only in short
  // runs.
  const Rect area = program.geometry();
  const Screenshot empty = settled(x, area, test, "03-empty");

  // The circle of radius 2.5 about the origin, the lines (0, 0)-(10, 0) and
  // (0, 0)-(0, 10), all in the window (Automatic Max-Mins); the text origin
  // keyed in, 2 decimal places.
  ASSERT_TRUE(testsupport::type_keys(x, "!20<0<0]2.5<0<360][["));
  when({"System Modals"}, "04-circle");
  ASSERT_TRUE(testsupport::type_keys(x, "020<0<10<0<]0<0<0<10<][["));
  when({"System Modals"}, "05-lines");
  ASSERT_TRUE(testsupport::type_keys(x, "81!]["));
  when({"System Modals"}, "06-fitted");
  ASSERT_TRUE(testsupport::type_keys(x, "^132]272<]"));
  when({"Drafting Modals", "Linear Dimensions"}, "07-drafting");
  const Screenshot drawn = settled(x, area, test, "07-geometry");
  // Where the screen shows the model: the x leg's row and the y leg's
  // column meet at the origin; the x leg is 10 long.
  const PixelRun xleg = longest_new_run(empty, drawn, area);
  const UprightRun yleg = longest_new_column(empty, drawn, area);
  ASSERT_GT(xleg.length(), 100) << drawn.file;
  ASSERT_GT(yleg.length(), 100) << drawn.file;
  const int ox = yleg.x, oy = xleg.y;
  const float scale = static_cast<float>(xleg.x1 - ox) / 10.0f;
  auto screen = [&](float mx, float my) {
    return std::array<int, 2>{ox + static_cast<int>(std::lround(mx * scale)),
                              oy - static_cast<int>(std::lround(my * scale))};
  };
  auto click_at = [&](float mx, float my) {
    const auto p = screen(mx, my);
    return x.click(p[0], p[1]);
  };
  // After a dimension: done at its text move and at the next pick, whose
  // message takes a key.
  auto next_done = [&](const std::string& step) {
    ASSERT_TRUE(testsupport::type_keys(x, "]"));
    x.screenshot(test, step + "-message");
    ASSERT_TRUE(testsupport::type_keys(x, "]]"));
  };

  // Radius Dimension: the circle clicked at 45 degrees, the leader from the
  // start of the text, the arrow from the centre, the origin (4, 3), no
  // places, a centre cross.
  ASSERT_TRUE(testsupport::type_keys(x, "8"));
  when({"Select"}, "08-radius-pick");
  ASSERT_TRUE(click_at(2.5f * 0.70710678f, 2.5f * 0.70710678f));
  ASSERT_TRUE(testsupport::type_keys(x, "1y4<3<]0<y"));
  when({"Indicate Position"}, "09-radius-move");
  next_done("10-radius");
  when({"Drafting Modals"}, "11-drafting");
  // Angular Dimension: the x leg clicked at 8, the y leg at 8, the origin
  // (4, 4) between them.
  ASSERT_TRUE(testsupport::type_keys(x, "7"));
  when({"Select"}, "12-angular-first");
  ASSERT_TRUE(click_at(8.0f, 0.0f));
  settled(x, area, test, "13-angular-second");
  ASSERT_TRUE(click_at(0.0f, 8.0f));
  ASSERT_TRUE(testsupport::type_keys(x, "4<4<]"));
  when({"Indicate Position"}, "14-angular-move");
  next_done("15-angular");
  when({"Drafting Modals"}, "16-drafting");
  // Diameter Dimension: the circle clicked at 225 degrees, from the start
  // of the text, the origin (4, -2), no places, the arrows inside.
  ASSERT_TRUE(testsupport::type_keys(x, "9"));
  when({"Select"}, "17-diameter-pick");
  ASSERT_TRUE(click_at(-2.5f * 0.70710678f, -2.5f * 0.70710678f));
  ASSERT_TRUE(testsupport::type_keys(x, "14<-2<]0<1"));
  when({"Indicate Position"}, "18-diameter-move");
  next_done("19-diameter");
  when({"Drafting Modals"}, "20-drafting");
  const Screenshot dimensioned = settled(x, area, test, "21-dimensions");

  // Each dimension drew where it stands: the radius's leader between the
  // circle and its text, the angular arc between the legs, the diameter's
  // line through the centre's other side.
  auto drawn_near = [&](float mx, float my) {
    const auto p = screen(mx, my);
    const Rect box{p[0] - 4, p[1] - 4, 9, 9};
    return changes(drawn, dimensioned, box).count > 0;
  };
  EXPECT_TRUE(drawn_near(3.2f, 2.4f)) << dimensioned.file;  // the radius's leader
  EXPECT_TRUE(drawn_near(4.5f, 3.0f)) << dimensioned.file;  // its text
  EXPECT_TRUE(drawn_near(0.0f, 0.0f)) << dimensioned.file;  // the centre cross
  // The diameter: from the circle's far side through the centre towards
  // its text at (4, -2).
  EXPECT_TRUE(drawn_near(-1.0f, 0.5f)) << dimensioned.file;
  EXPECT_TRUE(drawn_near(1.5f, -0.75f)) << dimensioned.file;
  // The angular arc, through the text box's centre (6.34 from the vertex,
  // as the console session stores it), near each leg.
  const float R = 6.34f;
  for (const float degrees : {15.0f, 75.0f}) {
    const float a = degrees * 0.017453293f;
    EXPECT_TRUE(drawn_near(R * std::cos(a), R * std::sin(a))) << degrees << " " << dimensioned.file;
  }
}

TEST_F(WindowDrafting, AGeneralNoteIsWrittenInItsDialogAndDrawnWhereItsOriginWasClicked) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowDraftingNote";
  XProgram program(*session_, window_steps::dialog_style_options());
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "note", test, at));
  const Rect& window = at.window;
  const Rect& area = at.area;
  const Rect& status = at.status;
  const auto when = window_steps::status_waiter(*session_, status, test);
  // With the grid shown the clicked origin would go to the nearest grid
  // node: Ctrl+G switches it off, and the grid's lines leave the area
  // where the note will be drawn.
  ASSERT_TRUE(session_->key("ctrl+g"));
  const Rect probe{area.x + area.width / 4, area.y + area.height / 4, area.width / 4, area.height / 4};
  ASSERT_TRUE(testsupport::wait_until(
      [&] { return testsupport::count_pixels_unlike(session_->screenshot().image, probe, 0xFFFFFF) == 0; }, 60s, 200ms))
      << "the grid stayed";
  const Screenshot empty = settled(*session_, area, test, "05-main-menu");

  // Drafting, General Note: the origin clicked (a new drawing takes it at
  // the crosshair), then the note's dialog.
  ASSERT_TRUE(session_->type("^"));
  when("Drafting", "05-drafting");
  ASSERT_TRUE(session_->type("0"));
  when("Indicate", "06-text-origin");
  const int origin_x = area.x + area.width / 3, origin_y = area.y + area.height / 2;
  ASSERT_TRUE(session_->click(origin_x, origin_y));
  const unsigned long dialog = testsupport::wait_for_box(program);
  ASSERT_NE(dialog, 0u);
  EXPECT_EQ(program.window_title(dialog), "Note Definition");
  program.activate(dialog);
  const auto shown = testsupport::wait_for_text(*session_, "Cancel", window, test, "07-note-dialog", 60s);
  ASSERT_TRUE(shown.has_value());
  // Two lines typed into the text, Enter between them; Tab leaves the text
  // for the angle field, whose Enter is OK.
  ASSERT_TRUE(session_->type("AB"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(session_->type("C"));
  session_->screenshot(test, "08-note-typed");
  ASSERT_TRUE(session_->key("Tab"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 60s));
  program.activate(program.window());
  // Stored and drawn; it may be moved: done leaves it where it is.
  when("Indicate Position", "09-note-move");
  ASSERT_TRUE(session_->type("]"));
  when("Drafting", "10-drafting");
  const Screenshot noted = settled(*session_, area, test, "10-note");

  // The note's strokes start at the clicked origin and run right of it, the
  // second line below the first.
  const Rect near{origin_x - 10, origin_y - 60, 200, 120};
  const Changes drawn = changes(empty, noted, near);
  EXPECT_GT(drawn.count, 20) << noted.file;
  EXPECT_LE(std::abs(drawn.left - origin_x), 6) << noted.file;
  EXPECT_GT(drawn.bottom, origin_y) << noted.file;  // "C" below the baseline of "AB"
  EXPECT_LT(drawn.top, origin_y) << noted.file;
}

// Drafting texts moved and changed over lines that cross them, each command
// followed by View > Repaint: the screen the command leaves is its repaint,
// so the old picture left no gaps in what it crossed and nothing of itself.
// A vertical dimension of two picked lines, left where it is placed (the
// picks' marks taken off before its witness lines are drawn over them); an
// XT ordinate whose leader runs along its measured line; a horizontal
// dimension whose text is moved as it is placed, then moved
// again by Edit Drafting Entity > Origin and given a new text in the text
// editor's dialog; a note moved to an adjusted location; a crosshatch of a
// crossed circle changed to another material and angle after No to "Are
// the Results As Desired?"; radius, angular and diameter dimensions whose
// leader, arc and dimension line run through their picks' marks (let go
// before they are drawn); a label and a balloon moved at "Adjust Location
// As Necessary"; and Ctrl+R, the Repaint shortcut, drawing the views again
// as 'R' draws them.
TEST_F(WindowDrafting, MovedAndChangedTextsAndACrosshatchLeaveTheScreenAsItsRepaint) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const XSession& x = *session_;
  const std::string test = "WindowDraftingRepaints";
  XProgram program(x, common_style_options());
  const auto when = prompt_waiter(x, program, test);
  ASSERT_NO_FATAL_FAILURE(open_common_style_drawing(x, program, "cross", test));
  const Rect window = program.geometry();
  // The menu shown in the prompt column on the left in this style, and
  // right of it the views the compared screens show.
  const Rect status{window.x, window.y + 20, window.width / 4, window.height / 2};
  const Rect area{window.x + window.width * 3 / 10, window.y, window.width - window.width * 3 / 10, window.height};
  const auto park = [&] { x.move_pointer(x.screen_width() - 4, x.screen_height() - 4); };
  park();
  const Screenshot empty = settled(x, area, test, "03-empty");
  const auto status_of = [&](const Screenshot& s) {
    return s.image.copy(status.x, status.y, status.width, status.height);
  };
  const QImage main_menu = status_of(empty);

  // Keys typed as a user who knows them types ('<' is Enter), in one run:
  // the program reads them in order.
  const auto quick_keys = [&](const std::string& keys) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "15"};
    for (const char c : keys) {
      switch (c) {
        case '<': argv.emplace_back("Return"); break;
        case ']': argv.emplace_back("bracketright"); break;
        case '[': argv.emplace_back("bracketleft"); break;
        case '.': argv.emplace_back("period"); break;
        case '!': argv.emplace_back("exclam"); break;
        case '^': argv.emplace_back("asciicircum"); break;
        default: argv.emplace_back(1, c); break;
      }
    }
    return x.run_tool(argv).has_value();
  };
  // The legs (0, 0)-(10, 0) and (0, 0)-(0, 10), which give the scale; the
  // lines x = 2, 4, 6 and y = 3, 5, 7 that cross where the texts go;
  // Automatic Max-Mins.
  std::string geometry = "020<0<10<0<]0<0<0<10<]";
  for (const char* v : {"2", "4", "6"}) geometry += std::string(v) + "<1<" + v + "<9<]";
  for (const char* h : {"3", "5", "7"}) geometry += std::string("1<") + h + "<9<" + h + "<]";
  ASSERT_TRUE(quick_keys(geometry + "[[81!]["));
  park();
  when({"System Modals"}, "04-fitted");
  // The fit's redraw is over once the main menu is asked again.
  const Screenshot drawn = x.screenshot(test, "04-geometry");
  const PixelRun xleg = longest_new_run(empty, drawn, area);
  const UprightRun yleg = longest_new_column(empty, drawn, area);
  ASSERT_GT(xleg.length(), 100) << drawn.file;
  ASSERT_GT(yleg.length(), 100) << drawn.file;
  const int ox = yleg.x, oy = xleg.y;
  const float scale = static_cast<float>(xleg.x1 - ox) / 10.0f;
  auto click_at = [&](float mx, float my) {
    return x.click(ox + static_cast<int>(std::lround(mx * scale)), oy - static_cast<int>(std::lround(my * scale)));
  };
  // Entity Characteristics and back to the main menu, after `first`: once
  // the main menu's title is back, every key before it has been answered.
  const QImage other_menu = [&] {
    x.key("ctrl+f 5");
    QImage shown;
    testsupport::wait_until(
        [&] {
          shown = status_of(x.screenshot());
          return shown != main_menu;
        },
        60s, 50ms);
    return shown;
  }();
  const auto at_main_menu = [&](const std::string& first) {
    park();
    if (!first.empty() && !x.key(first)) return false;
    if (!x.key("ctrl+f 5")) return false;
    if (!testsupport::wait_until([&] { return status_of(x.screenshot()) == other_menu; }, 60s, 50ms)) return false;
    if (!x.key("ctrl+f")) return false;
    return testsupport::wait_until([&] { return status_of(x.screenshot()) == main_menu; }, 60s, 50ms);
  };
  ASSERT_TRUE(x.key("ctrl+f"));
  ASSERT_TRUE(testsupport::wait_until([&] { return status_of(x.screenshot()) == main_menu; }, 60s, 50ms));
  // The screen a command left, at the main menu, against its repaint
  // (View > Repaint posts the redraw key 'R').
  const auto is_its_repaint = [&](const std::string& step) {
    ASSERT_TRUE(at_main_menu("")) << step;
    const Screenshot left = x.screenshot(test, step + "-left");
    ASSERT_TRUE(at_main_menu("R")) << step;
    const Screenshot repainted = x.screenshot(test, step + "-repainted");
    const Changes d = changes(left, repainted, area);
    EXPECT_EQ(d.count, 0) << step << ": " << d.count << " pixels in x " << d.left << "-" << d.right << ", y " << d.top
                          << "-" << d.bottom << " of " << left.file << " are not its repaint " << repainted.file;
  };

  // A dimension item chosen by its keys: its two picks and the place of its
  // text clicked, each when it is asked.
  const auto dimension = [&](const std::string& keys, const std::string& step,
                             const std::array<std::array<float, 2>, 3>& at) {
    ASSERT_TRUE(testsupport::type_keys(x, keys));
    when({"Select"}, step + "-pick");
    for (const auto& p : at) ASSERT_TRUE(click_at(p[0], p[1]));
    when({"Indicate Position"}, step + "-placed");
  };

  // Linear Dimensions, Vertical: the lines y = 3 and y = 7 picked near
  // their left ends, the text placed right of them and left there; the
  // witness lines run along the picked lines, through the marks the picks
  // showed at the lines' middles.
  ASSERT_NO_FATAL_FAILURE(dimension("^62", "05-vertical", {{{1.3f, 3.0f}, {1.3f, 7.0f}, {9.4f, 5.0f}}}));
  ASSERT_TRUE(testsupport::type_keys(x, "]]]"));
  is_its_repaint("07-vertical-dimension");

  // Linear Dimensions, XT Ordinate: the line x = 2 the reference, x = 6
  // measured, both picked near their lower ends, the text placed above
  // x = 6; its leader runs along the measured line through its mark; done,
  // and out at the next measured pick.
  ASSERT_NO_FATAL_FAILURE(dimension("^65", "08-ordinate", {{{2.0f, 1.3f}, {6.0f, 1.3f}, {6.0f, 9.6f}}}));
  ASSERT_TRUE(testsupport::type_keys(x, "]"));
  ASSERT_TRUE(x.key("Escape"));
  is_its_repaint("10-ordinate-dimension");

  // Linear Dimensions, Horizontal: the lines x = 2 and x = 6 picked near
  // their lower ends, the text placed across x = 4 and y = 5, then moved
  // down with a click; done, and done at the next pick, whose message takes
  // a key (the third).
  ASSERT_NO_FATAL_FAILURE(dimension("^61", "11-horizontal", {{{2.0f, 1.3f}, {6.0f, 1.3f}, {4.1f, 5.0f}}}));
  ASSERT_TRUE(click_at(4.1f, 1.6f));
  ASSERT_TRUE(testsupport::type_keys(x, "]]]"));
  is_its_repaint("12-dimension-text-moved");

  // Edit Drafting Entity, Origin: the text picked, moved at the crosshair
  // up across y = 7 (its dimension line follows).
  ASSERT_TRUE(testsupport::type_keys(x, "^@1"));
  when({"Select Text"}, "10-origin-pick");
  ASSERT_TRUE(click_at(4.1f, 1.7f));
  ASSERT_TRUE(testsupport::type_keys(x, "1"));
  when({"Indicate Position"}, "12-origin-position");
  ASSERT_TRUE(click_at(4.9f, 7.0f));
  ASSERT_TRUE(x.key("Escape"));
  is_its_repaint("14-origin-edited");

  // The text editor's dialog: a longer text for the dimension; the edit
  // menu that follows it left.
  ASSERT_TRUE(testsupport::type_keys(x, "^#"));
  when({"Select Text"}, "15-text-pick");
  ASSERT_TRUE(click_at(4.9f, 7.1f));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Edit Text"), 0u);
  ASSERT_TRUE(x.key("ctrl+a"));
  ASSERT_TRUE(x.type("4.0 TYP"));
  ASSERT_TRUE(x.key("Tab"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Edit Text"));
  program.activate(program.window());
  ASSERT_TRUE(x.key("Escape"));
  is_its_repaint("17-text-edited");

  // General Note: its origin clicked across x = 4 and y = 3, the angle
  // kept, one line ended with the done key, then moved to the left with a
  // click; done.
  ASSERT_TRUE(testsupport::type_keys(x, "^0"));
  when({"Indicate"}, "18-note-origin");
  ASSERT_TRUE(click_at(3.7f, 2.9f));
  ASSERT_TRUE(testsupport::type_keys(x, "]NOTE TEXT]"));
  when({"Indicate Position"}, "20-note-placed");
  ASSERT_TRUE(click_at(0.8f, 6.2f));
  ASSERT_TRUE(testsupport::type_keys(x, "]"));
  is_its_repaint("22-note-moved");

  // Cross-Hatching, Steel at 45 degrees inside the circle of radius 1.3
  // about (5, 4), which the lines x = 4, x = 6, y = 3 and y = 5 cross: the circle picked (the
  // first done ends the pick, the second the boundary), no island; not as
  // desired: Bronze at 135 degrees, kept; out of the command.
  ASSERT_TRUE(quick_keys("!25<4<0]1.3<0<360][[^32"));
  ASSERT_TRUE(testsupport::type_keys(x, "45<0.25<.001<.001<]1"));
  when({"Select"}, "23-hatch-boundary");
  ASSERT_TRUE(click_at(5.92f, 4.92f));
  ASSERT_TRUE(testsupport::type_keys(x, "]]]n3135<0.25<.001<.001<]y]["));
  is_its_repaint("24-hatch-changed");

  // The circle of radius 1.5 about (8, 8), which y = 7 crosses. Radius
  // Dimension: the circle clicked at 45 degrees, the leader from the start
  // of the text, the arrow from the centre, the text's start clicked at
  // (3.6, 8) across x = 4 (the leader runs through the circle's left side),
  // no places, a centre cross; done at the text move and at the next pick,
  // whose message takes a key.
  ASSERT_TRUE(quick_keys("!28<8<0]1.5<0<360][["));
  ASSERT_TRUE(testsupport::type_keys(x, "^8"));
  when({"Select"}, "25-radius-pick");
  ASSERT_TRUE(click_at(8.0f + 1.5f * 0.70710678f, 8.0f + 1.5f * 0.70710678f));
  ASSERT_TRUE(testsupport::type_keys(x, "1y"));
  when({"Indicate Text"}, "26-radius-text");
  ASSERT_TRUE(click_at(3.6f, 8.0f));
  ASSERT_TRUE(testsupport::type_keys(x, "0<y"));
  when({"Indicate Position"}, "27-radius-placed");
  ASSERT_TRUE(testsupport::type_keys(x, "]]]"));
  // Back at the Drafting menu, Angular Dimension: the x leg clicked at 8,
  // the y leg at 8, the text placed at 45 degrees where the arc runs 5 from
  // the vertex (the text box's centre is some 0.8 further out than the
  // click), through the marks at the legs' middles and across x = 2 and
  // x = 4.
  ASSERT_NO_FATAL_FAILURE(dimension("7", "29-angular", {{{8.0f, 0.0f}, {0.0f, 8.0f}, {2.98f, 2.98f}}}));
  ASSERT_TRUE(testsupport::type_keys(x, "]]]"));
  // Diameter Dimension: the circle clicked at 135 degrees, from the start
  // of the text, its start clicked at (3, 8.4) across x = 4, no places, the
  // arrows inside.
  ASSERT_TRUE(testsupport::type_keys(x, "9"));
  when({"Select"}, "34-diameter-pick");
  ASSERT_TRUE(click_at(8.0f - 1.5f * 0.70710678f, 8.0f + 1.5f * 0.70710678f));
  ASSERT_TRUE(testsupport::type_keys(x, "1"));
  when({"Indicate Text"}, "35-diameter-text");
  ASSERT_TRUE(click_at(3.0f, 8.4f));
  ASSERT_TRUE(testsupport::type_keys(x, "0<1"));
  when({"Indicate Position"}, "36-diameter-placed");
  ASSERT_TRUE(testsupport::type_keys(x, "]]]"));
  // The three at once: the holes a mark cut stay until a repaint.
  is_its_repaint("37-radius-angular-diameter");

  // A label or balloon chosen by its keys: the entity clicked, `answers`
  // typed, the text's start clicked, `text` typed; then moved at "Adjust
  // Location As Necessary" with a click, and done.
  struct Annotation {
    std::string keys, answers, text;
    std::array<std::array<float, 2>, 3> at;  // the pick, the text, the move
  };
  const auto annotate = [&](const Annotation& a, const std::string& step) {
    ASSERT_TRUE(testsupport::type_keys(x, a.keys));
    when({"Select"}, step + "-pick");
    ASSERT_TRUE(click_at(a.at[0][0], a.at[0][1]));
    ASSERT_TRUE(testsupport::type_keys(x, a.answers));
    when({"Indicate Text"}, step + "-text");
    ASSERT_TRUE(click_at(a.at[1][0], a.at[1][1]));
    ASSERT_TRUE(testsupport::type_keys(x, a.text));
    when({"Adjust Location", "Indicate Position"}, step + "-placed");
    ASSERT_TRUE(click_at(a.at[2][0], a.at[2][1]));
    ASSERT_TRUE(testsupport::type_keys(x, "]"));
    is_its_repaint(step + "-moved");
  };
  // General Label of y = 3 picked at 8.5: from the start of the text, to
  // the picked point, the angle kept, its start clicked at (7.2, 1.2), one
  // line; moved to (3.4, 6), where the text crosses x = 4 and the leader
  // x = 4 and x = 6.
  ASSERT_NO_FATAL_FAILURE(annotate({"^!", "11<", "LBL]", {{{8.5f, 3.0f}, {7.2f, 1.2f}, {3.4f, 6.0f}}}}, "38-label"));
  // Balloon of x = 2 picked at 8.6, radius 0.4, its text start clicked at
  // (1, 9), the number 7; moved to (5, 6), between y = 5 and y = 7 across
  // the label's leader.
  ASSERT_NO_FATAL_FAILURE(annotate({"^%", "0.4<", "7<", {{{2.0f, 8.6f}, {1.0f, 9.0f}, {5.0f, 6.0f}}}}, "42-balloon"));

  // View > Repaint by its shortcut Ctrl+R, which this style's window takes
  // as the frame's accelerator: the views drawn again as 'R' draws them.
  ASSERT_TRUE(at_main_menu(""));
  const Screenshot before = x.screenshot(test, "46-before-ctrl-r");
  ASSERT_TRUE(at_main_menu("ctrl+r"));
  const Screenshot after = x.screenshot(test, "47-after-ctrl-r");
  const Changes d = changes(before, after, area);
  EXPECT_EQ(d.count, 0) << d.count << " pixels of " << before.file << " not drawn again by Ctrl+R in " << after.file;
}

}  // namespace
