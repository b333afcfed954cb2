// The "Shading Modals" sheet's values: filled from the renderer, written
// back on OK, and the Lights page's texts and record rules.
#include "dialogs/shading_sheet_values.h"

#include <cmath>

// Turns the renderer's settings and the module's four words into the 0-based choices of the
// sheet's radios.
ShadingSheetValues load_shading_sheet(std::int32_t direction, float pan_zoom_percent, float angle,
                                      std::int32_t repeat) {
  ShadingSheetValues v;
  ShadingViewPage& view = v.view;
  // The call returns the projection and fills the three eye coordinates through its arguments.
  view.projection = get_eye_point(view.eye[0], view.eye[1], view.eye[2]);
  view.axes = get_model_axes();
  view.buffering = 1 - get_watch_repaint();
  view.angle = angle;
  view.pan_zoom_percent = pan_zoom_percent;
  view.repeat = repeat;
  // Maps the word's -1 and 1 to the radio indices 0 and 1; store_shading_sheet() undoes it with 2
  // * direction - 1.
  view.direction = (direction + 1) / 2;
  ShadingRenderPage& render = v.render;
  render.culling = get_back_face_culling();
  render.edges = get_show_edges();
  render.edge_colour = 1 - get_white_edges();
  ReflectionRecord r{};
  // The record is read by position, in the same order in which store_shading_sheet() builds it.
  // Its last word becomes a whole exponent: 12.7 gives 12 and a value that is not finite gives 0.
  // The limit of 1e9 either way keeps the cast within 32 bits.
  render.model = get_reflection_model(r);
  render.ambient = r[0];
  render.diffuse = r[1];
  render.specular = r[2];
  render.red = r[3];
  render.green = r[4];
  render.blue = r[5];
  // The sheet offers whole exponents.
  render.exponent =
      std::isfinite(r[6]) ? static_cast<std::int32_t>(std::trunc(std::fmax(std::fmin(r[6], 1e9f), -1e9f))) : 0;
  copy_shade_lights_out(v.lights);
  return v;
}

void store_shading_sheet(const ShadingSheetValues& v, std::int32_t& direction, float& pan_zoom_percent, float& angle,
                         std::int32_t& repeat) {
  const ShadingViewPage& view = v.view;
  (void)set_eye_point(view.projection, view.eye[0], view.eye[1], view.eye[2]);
  (void)set_model_axes(view.axes);
  set_watch_repaint(view.buffering);
  pan_zoom_percent = view.pan_zoom_percent;
  angle = view.angle;
  repeat = view.repeat;
  // Index 0 goes back as -1 and index 1 as 1.
  direction = 2 * view.direction - 1;
  const ShadingRenderPage& render = v.render;
  set_back_face_culling(render.culling);
  set_show_edges(render.edges);
  set_white_edges(render.edge_colour - 1);
  const ReflectionRecord r{render.ambient,
                           render.diffuse,
                           render.specular,
                           render.red,
                           render.green,
                           render.blue,
                           static_cast<float>(render.exponent)};
  (void)set_reflection_model(render.model, r);
  copy_shade_lights_in(v.lights);
}

// Fields are tested in id order and only as far as the model needs: model 2 passes whatever the
// specular value is. Both ends of a range are allowed, and a NaN is refused because it fails both
// comparisons.
std::int32_t refused_render_field(const ShadingRenderPage& p) {
  const auto in = [](float v, float hi) { return v >= 0.0f && v <= hi; };
  if (p.model >= 1 && !in(p.ambient, 1.0f)) return 2705;
  if (p.model >= 2 && !in(p.diffuse, 1.0f)) return 2706;
  if (p.model >= 3) {
    if (!in(p.specular, 1.0f)) return 2707;
    if (!in(p.red, 100.0f)) return 2708;
    if (!in(p.green, 100.0f)) return 2709;
    if (!in(p.blue, 100.0f)) return 2710;
    if (p.exponent < 0 || p.exponent > 20) return 2711;
  }
  return 0;
}

RenderEnabling render_enabling(std::int32_t model) { return {model > 0, model > 1, model == 3}; }

// Light 3 with type 2 and status 1 reads "No. 3: Directional, On"; an undefined light shows no
// type.
std::string light_list_text(const ShadeLight& light, std::int32_t n) {
  std::string text = "No. " + std::to_string(n) + ": ";
  if (light.status == 0) return text + "Undefined";
  if (light.type == 1) text += "Ambient, ";
  if (light.type == 2) text += "Directional, ";
  if (light.type == 3) text += "Positional, ";
  if (light.status == 1) text += "On";
  if (light.status == -1) text += "Off";
  return text;
}

namespace {

// The position and coefficient words a light of `type` has, each field
// beside its record word, so that showing and storing take the same words.
template <class Fields, class Light, class Each>
void each_light_word(std::int32_t type, Fields& f, Light& light, Each each) {
  // Type 1 has none of these words, so `each` is not called for it.
  if (type == 2 || type == 3) {
    each(f.x, light.x);
    each(f.y, light.y);
    each(f.z, light.z);
  }
  if (type == 3) {
    each(f.coefficient_1, light.coefficient_1);
    each(f.coefficient_2, light.coefficient_2);
  }
}

}  // namespace

// A record holds one intensity, so all three colour fields show the same percentage: 0.5 shows as
// 50, 50, 50. An undefined light changes the status alone.
void show_light_record(const ShadeLight& light, ShadingLightFields& f) {
  f.status = light.status + 1;
  if (light.status == 0) return;
  f.type = light.type - 1;
  if (light.type >= 1 && light.type <= 3) f.red = f.green = f.blue = light.intensity * 100.0f;
  each_light_word(light.type, f, light, [](auto& field, const auto& word) { field = word; });
}

// The colour is reduced to one weighted intensity. The weights add up to 1, so 50, 50, 50 stores
// 0.5, while red 100 alone stores 0.30 and shows as 30, 30, 30 next time. Words that the type
// doesn't use keep their old values in the record.
void store_light_record(const ShadingLightFields& f, ShadeLight& light) {
  light.status = f.status - 1;
  if (light.status == 0) return;
  light.type = f.type + 1;
  light.intensity = (0.30f * f.red + 0.59f * f.green + 0.11f * f.blue) * 0.01f;
  each_light_word(light.type, f, light, [](const auto& field, auto& word) { word = field; });
}
