#include "engine/geom/geom_words.h"

// The shared blocks declare these words as single 32-bit placeholders; the
// arrays are kept here until the blocks give them their real shapes.
namespace {
float eval_words[6];
std::int32_t cursor_pixel[2];
float world_to_pixel[8];
float pixel_to_view[4];
std::int32_t screen_min[2];
std::int32_t screen_max[2];
std::int32_t view_table[VIEW_TABLE_VIEWPORTS * VIEW_TABLE_ENTRY_WORDS];
float grid_spacing[2];
float grid_origin[2];
float grid_point[2];
}  // namespace

float* eval_point_words() { return eval_words; }
float* eval_deriv_words() { return eval_words + 3; }
std::int32_t* cursor_pixel_words() { return cursor_pixel; }
float* world_to_pixel_words() { return world_to_pixel; }
float* pixel_to_view_words() { return pixel_to_view; }
std::int32_t* screen_min_words() { return screen_min; }
std::int32_t* screen_max_words() { return screen_max; }
std::int32_t* view_table_words() { return view_table; }
float* grid_spacing_words() { return grid_spacing; }
float* grid_origin_words() { return grid_origin; }
float* grid_point_words() { return grid_point; }
