// Stand-in until the file choosers are built: the font-file chooser is
// cancelled, so a load keyed with file dialogs on ends quietly.
#include "engine/window/font_file_chooser.h"

bool choose_font_file(std::string&) { return false; }
