// The plot and print command driven by console keys, with a pass driver in
// place of the display passes that records each run and sends two strokes:
// the records a run writes, Continue and Terminate, file names, an existing
// file, pen sizes, the fit scale, the Gerber digits, a two-view layout.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/link_dispatch.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/plot/plot_command.h"
#include "output/plot_file.h"
#include "tests/engine/construct/construct_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t PLOT_LINK = 102;

// What the pass driver saw: the view index of each run of the passes, and
// the strokes that came between runs (view borders).
struct PassLog {
  std::vector<std::int32_t> views;
  std::vector<std::string> events;  // "pass" or "border"
  bool in_pass = false;
};
PassLog pass_log;

class BorderObserver : public OutputDeviceObserver {
 public:
  void on_stroke(float, float, std::int32_t code) override {
    if (!pass_log.in_pass && code != PEN_RESET && (pass_log.events.empty() || pass_log.events.back() != "border"))
      pass_log.events.push_back("border");
  }
};

// The display passes of a run: one entity of pen 1, colour 0, weight 0, a
// move to (0, 0) and a draw to (10, 5) in view coordinates; then back to the
// command.
void pass_driver() {
  pass_log.views.push_back(VIEWST.view_index);
  pass_log.events.push_back("pass");
  pass_log.in_pass = true;
  ENTHDR.entity_type = 2;
  ENTHDR.pen = ENTHDR.colour = ENTHDR.weight = 0;
  begin_entity_output(0, VIEWST.current_view);
  draw_to_output_device(0.0f, 0.0f, PEN_MOVE);
  draw_to_output_device(10.0f, 5.0f, PEN_DRAW);
  pass_log.in_pass = false;
  transfer_to_link(CMDSTA.redraw_return_link);
}

class PlotCommandTest : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    saved_pass_ = link_entry(LINK_PASS_R);
    set_link_entry(LINK_PASS_R, pass_driver);
    previous_ = fs::current_path();
    fs::create_directories(work());
    fs::current_path(work());
    // The graphics area from view (0, 0) to (20, 10).
    VIEWST.screen_min[0] = 100;
    VIEWST.screen_min[1] = 100;
    VIEWST.screen_max[0] = 300;
    VIEWST.screen_max[1] = 200;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.metric_units = 2;
    CMDSTA.last_plot_scale = 1.0f;
    CMDSTA.plot_offsets[0] = CMDSTA.plot_offsets[1] = 0.0f;
    CMDSTA.display_precision = 3;
    CMDSTA.drafting_factor = 1.0f;
    ICNTL.output_overwrite = 1;
    ICNTL.print_request = 0;
    ICNTL.file_choosers = 0;
    SYSMOD.offset_hatch_prompt = SYSMOD.duplicate_line_prompt = SYSMOD.stroke_fill_prompt = 0;
    SYSMOD.view_borders = 0;
    GBRFMT = GbrfmtBlock{};
    PLTMOD = PltmodBlock{};
    reset_plot_command_words();
    pass_log = PassLog{};
    (void)set_output_device_observer(&observer_);
  }
  void TearDown() override {
    (void)set_output_device_observer(nullptr);
    std::int32_t status = 0;
    closeplt(status);
    set_link_entry(LINK_PASS_R, saved_pass_);
    fs::current_path(previous_);
    ConstructFixture::TearDown();
  }
  fs::path work() const { return box_.path() / "work"; }
  void plot(const std::string& keys, std::int32_t item = 1) { ASSERT_NO_FATAL_FAILURE(run(PLOT_LINK, item, keys)); }
  static std::vector<PlotRecord> records(const fs::path& p) {
    const std::string bytes = testsupport::read_file(p);
    std::vector<PlotRecord> r(bytes.size() / sizeof(PlotRecord));
    std::memcpy(r.data(), bytes.data(), r.size() * sizeof(PlotRecord));
    return r;
  }

  // Start Output File "abc"; paper 8 x 10; both pen sizes as offered; the
  // scale as offered; the lower-left corner; by pen number.
  static std::string start_run(const std::string& name) { return "1" + name + "<8<10<]]]]41"; }

  LinkEntry saved_pass_ = nullptr;
  fs::path previous_;
  BorderObserver observer_;
};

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
  EXPECT_EQ(pass_log.views.size(), 1u);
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
  EXPECT_EQ(pass_log.views.size(), 1u) << "the run went on with the smallest size";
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
  VIEWST.view_count = 2;
  const std::int32_t boxes[2][4] = {{100, 100, 190, 200}, {210, 100, 300, 200}};
  for (int v = 0; v < 2; ++v) {
    VIEWST.view_table[5 * v] = top_;
    for (int k = 0; k < 4; ++k) VIEWST.view_table[5 * v + 1 + k] = boxes[v][k];
  }
  // Two views: the origin is the lower-left corner without a question.
  plot(start_run("two").substr(0, start_run("two").size() - 2) + "1y");
  EXPECT_EQ(pass_log.views, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(pass_log.events, (std::vector<std::string>{"pass", "border", "pass", "border"}));
}

}  // namespace
