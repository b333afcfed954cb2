// The stroke routines of the entity types that the display passes hand
// over, besides lines and arcs (line_strokes.h, arc_strokes.h). Each takes
// the entity id by reference, expects the entity fetched for display and the
// pass view's mapping set, and reports only through DSPSTA.entity_visible.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/select/array_positions.h"

// Points (type 1): an X, a box round it for subtype 30, a depth tick
// outside the model view; only the point itself in an extents run.
void draw_point_entity(std::int32_t& id);
// The point list whose data are resident (integer words: kind, count,
// continuation code) as one stroke of the owner, whose colour and weight the
// caller has put into ENTHDR. Ends the owner's output (eu04 of the owner,
// flush) unless the code leaves it open for the next list.
void draw_point_list(std::int32_t list_id, std::int32_t owner_id);

// Where the points of a point list lie among its reals: point i (from 0) at
// `first` + `stride` i; `count` held to the reals there are. Kind 1 a 2-D
// list (depth in word 0), 2 triples, 3 or more every other triple; nothing
// for kind 0 or less. Touches no shared words.
struct ListLayout {
  std::int32_t first = 0;
  std::int32_t stride = 0;
  std::int32_t count = 0;
};
ListLayout point_list_layout(std::int32_t kind, std::int32_t count, std::int32_t real_count);
// Conic arcs (type 4) and planar splines (type 5).
void draw_conic_type4(std::int32_t& id);
void draw_conic_type5(std::int32_t& id);

// The eccentric angle of the ellipse point at polar angle `t` about the
// centre (`ratio` = b / a), keeping t's whole turns; t itself near the axes.
float ellipse_eccentric_angle(float t, float ratio);
// Points of an ellipse arc of eccentric span `span`: chords of
// sqrt(8 tolerance / (scale a)) thinned by the shape factor
// ratio^(ratio / (1 - 0.8333333 ratio)), (n + 2) per output target, 2 more
// for the display list, at least 2.
std::int32_t ellipse_point_count(float span, float a, float ratio, float tolerance, float scale,
                                 std::int32_t output_target, bool display_list);
// A line font fitted to a measured polyline of `length`: the short element
// a, long element b and gap s stretched so that whole periods fit, and the
// first dash (a closed conic starts in the middle of a long dash). Not
// dashed when not one period fits. Touches no shared words.
struct MeasuredDashes {
  bool dashed = false;
  std::int32_t font = 0;
  float a = 0, b = 0, s = 0;
  float first = 0;
  // The length of the k-th dash after the first one (k from 1).
  float element(std::int32_t k) const;
};
MeasuredDashes plan_measured_dashes(std::int32_t font, float a, float b, float s, float length, bool closed_conic,
                                    bool spline);

// 3-D splines and 3-D strings (types 7, 9), type 10, line/arc strings
// (type 11), arrays (types 12, 13); type 7 itself draws nothing.
void skip_entity_stroke(std::int32_t& id);
void draw_type7_9_entity(std::int32_t& id);
void draw_type10_entity(std::int32_t& id);
void draw_type11_entity(std::int32_t& id);
void draw_type12_13_entity(std::int32_t& id);

// Points of a 3-D spline span of `base_count` (or of the whole curve): the
// count times the fourth root of 0.005 / tolerance x scale, plus 1,
// truncated; at least 1. Touches no shared words.
std::int32_t spline_point_count(std::int32_t base_count, float tolerance, float scale);
// The elements (from 0) of an array of `count` that are drawn: those the
// list names (mode 0) or those it does not (mode 1); every one with an empty
// list. List entries are element numbers counted from `first_number`.
using ArrayElementList = std::vector<std::int32_t>;
ArrayElementList array_elements(std::int32_t count, std::int32_t first_number, std::int32_t mode,
                                const std::vector<std::int32_t>& list);
// 2-D strings (type 8). A point count outside 2..512 blanks the string; a
// closed string whose last point is not its first is corrected in the
// drawing (journalled); a stored extents box is kept up to date.
void draw_string_2d_entity(std::int32_t& id);

// Where a 2-D string's words lie among its reals: the depth, the first x,
// and the stored extents box (-1 none). Not valid for fewer than 2 or more
// than 512 points or when the reals do not hold them. Touches no shared
// words.
struct StringLayout {
  bool valid = false;
  std::int32_t points = 0;
  std::int32_t depth = 0;
  std::int32_t first = 1;
  std::int32_t box = -1;
};
StringLayout string_layout(std::int32_t points, const float* reals, std::int32_t real_count);

// The dash generator of dashed strings: dashes of `dash` and gaps of half
// that, running on across vertices and from string to string. Each segment
// gives the element boundaries on it (drawn: a dash ended there; else a gap
// ended, the pen moves) and its end point (drawn when inside a dash).
struct DashEvent {
  float x = 0, y = 0;
  bool drawn = false;
};
struct StringDash {
  float element = 0;  // length of the current element (0: a fresh dash)
  float covered = 0;  // length already covered in it
  bool in_dash = true;
  void segment(const float p[2], const float q[2], float dash, std::vector<DashEvent>& out);
};

// The 45-degree hatch of a closed outline (first point repeated last) with
// strokes `pen` apart across the lines, in the order they are drawn
// (alternate lines reversed); a margin of 0.2 units round the outline.
struct HatchSegment {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
std::vector<HatchSegment> hatch_outline(const std::vector<std::array<float, 2>>& outline, float pen, float units);
// The zigzag that strokes a triangle or quadrilateral (corners without the
// repeat) parallel to edge `base` (from corner base to base + 1), rows `pen`
// apart moving inward until they pass the corner before the base: for each
// row its crossing with the side before the base, then with the side after.
std::vector<std::array<float, 2>> stroke_small_area(const std::vector<std::array<float, 2>>& corners, std::int32_t base,
                                                    float pen);
// Drafting: linear and diameter dimensions (32, 35), radius dimensions and
// labels (33, 34), the text of a note (37), ordinate, point and running
// dimensions (40, 41, 42), tolerance frames (43), angular dimensions (36),
// crosshatches (39).
void draw_pass_115_body(std::int32_t& id);
void draw_dimension_default(std::int32_t& id);
void draw_drafting_text(std::int32_t& id);
void draw_ordinate_dimension(std::int32_t& id);
void draw_iges_drafting_entity(std::int32_t& id);
void draw_running_dimension(std::int32_t& id);
void draw_tolerance_frame(std::int32_t& id);
void draw_angular_dimension(std::int32_t& id);
void draw_type39_entity(std::int32_t& id);
// Entities that own member point lists (types 45, 48).
void draw_member_point_lists(std::int32_t& id);
// Surfaces (types 18-29), run with the surface work arrays held
// (draw_surface_with_work_arrays); the passes give 0 as the display argument.
void draw_surface_mesh(std::int32_t& id, std::int32_t& display, float* output, std::span<void* const> arrays);

// Served by other subsystems.
// Any drafting entity through the output pipeline (centerlines); `resident`
// non-zero when its data is already resident.
void draw_drafting_entity_device(std::int32_t& id, std::int32_t& resident);
// NC tool paths (type 46).
void draw_tool_path_entity(std::int32_t& id);
