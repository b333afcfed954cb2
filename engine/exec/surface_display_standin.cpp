// Stand-in until the surface display is built: surfaces draw nothing.
#include "engine/display/stroke_routines.h"

void draw_surface_with_work_arrays(std::int32_t&, std::int32_t&, float*) {}
