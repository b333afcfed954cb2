// Numbered messages: link 50 shows the message whose number a command raised
// (go_to_link_with_option) and enters the command again at its step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prompt/prompt_areas.h"

// How a numbered message is shown: a chain of 40-character records that
// waits for any key, or one counted record listed in the prompt area.
enum class MessageKind : std::int8_t { RECORDS, COUNTED };

struct NumberedMessage {
  MessageKind kind;
  std::vector<std::string> lines;  // the message's lines, top to bottom
};

// The built-in text of message n: geometry messages 1-20 (1 for numbers
// not listed), entry messages 21-40, and the general message for numbers
// outside 1-40. Message 3 is the counted message a routine left in
// raised_message. Touches no shared words.
NumberedMessage numbered_message(std::int32_t n);

// The counted message that a routine leaves before it raises message 3.
extern SlashMessage<180> raised_message;

// Show message n of 1-20 and 21-40; `retry` becomes 1 only for message 2,
// whose definition may be completed anyway.
void show_geometry_error_message(std::int32_t& n, std::int32_t& retry);
void show_entry_error_message(std::int32_t& n, std::int32_t& retry);

// The worker of link 50: shows message CMDSTA.option_word; for message 2
// asks "Continue With Definition Anyway?", and yes stores the entity set up
// in ENTHDR through link 1. Then CMDSTA.option_word := 0 and the command
// CMDSTA.link goes on at its step.
[[noreturn]] void show_error_and_resume();
