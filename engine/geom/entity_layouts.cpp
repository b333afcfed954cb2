// The current entity's data words and the counts of each type, held to its stored runs.
#include "engine/geom/entity_layouts.h"

#include <algorithm>
#include <bit>
#include <span>

#include "engine/exec/real_to_int.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

namespace {

// A stored count held within [0, limit].
std::int32_t held(std::int32_t count, std::int32_t limit) { return std::clamp(count, 0, std::max(limit, 0)); }

}  // namespace

std::int32_t entity_int(std::int32_t k) {
  if (k < 0 || k >= ENTHDR.int_count) return 0;
  return page_int(INT_KIND, ENTHDR.int_offset + k);
}

float entity_real(std::int32_t k) {
  if (k < 0 || k >= ENTHDR.real_count) return 0.0f;
  return page_real(REAL_KIND, ENTHDR.real_offset + k);
}

void entity_reals(std::int32_t k, std::int32_t n, float* out) {
  // A run the entity has, all in the resident page: read at once.
  const std::span<const std::uint32_t> page = resident_page_words(REAL_KIND);
  const std::int64_t first = std::int64_t{ENTHDR.real_offset} + k;  // page word of real word k, from 1
  if (k >= 0 && n >= 0 && k + std::int64_t{n} <= ENTHDR.real_count && first >= 1 &&
      first - 1 + n <= static_cast<std::int64_t>(page.size())) {
    for (std::int32_t i = 0; i < n; ++i) out[i] = std::bit_cast<float>(page[static_cast<std::size_t>(first - 1 + i)]);
    return;
  }
  for (std::int32_t i = 0; i < n; ++i) out[i] = entity_real(k + i);
}

bool stored_in_model_coordinates(std::int32_t type) {
  return type == TYPE_POINT || type == TYPE_LINE || type == TYPE_3D_SPLINE || type == TYPE_3D_STRING;
}

std::int32_t planar_spline_point_count() {
  return held(entity_int(0), (ENTHDR.real_count - planar_spline_real_words(1)) / SPLINE_SPAN_WORDS + 1);
}

std::int32_t composite_member_count() {
  return held(entity_int(0), std::min(ENTHDR.int_count - 1, ENTHDR.real_count - COMPOSITE_SUMS));
}

std::int32_t string2d_point_count() {
  const float n = entity_real(STRING2D_COUNT);
  return held(truncate_to_int32(n), (ENTHDR.real_count - STRING2D_POINTS) / 2);
}

std::int32_t string2d_stored_point_count() { return held(entity_int(0), (ENTHDR.real_count - STRING2D_POINTS) / 2); }

std::int32_t spline3d_knot_count() {
  if (ENTHDR.subtype == SPLINE3D_KNOTS_WITH_DERIVATIVES)
    return held(entity_int(0), (ENTHDR.real_count - SPLINE3D_RECORDS) / SPLINE3D_RECORD_WORDS);
  return held(entity_int(SPLINE3D_KNOT_COUNT), ENTHDR.real_count - SPLINE3D_KNOTS);
}

std::int32_t string3d_record_count() {
  return held(entity_int(0), std::min(ENTHDR.int_count - 1, STRING3D_MAX_RECORDS));
}

std::int32_t point_record_stride() {
  // Codes below 2 would not move from one point to the next; codes beyond a
  // page would overflow: both are held to what a record can be.
  return 3 * (std::clamp(entity_int(RECORD_LAYOUT), 2, 342) - 1);
}

std::int32_t point_record_count() {
  const std::int32_t stride = point_record_stride();
  // The last point needs only its x, y, z.
  return held(entity_int(RECORD_POINTS), ENTHDR.real_count < 3 ? 0 : (ENTHDR.real_count - 3) / stride + 1);
}
