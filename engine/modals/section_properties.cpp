// Section properties: the edge integrals of a closed polygon, the plane
// properties built on them and the properties of the prism and of the
// solids of revolution made from the polygon.
//
// Sections: edge integrals; plane properties; solid properties; the
// exported routines.
#include "engine/modals/section_properties.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/store/saved_state.h"

namespace {

// Computes area, moments and inertia of a closed polygon from integrals along its edges, then
// builds prism and revolved-solid properties on them. edge_sums feeds plane_values,
// section_property moves the results to the caller's axes, and solid_property adds depth or
// revolution and density. The exported routines wrap these and leave for another link when a
// needed area is zero. The point array is also working storage: the closing point is written into
// it, and the solid data follow that point.
constexpr double EDGE_STEP = 0.00001;  // edges shorter along an axis skip the integrals along it
constexpr double SURFACE_STEP = 0.00001;  // cylinder and ring edges of a surface of revolution
constexpr double REVOLVE_STEP = 0.000001;  // edges of the revolved moments
constexpr double PI = std::numbers::pi;

// ---- Edge integrals -----------------------------------------------------------------------------

struct EdgeSums {
  double y_dx = 0;  // integral of y dx
  double xy_dx = 0;  // integral of x y dx
  double x2y_dx = 0;  // integral of x^2 y dx
  // The half belongs to the sum already, so plane_values uses it as the product of inertia without
  // a further factor.
  double xy2_dx = 0;  // integral of x y^2 / 2 dx
  double xy_dy = 0;  // integral of x y dy
  double xy2_dy = 0;  // integral of x y^2 dy
  double length = 0;  // sum of the edge lengths
};

// Writes point n, so the array needs room for n + 1 points.
void close_polygon(std::int32_t n, float* pts) {
  pts[2 * n] = pts[0];
  pts[2 * n + 1] = pts[1];
}

// By Green's theorem each area integral becomes a sum over edges. For the unit square (0,0),
// (0,1), (1,1), (1,0) only the top edge adds to y dx, giving 1, the area; the opposite direction
// gives -1.
EdgeSums edge_sums(std::int32_t n, float* pts) {
  close_polygon(n, pts);
  EdgeSums s;
  for (std::int32_t i = 0; i < n; ++i) {
    const double x1 = pts[2 * i], y1 = pts[2 * i + 1], x2 = pts[2 * i + 2], y2 = pts[2 * i + 3];
    const double dx = x2 - x1, dy = y2 - y1;
    s.length += std::sqrt(dx * dx + dy * dy);
    // An upright edge adds nothing to an integral over x, and its slope would divide by almost
    // zero.
    if (std::fabs(dx) > EDGE_STEP) {
      // The edge is y = m x + c; each lambda below is an antiderivative in x, taken at the end
      // less at the start.
      const double m = dy / dx, c = y1 - m * x1;
      auto along = [&](auto f) { return f(x2) - f(x1); };
      s.y_dx += along([&](double x) { return c * x + m * x * x / 2; });
      s.xy_dx += along([&](double x) { return c * x * x / 2 + m * x * x * x / 3; });
      s.x2y_dx += along([&](double x) { return c * x * x * x / 3 + m * x * x * x * x / 4; });
      s.xy2_dx +=
          along([&](double x) { return c * c * x * x / 4 + c * m * x * x * x / 3 + m * m * x * x * x * x / 8; });
    }
    // Same idea with the axes exchanged: the edge is now x = m y + k, and level edges are skipped.
    if (std::fabs(dy) > EDGE_STEP) {
      const double m = dx / dy, k = x1 - m * y1;
      auto along = [&](auto f) { return f(y2) - f(y1); };
      s.xy_dy += along([&](double y) { return k * y * y / 2 + m * y * y * y / 3; });
      s.xy2_dy += along([&](double y) { return k * y * y * y / 3 + m * y * y * y * y / 4; });
    }
  }
  return s;
}

// +1 when the sum of y dx is 0 or more (clockwise), -1 otherwise.
double direction_sign(const EdgeSums& s) { return s.y_dx >= 0 ? 1.0 : -1.0; }

// ---- Plane properties ---------------------------------------------------------------------------

// Every property of the shifted polygon at once, in double precision.
struct PlaneValues {
  // The first moment qx is the integral of y over the area and qy that of x; ix and iy integrate y
  // squared and x squared.
  double perimeter, area, qx, qy, ix, iy, product;
};

PlaneValues plane_values(std::int32_t n, float* pts) {
  const EdgeSums s = edge_sums(n, pts);
  // Reversing the polygon flips every sum, so one sign makes the results independent of its
  // direction. The dy integrals run opposite to the dx ones, hence their minus. The unit square
  // gives qx = qy = 0.5 either way round.
  const double sign = direction_sign(s);
  return {s.length,         std::fabs(s.y_dx), -sign * s.xy_dy, sign * s.xy_dx,
          -sign * s.xy2_dy, sign * s.x2y_dx,   sign * s.xy2_dx};
}

// Ix, Iy about the caller's axes.
void moved_inertia(const PlaneValues& v, double rx, double ry, double& ix, double& iy) {
  // Expands the integral of (y + ry) squared. The unit square with ry = 2 gives 1/3 + 2 * 2 * 0.5
  // + 4 * 1 = 6.333, the same as integrating y squared from 2 to 3.
  ix = v.ix + 2 * ry * v.qx + ry * ry * v.area;
  iy = v.iy + 2 * rx * v.qy + rx * rx * v.area;
}

}  // namespace

// `ref` is the offset that turns the polygon's coordinates into the caller's. Items 3 to 6 and 8
// write two floats to `out`, the others one.
bool section_property(std::int32_t n, float* pts, std::int32_t item, float* out, const float* ref) {
  const PlaneValues v = plane_values(n, pts);
  const double rx = ref[0], ry = ref[1];
  const double a = v.area;
  // Only the items that divide by the area refuse a zero one, and they leave `out` untouched.
  if ((item == 3 || item == 6 || item == 8) && a == 0) return false;
  double ix = 0, iy = 0;
  moved_inertia(v, rx, ry, ix, iy);
  switch (item) {
    case 2: out[0] = static_cast<float>(a); break;
    case 3:
      out[0] = static_cast<float>(v.qy / a + rx);
      out[1] = static_cast<float>(v.qx / a + ry);
      break;
    case 4:
      out[0] = static_cast<float>(v.qx + a * ry);
      out[1] = static_cast<float>(v.qy + a * rx);
      break;
    case 5:
      out[0] = static_cast<float>(ix);
      out[1] = static_cast<float>(iy);
      break;
    case 6:
      out[0] = static_cast<float>(std::sqrt(std::fabs(ix / a)));
      out[1] = static_cast<float>(std::sqrt(std::fabs(iy / a)));
      break;
    case 7: out[0] = static_cast<float>(ix + iy); break;
    case 8:
      out[0] = static_cast<float>(std::sqrt(std::fabs((ix + iy) / a)));
      out[1] = static_cast<float>(iy);
      break;
    // The integral of (x + rx)(y + ry), which is why rx goes with qx, the moment holding y.
    case 9: out[0] = static_cast<float>(v.product + rx * v.qx + ry * v.qy + rx * ry * a); break;
    default: out[0] = static_cast<float>(v.perimeter); break;
  }
  return true;
}

// ---- Solid properties ---------------------------------------------------------------------------

namespace {

void exchange_points(std::int32_t n, float* pts) {
  // Runs to n inclusive to take the closing point along. The solid data behind it stay put, and a
  // second call restores the order.
  for (std::int32_t i = 0; i <= n; ++i) std::swap(pts[2 * i], pts[2 * i + 1]);
}

// Surface swept by the edges revolved about the X axis.
double revolved_surface(std::int32_t n, float* pts, double rx, double ry) {
  close_polygon(n, pts);
  double total = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double x1 = pts[2 * i] + rx, y1 = pts[2 * i + 1] + ry, x2 = pts[2 * i + 2] + rx, y2 = pts[2 * i + 3] + ry;
    const double dx = x2 - x1, dy = y2 - y1;
    // The radius is a distance, so that a figure below the axis sweeps a
    // positive area too.
    if (std::fabs(dy) < SURFACE_STEP) {
      // A level edge sweeps a cylinder: circumference times length.
      total += 2 * PI * std::fabs(dx) * std::fabs(y1);
    } else if (std::fabs(dx) < SURFACE_STEP) {
      // An upright edge sweeps a flat ring between two radii.
      total += PI * std::fabs(y1 * y1 - y2 * y2);
    } else {
      // A slanted edge sweeps a cone cut short: the cone to the far end less the one to the near
      // end, both measured from where the line meets the axis. From (0,1) to (1,2) the apex is -1,
      // the slants 1.414 and 2.828, and the area PI * (5.657 - 1.414) = 13.33.
      const double apex = x1 - y1 * dx / dy;
      const double s1 = std::hypot(x1 - apex, y1), s2 = std::hypot(x2 - apex, y2);
      total += PI * std::fabs(std::fabs(y2) * s2 - std::fabs(y1) * s1);
    }
  }
  return total;
}

// The revolved moments about X and the transverse axes (c702b's terms).
void revolved_inertia(std::int32_t n, float* pts, double rx, double ry, double density, double* out) {
  close_polygon(n, pts);
  double s4 = 0, s2 = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double dx = static_cast<double>(pts[2 * i + 2]) - pts[2 * i];
    // An upright edge encloses no volume with the axis, and dividing by its dx would fail.
    if (std::fabs(dx) < REVOLVE_STEP) continue;
    const double a = pts[2 * i + 2] + rx, b = pts[2 * i] + rx;
    const double m = (static_cast<double>(pts[2 * i + 3]) - pts[2 * i + 1]) / dx;
    // `b` already includes rx, so this is the intercept of the edge in the caller's axes.
    const double c = pts[2 * i + 1] - m * b + ry;
    auto d = [&](int p) { return std::pow(a, p) - std::pow(b, p); };
    // Half the integral of y to the fourth along the edge, the axial moment of stacked discs
    // without PI and density. A level edge at y = 1 from x = 0 to 2 gives 1, matching half of mass
    // 2 PI times radius squared.
    const double t4 = (5 * std::pow(c, 4) * d(1) + 10 * std::pow(c, 3) * m * d(2) + 10 * c * c * m * m * d(3) +
                       5 * c * std::pow(m, 3) * d(4) + std::pow(m, 4) * d(5)) /
                      10;
    s4 += t4;
    // A disc's transverse moment: x squared y squared for its distance along the axis, plus y to
    // the fourth over 4, which is t4 / 2.
    s2 += (10 * c * c * d(3) + 15 * c * m * d(4) + 6 * m * m * d(5)) / 30 + t4 / 2;
  }
  // The sums turn negative when the polygon runs the other way; the magnitude is the moment.
  out[0] = std::fabs(PI * density * s4);
  out[1] = out[2] = std::fabs(PI * density * s2);
}

// Largest minus smallest coordinate `axis` (0 x, 1 y) of the n points,
// kept at 0.000001 or more in magnitude.
double extent(std::int32_t n, const float* pts, int axis) {
  float lo = pts[axis], hi = pts[axis];
  for (std::int32_t i = 1; i < n; ++i) lo = std::min(lo, pts[2 * i + axis]), hi = std::max(hi, pts[2 * i + axis]);
  const double e = static_cast<double>(hi) - lo;
  // The floor keeps the mass per length in solid_property from dividing by zero.
  return std::max(e, 0.000001);
}

double root_over(double value, double by) { return by != 0 ? std::sqrt(std::fabs(value / by)) : 0.0; }

void store(float* out, double a, double b, double c) {
  out[0] = static_cast<float>(a);
  out[1] = static_cast<float>(b);
  out[2] = static_cast<float>(c);
}

}  // namespace

bool solid_property(std::int32_t n, float* pts, std::int32_t kind, std::int32_t item, float* out, const float* ref) {
  float perimeter = 0, area = 0, centre[2] = {0, 0};
  // The centroid is needed for every item, so a zero area refuses them all, even those that would
  // not divide by it.
  if (!section_property(n, pts, 1, &perimeter, ref) || !section_property(n, pts, 2, &area, ref) ||
      !section_property(n, pts, 3, centre, ref))
    return false;
  // The data lie behind the closing point. With n = 4 that point is pts[8] and pts[9], the two z
  // limits pts[10] and pts[11], and the density pts[12].
  const double zi = pts[2 * (n + 1)], zf = pts[2 * (n + 1) + 1], density = pts[2 * (n + 2)];
  const double a = area, xc = centre[0], yc = centre[1];
  if (kind == 1) {
    const double length = std::fabs(zi - zf), zm = (zi + zf) / 2;
    const double mass = length * a * density;
    float inertia[2] = {0, 0};
    (void)section_property(n, pts, 5, inertia, ref);
    // The area times the integral of z squared between the limits: 0 to 3 with area 2 gives 27 * 2
    // / 3 = 18.
    const double z3 = std::fabs(zi * zi * zi - zf * zf * zf) * a / 3;
    const double ix = (length * inertia[0] + z3) * density, iy = (length * inertia[1] + z3) * density,
                 iz = length * (static_cast<double>(inertia[0]) + inertia[1]) * density;
    switch (item) {
      case 2: store(out, length * a, 0, 0); break;
      case 3: store(out, mass, 0, 0); break;
      case 4: store(out, a * density, 0, 0); break;
      case 5: store(out, mass * zm, mass * yc, mass * xc); break;
      case 6: store(out, xc, yc, zm); break;
      case 7: store(out, ix, iy, iz); break;
      case 8: store(out, root_over(ix, mass), root_over(iy, mass), root_over(iz, mass)); break;
      // Summing the three axis moments counts each squared coordinate twice, so half of the sum is
      // the moment about the origin.
      case 9: store(out, (ix + iy + iz) / 2, 0, 0); break;
      case 10: store(out, root_over((ix + iy + iz) / 2, mass), 0, 0); break;
      default: store(out, length * perimeter + 2 * a, 0, 0); break;
    }
    return true;
  }
  // Kind 3 is kind 2 with x and y exchanged.
  const bool about_y = kind == 3;
  // The offsets are exchanged along with the points, so the routines below can keep revolving
  // about X.
  const double rx = about_y ? ref[1] : ref[0], ry = about_y ? ref[0] : ref[1];
  const double along = about_y ? yc : xc, across = about_y ? xc : yc;
  // Pappus's rule: area times the path of its centroid. Area 1 at distance 2 from the axis sweeps
  // 4 PI, about 12.57.
  const double volume = 2 * PI * std::fabs(across) * a, mass = volume * density;
  double inertia[3] = {0, 0, 0};
  if (item >= 7 && item <= 10) {
    if (about_y) exchange_points(n, pts);
    revolved_inertia(n, pts, rx, ry, density, inertia);
    if (about_y) {
      // The array is the caller's and `extent` reads it later, so the exchange has to be undone.
      exchange_points(n, pts);
      // The moment about the axis of revolution comes out first; for Y it belongs in the second
      // place.
      std::swap(inertia[0], inertia[1]);
    }
  }
  const double sphere = (inertia[0] + inertia[1] + inertia[2]) / 2;
  switch (item) {
    case 2: store(out, volume, 0, 0); break;
    case 3: store(out, mass, 0, 0); break;
    // Mass per unit length along the axis of revolution.
    case 4: store(out, mass / extent(n, pts, about_y ? 1 : 0), 0, 0); break;
    case 5:
      if (about_y)
        store(out, 0, mass * std::fabs(along), 0);
      else
        store(out, 0, 0, mass * std::fabs(along));
      break;
    case 6:
      if (about_y)
        store(out, 0, along, 0);
      else
        store(out, along, 0, 0);
      break;
    case 7: store(out, inertia[0], inertia[1], inertia[2]); break;
    case 8: store(out, root_over(inertia[0], mass), root_over(inertia[1], mass), root_over(inertia[2], mass)); break;
    case 9: store(out, sphere, 0, 0); break;
    case 10: store(out, root_over(sphere, mass), 0, 0); break;
    default: {
      if (about_y) exchange_points(n, pts);
      const double surface = revolved_surface(n, pts, rx, ry);
      if (about_y) exchange_points(n, pts);
      store(out, surface, 0, 0);
      break;
    }
  }
  return true;
}

// ---- The exported routines ----------------------------------------------------------------------

namespace {

// Where a zero-area polygon sends the running analysis.
[[noreturn]] void give_up_on_zero_area(std::int32_t item) {
  // The state words must be set before the transfer, which does not return. Item 3 goes back to
  // the running link, any other item to the geometric analysis.
  if (CMDSTA.step == 18) CMDSTA.step = 8;
  if (CMDSTA.step == 14) CMDSTA.drafting_kind = 10;
  transfer_to_link(item == 3 ? CMDSTA.link : LINK_GEOMETRIC_ANALYSIS);
}

}  // namespace

// The sign is kept: positive for a clockwise polygon, negative for the other direction.
void c701a(const std::int32_t& n, float* pts, float& a) { a = static_cast<float>(edge_sums(n, pts).y_dx); }

// Takes no offset, so the moments are about the axes of the points as given; c701c and c701d do
// the same.
void c701b(const std::int32_t& n, float* pts, float* q) {
  const PlaneValues v = plane_values(n, pts);
  q[0] = static_cast<float>(v.qx);
  q[1] = static_cast<float>(v.qy);
}

void c701c(const std::int32_t& n, float* pts, float* q) {
  const PlaneValues v = plane_values(n, pts);
  q[0] = static_cast<float>(v.ix);
  q[1] = static_cast<float>(v.iy);
}

void c701d(const std::int32_t& n, float* pts, float& p) { p = static_cast<float>(plane_values(n, pts).product); }

void gc701(const std::int32_t& n, float* pts, const std::int32_t& item, float* out, float* ref) {
  if (!section_property(n, pts, item, out, ref)) give_up_on_zero_area(item);
}

void c702a(const std::int32_t& n, float* pts, float* out, float* ref) {
  // The 3 passed on a zero area picks the return to the running link, as in gc702.
  if (!solid_property(n, pts, 1, 7, out, ref)) give_up_on_zero_area(3);
}

// Has no zero-area test and always returns; it reads the density from behind the points itself.
void c702b(const std::int32_t& n, float* pts, float* out, float* ref) {
  double v[3] = {0, 0, 0};
  revolved_inertia(n, pts, ref[0], ref[1], pts[2 * (n + 2)], v);
  store(out, v[0], v[1], v[2]);
}

// spec[0] is the kind of solid and spec[1] the item; spec[2] is cleared even when the area turns
// out to be zero.
void gc702(const std::int32_t& n, float* pts, std::int32_t* spec, float* out, float* ref) {
  spec[2] = 0;
  if (!solid_property(n, pts, spec[0], spec[1], out, ref)) give_up_on_zero_area(3);
}
