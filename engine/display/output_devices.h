// Where the stroke pipeline sends device output: the file-device stroke
// dispatch, the attribute codes of the plot routine and the device writers,
// the display-list file and the device hook.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Output device codes (SYSMOD.device while CMDSTA.output_target is 2).
enum OutputDevice : std::int32_t {
  DEVICE_PLOT = 0,  // the plot routine: pen plotters, HP-GL/2 in PCL5, plot files
  DEVICE_DISPLAY_LIST = 1,  // 1 and 2: the display-list file
  DEVICE_DISPLAY_LIST_2 = 2,
  DEVICE_POSTSCRIPT = 4,
  DEVICE_INTERLEAF = 5,
  DEVICE_GERBER = 6,
  DEVICE_MIF = 7,
  DEVICE_BULK_DATA = 8,
  DEVICE_CGM = 9,
  DEVICE_PLOT_CONTROL = 10,  // makes a call of the plot routine a control call
  DEVICE_PDF = 11,
  DEVICE_HOOK_FIRST = 21,  // 21 and above: the device hook
  DEVICE_SHADE_COLLECT = 22,  // the surface display hands grids to the shaded renderer
};

// Pen codes of device strokes.
enum PenCode : std::int32_t {
  PEN_DRAW = 2,
  PEN_MOVE = 3,
  PEN_RESET = -3,  // draw_to_output_device forgets the last point
};

// draw_to_output_device: a device stroke point (x, y) with a pen code, for
// the device that SYSMOD.device names (codes 0 and 3-20): repeated points
// dropped, clipped to the plot window, scaled to device units, wide lines
// drawn as several passes on the plotter and Gerber, duplicate plotter lines
// left out. Reads CONREAL (plot scale, offsets, outline), ENTHDR, SYSMOD
// (device, colour, weight, decimal weights), CMDSTA.units_scale, ICNTL.
// remove_duplicate_lines and the set-up words below; writes
// CMDSTA.window_clip_state, ADCOM.current_pen (-1 after a wide line), unit 43.
void draw_to_output_device(float x, float y, std::int32_t pen_code);

// Set-up words of device output, written by the output commands and the
// stroke routines.
extern float output_pen_widths[25];  // pen widths of the output options (inches); [0] the plotter pen
extern float gerber_fill_aperture;  // Gerber aperture size that fills wide lines
extern std::int32_t wide_line_ends;  // odd weights: 0 both ends round, 1 end flat, 2 start flat, 3 both flat
extern std::int32_t force_repeat_points;  // 1: repeated points are sent too (arcs, conics, dimensions, text)

// The wide-line passes of a segment (a, b) in device units: the pen points
// in order, the first a move, the others draws. `width` is the line's width,
// `pen` the pen (or aperture) width; `round` extends the passes to round
// ends, `ends` is wide_line_ends. Touches no shared words.
struct DevicePoint {
  float x = 0.0f;
  float y = 0.0f;
};
std::vector<DevicePoint> wide_line_passes(DevicePoint a, DevicePoint b, float width, float pen, bool round,
                                          std::int32_t ends);

// The device writers, each called with (x, y, code) by reference. The Gerber
// writer takes code 90 with a size in x and writes back the aperture size it
// chose.
void plot(float& x, float& y, std::int32_t& code);
void write_postscript_stroke(float& x, float& y, std::int32_t& code);
void write_interleaf_stroke(float& x, float& y, std::int32_t& code);
void write_gerber_stroke(float& x, float& y, std::int32_t& code);
void write_mif_element(float& x, float& y, std::int32_t& code);
void write_blk_draw_record(float& x, float& y, std::int32_t& code);
void write_cgm_element(float& x, float& y, std::int32_t& code);
void write_pdf_stroke(float& x, float& y, std::int32_t& code);

// The device text writers, with the arguments of draw_text_string: origin
// (x, y, z of the view drawn), height, count, text, start (1-based), angle
// (radians; whole degrees for MIF and Interleaf), font number, justification.
void write_ps_text(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                   float& angle, std::int32_t& font, std::int32_t& justification);
// The glyph tables of a built-in font as the text routines keep them: per
// point x, y and pen code (stroke fonts) or pen flag (outline fonts); index
// pairs (count, 1-based first point) from code 32; outline advance widths.
struct PsGlyphTables {
  std::span<const std::int16_t> x;
  std::span<const std::int16_t> y;
  std::span<const std::int16_t> pen;
  std::span<const std::int32_t> index;
  std::span<const std::int32_t> widths;  // outline fonts only
  float baseline = 0.0f;  // outline fonts: the font's baseline in grid units
};
// write_ps_stroke_font: a text in built-in stroke font index 0-6 as a
// PostScript font of the document; write_ps_metric_font: a text in an
// outline font (index 7 outlined, 8 filled) as font number 5 (Helvetica
// Bold) or 6 (Regular). Position in view coordinates, first 1-based, angle
// in radians, justification 0 left, 1 centre, 2 right.
void write_ps_stroke_font(const float* position, float height, std::int32_t count, const char* text, std::int32_t first,
                          float angle, std::int32_t font_index, std::int32_t justification,
                          const PsGlyphTables& glyphs);
void write_ps_metric_font(const float* position, float height, std::int32_t count, const char* text, std::int32_t first,
                          float angle, std::int32_t font_index, std::int32_t justification, const PsGlyphTables& glyphs,
                          std::int32_t font_number);
void write_interleaf_text(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                          float& angle, std::int32_t& font, std::int32_t& justification);
void write_mif_text_line(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                         float& angle, std::int32_t& font, std::int32_t& justification);
void write_blk_text_record(float* origin, float& height, std::int32_t& count, const char* text, std::int32_t& start,
                           float& angle, std::int32_t& font, std::int32_t& justification);
// stroke_truetype_text: one line of a system face as glyph outlines on the
// plot device: the characters, their count, the line's start pixel, the
// pixel-to-view mapping (scale x, offset x, scale y, offset y) and the
// baseline direction (cos, sin).
void stroke_truetype_text(const char* chars, std::int32_t count, const std::int32_t (&pixel)[2],
                          const float (&pixel_to_view)[4], const float (&direction)[2]);

// An attribute code for the writer of `device` (0 plot, 4 PostScript,
// 5 Interleaf, 6 Gerber, 7 MIF, 9 CGM, 11 PDF), as its third argument with
// (x, y) as the first two.
void send_device_code(std::int32_t device, float x, float y, std::int32_t code);
// The plot routine's colour code 100: the 4-character colour name and the
// colour number.
void send_plot_colour(const char (&name)[4], float colour);

// draw_view_box_on_device: the border of view-table entry `view_index` on
// the current output device (multi-view layouts).
void draw_view_box_on_device(std::int32_t view_index);

// skip_display_hook: the device hook of device codes 21 and above.
void skip_display_hook(const float (&point)[3], std::int32_t pen_code, std::int32_t attribute);

// ---- Test seam ----

// Sees every device call above, with its arguments, before it is carried
// out, so that device output is tested without the writers.
class OutputDeviceObserver {
 public:
  virtual ~OutputDeviceObserver() = default;
  virtual void on_stroke(float /*x*/, float /*y*/, std::int32_t /*pen_code*/) {}
  virtual void on_code(std::int32_t /*device*/, float /*x*/, float /*y*/, std::int32_t /*code*/) {}
  virtual void on_plot_colour(const char (&/*name*/)[4], float /*colour*/) {}
  virtual void on_hook(const float (&/*point*/)[3], std::int32_t /*pen_code*/, std::int32_t /*attribute*/) {}
  // Each call of a device writer, before the writer; may change what the
  // writer writes back (the Gerber aperture size).
  virtual void on_write(std::int32_t /*device*/, float& /*x*/, float& /*y*/, std::int32_t /*code*/) {}
  // Each text handed to a device text writer (device 4, 5, 7 or 8), with the
  // origin, angle and font as the writer gets them.
  virtual void on_text(std::int32_t /*device*/, const float* /*origin*/, float /*angle*/, std::int32_t /*font*/) {}
};

// Installs `observer` (nullptr none); returns the one it replaces.
OutputDeviceObserver* set_output_device_observer(OutputDeviceObserver* observer);
// The observer installed (nullptr none).
OutputDeviceObserver* output_device_observer();
