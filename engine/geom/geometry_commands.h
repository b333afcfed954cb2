// The surface geometry that the section-point command entry calls (link 129).
#pragma once

#include <cstdint>

// Projects the construction area's point (CONREAL real words 0-2) onto
// surface `id`: kind 3 the foot along the surface normal, kind 4 along the
// direction in real words 3-5. The point found replaces real words 0-2.
// Returns 1 when found, 0 when not. Reads and writes CONREAL; writes what
// project_point_to_surface writes.
std::int32_t project_construction_point(std::int32_t id, std::int32_t kind);
