// Surfaces from the console: a sphere at a keyed centre, a plane through a
// keyed line perpendicular to the view and a cylinder on a keyed axis, made
// through the Surfaces menu of the built program, written to a PDF page and
// saved. The saved drawing is read back through the store and the page's
// strokes are read from the inflated PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/pdf_page.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr float kPi = 3.1415927f;

// Open Drawing "surf", English units; Line/Chamfer, Key In Coordinates:
// (0, 0) to (4, 0); back to the main menu. Extended Geometry (main menu
// item 15, '%'), Surfaces (1):
// - Sphere (8): Key In Coordinates (2), centre (4, 4, 0), full equator and
//   circumference, radius 2; back at the repeated centre menu;
// - Plane (1): Perpto Work View Using Line (the 8th item), the line picked
//   at the console's cursor, depth 3; back at the repeated menu;
// - Cylinder (9): Points (2), start keyed (8, 0, 0), end by Delta (4) of
//   (0, 6, 0), angles 0 to 360 and radius 1; back out to the main menu.
const std::string SURFACES = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                             "1surf<\nn\n"
                             "02\n0<0<4<0<]\n[[\n"
                             "%1\n"
                             "8\n2\n4<4<]\ny\ny\n2<\n[\n"
                             "1\n8\nc\n3<\n[\n"
                             "9\n2\n2\n8<0<0<\n4\n0<6<]\n0<360<1<]\n[[[\n";
// Plot/Input/Output (7), Create PDF File ('*'), letter (1), colour (2),
// name "plan", scale 0.2 without offsets, origin keyed at (0, -3), raster
// weights; out of the menu; save and quit. A point (x, y) so lands at
// 72 x 0.2 (x, y + 3) points.
const std::string PDF_AND_SAVE = "7*\n1\n2\nplan<\n1\n.2<0<0<]\n2\n0<-3<]\n1\n[\n" + session_keys::SAVE_AND_QUIT;
constexpr double POINTS_PER_UNIT = 14.4;
constexpr double PAGE_RAISE = 3;

class SurfaceSession : public ConsoleSessionFixture {};

void expect_reals(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << what << " real " << k;
}

TEST_F(SurfaceSession, ASphereAPlaneAndACylinderAreSavedWithTheirPathsAndDrawnOnThePdfPage) {
  const auto r = run(SURFACES + PDF_AND_SAVE);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Calculating Surface Paths"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  const std::vector<SavedEntity> found = saved_entities("surf");
  const auto of_type = [&](std::int32_t type) {
    std::vector<SavedEntity> out;
    std::copy_if(found.begin(), found.end(), std::back_inserter(out),
                 [&](const SavedEntity& e) { return e.type == type; });
    return out;
  };
  const std::vector<SavedEntity> spheres = of_type(TYPE_SPHERE), planes = of_type(TYPE_PLANE),
                                 cylinders = of_type(TYPE_CYLINDER);
  ASSERT_EQ(spheres.size(), 1u) << r.out;
  ASSERT_EQ(planes.size(), 1u) << r.out;
  ASSERT_EQ(cylinders.size(), 1u) << r.out;
  // Each with the default display paths: 11 U-paths of 11 points and 6
  // V-paths of 21, in 2 point records, behind its definition words.
  const std::vector<std::int32_t> tail = {11, 6, 11, 21, 2};
  const auto expect_tail = [&](const SavedEntity& s, std::size_t d, const char* what) {
    ASSERT_EQ(s.ints.size(), d + 7) << what;
    EXPECT_EQ(std::vector<std::int32_t>(s.ints.begin() + static_cast<std::ptrdiff_t>(d),
                                        s.ints.begin() + static_cast<std::ptrdiff_t>(d) + 5),
              tail)
        << what;
  };
  expect_tail(spheres[0], 1, "sphere");
  expect_tail(planes[0], 2, "plane");
  expect_tail(cylinders[0], 1, "cylinder");
  expect_reals(spheres[0].reals, {0, 0, kPi, 2 * kPi, 1, 0, 0, 4, 4, 0, 2}, "sphere");
  expect_reals(cylinders[0].reals, {0, 0, 1, 2 * kPi, 0, 1, 0, 8, 0, 0, 1}, "cylinder");
  // The plane holds the line and runs up the view: its unit normal lies
  // along y, and the line's points give a constant of 0.
  ASSERT_EQ(planes[0].reals.size(), 12u);
  expect_reals(std::vector<float>(planes[0].reals.begin(), planes[0].reals.begin() + 8), {0, 0, 1, 1, 0, 1, 0, 1},
               "plane");
  EXPECT_NEAR(std::fabs(planes[0].reals[9]), 1.0f, 1e-5f);
  EXPECT_NEAR(planes[0].reals[11], 0.0f, 1e-5f);
  EXPECT_EQ(of_type(TYPE_POINT_RECORD).size(), 6u);
  // The generating curves and the plane's boundary lines belong to their
  // surfaces.
  const auto members = std::count_if(found.begin(), found.end(), [](const SavedEntity& e) { return e.member; });
  EXPECT_EQ(members, 4);

  // The page: each surface's 17 paths as polylines of their points.
  const fs::path pdf = work() / "plan.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << r.out;
  const std::string page = inflated_page(testsupport::read_file(pdf));
  ASSERT_FALSE(page.empty());
  const auto lines = page_polylines(page);
  const auto near = [&](double x, double y) {
    for (const auto& l : lines)
      for (const auto& p : l)
        if (std::fabs(p.first - POINTS_PER_UNIT * x) < 0.6 &&
            std::fabs(p.second - POINTS_PER_UNIT * (y + PAGE_RAISE)) < 0.6)
          return true;
    return false;
  };
  // The sphere's meridian in the view plane, the cylinder's generating
  // side at x = 7.
  EXPECT_TRUE(near(6, 4)) << page;
  EXPECT_TRUE(near(4, 6)) << page;
  EXPECT_TRUE(near(2, 4)) << page;
  EXPECT_TRUE(near(7, 0)) << page;
  EXPECT_TRUE(near(7, 6)) << page;
  // The sphere's paths, seen whole from above: 6 polylines of 21 points,
  // then 11 of 11, one polyline each. The plane stands edge-on and the
  // cylinder lies along the view, so the page writer joins some of their
  // paths where one ends at the next one's start.
  std::vector<std::size_t> sizes;
  for (const auto& l : lines) sizes.push_back(l.size());
  std::vector<std::size_t> sphere(6, 21);
  sphere.insert(sphere.end(), 11, 11);
  EXPECT_NE(std::search(sizes.begin(), sizes.end(), sphere.begin(), sphere.end()), sizes.end()) << page;
  EXPECT_GE(std::count(sizes.begin(), sizes.end(), 21u), 6 + 4);  // and the cylinder's 4 V-paths seen along
}

// Open Drawing "spl", English units; Extended Geometry ('%'), 3-D Spline
// (item 11, '!'), Key In Coordinates (2): four points, done at the form and
// at the menu (the fit), back out of the command and the menu.
const std::string SPLINE_3D = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                              "1spl<\nn\n"
                              "%!\n2\n"
                              "0<0<0<]\n1<1<0<]\n2<1<1<]\n3<0<1<]\n]\n]\n"
                              "[\n[\n";

TEST_F(SurfaceSession, AKeyed3dSplineThroughFourPointsIsSavedWithItsPointsAndTangents) {
  const auto r = run(SPLINE_3D + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::vector<SavedEntity> found = saved_entities("spl");
  std::vector<SavedEntity> splines;
  std::copy_if(found.begin(), found.end(), std::back_inserter(splines),
               [](const SavedEntity& e) { return e.type == TYPE_3D_SPLINE; });
  ASSERT_EQ(splines.size(), 1u) << r.out;
  const SavedEntity& s = splines[0];
  // 2 n integers: n, three span counts, four sources (keyed: 0).
  ASSERT_EQ(s.ints.size(), 8u);
  EXPECT_EQ(s.ints[0], 4);
  for (int k = 1; k <= 3; ++k) EXPECT_GE(s.ints[k], 2) << k;
  for (int k = 4; k < 8; ++k) EXPECT_EQ(s.ints[k], 0) << k;
  // 7 n + 2 reals: every chord is sqrt 2, so the length is 3 sqrt 2.
  ASSERT_EQ(s.reals.size(), 30u);
  const float c = std::sqrt(2.0f);
  EXPECT_NEAR(s.reals[0], 0.0f, 1e-6f);
  EXPECT_NEAR(s.reals[1], 3 * c, 1e-5f);
  const float points[4][3] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 1}};
  for (int k = 0; k < 4; ++k) {
    const float* rec = &s.reals[2 + 7 * k];
    EXPECT_NEAR(rec[0], c * static_cast<float>(k), 1e-5f) << k;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(rec[1 + i], points[k][i], 1e-6f) << k;
    EXPECT_NEAR(std::sqrt(rec[4] * rec[4] + rec[5] * rec[5] + rec[6] * rec[6]), 1.0f, 1e-5f) << k;
  }
  // The end tangents of the circles through the first and the last three
  // points, worked by inversion about the end point: at the start
  // (B - A) / |B - A|^2 - (C - A) / |C - A|^2 = (1, 2, -1) / 6, at the end
  // (A - C) / 6 - (B - C) / 2 = (1, -2, -1) / 6.
  const float u = 1.0f / std::sqrt(6.0f);
  const float first[3] = {u, 2 * u, -u}, last[3] = {u, -2 * u, -u};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.reals[2 + 4 + i], first[i], 1e-4f) << i;
    EXPECT_NEAR(s.reals[2 + 7 * 3 + 4 + i], last[i], 1e-4f) << i;
  }
}

// Open Drawing "paths", English units; Extended Geometry ('%'), Modify
// Surface Paths (8): 5 U-paths and 7 V-paths, the points per path as the
// form offers them, no surface to modify; Surfaces (1), Sphere (8) as above;
// back out to the main menu.
const std::string SPHERE_OF_5_BY_7 = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                                     "1paths<\nn\n"
                                     "%8\n5<7<]\nn\n"
                                     "1\n8\n2\n4<4<]\ny\ny\n2<\n[\n[[\n";
// Blank/Unblank (main item 2), Blank All (3), out of the menu.
const std::string BLANK_ALL = "23\n[\n";

TEST_F(SurfaceSession, ASphereOfFiveBySevenPathsIsDrawnThroughItsStoredPoints) {
  const auto r = run(SPHERE_OF_5_BY_7 + PDF_AND_SAVE);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The form offers the counts a surface would get: the defaults of a
  // drawing that never set them.
  EXPECT_NE(r.out.find("Pts/U-Path = 11"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Pts/V-Path = 21"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  const std::vector<SavedEntity> found = saved_entities("paths");
  std::vector<SavedEntity> spheres;
  std::copy_if(found.begin(), found.end(), std::back_inserter(spheres),
               [](const SavedEntity& e) { return e.type == TYPE_SPHERE; });
  ASSERT_EQ(spheres.size(), 1u) << r.out;
  // 5 U-paths of 11 points and 7 V-paths of 21: 7 x 21 + 5 x 11 = 202
  // points, 606 reals, in 2 records of 510.
  ASSERT_EQ(spheres[0].ints.size(), 8u);
  EXPECT_EQ(std::vector<std::int32_t>(spheres[0].ints.begin() + 1, spheres[0].ints.begin() + 6),
            (std::vector<std::int32_t>{5, 7, 11, 21, 2}));

  // The page, V-paths first. The V-paths run at u = k pi / 6 around the
  // axis: the five inner ones are circles seen edge-on, 21 points apart on
  // the page, while the two at the poles (k = 0 and 6) are 21 points on one
  // spot, which the strokes take as no more than a few. The five U-paths are
  // meridians of 11 points running back and forth, each starting at the
  // pole where the one before ends, so the pen's move there is no move and
  // the page writer carries them on as one polyline of 5 x 11 - 4 = 51.
  const std::string page = inflated_page(testsupport::read_file(work() / "plan.pdf"));
  ASSERT_FALSE(page.empty());
  const auto lines = page_polylines(page);
  ASSERT_EQ(lines.size(), 8u) << page;
  for (std::size_t k = 1; k <= 5; ++k) EXPECT_EQ(lines[k].size(), 21u) << k << page;
  EXPECT_EQ(lines[7].size(), 51u) << page;
  const auto at_pole = [&](const std::vector<std::pair<double, double>>& l, double x) {
    return std::all_of(l.begin(), l.end(), [&](const auto& p) {
      return std::fabs(p.first - POINTS_PER_UNIT * x) < 0.3 &&
             std::fabs(p.second - POINTS_PER_UNIT * (4 + PAGE_RAISE)) < 0.3;
    });
  };
  EXPECT_LE(lines[0].size(), 3u);
  EXPECT_TRUE(at_pole(lines[0], 6)) << page;
  EXPECT_LE(lines[6].size(), 3u);
  EXPECT_TRUE(at_pole(lines[6], 2)) << page;
  // The inner V-paths at x = 4 + 2 cos(k pi / 6), k = 1 .. 5.
  for (std::size_t k = 1; k <= 5; ++k)
    EXPECT_NEAR(lines[k][0].first, POINTS_PER_UNIT * (4 + 2 * std::cos(static_cast<double>(k) * kPi / 6)), 0.3) << k;
}

TEST_F(SurfaceSession, ABlankedSphereDrawsNothingOnThePdfPage) {
  const auto r = run(SPHERE_OF_5_BY_7 + BLANK_ALL + PDF_AND_SAVE);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const fs::path pdf = work() / "plan.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << r.out;
  const std::string page = inflated_page(testsupport::read_file(pdf));
  EXPECT_TRUE(page_polylines(page).empty()) << page;
  EXPECT_EQ(page.find(" S"), std::string::npos) << page;
}

// Open Drawing "cross", English units; Line/Chamfer, Key In Coordinates:
// (0, 0) to (10, 0); Extended Geometry, Surfaces: a sphere keyed at (5, 1, 0)
// of radius 2, and the plane through the line perpendicular to the view of
// depth 3; back to Extended Geometry, General Surface Intersections (3),
// Find All Intersections (2).
const std::string SPHERE_ACROSS_PLANE = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                                        "1cross<\nn\n"
                                        "02\n0<0<10<0<]\n[[\n"
                                        "%1\n"
                                        "8\n2\n5<1<]\ny\ny\n2<\n[\n"
                                        "1\n8\nc\n3<\n[\n[\n"
                                        "3\n2\n[\n";

TEST_F(SurfaceSession, FindAllIntersectionsStoresWhereThePlaneCutsTheSphereAndThePageDrawsIt) {
  const auto r = run(SPHERE_ACROSS_PLANE + PDF_AND_SAVE);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Surface Intersection"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::vector<SavedEntity> found = saved_entities("cross");
  std::vector<SavedEntity> strings;
  std::copy_if(found.begin(), found.end(), std::back_inserter(strings),
               [](const SavedEntity& e) { return e.type == TYPE_3D_STRING && e.subtype == 5; });
  ASSERT_FALSE(strings.empty()) << r.out;
  ASSERT_EQ(strings.size(), 1u) << r.out;
  // The plane stands on the line from z = 0 to 3, so it cuts the upper half
  // of the circle where it meets the sphere: the points lie on y = 0, on the
  // sphere's facets (at most the depth of a facet, 2 (1 - cos(pi / 10)),
  // inside it), from the plane's lower edge up and down again, symmetric
  // about x = 5.
  const SavedEntity& string = strings[0];
  ASSERT_EQ(string.ints.size(), 2u);
  std::vector<std::array<float, 3>> points;
  for (const SavedEntity& e : found) {
    if (e.id != string.ints[1]) continue;
    for (std::size_t k = 0; k + 2 < e.reals.size(); k += 3)
      points.push_back({e.reals[k], e.reals[k + 1], e.reals[k + 2]});
  }
  ASSERT_GE(points.size(), 5u);
  EXPECT_EQ(string.reals, (std::vector<float>{1, static_cast<float>(points.size())}));
  for (const auto& p : points) {
    EXPECT_NEAR(p[1], 0.0f, 1e-4f);
    const float d = std::hypot(p[0] - 5, p[1] - 1, p[2]);
    EXPECT_GE(d, 2 * std::cos(kPi / 10) - 1e-4f);
    EXPECT_LE(d, 2.0f + 1e-4f);
    EXPECT_GE(p[2], -1e-4f);
  }
  EXPECT_NEAR(points.front()[2], 0.0f, 1e-4f);
  EXPECT_NEAR(points.back()[2], 0.0f, 1e-4f);
  EXPECT_NEAR(points.front()[0] + points.back()[0], 10.0f, 1e-3f);

  // Seen from above the arc lies along y = 0 between its ends: one stroke
  // of its points there, spanning the arc and no more.
  const std::string page = inflated_page(testsupport::read_file(work() / "plan.pdf"));
  ASSERT_FALSE(page.empty());
  const double lo = POINTS_PER_UNIT * std::min(points.front()[0], points.back()[0]);
  const double hi = POINTS_PER_UNIT * std::max(points.front()[0], points.back()[0]);
  const auto is_arc = [&](const std::vector<std::pair<double, double>>& l) {
    if (l.size() < points.size()) return false;
    double a = 1e9, b = -1e9;
    for (const auto& q : l) {
      if (std::fabs(q.second - POINTS_PER_UNIT * PAGE_RAISE) > 0.6) return false;
      a = std::min(a, q.first);
      b = std::max(b, q.first);
    }
    return std::fabs(a - lo) < 0.6 && std::fabs(b - hi) < 0.6;
  };
  const auto lines = page_polylines(page);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), is_arc)) << page;
}

}  // namespace
