// Stand-in until view mapping is built: applies a 12-word transform.
#include "engine/geom/view_mapping.h"

void gm15(const float p[3], const float m[12], float out[3]) {
  const float x = p[0], y = p[1], z = p[2];
  for (int i = 0; i < 3; ++i) out[i] = m[3 * i] * x + m[3 * i + 1] * y + m[3 * i + 2] * z + m[9 + i];
}
