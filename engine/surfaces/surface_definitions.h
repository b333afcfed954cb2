// The decisions of the surface definition commands and engines that touch
// no shared words: angle and radius rules, the plane menu's methods, the
// generating curves of the quadrics and the square patch of a plane.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using Point3 = std::array<float, 3>;

// Help context of surface-menu item `item` (1 plane to 11 cone).
constexpr std::int32_t surface_help_context(std::int32_t item) { return 47 * (1 << 20) + (32 + item) * 1024; }
// Help context of extended-geometry-menu item `item` (11 the 3-D spline).
constexpr std::int32_t extended_geometry_help_context(std::int32_t item) { return 47 * (1 << 20) + 32 * item * 1024; }

// The plane method of plane-menu item `item`: items above 4 skip method 5.
constexpr std::int32_t plane_method_of_item(std::int32_t item) { return item > 4 ? item + 1 : item; }

// A sphere's angle pair along the meridian or round the axis: the end raised
// by 360 degrees while it is not above the start.
std::array<float, 2> rising_angle_pair(float start, float end);
// A surface of revolution's keyed angles (degrees) brought into 0 to 360:
// 360 added while below 0, 360 taken off while above 360 as long as the
// result stays above 0 (so 720 gives 360 and 360 stays).
std::array<float, 2> revolution_angles(float start, float end);
// A cylinder's or cone's turn angles: a negative start adds 360 to both.
std::array<float, 2> positive_turn_angles(float start, float end);
// A torus's radii as inner, outer: exchanged when the outer is not above the
// inner.
std::array<float, 2> torus_radii(float inner, float outer);
// Whether a cone half angle (degrees) is accepted: from 0 up to below 90.
constexpr bool cone_half_angle_accepted(float degrees) { return degrees >= 0.0f && degrees < 90.0f; }

// The generating line of a cylinder of radius r about the axis S-E (current
// view): the segment moved by r to its left in the view plane, each end at
// its own depth; an axis seen end-on is moved along the view's x axis.
void cylinder_generating_line(const Point3& s, const Point3& e, float r, Point3& from, Point3& to);
// The generating line of a cone: from S moved sideways by r0 to E moved by
// r0 + L tan(a) (L the 3-D axis length, a the half angle in radians), the
// sideways direction (dy, -dx)/l of the axis in the view, or the view's x
// axis when the axis is seen end-on.
void cone_generating_line(const Point3& s, const Point3& e, float half_angle, float r0, Point3& from, Point3& to);

// The unit normal of the plane through three points, false when they lie on
// one line.
bool unit_plane_normal(const Point3& p1, const Point3& p2, const Point3& p3, Point3& n);
// The square patch of a plane engine from its four lifted corners (model
// coordinates): R1 and R3 stay, R2 and R4 are moved so that the four make a
// square with the diagonal R1-R3. False when R1, R2, R3 lie on one line.
bool square_patch(std::array<Point3, 4>& r);

// The most variable curves a free-form surface over `fixed` fixed curves
// takes: 30, held so that its 5ab + 4 reals stay within 1,023 words.
std::int32_t free_form_variable_limit(std::int32_t fixed);
// The parameters of a curve's defining points, read from its words: a
// planar spline's every 6th real from word 9, a 3-D spline of subtype 2
// every 7th from word 2, another 3-D spline's consecutive reals from word 2
// (its integer word 3 the count), a line, arc or conic its start and end.
std::vector<float> defining_parameters(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                                       const std::vector<float>& reals);

// Points of one fillet edge record: 67 (at most 200 reals).
inline constexpr std::int32_t FILLET_EDGE_RECORD_POINTS = 67;
// The point counts of the edge records of a fillet whose centre path ends
// at parameter `path_end`: one point per path point, 1 to the end.
std::vector<std::int32_t> fillet_edge_record_sizes(float path_end);
