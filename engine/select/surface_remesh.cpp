// The surface re-mesh: a picked surface is erased, its path records are
// deleted and its definition handed to the surface store, which rebuilds
// its display paths in place with the current path modals.
//
// Sections: the decisions; the steps.
#include "engine/select/surface_remesh.h"

#include <algorithm>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/surface_strokes.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/entity_builders.h"
#include "engine/select/entity_words.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/select_commands.h"
#include "engine/select/surface_mesh_store.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

// ---- The decisions

std::int32_t surface_definition_words(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints) {
  if (type == 30) return 2;
  const std::int32_t at = surface_mesh_ids_at(type, subtype, ints.data(), static_cast<std::int32_t>(ints.size()));
  return at < 5 ? -1 : at - 5;
}

RemeshRoom remesh_room(std::int32_t definition_words, const std::array<std::int32_t, 4>& modals,
                       std::int32_t real_count) {
  SurfacePathPlan plan;
  plan.u_paths = modals[0];
  plan.v_paths = modals[1];
  plan.points_u = modals[2];
  plan.points_v = modals[3];
  RemeshRoom r;
  r.fits = surface_fits_store(definition_words, plan, real_count);
  if (r.fits) return r;
  // The records the store may name after the definition and the tail.
  const std::int32_t room = std::max(MAX_INT_WORDS - definition_words - 5, 1);
  const std::int32_t need = std::max(plan.record_count(), 1);
  r.points_u = std::max(modals[2] * room / need, 2);
  r.points_v = std::max(modals[3] * room / need, 2);
  return r;
}

// ---- The steps

namespace {

enum RemeshStep : std::int32_t { REMESH_PICK = 1, REMESH_PICKED = 2, REMESH_ERASED = 3 };

constexpr std::int32_t REMESH_HELP = 109;
constexpr std::int32_t STORE_REPLY = 14;

// The surface being re-meshed, its type and its old path records, kept
// from the pick to the pass after its erasure.
struct Remesh {
  std::int32_t surface = 0;
  std::int32_t type = 0;
  std::int32_t definition_words = 0;
  std::vector<std::int32_t> records;
};
Remesh remesh;

void pick_surface() {
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[1] = 0x7FFC;  // surface types 18 to 30
  ICNTL.help_context = REMESH_HELP;
  CMDSTA.drafting_kind = REMESH_PICKED;
  SYSMOD.position_wait = 1;
  start_construction_pick(CMDSTA.step, 0);
}

void picked() {
  SYSMOD.position_wait = 0;
  if (!pick_counts()) {
    // Back (status 0) makes the caller show the path modals again.
    CMDSTA.step = 1;
    CMDSTA.drafting_kind = REMESH_PICK;
    return;
  }
  const std::int32_t id = CMDSTA.reply;
  if (!is_live_entity(id)) {
    CMDSTA.drafting_kind = REMESH_PICK;
    return;
  }
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type, real_count = ENTHDR.real_count;
  const std::vector<std::int32_t> ints = current_entity_ints();
  const std::int32_t k = surface_definition_words(type, ENTHDR.subtype, ints);
  if (k < 0 || k + 5 > static_cast<std::int32_t>(ints.size())) {
    CMDSTA.drafting_kind = REMESH_PICK;
    return;
  }
  const std::int32_t r =
      std::clamp(ints[static_cast<std::size_t>(k + 4)], 0, static_cast<std::int32_t>(ints.size()) - k - 5);
  std::array<std::int32_t, 4> modals{};
  for (std::int32_t i = 0; i < 4; ++i) modals[static_cast<std::size_t>(i)] = surface_path_modal(i);
  const RemeshRoom room = remesh_room(k, modals, real_count);
  if (!room.fits) {
    // Fewer points per path next time; nothing is stored now.
    CMDSTA.surface_path_counts[2] = room.points_u;
    CMDSTA.surface_path_counts[3] = room.points_v;
    CMDSTA.drafting_kind = REMESH_PICK;
    return;
  }
  remesh.surface = id;
  remesh.type = type;
  remesh.definition_words = k;
  remesh.records.assign(ints.begin() + k + 5, ints.begin() + k + 5 + r);
  std::copy(ints.begin(), ints.begin() + k, CONWRK.int_params);
  CMDSTA.drafting_kind = REMESH_ERASED;
  CMDSTA.list_redraw = 1;
  SYSMOD.highlight_mode = 1;  // the pass erases the surface
  std::int32_t shown = id;
  eg08(shown);
}

[[noreturn]] void erased() {
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  const std::int32_t id = remesh.surface;
  if (ATTMOD.highlight_mode != 0 && is_live_entity(id)) {
    eu02(id);
    ENTHDR.selected = 0;
    eu03(id);
    ENTHDR.adcom_selection_count = std::max(ENTHDR.adcom_selection_count - 1, 0);
  }
  for (const std::int32_t record : remesh.records)
    if (is_live_entity(record)) eu15(record);
  eu04(id);
  const std::vector<float> reals = current_entity_reals();
  std::copy(reals.begin(), reals.end(), CONREAL.real_params);
  ENTHDR.entity_type = remesh.type;
  ENTHDR.subtype = SURFACE_REPLACE;
  ENTHDR.int_count = remesh.definition_words + 1;
  ENTHDR.real_count = static_cast<std::int32_t>(reals.size());
  CONWRK.head[0] = id;  // the surface the store rebuilds
  CONWRK.pick_list[0] = 1;  // one surface
  CMDSTA.reply = STORE_REPLY;
  CMDSTA.drafting_kind = REMESH_PICK;
  transfer_to_link(LINK_SURFACE_MESH_STORE);
}

}  // namespace

void copy_surface_to_work_area() {
  switch (CMDSTA.drafting_kind) {
    case REMESH_PICKED: return picked();
    case REMESH_ERASED: erased();
    default: pick_surface();
  }
}
