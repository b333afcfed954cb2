// Digitizer tablet state. Reals are single precision.
#pragma once

#include <cstdint>

struct DigstaBlock {
  std::int32_t equipment;  // tablet model
  std::int32_t port;  // serial port 1-3
  std::int32_t activated;  // 1 after a successful start-up of the tablet
  std::int32_t input_on;  // the reader polls only while it is 1
  std::int32_t stream_mode;  // 1 the tablet reports the puck continuously
  std::int32_t bell_mode;  // 0 off, 1 ring when a button is pressed
  std::int32_t purpose;  // 1 program control through a menu overlay
  std::int32_t size;  // tablet size 1-6 ("12x12" ... "48x60"); negative forces the fixed scale
  std::int32_t calibrated;  // 1 once the local coordinate system is defined
  std::int32_t tablet_moved;  // 1 when the last event came from the tablet (code 0x7F57)
  float corners[6];  // P1 lower left, P2 lower right, P3 upper right (tablet x, y)
  float axis_lines[4];  // a1, b1, a2, b2 of the two corner lines
  float local_system[4];  // x origin, y origin, delta x, delta y
  float position[2];  // tablet x, y of the current reading
};

extern DigstaBlock DIGSTA;
