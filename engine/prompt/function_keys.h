// Function keys, key definitions and the key script as sources of the input
// reader's keys.
#pragma once

#include <cstdint>

// Rewrites a function-key code 0x7F2A-0x7F58 in EVTREC.code by the key
// definitions.
void map_key_definition();
// The function keys F2-F9 acted on by the reader (only while
// CMDSTA.repeat_mode is non-zero); may rewrite EVTREC.code.
void handle_function_keys();
// The reader's first call: the keystroke listing's header and the switch
// files "timetest" and "noundo". True when the processing time is shown.
bool begin_keystroke_listing();
// Shows the processing time of the last command (seconds) near the top
// right of the graphics area.
void show_processing_time(double seconds);
// Whether keys come from the key script; its next key, false at its end
// (the script is closed then).
bool key_script_active();
bool next_script_key(std::int32_t& key);
