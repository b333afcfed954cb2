// The palette editor: the item table, the keys, the settings block and the
// panel over the graphics area.
#include "engine/modals/palette_editor.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/modals/colour_names.h"
#include "engine/store/drawing_file.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/window/cursor.h"
#include "engine/window/device_palette.h"
#include "engine/window/event_reader.h"
#include "engine/window/window_services.h"

namespace {

constexpr std::int32_t WHITE = 0xFFFFFF;
constexpr std::int32_t NO_INIT_BACKGROUND = 0x00A3FF;
constexpr std::int32_t BACKGROUND_ITEM = 15;
constexpr std::int32_t EDITED_ENTRIES = 24;

// Item k: its palette entry (1-based) and the engine colour of its sample.
constexpr std::int32_t ITEM_ENTRY[PALETTE_ITEMS] = {8, 5, 4, 3, 7, 6, 17, 18, 19, 20, 21, 22, 23, 24, 1, 11, 13, 15, 9};
constexpr std::int32_t ITEM_SAMPLE[PALETTE_ITEMS] = {1,  2,  3,  4,  5, 6,  16, 17, 18, 19,
                                                     20, 21, 22, 23, 7, 10, 12, 14, 8};

constexpr std::int32_t INIT = char_word("INIT");

}  // namespace

std::int32_t palette_entry_of_item(std::int32_t item) {
  return item >= 1 && item <= PALETTE_ITEMS ? ITEM_ENTRY[item - 1] - 1 : -1;
}

std::int32_t sample_colour_of_item(std::int32_t item) {
  return item >= 1 && item <= PALETTE_ITEMS ? ITEM_SAMPLE[item - 1] : -1;
}

PaletteKey palette_key(std::int32_t code, std::int32_t (&rgb)[3], bool background) {
  if (background && rgb[0] + rgb[1] + rgb[2] == 764 && code % 2 == 0) return {};
  if (code == '[' || code == EVENT_CODE_BOTH) return {PaletteAction::CANCEL};
  if (code == ']' || code == EVENT_CODE_RIGHT) return {PaletteAction::SAVE};
  if (code < '1' || code > '6') return {};
  const int part = (code - '1') / 2;  // 0 red, 1 green, 2 blue
  const bool up = (code - '1') % 2 == 1;
  if (up ? rgb[part] >= 255 : rgb[part] <= 0) return {};
  rgb[part] += up ? 1 : -1;
  return {PaletteAction::STEPPED, 2 * part + (up ? 0 : 1)};
}

void store_palette_in_block(std::span<std::int32_t, 128> block, std::span<std::int32_t, 27> palette,
                            bool white_background, bool system_colours) {
  auto word = [&](int w) -> std::int32_t& { return block[static_cast<std::size_t>(w - 1)]; };
  if (!system_colours) palette[0] = word(37) == INIT ? word(21) : NO_INIT_BACKGROUND;
  for (int entry = white_background ? 2 : 1; entry <= 16; ++entry) word(20 + entry) = palette[entry - 1];
  for (int entry = 17; entry <= 20; ++entry) word(49 + entry) = palette[entry - 1];
  for (int entry = 21; entry <= 24; ++entry) word(54 + entry) = palette[entry - 1];
  word(37) = INIT;
}

namespace {

// The panel: eight 30-character lines from the top of the graphics area,
// with the sample box above them.
struct Panel {
  std::int32_t x = 0, top = 0, cw = 8, lh = 16;
  std::int32_t line_y(int n) const { return top - (n + 3) * lh; }
  void text(int n, std::string line) const {
    line.resize(30, ' ');
    const std::int32_t at[2] = {x, line_y(n)};
    gru02(30, line.c_str(), at, 1);
  }
};

Panel place_panel() {
  Panel p;
  p.cw = std::max(CMDSTA.cell_width, 1);
  p.lh = std::max(CMDSTA.cell_height, 1);
  p.x = std::max(VIEWST.screen_max[0] - 31 * p.cw, VIEWST.screen_min[0]);
  p.top = VIEWST.screen_max[1];
  return p;
}

void draw_panel(const Panel& p, std::int32_t item) {
  // The sample: a box of the item's own colour.
  const std::int32_t colour = sample_colour_of_item(item);
  for (std::int32_t y = p.top - 2 * p.lh; y < p.top - p.lh / 2; ++y) {
    const std::int32_t segment[4] = {p.x, y, p.x + 10 * p.cw, y};
    draw_screen_segment(colour, segment);
  }
  char number[8];
  std::snprintf(number, sizeof number, "%3d", static_cast<int>(item));
  p.text(0, std::string("MODIFY COLOR ITEM") + number);
  p.text(1, "  RED     GREEN     BLUE      ");
  p.text(3, " RANGE OF VALUES IS 0 TO 255  ");
  p.text(4, "  1    2    3    4    5    6  ");
  p.text(5, "DOWN  UP  DOWN  UP  DOWN  UP  ");
  p.text(6, " PRESS DESIRED KEY            ");
  p.text(7, " FINISH WITH [ TO CANCEL      ");
  p.text(8, " OR ] TO SAVE CHANGES         ");
}

void show_values(const Panel& p, const std::int32_t (&rgb)[3]) {
  // 8-character fields from columns 5, 15 and 25 (the last one cut at 30).
  char line[64];
  std::snprintf(line, sizeof line, "    %-8d  %-8d  %-8d", static_cast<int>(rgb[0]), static_cast<int>(rgb[1]),
                static_cast<int>(rgb[2]));
  p.text(2, line);
}

void erase_panel(const Panel& p) {
  // The box in window rows (y down) from the panel's top to its last line.
  const std::int32_t height = 12 * p.lh;
  const std::int32_t y_down = CMDSTA.screen_kind == 18 ? p.line_y(8) : VIEWST.window_height - p.top;
  fill_screen_box(0, p.x, y_down, 31 * p.cw, height);
}

}  // namespace

void edit_palette(std::int32_t& item) {
  const std::int32_t entry = palette_entry_of_item(item);
  if (entry < 0) return;
  if (cursor_mode != 2) set_cursor_shape(0);
  if ((item >= 15 && item <= 17) && ICNTL.system_colours == 0) return;
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  const bool white_background = palette[0] == WHITE;
  if (item == BACKGROUND_ITEM && white_background) return;
  std::int32_t undo[EDITED_ENTRIES];
  std::copy_n(palette, EDITED_ENTRIES, undo);
  std::int32_t rgb[3] = {(palette[entry] >> 16) & 0xFF, (palette[entry] >> 8) & 0xFF, palette[entry] & 0xFF};

  const Panel panel = place_panel();
  draw_panel(panel, item);
  for (;;) {
    show_values(panel, rgb);
    EVTREC.position_request = 1;
    const PaletteKey key = palette_key(read_window_event(EVTREC), rgb, entry == 0);
    if (key.action == PaletteAction::STEPPED) {
      nudge_palette_colour(key.operation, entry);
      continue;
    }
    if (key.action == PaletteAction::CANCEL) {
      read_palette_colours(palette);
      std::copy_n(undo, EDITED_ENTRIES, palette);
      CMDSTA.key_status = 0;
      // The steps went into the palette the screen is drawn from, on every
      // display: it takes the kept colours back whatever the depth.
      load_palette_colours(palette);
      break;
    }
    if (key.action == PaletteAction::SAVE) break;
  }

  erase_panel(panel);
  read_palette_colours(palette);
  std::int32_t block[128] = {};
  if (work_file_is_open() && read_work_file_blocks(0, 128, block) == 0) {
    store_palette_in_block(block, palette, white_background, ICNTL.system_colours == 1);
    (void)write_work_file_blocks(0, 128, block);  // a failed write leaves the old block
  }
  std::copy_n(palette, 8, SYSMOD.palette_low);
  std::copy_n(palette + 16, 8, SYSMOD.palette_high);
}
