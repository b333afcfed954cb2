// The window layer's event reader as the engine calls it: one event of the
// engine's window per call, and the pause poll of long drawing loops. No Qt
// here; the shell implements both.
#pragma once

#include <cstdint>

#include "engine/window/block_evtrec.h"

// Event codes of EVTREC.code besides the characters 1-255.
constexpr std::int32_t EVENT_CODE_ESCAPE = 6;
constexpr std::int32_t EVENT_CODE_DELETE = 8;
constexpr std::int32_t EVENT_CODE_PAGE_UP = 14;
constexpr std::int32_t EVENT_CODE_PAGE_DOWN = 17;
constexpr std::int32_t EVENT_CODE_SEPARATOR = 32;
constexpr std::int32_t EVENT_CODE_POINTER = 0x7F00;  // pointer moved, or nothing of its own
constexpr std::int32_t EVENT_CODE_REDRAW = 0x7F05;  // the window must be drawn again
constexpr std::int32_t EVENT_CODE_LEFT = 0x7F20;  // left button pressed
constexpr std::int32_t EVENT_CODE_BOTH = 0x7F21;  // left and right together, or middle released
constexpr std::int32_t EVENT_CODE_RIGHT = 0x7F22;  // right button pressed
constexpr std::int32_t EVENT_CODE_FRAME_COMMAND = 0x7F23;  // the frame's command message
constexpr std::int32_t EVENT_CODE_WHEEL_AWAY = 0x7F24;  // wheel turned away from the user
constexpr std::int32_t EVENT_CODE_WHEEL_TOWARD = 0x7F25;  // wheel turned toward the user
constexpr std::int32_t EVENT_CODE_MIDDLE = 0x7F26;  // middle button pressed
constexpr std::int32_t EVENT_CODE_F1 = 0x7F4A;  // F1; F2-F12 follow up to 0x7F55

// Waits for the next event of the engine's window and returns its code, with
// the code, x and y (window pixels, y down) in `record`. The window system's
// events are dispatched while it waits; what window handlers asked for (a
// link transfer, the close request) is carried out here once that dispatch
// has returned, so a transfer never unwinds through the window system. A
// redraw event re-enters the command loop through repnt and comes back only
// when repnt does. Without a window it returns EVENT_CODE_POINTER at once
// when nothing is queued.
std::int32_t read_window_event(EvtrecBlock& record);

// The pause poll of long drawing loops: never waits unless a pause is held
// (the left button or 'P' held it; then it waits until any event is
// queued). code is EVENT_CODE_LEFT for 'P' or the left button (pause held),
// EVENT_CODE_RIGHT for 'Q' or the right button (stop), EVENT_CODE_BOTH for
// 'R' or the middle button (go on), else EVENT_CODE_POINTER. Other events
// stay queued for the next prompt. Without a window it never waits.
void poll_pause_event(std::int32_t& code);
