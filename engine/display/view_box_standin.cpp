// Stand-in until the view border on the output device is built: the border
// of a layout view is not drawn into output files.
#include "engine/display/output_devices.h"

void draw_view_box_on_device(std::int32_t) {}
