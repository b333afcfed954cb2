// Splines and strings from the console: a spline through keyed points and a
// string of a keyed line and a bearing segment, made through the Other
// Curves menu of the built program, written to a PDF page and saved. The
// saved drawing is read back through the store and the PDF by poppler and
// by inflating its page. A spline through zig-zag points is written to
// DXF and read by ezdxf.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/pdf_page.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Open Drawing "curves", English units. Other Curves (main menu item 12,
// key '@'), Splines (1), Key In Coordinates (2): (0, 0), (5, 3), (10, 0),
// done at the form and at the menu, the movement form as offered; back to
// Other Curves. String (4), Key In Coordinates (2): (0, -2), (10, -2), done;
// Bearing (6) N45:00:00E, distance 10; back at the next bearing, done at the
// menu, "No" to separate lines and arcs, "Yes" to rescaling the view to
// take the string in; back to the main menu.
const std::string CURVES = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                           "1curves<\nn\n"
                           "@12\n0<0<]\n5<3<]\n10<0<]\n]]]\n[\n"
                           "42\n0<-2<]\n10<-2<]\n]\n6N45:00:00E<10<\n[\n]n\ny\n[\n";
// Plot/Input/Output (7), Create PDF File ('*'), letter (1), colour (2),
// name "plan", Set Scale/Origin (1) at 0.2 with no offsets, origin keyed
// at (0, -3), raster weights; out of the menu; save and quit. A point
// (x, y) so lands at 72 x 0.2 (x, y + 3) points.
const std::string PDF_AND_SAVE = "7*\n1\n2\nplan<\n1\n.2<0<0<]\n2\n0<-3<]\n1\n[\n4y\ny\nn\n";
constexpr double POINTS_PER_UNIT = 14.4;
constexpr double PAGE_RAISE = 3;

class CurveSession : public ConsoleSessionFixture {};

std::string tool_output(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

TEST_F(CurveSession, ASplineAndABearingStringAreSavedAndWrittenToThePdfPage) {
  const auto r = run(CURVES + PDF_AND_SAVE);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  // The drawing: one planar spline through the keyed points, one string
  // from (0, -2) along x to (10, -2) and on at 45 degrees for 10.
  fs::copy_file(work() / "curves.dwg", dir_.path() / "curves.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("curves"), RETRIEVE_LOADED);
  std::vector<std::int32_t> splines, strings;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_PLANAR_SPLINE) splines.push_back(id);
    if (ENTHDR.entity_type == TYPE_LINE_ARC_STRING) strings.push_back(id);
  }
  ASSERT_EQ(splines.size(), 1u) << r.out;
  ASSERT_EQ(strings.size(), 1u) << r.out;
  const std::int32_t s = splines[0];
  ASSERT_EQ(int_of(s, 0), 3);
  const float span_points[2][2] = {{0, 0}, {5, 3}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(real_of(s, 10 + 6 * i), span_points[i][0]) << i;
    EXPECT_FLOAT_EQ(real_of(s, 11 + 6 * i), span_points[i][1]) << i;
  }
  EXPECT_FLOAT_EQ(real_of(s, 5), 10);
  EXPECT_FLOAT_EQ(real_of(s, 6), 0);
  const std::int32_t t = strings[0];
  EXPECT_EQ(int_of(t, 0), 1);
  EXPECT_EQ(int_of(t, 1), 2);
  const float want[7] = {0, 0, -2, 10, -2, 17.0711f, 5.0711f};
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(real_of(t, k), want[k], 1e-4) << k;

  // The PDF: one page for poppler, and on it the spline's polyline and the
  // string. A point (x, y) lands at 72 x 0.2 (x, y) points.
  const fs::path pdf = work() / "plan.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << r.out;
  const std::string info = tool_output("pdfinfo", {QString::fromStdString(pdf.string())});
  const std::size_t pages_at = info.find("Pages:");
  ASSERT_NE(pages_at, std::string::npos) << info;
  EXPECT_EQ(std::atoi(info.c_str() + pages_at + 6), 1) << info;
  const std::string page = inflated_page(testsupport::read_file(pdf));
  ASSERT_FALSE(page.empty());
  const auto points = path_points(page);
  const auto near = [&](double x, double y) {
    return std::any_of(points.begin(), points.end(), [&](const std::pair<double, double>& p) {
      return std::fabs(p.first - POINTS_PER_UNIT * x) < 0.6 &&
             std::fabs(p.second - POINTS_PER_UNIT * (y + PAGE_RAISE)) < 0.6;
    });
  };
  // The spline passes through its middle point and is drawn as a polyline
  // of many points; the string's corners and its end.
  EXPECT_TRUE(near(0, 0)) << page;
  EXPECT_TRUE(near(5, 3)) << page;
  EXPECT_TRUE(near(10, 0)) << page;
  EXPECT_GT(std::count_if(points.begin(), points.end(),
                          [](const std::pair<double, double>& p) {
                            return p.first > 0 && p.first < 144 && p.second > POINTS_PER_UNIT * PAGE_RAISE;
                          }),
            10);
  EXPECT_TRUE(near(0, -2)) << page;
  EXPECT_TRUE(near(10, -2)) << page;
  EXPECT_TRUE(near(17.0711, 5.0711)) << page;

  // Rendered by poppler, the page shows ink at the spline's middle point.
  const fs::path artifacts = fs::path(testsupport::artifacts_dir());
  fs::create_directories(artifacts);
  const std::string stem = (artifacts / ("curve_session_page" + testsupport::program_run_suffix())).string();
  tool_output("pdftoppm",
              {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf.string()), QString::fromStdString(stem)});
  const QImage image(QString::fromStdString(stem + ".png"));
  ASSERT_FALSE(image.isNull());
  // 72 dpi: a pixel a point, y up in the content and down in the image.
  const auto inked = [&](double x, double y) {
    const int px = static_cast<int>(std::lround(POINTS_PER_UNIT * x));
    const int py = static_cast<int>(std::lround(image.height() - POINTS_PER_UNIT * (y + PAGE_RAISE)));
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint q(px + dx, py + dy);
        if (image.rect().contains(q) && qGray(image.pixel(q)) < 250) return true;
      }
    return false;
  };
  EXPECT_TRUE(inked(5, 3));
  EXPECT_TRUE(inked(5, -2));
  EXPECT_TRUE(inked(13.5, 1.5));
  EXPECT_FALSE(inked(5, 1)) << "between the curves the page is blank";
}

// A bearing that does not read is asked again, without a message, with the
// same history as its prompt: N95 is past a quarter, X45 too short to be a
// bearing or a remembered one's number. The third text is taken.
TEST_F(CurveSession, UnreadableBearingsAreAskedAgain) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                           "1bearings<\nn\n"
                           "@42\n0<-2<]\n10<-2<]\n]\n6N95:00:00E<X45<N45:00:00E<10<\n[\n]n\ny\n[\n"
                           "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string fresh_history = " N00:00:00E N00:00:00E N00:00:00E";
  std::size_t asked = 0;
  for (std::size_t at = r.out.find(fresh_history); at != std::string::npos; at = r.out.find(fresh_history, at + 1))
    ++asked;
  EXPECT_EQ(asked, 3u) << r.out;
  EXPECT_NE(r.out.find(" N45:00:00E N00:00:00E N00:00:00E"), std::string::npos) << "the history after the bearing";

  fs::copy_file(work() / "bearings.dwg", dir_.path() / "bearings.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("bearings"), RETRIEVE_LOADED);
  ASSERT_EQ(types(), (std::vector<std::int32_t>{TYPE_LINE_ARC_STRING}));
  const std::int32_t t = ids()[0];
  EXPECT_EQ(int_of(t, 0), 1);
  EXPECT_EQ(int_of(t, 1), 2);
  EXPECT_NEAR(real_of(t, 5), 17.0711f, 1e-4);
  EXPECT_NEAR(real_of(t, 6), 5.0711f, 1e-4);
}

// The input ends while a spline's points are keyed: the run ends, and the
// recovery drawing holds the line drawn before but no spline.
TEST_F(CurveSession, EndOfInputMidSplineStoresNoSpline) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                           "1halfway<\nn\n"
                           "02\n0<0<10<5<]\ny\n[[\n"
                           "@12\n0<0<]\n5<3<]\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<fs::path> recovered;
  for (const fs::path& folder : {work(), box_.path() / "home"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() == 12 && name.rfind("save", 0) == 0 && name.substr(8) == ".dwg")
        recovered.push_back(entry.path());
    }
  }
  ASSERT_EQ(recovered.size(), 1u) << r.out;
  fs::copy_file(recovered[0], path_of("RECOVERED"));
  ASSERT_EQ(load("RECOVERED"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(types(), (std::vector<std::int32_t>{TYPE_LINE}));
}

// Open Drawing "conics", English units. Line/Chamfer (main menu key '0'),
// Key In Coordinates (2): (-10, -5)-(5, 2.5) and on to (10, 5), "Yes" to
// rescaling; back to the main menu. The console's cursor then stands at the
// middle of the view, (0, 0), on the first line. Other Curves ('@'),
// Composite Curve (8): Chain (2), the first line picked at the cursor, its
// direction indicated there (toward its end at (5, 2.5)), "Yes" to the
// chain, done. Conics (3), Ellipse (1): "Key In Coordinates" (2) at (0, 0),
// 0 to 360 degrees, axes 4 and 2, no rotation; back at the next centre.
// General Conic (4): x^2 + 4y^2 - 2x - 16y + 13, done at the next form; out
// of Conics and Other Curves.
const std::string CONICS = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                           "1conics<\nn\n"
                           "02\n-10<-5<5<2.5<]\n5<2.5<10<5<]\ny\n[[\n"
                           "@8\n2CCy]\n"
                           "31\n2\n0<0<]\n0<360<]\n4<2<]\n0<\n[\n"
                           "4\n1<0<4<-2<-16<13<]\n]\n"
                           "[\n[\n";
// Plot/Input/Output (7), Create PostScript File (2), letter, black and
// white, name "conics", scale 0.2 with no offsets, origin keyed at (-5, -5);
// out of the menu; save and quit. A point (x, y) lands at 14.4 (x, y) + 90
// points.
const std::string POSTSCRIPT_AND_SAVE = "72\n1\n1\nconics<\n.2<0<0<]\n2\n-5<-5<]\n[\n4y\ny\nn\n";

TEST_F(CurveSession, AnEllipseAGeneralConicAndACompositeAreSavedAndPrinted) {
  const auto r = run(CONICS + POSTSCRIPT_AND_SAVE);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  fs::copy_file(work() / "conics.dwg", dir_.path() / "conics.dwg", fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("conics"), RETRIEVE_LOADED);
  std::vector<std::int32_t> lines, conics, composites;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_LINE) lines.push_back(id);
    if (ENTHDR.entity_type == TYPE_CONIC) conics.push_back(id);
    if (ENTHDR.entity_type == TYPE_COMPOSITE) composites.push_back(id);
  }
  ASSERT_EQ(lines.size(), 2u) << r.out;
  ASSERT_EQ(conics.size(), 2u) << r.out;
  ASSERT_EQ(composites.size(), 1u) << r.out;

  // The keyed ellipse: type 4, subtype 2, a = 4 and b = 2 about the origin
  // over the whole turn.
  const std::int32_t e = conics[0];
  eu02(e);
  EXPECT_EQ(ENTHDR.subtype, CONIC_ELLIPSE);
  EXPECT_EQ(int_of(e, 0), CONIC_ELLIPSE);
  EXPECT_FLOAT_EQ(real_of(e, CONIC_A), 4);
  EXPECT_FLOAT_EQ(real_of(e, CONIC_B), 2);
  EXPECT_FLOAT_EQ(real_of(e, CONIC_CENTRE), 0);
  EXPECT_FLOAT_EQ(real_of(e, CONIC_CENTRE + 1), 0);
  EXPECT_NEAR(real_of(e, 1), 6.2831855f, 1e-5f);
  // The general conic: (x - 1)^2 / 4 + (y - 2)^2 = 1.
  const std::int32_t g = conics[1];
  EXPECT_EQ(int_of(g, 0), CONIC_ELLIPSE);
  EXPECT_NEAR(real_of(g, CONIC_A), 2, 1e-5f);
  EXPECT_NEAR(real_of(g, CONIC_B), 1, 1e-5f);
  EXPECT_NEAR(real_of(g, CONIC_CENTRE), 1, 1e-5f);
  EXPECT_NEAR(real_of(g, CONIC_CENTRE + 1), 2, 1e-5f);
  // The composite of the two lines, in the chain's order.
  const std::int32_t c = composites[0];
  EXPECT_EQ(int_of(c, 0), 2);
  // Both run forward: the first from (-10, -5), the second on from (5, 2.5).
  EXPECT_EQ(int_of(c, 1), lines[0]);
  EXPECT_EQ(int_of(c, 2), lines[1]);
  EXPECT_FLOAT_EQ(real_of(c, 1), 2);

  // The page: the ellipse's polyline, many of its corners on the ellipse.
  const fs::path page = work() / "conics.pos";
  ASSERT_TRUE(fs::exists(page)) << r.out;
  std::size_t on_ellipse = 0;
  for (const std::string& line : testsupport::read_lines(page)) {
    double px = 0, py = 0;
    char op = 0;
    if (std::sscanf(line.c_str(), "%lf %lf %c", &px, &py, &op) != 3 || (op != 'l' && op != 'm')) continue;
    const double x = (px - 90) / 14.4, y = (py - 90) / 14.4;
    if (std::fabs(x * x / 16 + y * y / 4 - 1) < 0.02) ++on_ellipse;
  }
  EXPECT_GE(on_ellipse, 20u) << r.out;
}

// The input ends while a general conic's coefficients are keyed: the run
// ends, and nothing was stored.
TEST_F(CurveSession, EndOfInputMidConicStoresNoConic) {
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1halfconic<\nn\n" + "@34\n1<0<1<";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const fs::path& folder : {work(), box_.path() / "home"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name.size() != 12 || name.rfind("save", 0) != 0 || name.substr(8) != ".dwg") continue;
      fs::copy_file(entry.path(), path_of("RECOVERED"), fs::copy_options::overwrite_existing);
      ASSERT_EQ(load("RECOVERED"), RETRIEVE_LOADED) << retrieve_message();
      EXPECT_TRUE(types().empty()) << r.out;
    }
  }
}

// Other Curves, Convert Curves (6), Point Set From Curves (4) in a new
// drawing: a line keyed from (0, 0) to (10, 0), picked at the console's
// cursor and the picks done; the tolerance form taken as it opens (']'):
// a new drawing keeps no tolerance, and what the form offers must be one
// the command takes. The line becomes a 2-D string of its two ends.
TEST_F(CurveSession, APointSetFromALineTakesTheTolerancesItsFormOffers) {
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1set<\nn\n" + "02\n0<0<10<0<]\n[[\n" +
                     "@6\n4\nC\n]\n]\n[\n[\n[\n" + "4y\ny\nn\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("Non-Positive"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::vector<SavedEntity> saved = saved_entities("set");
  ASSERT_EQ(saved.size(), 1u) << r.out;
  EXPECT_EQ(saved[0].type, TYPE_2D_STRING) << r.out;
}

// Line/Chamfer, Tanto A Curve (6), Reference A Line (3): the back key at
// the angle form goes back to the Tanto A Curve menu, whose back key goes
// on to the Line/Chamfer menu and the main menu.
TEST_F(CurveSession, TheBackKeyAtTheTantoReferenceAngleGoesBackToItsMenu) {
  const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1tanto<\nn\n" + "06\n3\n[\n[\n[\n" + "4n\ny\nn\n");
  ASSERT_FALSE(r.timed_out) << r.out;
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t form = r.out.find("Line - Tanto A Crv, Ref A Line");
  ASSERT_NE(form, std::string::npos) << r.out;
  const std::string after_form = r.out.substr(form + 1);
  EXPECT_EQ(after_form.find("Line - Tanto A Crv, Ref A Line"), std::string::npos) << "the form came back: " << r.out;
  const std::size_t menu = after_form.find("Tanto A Curve");
  const std::size_t line_menu = after_form.find("Line/Chamfer");
  EXPECT_NE(menu, std::string::npos) << r.out;
  EXPECT_LT(menu, line_menu) << r.out;
  EXPECT_NE(after_form.find("Drawing Not Saved"), std::string::npos) << r.out;
}

// A spline through gentle zig-zag points, whose steep end tangents leave no
// tangents that make the spans' curvature continuous: it is still fitted
// through every point, not refused with "Points Can't Be Fit". Open Drawing
// "zigzag"; Other Curves, Splines, Key In Coordinates: (0, 0), (3, 2),
// (6, 1), (9, 3), (12, 0), done at the form and at the menu, the movement
// form as offered; out of the menus; Create A DXF File "zigzag"; save.
TEST_F(CurveSession, AZigZagSplineIsFittedThroughItsPointsAndWrittenToDxf) {
  const auto r =
      run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1zigzag<\nn\n" +
          "@12\n0<0<]\n3<2<]\n6<1<]\n9<3<]\n12<0<]\n]]]\n[\n[\n" + "7@\n1\n]\nzigzag<\n1\n[\n" + "4y\ny\nn\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("Points Can't Be Fit"), std::string::npos) << r.out;
  REQUIRE_EZDXF();
  const testsupport::DxfCheck dxf = testsupport::check_dxf_with_ezdxf((work() / "zigzag.dxf").string());
  ASSERT_TRUE(dxf.read) << r.out;
  std::vector<std::array<double, 2>> curve;
  for (const testsupport::DxfEntity& e : dxf.entities)
    if (e.type == "POLYLINE")
      for (std::size_t k = 0; k + 2 < e.numbers.size(); k += 3) curve.push_back({e.numbers[k], e.numbers[k + 1]});
  ASSERT_GE(curve.size(), 20u) << "the spline's polyline";
  // The curve passes through the five points, the first and last at its
  // ends.
  const double keyed[5][2] = {{0, 0}, {3, 2}, {6, 1}, {9, 3}, {12, 0}};
  for (const auto& p : keyed) {
    double nearest = 1e9;
    for (const auto& q : curve) nearest = std::min(nearest, std::hypot(q[0] - p[0], q[1] - p[1]));
    EXPECT_LT(nearest, 1e-4) << p[0] << ", " << p[1];
  }
  EXPECT_NEAR(curve.front()[0], 0.0, 1e-4);
  EXPECT_NEAR(curve.back()[0], 12.0, 1e-4);
  // Smooth: no corner, no loop; between segments the direction turns by a
  // few degrees at most, and the curve runs on in x and stays near the
  // points' band.
  for (std::size_t k = 1; k + 1 < curve.size(); ++k) {
    const double a = std::atan2(curve[k][1] - curve[k - 1][1], curve[k][0] - curve[k - 1][0]);
    const double b = std::atan2(curve[k + 1][1] - curve[k][1], curve[k + 1][0] - curve[k][0]);
    EXPECT_LT(std::fabs(std::remainder(b - a, 2 * M_PI)), 10 * M_PI / 180) << "at vertex " << k;
    EXPECT_GT(curve[k + 1][0], curve[k - 1][0]) << "at vertex " << k;
    EXPECT_GT(curve[k][1], -0.5);
    EXPECT_LT(curve[k][1], 3.5);
  }
}

}  // namespace
