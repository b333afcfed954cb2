// Bitmap files of the screen: the viewport or the whole graphics window, as
// the screen copy writes them. No Qt here.
#pragma once

#include <cstdint>
#include <string_view>

// write_view_bitmap: choice 1 the graphics viewport, any other value the
// whole graphics window, as a bitmap file of that name. False when there is
// no window or the file cannot be written.
bool write_view_bitmap(std::int32_t choice, std::string_view name);
// write_chosen_view_bitmap: the viewport to the path in chosen_file_path.
bool write_chosen_view_bitmap();
