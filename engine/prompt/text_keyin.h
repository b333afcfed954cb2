// Typed text answers: a question and the characters typed after it.
//
// ig05a  ask a question and read a typed text
#pragma once

#include <cstdint>
#include <span>

#include "engine/prompt/prompt_record.h"

// ig05a, question and typed text: shows `prompt` in the question area and,
// when `maximum` is above 0, reads at most `maximum` characters into `text`
// (never past its end). The characters typed are written from the start,
// the rest of their last 4-character word is blank-filled and the words
// after it are left as they were. Writes CMDSTA.reply (the characters
// typed) and CMDSTA.key_status (0 back, above 0 done).
void ig05a(PromptRef prompt, std::int32_t maximum, std::span<char> text);
