// The status-line fields under the pointer: their geometry, the hover
// highlight, and a click that steps a field's modal value.
//
// Sections: decisions; macro statements; the fields' changes; the call.
#include "engine/prompt/status_line_fields.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/display/block_dspsta.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/preferences_file.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/input_reader.h"
#include "engine/prompt/pointer_echo.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/prompt/view_vectors.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_layout.h"
#include "engine/window/block_evtrec.h"
#include "engine/window/cursor.h"
#include "platform/units/units.h"

// ---- Decisions ----

StatusLineGeometry status_line_geometry(std::int32_t height, std::int32_t cell_width, std::int32_t cell_height,
                                        bool menu_boxes, const std::int32_t (&label_x)[12]) {
  StatusLineGeometry g;
  const std::int32_t h = cell_height;
  // The menu-box layout draws its status line with shorter lines.
  const std::int32_t hs = menu_boxes ? static_cast<std::int32_t>(std::trunc(h * 0.8130081f)) : h;
  g.line_height = h;
  g.top = height - static_cast<std::int32_t>(std::trunc(3.6f * hs + 8));
  const float row_factor[2] = {menu_boxes ? 1.76f : 2.1f, menu_boxes ? 0.38f : 0.5f};
  for (int row = 0; row < 2; ++row) {
    g.row_bottom[row] = height - static_cast<std::int32_t>(std::trunc(row_factor[row] * hs)) - 6;
    g.row_top[row] = g.row_bottom[row] - h;
  }
  const auto label = [&](int k) { return label_x[k] * cell_width / 8 + 2 * cell_width; };
  for (int k = 0; k < 12; ++k) {
    g.box_from[k] = label(k) - 5;
    // The last field of a row reaches a fixed width past its label.
    const bool last = k == 6 || k == 11;
    const std::int32_t end = last ? label(k) + (k == 6 ? 110 : 140) * cell_width / 8 : label(k + 1);
    g.box_to[k] = end - 5;
  }
  return g;
}

std::int32_t status_field_at(const StatusLineGeometry& g, std::int32_t x, std::int32_t y) {
  for (int row = 0; row < 2; ++row) {
    if (y < g.row_top[row] || y > g.row_bottom[row]) continue;
    const int first = row == 0 ? 0 : 7, last = row == 0 ? 6 : 11;
    for (int k = first; k <= last; ++k)
      if (x >= g.box_from[k] && x <= g.box_to[k]) return FIELD_PEN + k;
    return 0;
  }
  return 0;
}

std::int32_t step_wrapped(std::int32_t value, std::int32_t delta, std::int32_t lowest, std::int32_t highest) {
  const std::int64_t v = std::int64_t{value} + delta;
  if (v > highest) return lowest;
  if (v < lowest) return highest;
  return static_cast<std::int32_t>(v);
}

float stepped_char_size(float size, float delta, float scale, bool metric) {
  // A scale of zero or less would divide by nothing: sizes are then taken as they stand.
  const float s = scale > 0 ? scale : 1.0f;
  const float paper = (size + delta / s) * s;
  if (metric) {
    if (paper <= 0) return 25.0f / s;
    if (paper > 25) return 1.0f / s;
  } else {
    if (paper <= 0) return 1.0f / s;
    if (paper > 1) return 0.0625f / s;
  }
  return paper / s;
}

namespace {

constexpr std::int32_t CLICK_STEP = 1;
constexpr std::int32_t HIGHLIGHT_COLOUR = 6;
constexpr std::int32_t MACRO_UNIT = 65;
constexpr std::int32_t AUTOSAVE_PREFERENCE = 16;
constexpr std::int32_t HIGHEST_PEN = 15;
constexpr std::int32_t HIGHEST_LEVEL = 1023;
constexpr std::int32_t HIGHEST_COLOUR = 14;
constexpr std::int32_t HIGHEST_LINE_FONT = 9;
constexpr std::int32_t HIGHEST_RASTER_WEIGHT = 7;
constexpr std::int32_t HIGHEST_DECIMALS = 6;
constexpr std::int32_t HIGHEST_AUTOSAVE = 2;
constexpr std::int32_t VIEW_ENTRY_WORDS = 5;
constexpr std::int32_t MAX_LAYOUT_ENTRIES = 17;

// ---- Macro statements ----

// One statement of the macro being recorded: the word and a decimal value.
void record_statement(std::string_view word, std::int32_t value) {
  if (MACSTA.state != 2 || !units::is_open(MACRO_UNIT)) return;
  // A macro file that refuses a line loses that line only; the change stands.
  (void)units::write_text(MACRO_UNIT, std::string(word) + " " + std::to_string(value));
}

// ---- The fields' changes ----

// The colour of pen p (0-15) in the pen-colour tables.
std::int32_t pen_colour(std::int32_t p) {
  if (p >= 0 && p < 8) return ATTMOD.pen_colours[p];
  if (p >= 8 && p < 16) return ATTMOD.upper_pen_colours[p - 8];
  return SYSMOD.colour;
}

void step_pen(std::int32_t delta) {
  ADCOM.current_pen = step_wrapped(ADCOM.current_pen, delta, 0, HIGHEST_PEN);
  const std::int32_t coupling = SYSMOD.cross_reference_mode;
  record_statement("setpen", ADCOM.current_pen + 1);
  if (coupling == 1 || coupling == 2 || coupling == 4) {
    SYSMOD.weight = std::min(ADCOM.current_pen, HIGHEST_RASTER_WEIGHT);
    record_statement("setweight", SYSMOD.weight + 1);
  }
  if (coupling == 3 || coupling == 4) {
    SYSMOD.colour = pen_colour(ADCOM.current_pen);
    record_statement("setcolor", SYSMOD.colour);
  }
}

void step_colour(std::int32_t delta) {
  SYSMOD.colour = step_wrapped(SYSMOD.colour, delta, 0, HIGHEST_COLOUR);
  if (SYSMOD.colour != 0) SYSMOD.colour_used = 1;
  record_statement("setcolor", SYSMOD.colour);
  if (SYSMOD.cross_reference_mode != 4) return;
  for (std::int32_t p = 0; p <= HIGHEST_PEN; ++p) {
    if (pen_colour(p) != SYSMOD.colour) continue;
    ADCOM.current_pen = p;
    SYSMOD.weight = std::min(p, HIGHEST_RASTER_WEIGHT);
    record_statement("setpen", p + 1);
    record_statement("setweight", SYSMOD.weight + 1);
    return;
  }
}

void step_weight(std::int32_t delta) {
  const std::int32_t most = 2 * std::max(ATTMOD.extra_weights, 0) + HIGHEST_RASTER_WEIGHT;
  SYSMOD.weight = step_wrapped(SYSMOD.weight, delta, 0, most);
  record_statement("setweight", SYSMOD.weight + 1);
  if (SYSMOD.weight > HIGHEST_RASTER_WEIGHT) return;
  const std::int32_t coupling = SYSMOD.cross_reference_mode;
  if (coupling == 2 || coupling == 4) {
    ADCOM.current_pen = SYSMOD.weight;
    record_statement("setpen", ADCOM.current_pen + 1);
  }
  if (coupling == 4) {
    SYSMOD.colour = ATTMOD.pen_colours[SYSMOD.weight];
    record_statement("setcolor", SYSMOD.colour);
  }
}

void step_zoom(std::int32_t key, bool& zoom_repaint) {
  const float factor = key == KEY_BACK ? 0.5f : key == KEY_DONE ? 2.0f : std::exp2(static_cast<float>(CLICK_STEP));
  VIEWST.zoom *= factor;
  for (int axis = 0; axis < 2; ++axis) {
    const auto centre = static_cast<float>((VIEWST.screen_min[axis] + VIEWST.screen_max[axis]) / 2);
    VIEWST.zoom_shift[axis] = centre - (centre - VIEWST.zoom_shift[axis]) * factor;
  }
  SYSMOD.modals_changed = 1;
  layout_view_viewports();
  if (factor < 1) DSPSTA.rebuild_display_list = 1;
  SYSMOD.zoom_changed = 1;
  zoom_repaint = true;
}

// Whether the autosave setting may change: the preferences may fix it.
bool autosave_open_to_change() {
  std::int32_t mode = -AUTOSAVE_PREFERENCE, value = 0;
  process_preferences_file(mode, value);
  return mode > 0;
}

// Repaints the views now when the display asks for it after a view change.
void repaint_for_views(bool wanted) {
  if (!wanted) return;
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}

// Back to the top menu without repainting the menu panel.
void top_menu_quietly() {
  const std::int32_t kept = SYSMOD.panel_repaint;
  SYSMOD.panel_repaint = 0;
  return_to_top_menu(2);
  SYSMOD.panel_repaint = kept;
}

void redraw_status_line() {
  set_cursor_tracking(-2);
  gru20();
  set_cursor_tracking(2);
}

// The current view of the layout steps to the next (or previous) view; the
// views are laid out again and redrawn.
void step_work_view(std::int32_t delta, std::int32_t& link_after, std::int32_t& crosshair_state) {
  const std::int32_t count = std::clamp(VIEWST.view_count, 1, MAX_LAYOUT_ENTRIES);
  std::int32_t k = std::clamp(VIEWST.active_slot, 1, count);
  for (std::int32_t i = 1; i <= count; ++i)
    if (VIEWST.view_table[(i - 1) * VIEW_ENTRY_WORDS] == VIEWST.current_view) k = i;
  k = step_wrapped(k, delta, 1, count);
  const std::int32_t view = VIEWST.view_table[(k - 1) * VIEW_ENTRY_WORDS];
  view_id_to_number(view, VIEWST.current_view_number);
  VIEWST.active_slot = k;
  VIEWST.active_pan = k;
  VIEWST.viewport_code = 2 * k + 19;
  VIEWST.current_view = view;
  SYSMOD.modals_changed = 1;
  std::int32_t table[4 * VIEW_ENTRY_WORDS];
  float pans[8];
  std::copy_n(VIEWST.view_table, std::size(table), table);
  std::copy_n(VIEWST.view_pan, std::size(pans), pans);
  repaint_for_views(ICNTL.display_depth == 4 && ICNTL.windows_host != 0);
  repntm();
  crosshair_state = -1;
  set_cursor_tracking(-1);
  top_menu_quietly();
  CMDSTA.active_view_only = 1;
  layout_view_viewports();
  redraw_status_line();
  repaint_for_views(CMDSTA.active_view_only != 1);
  link_after = LINK_PASS_R;
  CMDSTA.return_link = LINK_OPERATIONS_MENU;
  std::copy_n(table, std::size(table), VIEWST.view_table);
  std::copy_n(pans, std::size(pans), VIEWST.view_pan);
}

// The construction plane view steps through the drawing's defined views.
void step_construction_view(std::int32_t delta, std::int32_t& link_after, std::int32_t& crosshair_state) {
  std::int32_t number = 0;
  view_id_to_number(VIEWST.work_view, number);
  number = step_wrapped(number, delta, 1, std::max(VIEWST.defined_views, 1));
  view_number_to_id(number, VIEWST.work_view);
  crosshair_state = -1;
  set_cursor_tracking(-1);
  SYSMOD.modals_changed = 1;
  const bool grid_alone = SYSMOD.grid_on == 1 && VIEWST.view_count < 2;
  if (CMDSTA.axes_mode != 0 || grid_alone) {
    repaint_for_views((ICNTL.display_depth == 4 && ICNTL.windows_host != 0) || grid_alone);
    top_menu_quietly();
    // The axes symbol only while it is asked for (a repaint for the grid
    // alone draws none).
    if (CMDSTA.axes_mode != 0) coord();
  }
  redraw_status_line();
  link_after = LINK_OPERATIONS_MENU;
  repntm();
}

// The change a click makes to `field`: false when the click does nothing.
bool change_field(std::int32_t field, std::int32_t key, bool& zoom_repaint) {
  const std::int32_t delta = key == KEY_BACK ? -1 : key == KEY_DONE ? 1 : CLICK_STEP;
  switch (field) {
    case FIELD_PEN: step_pen(delta); return true;
    case FIELD_LEVEL:
      ADCOM.current_level = step_wrapped(ADCOM.current_level, delta, 0, HIGHEST_LEVEL);
      record_statement("setlevel", ADCOM.current_level);
      return true;
    case FIELD_COLOUR: step_colour(delta); return true;
    case FIELD_LINE_FONT:
      CMDSTA.line_font = step_wrapped(CMDSTA.line_font, delta, 0, HIGHEST_LINE_FONT);
      record_statement("setcurvefont", CMDSTA.line_font);
      return true;
    case FIELD_WEIGHT: step_weight(delta); return true;
    case FIELD_ZOOM: step_zoom(key, zoom_repaint); return true;
    case FIELD_CHAR_SIZE: {
      const bool metric = CMDSTA.units_scale != 1.0f;
      const float step = metric ? static_cast<float>(CLICK_STEP) : CLICK_STEP / 16.0f;
      CMDSTA.char_size =
          stepped_char_size(CMDSTA.char_size, key == KEY_BACK ? -step : step, CMDSTA.drafting_scale_factor, metric);
      return true;
    }
    case FIELD_DECIMALS:
      // The field shows the decimals of dimension values, so it steps them.
      CMDSTA.dim_decimals = step_wrapped(CMDSTA.dim_decimals, delta, 0, HIGHEST_DECIMALS);
      return true;
    case FIELD_AUTOSAVE:
      if (!autosave_open_to_change()) return false;
      AUTOSV.mode = step_wrapped(AUTOSV.mode, delta, 0, HIGHEST_AUTOSAVE);
      AUTOSV.stamp = autosave_stamp_now();
      return true;
    default: return false;
  }
}

bool is_click(std::int32_t code) { return code == 'c' || code == 'C' || code == KEY_BACK || code == KEY_DONE; }

void highlight(const StatusLineGeometry& g, std::int32_t field) {
  const int k = field - FIELD_PEN;
  const int row = field <= FIELD_WORK_VIEW ? 0 : 1;
  draw_rubber_box(field, g.box_from[k], g.row_top[row], g.box_to[k] - g.box_from[k], g.line_height, HIGHLIGHT_COLOUR);
}

void remove_highlight() { draw_rubber_box(0, 0, 0, 0, 0, 0); }

}  // namespace

// ---- The call ----

PanelResult examine_status_line(std::int32_t& link_after, bool& zoom_repaint, std::int32_t& crosshair_state) {
  if (ICNTL.no_display == 1 || CMDSTA.repeat_mode == 0 || SYSMOD.status_line != 1) return PanelResult::PASS;
  const StatusLineGeometry g = status_line_geometry(SCRWIN.height, CMDSTA.cell_width, CMDSTA.cell_height,
                                                    CMDSTA.display_mode == 9, status_field_x);
  const std::int32_t x = EVTREC.x, y = EVTREC.y;
  if (y < g.top) return PanelResult::PASS;
  std::int32_t field = status_field_at(g, x, y);
  const bool position = EVTREC.position_request == 2;
  if (field >= FIELD_ZOOM && field <= FIELD_CONSTRUCTION_VIEW && position) field = 0;
  if (field == FIELD_WORK_VIEW) {
    if (position || VIEWST.view_count < 2) {
      field = 0;
    } else if (CMDSTA.redraw_request >= 1 || CMDSTA.in_prompt == 1) {
      return PanelResult::READ_AGAIN;
    }
  }
  if (field == 0) {
    remove_highlight();
    return PanelResult::PASS;
  }
  highlight(g, field);
  const std::int32_t code = EVTREC.code;
  if (!is_click(code)) return code >= 128 ? PanelResult::READ_AGAIN : PanelResult::PASS;

  if (field == FIELD_DEPTH) {
    if (code == KEY_BACK || code == KEY_DONE) return PanelResult::READ_AGAIN;
    remove_highlight();
    EVTREC.code = 'D';
    return PanelResult::KEY_NOW;
  }
  remove_highlight();
  EVTREC.code = static_cast<std::int16_t>(code == KEY_BACK ? KEY_BACK_ACTION : KEY_ACTION);
  const std::int32_t delta = code == KEY_BACK ? -1 : code == KEY_DONE ? 1 : CLICK_STEP;
  if (field == FIELD_WORK_VIEW) {
    step_work_view(delta, link_after, crosshair_state);
    return PanelResult::LINK;
  }
  if (field == FIELD_CONSTRUCTION_VIEW) {
    step_construction_view(delta, link_after, crosshair_state);
    return PanelResult::LINK;
  }
  if (!change_field(field, code, zoom_repaint)) {
    highlight(g, field);
    return PanelResult::READ_AGAIN;
  }
  SYSMOD.modals_changed = 1;
  redraw_status_line();
  highlight(g, field);
  return PanelResult::CONSUMED;
}
