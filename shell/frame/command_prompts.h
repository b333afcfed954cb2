// The prompt strings of the frame's commands and bar controls, by command id.
#pragma once

#include <cstdint>
#include <string_view>

class QAction;
class QWidget;

// The whole prompt string of command `id` (status text, then "\n" and the
// tool tip when it has one); empty for an id without a string.
std::string_view command_prompt(std::int32_t id);
// The part of the prompt before "\n": the status bar's text.
std::string_view command_status_text(std::int32_t id);
// The part after "\n": the tool tip; empty when there is none.
std::string_view command_tip_text(std::int32_t id);

// Gives the action of command `id` its status text and, when the prompt has
// one, its tool tip. An id without a string leaves the action as it is.
void set_command_prompt(QAction& action, std::int32_t id);
// The same for every control of `bar` whose object name is its id.
void set_control_prompts(QWidget& bar);
