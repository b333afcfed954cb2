// The output commands run through their links with console keys, in a work
// folder of their own, and a pass driver in place of the display passes that
// records each run, sends one entity of two strokes and goes back to the
// command.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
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

inline constexpr std::int32_t PLOT_LINK = 102;

// What the pass driver saw: the view index of each run of the passes, and
// the strokes that came between runs (view borders).
struct PassLog {
  std::vector<std::int32_t> views;
  std::vector<std::string> events;  // "pass" or "border"
  bool in_pass = false;
};
inline PassLog& pass_log() {
  static PassLog log;
  return log;
}

class BorderObserver : public OutputDeviceObserver {
 public:
  void on_stroke(float, float, std::int32_t code) override {
    if (!pass_log().in_pass && code != PEN_RESET && (pass_log().events.empty() || pass_log().events.back() != "border"))
      pass_log().events.push_back("border");
  }
};

// The display passes of an output run: one entity of pen 1, colour 0, weight 0, a
// move to (0, 0) and a draw to (10, 5) in view coordinates; then back to the
// command.
inline void pass_driver() {
  pass_log().views.push_back(VIEWST.view_index);
  pass_log().events.push_back("pass");
  pass_log().in_pass = true;
  // A redraw of the screen (after an import) draws nothing here.
  if (CMDSTA.output_target == 2) {
    ENTHDR.entity_type = 2;
    ENTHDR.pen = ENTHDR.colour = ENTHDR.weight = 0;
    begin_entity_output(0, VIEWST.current_view);
    draw_to_output_device(0.0f, 0.0f, PEN_MOVE);
    draw_to_output_device(10.0f, 5.0f, PEN_DRAW);
  }
  pass_log().in_pass = false;
  transfer_to_link(CMDSTA.redraw_return_link);
}

class OutputCommandTest : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    saved_pass_ = link_entry(LINK_PASS_R);
    set_link_entry(LINK_PASS_R, pass_driver);
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directories(work());
    std::filesystem::current_path(work());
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
    CMDSTA.drafting_scale_factor = 1.0f;
    ICNTL.output_overwrite = 1;
    ICNTL.print_request = 0;
    ICNTL.file_choosers = 0;
    SYSMOD.offset_hatch_prompt = SYSMOD.duplicate_line_prompt = SYSMOD.stroke_fill_prompt = 0;
    SYSMOD.view_borders = 0;
    GBRFMT = GbrfmtBlock{};
    PLTMOD = PltmodBlock{};
    reset_plot_command_words();
    pass_log() = PassLog{};
    (void)set_output_device_observer(&observer_);
  }
  void TearDown() override {
    (void)set_output_device_observer(nullptr);
    std::int32_t status = 0;
    closeplt(status);
    set_link_entry(LINK_PASS_R, saved_pass_);
    std::filesystem::current_path(previous_);
    ConstructFixture::TearDown();
  }
  std::filesystem::path work() const { return box_.path() / "work"; }
  void plot(const std::string& keys, std::int32_t item = 1) { ASSERT_NO_FATAL_FAILURE(run(PLOT_LINK, item, keys)); }
  static std::vector<PlotRecord> records(const std::filesystem::path& p) {
    const std::string bytes = testsupport::read_file(p);
    std::vector<PlotRecord> r(bytes.size() / sizeof(PlotRecord));
    std::memcpy(r.data(), bytes.data(), r.size() * sizeof(PlotRecord));
    return r;
  }

  // A layout of the top view in each screen box {x0, y0, x1, y1} given.
  void lay_out_views(const std::vector<std::array<std::int32_t, 4>>& boxes) {
    VIEWST.view_count = static_cast<std::int32_t>(boxes.size());
    for (std::size_t v = 0; v < boxes.size(); ++v) {
      VIEWST.view_table[5 * v] = top_;
      for (std::size_t k = 0; k < 4; ++k) VIEWST.view_table[5 * v + 1 + k] = boxes[v][k];
    }
  }
  // Four views of the top view, two by two, over the graphics area.
  void lay_out_four_views() {
    lay_out_views({{100, 100, 190, 145}, {210, 100, 300, 145}, {100, 155, 190, 200}, {210, 155, 300, 200}});
  }

  // Start Output File "abc"; paper 8 x 10; both pen sizes as offered; the
  // scale as offered; the lower-left corner; by pen number.
  static std::string start_run(const std::string& name) { return "1" + name + "<8<10<]]]]41"; }

  LinkEntry saved_pass_ = nullptr;
  std::filesystem::path previous_;
  BorderObserver observer_;
};
