// The answers of the start-up options dialog and the answer file "_ridav"
// that the engine's start-up reads. No Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct StartupAnswers {
  std::string user_name = "me";
  std::string pattern_directory = "me";
  std::int32_t backup = 1;  // 1 none, 2 copy the last filed drawing
  std::int32_t display = 3;  // 1-5, "Refreshed Menus" ... "Windows Interface"
  std::int32_t menu_colour = 2;  // 1 black and white, 2 colour
  std::int32_t recording = 1;  // 1 none, 2 record, 3-5 playbacks
  std::string playbacks = "1";  // as typed
  std::string keylog_file = "keylog";
  std::int32_t mouse_buttons = 2;  // 1 "C, Menus, G, I", 2 "C, [, ], Menus"
  std::int32_t menu_font = 1;  // 1 standard, 2 enlarged
};

// The lines of the answer file, each ended by a line feed.
std::string startup_answers_text(const StartupAnswers& answers);
// Writes the answer file (the run's private file in the temporary folder,
// startup_answers_file()); false when it cannot be written.
[[nodiscard]] bool write_startup_answers(const StartupAnswers& answers);
