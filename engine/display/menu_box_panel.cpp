// The menu-box panel of the menu-box layout: its geometry and gru19.
#include "engine/display/menu_box_panel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/display/block_scrwin.h"
#include "engine/display/display_commands.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/files/menu_boxes.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/saved_state.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/text_fonts.h"

// gru19 sets this only after its early returns, so a call that draws nothing leaves the row count
// of the last panel drawn.
std::int32_t menu_box_rows = 0;

namespace {

// The panel's base line above the window's bottom (engine pixels, y up).
float panel_base(std::int32_t cell_height) { return 2.88f * static_cast<float>(cell_height) + 12; }

// Bottom and top (y up) of the box row `from_bottom` (1 the lowest).
std::int32_t row_bottom_up(std::int32_t from_bottom, std::int32_t ch) {
  // Rows repeat every 3.5 cell heights, with a box 3 cells high above a gap of half a cell. With
  // cells 16 high the base is 58.08, so row 1 runs from 66 to 114 and row 2 starts at 122.
  return static_cast<std::int32_t>(
      std::trunc(panel_base(ch) + (3.5f * static_cast<float>(from_bottom - 1) + 0.5f) * ch));
}
std::int32_t row_top_up(std::int32_t from_bottom, std::int32_t ch) {
  return static_cast<std::int32_t>(std::trunc(panel_base(ch) + 3.5f * static_cast<float>(from_bottom) * ch));
}

}  // namespace

// Columns repeat every 12 cell widths with boxes 11 wide: for cells 8 wide, column 1 spans 4 to 92
// and column 2 spans 100 to 188.
MenuBoxCell menu_box_cell(std::int32_t row, std::int32_t column, std::int32_t height, std::int32_t cell_width,
                          std::int32_t cell_height) {
  // Turns the row around, since the panel is built up from the bottom: row 6 becomes 1 and row 1
  // becomes 6.
  const std::int32_t from_bottom = MENU_BOX_ROWS + 1 - row;
  MenuBoxCell c;
  c.left = static_cast<std::int32_t>(std::trunc((0.5f + 12.0f * static_cast<float>(column - 1)) * cell_width));
  c.right = static_cast<std::int32_t>(std::trunc((11.5f + 12.0f * static_cast<float>(column - 1)) * cell_width));
  // Subtracting from the height changes y up to y down. In a window 600 high, the lowest row's 114
  // and 66 become top 486 and bottom 534.
  c.top = height - row_top_up(from_bottom, cell_height);
  c.bottom = height - row_bottom_up(from_bottom, cell_height);
  return c;
}

// Height 600, cells 16 high and 20 prompt lines give a limit of 248. Row tops at 114, 170 and 226
// lie below it and 282 does not, so three rows fit. A limit too low for the first row gives 0.
std::int32_t menu_box_rows_fitting(std::int32_t height, std::int32_t cell_height, std::int32_t prompt_lines) {
  // The prompt area's lines start one line below the window's top line.
  const std::int64_t limit = std::int64_t{height} - std::int64_t{cell_height} * (std::int64_t{prompt_lines} + 2);
  std::int32_t rows = 0;
  while (rows < MENU_BOX_ROWS && row_top_up(rows + 1, cell_height) < limit) ++rows;
  return rows;
}

// The numbers depend on how many rows are shown: row 6, column 2 is box 8 with three rows and box
// 17 with six. A caller looking up a box on the screen must pass the row count it was drawn with.
std::int32_t menu_box_number(std::int32_t row, std::int32_t column, std::int32_t rows_shown) {
  const std::int32_t from_bottom = MENU_BOX_ROWS + 1 - row;
  if (from_bottom < 1 || from_bottom > rows_shown || column < 1 || column > MENU_BOX_COLUMNS) return 0;
  return MENU_BOX_COLUMNS * (rows_shown - from_bottom) + column;
}

namespace {

void draw_box_edges(std::int32_t code, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  draw_screen_segment(code, {x0, y0, x1, y0});
  draw_screen_segment(code, {x1, y0, x1, y1});
  draw_screen_segment(code, {x1, y1, x0, y1});
  draw_screen_segment(code, {x0, y1, x0, y0});
}

// A caption line centred on `centre` with its base line at `y` (y up).
void draw_caption(std::string_view text, std::int32_t centre, std::int32_t y, std::int32_t kind) {
  if (text.empty()) return;
  const auto n = static_cast<std::int32_t>(text.size());
  // Uses the measured width of the text, so proportional fonts are centred too.
  const std::int32_t x = centre - get_text_width(text.data(), n) / 2;
  gru02(n, text.data(), {x, y}, kind);
}

}  // namespace

void gru19() {
  if (ICNTL.dialog_mode == 1 || ICNTL.no_display == 1 || CMDSTA.repeat_mode == 0 || CMDSTA.display_mode != 9) return;
  const std::int32_t cw = CMDSTA.cell_width, ch = CMDSTA.cell_height, height = SCRWIN.height;
  // Buffered strokes go out before the style changes.
  flush_screen_polyline();
  set_line_style(0);
  draw_box_edges(-4, VIEWST.screen_min[0] - 1, VIEWST.screen_min[1] - 1, VIEWST.screen_max[0] + 3,
                 VIEWST.screen_max[1] + 1);

  menu_box_rows = menu_box_rows_fitting(height, ch, prompt_layout().column_lines);
  const std::int32_t fill = ICNTL.display_type >= 4 ? 10 : 7;
  const std::int32_t edge = CMDSTA.screen_kind == 18 ? -5 : -4;
  const std::int32_t kind = ICNTL.display_type > 3 ? -1 : 1;
  // Starts at the highest row that fits: three rows give rows 4 to 6, and no rows start the loop
  // at 7, so nothing is drawn.
  for (std::int32_t row = MENU_BOX_ROWS + 1 - menu_box_rows; row <= MENU_BOX_ROWS; ++row) {
    for (std::int32_t column = 1; column <= MENU_BOX_COLUMNS; ++column) {
      const MenuBoxCell c = menu_box_cell(row, column, height, cw, ch);
      // Back to y up for the drawing calls: y0 is the lower edge. The corners in `box` follow the
      // order draw_frame_box needs.
      const std::int32_t y0 = height - c.bottom, y1 = height - c.top;
      const std::int32_t box[8] = {c.left, y0, c.right, y0, c.right, y1, c.left, y1};
      draw_status_box(box, fill);
      if (ICNTL.frame_style == 1) {
        draw_frame_box(1, box, 2);
      } else {
        draw_box_edges(edge, c.left, y0, c.right, y1);
      }
      const std::int32_t number = menu_box_number(row, column, menu_box_rows);
      // Tested after the fill and the border, so a position without a record still shows as an
      // empty box.
      if (number < 1 || number > static_cast<std::int32_t>(working_menu_boxes.size())) continue;
      const MenuBoxRecord& r = working_menu_boxes[static_cast<std::size_t>(number - 1)];
      constexpr std::int32_t SECOND_LINE_AT = 9;
      // The caption holds up to 9 characters for the first line, then up to 11 for the second from
      // offset 9. The clamps keep both views within these parts and make a negative length an
      // empty line.
      const std::string_view first(r.caption, static_cast<std::size_t>(std::clamp(r.first_line_length, 0, 9)));
      const std::string_view second(r.caption + SECOND_LINE_AT,
                                    static_cast<std::size_t>(std::clamp(r.second_line_length, 0, 11)));
      // Midway between the box's sides at 0.5 and 11.5 cells.
      const std::int32_t centre = (6 + 12 * (column - 1)) * cw;
      // Two lines read from the top down; one line sits in the middle.
      const std::int32_t middle = (y0 + y1) / 2 - ch / 3;
      if (first.empty() || second.empty()) {
        draw_caption(first.empty() ? second : first, centre, middle, kind);
      } else {
        // The two base lines lie about one cell height apart: for a box from 66 to 114 with cells
        // 16 high, middle is 85 and the lines go at 93 and 77.
        draw_caption(first, centre, middle + ch / 2, kind);
        draw_caption(second, centre, middle - ch / 2, kind);
      }
    }
  }
}
