// The arc engines: link 64 turns the arc command's definitions into stored
// arcs (centre records, points, tangent curves, three points, three tangent
// curves, division, polar copies) and link 65 solves and stores fillets.
// Real and integer parameters are counted from 1 in the comments below
// (real 1 is CONREAL.real_params[0]); stored entity words from 0.
#pragma once

#include <cstdint>

// Arc subtypes: how the arc was made.
enum ArcSubtype : std::int32_t {
  ARC_CENTRE_RECORD = 1,  // centre by position or key-in, radius and angles
  ARC_CENTRE_POINT = 2,  // centre on a point entity
  ARC_CENTRE_TANGENT = 3,  // centre on a point, touching a curve
  ARC_EDGE_TANGENT = 4,  // through a point, touching a curve
  ARC_CENTRE_TWO_EDGES = 5,  // centre point and two edge points
  ARC_THREE_POINTS = 6,  // through three points
  ARC_MODIFIED = 7,  // a picked arc with new radius and angles
  ARC_FILLET = 8,  // fillet between two curves
  ARC_MODIFY_REPLACE = 9,  // never stored: the command rewrites the arc
  ARC_DYNAMIC = 10,  // centre record of the dynamic mode
  ARC_INSCRIBED = 11,  // inscribed in three lines
  ARC_TANGENT_THREE = 12,  // tangent to three curves (a full circle)
  ARC_CENTRE_EDGE = 13,  // centre record
  ARC_DIVIDED_PIECE = 14,  // piece of a divided arc
  ARC_POLAR_COPY = 15,  // polar copy of an arc
};

// Pieces a division makes at most.
constexpr std::int32_t MAX_ARC_PIECES = 192;

// ---- Rules (touch no shared words) ----

// Angle normalisation in degrees: start raised by 360 until not below 0,
// end raised by 360 until above start. Values that are not finite become a
// full circle 0-360.
void normalise_arc_angles(float& start, float& end);

// The three-point arc's angles (degrees) from the directions a1, a2, a3
// (each in [0, 360)) from its centre to the three points: from a1 to a3
// counter-clockwise when a2 lies on that way, else from a3 to a1, so that
// the arc always passes the middle point.
void three_point_arc_angles(float a1, float a2, float a3, float& start, float& end);

// The fillet's angles (radians) from the directions a1, a2 of its two
// tangent points: at most a half circle. True when the run goes from a2 to
// a1, so that the curves, tangent points and trim words are exchanged.
bool order_fillet_angles(float a1, float a2, float& start, float& end);

// The pieces a division into `n` makes: 1 to 192.
std::int32_t arc_piece_count(std::int32_t n);

// Fixed-line fillet on two 2-D segments l (x1, y1, x2, y2) with their pick
// points: the centre and radius (radius unchanged for crossing lines).
// Touches the fixed line at its end nearer the corner and the other line at
// the same distance from the corner.
void fixed_line_fillet_2d(const float l1[4], const float l2[4], const float pick1[2], const float pick2[2],
                          float centre[2], float& radius);

// The two-point fillet: the centre at distance r from both t1 and t2 nearer
// to c; false when they are more than 2 r apart.
bool fillet_centre_between_points(const float t1[2], const float t2[2], float r, const float c[2], float out[2]);

// Whether the point t lies at r from `centre` within `tolerance`: a circle
// solved by iteration touches a curve only where its nearest point does. The
// fillet's and the three-curve circle's solvers end after their budget
// whether they settled or not (a gap wider than the diameter, a circle
// picked on its far side, three parallel lines), so their circle is only a
// result when this holds for every curve.
bool lies_at_radius(const float centre[2], float r, const float t[2], float tolerance);

// ---- Engines ----

// Link 64's engine: builds the arc of `subtype` from `ids` and `reals` (the
// work areas) into reals 1-6 (start and end angle in radians, centre, depth,
// radius). `flag` is not used. A three-point arc in a new plane makes that
// plane's view current and returns its depth in `depth`; collinear points
// become a line through link 59; a zero tangent radius re-enters the
// command; subtypes 14 and 15 store their entities and end with eg08.
// Reads CMDSTA.sub_item, CMDSTA.distance_tolerance, VIEWST.work_view.
// Writes CONWRK.saved_view, VIEWST.current_view, CMDSTA.option_word.
void build_arc_entity(std::int32_t flag, std::int32_t subtype, std::int32_t* ids, float* reals, float& depth);

// Subtype 12: the full circle touching three curves, found by iteration from
// the three pick positions (reals 41-49) into reals 1-6.
void arc_tangent_to_three_curves(float* reals);

// Subtype 14: divides the arc ids[0] into ids[1] pieces (at most 192),
// flags the source (flag 22, journal "P") and ends with eg08.
[[noreturn]] void divide_arc(const std::int32_t* ids);

// Subtype 15: the arc ids[0] moved by distance real 22 at angle real 21,
// stored with the source's attributes; ends with eg08.
[[noreturn]] void polar_copy_of_arc(const std::int32_t* ids);

// The first estimate of a fillet centre between curves c1 and c2: from the
// corner of their nearer ends along both tangents by r.
void estimate_fillet_centre(std::int32_t c1, std::int32_t c2, float out[2], float r);

// build_tangent_arc_general is declared with the other construction engines
// (construct_commands.h).
