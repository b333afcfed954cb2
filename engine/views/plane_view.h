// The view whose x-y plane is a given plane.
#pragma once

#include <cstdint>

// plane_view_matrix: plane = (a, b, c, d), a x + b y + c z + d = 0 in
// current-view coordinates (left as it is: callers go on using it in those
// coordinates). view = the first defined view whose z axis points along the
// plane's normal, depth = the plane's depth in it; when no view does, a new
// view record on the plane is stored (VIEWST.defined_views raised, depth 0,
// CMDSTA.option_word -999). Reads VIEWST.current_view, CMDSTA.parallel_tol.
// Makes view pages resident.
void plane_view_matrix(const float plane[4], float& depth, std::int32_t& view);
