// Storing a library part's entities and the small geometry the drawing
// routines share: lines, arcs, conics and notes built in the part working
// block (DELCOM.work W1-W13 and DELCOM.work_ints) in work-view coordinates
// around the part origin (CONREAL.real_params[0..2]), turns and moves of
// single part-list entities, intersections, the display segment count of
// a conic span and numbers written into a note.
//
// The working block per kind (W1 is DELCOM.work[0]):
//   line  W1, W2 the parameter range (0 and 1); W3-W5 the first point,
//         W6-W8 the second point
//   arc   W1, W2 start and end angle (radians, counter-clockwise, a full
//         circle 0 to 2 pi); W3, W4 the centre; W5 the depth; W6 the radius
//   conic work_ints[0..1] the conic kind and segment count; W1-W13 the
//         conic layout
//   note  work_ints[0] the note format word, [1] the character count,
//         [2..5] up to 16 characters, 4 to a word; W1-W13 the note layout
// New entities take the current level and line attributes: make a line
// class current first (library_modals.h).
//
// Part-list positions are counted from 1: position k is IBCOM.words[k - 1],
// the entry add_to_part_list(n, id) makes when n was k - 1.
#pragma once

#include <cstdint>

// ---- Storing ----------------------------------------------------------------

// store_part_line: a line (type 2, subtype 1) of W1, W2 and the two points
// W3-W5, W6-W8 mapped from work-view to model coordinates; returns its id.
// Reads VIEWST.work_view.
std::int32_t store_part_line();
// store_part_arc: an arc (type 3, subtype 1) of W1-W6 in the work view's
// plane (VIEWST.current_view is the work view for the call and restored
// after it); returns its id.
std::int32_t store_part_arc();
// store_part_conic: a conic (type 4, subtype 2) of work_ints[0..1] and
// W1-W13 in the work view; returns its id.
std::int32_t store_part_conic();
// store_part_note: a general note (type 37, subtype 0) of work_ints[0..5]
// and W1-W13 in the work view; returns its id.
std::int32_t store_part_note();

// A line (x1, y1)-(x2, y2) at the origin's depth, stored through
// store_part_line and added to the part list at n (n grows by one).
// Writes DELCOM.work[0..7], IBCOM.
void add_part_line(std::int32_t& n, float x1, float y1, float x2, float y2);
// An arc about (cx, cy) at the origin's depth of radius r from angle a0 to
// a1 (radians), stored through store_part_arc and added at n.
void add_part_arc(std::int32_t& n, float cx, float cy, float r, float a0, float a1);

// ---- Notes and conics ---------------------------------------------------------

// count_conic_segments: the display segments of the span t0..t1 of a conic
// with sizes a and b: the larger of 8.3333335 x (t1 - t0) x (ab - b^2)/a^2 x
// sqrt(|b^2/a| x CMDSTA.units_scale) + 2 and 10 x (t1 - t0)/pi (CMDSTA.pi).
// A conic with a = 0 counts by its span alone. Reads CMDSTA.
float count_conic_segments(float a, float b, float t0, float t1);

// append_number_to_part_note: `value` written with |digits| decimals
// (flasc) into the note text of DELCOM.work_ints one byte after `pos`
// (bytes of the integer words counted from 1; 8 is the end of the two
// count words); pos advances to the last byte written and the character
// count (work_ints[1]) becomes pos - 8; the format word (work_ints[0])
// becomes CMDSTA.note_format. With negative digits a value below 1 leaves
// out its leading zero and ends in a blank instead, so that the width
// stays that of the full number (0.5, -2: ".50 "). Characters past byte 24
// are dropped. Reads SYSMOD.decimal_separator.
void append_number_to_part_note(float value, std::int32_t digits, std::int32_t& pos);
// Other name: append_number_to_note = append_number_to_part_note.
inline void append_number_to_note(float value, std::int32_t digits, std::int32_t& pos) {
  append_number_to_part_note(value, digits, pos);
}

// ---- Intersections -------------------------------------------------------------

// The cases of intersect_with_part_curve and where their curves lie in
// DELCOM.work (words counted from 0).
enum PartCurveCase : std::int32_t {
  PART_TWO_LINES = 1,  // words 0-3 the first line's points, 4-7 the second's
  PART_LINE_AND_CIRCLE = 2,  // words 0-3 the line; 4-5 the centre, 6 the radius, 7 zero
  PART_TWO_CIRCLES = 3,  // words 0-1 centre, 2 radius (3 the radius again); 4-5 centre, 6 radius
};
// intersect_with_part_curve: the intersection of the two curves of DELCOM.work
// nearest `near`, into `point`. Circles that lie apart give the middle of
// the gap on the line of centres; a circle inside the other without
// contact the middle of the gap beyond the small circle's centre;
// concentric circles the point (r1 + r2)/2 right of the first centre. Two
// parallel lines give `near`. Reads CMDSTA.units_scale.
void intersect_with_part_curve(const float near[2], std::int32_t part_case, float point[2]);
// intersect_part_entities: the intersection, nearest `point`, of the entities at
// part-list positions pair[0] and pair[1] (gm02b), into `result`. Reads
// VIEWST, IBCOM.
void intersect_part_entities(const std::int32_t pair[2], const float point[2], float result[2]);
// run_tangent_line_engine: the two-entity line construction (tangents and
// intersections) on the construction work area as the caller has filled
// it: CONWRK.int_count, CONWRK.int_params words 1-2 the two curve ids,
// CONREAL.real_params[0..3] the two picks. The line's data come back in
// CONREAL.real_params[0..7], which overwrites the part origin: save it first.
void run_tangent_line_engine();
// Other name: construct_tangent_line = run_tangent_line_engine.
inline void construct_tangent_line() { run_tangent_line_engine(); }

// ---- Turns and moves ------------------------------------------------------------

// rotate_part_entity: the entity at part-list position `position` turned about
// the part origin by angle_scale[0] degrees and scaled by angle_scale[1]
// (1.0 for a plain turn), in the work view; no journal records.
void rotate_part_entity(std::int32_t position, const float angle_scale[2]);
// transform_part_entity: the entity at `position` turned and scaled about the
// part origin by angle_scale and moved by `vector` (x, y, z), in the work
// view; no journal records.
void transform_part_entity(std::int32_t position, const float angle_scale[2], const float vector[3]);
// rotate_offset_about_part_origin: the point origin + offset turned about the origin
// by `angle` (radians): offset becomes the turned offset, DELCOM.work[0..1]
// the turned point.
void rotate_offset_about_part_origin(float offset[2], float angle);
// forward_to_gm24: gm24, the signed angle (radians) from the direction of
// segment1 to that of segment2.
void forward_to_gm24(const float segment1[4], const float segment2[4], float& angle);
