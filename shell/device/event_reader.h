// The event reader's window side: the filter that turns the engine window's
// Qt events into event records, and the key translation. The engine reads
// the records through engine/window/event_reader.h.
#pragma once

#include <QWidget>
#include <cstdint>

// Watches the engine's window: keys, pointer, buttons and wheel become event
// records in the window-event queue (pointer moves are tracked without a
// button held).
void install_event_reader(QWidget& window);

// map_key_event, key translation: the code of a key press (a Qt key; keypad
// when it came from the keypad) with the pointer at (x, y), window pixels. Arrow keys step the pointer (1 pixel
// more on every repeat of the same key) and move the system pointer there;
// every key becomes the last key.
std::int32_t map_key_event(int key, bool keypad, std::int32_t& x, std::int32_t& y);

// Whether a press of Escape gives its own code (6, which the input wait
// takes as the main-menu key) before its character (27): not in dialog mode
// while a typed key-in is open, where the character alone comes, as the back
// key, so that Escape leaves the key-in as the back key does. Reads
// ICNTL.dialog_mode, ICNTL.keyin_open.
bool escape_gives_its_code();

// The arrow-key stepping state: forgotten at the window layer's end.
void reset_event_reader();
