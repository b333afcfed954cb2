// A clean prompt layer with scripted console keys: the keys are read from a
// file on unit 5 and what the console shows is written to a file on unit 6.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/window/block_evtrec.h"
#include "platform/units/units.h"
#include "tests/engine/prompt/console_typing.h"
#include "tests/support/run_program.h"

// Whether `lines` appear in `out` one after another (other text may come
// between them); the failure names the first line missing.
inline ::testing::AssertionResult appear_in_order(const std::string& out, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& s : lines) {
    const std::size_t found = out.find(s, at);
    if (found == std::string::npos) return ::testing::AssertionFailure() << "missing " << s << " in\n" << out;
    at = found + s.size();
  }
  return ::testing::AssertionSuccess();
}

class PromptFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    CMDSTA = CmdstaBlock{};
    ICNTL = IcntlBlock{};
    SYSMOD = SysmodBlock{};
    MACSTA = MacstaBlock{};
    EVTREC = EvtrecBlock{};
    VIEWST = ViewstBlock{};
    ICNTL.no_display = 1;
    VIEWST.window_height = 600;
    build_prompt_layout(7, 9);
    prompt_layout() = saved_prompt_layout();
    last_prompt() = PromptText<60>();
    for (AnswerMark& m : answer_marks()) m = AnswerMark{};
    reset_console_keys();
    reset_menu_cache();
    engine_startup.cad_home = box_.str() + "/";
    restart_console_capture();
  }

  void TearDown() override {
    EXPECT_EQ(units::close_unit(5), 0);
    EXPECT_EQ(units::close_unit(6), 0);
    reset_console_keys();
  }

  // The keys the console will type, one line each.
  void type_lines(const std::vector<std::string>& lines) {
    ASSERT_TRUE(type_console_lines(box_.path() / "keys.txt", lines));
  }
  void type(const std::string& keys) { type_lines({keys}); }

  // The lines the console showed so far.
  std::vector<std::string> console_lines() {
    units::flush_all_units();
    return testsupport::read_lines(box_.path() / "console.txt");
  }

  const testsupport::TempDir& box() const { return box_; }

  // What the console shows from now on is captured afresh.
  void restart_console_capture() {
    ASSERT_EQ(units::close_unit(6), 0);
    const auto file = box_.path() / "console.txt";
    std::filesystem::remove(file);
    units::OpenSpec spec;
    spec.file = file.string();
    spec.status = units::Status::Replace;
    ASSERT_EQ(units::open_unit(6, spec), 0);
  }

  // Writes a file in the home folder, making its folder when missing.
  void write_home_file(const std::string& relative, const std::string& content) {
    const auto path = box_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    testsupport::write_file(path, content);
  }

 private:
  testsupport::TempDir box_;
};
