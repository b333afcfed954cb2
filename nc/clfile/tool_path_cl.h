// One stored tool path written to the open CL file: its record blocks in
// order, every record a CL statement: post-processor records as they are
// stored, motions as FROM, GOTO and GODLTA statements, arcs as ARCSLP
// statements or SURFACE circles when the output asks for them; every point
// mapped to the path's view, scaled and translated as the CL output asked;
// the contact points of a surfacing path turned into tool positions first.
//
// write_tool_path_cl          a path entity (link 177)
// tool_positions_from_normals contact points with normals to tool positions
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// write_tool_path_cl: the drill path (type 45) or milling path (type 46)
// `path`; any other entity writes nothing. Reads the path, its record
// blocks and its tool, the view records, VIEWST.model_view, VIEWST.current_view,
// NCOUT (scale, translation, arc option), NCSTATE.finish_tol,
// NCSTATE.rough_tol, CMDSTA.dim_decimals, CMDSTA.rad_to_deg. Writes unit 15.
void write_tool_path_cl(std::int32_t path);

// tool_positions_from_normals: for each of the `count` points (x, y, z and
// the surface normal i, j, k, model coordinates) the tool position (x, y,
// z, model coordinates) of a tool of flat radius `r` whose centre lies `b`
// from the surface, in the path's view: `m` maps model to path-view
// coordinates and `m_inverse` back, `c` (1-3) is the view coordinate of the
// cutter side and `axis` the fixed tool axis in the path's view (used for a
// normal shorter than 0.01). A normal with d.d above 1.2 (none stored)
// passes the point unchanged. `out` takes 3 * count values. Touches no
// shared words.
void tool_positions_from_normals(std::span<const float> points, std::int32_t count, float b, float r,
                                 std::span<float> out, std::int32_t c, const float m[12], const float m_inverse[12],
                                 const float axis[3]);

// The cutter side of a surfacing path (its integer word 8: 1 +Z, 2 +Y,
// 3 +X, 4 -Z, 5 -Y, 6 -X): the view coordinate of the side (1-3) and the
// fixed tool axis along it. Touches no shared words.
struct CutterSide {
  std::int32_t coordinate;
  float axis[3];
};
CutterSide cutter_side(std::int32_t code);
