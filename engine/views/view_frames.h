// View frames: the frame of a plane or a normal, the view that faces along a
// direction, the rotations the view commands compose into a working view,
// and the temporary views they show.
//
// A 12-word view matrix holds the rotation rows (the view's x, y and z axes
// in model coordinates) and then the translation: view = R m + T.
#pragma once

#include <cstdint>

// The rotation by `angle` radians about the view's own axis `axis` (0 x,
// 1 y, 2 z), translation 0:
//   z [c, -s, 0; s, c, 0; 0, 0, 1], x [1, 0, 0; 0, c, s; 0, -s, c],
//   y [c, 0, s; 0, 1, 0; -s, 0, c]. Touches no shared words.
void view_axis_rotation(std::int32_t axis, float angle, float q[12]);

// The rotation whose row i is the unit vector e_i turned by `angle` radians
// about the unit direction `a` (Rodrigues' formula), translation 0. Touches
// no shared words.
void direction_rotation(const float a[3], float angle, float q[12]);

// The rotation of item k (1-6) of the rotation menus by `angle` radians:
// k 1-2 about the view's z axis, 3-4 its x axis, 5-6 its y axis; the odd
// items (CLW, Top Out, Right Out) turn by -angle. Touches no shared words.
void window_axis_rotation(std::int32_t k, float angle, float q[12]);

// The working matrix `m` with the rotation `q` composed after it: rotation
// rows Q R, translation Q T. Touches no shared words.
void compose_rotation(float m[12], const float q[12]);

// plane_to_matrix: the view matrix whose x-y plane is the plane
// (a, b, c, d), a x + b y + c z + d = 0, with points of the plane at depth
// 0; flag is set to 0. A plane without a normal gives the identity. Touches
// no shared words.
void plane_to_matrix(const float plane[4], std::int32_t& flag, float matrix[12]);

// frame_from_normal: three unit rows x, y, n whose third row is the unit
// normal n. Touches no shared words.
void frame_from_normal(const float normal[3], float frame[9]);

// The tolerance on the squared length of a cross product of unit vectors:
// CMDSTA.parallel_tol, or a small default while the word holds no positive
// value.
float parallel_tolerance();

// find_view_with_normal: the first defined view (numbers 1 to
// VIEWST.defined_views) whose z axis points along the unit `normal` (not
// against it); 0 when none does. Reads VIEWST.defined_views,
// CMDSTA.parallel_tol and the view records.
void find_view_with_normal(const float normal[3], std::int32_t& view);

// Stores `matrix` as a new view record after the others, with the stored
// window `corners` (x min, y min, x max, y max measured without the
// translation) moved by the new T's x and y. Returns its id and number;
// VIEWST.defined_views is not raised. Marks the view page changed.
void store_view_with_window(const float matrix[12], const float corners[4], std::int32_t& id, std::int32_t& number);

// The current-view coordinates (x min, y min, x max, y max) of the pixel
// box (x min, y min, x max, y max), through map06. Reads VIEWST.
void view_corners_of_box(const std::int32_t box[4], float corners[4]);
// The pixel box of the active slot's viewport. Reads VIEWST.
void active_viewport_box(std::int32_t box[4]);

// The 12-word matrix of view `id` (view 0 and an id without a stored record
// give the identity). Makes the view's page resident.
void view_matrix_of(std::int32_t id, float m[12]);

// The layout becomes view number `number` alone (slot 1, the view table
// rebuilt, active slot 1), fitted to its stored window; the display list is
// to be rebuilt.
void show_view_fitted(std::int32_t number);

// The layout becomes the single view `id` (number `number`): slot 1, view
// table entry 1, one view, active slot 1, current view; CMDSTA.view_zoomed 0.
void show_single_view(std::int32_t id, std::int32_t number);
