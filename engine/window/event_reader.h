// The window layer's event reader as the engine calls it: one event of the
// engine's window per call, and the pause poll of long drawing loops. No Qt
// here; the shell implements both.
#pragma once

#include <cstdint>

#include "engine/window/block_evtrec.h"
#include "engine/window/event_codes.h"

// Waits for the next event of the engine's window and returns its code, with
// the code, x and y (window pixels, y down) in `record`. The window system's
// events are dispatched while it waits; what window handlers asked for (a
// link transfer, the close request) is carried out here once that dispatch
// has returned, so a transfer never unwinds through the window system. A
// redraw event re-enters the command loop through repnt and comes back only
// when repnt does. Without a window it returns EVENT_CODE_POINTER at once
// when nothing is queued. While tablet input is on (DIGSTA.input_on 1) the
// wait ends after TABLET_IDLE_MS with EVENT_CODE_IDLE, so that the input
// reader polls the tablet while the window is idle.
inline constexpr int TABLET_IDLE_MS = 40;
std::int32_t read_window_event(EvtrecBlock& record);

// The pause poll of long drawing loops: never waits unless a pause is held
// (the left button or 'P' held it; then it waits until any event is
// queued). code is EVENT_CODE_LEFT for 'P' or the left button (pause held),
// EVENT_CODE_RIGHT for 'Q' or the right button (stop), EVENT_CODE_BOTH for
// 'R' or the middle button (go on), else EVENT_CODE_POINTER. Other events
// stay queued for the next prompt. Without a window it never waits.
void poll_pause_event(std::int32_t& code);
// poll_pause_event right after the window system delivered its events (as
// the abort key's poll does): what it delivered is not asked for again.
void poll_pause_event_delivered(std::int32_t& code);
