// The plot and print command driven by console keys, with a pass driver in
// place of the display passes that records each run and sends two strokes:
// the records a run writes, Continue and Terminate, file names, an existing
// file, pen sizes, the fit scale, the Gerber digits, a two-view layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "output/block_gbrfmt.h"
#include "output/plot/plot_command.h"
#include "output/plot/plot_routine.h"
#include "output/plot_file.h"
#include "tests/output/output_command_fixture.h"

namespace fs = std::filesystem;

namespace {

class PlotCommandTest : public OutputCommandTest {};

// The records of one run at scale 0.4 with no offsets: the three first
// records, the stroke from (0, 0) to (10, 5) on the page, the end of the run.
std::vector<std::vector<float>> one_run() {
  return {{0, 0, 10}, {0, 0, 100}, {0, 0, 200}, {0, 0, 3}, {4.0f, 2.0f, 2}, {0, 0, -3}};
}

void expect_records(const std::vector<PlotRecord>& got, const std::vector<std::vector<float>>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(got[k].x, want[k][0]);
    EXPECT_FLOAT_EQ(got[k].y, want[k][1]);
    EXPECT_EQ(got[k].code, static_cast<std::int32_t>(want[k][2]));
  }
}

TEST_F(PlotCommandTest, RunsContinueAndTerminate) {
  // One run, not terminated: the file stays open.
  plot(start_run("abc") + "n");
  EXPECT_TRUE(PLTCMD.output_open);
  EXPECT_EQ(pass_log().views.size(), 1u);
  // Continue: a second block with the same set-up; then Terminate.
  plot("2]]]]41n");
  EXPECT_TRUE(PLTCMD.output_open);
  plot("3");
  EXPECT_FALSE(PLTCMD.output_open);
  std::vector<std::vector<float>> want = one_run();
  const std::vector<std::vector<float>> second = one_run();
  want.insert(want.end(), second.begin(), second.end());
  want.push_back({0, 0, 999});
  expect_records(records(work() / "abc.plt"), want);
}

TEST_F(PlotCommandTest, ContinueWithNothingOpen) {
  plot("2[");
  EXPECT_NE(console().find("File Not Open"), std::string::npos);
  EXPECT_FALSE(fs::exists(work() / "abc.plt"));
}

TEST_F(PlotCommandTest, FileNames) {
  const std::string long_name(97, 'q');
  struct Case {
    const char* what;
    std::int32_t item;
    std::string typed;
    const char* file;  // "" none made
    bool refused;
  } cases[] = {
      {"a short name gets .plt", 1, "abc", "abc.plt", false},
      {"an upper-case ending is kept", 1, "X.PLT", "X.PLT", false},
      {"Gerber: .plt is no Gerber ending", 3, "a.plt", "a.plt.gbr", false},
      {"Gerber: an upper-case ending is kept", 3, "A.GBR", "A.GBR", false},
      {"97 characters are refused", 1, long_name, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name, then back from the paper area, the name and the main list.
    plot("1" + c.typed + "<[[[", c.item);
    if (*c.file) {
      EXPECT_TRUE(fs::exists(work() / c.file));
    }
    EXPECT_EQ(console().find("ERROR - Invalid Character Range") != std::string::npos, c.refused);
  }
}

TEST_F(PlotCommandTest, AnExistingFileIsKeptWhenOverwritingIsNotAllowed) {
  ICNTL.output_overwrite = 2;
  std::ofstream(work() / "keep.plt") << "mine";
  plot("1keep<[[");
  EXPECT_NE(console().find("File Exists, Overwrite Not Allowed"), std::string::npos);
  EXPECT_EQ(testsupport::read_file(work() / "keep.plt"), "mine");
}

TEST_F(PlotCommandTest, APenSizeBelowTheSmallestIsAskedAgain) {
  plot("1abc<8<10<].0005<]]]41y");
  EXPECT_FLOAT_EQ(PLTCMD.weight_pen_size, 0.001f);
  // The form is shown again with the smallest size.
  const std::string shown = console();
  const std::size_t first = shown.find("Width      = 0.009");
  ASSERT_NE(first, std::string::npos) << shown;
  EXPECT_NE(shown.find("Width      = 0.001", first), std::string::npos) << shown;
  EXPECT_EQ(pass_log().views.size(), 1u) << "the run went on with the smallest size";
}

TEST_F(PlotCommandTest, ThePaperOverTheWindowGivesTheScale) {
  plot(start_run("fit") + "y");
  // 8 x 10 inches over 20 x 10 view units: 0.4, the smaller of 8/20 and 10/10.
  EXPECT_FLOAT_EQ(CMDSTA.last_plot_scale, 0.4f);
}

TEST_F(PlotCommandTest, GerberDigitsAreRaisedForThePaper) {
  GBRFMT.saved_integer_digits = 1;
  GBRFMT.saved_decimal_digits = 4;
  // Gerber: start "g", paper 12 x 8, scale as offered, resolution as offered,
  // then back out of the compaction list and the rest.
  plot("1g<12<8<]]][[[[[", 3);
  EXPECT_EQ(GBRFMT.saved_integer_digits, 2);
  EXPECT_EQ(GBRFMT.saved_decimal_digits, 4);
  EXPECT_EQ(GBRFMT.scale, 10000);
}

TEST_F(PlotCommandTest, GerberRunWritesBlocks) {
  std::ofstream(work() / "gerber_apertures") << "apertures\nseq D size\n1 11 0.0004 0\n";
  // Start "g", paper 8 x 10, scale, resolution 2.4, leading zeros removed,
  // the pens as offered, the lower-left corner; terminate. Pen 1 (0.001
  // inch) at scale 0.4 is the aperture of size 0.0004.
  plot("1g<8<10<]]2<4<]2]]4y", 3);
  const std::string text = testsupport::read_file(work() / "g.gbr");
  EXPECT_EQ(text, "G54D11*G01X0Y0D02*G01X40000Y20000D01*\nXYD02M02*\n") << text;
}

TEST_F(PlotCommandTest, EachViewsBorderFollowsItsOwnPasses) {
  SYSMOD.view_borders = 1;
  lay_out_views({{100, 100, 190, 200}, {210, 100, 300, 200}});
  // Two views: the origin is the lower-left corner without a question.
  plot(start_run("two").substr(0, start_run("two").size() - 2) + "1y");
  EXPECT_EQ(pass_log().views, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(pass_log().events, (std::vector<std::string>{"pass", "border", "pass", "border"}));
}

// A writer that could not write everything ends the output: the file goes
// and the user is told, instead of keeping a file that looks whole.
void failing_pass_driver() {
  plot_output_failed = 1;
  transfer_to_link(CMDSTA.redraw_return_link);
}

TEST_F(PlotCommandTest, AFailedWriteEndsTheOutputWithAMessage) {
  set_link_entry(LINK_PASS_R, failing_pass_driver);
  plot(start_run("lost") + "<");
  EXPECT_NE(console().find("File Cannot Be Written"), std::string::npos) << console();
  EXPECT_FALSE(PLTCMD.output_open);
  EXPECT_FALSE(fs::exists(work() / "lost.plt"));
  EXPECT_EQ(console().find("Terminate Plot?"), std::string::npos);
}

}  // namespace
