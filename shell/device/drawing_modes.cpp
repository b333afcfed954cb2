// The eight drawing modes and the state each puts in place before a primitive draws.
#include "engine/window/drawing_modes.h"

#include "engine/store/saved_state.h"
#include "engine/window/device_palette.h"
#include "engine/window/main_window.h"

ContextState window_context;
ContextState memory_context;
ModeObjects mode_objects;
std::int32_t drawing_mode = MODE_GEOMETRY;
ClipRect viewport_rect;
bool viewport_region_exists = false;

namespace {

constexpr std::uint32_t SYSTEM_WHITE = 0xFFFFFF;
constexpr std::int32_t XOR_PEN_INDEX = 8;
constexpr std::int32_t GRID_BACKGROUND_INDEX = 24;

DeviceColour engine_index(std::int32_t n) { return DeviceColour::index(palette_base + n); }

DevicePen thin_pen(DeviceColour colour) { return DevicePen{PEN_SOLID, 0, colour}; }

ClipRect whole_window() { return {0, 0, window_width, window_height}; }

std::optional<ClipRect> viewport_clip() {
  if (!viewport_region_exists) return std::nullopt;
  return viewport_rect;
}

// What the geometry, second-pen, highlight and fill modes put in place: their
// pen, brush and clip over the black background, whether gaps are filled,
// and the raster op.
void put_drawing_state(ContextState& c, const DevicePen& pen, DeviceColour brush, std::optional<ClipRect> clip,
                       bool opaque, RasterOp rop) {
  c.pen = pen;
  c.brush = brush;
  c.clip = clip;
  c.background = engine_index(0);
  c.opaque = opaque;
  c.rop = rop;
}

void select_mode(std::int32_t mode) {
  const ModeObjects& m = mode_objects;
  ContextState& c = window_context;
  drawing_mode = mode;
  switch (mode) {
    case MODE_GEOMETRY:
      put_drawing_state(c, m.geometry_pen, m.geometry_brush, viewport_clip(), false,
                        m.xor_on ? RasterOp::Xor : RasterOp::Copy);
      break;
    case MODE_SECOND_PEN:
      put_drawing_state(c, m.second_pen, m.second_brush, whole_window(), false, RasterOp::Copy);
      break;
    case MODE_HIGHLIGHT:
      put_drawing_state(c, m.highlight_pen, m.highlight_brush, whole_window(), true, RasterOp::Xor);
      break;
    case MODE_FILL: put_drawing_state(c, m.fill_pen, m.fill_brush, whole_window(), true, RasterOp::Copy); break;
    case MODE_CROSSHAIR:
      c.pen = m.crosshair_pen;
      c.brush = DeviceColour::rgb(SYSTEM_WHITE);
      c.clip = viewport_clip();
      c.rop = RasterOp::Xor;
      break;
    case MODE_PROMPT_TEXT:
      c.pen = thin_pen(DeviceColour::rgb(SYSTEM_WHITE));
      c.brush = DeviceColour::rgb(SYSTEM_WHITE);
      c.clip = ClipRect{0, 0, window_width - 7, window_height};
      c.background = engine_index(10);
      c.opaque = true;
      c.rop = RasterOp::Copy;
      c.text_colour = engine_index(11);
      break;
    case MODE_TEXT:
    case MODE_TEXT_ON_24:
      c.pen = thin_pen(DeviceColour::rgb(SYSTEM_WHITE));
      c.brush = m.text_brush;
      c.clip = whole_window();
      c.background = engine_index(mode == MODE_TEXT ? 0 : 24);
      // Labels of an exclusive-or drawing go the same way, without a cell
      // behind them, so that drawing them again takes them away.
      c.opaque = !m.xor_on;
      c.rop = m.xor_on ? RasterOp::Xor : RasterOp::Copy;
      c.text_colour = m.text_colour;
      break;
    default: break;
  }
}

}  // namespace

void ensure_drawing_mode(std::int32_t mode) {
  if (drawing_mode != mode) select_mode(mode);
}

void select_geometry_mode() { select_mode(MODE_GEOMETRY); }
void select_second_pen_mode() { select_mode(MODE_SECOND_PEN); }
void select_highlight_mode() { select_mode(MODE_HIGHLIGHT); }
void select_fill_mode() { select_mode(MODE_FILL); }
void select_crosshair_mode() { select_mode(MODE_CROSSHAIR); }
void select_prompt_text_mode() { select_mode(MODE_PROMPT_TEXT); }
void select_text_mode() { select_mode(MODE_TEXT); }
void select_text_mode_b() { select_mode(MODE_TEXT_ON_24); }

void set_viewport_clip(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  viewport_rect = ClipRect{x, y, width, height};
  viewport_region_exists = true;
  if (drawing_mode == MODE_GEOMETRY || drawing_mode == MODE_CROSSHAIR)
    window_context.clip = viewport_rect;
  else if (drawing_mode == MODE_PROMPT_TEXT)
    window_context.clip = ClipRect{0, 0, window_width - 7, window_height};
}

void delete_viewport_clip() {
  viewport_region_exists = false;
  if (drawing_mode == MODE_GEOMETRY || drawing_mode == MODE_CROSSHAIR) window_context.clip.reset();
}

std::int32_t drawing_colour_index(std::int32_t colour) {
  static constexpr std::int32_t low_offsets[7] = {1, 7, 4, 3, 2, 6, 5};
  if (colour >= 0 && colour <= 6) return palette_base + low_offsets[colour];
  if (colour == 7) {
    // On the grey grid background "erase" draws in that background.
    if (SYSMOD.grid_on == 1 && SYSMOD.grid_display == 3 && SYSMOD.grid_state != 4) return GRID_BACKGROUND_INDEX;
    return palette_base;
  }
  return palette_base + colour;
}

void set_drawing_colour(std::int32_t colour) {
  ModeObjects& m = mode_objects;
  DeviceColour c = DeviceColour::index(drawing_colour_index(colour));
  if (m.xor_on)
    m.xor_kept_colour = static_cast<std::int32_t>(c.value);
  else
    m.geometry_pen.colour = c;
  m.geometry_brush = c;
  m.second_pen.colour = c;
  m.second_brush = c;
  if (drawing_mode == MODE_GEOMETRY) {
    window_context.pen = m.geometry_pen;
    window_context.brush = m.geometry_brush;
  } else if (drawing_mode == MODE_SECOND_PEN) {
    window_context.pen = m.second_pen;
    window_context.brush = m.second_brush;
  }
}

void set_line_style(std::int32_t style) {
  if (style != PEN_SOLID && style != PEN_DASH && style != PEN_DOT) return;
  mode_objects.geometry_pen.style = style;
  mode_objects.second_pen.style = style;
  if (drawing_mode == MODE_GEOMETRY) window_context.pen = mode_objects.geometry_pen;
  if (drawing_mode == MODE_SECOND_PEN) window_context.pen = mode_objects.second_pen;
}

void set_line_width(std::int32_t n) {
  mode_objects.geometry_pen.width = n > 0 ? n + 1 : 0;
  if (drawing_mode == MODE_GEOMETRY) window_context.pen = mode_objects.geometry_pen;
}

void set_second_pen_width(std::int32_t n) {
  mode_objects.second_pen.width = n > 0 ? n + 1 : 0;
  if (drawing_mode == MODE_SECOND_PEN) window_context.pen = mode_objects.second_pen;
}

void set_line_width_exact(std::int32_t n) {
  mode_objects.geometry_pen.width = n > 0 ? n : 0;
  if (drawing_mode == MODE_GEOMETRY) window_context.pen = mode_objects.geometry_pen;
}

void set_copy_or_xor(std::int32_t flag) {
  ModeObjects& m = mode_objects;
  if (flag != 0) {
    // Only an exclusive-or pen has a kept colour to go back to.
    if (m.xor_on) m.geometry_pen.colour = DeviceColour::index(m.xor_kept_colour);
    m.xor_on = false;
    m.xor_kept_colour = 0;
  } else if (!m.xor_on) {
    m.xor_on = true;
    m.xor_kept_colour = static_cast<std::int32_t>(m.geometry_pen.colour.value);
    m.geometry_pen.colour = DeviceColour::index(XOR_PEN_INDEX);
  }
  select_mode(MODE_GEOMETRY);
}

void set_highlight_colour(std::int32_t index) {
  ModeObjects& m = mode_objects;
  if (colour_mode == 1 || index == m.highlight_index) return;
  m.highlight_pen = thin_pen(DeviceColour::index(index));
  m.highlight_brush = DeviceColour::index(index);
  m.highlight_index = index;
  if (drawing_mode == MODE_HIGHLIGHT) {
    window_context.pen = m.highlight_pen;
    window_context.brush = m.highlight_brush;
  }
}

void set_fill_style(std::int32_t style) {
  ModeObjects& m = mode_objects;
  if (colour_mode == 1) return;
  if (style == 8) {
    // A second style 8 keeps the colour remembered by the first.
    if (m.fill_pattern_word == 0) m.kept_brush = m.geometry_brush;
    m.geometry_brush = DeviceColour::index(XOR_PEN_INDEX);
    m.fill_pattern_word = (!m.kept_brush.is_rgb && (m.kept_brush.value & 8) != 0) ? 9 : 1;
  } else if (style == 15) {
    if (m.fill_pattern_word != 0) m.geometry_brush = m.kept_brush;
    m.fill_pattern_word = 0;
  } else {
    return;
  }
  if (drawing_mode == MODE_GEOMETRY) window_context.brush = m.geometry_brush;
}

void set_text_colour(std::int32_t n) {
  if (colour_mode == 1) return;
  mode_objects.text_brush = engine_index(n);
  mode_objects.text_colour = engine_index(n);
  if (drawing_mode == MODE_TEXT || drawing_mode == MODE_TEXT_ON_24) {
    window_context.brush = mode_objects.text_brush;
    window_context.text_colour = mode_objects.text_colour;
  }
}

void set_text_colour_index(std::int32_t n) { window_context.text_colour = engine_index(n); }

void rebuild_mode_pens() {
  ModeObjects& m = mode_objects;
  m = ModeObjects{};
  m.geometry_pen = thin_pen(engine_index(1));
  m.geometry_brush = engine_index(1);
  m.second_pen = thin_pen(engine_index(1));
  m.second_brush = engine_index(1);
  m.highlight_pen = thin_pen(engine_index(1));
  m.highlight_brush = engine_index(1);
  m.fill_pen = thin_pen(engine_index(0));
  m.fill_brush = engine_index(0);
  m.crosshair_pen = thin_pen(DeviceColour::index(XOR_PEN_INDEX));
  m.text_brush = engine_index(8);
  m.text_colour = engine_index(8);

  memory_context = ContextState{};
  memory_context.pen = thin_pen(DeviceColour::rgb(SYSTEM_WHITE));
  memory_context.text_colour = engine_index(8);
  memory_context.background = engine_index(0);

  select_mode(MODE_GEOMETRY);
}
