// The engine's input reader.
#pragma once

#include <cstdint>

// Returns the next engine key as one byte in key[0] (read it as unsigned),
// with the pointer position in EVTREC.x and EVTREC.y; EVTREC.code is 0x7F00
// again on return. The first argument is not used.
void read_input_event(std::int32_t option, char* key, std::int32_t key_length);

// The crosshair state the input reader last handed to set_cursor_tracking;
// -1 asks for no change (the value eg08 leaves).
extern std::int32_t cursor_state_word;
