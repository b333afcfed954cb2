// Geometric Analysis from the console: the rectangle (0, 0)-(4, 2) drawn
// and saved, then measured (area, perimeter, centre of gravity) and used as
// the section of a volume from sections, with the drawing unchanged
// afterwards; the unit square as a prism and as a solid of revolution; an
// open boundary refused. New drawings show reals without decimals, so
// values that are not whole numbers show rounded, until System Decimal
// Places asks for more.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace {

class AnalysisSession : public ConsoleSessionFixture {};

// Polygons > Rectangle, one string, Key In Coordinates, from (x1, y1) to
// (x2, y2); back to the main menu.
std::string rectangle(const std::string& corners) { return "@52\nn\n2\n" + corners + "]\n]\n[[\n"; }

// The curves under the console's cursor as a boundary: Single, the pick,
// done with the picks and with the selection.
const std::string PICK_AT_CURSOR = "1\nC\n]\n]\n";

// The lines of `out` from the first `from` on.
std::string after(const std::string& out, const std::string& from) {
  const std::size_t at = out.find(from);
  return at == std::string::npos ? std::string() : out.substr(at);
}

TEST_F(AnalysisSession, ARectanglesAreaPerimeterCentreAndVolumeAndTheDrawingIsUnchanged) {
  const auto first =
      run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1geo<\nn\n" + rectangle("0<0<4<2<") + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(first.timed_out);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const std::vector<SavedEntity> before = saved_entities("geo");
  ASSERT_EQ(before.size(), 1u);

  // Geometric Analysis (main menu 17, key '&'), 2-D Section Analysis (2),
  // Global Coordinate System Origin (1), tolerances 0.01 and 0.01; the
  // rectangle as main boundary, no island; Area (2), Perimeter (1), Center
  // Of Gravity (3), each shown until a key; done at the results and at
  // the analysis menu.
  const std::string section = "&2\n1\n.01<.01<]\n" + PICK_AT_CURSOR + "]\n" + "2\n<\n1\n<\n3\n<\n]\n";
  // Volume From 2-D Sections (4): both divisors 1; base elevation 0 and the
  // rectangle; elevation 10 and the rectangle again (8 x 10 = 80); "abc"
  // is no number and is asked again; elevation 20 with no boundary (area
  // 0: 80 + (8 + 0) / 2 x 10 = 120); back out of the next elevation.
  const std::string volume =
      "4\n]\n0<\n" + PICK_AT_CURSOR + "<\n" + "10<\n" + PICK_AT_CURSOR + "<\n" + "abc<\n20<\n]\n<\n" + "[\n" + "]\n";
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1geo<\n" + section + volume + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string shown = after(r.out, "Geometric Analysis - 2-D Section");
  EXPECT_NE(shown.find("Area       = 8"), std::string::npos) << r.out;
  EXPECT_NE(shown.find("Perimeter  = 12"), std::string::npos) << r.out;
  EXPECT_NE(shown.find("Cg-Xt      = 2.000\n2.  Cg-Yt      = 1.000"), std::string::npos) << r.out;
  const std::string volumes = after(r.out, "Area Denom");
  EXPECT_NE(volumes.find("Define Area for Elevation 0"), std::string::npos) << r.out;
  EXPECT_NE(volumes.find("Elevation  = 10.000\n2.  Area       = 8.000\n3.  Cum Volume = 80.000"), std::string::npos)
      << r.out;
  EXPECT_NE(volumes.find("Elevation  = 20.000\n2.  Area       = 0.000\n3.  Cum Volume = 120.000"), std::string::npos)
      << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  // Read under another name: the first copy is still open here.
  std::filesystem::copy_file(work() / "geo.dwg", work() / "geo2.dwg");
  const std::vector<SavedEntity> after_analysis = saved_entities("geo2");
  ASSERT_EQ(after_analysis.size(), before.size());
  EXPECT_EQ(after_analysis[0].type, before[0].type);
  EXPECT_EQ(after_analysis[0].reals, before[0].reals);
  EXPECT_EQ(after_analysis[0].ints, before[0].ints);
}

// A new drawing keeps no tolerances: the 2-D section's tolerance form is
// taken as it opens (']'), and the analysis goes on to the boundary and its
// area (the rectangle (0, 0)-(4, 2): 8).
TEST_F(AnalysisSession, TheSectionsTolerancesAreTakenAsANewDrawingOffersThem) {
  const std::string section = "&2\n1\n]\n" + PICK_AT_CURSOR + "]\n" + "2\n<\n]\n";
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1tol<\nn\n" + rectangle("0<0<4<2<") + section +
                     session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string shown = after(r.out, "2D Geometric Analysis - Tolerances");
  EXPECT_NE(shown.find("Area       = 8.000"), std::string::npos) << r.out;
  EXPECT_EQ(shown.find("2D Geometric Analysis - Tolerances", 1), std::string::npos) << "asked again: " << r.out;
}

TEST_F(AnalysisSession, TheUnitSquareAsAPrismAndRevolvedAndFallingElevations) {
  // 3-D Analysis (3), Project 2-D Figure (1): Zi = Zf = 1 is refused with
  // message 24 (a key goes on), then Zi 0 (the shown -1 kept would be
  // wrong: 0 is keyed) and Zf 2; density 1; tolerances 0.01; the square;
  // Surface Area (1), Volume (2), Weight (3), Wt/Unt-Lngth (4). Back to
  // the definition: Rotate About Y (3), density 1, tolerances kept; the
  // square; Volume (2) pi, Surface Area (1) 4 pi; done.
  const std::string prism =
      "&3\n1\n1<1<]\n<\n0<2<]\n]\n.01<.01<]\n" + PICK_AT_CURSOR + "]\n" + "1\n<\n2\n<\n3\n<\n4\n<\n[\n";
  const std::string revolved = "3\n]\n]\n" + PICK_AT_CURSOR + "]\n" + "2\n<\n1\n<\n]\n";
  // Volume From 2-D Sections with falling elevations 10 and 5, then 7,
  // which is refused; the question shows 5 again; back out.
  const std::string falling =
      "4\n]\n10<\n" + PICK_AT_CURSOR + "<\n" + "5<\n" + PICK_AT_CURSOR + "<\n" + "7<\n<\n" + "[\n" + "]\n";
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1sq<\nn\n" + rectangle("0<0<1<1<") + prism + revolved +
                     falling + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string shown = after(r.out, "3-D Geometry Definition");
  EXPECT_NE(shown.find("The Entry Of A Non-Positive"), std::string::npos) << r.out;
  // Side 2 x 4 plus both ends 1 + 1; volume and weight 1 x 2; per unit
  // length the area times the density.
  const std::string prism_results = shown.substr(0, shown.find("3-D Geometry Definition", 10));
  EXPECT_NE(prism_results.find("Surface    = 10"), std::string::npos) << r.out;
  EXPECT_NE(prism_results.find("Volume     = 2"), std::string::npos) << r.out;
  EXPECT_NE(prism_results.find("Weight     = 2"), std::string::npos) << r.out;
  EXPECT_NE(prism_results.find("Wt/U-Lngth = 1"), std::string::npos) << r.out;
  // Revolved about Y: volume 2 pi x 0.5 x 1 = 3.142 and surface 4 pi =
  // 12.566, at a new drawing's three decimals.
  const std::string revolved_results = after(shown.substr(10), "3-D Geometry Definition");
  EXPECT_NE(revolved_results.find("Volume     = 3.142"), std::string::npos) << r.out;
  EXPECT_NE(revolved_results.find("Surface    = 12.566"), std::string::npos) << r.out;
  // 10 and 5 fall; 7 rises again and is refused, and 5 is asked again.
  const std::string volumes = after(r.out, "Define Area for Elevation 10");
  EXPECT_NE(volumes.find("Elevation  = 5.000\n2.  Area       = 1.000\n3.  Cum Volume = 5.000"), std::string::npos)
      << r.out;
  EXPECT_NE(volumes.find("Error - New Elevation Not In\nSame Direction\n1.  Next Elev  = 5"), std::string::npos)
      << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
}

TEST_F(AnalysisSession, SystemDecimalPlacesShowTheResultsWithTwoDecimalsAndStayWithTheDrawing) {
  // System Modals (1), System Decimal Places (4): 2; out to the main menu.
  // The unit square revolved about Y with density 1 and tolerances 0.01:
  // volume 2 pi x 0.5 x 1 = 3.14159 and surface 4 pi = 12.566, shown with
  // two decimals; the density form's preset 1 reads "1.00".
  const std::string decimals = "1\n4\n2<\n]\n";
  const std::string revolved = "&3\n3\n]\n.01<.01<]\n" + PICK_AT_CURSOR + "]\n" + "2\n<\n1\n<\n]\n]\n";
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1dec<\nn\n" + rectangle("0<0<1<1<") + decimals + revolved +
                     session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string shown = after(r.out, "3-D Geometry Definition");
  EXPECT_NE(shown.find("Density    = 1.00"), std::string::npos) << r.out;
  EXPECT_NE(shown.find("Volume     = 3.14\n"), std::string::npos) << r.out;
  EXPECT_NE(shown.find("Surface    = 12.57\n"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  ASSERT_EQ(saved_entities("dec").size(), 1u);
  EXPECT_EQ(CMDSTA.display_precision, 2);
}

TEST_F(AnalysisSession, AnOpenBoundaryIsRefusedWithAMessage) {
  // One line (0, 0)-(5, 5) as the whole boundary: it does not close.
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1open<\nn\n" + "02\n0<0<5<5<]\n[[\n" +
                     "&2\n1\n.01<.01<]\n1\nC\n]\n]\n]\n2\n<\n]\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("The Boundary Does Not Close\nAnd Is Not Analysed"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Area       ="), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST_F(AnalysisSession, TheDrawingLayoutIsMadeOnFirstUseAndEditsOnlyItsUsedSlots) {
  // Zoom/Depth/View Control (8), Drawing Layout (15, key '%'). Define
  // Offsets on the fresh record: all eight slots are used, so 10 fields
  // and then 6; back at the second form shows the first again; back. Then
  // Specify Views: 1, 2 and the others off; Define Offsets now has 4
  // fields, Define Scales 2. Out; save.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1lay<\nn\n" + "8%\n" + "3\n]\n[\n[\n" +
                           "2\n1<2<-3<-4<-5<-6<-7<-8<]\n" + "3\n1<2<3<4<]\n" + "4\n2<3<]\n" + "[\n[\n" +
                           session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string shown = after(r.out, "Define Scales");
  const std::size_t sixteen = shown.find("6.  Loc8 Del Y = 0");
  ASSERT_NE(sixteen, std::string::npos) << r.out;
  EXPECT_NE(shown.find("0.  Loc5 Del Y = 0", sixteen), std::string::npos) << r.out;
  const std::string later = after(shown, "View Loc 8");
  EXPECT_NE(later.find("4.  Loc2 Del Y = 0.000\nDrawing Layout"), std::string::npos) << r.out;
  EXPECT_NE(later.find("2.  Loc2 Scale = 0.000\nDrawing Layout"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  // One layout record: the words no form touched are still the zeros it
  // was made with.
  std::vector<SavedEntity> layouts;
  for (const SavedEntity& e : saved_entities("lay"))
    if (e.type == 17 && e.ints.size() == 17 && e.reals.size() == 51) layouts.push_back(e);
  ASSERT_EQ(layouts.size(), 1u);
  std::vector<std::int32_t> ints(17, 0);
  const std::int32_t views[8] = {1, 2, -3, -4, -5, -6, -7, -8};
  std::copy(views, views + 8, ints.begin());
  EXPECT_EQ(layouts[0].ints, ints);
  std::vector<float> reals(51, 0.0f);
  reals[0] = 1, reals[1] = 2, reals[2] = 3, reals[3] = 4, reals[32] = 2, reals[33] = 3;
  for (std::size_t k = 0; k < reals.size(); ++k) EXPECT_EQ(layouts[0].reals[k], reals[k]) << "real word " << k + 1;
}

}  // namespace

namespace {

TEST_F(AnalysisSession, AStraightSplineIsFlatForTheRadiusAndPlotsItsSlope) {
  // Other Curves, Splines, Key In Coordinates: (0, 0), (5, 5), (10, 10).
  // Spline Analysis (1): the spline at the cursor; Radius of Curvature
  // (3): the notice, answered; Slope (1): the plot; done twice.
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1spl<\nn\n" + "@12\n0<0<]\n5<5<]\n10<10<]\n]]]\n[\n[\n" +
                     "&1\nC\n3\ny\n1\n]\n]\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string shown = after(r.out, "Spline Analysis\nSelect Spline");
  const std::size_t flat = shown.find("Flat Spline?");
  ASSERT_NE(flat, std::string::npos) << r.out;
  // No radius plot: its title never shows; the slope plot's does.
  EXPECT_EQ(shown.find("Radius of Curvature\nSelect Plot"), std::string::npos) << r.out;
  EXPECT_NE(shown.find("\nSlope\n", flat), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// A "D" of the lines (0, 0)-(2, 0), (2, 2)-(0, 2), (0, 2)-(0, 0) and the
// half circle about (2, 1) of radius 1 from -90 to 90 degrees, with two
// holes: the circles about (1, 1) of radius 0.5 and about (2.4, 1) of
// radius 0.25; four decimals. The D is chained from the curve at the
// console's cursor (its direction there, "Selection OK?" yes, done); each
// hole is the curve the cursor finds next, the curves picked before being
// selected.
const std::string HOLED_D = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hole<\nn\n" +
                            "02\n0<0<2<0<]\n2<2<0<2<]\n0<2<0<0<]\n[[\n" +
                            "!2\n2<1<0]\n1<-90<90]\n1<1<0]\n.5<0<360]\n2.4<1<0]\n.25<0<360]\n[[\n" + "1\n4\n4<\n]\n";
const std::string D_AND_HOLES =
    "2\nC\nC\ny\n]\n"
    "1\nC\n]\n]\n"
    "1\nC\n]\n]\n"
    "]\n";

// Every result shown in the run: the "label = value" lines after each
// "Analysis Results", in order.
std::vector<std::pair<std::string, double>> analysis_results(const std::string& out) {
  std::vector<std::pair<std::string, double>> found;
  for (std::size_t at = out.find("Analysis Results\n"); at != std::string::npos;
       at = out.find("Analysis Results\n", at + 1)) {
    std::size_t line = at + 17;
    for (;;) {
      const std::size_t end = out.find('\n', line);
      const std::size_t eq = out.find(" = ", line);
      if (end == std::string::npos || eq == std::string::npos || eq > end) break;
      found.emplace_back(out.substr(line + 4, eq - line - 4), std::stod(out.substr(eq + 3, end - eq - 3)));
      line = end + 1;
    }
  }
  return found;
}

TEST_F(AnalysisSession, AFigureWithAnArcAndTwoHolesAboutItsCentreOfGravityAndAsASolidOfEachKind) {
  const std::string items_2d = "1\n<\n2\n<\n3\n<\n4\n<\n5\n<\n6\n<\n7\n<\n8\n<\n9\n<\n";
  const std::string items_3d = items_2d + "0\n<\n";
  // 2-D Section (2), Center Of Gravity Of Figure (3), tolerances 0.0001;
  // the nine results; done. 3-D Analysis (3): Project (1) from Zi 0 to Zf
  // 2, density 1, tolerances 0.0001; the ten results; back to the
  // definition: Rotate About X (2), density 1, tolerances kept; the ten
  // results; done; out of the analysis.
  const std::string keys = HOLED_D + "&2\n3\n.0001<.0001<]\n" + D_AND_HOLES + items_2d + "]\n" +
                           "3\n1\n0<2<]\n]\n.0001<.0001<]\n" + D_AND_HOLES + items_3d + "[\n" + "2\n]\n]\n" +
                           D_AND_HOLES + items_3d + "]\n]\n" + session_keys::SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("The Boundary Does Not Close"), std::string::npos) << r.out;

  // By hand, with pi = π. The D: the square 2 x 2 (area 4, Ix = Iy = 16/3
  // about the axes) and the half disc of area π/2, whose centre of gravity
  // lies 4/(3π) right of x = 2 on y = 1, with its own moments π/8 about the
  // lines x = 2 and y = 1. A hole of radius h about (c, 1): area π h^2, own
  // moments π h^4/4. Every piece is centred on y = 1, so the product of
  // inertia about the centre of gravity is 0.
  const double pi = std::numbers::pi;
  struct Hole {
    double c, h;
  };
  const Hole holes[] = {{1, 0.5}, {2.4, 0.25}};
  double a = 4 + pi / 2, qy = 4 + pi + 2.0 / 3, perimeter = 6 + pi;
  double ix = 16.0 / 3 + pi / 8 + pi / 2;  // integral of y^2 dA
  double iy = 16.0 / 3 + pi / 8 + 8.0 / 3 + 2 * pi;  // of x^2 dA, and of x^2 y dA
  double y3 = 8 + pi / 2 + 3 * pi / 8;  // of y^3 dA
  double turned = 8 * pi + 4 * pi + 2 * pi * pi;  // surface turned about X
  for (const Hole& o : holes) {
    const double area = pi * o.h * o.h, own = pi * std::pow(o.h, 4) / 4;
    a -= area, qy -= area * o.c, perimeter += 2 * pi * o.h;
    ix -= own + area, iy -= own + area * o.c * o.c, y3 -= area + 3 * own;
    turned += 2 * pi * (2 * pi * o.h);  // its torus
  }
  const double xc = qy / a, yc = 1;
  // About the figure's centre of gravity.
  const double icx = ix - a * yc * yc, icy = iy - a * xc * xc;
  // The prism from z 0 to 2, density 1: mass 2A; about an axis in the
  // base plane I + A z^3/3 over the length.
  const double m = 2 * a, z3 = a * 8 / 3;
  const double px = 2 * ix + z3, py = 2 * iy + z3, pz = 2 * (ix + iy);
  // Turned about X (Pappus: volume 2π yc A): about the axis 2π times the
  // integral of y^3 dA; about a cross axis through the origin π times that
  // plus 2π times the integral of x^2 y dA. The surface: the top line's
  // cylinder 2π 2 x 2, the left line's disc 4π, the half circle's path 2π x
  // π x 1, and each hole's torus 2π x 2πh. Weight per unit length over the 3
  // the solid spans along X.
  const double v = 2 * pi * yc * a, rx = 2 * pi * y3, rt = pi * y3 + 2 * pi * iy;
  const std::vector<std::pair<std::string, double>> want = {
      {"Perimeter ", perimeter},
      {"Area      ", a},
      {"Cg-Xt     ", 0},
      {"Cg-Yt     ", 0},
      {"Fstm-Yt   ", 0},
      {"Fstm-Yt   ", 0},
      {"Mi-Xt     ", icx},
      {"Mi-Yt     ", icy},
      {"Rg-Xt     ", std::sqrt(icx / a)},
      {"Rg-Yt     ", std::sqrt(icy / a)},
      {"Polar-Mi  ", icx + icy},
      {"Polar-Rg  ", std::sqrt((icx + icy) / a)},
      {"Prod Of In", 0},
      {"Surface   ", 2 * perimeter + 2 * a},
      {"Volume    ", m},
      {"Weight    ", m},
      {"Wt/U-Lngth", a},
      {"Frstm-xy  ", m * 1},
      {"Frstm-xz  ", m * yc},
      {"Frstm-yz  ", m * xc},
      {"Cg-x      ", xc},
      {"Cg-y      ", yc},
      {"Cg-z      ", 1},
      {"Mi-x      ", px},
      {"Mi-y      ", py},
      {"Mi-z      ", pz},
      {"Rad. Gyr-x", std::sqrt(px / m)},
      {"Rad. Gyr-y", std::sqrt(py / m)},
      {"Rad. Gyr-z", std::sqrt(pz / m)},
      {"Sphere MI ", (px + py + pz) / 2},
      {"Sphere Rad", std::sqrt((px + py + pz) / 2 / m)},
      {"Surface   ", turned},
      {"Volume    ", v},
      {"Weight    ", v},
      {"Wt/U-Lngth", v / 3},
      {"Frstm-xy  ", 0},
      {"Frstm-xz  ", 0},
      {"Frstm-yz  ", v * xc},
      {"Cg-x      ", xc},
      {"Cg-y      ", 0},
      {"Cg-z      ", 0},
      {"Mi-x      ", rx},
      {"Mi-y      ", rt},
      {"Mi-z      ", rt},
      {"Rad. Gyr-x", std::sqrt(rx / v)},
      {"Rad. Gyr-y", std::sqrt(rt / v)},
      {"Rad. Gyr-z", std::sqrt(rt / v)},
      {"Sphere MI ", (rx + 2 * rt) / 2},
      {"Sphere Rad", std::sqrt((rx + 2 * rt) / 2 / v)},
  };
  const auto shown = analysis_results(r.out);
  ASSERT_EQ(shown.size(), want.size()) << r.out;
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(shown[k].first, want[k].first);
    // The arcs are measured as chords within 0.0001 of them.
    EXPECT_NEAR(shown[k].second, want[k].second, 0.0002 + 0.0002 * std::fabs(want[k].second)) << shown[k].first;
  }
}

}  // namespace
