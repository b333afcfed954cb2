// Angular dimension prompting (link 91, kind 5): two lines picked and met,
// the text origin, the legs' end points and picked ends handed to the
// builder (link 93), and the text moves of the new dimension.
//
// Sections: helpers; the steps; the command.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/step_loop.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/graphics_area_lines.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/segment_intersections.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  FIRST_LINE = 2,
  SECOND_LINE = 3,
  TEXT_ORIGIN = 4,
  BUILT = 5,
  TEXT_MOVE = 6,
  LAY_OUT = 7,
};

// What the command keeps between its steps besides the work areas.
struct Run {
  std::int32_t dimension = 0;  // the dimension built last
};
Run run;

void end_command() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.step = START;
}

void deselect(std::int32_t id) {
  if (id > 0 && is_live_entity(id)) eg07(id, 0);
}

// Both picked lines out of the selection, their marks taken off.
void let_go_of_lines() {
  deselect(CONWRK.picked[0]);
  deselect(CONWRK.picked[1]);
  eg01();
}

[[noreturn]] void ask_line(std::int32_t step) { ask_dimension_pick(step); }

// The picked line and where it was picked on the work plane; false for an
// answer that is no pick of a line.
bool take_pick(std::int32_t k) {
  SYSMOD.position_wait = 0;
  if (!pick_counts()) return false;
  const std::int32_t id = CMDSTA.reply;
  if (!is_live_entity(id)) return false;
  eu02(id);
  if (ENTHDR.entity_type != TYPE_LINE) return false;
  CONWRK.picked[k] = id;
  float at[3];
  map17(CMDSTA.cursor_pixel, at);
  CONREAL.real_params[6 + 2 * k] = at[0];
  CONREAL.real_params[7 + 2 * k] = at[1];
  return true;
}

// ---- The steps ----

[[noreturn]] void start() {
  show_command_title("Angular Dimension");
  ICNTL.help_context = HELP_ANGULAR_DIMENSION;
  CONWRK.prompt_kind = TYPE_ANGULAR_DIMENSION;
  pick_only_types(0, 4);
  // The second pick passes over the first line.
  CMDSTA.skip_selected = 1;
  CONWRK.picked[0] = CONWRK.picked[1] = 0;
  run = Run{};
  ask_line(FIRST_LINE);
}

std::int32_t first_line() {
  if (!take_pick(0) || work_plane_seen_edge_on()) return 0;
  ask_line(SECOND_LINE);
}

std::int32_t second_line() {
  SYSMOD.position_wait = 0;
  if (CMDSTA.key_status == 0) {
    deselect(CONWRK.picked[0]);
    ask_line(FIRST_LINE);
  }
  if (!take_pick(1)) return 0;
  float l1[4], l2[4];
  gm05aa(CONWRK.picked[0], l1);
  gm05aa(CONWRK.picked[1], l2);
  const float segs[8] = {l1[0], l1[1], l1[2], l1[3], l2[0], l2[1], l2[2], l2[3]};
  float vertex[2] = {0, 0};
  std::int32_t code = 0;
  float t1 = 0, t2 = 0;
  gm02l(segs, vertex, code, t1, t2);
  // Parallel lines have no vertex: the command ends without an entity.
  if (code == 0) return 0;
  CONREAL.real_params[4] = vertex[0];
  CONREAL.real_params[5] = vertex[1];
  return TEXT_ORIGIN;
}

std::int32_t text_origin() {
  CONWRK.text_step = TEXT_STEP_START;
  const TextOriginAnswer a = locate_drafting_text();
  if (a == TextOriginAnswer::BACK) {
    deselect(CONWRK.picked[1]);
    ask_line(SECOND_LINE);
  }
  if (a == TextOriginAnswer::DONE) return 0;
  const std::int32_t mode = CMDSTA.text_origin_mode;
  if (mode == ORIGIN_CROSSHAIR || mode == ORIGIN_AUTOMATIC) {
    CONWRK.text_cursor[0] = CONWRK.text_pixel[0];
    CONWRK.text_cursor[1] = CONWRK.text_pixel[1];
  }
  // 1. The codes, and both lines marked.
  CONWRK.dim_witness = CMDSTA.witness_control - 1;
  CONWRK.dim_flags = CMDSTA.text_arrow_control - 1;
  for (const std::int32_t id : {CONWRK.picked[0], CONWRK.picked[1]}) {
    if (!is_live_entity(id)) return START;
    eu02(id);
    ENTHDR.flag_20 = 16;
    eu03(id);
  }
  // 2. The legs' end points in the work view, clipped to the screen while
  // the work view is drawn.
  float first[6];
  gm05ca(CONWRK.picked[0], first);
  float l1[4] = {first[0], first[1], first[3], first[4]};
  float l2[4];
  gm05aa(CONWRK.picked[1], l2);
  CONREAL.real_params[117] = first[2];
  if (VIEWST.current_view == VIEWST.work_view) {
    clip_segment_to_graphics_area(l1);
    clip_segment_to_graphics_area(l2);
  }
  std::copy(l1, l1 + 4, CONREAL.real_params + 100);
  std::copy(l2, l2 + 4, CONREAL.real_params + 104);
  // 3. The end nearer each pick and its parameter on the line.
  const std::int32_t view = VIEWST.current_view;
  for (int k = 0; k < 2; ++k) {
    float p[2] = {CONREAL.real_params[6 + 2 * k], CONREAL.real_params[7 + 2 * k]};
    std::int32_t which = 0;
    gm07a(p, k == 0 ? l1 : l2, 2, which);
    const std::int32_t request[2] = {-2, CONWRK.picked[k]};
    float t = 0.0f;
    std::int32_t flag = 0;
    VIEWST.current_view = VIEWST.work_view;
    evcxt(request, p, t, flag);
    VIEWST.current_view = view;
    CONREAL.real_params[131 + k] = t;
  }
  // The lines let go before the dimension is drawn: a mark taken off (drawn
  // again in exclusive-or) after the arc or a witness line was drawn over it
  // would cut holes in them and in the line.
  let_go_of_lines();
  CMDSTA.step = BUILT;
  transfer_to_link(CMDSTA.next_link);
}

std::int32_t built() {
  run.dimension = take_stored_for_layout();
  CONWRK.layout_mode = LAYOUT_ANGULAR;
  return TEXT_MOVE;
}

std::int32_t text_move() {
  offer_dimension_text_move(run.dimension, {{TYPE_ANGULAR_DIMENSION, 20}}, LAY_OUT);
  let_go_of_lines();
  return START;
}

}  // namespace

// ---- The command ----

void prompt_angular_dimension() {
  run_command_steps(
      [&](std::int32_t step) -> std::int32_t {
        switch (step) {
          case FIRST_LINE: return first_line();
          case SECOND_LINE: return second_line();
          case TEXT_ORIGIN: return text_origin();
          case BUILT: return built();
          case TEXT_MOVE: return text_move();
          case LAY_OUT: lay_out_moved_text(run.dimension, LAYOUT_ANGULAR, TEXT_MOVE);
          default: start();
        }
      },
      end_command);
}
