// The program's application object: starts the window layer and runs the engine.
#pragma once

int zovozi_application_main(int argc, char** argv);

// Runs the engine's main program once.
void run_engine();
