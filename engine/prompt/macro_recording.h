// Recording keys into a macro.
#pragma once

#include <cstdint>

// Writes the macro statement line for one key code (-1 a form opened, -2 a
// key wait ended) while a macro is being recorded.
void record_macro_keys(std::int32_t code);
// The macro indicator: 1 recording, 2 running.
void show_macro_state(std::int32_t state);
