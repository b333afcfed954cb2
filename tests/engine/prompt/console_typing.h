// Console keys for tests: the lines the console will type are written to a
// file that unit 5 reads from the start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prompt/console_keys.h"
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
