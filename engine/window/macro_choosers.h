// The file choosers of macro recording and loading. Plain C++ types only;
// the dialogs implement them.
#pragma once

#include <string>

// The save chooser "Macro Recording File" (asking before an existing file is
// replaced) when `save`, else the open chooser "Open Macro File" of an
// existing one; files "*.mac", starting in the current folder. True with
// the chosen path, false on Cancel.
bool choose_macro_file(bool save, std::string& path);
