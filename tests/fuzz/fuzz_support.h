// What every fuzz target shares: the RAM-backed scratch folder, file
// helpers, the check that ends a run on a fault, and the target's entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fuzzing {

// A folder of this process in a RAM-backed folder (/dev/shm when present,
// else the TMPDIR already set), made on first use and removed when the
// process ends. TMPDIR points at it, so that the work file, the scratch
// files and the targets' own files made later live in memory and go with it.
const std::string& use_ram_folder();

// Sends the console (unit 6) to an emptied file of the private folder: the
// messages of a run neither slow it nor fill the terminal.
void quiet_console();

std::string bytes_of(const std::uint8_t* data, std::size_t size);
// The lines of `bytes` (split at each '\n') one after the other, as a
// reader of text records takes them, then the end of the file (-1).
std::function<int(std::string&)> line_records(std::string bytes);
void write_bytes(const std::string& path, std::string_view bytes);
std::string read_bytes(const std::string& path);

// Ends the run with the failed check's text: the fuzzing engine then keeps
// the input as a crash.
[[noreturn]] void check_failed(const char* what, const char* file, int line);

}  // namespace fuzzing

#define FUZZ_CHECK(condition)                                                  \
  do {                                                                         \
    if (!(condition)) ::fuzzing::check_failed(#condition, __FILE__, __LINE__); \
  } while (0)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
