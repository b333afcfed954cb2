// Test support: a real X server with a window manager, the program on it,
// real X input, whole-screen screenshots and OCR of what the user reads.
//
// One XSession per test program (or per fixture) keeps the suite fast: it
// starts Xvfb on a free display and openbox on it, and stops both at the end.
// An XProgram runs the built zovozi on that display with the xcb platform.
#pragma once

#include <QImage>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The X tools that are not installed (Xvfb, openbox, xdotool, xprop,
// tesseract), as a message; empty when all are there.
std::string missing_x_tools();

// True when the environment says CI=true: a missing tool is then a failure.
bool running_in_ci();

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// A whole-screen screenshot with pixel access.
struct Screenshot {
  QImage image;  // RGB32, the whole screen
  std::filesystem::path file;  // where the PNG was kept; empty when not kept
  bool valid() const { return !image.isNull(); }
};

// Xvfb (1280x1024x24, no TCP) plus openbox. Both answer once constructed
// when ok(); error() says why not otherwise.
class XSession {
 public:
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& display() const { return display_; }  // ":N"
  int screen_width() const { return 1280; }
  int screen_height() const { return 1024; }

  // Runs an X client tool (xdotool, xprop, ...) on this display; returns its
  // standard output, or nullopt when it failed.
  std::optional<std::string> run_tool(const std::vector<std::string>& argv,
                                      std::chrono::milliseconds limit = std::chrono::seconds(60)) const;

  // Real X input through the XTest extension, to whichever window has the focus.
  bool key(const std::string& names) const;  // xdotool key names, "Return", "ctrl+o", "a b c"
  bool type(const std::string& text) const;  // typed text, character by character
  bool move_pointer(int screen_x, int screen_y) const;
  bool click(int screen_x, int screen_y, int button = 1) const;

  // The whole screen now; with `test` and `step`, also kept as
  // build_dir()/artifacts/<test>/<step>.png.
  Screenshot screenshot(const std::string& test = {}, const std::string& step = {}) const;
  // Saves `shot` as the artifact <test>/<step>.png (names its file).
  void keep(Screenshot& shot, const std::string& test, const std::string& step) const;

 private:
  std::string error_;
  std::string display_;
  int xvfb_pid_ = -1;
  int wm_pid_ = -1;
  std::filesystem::path home_;  // openbox's own HOME, removed at the end
};

// Writes `image` as the PNG `file`, quickly; false when it cannot.
bool save_artifact(const QImage& image, const std::filesystem::path& file);

struct XProgramOptions {
  std::string program;  // the program to run; empty: the built zovozi
  std::vector<std::string> args;  // after the program name
  // Killed when it runs longer: a safety net only, as long as a window case
  // may take (a case's own limit ends it first).
  std::chrono::milliseconds time_limit{600000};
  std::vector<std::pair<std::string, std::string>> env;  // added to the environment
  // The sandbox under short_temp_root() instead of TMPDIR: for a run whose
  // choosers hand back whole paths into fields of fixed length.
  bool short_sandbox = false;
};

// The program's options for a run whose exit status is checked: the
// session bus library of the window system keeps a buffer to the end, and
// the font configuration library one of a long cache path (a long HOME),
// which the leak check of a sanitizer build must not count as the program's.
XProgramOptions checked_exit_options();

// The built program on an XSession's display with QT_QPA_PLATFORM=xcb, in a
// fresh HOME/TMPDIR/XDG_CONFIG_HOME under its own sandbox (kept for the run's
// files; home() and sandbox() give the folders). Killed at the end.
class XProgram {
 public:
  XProgram(const XSession& session, XProgramOptions options);
  ~XProgram();
  XProgram(const XProgram&) = delete;
  XProgram& operator=(const XProgram&) = delete;

  bool started() const { return pid_ > 0; }
  int pid() const { return pid_; }
  const std::filesystem::path& sandbox() const { return sandbox_; }
  std::filesystem::path home() const { return sandbox_ / "home"; }
  std::string output() const;  // standard output and error so far

  // Waits until a window of this program is mapped and viewable, then gives it
  // the focus; returns false after `limit`. window() and geometry() then tell it.
  bool wait_for_main_window(std::chrono::milliseconds limit = std::chrono::seconds(60));
  unsigned long window() const { return window_; }
  Rect geometry() const;  // the main window's client area on the screen
  std::string window_title() const;
  // The visible windows of this program, topmost last.
  std::vector<unsigned long> visible_windows() const;
  // The topmost of them; 0 when none is found (a window may go between two
  // looks, and a look may fail on a loaded machine).
  unsigned long top_window() const;
  Rect window_geometry(unsigned long window) const;
  std::string window_title(unsigned long window) const;
  bool activate(unsigned long window) const;
  // Whether the window manager was told `window` is a splash screen.
  bool is_splash(unsigned long window) const;

  // Pointer at a position relative to the main window's client area.
  bool move_pointer(int x, int y) const;
  bool click(int x, int y, int button = 1) const;

  bool running();
  // Waits until the program has been idle for `quiet`: asleep (waiting for
  // input) and using no processor time; false when it is not after `limit`.
  // A program that ended counts as idle.
  bool wait_until_idle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                       std::chrono::milliseconds limit = std::chrono::seconds(60));
  // Waits for the program to end; its exit status (128 + signal when killed),
  // or nullopt when it is still running after `limit` (or its time limit).
  std::optional<int> wait_exit(std::chrono::milliseconds limit);
  void kill();

 private:
  void reap(bool block);
  const XSession& session_;
  std::filesystem::path sandbox_;
  int pid_ = -1;
  std::optional<int> exit_code_;
  unsigned long window_ = 0;
  std::chrono::steady_clock::time_point deadline_;
};

// Polls `condition` until it holds or `limit` passes; no fixed sleeps.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(60),
                std::chrono::milliseconds every = std::chrono::milliseconds(100));

// Text that tesseract reads in `region` of the screenshot (the whole screen
// when empty). The region is scaled up first, smoothly, which small UI
// fonts need.
std::string ocr(const Screenshot& shot, Rect region = {}, int scale = 3);

// The scale a wait reads its region at on its `poll`th look: two and three
// by turns, so that a wait reads each screen both ways. Of the program's
// menu texts drawn as its text screen draws them (12- and 13-pixel faces
// without smoothing: DejaVu Sans Mono and Sans, and the Noto Sans Mono and
// Nimbus Mono PS that other machines offer) tesseract read 96% of the words
// at twice the size and 91% at three times; of a whole window with a dialog
// over it, three times read the buttons that twice missed.
int wait_scale(int poll);

// One word tesseract read, with its box on the screen; words of one line
// share `line`.
struct OcrWord {
  std::string text;
  Rect box;
  int line = 0;
};
// The words read in `region` of the screenshot (the whole screen when empty).
std::vector<OcrWord> ocr_words(const Screenshot& shot, Rect region = {}, int scale = 3);

// Folds text for comparisons of OCR output: lower case, runs of white space
// made one blank. Numbers read off the screen are taken from this.
std::string fold_text(const std::string& text);
// fold_text without the blanks (OCR splits and joins words), and each group
// of characters OCR takes for one another made one: 5 and s, b and d, 0 and
// o, 1, l, i and |, ',' and '.'. For matching words read off the screen.
std::string fold_confusable(const std::string& text);
// Whether `needle` is read in `text`, both folded by fold_confusable.
bool ocr_contains(const std::string& text, const std::string& needle);

// Polls screenshots until the text read in `region` (at wait_scale) holds
// `needle` (as ocr_contains reads it); keeps the last screenshot as
// <test>/<step>.png. Returns the text.
std::optional<std::string> wait_for_text(const XSession& session, const std::string& needle, Rect region,
                                         const std::string& test, const std::string& step,
                                         std::chrono::milliseconds limit = std::chrono::seconds(60));

// The number of pixels in `region` whose colour is not `background`.
int count_pixels_unlike(const QImage& image, Rect region, unsigned int background_rgb);

}  // namespace testsupport
