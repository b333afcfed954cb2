// "Output CL-File" from the console: a drawing with a hand-built milling
// path opened by the program, the NC menu's item answered as a user would,
// and the CL file it writes read back line by line; and profiles of keyed
// contours in new drawings, their CL files read as a post-processor reads
// them and every cutter point measured against the contour by hand-worked
// geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"
#include "nc/tool_path_store.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/nc/apt_lines.h"
#include "tests/nc/cl_moves.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

class ClFileSession : public ConsoleSessionFixture {
 protected:
  struct Written {
    testsupport::RunResult run;
    cl_moves::File file;
  };
  // A new drawing `name` made with `made` (the metric question's answer,
  // then from the main menu to the NC page's path) whose path nearest the
  // cursor Output CL-File writes to name.clp, unmoved and unscaled, with
  // the circular interpolation `option`; then back to the main menu, save
  // and quit. The file as a post-processor reads it.
  Written write_cl_file(const std::string& name, const std::string& made, const std::string& option = "1") {
    const std::string cl = "9\n" + name + "<\nPART<\n0<0<0<<\n1<\n" + option + "\nC\nn\nn\n";
    Written w{run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + name + "<\n" + made + cl + "[\n[\n" +
                  session_keys::SAVE_AND_QUIT),
              {}};
    EXPECT_FALSE(w.run.timed_out);
    EXPECT_EQ(w.run.exit_code, 0) << w.run.err;
    w.file = cl_moves::read(testsupport::read_lines(work() / (name + ".clp")));
    EXPECT_TRUE(w.file.faults.empty()) << w.file.faults.front() << "\n" << w.run.out;
    return w;
  }

  // The drawing "shop": a tool and a profile path of one record block:
  // TOOLNO/1, COOLNT/ON, SPINDL/1200,CLW, FEDRAT/10, FROM (0, 0, 1) and a
  // GOTO of three points, then FINI.
  void make_shop() {
    Tool t;
    t.number = 1;
    t.use = 9;
    t.values[0] = 0.25f;
    t.values[2] = 4.0f;
    const std::int32_t tool = store_tool(t);
    PathRecordBlock b;
    b.point_kind = POINTS_XYZ;
    b.records = {5,    2000, 1025, 2,  8, 5,    2000, 1030, 1, 71, 7,    2000, 1031, 2, 9, 1,     60, 5,
                 2000, 1009, 2,    10, 5, 5000, 3,    1,    1, 5,  5000, 5,    3,    4, 3, 14000, 0};
    b.points = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::int32_t block = store_path_record_block(b);
    ToolPath p;
    p.type = TYPE_TOOL_PATH;
    p.subtype = PATH_PROFILE;
    p.ints = {tool, VIEWST.model_view, 1, 1, 1200, 0, 0, 1, 2, 1, block};
    p.reals = {0, 0, 0, 100, 10, 0, 0, 1, 1200, 10};
    const std::int32_t path = store_tool_path(p);
    set_path_block_flags(path);
    save_as("SHOP");
    fs::copy_file(path_of("SHOP"), work() / "shop.dwg", fs::copy_options::overwrite_existing);
  }
};

TEST_F(ClFileSession, TheFileHoldsThePathsStatementsScaledAndMovedThenTheJobStatements) {
  CMDSTA.dim_decimals = 3;  // the drawing's decimal places
  make_shop();
  // Additional Applications ('*'), N/C Machining (6), its start point's
  // three questions answered no, Output CL-File (9):
  // the name "abc", the part name, the translation (1, 0, 0), the scale 2,
  // no circular interpolation; the path picked at the cursor; a STOP and no
  // other path. Then back to the main menu, save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                           "*6\nn\nn\nn\n9\nabc<\nPART ONE<\n1<0<0<<\n2<\n1\nC\ny\nn\n" + "[\n[\n" +
                           session_keys::SAVE_AND_QUIT;
  const auto r = run(keys, {"shop"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* prompt : {"CL-File", "Key in File Name", " Enter Part Name", "Stop Wanted?", "Another Path?"})
    EXPECT_NE(r.out.find(prompt), std::string::npos) << prompt << "\n" << r.out;

  // Read back as a post-processor reads the file: the part name from column
  // 1, every other statement from column 7, its word, "/" and the items.
  const std::vector<std::string> lines = testsupport::read_lines(work() / "abc.clp");
  ASSERT_EQ(lines.size(), 14u) << r.out;
  EXPECT_EQ(lines[0], "PART ONE" + std::string(58, ' '));
  struct Statement {
    std::string word;
    std::vector<std::string> items;
  };
  // (0, 0, 1), (1, 0, 0), (1, 1, 0), (0, 1, 0) times 2, plus (1, 0, 0).
  // Numbers have the drawing's three decimals, but never fewer than four.
  const Statement expected[] = {{"TOOLNO", {"1.0000"}},
                                {"COOLNT", {"ON"}},
                                {"SPINDL", {"1200.0000", "CLW"}},
                                {"FEDRAT", {"10.0000"}},
                                {"FROM", {"1.0000", "0.0000", "2.0000"}},
                                {"GOTO", {"3.0000", "0.0000", "0.0000"}},
                                {"GOTO", {"3.0000", "2.0000", "0.0000"}},
                                {"GOTO", {"1.0000", "2.0000", "0.0000"}},
                                {"STOP", {}},
                                {"COOLNT", {"OFF"}},
                                {"SPINDL", {"OFF"}},
                                {"REWIND", {"1.0000"}},
                                {"FINI", {}}};
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(lines[k + 1]);
    const AptLine line = read_apt_line(lines[k + 1]);
    EXPECT_EQ(line.indent, 6u);
    EXPECT_EQ(line.word, expected[k].word);
    EXPECT_EQ(line.slash, !expected[k].items.empty());
    EXPECT_EQ(line.items, expected[k].items);
  }
}

// ---- Profiles of keyed contours ----------------------------------------------------------

// A contour element: the line from (x0, y0) to (x1, y1), or the arc about
// (x0, y0) of radius r from a0 to a1 degrees, anticlockwise.
struct Element {
  bool arc;
  double x0, y0, x1, y1;
  double r = 0, a0 = 0, a1 = 0;
};
Element line(double x0, double y0, double x1, double y1) { return {false, x0, y0, x1, y1}; }
Element arc(double cx, double cy, double r, double a0, double a1) { return {true, cx, cy, 0, 0, r, a0, a1}; }

constexpr double PI = 3.14159265358979323846;

double point_distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// The distance from (x, y) to the element itself.
double distance_to(const Element& e, double x, double y) {
  if (!e.arc) {
    const double dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    const double u = std::clamp(((x - e.x0) * dx + (y - e.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return point_distance(x, y, e.x0 + u * dx, e.y0 + u * dy);
  }
  double a = std::atan2(y - e.y0, x - e.x0) * 180 / PI;
  while (a < e.a0) a += 360;
  while (a >= e.a0 + 360) a -= 360;
  if (a <= e.a1) return std::fabs(point_distance(x, y, e.x0, e.y0) - e.r);
  const auto end = [&](double deg) {
    return point_distance(x, y, e.x0 + e.r * std::cos(deg * PI / 180), e.y0 + e.r * std::sin(deg * PI / 180));
  };
  return std::min(end(e.a0), end(e.a1));
}

// The distance from (x, y) to the element's carrier: its whole line, or
// its whole circle.
double carrier_distance(const Element& e, double x, double y) {
  if (e.arc) return std::fabs(point_distance(x, y, e.x0, e.y0) - e.r);
  const double dx = e.x1 - e.x0, dy = e.y1 - e.y0;
  return std::fabs(dx * (y - e.y0) - dy * (x - e.x0)) / std::hypot(dx, dy);
}

double contour_distance(const std::vector<Element>& contour, double x, double y) {
  double d = HUGE_VAL;
  for (const Element& e : contour) d = std::min(d, distance_to(e, x, y));
  return d;
}

// The new drawing's finish tolerances, inside and outside: the chained
// contour follows a curve within them, while it follows a line exactly.
constexpr double FINISH_TOLERANCE = 0.001;
// How far a cutter point may lie off the tool radius from an element: a
// line's to the last decimal written and the reading; an arc's also by the
// tolerance band the chain keeps to the curve, and by what joining the
// offset chords at a corner adds to it, the radius times the band over the
// arc's radius.
double allowed_off(const Element& e, double radius) {
  constexpr double EXACT = 1e-4;
  return e.arc ? FINISH_TOLERANCE + radius * 2 * FINISH_TOLERANCE / e.r + EXACT : EXACT;
}

// A side pass of a profile: its cutting moves at its feed, every cutter
// point at its offset from the contour.
struct PassAt {
  double feed;
  double offset;
};

struct ProfileCase {
  const char* name;
  std::string geometry;  // from the main menu back to it
  std::string pick;  // the selection of the contour
  std::vector<Element> contour;
  std::string tool;  // the tool forms
  std::string analysis;  // the option chosen
  float flat_radius = 0;  // of the tool made
  // The thickness and the depth and side rough pass forms; with side
  // passes also the answer to "Reverse Finish?".
  std::string stock = "]\n]\n]\n";
  std::string reverse_finish = "";
  // The tool's radius at the new drawing's finish feed, 10.
  std::vector<PassAt> passes = {{10.0, 0.25}};
};

// The profile of each contour, keyed in a new drawing with its defaults and
// machined outside with a tool of diameter 0.5 (radius 0.25) at one of the
// analysis levels: the console's cursor, at (0, 9.3394), picks the contour
// piece nearest it and indicates the tool side, outside. Every cutting move
// of the CL file is measured: each cutter point lies at the tool radius from
// an element's carrier (at a sharp outside corner from both lines, as the
// offset lines meet there) and nowhere nearer the contour; the moves between
// the points never come nearer; the path goes round the whole contour and
// closes. A finish stock and a side rough pass hold each pass further off:
// by the thickness, and the rough pass by its side step too.
TEST_F(ClFileSession, EveryCutterPointOfAProfileLiesAtTheToolRadiusFromTheContour) {
  const std::string single = "1\nC\n]\n]\n";
  // Chain, its first piece at the cursor, the direction there, "Selection
  // OK?" yes, done.
  const std::string chain = "2\nC\nC\ny\n]\n";
  const std::string ball = "0.5<\n]\n]\n";  // diameter 0.5, done, the gage offered
  // A flat end mill: diameter 0.5, flat 0.5, corner radius 0 (the form
  // shown again after each answer goes on at the next field), done.
  const std::string flat = "0.5<0.5<0<\n]\n]\n";
  // The circle about (2.5, 7) of radius 2, from 180 degrees round: its
  // first chord runs down from (0.5, 7), so that the cursor lies outside.
  const std::string circle = "!2\n2.5<7<0]\n2<180<540]\n[[\n";
  // The rectangle (1, 4)-(5, 7) with its corner at (5, 7) rounded by 1.
  const std::string rounded = "02\n1<4<5<4<]\n5<4<5<6<]\n[[\n!2\n4<6<0]\n1<0<90]\n[[\n02\n4<7<1<7<]\n1<7<1<4<]\n[[\n";
  const std::vector<Element> rounded_contour = {line(1, 4, 5, 4), line(5, 4, 5, 6), arc(4, 6, 1, 0, 90),
                                                line(4, 7, 1, 7), line(1, 7, 1, 4)};
  // The L (1, 2), (6, 2), (6, 4), (3, 4), (3, 8), (1, 8): its corner at
  // (3, 4) turns inwards.
  const std::string ell = "02\n1<2<6<2<]\n6<2<6<4<]\n6<4<3<4<]\n3<4<3<8<]\n3<8<1<8<]\n1<8<1<2<]\n[[\n";
  const std::vector<Element> ell_contour = {line(1, 2, 6, 2), line(6, 2, 6, 4), line(6, 4, 3, 4),
                                            line(3, 4, 3, 8), line(3, 8, 1, 8), line(1, 8, 1, 2)};
  // The rectangle (1, 4)-(5, 7).
  const std::string rectangle = "02\n1<4<5<4<]\n5<4<5<7<]\n5<7<1<7<]\n1<7<1<4<]\n[[\n";
  const std::vector<Element> rectangle_contour = {line(1, 4, 5, 4), line(5, 4, 5, 7), line(5, 7, 1, 7),
                                                  line(1, 7, 1, 4)};
  // A thickness of 0.02 left for the finish, no depth rough pass, one side
  // rough pass 0.1 further off (each a form of one field, which its value
  // ends); the finish not reversed. The rough pass
  // runs at the new drawing's rough feed, 40, at 0.25 + 0.02 + 0.1, the
  // finish at 0.25 + 0.02 (its side step is 0).
  const std::string stock = "0.02<\n]\n1<\n0.1<\n";
  const ProfileCase cases[] = {
      {"circle", circle, single, {arc(2.5, 7, 2, 0, 360)}, ball, "1"},
      {"rounded", rounded, chain, rounded_contour, ball, "2"},
      {"ell", ell, chain, ell_contour, ball, "3"},
      {"flatmill", rounded, chain, rounded_contour, flat, "1", 0.25f},
      {"stock", rectangle, chain, rectangle_contour, ball, "1", 0, stock, "n\n", {{40.0, 0.37}, {10.0, 0.27}}},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Profile (3) after the start point's questions: the tool, the stock
    // and rough passes, the analysis level, the contour, plunge and
    // straight retract, the tool side at the cursor, closed, Zt as offered.
    // Then Output CL-File of the path at the cursor, no circular
    // interpolation.
    const std::string profile = "*6\nn\nn\nn\n3\nn\nn\nn\n" + c.tool + c.stock + c.analysis + "\n" + c.pick +
                                "1\n1\nC\n" + c.reverse_finish + "y\n]\n";
    const std::string cl = "9\n" + std::string(c.name) + "<\nPART<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
    const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + c.name + "<\nn\n" + c.geometry + profile + cl +
                       "[\n[\n" + session_keys::SAVE_AND_QUIT);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.find("Not Machined"), std::string::npos) << r.out;

    // The tool made: radius 0.25, the flat radius asked for.
    std::size_t tools = 0;
    for (const SavedEntity& e : saved_entities(c.name))
      if (e.type == TYPE_TOOL) {
        ++tools;
        ASSERT_GE(e.reals.size(), 3u);
        EXPECT_FLOAT_EQ(e.reals[0], 0.25f);
        EXPECT_FLOAT_EQ(e.reals[1], c.flat_radius);
      }
    EXPECT_EQ(tools, 1u);

    const cl_moves::File file = cl_moves::read(testsupport::read_lines(work() / (std::string(c.name) + ".clp")));
    EXPECT_TRUE(file.faults.empty()) << file.faults.front();
    bool curved = false;
    for (const Element& e : c.contour) curved = curved || e.arc;
    for (const PassAt& pass : c.passes) {
      SCOPED_TRACE(testing::Message() << "feed " << pass.feed);
      // The pass's cutting moves.
      const std::vector<cl_moves::Move> cuts = cl_moves::moves_at_feed(file, pass.feed);
      ASSERT_GE(cuts.size(), 5u) << r.out;
      const double offset = pass.offset;
      // Nearer than the offset only by what the chord of a curve may dip
      // inside it: the tolerance, and at the curve's end, whose last chord
      // is taken to the end point as it comes, by up to that again.
      const double nearest_allowed = offset - (curved ? 2 * FINISH_TOLERANCE : 0.0) - 1e-4;
      std::vector<bool> reached(c.contour.size(), false);
      for (const cl_moves::Move& m : cuts) {
        SCOPED_TRACE(testing::Message() << m.x << ", " << m.y);
        EXPECT_NEAR(m.z, 0.0, 1e-9);
        bool at_offset = false;
        for (std::size_t k = 0; k < c.contour.size(); ++k) {
          const Element& e = c.contour[k];
          const double off = allowed_off(e, offset);
          if (std::fabs(carrier_distance(e, m.x, m.y) - offset) <= off &&
              distance_to(e, m.x, m.y) <= offset * std::sqrt(2.0) + off)
            at_offset = reached[k] = true;
        }
        EXPECT_TRUE(at_offset);
        EXPECT_GE(contour_distance(c.contour, m.x, m.y), nearest_allowed);
      }
      // Between the points: no move comes nearer the contour than a point may.
      for (std::size_t k = 1; k < cuts.size(); ++k)
        for (int step = 1; step < 20; ++step) {
          const double t = step / 20.0;
          const double x = cuts[k - 1].x + t * (cuts[k].x - cuts[k - 1].x);
          const double y = cuts[k - 1].y + t * (cuts[k].y - cuts[k - 1].y);
          EXPECT_GE(contour_distance(c.contour, x, y), nearest_allowed) << "move " << k << " at " << x << ", " << y;
        }
      for (std::size_t k = 0; k < reached.size(); ++k) EXPECT_TRUE(reached[k]) << "element " << k;
      EXPECT_NEAR(cuts.front().x, cuts.back().x, 1e-9);
      EXPECT_NEAR(cuts.front().y, cuts.back().y, 1e-9);
    }
  }
}

// A pocket 4 by 3, (-2, 7.34)-(2, 10.34), one rectangle (Other Curves,
// Polygons, Rectangle) about the console's cursor, with rescaling off so
// that the window stays where it is; a tool of diameter 0.5 and a constant
// step-over. 0.8, above the diameter, is refused with a message and asked
// again (it would leave a band of stock between the rings); 0.4 is taken.
// The CL file's cutting moves are laid over a grid of the pocket: every
// cell the tool can reach (within its radius of a place where the whole
// tool fits) is swept by the tool along some cutting move.
TEST_F(ClFileSession, APocketStepOverAtTheDiameterIsRefusedAndOneBelowItLeavesNoStock) {
  const std::string rectangle = "81%\n2\n[\n[\n@52\nn\n2\n-2<7.34<2<10.34<]\n]\n[[\n";
  // Pocket (4): tool, no stock or rough passes, simple analysis, the
  // rectangle at the cursor, plunge and straight retract, the tool side at
  // the cursor (inside), "Constant Step-Over?" yes: 0.8 (the notice takes
  // a key), then 0.4; Zt as offered.
  const std::string pocket =
      "*6\nn\nn\nn\n4\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n1\nC\n]\n]\n1\n1\nC\ny\n0.8<\nx\n0.4<\n]\n";
  const std::string cl = "9\npocket<\nPART<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1pocket<\nn\n" + rectangle + pocket + cl + "[\n[\n" +
                     session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t refused = r.out.find("Step-Over Must Be Smaller");
  ASSERT_NE(refused, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Offset", refused), std::string::npos) << "asked again";

  const cl_moves::File file = cl_moves::read(testsupport::read_lines(work() / "pocket.clp"));
  EXPECT_TRUE(file.faults.empty()) << file.faults.front();
  const std::vector<cl_moves::Move> cuts = cl_moves::moves_at_feed(file, 10.0);
  ASSERT_GE(cuts.size(), 10u) << r.out;
  constexpr double RADIUS = 0.25, X0 = -2, Y0 = 7.34, X1 = 2, Y1 = 10.34;
  const auto swept = [&](double x, double y) {
    for (std::size_t k = 1; k < cuts.size(); ++k) {
      const double ax = cuts[k - 1].x, ay = cuts[k - 1].y, dx = cuts[k].x - ax, dy = cuts[k].y - ay;
      const double len2 = dx * dx + dy * dy;
      const double u = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
      if (std::hypot(x - ax - u * dx, y - ay - u * dy) <= RADIUS + 1e-4) return true;
    }
    return false;
  };
  // The tool fits where its centre keeps the radius from every side: it
  // reaches all but the corners beyond the radius of (x0 + r, y0 + r) and so on.
  const auto reachable = [&](double x, double y) {
    const double cx = std::clamp(x, X0 + RADIUS, X1 - RADIUS), cy = std::clamp(y, Y0 + RADIUS, Y1 - RADIUS);
    return std::hypot(x - cx, y - cy) <= RADIUS;
  };
  std::size_t cells = 0, uncut = 0;
  for (double x = X0 + 0.005; x < X1; x += 0.01)
    for (double y = Y0 + 0.005; y < Y1; y += 0.01) {
      if (!reachable(x, y)) continue;
      ++cells;
      if (!swept(x, y)) ++uncut;
    }
  EXPECT_GT(cells, 100000u);
  EXPECT_EQ(uncut, 0u);
  // And no cutting move leaves the pocket's inside by the radius.
  for (const cl_moves::Move& m : cuts) {
    EXPECT_GE(m.x, X0 + RADIUS - 1e-4);
    EXPECT_LE(m.x, X1 - RADIUS + 1e-4);
    EXPECT_GE(m.y, Y0 + RADIUS - 1e-4);
    EXPECT_LE(m.y, Y1 - RADIUS + 1e-4);
  }
}

// Circular interpolation of a circle's profile (Output CL-File,
// "Type 2000(Lines,Arcs,Arcslp)"): the circle about (2.5, 7) of radius 1,
// chained to finish tolerances of 0.0002 (N/C Modals, Tolerances), so that
// the path's points lie close together; they become ARCSLP statements,
// each read as the arc from where the tool stands to the GOTO after it,
// about the circle's centre at the radius 1.25.
TEST_F(ClFileSession, CircularInterpolationWritesTheProfileOfACircleAsArcs) {
  const std::string circle = "!2\n2.5<7<0]\n1<180<540]\n[[\n";
  const std::string tolerances = "1\n8\n0.005<0.005<0.0002<0.0002<]\n]\n";
  const std::string profile = "3\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n1\nC\n]\n]\n1\n1\nC\ny\n]\n";
  const Written w = write_cl_file("arcs", "n\n" + circle + "*6\nn\nn\nn\n" + tolerances + profile, "2");
  const testsupport::RunResult& r = w.run;
  const cl_moves::File& file = w.file;
  std::size_t arcs = 0;
  double swept = 0;
  for (std::size_t k = 1; k < file.moves.size(); ++k) {
    const cl_moves::Move& to = file.moves[k];
    if (!to.arc) continue;
    ++arcs;
    const cl_moves::Move& from = file.moves[k - 1];
    const cl_moves::Arc& a = *to.arc;
    SCOPED_TRACE(testing::Message() << "arc " << arcs << " from " << a.start << " to " << a.end);
    EXPECT_NEAR(a.radius, 1.25, 0.002);
    // The centre seen from both ends of the arc.
    const double s = a.start * PI / 180, e = a.end * PI / 180;
    EXPECT_NEAR(from.x - a.radius * std::cos(s), 2.5, 0.002);
    EXPECT_NEAR(from.y - a.radius * std::sin(s), 7.0, 0.002);
    EXPECT_NEAR(to.x - a.radius * std::cos(e), 2.5, 0.002);
    EXPECT_NEAR(to.y - a.radius * std::sin(e), 7.0, 0.002);
    double turn = a.clockwise ? a.start - a.end : a.end - a.start;
    while (turn < 0) turn += 360;
    // An arc back to where it starts is the whole circle.
    if (turn < 1e-6 && std::hypot(to.x - from.x, to.y - from.y) < 1e-4) turn = 360;
    swept += turn;
  }
  EXPECT_GE(arcs, 1u) << r.out;
  // Arcs and the few straight moves between them go round once.
  EXPECT_GT(swept, 300.0);
  EXPECT_LE(swept, 360.5);
}

// A whole circle in the front view, written with either form of circular
// interpolation: the circle about (2.5, 7) of radius 1 keyed in the front
// view (Change View(s) Displayed, Single, view 2, set to work view),
// chained to finish tolerances of 0.0002, its profile outside at the level
// -0.5. By hand, in front-view coordinates: the tool's circle about
// (2.5, 7) of radius 1.25 at z -0.5, about the view's own z axis, once
// round from the cutter's first point back to it. As ARCSLP statements
// every arc runs from the move before it to the GOTO after it and none
// starts and ends at one angle, which reads as no arc at all; as a SURFACE
// circle the GOTOs after it go round it on the circle.
TEST_F(ClFileSession, AWholeCircleInTheFrontViewIsWrittenRoundItsCircle) {
  const std::string made = "n\n8312<\n22[\n!2\n2.5<7<0]\n1<180<540]\n[[\n*6\nn\nn\nn\n" +
                           std::string("1\n8\n0.005<0.005<0.0002<0.0002<]\n]\n") +
                           "3\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n1\nC\n]\n]\n1\n1\nC\ny\n-0.5<\n";
  // The angle of (x, y) about the centre, in [0, 360).
  const auto angle = [](double x, double y) {
    const double a = std::atan2(y - 7.0, x - 2.5) * 180 / PI;
    return a < 0 ? a + 360 : a;
  };
  for (const char* option : {"2", "3"}) {
    SCOPED_TRACE(option);
    const Written w = write_cl_file(option[0] == '2' ? "arcslp" : "surface", made, option);
    const cl_moves::File& file = w.file;
    double swept = 0;
    std::size_t circles = 0, on_circle = 0;
    for (std::size_t k = 0; k < file.statements.size(); ++k) {
      const AptLine& s = file.statements[k];
      if (s.word != "SURFACE") continue;
      ++circles;
      ASSERT_EQ(s.items.size(), 7u);
      EXPECT_NEAR(s.number(0), 2.5, 0.002);
      EXPECT_NEAR(s.number(1), 7.0, 0.002);
      EXPECT_DOUBLE_EQ(s.number(2), -0.5);
      EXPECT_EQ(std::vector<std::string>(s.items.begin() + 3, s.items.begin() + 6),
                (std::vector<std::string>{"0.0000", "0.0000", "1.0000"}));
      EXPECT_NEAR(s.number(6), 1.25, 0.002);
      // The moves round it, from the point the tool stands at.
      std::vector<std::array<double, 2>> round;
      for (std::size_t m = k + 1; m < file.statements.size() && file.statements[m].word == "GOTO"; ++m) {
        const AptLine& g = file.statements[m];
        EXPECT_NEAR(std::hypot(g.number(0) - 2.5, g.number(1) - 7.0), 1.25, 0.002);
        EXPECT_DOUBLE_EQ(g.number(2), -0.5);
        round.push_back({g.number(0), g.number(1)});
      }
      on_circle += round.size();
      for (std::size_t m = 1; m < round.size(); ++m) {
        swept += std::remainder(angle(round[m][0], round[m][1]) - angle(round[m - 1][0], round[m - 1][1]), 360.0);
      }
    }
    for (std::size_t k = 1; k < file.moves.size(); ++k) {
      const cl_moves::Move& to = file.moves[k];
      if (!to.arc) continue;
      const cl_moves::Move& from = file.moves[k - 1];
      const cl_moves::Arc& a = *to.arc;
      EXPECT_NEAR(a.radius, 1.25, 0.002);
      EXPECT_NEAR(std::remainder(a.start - angle(from.x, from.y), 360.0), 0, 0.1);
      EXPECT_NEAR(std::remainder(a.end - angle(to.x, to.y), 360.0), 0, 0.1);
      double turn = a.clockwise ? a.start - a.end : a.end - a.start;
      while (turn < 0) turn += 360;
      EXPECT_GT(turn, 1.0) << "an arc that starts and ends at one angle";
      swept += a.clockwise ? -turn : turn;
    }
    if (option[0] == '3') {
      EXPECT_EQ(circles, 1u) << w.run.out;
      EXPECT_GE(on_circle, 20u);
    }
    EXPECT_NEAR(std::fabs(swept), 360.0, 0.5) << w.run.out;
  }
}

// ---- Feeds, speeds and rapid moves as the CL file prints them ---------------------------

// The point-to-point cycles of a metric drawing start from the feeds and
// speeds of their tools' inch sizes: in a new metric drawing two points,
// (75, 150) and (125, 150) (the first leaves the window: "Rescale?" yes),
// are drilled by a drill of 12.7 mm, 0.5 inch,
// without chip relief, to -19.05, then tapped by a tap of 12.7 mm at the
// threads offered (32 an inch, 1.2598 a millimetre) to -12 and back to the
// clearance plane, every other value as offered: the spindle turned round
// at the bottom of each hole, so that the tap comes out backwards. By hand at 200 surface
// feet: the drill k = 4, b = (0.5 - 0.0625) x 0.016 x 0.8 = 0.0056 inch,
// its feed 0.0056 x 200 = 1.12 inch a minute, 28.448 mm; the tap's speed
// 200 x 3.8 / 0.5 x 0.5 x 0.8 = 608, its feed its lead a turn, 608 x 1/32
// inch = 19 inch a minute, 482.6 mm. The metric drawing's planes are the
// inch drawing's 4 and 4.5 in millimetres, 101.6 and 114.3, and the size
// forms offer the gage length of the last tool, the new drawing's 4 inches,
// 101.6.
TEST_F(ClFileSession, AMetricDrillAndTapRunAtTheFeedsAndSpeedsOfTheirInchSizes) {
  const std::string points = "92\n75<150<]\ny\n125<150<]\n[[\n";
  // Point to Point: no multi-axis output, FROM and RAPTO keyed at
  // (0, 0, 100), every displayed point; the drill (3), its diameter, the
  // default cycle, no chip relief, the feed offered and the depth; the tap
  // (2) with the threads offered, its diameter, the default cycle, the speed
  // offered, the feed offered down to -12, the deep-hole values and the way
  // back as offered; done.
  const std::string ptp = "*6\nn\nn\nn\n2\nn\n2\n0<0<100<]\n2\n0<0<100<]\n7\n]\n" +
                          std::string("3\n12.7<\n]\n1\nn\n<-19.05<]\n") + "2\n<\n12.7<\n]\n1\n]\n<-12<]\n]\n]\n" +
                          "]\n";
  const Written w = write_cl_file("holes", "y\n" + points + ptp);
  const testsupport::RunResult& r = w.run;
  const cl_moves::File& file = w.file;
  EXPECT_EQ(r.out.find("Gage Lngth = 0.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Gage Lngth = 101.6000"), std::string::npos) << r.out;

  std::vector<std::vector<std::string>> spindles;
  for (const AptLine& s : file.statements)
    if (s.word == "SPINDL" && s.items.size() == 2) spindles.push_back(s.items);
  // The tap's speed before each of its holes, and the spindle turned round
  // at its bottom, so that the tap comes out backwards.
  const std::vector<std::string> forward = {"608.0000", "CLW"}, backward = {"608.0000", "CCLW"};
  EXPECT_EQ(spindles, (std::vector<std::vector<std::string>>{forward, backward, forward, backward})) << r.out;
  // The way the spindle turns as the tap goes down to -12 and comes up at
  // its feed.
  std::vector<std::string> down, up;
  std::string turning;
  double feed = 0;
  bool rapid = false;
  for (const AptLine& s : file.statements) {
    if (s.word == "SPINDL" && s.items.size() == 2) turning = s.items[1];
    if (s.word == "FEDRAT") feed = s.number(0);
    if (s.word == "GOTO" && !rapid && s.number(2) == -12.0) down.push_back(turning);
    if (s.word == "GOTO" && !rapid && s.number(2) == 101.6 && feed == 482.6) up.push_back(turning);
    rapid = s.word == "RAPID";
  }
  EXPECT_EQ(down, (std::vector<std::string>{"CLW", "CLW"}));
  EXPECT_EQ(up, (std::vector<std::string>{"CCLW", "CCLW"}));
  // The drill feeds down to its depth over each hole, the tap down to its
  // own and back up.
  const auto depths_at = [&](double feed) {
    std::vector<std::array<double, 3>> at;
    for (const cl_moves::Move& m : cl_moves::moves_at_feed(file, feed)) at.push_back({m.x, m.y, m.z});
    return at;
  };
  using Points = std::vector<std::array<double, 3>>;
  EXPECT_EQ(depths_at(28.448), (Points{{125, 150, -19.05}, {75, 150, -19.05}}));
  EXPECT_EQ(depths_at(482.6), (Points{{125, 150, -12}, {125, 150, 101.6}, {75, 150, -12}, {75, 150, 101.6}}));
}

// In the rapid feed mode (N/C Modals, Rapid Feed Mode, Rapid) a profile's
// approach and retract move at rapid all the way: RAPID holds for one move,
// so each of the two moves of either has its own, and no move above the
// part runs at the finish feed. The profile of the rectangle (-2, 8)-(2, 11)
// with a tool of diameter 0.5, the cursor outside it.
TEST_F(ClFileSession, InTheRapidFeedModeEveryMoveAboveThePartIsARapidOne) {
  const std::string rectangle = "81%\n2\n[\n[\n@52\nn\n2\n-2<8<2<11<]\n]\n[[\n81!\n[\n[\n";
  const std::string modals = "1\n0\n2\n]\n";
  const std::string profile = "3\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n1\nC\n]\n]\n1\n1\nC\ny\n]\n";
  const Written w = write_cl_file("rapid", "n\n" + rectangle + "*6\nn\nn\nn\n" + modals + profile);
  const testsupport::RunResult& r = w.run;
  const cl_moves::File& file = w.file;
  // Down to the clearance plane and up from it to the retract plane, over
  // the first corner of the path, (-2.25, 7.75).
  std::vector<std::array<double, 3>> rapid, above_at_feed;
  std::size_t cutting = 0;
  for (const cl_moves::Move& m : file.moves) {
    if (m.feed == 0)
      rapid.push_back({m.x, m.y, m.z});
    else if (m.z > 1e-9)
      above_at_feed.push_back({m.x, m.y, m.z});
    else
      cutting += m.feed == 10.0 ? 1 : 0;
  }
  using Points = std::vector<std::array<double, 3>>;
  EXPECT_EQ(rapid, (Points{{-2.25, 7.75, 4.5}, {-2.25, 7.75, 4}, {-2.25, 7.75, 4}, {-2.25, 7.75, 4.5}})) << r.out;
  EXPECT_TRUE(above_at_feed.empty()) << above_at_feed.size() << " moves above the part at a feed";
  EXPECT_EQ(cutting, 5u);
  std::vector<double> feeds;
  for (const AptLine& s : file.statements)
    if (s.word == "FEDRAT") feeds.push_back(s.number(0));
  EXPECT_EQ(feeds, std::vector<double>{10.0});  // the cutting feed alone
}

// Statements typed into a path of x,y,z,i,j,k points (CL-File Edit,
// Insert) come out whole: the profile of the rectangle (-2, 8)-(2, 11) with
// multi-axis output along the keyed axis (0, 0, 1); single steps over its
// MULTAX, TOOLNO, COOLNT and SPINDL, then "GODLTA/0,0,-1" and "GOTO/1,2,3"
// typed, the rest of the path copied without display. The increment is
// written as typed, and the point keeps the tool's axis.
TEST_F(ClFileSession, StatementsTypedIntoAMultiAxisPathAreWrittenWhole) {
  const std::string rectangle = "81%\n2\n[\n[\n@52\nn\n2\n-2<8<2<11<]\n]\n[[\n81!\n[\n[\n";
  const std::string profile = "3\ny\n1\n0<0<1<]\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n1\nC\n]\n]\n1\n1\nC\ny\n]\n";
  const std::string edit = "8\nn\nn\nn\nC\n1\n3\n3\n3\n3\n6\nGODLTA/0,0,-1<\nGOTO/1,2,3<\n]\n2\n";
  const Written w = write_cl_file("typed", "n\n" + rectangle + "*6\nn\nn\nn\n" + profile + edit);
  const std::vector<AptLine>& st = w.file.statements;
  ASSERT_GE(st.size(), 8u) << w.run.out;
  const std::vector<std::string> head = {st[0].word, st[1].word, st[2].word, st[3].word};
  EXPECT_EQ(head, (std::vector<std::string>{"MULTAX", "TOOLNO", "COOLNT", "SPINDL"}));
  EXPECT_EQ(st[4].word, "GODLTA");
  EXPECT_EQ(st[4].items, (std::vector<std::string>{"0.0000", "0.0000", "-1.0000"}));
  EXPECT_EQ(st[5].word, "GOTO");
  EXPECT_EQ(st[5].items, (std::vector<std::string>{"1.0000", "2.0000", "3.0000", "0.0000", "0.0000", "1.0000"}));
  // Every move of the path itself goes on along the axis.
  std::size_t moves = 0;
  for (std::size_t k = 6; k < st.size(); ++k)
    if (st[k].word == "GOTO") {
      ++moves;
      ASSERT_EQ(st[k].items.size(), 6u);
      EXPECT_EQ(std::vector<std::string>(st[k].items.begin() + 3, st[k].items.end()),
                (std::vector<std::string>{"0.0000", "0.0000", "1.0000"}));
    }
  EXPECT_EQ(moves, 9u);
}

// A path is written in the view it was made in, whatever view an earlier
// command machined in: a point drilled in the front view (Change View(s)
// Displayed, Single, view 2, set to work view) by Point to Point, then in
// the top view (view 1) a path made with a new tool of diameter 0.5 ("Use
// Last Tool?" no: the drill is the last tool) and written to a CL file; an
// absolute path made in the front view; and a profile made in the front
// view of a new drawing. Their moves are the
// hand-worked ones of their views, approached and left at the clearance
// and retract planes, 4 and 4.5.
TEST_F(ClFileSession, APathIsWrittenInTheViewItWasMadeIn) {
  using Points = std::vector<std::array<double, 3>>;
  struct Case {
    const char* name;
    std::string made;  // from the main menu: the geometry and the command
    Points moves;
  };
  const std::string drilled = "8312<\n22[\n" + std::string("92\n3<3<]\ny\n[[\n") + "*6\nn\nn\nn\n" +
                              "2\nn\n2\n0<0<4<]\n2\n0<0<4<]\n7\n]\n3\n0.5<\n]\n1\nn\n]\n]\n" + "[\n[\n" +
                              "8311<\n12[\n";
  const Case cases[] = {
      // The profile of the rectangle (-2, 8)-(2, 11), the cursor outside it:
      // the rectangle grown by 0.25 at the level 0.
      {"profile",
       drilled + "81%\n2\n[\n[\n@52\nn\n2\n-2<8<2<11<]\n]\n[[\n81!\n[\n[\n" +
           std::string("*6\nn\nn\nn\n3\nn\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n1\nC\n]\n]\n1\n1\nC\ny\n]\n"),
       {{-2.25, 7.75, 4.5},
        {-2.25, 7.75, 4},
        {-2.25, 7.75, 0},
        {-2.25, 11.25, 0},
        {2.25, 11.25, 0},
        {2.25, 7.75, 0},
        {-2.25, 7.75, 0},
        {-2.25, 7.75, 4},
        {-2.25, 7.75, 4.5}}},
      // Absolute Tool Motion through the point (2, 3, 1) (its Zt chosen by
      // its number, 3, as it has a value) with one depth pass of 0.1:
      // through the point, then 0.1 below it.
      {"absolute",
       drilled + "92\n2<3<31<]\n[[\n" +
           std::string("*6\nn\nn\nn\n7\nn\nn\nn\nn\n0.5<\n]\n]\n1<\n0.1<\n1\nC\n]\n]\n1\n1\n"),
       {{2, 3, 4.5},
        {2, 3, 4},
        {2, 3, 1},
        {2, 3, 4},
        {2, 3, 4.5},
        {2, 3, 4.5},
        {2, 3, 4},
        {2, 3, 0.9},
        {2, 3, 4},
        {2, 3, 4.5}}},
      // Absolute Tool Motion through the same point made in the front view,
      // FROM keyed there at (5, 6, 7) and RAPTO at (8, 9, 10), model
      // (5, -7, 6) and (8, -10, 9): the path is in model coordinates, so
      // its planes are heights along the model's z, the tool going to and
      // from them over the FROM and RAPTO points as over the point itself.
      {"absolute-front",
       "92\n2<3<31<]\n[[\n8312<\n22[\n" +
           std::string("*6\nn\nn\nn\n7\nn\ny\n2\n5<6<7<]\ny\n2\n8<9<10<]\n0.5<\n]\n]\n]\n1\nC\n]\n]\n1\n1\n"),
       {{5, -7, 6},
        {5, -7, 4.5},
        {2, 3, 4.5},
        {2, 3, 4},
        {2, 3, 1},
        {2, 3, 4},
        {2, 3, 4.5},
        {8, -10, 4.5},
        {8, -10, 9}}},
      // In the front view of a new drawing, the profile of the rectangle
      // (1, 4)-(5, 7) keyed there as four lines, picked as a chain, the
      // cursor outside it, at the level -0.5: in front-view coordinates,
      // the depth its z.
      {"front",
       "8312<\n22[\n" + std::string("02\n1<4<5<4<]\n5<4<5<7<]\n5<7<1<7<]\n1<7<1<4<]\n[[\n") +
           "*6\nn\nn\nn\n3\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n2\nC\nC\ny\n]\n1\n1\nC\ny\n-0.5<\n",
       {{0.75, 3.75, 4.5},
        {0.75, 3.75, 4},
        {0.75, 3.75, -0.5},
        {0.75, 7.25, -0.5},
        {5.25, 7.25, -0.5},
        {5.25, 3.75, -0.5},
        {0.75, 3.75, -0.5},
        {0.75, 3.75, 4},
        {0.75, 3.75, 4.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Written w = write_cl_file(c.name, "n\n" + c.made);
    if (c.made.starts_with(drilled)) {
      EXPECT_NE(w.run.out.find("Point-to-Point Tools"), std::string::npos) << w.run.out;
    }
    Points moves;
    for (const cl_moves::Move& m : w.file.moves) moves.push_back({m.x, m.y, m.z});
    EXPECT_EQ(moves, c.moves) << w.run.out;
  }
}

}  // namespace
