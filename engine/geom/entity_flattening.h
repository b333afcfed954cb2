// Arcs written in the coordinates of another view (an arc, an ellipse or a
// line, as the view sees them), and every entity flattened into
// two-dimensional data of the current view, scaled and offset.
//
// Both work on copies in caller buffers (at least ENTITY_INT_BUFFER integer
// and ENTITY_REAL_BUFFER real words) and may change the type: the new type
// and subtype are left in ENTHDR.entity_type and ENTHDR.subtype, the new
// counts in counts, for the caller's eu11.
#pragma once

#include <cstdint>

// How project_arc_into_view is used.
enum class ArcProjection : std::int32_t {
  REEXPRESS,  // into the model view, for the translators
  FLATTEN,  // into the current view at depth 0, for the pattern writer
};

// The arc copy (its view `arc_view`) seen through the 12-word transform t,
// then scaled by s and offset by o. Reads VIEWST.current_view,
// CMDSTA.chord_tolerance, CMDSTA.point_tolerance, CMDSTA.pi and
// CMDSTA.units_scale. Writes ENTHDR.entity_type and ENTHDR.subtype.
void project_arc_into_view(std::int32_t arc_view, const float t[12], float s, const float o[3], ArcProjection use,
                           std::int32_t counts[2], std::int32_t* ints, float* reals);

// The arc id, whose coordinates belong to the frame of the current view,
// re-expressed in the model view. Writes ENTHDR (eu04).
void reexpress_arc_in_view(std::int32_t id, const float o[3], float s, std::int32_t counts[2], std::int32_t* ints,
                           float* reals);

// Entity id flattened into the current view: s x p + o, depths 0. Writes
// ENTHDR (eu04).
void flatten_entity_data_to_view(std::int32_t id, const float o[3], float s, std::int32_t counts[2], std::int32_t* ints,
                                 float* reals);
