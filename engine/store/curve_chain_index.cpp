// Curve chains: the end-point match, the index of curve ends by grid cell,
// the chain tolerance and the free end nearer the cursor.
#include "engine/store/curve_chain_index.h"

#include <algorithm>
#include <cmath>

#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"

// Supports growing a chain link by link: chain_start gives the first curve's free and stop points,
// and take on a filled ChainIndex uses up a curve that meets the free point and returns its far
// end, which can serve as the next free point. The index's tolerance is fixed at construction.
bool chain_ends_match(const float a[3], const float b[3], float tol) {
  return std::fabs(a[0] - b[0]) <= tol && std::fabs(a[1] - b[1]) <= tol && std::fabs(a[2] - b[2]) <= tol;
}

// The floor keeps cell_of from dividing by zero when tol is 0; matching still uses the exact tol_.
ChainIndex::ChainIndex(float tol) : tol_(tol), cell_(std::max(tol, 1.0e-6f)) {}

// The multiplier exceeds the span of iy, about 2e9 after clamping, so different cells never share
// a key.
std::int64_t ChainIndex::key(std::int64_t ix, std::int64_t iy) { return ix * 2147483647LL + iy; }

std::int64_t ChainIndex::cell_of(float v) const {
  const double c = std::floor(static_cast<double>(v) / cell_);
  return static_cast<std::int64_t>(std::clamp(c, -1.0e9, 1.0e9));
}

void ChainIndex::add(std::int32_t position, const float ends[6]) {
  Entry e;
  std::copy(ends, ends + 6, e.ends);
  entries_.push_back(e);
  positions_.push_back(position);
  const std::int32_t k = static_cast<std::int32_t>(entries_.size()) - 1;
  // Filed under both ends by x and y only; z is compared in take.
  for (int end = 0; end < 2; ++end) cells_[key(cell_of(ends[3 * end]), cell_of(ends[3 * end + 1]))].push_back(k);
}

std::int32_t ChainIndex::take(const float free[3], bool latest, float other[3]) {
  std::int32_t best = -1, best_end = 0;
  const std::int64_t cx = cell_of(free[0]), cy = cell_of(free[1]);
  // Cells are at least tol wide, so a match lies at most one cell away: with tol 0.5, x values 0.9
  // and 1.1 match from cells 1 and 2.
  for (std::int64_t dx = -1; dx <= 1; ++dx) {
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto it = cells_.find(key(cx + dx, cy + dy));
      if (it == cells_.end()) continue;
      for (const std::int32_t k : it->second) {
        if (entries_[k].used) continue;
        for (int end = 0; end < 2; ++end) {
          if (!chain_ends_match(entries_[k].ends + 3 * end, free, tol_)) continue;
          const bool better =
              best < 0 || (latest ? positions_[k] > positions_[best] : positions_[k] < positions_[best]);
          // A curve both of whose ends match: its start is taken first.
          if (better || (k == best && end < best_end)) {
            best = k;
            best_end = end;
          }
        }
      }
    }
  }
  if (best < 0) return -1;
  entries_[best].used = true;
  // The end that did not match: best_end 0 copies ends[3..5], best_end 1 copies ends[0..2].
  std::copy(entries_[best].ends + 3 * (1 - best_end), entries_[best].ends + 3 * (2 - best_end), other);
  return positions_[best];
}

// A ratio of 0.25 quarters the tolerance; ratios above 1 leave it unchanged.
float chain_tolerance() { return CMDSTA.chord_tolerance * std::min(VIEWST.zoom_ratio, 1.0f); }

std::int32_t free_end_near_cursor(const float ends[6]) {
  float cursor[3];
  map06(CMDSTA.cursor_pixel, cursor);
  const float pts[4] = {ends[0], ends[1], ends[3], ends[4]};
  std::int32_t which = 0;
  gm07a(cursor, pts, 2, which);
  return which;
}

void chain_start(std::int32_t first, float free[3], float stop[3]) {
  float ends[6];
  gm05c(first, ends);
  const std::int32_t near = free_end_near_cursor(ends);
  std::copy(ends + 3 * near, ends + 3 * near + 3, free);
  std::copy(ends + 3 * (1 - near), ends + 3 * (2 - near), stop);
}

bool is_chain_curve_type(std::int32_t type) {
  return type >= TYPE_LINE && type <= TYPE_3D_STRING && type != TYPE_NO_GEOMETRY;
}
