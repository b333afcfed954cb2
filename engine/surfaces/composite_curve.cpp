// Composite curves (type 6): the store that sums the members' spans and
// counts the composite in each member's group nesting.
#include "engine/surfaces/composite_curve.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

std::vector<float> composite_curve_reals(std::span<const float> spans) {
  std::vector<float> reals(spans.size() + 2, 0.0f);
  float total = 0.0f;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    total += spans[k];
    reals[2 + k] = total;
  }
  reals[1] = total;
  return reals;
}

void store_composite_curve() {
  const std::int32_t n = CONWRK.int_params[0];
  // The request's count is held to what the integer and real words can take.
  if (n < 1 || n > COMPOSITE_MOST_MEMBERS) return;
  std::vector<std::int32_t> ints(CONWRK.int_params, CONWRK.int_params + n + 1);
  std::vector<float> spans;
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t member = std::abs(ints[static_cast<std::size_t>(k)]);
    if (!is_live_entity(member)) return;
    eu04(member);
    // The 5-bit nesting count would wrap past its most.
    if (ENTHDR.field_w3_10 >= COMPOSITE_MOST_NESTING) return;
    spans.push_back(entity_real(1) - entity_real(0));
  }
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t member = std::abs(ints[static_cast<std::size_t>(k)]);
    eu02(member);
    ++ENTHDR.field_w3_10;
    eu03(member);
  }
  const std::vector<float> reals = composite_curve_reals(spans);
  std::int32_t id = 0, status = 0;
  eu11(TYPE_COMPOSITE, 0, n + 1, ints.data(), static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
}
