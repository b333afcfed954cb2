// View transforms and the mapping of points between model coordinates,
// views, the work plane and screen pixels.
//
// A 12-word transform is a 3x3 rotation R row by row followed by the
// translation T; a view record's transform maps model to view coordinates,
// v = R m + T, and since R is orthonormal m = R^T (v - T). The double
// twins use 12 doubles in the same order.
//
// gm15   apply a transform to a point
// gm15a  apply a rotation to a direction
// gm16   apply a transform backwards
// gm17   compose two transforms
// gm14   transform from view A to view B
// map01  model to current view
// map05  current view to model
// map16  model to work view
// map15  work view to model
#pragma once

#include <cstdint>

// ---- 12-word transforms ------------------------------------------------------------
// M maps coordinates of the view whose transform is a to those of the view
// whose transform is b: R = Rb Ra^T, T = Tb - R Ta.
void transform_between(const float a[12], const float b[12], float m[12]);
// The same in double precision, the records widened through their decimal values.
void transform_between_d(const float a[12], const float b[12], double m[12]);
namespace view_mapping_detail {
template <class R>
void apply(const R p[3], const R m[12], R out[3]) {
  const R x = p[0], y = p[1], z = p[2];
  for (int i = 0; i < 3; ++i) out[i] = m[3 * i] * x + m[3 * i + 1] * y + m[3 * i + 2] * z + m[9 + i];
}
}  // namespace view_mapping_detail
// gm15, transform a point: out = R p + T. Touches no shared words. Defined
// here: the display widens the view windows by box corners entity after
// entity.
inline void gm15(const float p[3], const float m[12], float out[3]) { view_mapping_detail::apply(p, m, out); }
// gm15_d, gm15 in double precision. Touches no shared words.
void gm15_d(const double p[3], const double m[12], double out[3]);
// gm15a, rotate a direction: out = R v, rotation only (9 words). Touches no
// shared words.
void gm15a(const float v[3], const float r[9], float out[3]);
// gm16, transform a point back: out = R^T (p - T). Touches no shared words.
void gm16(const float p[3], const float m[12], float out[3]);
// gm16_d, gm16 with p and out in double precision, m widened through its
// decimal values. Touches no shared words.
void gm16_d(const double p[3], const float m[12], double out[3]);
// gm17, compose transforms: out = b after a, with rotation Rb Ra and
// translation (Rb Ta + Tb). Touches no shared words.
void gm17(const float a[12], const float b[12], float out[12]);

// out = R^T v, rotation only (9 words).
void rotate_back(const float v[3], const float r[9], float out[3]);

// ---- View records ------------------------------------------------------------------
// A view is named by a view id (view page << 10 OR the record's first page
// word). Every routine below makes the view page it needs resident, so no
// position in the view page stays valid across a call.
//
// The 12 transform words of a view record; view 0 (no view) gives the identity.
void view_transform(std::int32_t view, float out[12]);
// gm14, view to view transform: m maps view-A coordinates to view-B
// coordinates. Reads the view records of both views; makes their view pages
// resident.
void gm14(std::int32_t view_a, std::int32_t view_b, float m[12]);
// gm14_d, gm14 in double precision, as transform_between_d. Reads the view
// records of both views; makes their view pages resident.
void gm14_d(std::int32_t view_a, std::int32_t view_b, double m[12]);
// n points (x, y, z each) moved in place from view-A to view-B coordinates
// (gm14, then gm15 on each).
void move_points_between_views(std::int32_t view_a, std::int32_t view_b, float* pts, std::int32_t n);

// Model coordinates to and from the current view (VIEWST.current_view) and
// the work view (VIEWST.work_view).

// map01, model to current view: gm15 with the current view's transform.
// Reads VIEWST.current_view. Makes its view page resident.
void map01(const float p[3], float out[3]);
// map05, current view to model: gm16 with the current view's transform.
// Reads VIEWST.current_view. Makes its view page resident.
void map05(const float p[3], float out[3]);
// map16, model to work view: gm15 with the work view's transform. Reads
// VIEWST.work_view. Makes its view page resident.
void map16(const float p[3], float out[3]);
// map15, work view to model: gm16 with the work view's transform. Reads
// VIEWST.work_view. Makes its view page resident.
void map15(const float p[3], float out[3]);
// Directions (no translation).
void model_direction_to_current_view(const float v[3], float out[3]);
void current_view_direction_to_model(const float v[3], float out[3]);
void view_direction_to_model(const float v[3], std::int32_t view, float out[3]);

// ---- Screen pixels -----------------------------------------------------------------
// The pixel of a model point under a world-to-pixel map (two rows of
// a, b, c, offset): each coordinate plus 0.5, truncated towards zero.
void pixel_of_point(const float world_to_pixel[8], const float p[3], std::int32_t pixel[2]);
// View x, y of a pixel under a pixel-to-view map (sx, ox, sy, oy):
// x = sx px + ox, y = sy py + oy. The guarded form gives -3.4e38 or 3.4e38
// while a scale or offset word is still beyond those bounds.
void view_xy_of_pixel(const float pixel_to_view[4], const std::int32_t pixel[2], float out[2]);
void view_xy_of_pixel_guarded(const float pixel_to_view[4], const std::int32_t pixel[2], float out[2]);
// The grid node nearest to w along one axis: the node at or below w, or the
// next one when that is strictly nearer. A spacing of 0 leaves w.
float nearest_grid_node(float w, float origin, float spacing);
