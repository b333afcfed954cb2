// Stand-in until the status line is built: the box is cleared to the
// background, whatever the colour.
#include "engine/display/status_box.h"

#include <algorithm>
#include <cstdlib>

#include "engine/window/draw_primitives.h"
#include "engine/window/main_window.h"

void draw_status_box(const std::int32_t* box, std::int32_t) {
  const std::int32_t x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[5];
  fill_rectangle(1, std::min(x0, x1), flip_height - std::max(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
}
