// Link trace: every command entry calls halt() with its link number.
#pragma once

#include <cstdint>

// Writes " HALT; CLX" and the link number to unit 16 when "halt.txt" existed
// in the current folder at the first call (the first call itself only looks).
void halt(std::int32_t& n);
inline void halt(std::int32_t&& n) { halt(n); }

// Forgets the trace state (tests).
void reset_link_trace();
