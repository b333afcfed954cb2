// Stand-in until the view commands are built: two views count as parallel
// when view a's Z axis, seen in view b, has a z component of magnitude 1
// within 1e-5.
#include "engine/views/view_tests.h"

#include <cmath>

#include "engine/geom/view_mapping.h"

void test_views_parallel(std::int32_t view_a, std::int32_t view_b, std::int32_t& result) {
  float m[12];
  gm14(view_a, view_b, m);
  result = std::fabs(std::fabs(m[8]) - 1.0f) <= 1e-5f ? 1 : 0;
}
