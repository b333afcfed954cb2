// "Project Curve To Surface", "Draft Curve To Surface" and "Draft Curve To
// Depth": the command that collects the tolerance, the draft angle and
// depth, the surface, the curves and the side, and hands them to the path
// builder.
#include <algorithm>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/surface_commands.h"
#include "engine/surfaces/surface_definitions.h"
#include "engine/surfaces/surface_work.h"

namespace {

enum ProjectionStep : std::int32_t {
  STEP_SURFACE = 7,
  STEP_CURVES = 8,
  STEP_EDGE_ON = 11,
  STEP_BUILT = 12,
};

// CONWRK.projection_mode as the menu sets it.
enum ProjectionMode : std::int32_t { PROJECT_TO_SURFACE = -1, DRAFT_TO_DEPTH = 1, DRAFT_TO_SURFACE = 2 };

constexpr std::int32_t MOST_CURVES = 25;
// The curve pick's ids land after this entry of the id list.
constexpr std::int32_t CURVE_LIST_OFFSET = 9;
// Where the path builder reads the mode and the surface.
constexpr std::int32_t BUILDER_MODE_WORD = 21;
constexpr std::int32_t BUILDER_SURFACE_WORD = 22;
constexpr std::int32_t ORIENT_CHAIN_MODE = 4;
constexpr std::int32_t MARKER_POINT = 6;

// The return link the command found at its start.
std::int32_t remembered_return_link = 0;

// The mark of the side indicated for a draft: an exclusive-or pixel pair,
// drawn again to take it off once the drafted curve is made.
std::int32_t side_mark[2] = {0, 0};
bool side_marked = false;

void take_off_side_mark() {
  if (side_marked) draw_cursor_marker(side_mark, MARKER_POINT);
  side_marked = false;
}

ProjectionMode mode() {
  const std::int32_t m = CONWRK.projection_mode;
  return m == DRAFT_TO_DEPTH ? DRAFT_TO_DEPTH : m == DRAFT_TO_SURFACE ? DRAFT_TO_SURFACE : PROJECT_TO_SURFACE;
}

std::int32_t menu_item() { return mode() == PROJECT_TO_SURFACE ? 5 : mode() == DRAFT_TO_SURFACE ? 7 : 10; }

void show_title() {
  ICNTL.help_context = extended_geometry_help_context(menu_item());
  show_command_title(mode() == PROJECT_TO_SURFACE ? "Project Curve To Surface"
                     : mode() == DRAFT_TO_SURFACE ? "Draft Curve To Surface"
                                                  : "Draft Curve To Depth");
}

void end_projection_command() {
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.pick_mode = 0;
  CMDSTA.step = 1;
}

[[noreturn]] void pick_surface() {
  set_surface_pick_types();
  start_construction_pick(STEP_SURFACE, 0);
}

[[noreturn]] void pick_curves() {
  set_pick_types({TYPE_LINE, TYPE_ARC, TYPE_CONIC, TYPE_PLANAR_SPLINE, TYPE_3D_STRING});
  start_construction_pick(STEP_CURVES, 0, MOST_CURVES, CURVE_LIST_OFFSET);
}

// The tolerance form of a projection, or the draft form; false on back.
bool ask_sizes() {
  if (mode() == PROJECT_TO_SURFACE) {
    hand_over_word(1) = 0;
    const float preset[1] = {CMDSTA.path_tolerance};
    float out[6] = {};
    if (ask_form(193, 0, preset, out) == FormAnswer::BACK) return false;
    CMDSTA.path_tolerance = out[0];
    return true;
  }
  for (;;) {
    float out[6] = {};
    if (mode() == DRAFT_TO_SURFACE) {
      const float preset[2] = {CMDSTA.last_half_angle, CMDSTA.fit_tolerance};
      if (ask_form(195, 0, preset, out) == FormAnswer::BACK) return false;
      CMDSTA.path_tolerance = out[1];
    } else {
      const float depth = CMDSTA.draft_depth == 0.0f ? -1.0f : CMDSTA.draft_depth;
      const float preset[3] = {CMDSTA.last_half_angle, depth, CMDSTA.path_tolerance};
      if (ask_form(194, 0, preset, out) == FormAnswer::BACK) return false;
      CMDSTA.draft_depth = out[1];
      CMDSTA.path_tolerance = out[2];
      hand_over_word(2) = out[1];
    }
    CMDSTA.last_half_angle = out[0];
    // A draft angle of 90 degrees or more has no direction.
    if (!cone_half_angle_accepted(out[0])) continue;
    hand_over_word(1) = out[0];
    if (mode() == DRAFT_TO_SURFACE) hand_over_word(2) = out[1];
    return true;
  }
}

// The sizes, then the first pick; back ends the command.
void ask_sizes_and_pick() {
  if (!ask_sizes()) return end_projection_command();
  if (mode() == DRAFT_TO_DEPTH) pick_curves();
  pick_surface();
}

[[noreturn]] void hand_over() {
  ig08(CLEAR_MESSAGE_LINE);
  show_command_title("Lots of Thinking");
  float p[3];
  map17(CMDSTA.cursor_pixel, p);
  std::copy_n(p, 3, &hand_over_word(3));
  take_off_side_mark();
  std::copy_n(CMDSTA.cursor_pixel, 2, side_mark);
  draw_cursor_marker(side_mark, MARKER_POINT);
  side_marked = true;
  eg01();
  ADCOM.menu_return_link = CMDSTA.link;
  CMDSTA.step = STEP_BUILT;
  CONWRK.int_params[BUILDER_MODE_WORD] = mode();
  CONWRK.int_params[BUILDER_SURFACE_WORD] = CONWRK.projection_surface;
  if (CONWRK.pick_list[0] == 1) transfer_to_link(CMDSTA.next_link);
  CMDSTA.previous_link = CMDSTA.next_link;
  CONWRK.mode_word = ORIENT_CHAIN_MODE;
  transfer_to_link(LINK_CURVE_EVALUATION);
}

// The side of a draft, then the hand-over; a projection hands over at once.
void ask_side_and_hand_over() {
  if (mode() == PROJECT_TO_SURFACE) hand_over();
  if (work_plane_seen_edge_on()) construction_error(ERROR_WORK_PLANE_EDGE_ON, STEP_EDGE_ON);
  SYSMOD.position_wait = 1;
  float p[3];
  const PositionAnswer a = indicate_position_as("Indicate Side", p);
  SYSMOD.position_wait = 0;
  if (a == PositionAnswer::BACK) pick_curves();
  if (a == PositionAnswer::DONE) return end_projection_command();
  hand_over();
}

}  // namespace

void project_curve_to_surface_cmd() {
  show_title();
  switch (CMDSTA.step) {
    case STEP_SURFACE: {
      const PickAnswer went = pick_answer();
      if (went == PickAnswer::BACK) return ask_sizes_and_pick();
      if (went == PickAnswer::ENDED) return end_projection_command();
      CONWRK.projection_surface = CMDSTA.reply;
      pick_curves();
    }
    case STEP_CURVES: {
      const PickAnswer went = pick_answer();
      if (went == PickAnswer::BACK) {
        if (mode() == DRAFT_TO_DEPTH) return ask_sizes_and_pick();
        pick_surface();
      }
      const std::int32_t n = std::min(CMDSTA.reply, MOST_CURVES);
      if (went == PickAnswer::ENDED || n < 1) return end_projection_command();
      CONWRK.pick_list[0] = n;
      for (std::int32_t k = 1; k <= n; ++k) CONWRK.pick_list[k] = listed_id(CURVE_LIST_OFFSET, k);
      return ask_side_and_hand_over();
    }
    case STEP_EDGE_ON: return end_projection_command();
    case STEP_BUILT:
      ADCOM.menu_return_link = remembered_return_link;
      take_off_side_mark();
      [[fallthrough]];
    default:
      eg02(0);
      remembered_return_link = ADCOM.menu_return_link;
      CMDSTA.path_tolerance = CMDSTA.fit_tolerance;
      CMDSTA.pick_mode = 1;
      return ask_sizes_and_pick();
  }
}
