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

}  // namespace
