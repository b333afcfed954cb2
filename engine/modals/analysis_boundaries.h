// The boundaries the geometric analyses measure, internal to
// geometric_analysis.cpp (the command and the 2-D section analysis) and
// solid_analysis.cpp (the 3-D analysis and the volume from sections): the
// picked figure, its chaining into one closed polygon, the picks of its
// boundaries, the tolerances and the notices.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/modals/geometric_analysis.h"

namespace analysis {

constexpr std::int32_t BOUNDARY_TYPES_SOLID = 0x93c;  // lines, arcs, conics, planar splines, strings
constexpr std::int32_t MOST_PICKED = 250;
constexpr std::int32_t MAIN_COLOUR = 14, ISLAND_COLOUR = 7;
constexpr float FIRST_JOIN_TOLERANCE = 0.001f;
// A larger join tolerance need not give fewer points, so the retries end.
constexpr std::int32_t MOST_RETRIES = 3;

// The CONWRK words of the analyses, by their role here: the boundary's
// state (1 handed to the services or more than 1,000 points, 0 measured)
// and the origin mode link 46 works with (1 global, 2 explicit, 3 the
// boundary's centre of gravity).
std::int32_t& boundary_status();
std::int32_t& pass_origin_mode();

void show_line(std::string_view text);

// The colour link 46 fills a boundary in (MAIN_COLOUR or ISLAND_COLOUR),
// kept as the colour last set, so that the next redraw sets each entity's
// own colour again. Writes DSPSCR.screen_colour.
void set_boundary_colour(std::int32_t colour);

// Two-line notices that wait for a key.
void show_notice(std::string_view first, std::string_view second);
void notice_open_boundary();
void notice_too_many_points();
// A boundary of too many points is chained again with the join tolerance
// `factor` times larger, a few times at most: false, after the notice, when
// no retry is left (the tolerance then stays). Reads and writes
// work.retries and work.join_tolerance.
bool coarser_join(float factor);

// The 3-D analysis and the volume keep their step in CMDSTA.drafting_kind:
// the next step through the command, and the end (`ended` returns at once).
[[noreturn]] void to_sub_step(std::int32_t step);
void end_sub_analysis(std::int32_t ended);

// The boundaries of one figure, main boundary first; the saved words of the
// 2-D and 3-D analyses (only one of them runs at a time).
struct Figure {
  std::int32_t count = 0;  // boundaries
  std::int32_t id_counts[ANALYSIS_MAX_BOUNDARIES] = {};
  std::int32_t ids[ANALYSIS_MAX_IDS] = {};
  std::int32_t total = 0;  // ids in all

  void clear() { *this = Figure{}; }
  // Adds the `n` ids picked (CONWRK from word 7); false when they do not fit.
  bool add_picked(std::int32_t n);
  std::span<const std::int32_t> boundary(std::int32_t index) const;
};

// The state that the analyses keep between their entries.
struct AnalysisWork {
  Figure figure;
  std::int32_t origin_choice = 1;
  std::int32_t island_counter = 0;
  std::int32_t index = 0;  // boundary being measured (0-based)
  bool centroid_origin = false;
  std::int32_t item = 0, saved_item = 0, two_pass = 0;
  std::int32_t wanted = 0;  // the item whose result the passes give
  double acc[3] = {0, 0, 0};
  double net = 0;  // net area or total weight of the first pass
  double main_weight = 0;  // 3-D analysis: the main boundary's weight in the first pass
  float join_tolerance = FIRST_JOIN_TOLERANCE;
  std::int32_t retries = 0;
  std::int32_t dialog_item = 0;  // dialog mode: the item being gathered
  float in_tol = 0, out_tol = 0;  // 3-D analysis: the tolerances while asked
};
extern AnalysisWork work;

// Why a boundary was not measured.
enum class Chained { POLYGON, OPEN, TOO_LONG };

// Chains the curves `ids` into one closed polygon of current-view points in
// the first scratch area's word stream (links 7 and 8 run here), with the
// chords of the analysis tolerances and `join` as the joining tolerance.
// The chord, point and match tolerances of other commands are kept.
Chained chain_boundary(std::span<const std::int32_t> ids, float join);

// The tolerances keyed in form 88 (or given in a dialog); false when they
// are to be asked again. Negative ones give messages 23 and 24.
bool accept_tolerances(float in_tol, float out_tol);

// A selection of boundary curves (main boundary or island), `step` on return.
[[noreturn]] void select_boundary(std::int32_t types, std::string_view prompt, std::int32_t step, bool solid);

// The island prompt with its counter.
[[noreturn]] void select_island(std::int32_t types, std::int32_t step, bool solid);

// A selection that would overflow the boundary lists.
void refuse_further_boundary();

}  // namespace analysis
