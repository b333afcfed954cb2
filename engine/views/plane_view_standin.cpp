// Stand-in until the view commands are built: a plane's view is the first
// defined view facing along its normal, or a new view record laid on it.
#include "engine/views/plane_view.h"

#include <cmath>

#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"

void plane_view_matrix(const float plane[4], float& depth, std::int32_t& view) {
  float n[3] = {plane[0], plane[1], plane[2]};
  const float nn = dot(n, n);
  float on_plane[3] = {0.0f, 0.0f, 0.0f};
  if (nn > 0.0f) svv(-plane[3] / nn, n, on_plane);
  float normal[3], origin[3];
  current_view_direction_to_model(n, normal);
  std::int32_t flag = 0;
  unit(normal, normal, flag);
  map05(on_plane, origin);
  for (std::int32_t k = 1; k <= VIEWST.defined_views; ++k) {
    std::int32_t id = 0;
    view_number_to_id(k, id);
    if (!view_record_exists(id)) continue;
    float t[12];
    view_transform(id, t);
    if (1.0f - dot(t + 6, normal) > 0.001f) continue;
    float seen[3];
    gm15(origin, t, seen);
    depth = seen[2];
    view = id;
    return;
  }
  // Axes: z the normal, x across it in the model x-y plane where possible.
  float x[3] = {-normal[1], normal[0], 0.0f};
  if (std::fabs(normal[2]) > 0.999f) x[0] = 1.0f, x[1] = 0.0f;
  unit(x, x, flag);
  float y[3];
  axb(normal, x, y);
  float t[12] = {x[0], x[1], x[2], y[0], y[1], y[2], normal[0], normal[1], normal[2], 0.0f, 0.0f, 0.0f};
  float turned[3];
  gm15(origin, t, turned);
  t[9] = -turned[0], t[10] = -turned[1], t[11] = -turned[2];
  std::int32_t offset = 0, number = 0;
  store_view_record(t, VIEWST.defined_views, view, offset, number);
  VIEWST.defined_views = number;
  depth = 0.0f;
}
