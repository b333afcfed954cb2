// Screen pixels and the work plane: points to pixels and back, and whether
// the work plane is seen edge-on. The grid snap is declared in grid_snap.h.
//
// The mapping words are those of the view layer (VIEWST.world_to_pixel,
// VIEWST.pixel_to_view); screen positions get the depth CMDSTA.work_depth.
#pragma once

#include <cstdint>

// Model point to pixel.
void map03(const float p[3], std::int32_t pixel[2]);
// Current-view point to pixel.
void map02(const float p[3], std::int32_t pixel[2]);
// Work-view point to pixel.
void work_point_to_pixel(const float p[3], std::int32_t pixel[2]);

// Pixel to the current view at the work depth, with the guards against an
// unset screen mapping; the grid point replaces x and y while the last key
// was a grid snap ('G' or 'g').
void map06(const std::int32_t pixel[2], float out[3]);
// The same without guards and without the grid.
void map06a(const std::int32_t pixel[2], float out[3]);
// Pixel to model (map06, then back through the current view).
void map04(const std::int32_t pixel[2], float out[3]);
// Pixel to the point of the work plane under it, in work-view coordinates
// (z = the work depth), with the grid override; pixel_to_work_plane without it.
void map17(const std::int32_t pixel[2], float out[3]);
void pixel_to_work_plane(const std::int32_t pixel[2], float out[3]);

// flag 1 when the work plane is seen edge-on in the current viewport, else 0.
void work_plane_edge_on(std::int32_t& flag);
