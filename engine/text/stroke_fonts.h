// Stroke fonts: the stroke-font file (".fnt") and its loading into the stroke
// arrays, the built-in Helvetica Bold and Regular data, and the drawing of a
// text from any such array set.
//
// Point code = x + 512 y + 262144 p: x bits 0-8, y bits 9-17 (upward, the
// baseline at y = d), p bit 18 (the point starts a contour).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::int32_t STROKE_POINTS = 8500;  // point slots of a loaded file
constexpr std::int32_t STROKE_INDEX_VALUES = 1680;  // (count, first point) for codes 32-871
constexpr std::int32_t STROKE_WIDTHS = 840;  // advance widths for codes 32-871
constexpr std::int32_t STROKE_END_MARK = -999;  // ends the points and the index of a file
constexpr std::int32_t STYLE_FILLED = 8;  // style code of filled characters

// The arrays of the loaded stroke-font file (one set for the program run).
struct StrokeArrays {
  std::int32_t point_codes[STROKE_POINTS];  // as read; 0 in the slot after the last one
  std::int16_t stroke_x[STROKE_POINTS];  // x of each point, grid units
  std::int16_t stroke_y[STROKE_POINTS];  // y of each point, grid units
  std::int16_t pen_flag[STROKE_POINTS];  // 1 when the point starts a contour
  std::int32_t char_index[STROKE_INDEX_VALUES];  // pairs (count, 1-based first point) from code 32
  std::int32_t widths[STROKE_WIDTHS];  // advance widths from code 32, grid units
  float metrics[3];  // width reference height (50.0), height h above the baseline, descent d
  std::int32_t filled_flag;  // the header's filled flag (1 filled)
  std::int32_t point_count;  // points read before the end mark
};
extern StrokeArrays stroke_arrays;

// Why the last load of a stroke-font file failed (empty after a good load).
extern std::string stroke_font_load_message;

// Reads a stroke-font file's text into `arrays`, whole or not at all: false
// with the reason in `message` (arrays untouched) for a file that ends inside
// its points or index, holds a record that is no number, more points than the
// arrays hold, a character whose points lie outside the points read, or a
// height not above its baseline. `progress` (when set) hears each tenth of the
// records read as 10, 20, ... Touches no shared words.
[[nodiscard]] bool read_stroke_font(std::string_view content, StrokeArrays& arrays, std::string& message,
                                    const std::function<void(std::int32_t)>& progress = {});
// Writes `arrays` as a stroke-font file (header, points, index, widths; the
// space width back in fiftieths of the height). Touches no shared words.
std::string write_stroke_font(const StrokeArrays& arrays);

// A set of stroke arrays as the drawer reads them.
struct StrokeFontView {
  std::span<const std::int16_t> x;  // per point
  std::span<const std::int16_t> y;
  std::span<const std::int16_t> pen;
  std::span<const std::int32_t> index;  // pairs (count, first point) from code 32
  std::span<const std::int32_t> widths;  // from code 32
  float height = 0;  // h
  float descent = 0;  // d
  std::int32_t last_code = 871;  // codes above it draw nothing
  bool korean = false;  // a "han1" font: the text is composed into syllables
};
StrokeFontView view_of(const StrokeArrays& arrays);

// stroke_file_font. Mode -1: loads the file named in font_file_name + ".fnt"
// (status 0 loaded, or no such file and an empty font; 1 it could not be
// opened or was refused); a name holding "hangul" makes table font 1 Korean.
// Any other mode is the font index (11 or 12): draws the text with the loaded
// arrays, style code = index - 4, justified as the other drawers are.
// Reads font_table_built (a user load shows its progress), TXTMOD.font_kind,
// CMDSTA.font_index. Writes stroke_arrays, TXTMOD.font_kind[0].
void stroke_file_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                      float angle, std::int32_t mode, std::int32_t& status, std::int32_t justification = 0);

// The built-in Helvetica fonts: font index 7 Bold, 8 Bold filled, 9 Regular,
// 10 Regular filled. Justification 0 left, 1 centre, any other right.
void draw_helvetica_bold_text(const float* origin, float height, std::int32_t count, const char* text,
                              std::int32_t start, float angle, std::int32_t font, std::int32_t justification);
void draw_helvetica_regular_text(const float* origin, float height, std::int32_t count, const char* text,
                                 std::int32_t start, float angle, std::int32_t font, std::int32_t justification);
// The unpacked arrays of the built-in Helvetica Bold (bold true) or Regular.
StrokeFontView helvetica_font(bool bold);

// draw_stroke_font_text: draws `count` characters of `text` from `start`
// (1-based) at `origin`, `height` high, turned by `angle` radians, in `font`;
// style 8 filled, else outline. Reads CMDSTA.char_ratios, CMDSTA.work_depth,
// CMDSTA.output_target, CMDSTA.units_scale, SYSMOD.device, SYSMOD.greek_text,
// ICNTL.plot_area_fills, the stroked-fill pen width, VIEWST.plot_scale,
// DSPSTA.extents_pass, VIEWST.entity_to_pixel, VIEWST.window_height.
// Writes DSPSTA.pen_down, ENTHDR.weight (0 for filled text).
void draw_stroke_font_text(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                           float angle, std::int32_t style, std::int32_t justification, const StrokeFontView& font);

// The contour fill mask of code c: bit k - 1 set when the filled shape
// closes after contour k. Touches no shared words.
std::uint16_t contour_fill_mask(std::int32_t c);
// The Korean variant table: row 1-9, code 32-126 (0 elsewhere).
std::int32_t hangul_variant(std::int32_t row, std::int32_t c);
// A pixel of a filled character's contour (engine pixels, y up) as the
// window's fill takes it: rounded, y from the top (height - y - 2), held to
// +-32000. Touches no shared words.
std::array<std::int32_t, 2> window_fill_point(const float (&pixel)[2], std::int32_t window_height);
// The 45-degree hatch of a filled character whose closed contours (model x,
// y) are given: lines x - y = constant `spacing` apart across the box widened
// by `margin`, each cut with every edge (at most 50 crossings a line, an odd
// last one dropped), ordered forward and backward on alternate lines; the
// spans (x0, y0, x1, y1) between the first and second crossing, the third
// and fourth, ..., at most 62 x 1,024 of them. Touches no shared words.
std::vector<std::array<float, 4>> hatch_spans(const std::vector<std::vector<std::array<float, 2>>>& contours,
                                              float spacing, float margin);
// The width of one text line in character heights (before the height is
// applied), as justification uses it. Touches no shared words.
float stroke_line_width(const StrokeFontView& font, std::string_view line, float delta, float aspect);
