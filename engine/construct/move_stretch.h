// Move/Stretch (links 77 and 78): where the command leaves the moved
// entities and the lines to stretch for the stretch engine, and the rules
// both use.
#pragma once

#include <cstdint>

// The moved entities are listed after this id-list entry, their count in it.
constexpr std::int32_t STRETCH_MOVED_LIST = 11;
constexpr std::int32_t STRETCH_MOVED_MOST = 150;
// The lines to stretch: listed after this entry, their count in it.
constexpr std::int32_t STRETCH_LINE_LIST = 161;
constexpr std::int32_t STRETCH_LINES_MOST = 75;
// The modes of the base and move location menus.
enum StretchLocation : std::int32_t {
  LOCATION_CROSSHAIR = 1,
  LOCATION_KEY_IN = 2,
  LOCATION_POINT = 3,
  LOCATION_CORNER_OR_DELTA = 4,  // base: "Lower Left Corner"; move: "Delta"
};

// The moved entity k (from 1) and their number, held to the list's room.
std::int32_t stretch_moved_count();
std::int32_t stretch_moved_id(std::int32_t k);
// The stretch line k (from 1) and their number.
std::int32_t stretch_line_count();
std::int32_t stretch_line_id(std::int32_t k);

// Whether a line whose end crosses a moved entity is stretched: u, the
// crossing's parameter on the line, is within `tol` of 0 or 1, and t, its
// parameter on the entity, lies in the entity's range [s, e] and farther
// than `tol` from 0 and from 1 (the line ends inside the entity). Touches
// no shared words.
bool line_ends_inside_entity(float u, float t, float s, float e, float tol);

// An arc's angle pair after one of its ends moved: the end raised by 2 pi
// when it is not above the start, the start raised when the span exceeds
// 2 pi + tol, and both lowered by 2 pi when the start is at least 2 pi.
// Touches no shared words.
void normalise_arc_angles(float& start, float& end, float two_pi, float tol);
