// Data verification: what the verification commands (links 19 and 21) work
// out from the stored words, as rules that touch no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The quadrant text of a line whose direction is `a` degrees (0 <= a <
// 360): "N" or "S", degrees, minutes and seconds, "E" or "W", 10
// characters ("N45:00:00E"). Half a second is added before the parts are
// cut, so that 29.99999 degrees reads N60:00:00E.
std::string bearing_text(float a);

// The angle shown for a line of direction `a` degrees: a, less 180 from 180
// on (0 <= angle < 180).
float shown_line_angle(float a);

// The angles between two crossing lines of directions a1 and a2 degrees:
// each reduced by 180 when above 180, then |a1 - a2| and 180 less that.
struct CrossingAngles {
  float first;
  float second;
};
CrossingAngles crossing_angles(float a1, float a2);

// The 3-D distance of point q from the infinite line through a and b; the
// distance from a when a and b coincide.
double point_line_distance(const float q[3], const float a[3], const float b[3]);

// The perimeter and area of the axis-aligned rectangle with corners (x1, y1)
// and (x3, y3).
struct RectangleMeasure {
  float perimeter;
  float area;
};
RectangleMeasure rectangle_measure(float x1, float y1, float x3, float y3);

// Which figure a closed 2-D string of `points` points is: 4 a triangle, 5 a
// rectangle, 7 a hexagon (the first point repeated at the end).
enum class Figure { NONE, TRIANGLE, RECTANGLE, HEXAGON };
Figure figure_of(std::int32_t points);

// The direction, in degrees, from a label's leader tip to the leader's end
// at the text.
float leader_angle(float tip_x, float tip_y, float end_x, float end_y);

// The class (1-19) of the entity type count that counts `type`, 0 for a
// type that is not counted.
std::int32_t type_count_class(std::int32_t type);
// Classes of the type count; class TYPE_COUNT_CLASSES + 1 is the total.
constexpr std::int32_t TYPE_COUNT_CLASSES = 19;

// The used levels as an option list: four blanks, then single levels and
// runs "first-last" in ascending order separated by ", ", a new option ("* ")
// whenever the line has grown beyond 27 characters, the whole ended by "*".
// `flags` holds one flag per level from 0; empty text when none is set.
std::string used_levels_text(std::span<const std::int32_t> flags);

// ---- Inquiries over the stored entities ----

// The entity type count: displayed entities of classes 1-19 and their
// total, then defined entities likewise. Subordinate entities are not
// counted; blanked ones count as defined only. Reads DSPSTA.walk_all (put
// back). Writes ENTHDR.
using EntityClassCounts = std::array<std::int32_t, 2 * (TYPE_COUNT_CLASSES + 1)>;
EntityClassCounts count_entity_classes();

// The characteristics list of entity `id`: "Level:", "Pen:", "Color:",
// "Weight:" and "Font:" entries, each with its value and ended by "*"; a
// group shows "Not Applicable For Group" but for its level. Reads SYSMOD
// (grid, decimal weights), CMDSTA (units, decimals). Writes ENTHDR.
std::string characteristics_list(std::int32_t id);
