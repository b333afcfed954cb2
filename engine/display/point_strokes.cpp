// Point strokes: the marker of a point entity and the stored point lists
// that 3-D strings, member lists and tool paths draw as one stroke.
#include <algorithm>
#include <cmath>

#include "engine/display/line_strokes.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"

namespace {

constexpr std::int32_t BOXED_POINT = 30;  // subtype of a point drawn with a box round its X

void draw_segment(float x1, float y1, float z1, float x2, float y2, float z2) {
  float* b = CMDSTA.stroke_buffer;
  b[0] = x1, b[1] = y1, b[2] = z1, b[3] = x2, b[4] = y2, b[5] = z2;
  std::int32_t none = 0;
  draw_line_entity(none);
}

}  // namespace

ListLayout point_list_layout(std::int32_t kind, std::int32_t count, std::int32_t real_count) {
  ListLayout l;
  if (kind < 1 || count <= 0) return l;
  l.stride = kind == 1 ? 2 : kind == 2 ? 3 : 6;
  l.first = kind == 1 ? 1 : 0;
  // Held to the reals the list really has: a point needs its last word.
  const std::int32_t width = kind == 1 ? 2 : 3;
  const std::int32_t room = real_count - l.first - width;
  l.count = room < 0 ? 0 : std::min(count, room / l.stride + 1);
  return l;
}

void draw_point_entity(std::int32_t& id) {
  float p[3];
  entity_reals(POINT_XYZ, 3, p);
  begin_entity_output(1, 0);
  if (measuring_extents()) {
    // An extents run: the point alone, never the marker around it.
    draw_to_point_clipped(p);
    flush_entity_output(p, id);
    return;
  }
  const float s = CMDSTA.units_scale * 0.03125f / display_scale() * 1.05f;
  ENTHDR.field_26_31 = 0;  // the marker is always solid
  const float x = p[0], y = p[1], z = p[2];
  draw_segment(x - s, y - s, z, x + s, y + s, z);
  if (!(CMDSTA.output_target == 1 && DSPSTA.entity_visible == 0)) {
    DSPSTA.pen_down = 0;
    draw_segment(x + s, y - s, z, x - s, y + s, z);
    if (ENTHDR.subtype == BOXED_POINT) {
      // The box has the X's tips as its corners, taken from this point.
      const float corners[5][3] = {
          {x + s, y - s, z}, {x + s, y + s, z}, {x - s, y + s, z}, {x - s, y - s, z}, {x + s, y - s, z}};
      DSPSTA.pen_down = 0;
      for (const auto& c : corners) draw_to_point_clipped(c);
    }
    DSPSTA.pen_down = 0;
    if (VIEWST.model_view != drawn_view_id()) draw_segment(x, y, z - s, x, y, z + s);
  }
  flush_entity_output(p, id);
}

void draw_point_list([[maybe_unused]] std::int32_t list_id, std::int32_t owner_id) {
  const std::int32_t kind = entity_int(0);
  const std::int32_t code = entity_int(2);
  if (code < 0 || kind < 1) return;
  if (code == 0 || code == 2) DSPSTA.pen_down = 0;
  const ListLayout layout = point_list_layout(kind, entity_int(1), ENTHDR.real_count);
  float last[3] = {0, 0, 0};
  bool end_output = true;
  if (kind == 1) {
    const float z = entity_real(0);
    for (std::int32_t i = 0; i < layout.count; ++i) {
      const std::int32_t w = layout.first + layout.stride * i;
      last[0] = entity_real(w), last[1] = entity_real(w + 1), last[2] = z;
      if (i >= 2) ICNTL.stroke_position = 2;
      draw_to_point_clipped(last);
    }
  } else {
    const bool direct_allowed = ENTHDR.field_26_31 == 0 && ENTHDR.weight == 0 && DSPSTA.boxes_valid != 0 &&
                                !measuring_extents() && CMDSTA.output_target == 1 && CMDSTA.zclip_on != 1;
    const bool flat = VIEWST.model_view == drawn_view_id();
    const float* m = VIEWST.entity_to_pixel;
    std::int32_t last_pixel[2] = {0, 0};
    for (std::int32_t k = 0; k < layout.count; ++k) {
      entity_reals(layout.first + layout.stride * k, 3, last);
      if (k >= 2) ICNTL.stroke_position = 2;
      std::int32_t pixel[2];
      for (int row = 0; row < 2; ++row) {
        const float* c = m + 4 * row;
        const float v = c[0] * last[0] + c[1] * last[1] + (flat ? 0.0f : c[2] * last[2]) + c[3];
        pixel[row] = screen_pixel(v);
      }
      if (direct_allowed && k > 0 && DSPSTA.entity_visible != 0) {
        const std::int32_t xs[2] = {last_pixel[0], pixel[0]}, ys[2] = {last_pixel[1], pixel[1]};
        draw_line_end(xs, ys);
      } else {
        draw_to_point_clipped(last);
      }
      last_pixel[0] = pixel[0], last_pixel[1] = pixel[1];
    }
    end_output = code <= 1;
  }
  ICNTL.stroke_position = 0;
  if (!end_output) return;
  eu04(owner_id);
  flush_entity_output(last, owner_id);
}
