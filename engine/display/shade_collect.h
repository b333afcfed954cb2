// The shaded renderer's side of the surface display: while the output
// device is the grid collector, surfaces hand it grids of points and normals
// instead of strokes. The renderer registers itself here; with none
// registered surfaces hand over nothing.
#pragma once

#include <cstdint>

class ShadeCollector {
 public:
  virtual ~ShadeCollector() = default;
  // 0: the renderer is counting its objects; 1: it takes their grids.
  virtual std::int32_t collect_pass() const = 0;
  // True when grids run v from 0 up to 1 instead of from 1 down to 0.
  virtual bool rising_v() const = 0;
  virtual void count_shade_object() = 0;
  // One surface's nu x nv grid (u outer), three reals per point and per
  // normal, in the colour red, green, blue. 0 when the renderer has no room.
  virtual std::int32_t add_shade_object(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t nu,
                                        std::int32_t nv, const float* points, const float* normals) = 0;
};

// The registered renderer, or null; set_shade_collector(nullptr) removes it.
ShadeCollector* shade_collector();
void set_shade_collector(ShadeCollector* collector);
