// Crosshatch boundaries: the parameter interval of every picked boundary
// piece (consecutive pieces meet at a shared end or at their crossing), the
// boundary written as x, y points in the current view to a word stream, and
// the two routines that thin point lists.
#pragma once

#include <cstdint>

// The most pieces a boundary list holds (CONWRK.pick_list less its count
// word and the word the ring needs after the last id).
constexpr std::int32_t HATCH_MAX_PIECES = 199;

// Fills intervals (two reals a piece: t_start, t_end in the piece's own
// parameter; 0 and 1 for the first and last point of a 2-D string) for the
// boundary list CONWRK.pick_list (count, then the ids). A zero-length line is
// removed from the list first; a note (type 37) in the list ends the routine
// at once. CMDSTA.chain_mode 1 closes the ring (the last piece joins the
// first); larger values make count - mode + 1 joints. `unused` is not read.
// Reads CMDSTA.chain_mode, CMDSTA.point_tolerance, VIEWST.current_view.
// Writes CONWRK.pick_list (removed lines), ENTHDR, CMDSTA.evaluation.
void join_hatch_boundary_chain(std::int32_t unused, float* intervals);

// Writes the boundary of CONWRK.pick_list over `intervals` as x, y points in
// current-view coordinates to the word stream opened at
// CMDSTA.hatch_stream_block, through the caller's one-block stream buffer,
// writing at most `limit` words. Leaves the number of words written in
// CMDSTA.evaluation[0] and the start block in CMDSTA.evaluation[1] (as reals).
// Reads CMDSTA.chord_tolerance, CMDSTA.point_tolerance, CMDSTA.block_words.
void hatch_boundary_to_points(std::int32_t* stream_buffer, const float* intervals, std::int32_t limit);

// Drops each point whose distance from the last kept point is at most
// `distance`; the first point is always kept; count (in words, two a point)
// below 5 leaves the list as it is. Touches no shared words.
void thin_point_list(float* points, std::int32_t& count, float distance);

// From point `start` (0-based) on, drops each middle point of three that lies
// within `tolerance` (a squared distance) of the line through its
// neighbours, or whose neighbours coincide within it. The first and the last
// point stay. count is in words. Touches no shared words.
void drop_collinear_points(float* points, std::int32_t& count, std::int32_t start, float tolerance);

// Links 7 and 8: chain the picked boundary of CONWRK.pick_list (its intervals
// are kept between the two links), then write its points, at most as many
// words as the first scratch area holds.
void run_hatch_boundary_chain();
void run_hatch_boundary_points();
