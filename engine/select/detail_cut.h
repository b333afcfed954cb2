// The cut by a circle of the detail magnification (link 106): what lies
// inside the detail circle, or crosses it, copied cut at the circle, scaled
// by the ratio of the radii and moved into the magnified circle.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The circle record of link 106 (work-view coordinates): the detail
// centre, an unused word, the detail radius, the magnified centre, its
// depth and radius.
struct DetailCircles {
  float cx = 0, cy = 0, unused = 0, r1 = 0;
  float dx = 0, dy = 0, z2 = 0, r2 = 0;
  static DetailCircles from_record(const float* w) { return {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]}; }
  // k = r2 / r1; 1 when the detail radius is 0.
  float factor() const { return r1 != 0.0f ? r2 / r1 : 1.0f; }
  // A work-view point (x, y) in the magnified circle.
  std::array<float, 2> map(float x, float y) const {
    const float k = factor();
    return {k * (x - cx) + dx, k * (y - cy) + dy};
  }
  // Whether (x, y) lies strictly inside the detail circle.
  bool inside(float x, float y) const;
};

// The part of the segment (x1, y1)-(x2, y2) inside the detail circle: the
// segment's ends ordered by x (by y when it is nearly vertical), an end
// outside replaced by the chord's end. Nothing for a zero-length segment,
// a line that only touches or misses the circle, or no overlap (an overlap
// below 1e-5 of the radius, an end a rounding inside, only touches). Touches
// no shared words.
std::optional<std::array<float, 4>> segment_inside_circle(const DetailCircles& c, float x1, float y1, float x2,
                                                          float y2);

// The angular pieces (start, end radians) of the arc of centre (ax, ay),
// radius r, from `start` to `end` that lie inside the detail circle: the
// whole arc when its circle lies inside, none, one or two pieces when the
// circles cross, none otherwise. Touches no shared words.
std::vector<std::pair<float, float>> arc_pieces_inside_circle(const DetailCircles& c, float ax, float ay, float r,
                                                              float start, float end);

// The most new entities one cut makes: past it the cut stops.
inline constexpr std::int32_t MOST_CUT_ENTITIES = 5120;
// The most source entities one cut takes.
inline constexpr std::int32_t MOST_CUT_SOURCES = 1024;

// How the new entities of a cut are shown: none made, drawn one by one
// from the display list, or (more than 256) the whole drawing redrawn.
enum class CutDisplay { NOTHING, LISTED, WHOLE };
CutDisplay cut_display(std::int32_t made);

// The entry of link 106: the circle record from CONREAL.real_params words
// 12-19 (from 1), both passes over the drawing with hidden entities
// included, then the new entities drawn (or the drawing redrawn when more
// than 256 were made) and command 105 entered again. Writes
// DSPSTA.walk_all (restored), CMDSTA.link, display_id_list.
[[noreturn]] void run_cut_by_circle();
