// The shaded-image renderer's state and settings: a shading run's life
// cycle, the shade objects handed over by the surface display, the colour
// ramps and the renderer's own palette, and the setting accessors.
//
// Sections: state and viewport; the surface display's hand-over; ramps and
// palette; set-up and view changes; settings; lights.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "engine/display/shade_collect.h"
#include "engine/window/device_palette.h"
#include "engine/window/drawing_modes.h"
#include "engine/window/wait_bridge.h"
#include "engine/window/window_commands.h"
#include "shell/shade/shade_state.h"

namespace {

// Keeps the single state of a shading run and carries the run from start to redraw. begin_shading
// registers the collector; the objects are counted, alloc_shade_objects opens the table, and
// add_shade_object copies the grids in. Ramps are then built from the object colours, and
// setup_shade_view centres the model, allocates the image and renders. After that the pan, turn
// and zoom calls change the model and redraw at once, while the setters for eye, reflection, edges
// and lights only store values for the next render.
ShadeState state;
ShadeViewport viewport_override{0, 0, 0, 0};

constexpr float SET_UP_TURN = -0.6981317f;  // -40 degrees
constexpr std::int32_t DEFAULT_WIDTH = 640, DEFAULT_HEIGHT = 480;

}  // namespace

ShadeState& shade_state() { return state; }

// Takes the override if it has a width, then the window's rectangle if it is not empty, then 640
// by 480, so the caller gets a usable size without a window.
ShadeViewport shade_viewport() {
  if (viewport_override.width > 0) return viewport_override;
  if (viewport_rect.width > 0 && viewport_rect.height > 0)
    return {viewport_rect.x, viewport_rect.y, viewport_rect.width, viewport_rect.height};
  return {0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT};
}

// A width of 0 or less switches the override off again.
void set_shade_viewport_override(ShadeViewport viewport) { viewport_override = viewport; }

// ---- The surface display's hand-over

namespace {

// The renderer as the surface display sees it. The display hands grids u
// outer: each u is one row of nv points.
class RendererCollector : public ShadeCollector {
 public:
  std::int32_t collect_pass() const override { return state.collect_pass; }
  bool rising_v() const override { return false; }
  void count_shade_object() override { ++state.counted; }
  // Copies one grid, so the caller keeps its arrays. A return of 0 means refused: the table is not
  // open, the count is used up or memory ran out. A grid without cells is skipped with 1, so the
  // hand-over can go on.
  std::int32_t add_shade_object(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t nu,
                                std::int32_t nv, const float* points, const float* normals) override {
    // More objects than were counted, or a grid without cells, have no place.
    if (!state.tables || static_cast<std::int32_t>(state.objects.size()) >= state.counted) return 0;
    if (nu < 2 || nv < 2 || points == nullptr || normals == nullptr) return 1;
    try {
      ShadeObject object;
      object.colour = {static_cast<std::uint8_t>(red & 255), static_cast<std::uint8_t>(green & 255),
                       static_cast<std::uint8_t>(blue & 255)};
      object.per_row = nv;
      object.rows = nu;
      // Three floats per point; widening before the multiplication keeps a large grid from
      // overflowing 32 bits.
      const auto n = static_cast<std::size_t>(3) * static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv);
      object.points.assign(points, points + n);
      object.normals.assign(normals, normals + n);
      state.objects.push_back(std::move(object));
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 1;
  }
};

RendererCollector collector;

}  // namespace

void set_shade_collect_pass(std::int32_t pass) { state.collect_pass = pass; }

// Ends any earlier run first, so no old objects or image remain, and then registers the collector.
std::int32_t begin_shading() {
  free_shade_buffers();
  // The renderer keeps its own palette and converts its 8-bit image into
  // the window's RGB canvas, so it shades on a display of any depth (and
  // without one); the 256-colour requirement of a realised device palette
  // does not apply.
  state.begun = true;
  state.counted = 0;
  state.collect_pass = 0;
  set_shade_collector(&collector);
  return 1;
}

std::int32_t get_shade_object_count() { return state.counted; }

// Must follow the counting, since the count sets the space reserved. Setting tables is what lets
// add_shade_object accept grids.
std::int32_t alloc_shade_objects() {
  try {
    state.objects.clear();
    state.objects.reserve(static_cast<std::size_t>(std::max(state.counted, 0)));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  state.tables = true;
  return 1;
}

bool shade_image_exists() { return !state.image.empty(); }

// Unregisters the collector only if it is this one, so another renderer's stays in place.
// Assigning a fresh state releases the objects, ramps and buffers.
void free_shade_buffers() {
  if (shade_collector() == &collector) set_shade_collector(nullptr);
  const ShadeSettings settings = state.settings;
  state = ShadeState{};
  // The settings outlive a run: the coefficients not reset by the set-up stay.
  state.settings = settings;
}

// ---- Ramps and palette

RampSizes ramp_sizes(std::int32_t colours) {
  // Holding the count at 1 or more avoids a division by zero. The 2 added entries are the black
  // and white ends, which use no slot. A size of 52 splits into 36 dark and 16 light entries, as
  // 36.4 is cut.
  const std::int32_t n = std::clamp(colours, 1, MAX_SHADE_COLOURS);
  const std::int32_t size = SHADE_SLOTS / n + 2;
  const auto dark = static_cast<std::int32_t>(std::trunc(0.7f * static_cast<float>(size)));
  return {size, dark, size - dark};
}

std::int32_t shade_slot_index(std::int32_t slot) {
  // Slots skip the palette indexes 0 to 9, 32 to 55 and 223, which keep their other colours: slot
  // 21 gives 31, 22 gives 56, 188 gives 222 and 189 gives 224.
  if (slot < 22) return slot + 10;
  if (slot < 189) return slot + 34;
  return slot + 35;
}

namespace {

std::uint8_t component(float v) { return static_cast<std::uint8_t>(std::clamp(std::trunc(v), 0.0f, 255.0f)); }

// The colour of the table nearest to c: surfaces beyond the sixteenth
// distinct colour share the ramp of the closest one.
std::int32_t nearest_colour(const std::array<std::uint8_t, 3>& c) {
  // Compares squared distances, and on a tie the earlier colour wins.
  std::int32_t best = 0, best_distance = std::numeric_limits<std::int32_t>::max();
  for (std::size_t k = 0; k < state.colours.size(); ++k) {
    std::int32_t d = 0;
    for (int a = 0; a < 3; ++a) {
      const std::int32_t e = c[a] - state.colours[k][a];
      d += e * e;
    }
    if (d < best_distance) best_distance = d, best = static_cast<std::int32_t>(k);
  }
  return best;
}

}  // namespace

// Gives each distinct object colour a ramp from black through the colour to white, and each object
// the index of its ramp. Without objects one white ramp is still made. The palette starts as a
// copy of the shown one, and the ramps then overwrite their own slots.
void build_shade_ramps() {
  state.colours.clear();
  for (ShadeObject& o : state.objects) {
    auto found = std::find(state.colours.begin(), state.colours.end(), o.colour);
    if (found == state.colours.end() && state.colours.size() < MAX_SHADE_COLOURS) {
      state.colours.push_back(o.colour);
      // push_back may move the table, so the iterator has to be taken again.
      found = state.colours.end() - 1;
    }
    o.colour_index = found != state.colours.end() ? static_cast<std::int32_t>(found - state.colours.begin())
                                                  : nearest_colour(o.colour);
  }
  if (state.colours.empty()) state.colours.push_back({255, 255, 255});
  const RampSizes sizes = ramp_sizes(static_cast<std::int32_t>(state.colours.size()));
  state.ramp_size = sizes.size;
  state.dark = sizes.dark;
  state.light = sizes.light;
  // Indexes that are never redefined show the engine palette.
  const PaletteModel& shown = shown_palette();
  for (int i = 0; i < 256; ++i) state.palette[static_cast<std::size_t>(i)] = shown.rgb(i);
  state.palette[0] = 0x000000;
  state.palette[255] = 0xFFFFFF;
  state.ramps.assign(state.colours.size(), std::vector<std::uint8_t>(static_cast<std::size_t>(sizes.size)));
  std::int32_t slot = 0;
  for (std::size_t c = 0; c < state.colours.size(); ++c) {
    const auto& rgb = state.colours[c];
    std::vector<std::uint8_t>& ramp = state.ramps[c];
    ramp.front() = 0;
    ramp.back() = 255;
    std::int32_t entry = 1;
    // slot runs on across all ramps and gives each its own palette entries, while entry starts
    // again in each ramp.
    const auto put = [&](float r, float g, float b) {
      const std::int32_t index = shade_slot_index(slot++);
      state.palette[static_cast<std::size_t>(index)] =
          std::uint32_t{component(r)} << 16 | std::uint32_t{component(g)} << 8 | component(b);
      ramp[static_cast<std::size_t>(entry++)] = static_cast<std::uint8_t>(index);
    };
    const std::int32_t d = sizes.dark, l = sizes.light;
    // Rises to the full colour at entry d - 1: with d = 36 and a red of 210 the step is 6, so
    // entry 1 holds 6 and entry 35 holds 210. The test avoids dividing by zero.
    if (d - 1 >= 1) {
      const float steps[3] = {static_cast<float>(rgb[0]) / static_cast<float>(d - 1),
                              static_cast<float>(rgb[1]) / static_cast<float>(d - 1),
                              static_cast<float>(rgb[2]) / static_cast<float>(d - 1)};
      for (std::int32_t k = 1; k <= d - 1; ++k) {
        const auto f = static_cast<float>(k);
        put(f * steps[0] + 0.5f, f * steps[1] + 0.5f, f * steps[2] + 0.5f);
      }
    }
    // Divides by l, not l - 1, so the last step stops short of the white end entry. With l = 16
    // and a red of 210 the step is 2.8125, giving 213 first and 252 last.
    if (l - 1 >= 1) {
      const float steps[3] = {static_cast<float>(255 - rgb[0]) / static_cast<float>(l),
                              static_cast<float>(255 - rgb[1]) / static_cast<float>(l),
                              static_cast<float>(255 - rgb[2]) / static_cast<float>(l)};
      for (std::int32_t k = 1; k <= l - 1; ++k) {
        const auto f = static_cast<float>(k);
        put(static_cast<float>(rgb[0]) + f * steps[0] + 0.5f, static_cast<float>(rgb[1]) + f * steps[1] + 0.5f,
            static_cast<float>(rgb[2]) + f * steps[2] + 0.5f);
      }
    }
    // Entries a skipped part left out stay black.
    while (entry < sizes.size - 1) ramp[static_cast<std::size_t>(entry++)] = 0;
  }
}

std::int32_t prepare_shade_palette() {
  try {
    build_shade_ramps();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

// ---- Set-up and view changes

bool allocate_shade_image() {
  const ShadeViewport v = shade_viewport();
  state.viewport_x = v.x;
  state.viewport_y = v.y;
  state.viewport_width = v.width;
  state.viewport_height = v.height;
  // The width becomes a multiple of 4, so 640 stays 640 and 643 gives 644. resize_shade_image
  // repeats this formula and the one for the height, and must change with them.
  state.width = ((v.width + 1) / 4) * 4;
  state.height = v.height + 1;
  try {
    const auto n = static_cast<std::size_t>(state.width) * static_cast<std::size_t>(state.height);
    state.image.assign(n, SHADE_BACKGROUND);
    state.depth.assign(n, EMPTY_DEPTH);
  } catch (const std::bad_alloc&) {
    // An empty image is how the other functions tell that there is nothing to draw into.
    state.image.clear();
    state.depth.clear();
    return false;
  }
  return true;
}

// Moves the model's middle to the origin, because rotate_shade_model turns about the origin. The
// bounds are stored before the turns, so the scale does not depend on them. Light and most
// settings go back to fixed values; the specular ones and the repaint flag are kept.
std::int32_t setup_shade_view() {
  if (state.objects.empty()) return 0;
  std::array<float, 3> lo{}, hi{};
  // lowest, not min, because min is the smallest positive float and would miss negative
  // coordinates.
  lo.fill(std::numeric_limits<float>::max());
  hi.fill(std::numeric_limits<float>::lowest());
  for (const ShadeObject& o : state.objects)
    for (std::size_t p = 0; p + 2 < o.points.size(); p += 3)
      for (std::size_t a = 0; a < 3; ++a) {
        lo[a] = std::min(lo[a], o.points[p + a]);
        hi[a] = std::max(hi[a], o.points[p + a]);
      }
  std::array<float, 3> mid{};
  for (std::size_t a = 0; a < 3; ++a) mid[a] = (lo[a] + hi[a]) * 0.5f;
  for (ShadeObject& o : state.objects)
    for (std::size_t p = 0; p + 2 < o.points.size(); p += 3)
      for (std::size_t a = 0; a < 3; ++a) o.points[p + a] -= mid[a];
  for (std::size_t a = 0; a < 3; ++a) {
    state.maximum[a] = hi[a] - mid[a];
    state.minimum[a] = lo[a] - mid[a];
  }
  state.centre = {0.0f, 0.0f, 0.0f};
  state.triad = {{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
  for (std::int32_t axis = 1; axis <= 3; ++axis) rotate_shade_model(SET_UP_TURN, axis);
  try {
    map_shade_screen();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (!allocate_shade_image()) return 0;
  state.lights = ShadeLightTable{};
  state.lights[0] = {1, 1, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  state.lights[1] = {1, 2, 0.4f, -1.0f, -1.0f, -1.0f, 0.0f, 0.0f};
  ShadeSettings& s = state.settings;
  s.display_mode = 1;
  s.culling = 0;
  s.projection = 0;
  s.eye = {0.0f, 0.0f, 100.0f};
  s.show_edges = 0;
  s.edge_colour = 0;
  s.reflection = 2;
  s.ambient = 0.6f;
  s.diffuse = 0.6f;
  s.axes = 0;
  return render_shaded_view_result();
}

// Rebuilds the mapping and the buffers only if the viewport's position or the derived image size
// differs. A new image is blank until the next render, which is left to the caller.
std::int32_t resize_shade_image() {
  if (state.image.empty()) return 0;
  const ShadeViewport v = shade_viewport();
  if (((v.width + 1) / 4) * 4 != state.width || v.height + 1 != state.height || v.x != state.viewport_x ||
      v.y != state.viewport_y) {
    try {
      map_shade_screen();
    } catch (const std::bad_alloc&) {
      return 0;
    }
    if (!allocate_shade_image()) return 0;
  }
  return 1;
}

void render_shaded_view() { (void)render_shaded_view_result(); }

std::int32_t render_shaded_view_result() {
  if (state.image.empty()) return 0;
  return render_mode(state.settings.display_mode);
}

std::int32_t render_wireframe() { return render_mode(1); }
std::int32_t render_hidden_lines() { return render_mode(2); }
std::int32_t render_flat() { return render_mode(3); }
std::int32_t render_smooth() { return render_mode(4); }

// The model moves even when there is no image to draw; the result is then 0.
std::int32_t pan_shade_x(float fraction) {
  pan_shade_model(fraction, 1);
  return render_shaded_view_result();
}
std::int32_t pan_shade_y(float fraction) {
  pan_shade_model(fraction, 2);
  return render_shaded_view_result();
}
std::int32_t rotate_shade_x(float angle) {
  rotate_shade_model(angle, 1);
  return render_shaded_view_result();
}
std::int32_t rotate_shade_y(float angle) {
  rotate_shade_model(angle, 2);
  return render_shaded_view_result();
}
std::int32_t rotate_shade_z(float angle) {
  rotate_shade_model(angle, 3);
  return render_shaded_view_result();
}
std::int32_t zoom_shade(float factor) {
  zoom_shade_model(factor);
  return render_shaded_view_result();
}

// ---- Settings

void set_watch_repaint(std::int32_t mode) { state.settings.watch_repaint = mode == 0 ? 1 : 0; }
// Returns the stored flag, which is the reverse of what was set: after a call with 0 it is 1, the
// value that makes the renderer show each grid row as it is finished.
std::int32_t get_watch_repaint() { return state.settings.watch_repaint; }
void set_back_face_culling(std::int32_t flag) { state.settings.culling = flag; }
std::int32_t get_back_face_culling() { return state.settings.culling; }

std::int32_t get_eye_point(float& x, float& y, float& z) {
  x = state.settings.eye[0];
  y = state.settings.eye[1];
  z = state.settings.eye[2];
  return state.settings.projection;
}

// Redraws nothing; a result of 1 tells the caller that a new render would look different.
std::int32_t set_eye_point(std::int32_t projection, float x, float y, float z) {
  ShadeSettings& s = state.settings;
  const bool changed = projection != s.projection || x != s.eye[0] || y != s.eye[1] || z != s.eye[2];
  s.projection = projection;
  s.eye = {x, y, z};
  return changed ? 1 : 0;
}

std::int32_t get_show_edges() { return state.settings.show_edges; }
void set_show_edges(std::int32_t flag) { state.settings.show_edges = flag; }
// Indexes 255 and 0 are the white and black that build_shade_ramps fixes in the palette.
void set_white_edges(std::int32_t flag) { state.settings.edge_colour = flag != 0 ? 255 : 0; }
std::int32_t get_white_edges() { return state.settings.edge_colour != 0 ? 1 : 0; }

// Entries above the current model's level stay 0. The specular colour is given in percent, so a
// byte of 255 reads as 100.
std::int32_t get_reflection_model(ReflectionRecord& record) {
  const ShadeSettings& s = state.settings;
  record.fill(0.0f);
  if (s.reflection >= 1) record[0] = s.ambient;
  if (s.reflection >= 2) record[1] = s.diffuse;
  if (s.reflection >= 3) {
    record[2] = s.specular;
    for (std::size_t k = 0; k < 3; ++k) record[3 + k] = static_cast<float>(s.specular_colour[k]) * 0.39215686f;
    record[6] = s.exponent;
  }
  return s.reflection;
}

// Coefficients above the given level keep their old values. Returns 1 when the current mode uses
// lighting and so needs a redraw.
std::int32_t set_reflection_model(std::int32_t model, const ReflectionRecord& record) {
  ShadeSettings& s = state.settings;
  s.reflection = model;
  if (model >= 1) s.ambient = record[0];
  if (model >= 2) s.diffuse = record[1];
  if (model >= 3) {
    s.specular = record[2];
    for (std::size_t k = 0; k < 3; ++k) {
      // Percent to a byte; NaN and values beyond 0..100 are held to the byte's range.
      const float v = record[3 + k] * 2.55f;
      // 50 percent gives 127.5, cut to 127; NaN fails the test and gives 0.
      s.specular_colour[k] = v >= 0.0f ? static_cast<std::uint8_t>(std::min(std::trunc(v), 255.0f)) : 0;
    }
    s.exponent = record[6];
  }
  return s.display_mode == 3 || s.display_mode == 4 ? 1 : 0;
}

std::int32_t get_model_axes() { return state.settings.axes; }

std::int32_t set_model_axes(std::int32_t flag) {
  state.settings.axes = flag;
  if (flag == 1) draw_axis_triad();
  return 1;
}

// ---- Lights

void get_shade_lights(ShadeLightColumns& out) {
  // For a light with status 0 only the status is written, so the caller's other columns keep what
  // they held.
  for (std::size_t k = 0; k < 8; ++k) {
    const ShadeLight& l = state.lights[k];
    out.status[k] = l.status;
    if (l.status == 0) continue;
    out.type[k] = l.type;
    out.red[k] = out.green[k] = out.blue[k] = l.intensity;
    if (l.type == 2) {
      out.dir_x[k] = l.x;
      out.dir_y[k] = l.y;
      out.dir_z[k] = l.z;
    } else if (l.type == 3) {
      out.pos_x[k] = l.x;
      out.pos_y[k] = l.y;
      out.pos_z[k] = l.z;
      out.coefficient_1[k] = l.coefficient_1;
      out.coefficient_2[k] = l.coefficient_2;
    }
  }
}

void set_shade_lights(const ShadeLightColumns& in) {
  for (std::size_t k = 0; k < 8; ++k) {
    ShadeLight& l = state.lights[k];
    l.status = in.status[k];
    if (l.status == 0) continue;
    l.type = in.type[k];
    // Reduces the colour to one weighted grey, so red 1, green 0.5 and blue 0 give 0.595.
    // get_shade_lights later returns that value in all three channels.
    l.intensity = 0.30f * in.red[k] + 0.59f * in.green[k] + 0.11f * in.blue[k];
    if (l.type == 2) {
      l.x = in.dir_x[k];
      l.y = in.dir_y[k];
      l.z = in.dir_z[k];
    } else if (l.type == 3) {
      l.x = in.pos_x[k];
      l.y = in.pos_y[k];
      l.z = in.pos_z[k];
      l.coefficient_1 = in.coefficient_1[k];
      l.coefficient_2 = in.coefficient_2[k];
    }
  }
}

void copy_shade_lights_out(ShadeLightTable& table) { table = state.lights; }
void copy_shade_lights_in(const ShadeLightTable& table) { state.lights = table; }
