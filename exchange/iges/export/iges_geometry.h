// The IGES export's entity dispatcher and the writers of the basic
// geometry, the view matrix, the sectioned area and the group-member table.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Vendor code of a receiver that takes only a few native types.
inline constexpr std::int32_t IGES_VENDOR_ADRA = 12;

// Whether native type `type` is written for receiving system `vendor`.
// Touches no shared words.
bool iges_type_exported(std::int32_t type, std::int32_t vendor);

// The group-member table: (native entity id, directory number) in the
// order the IGES entities were written.
std::vector<std::pair<std::int32_t, std::int32_t>>& iges_group_members();

// iges_entity_writer: the current entity (unpacked with its data) through
// the writer of its native type. Reads ENTHDR and the entity's data.
void iges_entity_writer(std::int32_t id);

void write_iges_point(std::int32_t id);
void write_iges_line(std::int32_t id);
void write_iges_arc(std::int32_t id);
void write_iges_conic(std::int32_t id);
void write_iges_planar_spline(std::int32_t id);
void write_iges_2d_string(std::int32_t id);
void write_iges_3d_string(std::int32_t id);
// A 3-D spline as copious data (106) through its knots: form 13 with the
// derivative at each knot for subtypes up to 4, form 12 with the points
// alone otherwise; in model coordinates.
void write_iges_3d_spline(std::int32_t id);
void write_iges_line_arc_string(std::int32_t id);
// write_iges_view_matrix: the 124 of a view of rotation R (row by row) and
// translation T: view coordinates into model coordinates.
void write_iges_view_matrix(const float (&transform)[12]);
// write_iges_sectioned_area: the 230 around the entity written just before.
void write_iges_sectioned_area();

// The 124 rows (R11, R21, R31, t1), (R12, R22, R32, t2), (R13, R23, R33, t3)
// with t = -(R^T T). Touches no shared words.
void iges_view_matrix_rows(const float (&transform)[12], float (&rows)[12]);
// The end point of an arc at angle `a` about (cx, cy) of radius r, snapped
// onto the axes. Touches no shared words.
void iges_arc_point(float a, float cx, float cy, float r, float& x, float& y);
// One span of a planar spline as the cubic A + B s + C s^2 + D s^3 (x
// then y) over [0, h] from its end points and end derivatives. Touches no
// shared words.
struct IgesCubic {
  float x[4], y[4];
};
IgesCubic iges_span_cubic(const float (&p0)[2], const float (&p1)[2], const float (&d0)[2], const float (&d1)[2],
                          float h);
// The same cubic with its parameter starting `shift` later. Touches no
// shared words.
IgesCubic iges_shifted_cubic(const IgesCubic& c, float shift);

// The conic coefficients A..F of native kind (2 ellipse, 3 parabola, 4
// hyperbola) from the centre, sizes and direction words; false when the
// direction has no length. Touches no shared words.
bool iges_conic_coefficients(std::int32_t kind, float cx, float cy, float a, float b, float sine, float cosine,
                             float tolerance, float (&coefficients)[6]);
