// The status page: a block of lines about the drawing and the view drawn at
// a screen position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Draws the status page with its upper-left corner near `position` (engine
// pixels, y up): drawing name, sheet, zoom, display tolerance, units, release
// state, the graphics area's corners in view coordinates, view, depth,
// release number and next sequence number. The message line is shown again
// when it holds text. Reads VIEWST, CMDSTA, ADCOM and ENTHDR.
void show_system_status(const std::int32_t (&position)[2]);

// Where the block's first line goes: x kept between 20 and the window width
// less 36 character cells, y between ten cells above the bottom and one pixel
// below the top of the graphics area (y up).
void status_block_origin(const std::int32_t (&position)[2], std::int32_t window_width, std::int32_t graphics_top,
                         std::int32_t cell_width, std::int32_t cell_height, std::int32_t (&origin)[2]);

// The release word as major.minor (1025: "4.1").
std::string release_text(std::int32_t release_word);

// The fourteen lines of the status page, each at most 37 characters.
std::vector<std::string> status_page_lines();
