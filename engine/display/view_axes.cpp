// The view axes symbol (coord): the work plane's axes drawn in the active
// view or in every view of the layout, in XOR on deep displays so that a
// second call removes it.
#include "engine/display/view_axes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/construct/block_conreal.h"
#include "engine/display/drafting_strokes.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/view_vectors.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/text/text_drawing.h"
#include "engine/views/view_layout.h"
#include "engine/window/drawing_modes.h"

ViewAxesSymbol view_axes_symbol(const std::array<std::array<float, 3>, 3>& directions, const float (&low)[2],
                                const float (&high)[2], float depth) {
  ViewAxesSymbol symbol;
  float mx = 0.0f, my = 0.0f;
  for (const auto& d : directions) {
    mx = std::min(mx, d[0]);
    my = std::min(my, d[1]);
  }
  const float s = 0.2f * 0.5f * ((high[0] - low[0]) + (high[1] - low[1]));
  symbol.size = s;
  symbol.origin = {low[0] + (0.12f - mx) * s, low[1] + (0.12f - my) * s, depth};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& d = directions[i];
    symbol.drawn[i] = std::fabs(d[0]) >= 0.001f || std::fabs(d[1]) >= 0.001f;
    for (std::size_t k = 0; k < 3; ++k) symbol.tips[i][k] = symbol.origin[k] + s * d[k];
    symbol.labels[i] = {symbol.tips[i][0] + 0.16f * s, symbol.tips[i][1] + 0.16f * s};
  }
  return symbol;
}

namespace {

constexpr char LETTERS[] = "XYZ";

// The 34 mapping words from VIEWST.scale to VIEWST.window_max, which the
// layout routines rewrite for each view.
constexpr std::size_t MAPPING_BYTES =
    offsetof(ViewstBlock, window_max) + sizeof(ViewstBlock::window_max) - offsetof(ViewstBlock, scale);
static_assert(MAPPING_BYTES == 34 * 4);

// Makes view-table entry k the active view with its mapping.
void activate_view(std::int32_t k) {
  VIEWST.active_slot = k;
  VIEWST.viewport_code = 2 * k + 19;
  VIEWST.current_view = VIEWST.view_table[(k - 1) * VIEW_ENTRY_WORDS];
  layout_views_from_windows();
  fit_window_to_screen();
  view_id_to_number(VIEWST.current_view, VIEWST.current_view_number);
  layout_view_viewports();
}

// The text height of the letters on output devices: 0.125 at the plot's
// scale, smaller on paper under 17 inches high.
float label_height() {
  const float scale = CONREAL.real_params[0] > 0.0f ? CONREAL.real_params[0] : 1.0f;
  float height = 0.125f / scale;
  const float units = CMDSTA.units_scale > 0.0f ? CMDSTA.units_scale : 1.0f;
  const float paper = static_cast<float>(CMDSTA.paper_max) / units;
  if (paper > 0.0f && paper < 17.0f) height *= paper / 17.0f;
  return height;
}

void draw_letter(std::size_t i, const std::array<float, 2>& at) {
  if (CMDSTA.output_target == 1) {
    const float p[3] = {at[0], at[1], CMDSTA.work_depth};
    std::int32_t pixel[2];
    map02(p, pixel);
    const std::int32_t style = SYSMOD.grid_on == 1 && SYSMOD.grid_display == 3 ? 3 : 1;
    gru02(1, &LETTERS[i], {pixel[0], pixel[1]}, style);
    return;
  }
  ICNTL.text_state = 0;
  float origin[3] = {at[0], at[1], 0.0f};
  float angle = 0.0f;
  std::int32_t font = 0;
  draw_text_string(origin, label_height(), 1, &LETTERS[i], 1, angle, font, 0);
}

void draw_symbol_in_active_view(bool mark_origin) {
  std::array<std::array<float, 3>, 3> directions{};
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  float base[3];
  map15(zero, base);
  for (std::size_t i = 0; i < 3; ++i) {
    float axis[3] = {0.0f, 0.0f, 0.0f}, model[3], seen[3];
    axis[i] = 1.0f;
    map15(axis, model);
    for (int k = 0; k < 3; ++k) model[k] -= base[k];
    model_direction_to_current_view(model, seen);
    gm13a(seen);
    directions[i] = {seen[0], seen[1], seen[2]};
  }
  const std::int32_t entry = std::clamp(VIEWST.active_slot, 1, MAX_VIEW_ENTRIES);
  const std::int32_t* box = &VIEWST.view_table[(entry - 1) * VIEW_ENTRY_WORDS + 1];
  const std::int32_t lo_pixel[2] = {box[0], box[1]}, hi_pixel[2] = {box[2], box[3]};
  float lo[3], hi[3];
  // The plain mapping: the grid must not move the viewport's corners.
  map06a(lo_pixel, lo);
  map06a(hi_pixel, hi);
  const ViewAxesSymbol symbol = view_axes_symbol(directions, {lo[0], lo[1]}, {hi[0], hi[1]}, CMDSTA.work_depth);
  std::int32_t origin_pixel[2];
  map02(symbol.origin.data(), origin_pixel);
  begin_entity_output(1, VIEWST.current_view);
  for (std::size_t i = 0; i < 3; ++i) {
    if (!symbol.drawn[i]) continue;
    const auto& tip = symbol.tips[i];
    DSPSTA.pen_down = 0;
    draw_to_point_clipped(symbol.origin.data());
    draw_to_point_clipped(tip.data());
    float d[2] = {tip[0] - symbol.origin[0], tip[1] - symbol.origin[1]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    if (length > 0.0f) {
      gm13(d);
      const float arrow = CMDSTA.arrow_size;
      CMDSTA.arrow_size = 0.1f * length;
      float corners[4];
      const float tip2[2] = {tip[0], tip[1]};
      compute_arrowhead_corners(tip2, d, -1.0f, corners);
      CMDSTA.arrow_size = arrow;
      const float at_tip[3] = {tip[0], tip[1], 0.0f};
      const float one[3] = {corners[0], corners[1], 0.0f}, two[3] = {corners[2], corners[3], 0.0f};
      DSPSTA.pen_down = 0;
      draw_to_point_clipped(at_tip);
      draw_to_point_clipped(one);
      DSPSTA.pen_down = 0;
      draw_to_point_clipped(two);
      draw_to_point_clipped(at_tip);
    }
    draw_letter(i, symbol.labels[i]);
  }
  if (mark_origin) draw_cursor_box(origin_pixel);
  flush_screen_polyline();
}

}  // namespace

void coord() {
  if (ICNTL.no_display != 0) return;
  if (ICNTL.display_depth > 3) set_copy_or_xor(0);
  const std::int32_t colour = ENTHDR.colour;
  ENTHDR.pen = 0;
  ENTHDR.colour = 0;
  ENTHDR.weight = 0;
  const std::int32_t screen_min[2] = {VIEWST.screen_min[0], VIEWST.screen_min[1]};
  const std::int32_t screen_max[2] = {VIEWST.screen_max[0], VIEWST.screen_max[1]};
  unsigned char mapping[MAPPING_BYTES];
  std::memcpy(mapping, &VIEWST.scale, MAPPING_BYTES);
  float layout[8];
  std::copy(std::begin(CMDSTA.layout_extents), std::end(CMDSTA.layout_extents), layout);
  const bool to_device = CMDSTA.output_target == 2;
  if (!(to_device && (SYSMOD.device == 1 || SYSMOD.device == 2))) {
    if ((CMDSTA.axes_mode & 3) == 1 || to_device) {
      draw_symbol_in_active_view(false);
    } else {
      const std::int32_t active = VIEWST.active_slot;
      const std::int32_t count = std::clamp(VIEWST.view_count, 1, MAX_VIEW_ENTRIES);
      for (std::int32_t k = 1; k <= count; ++k) {
        activate_view(k);
        draw_symbol_in_active_view(k == active);
      }
      activate_view(std::clamp(active, 1, count));
    }
  }
  ENTHDR.colour = colour;
  std::copy(std::begin(screen_min), std::end(screen_min), VIEWST.screen_min);
  std::copy(std::begin(screen_max), std::end(screen_max), VIEWST.screen_max);
  std::memcpy(&VIEWST.scale, mapping, MAPPING_BYTES);
  std::copy(std::begin(layout), std::end(layout), CMDSTA.layout_extents);
  layout_view_viewports();
  set_copy_or_xor(1);
}

void change_axes_symbol(const std::function<void()>& change) {
  if (ICNTL.display_depth > 3 && (CMDSTA.vector_display & 3) != 0) coord();
  change();
  if ((CMDSTA.vector_display & 3) != 0) coord();
}
