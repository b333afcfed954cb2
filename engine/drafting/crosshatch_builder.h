// Crosshatch builder: sweeps parallel hatch lines across closed boundaries
// (materials 0-7) or keeps the boundaries themselves (fills, materials 8-9),
// and stores the hatch as point records (type 14) listed by one crosshatch
// entity (type 39).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Materials (the crosshatch's subtype).
enum HatchMaterial : std::int32_t {
  MATERIAL_IRON = 0,
  MATERIAL_STEEL = 1,
  MATERIAL_BRONZE = 2,
  MATERIAL_PLASTIC = 3,
  MATERIAL_REFRACTORY = 4,
  MATERIAL_MARBLE = 5,
  MATERIAL_LEAD = 6,  // two sets of lines
  MATERIAL_ALUMINUM = 7,  // two sets of lines
  MATERIAL_SOLID = 8,  // filled: the boundaries are stored
  MATERIAL_TEXTURE = 9,
};

// The most line records a crosshatch lists (its integer count word plus the
// ids stay within an entity's 511 integer words).
constexpr std::int32_t HATCH_MAX_RECORDS = 510;
// The most points a swept line record holds: an even number, so that no
// hatch segment is split across two records (depth + 1020 reals).
constexpr std::int32_t HATCH_RECORD_POINTS = 510;
// The most reals a stored fill boundary keeps.
constexpr std::int32_t HATCH_FILL_REALS = 1022;
// The most crossings one hatch line uses.
constexpr std::int32_t HATCH_MAX_CROSSINGS = 50;

// One closed boundary: x, y pairs, the last point repeating the first.
using HatchPolygon = std::vector<float>;

struct HatchSweepInput {
  std::int32_t material = 0;
  float angle = 45.0f;  // degrees from the x axis, 0.1 ... 179.9
  float spacing = 1.0f;  // perpendicular distance between hatch lines
  float box[4] = {0, 0, 0, 0};  // x min, y min, x max, y max of all boundaries
  float units_scale = 1.0f;
  float deg_to_rad = 0.017453292f;
};

struct HatchSweepResult {
  // Each record's points as x, y pairs; consecutive points pair up into
  // segments (fills: one boundary without its closing point).
  std::vector<std::vector<float>> records;
  bool interrupted = false;  // the poll asked to stop: records is empty
  bool refused = false;  // a spacing of 0 (or not a number): nothing swept
  bool cut = false;  // the list of records filled up: the rest of the hatch is left out
};

// Asked before each hatch line with its number (from 1) and the line count of
// the pass; true stops the sweep.
using HatchPoll = std::function<bool(std::int64_t line, std::int64_t lines)>;

// The hatch segments of one line from (x0, y0) to (x1, y1) across the
// boundaries, as points with their parameter along the line, in scan order
// (the tangent-vertex rule applied, at most HATCH_MAX_CROSSINGS, an odd
// count less its last point). `eps` is the coincidence tolerance. Touches
// no shared words.
struct HatchCrossing {
  float x = 0, y = 0, t = 0;
};
std::vector<HatchCrossing> hatch_line_crossings(const float line[4], const std::vector<HatchPolygon>& boundaries,
                                                float eps);

// The whole sweep (one pass, or two for materials 6 and 7, the second at
// angle + 90), cut into records. Touches no shared words.
HatchSweepResult sweep_hatch_lines(const std::vector<HatchPolygon>& boundaries, const HatchSweepInput& in,
                                   const HatchPoll& poll);

// Fill records: each boundary without its closing point, at most
// HATCH_FILL_REALS reals, at most HATCH_MAX_RECORDS records. Touches no
// shared words.
std::vector<std::vector<float>> fill_boundary_records(const std::vector<HatchPolygon>& boundaries);

// The progress figure after the threshold `f` (0.1, 0.2, ...) was passed:
// trunc(100 f + 0.2). Touches no shared words.
std::int32_t hatch_progress_percent(float f);

// Reads the boundary stream at CMDSTA.hatch_stream_block holding
// CONWRK.hatch_string_count strings (a word count m, then m / 2 points).
// Counts outside the stream's bounds end the reading.
std::vector<HatchPolygon> read_hatch_boundaries();

// Stores the records and the crosshatch entity in the work view; returns its
// id (0 when nothing was stored). Reals of the crosshatch: depth, angle,
// spacing (0 for fills), the not-yet-computed extents mark.
// Reads VIEWST.work_view, ATTMOD.default_colours(_on). Writes
// ENTHDR.adcom_last_entity, SYSMOD.colour (restored), VIEWST.current_view
// (restored).
std::int32_t store_crosshatch(const std::vector<std::vector<float>>& records, std::int32_t material, float depth,
                              float angle, float spacing);

// The crosshatch of the boundary stream built and stored: its id, 0 when
// nothing was hatched, -1 when the user stopped it (nothing is stored).
// `silent` shows no progress and no message (a caller without questions);
// otherwise a hatch cut at the record limit says so. Reads and writes as
// link 96's builder below.
std::int32_t make_crosshatch_from_area(bool silent);

// Link 96's builder: the boundaries of the stream, the material
// CMDSTA.hatch_material, CONREAL.real_params words 1-2 (angle, spacing), 4-7
// (box) and 8 (depth). Shows progress in the prompt areas (not under link
// 197) and stops at ICNTL.stop_repaint, deleting what it made. When nothing
// was hatched it restarts the sectioning command (or ADCOM.repeat_link in
// repeat mode); a refused spacing does the same with a message.
void build_crosshatch_entity();
