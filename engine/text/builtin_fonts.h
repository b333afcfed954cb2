// The four fixed-pitch stroke fonts compiled into the program: Standard
// (font numbers 0 and 1), Lefont (2, 3), Tefont (4, 5), Triplex Roman (6).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Each draws `count` characters of `text` from `start` (1-based) at `origin`
// (x, y, z of the view being drawn), `height` high, turned by `angle`
// radians; `font` is the font number (odd numbers 1, 3, 5 are the slanted
// variants); justification 0 left, 1 centre, any other right. The text ratios
// come from CMDSTA.char_ratios (spacing, aspect, line spacing).
// The font's codes are unpacked on the first call.
void text_standard_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification);
void text_lefont(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                 float angle, std::int32_t font, std::int32_t justification);
void text_tefont(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                 float angle, std::int32_t font, std::int32_t justification);
void text_triplex_font(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                       float angle, std::int32_t font, std::int32_t justification);

// Whether a text in a built-in font goes to the PostScript page as text in
// a PostScript font rather than as strokes: PostScript output, and the text
// belongs to the view being drawn. Reads SYSMOD.device, CMDSTA.output_target,
// CMDSTA.pass_view, VIEWST.view_table, ENTHDR.view.
bool text_as_postscript_font();

// A font's codes unpacked: grid x, grid y and the raw code of every stroke
// code, and the index pairs (count, 1-based first code) for codes 32 to 130.
struct UnpackedGlyphs {
  std::span<const std::int16_t> x;
  std::span<const std::int16_t> y;
  std::span<const std::int16_t> raw;
  std::span<const std::int32_t> index;
};
// The strokes of one glyph in a font's index of pairs (count, 1-based first)
// from code 32, over arrays of `points` entries: the 0-based first and the
// count, or count 0 when the index has no pair at `code` or its pair runs
// outside the arrays, whatever the index says. Touches no shared words.
struct GlyphRun {
  std::size_t first = 0;
  std::int32_t count = 0;
};
GlyphRun glyph_run(std::span<const std::int32_t> index, std::int32_t code, std::size_t points);

UnpackedGlyphs standard_glyphs();
UnpackedGlyphs lefont_glyphs();
UnpackedGlyphs tefont_glyphs();
UnpackedGlyphs triplex_glyphs();

// The drawers: the eight arguments above and the font's unpacked glyphs.
// Strokes go to the output pipeline (draw_to_point_listed), or straight to
// window pixels while ICNTL.text_inside_window is above 0; greeked text
// (SYSMOD.greek_text) is one dashed line per text line. Reads CMDSTA.char_ratios,
// CMDSTA.work_depth, CMDSTA.output_target, CMDSTA.projection_view, SYSMOD.greek_text,
// VIEWST.screen_scale, VIEWST.entity_to_pixel, VIEWST.current_view,
// VIEWST.model_view, VIEWST.window_width, VIEWST.window_height, ENTHDR.
// Writes DSPSTA.pen_down, DSPSTA.screen_direct, SYSMOD.screen_direct,
// ICNTL.text_inside_window (-1 for weighted text), DSPSCR.screen_width,
// DSPSCR.line_style_set, the text box of a rotated note or label.
void draw_standard_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                          float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs);
void draw_lefont_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs);
void draw_tefont_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                        float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs);
void draw_triplex_glyphs(const float* origin, float height, std::int32_t count, const char* text, std::int32_t start,
                         float angle, std::int32_t font, std::int32_t justification, const UnpackedGlyphs& glyphs);
