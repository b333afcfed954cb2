// DXF files read and written from the console. Read: the drawing opened,
// Plot/Input/Output item 12 "DXF Interface", "Read A DXF File", the file
// named, the drawing saved; the drawing file read back holds the curves of
// the file on the levels of its two layers, and the summary lies beside it.
// Written: lines and an arc keyed in (and a note put in the drawing file),
// "Create A DXF File" with header and tables, the file read by ezdxf and
// read back into a new drawing; a folder of drawings converted in a batch.
// Drafting: dimensions, a crosshatch and a tolerance frame made through
// the Drafting menu, written as plain records that ezdxf reads. Drawn in
// the front view at a depth: every kind lands in that plane in the DXF and
// the IGES file. Placed where
// ezdxf places them: a dimension inside a block inserted turned, attributes
// of a turned insert and an aligned text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/dxf_check.h"
#include "tests/support/iges_structure.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Drawing Menu: Open Drawing "imp", not metric.
const std::string OPEN_IMP = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1imp<\nn\n";
// Plot/Input/Output (main menu item 7), item 12 (key '@') "DXF Interface",
// item 2 "Read A DXF File".
const std::string READ_DXF = "7@\n2\n";
using session_keys::LEAVE_OUTPUT_MENU;
using session_keys::SAVE_AND_QUIT;

using DxfSession = ConsoleSessionFixture;
using Found = SavedEntity;

// Whether two reals agree to 7 significant digits.
::testing::AssertionResult same7(float got, float want) {
  const float scale = std::max(1.0f, std::fabs(want));
  if (std::fabs(got - want) <= 5e-7f * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not " << want;
}

TEST_F(DxfSession, LinesCirclesArcsAndAnEllipseOnTwoLayersAreSavedWithTheDrawing) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "dxf" / "shapes_r2000.dxf", work() / "shapes.dxf");
  const auto r = run(OPEN_IMP + READ_DXF + "shapes<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Key In File Name"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(work() / "dxf_translator_summary"));
  EXPECT_EQ(testsupport::read_file(work() / "shapes.dxf.lay"), "0\n 0\nWALLS\n 1\n");

  const std::vector<Found> all = saved_entities("imp");
  // Type, level and data of each curve of the file, in the file's order.
  const std::vector<Found> want = {
      {TYPE_LINE, 0, {0, 1, 0, 0, 0, 10, 0, 0}},
      {TYPE_LINE, 1, {0, 1, 10, 0, 0, 10, 5, 0}},
      {TYPE_ARC, 0, {0, 6.2831855f, 1, 2, 3, 4}},
      {TYPE_ARC, 1, {350 * 0.017453292f, 370 * 0.017453292f, 5, 5, 0, 2}},
      {TYPE_CONIC, 1, {0, 3.1415927f, 0, 0, 2, 0, -2, 0, 0, 2, 1, 1, 0}},
  };
  std::vector<Found> curves;
  for (const Found& f : all)
    if (f.type == TYPE_LINE || f.type == TYPE_ARC || f.type == TYPE_CONIC) curves.push_back(f);
  ASSERT_EQ(curves.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(curves[k].type, want[k].type) << "entity " << k;
    EXPECT_EQ(curves[k].level, want[k].level) << "entity " << k;
    ASSERT_EQ(curves[k].reals.size(), want[k].reals.size()) << "entity " << k;
    for (std::size_t w = 0; w < want[k].reals.size(); ++w)
      EXPECT_TRUE(same7(curves[k].reals[w], want[k].reals[w])) << "entity " << k << " word " << w;
  }
}

TEST_F(DxfSession, AFileThatCannotBeReadLeavesTheDrawingAsItWas) {
  testsupport::write_file(work() / "bad.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\nabc\n");
  const auto r = run(OPEN_IMP + READ_DXF + "bad<\n<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Error In Reading DXF Line"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work() / "bad.dxf.lay"));
  EXPECT_EQ(testsupport::read_file(work() / "dxf_translator_summary"), " ERROR IN READING LINE: 8\n");
  for (const Found& f : saved_entities("imp")) EXPECT_TRUE(f.type != TYPE_POINT) << "no point was made";
}

// The characters packed four to a word from integer word `from`, `count` of them.
std::string packed_text(const std::vector<std::int32_t>& w, std::size_t count_word, std::size_t from) {
  std::string s;
  for (std::int32_t k = 0; k < w.at(count_word); ++k)
    s += static_cast<char>((static_cast<std::uint32_t>(w.at(from + static_cast<std::size_t>(k / 4))) >> (8 * (k % 4))) &
                           0xFF);
  return s;
}

TEST_F(DxfSession, InsertsNotesBulgedPolylinesAndDimensionsAreSavedWithTheDrawing) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "dxf" / "session_r2000.dxf", work() / "session.dxf");
  const auto r = run(OPEN_IMP + READ_DXF + "session<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;

  std::vector<std::array<float, 2>> copies;
  std::vector<std::string> notes;
  std::vector<std::vector<float>> arcs, lines;
  std::vector<Found> dimensions;
  for (const Found& f : saved_entities("imp")) {
    if (f.member) continue;
    if (f.type == TYPE_POINT) copies.push_back({f.reals.at(0), f.reals.at(1)});
    if (f.type == TYPE_NOTE) notes.push_back(packed_text(f.ints, 1, 2));
    if (f.type == TYPE_ARC) arcs.push_back(f.reals);
    if (f.type == TYPE_LINE) lines.push_back(f.reals);
    if (f.type == TYPE_LINEAR_DIMENSION) dimensions.push_back(f);
  }
  // OUTER at (10, 0): its point (2, 0) and, through INNER at (0, 5), INNER's (1, 0).
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::array<float, 2>>{{11, 5}, {12, 0}}));
  EXPECT_EQ(notes, (std::vector<std::string>{"NOTE TEXT"}));
  // The LWPOLYLINE: bulge 1 from (0, 0) to (2, 0), then straight to (2, 2).
  ASSERT_EQ(arcs.size(), 1u);
  const std::vector<float> arc = {3.1415927f, 6.2831855f, 1, 0, 0, 1};
  for (std::size_t w = 0; w < arc.size(); ++w) EXPECT_NEAR(arcs[0].at(w), arc[w], 1e-5f) << "arc word " << w;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (std::vector<float>{0, 1, 2, 0, 0, 2, 2, 0}));
  // One horizontal dimension with its block's text (the fixture's style writes hundredths).
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0].ints.at(0), 1);
  EXPECT_EQ(packed_text(dimensions[0].ints, 4, 5), "400");
}

// What ezdxf reads of the two fixtures: for every TEXT and ATTRIB of the
// model space its text, insertion point, alignment point, height, rotation
// (degrees) and alignments (72, and 73 or the ATTRIB's 74); for every INSERT
// of a block holding a DIMENSION, that dimension's text (the MTEXT of its
// own block) and extension line origins carried by the INSERT's transform.
const char* const EZDXF_PLACEMENTS = R"(
import sys, ezdxf
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    def text(kind, t):
        a = t.dxf.get("align_point", t.dxf.insert)
        print(kind, t.dxf.text, t.dxf.insert.x, t.dxf.insert.y, a.x, a.y, t.dxf.height, t.dxf.rotation,
              t.dxf.get("halign", 0), t.dxf.get("valign", 0))
    for t in msp.query("TEXT"):
        text("TEXT", t)
    for i in msp.query("INSERT"):
        for a in i.attribs:
            text("ATTRIB", a)
        m = i.matrix44()
        for d in doc.blocks.get(i.dxf.name).query("DIMENSION"):
            for mt in doc.blocks.get(d.dxf.geometry).query("MTEXT"):
                p = m.transform(mt.dxf.insert)
                print("DIMTEXT", p.x, p.y, mt.dxf.char_height, mt.dxf.attachment_point,
                      i.dxf.rotation + mt.dxf.get("rotation", 0))
            q2, q3 = m.transform(d.dxf.defpoint2), m.transform(d.dxf.defpoint3)
            print("DIMPOINTS", q2.x, q2.y, q3.x, q3.y)
)";

struct Placed {
  std::string kind, text;
  std::vector<double> numbers;
};

std::vector<Placed> ezdxf_placements(const std::vector<std::string>& paths) {
  std::vector<Placed> out;
  testsupport::RunOptions o;
  o.args = {"-c", EZDXF_PLACEMENTS};
  o.args.insert(o.args.end(), paths.begin(), paths.end());
  const testsupport::RunResult r = testsupport::run_program(*testsupport::ezdxf_python(), o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    Placed p;
    words >> p.kind;
    if (p.kind == "TEXT" || p.kind == "ATTRIB") words >> p.text;
    for (double v = 0; words >> v;) p.numbers.push_back(v);
    out.push_back(p);
  }
  return out;
}

// Within 1e-6 of the larger of 1 and |want|.
void expect_placed(double got, double want, const std::string& what) {
  EXPECT_NEAR(got, want, 1e-6 * std::max(1.0, std::fabs(want))) << what;
}

// A block's horizontal dimension inserted turned 30 degrees comes in turned
// with it, its text where ezdxf's transform of the INSERT puts the text of
// the dimension's block; the attributes of an insert turned 20 degrees sit
// where their alignment points put them, a top one a text height below its
// point (the ATTRIB's vertical alignment is its group 74); an aligned TEXT
// starts at its first point.
TEST_F(DxfSession, DimensionsInTurnedBlocksAttributesAndAlignedTextLandWhereEzdxfPlacesThem) {
  REQUIRE_EZDXF();
  const fs::path data = fs::path(testsupport::test_data_dir()) / "dxf";
  fs::copy_file(data / "dimension_in_block_r2000.dxf", work() / "dimblock.dxf");
  fs::copy_file(data / "text_alignments_r2000.dxf", work() / "texts.dxf");
  const auto r = run(OPEN_IMP + READ_DXF + "dimblock<\n" + "@\n2\n" + "texts<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  const std::vector<Placed> want =
      ezdxf_placements({(work() / "dimblock.dxf").string(), (work() / "texts.dxf").string()});

  std::map<std::string, Found> notes;
  std::vector<Found> dimensions;
  for (const Found& f : saved_entities("imp")) {
    if (f.member) continue;
    if (f.type == TYPE_NOTE) notes[packed_text(f.ints, 1, 2)] = f;
    if (f.type == TYPE_LINEAR_DIMENSION) dimensions.push_back(f);
  }
  std::size_t dimension = 0, texts = 0;
  for (std::size_t k = 0; k < want.size(); ++k) {
    const Placed& p = want[k];
    if (p.kind == "TEXT" || p.kind == "ATTRIB") {
      SCOPED_TRACE(p.text);
      ++texts;
      const auto at = notes.find(p.text);
      ASSERT_NE(at, notes.end());
      const std::vector<float>& w = at->second.reals;
      const double h = p.numbers[4], rotation = p.numbers[5] * M_PI / 180.0;
      const int horizontal = static_cast<int>(p.numbers[6]), vertical = static_cast<int>(p.numbers[7]);
      // Left baseline and aligned text start at the insertion point; the
      // others at their alignment point, moved down the turned text, along
      // (sin r, -cos r), from its middle or top to the baseline.
      const bool by_insert = (horizontal == 0 && vertical == 0) || horizontal == 3;
      const double x = by_insert ? p.numbers[0] : p.numbers[2], y = by_insert ? p.numbers[1] : p.numbers[3];
      const double down = by_insert ? 0 : vertical == 2 || horizontal == 4 ? h / 2 : vertical == 3 ? h : 0;
      expect_placed(w[0], x + down * std::sin(rotation), "origin x");
      expect_placed(w[1], y - down * std::cos(rotation), "origin y");
      expect_placed(w[4], rotation, "rotation");
      continue;
    }
    ASSERT_EQ(p.kind, "DIMTEXT");
    ASSERT_LT(k + 1, want.size());
    SCOPED_TRACE("dimension " + std::to_string(dimension));
    ASSERT_LT(dimension, dimensions.size());
    const std::vector<float>& w = dimensions[dimension++].reals;
    // The MTEXT's insertion point lies above the note's origin by down: h
    // under a top attachment, h - H/2 under a middle one, h - H under a
    // bottom one (one line: H = h); up the turned text is (-sin r, cos r).
    const double h = p.numbers[2], rotation = p.numbers[4] * M_PI / 180.0;
    const int attachment = static_cast<int>(p.numbers[3]);
    const double down = attachment <= 3 ? h : attachment <= 6 ? h / 2 : 0;
    expect_placed(w[0], p.numbers[0] + down * std::sin(rotation), "text x");
    expect_placed(w[1], p.numbers[1] - down * std::cos(rotation), "text y");
    expect_placed(w[19], rotation, "text angle");
    // The extension line origins, in either order.
    const std::vector<double>& q = want[++k].numbers;
    const bool same_order = std::hypot(w[3] - q[0], w[4] - q[1]) < std::hypot(w[3] - q[2], w[4] - q[3]);
    const double* first = same_order ? &q[0] : &q[2];
    const double* second = same_order ? &q[2] : &q[0];
    expect_placed(w[3], first[0], "first point x");
    expect_placed(w[4], first[1], "first point y");
    expect_placed(w[5], second[0], "second point x");
    expect_placed(w[6], second[1], "second point y");
    // Its witness lines stand across the line between them.
    const double along = (w[5] - w[3]) * w[9] + (w[6] - w[4]) * w[10];
    EXPECT_NEAR(along, 0.0, 1e-5);
  }
  EXPECT_EQ(dimension, 2u);
  EXPECT_EQ(texts, 5u);
  EXPECT_EQ(dimensions.size(), 2u);
}

TEST_F(DxfSession, AFileCutInsideADimensionBlockLeavesTheDrawingAsItWas) {
  const std::string whole =
      testsupport::read_file(fs::path(testsupport::test_data_dir()) / "dxf" / "session_r2000.dxf");
  const std::size_t block = whole.find("\n*D1\n", whole.find("\nBLOCKS\n"));
  ASSERT_NE(block, std::string::npos);
  testsupport::write_file(work() / "cut.dxf", whole.substr(0, block + 200));
  const auto r = run(OPEN_IMP + READ_DXF + "cut<\n<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("DXF File Ends Before Its EOF"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work() / "cut.dxf.lay"));
  for (const Found& f : saved_entities("imp"))
    EXPECT_TRUE(f.type == TYPE_ATTRIBUTE) << "type " << f.type << " was made";
}

// ---- Writing ----

// Drawing Menu: Open Drawing "plan", not metric; two lines keyed in through
// Line/Chamfer (the second answers "Rescale?"), an arc through
// Arc/Circle/Fillet, Key In Center Coordinates: centre (5, 5), radius 1
// from 0 to 90 degrees; saved.
const std::string PLAN_WITH_CURVES = testsupport::ACCEPT_WORK_FILE_LAYOUT +
                                     "1plan<\nn\n"
                                     "02\n0<0<10<5<]\n10<5<20<5<]\ny\n[[\n"
                                     "!2\n5<5<0]\n1<0<90]\n[[\n" +
                                     SAVE_AND_QUIT;
// Item 12, "Create A DXF File", the pen size as it stands.
const std::string CREATE_DXF = "7@\n1\n]\n";

// The characters of a text, four to a word.
std::vector<std::int32_t> text_words(const std::string& text) {
  std::vector<std::int32_t> words((text.size() + 3) / 4, 0);
  std::memcpy(words.data(), text.data(), text.size());
  return words;
}

// Whether the numbers agree with `want` to 7 significant digits.
::testing::AssertionResult same7(const std::vector<double>& got, const std::vector<double>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " numbers, not " << want.size();
  for (std::size_t k = 0; k < want.size(); ++k)
    if (std::fabs(got[k] - want[k]) > 5e-7 * std::max(1.0, std::fabs(want[k])))
      return ::testing::AssertionFailure() << "number " << k << ": " << got[k] << " is not " << want[k];
  return ::testing::AssertionSuccess();
}

TEST_F(DxfSession, LinesAnArcAndANoteAreWrittenReadByEzdxfAndReadBack) {
  ASSERT_EQ(run(PLAN_WITH_CURVES).exit_code, 0);
  // A two-line note "AB" / "CD" at (2, 3), 0.5 high, put in the drawing
  // file here: the console has no note command.
  fs::copy_file(work() / "plan.dwg", path_of("plan"), fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("plan"), RETRIEVE_LOADED) << retrieve_message();
  const std::string text =
      "AB\x7F"
      "CD";
  std::vector<std::int32_t> note = {2, static_cast<std::int32_t>(text.size())};
  for (const std::int32_t w : text_words(text)) note.push_back(w);
  ASSERT_GT(create(TYPE_NOTE, note, {2, 3, 0.5f, 0, 0, 1.15f, 0.775f, 1.5f, 0, 0, 0, 0, 0}, 1), 0);
  save_as("plan");
  fs::copy_file(path_of("plan"), work() / "plan.dwg", fs::copy_options::overwrite_existing);

  // A folder that does not exist cannot take the file: the message, and
  // nothing made; then "out" with header and tables.
  const auto w =
      run("1plan<\n" + CREATE_DXF + "nodir/out<\n<\n" + "@\n1\n]\nout<\n1\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  EXPECT_NE(w.out.find("Plot Pen Size For Area Fills"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("File Cannot Be Opened"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("DXF File Contents"), std::string::npos) << w.out;
  EXPECT_FALSE(fs::exists(work() / "nodir"));
  ASSERT_TRUE(fs::exists(work() / "out.dxf")) << w.out;
  for (const auto& e : fs::directory_iterator(work()))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << "a scratch file was left";

  // ezdxf reads what the drawing holds.
  struct Want {
    std::string type;
    std::vector<double> numbers;
    std::string text;
  };
  const std::vector<Want> want = {
      {"LINE", {0, 0, 0, 10, 5, 0}, ""}, {"LINE", {10, 5, 0, 20, 5, 0}, ""}, {"ARC", {5, 5, 0, 1, 0, 90, 0, 0, 1}, ""},
      {"TEXT", {2, 3, 0, 0.5}, "AB"},    {"TEXT", {2, 2.25, 0, 0.5}, "CD"},
  };
  if (testsupport::ezdxf_python()) {
    const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "out.dxf").string());
    ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
    EXPECT_EQ(c.version, "AC1014");
    EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
    ASSERT_EQ(c.entities.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(c.entities[k].type, want[k].type) << k;
      EXPECT_TRUE(same7(c.entities[k].numbers, want[k].numbers)) << k;
      EXPECT_EQ(c.entities[k].text, want[k].text) << k;
    }
  } else if (testsupport::on_ci()) {
    ADD_FAILURE() << "python3-ezdxf is missing; scripts/deps.sh installs it";
  }

  // Read back into a new drawing: the same lines and arc.
  const auto r = run("1back<\nn\n" + READ_DXF + "out<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<Found> curves;
  for (const Found& f : saved_entities("back"))
    if (f.type == TYPE_LINE || f.type == TYPE_ARC) curves.push_back(f);
  const std::vector<Found> back = {
      {TYPE_LINE, 0, {0, 1, 0, 0, 0, 10, 5, 0}},
      {TYPE_LINE, 0, {0, 1, 10, 5, 0, 20, 5, 0}},
      {TYPE_ARC, 0, {0, 1.5707964f, 5, 5, 0, 1}},
  };
  ASSERT_EQ(curves.size(), back.size());
  for (std::size_t k = 0; k < back.size(); ++k) {
    EXPECT_EQ(curves[k].type, back[k].type) << k;
    ASSERT_EQ(curves[k].reals.size(), back[k].reals.size()) << k;
    for (std::size_t j = 0; j < back[k].reals.size(); ++j)
      EXPECT_TRUE(same7(curves[k].reals[j], back[k].reals[j])) << k << " word " << j;
  }
}

TEST_F(DxfSession, AThreeDimensionalStringIsWrittenAndASurfaceIsNamedInTheSummary) {
  ASSERT_EQ(run(PLAN_WITH_CURVES).exit_code, 0);
  fs::copy_file(work() / "plan.dwg", path_of("plan"), fs::copy_options::overwrite_existing);
  ASSERT_EQ(load("plan"), RETRIEVE_LOADED) << retrieve_message();
  // A 3-D string of three points in one point record, and a sphere, which
  // has no DXF record.
  const std::int32_t record = create(TYPE_POINT_RECORD, {2, 3, 0}, {0, 0, 0, 1, 2, 3, 4, 5, 6.5f});
  ASSERT_GT(create(TYPE_3D_STRING, {1, record}, {1, 3}, 5), 0);
  ASSERT_GT(create(TYPE_SPHERE, {}, {0, 0, 0, 1}, 1), 0);
  save_as("plan");
  fs::copy_file(path_of("plan"), work() / "plan.dwg", fs::copy_options::overwrite_existing);

  const auto w = run("1plan<\n" + CREATE_DXF + "out<\n1\n<\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  EXPECT_NE(w.out.find("Some Entities Have No DXF Form"), std::string::npos) << w.out;
  EXPECT_EQ(testsupport::read_lines(work() / "dxf_translator_summary"),
            (std::vector<std::string>{"DXF ENTITY TYPE NOT WRITTEN: 24 (sphere), 1 entity"}));
  if (!testsupport::ezdxf_python()) {
    if (testsupport::on_ci()) ADD_FAILURE() << "python3-ezdxf is missing; scripts/deps.sh installs it";
    return;
  }
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "out.dxf").string());
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_fixes, 0) << ::testing::PrintToString(c.messages);
  std::vector<std::vector<double>> polylines;
  for (const testsupport::DxfEntity& e : c.entities)
    if (e.type == "POLYLINE" && e.text == "3D") polylines.push_back(e.numbers);
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_TRUE(same7(polylines[0], {0, 0, 0, 1, 2, 3, 4, 5, 6.5}));
}

// ---- Drafting ----

// The new drawing "draft": a 4 x 4 square as one string (Polygons >
// Rectangle) crosshatched in Steel at 45 degrees 1 apart, its boundary
// picked at the console's cursor and the result kept; the line (2, 5)-(2, 10)
// through Line/Chamfer and Automatic Max-Mins, so that the line's end lies
// under the cursor; Drafting, 3 decimal places, Linear Dimensions >
// Vertical of the line (picked twice at the cursor), its text at (5, 7);
// Geometric Tolerancing, a Feature Control Frame at (0, 6): Position, the
// diameter sign, ".005" MMC, datums A (MMC), B and C, no leader; the circle
// of radius 1 about (20, 2) (the window rescaled), its Radius Dimension with
// a centre cross, the text keyed at (22, 3).
const std::string DRAFTED = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1draft<\nn\n" + "@52\nn\n2\n0<0<4<4<]\n]\n[[\n" +
                            "^3\n2\n45<1<.001<.001<]\n1\nC\n]\n]\n]\ny\n]\n[\n" + "02\n2<5<2<10<]\n[[\n81\n!\n]\n[\n" +
                            "^1\n3\n2\n]\n2\n7\n3<\n]\n" + "6\n2\nC\nC\n5<7<]\n]\n]\n]\n[\n" +
                            "^\n2\n2\n0<6<]\n0\ny\n.005<\n2\nA<\n2\nB<\n1\nC<\n1\n1\n]\n]\n[\n" +
                            "!2\n20<2<0]\n1<0<360]\ny\n[[\n" + "^8\nC\n1\ny\n22<3<]\n0<\ny\n]\n]\n]\n[\n";

TEST_F(DxfSession, DimensionsACrosshatchAndAToleranceFrameAreExplodedIntoRecordsEzdxfReads) {
  // Item 12, Create A DXF File "draft" with header and tables; save.
  const auto r = run(DRAFTED + CREATE_DXF + "draft<\n1\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Computing Crosshatching"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Has Been Saved"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "draft.dxf")) << r.out;

  // The drawing holds each kind of drafting entity once.
  std::map<std::int32_t, int> kinds;
  for (const Found& f : saved_entities("draft")) ++kinds[f.type];
  for (const std::int32_t type : {TYPE_LINEAR_DIMENSION, TYPE_RADIUS_DIMENSION, TYPE_CROSSHATCH, TYPE_TOLERANCE_FRAME})
    EXPECT_EQ(kinds[type], 1) << "type " << type;

  // The records of the file's ENTITIES section.
  std::map<std::string, int> written;
  std::vector<std::array<double, 4>> lines;
  {
    const std::vector<std::string> file = testsupport::read_lines(work() / "draft.dxf");
    bool inside = false;
    for (std::size_t k = 0; k + 1 < file.size(); k += 2) {
      const std::string code = file[k].substr(file[k].find_first_not_of(' '));
      if (code == "2" && file[k + 1] == "ENTITIES") inside = true;
      if (code == "0" && file[k + 1] == "ENDSEC") inside = false;
      if (inside && code == "0" && file[k + 1] != "VERTEX" && file[k + 1] != "SEQEND") ++written[file[k + 1]];
    }
  }
  // No DIMENSION, HATCH or TOLERANCE: only plain records. The frame has
  // its symbol's circle and two circled letters, the circle its own; one
  // text each for the dimensions, the tolerance and its letter, and the
  // three datums and the letter of the first.
  EXPECT_EQ(written.count("DIMENSION"), 0u);
  EXPECT_EQ(written.count("HATCH"), 0u);
  EXPECT_EQ(written["CIRCLE"], 4);
  EXPECT_EQ(written["TEXT"], 8);
  EXPECT_EQ(written["POLYLINE"], 1);
  EXPECT_GE(written["LINE"], 10 + 10 + 7);

  if (!testsupport::ezdxf_python()) {
    if (testsupport::on_ci()) ADD_FAILURE() << "python3-ezdxf is missing; scripts/deps.sh installs it";
    return;
  }
  const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "draft.dxf").string());
  ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
  EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
  // A peer that reads the drawing can edit it and save it: the dimension
  // style names no arrow block the file lacks.
  EXPECT_TRUE(c.saved_back) << ::testing::PrintToString(c.messages);
  std::map<std::string, int> read;
  for (const testsupport::DxfEntity& e : c.entities) ++read[e.type];
  EXPECT_EQ(read, written);
  // The radius dimension's centre cross at (20, 2): a vertical and a
  // horizontal LINE crossing there.
  int cross = 0;
  for (const testsupport::DxfEntity& e : c.entities) {
    if (e.type != "LINE" || e.numbers.size() < 6) continue;
    const auto& n = e.numbers;
    const bool vertical =
        std::fabs(n[0] - 20) < 1e-6 && std::fabs(n[3] - 20) < 1e-6 && std::fabs(n[1] + n[4] - 4) < 1e-5;
    const bool level = std::fabs(n[1] - 2) < 1e-6 && std::fabs(n[4] - 2) < 1e-6 && std::fabs(n[0] + n[3] - 40) < 1e-5;
    if ((vertical || level) && std::fabs(n[0] - n[3]) + std::fabs(n[1] - n[4]) > 0) ++cross;
  }
  EXPECT_EQ(cross, 2);
}

// ---- Drawn in the front view ----

// The new drawing "front", English units. Zoom/Depth/View Control, Change
// View(s) Displayed: Single, view 2 (the front view), Auto Max-Min, the
// construction plane set to the work view; Change Depth, Key In Depth 2.
// The line (0, 0)-(10, 0); Drafting Modals: Character Size 0.5, the text
// origin keyed; 3 decimal places; its Horizontal dimension, the text at
// (5, 1); a General Note "AB" at (2, 3) turned 30 degrees; a Feature
// Control Frame at (0, 6) (Position, the diameter sign, ".005" MMC, datums
// A (MMC), B and C, no leader). Conics, Ellipse:
// about (2, 3), 0 to 180 degrees, axes 4 and 2, turned 30; a spline through
// (0, 0), (5, 3), (10, 0); an arc about (5, 5) at depth 2, radius 1, 0 to
// 90 degrees; a circle about (3, 7) at depth -1, radius 1.5; a String
// from (0, 8) to (6, 8) and on by a CLW Arc of radius 2 through 90 degrees
// (so about (6, 6) to (8, 6)), not split into lines and arcs. Then DXF
// ("Create A DXF File" with header and tables) and IGES (vendor code 0)
// files "front"; saved.
//
// The front view looks along the model's +y: a point (x, y) at depth d of
// the view is the model's (x, -d, y), and its DXF extrusion is (0, -1, 0).
const std::string FRONT_VIEW_DRAWING =
    testsupport::ACCEPT_WORK_FILE_LAYOUT + "1front<\nn\n" + "831\n2<\ny\n2\n" + "21\n2<\n[" + "02\n0<0<10<0<]\n[[\n" +
    "^1\n1\n.5<\n3\n2\n]\n" + "2\n7\n3<\n]\n" + "6\n1\nC\nC\n5<1<]\n]\n]\n]\n" + "[\n0\n2<3<]\n30<\nAB<<]\n" +
    "^\n2\n2\n0<6<]\n0\ny\n.005<\n2\nA<\n2\nB<\n1\nC<\n1\n1\n]\n]\n[\n" + "@31\n2\n2<3<]\n0<180<]\n4<2<]\n30<\n[\n[\n" +
    "@12\n0<0<]\n5<3<]\n10<0<]\n]]]\n[\n[" + "!2\n5<5<2]\n1<0<90]\n3<7<-1]\n1.5<0<360]\n[[" +
    "@42\n0<8<]\n6<8<]\n]\n7\n2<0<90]\n]\nn\n[\n" + "7@\n1\n]\nfront<\n1\n" + "0\n1\n1\nfront<\n<\n<\nTester<\n<\n" +
    LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;

// Within 1e-4 of each of `want`.
::testing::AssertionResult near4(const std::vector<double>& got, const std::vector<double>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " numbers, not " << want.size();
  for (std::size_t k = 0; k < want.size(); ++k)
    if (!(std::fabs(got[k] - want[k]) <= 1e-4))
      return ::testing::AssertionFailure() << "number " << k << ": " << got[k] << " is not " << want[k];
  return ::testing::AssertionSuccess();
}

TEST_F(DxfSession, CurvesTextsAndADimensionDrawnInTheFrontViewLieInItsPlaneInTheDxfAndIgesFiles) {
  const auto w = run(FRONT_VIEW_DRAWING);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  ASSERT_TRUE(fs::exists(work() / "front.dxf")) << w.out;
  ASSERT_TRUE(fs::exists(work() / "front.igs")) << w.out;

  if (testsupport::ezdxf_python()) {
    const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "front.dxf").string());
    ASSERT_TRUE(c.read) << ::testing::PrintToString(c.messages);
    EXPECT_EQ(c.audit_errors, 0) << ::testing::PrintToString(c.messages);
    EXPECT_EQ(c.audit_fixes, 0) << ::testing::PrintToString(c.messages);
    std::map<std::string, std::vector<testsupport::DxfEntity>> of;
    for (const testsupport::DxfEntity& e : c.entities) of[e.type].push_back(e);

    // The line (kept in the model) and the dimension's lines: all at y -2.
    ASSERT_GE(of["LINE"].size(), 3u);
    EXPECT_TRUE(near4(of["LINE"][0].numbers, {0, -2, 0, 10, -2, 0}));
    bool both_extension_lines[2] = {false, false};
    for (const testsupport::DxfEntity& e : of["LINE"]) {
      EXPECT_NEAR(e.numbers[1], -2, 1e-4) << ::testing::PrintToString(e.numbers);
      EXPECT_NEAR(e.numbers[4], -2, 1e-4) << ::testing::PrintToString(e.numbers);
      // An extension line rises from the line's end at x 0 or 10 toward
      // the dimension line at z 1.
      for (const int k : {0, 1})
        if (std::fabs(e.numbers[0] - 10 * k) < 1e-4 && std::fabs(e.numbers[3] - 10 * k) < 1e-4 &&
            e.numbers[5] > e.numbers[2] + 0.5)
          both_extension_lines[k] = true;
    }
    EXPECT_TRUE(both_extension_lines[0] && both_extension_lines[1]);

    // Every text (at its insertion point, its direction in the plane) and
    // circle (the frame's among them) in the view's plane but the circle at
    // depth -1.
    for (const testsupport::DxfEntity& e : of["TEXT"]) {
      ASSERT_EQ(e.model.size(), 3u) << e.text;
      EXPECT_NEAR(e.numbers[1], -2, 1e-4) << e.text;
      EXPECT_NEAR(e.model[1], 0, 1e-6) << e.text;
    }
    for (const char* type : {"CIRCLE", "ARC"})
      for (const testsupport::DxfEntity& e : of[type]) {
        ASSERT_GE(e.model.size(), 3u) << type;
        const bool deeper = e.type == "CIRCLE" && std::fabs(e.numbers[3] - 1.5) < 1e-4;
        EXPECT_NEAR(e.model[1], deeper ? 1 : -2, 1e-4) << type;
      }
    // The dimension's text at (5, 1) and the note at (2, 3) turned 30
    // degrees, both 0.5 high.
    auto text = [&](const std::string& value) {
      for (const testsupport::DxfEntity& e : of["TEXT"])
        if (e.text == value) return e;
      return testsupport::DxfEntity{};
    };
    const testsupport::DxfEntity value = text("10.000"), note = text("AB");
    EXPECT_EQ(value.text, "10.000");
    EXPECT_TRUE(near4(value.numbers, {5, -2, 1, 0.5}));
    EXPECT_TRUE(near4(value.model, {1, 0, 0}));
    EXPECT_EQ(note.text, "AB");
    EXPECT_TRUE(near4(note.numbers, {2, -2, 3, 0.5}));
    EXPECT_TRUE(near4(note.model, {std::sqrt(3.0) / 2, 0, 0.5}));

    // The half ellipse from (2, 3) + 4 (cos 30, sin 30) round to the
    // opposite end, every vertex on it; the spline through its three points.
    ASSERT_EQ(of["POLYLINE"].size(), 2u);
    const std::vector<double>& ellipse = of["POLYLINE"][0].numbers;
    const std::vector<double>& spline = of["POLYLINE"][1].numbers;
    ASSERT_GE(ellipse.size(), 9u);
    ASSERT_GE(spline.size(), 9u);
    const double c30 = std::sqrt(3.0) / 2;
    EXPECT_TRUE(near4({ellipse.begin(), ellipse.begin() + 3}, {2 + 4 * c30, -2, 5}));
    EXPECT_TRUE(near4({ellipse.end() - 3, ellipse.end()}, {2 - 4 * c30, -2, 1}));
    for (std::size_t k = 0; k + 2 < ellipse.size(); k += 3) {
      const double dx = ellipse[k] - 2, dz = ellipse[k + 2] - 3;
      const double u = dx * c30 + dz * 0.5, v = -dx * 0.5 + dz * c30;
      EXPECT_NEAR(u * u / 16 + v * v / 4, 1, 1e-4) << "vertex " << k / 3;
      EXPECT_NEAR(ellipse[k + 1], -2, 1e-4) << "vertex " << k / 3;
    }
    EXPECT_TRUE(near4({spline.begin(), spline.begin() + 3}, {0, -2, 0}));
    EXPECT_TRUE(near4({spline.end() - 3, spline.end()}, {10, -2, 0}));
    bool through_middle = false;
    for (std::size_t k = 0; k + 2 < spline.size(); k += 3) {
      EXPECT_NEAR(spline[k + 1], -2, 1e-4) << "vertex " << k / 3;
      if (std::hypot(spline[k] - 5, spline[k + 2] - 3) < 1e-4) through_middle = true;
    }
    EXPECT_TRUE(through_middle);

    // The arc at depth 2 from (6, 5) to (5, 6) counterclockwise about the
    // view's normal; the circle at depth -1.
    // The string's line and its arc, counterclockwise from (8, 6) to (6, 8)
    // about (6, 6).
    ASSERT_EQ(of["ARC"].size(), 2u);
    EXPECT_TRUE(near4(of["ARC"][0].model, {5, -2, 5, 6, -2, 5, 5, -2, 6}));
    EXPECT_TRUE(near4({of["ARC"][0].numbers.begin() + 3, of["ARC"][0].numbers.end()}, {1, 0, 90, 0, -1, 0}));
    EXPECT_TRUE(near4(of["ARC"][1].model, {6, -2, 6, 8, -2, 6, 6, -2, 8}));
    EXPECT_NEAR(of["ARC"][1].numbers[3], 2, 1e-4);
    EXPECT_TRUE(near4(of["LINE"].back().numbers, {0, -2, 8, 6, -2, 8}));
    std::vector<testsupport::DxfEntity> big;
    for (const testsupport::DxfEntity& e : of["CIRCLE"])
      if (e.numbers[3] > 1) big.push_back(e);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_TRUE(near4(big[0].model, {3, 1, 7}));
    EXPECT_TRUE(near4({big[0].numbers.begin() + 3, big[0].numbers.end()}, {1.5, 0, -1, 0}));
  } else if (testsupport::on_ci()) {
    ADD_FAILURE() << "python3-ezdxf is missing; scripts/deps.sh installs it";
  }

  // OpenCASCADE puts the same curves there (in millimetres): the line, the
  // ellipse (half of Ramanujan's perimeter of 4 by 2), the spline's two
  // pieces, the arc and the frame's lines and circles in y -50.8, the circle
  // in y 25.4.
  READ_IGES_WITH_OCCT(o, (work() / "front.igs").string());
  constexpr double MM = 25.4;
  auto ends = [&](const testsupport::OcctIgesCheck::Edge& e) {
    return std::vector<double>{e.a[0] / MM, e.a[1] / MM, e.a[2] / MM, e.b[0] / MM, e.b[1] / MM, e.b[2] / MM};
  };
  // The edge from `from` to `to` (x, y, z in inches), of `length` when not 0.
  auto has_edge = [&](const std::vector<double>& from_to, double length) {
    for (const testsupport::OcctIgesCheck::Edge& e : o.edges)
      if (near4(ends(e), from_to) && (length == 0 || std::fabs(e.length / MM - length) < 1e-3)) return true;
    return false;
  };
  const double pi = std::acos(-1.0), c30 = std::sqrt(3.0) / 2;
  EXPECT_TRUE(has_edge({0, -2, 0, 10, -2, 0}, 10));
  EXPECT_TRUE(has_edge({2 + 4 * c30, -2, 5, 2 - 4 * c30, -2, 1}, pi * (18 - std::sqrt(140.0)) / 2));
  EXPECT_TRUE(has_edge({0, -2, 0, 5, -2, 3}, 0));
  EXPECT_TRUE(has_edge({5, -2, 3, 10, -2, 0}, 0));
  EXPECT_TRUE(has_edge({6, -2, 5, 5, -2, 6}, pi / 2));
  EXPECT_TRUE(has_edge({4.5, 1, 7, 4.5, 1, 7}, 3 * pi));
  EXPECT_TRUE(has_edge({0, -2, 8, 6, -2, 8}, 6));
  EXPECT_TRUE(has_edge({8, -2, 6, 6, -2, 8}, pi));
  std::size_t frame = 0;
  for (const testsupport::OcctIgesCheck::Edge& e : o.edges) {
    const std::vector<double> p = ends(e);
    const bool circle = std::fabs(e.length / MM - 3 * pi) < 1e-3;
    EXPECT_NEAR(p[1], circle ? 1 : -2, 1e-4) << ::testing::PrintToString(p);
    EXPECT_NEAR(p[4], circle ? 1 : -2, 1e-4) << ::testing::PrintToString(p);
    if (p[2] > 6 - 1e-4 && p[5] > 6 - 1e-4) ++frame;
  }
  EXPECT_GE(frame, 4u) << "the frame's box above z 6";
}

TEST_F(DxfSession, AFolderOfDrawingsBecomesDxfFilesAndADrawingThatCannotBeLoadedIsNamed) {
  ASSERT_EQ(run(PLAN_WITH_CURVES).exit_code, 0);
  fs::create_directories(work() / "batch");
  fs::copy_file(work() / "plan.dwg", work() / "batch" / "a.dwg");
  fs::copy_file(work() / "plan.dwg", work() / "batch" / "B.DWG");
  testsupport::write_file(work() / "batch" / "bad.dwg", "not a drawing\n");
  // The folder typed, the message on bad.dwg answered; the batch ends in
  // the main menu.
  const auto r = run("1plan<\n7@\n3\n]\nbatch<\n<\n" + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The open drawing, only opened, has no changes to offer for saving
  // before the batch replaces it.
  EXPECT_EQ(r.out.find("Save Current Drawing?"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Drawing Cannot Be Loaded"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bad.dwg"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work() / "batch" / "bad.dxf"));
  for (const char* name : {"a.dxf", "B.dxf"}) {
    ASSERT_TRUE(fs::exists(work() / "batch" / name)) << name << "\n" << r.out;
    if (!testsupport::ezdxf_python()) continue;
    const testsupport::DxfCheck c = testsupport::check_dxf_with_ezdxf((work() / "batch" / name).string());
    EXPECT_EQ(c.audit_errors, 0) << name << ::testing::PrintToString(c.messages);
    ASSERT_EQ(c.entities.size(), 3u) << name;
    EXPECT_TRUE(same7(c.entities[0].numbers, {0, 0, 0, 10, 5, 0})) << name;
  }
  if (!testsupport::ezdxf_python() && testsupport::on_ci()) ADD_FAILURE() << "python3-ezdxf is missing";
}

}  // namespace

namespace {

// One inch drawing, the line (0, 0)-(2.3, 0) dimensioned three times
// (horizontal, text keyed at (1, 1), (1, 2), (1, 3)): Fractions without
// inch marks to 16ths; Feet/Inches (Base In Inches) to 16ths; then the
// Geometry Scale Factor 0.5, Dual In Inches/Millimeters with 3 decimals and
// the tolerances +.005 -.002, not as limits. Written as DXF "frc".
const std::string UNITS_DIMENSIONS = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1frc<\nn\n" + "02\n0<0<2.3<0<]\n[[\n" +
                                     "^1\n3\n2\n]\n" + "2\n1\n2\nn\n3\n]\n" + "6\n1\nC\nC\n1<1<]\n]\n]\n]\n[\n" +
                                     "2\n1\n6\n3\n]\n" + "6\n1\nC\nC\n1<2<]\n]\n]\n]\n[\n" + "1\n6\n.5<\n]\n" +
                                     "2\n1\n@\n7\n3<\n4\n.005<.002<]\nn\n]\n" + "6\n1\nC\nC\n1<3<]\n]\n]\n]\n[\n[\n" +
                                     "7@\n1\n]\nfrc<\n1\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;

// The circle of radius 1.25 about the origin in an inch drawing; Automatic
// Max-Mins; Drafting: the text origin keyed in, the Geometry Scale Factor
// 0.5, 3 decimals, the tolerances +.005 -.002 not as limits; its Radius
// Dimension (text at (4, 3), no places, a centre cross) and its Diameter
// Dimension (text at (-4, 3), the arrows inside). Then Arc/Circle/Fillet,
// Modify Radius/Angles: the circle at the cursor made radius 2; Drafting,
// Automatic Recreation of All Displayed. Written as DXF "rc".
const std::string RECREATED_RADII = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1rc<\nn\n" +
                                    "!2\n0<0<0]\n1.25<0<360]\n[[\n" + "81\n!\n]\n[\n" + "^1\n3\n2\n6\n.5<\n]\n" +
                                    "2\n7\n3<\n4\n.005<.002<]\nn\n]\n" + "8\nC\n1\ny\n4<3<]\n0<\ny\n]\n]\n]\n" +
                                    "9\nC\n1\n-4<3<]\n0<\n1\n]\n]\n]\n[\n" + "!8\nC\n2<0<360]\n[[\n" + "^&\n7\n]\n[\n" +
                                    "7@\n1\n]\nrc<\n1\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;

// The arc of radius 2 about the origin from 0 to 90 degrees in an inch
// drawing; Automatic Max-Mins; Drafting: the text origin keyed in, the
// Geometry Scale Factor 0.5, 3 decimals, the tolerance .005 both ways; an
// XT Ordinate and a Running Horizontal dimension, each of the arc picked
// twice at the cursor (its end at (0, 2), then its other end at (2, 0)).
// Then Modify Radius/Angles makes the arc radius 3; Automatic Max-Mins;
// Automatic Recreation of All Displayed. Written as DXF "oc".
const std::string RECREATED_ORDINATES =
    testsupport::ACCEPT_WORK_FILE_LAYOUT + "1oc<\nn\n" + "!2\n0<0<0]\n2<0<90]\n[[\n" + "81\n!\n]\n[\n" +
    "^1\n3\n2\n6\n.5<\n]\n" + "2\n7\n3<\n4\n.005<.005<]\nn\n]\n" + "6\n5\nC\nC\n3<-1<]\n]\n]\n]\n[\n[\n" +
    "^6\n7\nC\nC\n1<-2<]\n]\n]\n]\n[\n[\n" + "!8\nC\n3<0<90]\n[[\n" + "81\n!\n]\n[\n" + "^&\n7\n]\n[\n" +
    "7@\n1\n]\noc<\n1\n" + LEAVE_OUTPUT_MENU + SAVE_AND_QUIT;

// Each session's DXF file read by ezdxf: the texts of its TEXT records, in
// order, against the hand-worked ones. A recreated dimension whose old
// number is not found keeps its text and the command says "Texts Kept".
TEST_F(DxfSession, DimensionTextsReadAsTheyMeasureInEachUnitAndAfterARecreationAtAGeometryScale) {
  REQUIRE_EZDXF();
  const struct {
    const char* drawing;
    const std::string& keys;
    std::vector<std::string> texts;
  } cases[] = {
      // 2.3 to the nearest 16th is 2 5/16 (2.3125), shown as a plain
      // fraction where DXF has no stacked one; 2.3 inches is 0 feet 2 5/16
      // inches. At geometry scale 0.5 the line reads 4.6 inches, 116.84 mm,
      // and the tolerances .005 and .002 inch read .127 and .0508 mm, .13 and
      // .05 to the second line's two places (its own decimals for 3 in
      // inches).
      {"frc", UNITS_DIMENSIONS, {"2 5/16", "0'-2 5/16\"", "4.600+.005-.002", "(116.84)", "+.13-.05"}},
      // Made at radius 1.25 they read R 2.500 and diameter 5.000 at scale
      // 0.5; recreated on radius 2 they read 2 / 0.5 and 4 / 0.5, their
      // tolerances kept.
      {"rc", RECREATED_RADII, {"R 4.000+.005-.002", "%%c8.000+.005-.002"}},
      // The ends 2 apart in x read 2 / 0.5 = 4.000 when made; 3 apart on
      // the new arc they read 3 / 0.5.
      {"oc", RECREATED_ORDINATES, {"6.000%%p.005", "6.000%%p.005"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawing);
    const auto r = run(c.keys);
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.find("Texts Kept"), std::string::npos) << r.out;
    const fs::path dxf = work() / (std::string(c.drawing) + ".dxf");
    ASSERT_TRUE(fs::exists(dxf)) << r.out;
    const testsupport::DxfCheck check = testsupport::check_dxf_with_ezdxf(dxf.string());
    ASSERT_TRUE(check.read) << ::testing::PrintToString(check.messages);
    EXPECT_EQ(check.audit_errors, 0) << ::testing::PrintToString(check.messages);
    std::vector<std::string> texts;
    for (const testsupport::DxfEntity& e : check.entities)
      if (e.type == "TEXT") texts.push_back(e.text);
    EXPECT_EQ(texts, c.texts) << r.out;
  }
}

}  // namespace
