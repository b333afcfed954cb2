// The MOSS interface from the console through Plot/Input/Output item 20: a
// line and a quarter arc written as the GENIO file ROAD.gio, which the
// tests' own decoder reads, then read back into the drawing on level 0; a
// MOSS graphics file read in and written as CGM, whose sheet outline the
// tests' decoder of the metafile standard reads as the sheet's four sides.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/support/cgm_decoder.h"
#include "tests/support/genio_decoder.h"
#include "tests/support/run_program.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using session_keys::NEW_SLICE;
using session_keys::SAVE_AND_QUIT;

// The line (1, 2)-(4, 6) keyed in; the arc about (8, 2) of radius 1 from 0
// to 90 degrees.
const std::string LINE_AND_ARC = "02\n1<2<4<6<]\n[[\n!2\n8<2<0]\n1<0<90]\n[[\n";
// MOSS Interface (item 20, key 'Q'): Create A MOSS GENIO File "ROAD", model
// "ROAD", scale factor 1; then Read A MOSS GENIO File "ROAD".
const std::string WRITE_AND_READ = "7Q\n1\nROAD<\nROAD<\n1<\nQ\n3\nROAD<\n[\n";

class MossSession : public ConsoleSessionFixture {};

TEST_F(MossSession, ALineAndAnArcGoToAGenioFileAndComeBack) {
  const auto r = run(NEW_SLICE + LINE_AND_ARC + WRITE_AND_READ + SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("MOSS Interface"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "ROAD.gio")) << r.out;

  const genio_decoder::DecodedFile d = genio_decoder::decode(testsupport::read_lines(work() / "ROAD.gio"));
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.model, "ROAD");
  EXPECT_EQ(d.layouts, (std::vector<std::string>{"3-D", "2-D"}));
  ASSERT_EQ(d.strings.size(), 2u);
  EXPECT_EQ(d.strings[0].points, (std::vector<std::array<double, 3>>{{1, 2, 0}, {4, 6, 0}}));
  ASSERT_GE(d.strings[1].points.size(), 3u);
  for (const auto& p : d.strings[1].points) EXPECT_NEAR(std::hypot(p[0] - 8, p[1] - 2), 1.0, 1e-5);

  ASSERT_TRUE(fs::exists(work() / "slice.dwg")) << r.out;
  std::vector<SavedEntity> lines, strings;
  for (const SavedEntity& e : saved_entities("slice")) {
    if (e.type == 2) lines.push_back(e);
    if (e.type == 8) strings.push_back(e);
  }
  ASSERT_EQ(lines.size(), 2u) << "the line keyed in and the one read";
  EXPECT_EQ(lines[1].level, 0);
  EXPECT_EQ(lines[1].reals, lines[0].reals);
  ASSERT_EQ(strings.size(), 1u) << "the arc comes back as a 2-D string";
  EXPECT_EQ(strings[0].level, 0);
  EXPECT_EQ(strings[0].ints[0], static_cast<std::int32_t>(d.strings[1].points.size()));
}

// The graphics file of tests/data/moss, whose SHEET card is 420 by 297,
// read through MOSS Interface operation 4; then a clear-text CGM file
// (Plot/Input/Output item 15), paper 8.5 x 11, scale 0.01 with offsets (1, 4),
// origin keyed at (0, 0): a drawing point p lands at 0.01 p + (1.25, 4.25)
// inches, in thousandths.
TEST_F(MossSession, AGraphicsFileSheetIsWrittenOutAsItsFourSides) {
  fs::copy_file(fs::path(testsupport::test_data_dir()) / "moss" / "elements.mgf", work() / "plan.mgf");
  const std::string keys =
      NEW_SLICE + "7Q\n4\nplan<\n" + "%\n1\nsheet<\n3\n8.5<11<]\n.01<1<4<]\n2\n0<0<]\n" + "[\n" + SAVE_AND_QUIT;
  const auto r = run(keys);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("Reading MOSS Graphics File"), std::string::npos) << r.out;
  ASSERT_TRUE(fs::exists(work() / "sheet.cgm")) << r.out;
  const testsupport::CgmPictureData d =
      testsupport::decode_cgm_clear_text(testsupport::read_file(work() / "sheet.cgm"));
  ASSERT_EQ(d.error, "");
  const auto paper = [](double x, double y) {
    return testsupport::CgmPoint{static_cast<std::int32_t>(std::lround(1000 * (0.01 * x + 1.25))),
                                 static_cast<std::int32_t>(std::lround(1000 * (0.01 * y + 4.25)))};
  };
  const std::vector<testsupport::CgmPoint> corners = {paper(0, 0), paper(420, 0), paper(420, 297), paper(0, 297),
                                                      paper(0, 0)};
  int outlines = 0;
  for (const testsupport::CgmStroke& stroke : d.lines) {
    if (stroke.points.size() != corners.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < corners.size(); ++k)
      same =
          same && std::abs(stroke.points[k].x - corners[k].x) <= 2 && std::abs(stroke.points[k].y - corners[k].y) <= 2;
    outlines += same ? 1 : 0;
  }
  EXPECT_EQ(outlines, 1) << "the sheet's four sides, from (0, 0) round to it";
  // Nothing crosses the sheet: no stroke joins opposite corners.
  for (const testsupport::CgmStroke& stroke : d.lines)
    for (std::size_t k = 1; k < stroke.points.size(); ++k) {
      const bool diagonal = (stroke.points[k - 1] == corners[2] && stroke.points[k] == corners[0]) ||
                            (stroke.points[k - 1] == corners[0] && stroke.points[k] == corners[2]);
      EXPECT_FALSE(diagonal) << "a diagonal across the sheet";
    }
}

}  // namespace
