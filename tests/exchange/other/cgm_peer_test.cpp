// CGM import of metafiles another program writes: GNU plotutils' graph in
// its binary and clear-text encodings (it writes no character encoding).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "exchange/other/cgm/cgm_writer.h"
#include "tests/exchange/other/cgm_import_fixture.h"
#include "tests/support/run_program.h"

namespace {

using CgmPeer = CgmImportTest;

// graph's metafile of the points (0, 0), (10, 0), (10, 10), version 1, in
// `encoding` ("binary" or "clear_text"), with `arguments` after -T cgm.
std::string graph_metafile(const std::string& encoding, const std::vector<std::string>& arguments) {
  testsupport::RunOptions o;
  o.args = {"-T", "cgm"};
  o.args.insert(o.args.end(), arguments.begin(), arguments.end());
  o.input = "0 0\n10 0\n10 10\n";
  o.env = {{"CGM_MAX_VERSION", "1"}, {"CGM_ENCODING", encoding}};
  const testsupport::RunResult r = testsupport::run_program("/usr/bin/graph", o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(r.out.empty());
  return r.out;
}

const struct {
  const char* name;
  std::int32_t encoding;
} ENCODINGS[] = {{"binary", CGM_BINARY}, {"clear_text", CGM_CLEAR_TEXT}};

TEST_F(CgmPeer, GraphsPolylineWithoutAFrameIsItsTwoLines) {
  for (const auto& e : ENCODINGS) {
    SCOPED_TRACE(e.name);
    // graph maps the data box onto (-4915, -4915)-(4915, 4915) of its VDC.
    EXPECT_EQ(import(e.encoding, graph_metafile(e.name, {"-g", "0"})), CgmImportEnd::END_METAFILE);
    const auto lines = made(TYPE_LINE);
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<float> want[2] = {{0, 1, -4915, -4915, 0, 4915, -4915, 0}, {0, 1, 4915, -4915, 0, 4915, 4915, 0}};
    for (int k = 0; k < 2; ++k) EXPECT_EQ(lines[k].reals, want[k]) << k;
    EXPECT_TRUE(made(TYPE_NOTE).empty());
    EXPECT_TRUE(made(TYPE_CROSSHATCH).empty());
    // Its width of 19 VDC, in abstract mode, is a decimal weight.
    EXPECT_GE(lines[0].weight, 8);
  }
}

TEST_F(CgmPeer, GraphsDefaultFrameImportsWithoutAProblem) {
  for (const auto& e : ENCODINGS) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(import(e.encoding, graph_metafile(e.name, {})), CgmImportEnd::END_METAFILE);
    for (const std::string& line : summary()) {
      EXPECT_EQ(line.find("Invalid"), std::string::npos) << line;
      EXPECT_EQ(line.find("Unknown"), std::string::npos) << line;
    }
    // The tick labels 0 to 10 on both axes are notes; the frame is a
    // rectangle of four lines and the ticks are lines too.
    const auto notes = made(TYPE_NOTE);
    EXPECT_EQ(notes.size(), 12u);
    for (const auto& n : notes) {
      const std::string text = note_text(n);
      EXPECT_TRUE(text == "0" || text == "2" || text == "4" || text == "6" || text == "8" || text == "10") << text;
    }
    EXPECT_GT(made(TYPE_LINE).size(), 4u);
  }
}

TEST_F(CgmPeer, GraphsFilledCurveIsASolidCrosshatchInsideBlankedEdges) {
  for (const auto& e : ENCODINGS) {
    SCOPED_TRACE(e.name);
    // -q 0.3 fills the curve, closed by graph to the triangle (0, 0), (10, 0),
    // (10, 10), with its edges off; -L puts a title above the frame.
    EXPECT_EQ(import(e.encoding, graph_metafile(e.name, {"-q", "0.3", "-C", "-m", "2", "-L", "Title"})),
              CgmImportEnd::END_METAFILE);
    for (const std::string& line : summary()) {
      EXPECT_EQ(line.find("Invalid"), std::string::npos) << line;
      EXPECT_EQ(line.find("Unknown"), std::string::npos) << line;
    }
    const auto hatches = made(TYPE_CROSSHATCH);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0].subtype, 8) << "solid";
    int blanked = 0;
    for (const auto& l : made(TYPE_LINE)) blanked += l.blanked ? 1 : 0;
    EXPECT_EQ(blanked, 3) << "the triangle's edges";
    int titles = 0;
    for (const auto& n : made(TYPE_NOTE)) titles += note_text(n) == "Title" ? 1 : 0;
    EXPECT_EQ(titles, 1);
  }
}

}  // namespace
