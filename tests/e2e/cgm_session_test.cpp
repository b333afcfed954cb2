// A drawing written as CGM from the console in each encoding through
// Plot/Input/Output item 15: a solid-filled square, a line, an arc and a
// note. The character and clear-text files are read by the tests' decoder
// of the metafile standard, the binary one by LibreOffice, whose page
// ghostscript renders.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/cgm_decoder.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using session_keys::SAVE_AND_QUIT;
using testsupport::CgmPoint;

// New drawing "cgmx": the square (0, 0)-(4, 4) as one string (Polygons >
// Rectangle), filled in Solid Color through Cross-Hatching (its boundary
// picked at the console's cursor, the result kept); the line (6, 0)-(10, 5);
// the arc about (8, 2) of radius 1 from 0 to 90 degrees; the note "AB" keyed
// at (1, 6) (Drafting Modals: origins keyed in); Automatic Max-Mins.
const std::string DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1cgmx<\nn\n" + "@52\nn\n2\n0<0<4<4<]\n]\n[[\n" +
                            "^3\n9\n.001<.001<]\n1\nC\n]\n]\n]\ny\n]\n[\n" + "02\n6<0<10<5<]\n[[\n" +
                            "!2\n8<2<0]\n1<0<90]\n[[\n" + "^1\n3\n2\n]\n0\n1<6<]\n]\nAB<<]\n[\n" + "81\n!\n]\n[\n";

// Item 15 from the Plot/Input/Output menu: Create A CGM File `name` in
// `encoding`, paper 8.5 x 11, scale 0.5 with offsets (1, 4), origin keyed
// at (0, 0). A view point p lands at 0.5 p + (1.25, 4.25) inches.
std::string create_cgm(const std::string& name, int encoding) {
  return "%\n1\n" + name + "<\n" + std::to_string(encoding) + "\n8.5<11<]\n.5<1<4<]\n2\n0<0<]\n";
}

CgmPoint paper(float x, float y) {
  return {static_cast<std::int32_t>(std::lround(1000 * (0.5f * x + 1.25f))),
          static_cast<std::int32_t>(std::lround(1000 * (0.5f * y + 4.25f)))};
}

bool near(CgmPoint a, CgmPoint b) { return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2; }

class CgmSession : public ConsoleSessionFixture {};

// What a viewer must draw of the drawing, checked on decoded strokes.
void expect_drawing(const testsupport::CgmPictureData& d, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.metafile_name, "cgmx, sheet 0");
  EXPECT_EQ(d.vdc_extent, (std::array<std::int32_t, 4>{0, 0, 8500, 11000}));
  ASSERT_EQ(d.colour_table.size(), 16u);
  // The line, one stroke of two points.
  int lines = 0;
  for (const testsupport::CgmStroke& s : d.lines)
    if (s.points.size() == 2 && near(s.points[0], paper(6, 0)) && near(s.points[1], paper(10, 5))) ++lines;
  EXPECT_EQ(lines, 1);
  // The square's outline: a closed stroke through its four corners.
  int squares = 0;
  for (const testsupport::CgmStroke& s : d.lines) {
    int corners = 0;
    for (const CgmPoint c : {paper(0, 0), paper(4, 0), paper(4, 4), paper(0, 4)})
      for (const CgmPoint p : s.points) corners += near(p, c) ? 1 : 0;
    if (corners >= 4) ++squares;
  }
  EXPECT_GE(squares, 1);
  // The arc: a stroke of many points, each 500 thousandths from the centre.
  const CgmPoint centre = paper(8, 2);
  int arcs = 0;
  for (const testsupport::CgmStroke& s : d.lines) {
    if (s.points.size() < 8) continue;
    bool round = true;
    for (const CgmPoint p : s.points)
      round = round && std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - 500.0) <= 3.0;
    if (round) ++arcs;
  }
  EXPECT_EQ(arcs, 1);
  // The note's strokes start at its origin and stay near it.
  const CgmPoint note = paper(1, 6);
  int note_strokes = 0;
  for (const testsupport::CgmStroke& s : d.lines) {
    bool inside = true;
    for (const CgmPoint p : s.points)
      inside = inside && p.x >= note.x - 50 && p.x <= note.x + 1000 && p.y >= note.y - 50 && p.y <= note.y + 500;
    if (inside) ++note_strokes;
  }
  EXPECT_GE(note_strokes, 2) << "two letters, each of a stroke at least";
  // The solid fill: one polygon set whose boundary is the square.
  ASSERT_EQ(d.fills.size(), 1u);
  std::int32_t low_x = 1 << 20, low_y = 1 << 20, high_x = -(1 << 20), high_y = -(1 << 20);
  for (const auto& boundary : d.fills[0].boundaries)
    for (const CgmPoint p : boundary) {
      low_x = std::min(low_x, p.x), low_y = std::min(low_y, p.y);
      high_x = std::max(high_x, p.x), high_y = std::max(high_y, p.y);
    }
  EXPECT_TRUE(near({low_x, low_y}, paper(0, 0)));
  EXPECT_TRUE(near({high_x, high_y}, paper(4, 4)));
}

// A page rendered by ghostscript as a raw grey map.
struct Grey {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  bool ink(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && pixels[static_cast<std::size_t>(y) * width + x] > 128;
  }
  bool ink_near(int x, int y, int r) const {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (ink(x + dx, y + dy)) return true;
    return false;
  }
};

Grey read_pgm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The header's words, with comment lines passed over.
  auto word = [&in] {
    std::string w;
    while (in >> w && w[0] == '#') std::getline(in, w);
    return w;
  };
  const std::string magic = word();
  Grey g;
  g.width = std::atoi(word().c_str());
  g.height = std::atoi(word().c_str());
  (void)word();  // the largest value
  in.get();
  if (magic != "P5" || g.width <= 0 || g.height <= 0) return {};
  g.pixels.resize(static_cast<std::size_t>(g.width) * g.height);
  in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
  return g;
}

TEST_F(CgmSession, TheDrawingIsWrittenInEveryEncodingAndReadByOthers) {
  const std::string keys = DRAWING + "7\n" + create_cgm("plan_c", 1) + create_cgm("plan_b", 2) +
                           create_cgm("plan_t", 3) + "[\n" + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Are the Results As Desired?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("CGM Encoding Format"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  for (const char* name : {"plan_c.cgm", "plan_b.cgm", "plan_t.cgm"}) ASSERT_TRUE(fs::exists(work() / name)) << name;

  const std::string text = testsupport::read_file(work() / "plan_t.cgm");
  EXPECT_EQ(text.rfind("BegMF \"cgmx, sheet 0\";\n MFVersion 1;\n", 0), 0u);
  expect_drawing(testsupport::decode_cgm_clear_text(text), "clear text");
  expect_drawing(testsupport::decode_cgm_character(testsupport::read_file(work() / "plan_c.cgm")), "character");
  expect_drawing(testsupport::decode_cgm_binary(testsupport::read_file(work() / "plan_b.cgm")), "binary");

  // LibreOffice imports the binary file onto a page with the background of
  // colour index 0 (black) and the drawing in index 1 (white).
  NEED_TOOL(office, "libreoffice", "libreoffice-impress-nogui");
  NEED_TOOL(gs, "gs", "ghostscript");
  const fs::path profile = box_.path() / "office";
  testsupport::RunOptions o;
  o.args = {"--headless", "--convert-to", "pdf", "--outdir", work().string(), (work() / "plan_b.cgm").string()};
  o.env["HOME"] = profile.string();
  o.time_limit = std::chrono::milliseconds(120000);
  const auto converted = testsupport::run_program(*office, o);
  ASSERT_EQ(converted.exit_code, 0) << converted.out << converted.err;
  ASSERT_TRUE(fs::exists(work() / "plan_b.pdf")) << converted.out << converted.err;
  const auto rendered = testsupport::run_tool(
      *gs, {"-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pgmraw", "-r100", "-sOutputFile=plan_b.pgm", "plan_b.pdf"}, work());
  ASSERT_EQ(rendered.exit_code, 0) << rendered.err;
  const Grey page = read_pgm(work() / "plan_b.pgm");
  ASSERT_GT(page.width, 0);

  // The inked box: left at the square (x 1250), right at the line's end (x
  // 6250), bottom at the square (y 4250); it gives the page's mapping.
  int left = page.width, right = -1, bottom = -1;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.ink(x, y)) left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
  ASSERT_GT(right - left, 100) << "LibreOffice's page shows the drawing";
  const double scale = (right - left) / 5000.0;  // pixels a thousandth of an inch
  auto pixel = [&](CgmPoint p) {
    return std::pair<int, int>{static_cast<int>(std::lround(left + (p.x - 1250) * scale)),
                               static_cast<int>(std::lround(bottom - (p.y - 4250) * scale))};
  };
  struct Spot {
    const char* what;
    CgmPoint at;
    bool inked;
  };
  const CgmPoint line_middle{(paper(6, 0).x + paper(10, 5).x) / 2, (paper(6, 0).y + paper(10, 5).y) / 2};
  const Spot spots[] = {
      {"inside the solid square", paper(2, 2), true},
      {"the line's middle", line_middle, true},
      {"the arc at 45 degrees", {paper(8, 2).x + 354, paper(8, 2).y + 354}, true},
      {"the arc's start", paper(9, 2), true},
      {"between the square and the line", paper(5, 0.5f), false},
      {"above the square", paper(2, 5.2f), false},
      {"right of everything", paper(12, 3), false},
      {"inside the arc's quarter", paper(8.3f, 2.3f), false},
  };
  for (const Spot& s : spots) {
    const auto [x, y] = pixel(s.at);
    EXPECT_EQ(page.ink_near(x, y, 2), s.inked) << s.what << " at pixel " << x << ", " << y;
  }
}

// New drawing "trip": the line (6, 0)-(10, 5), the arc about (8, 2) of
// radius 1 from 0 to 90 degrees, the circle about (3, 8) of radius 0.5 and
// the note "AB" at (1, 6); Automatic Max-Mins.
const std::string ROUND_TRIP = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1trip<\nn\n" + "02\n6<0<10<5<]\n[[\n" +
                               "!2\n8<2<0]\n1<0<90]\n[[\n" + "!2\n3<8<0]\n.5<0<360]\n[[\n" +
                               "^1\n3\n2\n]\n0\n1<6<]\n]\nAB<<]\n[\n" + "81\n!\n]\n[\n";

// A view point's VDC in a file of create_cgm: 1000 (0.5 p + 1.25 and 4.25)
// truncated.
struct Vdc {
  float x, y;
};
Vdc vdc(float x, float y) {
  return {std::trunc(1000.0f * (0.5f * x + 1.25f)), std::trunc(1000.0f * (0.5f * y + 4.25f))};
}

TEST_F(CgmSession, EachEncodingReadsBackAsDrawingCoordinates) {
  const auto w = run(ROUND_TRIP + "7\n" + create_cgm("trip_c", 1) + create_cgm("trip_b", 2) + create_cgm("trip_t", 3) +
                     "[\n" + SAVE_AND_QUIT);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  const struct {
    const char* file;
    int encoding;
    const char* drawing;
  } files[] = {{"trip_c", 1, "back_c"}, {"trip_b", 2, "back_b"}, {"trip_t", 3, "back_t"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    ASSERT_TRUE(fs::exists(work() / (std::string(f.file) + ".cgm")));
    // Read A CGM File into a new drawing.
    const auto r = run("1"s + f.drawing + "<\nn\n7%\n2\n" + f.file + "<\n" + std::to_string(f.encoding) + "\n" +
                       session_keys::LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Reading CGM File"), std::string::npos) << r.out;
    const std::string summary = testsupport::read_file(work() / "cgm_translator_summary");
    EXPECT_EQ(summary.find("Invalid"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("Unknown"), std::string::npos) << summary;
    EXPECT_NE(summary.find("End of Metafile"), std::string::npos) << summary;
    // Everything comes back as lines: the writer was given strokes.
    std::vector<std::array<float, 4>> lines;
    for (const SavedEntity& e : saved_entities(f.drawing)) {
      EXPECT_NE(e.type, TYPE_ARC);
      EXPECT_NE(e.type, TYPE_NOTE);
      if (e.type == TYPE_LINE && e.reals.size() == 8) lines.push_back({e.reals[2], e.reals[3], e.reals[5], e.reals[6]});
    }
    auto within = [](float a, float b) { return std::fabs(a - b) <= 1.0f; };
    // The line, end to end.
    const Vdc a = vdc(6, 0), b = vdc(10, 5);
    int whole = 0;
    for (const auto& l : lines)
      if (within(l[0], a.x) && within(l[1], a.y) && within(l[2], b.x) && within(l[3], b.y)) ++whole;
    EXPECT_EQ(whole, 1);
    // The arc and the circle: chains of short lines at 500 and 250 from
    // their centres.
    auto chain = [&lines](Vdc c, float r) {
      int n = 0;
      for (const auto& l : lines)
        if (std::fabs(std::hypot(l[0] - c.x, l[1] - c.y) - r) <= 2.0f &&
            std::fabs(std::hypot(l[2] - c.x, l[3] - c.y) - r) <= 2.0f)
          ++n;
      return n;
    };
    EXPECT_GE(chain(vdc(8, 2), 500.0f), 8);
    EXPECT_GE(chain(vdc(3, 8), 250.0f), 16);
    // The note: strokes near its origin.
    const Vdc n = vdc(1, 6);
    int strokes = 0;
    for (const auto& l : lines)
      if (l[0] >= n.x - 50 && l[0] <= n.x + 1000 && l[1] >= n.y - 50 && l[1] <= n.y + 500) ++strokes;
    EXPECT_GE(strokes, 4);
  }
}

}  // namespace
