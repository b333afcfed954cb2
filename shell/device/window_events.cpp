// The window's event queue and the repaint and close requests its handlers leave.
#include "engine/window/window_events.h"

#include <deque>

#include "engine/window/main_window.h"

namespace {
std::deque<WindowEvent> events;
bool close_requested = false;
}  // namespace

void post_window_event(std::int32_t code, std::int32_t x, std::int32_t y) { events.push_back({code, x, y}); }

bool take_window_event(WindowEvent& event) {
  if (events.empty()) return false;
  event = events.front();
  events.pop_front();
  return true;
}

bool window_event_waiting() { return !events.empty(); }

void clear_window_events() {
  events.clear();
  close_requested = false;
}

void request_window_repaint() {
  update_graphics_window();
  for (const WindowEvent& e : events)
    if (e.code == EVENT_REDRAW) return;
  post_window_event(EVENT_REDRAW, 0, 0);
}

void request_window_close() { close_requested = true; }

bool take_window_close_request() {
  bool requested = close_requested;
  close_requested = false;
  return requested;
}
