// The key-in forms and method lists of the dialog style as a user meets them
// on a real X server (Xvfb, openbox, the xcb platform, XTest input through
// xdotool), checked on screenshots by their pixels and with OCR.
//
// One session: Line > Key In Coordinates and Point > Key In Coordinates
// refuse a field left without a value, saying which, and keep the form;
// Line > Chamfer's list takes Return as its choice, and its form says that
// the angle 0 it opens with makes no chamfer; Line > Polar says why its
// form comes back at a distance of 0, and values typed into fields that
// opened with a value replace them; the screen then equals its repaint;
// the Cross Hatching dialog's OK takes what it opens with; Curve > Spline's
// method list takes Return as its highlighted choice, and the done key
// leaves it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/window_dialog_user.h"
#include "tests/e2e/window_session_steps.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using window_user::dark_along;
using window_user::dark_near;
using window_user::Drawn;
using window_user::drawn_between;
using window_user::Pixel;
using window_user::ScreenMap;
using window_user::User;

class WindowForms : public testsupport::XSessionSuite<> {};

// Where a form box says why it refuses its field row `k` (from 1): just
// below the field, where the field's refusal shows.
Rect below_field(const User& u, unsigned long box, int k) {
  const Rect r = u.geometry(box);
  return {r.x + r.width / 4, r.y + 12 + 28 * k, r.width, 32};
}

// A point inside the edit box of field row `k` of a form box.
Pixel in_field(const User& u, unsigned long box, int k) {
  const Rect row = u.field_row(box, k);
  return {row.x + row.width / 2, row.y + 11};
}

// OK on form `form` with its field row `k`, `name`, left empty: the form
// stays, saying below the field that it needs a value.
void expect_empty_field_refused(User& u, const XProgram& program, unsigned long form, int k, const std::string& name,
                                const std::string& step) {
  u.key("Return");
  EXPECT_TRUE(u.reads(name + " needs a value", below_field(u, form, k), step))
      << "OK on the empty " << name << " said nothing";
  const std::vector<unsigned long> windows = program.visible_windows();
  EXPECT_NE(std::find(windows.begin(), windows.end(), form), windows.end())
      << "the form went at OK on the empty " << name;
}

// Two picks, `first` then `second`, and the form titled `title` they lead
// to, its screen kept; 0 when none came.
unsigned long form_after_picks(User& u, Pixel first, Pixel second, const std::string& title, const std::string& step) {
  u.click(first);
  u.settled(step + "-first-pick");
  u.click(second);
  const unsigned long form = u.wait_box(title);
  if (form != 0) u.settled(step + "-form");
  return form;
}

// Return on list box `list`: the row it stands on (the one highlighted as
// it opens) is taken, and the command goes on with the question `next` on
// the status bar.
bool return_takes_the_row(User& u, unsigned long list, const std::string& next, const std::string& step) {
  u.key("Return");
  if (!u.gone(list)) return false;
  const bool went_on = u.status_reads(next, step, 30s);
  EXPECT_TRUE(went_on) << "Return on the list did not take its highlighted row: no \"" << next << "\"";
  return went_on;
}

// OK on key-in form `form`, titled `title`, which the command asks again
// for the next entity; Escape there leaves the command.
bool answered_then_left(User& u, unsigned long form, const std::string& title, const std::string& step) {
  u.key("Return");
  if (u.wait_box(title, form) == 0) return false;
  u.key("Escape");
  if (!u.left_for_good(step)) return false;
  u.key("bracketleft");
  return true;
}

// OK on form `form`, titled `title`: a message box says `words`, and its OK
// shows the form again. The form shown again, 0 when any of it failed.
unsigned long told_and_asked_again(User& u, unsigned long form, const std::string& title, const std::string& words,
                                   const std::string& step) {
  u.key("Return");
  const unsigned long said = u.wait_box("CAD Vek", form, 30s);
  if (said == 0) {
    ADD_FAILURE() << "OK on the " << title << " form was answered with nothing said";
    return 0;
  }
  EXPECT_TRUE(u.reads(words, u.geometry(said), step)) << "the message does not say \"" << words << "\"";
  u.key("Return");
  const unsigned long again = u.wait_box(title, said);
  EXPECT_NE(again, 0u) << "the " << title << " form did not come back";
  return again;
}

// Escape until the main menu is on the status bar (a command may be a
// question or two deep).
bool to_main_menu(User& u, const std::string& step) {
  for (int k = 0; k < 4; ++k) {
    u.key("Escape");
    u.no_box(10s);
    if (u.status_reads("Main Menu", step, 8s)) return true;
  }
  return false;
}

TEST_F(WindowForms, FormsSayWhatTheyNeedAndListsTakeReturnAsTheirChoice) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, window_steps::dialog_style_options());
  User u(*session_, program, "FormsSayWhatTheyNeed");
  ASSERT_NO_FATAL_FAILURE(u.up());

  // Line > Key In Coordinates: Xt1 1 and Xt2 3, both Y fields left empty.
  // OK names the first of them and keeps the form; with them given, the
  // line (1, 2)-(3, 2), whose place on the screen gives its scale, and the
  // line (1, 2)-(1, 4) meeting it at a corner.
  unsigned long form = u.open_box({"alt+l", "k"}, "Line", "line-form");
  ASSERT_NE(form, 0u) << "no Line Key In Coordinates form";
  const Rect form_box = u.geometry(form);
  const Screenshot empty = u.settled("line-form-measured");
  u.fill({"1", "", "", "3"});
  expect_empty_field_refused(u, program, form, 2, "Yt1", "line-y-refused");
  // The focus stands in the field refused; Yt2 is three fields on.
  u.type("2");
  u.key("Tab Tab Tab");
  u.type("2");
  u.key("Return");
  form = u.wait_box("Line", form);
  ASSERT_NE(form, 0u) << "no form after the first line";
  const Screenshot first = u.settled("line-1");
  const Drawn d = drawn_between(empty, first, u.area(), form_box);
  ASSERT_GT(d.run_x1 - d.run_x0, 40) << "the line (1, 2)-(3, 2) is not on the screen";
  ScreenMap map;
  map.per_unit = (d.run_x1 - d.run_x0) / 2.0;
  map.x0 = d.run_x0 - map.per_unit;
  map.y0 = d.run_y + 2 * map.per_unit;
  u.fill({"1", "2", "", "1", "4"});
  ASSERT_TRUE(answered_then_left(u, form, "Line", "line-form-left"));

  // Point > Key In Coordinates, another form: Xt alone is refused for its
  // Yt; then the point (2, 3).
  form = u.open_box({"alt+p", "k"}, "Point", "point-form");
  ASSERT_NE(form, 0u) << "no Point Key In Coordinates form";
  u.fill({"2"});
  expect_empty_field_refused(u, program, form, 2, "Yt", "point-y-refused");
  u.type("3");
  ASSERT_TRUE(answered_then_left(u, form, "Point", "point-form-left"));
  u.move(u.away());
  const Screenshot keyed = u.settled("keyed");
  ASSERT_EQ(dark_along(keyed.image, map.at(1, 2.2), map.at(1, 3.8)), 9) << "no line (1, 2)-(1, 4)";
  ASSERT_TRUE(dark_near(keyed.image, map.at(2, 3))) << "no point at (2, 3)";

  // Line > Chamfer: Return on the modes list takes the highlighted
  // Automatic Trim; Single; the two lines. The form opens with the angle
  // of a new drawing, 0, and its distance selected: 0.25 typed replaces
  // it, and OK is told that the angle makes no chamfer. The form comes
  // back with the distance kept; 45 is taken.
  const unsigned long modes = u.open_box({"alt+l", "c"}, "Chamfer Generation Modes", "chamfer-modes");
  ASSERT_NE(modes, 0u) << "no chamfer modes list";
  ASSERT_TRUE(return_takes_the_row(u, modes, "Chamfer Mode", "chamfer-mode"));
  u.key("1");
  u.settled("chamfer-single");
  unsigned long chamfer = form_after_picks(u, map.at(2.5, 2), map.at(1, 3), "Line - Ch", "chamfer");
  ASSERT_NE(chamfer, 0u) << "no chamfer form";
  u.type("0.25");
  chamfer = told_and_asked_again(u, chamfer, "Line - Ch", "Makes No Chamfer", "chamfer-angle-said");
  ASSERT_NE(chamfer, 0u);
  EXPECT_TRUE(u.reads("0.250", u.field_row(chamfer, 1), "chamfer-distance-kept"));
  u.key("Tab");
  u.type("45");
  u.key("Return");
  ASSERT_TRUE(u.no_box());
  ASSERT_TRUE(u.status_reads("Indicate Center", "chamfer-centre")) << "the chamfer angle 45 was not taken";
  u.click(map.at(1.3, 2.3));
  u.move(u.away());
  const Screenshot chamfered = u.settled("chamfered");
  // By hand: the chamfer runs from (1.25, 2) to (1, 2.25), the corner cut off.
  EXPECT_TRUE(dark_near(chamfered.image, map.at(1.125, 2.125), 2)) << "no chamfer across the corner";
  EXPECT_FALSE(dark_near(chamfered.image, map.at(1, 2))) << "the corner is still there";
  ASSERT_TRUE(to_main_menu(u, "chamfer-left"));

  // Line > Polar from the point and the first line: its form opens with
  // the angle the chamfer kept (the angle is shared) and the distance 0.
  // OK as it opens is told why the form comes back: a line of no length.
  // Then 90 typed into the angle the form opened with and 1 into the
  // distance, reached by a click, replace them: the line (2, 3)-(2, 4).
  u.menu({"alt+l", "p"});
  ASSERT_TRUE(u.status_reads("Select Point", "polar-point"));
  unsigned long polar = form_after_picks(u, map.at(2, 3), map.at(2.5, 2), "Line - Polar", "polar");
  ASSERT_NE(polar, 0u) << "no polar form";
  polar = told_and_asked_again(u, polar, "Line - Polar", "No Length", "polar-said");
  ASSERT_NE(polar, 0u);
  u.settled("polar-form-again");
  u.type("90");
  u.click(in_field(u, polar, 2));
  u.type("1");
  u.settled("polar-typed");
  u.key("Return");
  polar = u.wait_box("Line - Polar", polar);
  ASSERT_NE(polar, 0u) << "the polar form is not asked for the next line";
  ASSERT_TRUE(to_main_menu(u, "polar-left"));
  u.move(u.away());
  const Screenshot drawn = u.settled("polar-line");
  EXPECT_EQ(dark_along(drawn.image, map.at(2, 3.1), map.at(2, 3.9)), 9) << "no polar line (2, 3)-(2, 4)";

  // The screen is what the drawing holds: View > Repaint changes nothing
  // where the drawing lies.
  u.key("ctrl+r");
  const Screenshot repainted = u.settled("repainted");
  const Pixel corner = map.at(0.5, 4.5), far = map.at(3.3, 1.5);
  const Rect drawing{corner.x, corner.y, far.x - corner.x, far.y - corner.y};
  EXPECT_LT(window_steps::changes(drawn, repainted, drawing).count, 20) << repainted.file;

  // Drafting > Misc > X-Hatch: OK on the Cross Hatching dialog as it opens
  // goes on to the main boundary; the done key there, nothing chosen, ends
  // the command.
  u.menu({"alt+r", "m", "h"});
  const unsigned long hatch = u.wait_box("Cross Hatching");
  ASSERT_NE(hatch, 0u) << "no Cross Hatching dialog";
  u.settled("hatch-dialog");
  u.key("Return");
  const unsigned long boundary = u.wait_box("Entity Select Mode", hatch, 30s);
  ASSERT_NE(boundary, 0u) << "the Cross Hatching dialog's OK refused what it opened with";
  EXPECT_TRUE(u.status_reads("Main Boundary", "hatch-main-boundary"));
  u.key("bracketright");
  ASSERT_TRUE(u.left_for_good("hatch-left"));

  // Curve > Spline: Return on the method list takes its highlighted
  // Crosshair Position; the done key there shows the list again, and the
  // done key on the list leaves the command.
  unsigned long methods = u.open_box({"alt+c", "s"}, "2D Spline", "spline-methods");
  ASSERT_NE(methods, 0u) << "no spline method list";
  EXPECT_TRUE(return_takes_the_row(u, methods, "Indicate Spline Point", "spline-crosshair"));
  u.key("bracketright");
  methods = u.wait_box("2D Spline", methods);
  ASSERT_NE(methods, 0u) << "the done key at the position did not show the list again";
  u.key("bracketright");
  EXPECT_TRUE(u.left_for_good("spline-left")) << "the done key did not leave the list";
  EXPECT_TRUE(u.status_reads("Other Curves", "spline-done"));
}

}  // namespace
