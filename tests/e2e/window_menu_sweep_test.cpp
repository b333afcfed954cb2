// The sweep of the menu bar in the window's dialog style, on a real X
// server (Xvfb, openbox, the xcb platform, XTest input through xdotool):
// every item of every menu chosen with the keyboard as a user chooses it,
// first left with Escape at its first form or pick, then finished with the
// answers of its row; after each, the graphics area equals its repaint and
// Verify > Count tells the change the row says. One program run per menu.
//
// The menus' walks take minutes each: they are registered only in the
// program built with ZOVOZI_MENU_SWEEP (scripts/menu_sweep.sh); the window
// tests walk the few rows of the faults the sweep found. The menu bar's
// items and the table's check are in window_menu_sweep_items.cpp.
//
// Sections: pixels; the user at the sweep; the walk.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/window_dialog_user.h"
#include "tests/e2e/window_menu_sweep.h"
#include "tests/e2e/window_session_steps.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

// A namespace of its own: the unity build puts this file beside other
// window tests.
namespace menu_sweep {
namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;
// The pixels of model points, measured from the drawing's line.
using window_user::is_dark;
using window_user::Pixel;
using window_user::ScreenMap;

// The sweep's program: its choosers hand back whole paths from its folder,
// which the fields of 100 characters hold only when that folder's path is
// short, however long TMPDIR is.
testsupport::XProgramOptions sweep_options() {
  testsupport::XProgramOptions o = window_steps::dialog_style_options();
  o.short_sandbox = true;
  return o;
}

// ---- Pixels ------------------------------------------------------------------------------

bool is_white(QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }

// The graphics area: the white field of a new drawing, found from the main
// window's middle row (its right part: the attribute bar is on the left).
Rect white_field(const QImage& img, const Rect& window) {
  const int mid = window.y + window.height / 3;
  int right = window.x + window.width - 2;
  while (right > window.x && !is_white(img.pixel(right, mid))) --right;
  int left = right;
  while (left > window.x && is_white(img.pixel(left - 1, mid))) --left;
  const int column = left + 20;
  int top = mid, bottom = mid;
  while (top > window.y && is_white(img.pixel(column, top - 1))) --top;
  while (bottom < window.y + window.height - 1 && is_white(img.pixel(column, bottom + 1))) ++bottom;
  return {left, top, right - left + 1, bottom - top + 1};
}

// Where two shots differ inside `r`: how many pixels and their box.
struct Difference {
  int count = 0;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  std::string where() const {
    if (count == 0) return "nowhere";
    return std::to_string(count) + " pixels in x " + std::to_string(left) + "-" + std::to_string(right) + ", y " +
           std::to_string(top) + "-" + std::to_string(bottom);
  }
};
Difference difference(const QImage& a, const QImage& b, const Rect& r) {
  Difference d;
  for (int y = r.y; y < r.y + r.height; ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = r.x; x < r.x + r.width; ++x)
      if ((ra[x] & 0xFFFFFFu) != (rb[x] & 0xFFFFFFu)) {
        ++d.count;
        d.left = std::min(d.left, x), d.right = std::max(d.right, x);
        d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
      }
  }
  return d;
}

// The entity counts of Verify > Count: the displayed and the defined total.
struct Counts {
  int displayed = -1;
  int defined = -1;
  bool read() const { return displayed >= 0 && defined >= 0; }
  std::string text() const { return std::to_string(displayed) + " displayed, " + std::to_string(defined) + " defined"; }
};

// The numbers OCR read in `text`, the letters it takes for digits read as
// those digits.
std::vector<int> numbers_read(const std::string& text) {
  std::vector<int> out;
  std::string digits;
  auto flush = [&] {
    if (!digits.empty()) out.push_back(std::atoi(digits.c_str()));
    digits.clear();
  };
  for (const char c : text) {
    char d = c;
    switch (c) {
      case 'o':
      case 'O':
      case 'D': d = '0'; break;
      case 'l':
      case 'I':
      case 'i':
      case '|':
      case ']':
      case '[': d = '1'; break;
      case 's':
      case 'S': d = '5'; break;
      case 'B': d = '8'; break;
      case 'z':
      case 'Z': d = '2'; break;
      default: break;
    }
    if (std::isdigit(static_cast<unsigned char>(d)))
      digits += d;
    else
      flush();
  }
  flush();
  return out;
}

// ---- The user at the sweep ---------------------------------------------------------------

// The named points of the sweep's drawing.
std::optional<std::pair<double, double>> named_point(const std::string& name) {
  if (name == "line") return std::pair{1.75, 1.0};
  if (name == "point") return std::pair{2.0, 4.0};
  if (name == "circle") return std::pair{6.0, 4.0};
  return std::nullopt;
}

std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, at)) out.push_back(trimmed(part));
  if (!s.empty() && s.back() == at) out.push_back({});
  return out;
}

// One step of a row: its word and the rest.
struct Step {
  std::string word;
  std::string rest;
};
std::vector<Step> steps_of(std::string_view text) {
  std::vector<Step> out;
  for (const std::string& part : split(std::string(text), ';')) {
    if (part.empty()) continue;
    const auto blank = part.find(' ');
    out.push_back({part.substr(0, blank), blank == std::string::npos ? "" : trimmed(part.substr(blank + 1))});
  }
  return out;
}

// What a row asks first: a box, a pick, or nothing (the item finishes on
// its own or takes keys first).
enum class First { box, pick, nothing };
First first_of(const std::vector<Step>& steps) {
  if (steps.empty()) return First::nothing;
  const std::string& w = steps.front().word;
  if (w == "form" || w == "box" || w == "list" || w == "mode" || w == "done" || w == "chooser") return First::box;
  if (w == "pick" || w == "repick" || w == "right" || w == "read" || w == "keyin") return First::pick;
  return First::nothing;
}

class Sweeper {
 public:
  Sweeper(XSession& s, XProgram& p, std::string test) : s_(s), p_(p), test_(std::move(test)) {
    for (const Item& i : menu_bar_items()) items_[i.path] = i;
  }

  const Item* item(std::string_view path) const {
    const auto at = items_.find(std::string(path));
    return at == items_.end() ? nullptr : &at->second;
  }

  // The program up with a new drawing and the sweep's drawing keyed in;
  // the references the walk compares with taken.
  void up() {
    ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(p_));
    // Once the window manager has placed the window: two equal readings.
    Rect placed = p_.geometry();
    testsupport::wait_until(
        [&] {
          const Rect now = p_.geometry();
          const bool same =
              now.x == placed.x && now.y == placed.y && now.width == placed.width && now.height == placed.height;
          placed = now;
          return same;
        },
        10s, 300ms);
    at_ = window_steps::dialog_style_window(placed);
    ASSERT_NO_FATAL_FAILURE(window_steps::open_new_drawing(s_, p_, at_.window, "", test_));
    at_ = window_steps::dialog_style_window(p_.geometry());
    park();
    // The grid the new drawing shows in dialog mode is switched off.
    s_.key("ctrl+g");
    Screenshot empty = settled("grid-off");
    area_ = white_field(empty.image, at_.window);
    ASSERT_GT(area_.width, 300) << "no graphics area on " << empty.file;
    ASSERT_GT(area_.height, 300) << "no graphics area on " << empty.file;
    const int below = area_.y + area_.height + 2;
    status_left_ = {at_.window.x, below, 290, at_.window.y + at_.window.height - below - 2};
    panel_probe_ = {area_.x + area_.width - 14, area_.y + area_.height - 14};
    panel_colour_ = empty.image.pixel(panel_probe_.x, panel_probe_.y) & 0xFFFFFFu;
    ASSERT_FALSE(is_white(panel_colour_)) << "no menu panel at the lower right of " << empty.file;
    ASSERT_TRUE(testsupport::wait_for_text(s_, "Main Menu", status_left_, test_, "main-menu", 30s).has_value());
    main_menu_ = s_.screenshot().image.copy(status_left_.x, status_left_.y, status_left_.width, status_left_.height);
    s_.key("ctrl+f 5");
    ASSERT_TRUE(
        testsupport::wait_for_text(s_, "Entity Characteristics", status_left_, test_, "other-menu", 30s).has_value());
    other_menu_ = s_.screenshot().image.copy(status_left_.x, status_left_.y, status_left_.width, status_left_.height);
    ASSERT_NE(other_menu_, main_menu_);
    s_.key("ctrl+f");
    ASSERT_TRUE(status_shows(main_menu_));

    // The line first: where it shows gives the scale.
    ASSERT_NO_FATAL_FAILURE(choose("Line/Key In Coordinates"));
    ASSERT_EQ(run_step({"form", "Line: 0.5, 1, , 3, 1"}), "");
    const unsigned long next = wait_box("Line", last_box_);
    ASSERT_NE(next, 0u);
    s_.key("Escape");
    ASSERT_TRUE(idle(30s));
    const Screenshot lined = s_.screenshot();
    int best_y = -1, best_x0 = 0, best_x1 = -1;
    for (int y = area_.y; y < area_.y + area_.height; ++y) {
      int x0 = -1;
      for (int x = area_.x; x <= area_.x + area_.width; ++x) {
        const bool on =
            x < area_.x + area_.width && is_dark(lined.image.pixel(x, y)) && !is_dark(empty.image.pixel(x, y));
        if (on && x0 < 0) x0 = x;
        if (!on && x0 >= 0) {
          if (x - 1 - x0 > best_x1 - best_x0) best_y = y, best_x0 = x0, best_x1 = x - 1;
          x0 = -1;
        }
      }
    }
    ASSERT_GT(best_x1 - best_x0, 60) << "the line is not on the screen";
    map_.per_unit = (best_x1 - best_x0) / 2.5;
    map_.x0 = best_x0 - 0.5 * map_.per_unit;
    map_.y0 = best_y + 1.0 * map_.per_unit;
    ASSERT_NO_FATAL_FAILURE(choose("Point/Key In Coordinates"));
    ASSERT_EQ(run_step({"form", ": 2, 4"}), "");
    ASSERT_NE(wait_box("", last_box_), 0u);
    s_.key("Escape");
    ASSERT_TRUE(idle(30s));
    ASSERT_NO_FATAL_FAILURE(choose("Arc/Circle/Key In Coordinates"));
    ASSERT_EQ(run_step({"form", ": 6, 5"}), "");
    ASSERT_EQ(run_step({"form", ": 1"}), "");
    ASSERT_NE(wait_box("", last_box_), 0u);
    s_.key("Escape");
    ASSERT_TRUE(idle(30s));
    ASSERT_TRUE(at_main_menu());
    before_ = s_.screenshot();
    keep(before_, "drawing");
    counts_ = read_count();
    ASSERT_EQ(counts_.displayed, 3) << "the sweep's drawing";
    ASSERT_EQ(counts_.defined, 3) << "the sweep's drawing";
  }

  // Puts the pointer off the program's windows: no crosshair, no prompt of
  // a control under it.
  void park() { s_.move_pointer(s_.screen_width() - 4, s_.screen_height() - 4); }

  // The program's topmost window other than the main window and its open
  // menus (0: none).
  unsigned long box() const { return look().box; }
  // What the program shows over its main window: its topmost box and
  // whether a menu of the menu bar is open.
  struct Look {
    unsigned long box = 0;
    bool menu_open = false;
  };
  Look look() const {
    Look l;
    const auto shown = p_.visible_windows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      if (*it == p_.window()) continue;
      if (is_menu(*it))
        l.menu_open = true;
      else if (l.box == 0)
        l.box = *it;
    }
    return l;
  }
  // A pop-up menu: a window the window manager does not frame (override
  // redirect). Boxes the program leaves untitled carry its name, as the
  // pop-ups do, so the title cannot tell them apart.
  bool is_menu(unsigned long window) const {
    const auto known = menu_windows_.find(window);
    if (known != menu_windows_.end()) return known->second;
    const auto info = s_.run_tool({"xwininfo", "-id", std::to_string(window)});
    const bool menu = info && info->find("Override Redirect State: yes") != std::string::npos;
    menu_windows_[window] = menu;
    return menu;
  }
  // Waits for a box whose title starts with `title` other than `not_this`,
  // and gives it the keyboard; 0 when none came in `limit`.
  unsigned long wait_box(const std::string& title, unsigned long not_this = 0, std::chrono::milliseconds limit = 30s) {
    unsigned long found = 0;
    testsupport::wait_until(
        [&] {
          const unsigned long b = box();
          // Menu titles are padded with blanks, before and after.
          if (b == 0 || b == not_this || trimmed(p_.window_title(b)).rfind(title, 0) != 0) return false;
          found = b;
          return true;
        },
        limit, 50ms);
    if (found != 0) {
      p_.activate(found);
      last_box_ = found;
      // Keys sent before the box has drawn itself were lost now and then:
      // a user types once it shows, drawn and still.
      const Rect r = p_.window_geometry(found);
      QImage last;
      testsupport::wait_until(
          [&] {
            const QImage now = s_.screenshot().image.copy(r.x, r.y, r.width, r.height);
            long long sum = 0;
            for (int y = 0; y < now.height(); y += 4)
              for (int x = 0; x < now.width(); x += 4) sum += qGray(now.pixel(x, y));
            const long long n = std::max(1LL, (long long)((now.width() + 3) / 4) * ((now.height() + 3) / 4));
            const bool drawn = sum / n > 60 && now == last;
            last = now;
            return drawn;
          },
          10s, 40ms);
    }
    return found;
  }

  // The status bar's left part shows `menu`'s title.
  bool status_shows(const QImage& menu, std::chrono::milliseconds limit = 30s) {
    return testsupport::wait_until(
        [&] {
          return s_.screenshot().image.copy(status_left_.x, status_left_.y, status_left_.width, status_left_.height) ==
                 menu;
        },
        limit, 30ms);
  }
  // No box is up and a menu panel is shown: the program waits at a menu.
  bool idle(std::chrono::milliseconds limit) {
    const bool ok = testsupport::wait_until(
        [&] {
          const Look l = look();
          if (l.box != 0 || l.menu_open) return false;
          const Screenshot now = s_.screenshot();
          return (now.image.pixel(panel_probe_.x, panel_probe_.y) & 0xFFFFFFu) == panel_colour_;
        },
        limit, 50ms);
    if (ok) p_.activate(p_.window());
    return ok;
  }
  // Keys sent at once, as a user who knows them types.
  bool quick_keys(const std::string& names) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "12"};
    std::istringstream in(names);
    for (std::string k; in >> k;) argv.push_back(k);
    return s_.run_tool(argv).has_value();
  }
  // The main menu reached by its key, through another menu: once its title
  // is back, every key sent before has been answered. `first`, when given,
  // goes before (a repaint's key).
  bool at_main_menu(const std::string& first = {}) {
    quick_keys((first.empty() ? "" : first + " ") + "ctrl+f 5");
    if (!status_shows(other_menu_)) return false;
    quick_keys("ctrl+f");
    return status_shows(main_menu_);
  }

  // The keys of an item, pop-up by pop-up: a user looks for each pop-up
  // before the next key, which goes to the pop-up that is open.
  bool open_item(const Item& i) {
    for (std::size_t k = 0; k < i.keys.size(); ++k) {
      const std::size_t shown = p_.visible_windows().size();
      if (!s_.key(i.keys[k])) return false;
      if (k + 1 < i.keys.size() &&
          !testsupport::wait_until([&] { return p_.visible_windows().size() > shown; }, 10s, 30ms))
        return false;
    }
    return true;
  }

  void choose(std::string_view path) {
    const Item* i = item(path);
    ASSERT_NE(i, nullptr) << path;
    ASSERT_TRUE(open_item(*i)) << path;
  }

  // Verify > Count: the totals of its box, which OK then closes.
  Counts read_count() {
    Counts c;
    const Item* i = item("Verify/Count");
    if (i == nullptr || !open_item(*i)) return c;
    const unsigned long b = wait_box("Entity Type Count");
    if (b == 0) return c;
    const Rect g = p_.window_geometry(b);
    Screenshot shot;
    if (total_fields_.empty()) {
      // The fields of the totals, found once: right of their label, the
      // white insides of the two fields on its line.
      std::optional<Rect> label;
      testsupport::wait_until(
          [&] {
            shot = s_.screenshot();
            for (const testsupport::OcrWord& w : testsupport::ocr_words(shot, g, 2))
              if (testsupport::fold_text(w.text).rfind("total", 0) == 0) label = w.box;
            return label.has_value();
          },
          20s, 200ms);
      if (!label) {
        keep(shot, "count-unfound");
        return c;
      }
      const int mid = label->y + label->height / 2;
      int start = -1;
      for (int x = label->x + label->width; x <= g.x + g.width; ++x) {
        const bool white = x < g.x + g.width && is_white(shot.image.pixel(x, mid));
        if (white && start < 0) start = x;
        if (white || start < 0) continue;
        if (x - start >= 40) {
          const int probe = x - 4;
          int top = mid, bottom = mid;
          while (top > g.y && is_white(shot.image.pixel(probe, top - 1))) --top;
          while (bottom < g.y + g.height && is_white(shot.image.pixel(probe, bottom + 1))) ++bottom;
          // The field's left edge, along its top row, above the digits.
          int left = probe;
          while (left > label->x + label->width && is_white(shot.image.pixel(left - 1, top))) --left;
          total_fields_.push_back({left - g.x, top - g.y, x - left, bottom - top + 1});
        }
        start = -1;
      }
      if (total_fields_.size() != 2) {
        keep(shot, "count-fields-unfound");
        total_fields_.clear();
        return c;
      }
    }
    testsupport::wait_until(
        [&] {
          shot = s_.screenshot();
          std::vector<int> n;
          for (const Rect& f : total_fields_) {
            const Rect field{g.x + f.x, g.y + f.y, f.width, f.height};
            for (int scale : {3, 2, 4}) {
              const std::vector<int> read = numbers_read(testsupport::ocr(shot, field, scale));
              if (read.size() != 1) continue;
              n.push_back(read.front());
              break;
            }
          }
          if (n.size() != 2) return false;
          c = {n[0], n[1]};
          return true;
        },
        20s, 100ms);
    if (!c.read()) keep(shot, "count-unread");
    s_.key("Return");
    testsupport::wait_until([&] { return box() != b; }, 30s, 50ms);
    return c;
  }

  // One step of a row; what went wrong, or nothing.
  std::string run_step(const Step& step) {
    const std::string& w = step.word;
    // A box the last step answered is gone before the next key: a key sent
    // while it closes is lost.
    if (closing_box_ != 0) {
      const unsigned long closing = closing_box_;
      closing_box_ = 0;
      if (testsupport::wait_until([&] { return box() != closing; }, 10s, 30ms) && box() == 0) p_.activate(p_.window());
    }
    const auto titled = [&] { return trimmed(step.rest.substr(0, step.rest.find(':'))); };
    const auto after_colon = [&]() -> std::optional<std::string> {
      const auto colon = step.rest.find(':');
      if (colon == std::string::npos) return std::nullopt;
      return trimmed(step.rest.substr(colon + 1));
    };
    if (w == "form") {
      if (wait_box(titled(), last_box_) == 0) return "no box \"" + titled() + "\"";
      if (const auto values = after_colon()) {
        bool first = true;
        for (const std::string& v : split(*values, ',')) {
          if (!first) s_.key("Tab");
          first = false;
          if (v.empty()) continue;
          s_.key("ctrl+a");
          s_.type(v);
        }
      }
      s_.key("Return");
      closing_box_ = last_box_;
    } else if (w == "box") {
      if (wait_box(step.rest, last_box_) == 0) return "no box \"" + step.rest + "\"";
    } else if (w == "list" || w == "mode") {
      if (wait_box(w == "mode" ? "Entity Select Mode" : "", last_box_) == 0)
        return w == "mode" ? "no Entity Select Mode box" : "no option box";
      std::string keys = "End Home";
      for (int k = 1; k < std::atoi(step.rest.c_str()); ++k) keys += " Down";
      s_.key(keys + " Return");
      closing_box_ = last_box_;
    } else if (w == "done") {
      if (wait_box("Entity Select Mode", last_box_) == 0) return "no Entity Select Mode box for DONE";
      s_.key("bracketright");
      closing_box_ = last_box_;
    } else if (w == "repick") {
      // Where 2-D strings may be picked, another entity picked brings the
      // mode box back with it selected: DONE hands it over. Elsewhere the
      // pick is taken and the question on the status bar changes.
      const auto status = [&] {
        return s_.screenshot().image.copy(status_left_.x, status_left_.y, status_left_.width, status_left_.height);
      };
      const QImage asked = status();
      if (const std::string failed = run_step({"pick", step.rest}); !failed.empty()) return failed;
      bool mode_box = false;
      testsupport::wait_until(
          [&] {
            const unsigned long b = box();
            mode_box = b != 0 && trimmed(p_.window_title(b)).rfind("Entity Select Mode", 0) == 0;
            return mode_box || status() != asked;
          },
          5s, 50ms);
      if (mode_box)
        if (const std::string failed = run_step({"done", ""}); !failed.empty()) return failed;
    } else if (w == "pick" || w == "right") {
      std::pair<double, double> xy;
      if (const auto named = named_point(step.rest)) {
        xy = *named;
      } else {
        const std::vector<std::string> v = split(step.rest, ' ');
        if (v.size() != 2) return "a pick needs x and y";
        xy = {std::atof(v[0].c_str()), std::atof(v[1].c_str())};
      }
      if (!testsupport::wait_until([&] { return box() == 0; }, 30s, 50ms)) return "a box stays up";
      p_.activate(p_.window());
      // The pointer stays where it clicked until the command is over: a
      // pick may be read where the pointer is when the program takes it.
      const Pixel at = map_.at(xy.first, xy.second);
      s_.click(at.x, at.y, w == "pick" ? 1 : 3);
    } else if (w == "item") {
      const Item* i = item(step.rest);
      if (i == nullptr) return "no item \"" + step.rest + "\"";
      if (!idle(30s)) return "no menu to choose \"" + step.rest + "\" from";
      if (!open_item(*i)) return "the menus of \"" + step.rest + "\" did not open";
    } else if (w == "move") {
      const std::vector<std::string> v = split(step.rest, ' ');
      if (v.size() != 2) return "a move needs x and y";
      const Pixel at = map_.at(std::atof(v[0].c_str()), std::atof(v[1].c_str()));
      s_.move_pointer(at.x, at.y);
    } else if (w == "key") {
      // A mnemonic clicks its control a moment later: a user sees the box
      // change before the next key.
      const unsigned long b = step.rest.find("alt+") != std::string::npos ? box() : 0;
      const Rect r = b != 0 ? p_.window_geometry(b) : Rect{};
      const QImage before = b != 0 ? s_.screenshot().image.copy(r.x, r.y, r.width, r.height) : QImage();
      const unsigned long answered = box();
      s_.key(step.rest);
      // Return or Escape at a box answers it: the next step waits for it to go.
      if (answered != 0 &&
          (step.rest.find("Return") != std::string::npos || step.rest.find("Escape") != std::string::npos))
        closing_box_ = answered;
      if (b != 0) {
        QImage last;
        testsupport::wait_until(
            [&] {
              const QImage now = s_.screenshot().image.copy(r.x, r.y, r.width, r.height);
              const bool done = now != before && now == last;
              last = now;
              return done;
            },
            2s, 40ms);
      }
    } else if (w == "type") {
      s_.type(step.rest);
    } else if (w == "keyin") {
      if (!testsupport::wait_until([&] { return box() == 0; }, 30s, 50ms)) return "a box stays up";
      p_.activate(p_.window());
      s_.type(step.rest);
      s_.key("Return");
    } else if (w == "drawn") {
      // Within two pixels of the point: a pixel the screen before the item
      // did not have (what the command draws there, in a colour that shows).
      const std::vector<std::string> v = split(step.rest, ' ');
      if (v.size() != 2) return "drawn needs x and y";
      const Pixel at = map_.at(std::atof(v[0].c_str()), std::atof(v[1].c_str()));
      const auto drawn_here = [&] {
        const QImage now = s_.screenshot().image;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx)
            if ((now.pixel(at.x + dx, at.y + dy) & 0xFFFFFFu) !=
                (before_.image.pixel(at.x + dx, at.y + dy) & 0xFFFFFFu))
              return true;
        return false;
      };
      if (!testsupport::wait_until(drawn_here, 15s, 50ms)) return "nothing drawn at " + step.rest;
    } else if (w == "read") {
      if (!testsupport::wait_for_text(s_, step.rest, at_.status, test_, "reads", 30s))
        return "the status bar never read \"" + step.rest + "\"";
    } else if (w == "chooser") {
      if (wait_box(titled(), last_box_) == 0) return "no chooser \"" + titled() + "\"";
      if (const auto name = after_colon()) s_.type(*name);
      s_.key("Return");
      closing_box_ = last_box_;
    } else {
      return "no step \"" + w + "\"";
    }
    return {};
  }

  // Back at a menu from wherever a command stopped: Escape at each box
  // and at each question, as a user backs out; false when the program does
  // not come back.
  bool back_out() {
    for (int k = 0; k < 8; ++k) {
      if (idle(k == 0 ? 3s : 1500ms)) return true;
      const unsigned long b = box();
      if (b != 0) p_.activate(b);
      s_.key("Escape");
    }
    return idle(10s);
  }

  // The file name of a row's screenshots.
  std::string shot_name(int n, std::string_view path, const std::string& what) const {
    std::string name = std::to_string(1000 + n).substr(1) + "-";
    for (const char c : path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return name + "-" + what;
  }

  // What the screen shows, for a failure's message: the status bar's
  // line as read and the title of the box that is up.
  std::string shown(const Screenshot& shot) const {
    const Rect line{at_.status.x, at_.status.y + at_.status.height - 26, at_.window.width, 26};
    std::string read = testsupport::fold_text(testsupport::ocr(shot, line, 2));
    const unsigned long b = box();
    if (b != 0) read += "; box \"" + p_.window_title(b) + "\"";
    return "the screen shows \"" + read + "\", " + shot.file.string();
  }

  // The title of the box a row's first step waits for.
  static std::string first_title(const Step& step) {
    if (step.word == "mode" || step.word == "done") return "Entity Select Mode";
    if (step.word == "list") return "";
    return trimmed(step.rest.substr(0, step.rest.find(':')));
  }

  // One row: the item left with Escape at its first form or pick, then
  // finished; the screen compared with its repaint and the count with the
  // row's.
  void walk(int n, const Row& r) {
    SCOPED_TRACE(std::string(r.path));
    std::vector<Step> steps = steps_of(r.steps);
    // What a row sets up first, up to "go": done once, before both runs.
    const auto go = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.word == "go"; });
    if (go != steps.end()) {
      for (auto it = steps.begin(); it != go; ++it) {
        const std::string failed = run_step(*it);
        if (!failed.empty()) {
          Screenshot shot = s_.screenshot();
          keep(shot, shot_name(n, r.path, "setup-failed"));
          ADD_FAILURE() << "setting up at \"" << it->word << " " << it->rest << "\": " << failed << ", " << shot.file;
          break;
        }
      }
      park();
      if (!back_out() || !at_main_menu()) FAIL() << "no main menu after the setup";
      before_ = s_.screenshot();
      steps.erase(steps.begin(), go + 1);
    }
    // "total D N": the counts the row ends with, whatever they were before.
    std::optional<Counts> total;
    const auto said = std::find_if(steps.begin(), steps.end(), [](const Step& s) { return s.word == "total"; });
    if (said != steps.end()) {
      const std::vector<std::string> v = split(said->rest, ' ');
      if (v.size() == 2) total = Counts{std::atoi(v[0].c_str()), std::atoi(v[1].c_str())};
      steps.erase(said);
    }
    const First first = first_of(steps);
    if (first != First::nothing) {
      choose(r.path);
      bool asked = false;
      if (first == First::box) {
        asked = wait_box(first_title(steps.front())) != 0;
      } else {
        asked = testsupport::wait_until(
            [&] {
              const Screenshot now = s_.screenshot();
              return (now.image.pixel(panel_probe_.x, panel_probe_.y) & 0xFFFFFFu) != panel_colour_;
            },
            30s, 50ms);
      }
      if (!asked) {
        Screenshot shot = s_.screenshot();
        keep(shot, shot_name(n, r.path, "no-first-question"));
        ADD_FAILURE() << "the first form or pick never came; " << shown(shot);
      }
      s_.key("Escape");
      park();
      if (!back_out() || !at_main_menu()) {
        Screenshot stuck = s_.screenshot();
        keep(stuck, shot_name(n, r.path, "escape-stuck"));
        ADD_FAILURE() << "Escape at the first form or pick does not lead back to a menu; " << shown(stuck);
        return;
      }
      Screenshot escaped = s_.screenshot();
      const Difference d = difference(before_.image, escaped.image, area_);
      if (d.count != 0) {
        keep(escaped, shot_name(n, r.path, "escaped"));
        keep(before_, shot_name(n, r.path, "before"));
        ADD_FAILURE() << "Escape at the first form or pick changed the screen: " << d.where() << ", " << escaped.file;
      }
    }

    if (!r.why.empty()) return;

    // Finished with the row's answers.
    choose(r.path);
    // ZOVOZI_SWEEP_TRACE names rows (parts of their paths, separated by
    // '|') whose every step is kept as a screenshot.
    const char* trace = std::getenv("ZOVOZI_SWEEP_TRACE");
    bool traced = false;
    for (const std::string& part : split(trace != nullptr ? trace : "", '|'))
      traced = traced || (!part.empty() && r.path.find(part) != std::string_view::npos);
    int step_number = 0;
    for (const Step& step : steps) {
      const std::string failed = run_step(step);
      if (traced) {
        Screenshot shot = s_.screenshot();
        keep(shot, shot_name(n, r.path, "step" + std::to_string(++step_number) + "-" + step.word));
      }
      if (!failed.empty()) {
        Screenshot shot = s_.screenshot();
        keep(shot, shot_name(n, r.path, "step-failed"));
        ADD_FAILURE() << "at \"" << step.word << " " << step.rest << "\": " << failed << "; " << shown(shot);
        break;
      }
    }
    park();
    if (!idle(20s)) {
      Screenshot shot = s_.screenshot();
      keep(shot, shot_name(n, r.path, "not-ended"));
      ADD_FAILURE() << "the command did not come back to a menu; " << shown(shot);
    }
    if (!back_out() || !at_main_menu()) {
      Screenshot stuck = s_.screenshot();
      keep(stuck, shot_name(n, r.path, "stuck"));
      FAIL() << "the program does not come back to its main menu: " << stuck.file;
    }
    Screenshot after = s_.screenshot();
    if (!at_main_menu("ctrl+r")) FAIL() << "no main menu after the repaint";
    Screenshot repainted = s_.screenshot();
    keep(repainted, shot_name(n, r.path, "repainted"));
    const Difference d = difference(after.image, repainted.image, area_);
    if (d.count != 0) {
      keep(after, shot_name(n, r.path, "after"));
      ADD_FAILURE() << "the screen is not its repaint: " << d.where() << ", " << after.file << " against "
                    << repainted.file;
    }
    const Counts c = read_count();
    std::fprintf(stderr, "OBSERVED %.*s: %d %d -> %d %d\n", int(r.path.size()), r.path.data(), counts_.displayed,
                 counts_.defined, c.displayed, c.defined);
    if (!c.read()) {
      ADD_FAILURE() << "Verify > Count was not read";
    } else if (total) {
      if (c.displayed != total->displayed || c.defined != total->defined)
        ADD_FAILURE() << "the count went from " << counts_.text() << " to " << c.text() << ", not to " << total->text();
    } else if (c.displayed != counts_.displayed + r.displayed || c.defined != counts_.defined + r.defined) {
      ADD_FAILURE() << "the count went from " << counts_.text() << " to " << c.text() << ", not by " << r.displayed
                    << " and " << r.defined;
    }
    if (c.read()) counts_ = c;
    // The next item starts from the count's menu; its Escape is compared
    // with the repaint.
    before_ = repainted;
  }

  // What each item asks first, kept as a screenshot (surveying).
  void survey(int n, const Row& r) {
    choose(r.path);
    std::this_thread::sleep_for(1500ms);
    Screenshot shot = s_.screenshot();
    keep(shot, shot_name(n, r.path, "first"));
    if (!back_out() || !at_main_menu()) {
      Screenshot stuck = s_.screenshot();
      keep(stuck, shot_name(n, r.path, "stuck"));
      for (const char* k : {"Return", "Escape", "Escape", "Escape", "bracketright", "ctrl+f"}) {
        if (box() != 0)
          p_.activate(box());
        else
          p_.activate(p_.window());
        s_.key(k);
        if (idle(1500ms)) break;
      }
      if (!back_out() || !at_main_menu()) FAIL() << "stuck after " << r.path;
    }
  }

  Screenshot settled(const std::string& step) {
    return window_steps::settled(s_, area_.empty() ? at_.window : area_, test_, step);
  }
  void keep(Screenshot& shot, const std::string& step) { s_.keep(shot, test_, step); }

  XSession& s_;
  XProgram& p_;
  std::string test_;
  std::map<std::string, Item> items_;
  window_steps::DialogStyleWindow at_;
  Rect area_;
  Rect status_left_;
  Pixel panel_probe_;
  unsigned int panel_colour_ = 0;
  QImage main_menu_, other_menu_;
  ScreenMap map_;
  unsigned long last_box_ = 0;
  unsigned long closing_box_ = 0;  // the box the last step answered, until it has gone
  mutable std::map<unsigned long, bool> menu_windows_;  // which windows are pop-up menus
  std::vector<Rect> total_fields_;  // the totals' fields, from the count box's corner
  Screenshot before_;
  Counts counts_;
};

// ---- The walk ----------------------------------------------------------------------------

class WindowMenuSweep : public testsupport::XSessionSuite<::testing::TestWithParam<const char*>> {};

TEST_P(WindowMenuSweep, EveryItemIsFinishedAndLeftWithEscapeAndTheScreenEqualsItsRepaint) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string menu = GetParam();
  std::string name;
  for (const char c : menu)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  XProgram program(*session_, sweep_options());
  Sweeper u(*session_, program, "MenuSweep" + name);
  ASSERT_NO_FATAL_FAILURE(u.up());
  const char* surveying = std::getenv("ZOVOZI_SWEEP_SURVEY");
  int n = 0;
  for (const Row& r : sweep_rows()) {
    if (r.path.substr(0, menu.size() + 1) != menu + "/") continue;
    ++n;
    if (surveying != nullptr) {
      ASSERT_NO_FATAL_FAILURE(u.survey(n, r));
      continue;
    }
    // An item that cannot be finished is still left with Escape at its
    // first question, when its row names one.
    if (!r.why.empty() && r.steps.empty()) continue;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(u.walk(n, r));
    std::fprintf(stderr, "TIME %5.1f s %.*s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), int(r.path.size()),
                 r.path.data());
  }
  EXPECT_GT(n, 0) << "no row of the menu " << menu;
}

// The sixteen menus' walks are the opt-in sweep's program alone (each
// takes minutes); the window tests walk only the rows below.
#ifdef ZOVOZI_MENU_SWEEP_MENUS
INSTANTIATE_TEST_SUITE_P(Menus, WindowMenuSweep,
                         ::testing::Values("File", "Edit", "View", "Zoom", "Blank", "Delete", "Point", "Line",
                                           "Arc/Circle", "Curve", "Surface", "Modify", "Verify", "Drafting", "Tools",
                                           "Help"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name;
                           for (const char* c = info.param; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });
#else
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WindowMenuSweep);
#endif

// The rows of the commands whose faults the sweep found, walked as the
// sweep walks them: a copied line pasted (no pattern file asked after it),
// a line made infinite and finite again (nothing of its infinite image
// left), an ellipse (its centre's mark taken off), the general conic as
// offered (made by OK), and the triangle left with Escape at its corner
// list (the command leaves instead of asking its box again).
class WindowMenuSweepMends : public testsupport::XSessionSuite<> {};

// Each case walks its rows in one program from the sweep's drawing.
void walk_rows(XSession& session, const std::string& test, std::initializer_list<const char*> paths) {
  XProgram program(session, sweep_options());
  Sweeper u(session, program, test);
  ASSERT_NO_FATAL_FAILURE(u.up());
  int n = 0;
  for (const char* path : paths) {
    const auto rows = sweep_rows();
    const auto r = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.path == path; });
    ASSERT_NE(r, rows.end()) << "no row " << path;
    ASSERT_NO_FATAL_FAILURE(u.walk(++n, *r));
  }
}

TEST_F(WindowMenuSweepMends, TheMendedItemsAreFinishedAndLeftWithEscapeAndTheScreenEqualsItsRepaint) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  walk_rows(*session_, "MenuSweepMends",
            {"Edit/Copy", "Edit/Paste", "Line/Make Infinite", "Curve/Conic/Ellipse", "Curve/Conic/General",
             "Curve/Polygon/Triangle",
             // Lines trimmed to a boundary (kept picked for the next curve) and to a
             // point and broken at a boundary: nothing of the part cut off left, the
             // lines they crossed whole, no pick's look left standing.
             "Modify/Trim/One End", "Modify/Trim/To Point", "Modify/Trim/Break @ Intersection"});
}

// A tabulated cylinder (its curve picked where 2-D strings may be picked:
// the next single pick takes it, not the nearest other curve), a surface of
// revolution (its curve taken from the pick's list, no database error), a
// curve drafted to a depth (the side's mark taken off) and the 2-D section
// of the circle (the redraw after it in each entity's own colour, the
// boundary not left in its selected look).
TEST_F(WindowMenuSweepMends, TheSweptSurfacesTheDraftAndTheSectionAnalysisLeaveTheScreenAsItsRepaint) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  walk_rows(*session_, "MenuSweepMendsSurfaceVerify",
            {"Surface/Create/Tabulated Cylinder", "Surface/Create/Surface of Revolution",
             "Surface/Draft Curve to Depth", "Verify/Geometric Analysis/2-D Section"});
}

// The linear and ordinate dimensions, most of them picking one curve twice:
// no selection marker left once the dimension is made.
TEST_F(WindowMenuSweepMends, TheLinearAndOrdinateDimensionsLeaveNoMarkerOfTheirPicks) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  walk_rows(*session_, "MenuSweepMendsDimensions",
            {"Drafting/Dimension/Linear/Horizontal", "Drafting/Dimension/Linear/Parallel",
             "Drafting/Dimension/Linear/XT Ordinate", "Drafting/Dimension/Linear/YT Ordinate",
             "Drafting/Dimension/Linear/Running Horizontal"});
}

// A line reflected beside the view, kept selected for the next reflection:
// nothing of a marker left in the graphics area once it is let go.
TEST_F(WindowMenuSweepMends, ALineReflectedOffTheViewLeavesNoMarkerBehind) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  walk_rows(*session_, "MenuSweepMendsReflection", {"Line/Reflection"});
}

// The View and Zoom items the sweep found unfinished or not their repaint:
// the views displayed chosen after a cancel (the command ends after its
// auto max-min), a named zoom window defined (its box taken off with the command's end), the
// view vectors in the active view, in every view and in none (each item's
// own answer taken, the symbol of before taken off, the symbol drawn again
// by the repaint), an auxiliary view kept as the work view (the symbol
// drawn for it) and the views file read back (the item reads it).
TEST_F(WindowMenuSweepMends, TheViewAndZoomItemsEndShowingTheirRepaint) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  walk_rows(*session_, "MenuSweepMendsViewZoom",
            {"View/Views", "Zoom/Windows/Define", "View/Vectors/Work View", "View/Vectors/All Views",
             "View/Auxiliary/Define", "View/Auxiliary/Input", "View/Vectors/None"});
}

// The Modify menu's erases, from the sweep's drawing with an unbounded
// vertical line through the point, which crosses the drawing's line: the
// line stretched, the vertical line mirrored in its own place (Mirror Mode
// set to Retain Mirrored Geometry Only in the manipulation modals first),
// the line blanked; after each the point and the lines the erase crossed
// are whole. Then a group of the point inside a group of all, the outer one
// exploded: no mark left of the inner group's. Last a slanted line broken
// at the crosshair (nothing of its whole picture left beside its pieces),
// a piece blanked and the blank undone (the piece drawn again).
TEST_F(WindowMenuSweepMends, TheModifyMenusErasesLeaveWhatTheyCrossedWhole) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const Row retained_mirror{"Modify/Mirror",
                            "key ctrl+f; key numbersign; key 1; key 3; key 2; key Escape; go; list 1; pick 1.5 6; "
                            "pick 1.5 5; mode 1; pick 2 3; key bracketright; done"};
  // A slanted line keyed in and broken at the crosshair: its pieces' steps
  // fall otherwise than the whole line's, which is taken off first. Its
  // second piece blanked, and the blank undone: the piece shown again.
  const Row slanted_break{"Modify/Trim/Break @ Crosshairs",
                          "item Line/Key In Coordinates; form Line: 4, 6, , 7.5, 7.5; box Line; key Escape; go; "
                          "repick 5 6.4286; key Escape",
                          2, 2};
  const Row piece_blanked{"Blank/Blank/From All", "mode 1; pick 6.5 7.0714; done", -1, 0};
  const Row blank_undone{"Edit/Undo", "", 1, 0};
  const auto rows = sweep_rows();
  const auto row = [&](std::string_view path) -> const Row* {
    const auto r = std::find_if(rows.begin(), rows.end(), [&](const Row& each) { return each.path == path; });
    return r == rows.end() ? nullptr : &*r;
  };
  const std::vector<const Row*> walked = {row("Line/Infinite/Vert."),
                                          row("Modify/Stretch"),
                                          &retained_mirror,
                                          row("Blank/Blank/From All"),
                                          row("Modify/Group/Selected Items"),
                                          row("Modify/Group/All Displayed"),
                                          row("Modify/Explode/Group"),
                                          &slanted_break,
                                          &piece_blanked,
                                          &blank_undone};
  XProgram program(*session_, sweep_options());
  Sweeper u(*session_, program, "MenuSweepMendsModify");
  ASSERT_NO_FATAL_FAILURE(u.up());
  int n = 0;
  for (const Row* r : walked) {
    ASSERT_NE(r, nullptr) << "a row of the walk is not in the table";
    ASSERT_NO_FATAL_FAILURE(u.walk(++n, *r));
  }
}

// A detail of the crosshatched circle magnified in a bordered circle (the
// circles' marks taken off before the magnified copies are drawn over the
// border, no sliver of the joining line copied), a balloon on the point
// made through its definition box (the point's mark neither left standing
// nor cutting the leader that lands on it), and a datum reference and a
// feature control frame chosen from the menu bar, which asks no symbology
// again.
TEST_F(WindowMenuSweepMends, TheBalloonAndTheToleranceSymbolsAreFinishedAndTheScreenEqualsItsRepaint) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  walk_rows(*session_, "MenuSweepMendsAnnotations",
            {"Drafting/Misc/X-Hatch", "Drafting/Misc/Detail", "Drafting/Misc/Balloon", "Drafting/Misc/Datum Ref.",
             "Drafting/Misc/Feature Control Frame"});
}

// The arcs and curves whose picks the sweep found lost: a circle about the
// point and one through it, each tangent to the line that DONE took at the
// mode box (it was let go, and the command ended or took another curve),
// and the circle made a point set from the menu bar's item (its key was
// taken as a pick at the pointer, which turned another curve along with it).
TEST_F(WindowMenuSweepMends, TheTangentCirclesAndThePointSetTakeTheCurvesPicked) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  walk_rows(*session_, "MenuSweepMendsCurves",
            {"Arc/Circle/Center/Tan Curve", "Arc/Circle/Edge/Tan Curve", "Curve/Convert/Curve -> Point Set"});
}

// The point mirrored across the axis x = 1 of two crosshair positions, a
// line keyed in across the axis first: where the crosshair of the picks
// crossed the axis shown over the line, nothing of the line is missing once
// the mirror image is made.
TEST_F(WindowMenuSweepMends, AMirrorAxisAcrossALineLeavesTheLineWhole) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const Row mirror{"Modify/Mirror",
                   "item Line/Key In Coordinates; form Line: 0.5, 5.5, , 3, 5.5; box Line; key Escape; go; "
                   "list 1; pick 1 6; pick 1 5; mode 1; pick point; key bracketright; done",
                   2, 2};
  XProgram program(*session_, sweep_options());
  Sweeper u(*session_, program, "MenuSweepMendsMirrorAxis");
  ASSERT_NO_FATAL_FAILURE(u.up());
  ASSERT_NO_FATAL_FAILURE(u.walk(1, mirror));
}

}  // namespace
}  // namespace menu_sweep
