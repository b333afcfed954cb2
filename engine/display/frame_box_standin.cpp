// Stand-in until the screen layer's frame box is built: the frame is one
// exclusive-or outline, so removing it draws it once more.
#include "engine/display/frame_box.h"

#include "engine/window/draw_primitives.h"

void draw_frame_box(std::int32_t style, const std::int32_t corners[4]) {
  if (style != 1 && style != 2) return;
  const std::int32_t x[5] = {corners[0], corners[2], corners[2], corners[0], corners[0]};
  const std::int32_t y[5] = {corners[1], corners[1], corners[3], corners[3], corners[1]};
  draw_xor_polyline(x, y, 4);
}
