// Plot files and Gerber files from the console: four lines written to a plot
// file through Plot/Input/Output item 1 and read back into a new drawing
// through item 9; the same lines written as a Gerber file through item 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::SLICE_WITH_LINES;
// Plot/Input/Output, Plot File Or Print/Plot, Start Output File "plan";
// paper 8 x 10; both pen sizes as offered; scale 0.2 without offsets; origin
// keyed at (0, 0); by pen number; terminate; out of the Output menu.
const std::string PLOT_PLAN = "71\n1plan<\n8<10<]\n]\n]\n.2<0<0<]\n2\n0<0<]\n1\ny\n[\n";
// Save, quit, start a new drawing "second" (sheet 1), not metric.
const std::string NEW_DRAWING = "4y\ny\ny\n1second<\n]\nn\n";
// Plot/Input/Output, Read Plot File "plan"; out of the Output menu.
const std::string READ_PLAN = "79\nplan<\n[\n";
// Create Gerber File, Start Output File "g"; paper 8 x 10; scale 0.2; the
// resolution as offered; leading zeros removed; the pens as offered; origin
// keyed at (0, 0); terminate; out of the Output menu.
const std::string GERBER_G = "73\n1g<\n8<10<]\n.2<0<0<]\n]\n2\n]\n]\n2\n0<0<]\ny\n[\n";
using session_keys::SAVE_AND_QUIT;

class PlotSession : public ConsoleSessionFixture {};

using Segment = std::array<float, 4>;

// A segment with its lower end first, so that direction does not count.
Segment ordered(float x1, float y1, float x2, float y2) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) return {x2, y2, x1, y1};
  return {x1, y1, x2, y2};
}

TEST_F(PlotSession, FourLinesGoToAPlotFileAndComeBackAtThePlotScale) {
  const auto r = run(SLICE_WITH_LINES + PLOT_PLAN + NEW_DRAWING + READ_PLAN + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "plan.plt")) << r.out;
  EXPECT_EQ(fs::file_size(work() / "plan.plt") % 12, 0u);
  EXPECT_NE(r.out.find("100 Percent Complete"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "second_1.dwg")) << r.out;

  fs::copy_file(work() / "second_1.dwg", path_of("WRITTEN"), fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("WRITTEN"), RETRIEVE_LOADED) << retrieve_message();
  std::vector<Segment> lines;
  for (const std::int32_t id : ids()) {
    eu02(id);
    ASSERT_EQ(ENTHDR.entity_type, 2) << "only lines come back";
    lines.push_back(ordered(real_of(id, 2), real_of(id, 3), real_of(id, 5), real_of(id, 6)));
  }
  std::sort(lines.begin(), lines.end());
  // The first drawing's lines times the plot scale 0.2.
  std::vector<Segment> want = {ordered(0, 0, 2, 1), ordered(2, 1, 4, 1), ordered(4, 1, 4, 0), ordered(4, 0, 2, 0)};
  std::sort(want.begin(), want.end());
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(lines[k][j], want[k][j], 1e-5) << k << " " << j;
}

TEST_F(PlotSession, FourLinesGoToAGerberFile) {
  const auto r = run(SLICE_WITH_LINES + GERBER_G + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> l = testsupport::read_lines(work() / "g.gbr");
  ASSERT_GE(l.size(), 2u) << r.out;
  // No aperture file: the first pen's select is D10; then the first move of
  // a line at 2.4 digits with leading zeros removed; each line at most 72.
  EXPECT_EQ(l.front().rfind("G54D10*G01X", 0), 0u) << l.front();
  EXPECT_EQ(l.back(), "XYD02M02*");
  for (const std::string& line : l) EXPECT_LE(line.size(), 72u);
  std::string all;
  for (const std::string& line : l) all += line;
  // (10, 5)-(20, 5) at scale 0.2 with 4 decimals.
  EXPECT_NE(all.find("G01X20000Y10000D02*G01X40000Y10000D01*"), std::string::npos) << all;
}

}  // namespace
