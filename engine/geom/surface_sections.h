// Surface sections: a point on two surfaces (or a surface and a plane) near a
// guess, the march along such a section into the point records of a 3-D
// string, and the search of a surface's edges for where another surface
// crosses them.
//
// The traced surface works in parameters of the unit square (as evsxx
// requests of abs(k) >= 3 take them).
#pragma once

#include <cstdint>

// What cuts the traced surface: another surface, or (surface id 0) the plane
// with normal N = scale frame[3..5] through frame[0..2] + CMDSTA.section_length N.
struct SectionCut {
  std::int32_t surface[4] = {0, 3, 0, 1};  // projection request of the cutting surface; id 0: the plane
  float scale = 1;  // s: the plane's normal is s times the frame's direction
  float frame[6] = {0, 0, 0, 0, 0, 1};  // q: a point of the plane at section length 0, then its normal direction
  float start_length = 0;  // CMDSTA.section_length when the trace starts
  float step = 0;  // added to CMDSTA.section_length at each step of a trace
  // How far the section lies off the traced surface and off the cutting
  // surface, along their normals: 0 for the section itself, a fillet's
  // signed radius on each side for its centre path.
  float offset[2] = {0, 0};
};

// A trace request.
struct SectionTrace {
  std::int32_t surface[4] = {0, -3, 0, 1};  // projection request of the traced surface (id, kind, clip used)
  std::int32_t closed = 0;  // 2 when the traced surface is closed in v
  std::int32_t steps = 10;  // n: steps per unit of parameter (the step is 1.25 / n)
  std::int32_t start_kind = 0;  // 0 from the start point; 1-4 from that edge (u = 0, v = 0, u = 1, v = 1)
  std::int32_t end_kind = 0;  // 1: the closing test compares with the last step instead of the first
  std::int32_t layout = 3;  // 3 reals per stored point, or 6 (with the cutting surface's normal)
  std::int32_t direction = 1;  // -1: from a start point the trace sets off the other way
};

// Where a trace starts: (u, v) in the unit square and the point (x, y, z,
// then the cutting surface's normal when known).
struct SectionStart {
  float uv[2] = {0, 0};
  float point[6] = {0, 0, 0, 0, 0, 0};
};

// How a trace ended.
constexpr std::int32_t SECTION_TRACED = 0;
constexpr std::int32_t SECTION_STOPPED = 1;
constexpr std::int32_t SECTION_NO_START = -1;

// The most point records one trace stores, and the real words of each.
constexpr std::int32_t SECTION_MAX_RECORDS = 49;
constexpr std::int32_t SECTION_RECORD_WORDS = 216;

// The point on the traced surface (request `surface`, starting at uv) and on
// the cutting surface or plane nearest start: point out (x, y, z, then the
// cutting surface's normal there), uv out the traced surface's (u, v) in the
// unit square; failed when the two do not come together within 30 rounds.
// Reads CMDSTA.units_scale, CMDSTA.section_length. Writes the evsxx words of
// CMDSTA and ENTHDR.
void step_surface_plane_section(const float start[3], const SectionCut& cut, const std::int32_t surface[4],
                                bool& failed, float point[6], float uv[2]);

// Marches along the section from `start` and stores the points as point
// records (type 14, subtype 1, integer words: layout code 2 or 3, the point
// count, the continuation word) with eu11; leaves the 3-D string's store
// request for the caller: CONWRK.entity_type 10, subtype 1, the record count
// and ids as integer words, CONREAL real words 1.0 and the point count.
// Returns SECTION_TRACED, SECTION_STOPPED (a step could not be solved, or the
// trace stalled) or SECTION_NO_START; box gets the (u, v) box of the trace
// (lo u, lo v, hi u, hi v); end_uv, when given, the (u, v) of the last
// point and whether the trace ended on a border of the unit square (not
// closed, not stopped). Reads CMDSTA.units_scale, CMDSTA.point_tolerance.
// Writes CMDSTA.section_length, CONWRK, CONREAL and the evsxx words.
struct SectionEnd {
  float uv[2] = {0, 0};
  bool at_border = false;
};
[[nodiscard]] std::int32_t trace_surface_plane_section(const SectionTrace& trace, const SectionCut& cut,
                                                       const SectionStart& start, float box[4],
                                                       SectionEnd* end = nullptr);

// Searches the edges of the surface of request `surface` for where the
// surface of request `other` crosses them, from `edge` (1 u = 0, 2 v = 0,
// 3 u = 1, 4 v = 1; negative: every second edge) on, each edge from its low
// end (end code 1 or 2) or its high end (3 or 4). On success edge is the
// edge found, uv the crossing in the unit square and point the surface point
// and normal there; edge 0 when no edge is crossed. Reads
// CMDSTA.units_scale. Writes the evsxx words of CMDSTA and ENTHDR.
void sample_surface_edge_points(const std::int32_t surface[4], const std::int32_t other[4], std::int32_t& edge,
                                std::int32_t end, float point[6], float uv[2]);

// Whether the edges of a surface type are straight in parameter: which 0 for
// the edges along which v runs (u held: edges 1 and 3), 1 for those along
// which u runs. Touches no shared words.
bool surface_edge_is_straight(std::int32_t type, std::int32_t which);
