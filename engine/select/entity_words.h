// Copies of the current entity's data words (after eu04), which stay valid
// when other entities are read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/saved_state.h"

inline std::vector<std::int32_t> current_entity_ints() {
  std::vector<std::int32_t> w(static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < w.size(); ++k) w[k] = entity_int(static_cast<std::int32_t>(k));
  return w;
}

inline std::vector<float> current_entity_reals() {
  std::vector<float> w(static_cast<std::size_t>(std::max(ENTHDR.real_count, 0)));
  for (std::size_t k = 0; k < w.size(); ++k) w[k] = entity_real(static_cast<std::int32_t>(k));
  return w;
}

// The member ids of the current group or composite curve (integer word 0 the
// count, the ids after it; a negative id is a member taken in reverse), as
// plain ids, held to the words the entity has.
inline std::vector<std::int32_t> current_member_ids() {
  const std::int32_t n = std::clamp(entity_int(0), 0, std::max(ENTHDR.int_count - 1, 0));
  std::vector<std::int32_t> ids;
  ids.reserve(static_cast<std::size_t>(n));
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t id = entity_int(k);
    // The most negative id has no positive twin: it names nothing.
    if (id != INT32_MIN) ids.push_back(id < 0 ? -id : id);
  }
  return ids;
}
