// The display of milling paths (type 46): dashed polylines through the
// path's record blocks, in the order the path lists them; a path made from
// point pages drawn through its surface contact points, its tool positions,
// or both, as the tool path display mode says.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_common.h"
#include "engine/display/stroke_output.h"
#include "engine/display/stroke_routines.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"
#include "nc/block_ncstate.h"
#include "nc/clfile/tool_path_cl.h"
#include "nc/tool_path_store.h"

namespace {

constexpr std::int32_t DASHED = 1;
constexpr std::int32_t SOLID = 0;

// A listed block id names a record block of the drawing; anything else
// ends the drawing of the path, which is left as it is stored.
bool is_record_block(std::int32_t id) {
  if (id < 1 || !is_live_entity(id)) return false;
  eu04(id);
  return ENTHDR.entity_type == TYPE_POINT_RECORD && ENTHDR.int_count >= PATH_BLOCK_RECORDS_WORD;
}

// Profile and pocket paths (and any subtype but the point-page ones): each
// block by the point-list strokes in the path's colour and weight.
void draw_block_lists(std::int32_t id, const std::vector<std::int32_t>& blocks) {
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  for (const std::int32_t block : blocks) {
    if (!is_record_block(block) || entity_int(2) < 0) break;
    ENTHDR.colour = colour;
    ENTHDR.weight = weight;
    draw_point_list(block, id);
    eu04(id);
  }
  eu04(id);
}

// What one pass over a point-page path draws.
enum class PagePass { CONTACT_POINTS, TOOL_POSITIONS };

void draw_page_pass(std::int32_t id, const ToolPath& path, PagePass pass) {
  const std::vector<std::int32_t> blocks = path.block_ids();
  const std::int32_t view = path.ints[PATH_VIEW_WORD];
  const CutterSide side = cutter_side(path.ints[PATH_AXIS_CODE_WORD]);
  float m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float m_inverse[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float b = 0, r = 0;
  if (pass == PagePass::TOOL_POSITIONS) {
    if (view != VIEWST.model_view && view > 0) {
      gm14(VIEWST.model_view, view, m);
      gm14(view, VIEWST.model_view, m_inverse);
    }
    const std::optional<Tool> tool = read_tool(path.ints[PATH_TOOL_WORD]);
    const auto real = [&](std::size_t k) { return k < path.reals.size() ? path.reals[k] : 0.0f; };
    b = (tool ? tool->values[0] : 0.0f) + real(5) + real(6);
    r = tool ? tool->values[1] : 0.0f;
  }
  float last[3] = {0, 0, 0};
  for (const std::int32_t block : blocks) {
    if (!is_record_block(block)) break;
    const std::int32_t flag = entity_int(2);
    if (flag < 0) break;
    const std::vector<float> reals = resident_real_data();
    const std::int32_t count =
        std::clamp(entity_int(1), 0, static_cast<std::int32_t>(std::min<std::size_t>(reals.size(), 1024) / 6));
    if (flag == BLOCK_ONLY || flag == BLOCK_FIRST) DSPSTA.pen_down = 0;
    std::vector<float> points;
    std::size_t stride = 6;
    if (pass == PagePass::TOOL_POSITIONS) {
      points.resize(3 * static_cast<std::size_t>(count));
      tool_positions_from_normals(reals, count, b, r, points, side.coordinate, m, m_inverse, side.axis);
      stride = 3;
    } else {
      points = reals;
    }
    for (std::int32_t k = 0; k < count; ++k) {
      std::copy_n(points.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(k)), 3, last);
      draw_to_point_clipped(last);
    }
  }
  eu04(id);
  flush_entity_output(last, id);
  eu04(id);
}

}  // namespace

void draw_tool_path_entity(std::int32_t& id) {
  flush_screen_polyline();
  set_entity_colours();
  const bool dashed = DSPSCR.line_style_set != DASHED && DSPSCR.line_style_set != 2;
  if (dashed) {
    DSPSCR.line_style_set = DASHED;
    set_line_style(DASHED);
  }
  begin_entity_output(1, 0);
  const std::int32_t path_id = id;
  const std::int32_t subtype = ENTHDR.subtype;
  const std::int32_t colour = ENTHDR.colour, weight = ENTHDR.weight;
  const std::optional<ToolPath> path = read_tool_path(path_id);
  if (path) {
    ENTHDR.colour = colour;
    ENTHDR.weight = weight;
    if (subtype == PATH_FROM_PAGES || subtype == PATH_FROM_PAGES_MULTAX) {
      const std::int32_t mode = subtype == PATH_FROM_PAGES && NCSTATE.path_display >= 1 && NCSTATE.path_display <= 3
                                    ? NCSTATE.path_display
                                    : 1;
      if (mode != 1) draw_page_pass(path_id, *path, PagePass::TOOL_POSITIONS);
      if (mode != 2) draw_page_pass(path_id, *path, PagePass::CONTACT_POINTS);
    } else {
      draw_block_lists(path_id, path->block_ids());
    }
  }
  flush_screen_polyline();
  set_entity_colours();
  if (dashed) {
    DSPSCR.line_style_set = SOLID;
    set_line_style(SOLID);
  }
}
