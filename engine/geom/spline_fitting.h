// Planar spline fitting (chord lengths, slopes with curvature made continuous
// across the fitted points, optional fairing, display segment counts) and the
// B-spline basis over a clamped uniform knot sequence.
#pragma once

#include <cstdint>

// The most points a planar spline is fitted through.
constexpr std::int32_t SPLINE_FIT_MAX_POINTS = 165;

// What the fit starts from. Angles in radians; a flag of 0 asks the fit to
// work the angle out (it then sets the flag to 1).
struct PlanarSplineInput {
  std::int32_t n = 0;  // number of points, 2-165
  float xs[SPLINE_FIT_MAX_POINTS] = {};  // point x
  float ys[SPLINE_FIT_MAX_POINTS] = {};  // point y
  std::int32_t start_flag = 0;  // 1: start_angle is given
  std::int32_t end_flag = 0;  // 1: end_angle is given
  float start_angle = 0;  // tangent direction at the first point
  float end_angle = 0;  // tangent direction at the last point
  float tolerance = 0;  // fairing tolerance; 0 or less: no fairing
  std::int32_t fairing_mode = 1;  // 1 any direction, 2 only x, 3 only y (others count as 1)
  std::int32_t fixed_count = 0;  // number of entries in fixed
  std::int32_t fixed[SPLINE_FIT_MAX_POINTS] = {};  // 1-based numbers of points that must not move, ascending
  float depth = 0;  // z of the spline in its view
  float offset = 0;  // sideways offset distance w
  std::int32_t carried[SPLINE_FIT_MAX_POINTS] = {};  // one integer word per point, kept in the entity
};

// The working state of one fit: chords, slopes and curvatures per span
// (index j - 1 for span j), the working points and counters.
struct PlanarSplineWork {
  float x[SPLINE_FIT_MAX_POINTS] = {};  // working (possibly faired) points
  float y[SPLINE_FIT_MAX_POINTS] = {};
  float chord[SPLINE_FIT_MAX_POINTS] = {};  // L(j)
  float angle[SPLINE_FIT_MAX_POINTS] = {};  // q(j)
  float s0[SPLINE_FIT_MAX_POINTS] = {};  // start slope of span j relative to its chord
  float s1[SPLINE_FIT_MAX_POINTS] = {};  // end slope of span j relative to its chord
  float k0[SPLINE_FIT_MAX_POINTS] = {};  // start curvature of span j
  float k1[SPLINE_FIT_MAX_POINTS] = {};  // end curvature of span j
  float ahead[SPLINE_FIT_MAX_POINTS][2] = {};  // point j + 2 in the frame of chord j
  std::int32_t adjustments[SPLINE_FIT_MAX_POINTS] = {};  // curvature corrections per point
  float deviation[SPLINE_FIT_MAX_POINTS] = {};  // fairing distance of each point from its input
  // What k0 and k1 hold: false the curvature; true the second derivative in
  // the span's chord frame, which the fit matches when no tangents make the
  // curvature itself continuous.
  bool second_derivatives = false;
};

// The data of a planar spline entity (type 5).
struct PlanarSplineData {
  std::int32_t int_count = 0;  // 2 N
  std::int32_t ints[2 * SPLINE_FIT_MAX_POINTS] = {};  // N, span segment counts, carried words
  std::int32_t real_count = 0;  // 10 + 6 (N - 1)
  float reals[10 + 6 * (SPLINE_FIT_MAX_POINTS - 1)] = {};  // range, ends, depth, offset, span records
};

// Fit error codes; the caller sets the command step to the code plus 5 when
// it is not FIT_OK.
enum SplineFitError : std::int32_t { FIT_OK = 0, FIT_TOO_FEW_POINTS = 1, FIT_TOO_MANY_ADJUSTMENTS = 2 };

// End angles, planar_spline_end_angles, for each end whose flag is 0: the
// tangent of the circle through the three end points (the chord's direction
// when they are collinear); the flag becomes 1. Both angles end in [0, 2 pi).
// Needs n >= 3 for a computed end; with two points the chord is used.
void planar_spline_end_angles(std::int32_t n, const float* xs, const float* ys, std::int32_t& start_flag,
                              std::int32_t& end_flag, float& start_angle, float& end_angle);

// The slopes of every span, curvature made continuous across the points,
// with fairing passes when in.tolerance is above 0. Returns the error code.
// Reads nothing shared.
[[nodiscard]] std::int32_t solve_planar_spline_slopes(const PlanarSplineInput& in, PlanarSplineWork& w);

// One fairing pass over the interior points of w; returns the largest
// relative movement of the pass.
float fair_spline_points(const PlanarSplineInput& in, PlanarSplineWork& w);

// Turns the tangent at interior point `point` (from 1; 2 to n - 1) to
// `slope`, given relative to the chord that ends there: the end slope of the
// span before the point and, turned into its own chord's frame, the start
// slope of the span after it; the curvatures of those two spans are worked
// out again. No point moves and no other span changes. The curvature
// matching corrects a point this way.
void turn_spline_tangent(PlanarSplineWork& w, std::int32_t point, float slope);

// The blend added to a free end's symmetric slope: (a + b) w / (|a b| + 1)^2
// with w = max(r^2 (1.5 - r) - 0.02, 0); a, b the neighbouring span's slopes.
float blend_free_end_slope(float r, float a, float b);

// The slope s of a tangent relative to chord `from` re-expressed relative to
// the chord at angle `to_angle`: the direction (1, s) turned by
// from_angle - to_angle, y / x with x kept at least 1e-6 in magnitude.
float transfer_slope_between_chords(float s, float from_angle, float to_angle);

// The entity data of the fitted spline. Reads CMDSTA.units_scale.
void emit_planar_spline_data(const PlanarSplineInput& in, const PlanarSplineWork& w, PlanarSplineData& out);

// End angles, slopes and (without error) the entity data. `in` may have its
// angle flags and angles filled in. Returns the error code; out is written
// only on FIT_OK. Reads CMDSTA.units_scale.
[[nodiscard]] std::int32_t fit_planar_spline(PlanarSplineInput& in, PlanarSplineData& out);

// ---- B-spline basis ---------------------------------------------------------
// The knot sequence the basis reads, set by the caller before an evaluation,
// and the last basis value.
struct BsplineKnots {
  std::int32_t mode = 0;  // 1: the knot value is the index itself
  std::int32_t lo = 0;  // first index of the uniform part
  std::int32_t hi = 0;  // last index of the uniform part
  double result = 0;  // the value of the last bspline_basis_value
};
extern BsplineKnots bspline_knots;

// The knot value of index i: i itself in mode 1; otherwise 0 below lo,
// i - lo + 1 from lo to hi and hi - lo + 2 above hi (clamped ends).
double bspline_knot_index(std::int32_t i);

// The B-spline basis function of order k (k >= 1) number i at t, by the
// Cox-de Boor recursion; zero-width spans contribute 0. Orders outside 1-64
// give 0. The value is also left in bspline_knots.result.
double bspline_basis_value(std::int32_t i, std::int32_t k, double t);
