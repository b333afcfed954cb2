// Entry routine of the design element library link, which the link table
// wires. Qt-free, so that the engine's link table may include it.
#pragma once

// run_design_library_command, entry routine of link 87: traces the link,
// makes 87 the running link, runs the library's dispatcher and main menu
// (show_design_library_menu) and, once the library is left, goes to the
// operations menu at step 1. Never returns. Writes CMDSTA.link, CMDSTA.step.
[[noreturn]] void run_design_library_command();
