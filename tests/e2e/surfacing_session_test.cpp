// 3-axis milling of a surface from the console: a 10 by 10 plane made
// through the Surfaces menu, then "3-Axis Milling" with a ball tool answered
// as a user would, through the cut count worked by hand to "Thinking" and the
// path stored with the drawing; and a level plane milled outside a drive
// rectangle, its CL file read back the way a post-processor reads it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "nc/tool_path_store.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/nc/apt_lines.h"
#include "tests/support/run_program.h"

namespace {

class SurfacingSession : public ConsoleSessionFixture {
 protected:
  // The one surfacing path of the drawing `name` the program saved.
  std::optional<ToolPath> saved_surfacing_path(const std::string& name) {
    std::optional<ToolPath> found;
    int paths = 0;
    for (const SavedEntity& e : saved_entities(name))
      if (e.type == TYPE_TOOL_PATH) {
        ++paths;
        EXPECT_EQ(e.subtype, PATH_FROM_PAGES);  // 3-axis surfacing
        found = read_tool_path(e.id);
      }
    EXPECT_EQ(paths, 1);
    return found;
  }
  // Open Drawing "mill" (`metric` its answer to "Metric?"); Line/Chamfer,
  // Key In Coordinates: (0, 0) to (`size`, 0) (`rescale` the answer when it
  // leaves the window); Extended Geometry ('%'), Surfaces (1), Plane (1),
  // Perpto Work View Using Line (8): the line picked at the console's
  // cursor and a depth of `size`, so the plane stands `size` by `size` on
  // the line.
  static std::string standing_plane(const std::string& metric, const std::string& size,
                                    const std::string& rescale = "") {
    return testsupport::ACCEPT_WORK_FILE_LAYOUT + "1mill<\n" + metric + "\n02\n0<0<" + size + "<0<]\n" + rescale +
           "[[\n%1\n1\n8\nc\n" + size + "<\n[\n[[\n";
  }
  // Additional Applications ('*'), N/C Machining (6), no start point; 3-Axis
  // Milling (5), no start point again. Finish (2); the sweep limits as
  // offered; Plunge (1), Straight (1); the plane picked at the cursor; a
  // tool of `diameter` (no flat, the gage offered); no stock; no
  // containment; Lace (1); tool start and end of the first cut both at the
  // cursor, so the cuts run along v (up the plane) from the nearest corner.
  static std::string milling_keys(const std::string& diameter) {
    const std::string no_start = "n\nn\nn\n";
    return "*6\n" + no_start + "5\n" + no_start + "2\n]\n1\n1\nc\n" + diameter + "<\n]\n]\n]\nn\n1\nc\nc\n";
  }
};

TEST_F(SurfacingSession, ThreeAxisMillingOfATenByTenPlaneAsksTheCutsWorkedByHand) {
  // The plane 10 by 10 in an inch drawing, milled with a tool of diameter
  // 0.5 (gage 4); a scallop of 0.01.
  const std::string plane = standing_plane("n", "10");
  const std::string milling = milling_keys("0.5");
  // The scallop changed: the count is worked again and the form shown
  // again, which is taken as it stands. The path is generated; the key
  // after it is one the NC menu does not offer; then out of the NC menu and
  // Additional Applications.
  const std::string scallop = "<0.01<\n]\n]\n";
  const auto r = run(plane + milling + scallop + "x\n" + "[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("3-Axis Surfacing"), std::string::npos) << r.out;
  // The plane is 10 across: with a ball of radius 0.25 and the offered
  // scallop 0.05 the step-over is 2 sqrt(0.25^2 - 0.2^2) = 0.3, so
  // trunc(10 / 0.3) + 2 = 35 cuts; with 0.01 it is 0.14 and 73 cuts.
  const std::size_t first = r.out.find("No of Cuts = 35\n2.  Scallop Ht = 0.050");
  const std::size_t second = r.out.find("No of Cuts = 73\n2.  Scallop Ht = 0.010");
  ASSERT_NE(first, std::string::npos) << r.out;
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(first, second);
  const std::size_t thinking = r.out.find("Thinking", second);
  ASSERT_NE(thinking, std::string::npos) << r.out;
  // The 73 cuts are assembled into the path, the progress counted in tenths,
  // and the NC menu comes back.
  const std::size_t done = r.out.find(" 90 Percent Complete\nN/C Machining", thinking);
  EXPECT_NE(done, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  // The path is stored with the drawing: points of six reals (position and
  // axis), its segments listed, the value table's thickness and rough
  // distance 0 for Finish.
  const std::optional<ToolPath> path = saved_surfacing_path("mill");
  ASSERT_TRUE(path) << r.out;
  ASSERT_GE(path->ints.size(), 11u);
  EXPECT_EQ(path->ints[PATH_POINT_KIND_WORD], POINTS_XYZIJK);
  EXPECT_GE(path->ints[PATH_BLOCK_COUNT_WORD], 1);
  EXPECT_EQ(path->block_ids().size(), static_cast<std::size_t>(path->ints[PATH_BLOCK_COUNT_WORD]));
  ASSERT_GE(path->reals.size(), 8u);
  EXPECT_EQ(path->reals[5], 0.0f);
  EXPECT_EQ(path->reals[6], 0.0f);
  for (const std::int32_t b : path->block_ids()) {
    const std::optional<PathRecordBlock> block = read_path_record_block(b);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->point_kind, POINTS_XYZIJK);
  }
}

// The same milling in a new metric drawing at 25.4 times the size: the
// plane 254 by 254 on the line (0, 0)-(254, 0) ("Rescale?" yes), a ball of
// diameter 12.7. The scallop height offered is 0.05 inch in millimetres,
// 1.27, so the count worked by hand is the inch drawing's: the step-over
// 2 sqrt(6.35^2 - 5.08^2) = 7.62, trunc(254 / 7.62) + 2 = 35 cuts (a
// scallop of 0.05 mm would ask 161). The form is left with the back key,
// no path made.
TEST_F(SurfacingSession, AMetricDrawingIsOfferedTheScallopHeightInMillimetres) {
  const auto r = run(standing_plane("y", "254", "y\n") + milling_keys("12.7") + "[\n[\n[\n[\n[\n[\n[\n[\n[\n[\n");
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("No of Cuts = 35\n2.  Scallop Ht = 1.2700"), std::string::npos) << r.out;
}

// A level plane z = 0, 10 by 10 from (0, 0), milled with a ball of radius
// 0.25 outside the drive rectangle (3, 3)-(7, 7) drawn as four lines:
// "Tanto" with the tool outside grows the rectangle by the radius to
// (2.75, 2.75)-(7.25, 7.25); "Outside" drops every cut that does not cross
// it and keeps the others whole.
TEST_F(SurfacingSession, ACutOutsideADriveRectangleIsDroppedAndTheOthersAreWrittenWholeToTheClFile) {
  // New drawing "level", four decimal places (Drafting, Dimension
  // Characteristics, Decimal Places). The front view shown alone and made
  // the work view (Zoom/Depth/View Control, Change View(s) Displayed,
  // Single, view 2, no extents, set to work view), where the key-in form
  // takes x and z: the line (0, 0, 0)-(10, 0, 0), and the plane
  // perpendicular to the view through it at depth -10, back to y = 10.
  // Then the top view (view 1) fitted to the drawing and made the work
  // view, and the rectangle keyed in as four lines. The console's cursor
  // stands at the window's top left: outside the rectangle and nearest the
  // plane's corner (0, 10).
  const std::string drawing = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1level<\nn\n" + "^2\n7\n4<\n]\n[\n" +
                              "8312<\n22[\n" + "02\n0<0<10<0<]\n[[\n" + "%1\n1\n8\nc\n-10<\n[\n[[\n" + "8311<\n12[\n" +
                              "02\n3<3<7<3<]\n7<3<7<7<]\n7<7<3<7<]\n3<7<3<3<]\n[[\n";
  // N/C Machining, 3-Axis Milling as in the first session: Finish, the sweep
  // limits offered, Plunge and Straight, the plane, a ball of diameter 0.5,
  // no stock. Containment: a drive curve, "Tanto", picked as a Chain from
  // the line nearest the cursor, its direction there, the chain accepted,
  // done; the tool's side at the start at the cursor (outside); no extra
  // pass (CHIP DELTA 0); the initial point "Outside"; no Zt limits.
  // "Non-Lace"; the tool start and the end of the first cut at the cursor,
  // so the cuts run down y from 10 to 0 and step along x from 0; the 35
  // cuts of the offered scallop 0.05 taken.
  const std::string milling = "*6\nn\nn\nn\n5\nn\nn\nn\n" + std::string("2\n]\n1\n1\nc\n0.5<\n]\n]\n]\n") +
                              "y\n1\n1\n2\nC\nC\ny\n]\n" + "C\n0<\n2\nn\n" + "2\nc\nc\n]\n";
  // Output CL-File "level": part name "PLANE", no translation, scale 1, no
  // circular interpolation, the path at the cursor, no STOP, no other path.
  const std::string cl = "9\nlevel<\nPLANE<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
  const auto r = run(drawing + milling + cl + "[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* prompt : {"Chained Entities", "Ind Side at Start", "CHIP DELTA", "Initial Pt", "Multiple Pass Mode",
                             "No of Cuts = 35", " 90 Percent Complete", "Stop Wanted?"})
    EXPECT_NE(r.out.find(prompt), std::string::npos) << prompt << "\n" << r.out;

  // The stored path tells its rapid and cutting feeds (value table 4 and 5).
  const std::optional<ToolPath> path = saved_surfacing_path("level");
  ASSERT_TRUE(path) << r.out;
  ASSERT_GE(path->reals.size(), 5u);
  const double rapid = path->reals[3], cutting = path->reals[4];
  ASSERT_NE(rapid, cutting);

  // The cuts lie 10 / 34 apart in x, from 0 to 10. Those that cross
  // 2.75 < x < 7.25 are k = 10 (2.9412) to k = 24 (7.0588): fifteen, the
  // nearest dropped ones 0.1 outside (k = 9 at 2.6471, k = 25 at 7.3529).
  std::vector<double> kept;
  for (int k = 10; k <= 24; ++k) kept.push_back(10.0 * k / 34.0);

  // The CL file: the part name, then the statements. Every GOTO lies on a
  // kept cut; the cutting moves of each cut form one run: the plane's points
  // at x = that cut's x, from y = 10 down to 0 every Max Sweep 0.05 of the
  // parameter (0.5: 21 points), with the tool tip on the plane (z = 0; the
  // ball's tip position is where it touches a level plane).
  const std::vector<std::string> lines = testsupport::read_lines(work() / "level.clp");
  ASSERT_GE(lines.size(), 5u) << r.out;
  EXPECT_EQ(lines[0].substr(0, 5), "PLANE");
  constexpr double TOL = 1e-4;
  double feed = 0;
  std::vector<std::vector<std::array<double, 3>>> runs;
  bool in_run = false;
  std::size_t gotos = 0;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    const AptLine st = read_apt_line(lines[k]);
    EXPECT_EQ(st.indent, 6u);
    if (st.word == "FEDRAT") {
      ASSERT_EQ(st.items.size(), 1u);
      feed = st.number(0);
      in_run = false;
      continue;
    }
    if (st.word != "GOTO") {
      in_run = false;
      continue;
    }
    ++gotos;
    ASSERT_EQ(st.items.size(), 3u);  // x, y, z: no tool axis output
    const std::array<double, 3> p = {st.number(0), st.number(1), st.number(2)};
    bool on_kept = false;
    for (const double x : kept) on_kept = on_kept || std::fabs(p[0] - x) <= TOL;
    EXPECT_TRUE(on_kept) << "a move off the kept cuts";
    if (std::fabs(feed - cutting) > TOL) {
      EXPECT_NEAR(feed, rapid, TOL);
      continue;
    }
    if (!in_run) runs.emplace_back();
    in_run = true;
    runs.back().push_back(p);
  }
  ASSERT_EQ(runs.size(), kept.size()) << gotos << " GOTOs";
  for (std::size_t c = 0; c < runs.size(); ++c) {
    SCOPED_TRACE("cut at x = " + std::to_string(kept[c]));
    ASSERT_EQ(runs[c].size(), 21u);
    for (std::size_t j = 0; j < runs[c].size(); ++j) {
      EXPECT_NEAR(runs[c][j][0], kept[c], TOL);
      EXPECT_NEAR(runs[c][j][1], 10.0 - 0.5 * static_cast<double>(j), TOL);
      EXPECT_NEAR(runs[c][j][2], 0.0, TOL);
    }
  }
  // Non-Lace: each kept cut also enters and retracts (two rapid moves each
  // way), and nothing else moves.
  EXPECT_EQ(gotos, kept.size() * (21 + 2 + 2));
  EXPECT_EQ(read_apt_line(lines.back()).word, "FINI");
}

}  // namespace
