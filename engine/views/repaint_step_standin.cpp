// Stand-in until the view repaint step is built: the views are repainted
// through repnt whatever CMDSTA.redraw_request says.
#include "engine/views/repaint_step.h"

#include "engine/exec/return_to_menu.h"

void repaint_views_step() { repnt(); }
