// Entry routine of the design element library link, which the link table
// wires. Qt-free, so that the engine's link table may include it.
#pragma once

void run_design_library_command();
