// Arcs from the console: an arc keyed in by centre and radius in the
// Arc/Circle/Fillet group of the built program is saved with the drawing and
// found again in the drawing file read back through the store; fillets with
// Automatic Trim keep the long pieces of the lines they round; fillets and
// circles tangent to picked curves, written to DXF and read by ezdxf, lie
// where hand figures put them, or are not made where none can touch.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/e2e/session_recording.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

class ArcSession : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    fs::create_directories(work());
  }
  fs::path work() const { return box_.path() / "work"; }

  testsupport::TempDir box_;
};

TEST_F(ArcSession, AnArcKeyedInByCentreAndRadiusIsSavedWithTheDrawing) {
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = work().string();
  // Open Drawing "arcs", English units; main menu item 11 (key '!'), item 2
  // "Key In Center Coordinates": centre (1, 2, 0), then radius 3 from 0 to
  // 90 degrees; '[' leaves the next centre form, '[' the group; Save/Quit.
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1arcs<\nn\n" + "!2\n1<2<0]\n3<0<90]\n[[\n" + "4y\ny\nn\n";
  const testsupport::RunResult r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Arc/Circle - Key In Center Coord."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  fs::copy_file(work() / "arcs.dwg", dir_.path() / "arcs.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("arcs"), RETRIEVE_LOADED) << retrieve_message();
  std::vector<std::int32_t> arcs;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_ARC) arcs.push_back(id);
  }
  ASSERT_EQ(arcs.size(), 1u);
  eu02(arcs[0]);
  EXPECT_EQ(ENTHDR.subtype, 1);
  // Radians from 0 to a quarter turn, centre, depth, radius.
  const float want[6] = {0, 1.5707964f, 1, 2, 0, 3};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(real_of(arcs[0], k), want[k], 1e-5f) << "word " << k;
}

// A drawing someone sends may hold a display tolerance the modal never
// takes (0 here): its arcs are then drawn, plotted and exported in the
// chords of the start value, not in the billion chords a tolerance of 0
// asks for, which froze the program.
TEST_F(ArcSession, ADrawingWhoseDisplayToleranceIsZeroIsExportedInFewChords) {
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = work().string();
  // A full circle of radius 3 about (1, 2), saved.
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1arcs<\nn\n" + "!2\n1<2<0]\n3<0<360]\n[[\n" + "4y\ny\nn\n";
  testsupport::RunResult r = testsupport::run_zovozi(box_, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // The display tolerance is header word 730 of the file (after its 60-byte
  // entry, most significant byte first), the new drawing's 0.005; it
  // becomes 0.
  std::string bytes = testsupport::read_file(work() / "arcs.dwg");
  const std::size_t at = 60 + 4 * (730 - 1);
  ASSERT_GT(bytes.size(), at + 4);
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word = word << 8 | static_cast<unsigned char>(bytes[at + i]);
  ASSERT_EQ(std::bit_cast<float>(word), 0.005f);
  for (int i = 0; i < 4; ++i) bytes[at + i] = '\0';
  testsupport::write_file(work() / "arcs.dwg", bytes);

  // Open it and write its PDF (Plot/Input/Output, Create PDF File: colour,
  // name "circle", scale 1 at the origin, the screen's weights).
  o.args = {"arcs", "-nodisplay", "-user", "tester"};
  o.input = "7*\n1\n2\ncircle<\n1\n1<0<0<]\n2\n0<0<]\n1\n[\n4y\ny\nn\n";
  o.time_limit = std::chrono::seconds(60);
  r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string pdf = testsupport::read_file(work() / "circle.pdf");
  ASSERT_FALSE(pdf.empty()) << r.out;
  // The start value's chords: a circle of radius 3 at tolerance 0.005 has
  // trunc(2 pi / sqrt(8 x 0.005 / 3)) + 2 = 56 points; far fewer than a
  // megabyte of page.
  EXPECT_LT(pdf.size(), 64u * 1024u);
}

// ---- The automatic-trim fillet ----

// Corners of 4 x 3 rectangles filleted with Automatic Trim from a session
// recording, which puts the picks and the indicated centre where a user
// clicks them. The rectangles are keyed line by line (top, left, bottom,
// right) in Line/Chamfer, Key In Coordinates; each top right corner gets a
// fillet of radius 0.5: the top line and the right line picked at their
// middles, the centre indicated inside the corner.
class FilletSession : public ConsoleSessionFixture {
 protected:
  void SetUp() override {
    ConsoleSessionFixture::SetUp();
    // A first run lays out the work file and writes the preferences; the
    // start-up then offers the session recordings.
    ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "5\n").exit_code, 0);
    session_recording::offer_recordings_at_start(box_.path() / "home");
  }

  // Plays `events` as the recording "fil", then saves and quits.
  testsupport::RunResult play(const session_recording::Events& events) {
    testsupport::write_file(work() / "fil.klg", events.bytes());
    return run("3\nfil\n" + session_keys::SAVE_AND_QUIT);
  }

  // Where a new drawing's view shows the model: two points made at two
  // pixels (Point, Crosshair Position) and read back give the pixel of any
  // point of the work plane.
  struct Screen {
    double x0 = 0, y0 = 0, per_unit = 1;  // the pixel of (0, 0), pixels per unit
    std::pair<int, int> pixel(double x, double y) const {
      return {int(std::lround(x0 + x * per_unit)), int(std::lround(y0 - y * per_unit))};
    }
  };
  Screen measure_screen() {
    session_recording::Events e;
    e.keys("1fil<n91").code_at('C', 300, 100).code_at('C', 500, 400).keys("][");
    const testsupport::RunResult r = play(e);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::vector<float>> points;
    for (const SavedEntity& s : saved_entities("fil"))
      if (s.type == TYPE_POINT) points.push_back(s.reals);
    Screen screen;
    if (points.size() != 2 || points[1][0] == points[0][0]) {
      ADD_FAILURE() << "no points at the two pixels\n" << r.out;
      return screen;
    }
    screen.per_unit = 200.0 / (points[1][0] - points[0][0]);
    screen.x0 = 300 - points[0][0] * screen.per_unit;
    screen.y0 = 100 + points[0][1] * screen.per_unit;
    std::int32_t status = 0;
    close_drawing_file(status);  // the drawing read back; the next run makes it again
    std::filesystem::remove(work() / "fil.dwg");
    return screen;
  }
};

struct KeyedLine {
  float x1, y1, x2, y2;
};

TEST_F(FilletSession, AutomaticTrimKeepsTheLongPieceOfBothLinesWhateverTheirDirectionAndThePickOrder) {
  const Screen screen = measure_screen();
  ASSERT_FALSE(HasFailure());
  // Each rectangle: its lower left corner, whether its top line runs from
  // the corner filleted (right to left) and its right line upwards (else
  // both the other way), and whether the right line is picked first.
  struct Case {
    float x, y;
    bool from_corner;
    bool right_first;
  } cases[] = {
      {0, 0, true, false},  // the top line keyed from (4, 3) to (0, 3), picked first
      {5, 0, true, true},
      {0, 4.5f, false, false},
  };
  session_recording::Events e;
  e.keys("1fil<n02");
  for (const Case& c : cases) {
    const float l = c.x, b = c.y, r = c.x + 4, t = c.y + 3;
    const KeyedLine top = c.from_corner ? KeyedLine{r, t, l, t} : KeyedLine{l, t, r, t};
    const KeyedLine right = c.from_corner ? KeyedLine{r, b, r, t} : KeyedLine{r, t, r, b};
    for (const KeyedLine& s : {top, KeyedLine{l, t, l, b}, KeyedLine{l, b, r, b}, right}) {
      char form[96];
      std::snprintf(form, sizeof form, "%g<%g<%g<%g<]", s.x1, s.y1, s.x2, s.y2);
      e.keys(form);
    }
  }
  // Arc/Circle/Fillet, Fillet, Automatic Trim; then for each corner Single,
  // the two picks, the radius and the centre; done at the next "Fillet
  // Mode"; out of the group.
  e.keys("[[!91");
  for (const Case& c : cases) {
    const auto [tx, ty] = screen.pixel(c.x + 2, c.y + 3);
    const auto [rx, ry] = screen.pixel(c.x + 4, c.y + 1.5);
    const auto [cx, cy] = screen.pixel(c.x + 3.6, c.y + 2.6);
    e.keys("1");
    if (c.right_first) {
      e.code_at('C', rx, ry).code_at('C', tx, ty);
    } else {
      e.code_at('C', tx, ty).code_at('C', rx, ry);
    }
    e.keys("0.5<").code_at('C', cx, cy);
  }
  e.keys("][");
  const testsupport::RunResult run_result = play(e);
  ASSERT_FALSE(run_result.timed_out);
  ASSERT_EQ(run_result.exit_code, 0) << run_result.err;
  ASSERT_NE(run_result.out.find("Drawing Has Been Saved"), std::string::npos) << run_result.out;

  std::vector<KeyedLine> lines;
  std::vector<std::vector<float>> arcs;
  for (const SavedEntity& s : saved_entities("fil")) {
    if (s.type == TYPE_LINE) lines.push_back({s.reals[2], s.reals[3], s.reals[5], s.reals[6]});
    if (s.type == TYPE_ARC) arcs.push_back(s.reals);
  }
  ASSERT_EQ(lines.size(), 4 * std::size(cases)) << run_result.out;
  ASSERT_EQ(arcs.size(), std::size(cases)) << run_result.out;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(k);
    const float l = c.x, b = c.y, r = c.x + 4, t = c.y + 3;
    // By hand: the centre (r - 0.5, t - 0.5) touches the top line at
    // (r - 0.5, t) and the right line at (r, t - 0.5); the corner's end of
    // each moves there, the far end stays, the direction as keyed.
    const KeyedLine top = c.from_corner ? KeyedLine{r - 0.5f, t, l, t} : KeyedLine{l, t, r - 0.5f, t};
    const KeyedLine right = c.from_corner ? KeyedLine{r, b, r, t - 0.5f} : KeyedLine{r, t - 0.5f, r, b};
    const KeyedLine want[4] = {top, {l, t, l, b}, {l, b, r, b}, right};
    for (int n = 0; n < 4; ++n) {
      const KeyedLine& got = lines[4 * k + n];
      EXPECT_NEAR(got.x1, want[n].x1, 1e-4f) << "line " << n;
      EXPECT_NEAR(got.y1, want[n].y1, 1e-4f) << "line " << n;
      EXPECT_NEAR(got.x2, want[n].x2, 1e-4f) << "line " << n;
      EXPECT_NEAR(got.y2, want[n].y2, 1e-4f) << "line " << n;
    }
    // The fillet: a quarter turn from the right line (angle 0) to the top
    // line about that centre.
    const std::vector<float>& a = arcs[k];
    ASSERT_GE(a.size(), 12u);
    EXPECT_NEAR(a[0], 0, 1e-4f);
    EXPECT_NEAR(a[1], 1.5707964f, 1e-4f);
    EXPECT_NEAR(a[2], r - 0.5f, 1e-4f);
    EXPECT_NEAR(a[3], t - 0.5f, 1e-4f);
    EXPECT_NEAR(a[5], 0.5f, 1e-5f);
    // The trim points it keeps are those of Automatic Trim: none given.
    for (int w = 8; w < 12; ++w) EXPECT_EQ(a[static_cast<std::size_t>(w)], 0.0f) << "word " << w;
  }
}

// Back at "Trim 1st?" or "Trim 2nd?" of a Manual Trim fillet or chamfer
// goes back to its picks, as the back key at "Indicate Trim End" does, and
// makes nothing. One 4 x 3 rectangle; its top right corner is filleted
// (radius 0.5) and then chamfered (0.5 at 45 degrees), each twice: the
// first time Back at "Trim 1st?", the second No there and Back at
// "Trim 2nd?"; the back key at the first pick and at the mode menu then
// leave the command.
TEST_F(FilletSession, BackAtATrimQuestionReturnsToThePicksAndMakesNoFilletOrChamfer) {
  const Screen screen = measure_screen();
  ASSERT_FALSE(HasFailure());
  session_recording::Events e;
  e.keys("1fil<n02").keys("4<3<0<3<]0<3<0<0<]0<0<4<0<]4<0<4<3<]").keys("[[");
  // The top line and the right line at their middles, the centre inside the corner.
  const std::pair<int, int> top = screen.pixel(2, 3), right = screen.pixel(4, 1.5), centre = screen.pixel(3.6, 2.6);
  auto corner = [&](const char* size) {
    e.code_at('C', top.first, top.second).code_at('C', right.first, right.second).keys(size);
    e.code_at('C', centre.first, centre.second);
  };
  // Arc/Circle/Fillet, Fillet, Manual Trim.
  e.keys("!92");
  corner("0.5<");
  e.keys("[");
  corner("0.5<");
  e.keys("n[").keys("[[[");
  // Line/Chamfer, Chamfer (item 16), Manual Trim.
  e.keys("0^2");
  corner("0.5<45<]");
  e.keys("[");
  corner("0.5<45<]");
  e.keys("n[").keys("[[[");
  const testsupport::RunResult r = play(e);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const auto count = [&](const std::string& what) { return testsupport::occurrences(r.out, what); };
  // Each command asked its first question twice and its second once.
  EXPECT_EQ(count("Trim 1st?"), 4u) << r.out;
  EXPECT_EQ(count("Trim 2nd?"), 2u) << r.out;
  EXPECT_EQ(count("Indicate Trim End"), 0u) << r.out;
  // The rectangle as keyed, nothing trimmed and nothing added.
  const std::vector<KeyedLine> want = {{4, 3, 0, 3}, {0, 3, 0, 0}, {0, 0, 4, 0}, {4, 0, 4, 3}};
  std::vector<KeyedLine> lines;
  std::size_t others = 0;
  for (const SavedEntity& s : saved_entities("fil")) {
    if (s.type == TYPE_LINE)
      lines.push_back({s.reals[2], s.reals[3], s.reals[5], s.reals[6]});
    else
      ++others;
  }
  EXPECT_EQ(others, 0u) << r.out;
  ASSERT_EQ(lines.size(), want.size()) << r.out;
  for (std::size_t n = 0; n < want.size(); ++n) {
    EXPECT_FLOAT_EQ(lines[n].x1, want[n].x1) << n;
    EXPECT_FLOAT_EQ(lines[n].y1, want[n].y1) << n;
    EXPECT_FLOAT_EQ(lines[n].x2, want[n].x2) << n;
    EXPECT_FLOAT_EQ(lines[n].y2, want[n].y2) << n;
  }
}

// One recording, its drawing written to DXF. A line (4, 0.5)-(9, 0.5) and
// the circle about (7, 3) of radius 1; the triangle (0, 4), (4, 4), (0, 7)
// keyed side by side (bottom, left, hypotenuse); three parallel lines x = 5.5,
// 6 and 7 from y = 5 to 7; the circle about (2.5, 8.2) of radius 0.8 and
// inside it the one about (2.7, 8.2) of radius 0.3.
//  - No Trim fillets of radius 1 between the line and the circle, centre
//    indicated at (8.3, 1.5): picked near the fillet (the circle at its
//    lower right) it is made; the circle picked at its top asks for a fillet
//    around the circle, and radius 0.25 for one across a gap of 1.5: none
//    exists, and each is refused with error 1 (a key dismisses it).
//  - Inscribed In Three Lines: the bottom, the left side, the hypotenuse.
//  - Tangent To Three Curves: the parallel lines (no circle; the curves are
//    asked again), then the triangle's sides.
//  - Tangent To Two Entities of the two nested circles: no line.
TEST_F(FilletSession, TangentArcsAndLinesLieWhereTheyTouchTheirCurvesOrAreNotMade) {
  REQUIRE_EZDXF();
  const Screen screen = measure_screen();
  ASSERT_FALSE(HasFailure());
  session_recording::Events e;
  const auto at = [&](double x, double y) {
    const auto [px, py] = screen.pixel(x, y);
    e.code_at('C', px, py);
  };
  e.keys("1fil<n02").keys("4<0.5<9<0.5<]").keys("0<4<4<4<]0<4<0<7<]4<4<0<7<]");
  e.keys("5.5<5<5.5<7<]6<5<6<7<]7<5<7<7<][[").keys("!2").keys("7<3<]1<0<360]");
  e.keys("2.5<8.2<]0.8<0<360]2.7<8.2<]0.3<0<360][[");
  e.keys("!93");
  struct Fillet {
    double circle_x, circle_y;
    const char* radius;
    double centre_x, centre_y;
    const char* after;  // the key that dismisses the error
  } fillets[] = {{7.7, 2.3, "1<", 8.3, 1.5, ""}, {7, 4, "1<", 8.3, 1.5, "<"}, {7.7, 2.3, "0.25<", 8.3, 0.8, "<"}};
  for (const Fillet& f : fillets) {
    e.keys("1");
    at(8.5, 0.5);
    at(f.circle_x, f.circle_y);
    e.keys(f.radius);
    at(f.centre_x, f.centre_y);
    e.keys(f.after);
  }
  // Done at "Fillet Mode" stays in the group; its form and the next pick of
  // lines are done with, and the pick's message takes a key.
  const double bottom[2] = {2, 4}, left[2] = {0, 5.5}, hypotenuse[2] = {2, 5.5};
  e.keys("]@");
  for (const double* p : {bottom, left, hypotenuse}) at(p[0], p[1]);
  e.keys("]]<$1");
  at(5.5, 6);
  at(6, 6);
  at(7, 6);
  for (const double* p : {bottom, left, hypotenuse}) at(p[0], p[1]);
  e.keys("]<[");
  // Line/Chamfer, Tangent To Two Entities: the small circle inside the
  // other has no common tangent; no line is made and the group is shown.
  e.keys("04");
  at(2.5, 9);
  at(2.7, 8.5);
  e.keys("[");
  testsupport::write_file(work() / "fil.klg", e.bytes());
  // Played; then Plot/Input/Output, DXF Interface, Create A DXF File "out"
  // with header and tables; saved.
  const std::string write_dxf = "7@\n1\n]\nout<\n1\n[\n";
  const testsupport::RunResult r = run("3\nfil\n" + write_dxf + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::occurrences(r.out, "Radius Is Too Small"), 2u) << r.out;

  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "out.dxf").string());
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages) << r.out;
  std::vector<std::vector<double>> arcs, circles;
  std::size_t lines = 0;
  for (const testsupport::DxfEntity& x : c.entities) {
    if (x.type == "ARC") arcs.push_back(x.numbers);
    if (x.type == "CIRCLE") circles.push_back(x.numbers);
    if (x.type == "LINE") ++lines;
  }
  EXPECT_EQ(lines, 7u) << "only the keyed lines";
  // By hand. The fillet's centre is 1 above the line and 2 from the
  // circle's centre: (7 + sqrt(4 - 1.5^2), 1.5); it runs from the circle's
  // touch point, at atan2(0.75, -0.6614) = 131.41 degrees, to the line's,
  // straight below. The triangle's sides 3, 4 and 5 hold the circle of
  // radius (3 + 4 - 5) / 2 = 1 about (1, 5), from the bottom's touch point
  // (270 degrees) to the hypotenuse's, along its normal (3, 4) / 5: 53.13
  // degrees.
  const double fillet[6] = {8.3228757, 1.5, 0, 1, 131.40962, 270};
  const double inscribed[6] = {1, 5, 0, 1, 270, 53.130102};
  ASSERT_EQ(arcs.size(), 2u) << r.out;
  for (const auto& [got, want] : {std::pair{arcs[0], fillet}, std::pair{arcs[1], inscribed}}) {
    ASSERT_GE(got.size(), 6u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-4) << "word " << k;
    for (int k = 4; k < 6; ++k) EXPECT_NEAR(std::remainder(got[k] - want[k], 360.0), 0.0, 1e-3) << "angle " << k;
  }
  // The keyed circles, and the one tangent to the triangle's sides: only
  // one circle touches all three.
  ASSERT_EQ(circles.size(), 4u) << r.out;
  const double want[4][4] = {{7, 3, 0, 1}, {2.5, 8.2, 0, 0.8}, {2.7, 8.2, 0, 0.3}, {1, 5, 0, 1}};
  for (int n = 0; n < 4; ++n)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(circles[n][k], want[n][k], 1e-4) << "circle " << n << " word " << k;
}

// ---- Back at the picks of the point commands ----

class PickBackSession : public FilletSession {};

// The back key at a pick, with the pointer over a line, takes nothing and
// ends the request: the next command's picks are the user's. The line L
// (0, 6)-(9, 6), the circle about (4, 4) of radius sqrt(13) and the line R
// (8.5, 2)-(8.5, 7.5). Point > Entity Endpoint (whose pick takes 2-D
// strings, so that another curve picked brings the selection menu) is left
// by '[' over R; Point > Intersect Two Entities then picks L and the circle
// at its left. Entity Endpoint again: R picked, the selection menu left by
// '['; Intersect Two Entities picks L and the circle at its right; Entity
// Endpoint picks R a third time near its lower end, which a selected R
// would pass over. By hand: the circle meets y = 6 where
// (x - 4)^2 = 13 - 4, at x = 1 and x = 7; R would meet L at (8.5, 6) and
// misses the circle.
TEST_F(PickBackSession, BackAtAnEndpointPickEndsItAndTheNextCommandTakesItsOwnPicks) {
  const Screen screen = measure_screen();
  ASSERT_FALSE(HasFailure());
  session_recording::Events e;
  e.keys("1fil<n02").keys("0<6<9<6<]8.5<2<8.5<7.5<]").keys("[[");
  e.keys("!2").keys("4<4<0]3.6055513<0<360]").keys("[[");
  const double radius = std::sqrt(13.0);
  const std::pair<int, int> r = screen.pixel(8.5, 3), l = screen.pixel(0.5, 6);
  const std::pair<int, int> left = screen.pixel(4 - radius, 4), right = screen.pixel(4 + radius, 4);
  // Each Intersect Two Entities asks for the next pair; '[' leaves it.
  e.keys("98").code_at('[', r.first, r.second);
  e.keys("9").code_at('C', l.first, l.second).code_at('C', left.first, left.second).keys("[");
  e.keys("8").code_at('C', r.first, r.second).keys("[");
  e.keys("9").code_at('C', l.first, l.second).code_at('C', right.first, right.second).keys("[");
  e.keys("8").code_at('C', r.first, r.second).keys("][[");
  const testsupport::RunResult run_result = play(e);
  ASSERT_FALSE(run_result.timed_out);
  ASSERT_EQ(run_result.exit_code, 0) << run_result.err;
  ASSERT_NE(run_result.out.find("Drawing Has Been Saved"), std::string::npos) << run_result.out;
  // The menu came for the picks of R only, not after the back key.
  EXPECT_EQ(testsupport::count_of(run_result.out, "Entity Select Mode"), 2u) << run_result.out;
  std::vector<std::vector<float>> points;
  for (const SavedEntity& s : saved_entities("fil"))
    if (s.type == TYPE_POINT) points.push_back(s.reals);
  const float want[3][2] = {{1, 6}, {7, 6}, {8.5f, 2}};
  ASSERT_EQ(points.size(), std::size(want)) << run_result.out;
  for (std::size_t k = 0; k < std::size(want); ++k) {
    ASSERT_GE(points[k].size(), 2u);
    EXPECT_NEAR(points[k][0], want[k][0], 1e-4f) << "point " << k;
    EXPECT_NEAR(points[k][1], want[k][1], 1e-4f) << "point " << k;
  }
}

}  // namespace
