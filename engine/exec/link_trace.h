// Link trace: every command entry calls halt() with its link number.
//
// halt  trace a command entry
#pragma once

#include <cstdint>

// halt, trace a command entry: writes " HALT; CLX" and the link number to
// unit 16 when "halt.txt" existed in the current folder at the first call
// (the first call itself only looks, and opens unit 16 on that file).
// Touches no shared words.
void halt(std::int32_t& n);
// halt for a link number that is not a variable.
inline void halt(std::int32_t&& n) { halt(n); }

// Forgets the trace state (tests).
void reset_link_trace();
