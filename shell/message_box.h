// Simple message boxes of the window layer; on the console (standard error)
// when no window system runs.
#pragma once

#include <string_view>

enum class MessageKind { plain, information, warning };

void show_message_box(std::string_view caption, std::string_view text, MessageKind kind = MessageKind::plain);
