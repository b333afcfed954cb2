// The queue of the engine window's events and of the requests window
// handlers leave for the event reader.
#include "engine/window/window_events.h"

#include <algorithm>
#include <deque>

#include "engine/exec/link_dispatch.h"
#include "engine/window/main_window.h"

namespace {
std::deque<WindowEvent> events;
std::deque<WindowRequest> requests;
bool close_requested = false;
// Every redraw asked for is numbered (one event may stand for several).
std::uint64_t repaints_asked = 0;
// The number of the last redraw asked for when the present drawing began; later ones may have
// missed it.
std::uint64_t redraw_began_after = 0;
bool redraw_under_way = false;
std::uint64_t repaints_drawn = 0;
}  // namespace

void post_window_event(std::int32_t code, std::int32_t x, std::int32_t y) {
  if (code == EVENT_CODE_REDRAW) ++repaints_asked;
  events.push_back({code, x, y});
}

bool take_window_event(WindowEvent& event) {
  if (events.empty()) return false;
  event = events.front();
  events.pop_front();
  return true;
}

// Takes the oldest event with this code out of the middle of the queue and leaves the others in
// order.
bool take_window_event_with_code(std::int32_t code, WindowEvent& event) {
  auto at = std::find_if(events.begin(), events.end(), [code](const WindowEvent& e) { return e.code == code; });
  if (at == events.end()) return false;
  event = *at;
  events.erase(at);
  return true;
}

bool window_event_waiting() { return !events.empty(); }

// The redraw counters are kept, so a redraw whose event is dropped here still counts as unserved.
void clear_window_events() {
  events.clear();
  requests.clear();
  close_requested = false;
}

void request_window_repaint() {
  update_graphics_window();
  for (const WindowEvent& e : events)
    if (e.code == EVENT_CODE_REDRAW) {
      // One queued event serves several requests, but each is counted.
      ++repaints_asked;
      return;
    }
  post_window_event(EVENT_CODE_REDRAW, 0, 0);
}

void begin_whole_window_redraw() {
  redraw_under_way = true;
  redraw_began_after = repaints_asked;
}

void drop_whole_window_redraw() { redraw_under_way = false; }

void finish_whole_window_redraw() {
  // If 3 were asked for at the beginning and a fourth came during the drawing, only 3 count as
  // drawn and window_repaints_served stays false.
  if (redraw_under_way) repaints_drawn = std::max(repaints_drawn, redraw_began_after);
  redraw_under_way = false;
}

bool window_repaints_served() { return repaints_drawn >= repaints_asked; }

void request_window_close() { close_requested = true; }

// Reading the request clears it, so one close is reported once.
bool take_window_close_request() {
  bool requested = close_requested;
  close_requested = false;
  return requested;
}

void queue_window_request(WindowRequest request) {
  // An empty function is dropped here, so whoever takes a request can call it.
  if (request) requests.push_back(std::move(request));
}

void queue_link_transfer(std::int32_t link) {
  // The link number is captured by value, and the transfer starts only when the reader runs the
  // request.
  queue_window_request([link] { transfer_to_link(link); });
}

bool take_window_request(WindowRequest& request) {
  if (requests.empty()) return false;
  // The request leaves the queue before it is run, so it may queue further ones itself.
  request = std::move(requests.front());
  requests.pop_front();
  return true;
}

bool window_request_waiting() { return !requests.empty(); }
