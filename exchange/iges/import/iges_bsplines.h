// The IGES converters of rational B-spline curves (126), into sampled 3-D
// strings, of rational B-spline surfaces (128), into ruled surfaces or
// wireframes, of surfaces of revolution (120), into native ones, and of
// parametric splines (112), into planar splines, 3-D splines or strings. Each
// is called with the entry loaded and sets its status word: 0 done (also
// when it made nothing, or listed a damaged entry in the summary), or the
// error that ends the import.
#pragma once

#include <cstdint>
#include <span>

void convert_iges_126(std::int32_t& status);
void convert_iges_128(std::int32_t& status);
void convert_iges_120(std::int32_t& status);
// Parametric splines: planar ones into planar splines, spatial ones into a
// line, a 3-D string or a 3-D spline, as the sending system wrote them.
void convert_iges_112(std::int32_t& status);

// The n basis values of order k at t over knots(1 .. n + k), knots[0]
// being knot 1, by the Cox-de Boor recursion; a term over a zero knot
// difference counts 0, and at the last knot (within 0.001) the last value
// is 1. `values` gets n values; n + k at most 51. Touches no shared words.
void bspline_basis_row(double t, std::span<const double> knots, std::int32_t k, std::int32_t n,
                       std::span<double> values);
