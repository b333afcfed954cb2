// Fuzz target: the digitizer tablet's answer to a reading request. Each input
// is one answer; a reading it gives has a printable button and finite
// coordinates, and the button's key is one of the puck's keys or none.
#include <cctype>
#include <cmath>
#include <string>

#include "engine/prompt/tablet_source.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply = fuzzing::bytes_of(data, size);
  const auto reading = decode_tablet_reply(reply);
  if (!reading) return 0;
  FUZZ_CHECK(std::isgraph(static_cast<unsigned char>(reading->button)) && reading->button != ',');
  FUZZ_CHECK(std::isfinite(reading->x) && std::isfinite(reading->y));
  static const std::string KEYS = std::string("c[]IGbRZPLATD") + char(6) + char(9) + char(4);
  for (std::int32_t equipment : {-1, 0, 1, 2, 3}) {
    const std::int32_t key = tablet_button_key(reading->button, equipment);
    FUZZ_CHECK(key == -1 || KEYS.find(static_cast<char>(key)) != std::string::npos);
  }
  return 0;
}
