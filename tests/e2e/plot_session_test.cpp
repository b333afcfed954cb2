// Plot files and Gerber files from the console: four lines written to a plot
// file through Plot/Input/Output item 1 and read back into a new drawing
// through item 9; the same lines written as a Gerber file through item 3,
// and a drawing of an arc, a circle and a note as one that gerbv reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/independent_tools.h"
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

TEST_F(PlotSession, AnArcACircleAndANoteGoToAGerberFileThatGerbvReadsAsDrawn) {
  NEED_TOOL(gerbv, "gerbv", "gerbv");
  // New drawing "trip": the line (6, 0)-(10, 5), the arc about (8, 2) of
  // radius 1 from 0 to 90 degrees, the circle about (3, 8) of radius 0.5,
  // the note "AB" keyed at (1, 6); Automatic Max-Mins. Gerber "g" on paper
  // 10 x 8 at scale 0.5, as GERBER_G otherwise.
  const std::string drawing = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1trip<\nn\n" + "02\n6<0<10<5<]\n[[\n" +
                              "!2\n8<2<0]\n1<0<90]\n[[\n" + "!2\n3<8<0]\n.5<0<360]\n[[\n" +
                              "^1\n3\n2\n]\n0\n1<6<]\n]\nAB<<]\n[\n" + "81\n!\n]\n[\n";
  const std::string gerber = "73\n1g<\n10<8<]\n.5<0<0<]\n]\n2\n]\n]\n2\n0<0<]\ny\n[\n";
  const auto r = run(drawing + gerber + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The file is RS-274-D; gerbv gets the format (2.4, inches, leading zeros
  // removed) and the one aperture in an RS-274-X header, and writes back
  // what it read.
  const std::string file = testsupport::read_file(work() / "g.gbr");
  ASSERT_FALSE(file.empty()) << r.out;
  testsupport::write_file(work() / "x.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\n" + file);
  const auto read = testsupport::run_tool(*gerbv, {"--export=rs274x", "--output=back.gbr", "x.gbr"}, work());
  ASSERT_EQ(read.exit_code, 0) << read.err;
  EXPECT_EQ(read.err.find("unknown character"), std::string::npos) << read.err;
  const std::string back = testsupport::read_file(work() / "back.gbr");
  std::smatch format;
  ASSERT_TRUE(std::regex_search(back, format, std::regex("%FSLAX(\\d)(\\d)Y")));
  const double unit = std::pow(10.0, std::stoi(format[2]));
  // The end points gerbv read, in ten-thousandths of an inch.
  std::set<std::pair<long, long>> points;
  const std::regex xy("G0[123]X(-?\\d+)Y(-?\\d+)");
  for (auto m = std::sregex_iterator(back.begin(), back.end(), xy); m != std::sregex_iterator(); ++m)
    points.insert({std::lround(std::stod((*m)[1]) / unit * 1e4), std::lround(std::stod((*m)[2]) / unit * 1e4)});
  // A view point p lands at 0.5 p: the line's ends, the arc's start and
  // end, the circle's start (at 0 degrees), the note's first stroke.
  const std::pair<long, long> drawn[] = {{30000, 0},     {50000, 25000}, {45000, 10000},
                                         {40000, 15000}, {17500, 40000}, {5000, 30000}};
  for (const auto& p : drawn) EXPECT_EQ(points.count(p), 1u) << p.first << ", " << p.second;
  // Nothing lies outside the drawing's paper box (0.5, 0)-(5, 4.25).
  for (const auto& p : points) {
    EXPECT_TRUE(p.first >= 5000 && p.first <= 50000 && p.second >= 0 && p.second <= 42500)
        << p.first << ", " << p.second;
  }
}

TEST_F(PlotSession, EachColourReachesThePlotFileAsItsOwnRedGreenAndBlue) {
  // New drawing "hues": a line in each of Red, Green, Magenta and Gold
  // (Entity Characteristics, Color, not applied to entities), then the
  // plot file of PLOT_PLAN.
  std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hues<\nn\n";
  const struct {
    const char* option;  // of the Color Selection menu
    float number;  // the engine's colour number: the option less 1
    std::uint32_t rgb;
  } hues[] = {{"2", 1, 0xFF0000}, {"3", 2, 0x00FF00}, {"5", 4, 0xFF00FF}, {"8", 7, 0xFFB400}};
  for (int k = 0; k < 4; ++k)
    keys += "54\n" + std::string(hues[k].option) + "\nn\n[\n" + "02\n0<" + std::to_string(k) + "<5<" +
            std::to_string(k) + "<]\n[[\n";
  const auto r = run(keys + PLOT_PLAN + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Colour records (code 100): x holds 0x00RRGGBB, y the colour number.
  const std::string f = testsupport::read_file(work() / "plan.plt");
  ASSERT_EQ(f.size() % 12, 0u);
  std::vector<std::pair<float, std::uint32_t>> colours;
  for (std::size_t at = 0; at + 12 <= f.size(); at += 12) {
    std::uint32_t x = 0;
    float y = 0;
    std::int32_t code = 0;
    std::memcpy(&x, f.data() + at, 4);
    std::memcpy(&y, f.data() + at + 4, 4);
    std::memcpy(&code, f.data() + at + 8, 4);
    if (code == 100 && y > 0) colours.push_back({y, x});
  }
  for (const auto& h : hues)
    EXPECT_NE(std::find(colours.begin(), colours.end(), std::pair{h.number, h.rgb}), colours.end())
        << h.number << " " << std::hex << h.rgb;
  EXPECT_EQ(colours.size(), 4u);
}

}  // namespace
