// Stand-in until text strokes are built: the characters are written as
// screen text at the origin's pixel, so that a text echoed in place is seen.
#include "engine/text/text_strokes.h"

#include <algorithm>

#include "engine/display/screen_layer.h"
#include "engine/geom/screen_mapping.h"

void draw_text_string(float x, float y, float, std::int32_t count, const char* text, std::int32_t first, float,
                      std::int32_t, std::int32_t) {
  if (count <= 0 || first < 1) return;
  const float origin[3] = {x, y, 0};
  std::int32_t pixel[2] = {0, 0};
  map02(origin, pixel);
  gru02(count, text + (first - 1), pixel, 1);
}
