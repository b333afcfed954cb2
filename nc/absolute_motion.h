// Absolute tool motion: a milling path that passes exactly through picked
// points and 3-D strings, at one or more depth levels. The command is the
// worker of link 172 (nc/nc_links.h), the path of link 173; the decisions
// in helpers that touch no shared words.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Points of six reals (x, y, z, i, j, k) whose direction points away from
// the viewer in the current view (view z below 0) turned round, in place.
// `m` maps model to current-view coordinates. Touches no shared words.
void direct_points_up(std::span<float> points, const float m[12]);

// The path points of the entities `ids` in order, an id negative when its
// entity runs backwards: a point with a direction (subtype 14) its six
// reals, its direction turned towards the viewer; any other point its
// position with the direction (0, 0, 1); a 3-D string the points of each
// member record of six reals a point, in order (both reversed when it runs
// backwards), each record's direction sign decided on its first point.
// Reads the entities; writes ENTHDR.
std::vector<float> path_points_of_entities(std::span<const std::int32_t> ids, const float m[12]);

// The points in pages of at most 170 points: each page's words and the
// words it holds. Touches no shared words.
struct PathPage {
  std::vector<float> words;
  std::int32_t used = 0;
};
std::vector<PathPage> pages_of_points(std::span<const float> points);

// The page counter after a page is written: 1,024 more for a full page
// (`used` below 1), else the words it holds. Touches no shared words.
std::int32_t page_counter_after(std::int32_t counter, std::int32_t used);

// `words` (at most 1,024) written as the next page of the page area, page
// NCSTATE.absolute_pages / 1,024 - 1 (from 0); the counter moves on. False,
// with nothing written, when the page lies beyond the area.
// Reads and writes NCSTATE.absolute_pages.
[[nodiscard]] bool write_path_page(std::span<const float> words, std::int32_t used);

// Points of six reals moved `step` down for the next level: along -z, or
// along their directions with multi-axis output. Touches no shared words.
void lower_points(std::span<float> points, float step, bool along_directions);

// One call of the path assembly for the current level; after the last
// level the path is stored (subtype 3, or 4 with multi-axis output) and the
// run goes on at the operations menu.
// Reads and writes NCSTATE (the absolute motion and cut store words),
// CMDSTA.sub_item, NCPATH.
void absolute_path_step();
