// The pass record writer: records of the path being built, its blocks
// stored as they fill, and the NC path header they are listed in.
//
//   block        the block being written, its stores
//   pieces       header reals, points, rapid pairs, feeds and cut records
//   requests     write_pass_records
#include "nc/pass_records.h"

#include <algorithm>
#include <optional>

#include "engine/geom/view_mapping.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"
#include "nc/block_ncpath.h"
#include "nc/block_ncstate.h"

namespace {

// ---- block ---------------------------------------------------------------------------------

constexpr std::int32_t BLOCK_REALS = PATH_BLOCK_MAX_REALS;  // L

// Record codes of the path records.
constexpr std::int32_t POST_FEDRAT = 1009, POST_TOOLNO = 1025, POST_COOLNT = 1030, POST_SPINDL = 1031;
constexpr std::int32_t POST_RAPID = 5;
constexpr std::int32_t MULTAX_CODE = 2;
constexpr std::int32_t PARAM_MINOR = 1, PARAM_REAL = 2;
constexpr std::int32_t COOLANT_MINOR[5] = {71, 72, 89, 90, 91};  // on, none, flood, mist, tap
constexpr std::int32_t SPINDLE_CLOCKWISE = 60, SPINDLE_COUNTER = 59;

struct Writer {
  PathRecordBlock block;
  std::int32_t open_cut = NO_PATH_RECORD;  // records index of the open GOTO, if any
  bool failed = false;
};
Writer w;

// R, the next real of the block (from 1).
std::int32_t next_real() { return static_cast<std::int32_t>(w.block.points.size()) + 1; }
std::int32_t per_point() { return std::max(NCSTATE.point_reals, 3); }

// The open cut record closed: its point count from the reals written since
// it opened.
void close_cut() { close_goto_record(w.block, w.open_cut, per_point()); }

// The block stored as a path record block and listed in the header; a new
// block begins.
bool store_block() {
  close_cut();
  return store_listed_path_block(w.block);
}

// Room in the block for `reals` more reals and `words` more record words;
// the block is stored first when they would not fit.
bool make_room(std::int32_t reals, std::int32_t words) {
  const bool reals_fit = next_real() - 1 + reals <= BLOCK_REALS;
  const bool words_fit =
      PATH_BLOCK_RECORDS_WORD + static_cast<std::int32_t>(w.block.records.size()) + words <= MAX_INT_WORDS;
  if (reals_fit && words_fit) return true;
  const bool reopen = w.open_cut != NO_PATH_RECORD;
  if (!store_block()) return false;
  // A cut going on continues in the new block with a GOTO of its own.
  if (reopen) {
    w.block.records.insert(w.block.records.end(), {5, RECORD_MOTION, MOTION_GOTO, 0, next_real()});
    w.open_cut = static_cast<std::int32_t>(w.block.records.size()) - 5;
  }
  return true;
}

// ---- pieces --------------------------------------------------------------------------------

void append(std::initializer_list<std::int32_t> words) {
  w.block.records.insert(w.block.records.end(), words.begin(), words.end());
}

// A point of the current view written in model coordinates, with the tool
// axis after it for multi-axis output.
void write_point(float x, float y, float z) {
  const float p[3] = {x, y, z};
  float m[3];
  map05(p, m);
  w.block.points.insert(w.block.points.end(), m, m + 3);
  if (per_point() == 6) w.block.points.insert(w.block.points.end(), NCSTATE.tool_axis, NCSTATE.tool_axis + 3);
}

// A rapid move through the `points` given (x, y, z each): FEDRAT at the
// rapid feed, or RAPID in the rapid feed mode.
bool rapid_moves(std::initializer_list<std::array<float, 3>> points) {
  const auto n = static_cast<std::int32_t>(points.size());
  // RAPID holds for the next move only: in the rapid feed mode every point
  // gets its own, or a post-processor runs the later ones at the last feed.
  if ((NCSTATE.feed_flags & 1) != 0) {
    if (!make_room(n * per_point(), 8 * n)) return false;
    for (const auto& p : points) {
      append({3, RECORD_POST, POST_RAPID});
      append({5, RECORD_MOTION, MOTION_GOTO, 1, next_real()});
      write_point(p[0], p[1], p[2]);
    }
    return true;
  }
  if (!make_room(n * per_point(), 10)) return false;
  const std::int32_t h = add_path_header_real(NCSTATE.rapid_feed);
  if (h == 0) return false;
  append({5, RECORD_POST, POST_FEDRAT, PARAM_REAL, h});
  append({5, RECORD_MOTION, MOTION_GOTO, n, next_real()});
  for (const auto& p : points) write_point(p[0], p[1], p[2]);
  return true;
}

// FEDRAT at the current feed (header real 5), then a cut record opened.
bool feed_and_open_cut() {
  if (!make_room(per_point(), 10)) return false;
  const std::int32_t h = add_path_header_real(NCPATH.reals[4]);
  if (h == 0) return false;
  append({5, RECORD_POST, POST_FEDRAT, PARAM_REAL, h});
  append({5, RECORD_MOTION, MOTION_GOTO, 0, next_real()});
  w.open_cut = static_cast<std::int32_t>(w.block.records.size()) - 5;
  return true;
}

// The chain from the next chain word on, at NCSTATE.depth, into the open cut
// record; a full block is stored on the way and the cut goes on in the next
// one with a GOTO of its own at its first real.
bool cut(std::span<const float> chain) {
  const std::int32_t p = per_point();
  NCSTATE.chain_words = std::clamp(NCSTATE.chain_words, 0, static_cast<std::int32_t>(chain.size()));
  for (;;) {
    const std::int32_t left = NCSTATE.chain_words - NCSTATE.next_chain_word + 1;
    if (left < 2 || NCSTATE.next_chain_word < 1) return true;
    if (w.open_cut == NO_PATH_RECORD && !feed_and_open_cut()) return false;
    std::int32_t wanted = left / 2 * p;
    const std::int32_t r = next_real();
    if (r + wanted > BLOCK_REALS - 1) wanted = (BLOCK_REALS - r) / p * p;
    const std::int32_t n = wanted / p;
    for (std::int32_t k = 0; k < n; ++k) {
      const auto at = static_cast<std::size_t>(NCSTATE.next_chain_word - 1 + 2 * k);
      write_point(chain[at], chain[at + 1], NCSTATE.depth);
      NCSTATE.last_cut[0] = chain[at];
      NCSTATE.last_cut[1] = chain[at + 1];
    }
    NCSTATE.next_chain_word += 2 * n;
    if (next_real() - 1 + p <= BLOCK_REALS) continue;
    if (!store_block()) return false;
    if (NCSTATE.chain_words - NCSTATE.next_chain_word + 1 < 2) return true;
    append({5, RECORD_MOTION, MOTION_GOTO, 0, next_real()});
    w.open_cut = static_cast<std::int32_t>(w.block.records.size()) - 5;
  }
}

bool approach(std::span<const float> chain) {
  NCSTATE.next_chain_word = 1;
  if (NCSTATE.entry_mode != 4) {
    const bool at_entry = NCSTATE.entry_mode == 2 || NCSTATE.entry_mode == 3;
    const float x = at_entry ? NCSTATE.entry_point[0] : chain.size() >= 2 ? chain[0] : 0;
    const float y = at_entry ? NCSTATE.entry_point[1] : chain.size() >= 2 ? chain[1] : 0;
    const float down = NCSTATE.entry_mode == 3 ? NCSTATE.depth : NCSTATE.clear_plane;
    close_cut();
    if (!rapid_moves({{x, y, NCSTATE.retract_plane}, {x, y, down}})) return false;
  }
  close_cut();
  return feed_and_open_cut() && cut(chain);
}

// The path's first records: header words and reals, MULTAX, TOOLNO, COOLNT,
// SPINDL and the FROM point.
bool start_path() {
  const bool multax = NCSTATE.multax >= 1;
  NCSTATE.point_reals = multax ? 6 : 3;
  w.block = PathRecordBlock{};
  w.block.point_kind = multax ? POINTS_XYZIJK : POINTS_XYZ;
  w.open_cut = NO_PATH_RECORD;
  const std::array<std::int32_t, PATH_HEADER_WORDS> header = path_header_from_modals();
  std::copy(header.begin(), header.end(), NCPATH.ints);
  for (int k = 0; k < 3; ++k) NCPATH.reals[k] = multax ? NCSTATE.tool_axis[k] : 0.0f;
  NCPATH.reals[3] = NCSTATE.rapid_feed;
  NCPATH.reals[5] = 0;
  NCPATH.reals[6] = 0;
  NCSTATE.next_header_real = 8;
  if (multax) append({3, RECORD_MULTAX, MULTAX_CODE});
  const std::optional<Tool> tool = read_tool(NCSTATE.tool_id);
  const std::int32_t number = add_path_header_real(static_cast<float>(tool ? tool->number : 0));
  append({5, RECORD_POST, POST_TOOLNO, PARAM_REAL, number});
  append({5, RECORD_POST, POST_COOLNT, PARAM_MINOR, COOLANT_MINOR[std::clamp(NCSTATE.coolant, 1, 5) - 1]});
  const std::int32_t speed = add_path_header_real(static_cast<float>(NCSTATE.spindle_speed));
  append({7, RECORD_POST, POST_SPINDL, PARAM_REAL, speed, PARAM_MINOR,
          NCSTATE.spindle_dir == 2 ? SPINDLE_COUNTER : SPINDLE_CLOCKWISE});
  if (NCSTATE.from_wanted != 0) {
    append({5, RECORD_MOTION, MOTION_FROM, 1, next_real()});
    write_point(NCSTATE.from_point[0], NCSTATE.from_point[1], NCSTATE.from_point[2]);
    if (!rapid_moves({{NCSTATE.from_point[0], NCSTATE.from_point[1], NCSTATE.retract_plane}})) return false;
  }
  NCSTATE.records_started = 1;
  return true;
}

bool retract() {
  if (NCSTATE.link_passes == 1) return true;
  const bool at_exit = NCSTATE.retract_mode == 2 || NCSTATE.retract_mode == 3;
  const float x = at_exit ? NCSTATE.retract_point[0] : NCSTATE.last_cut[0];
  const float y = at_exit ? NCSTATE.retract_point[1] : NCSTATE.last_cut[1];
  const float up = NCSTATE.retract_mode == 3 ? NCSTATE.depth : NCSTATE.clear_plane;
  close_cut();
  NCSTATE.next_chain_word = 1;
  if (NCSTATE.retract_mode == 4) return true;
  return rapid_moves({{x, y, up}, {x, y, NCSTATE.retract_plane}});
}

bool finish() {
  close_cut();
  if (NCSTATE.rapto_wanted != 0 &&
      !rapid_moves({{NCSTATE.rapto_point[0], NCSTATE.rapto_point[1], NCSTATE.retract_plane},
                    {NCSTATE.rapto_point[0], NCSTATE.rapto_point[1], NCSTATE.rapto_point[2]}}))
    return false;
  if (!make_room(0, 3)) return false;
  append({3, RECORD_FINI, 0});
  return store_block();
}

}  // namespace

std::array<std::int32_t, PATH_HEADER_WORDS> path_header_from_modals() {
  return {NCSTATE.tool_id,
          NCSTATE.nc_view,
          NCSTATE.coolant,
          NCSTATE.spindle_dir,
          NCSTATE.spindle_speed,
          NCSTATE.multax,
          0,
          1,
          NCSTATE.multax >= 1 ? 3 : 2,
          0};
}

void begin_pass_records() {
  w = Writer{};
  NCSTATE.records_started = 0;
  NCSTATE.next_chain_word = 1;
  NCSTATE.link_passes = 0;
  NCPATH.ints[PATH_BLOCK_COUNT_WORD] = 0;
}

const PathRecordBlock& pass_block_in_progress() { return w.block; }

bool write_pass_records(std::span<const float> chain) {
  switch (NCSTATE.record_mode) {
    case RECORDS_START:
      if (NCSTATE.records_started == 0) {
        if (!start_path()) return false;
        return approach(chain);
      }
      // The finish pass changes the feed in a cut record of its own.
      if (NCSTATE.finish_pending == 1 && NCSTATE.base_passes + NCSTATE.side_passes > 0) {
        close_cut();
        if (!feed_and_open_cut()) return false;
      }
      return cut(chain);
    case RECORDS_APPROACH: return approach(chain);
    case RECORDS_CUT: return cut(chain);
    case RECORDS_RETRACT: return retract();
    case RECORDS_FINISH: return finish();
    default: return true;
  }
}
