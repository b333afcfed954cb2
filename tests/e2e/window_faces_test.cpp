// The main window draws in the program's own faces whatever else the
// machine's fontconfig offers first: its window runs (Qt's offscreen
// platform) once with the machine's fonts and other faces preferred for the
// generic names (as fonts-noto-mono makes Noto Sans Mono the first
// "monospace"), and once with fontconfig given the DejaVu fonts alone. The
// family the program's text screen font and its widgets' font resolve to is
// the same in both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "shell/device/graphics_device.h"
#include "shell/device/graphics_window.h"
#include "tests/e2e/in_process_window.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"
#include "tests/support/x_session.h"

namespace fs = std::filesystem;

namespace window_faces {

// ---- What the program resolves (runs inside the program's process) ----
// (A named namespace: the file is compiled in one batch with other sessions
// whose scripted users have the same names.)

int ticks = 0;

void report_faces() {
  const auto family = [](const QFont& font) { return QFontInfo(font).family().toStdString(); };
  std::printf("screen=%s\n", family(graphics_device()->font.font).c_str());
  std::printf("widgets=%s\n", family(QApplication::font()).c_str());
  // What this fontconfig itself gives for the generic names, so that a run
  // in which nothing else comes first is seen as such.
  std::printf("monospace=%s\n", family(QFont("monospace")).c_str());
  std::printf("sans-serif=%s\n", family(QFont("sans-serif")).c_str());
  std::fflush(stdout);
  std::_Exit(0);
}

void tick() {
  // The text screen's font is selected once the window's drawing contexts
  // exist: the window is shown and its first question drawn.
  const GraphicsDevice* device = graphics_device();
  if (device && device->window && device->window->isVisible() && ++ticks > 3) report_faces();
  if (++ticks > 600) {
    std::fprintf(stderr, "FAILURE: the main window did not come up\n");
    std::_Exit(1);
  }
}

void start_user() {
  auto* t = new QTimer;
  QObject::connect(t, &QTimer::timeout, tick);
  t->start(100);
}

// ---- The test ----

// The "key=value" lines a run reported.
std::map<std::string, std::string> faces_reported(const std::string& out) {
  std::map<std::string, std::string> faces;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(at, end - at);
    if (const std::size_t eq = line.find('='); eq != std::string::npos) faces[line.substr(0, eq)] = line.substr(eq + 1);
    at = end + 1;
  }
  return faces;
}

// The faces of one run of the window in `box` (its work file laid out) with
// the fontconfig configuration `config`.
std::map<std::string, std::string> faces_with(const testsupport::TempDir& box, const fs::path& config,
                                              const std::string& what) {
  const fs::path work = box.path() / "work";
  testsupport::ScopedEnv env;
  env.set("FONTCONFIG_FILE", config.string());
  const auto r = in_process::run_window(box, work, {"-common", "-user", "tester"}, start_user);
  EXPECT_EQ(r.exit_code, 0) << what << ": " << r.err;
  return faces_reported(r.out);
}

constexpr const char* DEJAVU_FOLDER = "/usr/share/fonts/truetype/dejavu";

TEST(WindowFaces, TheTextScreenAndTheWidgetsHaveTheirFacesWhateverFontconfigPutsFirst) {
  ASSERT_TRUE(fs::exists(fs::path(DEJAVU_FOLDER) / "DejaVuSansMono.ttf"))
      << "fonts-dejavu-core is not installed (scripts/deps.sh installs it)";
  testsupport::TempDir configs;
  // The machine's own configuration, with other faces preferred for the
  // generic names, as other font packages make them.
  const fs::path others_first = configs.path() / "others-first.conf";
  testsupport::write_file(others_first, R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong">
    <family>monospace</family>
    <prefer><family>Noto Sans Mono</family><family>Liberation Mono</family><family>Nimbus Mono PS</family>
      <family>FreeMono</family></prefer>
  </alias>
  <alias binding="strong">
    <family>sans-serif</family>
    <prefer><family>Droid Sans Fallback</family><family>Noto Sans</family><family>Liberation Sans</family>
      <family>Nimbus Sans</family><family>FreeSans</family></prefer>
  </alias>
</fontconfig>
)");
  // The DejaVu fonts alone.
  const fs::path dejavu_alone = configs.path() / "dejavu-alone.conf";
  testsupport::write_file(dejavu_alone, std::string(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>)") + DEJAVU_FOLDER + R"(</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
)");

  // The work file is laid out by a first run on the console.
  testsupport::TempDir box;
  fs::create_directories(box.path() / "work");
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = (box.path() / "work").string();
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n";
  ASSERT_EQ(testsupport::run_zovozi(box, o).exit_code, 0);

  const auto others = faces_with(box, others_first, "other faces first");
  const auto dejavu = faces_with(box, dejavu_alone, "DejaVu alone");
  for (const auto& [name, run] : {std::pair{"other faces first", &others}, std::pair{"DejaVu alone", &dejavu}}) {
    std::printf("%s:", name);
    for (const auto& [key, family] : *run) std::printf(" %s \"%s\"", key.c_str(), family.c_str());
    std::printf("\n");
  }
  EXPECT_EQ(dejavu.count("monospace") ? dejavu.at("monospace") : "", "DejaVu Sans Mono");
  for (const auto* run : {&others, &dejavu}) {
    EXPECT_EQ(run->count("screen") ? run->at("screen") : "", "DejaVu Sans Mono");
    EXPECT_EQ(run->count("widgets") ? run->at("widgets") : "", "DejaVu Sans");
  }
  // Without another fixed-pitch face installed the first run proves
  // nothing; CI installs fonts-noto-mono.
  const std::string generic = others.count("monospace") ? others.at("monospace") : "";
  if (generic == "DejaVu Sans Mono") {
    const std::string why = "no fixed-pitch face but DejaVu Sans Mono is installed (fonts-noto-mono gives one)";
    if (testsupport::running_in_ci()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  EXPECT_NE(generic, "") << "the run with other faces first reported nothing";
}

}  // namespace window_faces
