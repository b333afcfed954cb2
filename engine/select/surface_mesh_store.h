// The path plan of the surface store: how many display paths a surface gets,
// where their points lie in its parameter rectangle and how many point
// records hold them. The store itself is declared in entity_builders.h.
#pragma once

#include <cstdint>
#include <vector>

// Reals of one point record: the largest multiple of 3 within 512 words.
constexpr std::int32_t SURFACE_RECORD_REALS = 510;
constexpr std::int32_t SURFACE_RECORD_POINTS = SURFACE_RECORD_REALS / 3;

// The four path words of a surface's tail: U-paths and V-paths, and the
// points on each.
struct SurfacePathPlan {
  std::int32_t u_paths = 0;
  std::int32_t v_paths = 0;
  std::int32_t points_u = 0;
  std::int32_t points_v = 0;

  std::int32_t point_count() const;
  std::int32_t record_count() const;
};

// Surface path modal k (U-paths, V-paths, points per U-path, per V-path)
// in effect: the drawing's own, or its default while the drawing never set
// it. Reads the surface path modals.
std::int32_t surface_path_modal(std::int32_t k);

// Whether a surface of `own_words` definition words, its tail of 5 words and
// one id per point record, and `real_count` reals fits one entity. Touches
// no shared words.
bool surface_fits_store(std::int32_t own_words, const SurfacePathPlan& plan, std::int32_t real_count);

struct SurfacePathPoint {
  float u;
  float v;
};
// The parameter pairs of the display paths in store order: the V-paths
// (constant u, v back and forth), then the U-paths (constant v, u back and
// forth), over the rectangle Umin, Vmin, Umax, Vmax. Touches no shared words.
std::vector<SurfacePathPoint> surface_path_points(const SurfacePathPlan& plan, const float rect[4]);
