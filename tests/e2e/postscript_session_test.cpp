// A drawing written to a PostScript file from the console: lines keyed in,
// the page, colour, name, scale and origin answered at the prompts, and the
// file read back; a name that cannot be written and an existing file that
// is not to be overwritten leave the disk as it was; an EPS window picked
// from a session recording, measured by ghostscript.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/e2e/session_recording.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::LEAVE_OUTPUT_MENU;
using session_keys::SAVE_AND_QUIT;
using session_keys::SLICE_WITH_LINES;

// Plot/Input/Output (main menu item 7), Create PostScript File (item 2);
// A Size (Letter); Black And White.
const std::string POSTSCRIPT_LETTER_BLACK = "72\n1\n1\n";

class PostScriptSession : public ConsoleSessionFixture {};

TEST_F(PostScriptSession, FourLinesBecomeFourStrokesOnTheLetterPage) {
  // Name "slice"; scale 0.2 with no offsets; origin keyed at (0, 0).
  const std::string keys =
      SLICE_WITH_LINES + POSTSCRIPT_LETTER_BLACK + "plan<\n.2<0<0<]\n2\n0<0<]\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "plan.pos")) << r.out;
  const std::vector<std::string> l = testsupport::read_lines(work() / "plan.pos");
  ASSERT_GE(l.size(), 20u);
  EXPECT_EQ(l[0], "%!PS-Adobe-2.0");  // a plain page: no EPS claim
  EXPECT_EQ(l[1], "%%Creator:Ostrel Software Inc");
  EXPECT_EQ(l[2], "%%For:Target Application");
  EXPECT_EQ(l[3], "%%Title:slice, sheet 0");
  EXPECT_EQ(l[4].rfind("%%CreationDate:", 0), 0u);
  EXPECT_EQ(l[l.size() - 2], "showpage");
  EXPECT_EQ(l.back(), "%%Trailer");
  EXPECT_TRUE(fs::exists(work() / "slice.dwg"));

  // A point (x, y) lands at 72 (0.2 x + 0.25) points: the paper's quarter-
  // inch offset, no origin shift. Each line is one stroke of its own.
  const std::vector<std::vector<std::string>> strokes = {
      {"18. 18. m", "162. 90. l", "S"},
      {"162. 90. m", "306. 90. l", "S"},
      {"306. 90. m", "306. 18. l", "S"},
      {"306. 18. m", "162. 18. l", "S"},
  };
  for (const auto& s : strokes)
    EXPECT_NE(std::search(l.begin(), l.end(), s.begin(), s.end()), l.end()) << s[0] << " " << s[1];
  const std::regex move("[0-9.]+ [0-9.]+ m");
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string& x) { return std::regex_match(x, move); }), 4);
  // Black and white: no colour lines.
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& x) { return x.ends_with("setrgbcolor"); }), 0);
}

TEST_F(PostScriptSession, RefusedNamesLeaveTheDiskAsItWas) {
  testsupport::write_file(work() / "keep.pos", "mine\n");
  // "keep": exists, not overwritten; "nodir/out": its folder is missing, so
  // the file cannot be made; then back out through colour and paper.
  const std::string keys = SLICE_WITH_LINES + POSTSCRIPT_LETTER_BLACK + "keep<\nn\n" + "nodir/out<\n<\n" + "[\n[\n[\n" +
                           LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("File Exists, Overwrite?"), std::string::npos);
  EXPECT_NE(r.out.find("File Cannot Be Opened"), std::string::npos);
  EXPECT_EQ(testsupport::read_file(work() / "keep.pos"), "mine\n");
  EXPECT_FALSE(fs::exists(work() / "nodir"));
  EXPECT_FALSE(fs::exists(work() / "nodir" / "out.pos"));
  // The drawing was saved after the command ended.
  EXPECT_TRUE(fs::exists(work() / "slice.dwg"));
}

}  // namespace

namespace {

TEST_F(PostScriptSession, AnArcInsideTheWindowIsOneCurveOfTheWriter) {
  // Open Drawing "arcs"; Arc/Circle/Fillet (key '!'), Key In Center
  // Coordinates: centre (5, 5), radius 1 from 0 to 90 degrees. Then the
  // letter page at scale 0.5, origin keyed at (0, 0), name "arc".
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1arcs<\nn\n" + "!2\n5<5<0]\n1<0<90]\n[[\n" +
                           POSTSCRIPT_LETTER_BLACK + "arc<\n.5<0<0<]\n2\n0<0<]\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> l = testsupport::read_lines(work() / "arc.pos");
  // Centre at 72 (0.5 x 5 + 0.25) = 198 points, radius 36: a quarter is one
  // curve whose control points lie at 30 and 60 degrees, 36 / cos 30 out
  // (198 + 36 tan 30 = 218.78, written in truncated tenths).
  const std::vector<std::string> arc = {"234. 198. m", "234. 218.7 218.7 234. 198. 234. C", "S"};
  EXPECT_NE(std::search(l.begin(), l.end(), arc.begin(), arc.end()), l.end());
}

}  // namespace

namespace {

TEST_F(PostScriptSession, AnEpsWindowAroundTheDrawingHoldsItAtTheViewsScale) {
  NEED_TOOL(gs, "gs", "ghostscript");
  // A first run lays out the work file and has the start-up offer the
  // session recordings, which put the two window corners where a user
  // clicks them.
  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
  session_recording::offer_recordings_at_start(box_.path() / "home");
  // New drawing "fil" with the four lines of SLICE_WITH_LINES, Automatic
  // Max-Mins; Create PostScript File, Encapsulated PostScript, Color, "pic";
  // the window's corners picked beyond the drawing on both sides.
  session_recording::Events e;
  e.keys(
       "1fil<n02"
       "0<0<10<5<]"
       "10<5<20<5<]"
       "y"
       "20<5<20<0<]"
       "20<0<10<0<][["
       "81!]["
       "729"
       "2"
       "pic<")
      .code_at('C', 0, 2000)
      .code_at('C', 3000, 0)
      .keys("[");
  testsupport::write_file(work() / "fil.klg", e.bytes());
  const auto r = run("3\nfil\n" + SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> l = testsupport::read_lines(work() / "pic.eps");
  ASSERT_GE(l.size(), 10u) << r.out;
  EXPECT_EQ(l[0], "%!PS-Adobe-2.0 EPSF-1.2");
  // The drawing, 20 by 5 units, at the view's scale of 1: 1440 by 360
  // points of ink (and the width of the 0.24 point line).
  const auto measured =
      testsupport::run_tool(*gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", "pic.eps"}, work());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(measured.err, m,
                                std::regex(R"(%%HiResBoundingBox: ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+))")))
      << measured.err;
  const double ink[4] = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
  EXPECT_NEAR(ink[2] - ink[0], 1440.0, 1.0);
  EXPECT_NEAR(ink[3] - ink[1], 360.0, 1.0);
  // The file's own box holds the ink.
  const auto box =
      std::find_if(l.begin(), l.end(), [](const std::string& x) { return x.rfind("%%BoundingBox:", 0) == 0; });
  ASSERT_NE(box, l.end());
  std::istringstream words(box->substr(14));
  double claimed[4] = {};
  words >> claimed[0] >> claimed[1] >> claimed[2] >> claimed[3];
  EXPECT_LE(claimed[0], ink[0]);
  EXPECT_LE(claimed[1], ink[1]);
  EXPECT_GE(claimed[2] + 1.0, ink[2]);
  EXPECT_GE(claimed[3] + 1.0, ink[3]);
}

}  // namespace
