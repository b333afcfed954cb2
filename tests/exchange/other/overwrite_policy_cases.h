// The overwrite policy's cases of a file-writing command, run alike for
// every command that writes one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "tests/support/run_program.h"

struct OverwriteCase {
  std::int32_t policy;  // ICNTL.output_overwrite
  std::string after_name;  // the keys after the name's question
  const char* asked;  // the question shown; nullptr: nothing asked
  bool overwritten;
};

// Each case with `existing` holding "mine\n" and the policy set: `run(keys)`
// runs the command up to the name's question and then the case's keys; the
// command must end, have asked only the case's question in what `console`
// showed since, and have overwritten the file or kept it.
inline void expect_overwrite_policy(const std::vector<OverwriteCase>& cases, const std::filesystem::path& existing,
                                    const std::function<void(const std::string&)>& run,
                                    const std::function<std::string()>& console, const std::function<bool()>& ended) {
  for (const OverwriteCase& c : cases) {
    SCOPED_TRACE(c.policy);
    testsupport::write_file(existing, "mine\n");
    ICNTL.output_overwrite = c.policy;
    const std::size_t from = console().size();
    run(c.after_name);
    EXPECT_TRUE(ended());
    const std::string shown = console().substr(from);
    for (const char* question : {"File Exists, Overwrite?", "File Exists, Overwrite Not Allowed"}) {
      const bool asked = c.asked != nullptr && std::string(c.asked) == question;
      EXPECT_EQ(shown.find(question) != std::string::npos, asked) << question;
    }
    EXPECT_EQ(testsupport::read_file(existing) != "mine\n", c.overwritten);
  }
}
