// The view whose x-y plane is a given plane.
#pragma once

#include <cstdint>

// plane = (a, b, c, d), a x + b y + c z + d = 0 in current-view coordinates:
// view = a defined view whose z axis points along the plane's normal, depth =
// the plane's depth in it; when no view does, a new view record on the plane
// is stored and returned. Reads VIEWST.current_view and VIEWST.defined_views;
// may write VIEWST.defined_views. Makes view pages resident.
void plane_view_matrix(const float plane[4], float& depth, std::int32_t& view);
