// "Modify Surface Parameters": the command that edits a picked surface's
// parameter range and display paths (and a sphere's radius) and has the
// surface stored again in place.
//
// Sections: the decisions; the command.
#include "engine/surfaces/surface_parameters.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/entity_words.h"
#include "engine/select/select_commands.h"
#include "engine/select/surface_mesh_store.h"
#include "engine/select/surface_remesh.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"
#include "engine/window/surface_dialogs.h"

// ---- The decisions

SurfaceParameterForm surface_parameter_form(std::int32_t type) {
  switch (type) {
    case TYPE_PLANE:
    case TYPE_RULED_SURFACE:
    case TYPE_FREE_FORM_SURFACE: return {252, 1, "", false, false, false};
    case TYPE_REVOLUTION_SURFACE: return {253, 2, "Surface of Revolution", true, true, false};
    case TYPE_CYLINDER: return {253, 2, "Cylinder", true, true, false};
    case TYPE_CONE: return {253, 2, "Cone", true, true, false};
    case TYPE_TABULATED_CYLINDER: return {254, 3, "Tabulated Cylinder", true, false, false};
    case TYPE_SPHERE: return {255, 4, "Sphere", true, true, true};
    case TYPE_TORUS: return {256, 5, "Torus", true, true, false};
    default: return {0, 0, "", false, false, false};
  }
}

const char* surface_kind_title(std::int32_t type) {
  switch (type) {
    case TYPE_PLANE: return "Plane";
    case TYPE_RULED_SURFACE: return "Ruled/Developable Surface";
    case TYPE_FREE_FORM_SURFACE: return "Free Form Surface";
    default: return surface_parameter_form(type).title;
  }
}

bool accept_surface_parameters(float r[5], bool sphere) {
  for (std::size_t k = 0; k < 4; k += 2) {
    if (r[k] > r[k + 1]) std::swap(r[k], r[k + 1]);
    if (r[k] == r[k + 1]) return false;
  }
  return !sphere || r[4] > 0;
}

std::array<std::int32_t, 4> raised_path_counts(const std::array<std::int32_t, 4>& counts) {
  std::array<std::int32_t, 4> out{};
  for (std::size_t k = 0; k < 4; ++k) out[k] = std::max(counts[k], 2);
  return out;
}

// ---- The command

namespace {

enum ParameterStep : std::int32_t { STEP_PICK = 2, STEP_REPLACING = 3 };

constexpr std::int32_t COMMAND_ITEM = 14;  // the item of the extended geometry menu
constexpr std::int32_t SPHERE_RADIUS_WORD = 10;
constexpr std::int32_t ARC_RADIUS_WORD = 5;

[[noreturn]] void pick_surface() {
  show_command_title("Modify Parameters");
  set_surface_pick_types();
  CMDSTA.type_mask[1] |= 1 << (30 % 16);  // and type 30
  SYSMOD.position_wait = 1;
  start_construction_pick(STEP_PICK, 0);
}

// The form or dialog of `f` over the counts and values until they are
// acceptable; false on back.
bool ask_values(const SurfaceParameterForm& f, std::array<std::int32_t, 4>& counts, float values[5]) {
  for (;;) {
    std::int32_t ints[4];
    float reals[5];
    std::copy(counts.begin(), counts.end(), ints);
    std::copy(values, values + 5, reals);
    if (ICNTL.dialog_mode == 1) {
      if (run_surface_parameters_dialog(f.kind, ints, reals) != 0) return false;
    } else {
      std::int32_t ints_out[4];
      float reals_out[5];
      std::copy(ints, ints + 4, ints_out);
      std::copy(reals, reals + 5, reals_out);
      key_in_numbered_form(f.form, FORM_MODE_EDIT, ints, reals, ints_out, reals_out);
      if (CMDSTA.key_status == 0) return false;
      std::copy(ints_out, ints_out + 4, ints);
      std::copy(reals_out, reals_out + 5, reals);
    }
    if (!accept_surface_parameters(reals, f.radius)) continue;
    std::copy(ints, ints + 4, counts.begin());
    std::copy(reals, reals + 5, values);
    return true;
  }
}

// Reads the surface's ranges into the form's order (degrees where the form
// shows degrees), and writes them back.
void load_values(const SurfaceParameterForm& f, float values[5]) {
  const float u0 = entity_real(0), v0 = entity_real(1), u1 = entity_real(2), v1 = entity_real(3);
  const float to_v = f.v_degrees ? CMDSTA.rad_to_deg : 1.0f;
  const float to_u = f.kind >= 4 ? CMDSTA.rad_to_deg : 1.0f;
  if (f.v_first) {
    values[0] = v0 * to_v;
    values[1] = v1 * to_v;
    values[2] = u0 * to_u;
    values[3] = u1 * to_u;
  } else {
    values[0] = u0;
    values[1] = u1;
    values[2] = v0;
    values[3] = v1;
  }
  values[4] = f.kind == 4 ? entity_real(SPHERE_RADIUS_WORD) : 0.0f;
}

void store_values(std::int32_t id, const SurfaceParameterForm& f, const float values[5]) {
  eu04(id);
  const float to_v = f.v_degrees ? CMDSTA.deg_to_rad : 1.0f;
  const float to_u = f.kind >= 4 ? CMDSTA.deg_to_rad : 1.0f;
  float rect[4];
  if (f.v_first) {
    rect[0] = values[2] * to_u;
    rect[1] = values[0] * to_v;
    rect[2] = values[3] * to_u;
    rect[3] = values[1] * to_v;
  } else {
    rect[0] = values[0];
    rect[1] = values[2];
    rect[2] = values[1];
    rect[3] = values[3];
  }
  for (std::int32_t k = 0; k < 4; ++k) set_page_real(REAL_KIND, ENTHDR.real_offset + k, rect[k]);
  if (f.kind == 4 && ENTHDR.real_count > SPHERE_RADIUS_WORD)
    set_page_real(REAL_KIND, ENTHDR.real_offset + SPHERE_RADIUS_WORD, values[4]);
  mark_page_changed(REAL_KIND);
  if (f.kind != 4) return;
  // The sphere's generating arc takes the radius too.
  const std::int32_t arc = entity_int(0);
  if (!is_live_entity(arc)) return;
  eu04(arc);
  if (ENTHDR.entity_type != TYPE_ARC || ENTHDR.real_count <= ARC_RADIUS_WORD) return;
  set_page_real(REAL_KIND, ENTHDR.real_offset + ARC_RADIUS_WORD, values[4]);
  mark_page_changed(REAL_KIND);
}

// The surface picked: its values asked, written back, and the surface
// stored again with the new paths.
void modify(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::vector<std::int32_t> ints = current_entity_ints();
  std::array<std::int32_t, 4> counts{};
  for (std::int32_t k = 0; k < 4; ++k) counts[static_cast<std::size_t>(k)] = surface_path_modal(k);
  const std::int32_t d = surface_definition_words(type, ENTHDR.subtype, ints);
  if (d >= 0 && d + 4 <= static_cast<std::int32_t>(ints.size())) std::copy_n(ints.begin() + d, 4, counts.begin());
  const SurfaceParameterForm f = surface_parameter_form(type);
  if (f.form != 0) {
    show_command_title(surface_kind_title(type));
    float values[5];
    load_values(f, values);
    if (!ask_values(f, counts, values)) pick_surface();
    store_values(id, f, values);
  }
  const std::array<std::int32_t, 4> paths = raised_path_counts(counts);
  std::copy(paths.begin(), paths.end(), CMDSTA.surface_path_counts);
  SYSMOD.drawing_modified = 1;
  CMDSTA.reply = id;
  CMDSTA.key_status = -1;  // the surface counts as the re-mesh's pick
  CMDSTA.pick_pending = 0;
  CMDSTA.drafting_kind = 2;
  CMDSTA.step = STEP_REPLACING;
  copy_surface_to_work_area();
  // Not stored (the paths did not fit): the next pick.
  pick_surface();
}

}  // namespace

void modify_surface_parameters() {
  ICNTL.help_context = extended_geometry_help_context(COMMAND_ITEM);
  if (CMDSTA.step == STEP_REPLACING) {
    if (CMDSTA.drafting_kind != 1) copy_surface_to_work_area();
    pick_surface();
  }
  if (CMDSTA.step != STEP_PICK) pick_surface();
  SYSMOD.position_wait = 0;
  if (pick_answer() != PickAnswer::TAKEN) {
    CMDSTA.step = 1;
    ig08(CLEAR_MESSAGE_LINE);
    return;
  }
  modify(CMDSTA.reply);
}
