// The lathe command (link 167): the lathe type, tolerances and tool, the cut
// mode and direction, the blank and contour, the zone and check lines, the
// set and rapto points, the roughing steps and the feed, asked step by step;
// then the contour chained and offset into the tool-centre contour and the
// finish, semi-finish or roughing passes written as a lathe path. Every step
// is kept in CMDSTA.step before it prompts, so that the selections, the
// chain builder and the tool definition enter the command again there.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/curve_evaluation.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/hatch_boundary.h"
#include "engine/geom/offset_chain.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncstate.h"
#include "nc/chain_offset_link.h"
#include "nc/chain_tolerances.h"
#include "nc/lathe_paths.h"
#include "nc/milling_tools.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/nc_steps.h"
#include "nc/nc_work_areas.h"
#include "nc/tool_path_store.h"

namespace {

constexpr std::int32_t LEAVE = 40;
constexpr std::int32_t CURVE_TYPES = 0x73C;  // lines, arcs, conics, planar splines, strings, 3-D splines
constexpr std::int32_t LINE_TYPES = 4;
constexpr std::int32_t POINT_TYPES = 2;
constexpr std::int32_t MOST_BLANK = 250;
constexpr std::int32_t MOST_CONTOUR = 400;
constexpr std::int32_t PICKED_IDS_AT = 6;  // the picked ids from CONWRK word 7 on
constexpr std::int32_t LISTS_IBCOM = 14;  // IBCOM word 15 on: blank count and ids, contour count and ids
constexpr std::int32_t LATHE_TOOL = 1;  // tool subtype of a lathe tool
constexpr std::int32_t MOST_STEPS = 5;

// The dialogue's answers; the tolerances, tool radius, step sizes, the
// semi-finish values and the feed rate stay for the next run.
struct LatheState {
  std::int32_t engine = 1;  // 1 Engine, 2 Vertical Turret
  float rough_tol = 0.05f, finish_tol = 0.005f, tool_radius = 0.05f;
  std::int32_t tool_id = 0, tool_number = 0;
  std::int32_t cut_mode = 3;  // 1 Rough, 2 Semi-Finish, 3 Finish
  std::int32_t direction = 1;  // 1 Away From Head, 2 Toward Head
  std::int32_t rough_mode = 2;  // 1 Face, 2 Turn, 3 Bore
  float lift_angle = 45, engage_angle = 225, distance = 0.25f, stock = 0.05f;
  float semi[4] = {0, 0, 0, 0};  // Over Stock, First Step, Main Steps, Final Step
  bool first_step_flag = false;
  std::int32_t main_steps = 0;
  float side_point[2] = {0, 0};
  bool whole = true;
  std::int32_t zone_start = 0, zone_end = 0;
  bool check_wanted = false;
  std::int32_t check_line = 0;
  float set_point[2] = {0, 0}, rapto_point[2] = {0, 0};
  float steps[MOST_STEPS] = {0.005f, 0.005f, 0.005f, 0.005f, 0.005f};
  std::int32_t counts[MOST_STEPS] = {1, 1, 1, 1, 1};
  std::int32_t step_count = 1;
  std::int32_t lift_mode = 1;  // 1 Follow Shape, 2 Don't Follow
  float feed_rate = 0;
  float offset = 0;
  std::int32_t pending = 0;  // the step a selection went out from
  std::int32_t direction_word = 1;
  std::vector<float> contour;  // the tool-centre contour between steps 39 and 41
  // The drawing units the kept lengths are in (the defaults are inches).
  float units = 1.0f;
};
LatheState L;
LatheChainStore chains;

// The kept tolerances, tool radius, distances and steps taken into the
// drawing's units when a run starts in a drawing of other units, so that a
// metric drawing's tool radius is not 0.05 mm. The feed stays: it is keyed
// in inches per revolution.
void keep_lengths_in_drawing_units() {
  const float u = nc_units_scale();
  if (u == L.units) return;
  const float f = u / L.units;
  for (float* v : {&L.rough_tol, &L.finish_tol, &L.tool_radius, &L.distance, &L.stock}) *v *= f;
  for (float& v : L.semi) v *= f;
  for (float& v : L.steps) v *= f;
  L.units = u;
}

bool rough() { return L.cut_mode == 1; }
bool semi() { return L.cut_mode == 2; }
bool yes() { return nc_yes_or_done(CMDSTA.key_status, CMDSTA.reply); }
bool answered(std::int32_t count) { return nc_menu_answered(CMDSTA.key_status, CMDSTA.reply, count); }

// A menu step of the machine: `take` keeps the option answered and gives
// the next step; the back key gives `back`, any other key `other`.
template <class Take>
std::int32_t menu_step(std::string_view title, std::int32_t count, std::string_view options, std::int32_t back,
                       std::int32_t other, Take take) {
  ask_nc_menu(title, count, options);
  if (CMDSTA.key_status == 0) return back;
  return answered(count) ? take(CMDSTA.reply) : other;
}

std::int32_t& blank_count() { return IBCOM.words[LISTS_IBCOM]; }
std::int32_t* blank_ids() { return IBCOM.words + LISTS_IBCOM + 1; }
std::int32_t& contour_count() { return IBCOM.words[LISTS_IBCOM + 1 + std::clamp(blank_count(), 0, MOST_BLANK)]; }
std::int32_t* contour_ids() { return &contour_count() + 1; }

// Leaving: the message line cleared, the scratch files closed, step 1.
void leave() {
  ig08(CLEAR_MESSAGE_LINE);
  chains.close();
  L.pending = 0;
  L.contour.clear();
  CMDSTA.step = 1;
}

[[noreturn]] void give_up(std::string_view notice) {
  leave();
  show_nc_notice(notice);
  transfer_to_link(LINK_OPERATIONS_MENU);
}

[[noreturn]] void select(std::int32_t step, std::int32_t types, std::int32_t most) {
  L.pending = step;
  CMDSTA.step = step;
  // One entity is a pick at the crosshair.
  if (most == 1) pick_nc_entities({types, 0, 0, 0}, 1, 1, 1, 1);
  pick_nc_entities({types, 0, 0, 0}, most, 3, PICKED_IDS_AT, 0);
}

// The ids a list selection gave, or nullopt for the back key (empty for
// nothing picked).
std::optional<std::vector<std::int32_t>> picked_list(std::int32_t most) {
  if (CMDSTA.key_status == 0) return std::nullopt;
  if (CMDSTA.key_status > 0) return std::vector<std::int32_t>{};
  return nc_picked_ids(most, PICKED_IDS_AT);
}

LatheLine line_of(std::int32_t id) {
  float e[4];
  gm05a(id, e);
  return {e[0], e[1], e[2], e[3]};
}

// The newest lathe tool of radius r, or nullopt.
std::optional<std::pair<std::int32_t, Tool>> tool_of_radius(float r) {
  for (const std::int32_t id : drawing_tool_ids()) {
    const std::optional<Tool> t = read_tool(id);
    if (t && t->subtype == LATHE_TOOL && t->values[0] == r) return std::pair{id, *t};
  }
  return std::nullopt;
}

// "Set Point" or "Rapto": the list, then the point by the way chosen. The
// return is the next step; `base` the list's step (22 or 26).
std::int32_t ask_point_way(std::int32_t base) {
  ask_nc_menu(base == 22 ? "Set Point" : "Rapto", 3, "Crosshair Position*Key in Coordinates*Choose Point*");
  if (base == 22) eg01();
  if (CMDSTA.key_status == 0) return base == 22 ? 16 : 22;
  if (CMDSTA.key_status > 0) {
    if (base == 22) return 22;
    L.rapto_point[0] = L.set_point[0];
    L.rapto_point[1] = L.set_point[1];
    return 30;
  }
  if (!answered(3)) return base;
  return base + CMDSTA.reply;
}

// Ways 1 and 2 of a point (steps 23, 24, 27, 28); the next step.
std::int32_t point_by_way(std::int32_t step, float point[2]) {
  const std::int32_t base = step < 26 ? 22 : 26;
  const std::int32_t after = base == 22 ? 26 : 30;
  if (step - base == 1) {
    float p[3] = {0, 0, 0};
    switch (indicate_position_as("Indicate Position", p, false)) {
      case PositionAnswer::BACK: return base;
      case PositionAnswer::DONE: return step;
      case PositionAnswer::GIVEN: break;
    }
    point[0] = p[0];
    point[1] = p[1];
    return after;
  }
  static constexpr NcField XY[] = {{50, "X"}, {50, "Y"}};
  float xy[2] = {point[0], point[1]};
  if (!ask_nc_form(XY, nullptr, xy)) return base;
  point[0] = xy[0];
  point[1] = xy[1];
  return after;
}

// The entities handed to the chain builder as an open chain at the pass's
// chord tolerance; it comes back to the command at `step`.
[[noreturn]] void chain_entities(const std::int32_t* ids, std::int32_t count, std::int32_t step) {
  const std::int32_t n = std::clamp(count, 0, HATCH_MAX_PIECES);
  CONWRK.pick_list[0] = n;
  std::copy(ids, ids + n, CONWRK.pick_list + 1);
  use_pass_chain_tolerances();
  CMDSTA.chain_mode = 2;
  CMDSTA.previous_link = 167;
  CMDSTA.drafting_code = 2;
  IBCOM.words[0] = 0;
  CMDSTA.hatch_stream_block = nc_area_first_block(NC_CHAIN_AREA);
  CMDSTA.step = step;
  transfer_to_link(LINK_HATCH_BOUNDARY);
}

// Step 37: the tool made when new, the offset settings, the contour to the
// chain builder.
[[noreturn]] void chain_contour() {
  if (L.tool_id == 0 || !read_tool(L.tool_id)) {
    Tool t;
    t.subtype = LATHE_TOOL;
    t.number = L.tool_number;
    t.kind = 0;
    t.use = 1;
    t.values[0] = L.tool_radius;
    t.values[2] = 4.0f * L.units;
    L.tool_id = store_tool(t);
    if (L.tool_id == 0) give_up("Lathe Tool/Could Not Be Stored");
    // As a new milling tool does: the numbers move on, so that the next new
    // tool takes the next number.
    NCSTATE.next_tool = std::max(NCSTATE.next_tool, L.tool_number);
    NCSTATE.last_tool = L.tool_number;
  }
  NCSTATE.closed = 2;
  NCSTATE.analysis = 3;
  CONWRK.head[0] = 1;
  const float r = L.tool_radius;
  L.offset = rough() ? L.stock + L.rough_tol + r : semi() ? std::fabs(L.semi[3]) + L.finish_tol + r : L.finish_tol + r;
  NCSTATE.cur_intol = NCSTATE.cur_outol = rough() ? L.rough_tol : L.finish_tol;
  chain_entities(contour_ids(), contour_count(), 39);
}

// The chain the builder left, coincident points dropped; empty when it
// cannot be read.
std::vector<float> built_chain() {
  restore_chain_tolerances();
  CMDSTA.drafting_code = 0;
  const float counted = CMDSTA.evaluation[EVAL_PARAM];
  const std::int64_t words = std::isfinite(counted) ? std::llround(counted) : -1;
  if (words < 4 || words > nc_area_words(NC_CHAIN_AREA)) return {};
  std::vector<float> chain = read_nc_area(NC_CHAIN_AREA, words / 2 * 2);
  if (static_cast<std::int64_t>(chain.size()) < words / 2 * 2) return {};
  return drop_coincident_points(chain);
}

LatheRecordSetup record_setup(std::int32_t segment_points) {
  LatheRecordSetup s;
  s.segment_points = segment_points;
  s.tool_number = static_cast<float>(L.tool_number);
  s.spindle_speed = static_cast<float>(NCSTATE.spindle_speed);
  s.spindle_dir = NCSTATE.spindle_dir;
  s.coolant = NCSTATE.coolant;
  s.rapid_feed = NCSTATE.rapid_feed;
  s.rapid_ipm = NCSTATE.rapid_feed / L.units;
  s.feed_rate = L.feed_rate;
  s.set_point[0] = L.set_point[0];
  s.set_point[1] = L.set_point[1];
  return s;
}

// One pass: its engage point (after the RAPID), the feed, its points in
// cutting order, the lift point, then RAPID and a GOTO for what follows.
void write_pass(LatheRecords& rec, std::span<const float> pass, bool reversed) {
  if (pass.size() < 2) return;
  const std::size_t n = pass.size() / 2;
  const float* first = reversed ? &pass[2 * n - 2] : &pass[0];
  const float* last = reversed ? &pass[0] : &pass[2 * n - 2];
  float e[2], l[2];
  lathe_engage_point(first, L.engage_angle, L.distance, e);
  lathe_lift_point(last, L.lift_angle, L.distance, l);
  rec.point(e);
  rec.feed();
  rec.points(pass.first(2 * n), reversed);
  rec.point(l);
  rec.rapid();
}

// The segments and the lathe path stored, then the end of creation, which
// enters the command again at step 40.
[[noreturn]] void store_lathe_path(LatheRecords& rec) {
  rec.point(L.rapto_point);
  rec.finish();
  std::vector<std::int32_t> ids;
  const auto drop = [&](std::string_view notice) {
    for (const std::int32_t id : ids) eu15(id);
    give_up(notice);
  };
  for (const PathRecordBlock& b : rec.segments()) {
    const std::int32_t id = store_path_record_block(b);
    if (id == 0) drop("Lathe Path Records/Could Not Be Stored");
    ids.push_back(id);
  }
  ToolPath path;
  path.type = TYPE_TOOL_PATH;
  path.subtype = PATH_LATHE;
  path.ints = {L.tool_id,
               VIEWST.model_view,
               NCSTATE.coolant,
               NCSTATE.spindle_dir,
               NCSTATE.spindle_speed,
               0,
               0,
               2,
               POINTS_XY,
               static_cast<std::int32_t>(ids.size())};
  path.ints.insert(path.ints.end(), ids.begin(), ids.end());
  path.reals = rec.values();
  std::int32_t id = store_tool_path(path);
  if (id == 0) drop("Lathe Path Too Large/To Store");
  set_path_block_flags(id);
  leave();
  CMDSTA.step = LEAVE;
  eg08(id);
}

// Step 39: the contour cut to its zone and check line and offset to the
// tool centre; Finish and Semi-Finish write their path, Rough chains the
// blank. The return is the step to go on at when the zone must be asked again.
std::int32_t prepare_contour() {
  std::vector<float> c = built_chain();
  if (c.size() < 4) give_up("Contour Gives/No Chain To Machine");
  if (!L.whole) {
    ZoneCut z = cut_to_zone(c, line_of(L.zone_start), line_of(L.zone_end));
    if (z.outcome == ZoneOutcome::UNCLOSED) {
      show_nc_notice("Zone Not Closed/By Both Zone Lines");
      return 17;
    }
    c = std::move(z.points);
  }
  if (rough() && L.check_wanted && L.check_line != 0)
    c = cut_at_check_line(c, line_of(L.check_line), L.side_point, L.engine == 1);
  if (c.size() < 4) give_up("Contour Gives/No Chain To Machine");
  const std::int32_t side = side_towards(c, L.side_point);
  NCSTATE.side = side;
  NCSTATE.offset = L.offset;
  ChainOffset how;
  how.distance = L.offset;
  how.side = side;
  how.closed = 0;
  how.analysis = 3;
  how.tolerance = NCSTATE.cur_intol;
  offset_point_chain(c, how);
  if (c.size() < 4) give_up("Contour Gives/No Chain To Machine");
  L.direction_word = lathe_cut_direction(c, L.direction == 2);
  const bool reversed = L.direction_word == 2;
  if (rough() || semi()) {
    if (!chains.open()) give_up("Lathe Scratch Files/Could Not Be Opened");
  }
  if (rough()) {
    L.contour = std::move(c);
    chain_entities(blank_ids(), blank_count(), 41);
  }
  if (!semi() || (L.main_steps == 0 && !L.first_step_flag)) {
    LatheRecords rec(record_setup(500));
    write_pass(rec, c, reversed);
    store_lathe_path(rec);
  }
  // Semi-Finish: the chains from the tool-centre contour outwards.
  const float main_step = std::fabs(L.semi[2]);
  const float extra = std::fabs(L.semi[1]) - std::fabs(L.semi[3]) - static_cast<float>(L.main_steps) * main_step;
  const std::int32_t words = static_cast<std::int32_t>(c.size());
  const std::int32_t segment = words < 5 ? 80 : words <= 6 ? 180 : 250;
  if (!chains.add(c)) give_up("Lathe Scratch Files/Could Not Be Written");
  std::vector<float> chain = c;
  const auto next_chain = [&](float by) {
    ChainOffset h = how;
    h.distance = by;
    offset_point_chain(chain, h);
    if (!chains.add(chain)) give_up("Lathe Scratch Files/Could Not Be Written");
  };
  for (std::int32_t k = 0; k < L.main_steps; ++k) next_chain(main_step);
  if (extra > 0) next_chain(extra);
  LatheRecords rec(record_setup(segment));
  for (std::size_t k = chains.count(); k-- > 0;) {
    const std::vector<float> pass = chains.chain(k, false);
    if (pass.empty()) give_up("Lathe Scratch Files/Could Not Be Read");
    write_pass(rec, pass, reversed);
  }
  store_lathe_path(rec);
}

// Step 41: the roughing passes between the chained blank and the
// tool-centre contour.
[[noreturn]] void rough_passes() {
  const std::vector<float> blank = built_chain();
  if (blank.size() < 2 || L.contour.size() < 4) give_up("Blank Gives/No Chain To Machine");
  RoughingSetup s;
  s.engine = L.engine == 1;
  s.mode = L.rough_mode;
  const std::int32_t n = std::clamp(L.step_count, 1, MOST_STEPS);
  s.sizes.assign(L.steps, L.steps + n);
  s.counts.assign(L.counts, L.counts + n - 1);
  const std::vector<std::vector<float>> passes = roughing_passes(blank, L.contour, s);
  LatheRecords rec(record_setup(L.lift_mode == 2 ? 80 : 250));
  for (const std::vector<float>& p : passes) write_pass(rec, p, L.direction_word == 2);
  store_lathe_path(rec);
}

}  // namespace

void lathe_command() {
  std::int32_t step = nc_entry_step(1, 41);
  // A selection that went out from this step came back.
  const bool returned = L.pending != 0 && L.pending == step;
  L.pending = 0;
  bool picked = returned;
  while (step != LEAVE) {
    CMDSTA.step = step;
    const bool back_from_pick = picked;
    picked = false;
    switch (step) {
      case 1:
        chains.close();
        keep_lengths_in_drawing_units();
        show_nc_message("Lathe");
        step = menu_step("Lathe Type", 2, "Engine*Vertical Turret*", LEAVE, LEAVE, [](std::int32_t reply) {
          L.engine = reply;
          return 2;
        });
        break;
      case 2: {
        static constexpr NcField F[] = {{50, "Rough Tol"}, {50, "Finish Tol"}};
        float v[2] = {L.rough_tol, L.finish_tol};
        if (!ask_nc_form(F, nullptr, v)) {
          step = 1;
          break;
        }
        L.rough_tol = v[0];
        L.finish_tol = v[1];
        step = 3;
        break;
      }
      case 3: {
        if (!ask_nc_real({50, "Tool Rad"}, L.tool_radius)) {
          step = 2;
          break;
        }
        const float r = L.tool_radius;
        NCSTATE.tool_radius = r;
        const auto match = tool_of_radius(r);
        if (match) {
          L.tool_id = match->first;
          L.tool_number = match->second.number;
          step = match->second.number == NCSTATE.last_tool ? 4 : 9;
        } else {
          L.tool_id = 0;
          L.tool_number = NCSTATE.next_tool + 1;
          step = 9;
        }
        break;
      }
      case 4:
        ask_nc_question("Last Tool, Accept?");
        step = yes() ? 9 : 3;
        break;
      case 5:
      case 9:
        step = menu_step("Cut Mode", 3, "Rough*Semi-Finish*Finish*", 9, 9, [](std::int32_t reply) {
          L.cut_mode = reply;
          return 10;
        });
        break;
      case 10:
        step = menu_step("Direction", 2, "Away From Head*Toward Head*", 9, step, [](std::int32_t reply) {
          L.direction = reply;
          blank_count() = 0;
          return rough() ? 11 : 13;
        });
        break;
      case 11:
      case 13: {
        const bool blank = step == 11;
        const std::int32_t most = blank ? MOST_BLANK : MOST_CONTOUR;
        if (!back_from_pick) {
          if (!blank) contour_count() = 0;
          show_nc_message(blank ? "Select Blank" : "Select Contour");
          select(step, CURVE_TYPES, most);
        }
        const std::optional<std::vector<std::int32_t>> ids = picked_list(most);
        if (!ids) {
          step = 10;
          break;
        }
        // An empty selection is asked again; a contour the chain builder
        // cannot take whole too.
        if (ids->empty() || static_cast<std::int32_t>(ids->size()) > HATCH_MAX_PIECES) {
          if (!ids->empty()) show_nc_notice("Too Many Entities/To Chain");
          break;
        }
        eg01();
        if (blank) {
          blank_count() = static_cast<std::int32_t>(ids->size());
          std::copy(ids->begin(), ids->end(), blank_ids());
          step = 12;
        } else {
          contour_count() = static_cast<std::int32_t>(ids->size());
          std::copy(ids->begin(), ids->end(), contour_ids());
          show_nc_message("Lathe");
          step = 14;
        }
        break;
      }
      case 12:
        show_nc_message("Lathe");
        step = menu_step("Roughing Mode", 3, "Face*Turn*Bore*", 9, step, [](std::int32_t reply) {
          L.rough_mode = reply;
          return 13;
        });
        break;
      case 14: {
        static constexpr NcField F[] = {{18, "Lift Angle"}, {18, "Engage Ang"}, {50, "Distance"}};
        float v[3] = {45, 225, 0.25f * L.units};
        if (!ask_nc_form(F, nullptr, v)) {
          step = 13;
          break;
        }
        L.lift_angle = v[0];
        L.engage_angle = v[1];
        L.distance = v[2];
        step = 15;
        break;
      }
      case 15:
        if (semi()) {
          static constexpr NcField F[] = {{0, "Over Stock"}, {0, "First Step"}, {0, "Main Steps"}, {0, "Final Step"}};
          float v[4] = {L.semi[0], L.semi[1], L.semi[2], L.semi[3]};
          if (!ask_nc_form(F, nullptr, v)) {
            step = 14;
            break;
          }
          std::copy(v, v + 4, L.semi);
          const float over = std::fabs(v[0]), first = std::fabs(v[1]), main = std::fabs(v[2]), fin = std::fabs(v[3]);
          // A zero main step would divide the count of main steps.
          if (over < fin || over < first || main <= 0) break;
          L.first_step_flag = first > fin;
          L.main_steps = semi_finish_main_steps(v[0], v[1], v[2], v[3]);
        } else if (rough()) {
          static constexpr NcField F[] = {{50, "Stock"}, {18, "Cut Angle"}};
          float v[2] = {0.05f * L.units, 180};
          if (!ask_nc_form(F, nullptr, v)) {
            step = 14;
            break;
          }
          L.stock = v[0];
        }
        step = 16;
        break;
      case 16: {
        show_nc_message("Lathe");
        L.check_wanted = false;
        float p[3] = {0, 0, 0};
        const PositionAnswer a = indicate_position_as("Indicate Tool Side", p, false);
        if (a == PositionAnswer::BACK) {
          step = rough() ? 11 : 13;
        } else if (a == PositionAnswer::GIVEN) {
          L.side_point[0] = NCSTATE.side_point[0] = p[0];
          L.side_point[1] = NCSTATE.side_point[1] = p[1];
          step = 17;
        }
        break;
      }
      case 17:
        show_nc_message("Lathe");
        ask_nc_question("Whole Contour?");
        if (yes()) {
          L.whole = true;
          step = 20;
          break;
        }
        L.whole = false;
        show_nc_message("Indicate Zone Start Line");
        select(18, LINE_TYPES, 1);
      case 18:
      case 19: {
        const std::int32_t id = back_from_pick ? nc_picked_entity() : 0;
        if (id == 0) {
          step = 17;
          break;
        }
        if (step == 18) {
          L.zone_start = id;
          show_nc_message("Indicate Zone End Line");
          select(19, LINE_TYPES, 1);
        }
        L.zone_end = id;
        step = 20;
        break;
      }
      case 20:
        if (!rough()) {
          step = 22;
          break;
        }
        show_nc_message("Lathe");
        ask_nc_question("Check Surface Desired?");
        if (CMDSTA.key_status < 0 && CMDSTA.reply == 1) {
          show_nc_message("Indicate Check Surface");
          L.check_wanted = true;
          select(21, LINE_TYPES, 1);
        }
        L.check_wanted = false;
        step = 22;
        break;
      case 21: {
        const std::int32_t id = back_from_pick ? nc_picked_entity() : 0;
        if (id == 0) {
          step = 20;
          break;
        }
        L.check_line = id;
        step = 22;
        break;
      }
      case 22:
        show_nc_message("Lathe");
        step = ask_point_way(22);
        break;
      case 26: step = ask_point_way(26); break;
      case 23:
      case 24: step = point_by_way(step, L.set_point); break;
      case 27:
      case 28: step = point_by_way(step, L.rapto_point); break;
      case 25:
      case 29: {
        const std::int32_t base = step == 25 ? 22 : 26;
        if (!back_from_pick) select(step, POINT_TYPES, 1);
        const std::int32_t id = nc_picked_entity();
        if (id == 0) {
          step = base;
          break;
        }
        float p[3];
        gm03t(id, p);
        eg07(id, 1);
        float* point = step == 25 ? L.set_point : L.rapto_point;
        point[0] = p[0];
        point[1] = p[1];
        step = base == 22 ? 26 : 30;
        break;
      }
      case 30: {
        if (!rough()) {
          step = 35;
          break;
        }
        L.step_count = 1;
        float s = L.steps[0];
        if (!ask_nc_real({0, "First Step"}, s)) {
          step = 26;
          break;
        }
        // A step of 0 or less would divide the last size's pass count.
        if (CMDSTA.key_status > 0 || s <= 0) break;
        L.steps[0] = s;
        step = 31;
        break;
      }
      case 31:
        if (L.step_count >= MOST_STEPS) {
          step = 34;
          break;
        }
        ask_nc_question("Use Last Size For Rest of Zone?");
        step = yes() ? 34 : 32;
        break;
      case 32: {
        std::int32_t n = 1;
        if (!ask_nc_integer({3, "Step Count"}, n)) {
          step = 30;
          break;
        }
        if (n < 0) break;
        L.counts[L.step_count - 1] = n;
        step = 33;
        break;
      }
      case 33: {
        const std::int32_t k = std::min(L.step_count, MOST_STEPS - 1);
        for (;;) {
          float s = L.steps[k];
          if (!ask_nc_real({0, "Next Step"}, s)) break;
          if (s > 0) {
            L.steps[k] = s;
            break;
          }
          L.steps[k] = 0.005f * L.units;
        }
        if (CMDSTA.key_status == 0) {
          step = 30;
          break;
        }
        L.step_count = k + 1;
        step = 31;
        break;
      }
      case 34:
        step = menu_step("Lift Mode", 2, "Follow Shape*Don't Follow*", 30, step, [](std::int32_t reply) {
          L.lift_mode = reply;
          return 35;
        });
        break;
      case 35: {
        show_nc_message(rough() ? "Enter Rough Feed Rate, IPR" : "Enter Finish Feed Rate, IPR");
        if (!ask_nc_real({0, "Feed Rate"}, L.feed_rate)) {
          step = 30;
          break;
        }
        if (L.feed_rate > 0) step = 36;
        break;
      }
      case 36:
        show_nc_message("Lathe");
        ask_nc_question(tool_number_question("Tool Number is ", L.tool_number));
        if (!yes()) {
          NCSTATE.resume_flag = 1;
          NCSTATE.resume_step = 37;
          NCSTATE.resume_link = 167;
          CMDSTA.step = 2;
          transfer_to_link(168);
        }
        step = 37;
        break;
      case 37:
      case 38: chain_contour();
      case 39: step = prepare_contour(); break;
      case 41: rough_passes();
      default: step = 1; break;
    }
  }
  leave();
}
