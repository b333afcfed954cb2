// The program's application object: starts the window layer and runs the engine.
#pragma once

// The program's main: brings up Qt (without a display for "-nodisplay"),
// the window layer and the engine; returns the process exit code.
int zovozi_application_main(int argc, char** argv);

// Runs the engine's main program once inside the crash guard. Returns 0
// after a normal end; after a fatal signal in the engine it writes the crash
// log, shows the report, shuts the engine down with code -4 (recovery save)
// and returns -4.
int run_engine();
