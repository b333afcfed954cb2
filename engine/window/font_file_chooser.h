// The file chooser of stroke-font files, as the font load asks it.
#pragma once

#include <string>

// Shows the open chooser of "CAD Vek font files (*.fnt)" titled "Enter Font
// File Name (do not change directories)". True with the chosen file's name
// without folder and extension, false on Cancel.
bool choose_font_file(std::string& name);
