// Steps of a user working the dialog style's boxes and graphics area, shared
// by the window sessions of selections and forms: the boxes waited for and
// answered, menus by their keys, forms filled field by field, the screen
// read once settled; and the pixels of what was drawn.
//
// Sections: the user's helpers; pixels.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "tests/e2e/window_session_steps.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"

namespace window_user {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;

// ---- The user's helpers ----------------------------------------------------------------------

// Where box `box` stands once the window manager has placed it: two equal
// readings in a row, on the screen.
inline Rect placed_geometry(const XProgram& p, unsigned long box) {
  Rect r = p.window_geometry(box);
  testsupport::wait_until(
      [&] {
        const Rect now = p.window_geometry(box);
        const bool same = now.x == r.x && now.y == r.y && now.width == r.width && now.height == r.height;
        r = now;
        return same && r.x > 0 && r.y > 0;
      },
      10s, 150ms);
  return r;
}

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
      placed_geometry(p_, found);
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
  // A menu of the frame by its keys.
  void menu(std::initializer_list<const char*> keys) { window_steps::choose_by_keys(s_, p_, keys); }
  // The box titled `title` that menu `keys` opens, its screen kept as
  // `step`; 0 when none came.
  unsigned long open_box(std::initializer_list<const char*> keys, const std::string& title, const std::string& step) {
    menu(keys);
    const unsigned long b = wait_box(title);
    if (b != 0) settled(step);
    return b;
  }

  // The screen once the graphics area stopped changing, kept as the step's
  // artifact.
  Screenshot settled(const std::string& step) { return window_steps::settled(s_, at_.window, test_, name(step)); }
  // Waits until the status bar reads `needle`.
  bool status_reads(const std::string& needle, const std::string& step, std::chrono::milliseconds limit = 60s) {
    return testsupport::wait_for_text(s_, needle, at_.status, test_, name(step), limit).has_value();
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

inline std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// ---- Pixels ----------------------------------------------------------------------------------

inline bool is_dark(QRgb p) { return qGray(p) < 110; }

inline bool dark_near(const QImage& img, Pixel p, int reach = 1) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (img.rect().contains(p.x + dx, p.y + dy) && is_dark(img.pixel(p.x + dx, p.y + dy))) return true;
  return false;
}

// How many of the points at 10%..90% of a-b are dark.
inline int dark_along(const QImage& img, Pixel a, Pixel b) {
  int n = 0;
  for (int k = 1; k <= 9; ++k) {
    const double t = k / 10.0;
    if (dark_near(img, {int(std::lround(a.x + t * (b.x - a.x))), int(std::lround(a.y + t * (b.y - a.y)))})) ++n;
  }
  return n;
}

inline bool inside(const Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// What was drawn between two shots in `area`, left out `skip` (a box over
// it): the new dark pixels' long runs, at least 40 pixels, across and down
// (text that changed on the bars makes no such runs). The rows and columns
// they span, and the longest run across.
struct Drawn {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  int run_y = -1, run_x0 = 0, run_x1 = -1;
};
inline Drawn drawn_between(const Screenshot& before, const Screenshot& after, const Rect& area, const Rect& skip) {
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

}  // namespace window_user
