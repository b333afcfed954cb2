// Offsetting a chain of 2-D points sideways, a service the NC tool-path code
// provides to the geometry routines.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// How a chain is offset: the distance, the side (0 left of the direction of
// travel, 1 right), closed (1: the last point repeats the first), the
// clean-up level (1 loops cut, 2 loops split and gouging points dropped, 3
// both) and the tolerance of the clean-up.
struct ChainOffset {
  float distance = 0;
  std::int32_t side = 0;
  std::int32_t closed = 0;
  std::int32_t analysis = 1;
  float tolerance = 0.005f;
};

// The chain of points (x, y pairs) offset in place by NCSTATE.offset to the
// side NCSTATE.side, closed when NCSTATE.closed is 1, cleaned up at level
// NCSTATE.analysis with tolerance NCSTATE.offset_tol. The vector grows by the
// corner and loop points the offset adds; an odd last word is dropped.
void offset_point_chain(std::vector<float>& points);
// The same with the given settings: the NC words are set for the call and
// put back after it.
void offset_point_chain(std::vector<float>& points, const ChainOffset& how);

// The gouge filter of the clean-up (levels 2 and 3) on its own: each point
// of `chain` nearer than `distance` less a quarter of `tolerance` to a
// segment of `boundary` (or to a segment's start) is dropped, and so is each
// point within half the tolerance of the last one tested. Touches no shared
// words.
void drop_gouging_points(std::vector<float>& chain, std::span<const float> boundary, float distance, float tolerance);

// One corner of a chain offset: the segments (p0, p1) and (p1, p2) offset by
// the distance to the side (segs: both segments, four reals each) and their
// crossing. parallel: the segments are parallel or one has no length;
// join: the chain joins at the crossing (it lies on both offset segments, or
// beyond the end of the first); beyond: it lies beyond the end of the first
// and before the start of the second.
struct CornerJoin {
  float segs[8] = {};
  float point[2] = {};
  float t1 = 0, t2 = 0;
  bool parallel = false;
  bool join = false;
  bool beyond = false;
};
[[nodiscard]] CornerJoin join_offset_corner(const float* chain, std::int32_t side, float distance);

// The groups of `group` words of the first nwords words of points in reverse
// order, in place; the middle group of an odd count stays where it is.
void reverse_point_chain(std::int32_t nwords, std::int32_t group, float* points);
