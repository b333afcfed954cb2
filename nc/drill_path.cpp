// The drill path writer: the holes collected from the picked entities, the
// records written cycle by cycle and hole by hole, and link 156, which
// stores the record blocks and the drill path and shows it.
//
//   holes      collect_drill_holes
//   writer     blocks, set-point moves, codes, write_drill_records
//   link 156   write_drill_path
#include "nc/drill_path.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/array_explode.h"
#include "engine/select/array_positions.h"
#include "engine/select/new_entity_link.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"
#include "nc/nc_forms.h"
#include "nc/nc_links.h"
#include "nc/pass_records.h"
#include "nc/point_to_point.h"

// ---- holes ---------------------------------------------------------------------------------

namespace {

// The positions of an array's present elements, in the array's view.
std::vector<std::array<float, 3>> array_positions(const ArrayRecord& a) {
  std::vector<std::array<float, 3>> out;
  const std::vector<std::uint8_t> flags = array_element_flags(a);
  std::int32_t counter = 0;
  for (;;) {
    const NextElement e = next_array_element_position(counter, flags, a);
    if (e.copy) out.push_back({e.x, e.y, a.reals[2]});
    if (e.last) break;
  }
  return out;
}

}  // namespace

DrillHoles collect_drill_holes(std::span<const std::int32_t> entities, bool with_direction) {
  DrillHoles h;
  const auto add = [&](const float p[3], const float* direction) {
    if (static_cast<std::int32_t>(h.words.size()) > DRILL_HOLE_LIST_WORDS) {
      ++h.left_out;
      return;
    }
    h.words.insert(h.words.end(), p, p + 3);
    if (with_direction) h.words.insert(h.words.end(), direction, direction + 3);
  };
  for (const std::int32_t id : entities) {
    if (!is_live_entity(id)) continue;
    eu04(id);
    const std::int32_t type = ENTHDR.entity_type;
    if (type == TYPE_POINT) {
      float p[3];
      gm03t(id, p);
      const std::vector<float> reals = resident_real_data();
      float direction[3] = {NCSTATE.tool_axis[0], NCSTATE.tool_axis[1], NCSTATE.tool_axis[2]};
      if (reals.size() >= 6) std::copy(reals.begin() + 3, reals.begin() + 6, direction);
      add(p, direction);
    } else if (type == TYPE_ARC) {
      float c[4];
      gm04(id, c);
      add(c, NCSTATE.tool_axis);
    } else if (type == TYPE_RECT_ARRAY || type == TYPE_CIRC_ARRAY) {
      const std::int32_t view = ENTHDR.view;
      const ArrayRecord a = parse_array_record(type, resident_int_data(), resident_real_data());
      for (std::array<float, 3> p : array_positions(a)) {
        move_points_between_views(view, VIEWST.current_view, p.data(), 1);
        add(p.data(), NCSTATE.tool_axis);
      }
    }
  }
  return h;
}

// ---- writer --------------------------------------------------------------------------------

namespace {

// Record codes of the drill path's records.
constexpr std::int32_t POST_RAPID = 5, POST_STOP = 2, POST_FEDRAT = 1009, POST_TOOLNO = 1025, POST_COOLNT = 1030,
                       POST_SPINDL = 1031, POST_DWELL = 1058;
constexpr std::int32_t MULTAX_CODE = 2;
constexpr std::int32_t PARAM_MINOR = 1, PARAM_REAL = 2;
constexpr std::int32_t COOLANT_MINOR[5] = {71, 72, 89, 90, 91};  // on, none, flood, mist, tap
constexpr std::int32_t SPINDLE_CLOCKWISE = 60, SPINDLE_COUNTER = 59;

// A block's integer words must leave 34 words of the construction area free.
constexpr std::int32_t BLOCK_INT_LIMIT = MAX_INT_WORDS - 34;

struct DrillWriter {
  DrillPathRecords out;
  PathRecordBlock block;
  std::int32_t p = 3;  // reals per point
  std::int32_t h = 6;  // next header real (from 1)
  std::array<float, 3> axis{0, 0, 1};  // the current tool axis, model
  std::array<float, 3> last{0, 0, 0};  // L, current view

  // I, the next integer word of the block (from 0), and R, its next real (from 1).
  std::int32_t next_int() const { return PATH_BLOCK_RECORDS_WORD + static_cast<std::int32_t>(block.records.size()); }
  std::int32_t next_real() const { return static_cast<std::int32_t>(block.points.size()) + 1; }

  // The block stored (kept) and an empty one begun when `reals` more reals
  // or `words` more integer words would not fit.
  void room(std::int32_t reals, std::int32_t words) {
    if (next_real() - 1 + reals <= PATH_BLOCK_MAX_REALS && next_int() + words <= BLOCK_INT_LIMIT) return;
    store();
  }
  void store() {
    if (block.records.empty() && block.points.empty()) return;
    out.blocks.push_back(block);
    block.records.clear();
    block.points.clear();
  }
  void append(std::initializer_list<std::int32_t> words) {
    block.records.insert(block.records.end(), words.begin(), words.end());
  }
  // A header real holding `value`: its index (from 1).
  std::int32_t header(float value) {
    out.path.reals.resize(static_cast<std::size_t>(h), 0.0f);
    out.path.reals[static_cast<std::size_t>(h - 1)] = value;
    return h++;
  }
  bool header_full() const { return h > DRILL_HEADER_REALS; }

  // A point of the current view written in model coordinates, the tool axis
  // after it with multi-axis output.
  void point(const std::array<float, 3>& v) {
    float m[3];
    map05(v.data(), m);
    block.points.insert(block.points.end(), m, m + 3);
    if (p == 6) block.points.insert(block.points.end(), axis.begin(), axis.end());
  }
  void rapid_to(const std::array<float, 3>& v) {
    room(p, 8);
    append({3, RECORD_POST, POST_RAPID});
    append({5, RECORD_MOTION, MOTION_GOTO, 1, next_real()});
    point(v);
  }
  // Kind 1: over the set point at the retract plane; kind 2: the set point.
  void setpoint_move(std::int32_t kind) {
    const float* s = NCSTATE.rapto_point;
    rapid_to({s[0], s[1], kind == 1 ? NCSTATE.retract_plane : s[2]});
  }
  void feed_to(const std::array<float, 3>& v, float feed) {
    room(p, 10);
    append({5, RECORD_POST, POST_FEDRAT, PARAM_REAL, header(feed)});
    append({5, RECORD_MOTION, MOTION_GOTO, 1, next_real()});
    point(v);
  }
};

}  // namespace

DrillPathRecords write_drill_records(std::span<const float> holes, std::span<const std::int32_t> program,
                                     std::span<const float> cycle_reals, std::int32_t cycle_count) {
  DrillWriter w;
  const bool multax = NCSTATE.multax >= 1;
  const std::size_t per_hole = NCSTATE.multax >= 2 ? 6 : 3;
  w.p = multax ? 6 : 3;
  w.block.point_kind = multax ? POINTS_XYZIJK : POINTS_XYZ;
  std::vector<std::int32_t>& ints = w.out.path.ints;
  const std::array<std::int32_t, PATH_HEADER_WORDS> header = path_header_from_modals();
  ints.assign(header.begin(), header.end());
  w.out.path.type = TYPE_DRILL_PATH;
  w.out.path.subtype = 1;
  w.out.path.reals.assign(5, 0.0f);
  if (multax) {
    for (int k = 0; k < 3; ++k) w.out.path.reals[static_cast<std::size_t>(k)] = w.axis[k] = NCSTATE.tool_axis[k];
    w.append({3, RECORD_MULTAX, MULTAX_CODE});
  }
  w.out.path.reals[4] = NCSTATE.finish_feed;
  const std::size_t hole_count = holes.size() / per_hole;
  // The cycle program, held to its words: entry k at `at`, its codes after
  // three words; its reals follow on from the previous cycle's.
  const auto program_word = [&](std::size_t at) { return at < program.size() ? program[at] : 0; };
  const auto cycle_real = [&](std::size_t at) { return at < cycle_reals.size() ? cycle_reals[at] : 0.0f; };
  std::vector<std::int32_t> tools;
  std::size_t at = 0, real_base = 0;
  std::int32_t direction = 1;
  // The spindle as the cycle's last SPINDL left it: its speed's header real
  // (0 before the first) and its direction.
  std::int32_t spindle_speed_real = 0, spindle_turning = 1;
  std::array<float, 3> pos{0, 0, 0};
  bool ended = false;
  const auto hole = [&](std::size_t k) {
    return std::array<float, 3>{holes[k * per_hole], holes[k * per_hole + 1], holes[k * per_hole + 2]};
  };
  const auto hole_axis = [&](std::size_t k) {
    if (per_hole == 6) w.axis = {holes[k * per_hole + 3], holes[k * per_hole + 4], holes[k * per_hole + 5]};
  };
  for (std::int32_t c = 1; c <= cycle_count && !ended && at + 3 <= program.size(); ++c) {
    const std::int32_t tool = program_word(at);
    const std::size_t n = static_cast<std::size_t>(std::clamp(program_word(at + 2), 0, CYCLE_PROGRAM_MOST_WORDS));
    const std::size_t codes_at = at + 3;
    w.room(0, 32);
    if (c > 1) {
      // The tool change: up to the set point, to it, and a stop.
      w.setpoint_move(1);
      w.setpoint_move(2);
      w.append({3, RECORD_POST, POST_STOP});
    }
    tools.push_back(tool);
    spindle_speed_real = 0;
    const std::optional<Tool> t = read_tool(tool);
    w.append({5, RECORD_POST, POST_TOOLNO, PARAM_REAL, w.header(static_cast<float>(t ? t->number : 0))});
    if (c > 1) w.setpoint_move(1);
    if (c == 1 && NCSTATE.from_wanted != 0) {
      w.room(w.p, 13);
      w.append({5, RECORD_MOTION, MOTION_FROM, 1, w.next_real()});
      w.point({NCSTATE.from_point[0], NCSTATE.from_point[1], NCSTATE.from_point[2]});
      w.setpoint_move(1);
    }
    if (hole_count == 0) break;
    hole_axis(0);
    pos = hole(0);
    w.rapid_to({pos[0], pos[1], NCSTATE.retract_plane});
    std::size_t reals_used = 0;
    for (std::size_t k = 0; k < hole_count && !ended; ++k) {
      const std::array<float, 3> base = hole(k);
      hole_axis(k);
      pos = base;
      std::size_t r = real_base;
      for (std::size_t j = 0; j < n; ++j) {
        if (w.header_full()) {
          ended = true;
          w.out.ended_at_cycle = c;
          w.out.ended_at_hole = static_cast<std::int32_t>(k) + 1;
          break;
        }
        w.room(w.p, 12);
        const std::int32_t code = program_word(codes_at + j);
        switch (code) {
          case 3:
            spindle_speed_real = w.header(cycle_real(r));
            spindle_turning = direction;
            w.append({7, RECORD_POST, POST_SPINDL, PARAM_REAL, spindle_speed_real, PARAM_MINOR,
                      direction == 2 ? SPINDLE_COUNTER : SPINDLE_CLOCKWISE});
            r += 1;
            break;
          case 4:
          case 5:
          case 6:
          case 7:
          case 8: w.append({5, RECORD_POST, POST_COOLNT, PARAM_MINOR, COOLANT_MINOR[code - 4]}); break;
          case 9:
          case 10: w.rapid_to({pos[0], pos[1], NCSTATE.clear_plane}); break;
          case 11:
          case 12:
          case 13: {
            const float feed = cycle_real(r), value = cycle_real(r + 1);
            if (code == 11) {
              pos[2] = value;
            } else if (code == 13 && NCSTATE.multax >= 2) {
              float v[3];
              model_direction_to_current_view(w.axis.data(), v);
              const float s = w.axis[2] > 0 ? -value : value;
              for (int i = 0; i < 3; ++i)
                pos[static_cast<std::size_t>(i)] = base[static_cast<std::size_t>(i)] + s * v[i];
            } else {
              pos[2] += value;
            }
            w.feed_to(pos, feed);
            r += 2;
            break;
          }
          case 14:
            w.append({5, RECORD_POST, POST_DWELL, PARAM_REAL, w.header(cycle_real(r))});
            r += 1;
            break;
          case 15: w.append({3, RECORD_POST, POST_STOP}); break;
          case 16: r += 2; break;
          default:
            // 1, 2 and any other code: the spindle direction of the next SPINDL.
            direction = code == 2 ? 2 : 1;
            r += static_cast<std::size_t>(code == 1 || code == 2 ? 0 : drill_code_reals(code));
            // A turning spindle is turned round at once, at its speed, unless
            // a SPINDL follows: a tap comes out of its hole backwards.
            if (spindle_speed_real != 0 && direction != spindle_turning &&
                !(j + 1 < n && program_word(codes_at + j + 1) == 3)) {
              w.append({7, RECORD_POST, POST_SPINDL, PARAM_REAL, spindle_speed_real, PARAM_MINOR,
                        direction == 2 ? SPINDLE_COUNTER : SPINDLE_CLOCKWISE});
              spindle_turning = direction;
            }
            break;
        }
      }
      reals_used = r - real_base;
      if (!ended) w.last = hole(k);
    }
    if (ended) break;
    w.rapid_to({w.last[0], w.last[1], NCSTATE.retract_plane});
    real_base += reals_used;
    at = codes_at + n;
  }
  // The end of the path at the retract plane over the last hole, after the
  // last cycle's own move there; a path ended early leaves the tool where it
  // was: straight up first.
  if (ended)
    w.rapid_to({pos[0], pos[1], NCSTATE.retract_plane});
  else if (hole_count > 0)
    w.rapid_to({w.last[0], w.last[1], NCSTATE.retract_plane});
  if (NCSTATE.rapto_wanted != 0) {
    w.setpoint_move(1);
    w.setpoint_move(2);
  }
  w.room(0, 3);
  w.append({3, RECORD_FINI, 0});
  w.store();
  for (std::size_t k = 0; k < w.out.blocks.size(); ++k)
    w.out.blocks[k].continuation = continuation_flag(k, w.out.blocks.size());
  ints[PATH_TOOL_WORD] = static_cast<std::int32_t>(tools.size());
  ints[PATH_BLOCK_COUNT_WORD] = static_cast<std::int32_t>(w.out.blocks.size());
  ints.resize(static_cast<std::size_t>(PATH_HEADER_WORDS) + w.out.blocks.size(), 0);
  ints.insert(ints.end(), tools.begin(), tools.end());
  w.out.path.reals.resize(static_cast<std::size_t>(w.h - 1), 0.0f);
  return std::move(w.out);
}

std::string drill_path_left_out_notice(std::int32_t holes_left_out, std::int32_t ended_at_cycle,
                                       std::int32_t ended_at_hole) {
  std::string text;
  if (holes_left_out > 0) text = "Too Many Holes: " + std::to_string(holes_left_out) + "/Holes Not Drilled";
  if (ended_at_cycle > 0) {
    if (!text.empty()) text += "/";
    text += "Too Many Values: Path Ends/At Cycle " + std::to_string(ended_at_cycle) + ", Hole " +
            std::to_string(ended_at_hole);
  }
  return text;
}

// ---- link 156 ------------------------------------------------------------------------------

void write_drill_path() {
  const DrillHoles holes = collect_drill_holes(picked_hole_entities(), NCSTATE.multax >= 2);
  const std::int32_t ints = std::clamp(NCSTATE.cycle_next_int - CYCLE_PROGRAM_FIRST_INT, 0, CYCLE_PROGRAM_MOST_WORDS);
  const std::int32_t reals =
      std::clamp(NCSTATE.cycle_next_real - CYCLE_PROGRAM_FIRST_REAL, 0, CYCLE_PROGRAM_MOST_REALS);
  const std::span<const std::int32_t> program(CONWRK.int_params + CYCLE_PROGRAM_FIRST_INT - 1,
                                              static_cast<std::size_t>(ints));
  const std::span<const float> cycle_reals(CONREAL.real_params + CYCLE_PROGRAM_FIRST_REAL - 1,
                                           static_cast<std::size_t>(reals));
  DrillPathRecords rec = write_drill_records(holes.words, program, cycle_reals, NCSTATE.cycle_count);
  CMDSTA.step = 1;
  // The blocks first, then the path that lists them; anything that cannot
  // be stored takes back what was.
  std::vector<std::int32_t> stored;
  bool failed = rec.path.ints.size() > static_cast<std::size_t>(MAX_INT_WORDS);
  for (const PathRecordBlock& b : rec.blocks) {
    if (failed) break;
    const std::int32_t id = store_path_record_block(b);
    failed = id == 0;
    if (!failed) stored.push_back(id);
  }
  std::int32_t path_id = 0;
  if (!failed) {
    std::copy(stored.begin(), stored.end(), rec.path.ints.begin() + PATH_HEADER_WORDS);
    path_id = store_tool_path(rec.path);
  }
  if (path_id == 0) {
    for (std::int32_t id : stored) eu15(id);
    show_nc_notice("Drill Path Too Large/To Store");
    ig08(CLEAR_MESSAGE_LINE);
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  set_path_block_flags(path_id);
  const std::string notice = drill_path_left_out_notice(holes.left_out, rec.ended_at_cycle, rec.ended_at_hole);
  if (!notice.empty()) show_nc_notice(notice);
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  CMDSTA.link = LINK_OPERATIONS_MENU;
  eg08(path_id);
}
