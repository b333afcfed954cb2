// The shaded-image renderer's private model: shade objects, the colour
// ramps, the settings, the screen mapping and the 8-bit image with its
// depth buffer; and the routines its three source files share. No Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/window/shade_renderer.h"

// One surface's grid: `per_row` points a row, `rows` rows, row-major.
struct ShadeObject {
  std::array<std::uint8_t, 3> colour{};  // red, green, blue
  std::int32_t per_row = 0, rows = 0;
  std::vector<float> points, normals;  // 3 floats a point
  std::vector<float> screen;  // 2 floats a point: columns, rows up
  std::int32_t colour_index = 0;  // in the distinct-colour table
};

constexpr std::int32_t SHADE_SLOTS = 211;
constexpr std::int32_t MAX_SHADE_COLOURS = 16;
constexpr std::uint8_t SHADE_BACKGROUND = 32;  // image background index
constexpr float EMPTY_DEPTH = -1000000.0f;

// Settings; the defaults are those of a new shading run.
struct ShadeSettings {
  std::int32_t display_mode = 1;  // 1 wireframe, 2 hidden lines, 3 flat, 4 smooth
  std::int32_t culling = 0;
  std::int32_t projection = 0;  // 0 parallel, 1 perspective
  std::array<float, 3> eye{0.0f, 0.0f, 100.0f};
  std::int32_t show_edges = 0;
  std::uint8_t edge_colour = 0;  // palette index 0 or 255
  std::int32_t watch_repaint = 0;
  std::int32_t reflection = 2;  // 0 none, 1 ambient, 2 diffuse, 3 specular
  float ambient = 0.6f, diffuse = 0.6f, specular = 0.0f;
  std::array<std::uint8_t, 3> specular_colour{};
  float exponent = 0.0f;
  std::int32_t axes = 0;
};

struct ShadeState {
  bool begun = false;  // begin_shading answered 1
  std::int32_t counted = 0;  // objects counted by the counting pass
  std::int32_t collect_pass = 0;
  bool tables = false;  // alloc_shade_objects ran
  std::vector<ShadeObject> objects;
  std::vector<std::array<std::uint8_t, 3>> colours;  // distinct colours
  std::int32_t ramp_size = 0, dark = 0, light = 0;  // S, D, L
  std::vector<std::vector<std::uint8_t>> ramps;
  std::array<std::uint32_t, 256> palette{};  // 0xRRGGBB of each index
  ShadeLightTable lights{};
  ShadeSettings settings;
  std::array<float, 3> maximum{}, minimum{}, centre{};
  float extent = 1.0f, scale = 1.0f, half_width = 0.0f, half_height = 0.0f;
  std::array<std::array<float, 3>, 3> triad{};
  std::int32_t viewport_x = 0, viewport_y = 0, viewport_width = 0, viewport_height = 0;
  std::int32_t width = 0, height = 0;  // W, H
  std::vector<std::uint8_t> image;  // W x H palette indexes, row 0 at the bottom
  std::vector<float> depth;  // W x H, larger is nearer
  std::string archive_path;  // the archive file opened for writing or reading
  bool archive_for_write = false;
  std::string archive_error;
};

ShadeState& shade_state();

// The viewport the image is sized for: the graphics device's, or 640 x 480
// without a window.
struct ShadeViewport {
  std::int32_t x, y, width, height;
};
ShadeViewport shade_viewport();
// Tests fix the viewport; width 0 returns to the device's.
void set_shade_viewport_override(ShadeViewport viewport);

// Ramp size S, dark part D and light part L for n distinct colours.
struct RampSizes {
  std::int32_t size, dark, light;
};
RampSizes ramp_sizes(std::int32_t colours);
// Palette index of shade slot s (0..210).
std::int32_t shade_slot_index(std::int32_t slot);

// The screen mapping of the model bounds (extent, scale, half sizes) and
// the screen points of every object.
void map_shade_screen();
void project_shade_points();
void rotate_shade_model(float angle, std::int32_t axis);
void pan_shade_model(float fraction, std::int32_t axis);
void zoom_shade_model(float factor);
// Fills the shade slots' palette entries and the ramps.
void build_shade_ramps();
// Sizes W and H from the viewport and allocates the image and depth buffer.
bool allocate_shade_image();
// The mode's rendering (1..4); the result as render_shaded_view.
std::int32_t render_mode(std::int32_t mode);

// One triangle's pixels: columns, rows, depths, intensities (smooth) or one
// palette index (flat, hidden); kind 2 hidden, 3 flat, 4 smooth.
struct ShadeTriangle {
  std::array<std::int32_t, 3> x{}, y{};
  std::array<float, 3> z{}, intensity{};
  std::uint8_t colour = 0;
  bool degenerate = false;
};
void fill_shade_triangle(std::int32_t kind, const ShadeTriangle& t, std::span<const std::uint8_t> ramp);
// The columns of side (xa, ya)-(xb, yb) on row e; false when none.
bool edge_span_on_row(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb, std::int32_t e,
                      std::int32_t& first, std::int32_t& last);
// Pixel column or row of a screen coordinate, rounded, held inside the
// range an int can carry.
std::int32_t shade_pixel(float v);

// Lighting: vertex intensities of an object (0 .. S - 1) and triangle
// shades (two a cell, row order).
std::vector<float> light_vertices(const ShadeObject& object);
std::vector<std::uint8_t> light_triangles(const ShadeObject& object);
// pow that gives 0 for a negative base raised to a fractional exponent.
float shade_power(float base, float exponent);

// The window side: copies image rows r0..r1, columns c0..c1 (or the whole
// image) to the viewport; draws the axis triad. Nothing without a window.
void blit_shade_image();
void blit_shade_rows(std::int32_t c0, std::int32_t c1, std::int32_t r0, std::int32_t r1);
void draw_axis_triad();

// The archive's words as bytes (big-endian) and back; the reader leaves
// `model` untouched and gives the reason when the bytes are not an archive.
std::vector<std::uint8_t> shade_archive_bytes(const ShadeState& state);
bool parse_shade_archive(std::span<const std::uint8_t> bytes, ShadeState& model, std::string& error);
// Writes the whole file; false (and no file left) when it cannot be written.
bool write_shade_file(const std::string& path, std::span<const std::uint8_t> bytes);
// The scale line of the PostScript image of a w x h viewport: the image
// fitted into 468 x 648 points.
std::string shade_postscript_scale_line(std::int32_t w, std::int32_t h);
