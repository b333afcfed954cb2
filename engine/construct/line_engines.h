// The line engines: links 59, 60 and 61 turn what the line command gathered
// in CONWRK and CONREAL into the end points of a line entity, and the small
// geometric rules behind them (polar direction, infinite lines, divided lines
// and the break symbol), kept apart so that they are tested without a drawing.
//
// Every engine reads CONWRK.subtype, CONWRK.int_params words 0-3 (I0-I3) and
// CONREAL.real_params words 0-5 (R0-R5), writes the line's real words 0-7
// (parameter range 0, 1, start, end in model coordinates) and its
// construction words into CONREAL.real_params, and side codes into
// CONWRK.int_params. CMDSTA.repeat_mode chooses how candidates are chosen:
// 2 by the pick positions (side codes recorded), 1 by the side codes already
// in the work area (re-creation of a stored line).
#pragma once

#include <cstdint>
#include <vector>

// Line subtypes (the construction each line keeps in its data).
enum LineSubtype : std::int32_t {
  LINE_PLAIN = 0,  // a line that keeps no construction
  LINE_TWO_POSITIONS = 1,  // two positions or keyed coordinates
  LINE_TWO_POINTS = 2,  // two point entities
  LINE_TANGENT_TWO_CURVES = 3,  // tangent to two curves
  LINE_INFINITE_HV = 4,  // infinite horizontal or vertical line through a point
  LINE_TANGENT_THRU_POINT = 5,  // tangent to a curve through a point
  LINE_POLAR = 6,  // polar from a point and a reference line
  LINE_PARALLEL_THRU_POINT = 7,  // through a point parallel to a line
  LINE_PERPENDICULAR = 8,  // through a point perpendicular to a curve
  LINE_PARALLEL_AT_DISTANCE = 9,  // parallel to a line at a distance
  LINE_TANGENT_PARALLEL = 10,  // tangent to a curve parallel to a line
  LINE_TANGENT_REFERENCE = 11,  // tangent to a curve at an angle to a reference line
  LINE_DIVIDED_PIECE = 12,  // piece of a divided line
  LINE_JOIN = 13,  // join of two entities
  LINE_STRING = 14,  // line and arc string (handed to the string command)
  LINE_CHAMFER = 15,  // chamfer (handed to the chamfer engine)
  LINE_MOVED_ALONG_Z = 17,  // copy of a line moved along z
  LINE_REFLECTED = 18,  // reflection; infinite status
  LINE_TANGENT_AT_ANGLE = 19,  // tangent to a curve at an angle (an infinite line)
  LINE_BREAK = 20,  // break line piece or break symbol segment
};

// Orientation word of an infinite horizontal or vertical line.
constexpr std::int32_t ORIENT_HORIZONTAL = 1;
constexpr std::int32_t ORIENT_VERTICAL = 2;
constexpr std::int32_t ORIENT_BOTH = 3;

// Limits of the multi-line cases.
constexpr std::int32_t MAX_DIVIDED_PIECES = 192;
constexpr std::int32_t MAX_EQUAL_BREAK_SEGMENTS = 50;
constexpr std::int32_t MAX_BREAK_POINTS = 50;

// Where the break line's work list lies in CONREAL.real_params: S, E, then
// the break points, x and y each.
constexpr std::int32_t BREAK_LIST_START = 500;
constexpr std::int32_t BREAK_LIST_END = 502;
constexpr std::int32_t BREAK_LIST_POINTS = 504;

// The break line's request, left by the line command for the engine beside
// the work areas (its integer data are not passed for a break line).
struct BreakRequest {
  std::int32_t break_mode = 1;  // 1 "Equal Segments", 2 "Crosshair Positions"
  std::int32_t segments = 2;  // keyed number of equal segments
  std::int32_t point_count = 0;  // break points listed from BREAK_LIST_POINTS (crosshair positions)
};
extern BreakRequest break_request;

// ---- The engines (links 59, 60, 61) ----

// Link 59: lines by points, directions, offsets and divisions. "Segment A
// Line" and "Break Line" create their lines themselves and end with eg08.
// Coinciding ends re-enter CMDSTA.link without storing anything.
// Reads CONWRK, CONREAL, CMDSTA.repeat_mode, CMDSTA.sub_item,
// CMDSTA.work_depth, CMDSTA.modify_mode, CMDSTA.units_scale,
// CMDSTA.drafting_scale, VIEWST. Writes CONREAL.real_params,
// CONWRK.int_params word 1 (subtype 9).
void build_line_entity();
// Link 60: tangent through a point and tangent to two curves, with the work
// view as current view during the computation. No tangent abandons the
// construction through ADCOM.return_link. Also called as a plain routine
// for the common tangent of two arcs (subtype 3, arcs in I0-I1, approximate
// tangent positions in R0-R3).
// Reads CONWRK, CONREAL, CMDSTA.repeat_mode, CMDSTA.work_depth, VIEWST.
// Writes CONREAL.real_params, CONWRK.int_params words 2-3,
// CMDSTA.next_line_flag, CMDSTA.option_word.
void build_line_for_link60();
// Link 61: tangents in a given direction and joins of two entities.
// Reads CONWRK, CONREAL, CMDSTA.repeat_mode, CMDSTA.work_depth,
// CMDSTA.deg_to_rad, VIEWST. Writes CONREAL.real_params, CONWRK.int_params
// words 2-3, CMDSTA.option_word.
void build_line_for_link61();

// "Segment A Line": with CMDSTA.modify_mode 0 divides line ints[0] into
// ints[1] pieces (held to 1-192), hides it behind ENTHDR.flag_22 and creates
// the pieces with the line's own attributes, then eg08 with minus their
// number; with the flag set it only computes piece ints[2] into s and e
// (model coordinates).
void divide_line(const std::int32_t ints[3], float s[3], float e[3]);

// The common tangent of curves c1 and c2, from the approximate tangent
// positions p1 and p2 (x, y, current view): the tangent points from p1 to c2
// replace p2 by the one nearer it, those from p2 to c1 replace p1 likewise,
// until neither moves by a squared distance above 1e-10, for at most 100
// rounds. Returns the rounds run, or 0 when the last round found no tangent
// from one curve's point to the other (no common tangent: one circle inside
// the other).
std::int32_t iterate_common_tangent(std::int32_t c1, std::int32_t c2, float p1[2], float p2[2]);

// The end of entity `id` a join uses: of its ends (current view) the one gm30
// chooses by the pick position ref (x, y) or by the side code `code`; for a
// line, the line's middle instead when that lies nearer ref. In mode 2 the
// side code of the curve seen from the end goes to `code`. Writes ENTHDR.
void join_end(std::int32_t id, const float ref[2], std::int32_t mode, std::int32_t& code, float out[3]);

// ---- Rules (touch no shared words) ----

// The angle in [0, pi) of the undirected line along (dx, dy): the direction
// turned into the right half-plane, its angle less pi when above pi; a zero
// direction gives 0.
float line_direction_angle(float dx, float dy);
// The end of a polar line from s: at angle_deg degrees from a reference
// line whose direction angle is theta, length `length`; z stays s's.
void polar_line_end(const float s[3], float theta, float angle_deg, float length, float e[3]);
// The stored 20-unit segment of an infinite line through p: horizontal for
// any orientation but ORIENT_VERTICAL.
void infinite_line_through(const float p[3], std::int32_t orientation, float s[3], float e[3]);
// The n - 1 inner points dividing the 2-D segment s-e into n equal parts.
std::vector<float> equal_break_points(const float s[2], const float e[2], std::int32_t n);
// A 2-D segment (x1, y1, x2, y2).
struct Segment2 {
  float x1, y1, x2, y2;
};
// The lines of a line from s to e broken at the given points (x, y pairs,
// at most MAX_BREAK_POINTS used) by zig-zags of size g: ordered along the
// line from the lower end on its longer axis.
std::vector<Segment2> break_symbol_lines(const float s[2], const float e[2], std::vector<float> breaks, float g);
// Piece i (1-based) of the segment p1-p2 divided into n pieces.
void divided_piece(const float p1[3], const float p2[3], std::int32_t n, std::int32_t i, float s[3], float e[3]);
