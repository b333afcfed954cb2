// Scale and move of one stored entity's data, x' = s x + D, worked on a copy in
// caller buffers; and the in-place scale of one coordinate axis.
//
// The copy buffers hold at least ENTITY_INT_BUFFER integer and
// ENTITY_REAL_BUFFER real words; counts[0] and counts[1] are the integer and
// real counts. Words beyond the counts are 0 and never written back.
#pragma once

#include <cstdint>

inline constexpr std::int32_t ENTITY_INT_BUFFER = 512;
inline constexpr std::int32_t ENTITY_REAL_BUFFER = 1024;

// The four words that mark an absent extra point pair in a dimension record.
bool is_absent_pair_marker(const float* w);

// The view whose coordinates the current entity (after eu04) stores: the
// model view for points, lines, 3-D strings and surfaces, a point record's
// own view when its layout word is 1 (else the model view), otherwise the
// entity's own view. Reads ENTHDR and VIEWST.model_view.
std::int32_t entity_storage_view();

// The display segment count of a conic arc from its parameter range and
// sizes. Reads CMDSTA.units_scale and CMDSTA.pi. Sizes of 0 are guarded.
std::int32_t conic_segment_count(float t0, float t1, float a, float b);

// Recomputes the display counts of the span records of a planar spline copy
// (N = ints[0] fitted points) after its knots were scaled by s: the last knot
// becomes reals[1], each span's count follows from its length and slopes.
// With scale_points, the knots are scaled and the points moved (x' = s x + d).
// Reads CMDSTA.units_scale.
void rescale_spline_spans(std::int32_t counts[2], std::int32_t* ints, float* reals, float s, const float d[2],
                          bool scale_points);

// The entity `id` after x' = s x + D, with D in current-view coordinates
// turned into the entity's storage frame; copied into the buffers, the store
// unchanged. Reads VIEWST.current_view, VIEWST.model_view, CMDSTA.units_scale
// and CMDSTA.pi. Writes ENTHDR (eu04); makes the entity's pages and view
// pages resident.
void scale_translate_entity_data(std::int32_t id, const float d[3], float s, std::int32_t counts[2], std::int32_t* ints,
                                 float* reals);

// One coordinate of the stored points of `id` multiplied by f in place:
// axis 1 x, any other y. Points, line ends, arc centres (not radii) and 2-D
// string points; other types are left alone. The real page is always marked
// changed. Writes ENTHDR (eu04).
void scale_entity_axis(std::int32_t id, float f, std::int32_t axis);
