// Shared block EVTREC: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct EvtrecBlock {
  std::int32_t code;
  std::int32_t last_pointer;
  std::int32_t message_position;
  std::int32_t position_request;
  std::int32_t x;
  std::int32_t y;
};

extern EvtrecBlock EVTREC;
