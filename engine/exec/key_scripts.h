// Key scripts: keystrokes read from a text file on unit 30, which the input
// reader opens when the user starts a script and closes at its end.
//
// '<' is Enter; '|' and a letter name a control key: A 1, F 6, L 12, P 16,
// S 19, T 20, R 18, G 7, D 4, I a tab; any other character after '|' ends
// the line.
#pragma once

#include <cstdint>

// The unit the input reader opens the key script on.
constexpr int KEY_SCRIPT_UNIT = 30;

// The next key of the key script in `key`; `end` becomes 1 at the end of the
// script (and the reader starts afresh at the next call), else it is left
// as it was. Lines are 80-character records; blank lines are skipped.
void read_next_script_key(char& key, std::int32_t& end);

// Forgets the line read so far (the input reader closed the script).
void reset_key_script();
