// Link 164: the containment of a surfacing path. Drive and check curves are
// picked and chained into x, y points, offset by the tool as the tool is to
// meet them ("Tanto", "Upon", "Past"), a drive curve may get one extra
// parallel pass, and each chain goes to the containment store; then the side
// the path starts on and the Zt limits. Its step word is
// NCSTATE.containment_step; selections and the chaining and offset links
// come back to it there.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/plane_primitives.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/chain_offset_link.h"
#include "nc/chain_tolerances.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_work_areas.h"
#include "nc/surface_cuts.h"

namespace {

enum Step : std::int32_t {
  START = 1,
  DRIVE_QUESTION = 2,
  CHECK_QUESTION = 3,
  FINISH = 4,
  MODE = 5,
  SELECT = 6,
  CHAIN = 7,
  CHAINED = 8,
  SIDE_AT_START = 9,
  ROUGH_SIDE = 10,
  STORE = 12,
  NO_ROOM = 13,
  CHIP_DELTA = 14,
  START_SIDES = 15,
  ZT_QUESTION = 16,
  ZT_FORM = 17,
  LEAVE = 18,
  PICKED = 19,  // back from the selection of step 6
  NEXT_CURVE = 20,  // the next-curve decision
};

constexpr std::int32_t CURVE_TYPES = 0xF7C;  // types 2-6 and 8-11
constexpr std::int32_t MOST_PICKED = 250;
constexpr std::int32_t PICKED_IDS_AT = 6;
constexpr std::int32_t DRIVE = 1, CHECK = 2, CHIP_PASS = 4;
constexpr std::int32_t TANTO = 1, UPON = 2, PAST = 3;

std::int32_t& chain_count() { return CONWRK.int_params[CHAIN_POINT_COUNT_PARAM]; }

// The question of the curve kind being defined asked again.
Step same_question() { return NCSTATE.curve_kind == CHECK ? CHECK_QUESTION : DRIVE_QUESTION; }
// The question after it: the check curve after a drive curve, else the end.
Step next_question() { return NCSTATE.curve_kind == CHECK ? FINISH : CHECK_QUESTION; }

// Whether the picked entities close on themselves: one entity whose ends
// meet; two joined at both ends; three or more with the first joined to
// the last.
bool picked_chain_closed(std::int32_t n) {
  float first[6], last[6];
  gm05c(listed_id(PICKED_IDS_AT, 1), first);
  std::int32_t same = 0;
  if (n == 1) {
    gm07b(first, first + 3, 3, same);
    return same == 1;
  }
  gm05c(listed_id(PICKED_IDS_AT, n), last);
  std::int32_t pairs = 0;
  for (const float* a : {first, first + 3})
    for (const float* b : {last, last + 3}) {
      gm07b(a, b, 3, same);
      pairs += same == 1 ? 1 : 0;
    }
  return n == 2 ? pairs >= 2 : pairs >= 1;
}

[[noreturn]] void chain_picked(std::int32_t n) {
  NCSTATE.containment_flags = 1;
  NCSTATE.closed = picked_chain_closed(n) ? 1 : 2;
  CMDSTA.previous_link = 164;
  NCSTATE.cur_intol = NCSTATE.cur_outol = NCSTATE.offset_tol / 2;
  use_pass_chain_tolerances();
  CONWRK.pick_list[0] = n;
  for (std::int32_t k = 1; k <= n; ++k) CONWRK.pick_list[k] = listed_id(PICKED_IDS_AT, k);
  CMDSTA.chain_mode = NCSTATE.closed == 1 ? 1 : 2;
  IBCOM.words[0] = 0;
  CMDSTA.hatch_stream_block = nc_area_first_block(NC_CHAIN_AREA);
  NCSTATE.containment_step = CHAINED;
  transfer_to_link(LINK_HATCH_BOUNDARY);
}

[[noreturn]] void offset_chain(Step then) {
  NCSTATE.containment_step = then;
  CMDSTA.drafting_kind = 2;
  chain_count() = NCSTATE.chain_points;
  transfer_to_link(53);
}

// The side of an offset indicated: true with the cursor position taken.
Step indicate_side(std::string_view question, Step at) {
  NCSTATE.containment_step = at;
  float p[3];
  const PositionAnswer a = indicate_position_as(question, p, false);
  if (a == PositionAnswer::GIVEN) offset_chain(STORE);
  NCSTATE.tool_radius = NCSTATE.saved_radius;
  // An extra pass that is not indicated is not stored.
  if (NCSTATE.curve_kind == CHIP_PASS) return NEXT_CURVE;
  return a == PositionAnswer::BACK ? same_question() : next_question();
}

// The chain in the chain area stored: the next step.
Step store_chain() {
  NCSTATE.tool_radius = NCSTATE.saved_radius;
  NCSTATE.pass_pending = 1;
  const std::int32_t n = std::max(NCSTATE.chain_points, 0);
  const std::vector<float> xy = read_nc_area(NC_CHAIN_AREA, 2 * std::int64_t{n});
  if (n < 1 || static_cast<std::int32_t>(xy.size()) < 2 * n || !append_containment_chain(xy, NCSTATE.curve_kind))
    return NO_ROOM;
  NCSTATE.point_total += n;
  NCSTATE.curve_count += 1;
  if (NCSTATE.curve_count >= MOST_CONTAINMENT_CHAINS || nc_area_words(NC_SAVE_AREA) - 2 * NCSTATE.point_total < 2)
    return FINISH;
  return NCSTATE.curve_kind == DRIVE ? CHIP_DELTA : NEXT_CURVE;
}

bool answered_yes() { return nc_answered_yes(CMDSTA.key_status, CMDSTA.reply); }

// Yes to "Drive Curve?" or "Check Curve?": the curves of `kind` are asked
// for, their mode first.
Step take_curve_kind(std::int32_t kind) {
  NCSTATE.curve_kind = kind;
  (kind == DRIVE ? NCSTATE.drive_asked : NCSTATE.check_asked) = 1;
  show_nc_message(kind == DRIVE ? "Drive Curve" : "Check Curve");
  return MODE;
}

}  // namespace

void define_containment() {
  std::int32_t step = NCSTATE.containment_step;
  if (step < START || step > NEXT_CURVE) step = START;
  // Back from the offset (link 53): the chain has the offset's point count.
  if (step == STORE) NCSTATE.chain_points = chain_count();
  for (;;) {
    NCSTATE.containment_step = step;
    switch (step) {
      default:
      case START:
        NCSTATE.curve_kind = DRIVE;
        NCSTATE.pass_pending = 0;
        NCSTATE.drive_asked = NCSTATE.check_asked = 0;
        NCSTATE.containment_flags = 0;
        NCSTATE.curve_count = 0;
        NCSTATE.point_total = 0;
        NCSTATE.saved_kind = DRIVE;
        clear_containment_store();
        step = DRIVE_QUESTION;
        break;
      case DRIVE_QUESTION:
        ask_nc_question("Drive Curve?");
        step = answered_yes() ? take_curve_kind(DRIVE) : CHECK_QUESTION;
        break;
      case CHECK_QUESTION:
        ask_nc_question("Check Curve?");
        if (CMDSTA.key_status == 0) {
          step = DRIVE_QUESTION;
        } else {
          step = answered_yes() ? take_curve_kind(CHECK) : FINISH;
        }
        break;
      case MODE:
        ask_nc_menu("Mode", 3, "Tanto*Upon*Past*");
        if (CMDSTA.key_status == 0) break;
        // Done: no chain is picked, so none is stored; on to the next question.
        if (!nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, 3)) {
          step = next_question();
          break;
        }
        NCSTATE.relation = CMDSTA.reply;
        step = SELECT;
        break;
      case SELECT:
        CMDSTA.type_mask[0] = CURVE_TYPES;
        CMDSTA.type_mask[1] = 0;
        CMDSTA.type_mask[2] = 0;
        CMDSTA.type_mask[3] = 0;
        NCSTATE.containment_step = PICKED;
        ig10(MOST_PICKED, 3, PICKED_IDS_AT, 0);
      case PICKED:
        ig08(CLEAR_MESSAGE_LINE);
        if (const std::optional<std::int32_t> next =
                step_after_pick(next_question(), same_question(), next_question())) {
          step = *next;
        } else {
          chain_picked(std::min(CMDSTA.reply, MOST_PICKED));
        }
        break;
      case CHAIN: step = SELECT; break;
      case CHAINED: {
        restore_chain_tolerances();
        const float words = CMDSTA.evaluation[0];
        NCSTATE.chain_points = std::isfinite(words) && words > 0 ? static_cast<std::int32_t>(words) / 2 : 0;
        NCSTATE.saved_radius = NCSTATE.tool_radius;
        const bool rough = NCSTATE.cut_form == 1;
        const float r = NCSTATE.tool_radius, rough_distance = rough ? NCSTATE.depth : 0.0f;
        if (NCSTATE.relation == TANTO || NCSTATE.relation == PAST) {
          NCSTATE.tool_radius = NCSTATE.relation == TANTO ? r + rough_distance : r - rough_distance;
          step = indicate_side("Ind Side at Start", SIDE_AT_START);
        } else if (rough && NCSTATE.depth != 0) {
          NCSTATE.tool_radius = NCSTATE.depth;
          step = indicate_side("Ind Rough Side", ROUGH_SIDE);
        } else {
          step = STORE;
        }
        break;
      }
      case SIDE_AT_START: step = indicate_side("Ind Side at Start", SIDE_AT_START); break;
      case ROUGH_SIDE: step = indicate_side("Ind Rough Side", ROUGH_SIDE); break;
      case STORE: step = store_chain(); break;
      case NO_ROOM:
        ask_nc_question("Containment Impossible ?");
        if (answered_yes()) {
          step = START;
        } else {
          NCSTATE.containment_flags = 0;
          step = ZT_QUESTION;
        }
        break;
      case CHIP_DELTA: {
        float chip = NCSTATE.tool_radius / 8;
        if (!ask_nc_real({18, "CHIP DELTA"}, chip)) {
          step = FINISH;
        } else if (chip < 0) {
          break;
        } else if (chip == 0 || CMDSTA.key_status > 0) {
          step = NEXT_CURVE;
        } else {
          NCSTATE.saved_radius = NCSTATE.tool_radius;
          NCSTATE.tool_radius = chip;
          NCSTATE.saved_kind = NCSTATE.curve_kind;
          NCSTATE.curve_kind = CHIP_PASS;
          if (NCSTATE.relation == UPON)
            step = indicate_side("Ind Side at Start", SIDE_AT_START);
          else
            offset_chain(STORE);
        }
        break;
      }
      case NEXT_CURVE:
        if (NCSTATE.curve_kind == CHIP_PASS) NCSTATE.curve_kind = NCSTATE.saved_kind;
        step = NCSTATE.closed == 1 ? FINISH : same_question();
        break;
      case FINISH:
        if (NCSTATE.curve_count == 0) {
          step = ZT_QUESTION;
          break;
        }
        NCSTATE.drive_start_side = 257;
        NCSTATE.check_start_side = 1;
        step = START_SIDES;
        break;
      case START_SIDES: {
        bool back = false;
        for (const std::int32_t kind : {DRIVE, CHECK}) {
          if ((kind == DRIVE ? NCSTATE.drive_asked : NCSTATE.check_asked) != 1) continue;
          for (;;) {
            show_nc_message(kind == DRIVE ? "Drive Curve" : "Check Curve");
            ask_nc_menu("Initial Pt", 2, "Inside*Outside*");
            if (CMDSTA.key_status > 0) continue;
            back = CMDSTA.key_status == 0;
            break;
          }
          if (back) break;
          const std::int32_t choice = std::clamp(CMDSTA.reply, 1, 2);
          if (kind == DRIVE)
            NCSTATE.drive_start_side = 257 * choice;
          else
            NCSTATE.check_start_side = choice;
        }
        step = back ? FINISH : ZT_QUESTION;
        break;
      }
      case ZT_QUESTION:
        ig08(CLEAR_MESSAGE_LINE);
        ask_nc_question("Zt Desired?");
        step = answered_yes() ? ZT_FORM : LEAVE;
        if (step == ZT_FORM) {
          NCSTATE.containment_flags += 2;
          NCSTATE.pass_pending = 1;
          NCSTATE.zt_max = 50;
          NCSTATE.zt_min = -50;
        }
        break;
      case ZT_FORM: {
        static constexpr NcField FIELDS[] = {{18, "Zt Maximum"}, {18, "Zt Minimum"}};
        float zt[2] = {NCSTATE.zt_max, NCSTATE.zt_min};
        if (!ask_nc_form(FIELDS, nullptr, zt)) {
          step = START;
          break;
        }
        NCSTATE.zt_max = zt[0];
        NCSTATE.zt_min = zt[1];
        step = LEAVE;
        break;
      }
      case LEAVE:
        ig08(CLEAR_MESSAGE_LINE);
        eg01();
        NCSTATE.containment_step = START;
        transfer_to_link(160);
    }
  }
}
