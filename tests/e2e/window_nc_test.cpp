// NC in the window. The N/C Modals dialog, as a user reaches it: Additional
// Applications, N/C Machining (the start point's three questions answered
// No in their boxes), N/C Modals; the surface speed typed and a rough outol
// below its minimum refused on OK, the minimum written into the rough intol
// field; the outol mended and OK; the dialog opened again shows what was
// stored, and Cancel leaves it. A drawing with a pocket, a profile and a
// drill path, made on the console, opened in the window: its paths drawn
// dashed, again after a zoom. A tool defined and a CL file written by the
// mouse through the option panels and dialogs. Real X input on a real X
// server, checked on screenshots read with OCR and by their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/session_keys.h"
#include "tests/e2e/window_session_steps.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/nc/cl_moves.h"
#include "tests/support/run_program.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::XProgram;
using testsupport::XSession;

class WindowNc : public testsupport::XSessionSuite<DrawingFileFixture> {};

TEST_F(WindowNc, TheNcModalsDialogRefusesATooSmallToleranceAndKeepsWhatOkStored) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowNcModals";
  XProgram program(*session_, window_steps::dialog_style_options());
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "ncw", test, at));
  const Rect& status = at.status;
  const auto when = window_steps::text_waiter(*session_, test);

  // Additional Applications ('*'), N/C Machining (6): the three questions
  // of the start point, each a box answered No (its second button).
  ASSERT_TRUE(session_->type("*"));
  when("Additional Applications", status, "06-additional");
  ASSERT_TRUE(session_->type("6"));
  for (int k = 0; k < 3; ++k) {
    const unsigned long box = testsupport::wait_for_box(program);
    ASSERT_NE(box, 0u) << k;
    program.activate(box);
    session_->screenshot(test, "07-question-" + std::to_string(k + 1));
    ASSERT_TRUE(session_->key("Tab space"));
    ASSERT_TRUE(testsupport::wait_until(
        [&] {
          const auto shown = program.visible_windows();
          return shown.empty() || shown.back() != box;
        },
        60s))
        << k;
  }
  program.activate(program.window());
  when("N/C Machining", status, "08-nc-page");

  // N/C Modals (1): the dialog.
  ASSERT_TRUE(session_->type("1"));
  unsigned long dialog = testsupport::wait_for_box_titled(program, "N/C Modals");
  ASSERT_NE(dialog, 0u);
  Rect box = program.window_geometry(dialog);
  when("Deep Hole Parameters", box, "09-dialog");
  // The surface speed and the rough outol, each reached through its label's
  // key (Alt+S, Alt+L).
  ASSERT_TRUE(session_->key("alt+s"));
  ASSERT_TRUE(session_->key("ctrl+a"));
  ASSERT_TRUE(session_->type("275"));
  ASSERT_TRUE(session_->key("alt+l"));
  ASSERT_TRUE(session_->key("ctrl+a"));
  ASSERT_TRUE(session_->type("0.0004"));
  ASSERT_TRUE(session_->key("Return"));
  // Refused: still open, the rough intol holds the minimum, selected in its
  // focused field (End leaves the selection, so that the text reads plainly).
  ASSERT_EQ(testsupport::wait_for_box_titled(program, "N/C Modals", 60s), dialog);
  ASSERT_TRUE(session_->key("End"));
  when("0.0005", box, "10-refused");
  ASSERT_TRUE(session_->key("alt+l"));
  ASSERT_TRUE(session_->key("ctrl+a"));
  ASSERT_TRUE(session_->type("0.002"));
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "N/C Modals"));
  program.activate(program.window());
  when("N/C Machining", status, "11-nc-page-again");

  // Opened again: the stored surface speed; Cancel leaves it.
  ASSERT_TRUE(session_->type("1"));
  dialog = testsupport::wait_for_box_titled(program, "N/C Modals");
  ASSERT_NE(dialog, 0u);
  box = program.window_geometry(dialog);
  // The surface speed's row read on its own: OCR of the whole dialog misses
  // it. It lies above the spindle speed's row, whose label OCR finds.
  std::string speed;
  const bool read = testsupport::wait_until(
      [&] {
        const testsupport::Screenshot shot = session_->screenshot();
        for (const testsupport::OcrWord& w : testsupport::ocr_words(shot, box)) {
          if (w.text.rfind("Speed", 0) != 0) continue;
          const Rect row{box.x, w.box.y - 70, box.width / 3, 60};
          speed = testsupport::ocr(shot, row, 4);
          if (speed.find("275") != std::string::npos) return true;
        }
        return false;
      },
      60s, 500ms);
  session_->screenshot(test, "12-dialog-again");
  EXPECT_TRUE(read) << speed;
  ASSERT_TRUE(session_->key("Escape"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "N/C Modals"));
}

// The rows of `area` that hold a dashed line: at least six short runs (2 to
// 40 pixels) of pixels other than the background, with gaps of at most 30.
int dashed_rows(const testsupport::Screenshot& shot, const Rect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.y; y < area.y + area.height; y += 7)
    for (int x = area.x; x < area.x + area.width; x += 7) ++counts[shot.image.pixel(x, y)];
  QRgb background = 0;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) most = n, background = colour;
  int rows = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    int dashes = 0, run = 0, gap = 0;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const bool ink = shot.image.pixel(x, y) != background;
      if (ink) {
        if (run == 0 && gap > 30) dashes = 0;
        ++run;
        gap = 0;
      } else {
        if (run >= 2 && run <= 40) ++dashes;
        if (run > 40) dashes = 0;
        run = 0;
        ++gap;
      }
      if (dashes >= 6) break;
    }
    if (dashes >= 6) ++rows;
  }
  return rows;
}

TEST_F(WindowNc, ADrillPathAndAProfileAreDrawnDashedAndAgainAfterAZoom) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowNcPaths";
  // On the console: the rectangle (-2, 8)-(2, 11) and the point (3, 6); a
  // pocket and a profile of the rectangle with a 0.5 tool; the point
  // drilled from and back to (-1, 12), so that the drill path's rapid
  // crosses the view; saved as "paths".
  XProgram program(*session_, window_steps::dialog_style_options());
  ASSERT_TRUE(program.started());
  const std::string rectangle = "81%\n2\n[\n[\n92\n3<6<]\n[[\n@52\nn\n2\n-2<8<2<11<]\n]\n[[\n";
  const std::string enter = "*6\nn\nn\nn\n";
  const std::string pick_at_cursor = "1\nC\n]\n]\n";
  const std::string pocket = "4\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n" + pick_at_cursor + "1\n1\nC\nn\n]\n]\n";
  const std::string profile = "3\nn\nn\nn\ny\n]\n]\n]\n1\n" + pick_at_cursor + "1\n1\nC\ny\n]\n";
  const std::string drill = "2\nn\n2\n-1<12<4<]\n2\n-1<12<4<]\n7\n]\n3\n0.5<\n]\n1\nn\n]\n]\n";
  ASSERT_NO_FATAL_FAILURE(window_steps::drawing_made_on_console(
      program,
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1paths<\nn\n" + rectangle + enter + pocket + "[\n[\n" + "81!\n[\n[\n" +
          enter + profile + "[\n[\n" + enter + drill + "[\n[\n" + session_keys::SAVE_AND_QUIT,
      "paths"));
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_drawing(*session_, program, "paths", test, at));
  const Rect& window = at.window;
  const Rect& status = at.status;
  const auto when = window_steps::text_waiter(*session_, test);
  // The drawing's part of the graphics area, above where the menu box stands.
  const Rect graphics{window.x + 240, window.y + 60, window.width / 2, window.height / 2 - 40};
  const testsupport::Screenshot opened = window_steps::settled(*session_, graphics, test, "04-paths-drawn");
  EXPECT_GE(dashed_rows(opened, graphics), 2);
  // Zoom Control, Half Scale: the paths drawn again at the new scale, the
  // drill path's moves to the set point now in the view.
  ASSERT_TRUE(session_->type("8"));
  when("Zoom/Depth/View Control", status, "05-zoom-menu");
  ASSERT_TRUE(session_->type("1"));
  when("Zoom Control", status, "06-zoom-control");
  ASSERT_TRUE(session_->type("7"));
  ASSERT_TRUE(testsupport::wait_until(
      [&] {
        const window_steps::Changes c = window_steps::changes(opened, session_->screenshot(), graphics);
        return c.count > 500;
      },
      60s, 300ms));
  const testsupport::Screenshot zoomed = window_steps::settled(*session_, graphics, test, "07-zoomed");
  EXPECT_GE(dashed_rows(zoomed, graphics), 2);
}

// A click in the middle of a box.
bool click_at(const XSession& session, const Rect& box) {
  return !box.empty() && session.click(box.x + box.width / 2, box.y + box.height / 2);
}

// The dialog style's option panel, found by its own background colour (the
// window while it is not shown).
Rect option_panel(const testsupport::Screenshot& shot, const Rect& window) {
  constexpr QRgb PANEL_BACKGROUND = 0xF4F4E8;
  int left = window.x + window.width, right = -1, top = window.y + window.height, bottom = -1;
  for (int y = window.y; y < window.y + window.height; y += 2)
    for (int x = window.x; x < window.x + window.width; x += 2)
      if ((shot.image.pixel(x, y) & 0xFFFFFFu) == PANEL_BACKGROUND) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return window;
  return {left, top, right - left + 1, bottom - top + 1};
}

// Clicks the option of the panel holding `word` once the panel shows it.
bool click_option(const XSession& session, const Rect& window, const std::string& word, const std::string& test,
                  const std::string& step) {
  Rect box;
  testsupport::wait_until(
      [&] {
        testsupport::Screenshot shot = session.screenshot();
        for (const testsupport::OcrWord& w : testsupport::ocr_words(shot, option_panel(shot, window)))
          if (testsupport::fold_text(w.text).find(word) != std::string::npos) {
            box = w.box;
            session.keep(shot, test, step);
            return true;
          }
        return false;
      },
      60s, 300ms);
  if (!click_at(session, box)) return false;
  // Off the panel, whose line under the pointer is highlighted.
  return session.move_pointer(window.x + 300, window.y + 100);
}

// A form dialog of the program ("n Input Box"): its window and box, and
// the rows of its edits, found by their white fields down the box's right
// half (OCR does not read the small labels reliably).
struct Form {
  unsigned long window = 0;
  Rect box;
  std::vector<Rect> edits;  // each edit's white field, from the top
  bool ok() const { return window != 0; }
  // Whether each edit reads its value; the one that has the focus shows
  // its text selected, light on dark, and is read inverted.
  bool reads(const XSession& session, const std::vector<std::string>& values, std::string& read) const {
    return testsupport::wait_until(
        [&] {
          const testsupport::Screenshot shot = session.screenshot();
          testsupport::Screenshot inverted = shot;
          inverted.image.invertPixels();
          read.clear();
          bool all = edits.size() == values.size();
          for (std::size_t k = 0; k < edits.size() && k < values.size(); ++k) {
            std::string text = testsupport::fold_text(testsupport::ocr(shot, edits[k], 4));
            if (text.find(values[k]) == std::string::npos)
              text += "/" + testsupport::fold_text(testsupport::ocr(inverted, edits[k], 4));
            read += text + "|";
            all = all && text.find(values[k]) != std::string::npos;
          }
          return all;
        },
        60s, 300ms);
  }
  // Clicks into edit k and types `value` over what it holds.
  bool type_into(const XSession& session, std::size_t k, const std::string& value) const {
    if (k >= edits.size()) return false;
    const Rect& e = edits[k];
    return session.click(e.x + e.width / 2, e.y + e.height / 2) && session.key("ctrl+a") && session.type(value);
  }
  // OK, the left one of the two buttons along the foot.
  bool click_ok(const XSession& session) const { return session.click(box.x + box.width / 4, box.y + box.height - 18); }
};

// The white fields (edits) met down column x of `box`, each as wide as it
// runs white along its top row, above the text.
std::vector<Rect> white_fields(const testsupport::Screenshot& shot, const Rect& box, int x) {
  const auto white = [&](int px, int py) { return (shot.image.pixel(px, py) & 0xFFFFFFu) == 0xFFFFFFu; };
  std::vector<Rect> fields;
  int run = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    const bool w = white(x, y);
    if (w) ++run;
    if ((!w || y + 1 == box.y + box.height) && run > 0) {
      if (run >= 8) {
        const int top = y - run;
        int left = x, right = x;
        while (left > box.x && white(left - 1, top)) --left;
        while (right + 1 < box.x + box.width && white(right + 1, top)) ++right;
        fields.push_back({left, y - run, right - left + 1, run});
      }
      run = 0;
    }
  }
  return fields;
}

// Answers the yes/no box on top with No, the right one of the two buttons
// along its foot, once it shows; keeps it as the step's screenshot.
bool answer_no(const XSession& session, XProgram& program, const std::string& test, const std::string& step) {
  const unsigned long box = testsupport::wait_for_box(program);
  if (box == 0) return false;
  const Rect where = program.window_geometry(box);
  session.screenshot(test, step);
  if (!session.click(where.x + where.width * 3 / 4, where.y + where.height - 18)) return false;
  return testsupport::wait_until(
      [&] {
        const auto shown = program.visible_windows();
        return shown.empty() || shown.back() != box;
      },
      60s);
}

// Waits for a form of `fields` edits on top, other than the window
// `not_this` (the form before it, on its way out), and keeps it as the
// step's screenshot.
Form next_form(const XSession& session, XProgram& program, std::size_t fields, const std::string& test,
               const std::string& step, unsigned long not_this = 0) {
  Form f;
  testsupport::wait_until(
      [&] {
        const auto shown = program.visible_windows();
        if (shown.size() < 2 || shown.back() == not_this) return false;
        const unsigned long w = shown.back();
        const Rect box = program.window_geometry(w);
        const std::vector<Rect> edits = white_fields(session.screenshot(), box, box.x + box.width * 3 / 4);
        if (edits.size() != fields) return false;
        f.window = w;
        f.box = box;
        f.edits = edits;
        return true;
      },
      60s, 300ms);
  session.screenshot(test, step);
  return f;
}

// A tool defined in the dialog style and a CL file written there, every
// choice made with the mouse: the option panels' items, the boxes' buttons,
// the form dialogs' OK, the path picked in the graphics area; only the
// values (the tool's number and sizes, the file and part names) are typed.
// The size form shown again after each answer goes on at the next field,
// and OK on the form as it stands leaves it: a flat end mill of diameter
// and flat 0.5 is listed among the drawing's tools. The CL file holds the
// profile's moves at full precision.
TEST_F(WindowNc, AToolIsDefinedInItsDialogsAndAClFileWrittenByTheMouse) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowNcTool";
  // On the console: the rectangle (1, 4)-(5, 7), one entity, profiled
  // outside with a tool of diameter 0.5; saved as "tool".
  XProgram program(*session_, window_steps::dialog_style_options());
  ASSERT_TRUE(program.started());
  const std::string rectangle = "@52\nn\n2\n1<4<5<7<]\n]\n[[\n";
  const std::string profile = "*6\nn\nn\nn\n3\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n1\nC\n]\n]\n1\n1\nC\ny\n]\n[\n[\n";
  ASSERT_NO_FATAL_FAILURE(window_steps::drawing_made_on_console(
      program, testsupport::ACCEPT_WORK_FILE_LAYOUT + "1tool<\nn\n" + rectangle + profile + session_keys::SAVE_AND_QUIT,
      "tool"));
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_drawing(*session_, program, "tool", test, at));
  const Rect& window = at.window;
  const Rect& area = at.area;
  const Rect& status = at.status;
  const auto when = window_steps::text_waiter(*session_, test);
  window_steps::settled(*session_, window, test, "04-drawing");
  // The rectangle fills the view and the path round it lies beyond: the
  // wheel, turned towards the user with the pointer in the middle of the
  // graphics area, zooms out about it until both show.
  const int mid_x = window.x + 230 + (window.width - 230) / 2, mid_y = area.y + area.height / 2;
  {
    const testsupport::Screenshot opened = session_->screenshot();
    ASSERT_TRUE(session_->move_pointer(mid_x, mid_y));
    for (int notch = 0; notch < 20; ++notch) ASSERT_TRUE(session_->click(mid_x, mid_y, 5));
    ASSERT_TRUE(testsupport::wait_until(
        [&] { return window_steps::changes(opened, session_->screenshot(), area).count > 1000; }, 60s, 300ms));
  }

  // Additional Applications, N/C Machining, each clicked in the panel.
  ASSERT_TRUE(click_option(*session_, window, "additional", test, "05-main-menu"));
  ASSERT_TRUE(click_option(*session_, window, "machining", test, "06-additional"));
  // The start point's three questions, each a box answered by clicking No.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(answer_no(*session_, program, test, "07-question-" + std::to_string(k + 1)));
  when("N/C Machining", status, "08-nc-page");
  // Define or Modify Tool: the mode list, Define New Tool clicked and chosen.
  ASSERT_TRUE(click_option(*session_, window, "define", test, "09-nc-page"));
  ASSERT_TRUE(click_option(*session_, window, "new", test, "10-modes"));
  // "Tool Num": 7, then OK.
  Form number = next_form(*session_, program, 1, test, "11-tool-number");
  ASSERT_TRUE(number.ok());
  ASSERT_TRUE(number.type_into(*session_, 0, "7"));
  ASSERT_TRUE(number.click_ok(*session_));
  // The size form: the diameter 0.5, OK; shown again with the focus on the
  // flat: 0.5, OK; shown again with the focus on the corner radius, now 0:
  // OK as it stands goes on.
  std::string read;
  Form size = next_form(*session_, program, 3, test, "12-size-form", number.window);
  ASSERT_TRUE(size.ok());
  EXPECT_TRUE(size.reads(*session_, {"1.000", "0.000", "0.500"}, read)) << read;
  ASSERT_TRUE(size.type_into(*session_, 0, "0.5"));
  ASSERT_TRUE(size.click_ok(*session_));
  Form again = next_form(*session_, program, 3, test, "13-size-again", size.window);
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.reads(*session_, {"0.500", "0.000", "0.250"}, read)) << read;
  ASSERT_TRUE(again.type_into(*session_, 1, "0.5"));
  ASSERT_TRUE(again.click_ok(*session_));
  Form flat = next_form(*session_, program, 3, test, "14-size-flat", again.window);
  ASSERT_TRUE(flat.ok());
  EXPECT_TRUE(flat.reads(*session_, {"0.500", "0.500", "0.000"}, read)) << read;
  ASSERT_TRUE(flat.click_ok(*session_));
  // The gage as offered.
  Form gage = next_form(*session_, program, 1, test, "15-gage", flat.window);
  ASSERT_TRUE(gage.ok());
  EXPECT_TRUE(gage.reads(*session_, {"4.000"}, read)) << read;
  ASSERT_TRUE(gage.click_ok(*session_));
  when("N/C Machining", status, "16-nc-page");

  // Define or Modify Tool again, List Tools: the new tool beside the
  // profile's, read in the panel.
  ASSERT_TRUE(click_option(*session_, window, "define", test, "17-nc-page"));
  ASSERT_TRUE(click_option(*session_, window, "list", test, "18-modes"));
  std::string tools;
  const bool listed = testsupport::wait_until(
      [&] {
        testsupport::Screenshot shot = session_->screenshot();
        tools = testsupport::fold_text(testsupport::ocr(shot, option_panel(shot, window)));
        if (tools.find("7:d0.5f0.5g4") == std::string::npos) return false;
        session_->keep(shot, test, "19-tools");
        return true;
      },
      60s, 300ms);
  EXPECT_TRUE(listed) << tools;
  EXPECT_NE(tools.find("1:d0.5f0g4"), std::string::npos) << tools;
  // Any option leaves the list.
  ASSERT_TRUE(click_option(*session_, window, "7:", test, "19-tools"));
  when("N/C Machining", status, "20-nc-page");

  // Output CL-File: the file's name and the part name typed at their
  // questions, everything else clicked.
  ASSERT_TRUE(click_option(*session_, window, "output", test, "21-nc-page"));
  when("Key in File Name", status, "22-file-name");
  ASSERT_TRUE(session_->type("tool"));
  ASSERT_TRUE(session_->key("Return"));
  when("Part Name", status, "23-part-name");
  ASSERT_TRUE(session_->type("TOOL"));
  ASSERT_TRUE(session_->key("Return"));
  // The translation and the scale as offered.
  Form moved = next_form(*session_, program, 3, test, "24-translation");
  ASSERT_TRUE(moved.ok());
  ASSERT_TRUE(moved.click_ok(*session_));
  Form scale = next_form(*session_, program, 1, test, "25-scale", moved.window);
  ASSERT_TRUE(scale.ok());
  EXPECT_TRUE(scale.reads(*session_, {"1"}, read)) << read;
  ASSERT_TRUE(scale.click_ok(*session_));
  ASSERT_TRUE(click_option(*session_, window, "no", test, "26-interpolation"));
  when("Select Tool Path", status, "27-select-path");
  // The path's left side, where the tool path is picked.
  ASSERT_TRUE(session_->move_pointer(mid_x, mid_y));
  const testsupport::Screenshot zoomed = window_steps::settled(*session_, area, test, "28-path");
  // The path's left side: the leftmost drawn pixel of the rows near the
  // middle (not the crosshair's own row), walking left from the middle past
  // the rectangle's side until a wide white gap (the margin before the
  // panel beside the graphics area).
  int path_x = mid_x, path_y = mid_y;
  for (int y = mid_y - 40; y <= mid_y + 40; ++y) {
    if (std::abs(y - mid_y) < 3) continue;
    int last_drawn = mid_x;
    for (int x = mid_x - 5, gap = 0; x > window.x && gap < 60; --x) {
      if ((zoomed.image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
        gap = 0;
        last_drawn = x;
      } else if (last_drawn < mid_x) {
        ++gap;
      }
    }
    if (last_drawn < path_x) {
      path_x = last_drawn;
      path_y = y;
    }
  }
  ASSERT_LT(path_x, mid_x - 50);
  ASSERT_TRUE(session_->click(path_x, path_y));
  // "Stop Wanted?" and "Another Path?": No, each in its box.
  for (int k = 0; k < 2; ++k) ASSERT_TRUE(answer_no(*session_, program, test, "30-question-" + std::to_string(k + 1)));
  when("N/C Machining", status, "31-written");
  // The file, read as a post-processor reads it: the profile's cutting
  // moves round the rectangle 0.25 outside it, numbers with four decimals.
  const cl_moves::File file = cl_moves::read(testsupport::read_lines(program.sandbox() / "tool.clp"));
  EXPECT_TRUE(file.faults.empty()) << file.faults.front();
  EXPECT_EQ(file.part_name, "TOOL" + std::string(62, ' '));
  std::vector<std::array<double, 2>> cuts;
  for (const cl_moves::Move& m : cl_moves::moves_at_feed(file, 10.0)) cuts.push_back({m.x, m.y});
  const std::vector<std::array<double, 2>> want = {
      {0.75, 3.75}, {0.75, 7.25}, {5.25, 7.25}, {5.25, 3.75}, {0.75, 3.75}};
  EXPECT_EQ(cuts, want);
  ASSERT_FALSE(file.statements.empty());
  EXPECT_EQ(file.statements.back().word, "FINI");
}

}  // namespace
