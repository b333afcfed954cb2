// Coordinates of one stored entity, moved into the view a command works in:
// a point's position, an arc's centre and radius, a line's ends, the start
// and end of any curve, the centre of an arc or conic.
//
// Every routine reads the entity (eu04) and leaves it as the current entity
// in ENTHDR, also after reading the members of a composite curve or the
// records of a 3-D string, so that a caller may read ENTHDR words of the
// same entity afterwards. Results are single-precision reals.
//
// gm03m   point as stored
// gm03t   point in the current view
// gm03u   point in the work view
// gm04    arc centre and radius in the current view
// gm04a   arc centre and radius as stored
// gm05a   line ends in the current view, 2-D
// gm05aa  line ends in the work view, 2-D
// gm05b   line ends in the current view, 3-D
// gm05ba  line ends in the work view, 3-D
// gm05c   start and end of a curve in the current view
// gm05ca  start and end of a curve in the work view
// gm29    centre of an arc or conic in the current view
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The result of the end-point routines for a type they do not serve.
inline constexpr float kNoEnds[6] = {9999.0f, 9999.0f, 0.0f, 9999.0f, 9999.0f, 0.0f};

// Point entity: real words 0-2, no type test.

// gm03m, point as stored. Writes ENTHDR (eu04); makes the entity's pages
// resident.
void gm03m(std::int32_t id, float out[3]);
// gm03t, point in the current view. Reads VIEWST.current_view. Writes ENTHDR
// (eu04); makes the entity's pages and view pages resident.
void gm03t(std::int32_t id, float out[3]);
// gm03u, point in the work view. Reads VIEWST.work_view. Writes ENTHDR (eu04);
// makes the entity's pages and view pages resident.
void gm03u(std::int32_t id, float out[3]);

// Arc: centre (words 2-4) and radius (word 5), no type test.

// gm04, arc in the current view: the centre moved from the arc's view into the
// current view when the two differ. Reads VIEWST.current_view. Writes ENTHDR
// (eu04); makes the entity's pages and view pages resident.
void gm04(std::int32_t id, float out[4]);
// gm04a, arc as stored. Writes ENTHDR (eu04); makes the entity's pages
// resident.
void gm04a(std::int32_t id, float out[4]);
// The arc's circle record (cx, cy, r) in the current view, from gm04.
void circle_in_current_view(std::int32_t id, float circle[3]);

// Line: its two ends (words 2-7), no type test.

// gm05a, line in the current view: x1, y1, x2, y2, depths dropped. Reads
// VIEWST.current_view. Writes ENTHDR (eu04); makes the entity's pages and view
// pages resident.
void gm05a(std::int32_t id, float out[4]);
// gm05aa, line in the work view: x1, y1, x2, y2, depths dropped. Reads
// VIEWST.work_view. Writes ENTHDR (eu04); makes the entity's pages and view
// pages resident.
void gm05aa(std::int32_t id, float out[4]);
// gm05b, 3-D line in the current view: two 3-D points. Reads
// VIEWST.current_view. Writes ENTHDR (eu04); makes the entity's pages and view
// pages resident.
void gm05b(std::int32_t id, float out[6]);
// gm05ba, 3-D line in the work view: two 3-D points. Reads VIEWST.work_view.
// Writes ENTHDR (eu04); makes the entity's pages and view pages resident.
void gm05ba(std::int32_t id, float out[6]);

// Start and end point of an entity of types 1-10 (a composite from its first
// and last members, run backwards where their ids are negative). Other types,
// and type 7, give kNoEnds. A 3-D spline is evaluated (evcur), which writes the
// evaluation words of CMDSTA; an arc reads CMDSTA.pi.

// gm05c, curve ends in the current view. Reads VIEWST.current_view and
// VIEWST.model_view. Writes ENTHDR (eu04); makes the entity's pages and view
// pages resident.
void gm05c(std::int32_t id, float out[6]);
// gm05ca, curve ends in the work view. Reads VIEWST.work_view and
// VIEWST.model_view. Writes ENTHDR (eu04); makes the entity's pages and view
// pages resident.
void gm05ca(std::int32_t id, float out[6]);
// The same in the model view.
void entity_ends_in_model_view(std::int32_t id, float out[6]);

// gm29, centre in the current view: centre of an arc (words 2, 3, depth word 4)
// or a conic (words 7, 8, depth word 2) moved from its view into the current
// view; for any other type out 0 and out 1 become 0 and out 2 is left as it
// was. Reads VIEWST.current_view. Writes ENTHDR (eu04); makes the entity's
// pages and view pages resident.
void gm29(std::int32_t id, float out[3]);

// The points of 3-D string `id` in model coordinates, record after record,
// the first three words of each point (a record keeping derivatives as well
// has six): at most the records the evaluators follow; a record that is not
// a live point record ends them. Writes ENTHDR (eu04); leaves `id` the
// current entity.
std::vector<std::array<float, 3>> string3d_points(std::int32_t id);
