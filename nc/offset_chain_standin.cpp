// Stand-in until the NC chain offset is built: each segment is moved
// sideways and consecutive ones are joined at the crossing of their lines
// (at the start of the second where they are parallel); no loops are cut.
#include "engine/geom/offset_chain.h"

#include <cmath>
#include <vector>

#include "engine/geom/plane_primitives.h"
#include "engine/geom/segment_intersections.h"
#include "engine/store/saved_state.h"

void offset_point_chain(std::int32_t nreals, std::int32_t& nreals_out, float* points) {
  const std::int32_t n = nreals / 2;
  nreals_out = n > 0 ? 2 * n : 0;
  if (n < 2) return;
  const bool closed = CMDSTA.chain_mode == 1 && n > 2;
  std::vector<float> moved(4 * static_cast<std::size_t>(n - 1));
  for (std::int32_t k = 0; k + 1 < n; ++k)
    gm06(points + 2 * k, CMDSTA.offset_side, CMDSTA.offset_distance, &moved[4 * k]);
  auto joint = [&](std::int32_t a, std::int32_t b, float out[2]) {
    const float segs[8] = {moved[4 * a], moved[4 * a + 1], moved[4 * a + 2], moved[4 * a + 3],
                           moved[4 * b], moved[4 * b + 1], moved[4 * b + 2], moved[4 * b + 3]};
    std::int32_t code = 0;
    float t1 = 0, t2 = 0;
    out[0] = segs[4];
    out[1] = segs[5];
    intersect_segments_2d(segs, out, code, t1, t2);
  };
  std::vector<float> out;
  for (std::int32_t k = 0; k < n; ++k) {
    float p[2];
    if (k == 0)
      closed ? joint(n - 2, 0, p) : (void)(p[0] = moved[0], p[1] = moved[1]);
    else if (k == n - 1)
      closed ? joint(n - 2, 0, p) : (void)(p[0] = moved[4 * k - 2], p[1] = moved[4 * k - 1]);
    else
      joint(k - 1, k, p);
    const bool near =
        !out.empty() && k < n - 1 && std::hypot(p[0] - out[out.size() - 2], p[1] - out.back()) < CMDSTA.path_tol;
    if (near) continue;
    out.push_back(p[0]);
    out.push_back(p[1]);
  }
  for (std::size_t k = 0; k < out.size(); ++k) points[k] = out[k];
  nreals_out = static_cast<std::int32_t>(out.size());
}
