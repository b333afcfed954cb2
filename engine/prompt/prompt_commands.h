// The macro-folder command of the input layer that the command entries call.
#pragma once

// set_macro_directory, "Key In Macro Directory" (link 195; step 2 when a
// listed folder was picked, its name then in CONWRK from the third word):
// the folder, taken from the current macro folder when relative, becomes
// engine_startup.macro_folder as an absolute path; "Invalid Directory" and
// the operations menu when it cannot be entered. Does nothing while file
// choosers are used. Reads CMDSTA.step, CMDSTA.reply, CONWRK; writes
// SYSMOD.list_kind while it asks.
void set_macro_directory();
