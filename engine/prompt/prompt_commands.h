// Key-log, macro-folder and numbered-form services of the input layer
// that the command entries call.
#pragma once

#include <cstdint>

// Opens or closes the keystroke log for recording or playback (link 39).
void run_key_log_command();
// "Key In Macro Directory" (link 195).
void set_macro_directory();
// Keys in the numbers of numbered form `form` into `ints` and `reals`;
// CMDSTA.key_status 0 when nothing was given, above 0 when done.
void key_in_numbered_form(std::int32_t form, std::int32_t* ints, float* reals);
