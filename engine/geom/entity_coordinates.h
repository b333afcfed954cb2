// Coordinates of one stored entity, moved into the view a command works in:
// a point's position, an arc's centre and radius, a line's ends, the start
// and end of any curve, the centre of an arc or conic.
//
// Every routine reads the entity (eu04) and leaves it as the current entity
// in ENTHDR, also after reading the members of a composite curve or the
// records of a 3-D string, so that a caller may read ENTHDR words of the
// same entity afterwards. Results are single-precision reals.
#pragma once

#include <cstdint>

// The result of the end-point routines for a type they do not serve.
inline constexpr float kNoEnds[6] = {9999.0f, 9999.0f, 0.0f, 9999.0f, 9999.0f, 0.0f};

// Point entity: real words 0-2 as stored (gm03m), in the current view
// (gm03t), in the work view (gm03u). No type test.
void gm03m(std::int32_t id, float out[3]);
void gm03t(std::int32_t id, float out[3]);
void gm03u(std::int32_t id, float out[3]);

// Arc: centre (words 2-4) and radius (word 5). gm04 moves the centre from the
// arc's view into the current view when the two differ; gm04a gives the
// words as stored. No type test.
void gm04(std::int32_t id, float out[4]);
void gm04a(std::int32_t id, float out[4]);
// The arc's circle record (cx, cy, r) in the current view, from gm04.
void circle_in_current_view(std::int32_t id, float circle[3]);

// Line: its two ends (words 2-7) mapped into the current view (gm05a, gm05b)
// or the work view (gm05aa, gm05ba), as x1, y1, x2, y2 (depths dropped) or as
// two 3-D points. No type test.
void gm05a(std::int32_t id, float out[4]);
void gm05aa(std::int32_t id, float out[4]);
void gm05b(std::int32_t id, float out[6]);
void gm05ba(std::int32_t id, float out[6]);

// Start and end point of an entity of types 1-10 (a composite from its first
// and last members, run backwards where their ids are negative) in the
// current view (gm05c), the work view (gm05ca) or the model view. Other
// types, and type 7, give kNoEnds.
void gm05c(std::int32_t id, float out[6]);
void gm05ca(std::int32_t id, float out[6]);
void entity_ends_in_model_view(std::int32_t id, float out[6]);

// Centre of an arc (words 2, 3, depth word 4) or a conic (words 7, 8, depth
// word 2) moved from its view into the current view; for any other type out 0
// and out 1 become 0 and out 2 is left as it was.
void gm29(std::int32_t id, float out[3]);
