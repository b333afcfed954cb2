// How near an entity comes to the cursor, in screen pixels: the measuring
// routines of nearest-entity picking.
//
// Each routine projects points of the entity to pixels with the projection
// of set_entity_projection, measures the integer distance to the cursor
// (CMDSTA.cursor_pixel) and, when it is smaller than ENTHDR.adcom_pick_distance,
// lowers that word and sets ENTHDR.adcom_pick_hit to 1. The per-type routines work
// on the entity `id` as eu04 left it in ENTHDR with its data resident.
// Curves are measured at a bounded number of sample points whose count
// grows with the square root of their size on the screen.
#pragma once

#include <cstdint>

// The dispatcher: reads entity `id` and measures it by its type. A
// view-bound entity counts only in its own view (or while the single view of
// the drawing layout shows every view).
// Reads VIEWST.current_view, VIEWST.view_count, VIEWST.layout_code,
// ATTMOD.layout_views_on. Writes ENTHDR.adcom_pick_distance, ENTHDR.adcom_pick_hit,
// ENTHDR.
void measure_entity_distance(std::int32_t id);
// The same for the entity whose header eu02 has just unpacked.
void measure_entity_in_hand(std::int32_t id);

// The projection of the coordinates of `view` to pixels (view 0 or below:
// model coordinates). Reads VIEWST.world_to_pixel, VIEWST.model_view. Writes
// VIEWST.entity_projection, CMDSTA.projection_view.
void set_entity_projection(std::int32_t view);
// Measures a point of the projection's view; its pixel is clamped to
// -32000..32000.
void measure_projected_point(const float p[3]);
// Measures a marker position (screen pixel).
void measure_marker_position(std::int32_t x, std::int32_t y);

void measure_point_distance(std::int32_t id);  // type 1 and 57 up
void measure_line_distance(std::int32_t id);  // type 2
void measure_arc_distance(std::int32_t id);  // type 3
void measure_conic_distance(std::int32_t id);  // type 4
void measure_spline_distance(std::int32_t id);  // type 5
void measure_member_distances(std::int32_t id);  // types 6 and 15
void measure_string_distance(std::int32_t id);  // type 8
void measure_spline3d_distance(std::int32_t id);  // type 9
void measure_string3d_distance(std::int32_t id);  // type 10
void measure_line_arc_string_distance(std::int32_t id);  // type 11
void measure_surface_distance(std::int32_t id);  // types 18-29, 53-56; 39 from subtype 8
void measure_dimension_distance(std::int32_t id);  // type 32
void measure_centerline_distance(std::int32_t id);  // type 38
void measure_hatch_distance(std::int32_t id);  // type 39 below subtype 8

// ---- Helpers that touch no shared words ----------------------------------------

// The truncated square root of dx^2 + dy^2.
std::int32_t pixel_distance(std::int64_t dx, std::int64_t dy);
// Sample points of an arc spanning `span` radians of radius `radius`:
// int(3.6 span sqrt(radius pixel_scale) + 2), at least 2 and at most
// MAX_PICK_SAMPLES.
std::int32_t arc_sample_count(float span, float radius, float pixel_scale);
// Sample points of a conic over its parameter span with sizes a and b:
// int(3.6 span sqrt((|a| + |b|) / 2 pixel_scale) + 2), held as above.
std::int32_t conic_sample_count(float span, float a, float b, float pixel_scale);
// Sample points of a planar spline through n points: 2n - 1, times
// sqrt(pixel_scale) when that exceeds 1; held to MAX_PICK_SAMPLES.
std::int32_t spline_sample_count(std::int32_t points, float pixel_scale);
// Sample points of a 3-D spline of c knots: int(sqrt(pixel_scale) (2c - 1)),
// held to 0..MAX_PICK_SAMPLES.
std::int32_t spline3d_sample_count(std::int32_t knots, float pixel_scale);

// The most sample points one curve is measured at, so that a damaged size
// word cannot hold a pick for long.
inline constexpr std::int32_t MAX_PICK_SAMPLES = 10000;
