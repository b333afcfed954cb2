// The shaded-image renderer as the engine calls it: a shading run's life
// cycle, its settings, the view changes, the image files and the shading
// archive. No Qt here; the renderer lives in shell/shade.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// One record of the light table (32 bytes, eight of them).
struct ShadeLight {
  std::int32_t status = 0;  // 1 on (lit); 0 off or undefined; -1 (or other) kept but not lit
  std::int32_t type = 0;  // 1 ambient, 2 directional, 3 positional
  float intensity = 0.0f;  // 0..1
  float x = 0.0f, y = 0.0f, z = 0.0f;  // direction of travel (type 2) or position (type 3)
  float coefficient_1 = 0.0f, coefficient_2 = 0.0f;  // positional coefficients, kept only
};
static_assert(sizeof(ShadeLight) == 32);
using ShadeLightTable = std::array<ShadeLight, 8>;
static_assert(sizeof(ShadeLightTable) == 256);

// The lights as the menus see them: one column a light.
struct ShadeLightColumns {
  std::int32_t status[8]{}, type[8]{};
  float red[8]{}, green[8]{}, blue[8]{};
  float dir_x[8]{}, dir_y[8]{}, dir_z[8]{};
  float pos_x[8]{}, pos_y[8]{}, pos_z[8]{};
  float coefficient_1[8]{}, coefficient_2[8]{};
};

// The reflection record: ambient, diffuse, specular coefficient, specular
// red, green, blue percent, exponent.
using ReflectionRecord = std::array<float, 7>;

// ---- Life cycle of a shading run
// 1 (the object count becomes 0): the renderer shades on any display and
// without one; -1 is kept for a display it could not draw on.
std::int32_t begin_shading();
std::int32_t get_shade_object_count();
// Tables for the counted objects; 0 when memory runs out.
std::int32_t alloc_shade_objects();
// The distinct colours, their ramps and the renderer's palette.
std::int32_t prepare_shade_palette();
// Centres and turns the model, maps it to the viewport, sets the default
// lights and settings and renders; 0 when memory runs out.
std::int32_t setup_shade_view();
// 1 while a shading run holds an image.
bool shade_image_exists();
// Frees every block of the renderer (only what exists).
void free_shade_buffers();
// The registration of the renderer with the surface display pass; the
// collect pass word: 0 counting, 1 handing grids.
void set_shade_collect_pass(std::int32_t pass);

// ---- Drawing
// Renders in the current display mode; 0 when a buffer could not be had.
std::int32_t render_shaded_view_result();
std::int32_t render_wireframe();
std::int32_t render_hidden_lines();
std::int32_t render_flat();
std::int32_t render_smooth();
std::int32_t pan_shade_x(float fraction);
std::int32_t pan_shade_y(float fraction);
std::int32_t rotate_shade_x(float angle);
std::int32_t rotate_shade_y(float angle);
std::int32_t rotate_shade_z(float angle);
std::int32_t zoom_shade(float factor);

// ---- Settings
void set_watch_repaint(std::int32_t mode);
std::int32_t get_watch_repaint();
void set_back_face_culling(std::int32_t flag);
std::int32_t get_back_face_culling();
std::int32_t get_eye_point(float& x, float& y, float& z);
std::int32_t set_eye_point(std::int32_t projection, float x, float y, float z);
std::int32_t get_show_edges();
void set_show_edges(std::int32_t flag);
void set_white_edges(std::int32_t flag);
std::int32_t get_white_edges();
std::int32_t get_reflection_model(ReflectionRecord& record);
std::int32_t set_reflection_model(std::int32_t model, const ReflectionRecord& record);
std::int32_t get_model_axes();
std::int32_t set_model_axes(std::int32_t flag);
void get_shade_lights(ShadeLightColumns& lights);
void set_shade_lights(const ShadeLightColumns& lights);
void copy_shade_lights_out(ShadeLightTable& table);
void copy_shade_lights_in(const ShadeLightTable& table);

// ---- Files
// Status 0 written, 1 the file could not be opened or written.
std::int32_t write_shade_postscript_grey(std::string_view name);
std::int32_t write_shade_postscript_colour(std::string_view name);
// 1 when the archive file is open.
std::int32_t open_shade_archive_write(std::string_view name);
std::int32_t open_shade_archive_read(std::string_view name);
// 1 written; 0 when it could not be written (the file is removed).
std::int32_t write_shade_archive();
// 1 rendered; 0 out of memory; -1 a damaged archive (the message is in
// shade_archive_error(); the model was left as it was).
std::int32_t read_shade_archive();
std::string_view shade_archive_error();
