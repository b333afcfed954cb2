// The window layer's message dialog and start-up options dialog.
#pragma once

#include <cstdint>
#include <string_view>

// Shows a message with an OK button and returns when it is closed.
void show_message_dialog(std::string_view text);

// Runs the start-up options dialog; 1 after OK (the answers are then in
// startup_answers_file()), 0 after Cancel.
std::int32_t run_startup_options_dialog();
