// The first drawing through the main window: the program runs with a display
// (offscreen), and a scripted user works it with real Qt key and mouse events
// on its widgets: the Drawing Menu by keys, the Line menu of the frame,
// clicks in the graphics area, a key-in form, File > Save with the save-as
// chooser of a new drawing. The lines must
// appear on the canvas where the view mapping puts them and the prompts in
// the status bar; the picture of the main window is kept as a test artifact,
// and the saved drawing holds the lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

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

void type(const QString& text) {
  for (QChar c : text) {
    if (c == '\n')
      QTest::keyClick(graphics_area(), Qt::Key_Return);
    else
      QTest::keyClick(graphics_area(), c.toLatin1());
  }
}

// The file chooser open over the main window, if any (open or save-as).
QFileDialog* save_chooser() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

QPushButton* modal_button(const QString& text) {
  QWidget* m = QApplication::activeModalWidget();
  if (!m) return nullptr;
  for (QPushButton* b : m->findChildren<QPushButton*>())
    if (b->text().remove('&') == text) return b;
  return nullptr;
}

// Opens a menu of the frame's menu bar with a click and clicks one of its items.
bool menu_command(const QString& title, const QString& item) {
  QMenuBar* bar = main_frame()->menuBar();
  for (QAction* a : bar->actions()) {
    if (a->text().remove('&') != title || !a->menu()) continue;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(a).center());
    QMenu* m = a->menu();
    if (!m->isVisible()) return false;
    for (QAction* i : m->actions()) {
      if (i->text().remove('&').section('\t', 0, 0) != item) continue;
      QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(i).center());
      return true;
    }
  }
  return false;
}

void click_at(QPoint p) {
  QTest::mouseMove(graphics_area(), p);
  QTest::mouseClick(graphics_area(), Qt::LeftButton, {}, p);
}

std::vector<std::int32_t> line_ids() {
  std::vector<std::int32_t> out;
  std::int32_t id = 0;
  for (eu01a(id); id > 0; eu01a(id)) {
    eu02(id);
    if (ENTHDR.entity_type == 2) out.push_back(id);
  }
  return out;
}

std::array<float, 6> line_ends(std::int32_t id) {
  eu04(id);
  std::array<float, 6> e{};
  for (int k = 0; k < 6; ++k) e[static_cast<std::size_t>(k)] = page_real(REAL_KIND, ENTHDR.real_offset + 2 + k);
  return e;
}

// Canvas pixel (y down) of a model point, through the view mapping.
QPoint pixel_of(float x, float y) {
  const float p[3] = {x, y, 0};
  std::int32_t px[2];
  map02(p, px);
  return QPoint(px[0], graphics_area()->height() - px[1]);
}

// Model point of a canvas pixel.
std::array<float, 2> model_at(QPoint p) {
  const std::int32_t px[2] = {p.x(), graphics_area()->height() - p.y()};
  float out[3];
  map06(px, out);
  return {out[0], out[1]};
}

bool dark_near(const QImage& im, QPoint p) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (im.rect().contains(q) && qGray(im.pixel(q)) < 128) return true;
    }
  return false;
}

struct Step {
  const char* waiting_for;
  std::function<bool()> ready;
  std::function<void()> act;
  std::function<void()> answer_meanwhile = {};  // for questions asked on the way
};

std::vector<std::string> failures;
std::set<std::string> prompts_seen;
std::vector<Step> script;
std::size_t next_step = 0;
int waited = 0;
std::string artifact;

void fail(const std::string& why) { failures.push_back(why); }

void finish() {
  for (const std::string& f : failures) std::fprintf(stderr, "FAILURE: %s\n", f.c_str());
  std::fflush(stderr);
  std::_Exit(failures.empty() ? 0 : 1);
}

const QPoint A(100, 300), B(300, 200), C(400, 400), K1(150, 120), K2(450, 120);
std::array<float, 2> k1{}, k2{};

void check_canvas() {
  const QImage im = graphics_area()->grab().toImage();
  const std::vector<std::int32_t> ids = line_ids();
  if (ids.size() != 4) fail("lines made: " + std::to_string(ids.size()));
  for (std::int32_t id : ids) {
    const auto e = line_ends(id);
    for (double t : {0.25, 0.5, 0.75}) {
      const QPoint p =
          pixel_of(static_cast<float>(e[0] + t * (e[3] - e[0])), static_cast<float>(e[1] + t * (e[4] - e[1])));
      if (!dark_near(im, p))
        fail("no line pixel at " + std::to_string(p.x()) + "," + std::to_string(p.y()) + " of line " +
             std::to_string(id));
    }
  }
  // The chain closed on itself: each line starts where the one before ended.
  for (std::size_t i = 0; ids.size() == 4 && i < 3; ++i) {
    const auto a = line_ends(ids[i]), b = line_ends(ids[(i + 1) % 3]);
    if (a[3] != b[0] || a[4] != b[1]) fail("the chain is not closed at line " + std::to_string(i));
  }
  // The clicked corners are where the first three lines meet.
  for (QPoint p : {A, B, C})
    if (!dark_near(im, p)) fail("no line at the clicked corner " + std::to_string(p.x()) + "," + std::to_string(p.y()));
  // The keyed line lies where its two keyed points were taken from.
  for (double t : {0.25, 0.5, 0.75}) {
    const QPoint p = K1 + (K2 - K1) * t;
    if (!dark_near(im, p)) fail("the keyed line is not at " + std::to_string(p.x()) + "," + std::to_string(p.y()));
  }
  // Away from every line the canvas is the background.
  if (dark_near(im, QPoint(60, 520))) fail("the background is not clear");
  if (!artifact.empty()) main_frame()->grab().save(QString::fromStdString(artifact));
}

void build_script() {
  auto prompt_is = [](const char* text) { return [text] { return status_prompt() == text; }; };
  auto lines_are = [](std::size_t n) { return [n] { return line_ids().size() == n; }; };
  script = {
      // Started without a drawing name, the window answers the Drawing Menu
      // with Open Drawing itself: a key typed here would stay queued for the
      // main menu (item 1, System Modals).
      {"the Drawing Menu", prompt_is("Drawing Menu"), [] {}},
      // Open Drawing asks the drawing in the open chooser; cancelled, it
      // starts a new drawing without a name.
      {"the open chooser",
       [] { return save_chooser() != nullptr && save_chooser()->windowTitle() == "Open CAD Vek Drawing"; },
       [] { save_chooser()->reject(); }},
      {"the units question", [] { return modal_button("No") != nullptr; },
       [] { QTest::mouseClick(modal_button("No"), Qt::LeftButton); }},
      // With the grid shown a click takes the nearest grid node: View >
      // Grid switches it off, so that the lines start where the clicks are.
      {"the main menu", prompt_is("CAD Vek Main Menu"),
       [] {
         if (!menu_command("View", "Grid")) fail("View > Grid not found");
       }},
      {"the grid off", [] { return SYSMOD.grid_on == 0 && status_prompt() == "CAD Vek Main Menu"; },
       [] {
         if (!menu_command("Line", "Freehand Or Grid Snap")) fail("Line > Freehand Or Grid Snap not found");
       }},
      {"the line start", prompt_is("Indicate Line Start"), [] { click_at(A); }},
      {"the line end", prompt_is("Indicate Line End"), [] { click_at(B); }},
      {"the first line", lines_are(1), [] { click_at(C); }},
      {"the second line", lines_are(2), [] { type("]"); }},
      {"the closing line", [] { return line_ids().size() == 3 && status_prompt() == "Indicate Line Start"; },
       [] {
         k1 = model_at(K1);
         k2 = model_at(K2);
         if (!menu_command("Line", "Key In Coordinates")) fail("Line > Key In Coordinates not found");
       }},
      {"the key-in form",
       [] {
         QWidget* m = QApplication::activeModalWidget();
         return m && m->findChildren<QLineEdit*>().size() >= 6;
       },
       [] {
         // Field by field, as a user types: the value, then Tab to the next.
         const float values[6] = {k1[0], k1[1], 0, k2[0], k2[1], 0};
         for (float v : values) {
           QWidget* field = QApplication::focusWidget();
           if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
           QTest::keyClicks(field, QString::number(v, 'f', 4));
           QTest::keyClick(field, Qt::Key_Tab);
         }
         QTest::mouseClick(modal_button("OK"), Qt::LeftButton);
       }},
      {"the keyed line", lines_are(4),
       [] {
         if (QPushButton* done = modal_button("Done")) QTest::mouseClick(done, Qt::LeftButton);
       }},
      {"the form closed", [] { return QApplication::activeModalWidget() == nullptr; },
       [] {
         check_canvas();
         if (!menu_command("File", "Save")) fail("File > Save not found");
       }},
      // A new drawing has no name yet: the save asks it in the save-as
      // chooser, where the user types the name and presses Enter.
      {"the save-as chooser", [] { return save_chooser() != nullptr; },
       [] {
         QFileDialog* chooser = save_chooser();
         if (chooser->windowTitle() != "Save CAD Vek Drawing As...")
           fail("the chooser is titled " + chooser->windowTitle().toStdString());
         auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
         if (!name) {
           fail("the chooser has no file name field");
           chooser->reject();
           return;
         }
         QTest::keyClicks(name, "slice");
         QTest::keyClick(name, Qt::Key_Return);
       }},
      {"the save", [] { return fs::exists("slice.dwg"); }, [] {}},
  };
}

void tick() {
  const QString p = status_prompt();
  if (!p.isEmpty()) prompts_seen.insert(p.toStdString());
  if (next_step >= script.size()) {
    for (const char* want : {"Indicate Line Start", "Indicate Line End", "Line - Key in Coordinates"})
      if (!prompts_seen.count(want)) fail(std::string("prompt never shown: ") + want);
    finish();
  }
  Step& s = script[next_step];
  if (QApplication::activeModalWidget() == nullptr && !graphics_area()) return;
  if (!s.ready()) {
    if (s.answer_meanwhile && waited % 5 == 4) s.answer_meanwhile();
    if (++waited > 300) {
      fail(std::string("gave up waiting for ") + s.waiting_for + "; the prompt shows '" + p.toStdString() + "'");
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

class MainWindowSession : public DrawingFileFixture {};

TEST_F(MainWindowSession, LinesByMenuClicksAndKeyInAreDrawnWhereTheViewPutsThemAndSaved) {
  testsupport::TempDir box;
  const fs::path work = box.path() / "work";
  fs::create_directories(work);
  // The work file is laid out by a first run on the console.
  ASSERT_EQ(in_process::run_console_first(box, work, testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
  const fs::path artifacts = fs::path(testsupport::artifacts_dir());
  fs::create_directories(artifacts);
  artifact = (artifacts / ("first_drawing_main_window" + testsupport::program_run_suffix() + ".png")).string();

  const auto r = in_process::run_window(box, work, {"-user", "tester"}, start_user);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(artifact));

  // The chosen name is the file: no sheet suffix, nothing asked on the
  // status bar. The saved drawing holds the four lines: the closed chain and
  // the keyed one.
  EXPECT_FALSE(fs::exists(work / "slice_1.dwg"));
  fs::copy_file(work / "slice.dwg", dir_.path() / "slice.dwg");
  ASSERT_EQ(load("slice", 0), RETRIEVE_LOADED);
  std::vector<std::array<float, 6>> lines;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == 2) lines.push_back(line_ends(id));
  }
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(lines[i][3], lines[(i + 1) % 3][0]) << i;
    EXPECT_FLOAT_EQ(lines[i][4], lines[(i + 1) % 3][1]) << i;
  }
  EXPECT_FLOAT_EQ(lines[3][1], lines[3][4]);  // the keyed line is level
}

}  // namespace
