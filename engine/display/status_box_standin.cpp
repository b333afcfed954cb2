// Stand-in until the status line is built: the box is cleared as a filled
// rectangle of the background.
#include "engine/display/status_box.h"

#include <algorithm>
#include <cstdlib>

#include "engine/window/draw_primitives.h"
#include "engine/window/main_window.h"

void draw_status_box(const std::int32_t corners[4], std::int32_t) {
  const std::int32_t width = std::abs(corners[2] - corners[0]);
  const std::int32_t height = std::abs(corners[3] - corners[1]);
  fill_rectangle(1, std::min(corners[0], corners[2]), flip_height - std::max(corners[1], corners[3]), width, height);
}
