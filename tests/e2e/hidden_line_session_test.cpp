// Hidden-line removal from the console: lines keyed in 3-D, the command run
// on level 5, and the saved drawing read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/pdf_page.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace {

// Open Drawing "hidden", English units. Line/Chamfer (main item 10, key
// '0'), Key In Coordinates (2): Xt1, Yt1, Xt2 and Yt2 in turn, then field 3
// (Zt1) and field 6 (Zt2) picked by number; ']' makes the line.
const std::string NEW_DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hidden<\nn\n";
const std::string TWO_LINES =
    "02\n"
    "0<0<10<5<32<67<]\n"
    "10<5<20<5<]\n"
    "y\n"
    "[[\n";
// Zoom/Depth/View Control (main item 8), Hidden Line Removal (item 12, key
// '@'): level 5; '[' leaves the menu.
const std::string HIDDEN_LINES_ON_5 = "8@5<\n[\n";

struct Line {
  std::int32_t level;
  bool blanked;
  std::vector<float> ends;
};

class HiddenLineSession : public ConsoleSessionFixture {
 protected:
  std::vector<Line> saved_lines() {
    std::filesystem::copy_file(work() / "hidden.dwg", dir_.path() / "hidden.dwg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(load("hidden"), RETRIEVE_LOADED) << retrieve_message();
    std::vector<Line> found;
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type == 18) planes_blanked_.push_back(ENTHDR.flag_18 != 0);
      if (ENTHDR.entity_type != 2) continue;
      Line l{ENTHDR.level, ENTHDR.flag_18 != 0, {}};
      for (std::int32_t k = 2; k < 8; ++k) l.ends.push_back(real_of(id, k));
      found.push_back(l);
    }
    return found;
  }
  std::vector<bool> planes_blanked_;  // of the planes, from saved_lines

  // How many of `lines` lie on `level`, blanked or not, with the ends `want`.
  static long count_lines(const std::vector<Line>& lines, std::int32_t level, bool blanked,
                          const std::vector<float>& want) {
    return std::count_if(lines.begin(), lines.end(), [&](const Line& l) {
      return l.level == level && l.blanked == blanked &&
             std::equal(want.begin(), want.end(), l.ends.begin(),
                        [](float a, float b) { return std::abs(a - b) < 1e-4f; });
    });
  }
  // A session that made a plane and saved the drawing.
  static void expect_plane_saved(const testsupport::RunResult& r) {
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Calculating Surface Paths"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  }
};

TEST_F(HiddenLineSession, TheVisibleLinesComeBackOnLevelFiveAndTheSourcesAreBlanked) {
  const auto r = run(NEW_DRAWING + TWO_LINES + HIDDEN_LINES_ON_5 + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Hidden Line Removal"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  const std::vector<Line> lines = saved_lines();
  const std::vector<float> first = {0, 0, 2, 10, 5, 7}, second = {10, 5, 0, 20, 5, 0};
  std::vector<Line> sources, made;
  for (const Line& l : lines) (l.blanked ? sources : made).push_back(l);
  ASSERT_EQ(sources.size(), 2u);
  ASSERT_EQ(made.size(), 2u);
  for (const Line& l : sources) EXPECT_NE(l.level, 5);
  // Nothing hides a wireframe: every line comes back whole on level 5.
  for (const std::vector<float>& want : {first, second}) {
    const auto same = [&](const Line& l) {
      return l.level == 5 && std::equal(want.begin(), want.end(), l.ends.begin(),
                                        [](float a, float b) { return std::abs(a - b) < 1e-4f; });
    };
    EXPECT_EQ(std::count_if(made.begin(), made.end(), same), 1);
  }
}

// The lines (0, 0)-(4, 0) and (-5, 5)-(15, 5); Extended Geometry ('%'),
// Surfaces (1), Plane (1), Perpto Work View Using Line (the 8th item): the
// line nearest the console's cursor picked, depth 3; back out to the main
// menu. The other plane methods place their patch by two indicated
// positions, which on the console are one and the same cursor pixel.
const std::string PLANE_ON_LINE =
    "02\n0<0<4<0<]\n-5<5<15<5<]\n[[\n"
    "%1\n1\n8\nc\n3<\n[\n[[\n";
// Plot/Input/Output (7), Create PDF File ('*'), letter, colour, "hid", scale
// 0.2 without offsets, origin keyed at (-6, -3), raster weights: a point
// (x, y) lands at 14.4 (x + 6, y + 3) points.
const std::string PDF_PAGE = "7*\n1\n2\nhid<\n1\n.2<0<0<]\n2\n-6<-3<]\n1\n[\n";
constexpr double POINTS_PER_UNIT = 14.4;
constexpr double PAGE_LEFT = 6, PAGE_RAISE = 3;

TEST_F(HiddenLineSession, APlaneSeenEdgeOnHidesNothingAndComesBackAsItsEdges) {
  const auto r = run(NEW_DRAWING + PLANE_ON_LINE + HIDDEN_LINES_ON_5 + PDF_PAGE + session_keys::SAVE_AND_QUIT);
  expect_plane_saved(r);
  if (HasFatalFailure()) return;

  // The cursor picks the line at y = 5, so the plane is y = 5 over x from -5
  // to 15 and z from 0 to 3: from above it is the line itself, with no area
  // to hide anything behind.
  const std::vector<Line> lines = saved_lines();
  ASSERT_EQ(planes_blanked_.size(), 1u);
  EXPECT_TRUE(planes_blanked_[0]) << "the plane is a source";
  const auto count = [&](std::int32_t level, bool blanked, const std::vector<float>& want) {
    return count_lines(lines, level, blanked, want);
  };
  const std::vector<float> short_line = {0, 0, 0, 4, 0, 0}, long_line = {-5, 5, 0, 15, 5, 0},
                           top = {-5, 5, 3, 15, 5, 3}, left = {-5, 5, 0, -5, 5, 3}, right = {15, 5, 0, 15, 5, 3};
  // The keyed lines are blanked; the plane's two boundary lines are its own
  // and stay as they were.
  EXPECT_EQ(count(0, true, short_line), 1);
  EXPECT_EQ(count(0, true, long_line), 1);
  EXPECT_EQ(count(0, false, long_line), 1);
  EXPECT_EQ(count(0, false, top), 1);
  // On level 5: both keyed lines whole (the long one lies in the plane) and
  // the plane's four edges, the lower one on the long line.
  EXPECT_EQ(count(5, false, short_line), 1);
  EXPECT_EQ(count(5, false, long_line), 2);
  EXPECT_EQ(count(5, false, top), 1);
  EXPECT_EQ(count(5, false, left), 1);
  EXPECT_EQ(count(5, false, right), 1);
  EXPECT_EQ(lines.size(), 10u);

  // The page: the three level-5 lines along y = 5 seen from above and the
  // short one along y = 0; the upright edges are points there, and nothing
  // of the blanked plane's paths or sources is drawn.
  const std::string page = inflated_page(testsupport::read_file(work() / "hid.pdf"));
  ASSERT_FALSE(page.empty());
  const auto strokes = page_polylines(page);
  ASSERT_EQ(strokes.size(), 4u) << page;
  int along_y5 = 0, along_y0 = 0;
  for (const auto& s : strokes) {
    ASSERT_EQ(s.size(), 2u) << page;
    const double y = s[0].second / POINTS_PER_UNIT - PAGE_RAISE;
    EXPECT_NEAR(s[1].second, s[0].second, 0.3) << page;
    along_y5 += std::fabs(y - 5) < 0.05;
    along_y0 += std::fabs(y) < 0.05;
  }
  EXPECT_EQ(along_y5, 3) << page;
  EXPECT_EQ(along_y0, 1) << page;
  // The short line runs from x = 0 to 4 on the page.
  for (const auto& s : strokes)
    if (std::fabs(s[0].second / POINTS_PER_UNIT - PAGE_RAISE) < 0.05) {
      EXPECT_NEAR(s[0].first / POINTS_PER_UNIT - PAGE_LEFT, 0.0, 0.05);
      EXPECT_NEAR(s[1].first / POINTS_PER_UNIT - PAGE_LEFT, 4.0, 0.05);
    }
}

// Keyed in the front view (Change View(s) Displayed, Single, view 2, no
// extents, the work view set to it), where the key-in form takes view
// coordinates (x, z, -y): the line (0, 0, 1)-(10, 0, 1), the plane
// perpendicular to the view through it reaching 10 back to y = 10, and the
// line (-5, 5, 0)-(15, 5, 0) under the plane. Then the top view (view 1)
// fitted to the drawing, the work view set to it.
const std::string FRONT_VIEW = "8312<\n22[\n";
const std::string TOP_VIEW = "8311<\n12[\n";
const std::string PLANE_FROM_FRONT =
    FRONT_VIEW + "02\n0<1<10<1<]\n[[\n" + "%1\n1\n8\nc\n-10<\n[\n[[\n" + "02\n-5<0<15<0<3-5<6-5<]\n[[\n" + TOP_VIEW;

TEST_F(HiddenLineSession, APlaneAboveALineHidesItsMiddle) {
  const auto r = run(NEW_DRAWING + PLANE_FROM_FRONT + HIDDEN_LINES_ON_5 + PDF_PAGE + session_keys::SAVE_AND_QUIT);
  expect_plane_saved(r);
  if (HasFatalFailure()) return;

  // The keyed line is a source and blanked, the plane's own boundary lines
  // stay; on level 5 the plane's four edges (its near edge twice: the keyed
  // line and the plane's own), and of the line under it only x <= 0 and
  // x >= 10: the plane at z = 1 hides (0, 5, 0)-(10, 5, 0).
  const std::vector<Line> lines = saved_lines();
  ASSERT_EQ(planes_blanked_.size(), 1u);
  EXPECT_TRUE(planes_blanked_[0]);
  const auto count = [&](std::int32_t level, bool blanked, const std::vector<float>& want) {
    return count_lines(lines, level, blanked, want);
  };
  const std::vector<float> near_edge = {0, 0, 1, 10, 0, 1}, far_edge = {0, 10, 1, 10, 10, 1},
                           left_edge = {0, 0, 1, 0, 10, 1}, right_edge = {10, 0, 1, 10, 10, 1},
                           under = {-5, 5, 0, 15, 5, 0}, left_part = {-5, 5, 0, 0, 5, 0},
                           right_part = {10, 5, 0, 15, 5, 0};
  EXPECT_EQ(count(0, true, near_edge), 1);
  EXPECT_EQ(count(0, false, near_edge), 1);
  EXPECT_EQ(count(0, false, far_edge), 1);
  EXPECT_EQ(count(0, true, under), 1);
  EXPECT_EQ(count(5, false, near_edge), 2);
  EXPECT_EQ(count(5, false, far_edge), 1);
  EXPECT_EQ(count(5, false, left_edge), 1);
  EXPECT_EQ(count(5, false, right_edge), 1);
  EXPECT_EQ(count(5, false, left_part), 1);
  EXPECT_EQ(count(5, false, right_part), 1);
  EXPECT_EQ(lines.size(), 11u);

  // The page: nothing is drawn inside the plane's square, and the line under
  // it shows from x = -5 to 0 and from 10 to 15 along y = 5.
  const std::string page = inflated_page(testsupport::read_file(work() / "hid.pdf"));
  ASSERT_FALSE(page.empty());
  const auto strokes = page_polylines(page);
  ASSERT_FALSE(strokes.empty()) << page;
  const auto inside = [](double x, double y) { return x > 0.05 && x < 9.95 && y > 0.05 && y < 9.95; };
  bool left_shown = false, right_shown = false;
  for (const auto& s : strokes)
    for (std::size_t k = 0; k + 1 < s.size(); ++k) {
      const double x1 = s[k].first / POINTS_PER_UNIT - PAGE_LEFT, y1 = s[k].second / POINTS_PER_UNIT - PAGE_RAISE;
      const double x2 = s[k + 1].first / POINTS_PER_UNIT - PAGE_LEFT,
                   y2 = s[k + 1].second / POINTS_PER_UNIT - PAGE_RAISE;
      EXPECT_FALSE(inside(x1, y1) || inside(x2, y2) || inside((x1 + x2) / 2, (y1 + y2) / 2))
          << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ")";
      if (std::fabs(y1 - 5) < 0.05 && std::fabs(y2 - 5) < 0.05) {
        const double lo = std::min(x1, x2), hi = std::max(x1, x2);
        left_shown |= std::fabs(lo + 5) < 0.05 && std::fabs(hi) < 0.05;
        right_shown |= std::fabs(lo - 10) < 0.05 && std::fabs(hi - 15) < 0.05;
      }
    }
  EXPECT_TRUE(left_shown) << page;
  EXPECT_TRUE(right_shown) << page;
}

}  // namespace
