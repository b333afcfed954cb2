// Screen pixels and the work plane: points to pixels and back, and whether
// the work plane is seen edge-on. The grid snap is declared in grid_snap.h.
//
// The mapping words are those of the view layer (VIEWST.world_to_pixel,
// VIEWST.pixel_to_view); screen positions get the depth CMDSTA.work_depth.
//
// map03   model point to pixel
// map02   current-view point to pixel
// map06   pixel to the current view, with guards and the grid
// map06a  pixel to the current view
// map04   pixel to model
// map17   pixel to the work plane, with the grid
#pragma once

#include <cstdint>

// map03, model point to pixel. Reads VIEWST.world_to_pixel.
void map03(const float p[3], std::int32_t pixel[2]);
// map02, current-view point to pixel. Reads VIEWST.current_view and
// VIEWST.world_to_pixel; makes the current view's page resident.
void map02(const float p[3], std::int32_t pixel[2]);
// Work-view point to pixel.
void work_point_to_pixel(const float p[3], std::int32_t pixel[2]);

// map06, pixel to current view: pixel to the current view at the work depth,
// with the guards against an unset screen mapping; the grid point replaces x
// and y while the last key was a grid snap ('G' or 'g'). Reads
// VIEWST.pixel_to_view, CMDSTA.work_depth, SYSMOD.last_key and
// SYSMOD.grid_point.
void map06(const std::int32_t pixel[2], float out[3]);
// map06a, bare pixel to current view: map06 without guards and without the
// grid. Reads VIEWST.pixel_to_view and CMDSTA.work_depth.
void map06a(const std::int32_t pixel[2], float out[3]);
// map04, pixel to model: map06, then back through the current view. Reads what
// map06 reads and VIEWST.current_view; makes the current view's page resident.
void map04(const std::int32_t pixel[2], float out[3]);
// map17, pixel to work plane: the point of the work plane under the pixel, in
// work-view coordinates (z = the work depth), replaced by the grid point after
// a grid snap key (or 'X' while the cursor snaps to a shown grid). Reads VIEWST
// (the pixel mapping, the current and work views, the grid snap choice),
// CMDSTA.work_depth and the last key and grid words of SYSMOD. Makes both
// views' pages resident.
void map17(const std::int32_t pixel[2], float out[3]);
// pixel_to_work_plane is map17 without the grid override.
void pixel_to_work_plane(const std::int32_t pixel[2], float out[3]);

// flag 1 when the work plane is seen edge-on in the current viewport, else 0.
void work_plane_edge_on(std::int32_t& flag);
