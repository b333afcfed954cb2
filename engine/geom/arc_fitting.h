// Arc fitting of tool-path point lists: stretches of a planar path whose
// points lie on one circle within tolerance become single circular moves.
#pragma once

#include <cstdint>

// Turns the n points (x, y, z) of `pts` into runs of lines and arcs. An
// arc's circle is the one through its first, middle and last input points.
// runs[0] = the number of pieces, runs[1..] = the runs in order: c > 0 for c
// straight segments, -c for c arcs. `out` receives three-word records: each
// path point (x, y, z), and after a point that starts an arc its circle
// (cx, cy, r), r negative for a counter-clockwise arc. Consecutive duplicate
// points are removed from `pts` in place (n is left as given). Non-planar
// lists, fewer than four distinct points and collinear windows give lines.
// Capacity: runs n + 1 words, out 6 n reals.
// Reads CMDSTA.fit_tol, CMDSTA.fit_chord_tol.
void fit_arcs_to_points(const std::int32_t& n, float* pts, std::int32_t* runs, float* out);

// The same with the point tolerance t and the chord tolerance h given.
// Touches no shared words.
void fit_arcs_with_tolerances(std::int32_t n, float* pts, std::int32_t* runs, float* out, float t, float h);
