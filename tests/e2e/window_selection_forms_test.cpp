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
// Sections: the user's helpers; pixels; the selection session; the forms
// session.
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

class WindowSelectionAndForms : public testsupport::XSessionSuite<> {};

// ---- The user's helpers ----------------------------------------------------------------------

struct Pixel {
  int x = 0;
  int y = 0;
};

// Where model points of the work plane lie on the screen: the pixel of
// (0, 0) and the pixels per unit, measured from something keyed.
struct ScreenMap {
  double x0 = 0, y0 = 0, per_unit = 0;
  Pixel at(double x, double y) const {
    return {int(std::lround(x0 + x * per_unit)), int(std::lround(y0 - y * per_unit))};
  }
};

class User {
 public:
  User(XSession& s, XProgram& p, std::string test) : s_(s), p_(p), test_(std::move(test)) {}

  void up() {
    ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(s_, p_, "", test_, at_));
    // The grid the new drawing shows in dialog mode is switched off.
    key("ctrl+g");
    settled("grid-off");
  }

  // The client area of the main window (bars and graphics area).
  const Rect& area() const { return at_.area; }
  // Over the attribute bar, off the graphics area: no crosshair is drawn.
  Pixel away() const { return {at_.window.x + 60, at_.window.y + at_.window.height / 2}; }

  // The program's topmost window other than the main window (0: none).
  unsigned long box() const {
    const auto shown = p_.visible_windows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (*it != p_.window()) return *it;
    return 0;
  }
  // Waits for a box whose title starts with `title` (menu titles are
  // padded with blanks), other than `not_this` (the box just answered), and
  // gives it the keyboard; 0 when none came.
  unsigned long wait_box(const std::string& title, unsigned long not_this = 0, std::chrono::milliseconds limit = 60s) {
    unsigned long found = 0;
    testsupport::wait_until(
        [&] {
          const unsigned long b = box();
          if (b == 0 || b == not_this || p_.window_title(b).rfind(title, 0) != 0) return false;
          found = b;
          return true;
        },
        limit, 200ms);
    if (found != 0) {
      // Once the window manager has placed it: two equal readings.
      Rect r = p_.window_geometry(found);
      testsupport::wait_until(
          [&] {
            const Rect now = p_.window_geometry(found);
            const bool same = now.x == r.x && now.y == r.y && now.width == r.width && now.height == r.height;
            r = now;
            return same;
          },
          10s, 150ms);
      p_.activate(found);
    }
    return found;
  }
  // Waits until no box is up; the main window then takes the keyboard.
  bool no_box(std::chrono::milliseconds limit = 60s) {
    const bool gone = testsupport::wait_until([&] { return box() == 0; }, limit, 200ms);
    if (gone) p_.activate(p_.window());
    return gone;
  }

  void key(const std::string& k) { s_.key(k); }
  void type(const std::string& text) { s_.type(text); }
  void click(Pixel p, int button = 1) { s_.click(p.x, p.y, button); }
  void move(Pixel p) { s_.move_pointer(p.x, p.y); }
  // A menu of the frame by its keys: each key that opens a menu is followed
  // by a wait for it, as a user looks before the next key.
  void menu(std::initializer_list<const char*> keys) {
    std::size_t n = 0;
    for (const char* k : keys) {
      const std::size_t shown = p_.visible_windows().size();
      s_.key(k);
      if (++n == keys.size()) break;
      testsupport::wait_until([&] { return p_.visible_windows().size() > shown; }, 5s, 50ms);
    }
  }

  // The screen once the graphics area stopped changing, kept as the step's
  // artifact.
  Screenshot settled(const std::string& step) { return window_steps::settled(s_, at_.window, test_, name(step)); }
  // Waits until the status bar reads `needle`.
  bool status_reads(const std::string& needle, const std::string& step) {
    return testsupport::wait_for_text(s_, needle, at_.status, test_, name(step), 60s).has_value();
  }
  // Waits until `region` reads `needle`.
  bool reads(const std::string& needle, const Rect& region, const std::string& step) {
    return testsupport::wait_for_text(s_, needle, region, test_, name(step), 60s).has_value();
  }

  // The first and second buttons along the bottom of box `b`.
  Pixel first_button(unsigned long b) const {
    const Rect r = p_.window_geometry(b);
    return {r.x + r.width / 4, r.y + r.height - 22};
  }
  Pixel second_button(unsigned long b) const {
    const Rect r = p_.window_geometry(b);
    return {r.x + 3 * r.width / 4, r.y + r.height - 22};
  }
  // The close box of `b`'s frame: the right end of its title bar.
  Pixel close_box(unsigned long b) const {
    const Rect r = p_.window_geometry(b);
    return {r.x + r.width - 9, r.y - 10};
  }
  Rect geometry(unsigned long b) const { return p_.window_geometry(b); }
  // Where OCR reads a box's parts: the text of its first button, and the
  // value column of its field row `k` (from 1). Tight regions: the focus
  // frame and the selection make a whole box unreadable.
  Rect first_button_text(unsigned long b) const {
    const Pixel p = first_button(b);
    return {p.x - 55, p.y - 12, 110, 24};
  }
  Rect field_row(unsigned long b, int k) const {
    const Rect r = p_.window_geometry(b);
    return {r.x + r.width / 3, r.y + 10 + 28 * (k - 1), r.width * 2 / 3 - 6, 30};
  }

  // Waits until no box is up and none comes back once the screen has
  // settled: a form left, not answered and shown again.
  bool left_for_good(const std::string& step) {
    if (!no_box()) return false;
    settled(step);
    return box() == 0;
  }
  // Waits until box `b` is gone (another may have come).
  bool gone(unsigned long b, std::chrono::milliseconds limit = 60s) {
    return testsupport::wait_until([&] { return box() != b; }, limit, 100ms);
  }

  // The selection's mode box: row `row` (from 1) chosen with the keyboard
  // and Select; the box closes.
  bool choose_mode(int row, const std::string& step) {
    const unsigned long b = wait_box("Entity Select Mode");
    if (b == 0) return false;
    settled(step + "-mode-box");
    // End first: Home alone on the row the keyboard already stands on
    // would leave it unchosen.
    std::string keys = "End Home";
    for (int k = 1; k < row; ++k) keys += " Down";
    key(keys);
    settled(step + "-mode-chosen");
    key("Return");
    return gone(b);
  }

  // Fields of a form box typed in order, Tab between them; "" skips a field.
  void fill(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
      if (!first) key("Tab");
      first = false;
      if (f.empty()) continue;
      key("ctrl+a");
      type(f);
    }
  }

 private:
  std::string name(const std::string& step) {
    char n[16];
    std::snprintf(n, sizeof n, "%02d-", ++shots_);
    return n + step;
  }

  XSession& s_;
  XProgram& p_;
  std::string test_;
  window_steps::DialogStyleWindow at_;
  int shots_ = 0;
};

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// ---- Pixels ----------------------------------------------------------------------------------

bool is_dark(QRgb p) { return qGray(p) < 110; }

bool dark_near(const QImage& img, Pixel p, int reach = 1) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (img.rect().contains(p.x + dx, p.y + dy) && is_dark(img.pixel(p.x + dx, p.y + dy))) return true;
  return false;
}

// How many of the points at 10%..90% of a-b are dark.
int dark_along(const QImage& img, Pixel a, Pixel b) {
  int n = 0;
  for (int k = 1; k <= 9; ++k) {
    const double t = k / 10.0;
    if (dark_near(img, {int(std::lround(a.x + t * (b.x - a.x))), int(std::lround(a.y + t * (b.y - a.y)))})) ++n;
  }
  return n;
}

bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// What was drawn between two shots in `area`, left out `skip` (a box over
// it): the new dark pixels' long runs, at least 40 pixels, across and down
// (text that changed on the bars makes no such runs). The rows and columns
// they span, and the longest run across.
struct Drawn {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  int run_y = -1, run_x0 = 0, run_x1 = -1;
};
Drawn drawn_between(const Screenshot& before, const Screenshot& after, const Rect& area, const Rect& skip) {
  constexpr int LONG = 40;
  auto fresh = [&](int x, int y) {
    return !inside(skip, x, y) && before.image.pixel(x, y) != after.image.pixel(x, y) &&
           is_dark(after.image.pixel(x, y));
  };
  Drawn d;
  for (int y = area.y; y < area.y + area.height; ++y) {
    int start = -1;
    for (int x = area.x; x <= area.x + area.width; ++x) {
      const bool on = x < area.x + area.width && fresh(x, y);
      if (on && start < 0) start = x;
      if (on || start < 0) continue;
      if (x - start >= LONG) {
        d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
        if (x - start > d.run_x1 - d.run_x0 + 1) d.run_y = y, d.run_x0 = start, d.run_x1 = x - 1;
      }
      start = -1;
    }
  }
  for (int x = area.x; x < area.x + area.width; ++x) {
    int start = -1;
    for (int y = area.y; y <= area.y + area.height; ++y) {
      const bool on = y < area.y + area.height && fresh(x, y);
      if (on && start < 0) start = y;
      if (on || start < 0) continue;
      if (y - start >= LONG) d.left = std::min(d.left, x), d.right = std::max(d.right, x);
      start = -1;
    }
  }
  return d;
}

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
  u.menu({"alt+l", "k"});
  unsigned long form = u.wait_box("Line");
  ASSERT_NE(form, 0u) << "no Line Key In Coordinates form";
  const Rect form_box = u.geometry(form);
  const Screenshot empty = u.settled("line-form");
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
