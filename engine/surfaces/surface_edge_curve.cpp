// "Surface Edge Curve": the command that picks a surface, a point count and
// an edge, and the engine that stores the edge as point records under a
// 3-D string.
//
// Sections: the decisions; the command; the engine.
#include "engine/surfaces/surface_edge_curve.h"

#include <algorithm>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"

// ---- The decisions

std::int32_t edge_point_count_of(std::int32_t keyed) {
  if (keyed > EDGE_MOST_POINTS) return 0;
  return std::max(keyed, 2);
}

std::vector<EdgeRecord> edge_curve_records(std::int32_t n) {
  std::vector<EdgeRecord> out;
  if (n < 2 || n > EDGE_MOST_POINTS) return out;
  for (std::int32_t done = 0; done < n; done += EDGE_RECORD_POINTS) {
    const std::int32_t m = std::min(EDGE_RECORD_POINTS, n - done);
    const bool last = done + m >= n;
    out.push_back({m, last ? RECORD_LAST : (done == 0 ? RECORD_FIRST : RECORD_MIDDLE)});
  }
  return out;
}

std::int32_t nearest_surface_edge(const std::array<std::array<float, 2>, 4>& midpoints, float x, float y) {
  std::int32_t best = 1;
  float least = 0.0f;
  for (std::int32_t e = 1; e <= 4; ++e) {
    const float dx = midpoints[static_cast<std::size_t>(e - 1)][0] - x;
    const float dy = midpoints[static_cast<std::size_t>(e - 1)][1] - y;
    const float d = dx * dx + dy * dy;
    if (e == 1 || d < least) {
      best = e;
      least = d;
    }
  }
  return best;
}

// ---- The command

namespace {

enum EdgeStep : std::int32_t {
  STEP_SURFACE_PICK = 3,
  STEP_EDGE_STORED = 6,
};

constexpr std::int32_t FIRST_SURFACE_TYPE = TYPE_PLANE, LAST_SURFACE_TYPE = TYPE_COMPOSITE_SURFACE;
constexpr std::int32_t POINTS_FORM = 196;
constexpr std::int32_t PRESET_POINTS = 30;
constexpr std::int32_t MARKER_POINT = 6;
constexpr std::int32_t EDGE_WANTED = 1;
constexpr std::int32_t EDGE_STORING = 2;

// The command's hand-over in the construction work area: the engine's state
// word, the picked surface and the point count.
std::int32_t& curve_state() { return CONWRK.head[1]; }
std::int32_t& edge_surface() { return CONWRK.head[2]; }
std::int32_t& edge_point_count() { return CONWRK.head[3]; }

// The return link the command found at its start, given back after each
// edge.
std::int32_t remembered_return_link = 0;

void end_edge_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = 1;
}

[[noreturn]] void pick_surface() {
  set_surface_pick_types();
  start_construction_pick(STEP_SURFACE_PICK, 0);
}

enum class Went { ON, BACK, ENDED };

Went ask_point_count() {
  for (;;) {
    const float none[1] = {0};
    float out[6] = {};
    std::int32_t count = PRESET_POINTS;
    const std::int32_t preset = PRESET_POINTS;
    if (ask_form(POINTS_FORM, 0, none, out, &preset, &count) == FormAnswer::BACK) return Went::BACK;
    const std::int32_t n = edge_point_count_of(count);
    if (n == 0) continue;
    edge_point_count() = n;
    return Went::ON;
  }
}

// "Indicate Edge": hands the position to the engine, or returns how the
// question was left.
Went ask_edge() {
  float p[3];
  const PositionAnswer a = indicate_position_as("Indicate Edge", p, false);
  if (a == PositionAnswer::BACK) return Went::BACK;
  if (a == PositionAnswer::DONE) return Went::ENDED;
  p[2] = CMDSTA.work_depth;
  std::copy_n(p, 3, &hand_over_word(3));
  draw_cursor_marker(CMDSTA.cursor_pixel, MARKER_POINT);
  curve_state() = EDGE_WANTED;
  CMDSTA.step = STEP_EDGE_STORED;
  ADCOM.menu_return_link = CMDSTA.link;
  transfer_to_link(CMDSTA.next_link);
}

// The point count and the edge, from the count (or from the edge when
// `count_first` is false) on; back at the count picks the surface again.
void ask_count_and_edge(bool count_first) {
  for (bool count = count_first;; count = true) {
    if (count && ask_point_count() == Went::BACK) {
      eg07(edge_surface(), 0);
      pick_surface();
    }
    if (ask_edge() == Went::ENDED) return end_edge_command();
  }
}

}  // namespace

void surface_edge_curve_cmd() {
  ICNTL.help_context = extended_geometry_help_context(6);
  show_command_title("Surface Edge Curve");
  if (CMDSTA.step == STEP_EDGE_STORED) {
    // Another edge of the same surface.
    ADCOM.menu_return_link = remembered_return_link;
    return ask_count_and_edge(false);
  }
  if (CMDSTA.step != STEP_SURFACE_PICK) {
    eg01();
    remembered_return_link = ADCOM.menu_return_link;
    pick_surface();
  }
  if (pick_answer() != PickAnswer::TAKEN) return end_edge_command();
  edge_surface() = CMDSTA.reply;
  ask_count_and_edge(true);
}

// ---- The engine

namespace {

// The surface's point and unit normal at (u, v) into `out` (six reals).
// Returns false when the surface cannot be evaluated.
bool point_and_normal(const std::int32_t request[2], float u, float v, float* out) {
  CMDSTA.surf_u = u;
  CMDSTA.surf_v = v;
  if (evsxx(request) != 0) return false;
  std::copy_n(CMDSTA.surf_point, 3, out);
  std::copy_n(CMDSTA.surf_normal, 3, out + 3);
  return true;
}

}  // namespace

void store_surface_point_curve() {
  if (curve_state() == EDGE_STORING) return;
  curve_state() = EDGE_STORING;
  const std::int32_t surface = edge_surface(), n = edge_point_count();
  const std::vector<EdgeRecord> records = edge_curve_records(n);
  if (records.empty() || !is_live_entity(surface)) transfer_to_link(ADCOM.menu_return_link);
  eu04(surface);
  if (ENTHDR.entity_type < FIRST_SURFACE_TYPE || ENTHDR.entity_type > LAST_SURFACE_TYPE)
    transfer_to_link(ADCOM.menu_return_link);
  const float umin = entity_real(0), vmin = entity_real(1), umax = entity_real(2), vmax = entity_real(3);
  const float mid_u = (umin + umax) / 2, mid_v = (vmin + vmax) / 2;
  const float at[4][2] = {{mid_u, vmin}, {umin, mid_v}, {mid_u, vmax}, {umax, mid_v}};
  std::array<std::array<float, 2>, 4> midpoints{};
  const std::int32_t first[2] = {-2, surface}, again[2] = {2, surface};
  for (std::size_t e = 0; e < 4; ++e) {
    float pn[6], view[3];
    if (!point_and_normal(e == 0 ? first : again, at[e][0], at[e][1], pn)) transfer_to_link(ADCOM.menu_return_link);
    map01(pn, view);
    midpoints[e] = {view[0], view[1]};
  }
  const std::int32_t edge = nearest_surface_edge(midpoints, hand_over_word(3), hand_over_word(4));
  const bool u_free = edge == 1 || edge == 3;
  const float fixed = edge == 1 ? vmin : edge == 2 ? umin : edge == 3 ? vmax : umax;
  const float low = u_free ? umin : vmin, high = u_free ? umax : vmax;
  const float step = (high - low) / static_cast<float>(n - 1);
  // Every point is evaluated before anything is stored, so that a failure
  // leaves no records without their string.
  std::vector<float> points(6 * static_cast<std::size_t>(n));
  float free = low;
  for (std::int32_t k = 0; k < n; ++k) {
    if (!point_and_normal(again, u_free ? free : fixed, u_free ? fixed : free,
                          &points[6 * static_cast<std::size_t>(k)]))
      transfer_to_link(ADCOM.menu_return_link);
    free += step;
  }
  std::vector<std::int32_t> ids;
  std::size_t first_real = 0;
  for (const EdgeRecord& r : records) {
    const std::int32_t ints[3] = {3, r.points, r.flag};
    std::int32_t id = 0, status = 0;
    eu11(TYPE_POINT_RECORD, 0, 3, ints, 6 * r.points, &points[first_real], id, status);
    first_real += 6 * static_cast<std::size_t>(r.points);
    ids.push_back(id);
  }
  std::vector<std::int32_t> master = {static_cast<std::int32_t>(ids.size())};
  master.insert(master.end(), ids.begin(), ids.end());
  const float master_reals[2] = {1.0f, static_cast<float>(n)};
  std::int32_t id = 0, status = 0;
  eu11(TYPE_3D_STRING, 1, static_cast<std::int32_t>(master.size()), master.data(), 2, master_reals, id, status);
  CMDSTA.link = ADCOM.menu_return_link;
  eg08(id);
}
