// The eight drawing modes of the engine's window: each a complete set of
// drawing state (pen, brush, clip, background, raster operation, text
// colour). A primitive names the mode it needs; the mode's state is put in
// place only when another mode is current, so a setter takes effect at once
// when its mode is current and otherwise at the mode's next selection.
// No Qt here.
#pragma once

#include <cstdint>
#include <optional>

enum class RasterOp {
  Copy,
  Xor,  // source exclusive-or destination
  AndNot,  // destination and not source
  Or,  // source or destination
  Invert,  // not destination (the source is not used)
};

// A colour of the drawing state: a palette index, resolved when drawn, or a
// fixed red-green-blue value (the system's white and black objects).
struct DeviceColour {
  bool is_rgb = false;
  std::uint32_t value = 0;
  static DeviceColour index(std::int32_t i) { return {false, static_cast<std::uint32_t>(i)}; }
  static DeviceColour rgb(std::uint32_t rgb) { return {true, rgb & 0xFFFFFF}; }
  bool operator==(const DeviceColour&) const = default;
};

enum PenStyle : std::int32_t { PEN_SOLID = 0, PEN_DASH = 1, PEN_DOT = 2 };

struct DevicePen {
  std::int32_t style = PEN_SOLID;
  std::int32_t width = 0;  // 0 and 1: the thinnest pen
  DeviceColour colour;
  bool operator==(const DevicePen&) const = default;
};

struct ClipRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ClipRect&) const = default;
};

// The drawing state of one drawing context.
struct ContextState {
  DevicePen pen;
  DeviceColour brush;
  std::optional<ClipRect> clip;  // none: the whole bitmap
  DeviceColour background;
  bool opaque = false;  // text and dashed lines fill their gaps with the background
  RasterOp rop = RasterOp::Copy;
  DeviceColour text_colour;
};

// The objects each mode selects, as the setters leave them.
struct ModeObjects {
  DevicePen geometry_pen;
  DeviceColour geometry_brush;
  DevicePen second_pen;
  DeviceColour second_brush;
  DevicePen highlight_pen;
  DeviceColour highlight_brush;
  std::int32_t highlight_index = -1;
  DevicePen fill_pen;
  DeviceColour fill_brush;
  DevicePen crosshair_pen;
  DeviceColour text_brush;
  DeviceColour text_colour;
  bool xor_on = false;
  std::int32_t xor_kept_colour = 0;
  std::int32_t fill_pattern_word = 0;
  DeviceColour kept_brush;  // the geometry brush while a pattern fill style is set
};

// The window's and the off-screen bitmap's drawing state.
extern ContextState window_context;
extern ContextState memory_context;
extern ModeObjects mode_objects;
// The current mode 1-8 of the window context.
extern std::int32_t drawing_mode;
// The viewport rectangle (window coordinates) and whether its clip region
// exists.
extern ClipRect viewport_rect;
extern bool viewport_region_exists;

enum DrawingMode : std::int32_t {
  MODE_GEOMETRY = 1,
  MODE_SECOND_PEN = 2,
  MODE_HIGHLIGHT = 3,
  MODE_FILL = 4,
  MODE_CROSSHAIR = 5,
  MODE_PROMPT_TEXT = 6,
  MODE_TEXT = 7,
  MODE_TEXT_ON_24 = 8,
};

// Makes a mode current when another one is (what every primitive does first).
void ensure_drawing_mode(std::int32_t mode);

void select_geometry_mode();
void select_second_pen_mode();
void select_highlight_mode();
void select_fill_mode();
void select_crosshair_mode();
void select_prompt_text_mode();
void select_text_mode();
void select_text_mode_b();

void set_viewport_clip(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
void delete_viewport_clip();

// The palette index that an engine colour draws in.
std::int32_t drawing_colour_index(std::int32_t colour);

void set_drawing_colour(std::int32_t colour);
void set_line_style(std::int32_t style);
void set_line_width(std::int32_t n);
void set_second_pen_width(std::int32_t n);
void set_line_width_exact(std::int32_t n);
void set_copy_or_xor(std::int32_t flag);
void set_highlight_colour(std::int32_t index);
void set_fill_style(std::int32_t style);
void set_text_colour(std::int32_t n);
void set_text_colour_index(std::int32_t n);

// Puts every mode's objects back to their defaults and selects mode 1.
void rebuild_mode_pens();

// Pens and brushes are plain values here, made again from their description
// whenever they are drawn, so there is nothing to empty; the engine's calls
// stay valid.
inline void flush_pen_cache() {}
inline void flush_brush_cache() {}
inline void flush_gdi_caches() {}
