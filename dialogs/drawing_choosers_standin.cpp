// Stand-in until the drawing choosers are built: the chooser is cancelled.
#include "dialogs/drawing_choosers.h"

std::int32_t choose_drawing_save_as() { return 0; }
