// The lathe from the console: the half section of a shaft of radius 1 and
// length 4 keyed in as a rectangle, the NC menu's Lathe item answered as a
// user would (Engine, Finish, the section picked at the cursor), the lathe
// path and its new tool stored with the drawing, and the CL file the path is
// written to read back the way a post-processor reads it, its cutting
// points checked against the section by distance alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "nc/tool_path_store.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/nc/apt_lines.h"
#include "tests/support/run_program.h"

namespace {

class LatheSession : public ConsoleSessionFixture {};

TEST_F(LatheSession, AFinishPathIsStoredAndWrittenToTheClFile) {
  // New drawing "shaft"; four decimal places (Drafting, Dimension
  // Characteristics, Decimal Places); rescaling off (Zoom Control, Rescale
  // On/Off); the section (0, 0)-(4, 1) as one string (Other Curves,
  // Polygons, Rectangle, keyed corners). Additional
  // Applications, N/C Machining (the start point's questions answered no),
  // Lathe (key 0): Engine; tolerances and tool radius as offered; Finish,
  // Away From Head; the contour picked at the cursor; angles as offered; the
  // cursor as the tool side; the whole contour; the set point keyed at
  // (6, 3); done at "Rapto"; feed 0.005; tool number 1 accepted. Then Output
  // CL-File "turn" of the path nearest the cursor; back to the main menu,
  // save and quit.
  const std::string drawing = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1shaft<\nn\n" + "^2\n7\n4<\n]\n[\n" +
                              "81%\n2\n[\n[\n" + "@52\nn\n2\n0<0<4<1<]\n]\n[[\n";
  const std::string lathe =
      "0\n1\n]\n]\n3\n1\n"
      "1\nC\n]\n]\n"
      "]\nC\ny\n"
      "2\n6<3<]\n]\n"
      "0.005<\ny\n";
  const std::string cl = "9\nturn<\nSHAFT<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
  const auto r = run(drawing + "*6\nn\nn\nn\n" + lathe + cl + "[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* prompt :
       {"Lathe Type", "Cut Mode", "Direction", "Select Contour", "Indicate Tool Side", "Whole Contour?", "Set Point",
        "Rapto", "Enter Finish Feed Rate, IPR", "Tool Number is 1,  OK?"})
    EXPECT_NE(r.out.find(prompt), std::string::npos) << prompt << "\n" << r.out;

  // The drawing opened again here: the new lathe tool and one lathe path
  // naming it, its value table ending in the one feed entry.
  std::int32_t tool_id = 0;
  std::optional<ToolPath> path;
  for (const SavedEntity& e : saved_entities("shaft")) {
    if (e.type == TYPE_TOOL) {
      tool_id = e.id;
      EXPECT_EQ(e.subtype, 1);
      EXPECT_EQ(e.ints, (std::vector<std::int32_t>{1, 0, 1}));
      ASSERT_EQ(e.reals.size(), 5u);
      EXPECT_FLOAT_EQ(e.reals[0], 0.05f);
      EXPECT_FLOAT_EQ(e.reals[2], 4.0f);
    }
    if (e.type == TYPE_TOOL_PATH && e.subtype == PATH_LATHE) path = read_tool_path(e.id);
  }
  ASSERT_TRUE(path) << r.out;
  EXPECT_EQ(path->ints.at(0), tool_id);
  ASSERT_EQ(path->reals.size(), 11u);
  EXPECT_FLOAT_EQ(path->reals[10], 0.005f);

  // The CL file: the part name, then the path's statements: the tool,
  // spindle, coolant and rapid feed, FROM the set point, the rapid to the
  // engage point, the cutting feed per revolution and its moves, the rapid
  // to the rapto point (the set point), and the job's end.
  const std::vector<std::string> lines = testsupport::read_lines(work() / "turn.clp");
  ASSERT_GE(lines.size(), 12u) << r.out;
  std::vector<AptLine> st;
  for (std::size_t k = 1; k < lines.size(); ++k) st.push_back(read_apt_line(lines[k]));
  const auto word = [&](std::size_t k) { return k < st.size() ? st[k].word : std::string(); };
  EXPECT_EQ(word(0), "TOOLNO");
  EXPECT_EQ(st[0].items, (std::vector<std::string>{"1.0000"}));
  EXPECT_EQ(word(1), "SPINDL");
  EXPECT_EQ(word(2), "COOLNT");
  EXPECT_EQ(word(3), "FEDRAT");
  EXPECT_EQ(st[3].items.back(), "IPM");
  EXPECT_EQ(word(4), "FROM");
  EXPECT_EQ(st[4].items, (std::vector<std::string>{"6.0000", "3.0000"}));
  EXPECT_EQ(word(5), "RAPID");
  EXPECT_EQ(word(6), "GOTO");
  EXPECT_EQ(word(7), "FEDRAT");
  EXPECT_EQ(st[7].items, (std::vector<std::string>{"0.0050", "IPR"}));
  std::size_t k = 8;
  while (word(k) == "GOTO") ++k;
  // The section offset by the finish tolerance and the tool radius, 0.055,
  // outwards: along its sides exactly, at its corners at most that times
  // the square root of 2; the last point is the lift point.
  ASSERT_GE(k - 8, 3u);
  std::size_t on_offset = 0;
  for (std::size_t m = 8; m + 1 < k; ++m) {
    SCOPED_TRACE(lines[m + 1]);
    ASSERT_EQ(st[m].items.size(), 2u);
    const double x = st[m].number(0), y = st[m].number(1);
    const double dx = std::max({0.0 - x, 0.0, x - 4.0}), dy = std::max({0.0 - y, 0.0, y - 1.0});
    const double d = std::hypot(dx, dy);
    EXPECT_GE(d, 0.055 - 1e-4);
    EXPECT_LE(d, 0.055 * std::sqrt(2.0) + 1e-4);
    if (std::fabs(d - 0.055) < 1e-4) ++on_offset;
  }
  EXPECT_GE(on_offset, 2u);
  EXPECT_EQ(word(k), "RAPID");
  EXPECT_EQ(word(k + 1), "GOTO");
  ASSERT_LT(k + 1, st.size());
  EXPECT_EQ(st[k + 1].items, (std::vector<std::string>{"6.0000", "3.0000"}));
  EXPECT_EQ(word(st.size() - 1), "FINI");
}

// A metric drawing machines in millimetres: the same half section as above
// at 25.4 times its size, (0, 0)-(100, 25), in a new metric drawing. N/C
// Modals, Display N/C Modals ('!', and a key after the list): the new drawing's feeds, planes,
// tolerances and rough cut distance are the inch defaults in millimetres
// (40, 10 and 100 a minute, the planes 4.5 and 4, the tolerances 0.005 and
// 0.001, the distance 0.05, each times 25.4). Then the lathe as above with
// every size as offered: its tolerances 0.05 and 0.005, its tool radius
// 0.05 and its engage distance 0.25 inch in millimetres too; the set point
// keyed at (150, 75), a finish feed of 0.12 per turn. By hand: the cut runs
// 0.127 + 1.27 = 1.397 off the section, engages 6.35 from its first point
// along 45 degrees (the engage angle 225 less 180) and lifts 6.35 from its
// last along the lift angle 45; the rapid feed of 2540 mm a minute prints
// as the 100 inches a minute its IPM says; the new tool's gage length is 4
// inches, 101.6.
TEST_F(LatheSession, AMetricDrawingsDefaultsAndLathePathAreInMillimetres) {
  const std::string drawing = testsupport::ACCEPT_WORK_FILE_LAYOUT + "1shaft<\ny\n" + "^2\n7\n4<\n]\n[\n" +
                              "81%\n2\n[\n[\n" + "@52\nn\n2\n0<0<100<25<]\n]\n[[\n";
  const std::string modals = "1\n!\n<\n";  // the list stays until a key
  const std::string lathe =
      "0\n1\n]\n]\n3\n1\n"
      "1\nC\n]\n]\n"
      "]\nC\ny\n"
      "2\n150<75<]\n]\n"
      "0.12<\ny\n";
  const std::string cl = "9\nturn<\nSHAFT<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
  const auto r = run(drawing + "*6\nn\nn\nn\n" + modals + lathe + cl + "[\n[\n" + session_keys::SAVE_AND_QUIT);
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* shown :
       {"ROUGH FD: 1016.0000", "FINISH FD: 254.0000", "RAPID FD: 2540.0000", "ROUGH CUT DIST: 1.2700",
        "RETRACT PL: 114.3000", "CLEAR PL: 101.6000", "ROUGH INTOL: 0.1270", "ROUGH OUTOL: 0.1270",
        "FINISH INTOL: 0.0254", "FINISH OUTOL: 0.0254", "Rough Tol  = 1.2700", "Finish Tol = 0.1270",
        "Tool Rad   = 1.2700", "Distance   = 6.3500"})
    EXPECT_NE(r.out.find(shown), std::string::npos) << shown << "\n" << r.out;

  for (const SavedEntity& e : saved_entities("shaft"))
    if (e.type == TYPE_TOOL) {
      ASSERT_EQ(e.reals.size(), 5u);
      EXPECT_FLOAT_EQ(e.reals[0], 1.27f);
      EXPECT_FLOAT_EQ(e.reals[2], 101.6f);
    }

  const std::vector<std::string> lines = testsupport::read_lines(work() / "turn.clp");
  std::vector<AptLine> st;
  for (std::size_t k = 1; k < lines.size(); ++k) st.push_back(read_apt_line(lines[k]));
  ASSERT_GE(st.size(), 12u) << r.out;
  const auto word = [&](std::size_t k) { return k < st.size() ? st[k].word : std::string(); };
  EXPECT_EQ(word(3), "FEDRAT");
  EXPECT_EQ(st[3].items, (std::vector<std::string>{"100.0000", "IPM"}));
  EXPECT_EQ(word(4), "FROM");
  EXPECT_EQ(st[4].items, (std::vector<std::string>{"150.0000", "75.0000"}));
  EXPECT_EQ(word(7), "FEDRAT");
  EXPECT_EQ(st[7].items, (std::vector<std::string>{"0.1200", "IPR"}));
  std::size_t k = 8;
  while (word(k) == "GOTO") ++k;
  ASSERT_GE(k - 8, 4u);
  const double along = 6.35 * std::sqrt(0.5);
  // The engage point before the feed, the lift point after the last cut.
  EXPECT_NEAR(st[6].number(0), st[8].number(0) + along, 2e-4);
  EXPECT_NEAR(st[6].number(1), st[8].number(1) + along, 2e-4);
  EXPECT_NEAR(st[k - 1].number(0), st[k - 2].number(0) + along, 2e-4);
  EXPECT_NEAR(st[k - 1].number(1), st[k - 2].number(1) + along, 2e-4);
  for (std::size_t m = 8; m + 1 < k; ++m) {
    SCOPED_TRACE(lines[m + 1]);
    const double x = st[m].number(0), y = st[m].number(1);
    const double d = std::hypot(std::max({0.0 - x, 0.0, x - 100.0}), std::max({0.0 - y, 0.0, y - 25.0}));
    EXPECT_GE(d, 1.397 - 2e-4);
    EXPECT_LE(d, 1.397 * std::sqrt(2.0) + 2e-4);
  }
  EXPECT_EQ(word(k), "RAPID");
  ASSERT_LT(k + 1, st.size());
  EXPECT_EQ(st[k + 1].items, (std::vector<std::string>{"150.0000", "75.0000"}));
}

}  // namespace
