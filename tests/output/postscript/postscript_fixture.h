// A PostScript file opened as the output command opens it, the plot words
// set to a known page, and the lines the writer adds after a mark.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/byte_files.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "output/page_choice.h"
#include "output/postscript/postscript_output.h"
#include "tests/support/run_program.h"

class PostScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.path() / "out.pos";
    std::int32_t status = -1;
    create_binary_file(path_.string(), STRIDS.aux_stream, status);
    ASSERT_EQ(status, 0);
    CONREAL.real_params[0] = 1.0f;  // plot scale
    CONREAL.real_params[1] = CONREAL.real_params[2] = 0.0f;  // offsets
    CMDSTA.units_scale = 1.0f;
    CMDSTA.move_point[1] = 8.0f;  // page width
    CMDSTA.move_point[2] = 10.5f;  // page height
    CMDSTA.char_ratios[0] = 1.0f;
    CMDSTA.char_ratios[1] = 1.0f;
    CMDSTA.char_ratios[2] = 1.5f;
    // A comma for the display, which the file must never take.
    SYSMOD.decimal_separator = 1;
    plot_paper_code = PAPER_LETTER;
    plot_color_mode = 1;
    last_device_colour = -1;
    std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
    std::memcpy(VIEWST.drawing_name, "plan", 4);
    VIEWST.sheet_number = 3;
  }
  void TearDown() override {
    SYSMOD.decimal_separator = 0;
    flush_ps_output();
    if (STRIDS.aux_stream >= 0) close_binary_file(STRIDS.aux_stream);
    STRIDS.aux_stream = -1;
  }

  void call(float x, float y, std::int32_t code) { write_postscript_stroke(x, y, code); }
  void start(float width, float height) { call(width, height, 100); }
  // Everything written from here on is what lines() returns.
  // The file as it stands once the lines still waiting are written.
  void mark() {
    flush_ps_output();
    mark_ = std::filesystem::file_size(path_);
  }
  std::string text() const {
    flush_ps_output();
    return testsupport::read_file(path_);
  }
  std::vector<std::string> all_lines() const {
    flush_ps_output();
    return testsupport::read_lines(path_);
  }
  std::vector<std::string> lines() const {
    const std::string t = text().substr(mark_);
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = t.find('\n'); at != std::string::npos; at = t.find('\n', from)) {
      out.push_back(t.substr(from, at - from));
      from = at + 1;
    }
    return out;
  }

  testsupport::TempDir dir_;
  std::filesystem::path path_;
  std::uintmax_t mark_ = 0;
};
