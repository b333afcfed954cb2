// Spline analysis: the slope, curvature or radius of curvature of a planar
// spline plotted against its parameter, with markers at its knots and
// dashed lines where the value grows without bound.
//
//   classify_spline_span    a span against a parameter range
//   span_curvature          signed curvature of a span's local cubic
//   span_vertical_tangents  parameters of a span's vertical tangents
#pragma once

#include <cstdint>
#include <vector>

// One span of a planar spline: from parameter t0 to t1 (its chord length),
// starting at x0, y0, the chord at angle theta, the cubic's end slopes s0
// and s1 against the chord, and its display segment count.
struct SplineSpan {
  float t0 = 0, t1 = 0, x0 = 0, y0 = 0, theta = 0, s0 = 0, s1 = 0;
  std::int32_t segments = 0;
};
struct SplineData {
  float ts = 0, te = 0;  // the parameter range in use
  std::vector<SplineSpan> spans;
};

// The most special parameters of a plot, and the points of one polyline or
// marker batch.
constexpr std::int32_t SPLINE_MAX_SPECIALS = 207;
constexpr std::int32_t SPLINE_BATCH_POINTS = 250;

// 0 past [a, b] (b <= t0), -1 before it (t1 <= a), otherwise 2 for a
// straight span (|s0| and |s1| within `tol`), else 1. With `horizontal`, a
// straight span stays 2 only when |sin theta| L is within `tol`. Touches no
// shared words.
std::int32_t classify_spline_span(const SplineSpan& s, float a, float b, float tol, bool horizontal);
// y'' / (1 + y'^2)^(3/2) at t. Touches no shared words.
double span_curvature(const SplineSpan& s, double t);
// The slope dy/dx in the spline's view at t. Touches no shared words.
double span_slope(const SplineSpan& s, double t);
// The parameter where y'' is 0. Touches no shared words.
double span_inflection(const SplineSpan& s);
// The vertical-tangent parameters of the span in increasing order (none
// when the chord is horizontal within `tol`). Touches no shared words.
std::vector<double> span_vertical_tangents(const SplineSpan& s, float tol);

// What a plot request gives.
enum class PlotOutcome { DRAWN, VERTICAL_SPLINE, FLAT_SPLINE };

// A plot in parameter and value coordinates.
struct SplinePlot {
  PlotOutcome outcome = PlotOutcome::DRAWN;
  float ymin = 0, ymax = 0;  // the frame's value range
  std::vector<double> specials;  // dashed lines (at most SPLINE_MAX_SPECIALS)
  std::vector<std::vector<std::pair<double, double>>> polylines;  // the curve, clipped
  std::vector<std::pair<double, double>> markers;  // values at the knots
};

// Builds the plot of `kind` (1 slope, 2 curvature, 3 radius of curvature)
// of `spline`. Touches no shared words.
SplinePlot build_spline_plot(const SplineData& spline, std::int32_t kind, float tol);

// The spline `id` as stored (type 5): the range, and the spans its point
// count and data hold. Writes ENTHDR.
SplineData read_planar_spline(std::int32_t id);

// Draws `plot` over the graphics area (VIEWST.screen_min to screen_max):
// the frame and title, the curve in batches of SPLINE_BATCH_POINTS points,
// the knot markers and the dashed lines. Reads VIEWST.
void draw_spline_plot(const SplineData& spline, const SplinePlot& plot, std::int32_t kind);
