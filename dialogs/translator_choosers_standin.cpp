// Stand-in until the translator file choosers are built: no file kind is
// chosen, so Import and Export post nothing.
#include "dialogs/translator_choosers.h"

std::int32_t choose_import_command() { return 0; }
std::int32_t choose_export_command() { return 0; }
