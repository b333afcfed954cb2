// What the "Shading Modals" sheet shows and stores: its three pages' values
// read from the renderer and the module's words, written back on OK, and
// the Lights page's texts and record rules. No Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/window/shade_renderer.h"

struct ShadingViewPage {
  float angle = 45.0f;
  std::int32_t axes = 0;
  float pan_zoom_percent = 20.0f;
  std::int32_t projection = 0;  // 0 parallel, 1 perspective
  std::int32_t repeat = 1;
  std::int32_t buffering = 0;  // 0 watch repaint, 1 view results only
  std::array<float, 3> eye{};
  std::int32_t direction = 1;  // 0 clockwise, 1 counterclockwise
};

struct ShadingRenderPage {
  float ambient = 0, diffuse = 0, specular = 0;
  std::int32_t culling = 0, edges = 0;
  std::int32_t edge_colour = 0;  // 0 white, 1 black
  std::int32_t model = 0;  // 0 none .. 3 specular
  float red = 0, green = 0, blue = 0;
  std::int32_t exponent = 0;
};

// The fields of the light shown on the Lights page.
struct ShadingLightFields {
  std::int32_t status = 1;  // 0 off, 1 undefined, 2 on
  std::int32_t type = 0;  // 0 ambient, 1 directional, 2 positional
  float red = 0, green = 0, blue = 0;
  float x = 0, y = 0, z = 0;
  float coefficient_1 = 0, coefficient_2 = 0;
};

struct ShadingSheetValues {
  ShadingViewPage view;
  ShadingRenderPage render;
  ShadeLightTable lights{};
};

// The pages filled from the renderer and the module's four words.
ShadingSheetValues load_shading_sheet(std::int32_t direction, float pan_zoom_percent, float angle, std::int32_t repeat);
// OK: every value back to the renderer and the four words.
void store_shading_sheet(const ShadingSheetValues& v, std::int32_t& direction, float& pan_zoom_percent, float& angle,
                         std::int32_t& repeat);

// The Render page's check on OK: only the values the model uses, each in
// its range; the control id of the first refused one, or 0.
std::int32_t refused_render_field(const ShadingRenderPage& page);
// Which of the Render page's value fields are enabled for a model: the
// ambient (2705), diffuse (2706) and specular ones (2707-2711).
struct RenderEnabling {
  bool ambient, diffuse, specular;
};
RenderEnabling render_enabling(std::int32_t model);

// The list text of light n (0..7).
std::string light_list_text(const ShadeLight& light, std::int32_t n);
// A light record shown in the fields: `fields` keeps what it showed for the
// words the record does not set.
void show_light_record(const ShadeLight& light, ShadingLightFields& fields);
// The shown fields stored into the record.
void store_light_record(const ShadingLightFields& fields, ShadeLight& light);
