// A session recording for a console run: the events of a key log (keys,
// codes and where the pointer stood for each), and the preference that has
// the start-up offer the recordings. The console has no pointer, so a
// session whose picks or positions must land at chosen places is played
// from a recording; the console takes over when it ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"

namespace session_recording {

// The 14-byte records of a key log, big-endian: a blank character field, the
// pointer's x and y (window pixels, y from the top), the code, no delay.
class Events {
 public:
  // Characters, '<' as Enter, at the pointer's last place.
  Events& keys(const std::string& text) {
    for (const char c : text) code(c == '<' ? 13 : static_cast<unsigned char>(c));
    return *this;
  }
  // One code with the pointer at (x, y); the pointer stays there.
  Events& code_at(std::int32_t c, int x, int y) {
    x_ = x;
    y_ = y;
    return code(c);
  }
  Events& code(std::int32_t c) {
    const auto u = static_cast<std::uint16_t>(c);
    const auto x = static_cast<std::uint16_t>(x_), y = static_cast<std::uint16_t>(y_);
    bytes_ += "    ";
    for (const std::uint16_t v : {x, y, u}) {
      bytes_ += static_cast<char>(v >> 8);
      bytes_ += static_cast<char>(v & 0xFF);
    }
    bytes_.append(4, '\0');
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int x_ = 0, y_ = 0;
};

// After a first run in `home`, the preferences file of user "tester" set so
// that the start-up offers the session recordings.
inline void offer_recordings_at_start(const std::filesystem::path& home) {
  const std::filesystem::path preferences = home / "config.tester";
  std::string text = testsupport::read_file(preferences);
  const std::string off = "no session recording";
  ASSERT_NE(text.find(off), std::string::npos);
  text.replace(text.find(off), off.size(), "session recording");
  testsupport::write_file(preferences, text);
}

}  // namespace session_recording
