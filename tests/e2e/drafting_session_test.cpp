// Drafting from the console: the drafting modals changed on a drawing that
// holds a note and a linear dimension (the dimension laid out again, the
// note written to a PostScript page), and a horizontal dimension of a keyed
// line made through the Drafting menu and written to a PDF page; XT
// ordinates and a running dimension on a PostScript page; a crosshatched
// rectangle kept, saved and written to a PDF page; a feature control frame
// attached to a dimension and a datum reference on a PostScript page; a
// dimension recreated after its line was stretched, its size edited and
// its page written, a string inserted into a dimension's text, and notes
// of each justification written to DXF (read by ezdxf) and a PDF page. The
// drawings are read back through the store and the pages by ghostscript and
// poppler.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/store/block_enthdr.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/dxf_check.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::int32_t> text_words(const std::string& s) {
  std::vector<std::int32_t> w((s.size() + 3) / 4, 0x20202020);
  std::memcpy(w.data(), s.data(), s.size());
  return w;
}

// A rendered page: width x height grey pixels, row 0 at the top.
struct Page {
  std::int32_t width = 0, height = 0;
  std::string pixels;
  // Ink (a dark pixel) in the box of page points x0..x1, y0..y1 (y up).
  bool ink_in(float x0, float y0, float x1, float y1) const {
    for (auto y = static_cast<std::int32_t>(std::floor(y0)); y <= static_cast<std::int32_t>(std::ceil(y1)); ++y)
      for (auto x = static_cast<std::int32_t>(std::floor(x0)); x <= static_cast<std::int32_t>(std::ceil(x1)); ++x) {
        const std::int32_t row = height - 1 - y;
        if (x < 0 || x >= width || row < 0 || row >= height) continue;
        if (static_cast<unsigned char>(pixels[static_cast<std::size_t>(row * width + x)]) < 128) return true;
      }
    return false;
  }
};

// Reads a binary PGM ("P5") written by the renderers.
Page read_pgm(const fs::path& path) {
  Page p;
  const std::string f = testsupport::read_file(path);
  std::size_t at = 0;
  auto token = [&]() {
    while (at < f.size() && (std::isspace(static_cast<unsigned char>(f[at])) || f[at] == '#')) {
      if (f[at] == '#')
        while (at < f.size() && f[at] != '\n') ++at;
      else
        ++at;
    }
    const std::size_t start = at;
    while (at < f.size() && !std::isspace(static_cast<unsigned char>(f[at]))) ++at;
    return f.substr(start, at - start);
  };
  if (token() != "P5") return p;
  p.width = std::stoi(token());
  p.height = std::stoi(token());
  token();  // the largest value
  ++at;
  p.pixels = f.substr(at);
  if (p.pixels.size() < static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height)) p.width = p.height = 0;
  return p;
}

// The path of an independent reader on PATH; empty when it is missing.
std::string tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    std::size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    const fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
    if (!candidate.parent_path().empty() && fs::exists(candidate)) return candidate.string();
    at = end + 1;
  }
  return {};
}

// The reader's path; the test is skipped without it, and fails under CI.
#define REQUIRE_TOOL(var, name)                                              \
  const std::string var = tool(name);                                        \
  if (var.empty()) {                                                         \
    if (std::getenv("CI") != nullptr) FAIL() << name << " is not installed"; \
    GTEST_SKIP() << name << " is not installed";                             \
  }

class DraftingSession : public ConsoleSessionFixture {
 protected:
  fs::path written(const std::string& name) { return work() / (name + ".dwg"); }
  // Loads the drawing the program wrote under `name` as `local` here.
  void load_written(const std::string& name, const std::string& local) {
    fs::copy_file(written(name), path_of(local), fs::copy_options::overwrite_existing);
    ASSERT_EQ(load(local), RETRIEVE_LOADED) << retrieve_message();
  }
  std::vector<float> reals(std::int32_t id) {
    std::vector<float> out;
    eu02(id);
    for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) out.push_back(real_of(id, k));
    return out;
  }
  std::vector<std::int32_t> ints(std::int32_t id) {
    std::vector<std::int32_t> out;
    eu02(id);
    for (std::int32_t k = 0; k < ENTHDR.int_count; ++k) out.push_back(int_of(id, k));
    return out;
  }
  // The text of linear dimension `id` (its count word 4, the text after it).
  std::string dimension_text(std::int32_t id) {
    const std::vector<std::int32_t> di = ints(id);
    if (di.size() < 5) return {};
    const auto n = static_cast<std::size_t>(std::clamp(di[4], 0, static_cast<std::int32_t>((di.size() - 5) * 4)));
    return std::string(reinterpret_cast<const char*>(&di[5]), n);
  }
  // The first entity of `type`, 0 when there is none.
  std::int32_t first_of(std::int32_t type) {
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type == type) return id;
    }
    return 0;
  }
  // Renders a page with an independent reader into a grey image at 72 dpi.
  Page render(const std::string& program, const std::vector<std::string>& args, const fs::path& out) {
    testsupport::RunOptions o;
    o.args = args;
    const testsupport::RunResult r = testsupport::run_program(program, o);
    EXPECT_EQ(r.exit_code, 0) << program << ": " << r.err;
    return read_pgm(out);
  }
  // The PDF page `name`.pdf of the work folder rendered by poppler into
  // `name`page.pgm.
  Page render_pdf_page(const std::string& pdftoppm, const std::string& name) {
    const fs::path base = work() / (name + "page");
    return render(pdftoppm, {"-gray", "-r", "72", "-singlefile", (work() / (name + ".pdf")).string(), base.string()},
                  base.string() + ".pgm");
  }
  // A letter-size PostScript page `name`.pos of the work folder rendered by
  // ghostscript into `name`.pgm.
  Page render_page(const std::string& gs, const std::string& name) {
    const fs::path pgm = work() / (name + ".pgm");
    return render(gs,
                  {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r72", "-dDEVICEWIDTHPOINTS=612",
                   "-dDEVICEHEIGHTPOINTS=792", "-dFIXEDMEDIA", "-sOutputFile=" + pgm.string(),
                   (work() / (name + ".pos")).string()},
                  pgm);
  }
};

using session_keys::horizontal_dimension_keys;

// ---- Drafting modals on a drawing with a note and a dimension ----

TEST_F(DraftingSession, NewFractionSizesLayTheDimensionOutAgainAndTheNoteReachesThePage) {
  // A new drawing "dims" made and saved by the program (its views and
  // modals as a new drawing has them), then given here, in its work view, a
  // note "NOTE" at (2, 3), 0.5 high, and a horizontal linear dimension from
  // (0, 0) to (10, 0) whose text shows a fraction (flags 0x400), never laid
  // out: its box still marks "not computed".
  ASSERT_EQ(run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1dims<\nn\n4y\ny\nn\n").exit_code, 0);
  load_written("dims", "made");
  VIEWST.current_view = VIEWST.work_view;
  const std::string note_text = "NOTE";
  std::vector<std::int32_t> note_ints = {0, static_cast<std::int32_t>(note_text.size())};
  for (std::int32_t w : text_words(note_text)) note_ints.push_back(w);
  const std::int32_t note = create(37, note_ints, {2, 3, 0.5f, 0, 0, 1.1f, 1, 1.5f, 0, 0, 0, 0, 0}, 1);
  std::vector<float> dim(41, 0.0f);
  dim[0] = 5, dim[1] = 2, dim[2] = 0.25f;
  dim[5] = 10;
  dim[16] = 1.1f, dim[17] = 1, dim[18] = 1.5f, dim[20] = 0.1f;
  dim[21] = 1, dim[22] = 1, dim[23] = -1, dim[24] = -1, dim[25] = 0.125f, dim[29] = 1;
  const std::string dim_text = "10\\1 2 ";
  std::vector<std::int32_t> dim_ints = {1, 0, 0x400, 0, static_cast<std::int32_t>(dim_text.size())};
  for (std::int32_t w : text_words(dim_text)) dim_ints.push_back(w);
  const std::int32_t dimension = create(32, dim_ints, dim);
  ASSERT_GT(note, 0);
  ASSERT_GT(dimension, 0);
  ASSERT_NE(note, dimension);
  save_as("fixture");
  fs::copy_file(path_of("fixture"), written("dims"), fs::copy_options::overwrite_existing);

  // Drafting (main menu item 16, '^'), Drafting Modals (1): Character Size
  // (1) 0.25; fraction and tolerance item (11, '!') 0.5 and 0.3; out
  // of the menus. Plot/Input/Output, Create PostScript File, letter, black
  // and white, name "page", scale 0.2 without offsets, origin keyed at
  // (0, 0); out of that menu; save and quit.
  const std::string keys = std::string("^1\n") + "1\n0.25<\n" + "!\n0.5<0.3<]\n" + "]\n[\n" + "72\n1\n1\n" +
                           "page<\n.2<0<0<]\n2\n0<0<]\n" + "[\n" + "4y\ny\nn\n";
  const auto r = run(keys, {"dims"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drafting Modals"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "page.pos")) << r.out;

  load_written("dims", "readback");
  const std::int32_t d = first_of(32), n = first_of(37);
  ASSERT_NE(d, 0);
  ASSERT_NE(n, 0);
  // The dimension was laid out: its text box and pieces were computed.
  const std::vector<float> dr = reals(d);
  ASSERT_EQ(dr.size(), 41u);
  EXPECT_LT(dr[21], dr[23]);
  EXPECT_GT(dr[11] + dr[12], 0.0f);
  EXPECT_FLOAT_EQ(dr[1], 2.0f);
  // The note is untouched.
  const std::vector<float> nr = reals(n);
  EXPECT_FLOAT_EQ(nr[0], 2.0f);
  EXPECT_FLOAT_EQ(nr[1], 3.0f);
  EXPECT_FLOAT_EQ(nr[2], 0.5f);
  EXPECT_EQ(ints(n), note_ints);

  // On the page a point (x, y) lies at 72 (0.2 x + 0.25): the note's
  // characters, 0.5 high from (2, 3), lie between x = 46.8 and about 64,
  // y = 61.2 and 68.4 points.
  const std::string pos = testsupport::read_file(work() / "page.pos");
  EXPECT_NE(pos.find("(NOTE)"), std::string::npos);
  REQUIRE_TOOL(gs, "gs");
  const Page page = render_page(gs, "page");
  ASSERT_GT(page.width, 0);
  EXPECT_TRUE(page.ink_in(46.0f, 60.0f, 66.0f, 70.0f));
  // Nothing of the note above or left of it.
  EXPECT_FALSE(page.ink_in(20.0f, 75.0f, 40.0f, 100.0f));
}

// ---- A horizontal dimension of a keyed line ----

// A menu file for the Geometric Analysis menu (key 17) retitles that menu
// only: the Linear Dimensions menu (Drafting item 6) keeps its own texts.
// New drawing; Drafting, Linear Dimensions, back twice; Geometric Analysis
// (main item 17, '&'), back; quit without saving.
TEST_F(DraftingSession, AGeometricAnalysisMenuFileLeavesTheLinearDimensionMenuAlone) {
  // A copy of the data folder with the menu file.
  const fs::path data = box_.path() / "data";
  fs::copy(testsupport::data_dir(), data, fs::copy_options::recursive);
  fs::create_directories(data / "menus.310");
  testsupport::write_file(data / "menus.310" / "17.mnu",
                          "Analysis Of Geometry\nSpline Check\nSections\nSolids\nVolumes\n");
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = work().string();
  o.env["ZIVADUZ"] = data.string();
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1mnu<\nn\n" + "^6\n[\n[\n" + "&\n[\n" + "4n\ny\nn\n";
  const auto r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::size_t linear = r.out.find("Linear Dimensions\n1.Horizontal");
  const std::size_t analysis = r.out.find("Analysis Of Geometry\n1.Spline Check");
  EXPECT_NE(linear, std::string::npos) << r.out;
  EXPECT_NE(analysis, std::string::npos) << r.out;
  EXPECT_LT(linear, analysis) << r.out;
  EXPECT_EQ(testsupport::count_of(r.out, "Analysis Of Geometry"), 1u) << r.out;
}

TEST_F(DraftingSession, AHorizontalDimensionOfAKeyedLineIsStoredAndWrittenToPdf) {
  // New drawing "dim", English units; the line (0, 0)-(10, 0) through
  // Line/Chamfer, Key In Coordinates, back to the main menu. Drafting ('^'),
  // Drafting Modals (1), "Label And Dimension Origin" (3): "Key In
  // Coordinates" (2); out of the menu. Dimension Characteristics (2),
  // Decimal Places (7): 3 (a new drawing has none); out. Linear Dimensions
  // (6), Horizontal (1): the line picked twice at the console's cursor, the
  // origin keyed at (5, 1); done at the text move and at the next pick (the
  // selection's message takes a key); out of the menus. Plot/Input/Output, Create PDF File: colour, name "dim", scale
  // 0.5 without offsets, origin keyed at (0, 0), raster weights; out;
  // save and quit.
  const std::string keys =
      horizontal_dimension_keys("dim") + "[\n[\n" + "7*\n1\n2\ndim<\n1\n.5<0<0<]\n2\n0<0<]\n1\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Horizontal"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Adjust Location As Necessary"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "dim.pdf")) << r.out;

  load_written("dim", "readback");
  const std::int32_t d = first_of(32);
  ASSERT_NE(d, 0) << r.out;
  const std::vector<std::int32_t> di = ints(d);
  ASSERT_GE(di.size(), 5u);
  const std::string text(reinterpret_cast<const char*>(&di[5]), static_cast<std::size_t>(std::clamp(di[4], 0, 40)));
  EXPECT_EQ(text, "10.000");
  const std::vector<float> dr = reals(d);
  ASSERT_EQ(dr.size(), 41u);
  // The two measured points (in either order) and the keyed origin.
  EXPECT_FLOAT_EQ(std::min(dr[3], dr[5]), 0.0f);
  EXPECT_FLOAT_EQ(std::max(dr[3], dr[5]), 10.0f);
  EXPECT_FLOAT_EQ(dr[4], 0.0f);
  EXPECT_FLOAT_EQ(dr[6], 0.0f);
  EXPECT_FLOAT_EQ(dr[0], 5.0f);
  EXPECT_FLOAT_EQ(dr[1], 1.0f);

  // poppler renders the page: at scale 0.5 from the origin (0, 0) a point
  // (x, y) lies at 36 (x, y) points on the PDF page. The text from (5, 1)
  // lies right of (180, 36); the arrowheads at the witness lines' tips,
  // x = 0 and 360, at the height of the dimension line.
  REQUIRE_TOOL(pdftoppm, "pdftoppm");
  const fs::path base = work() / "dimpage";
  testsupport::RunOptions o;
  o.args = {"-gray", "-r", "72", "-singlefile", (work() / "dim.pdf").string(), base.string()};
  const testsupport::RunResult rendered = testsupport::run_program(pdftoppm, o);
  ASSERT_EQ(rendered.exit_code, 0) << rendered.err;
  const Page page = read_pgm(base.string() + ".pgm");
  ASSERT_GT(page.width, 0);
  const float line_y = 36.0f * (dr[4] + dr[10] * dr[7]);
  EXPECT_TRUE(page.ink_in(179.0f, 35.0f, 215.0f, 46.0f));  // the text
  EXPECT_TRUE(page.ink_in(0.0f, line_y - 2.0f, 5.0f, line_y + 2.0f));  // left arrowhead
  EXPECT_TRUE(page.ink_in(355.0f, line_y - 2.0f, 360.0f, line_y + 2.0f));  // right arrowhead
  // Nothing of the dimension far above it.
  EXPECT_FALSE(page.ink_in(0.0f, 100.0f, 400.0f, 200.0f));
}

// ---- Radius, angular and diameter dimensions ----

// The straight pieces of a PostScript page: each "x y m" starts a path,
// each "x y l" continues it.
std::vector<std::vector<std::array<float, 2>>> page_paths(const std::string& ps) {
  std::vector<std::vector<std::array<float, 2>>> paths;
  static const std::regex point(R"(^(-?[0-9.]+) (-?[0-9.]+) ([ml])$)");
  std::size_t at = 0;
  while (at < ps.size()) {
    std::size_t end = ps.find('\n', at);
    if (end == std::string::npos) end = ps.size();
    const std::string line = ps.substr(at, end - at);
    at = end + 1;
    std::smatch m;
    if (!std::regex_match(line, m, point)) continue;
    const std::array<float, 2> p{std::stof(m[1]), std::stof(m[2])};
    if (m[3] == "m" || paths.empty())
      paths.push_back({p});
    else
      paths.back().push_back(p);
  }
  return paths;
}

float apart(const std::array<float, 2>& a, const std::array<float, 2>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1]);
}

// An arrowhead of size `size` at tip t: the tip, then two corners `size`
// from it (a/6 to either side of the back), then the tip again.
bool arrowhead_at(const std::vector<std::vector<std::array<float, 2>>>& paths, const std::array<float, 2>& t,
                  float size) {
  for (const auto& p : paths)
    for (std::size_t k = 0; k + 3 < p.size(); ++k) {
      const float side = std::hypot(size, size / 6.0f);
      if (apart(p[k], t) < 0.3f && std::fabs(apart(p[k + 1], t) - side) < 0.4f &&
          std::fabs(apart(p[k + 2], t) - side) < 0.4f && apart(p[k + 3], t) < 0.3f)
        return true;
    }
  return false;
}

// The new drawing "rad", English units: the circle of radius 2.5 about the
// origin through Arc/Circle/Fillet, Key In Center Coordinates; the lines
// (0, 0)-(10, 0) and (0, 0)-(0, 10) through Line/Chamfer; Zoom Control,
// Automatic Max-Mins, so that the whole circle is in the window. Drafting:
// the text origin mode "Key In Coordinates" and 2 decimal places.
const std::string RADIAL_DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1rad<\nn\n" +
                                   "!2\n0<0<0]\n2.5<0<360]\n[[\n" + "02\n0<0<10<0<]\n0<0<0<10<]\n[[\n" +
                                   "81\n!\n]\n[\n" + "^1\n3\n2\n]\n" + "2\n7\n2<\n]\n";
// After a dimension: done at its text move, at the selection's message of
// the next pick and at that pick; out of the Drafting menu; Automatic
// Max-Mins again, so that the window holds the dimensions too.
const std::string DIMENSION_DONE = "]\n]\n]\n";
const std::string FIT_AFTER_DIMENSIONS = "[\n81\n!\n]\n[\n";

// A new drawing in inches dimensions with its own decimals, three, as in
// the window: a circle of radius 0.5 (Key In Center Coordinates) and its
// radius dimension, the text origin keyed and nothing else set, read
// "R .500"; a metric drawing's circle of radius 12.7 reads "R 12.70".
TEST_F(DraftingSession, ANewDrawingsRadiusDimensionShowsTheDecimalsOfItsUnits) {
  for (const auto& [metric, radius, want] : {std::tuple{"n", "0.5", "R .500"}, std::tuple{"y", "12.7", "R 12.70"}}) {
    SCOPED_TRACE(want);
    const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1dec<\n" + metric + "\n!2\n0<0<0]\n" + radius +
                             "<0<360]\n[[\n^1\n3\n2\n]\n8\nC\n1\ny\n4<3<]\n0<\ny\n" + DIMENSION_DONE + "[\n" +
                             "4y\ny\nn\n";
    fs::remove_all(box_.path() / "home");
    fs::remove(written("dec"));
    const auto r = run(keys);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    load_written("dec", metric[0] == 'y' ? "metric" : "inch");
    const std::int32_t radius_id = first_of(33);
    ASSERT_NE(radius_id, 0) << r.out;
    const std::vector<std::int32_t> ri = ints(radius_id);
    ASSERT_GE(ri.size(), 5u);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(&ri[3]),
                    static_cast<std::size_t>(std::clamp(ri[2], 0, static_cast<std::int32_t>((ri.size() - 3) * 4)))),
        want);
    std::int32_t closed = 0;
    close_drawing_file(closed);
  }
}

TEST_F(DraftingSession, ARadiusAndAnAngularDimensionAreStoredAndWrittenToPostScript) {
  // Radius Dimension (8): the circle picked at the console's cursor, the
  // leader from the start of the text, the arrow from the centre, the
  // origin keyed at (4, 3), no places, a centre cross. Angular Dimension
  // (7): both lines picked at the cursor (the second pick passes over the
  // first), the origin keyed at (4, 4). Out of the menus; Plot/Input/Output,
  // Create PostScript File, letter, black and white, name "page", scale 0.4
  // without offsets, the drawing's (-7, -3) at the page's margin; out; save
  // and quit.
  const std::string keys = RADIAL_DRAWING + "8\nC\n1\ny\n4<3<]\n0<\ny\n" + DIMENSION_DONE + "7\nC\nC\n4<4<]\n" +
                           DIMENSION_DONE + FIT_AFTER_DIMENSIONS + "72\n1\n1\npage<\n.4<0<0<]\n2\n-7<-3<]\n[\n" +
                           "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Radius Dimension"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Angular Dimension"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Adjust Location As Necessary"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "page.pos")) << r.out;

  load_written("rad", "readback");
  const std::int32_t radius = first_of(33), angular = first_of(36);
  ASSERT_NE(radius, 0) << r.out;
  ASSERT_NE(angular, 0) << r.out;
  // The radius dimension: "R 2.50", 31 reals, the arrow on the circle
  // towards the indicated (4, 3), the centre cross asked for.
  const std::vector<std::int32_t> ri = ints(radius);
  const std::vector<float> rr = reals(radius);
  ASSERT_EQ(rr.size(), 31u);
  ASSERT_GE(ri.size(), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ri[3]), static_cast<std::size_t>(std::clamp(ri[2], 0, 8))),
            "R 2.50");
  EXPECT_EQ(ri[0], 0x1000);
  EXPECT_NEAR(rr[3], 2.0f, 1e-4f);
  EXPECT_NEAR(rr[4], 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(rr[22], 2.5f);
  // The angular dimension: 90 degrees between the legs, its vertex at the
  // origin, the arc through the text box's centre.
  const std::vector<std::int32_t> ai = ints(angular);
  const std::vector<float> ar = reals(angular);
  ASSERT_EQ(ar.size(), 38u);
  EXPECT_FLOAT_EQ(ar[26], 90.0f);
  EXPECT_NEAR(ar[3], 0.0f, 1e-5f);
  EXPECT_NEAR(ar[4], 0.0f, 1e-5f);
  EXPECT_NEAR(ar[19] - ar[18], 1.5707964f, 1e-5f);
  const float R = ar[11];
  EXPECT_NEAR(R, std::hypot((ar[33] + ar[35]) / 2.0f, (ar[34] + ar[36]) / 2.0f), 1e-4f);
  ASSERT_GE(ai.size(), 5u);
  const std::string degrees(reinterpret_cast<const char*>(&ai[4]), static_cast<std::size_t>(std::clamp(ai[3], 0, 8)));
  EXPECT_EQ(degrees, "90.00^");

  // The page: a point (x, y) of the drawing lies at 18 + 28.8 (x + 7),
  // 18 + 28.8 (y + 3) points. The dimension arc is sent in chords, each
  // point on the circle of radius R about the vertex; the arrowheads (0.125
  // long) stand at both ends of the arc and at the radius's arrow point.
  auto page = [](float x, float y) { return std::array<float, 2>{18 + 28.8f * (x + 7), 18 + 28.8f * (y + 3)}; };
  const std::string ps = testsupport::read_file(work() / "page.pos");
  const auto paths = page_paths(ps);
  const std::array<float, 2> V = page(0, 0);
  std::size_t longest_chords = 0;
  for (const auto& p : paths) {
    std::size_t run = 0;
    for (const auto& q : p) {
      run = std::fabs(apart(q, V) - 28.8f * R) < 0.6f ? run + 1 : 0;
      longest_chords = std::max(longest_chords, run);
    }
  }
  EXPECT_GE(longest_chords, 19u);
  const float a = 28.8f * 0.125f;
  EXPECT_TRUE(arrowhead_at(paths, page(rr[3], rr[4]), a));
  EXPECT_TRUE(arrowhead_at(paths, page(R * ar[7], R * ar[8]), a));
  EXPECT_TRUE(arrowhead_at(paths, page(R * ar[9], R * ar[10]), a));
  EXPECT_NE(ps.find("(R 2.50)"), std::string::npos);

  // ghostscript reads the page: ink on the arc halfway between the legs'
  // directions and on the radius's leader, none inside the circle away from
  // the leader and the legs.
  REQUIRE_TOOL(gs, "gs");
  const Page rendered = render_page(gs, "page");
  ASSERT_GT(rendered.width, 0);
  const float mid = (ar[18] + ar[19]) / 2.0f;
  const auto on_arc = page(R * std::cos(mid), R * std::sin(mid));
  EXPECT_TRUE(rendered.ink_in(on_arc[0] - 1.5f, on_arc[1] - 1.5f, on_arc[0] + 1.5f, on_arc[1] + 1.5f));
  const auto on_leader = page(1.0f, 0.75f);
  EXPECT_TRUE(rendered.ink_in(on_leader[0] - 1.5f, on_leader[1] - 1.5f, on_leader[0] + 1.5f, on_leader[1] + 1.5f));
  const auto empty = page(-1.0f, -1.0f);
  EXPECT_FALSE(rendered.ink_in(empty[0] - 3.0f, empty[1] - 3.0f, empty[0] + 3.0f, empty[1] + 3.0f));
}

TEST_F(DraftingSession, ADiameterDimensionIsStoredAndWrittenToPdf) {
  // Diameter Dimension (9): the circle picked at the console's cursor, the
  // leader from the start of the text, the origin keyed at (4, 3) outside
  // the circle, no places, the arrows inside. Out of the menus; Create PDF
  // File: colour, name "dia", scale 0.4 without offsets, the drawing's (-7,
  // -3) at the margin, raster weights; out; save and quit.
  const std::string keys = RADIAL_DRAWING + "9\nC\n1\n4<3<]\n0<\n1\n" + DIMENSION_DONE + FIT_AFTER_DIMENSIONS +
                           "7*\n1\n2\ndia<\n1\n.4<0<0<]\n2\n-7<-3<]\n1\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Diameter Dimension"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Arrow Placement"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "dia.pdf")) << r.out;

  load_written("rad", "readback");
  const std::int32_t d = first_of(35);
  ASSERT_NE(d, 0) << r.out;
  const std::vector<std::int32_t> di = ints(d);
  const std::vector<float> dr = reals(d);
  ASSERT_EQ(dr.size(), 30u);
  ASSERT_GE(di.size(), 6u);
  // The diameter symbol and the value; the arc's id; the text outside: the
  // far arrow's line runs the distance to the indicated point plus r, the
  // near one is 0, and the text-inside flag is clear.
  const std::string text(reinterpret_cast<const char*>(&di[4]), static_cast<std::size_t>(std::clamp(di[3], 0, 8)));
  EXPECT_EQ(text,
            "\x81"
            "5.00");
  EXPECT_EQ(di[0] & 0x40, 0);
  EXPECT_FLOAT_EQ(dr[7], 5.0f + 2.5f);
  EXPECT_FLOAT_EQ(dr[8], 0.0f);
  EXPECT_FLOAT_EQ(dr[21], 5.0f);
  // F on the circle away from the text, N towards it.
  EXPECT_NEAR(dr[3], -2.0f, 1e-4f);
  EXPECT_NEAR(dr[4], -1.5f, 1e-4f);
  EXPECT_NEAR(dr[5], 2.0f, 1e-4f);
  EXPECT_NEAR(dr[6], 1.5f, 1e-4f);

  // poppler renders the page at four times 72 dpi (the thin line then
  // takes whole pixels): ink along the diameter line between F and the
  // indicated point, at its middle and near each end.
  REQUIRE_TOOL(pdftoppm, "pdftoppm");
  const fs::path base = work() / "diapage";
  testsupport::RunOptions o;
  o.args = {"-gray", "-r", "288", "-singlefile", (work() / "dia.pdf").string(), base.string()};
  const testsupport::RunResult rendered = testsupport::run_program(pdftoppm, o);
  ASSERT_EQ(rendered.exit_code, 0) << rendered.err;
  const Page p = read_pgm(base.string() + ".pgm");
  ASSERT_GT(p.width, 0);
  // A point (x, y) lies at 28.8 (x + 7, y + 3) points on the PDF page.
  auto page = [](float x, float y) { return std::array<float, 2>{28.8f * (x + 7), 28.8f * (y + 3)}; };
  for (const float t : {0.05f, 0.5f, 0.95f}) {
    SCOPED_TRACE(t);
    const auto q = page(-2.0f + 6.0f * t, -1.5f + 4.5f * t);
    EXPECT_TRUE(p.ink_in(4 * q[0] - 4, 4 * q[1] - 4, 4 * q[0] + 4, 4 * q[1] + 4));
  }
}

// ---- The end of the input inside a command ----

// ---- Ordinate dimensions ----

TEST_F(DraftingSession, XtOrdinatesAndARunningDimensionAreStoredAndWrittenToPostScript) {
  // New drawing "ord", English units: the line (0, 0)-(2, 0); Automatic
  // Max-Mins; Drafting: the origin mode "Key In Coordinates" and 3 decimal
  // places. XT Ordinate (linear dimension item 5): the reference and the
  // measured element are the line picked twice at the console's cursor,
  // which lies nearer its start, so the second pick measures its other end;
  // the origin keyed at (x, 1); done at the text move, at the next measured
  // pick and at the selection's message; out of the menus. Then the line
  // (0, 0)-(5, 0) and its ordinate, and (0, 0)-(9, 0) and its ordinate: of
  // lines equally near the cursor the newest is picked. A Running
  // Horizontal dimension (item 7) of the last line, its text at (4.5, 2.5).
  // Automatic Max-Mins
  // again, so that the window holds all three. Plot/Input/Output,
  // Create PostScript File, letter, black and white, name "ord", scale 0.4
  // without offsets, the drawing's (-1, -3) at the page's margin; save and
  // quit.
  auto ordinate_of_line = [](const std::string& x, const std::string& text_x) {
    return "02\n0<0<" + x + "<0<]\n[[\n" + "^6\n5\nC\nC\n" + text_x + "<1<]\n]\n]\n]\n[\n[\n";
  };
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1ord<\nn\n" + "02\n0<0<2<0<]\n[[\n" +
                           "81\n!\n]\n[\n" + "^1\n3\n2\n]\n" + "2\n7\n3<\n]\n" + "6\n5\nC\nC\n2<1<]\n]\n]\n]\n[\n[\n" +
                           ordinate_of_line("5", "5") + ordinate_of_line("9", "9") +
                           "^6\n7\nC\nC\n4.5<2.5<]\n]\n]\n]\n[\n[\n" + "81\n!\n]\n[\n" +
                           "72\n1\n1\nord<\n.4<0<0<]\n2\n-1<-3<]\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Reference Coordinate"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Xt Ordinate"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Adjust Location As Necessary"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "ord.pos")) << r.out;

  load_written("ord", "readback");
  std::vector<float> measured;
  std::vector<std::string> texts;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type != 40) continue;
    const std::vector<std::int32_t> oi = ints(id);
    const std::vector<float> orr = reals(id);
    ASSERT_EQ(orr.size(), 27u);
    ASSERT_GE(oi.size(), 5u);
    EXPECT_EQ(oi[0] & 3, 1);  // XT
    // The reference at the origin, the leader at the measured x.
    EXPECT_NEAR(orr[3], 0.0f, 1e-5f);
    EXPECT_NEAR(orr[4], 0.0f, 1e-5f);
    EXPECT_NEAR(orr[7], orr[5], 1e-5f);
    EXPECT_FLOAT_EQ(orr[1], 1.0f);
    measured.push_back(orr[5]);
    const auto n = static_cast<std::size_t>(std::clamp(oi[4], 0, 4 * static_cast<std::int32_t>(oi.size() - 5)));
    texts.emplace_back(reinterpret_cast<const char*>(&oi[5]), n);
  }
  std::sort(measured.begin(), measured.end());
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(measured, (std::vector<float>{2, 5, 9})) << r.out;
  EXPECT_EQ(texts, (std::vector<std::string>{"2.000", "5.000", "9.000"}));
  // The running dimension: its witness line at the measured x = 9, the
  // dimension line through the middle of the text (c/2 above its origin).
  const std::int32_t running = first_of(42);
  ASSERT_NE(running, 0) << r.out;
  const std::vector<std::int32_t> ri = ints(running);
  const std::vector<float> rr = reals(running);
  ASSERT_EQ(rr.size(), 24u);
  ASSERT_GE(ri.size(), 5u);
  EXPECT_EQ(ri[0] & 3, 1);  // horizontal
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&ri[5]), static_cast<std::size_t>(std::clamp(ri[4], 0, 8))),
            "9.000");
  EXPECT_FLOAT_EQ(rr[5], 9.0f);
  EXPECT_FLOAT_EQ(rr[7], 9.0f);
  EXPECT_FLOAT_EQ(rr[8], 2.5f + rr[2] / 2.0f);
  EXPECT_FLOAT_EQ(rr[10], rr[8]);

  // The page: a point (x, y) of the drawing lies at 18 + 28.8 (x + 1),
  // 18 + 28.8 (y + 3) points. Each leader runs up from its point; each
  // text is on the page.
  auto page = [](float x, float y) { return std::array<float, 2>{18 + 28.8f * (x + 1), 18 + 28.8f * (y + 3)}; };
  const std::string ps = testsupport::read_file(work() / "ord.pos");
  const auto paths = page_paths(ps);
  for (const float x : {2.0f, 5.0f, 9.0f}) {
    SCOPED_TRACE(x);
    const auto foot = page(x, 0), up = page(x, 0.5f);
    bool leader = false;
    for (const auto& p : paths)
      for (std::size_t k = 0; k + 1 < p.size(); ++k)
        if (std::fabs(p[k][0] - foot[0]) < 0.3f && std::fabs(p[k + 1][0] - foot[0]) < 0.3f &&
            std::min(p[k][1], p[k + 1][1]) < foot[1] + 1.0f && std::max(p[k][1], p[k + 1][1]) > up[1])
          leader = true;
    EXPECT_TRUE(leader);
  }
  for (const char* t : {"(2.000)", "(5.000)", "(9.000)"}) EXPECT_NE(ps.find(t), std::string::npos) << t;
  // The running dimension's witness line reaches from its feature past
  // the dimension line, higher than any ordinate leader.
  const auto witness_top = page(9, rr[8]);
  bool witness = false;
  for (const auto& p : paths)
    for (std::size_t k = 0; k + 1 < p.size(); ++k)
      if (std::fabs(p[k][0] - witness_top[0]) < 0.3f && std::fabs(p[k + 1][0] - witness_top[0]) < 0.3f &&
          std::max(p[k][1], p[k + 1][1]) > witness_top[1] && std::min(p[k][1], p[k + 1][1]) < page(9, 0.5f)[1])
        witness = true;
  EXPECT_TRUE(witness);

  // ghostscript reads the page: ink on each leader halfway up, none below
  // the points.
  REQUIRE_TOOL(gs, "gs");
  const Page rendered = render_page(gs, "ord");
  ASSERT_GT(rendered.width, 0);
  for (const float x : {2.0f, 5.0f, 9.0f}) {
    const auto mid = page(x, 0.5f);
    EXPECT_TRUE(rendered.ink_in(mid[0] - 1.5f, mid[1] - 1.5f, mid[0] + 1.5f, mid[1] + 1.5f)) << x;
  }
  const auto below = page(4.0f, -1.5f);
  EXPECT_FALSE(rendered.ink_in(below[0] - 3.0f, below[1] - 3.0f, below[0] + 3.0f, below[1] + 3.0f));
}

TEST_F(DraftingSession, TheEndOfTheInputInsideADraftingCommandLeavesTheSavedDrawing) {
  // A drawing "keep" with the line (0, 0)-(10, 0), saved.
  const std::string made = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1keep<\nn\n" + "02\n0<0<10<0<]\n[[\n" + "4y\ny\nn\n";
  ASSERT_EQ(run(made).exit_code, 0);
  const std::string before = testsupport::read_file(written("keep"));
  ASSERT_FALSE(before.empty());
  struct Case {
    const char* where;
    std::string keys;
  } cases[] = {
      {"the character size form", "^1\n1\n"},
      {"the dimension units menu", "^2\n1\n"},
      {"a linear dimension after its first pick", "^6\n1\nC\n"},
      {"a general note after its first line", "^0\nC\n]\nAB<"},
      {"a general label after its pick", "^!\nC\n"},
      {"a balloon at its text", "^%\nC\n1<\nC\n"},
      {"an ordinate chain after its measured pick", "^6\n5\nC\nC\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const auto r = run(c.keys, {"keep"});
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(testsupport::read_file(written("keep")), before);
  }
}

// ---- Notes and centerlines ----

TEST_F(DraftingSession, ANoteAndACenterlineAreStoredAndWrittenToPdf) {
  // New drawing "note", English units; a circle of radius 2 about (5, 5)
  // through Arc/Circle, Key In Center Coordinates. Drafting ('^'): the
  // text origin keyed in (Drafting Modals, item 3, answer 2); General Note
  // (item 10, '0') at (2, 3), the angle kept, lines "AB" and "C", the last
  // ended with the done key (it is kept); done at "Indicate Position".
  // Centerline (item 18, '*'): the
  // circle picked at the console's cursor; done at the next pick. Out of
  // the menus; a PDF page at scale 0.5 from (0, 0); save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1note<\nn\n" + "!2\n5<5<0]\n2<0<360]\n[[\n" +
                           "^1\n3\n2\n]\n" + "0\n2<3<]\n]\nAB<C]]\n" + "*\nC\n]\n]\n" + "[\n" +
                           "7*\n1\n2\nnote<\n1\n.5<0<0<]\n2\n0<0<]\n1\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Key In Note"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "note.pdf")) << r.out;

  load_written("note", "readback");
  const std::int32_t circle = first_of(3), note = first_of(37), centre = first_of(38);
  ASSERT_NE(circle, 0) << r.out;
  ASSERT_NE(note, 0) << r.out;
  ASSERT_NE(centre, 0) << r.out;
  // The note: "AB", the separator 127 and "C" in 4 characters, one word;
  // at (2, 3) with the angle 0.
  const std::vector<std::int32_t> ni = ints(note);
  ASSERT_EQ(ni.size(), 3u);
  EXPECT_EQ(ni[1], 4);
  EXPECT_EQ(ni[2], text_words(std::string("AB\x7f") + "C")[0]);
  const std::vector<float> nr = reals(note);
  ASSERT_EQ(nr.size(), 13u);
  EXPECT_FLOAT_EQ(nr[0], 2.0f);
  EXPECT_FLOAT_EQ(nr[1], 3.0f);
  EXPECT_FLOAT_EQ(nr[4], 0.0f);
  // The centerline: one centre, the circle's id, depth 0, centre (5, 5),
  // radius 2 and no turn.
  EXPECT_EQ(ints(centre), (std::vector<std::int32_t>{1, circle}));
  EXPECT_EQ(reals(centre), (std::vector<float>{0, 5, 5, 2, 0, 0}));

  // The page at scale 0.5 from (0, 0): a point (x, y) lies at 36 (x, y)
  // points. The note's "A" starts at (72, 108), characters 0.25 high (9
  // points); "C" on the next line, 1.5 heights (13.5 points) lower. The
  // centre lines through (180, 180) reach 0.125 beyond the circle (a new
  // drawing's witness extension; 4.5 points), with the pattern of a new
  // drawing: a centre dash of 0.125 (4.5 points) and gaps of 0.0625 (2.25
  // points).
  const std::string pdf = testsupport::read_file(work() / "note.pdf");
  std::string content;
  for (std::size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 6)) {
    std::size_t from = at + 6;
    if (from < pdf.size() && pdf[from] == '\r') ++from;
    if (from < pdf.size() && pdf[from] == '\n') ++from;
    const std::size_t to = pdf.find("endstream", from);
    if (to == std::string::npos) break;
    std::string out(1 << 20, '\0');
    uLongf n = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(pdf.data() + from),
                   static_cast<uLong>(to - from)) == Z_OK)
      content += out.substr(0, n);
  }
  // The operators one space apart, the strokes ("S") left out.
  const std::string ops = std::regex_replace(content, std::regex("\\s+(S\\s+)?"), " ");
  EXPECT_NE(ops.find(" 72. 108. m "), std::string::npos) << ops;
  for (const char* dash : {" 103.5 180. m 175.5 180. l ", " 177.7 180. m 182.2 180. l ", " 184.5 180. m 256.5 180. l ",
                           " 180. 103.5 m 180. 175.5 l ", " 180. 177.7 m 180. 182.2 l ", " 180. 184.5 m 180. 256.5 l "})
    EXPECT_NE(ops.find(dash), std::string::npos) << dash;
  REQUIRE_TOOL(pdftoppm, "pdftoppm");
  const Page page = render_pdf_page(pdftoppm, "note");
  ASSERT_GT(page.width, 0);
  EXPECT_TRUE(page.ink_in(72.0f, 108.0f, 90.0f, 117.0f));  // "AB"
  EXPECT_TRUE(page.ink_in(72.0f, 94.5f, 80.0f, 103.5f));  // "C"
  EXPECT_TRUE(page.ink_in(120.0f, 179.0f, 170.0f, 181.0f));  // the long dash of the horizontal centre line
  EXPECT_FALSE(page.ink_in(20.0f, 20.0f, 60.0f, 60.0f));  // nothing near the page's corner
}

// Notes of each justification: the stored word, the DXF TEXT records as
// ezdxf reads them and the ink on the PDF page all place the text left of,
// around or right of its point. New drawing "just", English units, the
// text origin keyed in; for Left, Center and Right in turn (Drafting Modals,
// Justification) a General Note "ABCD" at (5, 1), (5, 2) and (5, 3), the
// angle kept; out of the menus; Create A DXF File "just"; a PDF page "just"
// at scale 0.5 from (0, 0); save and quit.
TEST_F(DraftingSession, NotesOfEachJustificationAreStoredExportedAndDrawnAlike) {
  std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1just<\nn\n" + "^1\n3\n2\n";
  for (int j = 1; j <= 3; ++j)
    keys += (j == 1 ? "" : "1\n") + std::string("8\n") + std::to_string(j) + "\n]\n0\n5<" + std::to_string(j) +
            "<]\n]\nABCD]]\n";
  keys += "[\n7@\n1\n]\njust<\n1\n*\n1\n2\njust<\n1\n.5<0<0<]\n2\n0<0<]\n1\n[\n4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(testsupport::count_of(r.out, "Key In Note"), 3u) << r.out;

  // The drawing: three notes, justification 0, 1 and 2 in bits 10-11 of
  // their format word, at heights 1, 2 and 3.
  load_written("just", "readback");
  std::vector<std::int32_t> justification_at(4, -1);
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type != 37) continue;
    const std::vector<float> nr = reals(id);
    const std::vector<std::int32_t> ni = ints(id);
    ASSERT_GE(nr.size(), 2u);
    ASSERT_GE(ni.size(), 1u);
    const auto y = static_cast<std::size_t>(std::lround(nr[1]));
    ASSERT_TRUE(y >= 1 && y <= 3) << nr[1];
    EXPECT_FLOAT_EQ(nr[0], 5.0f);
    EXPECT_EQ(ni[0] & 0x200, 0) << "bit 9 belongs to the font";
    justification_at[y] = (ni[0] >> 10) & 3;
  }
  EXPECT_EQ(justification_at, (std::vector<std::int32_t>{-1, 0, 1, 2}));

  // The DXF, read by ezdxf: left as "fit" text (72 = 5) from (5, 1) to the
  // measured end, 4 characters 0.25 high at pitch 1.1: 3 x 1.1 x 0.25 +
  // 0.25 = 1.075 on; centre (72 = 1) and right (72 = 2) with the note's
  // point as both insertion and alignment point; 73 baseline (0) for all.
  struct Dxf {
    double halign, valign, x, y, ax, ay;
  };
  const std::vector<Dxf> want = {{5, 0, 5, 1, 6.075, 1}, {1, 0, 5, 2, 5, 2}, {2, 0, 5, 3, 5, 3}};
  if (const auto python = testsupport::ezdxf_python()) {
    testsupport::RunOptions o;
    o.args = {"-c",
              "import sys, ezdxf\n"
              "for t in ezdxf.readfile(sys.argv[1]).modelspace().query('TEXT'):\n"
              "    a = t.dxf.get('align_point', t.dxf.insert)\n"
              "    print(t.dxf.get('halign', 0), t.dxf.get('valign', 0), t.dxf.insert.x, t.dxf.insert.y, a.x, a.y)\n",
              (work() / "just.dxf").string()};
    const testsupport::RunResult read = testsupport::run_program(*python, o);
    ASSERT_EQ(read.exit_code, 0) << read.err;
    std::istringstream lines(read.out);
    std::vector<Dxf> got;
    for (Dxf d{}; lines >> d.halign >> d.valign >> d.x >> d.y >> d.ax >> d.ay;) got.push_back(d);
    std::sort(got.begin(), got.end(), [](const Dxf& a, const Dxf& b) { return a.y < b.y; });
    ASSERT_EQ(got.size(), want.size()) << read.out;
    for (std::size_t k = 0; k < want.size(); ++k) {
      SCOPED_TRACE("note at height " + std::to_string(k + 1));
      EXPECT_EQ(got[k].halign, want[k].halign);
      EXPECT_EQ(got[k].valign, want[k].valign);
      EXPECT_NEAR(got[k].x, want[k].x, 1e-4);
      EXPECT_NEAR(got[k].y, want[k].y, 1e-4);
      EXPECT_NEAR(got[k].ax, want[k].ax, 1e-4);
      EXPECT_NEAR(got[k].ay, want[k].ay, 1e-4);
    }
  } else if (testsupport::on_ci()) {
    ADD_FAILURE() << "python3-ezdxf is missing; scripts/deps.sh installs it";
  }

  // The page: a point (x, y) at 36 (x, y) points, so every note's point at
  // x = 180. The ink of "ABCD" is 3 x 1.1 x 0.25 + 0.8 x 0.25 = 1.025 long
  // (36.9 points): from 180 (left), from 180 - 18.45 (centre) or from
  // 180 - 36.9 (right); ink near both ends and none beyond them. Rendered
  // at 288 dpi (4 pixels a point), where the thin strokes are dark.
  REQUIRE_TOOL(pdftoppm, "pdftoppm");
  const fs::path base = work() / "justpage";
  const Page page =
      render(pdftoppm, {"-gray", "-r", "288", "-singlefile", (work() / "just.pdf").string(), base.string()},
             base.string() + ".pgm");
  ASSERT_GT(page.width, 0);
  const auto ink = [&](float x0, float y0, float x1, float y1) { return page.ink_in(4 * x0, 4 * y0, 4 * x1, 4 * y1); };
  const float from[3] = {180.0f, 161.55f, 143.1f};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("note at height " + std::to_string(k + 1));
    const float y0 = 36.0f * static_cast<float>(k + 1), y1 = y0 + 9, to = from[k] + 36.9f;
    EXPECT_TRUE(ink(from[k] + 0.5f, y0, from[k] + 3, y1));
    EXPECT_TRUE(ink(to - 3, y0, to - 0.5f, y1));
    EXPECT_FALSE(ink(from[k] - 15, y0, from[k] - 1, y1));
    EXPECT_FALSE(ink(to + 1, y0, to + 15, y1));
  }
}

// ---- Labels and balloons ----

TEST_F(DraftingSession, ALabelAndABalloonOnAKeyedLineAreStoredWithTheirLeaders) {
  // New drawing "lab", English units; the line (0, 0)-(10, 0); the text
  // origin keyed in. General Label (item 11, '!'): the line picked at the
  // console's cursor, the leader from the start of the text, aimed at the
  // picked point, the angle kept, origin (5, 2), text "LBL"; done at
  // "Indicate Position". Balloon (item 15, '%'): the line picked, radius 1,
  // centre (3, 4), text "A7"; done. A second balloon of radius 0.01 at
  // (6, 4), text "B": the radius its text needs is offered and kept; done
  // (the selection's message after the repeat takes a key). Filled
  // arrows (Dimension Characteristics, Arrow Type, "Filled Triangle"); Arrow
  // On Curve (item 5): the line picked; done. Out of the menus; a
  // PostScript page "lab", letter, black and white, at scale 0.5 from
  // (0, 0); save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1lab<\nn\n" + "02\n0<0<10<0<]\n[[\n" +
                           "^1\n3\n2\n]\n" + "!\nC\n1\n1\n]\n5<2<]\nLBL<<]\n" + "%\nC\n1<\n3<4<]\nA7<\n]\n" +
                           "%\nC\n0.01<\n6<4<]\nB<\n]\n]\n" + "2\n!\n3\n]\n" + "5\nC\n]\n]\n" + "[\n" +
                           "72\n1\n1\nlab<\n.5<0<0<]\n2\n0<0<]\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Key In Label"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Key In Balloon Note"), std::string::npos) << r.out;

  load_written("lab", "readback");
  const std::int32_t line = first_of(2), label = first_of(34), balloon = first_of(41);
  ASSERT_NE(line, 0) << r.out;
  ASSERT_NE(label, 0) << r.out;
  ASSERT_NE(balloon, 0) << r.out;
  // The label: flags (the always-set bit, tail at the start), format,
  // count 3, "LBL" in one word; 27 reals from the origin (5, 2), the
  // picked line's id in word 20 and the leader's tip on the line.
  const std::vector<std::int32_t> li = ints(label);
  ASSERT_EQ(li.size(), 4u);
  EXPECT_EQ(li[0] & 3, 2);
  EXPECT_EQ(li[2], 3);
  EXPECT_EQ(li[3] & 0xFFFFFF, text_words("LBL")[0] & 0xFFFFFF);
  const std::vector<float> lr = reals(label);
  ASSERT_EQ(lr.size(), 27u);
  EXPECT_FLOAT_EQ(lr[0], 5.0f);
  EXPECT_FLOAT_EQ(lr[1], 2.0f);
  EXPECT_FLOAT_EQ(lr[20], static_cast<float>(line));
  EXPECT_NEAR(lr[4], 0.0f, 1e-4f);
  EXPECT_GE(lr[3], 0.0f);
  EXPECT_LE(lr[3], 10.0f);
  // The label on the page: a point (x, y) lies at 18 + 36 (x, y) points.
  // The stem runs level from its end at the text to the knee, the leader
  // from the knee to the tip, and the arrowhead (a new drawing's 0.125)
  // stands at the tip; the text is written as device text.
  ASSERT_TRUE(fs::exists(work() / "lab.pos")) << r.out;
  const std::string ps = testsupport::read_file(work() / "lab.pos");
  const auto paths = page_paths(ps);
  auto page = [](float x, float y) { return std::array<float, 2>{18 + 36 * x, 18 + 36 * y}; };
  auto has_piece = [&paths](const std::array<float, 2>& a, const std::array<float, 2>& b) {
    for (const auto& p : paths)
      for (std::size_t k = 0; k + 1 < p.size(); ++k)
        if (apart(p[k], a) < 0.3f && apart(p[k + 1], b) < 0.3f) return true;
    return false;
  };
  EXPECT_FLOAT_EQ(lr[6], lr[8]);
  EXPECT_LT(lr[7], 5.0f);  // the tail at the start of the text
  EXPECT_TRUE(has_piece(page(lr[7], lr[8]), page(lr[5], lr[6]))) << ps;
  EXPECT_TRUE(has_piece(page(lr[5], lr[6]), page(lr[3], lr[4]))) << ps;
  EXPECT_TRUE(arrowhead_at(paths, page(lr[3], lr[4]), 36 * 0.125f)) << ps;
  EXPECT_NE(ps.find("(LBL)"), std::string::npos);
  // ghostscript reads the page: ink halfway along the leader and along the
  // stem, none right of the text.
  REQUIRE_TOOL(gs, "gs");
  const Page rendered = render_page(gs, "lab");
  ASSERT_GT(rendered.width, 0);
  const auto leader = page((lr[3] + lr[5]) / 2, (lr[4] + lr[6]) / 2);
  EXPECT_TRUE(rendered.ink_in(leader[0] - 1.5f, leader[1] - 1.5f, leader[0] + 1.5f, leader[1] + 1.5f));
  const auto stem = page((lr[5] + lr[7]) / 2, lr[6]);
  EXPECT_TRUE(rendered.ink_in(stem[0] - 1.5f, stem[1] - 1.5f, stem[0] + 1.5f, stem[1] + 1.5f));
  const auto empty = page(8.0f, 2.0f);
  EXPECT_FALSE(rendered.ink_in(empty[0] - 3.0f, empty[1] - 3.0f, empty[0] + 3.0f, empty[1] + 3.0f));

  // The balloon: the line's id, format, count 2, "A7"; centre (3, 4),
  // radius 1, its tip on the line.
  const std::vector<std::int32_t> bi = ints(balloon);
  ASSERT_EQ(bi.size(), 4u);
  EXPECT_EQ(bi[0], line);
  EXPECT_EQ(bi[2], 2);
  EXPECT_EQ(bi[3] & 0xFFFF, text_words("A7")[0] & 0xFFFF);
  const std::vector<float> br = reals(balloon);
  ASSERT_EQ(br.size(), 20u);
  EXPECT_FLOAT_EQ(br[0], 3.0f);
  EXPECT_FLOAT_EQ(br[1], 4.0f);
  EXPECT_FLOAT_EQ(br[7], 1.0f);
  EXPECT_NEAR(br[4], 0.0f, 1e-4f);

  // The second balloon took the larger radius it asked for.
  EXPECT_NE(r.out.find("Required Balloon"), std::string::npos) << r.out;
  std::vector<std::int32_t> balloons;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == 41) balloons.push_back(id);
  }
  ASSERT_EQ(balloons.size(), 2u);
  const std::vector<float> second = reals(balloons[1]);
  ASSERT_EQ(second.size(), 20u);
  EXPECT_FLOAT_EQ(second[0], 6.0f);
  EXPECT_GT(second[7], 0.05f);

  // The arrowhead: a closed string of 4 points whose tip is an end of the
  // line and whose barbs lie on the line's side, a new drawing's arrow
  // length (word 13 of the first balloon) back along it.
  const std::int32_t head = first_of(8);
  ASSERT_NE(head, 0) << r.out;
  EXPECT_EQ(ints(head), std::vector<std::int32_t>{4});
  const std::vector<float> hr = reals(head);
  ASSERT_EQ(hr.size(), 11u);
  EXPECT_FLOAT_EQ(hr[0], 1.0f);
  EXPECT_FLOAT_EQ(hr[1], 4.0f);
  const float tip = hr[3], length = br[13];
  ASSERT_GT(length, 0.0f);
  ASSERT_TRUE(tip == 0.0f || tip == 10.0f) << tip;
  const float back = tip == 0.0f ? length : 10.0f - length;
  EXPECT_NEAR(hr[5], back, 1e-4f);
  EXPECT_NEAR(hr[7], back, 1e-4f);
  EXPECT_NEAR(hr[6], -hr[8], 1e-4f);  // the barbs either side of the line
  EXPECT_NEAR(std::fabs(hr[6] - hr[8]), length / 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(hr[9], hr[3]);
  EXPECT_FLOAT_EQ(hr[10], hr[4]);
  // Filled arrows: the head is marked filled; the drawing's own fill
  // setting is as it was (off in a new drawing).
  eu02(head);
  EXPECT_EQ(ENTHDR.field_24_25, 1);
  EXPECT_EQ(SYSMOD.area_fill, 0);
}

// ---- Crosshatching ----

// The content stream of a one-page PDF, inflated, with its '\r' line ends
// made '\n'.
std::string pdf_content(const std::string& pdf) {
  const std::size_t at = pdf.find("stream");
  if (at == std::string::npos) return {};
  std::size_t start = at + 6;
  while (start < pdf.size() && (pdf[start] == '\r' || pdf[start] == '\n')) ++start;
  const std::size_t end = pdf.find("endstream", start);
  if (end == std::string::npos) return {};
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  std::string out;
  char chunk[4096];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
  z.avail_in = static_cast<uInt>(end - start);
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  std::replace(out.begin(), out.end(), '\r', '\n');
  return out;
}

// New drawing "hat"; the rectangle (0, 0)-(10, 4) as one string through
// Polygons > Rectangle with keyed corners; Drafting, Cross-Hatching, Steel,
// angle 45, distance 1, both tolerances 0.001; the main boundary picked
// (Single) at the console's cursor, done; no island.
const std::string HATCHED_RECTANGLE = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hat<\nn\n" +
                                      "@52\nn\n2\n0<0<10<4<]\n]\n[[\n" + "^3\n2\n45<1<.001<.001<]\n" + "1\nC\n]\n]\n" +
                                      "]\n";

TEST_F(DraftingSession, ACrosshatchedRectangleIsKeptSavedAndWrittenToPdf) {
  // The result kept, out of the boundary question and the menu;
  // Plot/Input/Output, Create PDF File at scale 0.5 from the origin; save.
  const auto r = run(HATCHED_RECTANGLE + "y\n]\n[\n" + "7*\n1\n2\nhat<\n1\n.5<0<0<]\n2\n0<0<]\n1\n[\n" + "4y\ny\nn\n");
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Computing Crosshatching"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("100 Percent Complete"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Are the Results As Desired?"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "hat.pdf")) << r.out;

  load_written("hat", "readback");
  std::int32_t hatches = 0, hatch = 0;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == 39) ++hatches, hatch = id;
  }
  ASSERT_EQ(hatches, 1) << r.out;
  eu02(hatch);
  EXPECT_EQ(ENTHDR.subtype, 1);
  const std::vector<std::int32_t> hi = ints(hatch);
  ASSERT_GE(hi.size(), 2u);
  ASSERT_EQ(hi[0] + 1, static_cast<std::int32_t>(hi.size()));
  const std::vector<float> hr = reals(hatch);
  ASSERT_EQ(hr.size(), 7u);
  EXPECT_FLOAT_EQ(hr[1], 45.0f);
  EXPECT_FLOAT_EQ(hr[2], 1.0f);
  std::vector<std::array<float, 2>> points;
  for (std::size_t k = 1; k < hi.size(); ++k) {
    eu02(hi[k]);
    ASSERT_EQ(ENTHDR.entity_type, 14);
    const std::vector<std::int32_t> ri = ints(hi[k]);
    const std::vector<float> rr = reals(hi[k]);
    ASSERT_EQ(ri.size(), 3u);
    ASSERT_EQ(rr.size(), 1u + 2u * static_cast<std::size_t>(ri[1]));
    for (std::size_t j = 1; j + 1 < rr.size(); j += 2) points.push_back({rr[j], rr[j + 1]});
  }
  ASSERT_EQ(points.size() % 2, 0u);
  // Lines 1 apart at 45 degrees across a 10 x 4 rectangle: (10 + 4) / sqrt 2.
  const std::size_t segments = points.size() / 2;
  EXPECT_GE(segments, 9u);
  EXPECT_LE(segments, 10u);
  for (const auto& p : points) {
    EXPECT_GE(p[0], -1e-3f);
    EXPECT_LE(p[0], 10 + 1e-3f);
    EXPECT_GE(p[1], -1e-3f);
    EXPECT_LE(p[1], 4 + 1e-3f);
  }
  // The page: the hatch strokes (at 45 degrees) are the segments less every
  // third line, which steel leaves out.
  const auto paths = page_paths(pdf_content(testsupport::read_file(work() / "hat.pdf")));
  std::size_t slanted = 0;
  std::array<float, 2> middle{-100, -100};
  for (const auto& p : paths)
    for (std::size_t k = 1; k < p.size(); ++k) {
      const float dx = p[k][0] - p[k - 1][0], dy = p[k][1] - p[k - 1][1];
      if (std::fabs(dx) > 1 && std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.5f) {
        if (slanted++ == 0) middle = {p[k][0] - dx / 2, p[k][1] - dy / 2};
      }
    }
  EXPECT_EQ(slanted, segments - segments / 3);

  // poppler renders it (thin lines without smoothing): ink in the middle
  // of the first hatch stroke.
  REQUIRE_TOOL(pdftoppm, "pdftoppm");
  const fs::path base = work() / "hatpage";
  testsupport::RunOptions o;
  o.args = {"-gray", "-r", "72", "-aaVector", "no", "-singlefile", (work() / "hat.pdf").string(), base.string()};
  ASSERT_EQ(testsupport::run_program(pdftoppm, o).exit_code, 0);
  const Page page = read_pgm(base.string() + ".pgm");
  ASSERT_GT(page.width, 0);
  EXPECT_TRUE(page.ink_in(middle[0] - 1, middle[1] - 1, middle[0] + 1, middle[1] + 1));
  EXPECT_FALSE(page.ink_in(100, 200, 300, 300));  // nothing above the rectangle

  // The input ending at the review leaves the saved drawing as it was.
  const std::string before = testsupport::read_file(written("hat"));
  const auto ended = run("^3\n2\n45<1<.001<.001<]\n1\nC\n]\n]\n]\n", {"hat"});
  ASSERT_FALSE(ended.timed_out);
  EXPECT_EQ(ended.exit_code, 0) << ended.err;
  EXPECT_NE(ended.out.find("Are the Results As Desired?"), std::string::npos) << ended.out;
  EXPECT_EQ(testsupport::read_file(written("hat")), before);
}

TEST_F(DraftingSession, AnOutolSideIsIndicatedAChangedMaterialReplacesTheHatchAndAnOpenBoundaryIsRefused) {
  // The rectangle of "hat"; Cross-Hatching, Steel at 45 degrees, distance
  // 1, Intol 0.001 and Outol 0.002: the outol side is indicated at the
  // cursor; no island. The results are not as desired: back at the
  // material menu asks the question again; not as desired: Bronze (3),
  // back at its form gives the menu again; Bronze, 30 degrees, distance
  // 1, equal tolerances; kept; save. The link trace shows the old
  // crosshatch's erase pass before the new build.
  testsupport::write_file(work() / "halt.txt", "");
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1hat<\nn\n" + "@52\nn\n2\n0<0<10<4<]\n]\n[[\n" +
                           "^3\n2\n45<1<.001<.002<]\n" + "1\nC\n]\n]\n" + "C\n" + "]\n" + "n\n[\n" + "n\n3\n[\n" +
                           "3\n30<1<.001<.001<]\n" + "y\n]\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Indicate Outol Side"), std::string::npos) << r.out;
  EXPECT_EQ(testsupport::count_of(r.out, "Are the Results As Desired?"), 3u) << r.out;
  EXPECT_EQ(testsupport::count_of(r.out, "Cross Hatching Material"), 4u) << r.out;
  const std::string trace = testsupport::read_file(work() / "halt.txt");
  EXPECT_NE(trace.find(" HALT; CLX 119\n HALT; CLX  95\n HALT; CLX  96\n"), std::string::npos) << trace;
  std::filesystem::remove(work() / "halt.txt");
  ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  load_written("hat", "replaced");
  // One crosshatch, the bronze one at 30 degrees: the steel one is gone
  // with its records.
  std::int32_t hatches = 0, records = 0, hatch = 0;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == 39) ++hatches, hatch = id;
    if (ENTHDR.entity_type == 14) ++records;
  }
  ASSERT_EQ(hatches, 1) << r.out;
  eu02(hatch);
  EXPECT_EQ(ENTHDR.subtype, 2);
  EXPECT_FLOAT_EQ(reals(hatch)[1], 30.0f);
  EXPECT_EQ(records + 1, static_cast<std::int32_t>(ints(hatch).size()));

  // A single line is no closed boundary: the message, the boundary asked
  // again, done: no crosshatch.
  const std::string open = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1opn<\nn\n" + "02\n0<0<10<4<]\n[[\n" +
                           "^3\n2\n45<1<.001<.001<]\n" + "1\nC\n]\n]\n" + "<\n]\n]\n[\n" + "4y\ny\nn\n";
  const auto o = run(open);
  ASSERT_FALSE(o.timed_out);
  ASSERT_EQ(o.exit_code, 0) << o.err;
  EXPECT_NE(o.out.find("The Boundary Does Not Close"), std::string::npos) << o.out;
  ASSERT_NE(o.out.find("Drawing Has Been Saved"), std::string::npos) << o.out;
  load_written("opn", "unhatched");
  EXPECT_EQ(first_of(39), 0);
  EXPECT_EQ(first_of(14), 0);
}

// Hatch segments: start and end (x, y) in the work view.
using HatchSegment = std::array<double, 4>;

// The hatch lines of a sweep as the builder places them, each clipped to a
// closed polygon independently of it, in double precision: line i (from 1)
// passes through (x0 - m + (i - 1) K, y1 + m), or (x0 - m + (i - 1) K,
// y0 - m) from 90 degrees on, along the angle, K = s / |sin a| and m = 0.2;
// N = trunc((x1 - leftmost + m + K / 2) / K + 1) lines. A polygon edge is
// crossed when its ends lie on opposite sides of the line (an end on the
// line counts with the side below), so a line through a vertex meets the
// boundary there once when it crosses it and twice or not at all when it
// only touches it; crossings pair off in their order along the line, and
// pairs that meet in one point are no segment.
std::vector<HatchSegment> clipped_hatch(const std::vector<std::array<double, 2>>& polygon, double degrees,
                                        double spacing) {
  const double pi = std::acos(-1.0), a = degrees * pi / 180, m = 0.2;
  const double c = std::cos(a), sn = std::sin(a), k = spacing / std::fabs(sn);
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& p : polygon)
    x0 = std::min(x0, p[0]), y0 = std::min(y0, p[1]), x1 = std::max(x1, p[0]), y1 = std::max(y1, p[1]);
  const double length = (y1 - y0 + 2 * m) / sn;
  const double leftmost = c <= 0 ? x0 - m + std::min(0.0, c * length) : x0 - m - c * length;
  const auto lines = static_cast<int>(std::trunc((x1 - leftmost + m + k / 2) / k + 1));
  std::vector<HatchSegment> out;
  for (int i = 1; i <= lines; ++i) {
    const double px = x0 - m + (i - 1) * k, py = c <= 0 ? y0 - m : y1 + m;
    // Signed distance from the line and parameter along it.
    auto side = [&](const std::array<double, 2>& q) { return (q[0] - px) * sn - (q[1] - py) * c; };
    std::vector<std::pair<double, std::array<double, 2>>> cuts;
    for (std::size_t j = 0; j < polygon.size(); ++j) {
      const auto& p = polygon[j];
      const auto& q = polygon[(j + 1) % polygon.size()];
      const double sp = side(p), sq = side(q);
      if ((sp > 0) == (sq > 0)) continue;
      const double t = sp / (sp - sq);
      const std::array<double, 2> x{p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])};
      cuts.push_back({(x[0] - px) * c + (x[1] - py) * sn, x});
    }
    std::sort(cuts.begin(), cuts.end(), [](const auto& u, const auto& v) { return u.first < v.first; });
    for (std::size_t j = 0; j + 1 < cuts.size(); j += 2) {
      const auto& u = cuts[j].second;
      const auto& v = cuts[j + 1].second;
      if (std::hypot(v[0] - u[0], v[1] - u[1]) > 1e-6) out.push_back({u[0], u[1], v[0], v[1]});
    }
  }
  return out;
}

// Whether the two lists hold the same segments, each end within 1e-4 and
// either way round; what differs, when they do not.
::testing::AssertionResult same_segments(std::vector<HatchSegment> got, const std::vector<HatchSegment>& want) {
  auto near = [](const HatchSegment& g, const HatchSegment& w) {
    auto close = [](double a, double b) { return std::fabs(a - b) < 1e-4; };
    return (close(g[0], w[0]) && close(g[1], w[1]) && close(g[2], w[2]) && close(g[3], w[3])) ||
           (close(g[0], w[2]) && close(g[1], w[3]) && close(g[2], w[0]) && close(g[3], w[1]));
  };
  auto shown = [](const HatchSegment& h) {
    return "(" + std::to_string(h[0]) + ", " + std::to_string(h[1]) + ")-(" + std::to_string(h[2]) + ", " +
           std::to_string(h[3]) + ")";
  };
  for (const HatchSegment& w : want) {
    const auto found = std::find_if(got.begin(), got.end(), [&](const HatchSegment& g) { return near(g, w); });
    if (found == got.end()) return ::testing::AssertionFailure() << "no segment " << shown(w);
    got.erase(found);
  }
  if (!got.empty()) return ::testing::AssertionFailure() << got.size() << " more, the first " << shown(got.front());
  return ::testing::AssertionSuccess();
}

struct HatchCase {
  const char* what;
  std::string boundary;  // the keys that draw it, from the main menu back to it
  std::string pick;  // the keys that pick it as the main boundary
  std::vector<std::array<double, 2>> polygon;  // its corners, for the clip
  double angle, spacing;
  std::string settings;  // the keyed angle and distance
  std::size_t lines;  // segments worked by hand
};

// One rectangle string picked as it is (Single); four lines of a string
// picked as a chain from the one at the cursor, its direction there, the
// chain accepted.
const std::string SINGLE = "1\nC\n]\n]\n";
const std::string CHAIN = "2\nC\nC\n]\n]\n";

// Iron (material 0, every line drawn), both tolerances 0.001, no island;
// the result kept; save.
TEST_F(DraftingSession, ACrosshatchThroughTheCommandHoldsEveryLineAnIndependentClipFinds) {
  const std::vector<std::array<double, 2>> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const std::vector<HatchCase> cases = {
      // Polygons > Rectangle, one string, keyed corners (0, 0) and (4, 4):
      // its boundary runs (0, 0), (0, 4), (4, 4), (4, 0).
      {"a 4 x 4 square from (0, 0) to (4, 4)", "@52\nn\n2\n0<0<4<4<]\n]\n[[\n", SINGLE, square, 45, 1, "45<1<", 5},
      // Corners (4, 0) and (0, 4): (4, 0), (4, 4), (0, 4), (0, 0), the other
      // way round.
      {"the square the other way round", "@52\nn\n2\n4<0<0<4<]\n]\n[[\n", SINGLE, square, 45, 1, "45<1<", 5},
      // Lines 0.4 apart along x (a distance of 0.4 / sqrt 2): x - y = -4 + 0.4 j
      // through the corners (0, 4) and (4, 0), which they only touch, and
      // the diagonal through (0, 0) and (4, 4), where the boundary crosses.
      {"the square with hatch lines through its corners", "@52\nn\n2\n0<0<4<4<]\n]\n[[\n", SINGLE, square, 45,
       0.4 / std::sqrt(2.0), "45<0.2828427125<", 19},
      // Other Curves > String, Key In Coordinates (2, 0), (4, 2), (2, 4),
      // (0, 2), (2, 0), as lines: a diamond whose side corners the lines x =
      // 0 and x = 4 touch and whose top and bottom corners x = 2 crosses.
      {"a diamond through its corners at 90 degrees",
       "@4\n2\n2<0<]\n4<2<]\n2<4<]\n0<2<]\n2<0<]\n]\n]\ny\n[\n[\n",
       CHAIN,
       {{2, 0}, {4, 2}, {2, 4}, {0, 2}},
       90,
       0.2,
       "90<.2<",
       19},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const HatchCase& c = cases[n];
    SCOPED_TRACE(c.what);
    const std::string name = "clip" + std::to_string(n);
    const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + name + "<\nn\n" + c.boundary + "^3\n1\n" +
                       c.settings + ".001<.001<]\n" + c.pick + "]\n" + "y\n]\n[\n" + "4y\ny\nn\n");
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
    load_written(name, "clipped" + std::to_string(n));
    std::vector<HatchSegment> got;
    std::int32_t hatches = 0;
    for (const std::int32_t id : ids()) {
      eu02(id);
      if (ENTHDR.entity_type != 39) continue;
      ++hatches;
      EXPECT_EQ(ENTHDR.subtype, 0);
      const std::vector<std::int32_t> list = ints(id);
      for (std::size_t k = 1; k < list.size(); ++k) {
        const std::vector<float> rr = reals(list[k]);
        for (std::size_t j = 1; j + 3 < rr.size(); j += 4) got.push_back({rr[j], rr[j + 1], rr[j + 2], rr[j + 3]});
      }
    }
    ASSERT_EQ(hatches, 1) << r.out;
    const std::vector<HatchSegment> want = clipped_hatch(c.polygon, c.angle, c.spacing);
    EXPECT_EQ(want.size(), c.lines);
    EXPECT_EQ(got.size(), c.lines);
    EXPECT_TRUE(same_segments(got, want));
  }
}

// On the page every stored line of iron is drawn, while steel draws its
// lines in pairs, two drawn and the third left out: the 4 x 4 square at 45
// degrees, 1 apart, shows five strokes in iron and four in steel, the
// third one, (0, 0.157)-(3.843, 4), missing. Plot/Input/Output, Create PDF
// File at scale 0.5 from the origin.
TEST_F(DraftingSession, ThePageDrawsEveryIronLineAndLeavesOutEveryThirdSteelLine) {
  struct Material {
    const char* name;
    const char* item;  // of the material menu
    std::size_t strokes;
    bool third_drawn;
  };
  for (const Material& m : {Material{"iron", "1", 5, true}, Material{"steel", "2", 4, false}}) {
    SCOPED_TRACE(m.name);
    const std::string name = std::string("sq") + m.name;
    const auto r = run(testsupport::ACCEPT_WORK_FILE_LAYOUT + "1" + name + "<\nn\n" + "@52\nn\n2\n0<0<4<4<]\n]\n[[\n" +
                       "^3\n" + m.item + "\n45<1<.001<.001<]\n" + SINGLE + "]\n" + "y\n]\n[\n" + "7*\n1\n2\n" + name +
                       "<\n1\n.5<0<0<]\n2\n0<0<]\n1\n[\n" + "4y\ny\nn\n");
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_TRUE(fs::exists(work() / (name + ".pdf"))) << r.out;
    // The strokes at 45 degrees, by where they cross the page's diagonal
    // direction: x - y of the third line is -0.157 drawing units.
    const auto paths = page_paths(pdf_content(testsupport::read_file(work() / (name + ".pdf"))));
    std::vector<float> offsets;
    for (const auto& p : paths)
      for (std::size_t k = 1; k < p.size(); ++k) {
        const float dx = p[k][0] - p[k - 1][0], dy = p[k][1] - p[k - 1][1];
        if (std::fabs(dx) > 1 && std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.5f) offsets.push_back(p[k][0] - p[k][1]);
      }
    EXPECT_EQ(offsets.size(), m.strokes);
    // 36 points to a drawing unit at scale 0.5.
    const bool third =
        std::any_of(offsets.begin(), offsets.end(), [](float o) { return std::fabs(o + 0.157f * 36) < 2; });
    EXPECT_EQ(third, m.third_drawn);
  }
}

// The five lines of the 4 x 4 square at 45 degrees, 1 apart, worked by hand:
// line i lies on x - y = -4.4 + (i - 1) sqrt 2; lines 2 to 6 cross the
// square, from an edge x = 0 or y = 0 to the edge y = 4 or x = 4.
TEST(CrosshatchClip, TheFourByFourSquareAt45DegreesOneApartHasItsFiveLines) {
  const double r2 = std::sqrt(2.0);
  std::vector<HatchSegment> by_hand;
  for (int i = 2; i <= 6; ++i) {
    const double d = -4.4 + (i - 1) * r2;  // x - y on line i
    by_hand.push_back({std::max(0.0, d), std::max(0.0, -d), std::min(4.0, 4 + d), std::min(4.0, 4 - d)});
  }
  // The third: (0, 0.157)-(3.843, 4).
  EXPECT_NEAR(by_hand[2][1], 0.157359, 1e-6);
  EXPECT_NEAR(by_hand[2][2], 3.842641, 1e-6);
  EXPECT_TRUE(same_segments(clipped_hatch({{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 45, 1), by_hand));
  EXPECT_TRUE(same_segments(clipped_hatch({{4, 0}, {4, 4}, {0, 4}, {0, 0}}, 45, 1), by_hand));
}

// ---- Geometric tolerancing ----

TEST_F(DraftingSession, AFeatureControlFrameOnADimensionAndADatumReferenceReachTheDrawingAndThePage) {
  // The horizontal dimension of the line (0, 0)-(10, 0) as above, then
  // Geometric Tolerancing ('^', item 16): a Feature Control Frame keyed at
  // (2, 3), Position ('0', item 10), the diameter sign, ".005" MMC, datums
  // A (MMC), B and C (None); an extension line to the dimension under the
  // console's cursor, its arrow indicated at the cursor, the middle of the
  // left side; done at the move. Then a Datum Reference "A" keyed at
  // (3, 4) without leader; done at the move and at the next symbol. Out of
  // the menu; a PostScript page at scale 0.4 with the drawing's (-1, -1) at
  // the margin; save and quit.
  const std::string keys = horizontal_dimension_keys("tol") + "[\n" + "^\n2\n2\n2<3<]\n0\ny\n.005<\n2\n" +
                           "A<\n2\nB<\n1\nC<\n1\n" + "5\nC\nC\n1\n]\n" + "1\n2\n3<4<]\nA<\n1\n]\n]\n[\n" +
                           "72\n1\n1\npage<\n.4<0<0<]\n2\n-1<-1<]\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Feature Control Frame"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Indicate Which Arrow"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "page.pos")) << r.out;

  load_written("tol", "readback");
  const std::int32_t dimension = first_of(32);
  ASSERT_NE(dimension, 0);
  std::int32_t frame = 0, datum = 0, symbols = 0;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type != 43) continue;
    ++symbols;
    (ENTHDR.subtype == 2 ? frame : datum) = id;
  }
  EXPECT_EQ(symbols, 2);
  ASSERT_NE(frame, 0);
  ASSERT_NE(datum, 0);

  const std::vector<std::int32_t> fi = ints(frame);
  const std::vector<float> fr = reals(frame);
  ASSERT_EQ(fi.size(), 16u);
  ASSERT_EQ(fr.size(), 22u);
  EXPECT_EQ(fi[0], dimension);  // leader kind 5 holds the dimension
  EXPECT_EQ((fi[1] >> 15) & 7, 5);
  EXPECT_EQ((fi[1] >> 18) & 7, 1);
  EXPECT_EQ((fi[1] >> 22) & 0xF, 10) << std::hex << fi[1];
  EXPECT_EQ(fi[2], 5);
  EXPECT_EQ(fi[6], 0x101);
  EXPECT_EQ(fi[7], 1);
  EXPECT_EQ(fi[10], 1);
  EXPECT_EQ(fi[13], 1);
  const std::string tolerance(reinterpret_cast<const char*>(&fi[3]), 5);
  EXPECT_EQ(static_cast<unsigned char>(tolerance[0]), 129u);
  EXPECT_EQ(tolerance.substr(1), ".005");
  const float h = fr[2];
  ASSERT_GT(h, 0.0f);
  // The extension line's target is one arrow end of the dimension: a
  // witness line's end at the dimension line's height.
  const std::vector<float> dr = reals(dimension);
  const float line_y = dr[4] + dr[10] * dr[7];
  EXPECT_NEAR(fr[10], line_y, 1e-4f);
  EXPECT_TRUE(std::fabs(fr[9]) < 1e-4f || std::fabs(fr[9] - 10.0f) < 1e-4f) << fr[9];
  EXPECT_FLOAT_EQ(fr[16], std::fabs(fr[9] - dr[3]) < 1e-4f ? 0.0f : 1.0f);
  // The frame slid onto the line: its middle left point meets the target
  // in x (bit 21 set) or in y (bit 21 clear).
  if ((fi[1] & (1 << 21)) != 0)
    EXPECT_NEAR(fr[0], fr[9], 1e-4f);
  else
    EXPECT_NEAR(fr[1] + h, fr[10], 1e-4f);
  // Widths: the tolerance's with 6h (sign and MMC), A's with 3h (MMC).
  EXPECT_GT(fr[4], 6 * h);
  EXPECT_GT(fr[5], 3 * h);
  EXPECT_GT(fr[6], h);
  EXPECT_GT(fr[7], h);

  const std::vector<std::int32_t> di = ints(datum);
  const std::vector<float> dd = reals(datum);
  ASSERT_EQ(di.size(), 4u);
  ASSERT_EQ(dd.size(), 19u);
  EXPECT_EQ(di[2], 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&di[3]), 3), "-A-");
  EXPECT_FLOAT_EQ(dd[0], 3.0f);
  EXPECT_FLOAT_EQ(dd[1], 4.0f);

  // The page: a point (x, y) lies at 18 + 28.8 (x + 1), 18 + 28.8 (y + 1).
  // The frame's box with its four dividers (symbol and three datums), the
  // tolerance with the diameter sign, the datum's text.
  auto page = [](float x, float y) { return std::array<float, 2>{18 + 28.8f * (x + 1), 18 + 28.8f * (y + 1)}; };
  const std::string ps = testsupport::read_file(work() / "page.pos");
  EXPECT_NE(ps.find("(\\201.005)"), std::string::npos);
  EXPECT_NE(ps.find("(-A-)"), std::string::npos);
  EXPECT_NE(ps.find("(M)"), std::string::npos);
  const auto paths = page_paths(ps);
  const float W = fr[4] + fr[5] + fr[6] + fr[7];
  const auto corner = page(fr[0], fr[1]), far = page(fr[0] + W, fr[1] + 2 * h);
  const bool box = std::any_of(paths.begin(), paths.end(), [&](const auto& p) {
    return p.size() == 5 && apart(p[0], corner) < 0.3f && apart(p[2], far) < 0.3f;
  });
  EXPECT_TRUE(box);
  const float edges[4] = {fr[0] + 3 * h, fr[0] + fr[4], fr[0] + fr[4] + fr[5], fr[0] + fr[4] + fr[5] + fr[6]};
  for (const float x : edges) {
    const auto bottom = page(x, fr[1]), top = page(x, fr[1] + 2 * h);
    const bool divider = std::any_of(paths.begin(), paths.end(), [&](const auto& p) {
      return p.size() == 2 && apart(p[0], bottom) < 0.3f && apart(p[1], top) < 0.3f;
    });
    EXPECT_TRUE(divider) << x;
  }
  REQUIRE_TOOL(gs, "gs");
  const Page rendered = render_page(gs, "page");
  ASSERT_GT(rendered.width, 0);
  // Ink along the frame's bottom edge and the datum box's, none well above
  // both.
  const auto mid = page(fr[0] + W / 2, fr[1]);
  EXPECT_TRUE(rendered.ink_in(mid[0] - 1.5f, mid[1] - 1.5f, mid[0] + 1.5f, mid[1] + 1.5f));
  const auto datum_bottom = page(dd[0] + dd[4] / 2, dd[1]);
  EXPECT_TRUE(
      rendered.ink_in(datum_bottom[0] - 1.5f, datum_bottom[1] - 1.5f, datum_bottom[0] + 1.5f, datum_bottom[1] + 1.5f));
  EXPECT_FALSE(rendered.ink_in(0.0f, 400.0f, 600.0f, 700.0f));
}

}  // namespace

// ---- General Note I/O and sequence numbers ----

TEST_F(DraftingSession, NotesReadFromATextFileAreStackedWrittenBackIdentifiedSavedAndPlotted) {
  // "notes.txt": three lines, a blank line between the second and third.
  testsupport::write_file(work() / "notes.txt", "FIRST LINE\nSECOND\n\nTHIRD  \n");
  // New drawing "memo", English units. Drafting ('^'): the text origin keyed
  // in (Drafting Modals, item 3, answer 2). General Note I/O (item 14,
  // '$'): Read A Text File at (2, 8), the angle and the blank-line spacing
  // kept, "notes"; then Create A Text File: All Displayed (item 7) of the
  // notes, done, "out"; back at the next selection, out of the menu. Data
  // Verification ('$'), Identify ('*'), Identify Entities N1 to N2: 1 and 2.
  // A PDF page at scale 0.5 from (0, 0); save and quit.
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1memo<\nn\n" + "^1\n3\n2\n]\n" +
                           "$2\n2<8<]\n]\n]\n" + "notes<\n" + "$1\n7]\nout<\n[\n[\n" + "[\n" + "$*4\n1<2]\n[\n[\n" +
                           "7*\n1\n2\nmemo<\n1\n.5<0<0<]\n2\n0<0<]\n1\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("General Note I/O"), std::string::npos) << r.out;

  // The notes: one per non-empty line, in file order, at the current size.
  load_written("memo", "readback");
  std::vector<std::int32_t> notes;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == 37) notes.push_back(id);
  }
  ASSERT_EQ(notes.size(), 3u) << r.out;
  const char* texts[3] = {"FIRST LINE", "SECOND", "THIRD"};
  std::vector<std::vector<float>> at;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<std::int32_t> w = ints(notes[k]);
    const std::string want = texts[k];
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[1], static_cast<std::int32_t>(want.size()));
    std::string text(static_cast<std::size_t>(w[1]), ' ');
    std::memcpy(text.data(), w.data() + 2, text.size());
    EXPECT_EQ(text, want);
    at.push_back(reals(notes[k]));
    ASSERT_EQ(at.back().size(), 13u);
  }
  // Stacked from (2, 8): a line step h = d s apart, and (s + b) across the
  // blank line with the keyed default b = (2 (d - 1) + 1) s.
  const float s = at[0][2], d = at[0][7];
  EXPECT_FLOAT_EQ(at[0][0], 2.0f);
  EXPECT_FLOAT_EQ(at[0][1], 8.0f);
  EXPECT_NEAR(at[1][1], 8.0f - d * s, 1e-4f);
  EXPECT_NEAR(at[2][1], at[1][1] - (s + (2 * (d - 1) + 1) * s), 1e-4f);

  // out.txt holds the notes' lines.
  ASSERT_TRUE(fs::exists(work() / "out.txt")) << r.out;
  EXPECT_EQ(testsupport::read_file(work() / "out.txt"), "FIRST LINE\nSECOND\nTHIRD\n");
  // The identification wrote the numbers 1 and 2 beside their entities
  // (on the console without a display).
  const std::size_t form = r.out.find("2nd Seq #");
  ASSERT_NE(form, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n1\n2\n", form), std::string::npos) << r.out.substr(form);

  // The page at scale 0.5 from (0, 0) shows each note's text: a point (x, y)
  // lies at 36 (x, y) points, characters s high.
  REQUIRE_TOOL(pdftoppm, "pdftoppm");
  ASSERT_TRUE(fs::exists(work() / "memo.pdf")) << r.out;
  const Page page = render_pdf_page(pdftoppm, "memo");
  ASSERT_GT(page.width, 0);
  for (const std::vector<float>& p : at)
    EXPECT_TRUE(page.ink_in(36 * p[0], 36 * p[1], 36 * p[0] + 36 * s, 36 * (p[1] + s))) << p[0] << ", " << p[1];
  EXPECT_FALSE(page.ink_in(20.0f, 20.0f, 60.0f, 60.0f));  // nothing near the page's corner
}

// ---- Editing a dimension after its geometry moved ----

TEST_F(DraftingSession, ARecreatedDimensionShowsTheNewLengthAndKeepsItsEditedSize) {
  // The line (0, 0)-(10, 0) and its horizontal dimension keyed and saved.
  ASSERT_EQ(run(horizontal_dimension_keys("moved") + "[\n[\n" + "4y\ny\nn\n").exit_code, 0);
  load_written("moved", "first");
  const std::int32_t line = first_of(2), d = first_of(32);
  ASSERT_NE(line, 0);
  ASSERT_NE(d, 0);
  const std::vector<std::int32_t> before = ints(d);
  const float reference = reals(d)[30];
  eu02(d);
  const std::int32_t seq = ENTHDR.seq_no, group_word = ENTHDR.field_w3_10;
  // The console's picks all land on one pixel, so the line's end cannot be
  // dragged there: it is moved to (12, 0) in the store, as Move/Stretch
  // leaves it.
  eu04(line);
  std::vector<float> lr = resident_real_data();
  ASSERT_EQ(lr.size(), 8u);
  lr[5] = 12.0f;
  const std::vector<std::int32_t> li = resident_int_data();
  write_resident_data(li.data(), static_cast<std::int32_t>(li.size()), lr.data(), 8);
  save_as("stretched");
  fs::copy_file(path_of("stretched"), written("moved"), fs::copy_options::overwrite_existing);

  // Drafting ('^'), Automatic Recreation (17, '&'): All Displayed, done;
  // back in the Drafting menu, Edit Drafting Entity (12, '@'), Character
  // Size, "Specify Change, Select Entities": 0.5; All Displayed, done; out
  // of the item menu and the Drafting menu. A PostScript page at scale
  // 0.5 from (0, 0); save and quit.
  const std::string keys = std::string("^&\n7\n]\n") + "@\n2\n2\n0.5<7\n]\n]\n[\n" + "72\n1\n1\n" +
                           "page<\n.5<0<0<]\n2\n0<0<]\n" + "[\n" + "4y\ny\nn\n";
  const auto r = run(keys, {"moved"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Automatic Recreation"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Item to Modify"), std::string::npos) << r.out;

  load_written("moved", "readback");
  std::vector<std::int32_t> dims;
  for (const std::int32_t id : ids()) {
    eu02(id);
    if (ENTHDR.entity_type == 32) dims.push_back(id);
  }
  ASSERT_EQ(dims.size(), 1u);
  const std::int32_t e = dims[0];
  const std::vector<std::int32_t> di = ints(e);
  ASSERT_GE(di.size(), 5u);
  EXPECT_EQ(dimension_text(e), "12.000");
  const std::vector<float> dr = reals(e);
  ASSERT_EQ(dr.size(), 41u);
  EXPECT_FLOAT_EQ(dr[2], 0.5f);
  EXPECT_FLOAT_EQ(std::max(dr[3], dr[5]), 12.0f);
  EXPECT_FLOAT_EQ(dr[26], 12.0f);
  // The same entity: its sequence number, groups and references kept.
  eu02(e);
  EXPECT_EQ(ENTHDR.seq_no, seq);
  EXPECT_EQ(ENTHDR.field_w3_10, group_word);
  EXPECT_EQ(di[0], before[0]);
  EXPECT_FLOAT_EQ(dr[30], reference);

  // The page's text is the new value, 0.5 high: 18 points at scale 0.5.
  const std::string pos = testsupport::read_file(work() / "page.pos");
  EXPECT_NE(pos.find("(12.000)"), std::string::npos) << pos.substr(pos.size() > 600 ? pos.size() - 600 : 0);
  EXPECT_EQ(pos.find("(10.000)"), std::string::npos);
  REQUIRE_TOOL(gs, "gs");
  const fs::path txt = work() / "page.txt";
  testsupport::RunOptions o;
  o.args = {"-q",
            "-dSAFER",
            "-dBATCH",
            "-dNOPAUSE",
            "-sDEVICE=txtwrite",
            "-sOutputFile=" + txt.string(),
            (work() / "page.pos").string()};
  ASSERT_EQ(testsupport::run_program(gs, o).exit_code, 0);
  const std::string shown = testsupport::read_file(txt);
  EXPECT_NE(shown.find("12.000"), std::string::npos) << shown;
}

TEST_F(DraftingSession, TheTextLineEditorInsertsAStringIntoADimensionsText) {
  // The dimension of the keyed line; Drafting ('^'), Text Line Editor (19,
  // '('): the dimension picked at the console's cursor, Insert String after
  // ".000": " TYP"; done at the menu and at the next pick (its message
  // takes a key); out; save and quit.
  const std::string keys =
      horizontal_dimension_keys("texted") + "[\n[\n" + "^(\nC\n6\n.000<\n TYP<\n]\n]\n]\n[\n" + "4y\ny\nn\n";
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Key In Preceeding Text"), std::string::npos) << r.out;
  load_written("texted", "readback");
  const std::int32_t d = first_of(32);
  ASSERT_NE(d, 0);
  EXPECT_EQ(dimension_text(d), "10.000 TYP");
}
