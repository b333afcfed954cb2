// Our HP-GL/2 and Gerber output read by independent programs: hp2xx turns the
// HP-GL/2 body of a PCL5 job into EPS, whose bounding box ghostscript
// measures; gerbv renders a Gerber file to a PNG. And the other way: files
// that plotutils writes from a point list read by our HP-GL reader. A tool
// that is not installed skips its check here and fails it under CI=true.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/arc_strokes.h"
#include "engine/display/output_devices.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/gerber/gerber_writer.h"
#include "output/import/hpgl_reader.h"
#include "output/plot/plot_routine.h"
#include "tests/output/gerber_setup.h"
#include "tests/support/independent_tools.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using testsupport::run_tool;

class IndependentReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override {
    if (STRIDS.output_stream >= 0) close_binary_file(STRIDS.output_stream);
    STRIDS.output_stream = -1;
    SYSMOD.device = DEVICE_PLOT;
    plot_stream_mode = 0;
    reset_gerber_writer();
    fs::current_path(previous_);
  }
  void open_output(const fs::path& p) {
    std::int32_t status = -1;
    create_binary_file(p.string(), STRIDS.output_stream, status);
    ASSERT_EQ(status, 0);
  }
  void close_output() {
    close_binary_file(STRIDS.output_stream);
    STRIDS.output_stream = -1;
  }
  testsupport::TempDir dir_;
  fs::path previous_;
};

TEST_F(IndependentReaders, Hp2xxReadsTheHpgl2BodyOfAPcl5Job) {
  NEED_TOOL(hp2xx, "hp2xx", "hp2xx");
  NEED_TOOL(gs, "gs", "ghostscript");
  // A PCL5 job, letter portrait, whose picture is a 2 x 1 inch rectangle.
  open_output(dir_.path() / "job.pcl");
  for (int k = 0; k < 50; ++k) PLTMOD.pcl_line_widths[k] = 0.35f;
  CONWRK.pcl_paper_size = 1;
  CONWRK.pcl_orientation = 0;
  CONWRK.pcl_frame_width = 5760;
  CONWRK.pcl_frame_height = 7560;
  IBCOM.words[0] = 1;  // copies
  auto call = [](float x, float y, std::int32_t code) { plot(x, y, code); };
  SYSMOD.device = DEVICE_PLOT_CONTROL;
  call(PLOT_CONTROL_JOB_START, 0, 0);
  SYSMOD.device = DEVICE_PLOT;
  call(0, 0, 3);
  call(2, 0, 2);
  call(2, 1, 2);
  call(0, 1, 2);
  call(0, 0, 2);
  SYSMOD.device = DEVICE_PLOT_CONTROL;
  call(PLOT_CONTROL_JOB_END, 0, 0);
  SYSMOD.device = DEVICE_PLOT;
  close_output();
  ASSERT_EQ(plot_output_failed, 0);

  // The HP-GL/2 body between the PCL commands that enter and leave it.
  const std::string job = testsupport::read_file(dir_.path() / "job.pcl");
  const std::string enter = "\x1b%1B\n", leave = "\x1b%1A\n";
  const std::size_t from = job.find(enter), to = job.find(leave);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  testsupport::write_file(dir_.path() / "body.hgl", job.substr(from + enter.size(), to - from - enter.size()));

  const auto converted = run_tool(*hp2xx, {"-m", "eps", "-f", "body.eps", "body.hgl"}, dir_.path());
  ASSERT_FALSE(converted.timed_out);
  ASSERT_EQ(converted.exit_code, 0) << converted.err;
  ASSERT_TRUE(fs::exists(dir_.path() / "body.eps"));

  const auto measured =
      run_tool(*gs, {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", "body.eps"}, dir_.path());
  ASSERT_EQ(measured.exit_code, 0) << measured.err;
  std::smatch m;
  const std::string box = measured.err + measured.out;
  ASSERT_TRUE(
      std::regex_search(box, m, std::regex(R"(%%HiResBoundingBox: ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+))")))
      << box;
  const double width = std::stod(m[3]) - std::stod(m[1]), height = std::stod(m[4]) - std::stod(m[2]);
  ASSERT_GT(height, 0.0);
  EXPECT_NEAR(width / height, 2.0, 0.02) << box;
}

TEST_F(IndependentReaders, GerbvRendersAGerberFile) {
  NEED_TOOL(gerbv, "gerbv", "gerbv");
  // The aperture file our writer reads, and the RS-274X header built from it.
  testsupport::write_file(dir_.path() / "gerber_apertures",
                          "apertures\nseq D size shape\n1 10 0.010 0\n2 11 0.020 0\n");
  std::string header = "%FSLAX24Y24*%\n%MOIN*%\n";
  for (const GerberAperture& a : read_gerber_aperture_file("gerber_apertures")) {
    std::ostringstream line;
    line << "%ADD" << a.d_code << "C," << a.size << "*%\n";
    header += line.str();
  }
  set_up_gerber_writer_2_4();
  PLTMOD.pen_sizes[0] = 0.02f;
  open_output(dir_.path() / "board.gbr");
  auto call = [](float x, float y, std::int32_t code) { write_gerber_stroke(x, y, code); };
  call(0, 0, 10);  // pen 1: the 0.020 aperture
  call(0.5f, 0.5f, 3);
  call(1.5f, 0.5f, 2);
  call(1.5f, 1.0f, 2);
  call(1.0f, 1.0f, 300);  // a half circle about (1, 1) of radius 0.5
  call(0.5f, 0, 2);
  call(0.0f, 3.1415927f, 399);
  call(0, 0, 999);
  close_output();
  ASSERT_EQ(plot_output_failed, 0);
  testsupport::write_file(dir_.path() / "board274x.gbr", header + testsupport::read_file(dir_.path() / "board.gbr"));

  const auto rendered =
      run_tool(*gerbv, {"--export=png", "--output=board.png", "--dpi=200", "board274x.gbr"}, dir_.path());
  ASSERT_FALSE(rendered.timed_out);
  ASSERT_EQ(rendered.exit_code, 0) << rendered.err;
  const QImage image(QString::fromStdString((dir_.path() / "board.png").string()));
  ASSERT_FALSE(image.isNull()) << rendered.err;
  const QRgb background = image.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) ++drawn;
  EXPECT_GT(drawn, 100) << "the tracks are drawn";
}

// Two polylines of the point list, 3 and 2 points, each a stroke of its
// own; plotutils draws no frame with -g 0.
TEST_F(IndependentReaders, PlotutilsHpglAndPclReadAsTheStrokesOfTheirPointList) {
  NEED_TOOL(graph, "graph", "plotutils");
  testsupport::write_file(dir_.path() / "points.txt", "0 0\n1 1\n2 0\n\n3 3\n4 4\n");
  for (const char* kind : {"hpgl", "pcl"}) {
    const auto made = run_tool(*graph, {"-T", kind, "-g", "0", "points.txt"}, dir_.path());
    ASSERT_FALSE(made.timed_out);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    ASSERT_FALSE(made.out.empty());
    std::vector<ImportedEntity> got;
    HpglReader reader(
        [&](const ImportedEntity& e) {
          got.push_back(e);
          return static_cast<std::int32_t>(got.size());
        },
        0, 0, {});
    for (char c : made.out) reader.take_byte(c);
    reader.finish();
    EXPECT_TRUE(reader.notes().empty()) << kind;
    std::vector<std::int32_t> points;
    for (const ImportedEntity& e : got) points.push_back(e.type == 2 ? 2 : e.type == 8 ? e.ints[0] : -e.type);
    EXPECT_EQ(points, (std::vector<std::int32_t>{3, 2})) << kind << "\n" << made.out;
  }
}

}  // namespace
