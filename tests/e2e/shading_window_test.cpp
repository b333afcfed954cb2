// The shading module in the program's window (Qt's offscreen platform): a
// sphere saved by a console session is opened in the common prompt style,
// Zoom/Depth/View Control's Shading Module chooses smooth shading with
// keys typed into the graphics area, and the window then shows the lit
// sphere at the viewport's centre on the background; its picture is kept
// as a test artifact.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/window/drawing_modes.h"
#include "shell/application.h"
#include "shell/device/graphics_window.h"
#include "shell/shade/shade_state.h"
#include "tests/e2e/in_process_window.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---- The scripted user (runs inside the program's process) ----

GraphicsWindow* canvas() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* g = dynamic_cast<GraphicsWindow*>(w); g && g->isVisible()) return g;
    for (QWidget* c : w->findChildren<QWidget*>())
      if (auto* g = dynamic_cast<GraphicsWindow*>(c); g && g->isVisible()) return g;
  }
  return nullptr;
}

std::string artifact;
bool typed = false;
int shown_for = 0, waited = 0;

// Open Drawing "surf" (it exists: straight to the main menu); Zoom/Depth/
// View Control (8), Shading Module ('^'), 3D Rendering (2), Create Smooth
// Shading (4). '<' is Enter.
const char* KEYS = "1surf<8^24";

void type_keys() {
  for (const char* k = KEYS; *k; ++k) {
    if (*k == '<')
      QTest::keyClick(canvas(), Qt::Key_Return);
    else
      QTest::keyClick(canvas(), *k);
  }
}

void finish(const std::string& failure) {
  if (!failure.empty()) std::fprintf(stderr, "FAILURE: %s\n", failure.c_str());
  std::fflush(stderr);
  std::_Exit(failure.empty() ? 0 : 1);
}

void check_window() {
  const QImage im = canvas()->grab().toImage();
  im.save(QString::fromStdString(artifact));
  const ClipRect v = viewport_rect;
  const QPoint centre(v.x + v.width / 2, v.y + v.height / 2), corner(v.x + 3, v.y + 3);
  const QRgb background = im.pixel(corner);
  const QRgb lit = im.pixel(centre);
  if (qGray(lit) < 60) finish("the viewport's centre is not lit: gray " + std::to_string(qGray(lit)));
  if (qGray(background) > 30) finish("the viewport's corner is not the background");
  finish({});
}

void tick() {
  if (++waited > 300) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->grab().save(QString::fromStdString(artifact));
    finish(std::string("gave up waiting for the shaded picture; keys typed: ") + (typed ? "yes" : "no") +
           ", top-level windows: " + std::to_string(QApplication::topLevelWidgets().size()));
  }
  if (!canvas()) return;
  if (!typed) {
    typed = true;
    type_keys();
    return;
  }
  const ShadeState& s = shade_state();
  if (!shade_image_exists() || s.settings.display_mode != 4) return;
  // The window shows what the renderer blitted once it has painted again.
  if (++shown_for < 5) return;
  check_window();
}

void start_user() { in_process::start_ticking(tick); }

// ---- The test ----

TEST(ShadingWindow, TheSmoothSphereShowsInTheGraphicsArea) {
  testsupport::TempDir box;
  const fs::path work = box.path() / "work";
  fs::create_directories(work);
  ASSERT_EQ(
      in_process::run_console_first(box, work,
                                    testsupport::ACCEPT_WORK_FILE_LAYOUT +
                                        "1surf<\nn\n%1\n8\n2\n4<4<]\ny\ny\n2<\n[\n[[[\n" + session_keys::SAVE_AND_QUIT)
          .exit_code,
      0);
  ASSERT_TRUE(fs::exists(work / "surf.dwg"));
  artifact =
      testsupport::artifacts_dir() + "/shaded_sphere_program_window" + testsupport::program_run_suffix() + ".png";
  fs::remove(artifact);

  const auto r = in_process::run_window(box, work, {"-common", "-user", "tester"}, start_user);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(artifact));
}

}  // namespace
