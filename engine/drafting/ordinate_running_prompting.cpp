// Ordinate (link 104) and running (link 108) dimension prompting: the
// reference picked once, then measured element after measured element, each
// with the alignment question, the text origin, the measured points handed
// to the builder (link 107 or 109) and the text moves of the new dimension.
//
// Sections: helpers; the steps; the commands.
#include <algorithm>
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
#include "engine/geom/entity_layouts.h"
#include "engine/geom/screen_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  REFERENCE_PICK = 2,
  MEASURED_PICK = 4,
  // Steps of our own: the picks' answers, the alignment question, the text
  // origin, the measured points, the new dimension handed back by the build
  // link, the text move and its layout.
  REFERENCE_PICKED = 30,
  MEASURED_PICKED = 31,
  ALIGNMENT = 32,
  TEXT_ORIGIN = 33,
  MEASURED_POINTS = 34,
  BUILT = 35,
  TEXT_MOVE = 36,
  LAY_OUT = 37,
};

// What tells the two commands apart.
struct Chain {
  std::int32_t type;  // the entity built
  std::int32_t help;  // the help context before the answer is added
  std::size_t codes_param;  // index of the end flags in CONREAL.real_params
  std::size_t depth_param;  // index of the measured point's depth
  std::size_t depth_word;  // real word of the entity's depth
  std::int32_t layout_mode;
  std::string_view question;
  std::string_view titles[2];
};

constexpr Chain ORDINATE{TYPE_ORDINATE_DIMENSION,          HELP_ORDINATE_DIMENSIONS,      109, 111, 11, LAYOUT_ORDINATE,
                         "Text Origin Alignment Desired?", {"Xt Ordinate", "Yt Ordinate"}};
constexpr Chain RUNNING{TYPE_RUNNING_DIMENSION,
                        HELP_RUNNING_DIMENSIONS,
                        111,
                        113,
                        13,
                        LAYOUT_RUNNING,
                        "Arrow Or Text Alignment Desired?",
                        {"Running Horizontal", "Running Vertical"}};

// What the command keeps between its steps besides the work areas.
struct Run {
  std::int32_t kind = 1;  // the kind remembered at the measured pick
  std::int32_t dimension = 0;  // the dimension built last
};
Run run;

void end_command() {
  eg01();
  CMDSTA.step = START;
  CMDSTA.skip_selected = 1;
  ig08(CLEAR_MESSAGE_LINE);
}

void set_pick_filter() {
  std::fill(std::begin(CMDSTA.type_mask), std::end(CMDSTA.type_mask), 0);
  CMDSTA.type_mask[0] = 0x77E;  // types 1-6 and 8-10
  CMDSTA.type_mask[2] = 0x40;  // the centerline
}

// The measured element out of the selection; the reference stays.
std::int32_t drop_measured() {
  if (CONWRK.picked[1] > 0 && CONWRK.picked[1] != CONWRK.picked[0] && is_live_entity(CONWRK.picked[1]))
    eg07(CONWRK.picked[1], 0);
  return MEASURED_PICK;
}

// The pick's position on the work plane into real parameters 3-4 (k 0) or
// 5-6 (k 1).
void record_pick(std::int32_t k) {
  CONWRK.picked[k] = CMDSTA.reply;
  float at[3];
  map17(CMDSTA.cursor_pixel, at);
  CONREAL.real_params[2 + 2 * k] = at[0];
  CONREAL.real_params[3 + 2 * k] = at[1];
}

// ---- The steps ----

std::int32_t start(const Chain& c) {
  CONWRK.prompt_kind = c.type;
  CMDSTA.drafting_code = c.type;
  eg02(0);
  CONWRK.dim_kind = std::clamp(CMDSTA.sub_item, 1, 2);
  CMDSTA.skip_selected = 0;
  set_pick_filter();
  CONWRK.pick_count = 0;
  run = Run{};
  static Prompt36 question("Reference Coordinate");
  ig01(QUESTION_AREA, question);
  return REFERENCE_PICK;
}

// A point made while picking (an implicit point) is taken by the pick once
// it is asked again.
void resume_pick(std::int32_t step) {
  if (SYSMOD.pick_resume == 1) ask_dimension_pick(step);
}

std::int32_t reference_picked() {
  resume_pick(REFERENCE_PICKED);
  SYSMOD.position_wait = 0;
  if (!pick_counts() || work_plane_seen_edge_on()) return 0;
  record_pick(0);
  CONWRK.pick_count = 1;
  return MEASURED_PICK;
}

[[noreturn]] void measured_pick(const Chain& c) {
  run.kind = std::clamp(CONWRK.dim_kind, 1, 2);
  show_command_title(c.titles[run.kind - 1]);
  set_pick_filter();
  CONWRK.text_alignment = 0;
  ask_dimension_pick(MEASURED_PICKED);
}

std::int32_t measured_picked() {
  resume_pick(MEASURED_PICKED);
  SYSMOD.position_wait = 0;
  if (!pick_counts()) {
    if (CMDSTA.key_status == 0) {
      eg01();
      CONWRK.pick_count = 0;
      return REFERENCE_PICK;
    }
    return 0;
  }
  record_pick(1);
  CONWRK.pick_count = 2;
  return ALIGNMENT;
}

std::int32_t alignment(const Chain& c) {
  CONWRK.text_alignment = 0;
  if ((CMDSTA.modal_bits & 1) == 0) return TEXT_ORIGIN;
  Prompt36 question(c.question);
  ig04(question);
  if (CMDSTA.key_status == 0) return drop_measured();
  if (CMDSTA.key_status > 0) return 0;
  if (CMDSTA.reply == 1) CONWRK.text_alignment = 1;
  return TEXT_ORIGIN;
}

std::int32_t text_origin(const Chain& c) {
  CONWRK.text_step = TEXT_STEP_START;
  CONWRK.int_params[1] = 0;
  const TextOriginAnswer a = locate_drafting_text();
  if (a == TextOriginAnswer::BACK) {
    if ((CMDSTA.modal_bits & 1) == 0) return drop_measured();
    // An ordinate's measured element is deselected but stays the one measured.
    if (c.type == TYPE_ORDINATE_DIMENSION) drop_measured();
    return ALIGNMENT;
  }
  if (a == TextOriginAnswer::DONE) return 0;
  const std::int32_t mode = CMDSTA.text_origin_mode;
  if (mode == ORIGIN_CROSSHAIR || mode == ORIGIN_AUTOMATIC) {
    CONWRK.text_cursor[0] = CONWRK.text_pixel[0];
    CONWRK.text_cursor[1] = CONWRK.text_pixel[1];
  }
  return MEASURED_POINTS;
}

// The reference and measured points for the builder, then the build.
std::int32_t measured_points(const Chain& c) {
  DimensionPoint points[2];
  for (int k = 0; k < 2; ++k) {
    const std::int32_t id = CONWRK.picked[k];
    if (!is_live_entity(id)) return 0;
    const float pick[2] = {CONREAL.real_params[2 + 2 * k], CONREAL.real_params[3 + 2 * k]};
    points[k] = measured_dimension_point(id, pick, k == 1 ? &points[0] : nullptr, CONWRK.picked[0]);
  }
  const float* p0 = points[0].point;
  const float* p1 = points[1].point;
  // A measured point on the reference measures nothing: asked for again.
  if (p0[0] == p1[0] && p0[1] == p1[1]) {
    drop_measured();
    CMDSTA.step = MEASURED_PICK;
    go_to_link_with_option(ERROR_ZERO_DIMENSION);
  }
  float* rp = CONREAL.real_params;
  rp[103] = p0[0], rp[104] = p0[1], rp[105] = p1[0], rp[106] = p1[1];
  rp[c.codes_param] = points[0].code, rp[c.codes_param + 1] = points[1].code;
  rp[c.depth_param] = p1[2];
  // Let go before the dimension is drawn: its leader runs along a measured
  // line through the mark at its middle, which taken off afterwards would
  // cut holes in both.
  drop_measured();
  CMDSTA.step = BUILT;
  transfer_to_link(CMDSTA.next_link);
}

std::int32_t built(const Chain& c) {
  run.dimension = take_stored_for_layout();
  CONWRK.layout_mode = c.layout_mode;
  return TEXT_MOVE;
}

std::int32_t text_move(const Chain& c) {
  offer_dimension_text_move(run.dimension, {{c.type, c.depth_word}}, LAY_OUT);
  CONWRK.dim_kind = run.kind;
  return drop_measured();
}

void prompt_chain_dimension(const Chain& c) {
  const std::int32_t answer = c.type == TYPE_ORDINATE_DIMENSION ? CMDSTA.sub_item : CMDSTA.reply;
  ICNTL.help_context = help_for_answer(c.help, answer);
  run_command_steps(
      [&](std::int32_t step) -> std::int32_t {
        switch (step) {
          case REFERENCE_PICK: ask_dimension_pick(REFERENCE_PICKED);
          case REFERENCE_PICKED: return reference_picked();
          case MEASURED_PICK: measured_pick(c);
          case MEASURED_PICKED: return measured_picked();
          case ALIGNMENT: return alignment(c);
          case TEXT_ORIGIN: return text_origin(c);
          case MEASURED_POINTS: return measured_points(c);
          case BUILT: return built(c);
          case TEXT_MOVE: return text_move(c);
          case LAY_OUT: lay_out_moved_text(run.dimension, c.layout_mode, TEXT_MOVE);
          default: return start(c);
        }
      },
      end_command);
}

}  // namespace

// ---- The commands ----

void prompt_ordinate_dimension() { prompt_chain_dimension(ORDINATE); }

void prompt_running_dimension() { prompt_chain_dimension(RUNNING); }
