// Stand-in until the NC tool-path display is built: tool paths draw nothing.
#include "engine/display/stroke_routines.h"

void draw_tool_path_entity(std::int32_t&) {}
