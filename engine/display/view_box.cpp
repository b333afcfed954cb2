// draw_view_box_on_device: the border of one view of a multi-view layout on
// the output device, two pixels outside the view's screen box.
#include <cstdint>

#include "engine/display/block_dspsta.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/geom/screen_mapping.h"
#include "engine/store/saved_state.h"

namespace {
constexpr std::int32_t VIEW_TABLE_ENTRIES = 17;
constexpr std::int32_t VIEW_TABLE_WORDS = 5;
}  // namespace

void draw_view_box_on_device(std::int32_t view_index) {
  if (SYSMOD.device == DEVICE_DISPLAY_LIST_2) return;
  if (view_index < 1 || view_index > VIEW_TABLE_ENTRIES) return;
  const std::int32_t* box = &VIEWST.view_table[(view_index - 1) * VIEW_TABLE_WORDS + 1];
  const std::int32_t x0 = box[0] - 2, y0 = box[1] - 2, x1 = box[2] + 2, y1 = box[3] + 2;
  ENTHDR.pen = 0;
  ENTHDR.colour = 0;
  ENTHDR.weight = 0;
  begin_entity_output(0, VIEWST.current_view);
  const std::int32_t corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  DSPSTA.pen_down = 0;
  for (const auto& c : corners) {
    float p[3] = {};
    map06(c, p);
    draw_to_point_clipped(p);
  }
}
