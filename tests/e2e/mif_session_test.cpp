// A drawing written as a MIF file from the console through Plot/Input/Output
// item 13 (Framemaker Interface): a line, an arc, a note and a filled
// circle. The tests' own MIF decoder reads the whole file, and the drawing
// is mapped onto the paper by hand. With the text import switched on, the
// file read back into a new drawing gives its note and its polyline.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/mif_decoder.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using session_keys::SAVE_AND_QUIT;

// New drawing "mifx": the line (6, 0)-(10, 5); the arc about (8, 2) of
// radius 1 from 0 to 90 degrees; the note "AB" keyed at (1, 6) (Drafting
// Modals: origins keyed in); Entity Characteristics, Area Fill on (no
// entities modified); the circle about (3, 8) of radius 0.5, filled;
// Automatic Max-Mins.
const std::string DRAWING = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1mifx<\nn\n" + "02\n6<0<10<5<]\n[[\n" +
                            "!2\n8<2<0]\n1<0<90]\n[[\n" + "^1\n3\n2\n]\n0\n1<6<]\n]\nAB<<]\n[\n" + "56y\n2\n[\n" +
                            "!2\n3<8<0]\n.5<0<360]\n[[\n" + "81\n!\n]\n[\n";

// Item 13 from the Plot/Input/Output menu: ENTER for the drawing's name,
// paper 8.5 x 11, scale 0.5 with offsets (1, 4), origin keyed at (0, 0).
const std::string WRITE_MIF = "7\n#\n<\n8.5<11<]\n.5<1<4<]\n2\n0<0<]\n[\n";

// A view point on the paper: 0.5 p + (1, 4) inches, y measured down from
// the top of the 11-inch page.
testsupport::MifXY paper(double x, double y) { return {0.5 * x + 1.0, 11.0 - (0.5 * y + 4.0)}; }

bool near(testsupport::MifXY a, testsupport::MifXY b) {
  return std::fabs(a.x - b.x) <= 2e-3 && std::fabs(a.y - b.y) <= 2e-3;
}

class MifSession : public ConsoleSessionFixture {};

TEST_F(MifSession, TheDrawingIsWrittenAsOneMifFileAndItsTextReadsBack) {
  const auto w = run(DRAWING + WRITE_MIF + SAVE_AND_QUIT);
  ASSERT_FALSE(w.timed_out);
  ASSERT_EQ(w.exit_code, 0) << w.err;
  EXPECT_NE(w.out.find("Press ENTER Or Enter New File Name"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Drawing Has Been Saved"), std::string::npos) << w.out;
  ASSERT_TRUE(fs::exists(work() / "mifx.mif")) << w.out;

  const std::string text = testsupport::read_file(work() / "mifx.mif");
  const testsupport::MifDocument d = testsupport::decode_mif(text);
  ASSERT_EQ(d.error, "") << text;
  ASSERT_FALSE(d.statements.empty());
  EXPECT_EQ(d.statements[0].name, "MIFFile");
  ASSERT_GE(d.comments.size(), 3u);
  EXPECT_EQ(d.comments[0], " Title:mifx, sheet 0");
  EXPECT_EQ(d.comments[1].rfind(" CreationDate:", 0), 0u);
  EXPECT_EQ(d.comments.back(), " End of MifFile");

  // The line: one polyline of its two ends.
  int lines = 0;
  for (const testsupport::MifPath& p : d.paths)
    if (!p.polygon && p.points.size() == 2 && near(p.points[0], paper(6, 0)) && near(p.points[1], paper(10, 5)))
      ++lines;
  EXPECT_EQ(lines, 1);

  // The arc and the circle: native arcs in their squares on the page. The
  // arc runs a quarter from 12 o'clock's 90 degrees clockwise; the circle
  // is whole and filled black.
  ASSERT_EQ(d.arcs.size(), 2u) << text;
  const testsupport::MifArc* arc = nullptr;
  const testsupport::MifArc* circle = nullptr;
  for (const testsupport::MifArc& a : d.arcs) (a.dtheta == -360.0 ? circle : arc) = &a;
  ASSERT_NE(arc, nullptr);
  ASSERT_NE(circle, nullptr);
  const testsupport::MifXY arc_centre = paper(8, 2), circle_centre = paper(3, 8);
  const double arc_box[4] = {arc_centre.x - 0.5, arc_centre.y - 0.5, 1.0, 1.0};
  const double circle_box[4] = {circle_centre.x - 0.25, circle_centre.y - 0.25, 0.5, 0.5};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(arc->rect[k], arc_box[k], 2e-3) << k;
    EXPECT_NEAR(circle->rect[k], circle_box[k], 2e-3) << k;
  }
  EXPECT_DOUBLE_EQ(arc->theta, 90.0);
  EXPECT_DOUBLE_EQ(arc->dtheta, -90.0);
  EXPECT_EQ(arc->fill, 15) << "the outline is not filled";
  EXPECT_EQ(circle->fill, 0);

  // The note: one text line at its origin in the standard font, 0.5 x the
  // text height of a new drawing (0.25) x 100 points.
  ASSERT_EQ(d.texts.size(), 1u) << text;
  EXPECT_EQ(d.texts[0].text, "AB");
  EXPECT_TRUE(near(d.texts[0].origin, paper(1, 6)));
  EXPECT_EQ(d.texts[0].alignment, "Left");
  EXPECT_EQ(d.texts[0].family, "Standard");
  EXPECT_DOUBLE_EQ(d.texts[0].size, 12.0);
  EXPECT_EQ(d.fonts, 1);

  // The same file read back into a new drawing with the import switched on:
  // the note and the polyline on the 11-inch page, y up again; the file
  // stays as it was.
  testsupport::RunOptions o;
  o.args = {"-nodisplay", "-user", "tester"};
  o.working_dir = work().string();
  o.env["MIF_TEXT_IMPORT"] = "true";
  o.input = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1back<\nn\n" + "7\n#\nmifx.mif<\n" + "[\n" + SAVE_AND_QUIT;
  const auto r = testsupport::run_zovozi(box_, o);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(testsupport::read_file(work() / "mifx.mif"), text);
  std::vector<SavedEntity> notes, strings;
  for (const SavedEntity& e : saved_entities("back")) {
    if (e.type == TYPE_NOTE) notes.push_back(e);
    if (e.type == TYPE_2D_STRING) strings.push_back(e);
  }
  ASSERT_EQ(notes.size(), 1u) << r.out;
  ASSERT_GE(notes[0].reals.size(), 3u);
  EXPECT_NEAR(notes[0].reals[0], 1.5f, 1e-3f);
  EXPECT_NEAR(notes[0].reals[1], 7.0f, 1e-3f);
  EXPECT_NEAR(notes[0].reals[2], 0.12f, 1e-4f) << "a size of 12 points";
  ASSERT_EQ(strings.size(), 1u) << r.out;
  const std::vector<float> line = {1.0f, 2.0f, 0.0f, 4.0f, 4.0f, 6.0f, 6.5f};
  ASSERT_GE(strings[0].reals.size(), line.size());
  for (std::size_t k = 0; k < line.size(); ++k) EXPECT_NEAR(strings[0].reals[k], line[k], 1e-3f) << k;
}

}  // namespace
