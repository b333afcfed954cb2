// Saved placement of the program's windows ("Windows" settings section).
#pragma once

#include <QWidget>
#include <string>

// Writes "Windows"/<entry> as "x,y,width,height" of the window's normal
// position (the form start-up reads) and "Windows"/"Maximized".
void save_window_placement(const QWidget& window, const std::string& entry);
