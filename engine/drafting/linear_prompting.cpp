// Linear dimension prompting (link 91, kinds 1-4): two picks, the parallel
// direction, the alignment question, the text origin and text, prefix and
// suffix, the measured points handed to the builder (link 93), and the text
// moves of the new dimension.
//
// Sections: helpers; the steps; the command.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/drafting/drafting_commands.h"
#include "engine/drafting/drafting_layout.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/drafting/step_loop.h"
#include "engine/drafting/text_origin.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/modals/drafting_modals.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  PICKS = 3,
  ALIGNMENT = 4,
  TEXT_ORIGIN = 5,
  KEYED_TEXT = 6,
  MEASURED = 7,
  TEXT_MOVE = 8,
  LAY_OUT = 9,
  PREFIX = 10,
  SUFFIX = 11,
  PARALLEL_MENU = 12,
  REFERENCE_LINE = 13,
  KEYED_SLOPE = 14,
  // Steps of our own: a pick's answer, the reference line's answer, and the
  // new dimension handed back by the build link.
  PICKED = 30,
  LINE_PICKED = 31,
  BUILT = 32,
};

enum Kind : std::int32_t { HORIZONTAL = 1, VERTICAL = 2, POINT_TO_POINT = 3, PARALLEL = 4 };

constexpr std::int32_t DIMENSION_PROMPT_KIND = TYPE_LINEAR_DIMENSION;

// What the command keeps between its steps besides the work areas.
struct Run {
  bool alignment_asked = false;
  bool keyed_text_step = false;  // step 6 came before the prefix
  std::int32_t reference_line = 0;  // the line that gave a parallel direction
  std::int32_t dimension = 0;  // the dimension built last
};
Run run;

std::string_view kind_name(std::int32_t kind) {
  switch (kind) {
    case VERTICAL: return "Vertical";
    case POINT_TO_POINT: return "Point-To-Point";
    case PARALLEL: return "Parallel";
    default: return "Horizontal";
  }
}

// The command ends: selection cleared, step 1, the title area cleared.
void end_command() {
  eg01();
  CMDSTA.step = START;
  CMDSTA.skip_selected = 1;
  ig08(CLEAR_MESSAGE_LINE);
}

// Drops the second pick (deselected) and asks for it again.
std::int32_t drop_second_pick() {
  if (CONWRK.pick_count >= 2) {
    if (is_live_entity(CONWRK.picked[1])) eg07(CONWRK.picked[1], 0);
    CONWRK.pick_count = 1;
  }
  return PICKS;
}

// ---- The steps ----

std::int32_t start() {
  const std::int32_t kind = std::clamp(CMDSTA.sub_item, 1, 4);
  CONWRK.prompt_kind = DIMENSION_PROMPT_KIND;
  eg02(0);
  show_command_title(kind_name(kind));
  ICNTL.help_context = help_for_answer(HELP_LINEAR_DIMENSIONS, kind);
  CONWRK.dim_kind = kind;
  CMDSTA.skip_selected = 0;
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[0] = 0x77E;
  CMDSTA.type_mask[2] = 0x40;
  CONWRK.pick_count = 0;
  run = Run{};
  return PICKS;
}

std::int32_t picked() {
  SYSMOD.position_wait = 0;
  const bool counts = pick_counts();
  const bool second = CONWRK.pick_count >= 1;
  if (!counts) {
    if (CMDSTA.key_status == 0 && second) {
      eg01();
      CONWRK.pick_count = 0;
      return PICKS;
    }
    return 0;
  }
  if (work_plane_seen_edge_on()) return 0;
  const std::int32_t k = std::clamp(CONWRK.pick_count, 0, 1);
  CONWRK.picked[k] = CMDSTA.reply;
  CONWRK.pick_count = k + 1;
  float at[3];
  map17(CMDSTA.cursor_pixel, at);
  CONREAL.real_params[3 + 2 * k] = at[0];
  CONREAL.real_params[4 + 2 * k] = at[1];
  if (k == 0) return PICKS;
  return CONWRK.dim_kind == PARALLEL ? PARALLEL_MENU : ALIGNMENT;
}

std::int32_t parallel_menu() {
  static Prompt36 title("To Define Angle");
  static OptionList<120> options(3, "Select Parallel Line*Select Perpendicular Line*Key In Slope*");
  ask_menu_choice(title, options);
  if (CMDSTA.key_status == 0) return drop_second_pick();
  if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > 3) return 0;
  CONWRK.leader_mode = CMDSTA.reply == 2 ? 1 : 0;  // perpendicular
  CONREAL.real_params[30] = 0.0f;
  if (CMDSTA.reply == 3) return KEYED_SLOPE;
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[0] = 4;
  ask_dimension_pick(LINE_PICKED, SYSMOD.position_wait);
}

std::int32_t keyed_slope() {
  float keyed = 0.0f;
  float in[1] = {0.0f}, out[1] = {0.0f};
  key_in_numbered_form(90, FORM_MODE_EDIT, nullptr, in, nullptr, out);
  keyed = out[0];
  if (CMDSTA.key_status == 0) return PARALLEL_MENU;
  if (CMDSTA.key_status > 0) return 0;
  CONREAL.real_params[30] = keyed * CMDSTA.deg_to_rad;
  return ALIGNMENT;
}

std::int32_t line_picked() {
  if (!pick_counts()) return CMDSTA.key_status == 0 ? PARALLEL_MENU : 0;
  const std::int32_t line = CMDSTA.reply;
  run.reference_line = line;
  float ends[6];
  gm05ca(line, ends);
  float a = at2pi(ends[4] - ends[1], ends[3] - ends[0]);
  if (CONWRK.leader_mode == 1) a += CMDSTA.pi / 2.0f;
  CONREAL.real_params[30] = a;
  return ALIGNMENT;
}

std::int32_t alignment() {
  CONWRK.dim_witness = CMDSTA.witness_control - 1;
  CONWRK.text_alignment = 0;
  std::fill_n(CONREAL.real_params, 3, 0.0f);
  run.alignment_asked = false;
  const std::int32_t kind = CONWRK.dim_kind;
  if ((kind == HORIZONTAL || kind == VERTICAL) && (CMDSTA.modal_bits & 1) != 0) {
    static Prompt36 question("Arrow Or Text Alignment Desired?");
    ig04(question);
    if (CMDSTA.key_status == 0) return kind == PARALLEL ? PARALLEL_MENU : drop_second_pick();
    if (CMDSTA.key_status > 0) return 0;
    run.alignment_asked = true;
    if (CMDSTA.reply == 1) CONWRK.text_alignment = 1;
  }
  CONWRK.text_step = TEXT_STEP_START;
  if (CONWRK.text_alignment == 1 && CMDSTA.text_origin_mode == ORIGIN_AUTOMATIC) return KEYED_TEXT;
  return TEXT_ORIGIN;
}

std::int32_t back_from_text() {
  if (run.alignment_asked) return ALIGNMENT;
  if (CONWRK.dim_kind == PARALLEL) return PARALLEL_MENU;
  return drop_second_pick();
}

std::int32_t text_origin() {
  const TextOriginAnswer a = locate_drafting_text();
  if (a == TextOriginAnswer::BACK) return back_from_text();
  if (a == TextOriginAnswer::DONE) return 0;
  const std::int32_t mode = CMDSTA.text_origin_mode;
  if (mode == ORIGIN_CROSSHAIR || mode == ORIGIN_AUTOMATIC) {
    CONWRK.text_cursor[0] = CONWRK.text_pixel[0];
    CONWRK.text_cursor[1] = CONWRK.text_pixel[1];
  }
  run.keyed_text_step = false;
  return PREFIX;
}

std::int32_t keyed_text() {
  CONWRK.int_params[1] = -1;  // the text is computed
  run.keyed_text_step = true;
  if (CMDSTA.auto_dimensions == 1) return PREFIX;
  CONWRK.text_step = TEXT_STEP_TEXT;
  const TextOriginAnswer a = locate_drafting_text();
  if (a == TextOriginAnswer::BACK) return run.alignment_asked ? ALIGNMENT : drop_second_pick();
  if (a == TextOriginAnswer::DONE) return START;
  return PREFIX;
}

// The prefix or suffix of the dimension, asked while "Prompt During
// Creation" is chosen.
std::int32_t affix(bool prefix) {
  switch (ask_dimension_affix(prefix)) {
    case AffixStep::NOT_ASKED: return MEASURED;
    case AffixStep::BACK: return prefix ? (run.keyed_text_step ? KEYED_TEXT : TEXT_ORIGIN) : PREFIX;
    case AffixStep::DONE: return 0;
    case AffixStep::ANSWERED: break;
  }
  return prefix ? SUFFIX : MEASURED;
}

// The picked curves and the reference line out of the selection, their
// marks taken off.
void let_go_of_picks() {
  for (const std::int32_t picked : {CONWRK.picked[0], CONWRK.picked[1], run.reference_line})
    if (picked > 0 && is_live_entity(picked)) eg07(picked, 0);
  eg01();
}

// Step 7: the two measured points for the recreation, then the build.
std::int32_t measured() {
  for (int k = 2; k <= 5; ++k) CONREAL.real_params[k] = CONREAL.real_params[k + 1];
  // The builder resolves the same picks; the recreation words get its points.
  DimensionPoint points[2];
  for (int k = 0; k < 2; ++k) {
    const std::int32_t id = CONWRK.picked[k];
    if (!is_live_entity(id)) return START;
    const float pick[2] = {CONREAL.real_params[2 + 2 * k], CONREAL.real_params[3 + 2 * k]};
    points[k] = measured_dimension_point(id, pick, k == 1 ? &points[0] : nullptr, CONWRK.picked[0]);
  }
  const float* p1 = points[0].point;
  const float* p2 = points[1].point;
  if (p2[0] == p1[0] && p2[1] == p1[1]) {
    CMDSTA.step = START;
    go_to_link_with_option(ERROR_ZERO_DIMENSION);
  }
  CONREAL.real_params[103] = p1[0], CONREAL.real_params[104] = p1[1];
  CONREAL.real_params[105] = p2[0], CONREAL.real_params[106] = p2[1];
  CONREAL.real_params[115] = p1[2];
  CONREAL.real_params[132] = points[0].code, CONREAL.real_params[133] = points[1].code;
  CONWRK.dim_flags = 0;
  // The picks let go before the dimension is drawn: a mark taken off (drawn
  // again in exclusive-or) after the witness lines were drawn over it would
  // cut holes in them and in the picked curves.
  let_go_of_picks();
  CMDSTA.step = BUILT;
  transfer_to_link(CMDSTA.next_link);
}

// The build link drew the new dimension and came back.
std::int32_t built() {
  run.dimension = take_stored_for_layout();
  CONWRK.layout_mode = LAYOUT_LINEAR;
  return TEXT_MOVE;
}

std::int32_t text_move() {
  offer_dimension_text_move(run.dimension, {{TYPE_LINEAR_DIMENSION, 15}}, LAY_OUT);
  let_go_of_picks();
  return START;
}

}  // namespace

// ---- The command ----

void prompt_linear_dimension() {
  run_command_steps(
      [&](std::int32_t step) -> std::int32_t {
        switch (step) {
          case PICKS: ask_dimension_pick(PICKED);
          case PICKED: return picked();
          case PARALLEL_MENU: return parallel_menu();
          case KEYED_SLOPE: return keyed_slope();
          case REFERENCE_LINE:
          case LINE_PICKED: return line_picked();
          case ALIGNMENT: return alignment();
          case TEXT_ORIGIN: return text_origin();
          case KEYED_TEXT: return keyed_text();
          case PREFIX: return affix(true);
          case SUFFIX: return affix(false);
          case MEASURED: return measured();
          case BUILT: return built();
          case TEXT_MOVE: return text_move();
          case LAY_OUT: lay_out_moved_text(run.dimension, LAYOUT_LINEAR, TEXT_MOVE);
          default: return start();
        }
      },
      end_command);
}
