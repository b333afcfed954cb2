// Stand-in until the drafting layout is built: the text lies at the entity's
// stored text origin (real words 0-1).
#include "engine/drafting/text_gap.h"

void compute_text_gap_linear(const float* reals, const std::int32_t*, const std::int32_t counts[2], float point[2]) {
  point[0] = counts[1] > 0 ? reals[0] : 0.0f;
  point[1] = counts[1] > 1 ? reals[1] : 0.0f;
}
