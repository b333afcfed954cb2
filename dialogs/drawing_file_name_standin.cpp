// Stand-in until the file dialogs are built: the display name is the path.
#include "engine/window/drawing_file_name.h"

std::string make_drawing_file_name(std::string_view path) { return std::string(path); }
