// Checks that keep a milling path to the contour picked: the contour taken
// whole by the selection and the chain builder, its pieces joined where they
// meet or cross and closed where the path needs it, and the cutter's path
// nowhere nearer the contour than its offset. The decisions touch no shared
// words; picked_contour_refusal reads the picked list as the chain link does.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The most entities a contour may have: the selection stops at its own
// limit, and the chain builder takes no more than its list holds. Either
// cut would machine part of the contour.
inline constexpr std::int32_t CONTOUR_SELECTION_MOST = 250;
inline constexpr std::int32_t CONTOUR_CHAIN_MOST = 199;

// Why a contour of `count` picked entities cannot be chained whole, naming
// the limit it met; empty when it can.
std::string_view contour_count_refusal(std::int32_t count);

// A contour piece as the chain builder joins it.
struct ContourPiece {
  bool line = false;
  bool string = false;  // a 2-D string: its points are taken whole, never trimmed
  float ends[4] = {};  // start x, y and end x, y in the current view
  float range[2] = {0, 1};  // its parameters at the start and at the end
};

// Why the chained contour is refused, empty when it is sound: a joint where
// two consecutive pieces neither meet nor cross (the chain would run on
// along one of them past its end, or jump), or, when the path needs the
// contour `closed`, no such joint between its last piece and its first (a
// single piece must end where it starts). `intervals` holds the chain
// builder's parameters (start, end) of each piece; ends meet within the
// squared distance `point_tolerance`.
std::string_view contour_joint_refusal(std::span<const ContourPiece> pieces, std::span<const float> intervals,
                                       bool closed, float point_tolerance);

// contour_joint_refusal for the list in CONWRK.pick_list, chained as the
// chain link chains it (join_hatch_boundary_chain, with CMDSTA.chain_mode 1
// for a closed contour). Reads and writes what that routine does.
std::string_view picked_contour_refusal(bool closed);

// The least distance between the polylines `path` and `boundary` (x, y
// pairs): 0 where their segments cross; a polyline of one point counts as
// that point.
double nearest_approach(std::span<const float> path, std::span<const float> boundary);
