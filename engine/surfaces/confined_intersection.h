// The confined surface intersection's decisions that touch no shared words:
// whether a surface is closed in v, and from which drive-surface edge the
// trace starts.
#pragma once

#include <cstdint>

// Whether a surface of `type` with the parameter range vmin..vmax is closed
// in v: a surface of revolution, a sphere, cylinder, torus or cone (or types
// 53-56) whose v range is a full turn within `tolerance`.
bool surface_closed_in_v(std::int32_t type, float vmin, float vmax, float tolerance);

// The drive-surface edge nearest (u, v) of the unit square (1 u = 0, 2 v = 0,
// 3 u = 1, 4 v = 1; a later edge only when strictly nearer; on a surface
// closed in v only edges 1 and 3), and the end of it to start from: along v
// (edges 1 and 3) 2 when v <= 0.5, else 4; along u 1 when u <= 0.5, else 3.
struct EdgeStart {
  std::int32_t edge, end;
};
EdgeStart confined_start_edge(float u, float v, bool closed_in_v);
