// A drawing written to a PDF file from the console: page, colour, name,
// scale and origin, raster weights; the file read back and its content
// stream inflated; a note in a filled face rendered by poppler.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/pdf_page.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::SLICE_WITH_LINES;
// Plot/Input/Output (main menu item 7), Create PDF File (item 18, key '*').
const std::string CREATE_PDF = "7*\n";
// Color; name "plan"; Set Scale/Origin; scale 0.2 with no offsets; origin
// keyed at (0, 0); On-screen Raster Weight Controls; then out of the menu,
// save and quit.
const std::string PDF_REST =
    "2\nplan<\n1\n.2<0<0<]\n2\n0<0<]\n1\n" + session_keys::LEAVE_OUTPUT_MENU + session_keys::SAVE_AND_QUIT;

class PdfSession : public ConsoleSessionFixture {
 protected:
  // Runs the session with the page keys `paper` and checks the file.
  void expect_four_strokes(const std::string& paper, const char* media_box);
};

TEST_F(PdfSession, FourLinesBecomeFourStrokesOnTheChosenPage) {
  struct Case {
    const char* what;
    std::string paper;
    const char* media_box;
  } cases[] = {
      {"letter", "1\n", "/MediaBox [ 0 0 576 756 ]\r"},
      // Key In Size Rotated, 8.5 by 11: less the margin, turned.
      {"keyed size rotated", "8\n8.5<11<]", "/MediaBox [ 0 0 756 576 ]\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(work() / "plan.pdf");
    fs::remove(work() / "slice.dwg");  // each case makes the drawing afresh
    expect_four_strokes(c.paper, c.media_box);
  }
}

void PdfSession::expect_four_strokes(const std::string& paper, const char* media_box) {
  const auto r = run(SLICE_WITH_LINES + CREATE_PDF + paper + PDF_REST);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "plan.pdf")) << r.out;
  const std::string f = testsupport::read_file(work() / "plan.pdf");
  EXPECT_EQ(f.rfind("%PDF-1.2\r", 0), 0u);
  EXPECT_NE(f.find(media_box), std::string::npos);
  EXPECT_TRUE(f.ends_with("%%EOF\r"));

  const std::size_t from = f.find("stream\r\n") + 8;
  const std::size_t to = f.find("endstream");
  ASSERT_LT(from, to);
  std::string out(1 << 16, '\0');
  uLongf size = out.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(f.data() + from),
                       to - from),
            Z_OK);
  out.resize(size);
  std::vector<std::string> lines;
  for (std::size_t at = 0, cr = out.find('\r'); cr != std::string::npos; at = cr + 1, cr = out.find('\r', at))
    lines.push_back(out.substr(at, cr - at));
  // A point (x, y) lands at 72 x 0.2 (x, y) points: no paper offset here.
  const std::vector<std::vector<std::string>> strokes = {
      {"0. 0. m", "144. 72. l", "S"},
      {"144. 72. m", "288. 72. l", "S"},
      {"288. 72. m", "288. 0. l", "S"},
      {"288. 0. m", "144. 0. l", "S"},
  };
  for (const auto& s : strokes)
    EXPECT_NE(std::search(lines.begin(), lines.end(), s.begin(), s.end()), lines.end()) << s[0] << " " << s[1];
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(" m"); }), 4);
  EXPECT_TRUE(fs::exists(work() / "slice.dwg"));
}

}  // namespace

namespace {

TEST_F(PdfSession, ANoteInAFilledFaceIsInkedInsideItsOutlines) {
  NEED_TOOL(pdftoppm, "pdftoppm", "poppler-utils");
  // New drawing "hf"; Drafting Modals, Fonts: Helvetica Bold (Filled),
  // origins keyed in; the note "AB" at (1, 3); Automatic Max-Mins. The PDF
  // page of PDF_REST at scale 0.2.
  const std::string drawing = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hf<\nn\n" + "^1\n7\n9\n3\n2\n]\n" +
                              "0\n1<3<]\n]\nAB<<]\n[\n" + "81\n!\n]\n[\n";
  const auto r = run(drawing + CREATE_PDF + "1\n" + PDF_REST);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::pair<double, double>> points =
      path_points(inflated_page(testsupport::read_file(work() / "plan.pdf")));
  ASSERT_FALSE(points.empty()) << r.out;
  // The letters' box on the letter page (8 x 10.5 inches, 756 points high).
  double low_x = 1e9, low_y = 1e9, high_x = -1e9, high_y = -1e9;
  for (const auto& [x, y] : points)
    low_x = std::min(low_x, x), low_y = std::min(low_y, y), high_x = std::max(high_x, x), high_y = std::max(high_y, y);
  // Text 0.25 high at scale 0.2 is 3.6 points, its origin at 72 x 0.2 (1, 3).
  EXPECT_NEAR(low_x, 14.4, 0.5);
  EXPECT_NEAR(low_y, 43.2, 0.5);
  EXPECT_NEAR(high_y, 46.8, 0.5);
  // Rendered at 600 dpi, grey: a filled bold face inks most of its box; its
  // outlines alone would ink a thin rim.
  const double dots = 600.0 / 72.0;
  const int x0 = int(low_x * dots), y0 = int((756.0 - high_y) * dots);
  const int w = int((high_x - low_x) * dots), h = int((high_y - low_y) * dots);
  const auto shown = testsupport::run_tool(*pdftoppm,
                                           {"-gray", "-r", "600", "-x", std::to_string(x0), "-y", std::to_string(y0),
                                            "-W", std::to_string(w), "-H", std::to_string(h), "plan.pdf", "text"},
                                           work());
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  std::ifstream pgm(work() / "text-1.pgm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, most = 0;
  pgm >> magic >> width >> height >> most;
  pgm.get();
  ASSERT_EQ(magic, "P5");
  ASSERT_GT(width * height, 100);
  std::vector<unsigned char> grey(static_cast<std::size_t>(width) * height);
  pgm.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()));
  const auto inked = std::count_if(grey.begin(), grey.end(), [](unsigned char g) { return g < 128; });
  EXPECT_GT(double(inked) / double(grey.size()), 0.4) << inked << " of " << grey.size();
}

}  // namespace
