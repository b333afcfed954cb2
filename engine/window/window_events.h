// Events of the engine's window waiting for the event reader, and the
// requests that window handlers leave for it: a handler never runs the
// engine itself. No Qt here.
#pragma once

#include <cstdint>

struct WindowEvent {
  std::int32_t code = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

constexpr std::int32_t EVENT_POINTER = 0x7F00;
constexpr std::int32_t EVENT_REDRAW = 0x7F05;

void post_window_event(std::int32_t code, std::int32_t x, std::int32_t y);
bool take_window_event(WindowEvent& event);
bool window_event_waiting();
void clear_window_events();

// Asks for the window to be drawn again: one redraw event waits at most.
void request_window_repaint();

// The window's close button: the save question runs from the event reader.
void request_window_close();
bool take_window_close_request();
