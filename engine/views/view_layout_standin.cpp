// Stand-in until the view layouts are built: nothing to rebuild or fit.
#include "engine/views/view_layout.h"

void build_layout_view_table() {}
void fit_window_to_screen() {}
