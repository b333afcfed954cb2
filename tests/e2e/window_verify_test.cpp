// Verifications, imports, reopened views and the words of the status bar in
// the dialog style's window, as a user meets them: Verify > Any Entity,
// General and Layer/Pen/Color/Weight/Font each show their box after their
// pick(s); a DXF file imported from File > Import is fitted and drawn; a
// drawing reopened from the Open chooser comes back at the fit of its
// views, and at the zoom it was saved with once that is its fit; the
// status bar names the box of View > Depth and of Line > Chamfer's modes,
// the reload's hint speaks of the reload, a cancelled Import chooser leaves
// the message line as it was, an unchanged drawing let go says nothing
// needed saving, and Exit stays last in the File menu after the first save.
// Real X input on a real X server; checked on screenshots, by OCR and by
// the pixels of the drawing's field.
//
// Sections: the drawing's field and its pixels; the verification and
// import session; the reopening and words session.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/window_session_steps.h"
#include "tests/support/run_program.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

// A namespace of its own: the unity build joins this file with others.
namespace window_verify {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::OcrWord;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;
using window_steps::settled;

class WindowVerify : public testsupport::XSessionSuite<> {};

// ---- The drawing's field and its pixels -------------------------------------------------

bool is_white(QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }
bool is_dark(QRgb p) { return qGray(p) < 100; }

// The drawing's white field right of the attribute bar: found from the
// window's right part, where the field reaches the frame, down from the
// bars and up from the status bar, then leftwards along its first row
// (the fitted drawing keeps off its edges).
Rect drawing_field(const Screenshot& shot, const Rect& window) {
  const QImage& img = shot.image;
  const int column = window.x + window.width - 12;
  int top = window.y, bottom = window.y + window.height - 1;
  while (top < bottom && !is_white(img.pixel(column, top))) ++top;
  while (bottom > top && !is_white(img.pixel(column, bottom))) --bottom;
  int left = column;
  while (left > window.x && is_white(img.pixel(left - 1, top + 1))) --left;
  int right = column;
  while (right + 1 < window.x + window.width && is_white(img.pixel(right + 1, top + 1))) ++right;
  return {left, top, right - left + 1, bottom - top + 1};
}

// The part of the field that the menu panel of the dialog style leaves
// alone: the panel stands over its bottom right quarter, so the field's
// upper half and its left half are compared.
std::vector<Rect> open_parts(const Rect& f) {
  return {{f.x, f.y, f.width, f.height / 2}, {f.x, f.y + f.height / 2, f.width / 3, f.height / 2}};
}

// How many pixels differ in darkness between two shots over `parts`.
long dark_changes(const Screenshot& a, const Screenshot& b, const std::vector<Rect>& parts) {
  long n = 0;
  for (const Rect& r : parts)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        if (is_dark(a.image.pixel(x, y)) != is_dark(b.image.pixel(x, y))) ++n;
  return n;
}
long dark_pixels(const Screenshot& s, const std::vector<Rect>& parts) {
  long n = 0;
  for (const Rect& r : parts)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        if (is_dark(s.image.pixel(x, y))) ++n;
  return n;
}

// The attribute bar's zoom field: right of its "Zoom:" label (the menu
// bar's "Zoom" above has no colon).
std::optional<Rect> zoom_field(const XSession& session, const Rect& window) {
  std::optional<Rect> field;
  testsupport::wait_until(
      [&] {
        const Screenshot shot = session.screenshot();
        for (const OcrWord& w : testsupport::ocr_words(shot, {window.x, window.y + 60, 220, window.height / 2}))
          if (testsupport::fold_text(w.text).rfind("zoom:", 0) == 0) {
            field = Rect{w.box.x + w.box.width + 8, w.box.y - 6, 120, w.box.height + 12};
            return true;
          }
        return false;
      },
      30s, 500ms);
  return field;
}
bool same_pixels(const Screenshot& a, const Screenshot& b, const Rect& r) {
  return a.image.copy(r.x, r.y, r.width, r.height) == b.image.copy(r.x, r.y, r.width, r.height);
}

// The main window again, and the pointer on its title bar: off the field,
// where the crosshair follows it, and off the bars, whose items put their
// tips on the status bar.
void back_to_window(const XSession& session, XProgram& program) {
  program.activate(program.window());
  const Rect w = program.geometry();
  session.move_pointer(w.x + w.width / 2, w.y - 10);
}

// A menu of the menu bar: its key, then the item's; the box titled `title`
// that the item opens, or 0.
unsigned long menu_box(const XSession& session, XProgram& program, const std::string& menu_key,
                       const std::string& item_key, const std::string& title) {
  if (!session.key(menu_key)) return 0;
  if (!testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 30s)) return 0;
  if (!session.key(item_key)) return 0;
  return testsupport::wait_for_box_titled(program, title, 30s);
}

// ---- The verification and import session ------------------------------------------------

// A line, a circle and a point far off the drawing's own entities: seen
// only once the views are fitted to the drawing with them.
constexpr const char* FAR_DXF =
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  8\n0\n 10\n500.0\n 20\n500.0\n 30\n0.0\n 11\n540.0\n 21\n530.0\n 31\n0.0\n"
    "  0\nCIRCLE\n  8\n0\n 10\n520.0\n 20\n515.0\n 30\n0.0\n 40\n10.0\n"
    "  0\nPOINT\n  8\n0\n 10\n505.0\n 20\n525.0\n 30\n0.0\n"
    "  0\nENDSEC\n  0\nEOF\n";

TEST_F(WindowVerify, EachVerificationShowsItsBoxAfterItsPicksAndADxfImportIsFittedAndDrawn) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowVerifyPicks";
  // On the console: the point (3, 1), the line (0, 0)-(4, 2) and the circle
  // about (1, 2) of radius 1, fitted (Zoom, Automatic Max-Mins) and saved
  // as "v".
  XProgram program(*session_, window_steps::dialog_style_options());
  ASSERT_TRUE(program.started());
  ASSERT_NO_FATAL_FAILURE(window_steps::drawing_made_on_console(
      program,
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1v<\nn\n" + "92\n3<1<]\n[[\n" + "02\n0<0<4<2<]\n[[\n" +
          "!2\n1<2<0]\n1<0<360]\n[[\n" + "81\n!\n]\n[\n" + "4y\ny\nn\n",
      "v"));
  testsupport::write_file(program.sandbox() / "far.dxf", FAR_DXF);
  ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(program));
  const window_steps::DialogStyleWindow at = window_steps::dialog_style_window(program.geometry());
  const Rect& window = at.window;
  const auto when = window_steps::text_waiter(*session_, test);
  ASSERT_NO_FATAL_FAILURE(window_steps::open_existing_drawing(*session_, program, window, "v", test));
  back_to_window(*session_, program);
  const Screenshot opened = settled(*session_, window, test, "04-opened");
  const Rect field = drawing_field(opened, window);
  ASSERT_GT(field.width, 300) << opened.file;

  // Where the entities are: the line's start (0, 0) is the drawing's lowest
  // pixel, in the field's left third (the menu panel stands right of it);
  // its end (4, 2) the rightmost, in its upper half. The scale follows, and with it the point and the circle.
  int x0 = -1, y0 = -1, x4 = -1;
  for (int y = field.y; y < field.y + field.height; ++y)
    for (int x = field.x; x < field.x + field.width / 3; ++x)
      if (is_dark(opened.image.pixel(x, y))) y0 = y, x0 = x;
  for (int y = field.y; y < field.y + field.height / 2; ++y)
    for (int x = field.x; x < field.x + field.width; ++x)
      if (is_dark(opened.image.pixel(x, y)) && x > x4) x4 = x;
  ASSERT_GT(x4 - x0, 200) << opened.file;
  const double s = (x4 - x0) / 4.0;
  const auto pixel = [&](double u, double v) { return std::pair<int, int>{int(x0 + u * s), int(y0 - v * s)}; };
  const auto click = [&](double u, double v) {
    const auto [x, y] = pixel(u, v);
    return session_->click(x, y);
  };

  // Each verification of the Verify menu: its item, its question, the
  // points of its picks in drawing units, its box and a value the box
  // shows; after OK the pick is asked again, and Escape leaves.
  struct Verification {
    const char* item_key;
    const char* asks;
    std::vector<std::pair<double, double>> picks;
    const char* box;
    const char* shows;
  };
  const Verification verifications[] = {
      // Any Entity: the line at (2, 1), of length sqrt 20.
      {"t", "Select Entity", {{2, 1}}, "Line Verification", "4.472"},
      // General: the point (3, 1), then the line near its start, whose
      // nearer end (0, 0) is measured: the distance sqrt 10.
      {"n", "Select Point", {{3, 1}, {0.4, 0.2}}, "General Measurements", "3.162"},
      // Layer/Pen/Color/Weight/Font: the circle at its top (1, 3), drawn
      // solid.
      {"w", "Select Entity", {{1, 3}}, "Entity Characteristics Verification", "Solid"},
  };
  for (const Verification& v : verifications) {
    SCOPED_TRACE(v.box);
    const std::string step = std::string("-") + v.box;
    ASSERT_TRUE(session_->key("alt+y"));
    ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 30s));
    ASSERT_TRUE(session_->key(v.item_key));
    when(v.asks, at.status, "05-asks" + step);
    for (const auto& [u, w] : v.picks) {
      ASSERT_TRUE(click(u, w));
      // The pick taken (its mark drawn) before the next click.
      settled(*session_, field, test, "06-picked" + step);
    }
    const unsigned long box = testsupport::wait_for_box_titled(program, v.box, 30s);
    if (box == 0) session_->screenshot(test, "07-no-box" + step);
    ASSERT_NE(box, 0u) << "no verification after the pick: " << program.window_title(program.visible_windows().back());
    when(v.shows, program.window_geometry(box), "07-shown" + step);
    ASSERT_TRUE(session_->key("Return"));
    ASSERT_TRUE(testsupport::wait_for_box_gone(program, v.box));
    back_to_window(*session_, program);
    when(v.asks, at.status, "08-asked-again" + step);
    ASSERT_TRUE(session_->key("Escape"));
    when("Main Menu", at.status, "09-left" + step);
  }
  const Screenshot before_import = settled(*session_, window, test, "10-before-import");

  // File > Import of the DXF file: read, fitted and drawn. The far entities
  // then stand in the field's upper right, the drawing's own at its lower
  // left, and Zoom > Max-Min > Auto changes nothing any more.
  ASSERT_NE(menu_box(*session_, program, "alt+f", "i Return", "Import File"), 0u);
  ASSERT_TRUE(session_->type("far.dxf"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Import File"));
  when("DXF File Read: 3 Entities Created", at.status, "11-imported");
  back_to_window(*session_, program);
  const Screenshot imported = settled(*session_, window, test, "12-fitted");
  const std::vector<Rect> parts = open_parts(field);
  EXPECT_GT(dark_changes(before_import, imported, parts), 200) << "the import was not drawn: " << imported.file;
  const Rect upper_right{field.x + field.width / 2, field.y, field.width / 2, field.height / 3};
  EXPECT_GT(dark_pixels(imported, {upper_right}), 100) << "nothing imported in view: " << imported.file;
  ASSERT_TRUE(session_->key("alt+z"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 30s));
  ASSERT_TRUE(session_->key("m a"));
  back_to_window(*session_, program);
  const Screenshot fitted = settled(*session_, window, test, "13-auto-fitted");
  EXPECT_LT(dark_changes(imported, fitted, parts), 40) << imported.file << " against " << fitted.file;
}

// ---- The reopening and words session -----------------------------------------------------

// The status bar shows `needle` (a pane's text or a notice over them).
auto status_reads(const XSession& session, const Rect& window, const std::string& test) {
  const Rect bar{window.x, window.y + window.height - 40, window.width, 40};
  return [&session, bar, test](const std::string& needle, const std::string& step) {
    return testsupport::wait_for_text(session, needle, bar, test, step, 30s).has_value();
  };
}

// The open chooser from File > Open; the drawing `name` typed there and
// opened, the main menu back.
void reopen(const XSession& session, XProgram& program, const Rect& window, const std::string& name,
            const std::string& test, const std::string& step) {
  ASSERT_TRUE(session.key("ctrl+o"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Open CAD Vek Drawing"), 0u) << step;
  ASSERT_TRUE(session.type(name));
  ASSERT_TRUE(session.key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Open CAD Vek Drawing"));
  back_to_window(session, program);
  window_steps::text_waiter(session, test)("Main Menu", window_steps::dialog_style_window(window).status, step);
}

TEST_F(WindowVerify, AReopenedDrawingComesBackFittedAndTheStatusBarSaysWhatIsAsked) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowVerifyReopen";
  XProgram program(*session_, window_steps::dialog_style_options());
  ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(program));
  const window_steps::DialogStyleWindow at = window_steps::dialog_style_window(program.geometry());
  const Rect& window = at.window;
  const auto when = window_steps::text_waiter(*session_, test);
  const auto status_has = status_reads(*session_, window, test);
  ASSERT_NO_FATAL_FAILURE(window_steps::open_new_drawing(*session_, program, window, "w", test));
  const std::optional<Rect> zoom = zoom_field(*session_, window);
  ASSERT_TRUE(zoom.has_value());

  // Line > Key In Coordinates (main menu 10, item 2): (1, 1)-(6, 1), then
  // out of the form and the menu; saved at the new drawing's zoom.
  const Screenshot empty = session_->screenshot();
  ASSERT_TRUE(session_->type("02"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Line - Key in Coordinates"), 0u);
  // Xt1, Yt1, past Zt1, Xt2, Yt2, OK.
  for (const char* k : {"1", "Tab", "1", "Tab Tab", "6", "Tab", "1", "Return"})
    ASSERT_TRUE(k[0] >= '0' && k[0] <= '9' ? session_->type(k) : session_->key(k));
  // The line drawn (along y = 1, below the form), the form asked again:
  // Escape there, then at the menu.
  const Rect below{window.x + 220, window.y + window.height / 2, window.width - 230, window.height / 2 - 60};
  ASSERT_TRUE(testsupport::wait_until(
      [&] { return window_steps::longest_new_run(empty, session_->screenshot(), below).length() > 200; }, 60s, 300ms));
  // On a loaded machine the Escape may reach the form answered, still on
  // its way out, or the new one before it has the keyboard: it is given to
  // the form asked again until that form goes.
  bool form_left = false;
  for (int k = 0; k < 3 && !form_left; ++k) {
    const unsigned long again = testsupport::wait_for_box_titled(program, "Line - Key in Coordinates");
    ASSERT_NE(again, 0u);
    program.activate(again);
    ASSERT_TRUE(session_->key("Escape"));
    form_left = testsupport::wait_for_box_gone(program, "Line - Key in Coordinates", 10s);
  }
  ASSERT_TRUE(form_left) << "the line form stays after Escape";
  back_to_window(*session_, program);
  ASSERT_TRUE(session_->key("Escape"));
  when("Main Menu", at.status, "06-line");
  const Screenshot at_new_zoom = settled(*session_, window, test, "07-new-zoom");
  ASSERT_TRUE(session_->key("ctrl+s"));
  ASSERT_TRUE(status_has("Drawing Has Been Saved", "08-saved"));

  // After the first save the File menu lists the drawing above Exit, which
  // stays its last item.
  ASSERT_TRUE(session_->key("alt+f"));
  unsigned long popup = 0;
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        for (const unsigned long w : program.visible_windows())
          if (w != program.window()) popup = w;
        return popup != 0;
      },
      30s));
  const Rect menu = program.window_geometry(popup);
  std::vector<OcrWord> words;
  testsupport::wait_until(
      [&] {
        words = testsupport::ocr_words(session_->screenshot(test, "09-file-menu"), menu);
        return std::any_of(words.begin(), words.end(),
                           [](const OcrWord& w) { return testsupport::ocr_contains(w.text, "Exit"); });
      },
      30s, 500ms);
  int exit_y = -1, recent_y = -1, lowest = -1;
  for (const OcrWord& w : words) {
    lowest = std::max(lowest, w.box.y);
    if (testsupport::ocr_contains(w.text, "Exit")) exit_y = w.box.y;
    if (testsupport::ocr_contains(w.text, "w.dwg")) recent_y = w.box.y;
  }
  EXPECT_GE(exit_y, lowest - 4) << "Exit is not the last item";
  EXPECT_GT(recent_y, 0) << "no recent drawing listed";
  EXPECT_LT(recent_y, exit_y);
  ASSERT_TRUE(session_->key("Escape"));
  back_to_window(*session_, program);

  // Reopened from the Open chooser (nothing to save: said so): fitted to
  // the line, as Zoom > Max-Min > Auto fits it, in the zoom field and in
  // the field's pixels; not at the zoom it was saved with, which showed it
  // smaller.
  ASSERT_TRUE(session_->key("ctrl+o"));
  ASSERT_TRUE(status_has("No Changes To Save", "10-nothing-to-save"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "Open CAD Vek Drawing"), 0u);
  ASSERT_TRUE(session_->type("w"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Open CAD Vek Drawing"));
  back_to_window(*session_, program);
  when("Main Menu", at.status, "11-reopened");
  const Screenshot reopened = settled(*session_, window, test, "12-reopened");
  const Rect field = drawing_field(reopened, window);
  const std::vector<Rect> parts = open_parts(field);
  EXPECT_FALSE(same_pixels(at_new_zoom, reopened, *zoom)) << "still at the zoom it was saved with";
  ASSERT_TRUE(session_->key("alt+z"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 30s));
  ASSERT_TRUE(session_->key("m a"));
  back_to_window(*session_, program);
  const Screenshot auto_fit = settled(*session_, window, test, "13-auto");
  EXPECT_TRUE(same_pixels(reopened, auto_fit, *zoom)) << reopened.file << " against " << auto_fit.file;
  EXPECT_LT(dark_changes(reopened, auto_fit, parts), 40) << reopened.file << " against " << auto_fit.file;
  // The fitted line spans the field but its ends stay inside it.
  int left = field.x + field.width, right = -1;
  for (const Rect& r : parts)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x)
        if (is_dark(auto_fit.image.pixel(x, y))) left = std::min(left, x), right = std::max(right, x);
  EXPECT_GT(right - left, field.width * 9 / 10) << auto_fit.file;
  EXPECT_GT(left, field.x) << auto_fit.file;
  EXPECT_LT(right, field.x + field.width - 1) << auto_fit.file;

  // Saved at that zoom, reopened again: at it, the same pixels.
  ASSERT_TRUE(session_->key("ctrl+s"));
  ASSERT_TRUE(status_has("Drawing Has Been Saved", "14-saved-fitted"));
  ASSERT_NO_FATAL_FAILURE(reopen(*session_, program, window, "w", test, "15-reopened-again"));
  const Screenshot again = settled(*session_, window, test, "16-again");
  EXPECT_TRUE(same_pixels(auto_fit, again, *zoom)) << auto_fit.file << " against " << again.file;
  EXPECT_LT(dark_changes(auto_fit, again, parts), 40) << auto_fit.file << " against " << again.file;

  // The boxes of View > Depth and of Line > Chamfer's modes name themselves
  // on the status bar, not the operations menu's hint.
  struct Box {
    const char* menu_key;
    const char* item_key;
    const char* title;
  };
  for (const Box& b : {Box{"alt+v", "d", "Depth"}, Box{"alt+l", "c", "Chamfer Generation Modes"}}) {
    ASSERT_NE(menu_box(*session_, program, b.menu_key, b.item_key, b.title), 0u) << b.title;
    const auto read =
        testsupport::wait_for_text(*session_, b.title, at.status, test, std::string("17-") + b.title, 30s);
    EXPECT_TRUE(read.has_value()) << b.title;
    if (read) {
      EXPECT_FALSE(testsupport::ocr_contains(*read, "next operation")) << *read;
    }
    ASSERT_TRUE(session_->key("Escape"));
    ASSERT_TRUE(testsupport::wait_for_box_gone(program, b.title));
    back_to_window(*session_, program);
  }

  // File > Reload: the hint speaks of the reload; No.
  ASSERT_TRUE(session_->key("alt+f"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 30s));
  ASSERT_TRUE(session_->key("r"));
  when("reload and compress", at.status, "19-reload");
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 30s));
  program.activate(program.visible_windows().back());
  ASSERT_TRUE(session_->key("Tab space"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() == 1; }, 30s));
  back_to_window(*session_, program);
  when("Drawing Management", at.status, "20-reload-refused");

  // File > Import, Escape at its chooser: the message line is again that of
  // the menu that stands, not Plot/Input/Output.
  const Rect message{window.x, window.y + window.height - 40, window.width / 3, 40};
  const Screenshot before = settled(*session_, message, test, "21-before-import");
  ASSERT_NE(menu_box(*session_, program, "alt+f", "i Return", "Import File"), 0u);
  ASSERT_TRUE(session_->key("Escape"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "Import File"));
  back_to_window(*session_, program);
  const Screenshot after = settled(*session_, message, test, "22-import-cancelled");
  EXPECT_TRUE(same_pixels(before, after, message)) << before.file << " against " << after.file;
  EXPECT_FALSE(testsupport::ocr_contains(testsupport::ocr(after, message), "Plot/Input")) << after.file;
}

}  // namespace window_verify
