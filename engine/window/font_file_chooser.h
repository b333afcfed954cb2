// The file chooser of stroke-font files, as the font load asks it.
#pragma once

#include <string>

// Shows the open chooser of "CAD Vek font files (*.fnt)" titled "Enter Font
// File Name (do not change directories)". True with the chosen file's name
// without folder and extension, false on Cancel.
bool choose_font_file(std::string& name);

// The save chooser of "CAD Vek font files (*.fnt)" titled "Enter Font File
// Name (do not change directories)", which confirms an overwrite itself.
// True with the name without folder and extension, false on Cancel.
bool choose_font_file_to_save(std::string& name);

// The save (`save` true) or open chooser of "CAD Vek character files
// (*.chr)" titled "Enter Character File Name (do not change directories)".
// True with the name without folder and extension, false on Cancel.
bool choose_character_file(bool save, std::string& name);
