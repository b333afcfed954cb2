// Geometry routines of the command entries whose Parts are not built yet.
// gm33  extents of a construction list into the transform words
// gm35  transform of one entity in place
#pragma once

#include <cstdint>

// gm33, list extents: the extents of the `count` entities listed in `ids`, into the transform words.
void gm33(std::int32_t count, const std::int32_t* ids);
// gm35, transform in place: applies CONREAL.real_params[110] to [121] to entity `id` in view `view`.
void gm35(std::int32_t id, std::int32_t view);
// Builds the rotation transform (degrees) of the transform command into CONREAL.real_params[110] to [121].
void build_rotation_transform();
// Chains the picked boundary curves and writes the chain as word streams 0, 1 and 2 into the first
// scratch area (link 7).
void join_hatch_boundary_chain();
// Turns the chained boundary of word streams 0 and 1 into point lists (link 8).
void hatch_boundary_to_points();
// Traces a surface/plane section into the work areas; 0 when it fails (link 130).
std::int32_t trace_surface_plane_section();
// Projects the construction point onto surface `id` (kind 3 or 4); 0 when it fails (link 129).
std::int32_t project_point_to_surface(std::int32_t id, std::int32_t kind);
// The drafted curve engine over the pick list (link 131).
void build_drafted_curve();
