// The decimals of dimension values in the window's dialog style, as a new
// user meets them: a new inch drawing's fillet of radius 0.5, dimensioned
// with the drawing's defaults, reads 0.500 on the screen and in the saved
// drawing, and the Drafting tool bar's decimals list shows the drawing's
// three; a drawing saved with one decimal, chosen in that list, opens again
// with one, the list showing it and a new dimension taking it. Driven with
// real X input on a real X server; checked on whole-screen screenshots and
// in the saved drawings, read back through the store.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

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

class WindowDimensionDecimals : public testsupport::XSessionSuite<DrawingFileFixture> {
 protected:
  // The value texts of the radius dimensions (type 33) of the drawing file
  // `file`, read back here, oldest first.
  std::vector<std::string> radius_texts(const std::filesystem::path& file, const std::string& as) {
    std::filesystem::copy_file(file, path_of(as), std::filesystem::copy_options::overwrite_existing);
    std::int32_t closed = 0;
    close_drawing_file(closed);
    EXPECT_EQ(load(as), RETRIEVE_LOADED) << retrieve_message();
    std::vector<std::string> texts;
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type != 33) continue;
      const std::int32_t chars = std::clamp(int_of(id, 2), 0, 40);
      std::string t;
      for (std::int32_t k = 0; k < (chars + 3) / 4; ++k) {
        const std::int32_t word = int_of(id, 3 + k);
        t.append(reinterpret_cast<const char*>(&word), 4);
      }
      t.resize(static_cast<std::size_t>(chars));
      texts.push_back(t);
    }
    return texts;
  }
};

// A user's session in the dialog style: keys, clicks and the screen.
class Session {
 public:
  Session(const XSession& s, XProgram& p, std::string test) : s_(s), p_(p), test_(std::move(test)) {}
  // The program up, its main window placed: the window manager may still
  // move or size it once it shows, so its place is taken when it has held
  // for a second.
  void up() {
    ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(p_));
    Rect last = p_.geometry();
    int held = 0;
    testsupport::wait_until(
        [&] {
          const Rect now = p_.geometry();
          const bool same = now.x == last.x && now.y == last.y && now.width == last.width && now.height == last.height;
          last = now;
          held = same ? held + 1 : 0;
          return held >= 5;
        },
        30s, 200ms);
    at_ = window_steps::dialog_style_window(last);
  }
  const window_steps::DialogStyleWindow& at() const { return at_; }
  Screenshot settled(const std::string& step) { return window_steps::settled(s_, at_.window, test_, step); }
  bool status_reads(const std::string& needle, const std::string& step) {
    return testsupport::wait_for_text(s_, needle, at_.status, test_, step, 60s).has_value();
  }
  bool reads(const std::string& needle, const Rect& where, const std::string& step) {
    return testsupport::wait_for_text(s_, needle, where, test_, step, 60s).has_value();
  }
  // The program's topmost box other than the main window (0: none).
  unsigned long box() const {
    const auto shown = p_.visible_windows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (*it != p_.window()) return *it;
    return 0;
  }
  unsigned long wait_box(const std::string& title) {
    unsigned long found = 0;
    testsupport::wait_until(
        [&] {
          const unsigned long b = box();
          if (b == 0 || p_.window_title(b).rfind(title, 0) != 0) return false;
          found = b;
          return true;
        },
        60s, 200ms);
    if (found != 0) p_.activate(found);
    return found;
  }
  // A menu of the frame by its keys, each key that opens a menu followed by
  // a wait for it.
  void menu(std::initializer_list<const char*> keys) { window_steps::choose_by_keys(s_, p_, keys); }
  bool no_box() {
    const bool gone = testsupport::wait_until([&] { return box() == 0; }, 60s, 200ms);
    if (gone) p_.activate(p_.window());
    return gone;
  }

 private:
  const XSession& s_;
  XProgram& p_;
  std::string test_;
  window_steps::DialogStyleWindow at_;
};

// The letters and digits a value read off the screen shows after the last
// of `marks`, -1 without one. After the point, the decimals (OCR reads the
// stroke font's 0 as 6 or 8 at times, but a character as a character); after
// the R, the figures (the point, a small square at some scales, OCR may
// leave out).
int characters_after(const std::string& text, const char* marks) {
  const std::size_t at = text.find_last_of(marks);
  if (at == std::string::npos) return -1;
  int n = 0;
  for (std::size_t i = at + 1; i < text.size(); ++i)
    if (std::isalnum(static_cast<unsigned char>(text[i]))) ++n;
  return n;
}
int decimals_shown(const std::string& text) { return characters_after(text, ".,"); }
int characters_after_r(const std::string& text) { return characters_after(text, "Rr"); }

// The decimals the Drafting tool bar's list shows ("n." and one x for each),
// as OCR reads the list's word: the x's after its n, -1 when no such word
// is read.
int decimals_listed(const std::string& word) {
  std::string folded;
  for (const char c : word)
    if (std::isalnum(static_cast<unsigned char>(c)))
      folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t n = folded.find_last_of('n');
  if (n == std::string::npos || folded.find_first_not_of('x', n + 1) != std::string::npos) return -1;
  return static_cast<int>(folded.size() - n - 1);
}

// Waits until the region reads a value of `decimals` decimals (OCR at one,
// two and three times by turns: a large stroke text reads best as it is);
// the screen kept as the step's artifact.
bool reads_decimals(const XSession& x, Session& u, const Rect& region, int decimals, const std::string& step,
                    const std::function<int(const std::string&)>& count = decimals_shown) {
  int poll = 0;
  std::string read;
  const bool ok = testsupport::wait_until(
      [&] {
        read = testsupport::ocr(x.screenshot(), region, 1 + poll++ % 3);
        return count(read) == decimals;
      },
      30s, 300ms);
  u.settled(step);
  if (!ok) ADD_FAILURE() << step << " read \"" << read << "\"";
  return ok;
}

// The Drafting tool bar's decimals list, behind the bar's extension button
// at the right end of the window's second row, opened: the decimals it
// shows and where (its word's box), once it shows `decimals`.
struct DecimalsList {
  int decimals = -1;
  Rect box;
};
DecimalsList decimals_list(const XSession& x, Session& u, const Rect& window, int decimals, const std::string& step) {
  x.click(window.x + window.width - 8, window.y + 33);
  const Rect bar{window.x + window.width - 220, window.y + 30, 220, 140};
  DecimalsList found;
  int poll = 0;
  testsupport::wait_until(
      [&] {
        for (const auto& w : testsupport::ocr_words(x.screenshot(), bar, testsupport::wait_scale(poll++))) {
          const int k = decimals_listed(w.text);
          if (k < 0) continue;
          found = {k, w.box};
          if (k == decimals) return true;
        }
        return false;
      },
      30s, 300ms);
  u.settled(step);
  return found;
}

// Drafting, Radius Dimension of the arc or circle clicked at `pick`: its
// dialog as it opens (from the start of the text, the arrow from the
// centre, a centre cross, no places), the text where `text` is clicked,
// done at the text's move and at the next pick, whose message takes a key;
// back at the main menu.
void radius_dimension(const XSession& x, Session& u, std::array<int, 2> pick, std::array<int, 2> text,
                      const std::string& step) {
  ASSERT_TRUE(x.type("^"));
  ASSERT_TRUE(u.status_reads("Drafting", step + "-drafting"));
  ASSERT_TRUE(x.type("8"));
  ASSERT_TRUE(u.status_reads("Select", step + "-select"));
  ASSERT_TRUE(x.click(pick[0], pick[1]));
  ASSERT_NE(u.wait_box("Radius Dimension"), 0u);
  u.settled(step + "-dialog");
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(u.no_box());
  ASSERT_TRUE(u.status_reads("Indicate", step + "-text-origin"));
  ASSERT_TRUE(x.click(text[0], text[1]));
  ASSERT_TRUE(u.status_reads("Indicate Position", step + "-text-move"));
  ASSERT_TRUE(x.type("]"));
  ASSERT_TRUE(u.status_reads("Select", step + "-next-pick"));
  ASSERT_TRUE(x.type("]"));
  ASSERT_NE(u.wait_box("CAD Vek"), 0u);
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(u.no_box());
  ASSERT_TRUE(u.status_reads("Drafting", step + "-drafting-again"));
  ASSERT_TRUE(x.type("["));
  ASSERT_TRUE(u.status_reads("Main Menu", step + "-main-menu"));
}

// File > Save (Ctrl+S) of the named drawing `file`: written again.
void save(const XSession& x, Session& u, const std::filesystem::path& file, const std::string& step) {
  const auto before =
      std::filesystem::exists(file) ? std::filesystem::last_write_time(file) : std::filesystem::file_time_type::min();
  ASSERT_TRUE(x.key("ctrl+s"));
  ASSERT_TRUE(testsupport::wait_until(
      [&] { return std::filesystem::exists(file) && std::filesystem::last_write_time(file) != before; }, 60s, 200ms));
  u.settled(step);
}

TEST_F(WindowDimensionDecimals, ANewInchDrawingsFilletReadsToAThousandthAndOneDecimalSavedOpensWithOne) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const XSession& x = *session_;
  const std::string test = "WindowDimensionDecimals";
  XProgram program(x, window_steps::dialog_style_options());
  Session u(x, program, test);
  ASSERT_NO_FATAL_FAILURE(u.up());
  const Rect& window = u.at().window;
  const Rect& area = u.at().area;
  ASSERT_NO_FATAL_FAILURE(window_steps::open_new_drawing(x, program, window, "dec", test));
  ASSERT_TRUE(x.key("ctrl+g"));
  u.settled("05-grid-off");

  // Two lines from one corner by clicks (Line/Chamfer, Crosshair Position):
  // 400 pixels right and 300 up.
  const int cx = area.x + 300, cy = area.y + area.height / 2 + 40;
  ASSERT_TRUE(x.type("0"));
  ASSERT_TRUE(u.status_reads("Line/Chamfer", "06-line-menu"));
  ASSERT_TRUE(x.type("1"));
  ASSERT_TRUE(u.status_reads("Line Start", "07-line-start"));
  ASSERT_TRUE(x.click(cx, cy));
  ASSERT_TRUE(u.status_reads("Line End", "08-line-end"));
  ASSERT_TRUE(x.click(cx + 400, cy));
  ASSERT_TRUE(u.status_reads("Line End", "09-chained-end"));
  // '[' starts the next line afresh, at the corner again.
  ASSERT_TRUE(x.type("["));
  ASSERT_TRUE(u.status_reads("Line Start", "09-second-start"));
  ASSERT_TRUE(x.click(cx, cy));
  ASSERT_TRUE(u.status_reads("Line End", "10-second-end"));
  ASSERT_TRUE(x.click(cx, cy - 300));
  ASSERT_TRUE(x.move_pointer(cx + 200, cy - 150));
  u.settled("11-lines");
  ASSERT_TRUE(x.type("]"));
  ASSERT_TRUE(u.status_reads("Line/Chamfer", "12-line-menu"));
  ASSERT_TRUE(x.type("["));
  ASSERT_TRUE(u.status_reads("Main Menu", "13-main-menu"));

  // Arc/Circle > Fillet, Automatic Trim, Single: the two lines picked at
  // their middles, R 0.5, the centre indicated in the corner.
  const double per_unit = 77.2;  // the new drawing's zoom, as the attribute bar shows it
  u.menu({"alt+a", "f", "Return"});
  ASSERT_NE(u.wait_box("Fillet Generation Modes"), 0u);
  ASSERT_TRUE(x.key("End Home"));
  u.settled("14-fillet-automatic-trim");
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(u.no_box());
  ASSERT_TRUE(u.status_reads("Fillet Mode", "15-fillet-mode"));
  ASSERT_TRUE(x.type("1"));
  u.settled("16-fillet-single");
  ASSERT_TRUE(x.click(cx + 200, cy));
  u.settled("17-fillet-first");
  ASSERT_TRUE(x.click(cx, cy - 150));
  ASSERT_NE(u.wait_box("Fillet"), 0u) << "no radius form";
  ASSERT_TRUE(x.type("0.5"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(u.no_box());
  u.settled("18-fillet-radius");
  const int in = static_cast<int>(std::lround(0.6 * per_unit));
  ASSERT_TRUE(x.click(cx + in, cy - in));
  ASSERT_TRUE(x.move_pointer(cx + 200, cy - 150));
  u.settled("19-filleted");
  ASSERT_TRUE(x.type("]"));
  ASSERT_TRUE(x.type("]"));
  ASSERT_TRUE(x.type("["));
  ASSERT_TRUE(u.status_reads("Main Menu", "20-main-menu"));

  // The fillet dimensioned, picked at its middle: ".500" on the screen.
  const int mid = static_cast<int>(std::lround((0.5 - 0.5 * std::sqrt(0.5)) * per_unit));
  const std::array<int, 2> fillet{cx + mid, cy - mid};
  ASSERT_NO_FATAL_FAILURE(radius_dimension(x, u, fillet, {cx + 250, cy - 200}, "21-radius"));
  EXPECT_TRUE(reads_decimals(x, u, {cx + 240, cy - 240, 220, 70}, 3, "22-radius-text"));
  // The list shows the drawing's decimals: three.
  const DecimalsList list = decimals_list(x, u, window, 3, "23-decimals-list");
  ASSERT_FALSE(list.box.empty()) << "no decimals list";
  EXPECT_EQ(list.decimals, 3);

  // One decimal chosen in the list (two up from "n.xxx"); a second
  // dimension of the fillet takes it; saved.
  ASSERT_TRUE(x.click(list.box.x + list.box.width / 2, list.box.y + list.box.height / 2));
  u.settled("24-list-open");
  ASSERT_TRUE(x.key("Up Up Return"));
  u.settled("25-one-decimal");
  ASSERT_NO_FATAL_FAILURE(radius_dimension(x, u, fillet, {cx + 250, cy - 100}, "26-radius"));
  EXPECT_TRUE(reads_decimals(x, u, {cx + 240, cy - 140, 220, 70}, 1, "27-radius-text"));
  const std::filesystem::path saved = program.sandbox() / "dec.dwg";
  ASSERT_NO_FATAL_FAILURE(save(x, u, saved, "29-saved"));
  EXPECT_EQ(radius_texts(saved, "FIRST"), (std::vector<std::string>{"R .500", "R .5"}));
  EXPECT_EQ(CMDSTA.dim_decimals, 1);

  // The drawing opened again in a program of its own: the list shows its
  // one decimal, and a circle made by two clicks is dimensioned with it.
  program.kill();
  XProgram again(x, window_steps::dialog_style_options());
  ASSERT_TRUE(again.started());
  std::filesystem::copy_file(saved, again.sandbox() / "dec.dwg");
  Session v(x, again, test + "Again");
  ASSERT_NO_FATAL_FAILURE(v.up());
  const Rect& window2 = v.at().window;
  ASSERT_NO_FATAL_FAILURE(window_steps::open_existing_drawing(x, again, window2, "dec", test + "Again"));
  v.settled("04-opened");
  const DecimalsList reopened = decimals_list(x, v, window2, 1, "05-decimals-list");
  EXPECT_EQ(reopened.decimals, 1);
  ASSERT_TRUE(x.key("Escape"));
  // Zoom > Scale > Half, so that the texts are of the size the first
  // session read (the opening fits the drawing to the window); the circle
  // then in the graphics area's top left corner, clear of the drawing.
  v.menu({"alt+z", "s", "h"});
  ASSERT_TRUE(v.status_reads("Zoom Control", "05a-zoomed"));
  ASSERT_TRUE(x.type("["));
  ASSERT_TRUE(v.status_reads("Main Menu", "05b-half-scale"));
  const int ox = window2.x + 312, oy = window2.y + 137;
  ASSERT_TRUE(x.type("!"));
  ASSERT_TRUE(v.status_reads("Arc/Circle", "06-arc-menu"));
  ASSERT_TRUE(x.type("#"));
  ASSERT_TRUE(v.status_reads("Center", "07-centre"));
  ASSERT_TRUE(x.click(ox, oy));
  ASSERT_TRUE(v.status_reads("Edge", "08-edge"));
  // 80 pixels at the half scale's 67.263 a unit: R 1.19.
  ASSERT_TRUE(x.click(ox + 80, oy));
  ASSERT_NE(v.wait_box(""), 0u) << "no angles form";
  v.settled("09-angles");
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(v.no_box());
  ASSERT_TRUE(x.type("]"));
  ASSERT_TRUE(x.type("["));
  ASSERT_TRUE(v.status_reads("Main Menu", "10-main-menu"));
  ASSERT_NO_FATAL_FAILURE(radius_dimension(x, v, {ox - 57, oy + 57}, {ox + 105, oy + 115}, "11-radius"));
  // "R 1.2": two figures after the R (0 decimals would give one, three four).
  EXPECT_TRUE(reads_decimals(x, v, {ox + 100, oy + 85, 200, 60}, 2, "12-radius-text", characters_after_r));
  const std::filesystem::path saved_again = again.sandbox() / "dec.dwg";
  ASSERT_NO_FATAL_FAILURE(save(x, v, saved_again, "13-saved"));
  const std::vector<std::string> texts = radius_texts(saved_again, "AGAIN");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "R .500");
  EXPECT_EQ(texts[1], "R .5");
  EXPECT_EQ(decimals_shown(texts[2]), 1) << texts[2];
  EXPECT_EQ(CMDSTA.dim_decimals, 1);
}

}  // namespace
