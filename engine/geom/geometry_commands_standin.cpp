// Stand-in until the confined intersection engine (which fills the tracer
// hand-over these entries read) is built: each routine records its call and
// goes back to the operations menu.
#include "engine/geom/geometry_commands.h"

#include "engine/exec/command_entries.h"

std::int32_t trace_surface_plane_section() { unbuilt_worker("trace_surface_plane_section"); }
std::int32_t project_point_to_surface(std::int32_t, std::int32_t) { unbuilt_worker("project_point_to_surface"); }
