// The import and export file choosers: the file kinds of the translators.
#pragma once

#include <cstdint>

// Run the open (import) or save (export) chooser; the chosen path is left in
// chosen_file_path. Answer the command id of the chosen file kind, 0 on
// Cancel.
std::int32_t choose_import_command();
std::int32_t choose_export_command();
