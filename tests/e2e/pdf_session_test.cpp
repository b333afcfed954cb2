// A drawing written to a PDF file from the console: page, colour, name,
// scale and origin, raster weights; the file read back and its content
// stream inflated.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

const std::string SLICE_WITH_LINES = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                                     "1slice<\nn\n"
                                     "02\n"
                                     "0<0<10<5<]\n"
                                     "10<5<20<5<]\n"
                                     "y\n"
                                     "20<5<20<0<]\n"
                                     "20<0<10<0<]\n"
                                     "[[\n";
// Plot/Input/Output (main menu item 7), Create PDF File (item 18, key '*');
// A Size (Letter); Color; name "plan"; Set Scale/Origin; scale 0.2 with no
// offsets; origin keyed at (0, 0); On-screen Raster Weight Controls; then
// out of the menu, save and quit.
const std::string PDF_KEYS = "7*\n1\n2\nplan<\n1\n.2<0<0<]\n2\n0<0<]\n1\n[\n4y\ny\nn\n";

class PdfSession : public ConsoleSessionFixture {};

TEST_F(PdfSession, FourLinesBecomeFourStrokesOnTheLetterPage) {
  const auto r = run(SLICE_WITH_LINES + PDF_KEYS);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(fs::exists(work() / "plan.pdf")) << r.out;
  const std::string f = testsupport::read_file(work() / "plan.pdf");
  EXPECT_EQ(f.rfind("%PDF-1.2\r", 0), 0u);
  EXPECT_NE(f.find("/MediaBox [ 0 0 576 756 ]\r"), std::string::npos);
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
