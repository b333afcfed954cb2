// Bytes bound for a byte file, gathered and written 64 KiB at a time: the
// writers that wrote each line or command at once cost a system call each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class ByteFileBuffer {
 public:
  // Waiting bytes are written once this many have gathered.
  static constexpr std::size_t BYTES = std::size_t{1} << 16;

  // Appends `bytes` (and a line feed for put_line) for `descriptor`; bytes
  // still waiting for another descriptor are written first. False when a
  // write this call made was not whole.
  [[nodiscard]] bool put(std::int32_t descriptor, std::string_view bytes);
  [[nodiscard]] bool put_line(std::int32_t descriptor, std::string_view line);
  // Writes every waiting byte; false when they were not written whole. The
  // bytes are gone either way. Call it before the file is closed, read or
  // positioned, and before its write errors are looked at.
  [[nodiscard]] bool flush();

 private:
  [[nodiscard]] bool switch_to(std::int32_t descriptor);
  std::int32_t descriptor_ = -1;  // the file the waiting bytes belong to
  std::string bytes_;
};
