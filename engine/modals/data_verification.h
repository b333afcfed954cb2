// Data verification: what the verification commands (links 19 and 21) work
// out from the stored words, as rules that touch no shared words.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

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
// The angle (radians) of the last element of a circular array of `count`
// elements from `start` by `step`: the array keeps its step, not the end
// angle it was keyed with. Touches no shared words.
float circular_array_end_angle(float start, float step, std::int32_t count);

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

// One segment of a planar spline as the spline dialog shows it: the slopes
// at its two ends (degrees), its ends in the work view and in the model view.
struct SplineEnds {
  float slope[2];
  float work[2][3];
  float model[2][3];
};
// The spline dialog's record: the six summary values (the first is the
// number of segments n), then for each point 0..n its slope, model-space
// x, y, z and transform-space x, y, z. Point k - 1 takes segment k's start;
// point k its end, whose slope the next segment's start slope replaces.
// `segment(k)` gives segment k (from 1). Touches no shared words.
inline constexpr std::size_t SPLINE_RECORD_HEADER = 6;
inline constexpr std::size_t SPLINE_RECORD_POINT = 7;
std::vector<float> spline_dialog_record(std::span<const float, 6> summary,
                                        const std::function<SplineEnds(std::int32_t)>& segment);

// The page word of the verification of any entity (CONWRK.verify_page):
// the command's entry sets it before each verification; it holds the
// surface page while a surface's pages are shown, and done after them.
enum VerifyPage : std::int32_t { VERIFY_PAGE_START = 1, VERIFY_PAGE_SURFACE = 16, VERIFY_PAGE_DONE = 17 };

// One page of a surface's verification: its numbered form and the values
// of the form's integer and real fields, in field order.
struct SurfacePage {
  std::int32_t form = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
};
// What the verification of a surface shows: its title and one or two pages;
// no pages for a surface type without a verification (fillet surfaces,
// types 28 and 29). `ints` and `reals` are the surface's data words (a word
// beyond them reads as 0); angles are shown as radians times `rad_to_deg`.
// Touches no shared words.
struct SurfaceVerification {
  std::string title;
  std::vector<SurfacePage> pages;
};
SurfaceVerification surface_verification(std::int32_t type, std::int32_t subtype, std::span<const std::int32_t> ints,
                                         std::span<const float> reals, float rad_to_deg);

// The page of a two-page surface verification that follows an answer of
// key status `key_status` on page `page` (1 or 2), 0 when the showing
// ends: page 1 goes on only when accepted with the done key (1), page 2
// goes back to page 1 on the back key (0).
std::int32_t next_surface_page(std::int32_t page, std::int32_t key_status);

// ---- Inquiries over the stored entities ----

// The entity type count: displayed entities of classes 1-19 and their
// total, then defined entities likewise. Subordinate entities are not
// counted; blanked ones count as defined only. Reads DSPSTA.walk_all (put
// back). Writes ENTHDR.
using EntityClassCounts = std::array<std::int32_t, 2 * (TYPE_COUNT_CLASSES + 1)>;
EntityClassCounts count_entity_classes();

// What the point-to-line verification shows for point `point` and line
// `line`, in the work view: the delta from the point to the foot on the
// line, the 2-D distance and the distance in space. Writes ENTHDR.
std::array<float, 5> point_to_line_values(std::int32_t point, std::int32_t line);

// What the two-line verification shows, in the work view: for crossing
// lines the two angles and the crossing point (x, y); for parallel lines
// their distance and the second line's direction. Writes ENTHDR.
struct TwoLineValues {
  bool crossing;
  std::vector<float> values;
};
TwoLineValues two_line_values(std::int32_t first, std::int32_t second);

// The characteristics list of entity `id`: "Level:", "Pen:", "Color:",
// "Weight:" and "Font:" entries, each with its value and ended by "*"; a
// group shows "Not Applicable For Group" but for its level. Reads SYSMOD
// (grid, decimal weights), CMDSTA (units, decimals). Writes ENTHDR.
std::string characteristics_list(std::int32_t id);
