// Fillet surfaces between a drive and a check surface: the command that
// collects the surfaces, the radius, the point count and the positions, the
// centre path (a predefined 3-D string, or traced at the radius from both
// surfaces), and the edge curves projected from it onto both surfaces with
// the surface's store request.
//
// Sections: the plan of the edge records (no shared words); the command;
// the centre path; the edge curves and the store.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/surface_sections.h"
#include "engine/geom/vector_math.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"
#include "engine/window/surface_dialogs.h"

// ---- The plan of the edge records

std::vector<std::int32_t> fillet_edge_record_sizes(float path_end) {
  std::vector<std::int32_t> sizes;
  std::int32_t points = 0;
  // Points at t = 1, 2, ... up to the path's last point: the surface is
  // evaluated on its edges up to the path's end.
  for (std::int32_t t = 1; static_cast<float>(t) <= path_end + 0.1f && t < 100000; ++t) ++points;
  while (points > 0) {
    const std::int32_t n = std::min(points, FILLET_EDGE_RECORD_POINTS);
    sizes.push_back(n);
    points -= n;
  }
  return sizes;
}

namespace {

constexpr auto& word = hand_over_word;

// The fillet's words of the work areas.
std::int32_t& drive() { return CONWRK.head[0]; }
std::int32_t& check() { return CONWRK.head[1]; }
std::int32_t& fillet_points() { return CONWRK.head[4]; }
float* fillet_radius() { return &CONREAL.real_params[997]; }
float& fillet_radius_step() { return CONREAL.real_params[999]; }
float* fillet_start() { return &CONREAL.real_params[1000]; }
float* fillet_restart() { return &CONREAL.real_params[1003]; }
float* fillet_sides() { return &CONREAL.real_params[1006]; }

enum FilletStep : std::int32_t {
  FILLET_START = 1,
  RESTART_ENTRY = 2,  // the engine's second entry: trace from the restart point
  DRIVE_PICK = 3,
  CHECK_PICK = 5,
  QUADRANT_POINT = 10,
  START_POSITION = 11,
  RESTART = 12,
  PATH_PICK = 17,
};

[[noreturn]] void pick_surface(std::int32_t step, const char* prompt) {
  Prompt36 p(prompt);
  ig01(QUESTION_AREA, p);
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  for (std::int32_t t = TYPE_PLANE; t <= 30; ++t) CMDSTA.type_mask[t / 16] |= 1 << (t % 16);
  CMDSTA.pick_mode = 1;
  start_construction_pick(step, 0);
}

// 2 when the surface turns about an axis through a full turn in v.
std::int32_t closed_flag(std::int32_t id) {
  eu04(id);
  const std::int32_t t = ENTHDR.entity_type;
  const bool turned = t == TYPE_REVOLUTION_SURFACE || (t >= TYPE_SPHERE && t <= TYPE_CONE) || (t >= 53 && t <= 56);
  const float span = entity_real(3) - entity_real(1);
  return turned && std::fabs(span - 2 * CMDSTA.pi) <= 1e-4f * std::max(CMDSTA.units_scale, 1e-6f) ? 2 : 0;
}

// A model position from the cursor, false when the user leaves it.
bool ask_model_position(const char* prompt, float* out) {
  Prompt36 p(prompt);
  wait_key_with_prompt_c(p);
  if (CMDSTA.key_status >= 0) return false;
  map04(CMDSTA.cursor_pixel, out);
  return true;
}

// "Define Fillet Edge Curves?" and the hand-over to the fillet engine,
// which enters at `engine_step`.
void ask_edges_and_hand_over(std::int32_t engine_step = FILLET_START) {
  Prompt36 q("Define Fillet Edge Curves?");
  ig04(q);
  if (CMDSTA.key_status == 0) return end_construction_command();
  CONWRK.edge_curves_wanted = CMDSTA.key_status < 0 && CMDSTA.reply == 1 ? 1 : 0;
  eg01();
  run_engine_link(engine_step);
}

// From the radius to the start position; false when the user goes back
// past the radius.
enum class Sizes { ON, BACK, END };
// Stage 0 the radius, 1 the point count, 2 the quadrant, 3 the start.
Sizes ask_fillet_sizes(std::int32_t stage = 0) {
  while (stage < 4) {
    if (stage == 0) {
      // A radius of 0 makes no fillet: asked again like a negative one.
      const float preset[2] = {CMDSTA.last_radius, CMDSTA.last_radius};
      float out[6] = {};
      if (ask_form(185, 0, preset, out) == FormAnswer::BACK) return Sizes::BACK;
      if (!(out[0] > 0.0f)) continue;
      fillet_radius()[0] = fillet_radius()[1] = out[0];
      CMDSTA.last_radius = out[0];
      CONWRK.head[5] = 1;  // trace direction
      ++stage;
    } else if (stage == 1) {
      // At least 2 points: the engine steps the radius by 1/(n - 1).
      const std::int32_t preset_count = 30;
      std::int32_t count = preset_count;
      const float none[1] = {0};
      float out[6] = {};
      if (ask_form(186, 0, none, out, &preset_count, &count) == FormAnswer::BACK) {
        stage = 0;
        continue;
      }
      if (count < 2) continue;
      fillet_points() = count;
      ++stage;
    } else if (stage == 2) {
      Prompt36 title("Quadrant Selection By:");
      OptionList<60> options(2, "Chosshair Position*Choose Point*");
      ask_menu_choice(title, options);
      if (CMDSTA.key_status == 0) {
        stage = 1;
        continue;
      }
      if (CMDSTA.key_status > 0) return Sizes::END;
      if (CMDSTA.reply == 2) {
        set_pick_types({TYPE_POINT});
        start_construction_pick(QUADRANT_POINT, 0);
      }
      if (!ask_model_position("Indicate Quadrant Position", &word(9))) continue;
      ++stage;
    } else {
      if (!ask_model_position("Ind Start Pos On Drive Surf", fillet_start())) {
        stage = 2;
        continue;
      }
      ++stage;
    }
  }
  return Sizes::ON;
}

void after_check_surface() {
  CONWRK.head[2] = closed_flag(drive());
  CONWRK.head[3] = closed_flag(check());
  if (ICNTL.dialog_mode == 1) {
    const std::int32_t code = run_fillet_surface_dialog();
    if (code == 0) return end_construction_command();
    fillet_radius()[0] = fillet_radius()[1] = CONREAL.real_params[237];
    CMDSTA.last_radius = fillet_radius()[0];
    fillet_points() = code / 8;
    CONWRK.head[5] = 1;
    CONWRK.edge_curves_wanted = (code & 2) != 0 ? 1 : 0;
    if ((code & 1) != 0) {
      set_pick_types({TYPE_3D_STRING});
      start_construction_pick(PATH_PICK, 0);
    }
    CONWRK.center_path = 0;
    if ((code & 4) != 0) {
      set_pick_types({TYPE_POINT});
      start_construction_pick(QUADRANT_POINT, 0);
    }
    if (!ask_model_position("Indicate Quadrant Position", &word(9))) return end_construction_command();
    if (!ask_model_position("Ind Start Pos On Drive Surf", fillet_start())) return end_construction_command();
    eg01();
    run_engine_link(1);
  }
  Prompt36 q("Predefined Center Path?");
  ig04(q);
  if (CMDSTA.key_status == 0) pick_surface(CHECK_PICK, "Pick Check Surface");
  if (CMDSTA.key_status > 0) return end_construction_command();
  if (CMDSTA.reply == 1) {
    Prompt36 p("Indicate Center Path");
    ig01(QUESTION_AREA, p);
    set_pick_types({TYPE_3D_STRING});
    start_construction_pick(PATH_PICK, 0);
  }
  CONWRK.center_path = 0;
  const Sizes s = ask_fillet_sizes();
  if (s == Sizes::BACK) pick_surface(CHECK_PICK, "Pick Check Surface");
  if (s == Sizes::END) return end_construction_command();
  ask_edges_and_hand_over();
}

// The engine's path did not end on an edge of the drive surface: a point
// along the drive surface to trace from, and a constant radius.
void ask_restart() {
  for (;;) {
    if (!ask_model_position("Ind Pt Along Drive Surface", fillet_restart())) {
      if (CMDSTA.key_status > 0) return end_construction_command();
      const Sizes s = ask_fillet_sizes(2);
      if (s == Sizes::BACK) pick_surface(CHECK_PICK, "Pick Check Surface");
      if (s == Sizes::END) return end_construction_command();
      return ask_edges_and_hand_over();
    }
    Prompt36 message("No Edge Int., Must Have Constant R");
    ig01(MESSAGE_AREA, message);
    for (;;) {
      const float preset[1] = {CMDSTA.last_radius};
      float out[6] = {};
      if (ask_form(15, 0, preset, out) == FormAnswer::BACK) break;
      if (!(out[0] > 0.0f)) continue;
      fillet_radius()[0] = fillet_radius()[1] = out[0];
      CMDSTA.last_radius = out[0];
      return ask_edges_and_hand_over(RESTART_ENTRY);
    }
  }
}

}  // namespace

// ---- The command

void fillet_surface_cmd() {
  // Entered again from the engine.
  if (CMDSTA.step == START_POSITION) {
    const Sizes s = ask_fillet_sizes(3);
    if (s == Sizes::BACK) pick_surface(CHECK_PICK, "Pick Check Surface");
    if (s == Sizes::END) return end_construction_command();
    return ask_edges_and_hand_over();
  }
  if (CMDSTA.step == RESTART) return ask_restart();
  const PickAnswer went = CMDSTA.step == FILLET_START ? PickAnswer::TAKEN : pick_answer();
  switch (CMDSTA.step) {
    case DRIVE_PICK:
      if (went != PickAnswer::TAKEN) return end_construction_command();
      drive() = CMDSTA.reply;
      pick_surface(CHECK_PICK, "Pick Check Surface");
    case CHECK_PICK:
      if (went == PickAnswer::ENDED) return end_construction_command();
      if (went == PickAnswer::BACK) pick_surface(DRIVE_PICK, "Pick Drive Surface");
      check() = CMDSTA.reply;
      return after_check_surface();
    case PATH_PICK:
      if (went != PickAnswer::TAKEN) return end_construction_command();
      CONWRK.center_path = CMDSTA.reply;
      if (ICNTL.dialog_mode == 1) {
        eg01();
        run_engine_link(1);
      }
      return ask_edges_and_hand_over();
    case QUADRANT_POINT: {
      if (went != PickAnswer::TAKEN) return end_construction_command();
      float p[3];
      gm03m(CMDSTA.reply, p);
      std::copy_n(p, 3, &word(9));
      if (!ask_model_position("Ind Start Pos On Drive Surf", fillet_start())) return end_construction_command();
      if (ICNTL.dialog_mode == 1) {
        eg01();
        run_engine_link(1);
      }
      return ask_edges_and_hand_over();
    }
    default:
      show_command_title(CONWRK.fillet_mode == 2 ? "TANTO TWO SURFACES" : "Fillet Surface");
      ICNTL.help_context = surface_help_context(7);
      eg01();
      eg02(0);
      pick_surface(DRIVE_PICK, "Pick Drive Surface");
  }
}

// ---- The centre path

namespace {

// Where the first trace started on the drive surface, for a restart.
float* kept_uv() { return &CONREAL.real_params[11]; }

[[noreturn]] void back_to_command(std::int32_t step) {
  CMDSTA.step = step;
  transfer_to_link(125);
}

// The projection request of the drive (which 0) or the check surface (1).
void surface_request(std::int32_t which, std::int32_t mode, std::int32_t request[4]) {
  request[PROJECT_SURFACE] = which == 0 ? drive() : check();
  request[PROJECT_MODE] = mode;
  request[PROJECT_KIND] = CONWRK.head[2 + which] == 2 ? 2 : 1;
  request[PROJECT_CLIP] = 1;
}

// The foot of p on a fillet surface in the unit square, from from_uv when
// given; false when it is not found.
bool foot_on(std::int32_t which, const float p[3], const float* from_uv, float result[PROJECT_RESULT_WORDS]) {
  std::int32_t request[4];
  surface_request(which, from_uv != nullptr ? -3 : 3, request);
  if (from_uv != nullptr) std::copy_n(from_uv, 2, result);
  const float point[7] = {p[0], p[1], p[2], 0, 0, 0, 0};
  std::int32_t status = 0;
  project_point_to_surface(request, point, result, status);
  return status == PROJECT_FOUND || status == PROJECT_FOUND_AT_BORDER;
}

float distance2(const float a[3], const float b[3]) {
  float d[3];
  vsub(a, b, d);
  return dot(d, d);
}

// The side of each surface the quadrant position lies on: +1 along the
// surface normal, -1 against it; false when a projection fails.
bool find_sides() {
  const float* q = &word(9);
  for (std::int32_t which = 0; which < 2; ++which) {
    float result[PROJECT_RESULT_WORDS] = {};
    if (!foot_on(which, q, nullptr, result)) return false;
    const float* f = result + 2;
    const float* n = result + 5;
    const float d2 = distance2(q, f);
    const float d = std::sqrt(d2);
    const float along[3] = {f[0] + d * n[0], f[1] + d * n[1], f[2] + d * n[2]};
    fillet_sides()[which] = distance2(q, along) > d2 ? -1.0f : 1.0f;
  }
  return true;
}

// The drive surface's point at (u, v) of the unit square moved off it by
// the fillet's signed radius: a first guess at the centre.
void off_drive(const float uv[2], float offset, float out[3]) {
  CMDSTA.surf_u = uv[0];
  CMDSTA.surf_v = uv[1];
  const std::int32_t request[2] = {-4, drive()};
  (void)evsxx(request);
  for (int i = 0; i < 3; ++i) out[i] = CMDSTA.surf_point[i] + offset * CMDSTA.surf_normal[i];
}

// The centre lies at the radius off the drive surface and off the check
// surface, each on the quadrant's side.
SectionCut centre_cut(float radius) {
  SectionCut cut;
  surface_request(1, 3, cut.surface);
  cut.offset[0] = fillet_sides()[0] * radius;
  cut.offset[1] = fillet_sides()[1] * radius;
  return cut;
}

// A trace over the drive surface's parameters whose steps give about the
// points asked for from edge to edge (the step is 1.25 / steps).
SectionTrace centre_trace() {
  SectionTrace trace;
  surface_request(0, -3, trace.surface);
  trace.closed = CONWRK.head[2];
  const std::int32_t points = std::clamp(fillet_points(), 2, 1000);
  trace.steps = std::max(1, static_cast<std::int32_t>(std::lround(1.25f * static_cast<float>(points - 1))));
  trace.direction = CONWRK.head[5] == 2 ? -1 : 1;
  return trace;
}

// Moves uv onto the edge of the unit square nearest it (ties: u = 0, v = 0,
// u = 1, v = 1 in that order; across a surface closed in v only the u
// edges count) and returns the edge (1 u = 0, 2 v = 0, 3 u = 1, 4 v = 1).
std::int32_t snap_to_edge(float uv[2], bool closed_in_v) {
  const float d[4] = {uv[0], uv[1], 1 - uv[0], 1 - uv[1]};
  std::int32_t e = 0;
  for (std::int32_t k = 1; k < 4; ++k) {
    if (closed_in_v && k % 2 == 1) continue;
    if (d[k] < d[e]) e = k;
  }
  uv[e % 2] = e < 2 ? 0.0f : 1.0f;
  return e + 1;
}

// The centre whose foot on the drive surface lies on the edge nearest uv.
// The solve takes a foot on the border for a failure, so it starts just
// inside the edge; each solve moves the foot towards where the path crosses
// the edge, so a few rounds bring it there. When the path crosses the edge
// at a slant the nearest centre can lie outside, and the start moves
// further in. False when no solve succeeds.
bool centre_on_edge(const SectionCut& cut, float uv[2], std::int32_t& edge, float centre[6]) {
  const bool closed = CONWRK.head[2] == 2;
  edge = snap_to_edge(uv, closed);
  const std::int32_t fixed = (edge - 1) % 2;
  const float at = uv[fixed];
  const float inward = edge <= 2 ? 1.0f : -1.0f;
  std::int32_t request[4];
  surface_request(0, -3, request);
  for (const float inset : {1e-4f, 0.05f}) {
    float here[2] = {uv[0], uv[1]};
    here[fixed] = at + inward * inset;
    bool solved = false;
    for (std::int32_t round = 0; round < 8; ++round) {
      float guess[3];
      off_drive(here, cut.offset[0], guess);
      float found[2] = {here[0], here[1]};
      bool failed = false;
      step_surface_plane_section(guess, cut, request, failed, centre, found);
      if (failed) break;
      solved = true;
      const float off = std::fabs(found[fixed] - here[fixed]);
      here[0] = found[0];
      here[1] = found[1];
      here[fixed] = at + inward * inset;
      if (off < 1e-5f) break;
    }
    if (solved) {
      uv[1 - fixed] = here[1 - fixed];
      return true;
    }
  }
  return false;
}

// Traces the centre path; the record list starts empty, so that a trace
// that stores nothing leaves nothing to delete.
std::int32_t trace_centre(const SectionTrace& trace, const SectionCut& cut, const SectionStart& start,
                          SectionEnd* end = nullptr) {
  CONWRK.int_params[0] = 0;
  float box[4];
  return trace_surface_plane_section(trace, cut, start, box, end);
}

// Deletes the point records a trace left behind when its path is not kept.
void drop_traced_records() {
  const std::int32_t n = std::clamp(CONWRK.int_params[0], 0, SECTION_MAX_RECORDS);
  for (std::int32_t k = 1; k <= n; ++k) eu15(CONWRK.int_params[k]);
  CONWRK.int_params[0] = 0;
}

// Stores the traced path (a 3-D string of subtype 5) as the fillet's centre
// path, or in the tangent-to-two-surfaces variant as the result itself.
void store_centre_path(float radius) {
  const std::int32_t ints = std::clamp(CONWRK.int_count, 1, SECTION_MAX_RECORDS + 1);
  std::int32_t id = 0, status = 0;
  eu11(TYPE_3D_STRING, 5, ints, CONWRK.int_params, 2, CONREAL.real_params, id, status);
  if (status != 0 || id < 1) {
    drop_traced_records();
    back_to_command(START_POSITION);
  }
  if (CONWRK.fillet_mode == 2) {
    CMDSTA.link = ADCOM.menu_return_link;
    eg01();
    eg08(id);
  }
  eu02(id);
  ENTHDR.flag_18 = 1;
  ENTHDR.flag_19 = 1;
  ENTHDR.flag_22 = 1;
  eu03(id);
  CONWRK.int_params[0] = id;
  // Every command hands over one radius, so the radius does not step.
  fillet_radius()[1] = radius;
  fillet_radius_step() = 0;
}

// The second entry: from the restart point along the drive surface.
void trace_from_restart(float radius) {
  float result[PROJECT_RESULT_WORDS] = {};
  if (!foot_on(0, fillet_restart(), kept_uv(), result)) back_to_command(RESTART);
  const SectionCut cut = centre_cut(radius);
  SectionStart start;
  std::copy_n(result, 2, start.uv);
  off_drive(start.uv, cut.offset[0], start.point);
  SectionTrace trace = centre_trace();
  trace.direction = 1;
  if (trace_centre(trace, cut, start) < 0) {
    drop_traced_records();
    back_to_command(RESTART);
  }
  store_centre_path(radius);
}

}  // namespace

void trace_fillet_centre_path() {
  if (CONWRK.center_path != 0) {
    CONWRK.int_params[0] = CONWRK.center_path;
    fillet_radius_step() = 0;
    return;
  }
  const float radius = fillet_radius()[0];
  if (CMDSTA.step == RESTART_ENTRY) return trace_from_restart(radius);
  if (!find_sides()) back_to_command(START_POSITION);
  float result[PROJECT_RESULT_WORDS] = {};
  if (!foot_on(0, fillet_start(), nullptr, result)) back_to_command(START_POSITION);
  const SectionCut cut = centre_cut(radius);
  SectionStart start;
  std::copy_n(result, 2, start.uv);
  std::copy_n(result, 2, kept_uv());
  SectionTrace trace = centre_trace();
  if (!centre_on_edge(cut, start.uv, trace.start_kind, start.point)) back_to_command(START_POSITION);
  SectionEnd end;
  const std::int32_t status = trace_centre(trace, cut, start, &end);
  if (status < 0) {
    drop_traced_records();
    back_to_command(START_POSITION);
  }
  if (!end.at_border) {
    // The path runs out inside the drive surface: a restart with a
    // constant radius from a point the user gives.
    drop_traced_records();
    back_to_command(RESTART);
  }
  store_centre_path(radius);
}

// ---- The edge curves and the store

namespace {

// Projects the path's points onto `surface` into edge records; false when a
// projection fails (status 1-4) and failures count. Fills `records`.
bool project_edge(std::int32_t surface, std::int32_t path, float path_end, bool failures_count,
                  std::vector<std::int32_t>& records, float& first_distance) {
  const std::vector<std::int32_t> sizes = fillet_edge_record_sizes(path_end);
  std::int32_t t = 1;
  bool first = true;
  float uv[2] = {0.5f, 0.5f};
  for (const std::int32_t n : sizes) {
    std::vector<float> reals;
    for (std::int32_t k = 0; k < n; ++k, ++t) {
      float c[3];
      evcur(-1, path, static_cast<float>(t), c);
      const std::int32_t request[4] = {surface, first ? 1 : -1,
                                       CONWRK.head[surface == CONWRK.head[0] ? 2 : 3] == 2 ? 2 : 1, 1};
      float point[7] = {c[0], c[1], c[2], 0, 0, 0, 0};
      float result[14] = {uv[0], uv[1]};
      std::int32_t status = 0;
      project_point_to_surface(request, point, result, status);
      if (status != PROJECT_FOUND && status != PROJECT_FOUND_AT_BORDER && failures_count) return false;
      uv[0] = result[0];
      uv[1] = result[1];
      const float* foot = result + 2;
      if (first) {
        first_distance = std::sqrt((foot[0] - c[0]) * (foot[0] - c[0]) + (foot[1] - c[1]) * (foot[1] - c[1]) +
                                   (foot[2] - c[2]) * (foot[2] - c[2]));
        first = false;
      }
      reals.insert(reals.end(), foot, foot + 3);
    }
    const std::int32_t ints[3] = {2, n, 0};
    std::int32_t id = 0, status = 0;
    eu11(TYPE_POINT_RECORD, 1, 3, ints, static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
    records.push_back(id);
  }
  return true;
}

}  // namespace

void store_fillet_surface() {
  const std::int32_t path = CONWRK.int_params[0];
  eu04(path);
  const float path_end = entity_real(1);
  const bool predefined = CONWRK.center_path != 0;
  std::int32_t edges[2] = {0, 0};
  for (std::int32_t side = 0; side < 2; ++side) {
    std::vector<std::int32_t> records;
    float first_distance = 0;
    if (!project_edge(side == 0 ? drive() : check(), path, path_end, !predefined, records, first_distance)) {
      CMDSTA.step = 2;
      if (CMDSTA.repeat_mode == 1) CMDSTA.option_word = 27;
      transfer_to_link(125);
    }
    if (predefined && side == 0) fillet_radius()[0] = fillet_radius()[1] = first_distance;
    std::vector<std::int32_t> ints = {static_cast<std::int32_t>(records.size())};
    ints.insert(ints.end(), records.begin(), records.end());
    const float reals[2] = {1, path_end};
    std::int32_t id = 0, status = 0;
    eu11(TYPE_3D_STRING, 6, static_cast<std::int32_t>(ints.size()), ints.data(), 2, reals, id, status);
    if (CONWRK.edge_curves_wanted != 1) {
      eu02(id);
      ENTHDR.flag_22 = 1;
      eu03(id);
    }
    edges[side] = id;
  }
  CONWRK.int_params[0] = path;
  CONWRK.int_params[1] = edges[0];
  CONWRK.int_params[2] = edges[1];
  const float r0 = fillet_radius()[0], r1 = fillet_radius()[1];
  const bool variable = std::fabs(r1 - r0) > 1e-4f * std::max(CMDSTA.units_scale, 1e-6f);
  const float reals[7] = {1, 0, path_end, 1, r0, r1, fillet_radius_step()};
  std::copy_n(reals, 7, CONREAL.real_params);
  ENTHDR.entity_type = TYPE_FILLET_SURFACE;
  ENTHDR.subtype = variable ? 2 : 1;
  ENTHDR.int_count = 4;
  ENTHDR.real_count = variable ? 7 : 6;
  CMDSTA.link = ADCOM.menu_return_link;
  transfer_to_link(LINK_STORE_ENTITY);
}
