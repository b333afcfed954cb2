// Scripted console for the drawing-management tests: keys come from a file on
// unit 5, what the console shows goes to a file on unit 6, and the run works
// without a display in a folder of its own that is made current.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/support/run_program.h"

class ConsoleScript {
 public:
  // Starts in `folder` (made current) with an empty console and no keys.
  void start_console(const std::filesystem::path& folder) {
    previous_folder_ = std::filesystem::current_path();
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    capture_ = console_box_.path() / "console.txt";
    keys_ = console_box_.path() / "keys.txt";
    ICNTL.no_display = 1;
    ICNTL.dialog_mode = 0;
    build_prompt_layout(7, 9);
    prompt_layout() = saved_prompt_layout();
    IBCOM = IbcomBlock{};
    reset_console_keys();
    reset_menu_cache();
    restart_capture();
  }

  // What the console shows from now on is captured afresh.
  void restart_capture() {
    ASSERT_EQ(units::close_unit(6), 0);
    std::filesystem::remove(capture_);
    units::OpenSpec spec;
    spec.file = capture_.string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }

  void stop_console() {
    EXPECT_EQ(units::close_unit(5), 0);
    EXPECT_EQ(units::close_unit(6), 0);
    reset_console_keys();
    if (!previous_folder_.empty()) std::filesystem::current_path(previous_folder_);
  }

  // The lines the console will type.
  void type_lines(const std::vector<std::string>& lines) { ASSERT_TRUE(type_console_lines(keys_, lines)); }

  // The lines the console showed, trailing blanks removed.
  std::vector<std::string> console_lines() const {
    units::flush_all_units();
    std::vector<std::string> lines;
    const std::string all = testsupport::read_file(capture_);
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(start, end - start);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  // The first console line holding `text`, or empty.
  std::string line_with(const std::string& text) const {
    for (const std::string& l : console_lines())
      if (l.find(text) != std::string::npos) return l;
    return {};
  }
  bool shown(const std::string& text) const { return !line_with(text).empty(); }

 private:
  testsupport::TempDir console_box_;
  std::filesystem::path previous_folder_;
  std::filesystem::path capture_;
  std::filesystem::path keys_;
};
