// The words of the shared blocks that the geometry library reads and writes
// as arrays of reals or integers: the evaluation words, the screen mapping,
// the grid and the cursor pixel.
#pragma once

#include <cstdint>

// CMDSTA.eval_point (3 reals) directly followed by CMDSTA.eval_deriv (3 reals).
float* eval_point_words();
float* eval_deriv_words();

// CMDSTA.cursor_pixel (x, y).
std::int32_t* cursor_pixel_words();

// VIEWST.world_to_pixel: two rows (a, b, c, offset) giving pixel x and y of
// a model point.
float* world_to_pixel_words();
// VIEWST.pixel_to_view: sx, ox, sy, oy.
float* pixel_to_view_words();
// VIEWST.screen_min and VIEWST.screen_max: corners of the graphics area in pixels.
std::int32_t* screen_min_words();
std::int32_t* screen_max_words();
// VIEWST.view_table: five words per viewport, the first its view id.
constexpr std::int32_t VIEW_TABLE_VIEWPORTS = 4;
constexpr std::int32_t VIEW_TABLE_ENTRY_WORDS = 5;
std::int32_t* view_table_words();

// SYSMOD.grid_spacing, SYSMOD.grid_origin and SYSMOD.grid_point (x, y each),
// in work-view coordinates.
float* grid_spacing_words();
float* grid_origin_words();
float* grid_point_words();
