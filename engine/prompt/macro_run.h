// Running a macro: the interpreter hands the input reader one key at a time.
#pragma once

#include <cstdint>

// Runs the macro to its next key (`key`); MACSTA.state is no longer 1 once
// the macro stopped. `status` is the caller's macro status (-1 a key is
// wanted); `mode` 1 from the reader.
void run_macro(std::int32_t& key, std::int32_t& status, std::int32_t mode);
