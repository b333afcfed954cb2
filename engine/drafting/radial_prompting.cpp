// Radius and diameter dimension prompting (link 91, kinds 6 and 7): the arc
// picked, the leader tail, the arrow and centre-cross questions or the
// dialog, the text origin, prefix, suffix and number of places, the arc
// handed to the builder (link 93), and the text moves of the new dimension.
//
// Sections: helpers; the steps; the command.
#include <algorithm>
#include <cmath>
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
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/radial_dimension_dialog.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  TITLE = 2,
  ARC_PICK = 3,
  LEADER_TAIL = 4,
  ARROW_FROM_CENTRE = 5,
  TEXT_ORIGIN = 6,
  PLACES = 7,
  CENTRE_CROSS = 8,
  BUILD = 9,
  TEXT_MOVE = 10,
  LAY_OUT = 11,
  ARROW_PLACEMENT = 12,
  PREFIX = 13,
  SUFFIX = 14,
  // Steps of our own: the pick's answer and the new dimension handed back
  // by the build link.
  PICKED = 30,
  BUILT = 31,
};

constexpr std::int32_t DIAMETER_CODE = 37;
// Any kind but a label's or a note's, so that the text origin step marks
// the position.
constexpr std::int32_t RADIUS_PROMPT_KIND = TYPE_RADIUS_DIMENSION;
constexpr std::int32_t DIAMETER_PROMPT_KIND = TYPE_DIAMETER_DIMENSION;
constexpr std::int32_t MOST_PLACES = 9999;

// What the command keeps between its steps besides the work areas.
struct Run {
  std::int32_t arc = 0;  // the arc picked
  std::int32_t flags = 0;  // the flags word of the dimension
  std::int32_t dimension = 0;  // the dimension built last
};
Run run;

bool diameter() { return CMDSTA.drafting_code == DIAMETER_CODE; }

bool option_menus_off() { return SYSMOD.option_menus_off > 0; }

void end_command() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  eg02(0);
  CMDSTA.step = START;
}

// The picked arc out of the selection, its mark taken off.
void let_go_of_arc() {
  if (run.arc > 0 && is_live_entity(run.arc)) eg07(run.arc, 0);
  eg01();
}

// The arc taken out of the selection and asked for again.
std::int32_t pick_again() {
  let_go_of_arc();
  return ARC_PICK;
}

// ---- The steps ----

std::int32_t start() {
  pick_only_types(0, 8);
  run = Run{};
  return TITLE;
}

std::int32_t title() {
  show_command_title(diameter() ? "Diameter Dimension" : "Radius Dimension");
  ICNTL.help_context = diameter() ? HELP_DIAMETER_DIMENSION : HELP_RADIUS_DIMENSION;
  CONWRK.prompt_kind = diameter() ? DIAMETER_PROMPT_KIND : RADIUS_PROMPT_KIND;
  return ARC_PICK;
}

std::int32_t picked() {
  SYSMOD.position_wait = 0;
  if (!pick_counts()) return 0;
  const std::int32_t id = CMDSTA.reply;
  if (!is_live_entity(id)) return 0;
  eu02(id);
  // Only arcs pass the filter; anything else is asked for again.
  if (ENTHDR.entity_type != TYPE_ARC) return pick_again();
  run.arc = id;
  CONWRK.dim_witness = id;
  if (diameter()) CONWRK.dim_flags = id;
  return LEADER_TAIL;
}

std::int32_t leader_tail() {
  run.flags = 0;
  CONWRK.places = 0;
  if (ICNTL.dialog_mode == 1) {
    std::int32_t code = CMDSTA.drafting_code;
    if (run_radial_dimension_dialog(code) == 0) return 0;
    run.flags = diameter() ? CONWRK.head[8] & 9 : CONWRK.head[9] & 0x1003;
    CONWRK.places = std::clamp(CONWRK.places, 0, MOST_PLACES);
    return TEXT_ORIGIN;
  }
  if (option_menus_off()) return TEXT_ORIGIN;
  static Prompt36 menu_title("Leader Tail Location");
  static OptionList<60> options(2, "From Start Of Text*From Text End*");
  ask_menu_choice(menu_title, options);
  if (CMDSTA.key_status == 0) return pick_again();
  if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > 2) return 0;
  run.flags |= CMDSTA.reply - 1;
  return diameter() ? TEXT_ORIGIN : ARROW_FROM_CENTRE;
}

// A yes or no question whose answer sets `bit` of the flags, on yes when
// `set_by_yes`, else on no: `back` and `next` are the steps either side, 0
// ends.
std::int32_t ask_flag(PromptRef question, std::int32_t bit, bool set_by_yes, std::int32_t back, std::int32_t next) {
  ig04(question);
  if (CMDSTA.key_status == 0) return back;
  if (CMDSTA.key_status > 0) return 0;
  run.flags &= ~bit;
  if ((CMDSTA.reply == 1) == set_by_yes) run.flags |= bit;
  return next;
}

std::int32_t arrow_from_centre() {
  static Prompt36 question("Arrow From Circle Center?");
  return ask_flag(question, 2, false, LEADER_TAIL, TEXT_ORIGIN);
}

std::int32_t back_from_text() {
  if (option_menus_off()) return pick_again();
  return diameter() ? LEADER_TAIL : ARROW_FROM_CENTRE;
}

std::int32_t text_origin() {
  CONWRK.text_step = TEXT_STEP_START;
  const TextOriginAnswer a = locate_drafting_text();
  const std::int32_t mode = CMDSTA.text_origin_mode;
  if (a == TextOriginAnswer::COMPLETE && (mode == ORIGIN_CROSSHAIR || mode == ORIGIN_AUTOMATIC)) {
    CONWRK.text_cursor[0] = CONWRK.text_pixel[0];
    CONWRK.text_cursor[1] = CONWRK.text_pixel[1];
  }
  if (ICNTL.dialog_mode == 1) return a == TextOriginAnswer::COMPLETE ? BUILD : 0;
  if (a == TextOriginAnswer::BACK) return back_from_text();
  if (a == TextOriginAnswer::DONE) return 0;
  return PREFIX;
}

std::int32_t after_suffix() {
  if (diameter()) return ATTMOD.diameter_indicator == 0 ? PLACES : ARROW_PLACEMENT;
  return CMDSTA.auto_dimensions == 1 && ATTMOD.radius_indicator == 0 ? PLACES : CENTRE_CROSS;
}

std::int32_t affix(bool prefix) {
  switch (ask_dimension_affix(prefix)) {
    case AffixStep::NOT_ASKED: return after_suffix();
    case AffixStep::BACK: return prefix ? TEXT_ORIGIN : PREFIX;
    case AffixStep::DONE: return 0;
    case AffixStep::ANSWERED: break;
  }
  return prefix ? SUFFIX : after_suffix();
}

std::int32_t places() {
  CONWRK.places = 0;
  const std::int32_t preset = 0;
  std::int32_t typed = 0;
  float out[6] = {};
  const FormAnswer a = ask_form(91, 0, {}, out, &preset, &typed);
  if (a == FormAnswer::BACK) return TEXT_ORIGIN;
  if (a == FormAnswer::DONE) return 0;
  CONWRK.places = std::clamp(typed, 0, MOST_PLACES);
  return diameter() ? ARROW_PLACEMENT : CENTRE_CROSS;
}

std::int32_t centre_cross() {
  static Prompt36 question("Add Center Cross?");
  return ask_flag(question, 0x1000, true, TEXT_ORIGIN, BUILD);
}

std::int32_t arrow_placement() {
  if (option_menus_off()) return BUILD;
  static Prompt36 menu_title("Arrow Placement");
  static OptionList<40> options(2, "Inside*Outside*");
  ask_menu_choice(menu_title, options);
  if (CMDSTA.key_status == 0) return ATTMOD.diameter_indicator == 0 ? PLACES : TEXT_ORIGIN;
  if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > 2) return 0;
  run.flags &= ~8;
  if (CMDSTA.reply == 2) run.flags |= 8;
  return BUILD;
}

// Step 9: the arc marked and measured in the work view, then the build.
std::int32_t build() {
  ig08(CLEAR_MESSAGE_LINE);
  const std::int32_t id = run.arc;
  if (!is_live_entity(id)) return START;
  eu02(id);
  ENTHDR.flag_20 = 16;
  eu03(id);
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.work_view;
  float arc[4] = {};
  gm04(id, arc);
  VIEWST.current_view = view;
  std::copy(arc, arc + 4, CONREAL.real_params + 100);
  if (diameter()) {
    CONWRK.dim_witness = run.flags;
    CONWRK.dim_flags = id;
  } else {
    CONWRK.dim_witness = id;
    CONWRK.dim_flags = run.flags;
  }
  // The arc let go before the dimension is drawn: its mark taken off (drawn
  // again in exclusive-or) after the leader or dimension line was drawn
  // over it would cut holes in them and in the arc.
  let_go_of_arc();
  CMDSTA.step = BUILT;
  transfer_to_link(CMDSTA.next_link);
}

std::int32_t built() {
  run.dimension = take_stored_for_layout();
  std::int32_t type = 0;
  if (is_live_entity(run.dimension)) {
    eu02(run.dimension);
    type = ENTHDR.entity_type;
  }
  CONWRK.layout_mode = type == TYPE_DIAMETER_DIMENSION ? LAYOUT_DIAMETER : LAYOUT_RADIUS;
  return TEXT_MOVE;
}

std::int32_t text_move() {
  offer_dimension_text_move(run.dimension, {{TYPE_DIAMETER_DIMENSION, 9}, {TYPE_RADIUS_DIMENSION, 10}}, LAY_OUT);
  let_go_of_arc();
  return START;
}

}  // namespace

// ---- The command ----

void prompt_radial_dimension() {
  run_command_steps(
      [&](std::int32_t step) -> std::int32_t {
        switch (step) {
          case TITLE: return title();
          case ARC_PICK: ask_dimension_pick(PICKED);
          case PICKED: return picked();
          case LEADER_TAIL: return leader_tail();
          case ARROW_FROM_CENTRE: return arrow_from_centre();
          case TEXT_ORIGIN: return text_origin();
          case PREFIX: return affix(true);
          case SUFFIX: return affix(false);
          case PLACES: return places();
          case CENTRE_CROSS: return centre_cross();
          case ARROW_PLACEMENT: return arrow_placement();
          case BUILD: return build();
          case BUILT: return built();
          case TEXT_MOVE: return text_move();
          case LAY_OUT: lay_out_moved_text(run.dimension, diameter() ? LAYOUT_DIAMETER : LAYOUT_RADIUS, TEXT_MOVE);
          default: return start();
        }
      },
      end_command);
}
