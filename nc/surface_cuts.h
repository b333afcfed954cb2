// Surface machining: the set-up words of a surfacing run (which parameter the
// cuts follow, how far apart they lie), the cut generator that walks one cut
// along the surface within the cut tolerance and writes its points into the
// page area, and the containment store that the drive, check and edge chains
// go to. The rules that touch no shared words are given apart for the tests.
//
// Page area: a cut is written in pages of 1,024 words (8 blocks), page p
// from block 8 x (p - 1) of the area; a page holds at most 170 points of six
// reals (x, y, z, i, j, k in model coordinates), its last four words hold
// none. NCSTATE.path_position = 1,024 x pages + the words of the last page;
// 1,024 is a cut without points.
//
// Containment store: the directory in block 0 of the segment area (K, then
// for each chain its last point index n - 1 and its kind: 0 edge chain, 1
// drive, 2 check, 4 chip-delta pass), integers held as real words of the
// same value; the boxes (xmax, ymax, xmin, ymin per chain) in block 1; the
// x, y points of all chains one after another (current-view coordinates)
// from the start of the save area.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::int32_t CUT_PAGE_WORDS = 1024;
inline constexpr std::int32_t CUT_PAGE_BLOCKS = 8;
inline constexpr std::int32_t CUT_PAGE_POINTS = 170;
inline constexpr std::int32_t MOST_CONTAINMENT_CHAINS = 20;
inline constexpr std::int32_t CONTAINMENT_DIRECTORY_WORDS = 121;

// ---- rules touching no shared words ----------------------------------------------------------

// Corners of the parameter rectangle: 1 (umin, vmin), 2 (umax, vmin),
// 3 (umin, vmax), 4 (umax, vmax). The end corner the cuts run to from `start`
// when `end` was indicated: the same corner or the diagonal one gives the
// corner across v.
std::int32_t settled_end_corner(std::int32_t start, std::int32_t end);
// The corner nearest (x, y) among the four corner points (x, y each); on
// equal distances the lower corner number.
std::int32_t nearest_corner(const float corners[4][2], float x, float y);
// The three-axis step-over of a tool of radius `radius`, corner radius
// `radius - flat_radius` and flat diameter `flat` for scallop height `h`:
// 2 sqrt(r^2 - (r - h)^2) + flat, h held to r; 1.9 x radius when that is
// wider than the tool; 0.0005 when zero or less.
float surface_step_over(float radius, float flat_radius, float flat, float h);
// The component (0 x, 1 y, 2 z) a tool-axis code names: z for 1 and 4, y
// for 2 and 5, x for 3 and 6.
std::int32_t tool_axis_component(std::int32_t code);
// The three-axis cut count over the across length `length`: trunc(length /
// step-over) + 2.
std::int32_t three_axis_cut_count(float length, float step_over);

// ---- the shared words ------------------------------------------------------------------------

// The surface NCSTATE.surface_id evaluated at along value `along` and across
// value `across` (the parameters by NCSTATE.along_index), order as evsxx
// takes it (negative: the surface taken up afresh; 2: tangents and normal).
// False when the surface gives no point there.
bool evaluate_surfacing_surface(std::int32_t order, float along, float across);
// The along tangent (unit) of the last evaluation with tangents.
std::array<float, 3> along_tangent();

// evaluate_cut_point: the along value set to t at the current step value;
// out = the point, then the normal times the surface side sign.
bool evaluate_cut_point(std::int32_t order, float t, float out[6]);
// generate_cut_points: the points of the current cut from page word
// `next_word` (from 1) on while six words are free, continuing a page-full
// cut when NCSTATE.page_state is 1. Returns the next free word.
std::int32_t generate_cut_points(float* page, std::int32_t next_word);
// The page loop: the current cut generated from its start, page after page
// into the page area; NCSTATE.path_position tells what it holds. False (with
// a message shown) when the page area cannot take the cut.
bool generate_cut_pages_into_area();
// The points of the cut in the page area, six reals each (NCSTATE.path_position
// held to the pages the area holds; nc/surface_path.cpp).
std::vector<float> read_cut_points();

// The containment directory: K, then (last point index, kind) per chain.
struct ContainmentDirectory {
  std::int32_t count = 0;  // K
  std::vector<std::array<std::int32_t, 2>> chains;  // (n - 1, kind) per chain
};
// The directory as stored, its counts held to the 121-word block and to the
// point area: a chain that does not fit ends the directory before it.
ContainmentDirectory read_containment_directory();
// A chain of x, y pairs appended to the store with its kind and box: false,
// with nothing written, when the directory or the point area has no room.
bool append_containment_chain(std::span<const float> xy, std::int32_t kind);
// The x, y points of stored chain k (from 1).
std::vector<float> read_containment_chain(std::int32_t k);
// The store emptied (K = 0).
void clear_containment_store();
// make_edge_chains: the tool paths along the start and the end of all cuts
// appended to the store as edge chains; false (with a message shown) when
// they do not fit.
bool make_edge_chains();
