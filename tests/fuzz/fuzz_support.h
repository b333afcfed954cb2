// What every fuzz target shares: the RAM-backed scratch folder, file
// helpers, the check that ends a run on a fault, and the target's entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// Points TMPDIR at a RAM-backed folder (/dev/shm when present, else the
// TMPDIR already set) so that the work file, the scratch files and the
// targets' own files made later live in memory. Returns the folder.
const std::string& use_ram_folder();

std::string bytes_of(const std::uint8_t* data, std::size_t size);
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
