// The point of a stored curve nearest to a given point, in the plane of the
// current view.
//
// Lines and circles are solved directly; conics, splines and 3-D curves are
// searched along their parameter with the curve evaluators, stepping and
// reversing with a shrinking step at each sign change of the perpendicular
// test. Every search is bounded; a search that finds no foot gives the last
// point it evaluated. A second family chooses among several feet by a second
// point q.
//
// Conics, planar splines and 2-D strings are searched in the coordinates of
// their own view, which are those of the current view when the curve lies in
// it; 3-D splines by the x and y of their model coordinates.
//
// gm01l  nearest point on an entity of any curve type
// gm01b  foot on a line entity's line
// gm01d  nearest point on an arc's circle
// gm01p  nearest point on a 2-D string
// gm01r  nearest point on a 3-D string in model space
// gm01s  nearest point on a line-and-arc string
//
// Every one reads the entity (eu04 or eu02) and so writes ENTHDR and makes
// the entity's pages resident.
#pragma once

#include <cstdint>

// ---- Exported: single precision, current view --------------------------------------
// gm01l, nearest point on an entity, by type: 1 point, 2 line, 3 arc, 4 conic,
// 5 planar spline, 8 2-D string, 9 3-D spline, 10 3-D string; other types leave
// out unchanged. Reads VIEWST.current_view and VIEWST.model_view, and
// CMDSTA.deg_to_rad for a conic; a 3-D spline is searched with its evaluator,
// which writes the evaluation words of CMDSTA.
void gm01l(std::int32_t id, const float p[2], float out[2]);
// gm01b, foot on a line: the foot of the perpendicular on the infinite line
// through a line's ends. Reads VIEWST.current_view (gm05a).
void gm01b(std::int32_t id, const float p[2], float out[2]);
// gm01d, nearest point on an arc's circle (its angular range is not looked at);
// an upright circle seen in its own view is its diameter at the phase angle.
// Reads VIEWST.current_view (gm04).
void gm01d(std::int32_t id, const float p[2], float out[2]);
// gm01p, nearest point on a 2-D string, and its parameter t: segment number
// (from 1) plus the fraction along it. Reads no other shared words.
void gm01p(std::int32_t id, const float p[2], float out[2], float& t);
// gm01r, nearest point on a 3-D string: the point nearest to p in model space,
// by 3-D distance, and its parameter t counted over the segments of all its
// records (at most 128). Feet beyond the first point and beyond the last point
// stay on the extended first and last segments. Leaves ENTHDR at the string's
// last point record.
void gm01r(std::int32_t id, const float p[3], float out[3], float& t);
// gm01s, nearest point on a line-and-arc string, its squared distance and where
// its data lie: where[0] the page word of the run's count in the resident
// integer page, where[1] the page word of the first real of the point pair (the
// segment's start) or of the arc's record in the resident real page. A string
// without runs leaves out and where and gives dist2 = 99999. Reads
// CMDSTA.deg_to_rad.
void gm01s(std::int32_t id, const float p[2], float out[2], float& dist2, std::int32_t where[2]);

// ---- Double precision -----------------------------------------------------------------
// Foot on the infinite line through seg (x1, y1, x2, y2), seg widened
// through its decimal values.
void nearest_on_line_d(const float seg[4], const double p[2], double out[2]);
// Nearest point on the circle (cx, cy, r); the centre when p is the centre.
void nearest_on_circle_d(const float circle[3], const double p[2], double out[2]);
void nearest_on_conic(std::int32_t id, const double p[2], double out[2]);
void nearest_on_planar_spline(std::int32_t id, const double p[2], double out[2]);
void nearest_on_3d_spline(std::int32_t id, const double p[2], double out[2]);
// Nearest point on a 3-D string seen in the current view.
void nearest_on_3d_string_in_view(std::int32_t id, const double p[2], double out[2]);

// ---- Near variants: q chooses among several feet ------------------------------------
// By type: 1 the point, 2 the line (q not used), 3 the circle, 4 the conic,
// 5 the planar spline, 8 the 2-D string (q not used); other types leave out.
void project_point_to_entity_near(std::int32_t id, const float p[2], float out[2], const float q[2]);
// Of the two points where the line through the centre and p meets the
// circle, the one nearer to q (the one towards p on a tie).
void nearest_on_circle_near_d(const float circle[3], const double p[2], double out[2], const double q[2]);
// The planar-spline search with its feet ranked by distance to q.
void nearest_on_planar_spline_near(std::int32_t id, const double p[2], double out[2], const double q[2]);
// The conic search with its choices made by the distance to q; q in, the
// result out.
void nearest_on_conic_near(std::int32_t id, const double p[2], double q[2]);
