// Stand-in until the event reader is built: events come from the window-event
// queue as the window's handlers left them, and the window system is pumped
// while the queue is empty; without a window an empty queue gives a pointer
// move at once.
#include "engine/window/event_reader.h"
#include "engine/window/main_window.h"
#include "engine/window/window_events.h"
#include "engine/window/window_layer.h"

std::int32_t read_window_event(EvtrecBlock& record) {
  WindowEvent event{EVENT_CODE_POINTER, record.x, record.y};
  // What the engine drew went to the off-screen canvas: show it before the wait.
  if (!window_event_waiting()) update_graphics_window();
  while (!take_window_event(event)) {
    if (!graphics_device_exists()) break;
    if (take_window_close_request()) carry_out_window_close();
    pump_message();
  }
  record.code = static_cast<std::int16_t>(event.code);
  record.x = static_cast<std::int16_t>(event.x);
  record.y = static_cast<std::int16_t>(event.y);
  return record.code;
}
