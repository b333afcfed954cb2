// The stroke routines of the entity types that the display passes hand
// over, besides lines and arcs (line_strokes.h, arc_strokes.h). Each takes
// the entity id by reference, expects the entity fetched for display and the
// pass view's mapping set, and reports only through DSPSTA.entity_visible.
#pragma once

#include <cstdint>
#include <span>

// Points and point lists (type 1).
void draw_point_entity(std::int32_t& id);
// Conic arcs (type 4) and planar splines (type 5).
void draw_conic_type4(std::int32_t& id);
void draw_conic_type5(std::int32_t& id);
// 3-D splines and 3-D strings (types 7, 9), type 10, line/arc strings
// (type 11), arrays (types 12, 13); type 7 itself draws nothing.
void skip_entity_stroke(std::int32_t& id);
void draw_type7_9_entity(std::int32_t& id);
void draw_type10_entity(std::int32_t& id);
void draw_type11_entity(std::int32_t& id);
void draw_type12_13_entity(std::int32_t& id);
// 2-D strings (type 8).
void draw_string_2d_entity(std::int32_t& id);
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
