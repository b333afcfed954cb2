// The file choosers of the session recording command (after -w). Plain C++
// types only; the dialogs implement them.
#pragma once

#include <string>

// The save chooser of a recording file to write (`record`), else the open
// chooser of one to play back: "Enter Session Recording File Name", files
// "*.klg". True with the chosen path, false on Cancel.
bool choose_key_log(bool record, std::string& path);
