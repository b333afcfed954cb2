// Storing a library part's entities, numbers in part notes, intersections
// and the turns and moves of single part-list entities.
//
// Sections: storing; notes and conics; intersections; turns and moves.
#include "library/core/part_entities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/line_engines.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/number_text.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/turn_tests.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/part_placement.h"

namespace {

float* origin() { return CONREAL.real_params; }

// Entity `type` of the working block, created with the work view current
// (planar entities lie in the plane of their view).
std::int32_t store_in_work_view(std::int32_t type, std::int32_t subtype, std::int32_t int_count,
                                std::int32_t real_count) {
  const std::int32_t current = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, int_count, DELCOM.work_ints, real_count, DELCOM.work, id, status);
  VIEWST.current_view = current;
  return id;
}

// The id at part-list position `position` (1-based); 0 outside the list.
std::int32_t part_entity(std::int32_t position) {
  if (position < 1 || position > static_cast<std::int32_t>(std::size(IBCOM.words))) return 0;
  return IBCOM.words[position - 1];
}

// gm35 on one part entity in the work view, writing no journal records.
void transform_in_work_view(std::int32_t position, const float angle_scale[2], std::int32_t mode,
                            const float vector[3]) {
  const std::int32_t id = part_entity(position);
  if (id <= 0) return;
  const std::int32_t current = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  gm35(id, origin(), angle_scale, -mode, vector);
  VIEWST.current_view = current;
}

}  // namespace

// ---- Storing ----------------------------------------------------------------

std::int32_t store_part_line() {
  float reals[8] = {DELCOM.work[0], DELCOM.work[1]};
  map15(DELCOM.work + 2, reals + 2);
  map15(DELCOM.work + 5, reals + 5);
  std::int32_t id = 0, status = 0;
  eu11(TYPE_LINE, 1, 0, nullptr, 8, reals, id, status);
  return id;
}

std::int32_t store_part_arc() { return store_in_work_view(TYPE_ARC, 1, 0, 6); }

std::int32_t store_part_conic() { return store_in_work_view(TYPE_CONIC, 2, 2, 13); }

std::int32_t store_part_note() { return store_in_work_view(TYPE_NOTE, 0, 6, 13); }

void add_part_line(std::int32_t& n, float x1, float y1, float x2, float y2) {
  const float z = origin()[2];
  const float w[8] = {0.0f, 1.0f, x1, y1, z, x2, y2, z};
  std::copy(w, w + 8, DELCOM.work);
  add_to_part_list(n, store_part_line());
}

void add_part_arc(std::int32_t& n, float cx, float cy, float r, float a0, float a1) {
  const float w[6] = {a0, a1, cx, cy, origin()[2], r};
  std::copy(w, w + 6, DELCOM.work);
  add_to_part_list(n, store_part_arc());
}

// ---- Notes and conics ---------------------------------------------------------

float count_conic_segments(float a, float b, float t0, float t1) {
  const float d = t1 - t0;
  const float c2 = (d * 20.0f * 0.5f) / CMDSTA.pi;
  // A conic of no first size has no curvature term (the quotients divide by a).
  if (a == 0.0f) return c2;
  const float q = (a * b - b * b) / (a * a);
  const float x = std::sqrt(std::fabs(b * b / a) * CMDSTA.units_scale);
  const float c1 = x * q * d * 8.3333335f + 2.0f;
  return c1 - c2 > 0.0f ? c1 : c2;
}

void append_number_to_part_note(float value, std::int32_t digits, std::int32_t& pos) {
  constexpr std::int32_t TEXT_BYTES = static_cast<std::int32_t>(sizeof(DELCOM.work_ints));
  std::array<char, 4 + 40> record;
  record.fill(' ');
  flasc(value, std::abs(digits), record);
  std::string text(prompt_record_text(record));
  if (value < 1.0f && digits < 0 && !text.empty()) {
    text.erase(0, 1);
    text.push_back(' ');
  }
  DELCOM.work_ints[0] = CMDSTA.note_format;
  char bytes[TEXT_BYTES];
  std::memcpy(bytes, DELCOM.work_ints, sizeof bytes);
  const std::int32_t first = pos + 1;  // 1-based byte of the first character
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::int32_t b = first + static_cast<std::int32_t>(k);
    if (b > 8 && b <= TEXT_BYTES) bytes[b - 1] = text[k];
  }
  pos = std::clamp(pos + static_cast<std::int32_t>(text.size()), 8, TEXT_BYTES);
  std::memcpy(DELCOM.work_ints + 2, bytes + 8, sizeof bytes - 8);
  DELCOM.work_ints[1] = pos - 8;
}

// ---- Intersections -------------------------------------------------------------

void intersect_with_part_curve(const float near[2], std::int32_t part_case, float point[2]) {
  const std::int32_t no_ids[2] = {0, 0};
  float data[8];
  std::copy(DELCOM.work, DELCOM.work + 8, data);
  if (part_case == PART_TWO_CIRCLES) data[3] = data[2];
  std::int32_t status = 0;
  intersect_curve_pair(no_ids, data, near, std::clamp(part_case, 1, 3), status, point);
}

void intersect_part_entities(const std::int32_t pair[2], const float point[2], float result[2]) {
  const std::int32_t ids[2] = {part_entity(pair[0]), part_entity(pair[1])};
  gm02b(ids, point, result);
}

void run_tangent_line_engine() { build_line_for_link60(); }

// ---- Turns and moves ------------------------------------------------------------

void rotate_part_entity(std::int32_t position, const float angle_scale[2]) {
  const float none[3] = {0.0f, 0.0f, 0.0f};
  transform_in_work_view(position, angle_scale, ROTATE_IN_VIEW, none);
}

void transform_part_entity(std::int32_t position, const float angle_scale[2], const float vector[3]) {
  transform_in_work_view(position, angle_scale, MOVE_AND_SCALE, vector);
}

void rotate_offset_about_part_origin(float offset[2], float angle) {
  DELCOM.work[0] = origin()[0] + offset[0];
  DELCOM.work[1] = origin()[1] + offset[1];
  gm34(DELCOM.work, origin(), angle);
  offset[0] = DELCOM.work[0] - origin()[0];
  offset[1] = DELCOM.work[1] - origin()[1];
}

void forward_to_gm24(const float segment1[4], const float segment2[4], float& angle) {
  gm24(segment1, segment2, angle);
}
