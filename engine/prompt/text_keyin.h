// Text key-in: a one-line editor that reads a typed text at a screen
// position.
//
// ig05  read a typed text at a position
#pragma once

#include <cstdint>
#include <span>

#include "engine/prompt/prompt_record.h"

// ig05, text key-in: reads up to `maximum` characters (Enter, ']' or '['
// ends the text earlier) into `text`, shown at `position` (x, y). Results:
// CMDSTA.reply = number of characters typed, CMDSTA.key_status as the last
// key left it (-1 Enter or a full field, 1 ']', 0 '['), CMDSTA.option_word 0.
void ig05(PromptRef prompt, const std::int32_t (&position)[2], std::int32_t maximum, std::span<char> text);
