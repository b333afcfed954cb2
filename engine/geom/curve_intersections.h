// The intersection of two picked curves nearest to a given point, in the
// plane of the current view.
//
// Lines and circles meet in closed form; every other pair is solved by
// alternating projection: the estimate is projected onto both curves and
// replaced by the crossing of the tangent lines at the two feet, until the
// feet stop moving or 50 cycles have passed.
//
// Status: 0 the point is an intersection (or a touching point), 1 the
// curves do not meet exactly and the point is a substitute (the middle of
// the closest pair of feet, the middle of a gap, or the given point), -1 a
// line misses a circle and the point is the foot of the perpendicular from
// the centre.
//
// gm02b  intersection of two picked curves nearest to a point
#pragma once

#include <cstdint>

// Curve kinds of a pair.
enum CurveKind : std::int32_t {
  KIND_LINE = 1,
  KIND_ARC = 2,
  KIND_CONIC = 3,
  KIND_PLANAR_SPLINE = 4,
  KIND_OTHER = 5,
  KIND_2D_STRING = 6,
  KIND_3D_SPLINE = 7,
};

// gm02b, intersection of two curves: the intersection of the curves ids[0] and
// ids[1] nearest to pick, in current-view coordinates; the status goes to
// CMDSTA.option_word. A point entity as either id gives that point with status
// 1. Reads VIEWST.current_view and VIEWST.model_view. Writes
// CMDSTA.option_word, ENTHDR (eu04) and, while it iterates, the evaluation
// words of CMDSTA; takes (and clears) ICNTL.abort_request, which ends an
// iteration early. Makes the curves' pages and view pages resident.
void gm02b(const std::int32_t ids[2], const float pick[2], float out[2]);

// The solver. code names the pair: 1 two lines, 2 a line and a circle, 3
// two circles (closed forms; code 0 or less counts as 1); 4-28 the other
// pairs, solved by iteration with a first curve P and a second curve Q:
// 4-10 (line, conic), (line, planar spline), (circle, conic), (circle,
// planar spline), (conic, conic), (planar spline, conic), (planar spline,
// planar spline); 11-15 P other and Q line, circle, conic, planar spline,
// other; 16-21 P line, circle, conic, planar spline, other, 2-D string and
// Q a 2-D string; 22-28 P line ... 2-D string, 3-D spline and Q a 3-D
// spline. "Other" curves are projected as 3-D strings. A line (x1, y1, x2,
// y2) or circle (cx, cy, r, r) takes its data from reals 0-3, for the
// closed forms the second curve from reals 4-7; an entity P is ids[1], an
// entity Q ids[0].
void intersect_curve_pair(const std::int32_t ids[2], const float data[8], const float pick[2], std::int32_t code,
                          std::int32_t& status, float out[2]);

// The intersection for the line command's point modes: gm02b, with the
// candidates of an arc or a full ellipse as first curve tested against its
// angular range.
void intersection_point_of_picks(const std::int32_t ids[2], const float pick[2], float out[2]);
