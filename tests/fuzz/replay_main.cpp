// The corpus replay that stands in for the fuzzing engine in the normal
// build: every file of every folder (or file) named on the command line
// goes once through the target, so saved crash inputs stay tests.
// "--repeat N" runs the whole set N times and reports executions per
// second, the measure of a target's speed without the fuzzing engine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  long repeat = 1;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc) {
      repeat = std::max(1L, std::strtol(argv[++i], nullptr, 10));
      continue;
    }
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      std::vector<fs::path> files;
      for (const auto& e : fs::directory_iterator(arg))
        if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e.path());
      std::sort(files.begin(), files.end());
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (fs::is_regular_file(arg, ec)) {
      inputs.emplace_back(arg);
    } else if (arg.find("/crashes/") == std::string::npos) {
      // A missing crash folder only means no crash was saved yet; a
      // missing corpus is a fault of the set-up.
      std::fprintf(stderr, "no such corpus: %s\n", arg.c_str());
      return 2;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 2;
  }
  std::vector<std::string> contents;
  for (const fs::path& p : inputs) contents.push_back(fuzzing::read_bytes(p.string()));
  const auto start = std::chrono::steady_clock::now();
  for (long r = 0; r < repeat; ++r)
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      if (r == 0) std::printf("replay %s\n", inputs[k].string().c_str());
      std::fflush(stdout);
      const std::string& c = contents[k];
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(c.data()), c.size());
    }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double runs = static_cast<double>(repeat) * static_cast<double>(inputs.size());
  std::printf("%zu inputs, %.0f executions in %.2f s: %.0f executions per second\n", inputs.size(), runs, seconds,
              seconds > 0 ? runs / seconds : 0.0);
  return 0;
}
