// A real X server with a window manager for window tests: Xvfb and openbox,
// the program on the xcb platform, xdotool input, screenshots read from the server, tesseract.
//
// Sections: processes in the background; the X tools; screenshots;
// XSession; XProgram; waiting and OCR.
#include "tests/support/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>
#include <thread>

#include "tests/support/artifact_png.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"
#include "tests/support/x_grab.h"

extern char** environ;

namespace testsupport {

namespace {

// ---- processes in the background ----

std::map<std::string, std::string> current_environment() {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    auto eq = s.find('=');
    if (eq != std::string::npos) env[s.substr(0, eq)] = s.substr(eq + 1);
  }
  return env;
}

// The full name of `tool` on the PATH, or empty when it is not there.
std::string find_on_path(const std::string& tool) {
  if (tool.find('/') != std::string::npos) return tool;
  const char* path = std::getenv("PATH");
  std::stringstream ss(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(ss, dir, ':'))
    if (!dir.empty() && ::access((std::filesystem::path(dir) / tool).c_str(), X_OK) == 0)
      return (std::filesystem::path(dir) / tool).string();
  return {};
}

// Starts `argv` with `env`, its output appended to `log`; `extra_fd` (when
// not -1) becomes its descriptor 3. Returns the process id, or -1. The
// process gets a group of its own, so that a signal to the group reaches
// what it starts, and ends with this one: a test program that dies (a crash,
// a time limit's kill) leaves no X server, window manager or program behind.
int spawn_background(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     const std::filesystem::path& log, int extra_fd = -1) {
  if (argv.empty()) return -1;
  // Everything the child needs is made before the fork: between fork and
  // exec it only calls what is safe there.
  const std::string program = find_on_path(argv[0]);
  if (program.empty()) return -1;
  std::vector<std::string> argv_s = argv;
  std::vector<char*> args;
  for (auto& a : argv_s) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<std::string> env_s;
  for (const auto& [k, v] : env) env_s.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string log_name = log.string();
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid != 0) return pid > 0 ? pid : -1;
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(127);  // the parent died before the line above
  // The extra descriptor is moved out of the way first: the files opened
  // next may take descriptor 3.
  int extra = -1;
  if (extra_fd >= 0 && (extra = ::fcntl(extra_fd, F_DUPFD, 10)) < 0) ::_exit(127);
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = ::open(log_name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (in < 0 || out < 0) ::_exit(127);
  if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(127);
  if (extra >= 0 && (::dup2(extra, 3) < 0 || ::close(extra) != 0)) ::_exit(127);
  ::execve(program.c_str(), args.data(), envp.data());
  ::_exit(127);
}

// A process's main thread: the processor time it used (clock ticks) and
// whether it runs or waits to run; nothing when it is gone.
struct ProcessTime {
  long ticks = 0;
  bool runnable = false;
};
std::optional<ProcessTime> process_time(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold blanks: the fields follow its last ")".
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos || close + 2 >= all.size()) return std::nullopt;
  std::istringstream rest(all.substr(close + 2));
  std::string state, field;
  rest >> state;
  long utime = 0, stime = 0;
  for (int k = 4; k <= 15 && rest >> field; ++k) {
    if (k == 14) utime = std::atol(field.c_str());
    if (k == 15) stime = std::atol(field.c_str());
  }
  return ProcessTime{utime + stime, state == "R"};
}

// Ends a process we started and its group: TERM, then KILL when it lingers.
void stop_process(int pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  ::kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

std::filesystem::path make_temp_dir(const char* prefix,
                                    const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
  std::string templ = (parent / (std::string(prefix) + "XXXXXX")).string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return {};
  return buf.data();
}

std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string w;
  while (ss >> w) out.push_back(w);
  return out;
}

// ---- screenshots ----

std::string artifact_name(const std::string& s) {
  std::string out;
  for (char c : s) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
  return out;
}

}  // namespace

// ---- the X tools ----

std::string missing_x_tools() {
  std::string missing;
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "tesseract"})
    if (find_on_path(tool).empty()) missing += std::string(missing.empty() ? "" : ", ") + tool;
  return missing.empty() ? std::string() : "not installed: " + missing + " (scripts/deps.sh installs them)";
}

bool running_in_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

// ---- XSession ----

XSession::XSession() {
  if (std::string m = missing_x_tools(); !m.empty()) {
    error_ = m;
    return;
  }
  home_ = make_temp_dir("zovozi-x-");
  if (home_.empty()) {
    error_ = "cannot make a temporary folder";
    return;
  }
  // Xvfb picks a free display itself and writes its number on descriptor 3
  // once it accepts connections.
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  auto env = current_environment();
  env["HOME"] = home_.string();
  xvfb_pid_ =
      spawn_background({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, env,
                       home_ / "xvfb.log", fds[1]);
  ::close(fds[1]);
  if (xvfb_pid_ < 0) {
    ::close(fds[0]);
    error_ = "cannot start Xvfb";
    return;
  }
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 200) > 0) {
      char buf[32];
      const ssize_t got = ::read(fds[0], buf, sizeof buf);
      if (got <= 0) break;
      number.append(buf, static_cast<std::size_t>(got));
    }
  }
  ::close(fds[0]);
  while (!number.empty() && std::isspace(static_cast<unsigned char>(number.back()))) number.pop_back();
  if (number.empty()) {
    error_ = "Xvfb did not start: " + read_file(home_ / "xvfb.log");
    return;
  }
  display_ = ":" + number;

  env["DISPLAY"] = display_;
  env["XDG_CONFIG_HOME"] = (home_ / "config").string();
  wm_pid_ = spawn_background({"openbox", "--sm-disable"}, env, home_ / "openbox.log");
  if (wm_pid_ < 0) {
    error_ = "cannot start openbox";
    return;
  }
  // The window manager answers once it has claimed the root window.
  const bool wm_up = wait_until(
      [&] {
        auto out = run_tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, std::chrono::seconds(5));
        return out && out->find("window id") != std::string::npos;
      },
      std::chrono::seconds(60));
  if (!wm_up) error_ = "openbox did not start: " + read_file(home_ / "openbox.log");
}

XSession::~XSession() {
  stop_process(wm_pid_);
  stop_process(xvfb_pid_);
  if (!home_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
}

std::optional<std::string> XSession::run_tool(const std::vector<std::string>& argv,
                                              std::chrono::milliseconds limit) const {
  if (argv.empty() || display_.empty()) return std::nullopt;
  RunOptions o;
  o.args.assign(argv.begin() + 1, argv.end());
  o.env["DISPLAY"] = display_;
  o.env["OMP_THREAD_LIMIT"] = "1";
  o.time_limit = limit;
  const std::string program = find_on_path(argv[0]);
  if (program.empty()) return std::nullopt;
  RunResult r = run_program(program, o);
  if (r.timed_out || r.exit_code != 0) return std::nullopt;
  return r.out;
}

bool XSession::key(const std::string& names) const {
  std::vector<std::string> argv{"xdotool", "key", "--delay", "40"};
  for (auto& w : split_words(names)) argv.push_back(w);
  return run_tool(argv).has_value();
}

bool XSession::type(const std::string& text) const {
  return run_tool({"xdotool", "type", "--delay", "40", "--", text}).has_value();
}

bool XSession::move_pointer(int x, int y) const {
  return run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}).has_value();
}

bool XSession::click(int x, int y, int button) const {
  return run_tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)})
      .has_value();
}

Screenshot XSession::screenshot(const std::string& test, const std::string& step) const {
  Screenshot shot;
  if (display_.empty()) return shot;
  shot.image = grab_x_screen(display_);
  if (!test.empty()) keep(shot, test, step);
  return shot;
}

void XSession::keep(Screenshot& shot, const std::string& test, const std::string& step) const {
  if (!shot.valid() || test.empty()) return;
  // A case run against the Release program keeps its shots apart: a failed
  // run's shots must not be written over by the other's.
  const std::string folder = artifact_name(test) + program_run_suffix();
  const auto dir = std::filesystem::path(artifacts_dir()) / folder;
  std::filesystem::create_directories(dir);
  shot.file = dir / (artifact_name(step.empty() ? "screen" : step) + ".png");
  save_artifact(shot.image, shot.file);
}

bool save_artifact(const QImage& image, const std::filesystem::path& file) { return write_fast_png(image, file); }

// ---- XProgram ----

XProgram::XProgram(const XSession& session, XProgramOptions options) : session_(session) {
  sandbox_ = options.short_sandbox ? make_temp_dir("zovozi-xprog-", short_temp_root()) : make_temp_dir("zovozi-xprog-");
  if (sandbox_.empty() || !session.ok()) return;
  std::filesystem::create_directories(home());
  std::filesystem::create_directories(sandbox_ / "tmp");
  auto env = current_environment();
  env["HOME"] = home().string();
  env["TMPDIR"] = (sandbox_ / "tmp").string();
  env["XDG_CONFIG_HOME"] = (sandbox_ / "config").string();
  env["ZIVADUZ"] = data_dir();
  env["DISPLAY"] = session.display();
  env["QT_QPA_PLATFORM"] = "xcb";
  env.erase("QT_SCALE_FACTOR");
  env["QT_AUTO_SCREEN_SCALE_FACTOR"] = "0";
  for (const auto& [k, v] : options.env) env[k] = v;
  std::vector<std::string> argv{options.program.empty() ? program_path() : options.program};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  // Started in its sandbox, where a drawing name without a folder lands.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(sandbox_);
  pid_ = spawn_background(argv, env, sandbox_ / "output.log");
  std::filesystem::current_path(cwd);
  deadline_ = std::chrono::steady_clock::now() + options.time_limit;
}

XProgram::~XProgram() {
  kill();
  if (!sandbox_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(sandbox_, ec);
  }
}

std::string XProgram::output() const { return read_file(sandbox_ / "output.log"); }

void XProgram::reap(bool block) {
  if (pid_ <= 0 || exit_code_) return;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  if (r != pid_) return;
  if (WIFEXITED(status))
    exit_code_ = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    exit_code_ = 128 + WTERMSIG(status);
}

bool XProgram::running() {
  reap(false);
  if (pid_ > 0 && !exit_code_ && std::chrono::steady_clock::now() > deadline_) kill();
  return pid_ > 0 && !exit_code_;
}

void XProgram::kill() {
  reap(false);
  if (pid_ > 0 && !exit_code_) {
    ::kill(-pid_, SIGKILL);  // with whatever it started in its group
    ::kill(pid_, SIGKILL);
    reap(true);
  }
}

bool XProgram::wait_until_idle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  constexpr auto EVERY = std::chrono::milliseconds(50);
  std::optional<ProcessTime> last;
  std::chrono::milliseconds still{0};
  return wait_until(
      [&] {
        if (!running()) return true;
        const std::optional<ProcessTime> now = process_time(pid_);
        // A program that waits for the processor to run it is no idle one,
        // though its processor time stands still: on a loaded machine it
        // may wait long.
        if (!now || now->runnable || !last || now->ticks != last->ticks)
          still = std::chrono::milliseconds{0};
        else
          still += EVERY;
        last = now;
        return still >= quiet;
      },
      limit, EVERY);
}

std::optional<int> XProgram::wait_exit(std::chrono::milliseconds limit) {
  wait_until([&] { return !running(); }, limit, std::chrono::milliseconds(50));
  return exit_code_;
}

unsigned long XProgram::top_window() const {
  const std::vector<unsigned long> shown = visible_windows();
  return shown.empty() ? 0 : shown.back();
}

std::vector<unsigned long> XProgram::visible_windows() const {
  std::vector<unsigned long> out;
  auto mine = session_.run_tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_)});
  if (!mine) return out;
  std::vector<unsigned long> ids;
  for (auto& w : split_words(*mine)) ids.push_back(std::stoul(w));
  // Stacking order from the window manager, bottom first.
  auto stack = session_.run_tool({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
  if (stack) {
    std::string s = *stack;
    for (char& c : s)
      if (c == ',') c = ' ';
    for (auto& w : split_words(s))
      if (w.rfind("0x", 0) == 0) {
        const unsigned long id = std::stoul(w, nullptr, 16);
        for (auto m : ids)
          if (m == id) out.push_back(id);
      }
  }
  for (auto m : ids)
    if (std::find(out.begin(), out.end(), m) == out.end()) out.insert(out.begin(), m);
  return out;
}

Rect XProgram::window_geometry(unsigned long window) const {
  Rect r;
  auto info = session_.run_tool({"xwininfo", "-id", std::to_string(window)});
  if (!info) return r;
  std::stringstream ss(*info);
  std::string line;
  auto value = [&](const std::string& label, int& out) {
    auto at = line.find(label);
    if (at != std::string::npos) out = std::atoi(line.c_str() + at + label.size());
  };
  while (std::getline(ss, line)) {
    value("Absolute upper-left X:", r.x);
    value("Absolute upper-left Y:", r.y);
    value("Width:", r.width);
    value("Height:", r.height);
  }
  return r;
}

bool XProgram::wait_for_main_window(std::chrono::milliseconds limit) {
  const bool found = wait_until(
      [&] {
        if (!running()) return true;
        unsigned long best = 0;
        long best_area = 0;
        for (auto w : visible_windows()) {
          // The start-up splash is no main window, however large.
          if (is_splash(w)) continue;
          const Rect g = window_geometry(w);
          const long area = long(g.width) * g.height;
          if (area > best_area) {
            best = w;
            best_area = area;
          }
        }
        window_ = best;
        return best != 0;
      },
      limit, std::chrono::milliseconds(100));
  if (!found || window_ == 0) return false;
  // The window manager frames and places a window after it is mapped, and
  // on a loaded machine that may come late: the main window is taken once
  // it is framed and its place and size have stood still for half a second.
  Rect last;
  const bool placed = wait_until(
      [&] {
        if (!running()) return true;
        const auto extents = session_.run_tool({"xprop", "-id", std::to_string(window_), "_NET_FRAME_EXTENTS"});
        const Rect now = window_geometry(window_);
        const bool same =
            !now.empty() && now.x == last.x && now.y == last.y && now.width == last.width && now.height == last.height;
        last = now;
        return same && extents && extents->find('=') != std::string::npos;
      },
      limit, std::chrono::milliseconds(500));
  if (!placed) return false;
  activate(window_);
  return true;
}

XProgramOptions checked_exit_options() {
  const auto file = std::filesystem::path(artifacts_dir()) / "window-library-leaks.supp";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written aside and renamed, so that a program of another case started
  // meanwhile never reads a half-written file.
  const auto aside = file.string() + "." + std::to_string(::getpid());
  std::ofstream(aside) << "leak:libdbus-1.so\nleak:libfontconfig.so\n";
  std::filesystem::rename(aside, file, ec);
  XProgramOptions o;
  o.env.push_back({"LSAN_OPTIONS", "suppressions=" + file.string()});
  return o;
}

bool XProgram::is_splash(unsigned long window) const {
  const auto type = session_.run_tool({"xprop", "-id", std::to_string(window), "_NET_WM_WINDOW_TYPE"});
  return type && type->find("_NET_WM_WINDOW_TYPE_SPLASH") != std::string::npos;
}

bool XProgram::activate(unsigned long window) const {
  return session_.run_tool({"xdotool", "windowactivate", "--sync", std::to_string(window)}, std::chrono::seconds(30))
      .has_value();
}

Rect XProgram::geometry() const { return window_ ? window_geometry(window_) : Rect{}; }

std::string XProgram::window_title(unsigned long window) const {
  auto out = session_.run_tool({"xdotool", "getwindowname", std::to_string(window)});
  if (!out) return {};
  std::string s = *out;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string XProgram::window_title() const { return window_ ? window_title(window_) : std::string(); }

bool XProgram::move_pointer(int x, int y) const {
  const Rect g = geometry();
  return session_.move_pointer(g.x + x, g.y + y);
}

bool XProgram::click(int x, int y, int button) const {
  const Rect g = geometry();
  return session_.click(g.x + x, g.y + y, button);
}

// ---- waiting and OCR ----

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit,
                std::chrono::milliseconds every) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(every);
  }
}

namespace {

// tesseract on `region` of the screenshot (scaled up, grey, inverted when
// dark), with `format` "txt" or "tsv"; its standard output.
std::string run_tesseract(const Screenshot& shot, Rect region, int scale, const std::string& format) {
  if (!shot.valid()) return {};
  QImage part = region.empty() ? shot.image : shot.image.copy(region.x, region.y, region.width, region.height);
  if (part.isNull()) return {};
  if (part.format() != QImage::Format_RGB32) part = part.convertToFormat(QImage::Format_RGB32);
  // The waits read the same unchanged screen again and again: a picture read
  // before is answered from memory (tesseract gives the same text for the
  // same pixels), which saves a tesseract start each time. The key is taken
  // before the picture is prepared, so that a known one costs no scaling.
  const std::string psm = region.empty() ? "11" : "6";
  const std::string key =
      format + psm + "*" + std::to_string(scale) + ":" + std::to_string(part.width()) + "x" +
      std::to_string(part.height()) + ":" +
      std::to_string(std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(part.constBits()),
                                                                    static_cast<std::size_t>(part.sizeInBytes()))));
  static std::map<std::string, std::string> read_before;
  static std::deque<std::string> oldest_first;
  if (const auto known = read_before.find(key); known != read_before.end()) return known->second;
  // Light text on a dark ground reads better inverted.
  long long sum = 0;
  for (int y = 0; y < part.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(part.constScanLine(y));
    for (int x = 0; x < part.width(); ++x) sum += qGray(row[x]);
  }
  const long long n = std::max<long long>(1, (long long)part.width() * part.height());
  if (sum / n < 110) part.invertPixels();
  part = part.convertToFormat(QImage::Format_Grayscale8);
  if (scale > 1)
    part = part.scaled(part.width() * scale, part.height() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const auto dir = make_temp_dir("zovozi-ocr-");
  if (dir.empty()) return {};
  // An uncompressed grey map: a PNG of the scaled picture took longer to
  // write and to read than tesseract took to read the text. A grey map holds
  // no resolution, so the picture's own is passed on, as a PNG would carry it.
  const auto file = dir / "region.pgm";
  part.save(QString::fromStdString(file.string()), "PGM");
  const long dpi = std::lround(part.dotsPerMeterX() * 0.0254);
  RunOptions o;
  o.args = {file.string(), "stdout", "--psm", psm};
  if (dpi > 0) o.args.insert(o.args.end(), {"--dpi", std::to_string(dpi)});
  if (format == "tsv") o.args.push_back("tsv");
  o.env["OMP_THREAD_LIMIT"] = "1";
  o.time_limit = std::chrono::seconds(60);
  const std::string tesseract = find_on_path("tesseract");
  const RunResult run = tesseract.empty() ? RunResult{} : run_program(tesseract, o);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (run.exit_code == 0) {
    if (oldest_first.size() >= 256) {
      read_before.erase(oldest_first.front());
      oldest_first.pop_front();
    }
    read_before.emplace(key, run.out);
    oldest_first.push_back(key);
  }
  return run.out;
}

}  // namespace

int wait_scale(int poll) { return poll % 2 == 0 ? 2 : 3; }

std::string ocr(const Screenshot& shot, Rect region, int scale) { return run_tesseract(shot, region, scale, "txt"); }

std::vector<OcrWord> ocr_words(const Screenshot& shot, Rect region, int scale) {
  std::vector<OcrWord> words;
  const std::string tsv = run_tesseract(shot, region, scale, "tsv");
  std::istringstream lines(tsv);
  std::string line;
  std::getline(lines, line);  // the column names
  const int s = std::max(scale, 1);
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string v; std::getline(fields, v, '\t');) f.push_back(v);
    // level ... word_num, left, top, width, height, conf, text
    if (f.size() < 12 || f[0] != "5" || f[11].empty()) continue;
    OcrWord w;
    w.text = f[11];
    w.line = std::atoi(f[2].c_str()) * 10000 + std::atoi(f[3].c_str()) * 100 + std::atoi(f[4].c_str());
    w.box = {region.x + std::atoi(f[6].c_str()) / s, region.y + std::atoi(f[7].c_str()) / s,
             std::atoi(f[8].c_str()) / s, std::atoi(f[9].c_str()) / s};
    words.push_back(w);
  }
  return words;
}

std::string fold_text(const std::string& text) {
  std::string out;
  bool blank = false;
  for (unsigned char c : text) {
    if (std::isspace(c)) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

std::string fold_confusable(const std::string& text) {
  std::string out;
  for (const char c : fold_text(text)) {
    switch (c) {
      case ' ': break;
      case '5': out += 's'; break;
      case 'b': out += 'd'; break;
      case '0': out += 'o'; break;
      case '1':
      case 'i':
      case '|': out += 'l'; break;
      case ',': out += '.'; break;
      default: out += c;
    }
  }
  return out;
}

bool ocr_contains(const std::string& text, const std::string& needle) {
  return fold_confusable(text).find(fold_confusable(needle)) != std::string::npos;
}

std::optional<std::string> wait_for_text(const XSession& session, const std::string& needle, Rect region,
                                         const std::string& test, const std::string& step,
                                         std::chrono::milliseconds limit) {
  std::optional<std::string> found;
  // Only the last picture of the wait is kept: writing each poll's picture
  // out as a PNG cost more than reading it.
  Screenshot shot;
  int poll = 0;
  wait_until(
      [&] {
        shot = session.screenshot();
        const std::string text = ocr(shot, region, wait_scale(poll++));
        if (!ocr_contains(text, needle)) return false;
        found = text;
        return true;
      },
      limit, std::chrono::milliseconds(200));
  session.keep(shot, test, step);
  return found;
}

int count_pixels_unlike(const QImage& image, Rect region, unsigned int background_rgb) {
  int n = 0;
  const QRect r = QRect(region.x, region.y, region.width, region.height).intersected(image.rect());
  const QImage rgb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                         ? image
                         : image.convertToFormat(QImage::Format_RGB32);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = r.left(); x <= r.right(); ++x)
      if ((row[x] & 0xFFFFFFu) != (background_rgb & 0xFFFFFFu)) ++n;
  }
  return n;
}

}  // namespace testsupport
