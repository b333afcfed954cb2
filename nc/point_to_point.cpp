// The point-to-point command (link 155): the holes picked, then up to eight
// cycles, each with its tool and cycle values, written as the cycle program
// of the drill path writer; the feeds and speeds the cycles start from; the
// point-to-point tools and their use counts.
//
//   feeds        drill_feed_and_speed, compute_drill_feed_and_speed
//   codes        drill_cycle_codes, drill_code_reals
//   tools        use_point_to_point_tool, the new tool
//   program      the entries and reals in the construction areas
//   cycle entry  enter_drill_cycle
//   command      point_to_point_command
#include "nc/point_to_point.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/construct/construction_pattern.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/nc_dialogs.h"
#include "nc/block_ncstate.h"
#include "nc/milling_tools.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/tool_path_store.h"

// ---- feeds ---------------------------------------------------------------------------------

double tap_feed(double speed, double threads_per_unit) {
  return threads_per_unit > 0 && std::isfinite(threads_per_unit) ? speed / threads_per_unit : 0.0;
}

std::optional<DrillFeedSpeed> drill_feed_and_speed(std::int32_t cycle, float diameter, std::int32_t sfm,
                                                   float threads_per_inch, float units_scale) {
  static constexpr float SPEED_FACTOR[9] = {1.0f, 0.5f, 1.0f, 1.0f, 1.0f, 0.4f, 0.4f, 0.65f, 1.0f};
  static constexpr float FEED_FACTOR[9] = {1.0f, 1.0f, 1.0f, 0.5f, 0.1f, 0.4f, 0.4f, 1.8f, 1.0f};
  static constexpr float SMALL_SPEED_FACTOR[9] = {0.9f, 0.8f, 0.7f, 0.65f, 0.65f, 0.6f, 1.0f, 0.5f, 1.0f};
  // A metric drawing's 12.7 mm drill is the 0.5 inch drill of the rules.
  const double u = units_scale > 0 && std::isfinite(units_scale) ? units_scale : 1.0;
  const double d = diameter / u;
  if (!(d > 0) || !std::isfinite(d)) return std::nullopt;
  // A cycle above 9 counts as a drill; one below 1 as a drill held to the
  // finish bore's feed.
  const bool outside = cycle < 1;
  const std::int32_t c = outside || cycle > 9 ? CYCLE_DRILL : cycle;
  const double ratio = 2.0 / d;
  const std::int32_t k = ratio >= 1e9 ? 1000000000 : static_cast<std::int32_t>(ratio);
  double b;
  if (d > 1.0001)
    b = d < 1.5 ? 0.016 : d < 2.0 ? 0.017 : 0.018;
  else
    b = d <= 0.125 ? 0.0005 : (d - 0.0625) * 0.016;
  double s = sfm * 3.8 / d * SPEED_FACTOR[c - 1];
  if (c == CYCLE_SPOT_FACE || c == CYCLE_COUNTER_SINK) s = std::min(s, 600.0);
  b *= FEED_FACTOR[c - 1];
  bool small_tool_rule = true;
  if (c == CYCLE_BORE && b > 0.008) {
    b = 0.008;
    small_tool_rule = false;
  } else if (c == CYCLE_FINISH_BORE || outside) {
    b = std::min(b, 0.003);
  } else if (c == CYCLE_REAM) {
    b = std::min(b, 0.024);
  }
  if (small_tool_rule && k >= 3) {
    b *= k == 3 ? 0.9 : 0.8;
    s *= SMALL_SPEED_FACTOR[c - 1];
  }
  // A tap goes down its lead a turn, whatever it turns at: fed slower or
  // faster than its thread it strips the thread or breaks.
  if (c == CYCLE_TAP) return DrillFeedSpeed{static_cast<float>(tap_feed(s, threads_per_inch)), static_cast<float>(s)};
  return DrillFeedSpeed{static_cast<float>(b * sfm * u), static_cast<float>(s)};
}

bool compute_drill_feed_and_speed(float out[2]) {
  const std::optional<DrillFeedSpeed> fs = drill_feed_and_speed(
      NCSTATE.pass_index, 2 * CONREAL.real_params[0], NCSTATE.sfm, CONREAL.real_params[3], CMDSTA.units_scale);
  if (!fs) return false;
  out[0] = fs->feed;
  out[1] = fs->speed;
  return true;
}

// ---- codes ---------------------------------------------------------------------------------

std::vector<std::int32_t> drill_cycle_codes(std::int32_t cycle, bool chip_relief) {
  switch (cycle) {
    case CYCLE_TAP: return {1, 3, 9, 11, 16, 2, 11};
    case CYCLE_FINISH_BORE: return {1, 3, 9, 11, 16, 10};
    case CYCLE_DRILL:
      return chip_relief ? std::vector<std::int32_t>{16, 9, 11, 10} : std::vector<std::int32_t>{9, 11, 10};
    default: return {9, 11, 10};
  }
}

std::int32_t drill_code_reals(std::int32_t code) {
  switch (code) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 15: return 0;
    case 11:
    case 12:
    case 13:
    case 16: return 2;
    default: return 1;  // 3, 14 and any other code: one value
  }
}

// ---- tools ---------------------------------------------------------------------------------

std::int32_t use_point_to_point_tool(const float reals[4], std::int32_t type) {
  for (const std::int32_t id : drawing_tool_ids()) {
    const std::optional<Tool> t = read_tool(id);
    if (!t || t->subtype != TOOL_POINT_TO_POINT || t->kind != type) continue;
    if (!std::equal(reals, reals + 4, t->values)) continue;
    // read_tool left the tool resident: its use count is integer word 2.
    set_page_int(INT_KIND, ENTHDR.int_offset + 2, t->use + 1);
    mark_page_changed(INT_KIND);
    return id;
  }
  return 0;
}

namespace {

// A new point-to-point tool of these reals: the next tool number, the cycle
// as its type word and a use count of 1.
Tool new_point_to_point_tool(const float reals[4], std::int32_t cycle) {
  NCSTATE.next_tool += 1;
  NCSTATE.last_tool = NCSTATE.next_tool;
  Tool t;
  t.subtype = TOOL_POINT_TO_POINT;
  t.number = NCSTATE.next_tool;
  t.kind = cycle;
  t.use = 1;
  std::copy(reals, reals + 4, t.values);
  t.values[4] = 0;
  return t;
}

// ---- program -------------------------------------------------------------------------------

std::int32_t& program_int(std::int32_t position) { return CONWRK.int_params[position - 1]; }
float& program_real(std::int32_t position) { return CONREAL.real_params[position - 1]; }

// Whether an entry of `codes` codes at integer position `at` and `reals`
// reals at real position `real_at` stays within the program.
bool entry_fits(std::int32_t at, std::size_t codes, std::int32_t real_at, std::size_t reals) {
  return at + 3 + static_cast<std::int32_t>(codes) <= CYCLE_PROGRAM_FIRST_INT + CYCLE_PROGRAM_MOST_WORDS &&
         real_at + static_cast<std::int32_t>(reals) <= CYCLE_PROGRAM_FIRST_REAL + CYCLE_PROGRAM_MOST_REALS;
}

// The entry written at integer position `at`, its reals from `real_at`;
// the next free positions move past it.
void write_entry(std::int32_t at, std::int32_t tool, std::int32_t mode, std::span<const std::int32_t> codes,
                 std::int32_t real_at, std::span<const float> reals) {
  program_int(at) = tool;
  program_int(at + 1) = mode;
  program_int(at + 2) = static_cast<std::int32_t>(codes.size());
  for (std::size_t k = 0; k < codes.size(); ++k) program_int(at + 3 + static_cast<std::int32_t>(k)) = codes[k];
  for (std::size_t k = 0; k < reals.size(); ++k) program_real(real_at + static_cast<std::int32_t>(k)) = reals[k];
  NCSTATE.cycle_next_int = at + 3 + static_cast<std::int32_t>(codes.size());
  NCSTATE.cycle_next_real = real_at + static_cast<std::int32_t>(reals.size());
}

}  // namespace

void begin_cycle_program() {
  NCSTATE.cycle_count = 0;
  NCSTATE.cycle_next_int = CYCLE_PROGRAM_FIRST_INT;
  NCSTATE.cycle_next_real = CYCLE_PROGRAM_FIRST_REAL;
  NCSTATE.cycles_from_dialog = 0;
}

bool append_drill_cycles(std::span<const DrillCycleEntry> cycles) {
  const std::int32_t kept_count = NCSTATE.cycle_count, kept_int = NCSTATE.cycle_next_int,
                     kept_real = NCSTATE.cycle_next_real;
  for (const DrillCycleEntry& e : cycles) {
    const std::vector<std::int32_t> codes = drill_cycle_codes(e.cycle, e.chip_relief);
    std::size_t wanted = 0;
    for (const std::int32_t c : codes) wanted += static_cast<std::size_t>(drill_code_reals(c));
    const bool fits = NCSTATE.cycle_count < MOST_DRILL_CYCLES && e.reals.size() == wanted &&
                      entry_fits(NCSTATE.cycle_next_int, codes.size(), NCSTATE.cycle_next_real, wanted);
    std::int32_t tool = fits ? use_point_to_point_tool(e.tool_reals, e.cycle) : 0;
    if (fits && tool == 0) tool = store_tool(new_point_to_point_tool(e.tool_reals, e.cycle));
    if (tool == 0) {
      NCSTATE.cycle_count = kept_count;
      NCSTATE.cycle_next_int = kept_int;
      NCSTATE.cycle_next_real = kept_real;
      return false;
    }
    write_entry(NCSTATE.cycle_next_int, tool, e.mode, codes, NCSTATE.cycle_next_real, e.reals);
    NCSTATE.cycle_count += 1;
  }
  return true;
}

// ---- cycle entry ---------------------------------------------------------------------------

namespace {

enum CycleStep : std::int32_t {
  CYCLE_START = 1,
  BODY_DIAMETER = 2,
  THREADS = 3,
  TOOL_SIZE = 4,
  TOOL_MATCH = 5,
  TOOL_STORED = 6,  // back from link 1 with the new tool
  CYCLE_MODE = 7,
  CYCLE_VALUES = 8,
  CYCLE_DONE = 99,
};

// The five tool reals of the cycle being entered: radius, 0, gage length,
// the extra size, 0.
float* tool_reals() { return CONREAL.real_params; }

// The user backed out of the cycle.
void back_out() {
  CMDSTA.key_status = 0;
  CONWRK.head[3] = CYCLE_START;
}

// The size form until the done key: false when the user backed out.
bool ask_drill_size() {
  static constexpr NcField FIELDS[] = {{54, "Diameter"}, {54, "Radius"}, {50, "Gage Lngth"}};
  float* t = tool_reals();
  for (;;) {
    float v[3] = {2 * t[0], t[0], t[2]};
    if (!ask_nc_form(FIELDS, nullptr, v)) return false;
    if (CMDSTA.key_status < 0 && (CMDSTA.reply == 1 || CMDSTA.reply == 2)) {
      t[0] = CMDSTA.reply == 1 ? v[0] / 2 : v[1];
      t[2] = v[2];
      continue;
    }
    t[2] = v[2];
    // The feeds and speeds divide by the diameter: a tool of no size is refused.
    if (!(t[0] > 0)) {
      show_nc_notice("Tool Diameter Must Be/Greater Than Zero");
      continue;
    }
    NCSTATE.gage_length = t[2];
    return true;
  }
}

// The values the codes of the entry take, asked code by code into the
// cycle reals; false when the user backed out of one.
bool ask_code_values(std::span<const std::int32_t> codes, std::int32_t real_at) {
  static constexpr NcField SPEED[] = {{2, "Spin Speed"}};
  static constexpr NcField FIXED[] = {{2, "Feed Rate"}, {34, "Fixed Zt"}};
  static constexpr NcField STEP[] = {{2, "Feed Rate"}, {34, "Delta Dist"}};
  static constexpr NcField DWELL[] = {{3, ".05 Dwells"}};
  static constexpr NcField DEEP[] = {{2, "1st Ds/Dia"}, {2, "Sub Ds/Dia"}};
  float computed[2] = {0, 0};
  compute_drill_feed_and_speed(computed);
  std::int32_t r = real_at;
  for (const std::int32_t code : codes) {
    const std::int32_t n = drill_code_reals(code);
    if (n == 0) continue;
    if (!entry_fits(CONWRK.head[4], codes.size(), r, static_cast<std::size_t>(n))) return false;
    float v[2] = {0, 0};
    switch (code) {
      case 11:
        v[0] = computed[0];
        v[1] = NCSTATE.clear_plane;
        ask_nc_form(FIXED, nullptr, v);
        break;
      case 12:
      case 13:
        v[0] = computed[0];
        v[1] = NCSTATE.last_drill_step;
        ask_nc_form(STEP, nullptr, v);
        if (CMDSTA.key_status != 0) NCSTATE.last_drill_step = v[1];
        break;
      case 14: {
        std::int32_t dwells = 1;
        ask_nc_form(DWELL, &dwells, nullptr);
        v[0] = static_cast<float>(dwells);
        break;
      }
      case 16:
        v[0] = 1.0f;
        v[1] = 0.5f;
        ask_nc_form(DEEP, nullptr, v);
        break;
      default:
        v[0] = computed[1];
        ask_nc_form(SPEED, nullptr, v);
        // The tap's feed follows the speed it was given.
        if (CMDSTA.key_status != 0 && NCSTATE.pass_index == CYCLE_TAP)
          computed[0] = static_cast<float>(tap_feed(v[0], CONREAL.real_params[3]));
        break;
    }
    if (CMDSTA.key_status == 0) return false;
    for (std::int32_t k = 0; k < n; ++k) program_real(r + k) = v[k];
    r += n;
  }
  NCSTATE.cycle_next_real = r;
  return true;
}

}  // namespace

void enter_drill_cycle() {
  std::int32_t& sub_step = CONWRK.head[3];
  std::int32_t& entry_at = CONWRK.head[4];
  std::int32_t& real_at = CONWRK.head[5];
  const std::int32_t cycle = NCSTATE.pass_index;
  float* t = tool_reals();
  std::int32_t step = sub_step;
  std::vector<std::int32_t> codes;
  while (step != CYCLE_DONE) {
    sub_step = step;
    switch (step) {
      case TOOL_STORED:
        program_int(entry_at) = ENTHDR.adcom_last_entity;
        step = CYCLE_MODE;
        break;
      case BODY_DIAMETER: {
        float body = 4 * t[0];
        if (!ask_nc_real({50, "Body Diam"}, body)) return back_out();
        t[0] = body / 4;
        t[3] = body;
        step = TOOL_SIZE;
        break;
      }
      case THREADS: {
        float threads = CMDSTA.units_scale != 0 ? 32 / CMDSTA.units_scale : 32.0f;
        if (!ask_nc_real({18, "Thrds/Inch"}, threads)) return back_out();
        t[3] = threads;
        step = TOOL_SIZE;
        break;
      }
      case TOOL_SIZE:
        if (!ask_drill_size()) {
          if (cycle == CYCLE_SPOT_DRILL || cycle == CYCLE_TAP)
            step = cycle == CYCLE_SPOT_DRILL ? BODY_DIAMETER : THREADS;
          else
            return back_out();
          break;
        }
        step = TOOL_MATCH;
        break;
      case TOOL_MATCH: {
        t[1] = 0;
        t[4] = 0;
        if (const std::int32_t found = use_point_to_point_tool(t, cycle); found != 0) {
          program_int(entry_at) = found;
          step = CYCLE_MODE;
          break;
        }
        sub_step = TOOL_STORED;
        if (!stage_tool(new_point_to_point_tool(t, cycle))) return back_out();
        transfer_to_link(LINK_STORE_ENTITY);
      }
      case CYCLE_MODE: {
        ask_nc_menu("Select Cycle Mode", 2, "Default*No Cycle*");
        if (CMDSTA.key_status == 0) return back_out();
        const std::int32_t mode = CMDSTA.key_status < 0 && CMDSTA.reply == 2 ? CYCLE_MODE_NO_CYCLE : CYCLE_MODE_DEFAULT;
        bool relief = false;
        if (cycle == CYCLE_DRILL) {
          ask_nc_question("Deep Hole Chip Relief Desired?");
          if (CMDSTA.key_status == 0) break;
          relief = nc_answered_yes(CMDSTA.key_status, CMDSTA.reply);
        }
        codes = drill_cycle_codes(cycle, relief);
        if (!entry_fits(entry_at, codes.size(), real_at, 0)) {
          show_nc_notice("No Room For/Another Cycle");
          return back_out();
        }
        program_int(entry_at + 1) = mode;
        step = CYCLE_VALUES;
        break;
      }
      case CYCLE_VALUES:
        if (!ask_code_values(codes, real_at)) {
          step = CYCLE_MODE;
          break;
        }
        program_int(entry_at + 2) = static_cast<std::int32_t>(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k)
          program_int(entry_at + 3 + static_cast<std::int32_t>(k)) = codes[k];
        NCSTATE.cycle_next_int = entry_at + 3 + static_cast<std::int32_t>(codes.size());
        step = CYCLE_DONE;
        break;
      default: {
        // The entry starts at the next free positions, with a cleared tool.
        entry_at = NCSTATE.cycle_next_int;
        real_at = NCSTATE.cycle_next_real;
        std::string message = "Tool Type  ";
        message[10] = static_cast<char>('0' + std::clamp(cycle, 0, 9));
        show_nc_message(message);
        std::fill(t, t + 5, 0.0f);
        // The size form offers the gage length of the last tool.
        t[2] = NCSTATE.gage_length;
        step = cycle == CYCLE_SPOT_DRILL ? BODY_DIAMETER : cycle == CYCLE_TAP ? THREADS : TOOL_SIZE;
        break;
      }
    }
  }
  sub_step = CYCLE_START;
  CMDSTA.key_status = -1;
}

// ---- command -------------------------------------------------------------------------------

namespace {

enum CommandStep : std::int32_t {
  SELECT_HOLES = 1,
  HOLES_PICKED = 2,
  CYCLE_LIST = 3,
  CYCLE_ENTRY = 4,
  FINISH = 5,
};

constexpr std::int32_t HOLE_TYPES = 0x300A;  // points, arcs and circles, rectangular and circular arrays
constexpr std::int32_t POINT_TYPES = 0x2;
constexpr std::int32_t MOST_HOLE_ENTITIES = 130;
constexpr std::int32_t HOLE_IDS_AT = 126;

[[noreturn]] void select_holes() {
  CMDSTA.step = HOLES_PICKED;
  pick_nc_entities({NCSTATE.multax >= 2 ? POINT_TYPES : HOLE_TYPES, 0, 0, 0}, MOST_HOLE_ENTITIES, 8, HOLE_IDS_AT, 1);
}

[[noreturn]] void back_to_menu() {
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
  eg02(1);
  CMDSTA.step = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

}  // namespace

std::span<const std::int32_t> picked_hole_entities() {
  return {NCSTATE.hole_entities,
          static_cast<std::size_t>(std::clamp(NCSTATE.hole_entity_count, 0, MOST_HOLE_ENTITIES))};
}

void point_to_point_command() {
  std::int32_t step = CMDSTA.step;
  if (step < SELECT_HOLES || step > FINISH) step = SELECT_HOLES;
  for (;;) {
    CMDSTA.step = step;
    switch (step) {
      case SELECT_HOLES:
        show_nc_message("Point-to-Point");
        // In dialog mode the dialog lays out the tools before the holes are picked.
        if (ICNTL.dialog_mode == 1 && NCSTATE.cycles_from_dialog == 0) {
          begin_cycle_program();
          if (run_point_to_point_dialog() == 0) back_to_menu();
          NCSTATE.cycles_from_dialog = 1;
        }
        select_holes();
      case HOLES_PICKED: {
        if (CMDSTA.key_status >= 0 || CMDSTA.reply < 1) {
          NCSTATE.cycles_from_dialog = 0;
          back_to_menu();
        }
        const std::vector<std::int32_t> ids = nc_picked_ids(MOST_HOLE_ENTITIES, HOLE_IDS_AT);
        std::copy(ids.begin(), ids.end(), NCSTATE.hole_entities);
        NCSTATE.hole_entity_count = static_cast<std::int32_t>(ids.size());
        NCSTATE.nc_view = VIEWST.current_view;
        if (NCSTATE.cycles_from_dialog == 1) {
          step = FINISH;
          break;
        }
        begin_cycle_program();
        step = CYCLE_LIST;
        break;
      }
      case CYCLE_LIST:
        ask_nc_menu("Point-to-Point Tools", 9,
                    "Spot Drill*Tap*Drill*Bore*Finish Bore*Spot Face*Counter Sink*Ream*Mill*");
        if (CMDSTA.key_status == 0) {
          step = SELECT_HOLES;
        } else if (CMDSTA.key_status > 0) {
          step = FINISH;
        } else {
          NCSTATE.pass_index = std::clamp(CMDSTA.reply, 1, 9);
          CONWRK.head[3] = 1;
          step = CYCLE_ENTRY;
        }
        break;
      case CYCLE_ENTRY:
        enter_drill_cycle();
        if (CMDSTA.key_status == 0) {
          step = CYCLE_LIST;
          break;
        }
        NCSTATE.cycle_count += 1;
        step = NCSTATE.cycle_count >= MOST_DRILL_CYCLES ? FINISH : CYCLE_LIST;
        break;
      default:
        NCSTATE.cycles_from_dialog = 0;
        if (NCSTATE.cycle_count < 1) back_to_menu();
        CMDSTA.step = 1;
        CMDSTA.drafting_kind = 1;
        eg01();
        transfer_to_link(CMDSTA.next_link);
    }
  }
}

// ---- the dialog's setup --------------------------------------------------------------------

DrillCycleEntry cycle_entry_of_tool_record(std::int32_t flags, const std::array<float, 10>& v) {
  DrillCycleEntry e;
  e.cycle = (flags & 15) + 1;
  e.chip_relief = e.cycle == CYCLE_DRILL && (flags & 16) != 0;
  e.mode = (flags & 32) != 0 ? CYCLE_MODE_NO_CYCLE : CYCLE_MODE_DEFAULT;
  e.tool_reals[0] = v[0] / 2;
  e.tool_reals[2] = v[1];
  e.tool_reals[3] = e.cycle == CYCLE_SPOT_DRILL || e.cycle == CYCLE_TAP ? v[2] : 0.0f;
  // The cycle fields from the fourth value on, in the order the dialog
  // shows them; a drill's deep-hole values come first in its codes.
  if (e.chip_relief) {
    e.reals = {v[5], v[6], v[3], v[4]};
    return e;
  }
  std::size_t wanted = 0;
  for (const std::int32_t c : drill_cycle_codes(e.cycle, false))
    wanted += static_cast<std::size_t>(drill_code_reals(c));
  e.reals.assign(v.begin() + 3, v.begin() + 3 + static_cast<std::ptrdiff_t>(std::min<std::size_t>(wanted, 7)));
  return e;
}

namespace {

// A position given the dialog's way: keyed in as it stands, a crosshair
// position at the retract plane, or a chosen point. False when the user
// backed out of the prompt.
bool take_position(std::int32_t way, const float keyed[3], float out[6]) {
  if (way == 2) {
    std::copy(keyed, keyed + 3, out);
    return true;
  }
  if (way == 3) {
    eg02(1);
    CMDSTA.type_mask[0] = POINT_TYPES;
    CMDSTA.type_mask[1] = CMDSTA.type_mask[2] = CMDSTA.type_mask[3] = 0;
    Prompt36 prompt("Choose Point");
    ig09(prompt, 0);
    eg02(1);
    if (nc_picked_entity() == 0) return false;
    gm03t(CMDSTA.reply, out);
    eg01();
    return true;
  }
  float p[3] = {0, 0, 0};
  if (indicate_position_as("Indicate Position", p, false) != PositionAnswer::GIVEN) return false;
  out[0] = p[0];
  out[1] = p[1];
  out[2] = NCSTATE.retract_plane;
  return true;
}

}  // namespace

bool store_point_to_point_setup(const PointToPointSetup& s) {
  begin_cycle_program();
  float view_normal[12];
  view_transform(VIEWST.current_view, view_normal);
  float axis[3] = {view_normal[6], view_normal[7], view_normal[8]};
  std::int32_t multax = 0;
  if (s.multax) {
    multax = s.axis_way == 3 ? 2 : 1;
    if (s.axis_way == 1) std::copy(s.axis, s.axis + 3, axis);
  }
  float from[6], rapto[6];
  if (!take_position(s.from_way, s.from, from) || !take_position(s.rapto_way, s.rapto, rapto)) return false;
  NCSTATE.multax = multax;
  std::copy(axis, axis + 3, NCSTATE.tool_axis);
  std::copy(from, from + 3, NCSTATE.from_point);
  std::copy(rapto, rapto + 3, NCSTATE.rapto_point);
  std::copy(axis, axis + 3, NCSTATE.from_point + 3);
  std::copy(axis, axis + 3, NCSTATE.rapto_point + 3);
  NCSTATE.from_wanted = 1;
  NCSTATE.rapto_wanted = 1;
  if (!append_drill_cycles(s.cycles)) {
    show_nc_notice("The Tools Could Not/Be Stored");
    begin_cycle_program();
    return false;
  }
  return true;
}
