// Mirror images of entities in a plane, stored as new entities or over the
// entities' own data.
//
// eu12  mirror one entity
// eu14  set the mirror plane
#pragma once

#include <cstdint>

// The mirror plane (nx, ny, nz, d) is CONREAL.real_params[1010] to [1013];
// the direction that reflects 3-D string tangents (x, y of the current view)
// is CONREAL.real_params[1008] to [1009].
inline constexpr std::int32_t MIRROR_PLANE_WORD = 1010;
inline constexpr std::int32_t MIRROR_AXIS_WORD = 1008;

// eu14, mirror plane: the plane n . p = d (n, d: four reals, model
// coordinates, n a unit normal) into the mirror plane words; the word after
// them is cleared.
void eu14(const float plane[4]);

// eu12, mirror entity: the mirror image of `id` in the mirror plane,
// stored as a new entity (CMDSTA.modify_mode 0) or over the entity's own data
// (nonzero); result = the image's id, or 0 when the entity is not mirrored
// (id 0, a type without a mirror rule, a planar entity outside the current
// view or tilted against it). Reads VIEWST.current_view, VIEWST.model_view,
// the mirror plane and axis words, CMDSTA.select_state, CMDSTA.pi,
// CMDSTA.chord_tolerance. Writes ENTHDR; creates entities (eu11) or marks the
// entity's pages changed.
void eu12(std::int32_t id, std::int32_t& result);

// The 3-D point p reflected in place in the mirror plane: as a position
// (mode 0) or as a direction (mode 1, the plane taken through the origin).
void mirror_point(std::int32_t mode, float p[3]);

// The direction angle a reflected: at2pi of the reflected (cos a, sin a, 0)
// less the reflected origin, in [0, 2 pi).
float mirror_angle(float a);
