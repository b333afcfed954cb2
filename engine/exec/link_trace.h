// Link trace: every command entry calls halt() with its link number, and
// "halt.txt" in the current folder, when it exists, receives the numbers.
//
// halt  trace a command entry
#pragma once

#include <cstdint>

// The unit of "halt.txt". The trace keeps a unit of its own so that a
// "halt.txt" left in a folder never takes the keystroke journal (unit 16).
constexpr int LINK_TRACE_UNIT = 97;

// halt, trace a command entry: writes " HALT; CLX" and n as a 4-digit field to
// "halt.txt" when that file existed in the current folder at the first call
// (the first call itself only looks, so n is not written then).
void halt(std::int32_t& n);
// halt for a link number that is not a variable.
inline void halt(std::int32_t&& n) { halt(n); }

// Closes "halt.txt" at the end of the run.
void close_link_trace();

// Forgets the trace state (tests).
void reset_link_trace();
