// Entities that own members with stored point lists (types 45 and 48): each
// member drawn by the point-list strokes in the owner's colour and weight,
// with the dashed screen line style.
#include <algorithm>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"

namespace {

constexpr std::int32_t MEMBER_COUNT_WORD = 9;
constexpr std::int32_t DASHED = 1;
constexpr std::int32_t SOLID = 0;

// The owner's member ids, held to the integer words it has.
std::vector<std::int32_t> member_ids() {
  const std::int32_t n = std::clamp(entity_int(MEMBER_COUNT_WORD), 0, std::max(ENTHDR.int_count - 10, 0));
  std::vector<std::int32_t> ids;
  for (std::int32_t k = 0; k < n; ++k) ids.push_back(entity_int(MEMBER_COUNT_WORD + 1 + k));
  return ids;
}

}  // namespace

void draw_member_point_lists(std::int32_t& id) {
  flush_screen_polyline();
  set_entity_colours();
  if (DSPSCR.line_style_set != 1 && DSPSCR.line_style_set != 2) {
    flush_screen_polyline();
    DSPSCR.line_style_set = DASHED;
    set_line_style(DASHED);
  }
  begin_entity_output(1, 0);
  const std::int32_t owner = id;
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  for (const std::int32_t member : member_ids()) {
    if (!is_live_entity(member)) continue;
    eu04(member);
    ENTHDR.colour = colour;
    ENTHDR.weight = weight;
    draw_point_list(member, owner);
    eu04(owner);
  }
  flush_screen_polyline();
  set_entity_colours();
  if (DSPSCR.line_style_set != SOLID) {
    flush_screen_polyline();
    DSPSCR.line_style_set = SOLID;
    set_line_style(SOLID);
  }
}
