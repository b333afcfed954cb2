// The point-to-point (drilling) job: its machining cycles, the feeds and
// speeds they start from, the point-to-point tools, and the cycle program
// that the command (link 155) and the point-to-point dialog write into the
// construction areas for the drill path writer (link 156).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The cycles, as the "Point-to-Point Tools" list numbers them.
enum DrillCycle : std::int32_t {
  CYCLE_SPOT_DRILL = 1,
  CYCLE_TAP = 2,
  CYCLE_DRILL = 3,
  CYCLE_BORE = 4,
  CYCLE_FINISH_BORE = 5,
  CYCLE_SPOT_FACE = 6,
  CYCLE_COUNTER_SINK = 7,
  CYCLE_REAM = 8,
  CYCLE_MILL = 9,
};
inline constexpr std::int32_t MOST_DRILL_CYCLES = 8;

// Cycle modes of a cycle program entry.
inline constexpr std::int32_t CYCLE_MODE_DEFAULT = 1;
inline constexpr std::int32_t CYCLE_MODE_NO_CYCLE = 3;

// Where the cycle program lies: integer entries from CONWRK integer
// parameter 13 (at most 120 words), cycle reals from CONREAL real parameter
// 20 (positions from 1).
inline constexpr std::int32_t CYCLE_PROGRAM_FIRST_INT = 13;
inline constexpr std::int32_t CYCLE_PROGRAM_FIRST_REAL = 20;
inline constexpr std::int32_t CYCLE_PROGRAM_MOST_WORDS = 120;
inline constexpr std::int32_t CYCLE_PROGRAM_MOST_REALS = 900;

// A tap's feed a minute at `speed` turns a minute: its lead (one over the
// threads per drawing unit) a turn; 0 without threads. Touches no shared
// words.
double tap_feed(double speed, double threads_per_unit);
// The default feed (at the surface speed) and spindle speed of a cycle for
// a tool of diameter `diameter`; nullopt for a diameter of 0 or less, which
// nothing may divide by. A cycle outside 1-9 counts as a drill.
// `threads_per_inch` is read for taps only. Touches no shared words.
struct DrillFeedSpeed {
  float feed;
  float speed;
};
// The rules are in inches: `units_scale` (CMDSTA.units_scale, 25.4 in a
// metric drawing) turns the diameter, the threads (per drawing unit, as the
// tap's form offers them) and the feed to and from the drawing's units; the
// speed is per minute whatever the units.
std::optional<DrillFeedSpeed> drill_feed_and_speed(std::int32_t cycle, float diameter, std::int32_t sfm,
                                                   float threads_per_inch, float units_scale = 1.0f);
// The same from the shared words: the cycle in NCSTATE.pass_index, the tool
// radius in the first tool real of the construction area, the threads per
// inch in its fourth and NCSTATE.sfm; out[0] the feed, out[1] the speed.
// False, with out unchanged, for a tool of no size.
bool compute_drill_feed_and_speed(float out[2]);

// The codes of a cycle in the default mode. Touches no shared words.
std::vector<std::int32_t> drill_cycle_codes(std::int32_t cycle, bool chip_relief);
// The cycle reals a code takes (0, 1 or 2). Touches no shared words.
std::int32_t drill_code_reals(std::int32_t code);

// The newest point-to-point tool with exactly these first four reals
// (radius, 0, gage length, the cycle's extra size) and this type word: its
// use count goes up by one and its id is returned; 0 when there is none.
// Reads and writes the entity store.
std::int32_t use_point_to_point_tool(const float reals[4], std::int32_t type);

// One cycle as the point-to-point dialog lays it out.
struct DrillCycleEntry {
  std::int32_t cycle = CYCLE_SPOT_DRILL;
  std::int32_t mode = CYCLE_MODE_DEFAULT;
  bool chip_relief = false;
  float tool_reals[4] = {};  // radius, 0, gage length, body diameter or threads per inch
  std::vector<float> reals;  // the cycle reals its codes take, in code order
};
// The cycles appended to the cycle program, each with its tool found or
// made at once (a new one numbered NCSTATE.next_tool + 1). False, with the
// program left as it was before the call, when they do not fit or a tool
// cannot be stored. Writes CONWRK, CONREAL, NCSTATE (cycle words, tool
// numbers), the entity store.
bool append_drill_cycles(std::span<const DrillCycleEntry> cycles);
// The cycle program emptied: no cycles, the next positions at their starts.
void begin_cycle_program();

// enter_drill_cycle: one cycle's tool and values for the cycle in
// NCSTATE.pass_index, from its sub-step in CONWRK word 4 (1 to start); CONWRK
// words 5 and 6 hold the entry's and the next free real's positions. A new
// tool goes through link 1, which enters the running command again at
// CMDSTA.step with sub-step 6. Returns with CMDSTA.key_status 0 when the
// user backed out; otherwise the entry is written and NCSTATE.cycle_next_int
// and cycle_next_real point past it.
void enter_drill_cycle();

// The holes' entities kept by the command for the writer, in order.
std::span<const std::int32_t> picked_hole_entities();

// What the point-to-point dialog lays out: the tool axis, the FROM and
// RAPTO positions and the cycles.
struct PointToPointSetup {
  bool multax = false;  // "Multax Output?"
  std::int32_t axis_way = 2;  // 1 key-in axis, 2 view normal, 3 surface normal
  float axis[3] = {0, 0, 1};
  std::int32_t from_way = 1;  // 1 crosshair position, 2 key in coordinates, 3 choose point
  float from[3] = {0, 0, 0};
  std::int32_t rapto_way = 1;
  float rapto[3] = {0, 0, 0};
  std::vector<DrillCycleEntry> cycles;
};
// The setup stored as the start-point definition would store it (multax,
// tool axis, FROM and RAPTO, both wanted), a crosshair position or a chosen
// point asked for at once, then the cycles as the cycle program. False,
// with the cycle program empty, when the user backed out of a position or
// the cycles could not be stored. Reads the views; writes NCSTATE, the
// construction areas and the entity store.
bool store_point_to_point_setup(const PointToPointSetup& setup);
// A tool of the dialog's table (first word: bits 0-3 the cycle less 1, bit
// 4 chip relief, bit 5 no cycle; then diameter, gage length, body diameter
// or threads per inch, and the seven cycle fields) as a cycle entry.
// Touches no shared words.
DrillCycleEntry cycle_entry_of_tool_record(std::int32_t flags, const std::array<float, 10>& values);
