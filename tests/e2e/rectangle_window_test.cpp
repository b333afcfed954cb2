// A rectangle through the main window: the program runs with a display
// (offscreen) in dialog mode, and a scripted user opens Curve > Polygon >
// Rectangle in the frame's menus, keys the two corners into the "Rectangle
// Definition " dialog, cancels the dialog that asks for the next rectangle
// and saves the drawing with File > Save, once with the sides as separate
// lines and once as one closed string. The rectangle must be on the canvas
// where the view mapping puts it, and the saved drawing must hold the four
// corners the keyed command gives.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "shell/application.h"
#include "shell/device/graphics_window.h"
#include "tests/e2e/in_process_window.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---- The scripted user (runs inside the program's process) ----

using in_process::graphics_area;
using in_process::main_frame;
using in_process::status_prompt;

QString without_mnemonics(QString text) { return text.remove('&').section('\t', 0, 0); }

// Clicks through the frame's menus: the menu bar title, then each item.
bool open_menu_path(const std::vector<QString>& path) {
  QMenuBar* bar = main_frame()->menuBar();
  QMenu* menu = nullptr;
  for (QAction* a : bar->actions())
    if (without_mnemonics(a->text()) == path[0] && a->menu()) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
      menu = a->menu();
    }
  for (std::size_t k = 1; menu && k < path.size(); ++k) {
    if (!menu->isVisible()) return false;
    QMenu* next = nullptr;
    bool found = false;
    for (QAction* a : menu->actions()) {
      if (without_mnemonics(a->text()) != path[k]) continue;
      found = true;
      const QPoint at = menu->actionGeometry(a).center();
      QTest::mouseMove(menu, at);
      QTest::mouseClick(menu, Qt::LeftButton, {}, at);
      next = a->menu();
      break;
    }
    if (!found) return false;
    if (k + 1 == path.size()) return true;
    menu = next;
  }
  return false;
}

QWidget* modal() { return QApplication::activeModalWidget(); }
QWidget* control(std::int32_t id) { return modal() ? modal()->findChild<QWidget*>(QString::number(id)) : nullptr; }
void press(std::int32_t id) {
  auto* b = qobject_cast<QAbstractButton*>(control(id));
  if (b) QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}
void key_into(std::int32_t id, const QString& text) {
  auto* e = qobject_cast<QLineEdit*>(control(id));
  if (!e) return;
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}
QAbstractButton* button_named(const QString& text) {
  if (!modal()) return nullptr;
  for (QAbstractButton* b : modal()->findChildren<QAbstractButton*>())
    if (without_mnemonics(b->text()) == text) return b;
  return nullptr;
}

std::vector<std::string> failures;
void fail(const std::string& why) { failures.push_back(why); }

struct Step {
  const char* waiting_for;
  std::function<bool()> ready;
  std::function<void()> act;
};
std::vector<Step> script;
std::size_t next_step = 0;
int waited = 0;
std::string artifact;

void finish() {
  for (const std::string& f : failures) std::fprintf(stderr, "FAILURE: %s\n", f.c_str());
  std::fflush(stderr);
  std::_Exit(failures.empty() ? 0 : 1);
}

// The canvas pixel of a work-view point.
QPoint pixel_of(float x, float y) {
  const float p[3] = {x, y, 0};
  std::int32_t px[2];
  map02(p, px);
  return QPoint(px[0], graphics_area()->height() - px[1]);
}

bool dark_near(const QImage& im, QPoint p) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (im.rect().contains(q) && qGray(im.pixel(q)) < 128) return true;
    }
  return false;
}

// Whether the user leaves "Define As Separate Lines?" ticked.
bool one_string = false;

// The entities the rectangle is made of so far: lines, or a closed string.
std::int32_t pieces_made() {
  std::int32_t n = 0, id = 0;
  for (eu01a(id); id > 0; eu01a(id)) {
    eu02(id);
    if (ENTHDR.entity_type == (one_string ? TYPE_2D_STRING : TYPE_LINE)) ++n;
  }
  return n;
}

void check_canvas() {
  const QImage im = graphics_area()->grab().toImage();
  // The middles of the four sides, and a point inside that stays clear.
  const float sides[4][2] = {{1, 3.5f}, {2.5f, 5}, {4, 3.5f}, {2.5f, 2}};
  for (const auto& s : sides)
    if (!dark_near(im, pixel_of(s[0], s[1])))
      fail("no rectangle side at " + std::to_string(s[0]) + "," + std::to_string(s[1]));
  if (dark_near(im, pixel_of(2.5f, 3.5f))) fail("the inside of the rectangle is not clear");
  if (!artifact.empty()) main_frame()->grab().save(QString::fromStdString(artifact));
}

void build_script() {
  auto prompt_is = [](const char* text) { return [text] { return status_prompt() == text; }; };
  auto dialog_titled = [](const char* title) { return [title] { return modal() && modal()->windowTitle() == title; }; };
  script = {
      // Started without a drawing name, the window answers the Drawing Menu
      // with Open Drawing itself: a key typed here would stay queued for the
      // main menu (item 1, System Modals).
      {"the Drawing Menu", prompt_is("Drawing Menu"), [] {}},
      // Open Drawing asks the drawing in the open chooser; cancelled, it
      // starts a new drawing without a name, which File > Save names.
      {"the open chooser", dialog_titled("Open CAD Vek Drawing"),
       [] { qobject_cast<QFileDialog*>(modal())->reject(); }},
      {"the units question", [] { return button_named("No") != nullptr; },
       [] { QTest::mouseClick(button_named("No"), Qt::LeftButton); }},
      {"the main menu", prompt_is("CAD Vek Main Menu"),
       [] {
         if (!open_menu_path({"Curve", "Polygon", "Rectangle"})) fail("Curve > Polygon > Rectangle not found");
       }},
      {"the rectangle dialog", dialog_titled("Rectangle Definition "),
       [] {
         // Key In Coordinates, the two corners; separate lines or one string.
         press(3602);
         if (one_string) press(3607);
         key_into(3608, "1");
         key_into(3609, "2");
         key_into(3610, "4");
         key_into(3611, "5");
         press(1);
       }},
      // The command asks for the next rectangle: Cancel ends it.
      {"the next rectangle's dialog", [] { return pieces_made() == (one_string ? 1 : 4) && modal() != nullptr; },
       [] { press(2); }},
      {"the dialog closed", [] { return modal() == nullptr; },
       [] {
         check_canvas();
         if (!open_menu_path({"File", "Save"})) fail("File > Save not found");
       }},
      {"the save-as chooser", [] { return qobject_cast<QFileDialog*>(modal()) != nullptr; },
       [] {
         auto* chooser = qobject_cast<QFileDialog*>(modal());
         auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
         if (!name) {
           fail("the chooser has no file name field");
           chooser->reject();
           return;
         }
         QTest::keyClicks(name, "rect");
         QTest::keyClick(name, Qt::Key_Return);
       }},
      {"the save", [] { return fs::exists("rect.dwg"); }, [] {}},
  };
}

void tick() {
  if (next_step >= script.size()) finish();
  Step& s = script[next_step];
  if (!s.ready()) {
    if (++waited > 300) {
      fail(std::string("gave up waiting for ") + s.waiting_for + "; the prompt shows '" +
           status_prompt().toStdString() + "'");
      finish();
    }
    return;
  }
  waited = 0;
  ++next_step;
  s.act();
}

void start_user() {
  build_script();
  in_process::start_ticking(tick);
}

// ---- The test ----

class RectangleWindowSession : public DrawingFileFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(RectangleWindowSession, TheRectangleDialogGivesTheCornersOfTheKeyedCommand) {
  one_string = GetParam();
  testsupport::TempDir box;
  const fs::path work = box.path() / "work";
  fs::create_directories(work);
  // The work file is laid out by a first run on the console.
  ASSERT_EQ(in_process::run_console_first(box, work, testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
  const fs::path artifacts = fs::path(testsupport::artifacts_dir());
  fs::create_directories(artifacts);
  artifact = (artifacts / ((one_string ? "rectangle_dialog_string" : "rectangle_dialog_main_window") +
                           testsupport::program_run_suffix() + ".png"))
                 .string();

  const auto r = in_process::run_window(box, work, {"-user", "tester"}, start_user);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(artifact));

  // The saved drawing: the four sides the keyed command gives from the
  // corners (x1, y1) and (x2, y2): up, across, down and back; as one string
  // the same corners, the first repeated at the end.
  fs::copy_file(work / "rect.dwg", dir_.path() / "rect.dwg");
  ASSERT_EQ(load("rect", 0), RETRIEVE_LOADED);
  std::vector<std::vector<float>> sides;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_LINE)
      sides.push_back({real_of(id, 2), real_of(id, 3), real_of(id, 5), real_of(id, 6)});
    if (ENTHDR.entity_type == TYPE_2D_STRING) {
      ASSERT_EQ(int_of(id, 0), 5);
      // 1.0, the count, the depth, then the corners.
      for (std::int32_t k = 0; k < 4; ++k)
        sides.push_back(
            {real_of(id, 3 + 2 * k), real_of(id, 4 + 2 * k), real_of(id, 5 + 2 * k), real_of(id, 6 + 2 * k)});
    }
  }
  const std::vector<std::vector<float>> want = {{1, 2, 1, 5}, {1, 5, 4, 5}, {4, 5, 4, 2}, {4, 2, 1, 2}};
  EXPECT_EQ(sides, want);
}

INSTANTIATE_TEST_SUITE_P(SidesAs, RectangleWindowSession, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "OneString" : "SeparateLines"); });

}  // namespace
