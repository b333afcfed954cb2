// The independent programs that check our output files from outside: found
// on PATH; a missing one skips its check, and fails it under CI=true.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace testsupport {

// The program's path on PATH, or nothing.
inline std::optional<std::string> find_tool(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

inline bool on_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

inline RunResult run_tool(const std::string& program, std::vector<std::string> args, const std::filesystem::path& dir,
                          const std::string& input = {}) {
  RunOptions o;
  o.args = std::move(args);
  o.working_dir = dir.string();
  o.input = input;
  o.time_limit = std::chrono::milliseconds(60000);
  return run_program(program, o);
}

}  // namespace testsupport

#define NEED_TOOL(var, name, package)                                                                           \
  const std::optional<std::string> var = testsupport::find_tool(name);                                          \
  if (!var) {                                                                                                   \
    if (testsupport::on_ci())                                                                                   \
      FAIL() << name << " (Debian package " package ") is missing; scripts/deps.sh installs it";                \
    GTEST_SKIP() << name << " (Debian package " package ") is not installed; the independent check is skipped"; \
  }
