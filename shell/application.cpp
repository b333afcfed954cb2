// The application object: Qt start-up, the window layer's start, the engine
// run inside the crash guard, and the window layer's end.
#include "shell/application.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointingDevice>
#include <QVBoxLayout>
#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/exec/crash_log.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/window/cursor.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/os/fault_guard.h"
#include "platform/units/units.h"
#include "shell/app_settings.h"
#include "shell/device/device_fonts.h"
#include "shell/engine_application.h"
#include "shell/frame/about_printing.h"
#include "shell/frame/main_frame.h"
#include "shell/startup_dialogs.h"

std::int32_t win9x_platform = 0;
std::int32_t mouse_buttons = 0;
std::int32_t palette_base = 0;

namespace {

std::string answers_file;

std::int32_t count_mouse_buttons() {
  constexpr std::int32_t usual_buttons = 3;
  if (!window_system_running()) return 0;
  const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
  return device && device->buttonCount() > 0 ? device->buttonCount() : usual_buttons;
}

// Ends the window layer: units closed, argument table and answers file gone.
int exit_instance() {
  // The splash goes with the application object, before Qt does.
  close_splash();
  units::close_all_units();
  release_command_line();
  if (!answers_file.empty()) ::unlink(answers_file.c_str());
  answers_file.clear();
  return 0;
}

QString latin(const char* text) { return QString::fromLatin1(text); }

void run_usage_dialog() {
  static const char* const rows[][2] = {
      {"-help", "Display this message"},
      {"-geometry WxH", "Set window width and height"},
      {"-maxsize", "Maximum window size"},
      {"-demosize", "Small window size"},
      {"-fast", "Default startup"},
      {"-ntprompt", "Prompt for startup options"},
      {"-dir name", "Set default directory"},
      {"-user name", "Set user name"},
      {"-mono", "Monochrome mode"},
      {"-windows", "Windows interface"},
      {"-common", "Common interface"},
      {"-icon", "Start as an icon"},
      {"-nodisplay", "Run in a command prompt without graphics"},
  };
  QDialog dialog;
  dialog.setWindowTitle(latin("CAD Vek Startup Options"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(latin("Zovozi [drawingname] [sheetnumber] [-options]")));
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& r : rows) {
    grid->addWidget(new QLabel(latin(r[0])), row, 0);
    grid->addWidget(new QLabel(latin(r[1])), row, 1);
    ++row;
  }
  grid->addWidget(new QLabel(latin("  enter < for the enter key")), row, 1);
  layout->addLayout(grid);
  for (const char* line : {"To access drawing test_1.dwg, enter:", "Zovozi test 1", "or", "Zovozi test_1.dwg"})
    layout->addWidget(new QLabel(latin(line)));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
}

}  // namespace

bool window_system_running() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

std::int32_t redirect_standard_units() {
  for (int unit : {5, 6, 1}) {
    units::OpenSpec spec;
    spec.status = units::Status::Scratch;
    spec.form = units::Form::Formatted;
    if (const int status = units::open_unit(unit, spec); status != 0) return status;
  }
  return 0;
}

void run_start_once() {
  close_splash();
  // The first run's help topic needs a help viewer, which this platform does
  // not have: a new user is not met by a box saying so. The setting is still
  // cleared, as after the topic was shown.
  if (get_app_setting_int("Startup", "StartOnce", 1) == 1) (void)put_app_setting_int("Startup", "StartOnce", 0);
}

std::int32_t start_window_layer(const std::vector<std::string>& words) {
  win9x_platform = 0;
  mouse_buttons = count_mouse_buttons();

  std::int32_t depth = 0;
  get_display_depth(depth);
  palette_base = depth == 4 || !display_has_palette() ? 0 : 32;

  show_command = SHOW_NORMAL;
  load_window_placement();
  // In the Windows interface the engine's window lives in the main frame.
  install_main_frame();

  std::int32_t console = 1;
  if (parse_command_line(words, console) == 1 && run_startup_options_dialog() == 0) return 0;

  if (!window_system_running())
    console = 0;  // on the console alone there is nothing to redirect to, and no help to show
  else if (console == 1)
    console = redirect_standard_units();
  else
    run_start_once();
  if (console != 0) {
    show_message_dialog("Redirect failed! Program will stop. Make sure temporary directory exists.");
    return 0;
  }

  init_language_ranges();

  // No floating-point exception traps: the engine guards its own divisions.
  std::feclearexcept(FE_ALL_EXCEPT);
  return 1;
}

int run_engine() {
  std::int32_t shutdown_code = -4;
  FaultReport fault;
  if (run_with_fault_guard(&run_engine_main, fault)) return 0;
  // The fault skipped the command loop's end: the recovery save runs a loop of its own.
  abandon_link_dispatcher();

  const std::string report = write_crash_log(fault);
  std::feclearexcept(FE_ALL_EXCEPT);
  // The system cursor comes back for the report.
  if (cursor_tracking == 1) set_cursor_tracking_value(0);
  show_message_dialog(report);
  shut_down_engine(shutdown_code);
  return shutdown_code;
}

void pump_message() {
  if (QCoreApplication::instance())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void show_usage_dialog() {
  // Without a display the usage text on the console is all there is.
  if (window_system_running()) run_usage_dialog();
}

std::string startup_answers_file() {
  if (!answers_file.empty()) return answers_file;
  std::string folder = get_environment_value("TMPDIR");
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string name = folder + "/_ridavXXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  ::close(fd);
  answers_file = name;
  return answers_file;
}

namespace {
// A window system Qt can reach: an X or Wayland display, or a platform
// chosen explicitly (offscreen in tests).
bool window_system_reachable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}
}  // namespace

int zovozi_application_main(int argc, char** argv) {
  const std::vector<std::string> words =
      split_command_words(std::vector<std::string>(argv + 1, argv + std::max(argc, 1)));
  // Only the words the argument table holds count, here as for the engine.
  const auto table_end =
      words.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(words.size()), MAX_COMMAND_WORDS);
  const bool no_display = std::find(words.begin(), table_end, "-nodisplay") != table_end;

  // Qt sees none of the engine's options (it would act on "-display",
  // "-geometry" and others itself).
  static int qt_argc = 1;
  static char qt_name[] = "zovozi";
  static char* qt_argv[] = {qt_name, nullptr};
  // Without any window system Qt would abort; the usage text needs none,
  // anything else gets a clear word instead.
  const bool asks_help = std::find_if(words.begin(), table_end, [](const std::string& w) {
                           return w == "-help" || w == "-?" || w == "/?";
                         }) != table_end;
  const bool console_only = no_display || (asks_help && !window_system_reachable());
  if (!console_only && !window_system_reachable()) {
    std::fprintf(stderr,
                 "zovozi: no display to open (DISPLAY is not set); use -nodisplay to run in a shell "
                 "without graphics\n");
    return 1;
  }
  std::unique_ptr<QCoreApplication> app;
  if (console_only)
    app = std::make_unique<QCoreApplication>(qt_argc, qt_argv);
  else
    app = std::make_unique<EngineApplication>(qt_argc, qt_argv);
  // Frame, menus and dialogs in the program's own face, not whichever one
  // fontconfig puts first on this machine.
  if (!console_only) QApplication::setFont(system_font());
  QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
  QCoreApplication::setApplicationName(QStringLiteral("zovozi"));
  if (!console_only) open_splash();

  if (start_window_layer(words) == 0) return exit_instance();
  const int engine_code = run_engine();
  const int exit_code = exit_instance();
  // A crash must not end the process as a success.
  return engine_code != 0 ? engine_code : exit_code;
}
