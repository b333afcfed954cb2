// Recording keys into a macro.
#pragma once

#include <cstdint>
#include <string_view>

// Writes the macro statement line for one key code (-1 a form opened, -2 a
// key wait ended) while a macro is being recorded.
void record_macro_keys(std::int32_t code);
// The macro indicator: 1 recording, 2 running.
void show_macro_state(std::int32_t state);
// Asks for the name of a macro to record and opens it; 1 when recording
// may start.
std::int32_t begin_macro_recording();
// Loads the macro `name` (empty: chosen from the list) as the macro to run;
// true when it loaded.
bool load_macro(std::string_view name);
