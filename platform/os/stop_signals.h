// The stopping signals (SIGTERM, SIGHUP): the first one is only noted, so
// that the program can end at its next wait for input as a user would end
// it (unsaved work goes to the recovery drawing); a second one of either
// kind ends the process at once, as the signal's default does.
#pragma once

// Installs the handlers, from the main thread (the one reading input). A
// blocking read of standard input there is interrupted by the first
// signal, not restarted; another thread that catches one passes it on.
void install_stop_signal_handlers();
// The stopping signal received (SIGTERM or SIGHUP), 0 while none was.
int stop_signal_received();
// A descriptor that becomes readable when a stopping signal arrives (the
// window layer's event loop watches it so that a wait for input ends);
// -1 before the handlers are installed. Nothing needs to be read from it.
int stop_signal_wake_fd();
