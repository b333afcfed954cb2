// Data verification from the console: a line on level 2, an arc, a spline
// and a rectangle on level 0 are drawn and saved; a second run opens the
// drawing, verifies the line, the arc, the spline and the rectangle at the
// console's cursor, shows an entity's characteristics, counts the entities
// by type and lists the used levels, and saves again. What the console
// shows is checked, and every entity of the drawing is the same before and
// after. Further sessions verify a point's distance to a line and a
// label, an imported ellipse and a note, and a sphere made through the
// Surfaces menu through Any Entity.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/block_enthdr.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

class VerificationSession : public ConsoleSessionFixture {
 protected:
  // Every entity of saved drawing `name` as its type, level and data words.
  std::vector<std::vector<double>> entities_of(const std::string& name, const std::string& copy) {
    fs::copy_file(work() / (name + ".dwg"), dir_.path() / (copy + ".dwg"), fs::copy_options::overwrite_existing);
    EXPECT_EQ(load(copy), RETRIEVE_LOADED);
    std::vector<std::vector<double>> all;
    for (const std::int32_t id : ids()) {
      eu02(id);
      std::vector<double> e = {double(ENTHDR.entity_type), double(ENTHDR.level), double(ENTHDR.pen),
                               double(ENTHDR.flag_18)};
      const std::int32_t ints = ENTHDR.int_count, reals = ENTHDR.real_count;
      for (std::int32_t k = 0; k < ints; ++k) e.push_back(int_of(id, k));
      for (std::int32_t k = 0; k < reals; ++k) e.push_back(real_of(id, k));
      all.push_back(e);
    }
    return all;
  }
};

TEST_F(VerificationSession, LineArcCountsAndLevelsAreShownAndNothingChanges) {
  // New drawing "ver", English units. Entity Characteristics (5), Set Level
  // (2): 2; out. Line/Chamfer (key '0'), Key In Coordinates: (0, 0)-(1, 1),
  // "Rescale?" yes; out. Level 0 again. Arc/Circle/Fillet ('!'), Key In
  // Center Coordinates: centre (0, 0, 0), radius 1 from 0 to 90 degrees;
  // out. Other Curves ('@'), Splines (1), Key In Coordinates (2): (0, 0),
  // (5, 3), (10, 0), done at the form and the menu; out. Other Curves,
  // Polygons (5), Rectangle (2), one string, Key In Coordinates: (0, 0) to
  // (4, 2); out. Save and quit.
  const std::string draw = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1ver<\nn\n" + "5\n2\n2<\n[\n[\n" +
                           "02\n0<0<1<1<]\ny\n[[\n" + "5\n2\n0<\n[\n[\n" + "!2\n0<0<0]\n1<0<90]\n[[\n" +
                           "@12\n0<0<]\n5<3<]\n10<0<]\n]]]\n[\n[\n" + "@52\nn\n2\n0<0<4<2<]\n]\n[[\n" + "4y\ny\nn\n";
  const auto first = run(draw);
  ASSERT_FALSE(first.timed_out);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  ASSERT_NE(first.out.find("Drawing Has Been Saved"), std::string::npos) << first.out;
  const auto before = entities_of("ver", "before");
  ASSERT_EQ(before.size(), 4u);

  // Open "ver". Data Verification ('$'): Lines (2), One Line (1), the line
  // picked at the console's cursor, both pages shown; done at the next pick
  // (the selection's message takes a key). Arcs (3): the arc at the
  // cursor, both pages; done. Splines (4): the spline at the cursor, its
  // summary, then segments 1 and 2 (number, work-view and model pages);
  // done. Triangles/Rectangles/Hexagons ('@'): the rectangle at the cursor,
  // both pages; done (the message takes a key). Levels/Pens/Colors/Weights/Fonts (key '#'):
  // an entity at the cursor, its list at once; done (the message takes a
  // key). Entity Type Count (key '&'): four pages.
  // List Used Levels (key '('): Displayed (1); back to the list and out.
  // Out to the main menu; save and quit.
  const std::string verify = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1ver<\n" + "$2\n1\nC\n<\n<\n]\n[\n" +
                             "3C\n<\n<\n]\n[\n" + "4C\n<\n<\n<\n<\n<\n<\n<\n]\n[\n" + "@C\n<\n<\n]\n[\n" +
                             "#C\n<\n]\n<\n" + "&<\n<\n<\n<\n" + "(\n1\n[\n[\n[\n" + "4y\ny\nn\n";
  const auto second = run(verify);
  ASSERT_FALSE(second.timed_out);
  ASSERT_EQ(second.exit_code, 0) << second.err;
  const std::string& out = second.out;
  EXPECT_NE(out.find("DV Line"), std::string::npos) << out;
  // The line at 45 degrees: its bearing labels the angle of the second page.
  EXPECT_NE(out.find("N45:00:00E = 45"), std::string::npos) << out;
  // A new drawing shows 3 decimals: the length sqrt 2.
  EXPECT_NE(out.find("3-D Length = 1.414"), std::string::npos) << out;
  // The arc from 0 to 90 degrees: radius 1, diameter 2, the start tangent
  // points down (270), the end tangent along +x (0).
  EXPECT_NE(out.find("DV Arc/Circle/Fillet"), std::string::npos) << out;
  EXPECT_NE(out.find("End Angle  = 90"), std::string::npos) << out;
  EXPECT_NE(out.find("Diameter   = 2"), std::string::npos) << out;
  EXPECT_NE(out.find("Strt Slope = 270"), std::string::npos) << out;
  // The spline's two segments run within (0, 0)-(10, 3); each segment
  // shows its end points.
  EXPECT_NE(out.find("No. Of Seg = 2"), std::string::npos) << out;
  EXPECT_NE(out.find("Max Xt     = 10"), std::string::npos) << out;
  EXPECT_NE(out.find("Max Yt     = 3"), std::string::npos) << out;
  EXPECT_NE(out.find("Xt-Seg Pt2 = 5"), std::string::npos) << out;
  EXPECT_NE(out.find("Pt2 X     = 10"), std::string::npos) << out;
  // The rectangle (0, 0)-(4, 2): 2 (4 + 2) around, 4 x 2 inside.
  EXPECT_NE(out.find("DV Tri/Rect/Hex"), std::string::npos) << out;
  EXPECT_NE(out.find("Perimeter  = 12"), std::string::npos) << out;
  EXPECT_NE(out.find("Area       = 8"), std::string::npos) << out;
  EXPECT_NE(out.find("Dx        = 4"), std::string::npos) << out;
  // All four entities are drawn with pen 1 in white, weight 1, solid.
  EXPECT_NE(out.find("DV Lvls/Pens/Clrs/Wghts/Fnts"), std::string::npos) << out;
  EXPECT_NE(out.find("2.Pen: 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Color: White"), std::string::npos) << out;
  EXPECT_NE(out.find("Font: Solid"), std::string::npos) << out;
  // One line, one arc, one spline and one point set, displayed and defined.
  EXPECT_NE(out.find("Displayed Entities"), std::string::npos) << out;
  EXPECT_NE(out.find("All Defined Entities"), std::string::npos) << out;
  EXPECT_NE(out.find("Lines      = 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Arcs       = 1"), std::string::npos) << out;
  EXPECT_NE(out.find("2D Splines = 1"), std::string::npos) << out;
  EXPECT_NE(out.find("Total    = 4"), std::string::npos) << out;
  // The arc on level 0, the line on level 2.
  EXPECT_NE(out.find("Displayed Used Levels"), std::string::npos) << out;
  EXPECT_NE(out.find("    0, 2"), std::string::npos) << out;
  ASSERT_NE(out.find("Drawing Has Been Saved"), std::string::npos) << out;

  EXPECT_EQ(entities_of("ver", "after"), before);
}

// The values of a form line "label = value" in `out`, in order, for the
// lines after `title`.
std::vector<std::string> shown_after(const std::string& out, const std::string& title) {
  std::vector<std::string> lines;
  std::size_t at = out.find(title);
  if (at == std::string::npos) return lines;
  std::istringstream in(out.substr(at));
  for (std::string line; std::getline(in, line);)
    if (line.find(" = ") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST_F(VerificationSession, APointsDistanceToALineAndALabelsFourValues) {
  // New drawing "chk": the lines (-2, 0)-(2, 0) and (0, 0)-(1, 1.7320508)
  // (at 0 and 60 degrees); the point (1.7320508, 1) on the bisector, 1 from
  // each; Drafting: the text origin keyed in, a General Label on the line
  // at the cursor with its origin at (5, 2). Data Verification: Points,
  // Point To Line: the point and a line at the cursor, done (the message
  // takes a key); Drafting Entities: the label, done. Save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1chk<\nn\n" +
                           "02\n-2<0<2<0<]\n0<0<1<1.7320508<]\n[[\n" + "92\n1.7320508<1<]\n[[\n" + "^1\n3\n2\n]\n" +
                           "!\nC\n1\n1\n]\n5<2<]\nLBL<<]\n[\n" + "$1\n3\nC\nC\n<\n]\n[\n" + "!C\n<\n]\n<\n[\n" +
                           "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  // Whichever line the cursor finds, the point is 1 from it, in the plane
  // and in space.
  const std::vector<std::string> delta = shown_after(r.out, "DV Point");
  ASSERT_GE(delta.size(), 5u) << r.out;
  EXPECT_NE(delta[3].find("2-D Dist   = 1"), std::string::npos) << delta[3];
  EXPECT_NE(delta[4].find("3-D Dist   = 1"), std::string::npos) << delta[4];
  // The label: its origin, character size and leader angle.
  const std::vector<std::string> label = shown_after(r.out, "DV Drafting Entity");
  ASSERT_EQ(label.size(), 4u) << r.out;
  EXPECT_NE(label[0].find("Origin Xt  = 5"), std::string::npos) << label[0];
  EXPECT_NE(label[1].find("Origin Yt  = 2"), std::string::npos) << label[1];
  EXPECT_NE(label[2].find("Char Size"), std::string::npos) << label[2];
  EXPECT_NE(label[3].find("Leader Ang"), std::string::npos) << label[3];
}

TEST_F(VerificationSession, AnImportedEllipseShowsItsAxesAndRangeAndANoteThreeValues) {
  // New drawing "chk": shapes.dxf read in (its ellipse: centre (0, 0),
  // half axes 2 and 1, turned 90 degrees, from 0 to 180 degrees); Drafting:
  // the text origin keyed in, a General Note at (2, 3) with the lines "AB"
  // and "C". Data Verification: Drafting Entities: the note at the cursor,
  // done (the message takes a key); Ellipses (5): the ellipse, both pages,
  // done. Save and quit.
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "dxf" / "shapes_r2000.dxf", work() / "shapes.dxf");
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1chk<\nn\n" + "7@\n2\nshapes<\n[\n" +
                           "^1\n3\n2\n]\n" + "0\n2<3<]\n]\nAB<C<<]\n[\n" + "$!C\n<\n]\n<\n" + "5C\n<\n<\n]\n<\n[\n" +
                           "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  // The note: origin and character size, no leader angle.
  std::vector<std::string> note = shown_after(r.out, "DV Drafting Entity");
  const std::vector<std::string> ellipse = shown_after(r.out, "DV Ellipse");
  ASSERT_GE(note.size(), ellipse.size() + 3) << r.out;
  note.resize(note.size() - ellipse.size());
  ASSERT_EQ(note.size(), 3u) << r.out;
  EXPECT_NE(note[0].find("Origin Xt  = 2"), std::string::npos) << note[0];
  EXPECT_NE(note[1].find("Origin Yt  = 3"), std::string::npos) << note[1];
  EXPECT_NE(note[2].find("Char Size"), std::string::npos) << note[2];
  // The ellipse: range, half axes, rotation, centre; its tangent at 0
  // degrees (the top of the turned ellipse) points to 180, at 180 to 0.
  const std::vector<std::string> want = {"Strt Angle = 0",  "End Angle  = 180", ".5 Maj Ax  = 2", ".5 Min Ax  = 1",
                                         "Rotation   = 90", "Center X   = 0",   "Center Y   = 0", "Center Z   = 0",
                                         "Center Xt  = 0",  "Center Yt  = 0",   "Center Zt  = 0", "Strt Slope = 180",
                                         "End Slope  = 0"};
  ASSERT_EQ(ellipse.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NE(ellipse[k].find(want[k]), std::string::npos) << ellipse[k];
}

TEST_F(VerificationSession, AnyEntityShowsASpheresPathsAnglesAxisCentreAndRadiusOnTwoPages) {
  // New drawing "sph". Extended Geometry ('%'), Surfaces (1), Sphere (8):
  // Key In Coordinates (2), centre (1, 2, 0), full equator and
  // circumference, radius 2; back out to the main menu. Data Verification,
  // Any Entity ('%'): the sphere at the console's cursor, shown at once;
  // page 1 accepted, page 2 backed out of, page 1 again, page 2
  // accepted; done at the next pick (the message takes a key) and out.
  // Save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1sph<\nn\n" + "%1\n8\n2\n1<2<]\ny\ny\n2<\n[\n[[[\n" +
                           "$%\nC\n<\n[\n<\n<\n]\n<\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  // The default paths, the turn and the half circle in degrees, the axis
  // along x, the centre and the radius: page 1 (form 263) and page 2 (264).
  const std::vector<std::string> page1 = {"No.U-Paths = 11", "No.V-Paths = 6", "Pts/U-Path = 11",  "Pts/V-Path = 21",
                                          "Circm Strt = 0",  "Equat Strt = 0", "Equat End  = 180", "Circm End  = 360",
                                          "I Vector   = 1",  "J Vector   = 0"};
  const std::vector<std::string> page2 = {"K Vector   = 0", "Xt-Center  = 1", "Yt-Center  = 2", "Zt-Center  = 0",
                                          "Radius     = 2"};
  std::vector<std::string> want;
  for (int twice = 0; twice < 2; ++twice) {
    want.insert(want.end(), page1.begin(), page1.end());
    want.insert(want.end(), page2.begin(), page2.end());
  }
  // Kept choice: the command's entry shows "    DV Entity Type", not "DV
  // Entity Type 1-8,18-27,39".
  const std::vector<std::string> shown = shown_after(r.out, "    DV Entity Type");
  ASSERT_EQ(shown.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NE(shown[k].find(want[k]), std::string::npos) << shown[k];
}

TEST_F(VerificationSession, ACircularArraysEndAngleIsItsLastElementsAngle) {
  // New drawing "arr": the line (0, 0)-(4, 0); Entity Manipulation,
  // Arrays, Circular: the line at the cursor, the centre keyed at (1, 2),
  // radius 5 from 30 to 150 degrees, a step of 4 (31 elements), the
  // entire array. Data Verification, Arrays, Circular: the array at the
  // cursor; done (the message takes a key). Save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1arr<\nn\n" + "02\n0<0<4<0<]\n[[\n" +
                           "#2\n2\nc\n2\n1<2<<\n5<30<150<<\n4<]\n3\n[\n[\n" + "$8\n2\nC\n<\n]\n[\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  // The array keeps its start and step: (150 - 30) / 4 + 1 = 31 elements,
  // the last at 30 + 30 x 4 = 150 degrees, where it was keyed to end.
  const std::vector<std::string> want = {"# Of Pos   = 31",  "Radius     = 5", "Strt Angle = 30",
                                         "End Angle  = 150", "Base-X     = 1", "     Y     = 2"};
  const std::vector<std::string> shown = shown_after(r.out, "Select Circular Array");
  ASSERT_GE(shown.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NE(shown[k].find(want[k]), std::string::npos) << shown[k];
}

TEST_F(VerificationSession, AnEscapeAtAPickIsTheBackKeyAndAHalfCirclesEndSlopeIsZero) {
  // New drawing "esc": the line (0, 0)-(2, 0) and the arc about (5, 0) of
  // radius 1 from -90 to 90 degrees. Data Verification, Lines, One Line:
  // Escape at the pick (the console's key sequence ESC '[') goes back to
  // the sub-menu; One Line again, the line at the cursor, both pages; done
  // (the message takes a key). Arcs: the arc, both pages; done (the
  // message takes a key). Save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1esc<\nn\n" + "02\n0<0<2<0<]\n[[\n" +
                           "!2\n5<0<0]\n1<-90<90]\n[[\n" + "$2\n1\n\x1b[\n" + "1\nC\n<\n<\n]\n[\n" +
                           "3C\n<\n<\n]\n[\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::size_t escaped = r.out.find("Select Line\n");
  ASSERT_NE(escaped, std::string::npos) << r.out;
  // Straight back to the sub-menu, nothing verified; the pick after it
  // shows the line.
  EXPECT_EQ(r.out.compare(escaped, 31, "Select Line\nDV Line\n1.One Line\n"), 0) << r.out.substr(escaped);
  EXPECT_EQ(testsupport::count_of(r.out, "3-D Length = 2.000"), 1u) << r.out;
  // Kept from 270 to 450 degrees. The slopes are the directions 90 degrees
  // behind the angles: 180 at the start and 0, not 360, at the end; the
  // length π.
  const std::vector<std::string> arc = shown_after(r.out, "Select Arc Or Circle");
  ASSERT_EQ(arc.size(), 19u) << r.out;
  EXPECT_NE(arc[16].find("Strt Slope = 180.000"), std::string::npos) << arc[16];
  EXPECT_NE(arc[17].find("End Slope  = 0.000"), std::string::npos) << arc[17];
  EXPECT_NE(arc[18].find("Arc Length = 3.142"), std::string::npos) << arc[18];
}

}  // namespace
