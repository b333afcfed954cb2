// The program's main window run inside a test's own process.
#include "tests/e2e/in_process_window.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <cstdlib>

#include "shell/application.h"
#include "shell/device/graphics_window.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace in_process {

QMainWindow* main_frame() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) return m;
  return nullptr;
}

GraphicsWindow* graphics_area() {
  QMainWindow* f = main_frame();
  if (!f) return nullptr;
  for (QWidget* w : f->findChildren<QWidget*>())
    if (auto* g = dynamic_cast<GraphicsWindow*>(w)) return g;
  return nullptr;
}

QString status_prompt() {
  QMainWindow* f = main_frame();
  if (!f) return {};
  const auto labels = f->statusBar()->findChildren<QLabel*>();
  return labels.isEmpty() ? QString() : labels.front()->text();
}

testsupport::RunResult run_console_first(const testsupport::TempDir& box, const fs::path& work,
                                         const std::string& keys) {
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = work.string();
  o.input = keys;
  return testsupport::run_zovozi(box, o);
}

void start_ticking(void (*tick)()) {
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, tick);
  t->start(100);
}

testsupport::RunResult run_window(const testsupport::TempDir& box, const fs::path& work,
                                  const std::vector<std::string>& args, void (*start_user)()) {
  return testsupport::run_in_child([&] {
    const std::string h = box.str();
    fs::create_directories(h + "/config/Ostrel");
    testsupport::write_file(h + "/config/Ostrel/zovozi.ini", "[Startup]\nStartOnce=0\n");
    setenv("HOME", (h + "/home").c_str(), 1);
    setenv("TMPDIR", (h + "/tmp").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/config").c_str(), 1);
    setenv("ZIVADUZ", testsupport::data_dir().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (chdir(work.c_str()) != 0) return 2;
    qAddPreRoutine(start_user);
    std::vector<std::string> words{"zovozi"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return zovozi_application_main(static_cast<int>(words.size()), argv.data());
  });
}

}  // namespace in_process
