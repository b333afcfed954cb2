// Copies of the current entity's integer and real data out of the resident pages.
#include "engine/store/entity_data.h"

#include <algorithm>

#include "engine/store/saved_state.h"
#include "engine/store/entity_pages.h"

std::vector<std::int32_t> resident_int_data() {
  std::vector<std::int32_t> v(static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < v.size(); ++k) v[k] = page_int(INT_KIND, ENTHDR.int_offset + static_cast<std::int32_t>(k));
  return v;
}

std::vector<float> resident_real_data() {
  std::vector<float> v(static_cast<std::size_t>(std::max(ENTHDR.real_count, 0)));
  for (std::size_t k = 0; k < v.size(); ++k)
    v[k] = page_real(REAL_KIND, ENTHDR.real_offset + static_cast<std::int32_t>(k));
  return v;
}
