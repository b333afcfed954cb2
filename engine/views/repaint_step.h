// The views' repaint as a step of another command.
#pragma once

// Repaints the views when CMDSTA.redraw_request asks for it.
void repaint_views_step();
