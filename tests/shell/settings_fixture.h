// A fixture with its own user, system and data folders for the settings.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"

class SettingsFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_CONFIG_HOME", path("user-config"));
    env_.set("XDG_CONFIG_DIRS", path("system-config"));
    env_.set("XDG_DATA_HOME", path("user-data"));
    env_.set("XDG_DATA_DIRS", path("system-data"));
  }
  std::string path(const std::string& name) const { return (box_.path() / name).string(); }
  // Each file written gets a new modification time: the settings reader
  // takes a file of unchanged size and time for unchanged.
  void write_ini(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    testsupport::write_file(file, text);
    static int writes = 0;
    std::filesystem::last_write_time(file,
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++writes));
  }
  void write_user(const std::string& text) { write_ini(box_.path() / "user-config/Ostrel/zovozi.ini", text); }
  void write_machine(const std::string& text) { write_ini(box_.path() / "system-config/Ostrel/ZOVOZI.ini", text); }
  // Only these settings files (nullptr: none).
  void use_files(const char* user, const char* machine) {
    std::filesystem::remove_all(path("user-config"));
    std::filesystem::remove_all(path("system-config"));
    if (user) write_user(user);
    if (machine) write_machine(machine);
  }

  testsupport::TempDir box_;
  testsupport::ScopedEnv env_;
};
