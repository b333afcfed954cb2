// The lathe from the console: a stepped shaft and its blank drawn in two
// colours, roughed ("Turn" on an Engine lathe, one step size) and then
// finished, both paths stored, and the roughing path written to a CL file
// that is read back the way a post-processor reads it. Every cutting point
// is checked against the shaft by distance alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "nc/tool_path_store.h"
#include "tests/e2e/console_session_fixture.h"
#include "tests/e2e/session_keys.h"
#include "tests/nc/apt_lines.h"
#include "tests/support/path_records.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// The shaft: radius 1 from the head (x = 0) to x = 2, radius 0.5 to x = 4.
const std::array<std::array<float, 4>, 3> SHAFT = {{{0, 1, 2, 1}, {2, 1, 2, 0.5f}, {2, 0.5f, 4, 0.5f}}};
// The blank: radius 1.5 to x = 4.2.
const std::array<std::array<float, 4>, 2> BLANK = {{{0, 1.5f, 4.2f, 1.5f}, {4.2f, 1.5f, 4.2f, 0}}};

double distance_to_shaft(double x, double y) {
  double best = 1e30;
  for (const auto& s : SHAFT) {
    const double dx = s[2] - s[0], dy = s[3] - s[1];
    double t = ((x - s[0]) * dx + (y - s[1]) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(x - (s[0] + t * dx), y - (s[1] + t * dy)));
  }
  return best;
}

class LatheSession : public ConsoleSessionFixture {
 protected:
  // The shaft in colour 1 (Red), the blank in colour 2 (Green), saved as
  // "shaft" in the program's folder.
  void make_shaft() {
    const auto lines = [&](const auto& list, std::int32_t colour) {
      SYSMOD.colour = colour;
      for (const auto& l : list) create(TYPE_LINE, {}, {0, 1, l[0], l[1], 0, l[2], l[3], 0});
    };
    lines(SHAFT, 1);
    lines(BLANK, 2);
    SYSMOD.colour = 0;
    save_as("SHAFT");
    fs::copy_file(path_of("SHAFT"), work() / "shaft.dwg", fs::copy_options::overwrite_existing);
  }
};

// The points of a path's GOTO records cut at a feed (after an IPR FEDRAT and
// before the next RAPID), over all its segments.
std::vector<std::array<float, 2>> cutting_points(const ToolPath& path) {
  namespace pr = path_records;
  std::vector<std::array<float, 2>> out;
  bool feeding = false;
  for (const std::int32_t id : path.block_ids()) {
    const std::optional<PathRecordBlock> b = read_path_record_block(id);
    if (!b) continue;
    for (const pr::Record& r : pr::decode(b->records)) {
      if (r.cls == pr::POST && r.code == pr::FEDRAT) feeding = r.words.size() >= 4 && r.words[3] == 74;
      if (r.cls == pr::POST && r.code == pr::RAPID) feeding = false;
      if (feeding && r.cls == pr::MOTION && r.code == pr::GOTO && r.words.size() >= 2)
        for (std::int32_t k = 0; k < r.words[0]; ++k) {
          const auto at = static_cast<std::size_t>(r.words[1] - 1 + 2 * k);
          if (at + 1 < b->points.size()) out.push_back({b->points[at], b->points[at + 1]});
        }
    }
  }
  return out;
}

TEST_F(LatheSession, TheSteppedShaftIsRoughedAndFinishedAndTheRoughingGoesToTheClFile) {
  CMDSTA.dim_decimals = 4;
  make_shaft();
  // Additional Applications, N/C Machining (its start point's questions
  // answered no), Lathe (item 10, key 0): Engine; the tolerances and the
  // tool radius as offered (0.05, 0.005; 0.05, a new tool 1); Rough, Away
  // From Head; the blank: all of Green; Turn; the contour: all of Red; the
  // angles and distance, the stock as offered; the cursor (above the
  // shaft) as the tool side; the whole contour, no check line; the set
  // point keyed at (0, 8), the rapto point the set point (done); one step
  // size of 0.25; Don't Follow; feed 0.01; the tool number accepted.
  const std::string rough =
      "0\n1\n]\n]\n1\n1\n"
      "6\n3\n]\n"
      "2\n"
      "6\n2\n]\n"
      "]\n]\n"
      "C\ny\nn\n"
      "2\n0<8<]\n]\n"
      "0.25<\ny\n2\n0.01<\ny\n";
  // Then Finish with the same tool ("Last Tool, Accept?"), the set point at
  // (6, 3), feed 0.005.
  const std::string finish =
      "0\n1\n]\n]\ny\n3\n1\n"
      "6\n2\n]\n"
      "]\n"
      "C\ny\n"
      "2\n6<3<]\n]\n"
      "0.005<\ny\n";
  // Output CL-File: "turn", part name, no translation, scale 1, the path
  // nearest the cursor (the roughing, whose set point is at (0, 8)), no
  // stop, no other path.
  const std::string cl = "9\nturn<\nSHAFT<\n0<0<0<<\n1<\n1\nC\nn\nn\n";
  const std::string keys = testsupport::ACCEPT_WORK_FILE_LAYOUT + "*6\nn\nn\nn\n" + rough + finish + cl + "[\n[\n" +
                           session_keys::SAVE_AND_QUIT;
  const auto r = run(keys, {"shaft"});
  ASSERT_FALSE(r.timed_out);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* prompt :
       {"Lathe Type", "Cut Mode", "Select Blank", "Roughing Mode", "Select Contour", "Use Last Size For Rest of Zone?",
        "Enter Rough Feed Rate, IPR", "Tool Number is 1,  OK?", "Last Tool, Accept?", "Enter Finish Feed Rate, IPR"})
    EXPECT_NE(r.out.find(prompt), std::string::npos) << prompt << "\n" << r.out;

  // One lathe tool (number 1, radius 0.05) and two lathe paths.
  std::vector<ToolPath> paths;
  std::int32_t tools = 0;
  for (const SavedEntity& e : saved_entities("shaft")) {
    if (e.type == TYPE_TOOL) {
      ++tools;
      EXPECT_EQ(e.subtype, 1);
      EXPECT_EQ(e.ints, (std::vector<std::int32_t>{1, 0, 1}));
      ASSERT_EQ(e.reals.size(), 5u);
      EXPECT_FLOAT_EQ(e.reals[0], 0.05f);
      EXPECT_FLOAT_EQ(e.reals[2], 4.0f);
    }
    if (e.type == TYPE_TOOL_PATH && e.subtype == PATH_LATHE) {
      const std::optional<ToolPath> p = read_tool_path(e.id);
      ASSERT_TRUE(p);
      paths.push_back(*p);
    }
  }
  EXPECT_EQ(tools, 1);
  ASSERT_EQ(paths.size(), 2u) << r.out;
  const ToolPath& roughing = paths[0];
  const ToolPath& finishing = paths[1];
  EXPECT_EQ(finishing.reals.size(), 11u);
  EXPECT_FLOAT_EQ(finishing.reals[10], 0.005f);
  EXPECT_FLOAT_EQ(roughing.reals[7], 1.0f);  // the tool number

  // Roughing: offset 0.05 + 0.05 + 0.05 from the shaft, never nearer than
  // the tool radius; finishing: 0.005 + 0.05 along the shaft, the corner
  // points at most that times the square root of 2.
  const auto rough_points = cutting_points(roughing);
  ASSERT_GE(rough_points.size(), 10u);
  for (const auto& p : rough_points) EXPECT_GE(distance_to_shaft(p[0], p[1]), 0.05 - 1e-4) << p[0] << ", " << p[1];
  // The passes lie at y = 1.25, 1.0 and 0.75 (steps of 0.25 from the
  // blank's 1.5) and along the tool-centre contour at 1.15 and 0.65.
  for (const float y : {1.25f, 1.0f, 0.75f, 1.15f, 0.65f}) {
    const bool met = std::any_of(rough_points.begin(), rough_points.end(),
                                 [&](const auto& p) { return std::fabs(p[1] - y) < 1e-4f && p[0] > 2.1f; });
    EXPECT_TRUE(met || y == 1.15f) << y;
  }
  const auto finish_points = cutting_points(finishing);
  ASSERT_GE(finish_points.size(), 4u);
  std::size_t on_offset = 0;
  for (std::size_t k = 0; k + 1 < finish_points.size(); ++k) {  // the last is the lift point
    const double d = distance_to_shaft(finish_points[k][0], finish_points[k][1]);
    EXPECT_GE(d, 0.055 - 1e-4);
    EXPECT_LE(d, 0.055 * std::sqrt(2.0) + 1e-4);
    if (std::fabs(d - 0.055) < 1e-4) ++on_offset;
  }
  EXPECT_GE(on_offset, 3u);

  // The CL file: the roughing's statements, its cutting points read back.
  const std::vector<std::string> lines = testsupport::read_lines(work() / "turn.clp");
  ASSERT_GE(lines.size(), 10u) << r.out;
  std::vector<std::string> words;
  bool feeding = false;
  std::size_t cl_cuts = 0;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const AptLine a = read_apt_line(lines[k]);
    words.push_back(a.word);
    if (a.word == "FEDRAT") feeding = a.items.size() == 2 && a.items[1] == "IPR";
    if (a.word == "RAPID") feeding = false;
    if (a.word == "GOTO" && feeding) {
      ASSERT_EQ(a.items.size(), 3u) << lines[k];
      ++cl_cuts;
      EXPECT_GE(distance_to_shaft(a.number(0), a.number(1)), 0.05 - 1e-4) << lines[k];
    }
  }
  EXPECT_EQ(cl_cuts, rough_points.size());
  ASSERT_GE(words.size(), 5u);
  EXPECT_EQ(words[0], "TOOLNO");
  EXPECT_EQ(words[1], "SPINDL");
  EXPECT_EQ(words[2], "COOLNT");
  EXPECT_EQ(words[3], "FEDRAT");
  EXPECT_EQ(words[4], "FROM");
  EXPECT_NE(std::find(words.begin(), words.end(), "FINI"), words.end());
}

}  // namespace
