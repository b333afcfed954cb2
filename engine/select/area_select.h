// Window and fence selection: the input of the window corners and the fence
// points (link 6), the outline of each candidate in the current view and the
// decisions that take it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Fence points after the start point; the last one completes the fence.
inline constexpr std::int32_t MAX_FENCE_POINTS = 100;

// Link 6, by CMDSTA.region_state: 1 or 2 the first window corner, 3 the
// second, 4 the fence start point, 5 the next fence points. Input that ends
// without a scan sets CMDSTA.select_step 2 and CMDSTA.region_state 1; either
// way control goes to the selection command (link 4).
// Reads SELWRK.mode_value, VIEWST.screen_min, VIEWST.screen_max,
// CMDSTA.work_depth, CMDSTA.redraw_request. Writes SELWRK.corner1,
// SELWRK.corner2, SYSMOD.menu_mode, SYSMOD.echo_anchor, the fence in
// CONREAL.real_params (word 0 the depth, then x, y pairs) and the id list
// CONWRK.int_params, entries 2 (1 while a fence is input) and 3 (the further points).
[[noreturn]] void window_fence_input();

// A window corner on or beyond an edge of the graphics area is pushed 2
// pixels beyond it, so that entities drawn on the border fall inside.
// Touches no shared words.
std::array<std::int32_t, 2> push_corner_outside(const std::int32_t p[2], const std::int32_t low[2],
                                                const std::int32_t high[2]);

// The points of a outline, x, y in current-view coordinates.
using Outline = std::vector<float>;

// The outline of entity `id` in the current view; false for an entity that
// area selection never takes (types 14, 16, 17) and for groups.
bool entity_outline(std::int32_t id, Outline& out);

// The class (1 inside, 2 outside, 3 crossing) of entity `id` against the
// box (x min, y min, x max, y max, current view); an arc of the current view
// is first judged by the square around its whole circle. 0 when it has no
// outline.
std::int32_t classify_entity_in_box(std::int32_t id, const float box[4]);

// Whether a window of `mode` (1 inside, 2 outside) takes an outline of
// `klass`: the class equals the mode, or it crosses while `boundary` is on.
// Touches no shared words.
bool window_takes(std::int32_t klass, std::int32_t mode, std::int32_t boundary);

// Whether a fence of `mode` (6 inside, 7 outside) takes `outline`: the
// fence holds m + 1 points (x, y, the first repeated last), `bounds` its
// box. Touches no shared words.
bool fence_takes(const Outline& outline, std::int32_t mode, std::int32_t boundary, std::int32_t m, const float* fence,
                 const float bounds[4]);

// The running class of a group's members: the first member's class; any
// later class above it makes it 3, and a 1 after a 2 makes it 3. Touches no
// shared words.
std::int32_t join_member_class(std::int32_t running, std::int32_t next);

// The arc (start and end angle in radians, centre x, y, radius) as points
// x, y: one segment per 10 degrees, at least 2. Touches no shared words but
// reads CMDSTA.rad_to_deg.
std::vector<float> arc_to_polyline_points(float start, float end, float cx, float cy, float r);

// The scans: every candidate classified against the window of SELWRK.corner1
// and SELWRK.corner2 (pixels), or against the fence in the construction work
// areas, taken by SELWRK.mode_value and CMDSTA.region_select_boundary.
void select_in_window(std::int32_t* work);
void select_in_fence(std::int32_t* work);
