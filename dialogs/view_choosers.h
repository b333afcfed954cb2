// The file chooser of the Auxiliary View Output dialog.
#pragma once

#include <string>

class QWidget;

// "View Output File" for a views file to write, owned by `owner`; false
// when cancelled or when the name exceeds 100 characters.
bool choose_view_output_file(QWidget* owner, std::string& name);
