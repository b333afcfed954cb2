// Stand-in until the display passes' dispatchers and the line and arc stroke
// routines are wired into the repaint: the pass table is the display passes'
// one, and every stroke routine draws nothing (DSPSTA.entity_visible stays 0).
#include <cstdint>

#include "engine/views/repaint_device.h"

std::int32_t DisplayRepaintDevice::pass_of_type(std::int32_t type) {
  switch (type) {
    case 1: case 2: case 3: case 8: case 11: return 82;
    case 4: case 5: case 12: case 13: return 83;
    case 32: case 35: return 115;
    case 33: case 34: case 37: case 40: case 41: case 42: case 43: return 116;
    case 36: return 117;
    case 38: case 39: return 119;
    case 7: case 9: case 10: case 44: case 45: case 46: case 47: case 48: return 147;
    default:
      if (type >= 18 && type <= 30) return 147;
      if (type >= 62) return 195;
      return 2;
  }
}

void DisplayRepaintDevice::draw_pass_entity(std::int32_t, std::int32_t) {}
void DisplayRepaintDevice::draw_line(std::int32_t) {}
void DisplayRepaintDevice::draw_arc(std::int32_t) {}
void DisplayRepaintDevice::draw_line_fast(std::int32_t, std::int32_t) {}
void DisplayRepaintDevice::draw_arc_fast(std::int32_t) {}
