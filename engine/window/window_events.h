// Events of the engine's window waiting for the event reader, and the
// requests that window handlers leave for it: a handler never runs the
// engine itself. No Qt here.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/window/event_codes.h"

struct WindowEvent {
  std::int32_t code = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

void post_window_event(std::int32_t code, std::int32_t x, std::int32_t y);
bool take_window_event(WindowEvent& event);
// Takes the first waiting event with the given code out of the queue,
// wherever it waits; false when none waits.
bool take_window_event_with_code(std::int32_t code, WindowEvent& event);
bool window_event_waiting();
void clear_window_events();

// Asks for the window to be drawn again: one redraw event waits at most.
void request_window_repaint();

// A whole redraw of the window (every view from an erased graphics area)
// that runs to its end has drawn what every repaint asked for before it
// began, as the window system's painting takes back the parts it was asked
// to paint: the redraw event then waiting asks for nothing more. The first
// pass of a redraw begins one (or drops one begun before, when it is not a
// whole redraw); the last pass finishes it.
void begin_whole_window_redraw();
void drop_whole_window_redraw();
void finish_whole_window_redraw();
// Whether a finished whole redraw began after the last repaint was asked for.
bool window_repaints_served();

// The window's close button: the save question runs from the event reader.
void request_window_close();
bool take_window_close_request();

// Work a window handler leaves for the engine (a link transfer, a repaint
// through repnt, keys to post): the event reader runs the requests in the
// order they came once the window system's dispatch has returned, before it
// hands out the next event. A request may transfer to a link and then never
// returns.
using WindowRequest = std::function<void()>;
void queue_window_request(WindowRequest request);
// A transfer to link n that a handler asks for.
void queue_link_transfer(std::int32_t link);
// Takes the oldest request; false when none waits.
bool take_window_request(WindowRequest& request);
bool window_request_waiting();
