// Files in and out of the window, and where the window opens, as a user
// meets them: the first window inside the screen with its title bar, and in
// the same place after a session of the common style; an STL file imported
// from File > Import, the drawing fitted to it and the count said on the
// status bar; DXF and CGM exports from File > Export, each said on the status
// bar, their files read by independent readers and made with the user's
// umask. Driven with real X input on a real X server; checked on
// whole-screen screenshots, the window manager's frame and the files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/window_session_steps.h"
#include "tests/support/cgm_decoder.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"
#include "tests/support/window_prompts.h"
#include "tests/support/x_session.h"
#include "tests/support/x_session_gtest.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testsupport::Rect;
using testsupport::Screenshot;
using testsupport::XProgram;
using testsupport::XSession;
using window_steps::settled;

class WindowExchange : public testsupport::XSessionSuite<> {};

// The frame the window manager drew around the main window: its left,
// right, top and bottom widths, or nothing while it has none.
std::optional<std::array<int, 4>> frame_extents(const XSession& session, const XProgram& program) {
  const auto said = session.run_tool({"xprop", "-id", std::to_string(program.window()), "_NET_FRAME_EXTENTS"});
  if (!said) return std::nullopt;
  const std::size_t at = said->find('=');
  if (at == std::string::npos) return std::nullopt;
  std::string numbers = said->substr(at + 1);
  for (char& c : numbers)
    if (c == ',') c = ' ';
  std::istringstream in(numbers);
  std::array<int, 4> e{};
  if (!(in >> e[0] >> e[1] >> e[2] >> e[3])) return std::nullopt;
  return e;
}

// The whole window, frame and title bar with it, once the window manager
// has framed it.
struct FramedWindow {
  Rect client;
  Rect outer;
  int title = 0;  // the frame's height above the client
};
// `wanted`, when given, is the place the program is expected to reach: it
// is waited for (a loaded machine can hold the program's move well past the
// frame's first drawing), and the place at the end of the wait is returned.
std::optional<FramedWindow> framed_window(const XSession& session, XProgram& program,
                                          const std::function<bool(const FramedWindow&)>& wanted = {}) {
  std::optional<std::array<int, 4>> e;
  if (!testsupport::wait_until(
          [&] {
            e = frame_extents(session, program);
            return e && (*e)[2] > 0;
          },
          60s, 200ms))
    return std::nullopt;
  const auto now = [&] {
    FramedWindow w;
    w.client = program.geometry();
    w.title = (*e)[2];
    w.outer = {w.client.x - (*e)[0], w.client.y - (*e)[2], w.client.width + (*e)[0] + (*e)[1],
               w.client.height + (*e)[2] + (*e)[3]};
    return w;
  };
  FramedWindow last = now();
  if (wanted) {
    testsupport::wait_until(
        [&] {
          last = now();
          return wanted(last);
        },
        60s, 200ms);
    return last;
  }
  // The program may still move its window once it knows the frame: the
  // place it keeps for a while counts.
  testsupport::wait_until(
      [&] {
        const FramedWindow w = now();
        const bool same = w.outer.x == last.outer.x && w.outer.y == last.outer.y;
        last = w;
        return same;
      },
      10s, 400ms);
  return last;
}

bool inside_screen(const XSession& session, const Rect& r) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= session.screen_width() && r.y + r.height <= session.screen_height();
}

std::string describe(const Rect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// A program of `style` whose settings live in `config` (kept from one run
// to the next, as a user's are).
testsupport::XProgramOptions style_options(const std::string& style, const fs::path& config) {
  testsupport::XProgramOptions o;
  o.args = {style};
  o.env = {{"XDG_CONFIG_HOME", config.string()}};
  return o;
}

// The program asked to stop as the system asks at log-out; it saves its
// window's placement on the way out.
void stop(XProgram& program) {
  ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
  ASSERT_TRUE(program.wait_exit(60s).has_value()) << program.output();
}

TEST_F(WindowExchange, TheFirstWindowOpensInsideTheScreenWithItsTitleBarAndReopensWhereItWas) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowExchangePlacement";
  testsupport::TempDir config;

  // The first run ever, in the dialog style: the whole frame on the screen.
  FramedWindow first;
  {
    XProgram program(*session_, style_options("-windows", config.path()));
    ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(program));
    const std::optional<FramedWindow> w =
        framed_window(*session_, program, [&](const FramedWindow& f) { return inside_screen(*session_, f.outer); });
    session_->screenshot(test, "01-first-window");
    ASSERT_TRUE(w.has_value()) << "the window manager gave the window no frame";
    first = *w;
    EXPECT_TRUE(inside_screen(*session_, first.outer)) << "frame " << describe(first.outer);
    EXPECT_GE(first.outer.y, 0) << "the title bar is off the screen: frame " << describe(first.outer);
    ASSERT_NO_FATAL_FAILURE(stop(program));
  }

  // The common style next, twice: each run opens where the last one was,
  // its frame corner and its size as they were.
  Rect last = first.outer;
  for (const char* step : {"02-common-window", "03-common-again"}) {
    XProgram program(*session_, style_options("-common", config.path()));
    ASSERT_NO_FATAL_FAILURE(window_steps::wait_until_up(program));
    const std::optional<FramedWindow> w = framed_window(
        *session_, program, [&](const FramedWindow& f) { return f.outer.x == last.x && f.outer.y == last.y; });
    session_->screenshot(test, step);
    ASSERT_TRUE(w.has_value()) << step;
    EXPECT_TRUE(inside_screen(*session_, w->outer)) << step << ": frame " << describe(w->outer);
    EXPECT_EQ(w->outer.x, last.x) << step << ": frame " << describe(w->outer) << ", before " << describe(last);
    EXPECT_EQ(w->outer.y, last.y) << step << ": frame " << describe(w->outer) << ", before " << describe(last);
    EXPECT_EQ(w->client.width, first.client.width) << step;
    EXPECT_EQ(w->client.height, first.client.height) << step;
    last = w->outer;
    ASSERT_NO_FATAL_FAILURE(stop(program));
  }
}

// One facet far from the origin: seen only once the view is fitted to it.
constexpr const char* FAR_FACET =
    "solid far\n"
    "  facet normal 0 0 1\n"
    "    outer loop\n"
    "      vertex 500 500 0\n"
    "      vertex 540 500 0\n"
    "      vertex 500 530 0\n"
    "    endloop\n"
    "  endfacet\n"
    "endsolid far\n";

mode_t file_mode(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// File > Import or Export (`item_key` picks the item in the open File
// menu; "&ID" shares the I of "&Import...", so Return takes the one marked):
// the chooser titled `title`, where `name` is typed.
void choose_in_file_menu(const XSession& session, XProgram& program, const std::string& item_key,
                         const std::string& title, const std::string& name, const std::string& test,
                         const std::string& step) {
  ASSERT_TRUE(session.key("alt+f"));
  ASSERT_TRUE(testsupport::wait_until([&] { return program.visible_windows().size() >= 2; }, 60s));
  session.screenshot(test, step + "-menu");
  ASSERT_TRUE(session.key(item_key));
  const unsigned long box = testsupport::wait_for_box_titled(program, title, 60s);
  if (box == 0) session.screenshot(test, step + "-no-chooser");
  ASSERT_NE(box, 0u) << step;
  session.screenshot(test, step);
  ASSERT_TRUE(session.type(name));
  ASSERT_TRUE(session.key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, title));
}

TEST_F(WindowExchange, AnStlImportIsFittedAndCountedAndDxfAndCgmExportsSayTheirFilesWereWritten) {
  ZOVOZI_REQUIRE_X_SESSION(*session_);
  const std::string test = "WindowExchangeFiles";
  // The user's umask: the files exported follow it.
  const mode_t kept_mask = ::umask(027);
  XProgram program(*session_, window_steps::dialog_style_options());
  ::umask(kept_mask);
  testsupport::write_file(program.sandbox() / "far.stl", FAR_FACET);
  window_steps::DialogStyleWindow at;
  ASSERT_NO_FATAL_FAILURE(window_steps::start_with_new_drawing(*session_, program, "", test, at));
  const auto when = window_steps::status_waiter(*session_, at.status, test);
  const Rect area = testsupport::graphics_area(session_->screenshot(), at.window);
  const Screenshot empty = settled(*session_, area, test, "06-empty");

  // File > Import: STL is among the kinds; the facet is read, the view
  // fitted to it and the count said.
  ASSERT_NO_FATAL_FAILURE(
      choose_in_file_menu(*session_, program, "i Return", "Import File", "far.stl", test, "07-import"));
  when("STL File Read: 1 Entity Created", "08-imported");
  const Screenshot imported = settled(*session_, area, test, "09-fitted");
  const window_steps::Changes drawn = window_steps::changes(empty, imported, area);
  // Fitted: the facet spans much of the area (at the first zoom it would
  // lie far off the screen).
  EXPECT_GT(drawn.right - drawn.left, area.width / 4) << imported.file;
  EXPECT_GT(drawn.bottom - drawn.top, area.height / 4) << imported.file;
  program.activate(program.window());

  // File > Export as DXF: its dialog, OK, and the word that it was written.
  ASSERT_NO_FATAL_FAILURE(choose_in_file_menu(*session_, program, "e", "Export File", "out.dxf", test, "10-export"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "DXF Output"), 0u);
  session_->screenshot(test, "11-dxf-dialog");
  ASSERT_TRUE(session_->key("Return"));
  // A facet has no DXF form: the box says so first, and OK goes on.
  ASSERT_NE(testsupport::wait_for_box_titled(program, "CAD Vek"), 0u);
  session_->screenshot(test, "12-dxf-not-written");
  ASSERT_TRUE(session_->key("Return"));
  ASSERT_TRUE(testsupport::wait_for_box_gone(program, "CAD Vek"));
  when("DXF File Written", "12-dxf-written");
  const fs::path dxf = program.sandbox() / "out.dxf";
  ASSERT_TRUE(fs::exists(dxf));
  EXPECT_EQ(file_mode(dxf), 0640u);
  if (testsupport::ezdxf_python()) {
    const testsupport::DxfCheck check = testsupport::check_dxf_with_ezdxf(dxf.string());
    EXPECT_TRUE(check.read);
    EXPECT_EQ(check.audit_errors, 0);
  } else {
    EXPECT_FALSE(testsupport::on_ci()) << "python3-ezdxf is missing";
  }
  program.activate(program.window());

  // File > Export as CGM: its dialog (clear text, the lower left corner),
  // OK, and the word; the file follows the umask as the DXF file does.
  ASSERT_NO_FATAL_FAILURE(choose_in_file_menu(*session_, program, "e", "Export File", "out.cgm", test, "13-export"));
  ASSERT_NE(testsupport::wait_for_box_titled(program, "CGM Output"), 0u);
  session_->screenshot(test, "14-cgm-dialog");
  ASSERT_TRUE(session_->key("Return"));
  when("CGM File Written", "15-cgm-written");
  const fs::path cgm = program.sandbox() / "out.cgm";
  ASSERT_TRUE(fs::exists(cgm));
  EXPECT_EQ(file_mode(cgm), 0640u);
  const testsupport::CgmPictureData picture = testsupport::decode_cgm(3, testsupport::read_file(cgm));
  EXPECT_EQ(picture.error, "");
  EXPECT_FALSE(picture.lines.empty());
}

}  // namespace
