// Stand-in until the point construction engine is built: the implicit point
// of a curve is the end of it nearest the cursor.
#include "engine/construct/point_engine.h"

#include "engine/construct/block_conreal.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/store/saved_state.h"

void build_point_entity(std::int32_t mode, std::int32_t id) {
  if (mode != POINT_IMPLICIT) return;
  float ends[6];
  gm05c(id, ends);
  const float* cursor = CMDSTA.pick_point_box;
  auto d2 = [&](const float* p) { return (p[0] - cursor[0]) * (p[0] - cursor[0]) + (p[1] - cursor[1]) * (p[1] - cursor[1]); };
  const float* best = d2(ends + 3) < d2(ends) ? ends + 3 : ends;
  for (int k = 0; k < 3; ++k) CONREAL.real_params[k] = best[k];
}
