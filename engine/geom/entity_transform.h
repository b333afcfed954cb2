// Moving, scaling and rotating one stored entity in place, and the rotation
// transforms the callers prepare for it.
//
// gm35  transform of one entity in place
#pragma once

#include <cstdint>
#include <vector>

// The 12-word transform gm35 applies in mode 3: CONREAL.real_params[110] to
// [121] (rotation row by row, then translation).
inline constexpr std::int32_t GENERAL_TRANSFORM_WORD = 110;
float* general_transform();

// Actions of gm35 by the magnitude of its mode; a positive mode journals the
// entity first, a negative one does not.
inline constexpr std::int32_t MOVE_AND_SCALE = 1;
inline constexpr std::int32_t ROTATE_IN_VIEW = 2;
inline constexpr std::int32_t GENERAL_TRANSFORM = 3;

// gm35, transform in place: entity `id` rotated by p[0] degrees about c (x, y
// of the current view) for mode 2, or by the general transform for mode 3; then,
// unless a rotation had scale p[1] of exactly 1, scaled by p[1] about the
// origin and moved by d (current-view coordinates). Types it does not serve,
// rotations of planar entities outside the current view and general
// transforms without a usable rotation are left alone. Reads
// VIEWST.current_view, VIEWST.model_view, the general transform,
// CMDSTA.deg_to_rad, CMDSTA.pi, CMDSTA.units_scale, CMDSTA.chord_tolerance.
// Writes ENTHDR (eu04) and the entity's (and its members') data pages; journals
// the entity ("M") for a positive mode.
void gm35(std::int32_t id, const float c[2], const float p[2], std::int32_t mode, const float d[3]);

// What build_rotation_transform did.
enum RotationStatus : std::int32_t {
  ROTATION_BUILT = 0,
  ROTATION_NO_AXIS = 1,  // the axis line has no length: m is cleared and must not be applied
  ROTATION_UNCHANGED = 2,  // kind above 4: m is left as it was
};

// The 12-word transform m that turns by `angle` degrees about an axis
// through q (current-view coordinates): kind[0] 1 (or 0 and below) the
// current view's z axis, 2 its x axis, 3 its y axis, 4 the line entity
// kind[1]. Reads CMDSTA.deg_to_rad and, for kind 4, VIEWST.current_view
// (gm05b writes ENTHDR).
[[nodiscard]] RotationStatus build_rotation_transform(const std::int32_t kind[2], const float q[3], float angle,
                                                      float m[12]);

// The arc `id` carried through the 12-word transform m (current-view
// coordinates) and stored in the view of the plane it lands in (a new view
// when no defined view faces along it). An arc without a radius, or any
// other type, is left alone. Reads VIEWST.current_view, CMDSTA.pi and
// CMDSTA.chord_tolerance. Writes ENTHDR and the arc's data; may store a view
// record and changes the views' use counts when the arc changes view.
void replane_arc_by_transform(std::int32_t id, const float m[12]);

// The member ids entity `owner` lists: 3-D strings, crosshatches and types
// 65-69 from integer word 1, types 45 and 46 after integer word 9, surfaces
// after their count word; held to its integer words. Writes ENTHDR (eu04).
std::vector<std::int32_t> listed_members(std::int32_t owner);
