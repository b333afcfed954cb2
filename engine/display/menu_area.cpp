// The menu area, markers and cursor marks: option listings in the question
// column, option keys, the XOR marker glyphs, the bevelled panel frame, view
// borders and the keyed-position box.
//
// Sections: option listing and keys; marker glyphs; frames and borders.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/screen_layer.h"
#include "engine/display/screen_readback.h"
#include "engine/exec/block_icntl.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/main_window.h"
#include "engine/window/window_services.h"

// ---- Option listing and keys ----

namespace {
// Two characters for each option, so option n starts at offset 2 * (n - 1). Single digits carry a
// full stop to keep that width, and the string ends with option 26.
constexpr std::string_view KEY_CAPTIONS = "1.2.3.4.5.6.7.8.9.1011121314151617181920212223242526";
// The position in the string is the option number: '0' picks option 10, '!' option 11, 'Q' option
// 20 and 'A' option 30. Both layouts must stay equally long and in step, since option_key and
// match_option_key index either one in the same way.
constexpr std::string_view OPTION_KEYS = "1234567890!@#$%^&*(QWERTYUIOPA";
constexpr std::string_view OPTION_KEYS_SECOND_LAYOUT = "1234567890!\"#$%&'()QWERTYUIOPA";
// Used twice, for cutting the text of a line and for the width of its pointer box, so the two stay
// equal.
constexpr std::size_t LISTED_LINE_CHARS = 36;
constexpr std::int32_t COLUMN_GAP_CHARS = 4;

// n counts from 1. Option 10 reads offset 18 and gives "10"; option 27 would start at 52, the end
// of the string, and gets two blanks so that its text still lines up with the others.
std::string_view caption(std::int32_t n) {
  const std::size_t at = 2 * static_cast<std::size_t>(n - 1);
  return at + 2 <= KEY_CAPTIONS.size() ? KEY_CAPTIONS.substr(at, 2) : std::string_view("  ");
}
}  // namespace

namespace {
// Holds the options of the latest listing that have a key; list_menu_options empties and refills
// it.
std::vector<ListedOption> listed;
}  // namespace

// Hands out the live vector, not a copy: the next listing or forget_listed_options invalidates
// references to its elements.
const std::vector<ListedOption>& listed_options() { return listed; }
void forget_listed_options() { listed.clear(); }

// Gives 0 for a number outside 1-30, which list_menu_options takes as "no key". Option 12 is '@'
// in the first layout and '"' in the second.
std::int32_t option_key(std::int32_t n) {
  const std::string_view keys = CMDSTA.key_layout == 1 ? OPTION_KEYS_SECOND_LAYOUT : OPTION_KEYS;
  if (n < 1 || n > static_cast<std::int32_t>(keys.size())) return 0;
  return static_cast<unsigned char>(keys[static_cast<std::size_t>(n - 1)]);
}

// The caption takes two of the 36 characters, which leaves 34 for the option's own text; the rest
// is cut off.
std::string listed_option_line(std::int32_t n, std::string_view list) {
  std::string text(caption(n));
  text += option_text(list, n);
  if (text.size() > LISTED_LINE_CHARS) text.resize(LISTED_LINE_CHARS);
  return text;
}

// Continues from the line and column the prompt layout already holds, and leaves both where the
// listing ended.
void list_menu_options(std::int32_t count, std::string_view list) {
  PromptLayout& l = prompt_layout();
  listed.clear();
  for (std::int32_t j = 1; j <= count; ++j) {
    if (l.line >= l.column_lines) {
      ++l.column;
      l.line = 0;
      CMDSTA.menu_extent += (l.text_width + COLUMN_GAP_CHARS) * l.char_width;
    }
    ++l.line;
    const std::string text = listed_option_line(j, list);
    const std::int32_t x = question_column_x(), y = question_line_y(l.line);
    gru02(static_cast<std::int32_t>(text.size()), text.data(), {x, y}, 1);
    // Options past the last key are still drawn but get no pointer box.
    if (option_key(j) != 0) {
      // The line as the pointer finds it: one line height up from the
      // descent below its base line, 36 characters wide.
      const std::int32_t base = SCRWIN.height - y;
      // The box is exactly line_height pixels tall with inclusive bounds: base 100, line height 16
      // and descent 4 give 88 to 103. In column 1 it reaches to the window's left edge; in other
      // columns it starts one character before the text.
      listed.push_back({j, l.column == 1 ? 0 : x - l.char_width, base - l.line_height + text_descent,
                        x + static_cast<std::int32_t>(LISTED_LINE_CHARS) * l.char_width, base + text_descent - 1});
    }
  }
  CMDSTA.menu_list_row = l.line;
  CMDSTA.menu_list_mark = -1;
  // The question area goes on below the listing.
  l.q_line = l.line;
  l.q_cells_left = -1;
  l.q_x = question_column_x();
}

// `count` goes in as the number of options on offer and comes back as the chosen option, or -1
// after a bell. It is the inverse of option_key: '@' with 12 options gives 12 in the first layout,
// while '7' with 5 options is refused. Letters match in upper case only.
void match_option_key(std::int32_t key, std::int32_t& count) {
  const std::string_view keys = CMDSTA.key_layout == 1 ? OPTION_KEYS_SECOND_LAYOUT : OPTION_KEYS;
  const std::size_t n =
      static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(keys.size())));
  // The range test comes before the cast because narrowing could turn a larger code into a valid
  // key: 305 would become 49, which is '1'.
  const std::size_t at =
      key >= 0 && key <= 255 ? keys.substr(0, n).find(static_cast<char>(key)) : std::string_view::npos;
  if (at == std::string_view::npos) {
    count = -1;
    bell();
    return;
  }
  count = static_cast<std::int32_t>(at) + 1;
}

// ---- Marker glyphs ----

namespace {

// End points as pixel offsets from the marker's position.
struct Segment {
  std::int8_t x1, y1, x2, y2;
};

// The sides stop short of the corners, so no two of them share a pixel that XOR would toggle back.
constexpr Segment BOX[] = {{-2, -1, -2, 6}, {-1, 7, 2, 7}, {3, 6, 3, -1}, {2, -2, -1, -2}};
constexpr Segment HASH[] = {{-4, -2, 4, -2}, {-4, 2, 4, 2}, {-2, -4, -2, 4}, {2, -4, 2, 4}};
constexpr Segment ASTERISK[] = {{0, -4, 0, 8}, {-4, -1, 4, 5}, {-4, 5, 4, -1}};
constexpr Segment CROSS[] = {{-2, -2, 2, 7}, {-2, 7, 2, -2}};
constexpr Segment SQUARE[] = {{-2, -2, 2, -2}, {-2, -1, 2, -1}, {-2, 0, 2, 0}, {-2, 1, 2, 1}, {-2, 2, 2, 2}};
constexpr Segment LETTER_E[] = {{-4, -5, 4, -5}, {-4, 5, 4, 5}, {-3, 0, 2, 0}, {-4, -4, -4, 5}};
constexpr Segment LETTER_M[] = {{-4, 5, -4, -5}, {4, 5, 4, -5}, {4, 5, 0, -1}, {-4, 5, 0, -1}};
constexpr Segment DIGIT_1[] = {{-3, -5, 3, -5}, {0, -4, 0, 5}, {-2, 3, 0, 5}};
constexpr Segment DIGIT_2[] = {{4, -5, -4, -5}, {-4, -3, -4, -5}, {-4, -3, 4, 1}, {4, 3, 4, 1},
                               {4, 3, 2, 5},    {-2, 5, 2, 5},    {-2, 5, -4, 3}};
constexpr Segment HOOK[] = {{4, -5, -2, -5}, {-4, -3, -3, -4}, {-4, -3, -4, -2}, {-2, 0, -4, -2}};

// Each segment drawn on its own in XOR: a stroke that met itself would
// cancel its own shared pixels.
template <std::size_t N>
void xor_segments(const std::int32_t (&at)[2], const Segment (&glyph)[N], bool second_entry) {
  // Drawing the same glyph twice at one place restores the screen even where its segments cross,
  // because each pixel is then toggled an even number of times.
  for (const Segment& s : glyph) {
    const std::int32_t x[2] = {at[0] + s.x1, at[0] + s.x2};
    const std::int32_t y[2] = {at[1] + s.y1, at[1] + s.y2};
    if (second_entry)
      draw_xor_polyline_b(x, y, 1);
    else
      draw_xor_polyline(x, y, 1);
  }
}

}  // namespace

// The same call draws a marker and, when repeated, removes it, except for kind -6, which is drawn
// plainly. marker_boxes_off must therefore not change between the two calls, or the box of kinds 4
// and 5 is toggled only once.
void draw_cursor_marker(const std::int32_t (&pixel)[2], std::int32_t kind) {
  const bool boxes_off = ATTMOD.marker_boxes_off == 1;
  if ((kind == 1 || kind == 8) && boxes_off) return;
  // Noted before the display test, so the toggle is recorded even when no_display suppresses the
  // drawing.
  if (kind == 1 || kind == 8) note_marker_toggled(pixel[0], pixel[1]);
  if (ICNTL.no_display == 1 || kind == 7) return;
  // A mark two pixels high. This branch must come before the range test below, which would reject
  // -6.
  if (kind == 6 || kind == -6) {
    const std::int32_t x[2] = {pixel[0], pixel[0]};
    const std::int32_t y[2] = {pixel[1], pixel[1] + 1};
    set_highlight_colour(kind == 6 ? 8 : 15);
    if (kind == 6)
      draw_xor_polyline(x, y, 1);
    else
      draw_polyline(x, y, 1);
    return;
  }
  if (kind < 1 || kind > 15 || kind == 2) return;
  set_highlight_colour(8);
  switch (kind) {
    case 1: xor_segments(pixel, BOX, true); break;
    case 8: xor_segments(pixel, BOX, false); break;
    case 3: xor_segments(pixel, HASH, false); break;
    case 4:
      // With boxes off, kinds 4 and 5 lose only their box; kinds 1 and 8 have already returned.
      if (!boxes_off) xor_segments(pixel, BOX, false);
      xor_segments(pixel, ASTERISK, true);
      break;
    case 5:
      if (!boxes_off) xor_segments(pixel, BOX, true);
      xor_segments(pixel, CROSS, true);
      break;
    case 9: xor_segments(pixel, SQUARE, false); break;
    case 10: xor_segments(pixel, LETTER_E, false); break;
    case 11: xor_segments(pixel, LETTER_M, false); break;
    case 12: xor_segments(pixel, DIGIT_1, false); break;
    case 13: xor_segments(pixel, DIGIT_2, false); break;
    case 14:
    case 15: xor_segments(pixel, HOOK, false); break;
    default: break;
  }
}

// ---- Frames and borders ----

void draw_frame_box(std::int32_t state, const std::int32_t* box, std::int32_t inset) {
  const std::int32_t c = inset;
  // The corners must run from the one with the smallest x and y, along x first, then around the
  // box, because the signs of the insets below are fixed to that order.
  const std::int32_t p1x = box[0], p1y = box[1], p2x = box[2], p2y = box[3];
  const std::int32_t p3x = box[4], p3y = box[5], p4x = box[6], p4y = box[7];
  const std::int32_t lit = state == 1 ? 9 : 0;
  const std::int32_t shaded = state == 1 ? 0 : 9;
  set_highlight_colour(15);
  auto band = [](std::int32_t colour, const std::int32_t(&points)[8]) {
    set_drawing_colour(colour);
    fill_polygon_b(4, points);
  };
  // Each side is a four-point band with slanted ends, so neighbours meet on the corner diagonals.
  // Corners (10,20) to (50,40) with inset 2 make the first band (10,20), (12,22), (48,22),
  // (50,20).
  band(lit, {p1x, p1y, p1x + c, p1y + c, p2x - c, p1y + c, p2x, p2y});
  band(lit, {p2x, p2y, p2x - c, p2y + c, p2x - c, p3y - c, p3x, p3y});
  band(shaded, {p3x, p3y, p3x - c, p3y - c, p4x + c, p3y - c, p4x, p4y});
  band(shaded, {p4x, p4y, p4x + c, p4y - c, p4x + c, p1y + c, p4x, p1y});
  // The bands leave colour 0 or 9 set, so the screen's current colour is put back.
  set_drawing_colour(DSPSCR.screen_colour);
}

void draw_view_borders() {
  if (VIEWST.view_count <= 1) return;
  // These header words are not restored afterwards; a caller that still needs the current entity's
  // pen, colour or weight must unpack it again.
  ENTHDR.pen = 0;
  ENTHDR.colour = 0;
  ENTHDR.weight = 0;
  // Held to the entries the table has room for, five words each, in case view_count is larger.
  const std::int32_t views =
      std::min<std::int32_t>(VIEWST.view_count, static_cast<std::int32_t>(std::size(VIEWST.view_table) / 5));
  for (std::int32_t v = 0; v < views; ++v) {
    // Word 0 is the view's id; words 1-4 are two opposite corners of its box.
    const std::int32_t* e = &VIEWST.view_table[5 * v];
    const std::int32_t x0 = e[1], y0 = e[2], x1 = e[3], y1 = e[4];
    draw_screen_segment(-4, {x0, y0, x1, y0});
    draw_screen_segment(-4, {x1, y0, x1, y1});
    draw_screen_segment(-4, {x1, y1, x0, y1});
    draw_screen_segment(-4, {x0, y1, x0, y0});
  }
}

void draw_cursor_box(const std::int32_t (&pixel)[2]) {
  if (VIEWST.view_count <= 1) return;
  const std::int32_t x = pixel[0], y = pixel[1];
  draw_screen_segment(4, {x - 4, y - 4, x + 4, y - 4});
  draw_screen_segment(4, {x + 4, y - 4, x + 4, y + 4});
  draw_screen_segment(4, {x + 4, y + 4, x - 4, y + 4});
  draw_screen_segment(4, {x - 4, y + 4, x - 4, y - 4});
  if (CMDSTA.screen_kind == 17) {
    // The rectangle is given as left, top, width and height with y counted from the top, unlike
    // the segments above. In a window 600 high, y 100 gives top 496.
    const std::int32_t rect[4] = {x - 4, SCRWIN.height - (y + 4), 8, 8};
    fill_rect_second_pen(rect);
  }
}
