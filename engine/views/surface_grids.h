// Surface grids for the external viewers: each surface sampled on a
// rectangular grid of points in the current view, with its closure flags,
// and the command that writes every surface's grid for a viewer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The density choices of "Surface Path Adjustments".
enum GridDensity : std::int32_t {
  DENSITY_NONE = 1,  // the surface's own path counts
  DENSITY_MINIMUM = 2,
  DENSITY_QUARTER = 3,
  DENSITY_HALF = 4,
  DENSITY_DOUBLE = 5,
};

// The most points a grid has each way, and the fewest rows and columns.
inline constexpr std::int32_t GRID_MOST = 100;
inline constexpr std::int32_t GRID_LEAST_ROWS = 13, GRID_LEAST_COLUMNS = 11;

struct GridSize {
  std::int32_t rows = 0, columns = 0;
};

// The stored column and row counts of a surface (its display path words,
// by type and subtype); {0, 0} when its data does not hold them. Touches no
// shared words.
GridSize stored_grid_counts(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints);

// The stored counts under `density`, held to 13-100 rows and 11-100
// columns. Touches no shared words.
GridSize density_grid(GridSize stored, std::int32_t density);

// fit_plane_to_polygon: whether n points lie in one plane: 0 yes (normal
// out), 4063 the first edges are degenerate, 6044 a point lies off the
// plane. Touches no shared words.
std::int32_t fit_plane_to_polygon(const float* points, std::int32_t n, float normal[3]);

// One surface's grid: rows x columns points (x, y, z in the current view,
// row by row) and the closure flags; produced false for a surface without
// a grid (a composite of subtype 3 or 4).
struct SurfaceGrid3 {
  bool produced = false;
  std::int32_t rows = 0, columns = 0, closed_first = 0, closed_second = 0;
  std::vector<float> points;
};

// tessellate_surface_grid: the grid of surface `id` under `density`.
// Reads the surface and its curves, VIEWST.model_view, VIEWST.current_view.
// Writes the evaluation words and ENTHDR.
SurfaceGrid3 tessellate_surface_grid(std::int32_t id, std::int32_t density);

// shade_surfaces: the density menu, every shown surface's grid into the
// point file, and the viewer of CMDSTA.sub_item (17 or 18) started.
void shade_surfaces();
