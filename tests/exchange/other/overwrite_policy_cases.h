// The existing-file check that every export command meets, written once: under
// each overwrite policy the one question shown (or none) and whether the
// file found there was written over.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "engine/exec/block_icntl.h"
#include "tests/support/run_program.h"

// One policy and the keys that answer the command after its name's question.
struct OverwritePolicyCase {
  std::int32_t policy;  // ICNTL.output_overwrite: 0 asks, 1 writes over, 2 refuses
  std::string after_name;  // the keys after the name's question
  const char* shown;  // the question shown; nullptr: nothing asked
  bool overwritten;
};

// The command under test: `run` starts it with the existing file's name and
// then the case's keys; `console` is all it has shown so far.
struct OverwritePolicyCommand {
  std::function<void(const std::string& after_name)> run;
  std::function<std::string()> console;
  std::function<bool()> ended;
};

// Each case on `existing` holding "mine\n" first: the command ends, shows
// exactly the case's question of the two, and writes over the file or
// leaves it as the case says.
inline void expect_overwrite_policy(const std::filesystem::path& existing, std::span<const OverwritePolicyCase> cases,
                                    const OverwritePolicyCommand& command) {
  for (const OverwritePolicyCase& c : cases) {
    SCOPED_TRACE(c.policy);
    testsupport::write_file(existing, "mine\n");
    ICNTL.output_overwrite = c.policy;
    const std::size_t from = command.console().size();
    command.run(c.after_name);
    EXPECT_TRUE(command.ended());
    const std::string shown = command.console().substr(from);
    for (const char* question : {"File Exists, Overwrite?", "File Exists, Overwrite Not Allowed"}) {
      const bool asked = c.shown != nullptr && std::string(c.shown) == question;
      EXPECT_EQ(shown.find(question) != std::string::npos, asked) << question;
    }
    EXPECT_EQ(testsupport::read_file(existing) != "mine\n", c.overwritten);
  }
}
