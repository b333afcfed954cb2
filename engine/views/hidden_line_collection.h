// The collection step of hidden-line removal: the shown entities walked,
// their lines, 3-D string segments and surface grid lines stored as edges,
// and the triangles of each surface's grid stored as faces.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/views/hidden_line_stores.h"

// The depth clipping of the view: with `on`, what lies nearer than
// zmax + 0.0005 is beyond, and cuts are placed at exactly zmax.
struct HiddenLineClip {
  bool on = false;
  float zmax = 0.0f;
};

// The most surfaces one run takes: the list shares the parameter array with
// the free stack, from its word 1000 on.
inline constexpr std::size_t HIDDEN_SURFACE_LIST_LIMIT = 5120 - 999;
// The largest surface grid, points along u and along v.
inline constexpr std::int32_t HIDDEN_GRID_SIDE = 100;

// The edge rule: the piece a-b with its projected line, cut at the clipping
// depth, stored at N + 1 with the pen and colour given; false when it lies
// wholly beyond. Touches no shared words.
bool store_clipped_edge(HiddenEdgeStore& edges, const float a[3], const float b[3], const float line[3],
                        const HiddenLineClip& clip, std::int32_t pen, std::int32_t colour);

// How the far half of a sphere-like surface of revolution is left out: with
// `set`, a triangle whose nearest vertex lies behind `centre_depth` gives no
// face while clipping is off.
struct BackHalf {
  bool set = false;
  float centre_depth = 0.0f;
};

// The triangle rule for (p, q, r) with the pixel x of each point: the faces
// stored (0-2), or -1 when the back-half test dropped the triangle. Touches no
// shared words.
std::int32_t store_triangle_faces(HiddenFaceStore& faces, const float p[3], const float q[3], const float r[3],
                                  const float pixel_x[3], const HiddenLineClip& clip, const BackHalf& back);

// What the entity walk found.
struct HiddenLineSources {
  std::vector<std::int32_t> shown;  // every entity taken, to be blanked
  std::vector<std::int32_t> surfaces;  // surfaces (types 18-27), in the order met
  bool too_many_surfaces = false;
};

// The entity walk: every shown entity (not blanked, subordinate or undrawn)
// is listed for blanking; lines and 3-D strings become edges through the
// current view (map01); surfaces are listed. Reads VIEWST.current_view and
// the entities; writes ENTHDR and the walk words.
HiddenLineSources collect_hidden_line_edges(HiddenEdgeStore& edges, const HiddenLineClip& clip);

// The grid of one surface: its grid lines as edges and its triangles as
// faces, the points in `view_grids` (x, y, z: 3 × 100 × 100 reals) and
// `pixel_grids` (x, y: 2 × 100 × 100). False when the surface was skipped
// because a path count read from it is below 2. Reads VIEWST.current_view,
// VIEWST.world_to_pixel; writes ENTHDR and the surface-evaluation words.
bool collect_surface_faces(std::int32_t id, HiddenEdgeStore& edges, HiddenFaceStore& faces, const HiddenLineClip& clip,
                           std::span<float> view_grids, std::span<float> pixel_grids);

// The projected line through two view points: vertical when `vertical`,
// with c the x of `at`. Guards the pieces of no x extent. Touches no shared
// words.
void line_through(const float a[3], const float b[3], bool vertical, const float at[3], float line[3]);
