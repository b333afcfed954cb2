// Stand-in until band flattening and the step planner are built: the curve
// is sampled at even parameter steps (32 per curve, continued across calls),
// and the step plan gives one step for lines and 32 for other curves, with
// the parameter range of real words 0 and 1.
#include <vector>

#include "engine/geom/band_flattening.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t SAMPLES = 32;
constexpr std::int32_t TYPE_LINE = 2;
constexpr std::int32_t TYPE_COMPOSITE = 6;
constexpr std::int32_t TYPE_3D_SPLINE = 9;
constexpr std::int32_t TYPE_3D_STRING = 10;
std::int32_t next_sample = 0;  // where a continued call resumes

bool in_model_space(std::int32_t type) {
  return type == TYPE_LINE || type == TYPE_3D_SPLINE || type == TYPE_3D_STRING || type == 1;
}

}  // namespace

void flatten_curve_in_band(std::int32_t id, const BandRequest& request, std::int32_t capacity, float* points,
                           std::int32_t& count) {
  if (count >= 0) next_sample = 0;
  count = 0;
  if (request.tol_a == 0 && request.tol_b == 0) return;
  eu02(id);
  const std::int32_t view = in_model_space(ENTHDR.entity_type) ? VIEWST.model_view : ENTHDR.view;
  for (; next_sample <= SAMPLES; ++next_sample) {
    if (count + 2 > capacity) {
      count = ~count;
      return;
    }
    const float t = request.start + (request.end - request.start) * next_sample / SAMPLES;
    float p[6];
    evcur(-1, id, t, p);
    move_points_between_views(view, VIEWST.current_view, p, 1);
    points[count] = p[0];
    points[count + 1] = p[1];
    count += 2;
  }
}

void curve_step_plan(std::int32_t mode, std::int32_t id, float, std::int32_t& view, float& t0, float& t1,
                     std::int32_t& steps, std::int32_t& spans) {
  eu04(id);
  view = ENTHDR.view;
  spans = 1;
  steps = ENTHDR.entity_type == TYPE_LINE ? 1 : ENTHDR.entity_type == TYPE_COMPOSITE ? 0 : SAMPLES;
  if (mode != 0 || ENTHDR.real_count < 2) return;
  const std::vector<float> reals = resident_real_data();
  t0 = reals[0];
  t1 = reals[1];
}
