// The surface geometry that the surface-section and point-on-surface command
// entries call (links 130 and 129).
#pragma once

#include <cstdint>

// Traces a surface/plane section into the work areas; 0 when it fails (link 130).
std::int32_t trace_surface_plane_section();
// Projects the construction point onto surface `id` (kind 3 or 4); 0 when it fails (link 129).
std::int32_t project_point_to_surface(std::int32_t id, std::int32_t kind);
