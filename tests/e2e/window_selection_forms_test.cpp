// Selections and forms in the window's dialog mode, as a user works them on
// a real X server (Xvfb, openbox, the xcb platform, XTest input through
// xdotool), checked on screenshots by their pixels and with OCR.
//
// The selection session: four lines and a point keyed in; two Deletes of
// two picked lines each, one finished with the mode box's DONE and one with
// ']'; a Delete > From Type of the points with All Displayed, finished with
// the right button on the box; a Modify > Translate of All Displayed. The
// forms session: the Key In Coordinates forms left with Escape and the close
// box, the radius form opened empty and then with the radius it accepts,
// Drawing Layout taken as it opens, and the automatic-trim fillet of a keyed
// rectangle keeping both lines long.
//
// Sections: the selection session; the forms session. The user's steps and
// the pixels are window_dialog_user.h's.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/window_dialog_user.h"
#include "tests/e2e/window_session_steps.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::fold_text;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;

using window_user::dark_along;
using window_user::dark_near;
using window_user::Drawn;
using window_user::drawn_between;
using window_user::number;
using window_user::Pixel;
using window_user::ScreenMap;
using window_user::User;

class WindowSelectionAndForms : public testsupport::XSessionSuite<> {};

// ---- The selection session -------------------------------------------------------------------

// Four lines, L1 to L4, from (0.5, y) to (3, y) at y = 0.5, 1, 1.5 and 2; a
// fifth at y = 3.5; a point at (2, 3).
constexpr double LINE_X0 = 0.5, LINE_X1 = 3.0;
constexpr double LINE_Y[5] = {0.5, 1.0, 1.5, 2.0, 3.5};

TEST_F(WindowSelectionAndForms, SelectionsAreFinishedInTheModeBoxAndByItsKeys) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, window_steps::dialog_style_options());
  User u(*session_, program, "SelectionsInTheModeBox");
  ASSERT_NO_FATAL_FAILURE(u.up());

  // Line > Key In Coordinates: the first line, measured where it shows,
  // gives the screen's scale; then the others; Escape leaves the form.
  unsigned long form = u.open_box({"alt+l", "k"}, "Line", "line-form");
  ASSERT_NE(form, 0u) << "no Line Key In Coordinates form";
  const Rect form_box = u.geometry(form);
  const Screenshot empty = u.settled("line-form-measured");
  ScreenMap map;
  for (int k = 0; k < 5; ++k) {
    u.fill({number(LINE_X0), number(LINE_Y[k]), "", number(LINE_X1), number(LINE_Y[k])});
    u.key("Return");
    form = u.wait_box("Line", form);
    ASSERT_NE(form, 0u) << "no form for line " << k + 2;
    const Screenshot now = u.settled("line-" + std::to_string(k + 1));
    if (k == 0) {
      const Drawn d = drawn_between(empty, now, u.area(), form_box);
      ASSERT_GT(d.run_x1 - d.run_x0, 40) << "the first line is not on the screen";
      map.per_unit = (d.run_x1 - d.run_x0) / (LINE_X1 - LINE_X0);
      map.x0 = d.run_x0 - LINE_X0 * map.per_unit;
      map.y0 = d.run_y + LINE_Y[0] * map.per_unit;
    }
  }
  u.key("Escape");
  ASSERT_TRUE(u.left_for_good("line-form-escaped")) << "Escape did not leave the Line form";
  // Point > Key In Coordinates: (2, 3), then Escape.
  u.menu({"alt+p", "k"});
  const unsigned long point_form = u.wait_box("");
  ASSERT_NE(point_form, 0u) << "no Point Key In Coordinates form";
  u.fill({"2", "3"});
  u.key("Return");
  ASSERT_NE(u.wait_box("", point_form), 0u);
  u.key("Escape");
  ASSERT_TRUE(u.left_for_good("point-form-escaped")) << "Escape did not leave the Point form";
  u.key("bracketleft");
  const Screenshot keyed = u.settled("keyed");
  auto line_at = [&](int k, double from, double to) {
    return std::pair{map.at(from, LINE_Y[k]), map.at(to, LINE_Y[k])};
  };
  // The left part of each line: clear of the menu panel at the lower right.
  auto line_shown = [&](const Screenshot& shot, int k) {
    const auto [a, b] = line_at(k, LINE_X0, 1.5);
    return dark_along(shot.image, a, b);
  };
  for (int k = 0; k < 5; ++k) ASSERT_EQ(line_shown(keyed, k), 9) << "line " << k + 1 << " not where it was keyed";
  const Pixel point = map.at(2, 3);
  ASSERT_TRUE(dark_near(keyed.image, point)) << "no point at (2, 3)";
  auto pick = [&](int k) { return map.at(1.0, LINE_Y[k]); };

  // Delete > From All: Single, L1 picked; the box is back saying DONE; Single
  // again, L2 picked, ']' in the graphics area ends the picks; the box's
  // DONE deletes both.
  u.menu({"alt+d", "a"});
  ASSERT_TRUE(u.choose_mode(1, "delete1-single"));
  ASSERT_TRUE(u.status_reads("Select Entity", "delete1-pick-prompt"));
  u.click(pick(0));
  unsigned long mode_box = u.wait_box("Entity Select Mode");
  ASSERT_NE(mode_box, 0u) << "no mode box after the pick";
  EXPECT_TRUE(u.status_reads("Select DONE when finished", "delete1-done-line"));
  EXPECT_TRUE(u.reads("Done", u.first_button_text(mode_box), "delete1-done-button")) << "the mode box offers no DONE";
  ASSERT_TRUE(u.choose_mode(1, "delete1-single-again"));
  u.click(pick(1));
  u.settled("delete1-second-pick");
  u.key("bracketright");
  mode_box = u.wait_box("Entity Select Mode");
  ASSERT_NE(mode_box, 0u);
  u.settled("delete1-box-again");
  u.click(u.first_button(mode_box));
  ASSERT_TRUE(u.no_box());
  u.move(u.away());
  const Screenshot after1 = u.settled("delete1-done");
  EXPECT_EQ(line_shown(after1, 0), 0) << "L1 is still there";
  EXPECT_EQ(line_shown(after1, 1), 0) << "L2 is still there";
  EXPECT_EQ(line_shown(after1, 2), 9) << "L3 went";
  EXPECT_EQ(line_shown(after1, 3), 9) << "L4 went";

  // Delete > From All again: L3, then L4 with the right button ending the
  // picks, and ']' on the box as its DONE.
  u.menu({"alt+d", "a"});
  ASSERT_TRUE(u.choose_mode(1, "delete2-single"));
  u.click(pick(2));
  ASSERT_TRUE(u.choose_mode(1, "delete2-single-again"));
  u.click(pick(3));
  u.settled("delete2-second-pick");
  u.click(map.at(6, 3), 3);
  ASSERT_NE(u.wait_box("Entity Select Mode"), 0u);
  u.settled("delete2-box-again");
  u.key("bracketright");
  ASSERT_TRUE(u.no_box()) << "']' did not end the selection";
  u.move(u.away());
  const Screenshot after2 = u.settled("delete2-done");
  EXPECT_EQ(line_shown(after2, 2), 0) << "L3 is still there";
  EXPECT_EQ(line_shown(after2, 3), 0) << "L4 is still there";
  EXPECT_EQ(line_shown(after2, 4), 9) << "the fifth line went";

  // Delete > From Type, Points: All Displayed marks the point; the right
  // button on the box is its DONE; the line stays.
  u.menu({"alt+d", "t"});
  ASSERT_NE(u.wait_box("Select Entity Types"), 0u);
  u.key("alt+p");
  u.settled("from-type-points");
  u.key("Return");
  ASSERT_TRUE(u.choose_mode(7, "from-type-all-displayed"));
  mode_box = u.wait_box("Entity Select Mode");
  ASSERT_NE(mode_box, 0u);
  EXPECT_TRUE(u.status_reads("Select DONE when finished", "from-type-done-line"));
  const Rect list = u.geometry(mode_box);
  u.click({list.x + list.width / 2, list.y + list.height / 3}, 3);
  ASSERT_TRUE(u.no_box()) << "the right button on the box did not end the selection";
  u.move(u.away());
  const Screenshot after_type = u.settled("from-type-done");
  EXPECT_FALSE(dark_near(after_type.image, point)) << "the point is still there";
  EXPECT_EQ(line_shown(after_type, 4), 9) << "the line went with the points";

  // Modify > Translate by (1, 0.5), All Displayed, DONE: the line moves.
  u.menu({"alt+m", "t"});
  const unsigned long translation = u.wait_box("Translation");
  ASSERT_NE(translation, 0u) << "no Translation dialog";
  u.key("alt+d");
  u.settled("translate-delta");
  for (const auto& [field, value] : {std::pair{"alt+x", "1"}, std::pair{"alt+y", "0.5"}}) {
    u.key(field);
    u.key("ctrl+a");
    u.type(value);
  }
  u.settled("translate-keyed");
  u.key("Return");
  ASSERT_TRUE(u.choose_mode(7, "translate-all-displayed"));
  mode_box = u.wait_box("Entity Select Mode");
  ASSERT_NE(mode_box, 0u);
  u.click(u.first_button(mode_box));
  ASSERT_TRUE(u.no_box());
  u.move(u.away());
  Screenshot moved;
  const Pixel na = map.at(LINE_X0 + 1, 4.0), nb = map.at(2.5, 4.0);
  testsupport::wait_until(
      [&] {
        moved = session_->screenshot();
        return dark_along(moved.image, na, nb) == 9;
      },
      60s, 500ms);
  moved = u.settled("translated");
  EXPECT_EQ(dark_along(moved.image, na, nb), 9) << "the line is not at its new place";
  EXPECT_EQ(line_shown(moved, 4), 0) << "the line is still at its old place";
}

// ---- The forms session -----------------------------------------------------------------------

TEST_F(WindowSelectionAndForms, FormsAreLeftWithEscapeTakeWhatTheyOpenWithAndTheFilletKeepsBothSides) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  XProgram program(*session_, window_steps::dialog_style_options());
  User u(*session_, program, "FormsAndFillet");
  ASSERT_NO_FATAL_FAILURE(u.up());

  // A 4 x 3 rectangle keyed line by line, its top line from (4, 3) to
  // (0, 3); where it shows gives the screen's scale.
  u.menu({"alt+l", "k"});
  unsigned long form = u.wait_box("Line");
  ASSERT_NE(form, 0u);
  const Rect form_box = u.geometry(form);
  const Screenshot empty = u.settled("line-form");
  for (const auto& l : {std::array<int, 4>{4, 3, 0, 3}, {0, 3, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 3}}) {
    u.fill({number(l[0]), number(l[1]), "", number(l[2]), number(l[3])});
    u.key("Return");
    form = u.wait_box("Line", form);
    ASSERT_NE(form, 0u);
  }
  const Screenshot keyed = u.settled("rectangle");
  const Drawn d = drawn_between(empty, keyed, u.area(), form_box);
  ASSERT_GT(d.bottom - d.top, 60) << "the rectangle is not on the screen";
  ScreenMap map;
  map.per_unit = (d.bottom - d.top) / 3.0;
  map.x0 = d.right - 4 * map.per_unit;
  map.y0 = d.bottom;
  // The close box leaves the form as Escape does.
  u.click(u.close_box(form));
  ASSERT_TRUE(u.left_for_good("line-form-closed")) << "the close box did not leave the Line form";
  u.key("bracketleft");

  // Arc/Circle > Key In Coordinates: the centre (7, 5); the radius form
  // opens empty, no radius being known yet, and says so; Escape goes back to
  // the centre form. There the radius 1: a circle; the next centre form is
  // taken as it opens (the same centre), and the radius form then offers 1,
  // which OK takes: no message refuses it. Escape ends the command.
  u.menu({"alt+a", "k"});
  unsigned long centre_form = u.wait_box("");
  ASSERT_NE(centre_form, 0u) << "no centre form";
  u.fill({"7", "5"});
  u.key("Return");
  unsigned long radius_form = u.wait_box("", centre_form);
  ASSERT_NE(radius_form, 0u);
  EXPECT_TRUE(u.status_reads("diameter may be entered", "radius-form"));
  EXPECT_TRUE(u.reads("value yet", u.field_row(radius_form, 1), "radius-form-empty"));
  u.key("Escape");
  centre_form = u.wait_box("", radius_form);
  ASSERT_NE(centre_form, 0u);
  EXPECT_TRUE(u.status_reads("OK to define", "centre-form-again"));
  u.key("Return");
  radius_form = u.wait_box("", centre_form);
  ASSERT_NE(radius_form, 0u);
  u.fill({"1"});
  u.key("Return");
  centre_form = u.wait_box("", radius_form);
  ASSERT_NE(centre_form, 0u);
  u.settled("next-centre-form");
  u.key("Return");
  radius_form = u.wait_box("", centre_form);
  ASSERT_NE(radius_form, 0u);
  EXPECT_TRUE(u.reads("1.000", u.field_row(radius_form, 1), "radius-form-offers-1"));
  u.key("Return");
  centre_form = u.wait_box("", radius_form);
  ASSERT_NE(centre_form, 0u);
  EXPECT_TRUE(u.status_reads("OK to define", "taken-next-centre")) << "the radius as offered was refused";
  u.key("Escape");
  ASSERT_TRUE(u.left_for_good("centre-form-escaped")) << "Escape did not leave the centre form";
  u.key("bracketleft");
  u.move(u.away());
  const Screenshot circle = u.settled("circle");
  const Pixel c = map.at(7, 5);
  const int r = int(std::lround(map.per_unit));
  EXPECT_TRUE(dark_near(circle.image, {c.x, c.y - r}, 2) && dark_near(circle.image, {c.x - r, c.y}, 2))
      << "no circle of radius 1 about (7, 5)";

  // View > Drawing Layout, the layout never set up: OK as it opens is taken.
  u.menu({"alt+v", "l"});
  const unsigned long layout = u.wait_box("Drawing Layout");
  ASSERT_NE(layout, 0u) << "no Drawing Layout dialog";
  u.settled("drawing-layout");
  u.key("Return");
  EXPECT_TRUE(u.left_for_good("drawing-layout-taken")) << "Drawing Layout refused what it opened with";

  // Arc/Circle > Fillet, Automatic Trim, Single: the top line then the right
  // line picked at their middles, R 0.5, the centre indicated in the corner.
  u.menu({"alt+a", "f", "Return"});
  ASSERT_NE(u.wait_box("Fillet Generation Modes"), 0u);
  u.key("End Home");
  u.settled("fillet-automatic-trim");
  u.key("Return");
  ASSERT_TRUE(u.no_box());
  ASSERT_TRUE(u.status_reads("Fillet Mode", "fillet-mode"));
  u.key("1");
  u.settled("fillet-single");
  u.click(map.at(2, 3));
  u.settled("fillet-first");
  u.click(map.at(4, 1.5));
  ASSERT_NE(u.wait_box("Fillet"), 0u) << "no radius form";
  u.fill({"0.5"});
  u.key("Return");
  ASSERT_TRUE(u.no_box());
  u.settled("fillet-radius");
  u.click(map.at(3.6, 2.6));
  u.move(u.away());
  Screenshot filleted;
  const Pixel arc45 = map.at(3.5 + 0.5 * std::sqrt(0.5), 2.5 + 0.5 * std::sqrt(0.5));
  testsupport::wait_until(
      [&] {
        filleted = session_->screenshot();
        return dark_near(filleted.image, arc45);
      },
      60s, 500ms);
  filleted = u.settled("filleted");
  // By hand: the centre (3.5, 2.5) touches the top line at (3.5, 3) and the
  // right line at (4, 2.5); both keep the long piece up to there.
  EXPECT_TRUE(dark_near(filleted.image, arc45)) << "no fillet arc at 45 degrees";
  EXPECT_EQ(dark_along(filleted.image, map.at(0.3, 3), map.at(3.3, 3)), 9) << "the top line lost its long piece";
  EXPECT_EQ(dark_along(filleted.image, map.at(4, 0.3), map.at(4, 2.3)), 9) << "the right line lost its long piece";
  EXPECT_FALSE(dark_near(filleted.image, map.at(3.85, 3))) << "the top line's stub past the fillet is left";
  EXPECT_FALSE(dark_near(filleted.image, map.at(4, 2.85))) << "the right line's stub past the fillet is left";
  EXPECT_FALSE(dark_near(filleted.image, map.at(4, 3))) << "the corner is still there";
  u.key("bracketright");
  u.key("bracketright");
  u.settled("fillet-left");
}

}  // namespace
