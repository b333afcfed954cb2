// The NC menu from the console: Additional Applications, "N/C Machining",
// every item of the page in turn, each coming back to the page, then cancel
// back through Additional Applications to the main menu and a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "nc/tool_path_store.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/nc/apt_lines.h"
#include "tests/nc/cl_moves.h"
#include "tests/support/path_records.h"
#include "tests/support/run_program.h"

namespace {

class NcSession : public ConsoleSessionFixture {};

// The lines of the program's output.
std::vector<std::string> lines_of(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at <= out.size()) {
    const std::size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

TEST_F(NcSession, EveryItemOfTheNcMenuAnswersAndTheMenuComesBack) {
  // New drawing "slice"; Additional Applications (main menu item 18, '*'),
  // N/C Machining (6); the start point's three questions answered no. The
  // built items are left at their first prompt: N/C Modals' menu, the
  // profile's and the pocket's tool size form (after the start point again)
  // and the tool definition's list. Point to Point asks its axis, then
  // takes its FROM and RAPTO points keyed in and asks for the holes; done
  // at the selection's mode list ends it. 5-Axis End Cutting asks no axis question. The surfacing items show their
  // title and the cut form, Absolute Tool Motion asks its tool size like the profile and Lathe (0) the lathe type;
  // the back key ends them. CL-File Edit (8) asks for a tool path; with none on the drawing the notice of the
  // selection takes a key and done ends it. Output CL-File (9) asks for the file's name, and the back key ends it.
  // Then cancel twice: Additional Applications, the main menu; save and quit.
  const std::string no_start = "n\nn\nn\n";
  const std::string items = std::string("1\n[\n") + ("2\nn\n2\n0<0<4<]\n2\n0<0<4<]\n]\n") + ("3\n" + no_start + "[\n") +
                            ("4\n" + no_start + "[\n") + ("5\n" + no_start + "[\n") + "6\nn\nn\n[\n" +
                            ("7\n" + no_start + "[\n") + ("8\n" + no_start + "]\n]\n") + "9\n[\n0\n[\n!\n[\n";
  const std::string keys = session_keys::NEW_SLICE + "*6\n" + no_start + items + "[\n[\n" + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> out = lines_of(r.out);

  // The page: once when it opens and again after each of the eleven items.
  std::vector<std::size_t> pages;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == "N/C Machining") pages.push_back(i);
  ASSERT_EQ(pages.size(), 12u) << r.out;
  EXPECT_NE(r.out.find("6.N/C Machining"), std::string::npos);

  // Between two showings of the page, what the item showed.
  const std::string shown[] = {"N/C Modals\n1.Surface Feet Per Minute",
                               "Point-to-Point\nEntity Select Mode",
                               "Profile\n1.  Tool Diam",
                               "Pocket\n1.  Tool Diam",
                               "3-Axis Surfacing\nCut Form\n",
                               "\"RAPTO SETPT\" Desired?\n1.Yes\n2.No\n5-Axis Surfacing\nCut Form\n",
                               "Absolute Path\n1.  Tool Diam",
                               "There Are No Entities Displayed",
                               "CL-File\nKey in File Name\n",
                               "Lathe\nLathe Type\n1.Engine\n2.Vertical Turret",
                               "Define or Modify Tool\nTool Data Mode\n1.Define New Tool"};
  for (std::size_t k = 0; k < 11; ++k) {
    SCOPED_TRACE(k + 1);
    std::string between;
    for (std::size_t i = pages[k] + 12; i < pages[k + 1]; ++i) between += out[i] + "\n";
    EXPECT_NE(between.find(shown[k]), std::string::npos) << between;
  }
  // The axis question is asked for the machining items but not for 5-axis
  // end cutting, which always puts out multi-axis records.
  std::string five_axis;
  for (std::size_t i = pages[5] + 12; i < pages[6]; ++i) five_axis += out[i] + "\n";
  EXPECT_EQ(five_axis.find("Multax Output Desired?"), std::string::npos) << five_axis;
  // Cancel: Additional Applications, then the main menu.
  const std::size_t after = pages.back() + 12;
  ASSERT_LT(after + 1, out.size());
  EXPECT_EQ(out[after], "Additional Applications");
  bool saved = false;
  for (std::size_t i = after; i < out.size(); ++i) saved = saved || out[i] == "Drawing Has Been Saved";
  EXPECT_TRUE(saved) << r.out;
}

// The moves of a stored milling path: each GOTO's points with the feed in
// force (the value of the last FEDRAT, 0 after RAPID), over all its blocks.
struct PathMoves {
  std::vector<std::string> names;  // the records in order, over the blocks
  std::vector<std::pair<float, std::array<float, 3>>> points;  // feed, point
};

PathMoves moves_of(std::int32_t path_id) {
  namespace pr = path_records;
  PathMoves m;
  const std::optional<ToolPath> path = read_tool_path(path_id);
  if (!path) return m;
  float feed = 0;
  for (const std::int32_t id : path->block_ids()) {
    const std::optional<PathRecordBlock> b = read_path_record_block(id);
    if (!b) continue;
    for (const pr::Record& r : pr::decode(b->records)) {
      m.names.push_back(r.name());
      if (r.cls == pr::POST && r.code == pr::FEDRAT) feed = pr::parameter(r, 0, path->reals);
      if (r.cls == pr::POST && r.code == pr::RAPID) feed = 0;
      if (r.cls == pr::MOTION && r.code == pr::GOTO)
        for (const auto& p : pr::motion_points(r, b->points, reals_per_point(b->point_kind)))
          m.points.push_back({feed, p});
    }
  }
  return m;
}

TEST_F(NcSession, AProfileAndAPocketOfARectangleAreStoredAndComeBackWithTheDrawing) {
  // The rectangle (-2, 8)-(2, 11), 4 by 3, as one string (Other Curves,
  // Polygons, Rectangle, keyed corners), with rescaling turned off (Zoom
  // Control, Rescale On/Off), as it leaves the window. The console's cursor
  // stands at the window's top left, (0, 9.34) in a new drawing: inside the
  // rectangle. So the pocket comes first, with the cursor as its tool side:
  // a tool of diameter 0.5 (flat 0, gage 4), no stock or rough passes,
  // simple analysis, the rectangle picked at the cursor, plunge and
  // straight retract, computed step-over with the overlap offered, Zt 0.
  // Then the window fits the drawing (Zoom Control, Automatic Max-Mins), so
  // that the cursor lies outside it, and the profile takes the last tool and
  // the closed rectangle with the cursor as its (outside) tool side. The
  // profile's FROM point is the point at (3, 6), keyed first (Point, Key In
  // Coordinates) and chosen after "Profile": the selection comes back to
  // the NC page, which resumes the start point and goes on with the item.
  const std::string rectangle =
      "81%\n2\n[\n[\n"
      "92\n3<6<]\n[[\n"
      "@52\nn\n2\n-2<8<2<11<]\n]\n[[\n";
  const std::string enter = "*6\nn\nn\nn\n";
  const std::string pick_at_cursor = "1\nC\n]\n]\n";
  const std::string pocket =
      "4\nn\nn\nn\n"
      "0.5<\n]\n]\n"
      "]\n]\n]\n"
      "1\n" +
      pick_at_cursor +
      "1\n1\n"
      "C\n"
      "n\n]\n"
      "]\n";
  const std::string profile =
      "3\nn\ny\n3\nC\nn\n"
      "y\n"
      "]\n]\n]\n"
      "1\n" +
      pick_at_cursor +
      "1\n1\n"
      "C\n"
      "y\n"
      "]\n";
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1rect<\nn\n" + rectangle + enter + pocket +
                           "[\n[\n" + "81!\n[\n[\n" + enter + profile + "[\n[\n" + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("Not Machined"), std::string::npos) << r.out;

  // The drawing opened again here: one tool and the two paths.
  std::int32_t profile_id = 0, pocket_id = 0, tools = 0, tool_id = 0;
  float point_z = -1;
  for (const SavedEntity& e : saved_entities("rect")) {
    if (e.type == TYPE_POINT && e.reals.size() >= 3) point_z = e.reals[2];
    if (e.type == TYPE_TOOL) {
      ++tools;
      tool_id = e.id;
      ASSERT_EQ(e.ints.size(), 3u);
      EXPECT_EQ(e.ints, (std::vector<std::int32_t>{1, 0, 9}));
      ASSERT_EQ(e.reals.size(), 5u);
      EXPECT_FLOAT_EQ(e.reals[0], 0.25f);
      EXPECT_FLOAT_EQ(e.reals[1], 0.0f);
      EXPECT_FLOAT_EQ(e.reals[2], 4.0f);
    }
    if (e.type == TYPE_TOOL_PATH && e.subtype == 1) profile_id = e.id;
    if (e.type == TYPE_TOOL_PATH && e.subtype == 2) pocket_id = e.id;
  }
  EXPECT_EQ(tools, 1);  // "Use Last Tool?" made no second tool
  ASSERT_NE(profile_id, 0) << r.out;
  ASSERT_NE(pocket_id, 0) << r.out;
  for (const std::int32_t id : {profile_id, pocket_id}) {
    const std::optional<ToolPath> p = read_tool_path(id);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ints[0], tool_id);
  }

  // The profile: header, the approach at the retract and clearance planes,
  // one cut at the finish feed, the retract, the end. Every cutting point
  // lies on the rectangle grown by the tool radius, 0.25, at z 0.
  const PathMoves prof = moves_of(profile_id);
  EXPECT_EQ(prof.names, (std::vector<std::string>{"TOOLNO", "COOLNT", "SPINDL", "FROM", "FEDRAT", "GOTO", "FEDRAT",
                                                  "GOTO", "FEDRAT", "GOTO", "FEDRAT", "GOTO", "FINI"}));
  // The chosen point, then the move to it at the retract plane.
  const std::optional<PathRecordBlock> first = read_path_record_block(read_tool_path(profile_id)->block_ids().at(0));
  ASSERT_TRUE(first);
  ASSERT_GE(first->points.size(), 6u);
  const std::vector<float> from(first->points.begin(), first->points.begin() + 6);
  EXPECT_EQ(from, (std::vector<float>{3, 6, point_z, 3, 6, 4.5f}));
  std::size_t cutting = 0;
  for (const auto& [feed, p] : prof.points) {
    if (feed != 10.0f) continue;
    ++cutting;
    const bool on_side = std::fabs(std::fabs(p[0]) - 2.25f) < 1e-4f && p[1] > 7.75f - 1e-4f && p[1] < 11.25f + 1e-4f;
    const bool on_end =
        (std::fabs(p[1] - 7.75f) < 1e-4f || std::fabs(p[1] - 11.25f) < 1e-4f) && std::fabs(p[0]) < 2.25f + 1e-4f;
    EXPECT_TRUE(on_side || on_end) << p[0] << ", " << p[1];
    EXPECT_NEAR(p[2], 0.0f, 1e-6f);
  }
  EXPECT_GE(cutting, 5u);

  // The pocket: every cutting point at least the tool radius inside, the
  // outermost ring exactly there.
  const PathMoves pock = moves_of(pocket_id);
  std::size_t pocket_cuts = 0, on_outer_ring = 0;
  for (const auto& [feed, p] : pock.points) {
    if (feed != 10.0f) continue;
    ++pocket_cuts;
    EXPECT_LE(std::fabs(p[0]), 1.75f + 1e-4f) << p[0];
    EXPECT_GE(p[1], 8.25f - 1e-4f) << p[1];
    EXPECT_LE(p[1], 10.75f + 1e-4f) << p[1];
    if (std::fabs(std::fabs(p[0]) - 1.75f) < 1e-4f) ++on_outer_ring;
  }
  EXPECT_GE(pocket_cuts, 10u);
  EXPECT_GE(on_outer_ring, 2u);
}

TEST_F(NcSession, PointToPointDrillsThePickedPointsAndStoresTheDrillPath) {
  // Two points keyed (Point, Key In Coordinates), the NC page with the
  // start point's questions answered no, Point to Point: no multi-axis
  // output, FROM and RAPTO keyed at (0, 0, 4); the holes: every displayed
  // point (Entity Select Mode, All Displayed, done); one drill of diameter
  // 0.5 in the default cycle without chip relief, its feed and depth as
  // offered; done. Then back to the main menu, save and quit.
  const std::string points = "92\n3<6<]\n5<6<]\n[[\n";
  const std::string enter = "*6\nn\nn\nn\n";
  const std::string drill = "2\nn\n2\n0<0<4<]\n2\n0<0<4<]\n7\n]\n3\n0.5<\n]\n1\nn\n]\n]\n";
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1drill<\nn\n" + points + enter + drill + "[\n[\n" +
                           session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Point-to-Point Tools"), std::string::npos) << r.out;

  std::int32_t path_id = 0, tool_id = 0;
  for (const SavedEntity& e : saved_entities("drill")) {
    if (e.type == TYPE_TOOL) {
      tool_id = e.id;
      EXPECT_EQ(e.subtype, 1);
      EXPECT_EQ(e.ints, (std::vector<std::int32_t>{1, 3, 1}));  // number 1, a drill, used once
      ASSERT_EQ(e.reals.size(), 5u);
      EXPECT_FLOAT_EQ(e.reals[0], 0.25f);
    }
    if (e.type == TYPE_DRILL_PATH) path_id = e.id;
  }
  ASSERT_NE(path_id, 0) << r.out;
  const std::optional<ToolPath> path = read_tool_path(path_id);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->cycle_tools(), (std::vector<std::int32_t>{tool_id}));
  namespace pr = path_records;
  std::vector<std::string> names;
  std::vector<std::array<float, 3>> gotos;
  for (const std::int32_t id : path->block_ids()) {
    const std::optional<PathRecordBlock> b = read_path_record_block(id);
    ASSERT_TRUE(b);
    for (const pr::Record& rec : pr::decode(b->records)) {
      names.push_back(rec.name());
      if (rec.cls == pr::MOTION && rec.code == pr::GOTO)
        for (const auto& p : pr::motion_points(rec, b->points, reals_per_point(b->point_kind))) gotos.push_back(p);
    }
  }
  // The tool, the FROM point and the move over the set point; per hole the
  // rapid to the clearance plane (4), the feed to the depth offered (the
  // clearance plane) and back; over the last hole to the retract plane
  // (4.5) as the cycle ends, and again as the path ends; the set point;
  // the end.
  const std::vector<std::string> want = {"TOOLNO", "FROM",   "RAPID", "GOTO",  "RAPID", "GOTO",  "RAPID",
                                         "GOTO",   "FEDRAT", "GOTO",  "RAPID", "GOTO",  "RAPID", "GOTO",
                                         "FEDRAT", "GOTO",   "RAPID", "GOTO",  "RAPID", "GOTO",  "RAPID",
                                         "GOTO",   "RAPID",  "GOTO",  "RAPID", "GOTO",  "FINI"};
  EXPECT_EQ(names, want);
  ASSERT_EQ(gotos.size(), 12u);
  // All Displayed takes the newest point first.
  EXPECT_EQ(gotos[1], (std::array<float, 3>{5, 6, 4.5f}));
  EXPECT_EQ(gotos[2], (std::array<float, 3>{5, 6, 4}));
  EXPECT_EQ(gotos[5], (std::array<float, 3>{3, 6, 4}));
  EXPECT_EQ(gotos[8], (std::array<float, 3>{3, 6, 4.5f}));
  EXPECT_EQ(gotos[9], (std::array<float, 3>{3, 6, 4.5f}));
  EXPECT_EQ(gotos[11], (std::array<float, 3>{0, 0, 4}));
}

// Absolute tool motion at two depth levels through a point keyed at
// (2, 3, 1): the tool goes through the point, then through it again 0.1
// lower. The console's cursor stands still, so a Single pick takes the
// point nearest it every time: one point is what the console can pick.
TEST_F(NcSession, AbsoluteToolMotionCutsThroughThePointThenThroughItOneDepthPassLower) {
  // New drawing "abs", four decimal places; the point keyed in (Point, Key
  // In Coordinates; Zt, which has a value already, chosen by its number 3). N/C Machining, no start point; Absolute
  // Tool Motion (7): no multi-axis output, FROM or RAPTO; a tool of diameter 0.5; one depth pass ("Base Ruffs") of 0.1;
  // Single, the point at the cursor, done twice; Plunge, Straight. Then Output CL-File "abs" of the path at the cursor,
  // scale 1, no arcs, no STOP, no other path.
  const std::string drawing =
      testsupport::ACCEPT_WORK_FILE_LAYOUT + "1abs<\nn\n" + "^2\n7\n4<\n]\n[\n" + "92\n2<3<31<]\n[[\n";
  const std::string motion =
      "*6\nn\nn\nn\n7\nn\nn\nn\n" + std::string("0.5<\n]\n]\n1<\n0.1<\n") + "1\nC\n]\n]\n" + "1\n1\n";
  const std::string cl = "9\nabs<\nPOINT<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
  const auto r = run(drawing + motion + cl + "[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* prompt : {"Absolute Path", "Base Ruffs", "Rough Dist", "Entry Mode", "Retract Mode", "Thinking"})
    EXPECT_NE(r.out.find(prompt), std::string::npos) << prompt << "\n" << r.out;

  // The stored path: subtype 3 (no multi-axis output), its cutting feed in
  // the value table (entry 5).
  std::optional<ToolPath> path;
  for (const SavedEntity& e : saved_entities("abs"))
    if (e.type == TYPE_TOOL_PATH) {
      EXPECT_EQ(e.subtype, PATH_FROM_PAGES);
      path = read_tool_path(e.id);
    }
  ASSERT_TRUE(path) << r.out;
  ASSERT_GE(path->reals.size(), 5u);
  const double cutting = path->reals[4];

  // The CL file: the cutting moves, level by level, are the point and the
  // point 0.1 lower; every other move lies above the point.
  const std::vector<std::string> lines = testsupport::read_lines(work() / "abs.clp");
  ASSERT_GE(lines.size(), 3u) << r.out;
  double feed = 0;
  std::vector<std::array<double, 3>> cuts;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    const AptLine st = read_apt_line(lines[k]);
    if (st.word == "FEDRAT") feed = st.number(0);
    if (st.word != "GOTO") continue;
    ASSERT_EQ(st.items.size(), 3u);
    EXPECT_NEAR(st.number(0), 2.0, 1e-4);
    EXPECT_NEAR(st.number(1), 3.0, 1e-4);
    if (std::fabs(feed - cutting) <= 1e-4)
      cuts.push_back({st.number(0), st.number(1), st.number(2)});
    else
      EXPECT_GT(st.number(2), 1.0);
  }
  ASSERT_EQ(cuts.size(), 2u) << r.out;
  EXPECT_NEAR(cuts[0][2], 1.0, 1e-4);
  EXPECT_NEAR(cuts[1][2], 0.9, 1e-4);
  EXPECT_EQ(read_apt_line(lines.back()).word, "FINI");
}

// The tool paths a drawing holds.
std::size_t tool_paths_in(const std::vector<SavedEntity>& entities) {
  return static_cast<std::size_t>(
      std::count_if(entities.begin(), entities.end(), [](const SavedEntity& e) { return e.type == TYPE_TOOL_PATH; }));
}

// The lines of a regular polygon of `sides` about (cx, cy), radius r, keyed
// in one Line/Chamfer session: each line from one corner to the next, both
// written alike so that consecutive ends are the same numbers.
std::string polygon_lines(int sides, double cx, double cy, double r) {
  const auto corner = [&](int k) {
    const double a = 2 * 3.14159265358979323846 * k / sides;
    char text[64];
    std::snprintf(text, sizeof text, "%.6f<%.6f<", cx + r * std::cos(a), cy + r * std::sin(a));
    return std::string(text);
  };
  std::string keys = "02\n";
  for (int k = 0; k < sides; ++k) keys += corner(k) + corner(k + 1 == sides ? 0 : k + 1) + "]\n";
  return keys + "[[\n";
}

// A hole of radius 0.2 about (0.5, 9) profiled inside with a tool of
// diameter 0.5: at every analysis level the path would cut the wall all
// round, so none is made and the user is told. The circle starts at 0
// degrees, so that the cursor at (0, 9.3394) lies on the inside of its
// first chord.
TEST_F(NcSession, AToolLargerThanAHoleIsRefusedAtEveryAnalysisLevel) {
  const std::string hole = "!2\n0.5<9<0]\n0.2<0<360]\n[[\n";
  // Profile (3) after the start point; the tool (the last one from the
  // second time on), no stock or rough passes, the level, the circle at the
  // cursor, plunge and straight retract, the tool side at the cursor,
  // closed, Zt as offered; the notice takes a key and the NC page is back.
  std::string profiles;
  for (const char* level : {"1", "2", "3"})
    profiles += std::string("3\nn\nn\nn\n") + (level[0] == '1' ? "0.5<\n]\n]\n" : "y\n") + "]\n]\n]\n" + level +
                "\n1\nC\n]\n]\n1\n1\nC\ny\n]\nx\n";
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hole<\nn\n" + hole + "*6\nn\nn\nn\n" + profiles +
                     "[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::occurrences(r.out, "Tool Too Large For"), 3u) << r.out;
  EXPECT_EQ(tool_paths_in(saved_entities("hole")), 0u);
}

// Contours that the path would leave: a loop of 1,000 lines, of which the
// chain selection takes its limit of 250; a closed loop of 220 lines, more
// than the chain builder's 199; three sides of a rectangle, open, where
// "Close Path?" is answered yes. Each is refused with a message naming what
// was met; the open contour is then machined open.
TEST_F(NcSession, AContourCutShortOrOpenWhereThePathClosesIsRefused) {
  // Profile: a tool of diameter 0.5, no stock or rough passes, simple
  // analysis; the contour chained from the piece at the cursor, in the
  // direction of the cursor, "Selection OK?" yes.
  const std::string profile = "3\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n2\nC\nC\ny\n";
  struct Case {
    const char* name;
    std::string contour;
    std::string keys;  // after the profile's keys
    const char* told;
  };
  const Case cases[] = {
      // The selection is full: refused (a key), and done at the selection
      // ends the profile.
      {"loop", polygon_lines(1000, 5, 4.6, 4), "x\n]\n", "Selection Limit Of 250 Entities"},
      // The selection goes on: done, refused (a key), done.
      {"long", polygon_lines(220, 5, 4.6, 4), "]\nx\n]\n", "Chain Limit Of 199 Entities"},
      // Done; plunge, straight, the side, "Close Path?" yes, Zt: refused (a
      // key); then again with the last tool, open.
      {"open", "02\n5<2<1<2<]\n1<2<1<8<]\n1<8<5<8<]\n[[\n",
       "]\n1\n1\nC\ny\n]\nx\n3\nn\nn\nn\ny\n]\n]\n]\n1\n2\nC\nC\ny\n]\n1\n1\nC\nn\n]\n", "Contour Not Closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + c.name + "<\nn\n" + c.contour + "*6\nn\nn\nn\n" +
                       profile + c.keys + "[\n[\n" + session_keys::SAVE_AND_QUIT);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find(c.told), std::string::npos) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    const bool open = std::string(c.name) == "open";
    const std::vector<SavedEntity> saved = saved_entities(c.name);
    EXPECT_EQ(tool_paths_in(saved), open ? 1u : 0u);
    if (!open) continue;
    // The open path: every cutting point 0.25 outside the three sides, none
    // across the open side at x = 5.
    std::size_t cuts = 0;
    for (const SavedEntity& e : saved) {
      if (e.type != TYPE_TOOL_PATH) continue;
      for (const auto& [feed, p] : moves_of(e.id).points) {
        if (feed != 10.0f) continue;
        ++cuts;
        const bool left = std::fabs(p[0] - 0.75f) < 1e-4f && p[1] > 1.75f - 1e-4f && p[1] < 8.25f + 1e-4f;
        const bool end = (std::fabs(p[1] - 1.75f) < 1e-4f || std::fabs(p[1] - 8.25f) < 1e-4f) && p[0] > 0.75f - 1e-4f &&
                         p[0] < 5 + 1e-4f;
        EXPECT_TRUE(left || end) << p[0] << ", " << p[1];
      }
    }
    EXPECT_GE(cuts, 4u);
  }
}

// An open contour keyed line by line: picked with Chain at the console's
// cursor, which stands nearest its open end and so points the chain that
// way, it still chains whole, for the profile as for the lathe. Each path's
// cutting moves in its CL file follow all three lines.
TEST_F(NcSession, AnOpenContourKeyedOnTheConsoleIsChainedWholeForTheProfileAndTheLathe) {
  const std::string chain = "2\nC\nC\ny\n]\n";
  struct Case {
    const char* name;
    std::string contour, keys;
    double feed;  // of the cutting moves
    std::vector<std::array<double, 2>> cuts;  // hand-worked, in order
  };
  const Case cases[] = {
      // A step down to the right; an open profile 0.25 above it (the
      // cursor's side) with sharp outside corners: plunge, straight
      // retract, "Close Path?" no.
      {"profile",
       "02\n0.5<9<3<9<]\n3<9<3<8<]\n3<8<6<8<]\n[[\n",
       "3\nn\nn\nn\n0.5<\n]\n]\n]\n]\n]\n1\n" + chain + "1\n1\nC\nn\n]\n",
       10.0,
       {{0.5, 9.25}, {3.25, 9.25}, {3.25, 8.25}, {6, 8.25}}},
      // A shaft stepped from radius 1 to 0.5, finished on an Engine lathe
      // with the tool radius 0.05 and the finish tolerance 0.005 as
      // offered: the tool centre 0.055 off the section.
      {"lathe",
       "02\n0<1<2<1<]\n2<1<2<0.5<]\n2<0.5<4<0.5<]\n[[\n",
       "0\n1\n]\n]\n3\n1\n" + chain + "]\nC\ny\n2\n6<3<]\n]\n0.005<\ny\n",
       0.005,
       {{0, 1.055}, {2.055, 1.055}, {2.055, 0.555}, {4, 0.555}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cl = "9\n" + std::string(c.name) + "<\nPART<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
    const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + c.name + "<\nn\n" + c.contour + "*6\nn\nn\nn\n" +
                       c.keys + cl + "[\n[\n" + session_keys::SAVE_AND_QUIT);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const cl_moves::File file = cl_moves::read(testsupport::read_lines(work() / (std::string(c.name) + ".clp")));
    EXPECT_TRUE(file.faults.empty()) << file.faults.front();
    const std::vector<cl_moves::Move> cuts = cl_moves::moves_at_feed(file, c.feed);
    // The hand-worked corners in order among the cutting moves (the lathe
    // adds its engage and lift points around them).
    std::size_t at = 0;
    for (const cl_moves::Move& m : cuts)
      if (at < c.cuts.size() && std::fabs(m.x - c.cuts[at][0]) < 1e-4 && std::fabs(m.y - c.cuts[at][1]) < 1e-4) ++at;
    EXPECT_EQ(at, c.cuts.size()) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  }
}

}  // namespace
