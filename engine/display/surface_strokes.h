// Where a surface's display paths are: the mesh block of its integer data.
#pragma once

#include <cstdint>
#include <vector>

// A count word that may size a mesh-block position (free-form curve counts,
// composite members); anything larger names no mesh.
inline constexpr std::int32_t MAX_MESH_WORD = 511;

// The word (from 0) of a surface's first point-record id, or -1 for a
// surface drawn without a mesh (a subtype-9 plane or ruled surface, a
// composite of subtype 3 or 4, a type outside 18-29 or bad count words).
// Touches no shared words.
std::int32_t surface_mesh_ids_at(std::int32_t type, std::int32_t subtype, const std::int32_t* ints,
                                 std::int32_t int_count);

// The mesh block: the first family, curves_a curves of points_a points, then
// the second, curves_b curves of points_b points, their points running on
// through the point records `ids`.
struct SurfaceMesh {
  bool valid = false;
  std::int32_t curves_a = 0, points_a = 0, curves_b = 0, points_b = 0;
  std::vector<std::int32_t> ids;
};
// The mesh block of a surface's integer data. Touches no shared words.
SurfaceMesh surface_mesh_of(std::int32_t type, std::int32_t subtype, const std::int32_t* ints, std::int32_t int_count);
