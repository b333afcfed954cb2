// The engine's input reader: one engine key per call, merged from the window,
// the console, a macro, a key script, a key log and the tablet, with the
// pointer echo drawn on the way.
#pragma once

#include <cstdint>

#include "engine/window/event_codes.h"

// Engine keys the reader makes.
enum EngineKey : std::int32_t {
  KEY_STOP_KEY_LOG = 5,  // Ctrl-E: never returned
  KEY_ENTER = 13,
  KEY_WHEEL_FORWARD = 14,
  KEY_WHEEL_BACKWARD = 17,
  KEY_DRAG = 24,  // middle button and drag steps
  KEY_ESC = 27,
  KEY_ESC_DONE = 29,
  KEY_ESC_HELP = 31,
  KEY_PICK = 'c',
  KEY_BACK = '[',
  KEY_DONE = ']',
  KEY_ESC_A = 129,
  KEY_FRAME_MESSAGE = 130,
  // A status-line field or menu box clicked (a key log records it as 'c'),
  // or a function key or menu box whose keys are to be played.
  KEY_ACTION = 131,
  KEY_BACK_ACTION = 132,  // a field or box clicked with '[' (recorded as '[')
  KEY_DONE_ACTION = 133,  // a menu box answered with ']'
};

// Returns the next engine key as one byte in key[0] (read it as unsigned),
// with the pointer position in EVTREC.x and EVTREC.y; EVTREC.code is 0x7F00
// again on return. The first argument is not used. Without a display keys
// come from the console; at the end of standard input the run ends through
// link -1. May leave through a link instead of returning.
// Reads and writes EVTREC, SYSMOD (echo words), ICNTL, MACSTA, CMDSTA
// (in_prompt, menu_group, rescale_hold), DIGSTA.tablet_moved, DSPSCR.
void read_input_event(std::int32_t option, char* key, std::int32_t key_length);

// The crosshair state the input reader last handed to set_cursor_tracking;
// -1 asks for no change (the value eg08 leaves).
extern std::int32_t cursor_state_word;

// Whether the key read last was the left button's pick ('c' from a click),
// not a typed letter: a click never types into a text key-in.
bool last_key_was_button_pick();

// Keeps CMDSTA.menu_group and CMDSTA.rescale_hold for the end of the macro
// run that starts now.
void note_macro_start();

// Ends a macro run: the menu group and the rescale word kept at its start
// back, the hover highlight and the message removed, then the operations
// menu.
[[noreturn]] void end_macro_run();
// CMDSTA.rescale_hold as it was when the macro run or recording started.
std::int32_t macro_saved_rescale_hold();

// Forgets the reader's own state (a fresh start).
void reset_input_reader();

// ---- The reader's decisions (no shared words) ----

// With tablet input on, whether the tablet is polled in place of a window
// event: only for codes no later step has a use for.
bool tablet_polls_instead(std::int32_t code);
// Whether the reader drops an event and reads again.
bool dropped_code(std::int32_t code);
// The key that a key after Esc becomes ('a'/'A' 129, 'b'/'B' 130, '[' 27,
// ']' 29, '?' 31; any other key stays).
std::int32_t esc_prefixed_key(std::int32_t key);
// Whether the window pixel (x, y from the top) lies strictly inside the
// graphics area (`min`, `max` with y counted upward) of a window `height`
// pixels high.
bool pointer_inside_area(std::int32_t x, std::int32_t y, std::int32_t height, const std::int32_t min[2],
                         const std::int32_t max[2]);

// What a middle release (or both buttons) makes: the key and the echo mode.
struct MiddleRelease {
  std::int32_t key;
  std::int32_t echo_mode;
};
MiddleRelease translate_middle_release(std::int32_t echo_mode, std::int32_t saved_echo_mode,
                                       std::int32_t moves_since_middle);
