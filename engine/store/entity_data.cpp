// Copies of the current entity's integer and real data out of the resident pages.
#include "engine/store/entity_data.h"

#include <algorithm>

#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

std::vector<std::int32_t> resident_int_data() {
  std::vector<std::int32_t> v(static_cast<std::size_t>(std::max(ENTHDR.int_count, 0)));
  for (std::size_t k = 0; k < v.size(); ++k)
    v[k] = page_int(INT_KIND, ENTHDR.int_offset + static_cast<std::int32_t>(k));
  return v;
}

std::vector<float> resident_real_data() {
  std::vector<float> v(static_cast<std::size_t>(std::max(ENTHDR.real_count, 0)));
  for (std::size_t k = 0; k < v.size(); ++k)
    v[k] = page_real(REAL_KIND, ENTHDR.real_offset + static_cast<std::int32_t>(k));
  return v;
}

bool copy_resident_reals(std::size_t from, std::size_t n, float* out) {
  if (static_cast<std::size_t>(std::max(ENTHDR.real_count, 0)) < from + n) return false;
  for (std::size_t k = 0; k < n; ++k)
    out[k] = page_real(REAL_KIND, ENTHDR.real_offset + static_cast<std::int32_t>(from + k));
  return true;
}

void write_resident_data(const std::int32_t* ints, std::int32_t n_ints, const float* reals, std::int32_t n_reals) {
  const std::int32_t ni = std::clamp(n_ints, 0, std::max(ENTHDR.int_count, 0));
  const std::int32_t nr = std::clamp(n_reals, 0, std::max(ENTHDR.real_count, 0));
  for (std::int32_t k = 0; k < ni; ++k) set_page_int(INT_KIND, ENTHDR.int_offset + k, ints[k]);
  for (std::int32_t k = 0; k < nr; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + k, reals[k]);
  if (ni > 0) mark_page_changed(INT_KIND);
  if (nr > 0) mark_page_changed(REAL_KIND);
}

void copy_resident_data(std::int32_t counts[2], std::int32_t* ints, float* reals) {
  counts[0] = std::clamp(ENTHDR.int_count, 0, 511);
  counts[1] = std::clamp(ENTHDR.real_count, 0, 1023);
  std::fill_n(ints, 512, 0);
  std::fill_n(reals, 1024, 0.0f);
  for (std::int32_t k = 0; k < counts[0]; ++k) ints[k] = page_int(INT_KIND, ENTHDR.int_offset + k);
  for (std::int32_t k = 0; k < counts[1]; ++k) reals[k] = page_real(REAL_KIND, ENTHDR.real_offset + k);
}
