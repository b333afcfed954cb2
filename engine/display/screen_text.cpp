// Screen text, numbers and the status line: gru02, show_number_at, gru20 and
// the pick prompt built from the entity-type filter.
//
// Sections: gru02; numbers; status line; pick prompt.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/display/block_dspscr.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_autosv.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/prompt/prompt_record.h"
#include "engine/prompt/prompt_tables.h"
#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/window/device_palette.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/frame_bridge.h"
#include "engine/window/main_window.h"
#include "engine/window/text_fonts.h"
#include "platform/units/units.h"

namespace {

// Longest text drawn in one call; what lies beyond is cut off without notice.
constexpr std::size_t TEXT_BUFFER_CHARS = 256;
constexpr std::int32_t SCREEN_KIND_ROWS = 18;  // y is a window row, not flipped

// ---- gru02 ----

struct TextKind {
  std::int32_t style;  // style handed to draw_text
  std::int32_t highlight;  // highlight index set first
};

TextKind text_kind(std::int32_t kind) {
  if (kind < 0) return {0, 15};
  if (kind == 2) return {2, 1};
  if (kind == 3) return {3, 15};
  return {1, 8};
}

// Does the work of both gru02 forms. With a display it sets the highlight colour, clears a strip
// behind the text where needed and draws; without one it writes a console line and leaves the
// colours alone.
void write_screen_text(std::int32_t count, const char* text, const std::int32_t (&position)[2], std::int32_t kind) {
  const std::int32_t x = position[0];
  const std::int32_t y = position[1];
  if (ICNTL.no_display != 1) {
    const TextKind k = text_kind(kind);
    set_highlight_colour(k.highlight);
    if (CMDSTA.screen_kind == SCREEN_KIND_ROWS && kind != 3) {
      // The strip covers count cells and has to be painted before the text, which it would
      // otherwise hide. With x 100, y 50, cells 8 by 16 and 5 characters it runs from x 100 to 139
      // and from y 47 to 60 in display mode 9, or to 63 in the others (47 + 19.68 - 3, truncated).
      const std::int32_t y0 = y - 3;
      const std::int32_t x1 = x + CMDSTA.cell_width * count - 1;
      const std::int32_t top = CMDSTA.display_mode == 9
                                   ? y0 + CMDSTA.cell_height - 3
                                   : static_cast<std::int32_t>(std::trunc(y0 + 1.23f * CMDSTA.cell_height - 3));
      const std::int32_t background[8] = {x, y0, x1, y0, x1, top, x, top};
      // Kind 2 has set index 1 above; the strip is filled under index 15, which then stays set for
      // the text as well.
      if (kind == 2) set_highlight_colour(15);
      fill_rect_second_pen(background);
    }
  }
  const std::size_t n = count > 0 ? std::min<std::size_t>(static_cast<std::size_t>(count), TEXT_BUFFER_CHARS) : 0;
  char buffer[TEXT_BUFFER_CHARS + 1];
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  if (ICNTL.no_display == 1) {
    units::write_console_line(std::string_view(buffer, n));
    return;
  }
  // Engine pixels count y upwards and window rows downwards: in a window 600 high, y 40 becomes
  // row 560. In screen kind 18 the caller has given a row already.
  const std::int32_t row = CMDSTA.screen_kind == SCREEN_KIND_ROWS ? y : SCRWIN.height - y;
  draw_text(x, row, buffer, text_kind(kind).style);
}

// Returns a string of its own, so the text outlives the local record it was read from.
std::string record_text(std::span<const char> record) { return std::string(prompt_record_text(record)); }

}  // namespace

void gru02(std::int32_t count, char* text, const std::int32_t (&position)[2], std::int32_t kind) {
  // The caller's text keeps blanks where it had zero bytes.
  for (std::int32_t i = 0; i < count; ++i)
    if (text[i] == '\0') text[i] = ' ';
  // The blanks are written into the caller's array over the full count, so that array must be
  // writable for count characters even where the drawn text is cut.
  write_screen_text(count, text, position, kind);
}

void gru02(std::int32_t count, const char* text, const std::int32_t (&position)[2], std::int32_t kind) {
  const std::size_t n = count > 0 ? std::min<std::size_t>(static_cast<std::size_t>(count), TEXT_BUFFER_CHARS) : 0;
  char copy[TEXT_BUFFER_CHARS];
  std::memcpy(copy, text, n);
  // The copy is a plain char array, so this call picks the overload that writes into its text.
  // Passing the const text on would call this same function again without end. The copy has no end
  // mark; n carries its length.
  gru02(static_cast<std::int32_t>(n), copy, position, kind);
}

std::int32_t readable_text_colour() {
  std::int32_t palette[ENGINE_COLOURS] = {};
  read_palette_colours(palette);
  // Compares the low 24 bits alone, so a difference in the top byte does not count as another
  // colour.
  const auto rgb = [&](int k) { return palette[k] & 0xFFFFFF; };
  // Colour 1 is chosen just when it helps: if 1 and 8 both equal the background, the answer stays
  // 8.
  return rgb(8) == rgb(0) && rgb(1) != rgb(0) ? 1 : 8;
}

void write_readable_text(std::int32_t count, const char* text, const std::int32_t (&position)[2]) {
  // Without a display the palette is not read and no text colour is set.
  const std::int32_t colour = ICNTL.no_display == 1 ? 8 : readable_text_colour();
  if (colour != 8) set_text_colour(colour);
  gru02(count, text, position, 1);
  // The text colour is shared by later screen text, so it must go back to 8 before returning.
  if (colour != 8) set_text_colour(8);
}

// ---- Numbers ----

void show_number_at(std::int32_t is_integer, std::int32_t int_value, float real_value,
                    const std::int32_t (&position)[2], std::int32_t kind) {
  std::array<char, 4 + 40> record{};
  if (is_integer > 0)
    inasc(int_value, record);
  else if (kind == 32)
    format_real_display_text(real_value, CMDSTA.display_precision, record);
  else
    flasc(real_value, CMDSTA.display_precision, record);
  const std::string text = record_text(record);
  gru02(static_cast<std::int32_t>(text.size()), text.c_str(), position, kind);
}

// ---- Status line ----

namespace {

// The status-line fields come from the prompt tables: fields 1-7 form the
// first row, 8-12 the second; a field's value is written from the column
// its caption's length + 2 gives.
constexpr std::int32_t FIRST_ROW_FIELDS = 7;

// Fields count from 1, the table from 0. The view spans the whole fixed-width row, padding
// included, so callers trim or resize it.
std::string_view caption_of(std::int32_t field) {
  return std::string_view(status_field_captions[field - 1], sizeof status_field_captions[field - 1]);
}

constexpr std::int32_t LABEL_CHARS = 32;
constexpr std::int32_t RASTER_WEIGHT_CODES = 8;  // codes 0-7 are pen widths

std::string trim_right(std::string_view s) {
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return std::string(s.substr(0, end));
}

std::string cut(std::string s, std::size_t most) {
  if (s.size() > most) s.resize(most);
  return s;
}

// The number is formatted in full and then cut to `most` characters, so a long value loses its
// last characters and is not rounded to fit.
std::string real_text(float value, bool display_form, std::size_t most) {
  std::array<char, 4 + 24> record{};
  if (display_form)
    format_real_display_text(value, CMDSTA.display_precision, record);
  else
    flasc(value, CMDSTA.display_precision, record);
  return cut(record_text(record), most);
}

std::string int_text(std::int32_t value) {
  std::array<char, 4 + 16> record{};
  inasc(value, record);
  return record_text(record);
}

// Whether the screen's background is light (the colour name of colour 0
// then reads as the sixteenth name).
bool light_background() {
  std::int32_t v = 1;
  if (SYSMOD.grid_display != 3 || SYSMOD.grid_state == 4)
    v = 1;
  else
    v = SYSMOD.grid_on == 1 ? 2 : 1;
  // Light means grid_display 3, grid_state other than 4 and grid_on 1 together; every other
  // combination counts as dark.
  return v != 1;
}

// The label with the value written from its value column; the text ends
// with the value.
std::string with_value(std::int32_t field, const std::string& value) {
  std::string text(caption_of(field));
  text.resize(LABEL_CHARS, ' ');
  // The table gives a column counted from 1. An entry of 10 puts the value at index 9, and the
  // clamp keeps the index within 0 to 31.
  const std::size_t at = static_cast<std::size_t>(std::clamp(status_field_lengths[field - 1], 1, LABEL_CHARS) - 1);
  // The value overwrites the blanks or caption characters in place and is cut to the room left, so
  // the label does not grow past its 32 characters.
  text.replace(at, std::min(value.size(), text.size() - at), value.substr(0, text.size() - at));
  // Drops the padding behind the value: a two-character value at index 9 gives a text of 11
  // characters.
  text.resize(std::min(text.size(), at + value.size()));
  return text;
}

std::string weight_field(std::int32_t code) {
  const std::string caption = trim_right(caption_of(5));
  // A caption without a colon gives npos; the minimum turns that into the caption's length, so the
  // index sums below do not overflow.
  const std::size_t colon = std::min(caption.find(':'), caption.size());
  if (code >= 0 && code < RASTER_WEIGHT_CODES) {
    // The pen width two columns after the colon; the rest of the caption
    // ("Raster Units") stays.
    std::string text = caption;
    // Makes sure that index colon + 2 exists before the digit is stored there.
    if (text.size() < colon + 3) text.resize(colon + 3, ' ');
    // Codes count from 0 and the shown widths from 1: code 3 shows '4'.
    text[colon + 2] = static_cast<char>('1' + code);
    return text;
  }
  // From 8 on, two codes share each weight, the even one square and the odd one rounded: 8 and 9
  // use entry 0, and 13 gives entry 2, rounded. A negative code gives a negative entry and shows
  // weight 0.
  const std::int32_t entry = (code - RASTER_WEIGHT_CODES) / 2;  // 0-based entry of the decimal weights
  const float weight = entry >= 0 && entry < static_cast<std::int32_t>(std::size(SYSMOD.decimal_weights))
                           ? SYSMOD.decimal_weights[entry]
                           : 0.0f;
  std::array<char, 4 + 24> record{};
  flasc(CMDSTA.units_scale * weight, CMDSTA.display_precision, record);
  std::string end(status_value_text(code % 2 != 0 ? STATUS_ROUNDED : STATUS_SQUARE));
  // Brought to exactly 8 characters, so the end of the field has the same length for both words.
  end.resize(8, ' ');
  return caption.substr(0, colon + 1) + " " + cut(record_text(record), 8) + " " + end;
}

std::string view_number_text(std::int32_t id) {
  std::int32_t number = 0;
  view_id_to_number(id, number);
  return int_text(number);
}

// The bare value of a field, without its caption. Field 5 is not handled here, since
// status_field_text sends it to weight_field, which builds caption and value together.
std::string field_value(std::int32_t field) {
  switch (field) {
    case 1: return int_text(ADCOM.current_pen + 1);
    case 2: return int_text(ADCOM.current_level);
    case 3: {
      // Option lists count from 1 and colours from 0, so colour 4 takes the fifth name. Colour 0
      // on a light background takes the sixteenth instead of the first.
      const std::int32_t n = SYSMOD.colour == 0 && light_background() ? 16 : SYSMOD.colour + 1;
      const OptionList<STARTUP_MENU_CHARS>& list = colour_name_menu.options;
      return trim_right(option_text(std::string_view(list.text, STARTUP_MENU_CHARS), n));
    }
    case 4: {
      const OptionList<STARTUP_MENU_CHARS>& list = line_font_menu.options;
      return trim_right(option_text(std::string_view(list.text, STARTUP_MENU_CHARS), CMDSTA.line_font + 1));
    }
    case 6: return real_text(CMDSTA.work_depth, true, 10);
    case 7: return view_number_text(VIEWST.current_view);
    case 8: return real_text(VIEWST.screen_scale, false, 8);
    case 9: {
      // A fraction mode above 1 is lowered to 1 while this one value is formatted. The mode is
      // shared, so it must be put back before the text is returned.
      const std::int32_t kept = SYSMOD.fraction_mode;
      if (SYSMOD.fraction_mode > 0) SYSMOD.fraction_mode = 1;
      std::string text = real_text(CMDSTA.char_size * CMDSTA.drafting_scale, true, 12);
      SYSMOD.fraction_mode = kept;
      return text;
    }
    case 10: return int_text(CMDSTA.dim_decimals);
    case 11: return view_number_text(VIEWST.work_view);
    case 12: {
      std::string text(status_value_text(AUTOSV.mode == 1 ? STATUS_ON : AUTOSV.mode == 2 ? STATUS_PROMPT : STATUS_OFF));
      // Six characters whatever the mode, so the field's length does not change with the setting.
      text.resize(6, ' ');
      return text;
    }
    default: return {};
  }
}

}  // namespace

std::string status_field_text(std::int32_t field) {
  // Keeps the field number within the tables, which are indexed with field - 1 further down.
  if (field < 1 || field > STATUS_FIELDS) return {};
  if (field == 5) return weight_field(SYSMOD.weight);
  return with_value(field, field_value(field));
}

void gru20() {
  if (ICNTL.dialog_mode == 1) {
    // The attribute bar shows the modals in dialog mode.
    refresh_attribute_bar();
    return;
  }
  // Tested after dialog mode, so these switches have no say over the attribute bar.
  if (ICNTL.no_display == 1 || CMDSTA.repeat_mode == 0 || SYSMOD.status_line != 1) return;
  // Kept between calls: a screen kind other than 17 and 18 draws its edges in the code the last
  // such call left, or 0 before the first.
  static std::int32_t edge_code = 0;
  if (CMDSTA.screen_kind == 17) edge_code = -4;
  if (CMDSTA.screen_kind == SCREEN_KIND_ROWS) edge_code = -5;
  // Display mode 9 takes the 1.23 line spacing out of the cell height. A cell of 16 gives h 13 and
  // a panel top h1 of 54 there, against h 16 and h1 65 in the other modes.
  const std::int32_t h =
      CMDSTA.display_mode == 9 ? static_cast<std::int32_t>(std::trunc(CMDSTA.cell_height / 1.23f)) : CMDSTA.cell_height;
  const std::int32_t h1 = static_cast<std::int32_t>(std::trunc(3.6f * h + 8));
  const std::int32_t w = SCRWIN.width;

  // Strokes still in the buffer go out before the highlight and drawing colours change below.
  flush_screen_polyline();
  set_highlight_colour(15);
  // The shared word and the device colour are set together, because draw_frame_box goes by the
  // word.
  DSPSCR.screen_colour = ICNTL.display_type >= 4 ? 10 : 7;
  set_drawing_colour(DSPSCR.screen_colour);
  // Left, top, width and height with y counted from the window's top, unlike the frame below,
  // whose y counts upwards. With height 600 and h1 65 the fill starts at row 536 and is 62 high.
  const std::int32_t inside[4] = {4, SCRWIN.height - h1 + 1, w - 8, h1 - 3};
  const std::int32_t first_edge[4] = {3, 2, w - 4, 2};
  if (CMDSTA.screen_kind == 17) fill_rect_second_pen(inside);
  if (CMDSTA.screen_kind == SCREEN_KIND_ROWS) fill_rect_second_pen(first_edge);

  if (ICNTL.frame_style == 1) {
    const std::int32_t box[8] = {3, 2, w - 4, 2, w - 4, h1, 3, h1};
    draw_frame_box(1, box, 2);
  } else {
    draw_screen_segment(edge_code, {3, 2, w - 4, 2});
    draw_screen_segment(edge_code, {w - 4, 2, w - 4, h1});
    draw_screen_segment(edge_code, {w - 4, h1, 3, h1});
    draw_screen_segment(edge_code, {3, h1, 3, 2});
  }

  const bool mode9 = CMDSTA.display_mode == 9;
  // Heights above the window's bottom edge, the first row being the upper one. With h 16 outside
  // mode 9 the rows lie at 39 and 14, each plus text_descent.
  const std::int32_t row_y[2] = {
      text_descent + static_cast<std::int32_t>(std::trunc((mode9 ? 1.76f : 2.1f) * h)) + 6,
      text_descent + static_cast<std::int32_t>(std::trunc((mode9 ? 0.38f : 0.5f) * h)) + 6,
  };
  const std::int32_t kind = ICNTL.display_type > 3 ? -1 : 1;
  for (std::int32_t field = 1; field <= STATUS_FIELDS; ++field) {
    // Table positions are in eighths of a cell, with a margin of two cells added. Multiplying
    // before dividing keeps the fraction: position 100 with cells 10 wide gives 125 + 20 = 145,
    // while dividing first would give 140.
    const std::int32_t x = status_field_x[field - 1] * CMDSTA.cell_width / 8 + 2 * CMDSTA.cell_width;
    const std::string text = status_field_text(field);
    gru02(static_cast<std::int32_t>(text.size()), text.c_str(), {x, row_y[field <= FIRST_ROW_FIELDS ? 0 : 1]}, kind);
  }
}

// ---- Pick prompt ----

std::string_view type_filter_name(const std::int32_t (&mask)[6]) {
  const std::int32_t w0 = mask[0], w1 = mask[1], w2 = mask[2];
  // These two values of word 0 stand for every kind, so the other words are not looked at.
  if (w0 == 0xFFFE || w0 == 0xFFFF) return "Entity";
  const bool others = mask[1] != 0 || mask[2] != 0 || mask[3] != 0 || mask[4] != 0 || mask[5] != 0;
  if (!others) {
    // Exact values are matched before the bit tests below, which would name them more loosely: 10
    // is "Point Or Circle" here, but its bit 2 would make it "Point Or 2-D Curve".
    switch (w0) {
      case 2: return "Point Or Implicit Point";
      case 4: return "Line";
      case 8: return "Arc Or Circle";
      case 10: return "Point Or Circle";
      case 16: return "Conic";
      case 24: return "Arc Or Ellipse";
      case 32: return "Spline";
      case 128: return "2-D Or 3-D Spline";
      case 544: return "2-D Or 3-D Spline";
      case 1024: return "3-D Linear String";
      case 1026: return "Point Or 3-D Linear String";
      case 2048: return "String";
      case 0x3000: return "Array";
      case 0x2000: return "Circular Array";
      case 0x8000: return "Group";
      default: break;
    }
    if (w0 >= 4096) return "Entity";
    // Below 512 the names speak of 2-D curves: 18 (16 + 2) gives "Point Or 2-D Curve" and 12 (8 +
    // 4) "Line Or 2-D Curve".
    if (w0 < 512) {
      if ((w0 & 2) != 0) return "Point Or 2-D Curve";
      if ((w0 & 4) != 0) return "Line Or 2-D Curve";
      return "2-D Curve";
    }
    // For 512 to 4095 the test for both bits has to come first, as either single test would take
    // the case: 518 (512 + 4 + 2) is "Point, Line Or Curve", 516 "Line Or Curve".
    if ((w0 & 4) != 0 && (w0 & 2) != 0) return "Point, Line Or Curve";
    if ((w0 & 4) != 0) return "Line Or Curve";
    return "Curve";
  }
  // From here on some later word is set. Word 0 may then be empty or hold the point bit 2 alone;
  // anything else is a mix without a name of its own.
  if (w0 != 0 && w0 != 2) return "Entity";
  if (w1 != 0) {
    if (mask[2] != 0 || mask[3] != 0 || mask[4] != 0 || mask[5] != 0) return "Entity";
    return w1 == 36 ? "Plane" : "Surface";
  }
  // With words 1 and 2 both empty, the filter lies in words 3 to 5, which have no names here.
  if (w2 == 0) return "Entity";
  if (w2 > 4095) return "Tool Path";
  if (w0 == 2) return "Text Or Point";
  // 128 and 36 must be tested before the ranges, since 128 would otherwise count as "Text". Of
  // what remains, values below 32 are dimensions, 32 is a note, and 33 to 35 reach the last
  // return.
  if (w2 == 128) return "Cross-Hatching";
  if (w2 == 36) return "Note Or Label";
  if (w2 >= 37) return "Text";
  if (w2 < 32) return "Dimension";
  if (w2 == 32) return "Note";
  return "Text";
}

void build_type_names_text(const std::int32_t (&mask)[6], PickPromptText& text) {
  std::string s = ICNTL.selection_mode != 0 ? "Unselect" : "Select";
  s += ' ';
  s += type_filter_name(mask);
  // Blanks first, so nothing of an earlier, longer prompt stays behind the new one. The text has
  // no end mark and is read by its count: "Select Line" gives 11.
  std::fill(std::begin(text.text), std::end(text.text), ' ');
  const std::size_t n = std::min(s.size(), sizeof text.text);
  std::memcpy(text.text, s.data(), n);
  text.count = static_cast<std::int32_t>(n);
}
