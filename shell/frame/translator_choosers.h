// The import and export file choosers that the frame's Import and Export
// run: declared here, on the frame's side, and built by the dialogs
// (dialogs/file_choosers.cpp), so that the shell includes nothing of them.
#pragma once

#include <cstdint>

// Run the open (import) or save (export) chooser; the chosen path is left in
// chosen_file_path. Answer the command id of the chosen file kind, 0 on
// Cancel.
std::int32_t choose_import_command();
std::int32_t choose_export_command();
