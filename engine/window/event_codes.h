// The codes an event of the engine's window carries in EVTREC.code besides
// the characters 1-255: one list for the window layer that posts them and the
// input reader that turns them into engine keys. No Qt here.
#pragma once

#include <cstdint>

inline constexpr std::int32_t EVENT_CODE_ESCAPE = 6;
inline constexpr std::int32_t EVENT_CODE_DELETE = 8;
inline constexpr std::int32_t EVENT_CODE_PAGE_UP = 14;
inline constexpr std::int32_t EVENT_CODE_PAGE_DOWN = 17;
inline constexpr std::int32_t EVENT_CODE_SEPARATOR = 32;
inline constexpr std::int32_t EVENT_CODE_POINTER = 0x7F00;  // pointer moved, or nothing of its own
inline constexpr std::int32_t EVENT_CODE_IDLE = 0x7F01;  // nothing came while the tablet is polled; the reader drops it
inline constexpr std::int32_t EVENT_CODE_REDRAW = 0x7F05;  // the window must be drawn again; the reader drops it
inline constexpr std::int32_t EVENT_CODE_LEFT = 0x7F20;  // left button pressed
inline constexpr std::int32_t EVENT_CODE_BOTH = 0x7F21;  // left and right together, or middle released
inline constexpr std::int32_t EVENT_CODE_RIGHT = 0x7F22;  // right button pressed
inline constexpr std::int32_t EVENT_CODE_FRAME_COMMAND = 0x7F23;  // the frame's command message
inline constexpr std::int32_t EVENT_CODE_WHEEL_AWAY = 0x7F24;  // wheel turned away from the user
inline constexpr std::int32_t EVENT_CODE_WHEEL_TOWARD = 0x7F25;  // wheel turned toward the user
inline constexpr std::int32_t EVENT_CODE_MIDDLE = 0x7F26;  // middle button pressed
inline constexpr std::int32_t EVENT_CODE_FIRST_FUNCTION = 0x7F2A;  // keys read through the key definitions
inline constexpr std::int32_t EVENT_CODE_F1 = 0x7F4A;  // F1; F2-F12 follow up to 0x7F55
inline constexpr std::int32_t EVENT_CODE_LAST_FUNCTION = 0x7F58;
