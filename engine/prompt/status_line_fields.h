// The status-line fields under the pointer: hovering highlights a field, a
// click steps its modal value (pen, level, colour, line font, weight, view,
// zoom, character size, decimals, construction view, autosave) at once.
#pragma once

#include <cstdint>

#include "engine/prompt/pointer_panels.h"

// Box ids of the twelve fields: 51-57 on the first row, 58-62 on the second.
enum StatusField : std::int32_t {
  FIELD_PEN = 51,
  FIELD_LEVEL,
  FIELD_COLOUR,
  FIELD_LINE_FONT,
  FIELD_WEIGHT,
  FIELD_DEPTH,
  FIELD_WORK_VIEW,
  FIELD_ZOOM,
  FIELD_CHAR_SIZE,
  FIELD_DECIMALS,
  FIELD_CONSTRUCTION_VIEW,
  FIELD_AUTOSAVE,
};

// Where the fields lie in the window (y from the top).
struct StatusLineGeometry {
  std::int32_t top = 0;  // the status line is the strip from here down
  std::int32_t row_top[2] = {};  // rows 1 and 2, inclusive bounds
  std::int32_t row_bottom[2] = {};
  std::int32_t box_from[12] = {};  // hit boxes of fields 51-62, inclusive bounds
  std::int32_t box_to[12] = {};
  std::int32_t line_height = 0;
};

// The geometry for a window `height` pixels high with character cells
// `cell_width` by `cell_height`; `menu_boxes` for the menu-box layout, whose
// status line has shorter lines. `label_x` gives each label's x in eighths
// of a character width. Touches no shared words.
StatusLineGeometry status_line_geometry(std::int32_t height, std::int32_t cell_width, std::int32_t cell_height,
                                        bool menu_boxes, const std::int32_t (&label_x)[12]);
// The field (51-62) under the window pixel (x, y), 0 when none; the first
// of two boxes that share an edge wins. Touches no shared words.
std::int32_t status_field_at(const StatusLineGeometry& g, std::int32_t x, std::int32_t y);
// `value` + `delta`, wrapping past `highest` to `lowest` and below `lowest`
// to `highest`. Touches no shared words.
std::int32_t step_wrapped(std::int32_t value, std::int32_t delta, std::int32_t lowest, std::int32_t highest);
// A character size stepped by `delta` at paper size (value x `scale`) and
// brought back into range: metric sizes of 0 or less become 25 and above 25
// become 1; inch sizes of 0 or less become 1 and above 1 become 1/16.
// Touches no shared words.
float stepped_char_size(float size, float delta, float scale, bool metric);

// What the status line makes of the reader's event, outside dialog mode: a
// hover highlights the field and reads again; a click ('c', 'C', '[', ']')
// changes the field's value and is consumed (its code becomes 131, or 132
// for '['), the depth field gives the key 'D' at once, the two view fields
// end the wait through `link_after`. `zoom_repaint` asks the reader to
// repaint before it returns; `crosshair_state` is set to -1 when the
// crosshair is switched off.
// Reads EVTREC, SCRWIN.height, CMDSTA (cell sizes, display_mode,
// repeat_mode, redraw_request, in_prompt), SYSMOD.status_line,
// VIEWST views. Writes the changed modal words (ADCOM.current_pen and
// current_level, SYSMOD.colour, weight, colour_used, CMDSTA.line_font,
// char_size, dim_decimals, VIEWST zoom and views, AUTOSV.mode and stamp),
// SYSMOD.modals_changed, EVTREC.code; while a macro is recorded, its
// statements on unit 65.
PanelResult examine_status_line(std::int32_t& link_after, bool& zoom_repaint, std::int32_t& crosshair_state);
