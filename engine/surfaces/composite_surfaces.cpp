// "Composite Surface": the command that collects up to 20 surfaces with the
// edge each joins the next along, and the engine that finds each member's
// stored edge and direction, hides the members and stores the composite.
//
// Sections: the decisions; the command; the engine.
#include "engine/surfaces/composite_surfaces.h"

#include <algorithm>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_work.h"

// ---- The decisions

std::int32_t composite_stored_edge(float u, float v) {
  const float distance[4] = {u, v, 1.0f - u, 1.0f - v};
  std::int32_t nearest = 1;
  for (std::int32_t e = 2; e <= 4; ++e)
    if (distance[e - 1] < distance[nearest - 1]) nearest = e;
  return nearest <= 2 ? nearest + 2 : nearest - 2;
}

std::int32_t composite_direction(std::int32_t stored_edge, bool from_far_end) {
  return (stored_edge % 2 == 1 ? 2 : 1) + (from_far_end ? 2 : 0);
}

std::array<float, 2> edge_corner(std::int32_t edge, float free) {
  switch (edge) {
    case 1: return {0, free};
    case 2: return {free, 0};
    case 3: return {1, free};
    default: return {free, 1};
  }
}

// ---- The command

namespace {

enum CompositeStep : std::int32_t {
  STEP_RESTART = 2,
  STEP_PICK = 3,
};

constexpr std::int32_t MOST_MEMBERS = 20;
constexpr std::int32_t SLOT_WORDS = 5;  // CONREAL words between two members' positions
constexpr std::int32_t FIRST_SLOT = 5;  // the first member's position: CONREAL words 5-7

// The members in pick order, kept from the command to its engine.
std::vector<std::int32_t> members;
// Positions given so far (one per member whose edge was indicated).
std::int32_t positions = 0;

float* slot(std::int32_t k) { return &hand_over_word(FIRST_SLOT + SLOT_WORDS * k); }

[[noreturn]] void end_composite_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

[[noreturn]] void pick_member() {
  set_pick_types({TYPE_PLANE});
  for (std::int32_t t = TYPE_PLANE + 1; t <= TYPE_SURFACE_28; ++t) CMDSTA.type_mask[t / 16] |= 1 << (t % 16);
  start_construction_pick(STEP_PICK, 0);
}

[[noreturn]] void finish_definition() {
  CONWRK.int_params[0] = static_cast<std::int32_t>(members.size());
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = STEP_RESTART;
  CMDSTA.drafting_kind = 1;
  transfer_to_link(CMDSTA.next_link);
}

// "Indicate Which Edge" for the last member picked.
[[noreturn]] void ask_edge() {
  for (;;) {
    float p[3];
    const PositionAnswer a = indicate_position_as("Indicate Which Edge", p, false);
    if (a == PositionAnswer::BACK) {
      if (positions == 0) members.clear();
      if (!members.empty()) members.pop_back();
      pick_member();
    }
    if (a == PositionAnswer::DONE) {
      if (positions == 0) end_composite_command();
      // The member just picked has no edge yet: its edge is asked again.
      continue;
    }
    map04(CMDSTA.cursor_pixel, slot(positions));
    ++positions;
    if (static_cast<std::int32_t>(members.size()) < MOST_MEMBERS) pick_member();
    finish_definition();
  }
}

}  // namespace

void composite_surface_cmd() {
  show_command_title("Composite Surface");
  if (CMDSTA.step != STEP_PICK) {
    members.clear();
    positions = 0;
    pick_member();
  }
  const PickAnswer went = pick_answer();
  if (went == PickAnswer::TAKEN) {
    members.push_back(CMDSTA.reply);
    ask_edge();
  }
  if (positions == 0) end_composite_command();
  if (went == PickAnswer::BACK) {
    // The last edge is asked again.
    --positions;
    ask_edge();
  }
  if (CMDSTA.key_status > 0 && CMDSTA.pick_pending == 0) finish_definition();
  end_composite_command();
}

// ---- The engine

namespace {

// Members hidden so far by the engine's passes.
std::size_t hidden = 0;

std::array<float, 3> point_at(std::int32_t id, std::array<float, 2> uv) {
  CMDSTA.surf_u = uv[0];
  CMDSTA.surf_v = uv[1];
  const std::int32_t request[2] = {-3, id};
  (void)evsxx(request);
  return {CMDSTA.surf_point[0], CMDSTA.surf_point[1], CMDSTA.surf_point[2]};
}

float distance2(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  float s = 0;
  for (std::size_t i = 0; i < 3; ++i) s += (a[i] - b[i]) * (a[i] - b[i]);
  return s;
}

// The definition words: n, then (id, stored edge, direction) per member;
// false when a position does not project onto its member.
bool define_members(std::vector<std::int32_t>& words) {
  const float view_z[3] = {0, 0, 1};
  float direction[3];
  current_view_direction_to_model(view_z, direction);
  const auto n = static_cast<std::int32_t>(std::min<std::size_t>(members.size(), MOST_MEMBERS));
  words = {n};
  std::int32_t previous_edge = 0, previous_direction = 0;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t id = members[static_cast<std::size_t>(k)];
    const float* p = slot(k);
    const std::int32_t request[4] = {id, 4, 0, 1};
    const float point[7] = {p[0], p[1], p[2], direction[0], direction[1], direction[2], 0};
    float result[PROJECT_RESULT_WORDS] = {};
    std::int32_t status = PROJECT_NOT_FOUND;
    project_point_to_surface(request, point, result, status);
    if (status < 0) return false;
    const std::int32_t edge = composite_stored_edge(result[0], result[1]);
    std::int32_t code = composite_direction(edge, false);
    if (k > 0) {
      // The previous member's corner on its indicated edge, where its free
      // parameter starts; this member runs from the end of its stored edge
      // nearer to it.
      const std::int32_t indicated = previous_edge <= 2 ? previous_edge + 2 : previous_edge - 2;
      const float start = previous_direction <= 2 ? 0.0f : 1.0f;
      const std::array<float, 3> corner =
          point_at(members[static_cast<std::size_t>(k - 1)], edge_corner(indicated, start));
      const std::array<float, 3> near_end = point_at(id, edge_corner(edge, 0)),
                                 far_end = point_at(id, edge_corner(edge, 1));
      code = composite_direction(edge, distance2(far_end, corner) < distance2(near_end, corner));
    }
    words.insert(words.end(), {id, edge, code});
    previous_edge = edge;
    previous_direction = code;
  }
  return true;
}

}  // namespace

void pick_composite_surface_edges() {
  SYSMOD.highlight_mode = 0;
  CMDSTA.single_entity_pass = 0;
  if (CMDSTA.drafting_kind != 2) {
    std::vector<std::int32_t> words;
    if (members.empty() || !define_members(words)) {
      CMDSTA.step = STEP_RESTART;
      transfer_to_link(LINK_SURFACE_COMMANDS);
    }
    std::copy(words.begin(), words.end(), CONWRK.int_params);
    CMDSTA.drafting_kind = 2;
    hidden = 0;
  }
  const auto n = static_cast<std::size_t>(std::clamp(CONWRK.int_params[0], 0, MOST_MEMBERS));
  if (hidden < n) {
    std::int32_t member = CONWRK.int_params[1 + 3 * hidden++];
    eu02(member);
    ENTHDR.flag_18 = 1;  // blanked
    ENTHDR.flag_19 = 1;  // referenced by the composite
    eu03(member);
    SYSMOD.highlight_mode = 1;
    CMDSTA.single_entity_pass = 1;
    eg08(member);
  }
  const float reals[4] = {0, 0, 1, 1};
  std::copy(reals, reals + 4, CONREAL.real_params);
  CMDSTA.link = LINK_SURFACE_COMMANDS;
  CMDSTA.drafting_kind = 1;
  ENTHDR.entity_type = TYPE_COMPOSITE_SURFACE;
  ENTHDR.subtype = 1;
  ENTHDR.int_count = 3 * static_cast<std::int32_t>(n) + 2;
  ENTHDR.real_count = 4;
  transfer_to_link(LINK_SURFACE_MESH_STORE);
}
