// Event record: the input event that the window layer's reader hands to the
// engine (code, x, y as 16-bit words) and the reader's request words.
#pragma once

#include <cstdint>

struct EvtrecBlock {
  std::int16_t code;  // a character 0-255, or a window code 0x7F00-0x7F55
  std::int16_t x;  // pointer x in window pixels
  std::int16_t y;  // pointer y in window pixels, from the top
  std::int16_t spare;  // unused; pads the event to four 16-bit words
  std::int32_t position_request;  // 1 keys, 2 a position; set by the caller before each call
  std::int32_t last_pointer[2];  // x, y of the last pointer event, window pixels from the top
  std::int32_t message_position[2];  // x, y
};

extern EvtrecBlock EVTREC;
