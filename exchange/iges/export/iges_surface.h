// The IGES export of native surfaces as one-patch polynomial B-spline
// surfaces (128): the surface sampled on an even grid and the samples
// turned into Bezier control points by a constant table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The table from samples to control points: cell (row i, column j), both
// from 1, at (i - 1) + 100 (j - 1). Row i belongs to control point i,
// column j to sample j; both are numbered iu + (p + 1) iv + 1 over the
// grid of a patch of degrees p along u and q along v.
struct SampleToBezierTable {
  std::array<double, 10000> cells{};
  double at(std::int32_t i, std::int32_t j) const { return cells[static_cast<std::size_t>((i - 1) + 100 * (j - 1))]; }
};

// The tables of degrees 9 x 9, 4 x 4 and 1 x 9 (u, v). The 9 x 9 fill
// clears the whole table first; the others write only their leading
// block, zeros included. Touch no shared words.
void fill_bezier_table_9x9(SampleToBezierTable& t);
void fill_bezier_table_4x4(SampleToBezierTable& t);
void fill_bezier_table_1x9(SampleToBezierTable& t);

// The n control points of `samples` (x, y, z each, n of them): each
// coordinate the sum over j of T(i, j) times sample j, in double precision.
std::vector<double> bezier_control_points(const SampleToBezierTable& t, std::int32_t n,
                                          std::span<const double> samples);

// Whether surfaces are written at all: on unless a run turns it off.
bool& iges_surfaces_exported();

// write_iges_surface: the current entity, a surface of type 18 to 27, as
// one 128. Reads ENTHDR and the surface's data; evaluates the
// surface (evsxx) and leaves it the current entity.
void write_iges_surface(std::int32_t id);
