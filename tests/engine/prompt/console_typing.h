// Console keys for tests: the lines the console will type are written to a
// file that unit 5 reads from the start; a console without a display whose
// lines go to a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/prompt/console_keys.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"
#include "tests/support/run_program.h"

// Writes `lines` (one key line each) to `file` and opens unit 5 on it, closing
// what unit 5 read before; false when the file cannot be opened.
[[nodiscard]] inline bool type_console_lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  testsupport::write_file(file, text);
  (void)units::close_unit(5);  // not open is not an error
  reset_console_keys();
  units::OpenSpec spec;
  spec.file = file.string();
  spec.status = units::Status::Old;
  spec.read_only = true;
  return units::open_unit(5, spec) == 0;
}

// A console without a display, a window 600 pixels high, with the prompt
// layout, the console keys and the menu cache fresh, `folder` as the
// program's folder, and what the console shows going to console.txt there
// on unit 6; false when that file cannot be opened.
[[nodiscard]] inline bool start_console_in(const std::filesystem::path& folder) {
  ICNTL.no_display = 1;
  VIEWST.window_height = 600;
  build_prompt_layout(7, 9);
  prompt_layout() = saved_prompt_layout();
  reset_console_keys();
  reset_menu_cache();
  engine_startup.cad_home = folder.string() + "/";
  (void)units::close_unit(6);  // not open is not an error
  units::OpenSpec spec;
  spec.file = (folder / "console.txt").string();
  spec.status = units::Status::Replace;
  return units::open_unit(6, spec) == 0;
}
