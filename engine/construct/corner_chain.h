// What the fillet and chamfer engines share: the run over one corner or a
// chain of picked curves, the plane of two lines that do not lie in the
// current view, and the end of a run. Real and integer parameters are
// counted from 1 in the comments below (real 1 is CONREAL.real_params[0]).
#pragma once

#include <cstdint>

// The chain index words count the picked curves from CHAIN_START: the curve
// of index i is the (i - CHAIN_START + 1)th id of the pick list.
constexpr std::int32_t CHAIN_START = 201;

// What an engine keeps between its entries beside CONWRK.
struct CornerRun {
  std::int32_t created = 0;  // fillets or chamfers stored in this run
  float depth = 0.0f;  // depth of the corner in the current view
};
extern CornerRun corner_run;

// The id of chain index `index`.
std::int32_t chain_curve(std::int32_t index);

// The start of a run over one picked corner (integers 1-2): the view kept,
// the fillet counter at 1, nothing made yet, the depth of the first curve;
// `quick` puts the corner's estimate from estimate_fillet_centre with
// `radius` into reals 2-3. Writes CONWRK.saved_view, CONWRK.fillet_counter.
void start_single_corner(bool quick, float radius);

// The start of a run over the chain of picked curves (integer 1 of them):
// the view kept, nothing made yet, the depth of the chain's first curve, the
// chain state and the fillet counter at the number picked. Fewer than two
// picked end the run. Writes CONWRK.saved_view, CONWRK.fillet_counter and
// the words of start_chain.
void start_corner_chain();

// The chain state of a multiple run over `picked` curves: integer 8 the last
// index of a pair's first curve, 9 the current index, 10 the number picked.
// Writes CONWRK.int_params 8-10.
void start_chain(std::int32_t picked);

// The next pair of the chain into integers 1-2 with their trim flags
// (integers 3-4: 1 in Automatic Trim, else 0) and the corner's estimate
// from estimate_fillet_centre with `radius` into `estimate`; past the last
// pair the chain closes on its first curve when more than two were picked
// and the two meet within their ranges widened by t. False when the chain
// is done. Reads CMDSTA.fillet_mode, CONREAL.real_params 2-3. Writes
// CONWRK.int_params 1-4 and 9.
bool next_chain_pair(float t, float radius, float estimate[2]);

// Exchanges the two curves with their trim flags and trim points (reals 5-7
// and 8-10).
void exchange_corner_curves();

// Two lines that do not lie at the run's depth in the current view (within
// t): the view of their plane becomes current, reals 2-4, 5-7 and 8-10 and
// the depth are carried into it, and the curves are exchanged when the new
// view looks the other way. Error 4 when the lines span no plane.
void lines_into_their_plane(std::int32_t c1, std::int32_t c2, float t);

// Two lines of a corner seen in the current view: error 30 when either has
// no length. Parallel lines give `parallel_error` while
// CONWRK.fillet_counter is below 2; otherwise the counter falls by one and
// the answer is false, so that the corner is skipped. True when they cross.
bool corner_lines_cross(std::int32_t c1, std::int32_t c2, std::int32_t parallel_error);

// Reports `code` through link 50 with the view the run started in.
[[noreturn]] void corner_error(std::int32_t code);

// Ends the run: the saved view current again, eg08 with minus the number of
// entities made (the command again when none was made).
[[noreturn]] void end_corner_run();
