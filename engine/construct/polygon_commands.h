// The polygon command (link 100): triangles, rectangles, regular hexagons and
// regular polygons of 3 to 20 sides in the work plane, stored as one closed
// 2-D string or as one line per side. The four step machines are declared
// with the other construction commands (construct_commands.h).
#pragma once

#include <cstdint>

// Polygon kinds, the items of the polygon option list.
enum PolygonKind : std::int32_t {
  POLYGON_TRIANGLE = 1,
  POLYGON_RECTANGLE = 2,
  POLYGON_HEXAGON = 3,
  POLYGON_NGON = 4,
};

// The fewest and most sides of an N-gon.
constexpr std::int32_t NGON_FEWEST_SIDES = 3;
constexpr std::int32_t NGON_MOST_SIDES = 20;

// What the polygon commands hold between runs (for the run of the program).
struct PolygonCommandState {
  std::int32_t one_string[5] = {};  // by kind 1-4: 1 one closed string, 0 separate lines
  std::int32_t location_method[5] = {};  // by kind: the step of the location method last used (0 none)
  std::int32_t corner_count = 0;  // triangle corners given so far (0-3)
  std::int32_t corners_by_crosshair = 0;  // 1 while every triangle corner came from the crosshair
  std::int32_t stippling = 0;  // 1 while the triangle being placed is a stippling copy
  float stipple_offsets[6] = {};  // the three corners' offsets from their centroid (x, y each)
  float corners[4] = {};  // rectangle corners x1, y1, x2, y2 (work view)
  float centre[2] = {};  // hexagon and N-gon centre (work view)
  float vertex_radius = 0;  // hexagon and N-gon vertex radius R
  std::int32_t sides = 5;  // N-gon side count
};
extern PolygonCommandState polygon_command;

// ---- Rules (touch no shared words) ----

// The five vertices of the rectangle with corners (x1, y1) and (x2, y2), x
// and y pairs: (x1, y1), (x1, y2), (x2, y2), (x2, y1), (x1, y1).
void rectangle_vertices(float x1, float y1, float x2, float y2, float out[10]);

// How a hexagon or N-gon is sized: the items of the "Definition Method" list.
enum PolygonSize : std::int32_t {
  SIZE_INSIDE_RADIUS = 1,
  SIZE_SIDE_LENGTH = 2,
  SIZE_DIAGONAL = 3,
};

// The hexagon's vertex radius from the keyed size: an inside radius r gives
// r x 1.1546944397260979, a side s gives s, a diagonal d gives d / 2.
double hexagon_vertex_radius(std::int32_t method, double size);

// The N-gon's vertex radius from the keyed size: r / cos(pi / n) for an
// inside radius, s / 2 / sin(pi / n) for a side, d / 2 for a diagonal;
// `pi` is the caller's value of pi. n outside 3-20 gives 0.
double ngon_vertex_radius(std::int32_t method, double size, std::int32_t n, double pi);

// The seven vertices of a hexagon about (cx, cy) with vertex radius r, the
// first at `first_degrees` and each next 60 degrees on (the seventh is
// computed, not copied), x and y pairs. `deg_to_rad` is the caller's factor.
void hexagon_vertices(float cx, float cy, float r, float first_degrees, float deg_to_rad, float out[14]);

// The n + 1 vertices of an N-gon about (cx, cy) with vertex radius r: the
// first at angle `first` (radians), each next `step` on; vertex n + 1 is a
// copy of vertex 1. x and y pairs; n is held to 3-20.
void ngon_vertices(std::int32_t n, float cx, float cy, float r, float first, float step, float out[42]);

// The first vertex angle of an N-gon (radians): one side horizontal at the
// bottom (pi / n + 1.5 pi) or vertical on the left (pi / n + pi).
float ngon_first_angle(std::int32_t n, bool left_side, float pi, float one_and_half_pi);
