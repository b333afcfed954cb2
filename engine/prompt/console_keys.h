// Keys typed on the console while the program runs without a display.
#pragma once

#include <cstdint>

// The next console character: when the line read last is used up, the next
// line of up to 256 characters is read from standard input (unit 5); its
// length is that of its text without trailing blanks, and an empty line gives
// the key 10. At the end of standard input (or when a stopping signal
// interrupts the wait) the run ends through link -1, or link -3 (the
// recovery save) with unsaved changes (a caller outside the command loop
// gets ']' then).
void read_console_key(std::int32_t& key);

// A stopping signal (SIGTERM or SIGHUP) received ends the run as the end of
// the input does: through the recovery save (link -3) when the drawing has
// unsaved changes, else through link -1. Nothing happens while none was
// received. Reads SYSMOD.drawing_modified.
void end_run_on_stop_signal();
// The link that ends a run a stopping signal stopped: -3 with unsaved
// changes, else -1. Reads SYSMOD.drawing_modified.
std::int32_t link_ending_stopped_run();

// Forgets the rest of the line read so far: the next key starts a new line.
void reset_console_keys();
