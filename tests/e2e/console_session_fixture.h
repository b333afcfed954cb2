// A drawing store in this process beside a folder where the built zovozi runs
// from the console with keys on standard input, for the tests that read back
// what the program wrote.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/support/run_program.h"

class ConsoleSessionFixture : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    std::filesystem::create_directories(work());
  }
  // The program's working folder.
  std::filesystem::path work() const { return box_.path() / "work"; }

  testsupport::RunResult run(const std::string& keys, std::vector<std::string> args = {}) {
    testsupport::RunOptions o;
    o.args = std::move(args);
    o.args.insert(o.args.end(), {"-nodisplay", "-user", "tester"});
    o.working_dir = work().string();
    o.input = keys;
    return testsupport::run_zovozi(box_, o);
  }

  testsupport::TempDir box_;
};
