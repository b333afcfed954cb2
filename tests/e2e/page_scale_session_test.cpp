// A metric drawing with a decimal line weight written at half scale as a PDF
// page, a PCL5 job and a plot file from the console: the page keeps its size
// and the wide line its width on the paper, checked by poppler and by the
// figures worked out by hand from the plot transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/pdf_page.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// New metric drawing "mw"; Entity Characteristics, Screen Weight, Key In New
// Decimal Weights: 1.27 mm (0.05 inch), not applied to entities; the line
// (0, 0)-(100, 0) mm in that weight; Automatic Max-Mins.
const std::string DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1mw<\ny\n" + "55\n9\n1.27<]\nn\n[\n" +
                            "02\n0<0<100<0<]\n[[\n" + "81\n!\n]\n[\n";
// Each at plot scale 0.5 without offsets, origin keyed at (0, 0):
// Create PDF File, A Size (Rotated), Color, Set Scale/Origin, raster weights;
const std::string PDF = "7*\n2\n2\nmw<\n1\n.5<0<0<]\n2\n0<0<]\n1\n[\n";
// Create HP Laserjet (HP-GL) File, Letter, the widths and one copy as offered;
const std::string PCL5 = "7^\nmw<\n1\n.5<0<0<]\n]\n]\n2\n0<0<]\n[\n";
// Plot File, Start Output File, paper 250 x 200 mm, both pen sizes as
// offered (0.009 inch), by pen number, terminate.
const std::string PLOT = "71\n1mw<\n250<200<]\n]\n]\n.5<0<0<]\n2\n0<0<]\n1\ny\n[\n";

// At half scale the 100 mm line is 50 mm long on the paper (1.9685 inch)
// and 0.635 mm (0.025 inch) wide.
constexpr double LINE_INCHES = 50.0 / 25.4;
constexpr double WIDTH_INCHES = 0.025;

struct Pass {
  double x0, x1, y;
};

// The pen-down runs along x of a stroke list: the y of each and its x range.
std::vector<Pass> passes_of(const std::vector<std::array<double, 3>>& points) {
  std::vector<Pass> out;
  for (std::size_t k = 1; k < points.size(); ++k) {
    const auto& a = points[k - 1];
    const auto& b = points[k];
    if (b[2] == 2 && a[1] == b[1] && a[0] != b[0]) out.push_back({std::min(a[0], b[0]), std::max(a[0], b[0]), b[1]});
  }
  return out;
}

class PageScaleSession : public ConsoleSessionFixture {};

TEST_F(PageScaleSession, AMetricWideLineAtHalfScaleKeepsPageAndWidthOnEveryWriter) {
  NEED_TOOL(pdfinfo, "pdfinfo", "poppler-utils");
  const auto r = run(DRAWING + PDF + PCL5 + PLOT + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  {
    SCOPED_TRACE("PDF");
    // Letter rotated is 10.5 by 8 inches whatever the drawing's units.
    const auto info = testsupport::run_tool(*pdfinfo, {"mw.pdf"}, work());
    EXPECT_NE(info.out.find("Page size:       756 x 576 pts"), std::string::npos) << info.out;
    // The decimal weight is 0.025 inch wide on the paper: 1.8 points.
    const std::string page = inflated_page(testsupport::read_file(work() / "mw.pdf"));
    EXPECT_NE(page.find("1.8 w\r0. 0. m\r141.7 0. l\rS\r"), std::string::npos) << page;
  }
  {
    SCOPED_TRACE("PCL5");
    // PU/PD x,y in plotter units (1016 an inch). The PCL5 command's pen
    // is 0.003 inch: passes from 0.011 inch above the centre line to 0.011
    // below (+-11 units), at most a pen apart, nine of them.
    // The passes are drawn with that pen: 0.0762 mm.
    const std::vector<std::string> job = testsupport::read_lines(work() / "mw.pcl");
    const auto first_pass = std::find(job.begin(), job.end(), "PU0,11;");
    ASSERT_NE(first_pass, job.end());
    EXPECT_EQ(*std::find_if(std::make_reverse_iterator(first_pass), job.rend(),
                            [](const std::string& l) { return l.rfind("PW", 0) == 0; }),
              "PW0.08;");
    std::vector<std::array<double, 3>> points;
    for (const std::string& l : job) {
      int x = 0, y = 0;
      if ((l.rfind("PU", 0) == 0 || l.rfind("PD", 0) == 0) && std::sscanf(l.c_str() + 2, "%d,%d", &x, &y) == 2)
        points.push_back({double(x), double(y), l[1] == 'D' ? 2.0 : 3.0});
    }
    const std::vector<Pass> passes = passes_of(points);
    ASSERT_EQ(passes.size(), 9u);
    std::set<double> ys;
    for (const Pass& p : passes) {
      EXPECT_EQ(p.x0, 0);
      EXPECT_EQ(p.x1, std::trunc(LINE_INCHES * 1016));
      ys.insert(p.y);
    }
    EXPECT_EQ(*ys.begin(), -11);
    EXPECT_EQ(*ys.rbegin(), 11);
    for (auto a = ys.begin(), b = std::next(a); b != ys.end(); ++a, ++b) EXPECT_LE(*b - *a, 3.048) << *a;
  }
  {
    SCOPED_TRACE("plot file");
    // 12-byte records x, y (inches) and code, in this host's order. With
    // the 0.009 inch pen: three passes, the outer ones (0.025 - 0.009) / 2
    // from the centre line.
    const std::string f = testsupport::read_file(work() / "mw.plt");
    ASSERT_EQ(f.size() % 12, 0u);
    std::vector<std::array<double, 3>> points;
    for (std::size_t at = 0; at < f.size(); at += 12) {
      float x = 0, y = 0;
      std::int32_t code = 0;
      std::memcpy(&x, f.data() + at, 4);
      std::memcpy(&y, f.data() + at + 4, 4);
      std::memcpy(&code, f.data() + at + 8, 4);
      if (code == 2 || code == 3) points.push_back({x, y, double(code)});
    }
    const std::vector<Pass> passes = passes_of(points);
    ASSERT_EQ(passes.size(), 3u);
    const double outer = (WIDTH_INCHES - 0.009) / 2;
    const double expected[] = {outer, 0.0, -outer};
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(passes[k].y, expected[k], 1e-5) << k;
      EXPECT_NEAR(passes[k].x0, 0.0, 1e-5);
      EXPECT_NEAR(passes[k].x1, LINE_INCHES, 1e-4);
    }
  }
}

}  // namespace
