// "Confined Surface Intersections": the command that picks a drive and a
// check surface, a point count and a start point, the engine that projects
// the start onto the drive surface, the edge start that finds where the
// check surface crosses a drive edge, and the trace that stores the
// intersection as a 3-D string.
//
// Sections: the decisions; the tracer's state; the command; the engine;
// the edge start; the trace and store.
#include "engine/surfaces/confined_intersection.h"

#include <algorithm>
#include <cmath>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/surface_projection.h"
#include "engine/geom/surface_sections.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"

// ---- The decisions

bool surface_closed_in_v(std::int32_t type, float vmin, float vmax, float tolerance) {
  const bool turns =
      type == TYPE_REVOLUTION_SURFACE || (type >= TYPE_SPHERE && type <= TYPE_CONE) || (type >= 53 && type <= 56);
  constexpr float FULL_TURN = 6.2831853f;
  return turns && std::fabs(vmax - vmin - FULL_TURN) <= tolerance;
}

EdgeStart confined_start_edge(float u, float v, bool closed_in_v) {
  const float distance[4] = {u, v, 1.0f - u, 1.0f - v};
  std::int32_t edge = 1;
  for (std::int32_t e = 2; e <= 4; ++e) {
    if (closed_in_v && (e == 2 || e == 4)) continue;
    if (distance[e - 1] < distance[edge - 1]) edge = e;
  }
  const bool along_v = edge == 1 || edge == 3;
  const std::int32_t end = along_v ? (v <= 0.5f ? 2 : 4) : (u <= 0.5f ? 1 : 3);
  return {edge, end};
}

// ---- The tracer's state

namespace {

enum ConfinedStep : std::int32_t {
  STEP_ENGINE_FIRST = 1,
  STEP_ENGINE_AGAIN = 2,
  STEP_DRIVE_PICK = 3,
  STEP_CHECK_PICK = 5,
  STEP_START_POINT = 8,
  STEP_POINT_ALONG = 9,
};

constexpr std::int32_t COMMAND_ITEM = 4;  // the item of the extended geometry menu
constexpr std::int32_t POINTS_FORM = 186;
constexpr std::int32_t PRESET_POINTS = 30;
constexpr std::int32_t LEAST_POINTS = 3;
constexpr std::int32_t MARKER_POINT = 6;
constexpr std::int32_t REPEAT_OPTION = 26;  // the option word a repeating command is asked again with
constexpr std::int32_t CONFINED_STRING = 2;  // the 3-D string's subtype
constexpr std::int32_t CLOSED_IN_V = 2;

// The tracer block carried from link 129 through link 140 to link 130: the
// two surfaces as projection requests, the cut the drive surface is traced
// against, the start, and the projected start kept for a second entry.
struct ConfinedTrace {
  SectionTrace trace;
  SectionCut cut;
  SectionStart start;
  float direction[3] = {0, 0, -1};  // the viewing direction in model coordinates
  float start_uv[2] = {0, 0};  // where the indicated start met the drive surface
  float start_point[3] = {0, 0, 0};
};
ConfinedTrace tracer;

bool repeating() { return CMDSTA.repeat_mode == 1; }

// The command's hand-over: the points wanted, the indicated start and a
// later point along the intersection (model coordinates).
std::int32_t& points_wanted() { return CONWRK.head[4]; }
float* start_position() { return &CONREAL.real_params[1000]; }
float* restart_position() { return &CONREAL.real_params[1003]; }

// A start that cannot be used: a repeating command is asked again from the
// menu return link; otherwise the command asks at `step`.
[[noreturn]] void back_to_command(std::int32_t step) {
  ig08(CLEAR_MESSAGE_LINE);
  if (repeating()) {
    CMDSTA.option_word = REPEAT_OPTION;
    transfer_to_link(ADCOM.menu_return_link);
  }
  CMDSTA.step = step;
  transfer_to_link(LINK_SURFACE_CURVES);
}

std::int32_t closed_flag(std::int32_t id) {
  if (!is_live_entity(id)) return 0;
  eu04(id);
  return surface_closed_in_v(ENTHDR.entity_type, entity_real(1), entity_real(3), CMDSTA.match_tolerance) ? CLOSED_IN_V
                                                                                                         : 0;
}

// Projects `p` onto the drive surface along the viewing direction: mode 4
// from the middle, or -4 from `uv`. Returns whether it was found, with
// (u, v) and the surface point.
bool project_onto_drive(const float p[3], std::int32_t mode, float uv[2], float point[3]) {
  const std::int32_t request[4] = {tracer.trace.surface[PROJECT_SURFACE], mode, tracer.trace.closed, 1};
  const float* d = tracer.direction;
  const float record[7] = {p[0], p[1], p[2], d[0], d[1], d[2], 0.0f};
  float result[PROJECT_RESULT_WORDS] = {uv[0], uv[1]};
  std::int32_t status = PROJECT_NOT_FOUND;
  project_point_to_surface(request, record, result, status);
  if (status < 0) return false;
  uv[0] = result[0];
  uv[1] = result[1];
  std::copy_n(result + 2, 3, point);
  return true;
}

}  // namespace

// ---- The command

namespace {

void end_confined_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.step = 1;
}

[[noreturn]] void pick_drive() { pick_one_surface(STEP_DRIVE_PICK, "Pick Drive Surface"); }

[[noreturn]] void pick_check() { pick_one_surface(STEP_CHECK_PICK, "Pick Check Surface"); }

// A position in model coordinates with its marker, or how the question was
// left.
PositionAnswer ask_model_position(std::string_view question, float out[3]) {
  float p[3];
  const PositionAnswer a = indicate_position_as(question, p, false);
  if (a != PositionAnswer::GIVEN) return a;
  map04(CMDSTA.cursor_pixel, out);
  draw_cursor_marker(CMDSTA.cursor_pixel, MARKER_POINT);
  return a;
}

// "Indicate Start Point": hands the start to the engine; back asks the form
// again (false), done ends the command.
bool ask_start_point() {
  float p[3];
  const PositionAnswer a = ask_model_position("Indicate Start Point", p);
  if (a == PositionAnswer::BACK) return false;
  if (a == PositionAnswer::DONE) {
    end_confined_command();
    return true;
  }
  std::copy_n(p, 3, start_position());
  eg07(pair_surface(0), 0);
  eg07(pair_surface(1), 0);
  CMDSTA.step = STEP_ENGINE_FIRST;
  CMDSTA.section_state = 1;
  transfer_to_link(CMDSTA.next_link);
}

// The point count, then the start point; back at the count picks the check
// surface again.
void ask_count_and_start(bool count_first) {
  for (bool count = count_first;; count = true) {
    if (count) {
      const float none[1] = {0};
      float out[6] = {};
      std::int32_t keyed = PRESET_POINTS;
      if (ask_form(POINTS_FORM, 0, none, out, &PRESET_POINTS, &keyed) == FormAnswer::BACK) {
        eg07(pair_surface(1), 0);
        pick_check();
      }
      points_wanted() = std::max(keyed, LEAST_POINTS);
    }
    if (ask_start_point()) return;
  }
}

}  // namespace

void surface_intersection_curve_cmd() {
  ICNTL.help_context = extended_geometry_help_context(COMMAND_ITEM);
  show_command_title("Surface Intersection Curve");
  switch (CMDSTA.step) {
    case STEP_DRIVE_PICK:
      if (pick_answer() != PickAnswer::TAKEN) return end_confined_command();
      pair_surface(0) = CMDSTA.reply;
      pick_check();
    case STEP_CHECK_PICK: {
      const PickAnswer went = pick_answer();
      if (went == PickAnswer::ENDED) return end_confined_command();
      if (went == PickAnswer::BACK) {
        eg07(pair_surface(0), 0);
        pick_drive();
      }
      pair_surface(1) = CMDSTA.reply;
      return ask_count_and_start(true);
    }
    case STEP_START_POINT: return ask_count_and_start(false);
    case STEP_POINT_ALONG: {
      float p[3];
      const PositionAnswer a = ask_model_position("Ind Point Along Intersection", p);
      if (a == PositionAnswer::BACK) return ask_count_and_start(false);
      if (a == PositionAnswer::DONE) return end_confined_command();
      std::copy_n(p, 3, restart_position());
      CMDSTA.step = STEP_ENGINE_AGAIN;
      transfer_to_link(LINK_SURFACE_SECTION_POINT);
    }
    default: pick_drive();
  }
}

// ---- The engine

void trace_surface_section_curve() {
  // The trace has no fillet radius to keep off the surfaces.
  CONREAL.real_params[997] = CONREAL.real_params[998] = 0;
  if (CMDSTA.step <= STEP_ENGINE_FIRST) {
    const std::int32_t drive = pair_surface(0), check = pair_surface(1);
    tracer = ConfinedTrace{};
    tracer.trace.surface[PROJECT_SURFACE] = drive;
    tracer.trace.closed = closed_flag(drive);
    tracer.trace.surface[PROJECT_KIND] = tracer.trace.closed;
    tracer.trace.steps = LEAST_POINTS;
    tracer.trace.layout = 3;
    tracer.cut.surface[PROJECT_SURFACE] = check;
    tracer.cut.surface[PROJECT_KIND] = closed_flag(check);
    const float view_direction[3] = {0, 0, -1};
    current_view_direction_to_model(view_direction, tracer.direction);
    const float* p = start_position();
    tracer.start_uv[0] = tracer.start_uv[1] = 0.5f;
    if (!project_onto_drive(p, 4, tracer.start_uv, tracer.start_point)) back_to_command(STEP_START_POINT);
    CMDSTA.previous_link = LINK_SURFACE_SECTION_TRACE;
    CMDSTA.drafting_kind = 1;
    transfer_to_link(LINK_SURFACE_EDGE_START);
  }
  // Again, from a point along the intersection: onto the intersection from
  // the projected start, then the indicated point onto the drive from there.
  bool failed = true;
  float on_both[6] = {}, uv[2] = {tracer.start_uv[0], tracer.start_uv[1]};
  step_surface_plane_section(tracer.start_point, tracer.cut, tracer.trace.surface, failed, on_both, uv);
  if (failed) back_to_command(STEP_START_POINT);
  float point[3];
  if (!project_onto_drive(restart_position(), -4, uv, point)) back_to_command(STEP_POINT_ALONG);
  tracer.trace.steps = std::max(points_wanted(), LEAST_POINTS);
  tracer.trace.start_kind = 0;
  tracer.start.uv[0] = uv[0];
  tracer.start.uv[1] = uv[1];
  std::copy_n(point, 3, tracer.start.point);
  transfer_to_link(LINK_SURFACE_SECTION_TRACE);
}

// ---- The edge start

void trace_surface_edge_curve() {
  const EdgeStart from =
      confined_start_edge(tracer.start_uv[0], tracer.start_uv[1], tracer.trace.closed == CLOSED_IN_V);
  std::int32_t edge = from.edge;
  const std::int32_t check[4] = {tracer.cut.surface[PROJECT_SURFACE], 3, tracer.cut.surface[PROJECT_KIND], 1};
  float point[6] = {}, uv[2] = {};
  sample_surface_edge_points(tracer.trace.surface, check, edge, from.end, point, uv);
  if (edge < 1) back_to_command(STEP_POINT_ALONG);
  tracer.trace.start_kind = edge;
  tracer.trace.steps = std::max(points_wanted(), LEAST_POINTS);
  tracer.start.uv[0] = uv[0];
  tracer.start.uv[1] = uv[1];
  std::copy_n(point, 6, tracer.start.point);
}

// ---- The trace and store

std::int32_t trace_confined_intersection() {
  float box[4];
  const std::int32_t status = trace_surface_plane_section(tracer.trace, tracer.cut, tracer.start, box);
  // A trace that stored no record has nothing to show.
  if (status < 0 || CONWRK.int_params[0] < 1) return 0;
  CONWRK.subtype = CONFINED_STRING;
  return 1;
}
