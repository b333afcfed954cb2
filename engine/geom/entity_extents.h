// Where entities lie in the current view: the lower-left corner of a set of
// entities, an entity's depth, the position of one array element and the
// current view's viewing direction.
//
// gm33  lower-left corner of the box around a set of entities
#pragma once

#include <cstdint>

// A box in current-view coordinates: min x, min y, max x, max y.
struct ExtentBox {
  float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::int32_t flag = 1;  // 1 before the first point, 2 afterwards
};

// gm33, list extents: out = (min x, min y) of the points of the n entities
// listed in ids, in current-view coordinates; (0, 0) with no point at all.
// Reads VIEWST.current_view, VIEWST.model_view, CMDSTA.work_depth,
// CMDSTA.witness_extension and CMDSTA.deg_to_rad. Writes ENTHDR (eu04) and
// the evaluation words of CMDSTA (evcur).
void gm33(std::int32_t n, const std::int32_t* ids, float out[2]);

// p mapped with m (gm15) widens the box by its x and y; the first point
// (flag 1) sets all four values and makes the flag 2. Touches no shared words.
void widen_box_by_point(ExtentBox& box, const float p[3], const float m[12]);

// Widens the box by the points of the point records listed by entity id
// (types 10, 39, 45 and 46). Writes ENTHDR (eu04); the entity is read again
// afterwards.
void widen_box_by_member_records(std::int32_t id, ExtentBox& box, const float m[12]);

// The depth of entity id in the current view. Reads VIEWST.current_view and
// CMDSTA.work_depth. Writes ENTHDR (eu04).
float entity_depth_in_view(std::int32_t id);

// p = the model position of element k (from 0) of the rectangular or
// circular array id; returns false when the element is omitted (or id is no
// array). Writes CMDSTA.array_more (1 when elements follow k) and ENTHDR.
bool locate_array_element(std::int32_t id, std::int32_t k, float p[3]);

// v = the current view's z axis in model coordinates. Reads
// VIEWST.current_view.
void current_view_normal(float v[3]);
