// The IGES converters of rational B-spline curves (126) and surfaces (128),
// of surfaces of revolution (120) and of parametric splines (112).
//
// Sections: reading; the basis row; curves; surfaces; surfaces of
// revolution; parametric splines.
#include "exchange/iges/import/iges_bsplines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_transform.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/spline_fitting.h"
#include "engine/geom/vector_math.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_builders.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/surfaces/spline_3d_fit.h"
#include "engine/views/block_viewst.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_converter_scope.h"
#include "exchange/iges/import/iges_copious.h"
#include "exchange/iges/import/iges_curves.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_parameters.h"
#include "platform/units/units.h"

namespace {

constexpr std::int32_t SAMPLES_PER_RECORD = 341;
// Bounds the samples (four a control point) and the work of sampling.
constexpr std::int32_t MOST_CURVE_CONTROL_POINTS = 20000;
constexpr std::int32_t MOST_CURVE_ORDER = 64;  // what the basis evaluates
constexpr std::int32_t MOST_NET = 20;  // control points a surface direction
constexpr std::int32_t MOST_INTERVALS = 99;
constexpr std::int32_t LIST_ENDED = -1;
constexpr std::int32_t VENDOR_TARVO = 10;
constexpr std::int32_t VENDOR_CATIA = 13;

// ---- Reading ----

void skipped(const std::string& why) {
  write_iges_summary_line("DE" + units::format_integer(iges_de_number, 8) + " TYPE" +
                          units::format_integer(iges_directory_entry.entity_type, 4) + ": " + why);
}

// Values at the cursor (or from `start`): 0, the reader's error, or
// LIST_ENDED when the parameters end before them or one is not finite.
template <typename T>
std::int32_t read_all(std::span<T> out, std::int32_t start = 0) {
  std::vector<std::int32_t> st(out.size());
  std::int32_t e = 0;
  if constexpr (std::is_same_v<T, float>)
    e = read_iges_reals(out, st, start);
  else
    e = read_iges_integers(out, st, start);
  if (e != 0) return e;
  if (std::ranges::find(st, IGES_VALUE_ENDED) != st.end()) return LIST_ENDED;
  if constexpr (std::is_same_v<T, float>)
    if (!std::ranges::all_of(out, [](float v) { return std::isfinite(v); })) return LIST_ENDED;
  return 0;
}

// Control points scaled, placed by the entry's matrix and taken into model
// coordinates; false, with the status, when the matrix does not read.
bool place_points(std::vector<float>& xyz, std::int32_t& status) {
  for (float& v : xyz) v *= SYSMOD.iges_unit_factor;
  IgesPlacement placement;
  std::int32_t view = 0;
  if (const std::int32_t how = place_iges_transformation(placement, view); how > 0) {
    status = how;
    return false;
  }
  for (std::size_t k = 0; k + 2 < xyz.size(); k += 3) {
    float* p = xyz.data() + k;
    for (int c = 0; c < 3; ++c) p[c] += placement.translation[c];
    map05(p, p);
  }
  return true;
}

// Whether the file's knots are the clamped uniform ones that sampling
// assumes (periodic: evenly spaced), up to a change of scale and origin,
// and its weights all equal.
bool uniform_and_polynomial(std::span<const float> knots, std::span<const float> weights, std::int32_t k,
                            std::int32_t order, bool periodic) {
  bspline_knots.mode = periodic ? 1 : 0;
  bspline_knots.lo = order;
  bspline_knots.hi = k;
  const double last = bspline_knot_index(static_cast<std::int32_t>(knots.size()) - 1);
  const double first = knots.front(), span = knots.back() - first;
  const double tolerance = 1e-5 * std::max(1.0, std::fabs(span));
  if (!(last > 0)) return false;
  for (std::size_t j = 0; j < knots.size(); ++j)
    if (std::fabs(knots[j] - (first + span * bspline_knot_index(static_cast<std::int32_t>(j)) / last)) > tolerance)
      return false;
  return std::ranges::all_of(weights,
                             [&](float w) { return std::fabs(w - weights[0]) <= 1e-6f * std::fabs(weights[0]); });
}

}  // namespace

// ---- The basis row ----

void bspline_basis_row(double t, std::span<const double> knots, std::int32_t k, std::int32_t n,
                       std::span<double> values) {
  std::vector<double> row(static_cast<std::size_t>(n + k), 0.0);
  const auto knot = [&](std::int32_t j) { return knots[static_cast<std::size_t>(j - 1)]; };
  for (std::int32_t j = 1; j <= n + k - 1; ++j)
    row[static_cast<std::size_t>(j)] = knot(j) <= t && t < knot(j + 1) ? 1.0 : 0.0;
  for (std::int32_t r = 2; r <= k; ++r)
    for (std::int32_t j = 1; j <= n + k - r; ++j) {
      const double a = knot(j + r - 1) - knot(j), b = knot(j + r) - knot(j + 1);
      const double left = a != 0 ? (t - knot(j)) * row[static_cast<std::size_t>(j)] / a : 0.0;
      const double right = b != 0 ? (knot(j + r) - t) * row[static_cast<std::size_t>(j + 1)] / b : 0.0;
      row[static_cast<std::size_t>(j)] = left + right;
    }
  if (std::fabs(t - knot(n + k)) < 0.001) row[static_cast<std::size_t>(n)] = 1.0;
  for (std::int32_t j = 1; j <= n; ++j) values[static_cast<std::size_t>(j - 1)] = row[static_cast<std::size_t>(j)];
}

// ---- Curves ----

namespace {

// The curve through control points p (x, y, z each, k + 1 of them) sampled
// at `base` parameters as a uniform B-spline of order m + 1; the points
// one after another.
std::vector<float> sample_bspline(std::int32_t k, std::int32_t m, const std::vector<float>& p, std::int32_t base,
                                  bool periodic) {
  const std::int32_t order = m + 1;
  bspline_knots.mode = periodic ? 1 : 0;
  bspline_knots.lo = order;
  bspline_knots.hi = k;
  const double range = periodic ? k + 1 : k - order + 2;
  const double step = range / (base - 1);
  const std::int32_t samples = base;  // t = 0, step, ... range
  std::vector<float> out;
  for (std::int32_t s = 0; s < samples; ++s) {
    const double t = s * step;
    // The open curve's end is its last control point, added below: at the
    // end the half-open basis is 0.
    if (!periodic && t > range - step / 2) break;
    double q[3] = {};
    for (std::int32_t w = 0; w <= k; ++w) {
      const double b = periodic ? bspline_basis_value(0, order, std::fmod(t - w + k + 1, k + 1.0))
                                : bspline_basis_value(w, order, t);
      if (b == 0) continue;
      for (int c = 0; c < 3; ++c) q[c] += b * p[static_cast<std::size_t>(3 * w + c)];
    }
    out.insert(out.end(), {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])});
  }
  if (!periodic) out.insert(out.end(), p.end() - 3, p.end());
  return out;
}

// Whether the file's knots and weights define the curve: knots that never
// fall, a parameter range of some length, and weights above 0.
bool usable_knots_and_weights(std::span<const float> knots, std::span<const float> weights, std::int32_t k,
                              std::int32_t m) {
  for (std::size_t j = 1; j < knots.size(); ++j)
    if (!(knots[j] >= knots[j - 1])) return false;
  if (!(knots[static_cast<std::size_t>(k + 1)] > knots[static_cast<std::size_t>(m)])) return false;
  return std::ranges::all_of(weights, [](float w) { return w > 0.0f; });
}

// The point at t of the rational curve of degree m over `knots` (k + m + 2
// values, the range from knots[m] to knots[k + 1]), its control points p
// (x, y, z each) weighted by `weights`: de Boor's scheme on the weighted
// points. Touches no shared words.
std::array<double, 3> rational_bspline_point(double t, std::span<const float> knots, std::span<const float> weights,
                                             const std::vector<float>& p, std::int32_t k, std::int32_t m) {
  const auto u = [&](std::int32_t j) { return static_cast<double>(knots[static_cast<std::size_t>(j)]); };
  // The span [u(s), u(s + 1)) holding t; the range's end takes its last
  // span of some length.
  std::int32_t s = m;
  while (s < k && u(s + 1) <= t) ++s;
  while (s > m && !(u(s + 1) > u(s))) --s;
  std::array<std::array<double, 4>, MOST_CURVE_ORDER> d{};
  for (std::int32_t j = 0; j <= m; ++j) {
    const auto i = static_cast<std::size_t>(j + s - m);
    const double w = weights[i];
    d[static_cast<std::size_t>(j)] = {w * p[3 * i], w * p[3 * i + 1], w * p[3 * i + 2], w};
  }
  for (std::int32_t r = 1; r <= m; ++r)
    for (std::int32_t j = m; j >= r; --j) {
      const double low = u(j + s - m), high = u(j + 1 + s - r);
      const double a = high > low ? (t - low) / (high - low) : 0.0;
      auto& now = d[static_cast<std::size_t>(j)];
      const auto& before = d[static_cast<std::size_t>(j - 1)];
      for (int c = 0; c < 4; ++c) now[c] = (1.0 - a) * before[c] + a * now[c];
    }
  const auto& h = d[static_cast<std::size_t>(m)];
  return {h[0] / h[3], h[1] / h[3], h[2] / h[3]};
}

// `base` samples evenly over the curve's range (the range the file gives,
// when it lies inside the knots'), from its start to its end, on the
// curve its knots and weights define.
std::vector<float> sample_rational_bspline(std::span<const float> knots, std::span<const float> weights,
                                           const std::vector<float>& p, std::int32_t k, std::int32_t m,
                                           std::int32_t base, float v0, float v1) {
  double a = knots[static_cast<std::size_t>(m)], b = knots[static_cast<std::size_t>(k + 1)];
  if (v0 >= a && v1 <= b && v1 > v0) a = v0, b = v1;
  std::vector<float> out;
  for (std::int32_t s = 0; s < base; ++s) {
    const double t = s == base - 1 ? b : a + (b - a) * s / (base - 1);
    const std::array<double, 3> q = rational_bspline_point(t, knots, weights, p, k, m);
    out.insert(out.end(), {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])});
  }
  return out;
}

}  // namespace

void convert_iges_126(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  const IgesDirectoryEntry& e = iges_directory_entry;
  // A curve that only bounds a surface in its parameters is its owner's.
  if (e.status_char(4) == '1' && e.status_char(6) == '5') return;
  std::int32_t head[6] = {};
  std::int32_t r = read_all(std::span<std::int32_t>(head), e.parameter_pointer);
  if (r > 0) {
    status = r;
    return;
  }
  const std::int32_t k = head[0], m = head[1];
  const bool curve = e.form == 0, periodic = curve && head[5] == 1;
  // The sampled span needs an order of at least 1 and no more control points than the curve has.
  if (r == LIST_ENDED || k < 1 || m < 1 || m > k || m + 1 > MOST_CURVE_ORDER || k >= MOST_CURVE_CONTROL_POINTS ||
      (periodic && k - 3 < 1)) {
    skipped("DEGREE" + units::format_integer(m, 6) + " OR COUNT" + units::format_integer(k, 8) +
            " NOT USABLE, ENTITY SKIPPED");
    return;
  }
  const std::int32_t control = curve ? 3 * k + 3 : 6;
  std::vector<float> values(static_cast<std::size_t>(2 * k + m + 3 + control + 2));
  if ((r = read_all(std::span<float>(values))) == LIST_ENDED) {
    write_iges_count_beyond_data(k);
    return;
  }
  if ((status = r) != 0) return;
  const auto knots = std::span<const float>(values).first(static_cast<std::size_t>(k + m + 2));
  const auto weights = std::span<const float>(values).subspan(knots.size(), static_cast<std::size_t>(k + 1));
  std::vector<float> p(values.begin() + 2 * k + m + 3, values.begin() + 2 * k + m + 3 + control);
  if (!place_points(p, status)) return;
  if (iges_view_block_applies(false, false))
    if ((status = apply_iges_view_block(p.data(), static_cast<int>(p.size() / 3))) != 0) return;
  std::int32_t made = 0;
  if (curve) {
    // A curve whose knots are not the clamped uniform ones, or whose
    // weights differ (a circle, a conic), is sampled on the curve its
    // knots and weights define.
    std::vector<float> points;
    if (uniform_and_polynomial(knots, weights, k, m + 1, periodic)) {
      const std::int32_t used = periodic ? k - 3 : k;
      points = sample_bspline(used, m, p, 4 * used, periodic);
    } else if (usable_knots_and_weights(knots, weights, k, m)) {
      const auto ends = std::span<const float>(values).subspan(static_cast<std::size_t>(2 * k + m + 3 + control), 2);
      points = sample_rational_bspline(knots, weights, p, k, m, 4 * k, ends[0], ends[1]);
    } else {
      skipped("SAMPLED WITHOUT ITS KNOTS AND WEIGHTS");
      const std::int32_t used = periodic ? k - 3 : k;
      points = sample_bspline(used, m, p, 4 * used, periodic);
    }
    const std::vector<std::int32_t> strings = make_iges_point_strings(points, 3, SAMPLES_PER_RECORD, {1, 7, false});
    for (const std::int32_t id : strings) finish_iges_entity(id, {{4, 5, 12}, true});
    made = strings.empty() ? 0 : strings.back();
  } else {
    const float w[8] = {0.0f, 1.0f, p[0], p[1], p[2], p[3], p[4], p[5]};
    made = create_iges_entity(TYPE_LINE, 1, {}, w);
    if (made > 0) finish_iges_entity(made, {{4, 5, 12}, true});
  }
}

// ---- Surfaces ----

namespace {

struct Net {
  std::int32_t cu = 0, cv = 0;
  std::vector<float> weights;  // i fastest
  std::vector<float> points;  // x, y, z, i fastest
};

// The basis columns of `samples` + 1 parameters spread over the knots.
std::vector<std::vector<double>> basis_columns(std::span<const float> knots, std::int32_t order, std::int32_t n,
                                               std::int32_t samples) {
  const std::vector<double> k(knots.begin(), knots.end());
  const double first = k.front(), span = k.back() - k.front();
  std::vector<std::vector<double>> columns(static_cast<std::size_t>(samples + 1),
                                           std::vector<double>(static_cast<std::size_t>(n)));
  for (std::int32_t s = 0; s <= samples; ++s) {
    auto& c = columns[static_cast<std::size_t>(s)];
    bspline_basis_row(first + s * span / samples, k, order, n, c);
    for (double& v : c)
      if (v < 1e-8) v = 0.0;
  }
  return columns;
}

// The line between two grid points, with the entry's level, font and hidden flag.
void wire(const float* a, const float* b) {
  const float w[8] = {0.0f, 1.0f, a[0], a[1], a[2], b[0], b[1], b[2]};
  const std::int32_t id = create_iges_entity(TYPE_LINE, 1, {}, w);
  if (id < 1) return;
  finish_iges_entity(id, {{}, true}, false);
  const IgesDirectoryEntry& e = iges_directory_entry;
  if (e.status_char(2) != '0' && e.status_char(2) != ' ') {
    eu02(id);
    ENTHDR.flag_18 = 1;
    eu03(id);
  }
}

// A 3-D string (subtype 5) of one point record, the record's third
// integer `chain`: a ruled surface's boundary, or a spatial spline.
std::int32_t one_record_string(const std::vector<float>& xyz, std::int32_t chain) {
  const auto m = static_cast<std::int32_t>(xyz.size() / 3);
  const std::int32_t record_ints[3] = {2, m, chain};
  const std::int32_t record = create_iges_entity(TYPE_POINT_RECORD, 0, record_ints, xyz);
  if (record < 1) return 0;
  const std::int32_t ints[2] = {1, record};
  const float reals[2] = {1.0f, static_cast<float>(m)};
  return create_iges_entity(TYPE_3D_STRING, 5, ints, reals);
}

void ruled_between(const std::vector<float>& a, const std::vector<float>& b) {
  std::int32_t ints[3] = {one_record_string(a, 2), one_record_string(b, 2), 0};
  if (ints[0] < 1 || ints[1] < 1) return;
  float reals[8] = {0.0f, 0.0f, 1.0f, 1.0f};
  for (int s = 0; s < 2; ++s) {
    eu04(ints[s]);
    reals[4 + 2 * s] = page_real(REAL_KIND, ENTHDR.real_offset);
    reals[5 + 2 * s] = page_real(REAL_KIND, ENTHDR.real_offset + 1);
    ENTHDR.flag_22 = 1;
    ENTHDR.flag_19 = 1;
    eu03(ints[s]);
  }
  std::int32_t id = 0;
  store_surface_mesh({TYPE_RULED_SURFACE, 0, 2, 3, 8}, ints, reals, id);
  if (id > 0) ENTHDR.adcom_last_entity = id;
}

}  // namespace

void convert_iges_128(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  const IgesDirectoryEntry& e = iges_directory_entry;
  std::int32_t head[9] = {};
  std::int32_t r = read_all(std::span<std::int32_t>(head), e.parameter_pointer);
  if (r > 0) {
    status = r;
    return;
  }
  const std::int32_t k1 = head[0], k2 = head[1], m1 = head[2], m2 = head[3];
  Net net{k1 + 1, k2 + 1, {}, {}};
  if (r == LIST_ENDED || k1 < 1 || k2 < 1 || m1 < 1 || m2 < 1 || m1 > k1 || m2 > k2 || net.cu > MOST_NET ||
      net.cv > MOST_NET) {
    skipped("NET" + units::format_integer(k1 + 1, 6) + " X" + units::format_integer(k2 + 1, 6) + " OF DEGREES" +
            units::format_integer(m1, 4) + units::format_integer(m2, 4) + " NOT USABLE, ENTITY SKIPPED");
    return;
  }
  const std::int32_t nu =
      std::min(k2 == 1 ? net.cu * net.cu : std::max(4 * net.cu / (m1 + 1), 2 * net.cu), MOST_INTERVALS);
  const std::int32_t nv =
      std::min(k1 == 1 ? net.cv * net.cv : std::max(4 * net.cv / (m2 + 1), 2 * net.cv), MOST_INTERVALS);
  const auto cells = static_cast<std::size_t>(net.cu * net.cv);
  std::vector<float> values(static_cast<std::size_t>(k1 + m1 + 2 + k2 + m2 + 2) + 4 * cells);
  if ((r = read_all(std::span<float>(values))) == LIST_ENDED) {
    write_iges_count_beyond_data(net.cu * net.cv);
    return;
  }
  if ((status = r) != 0) return;
  const std::span<const float> all(values);
  const auto s_knots = all.first(static_cast<std::size_t>(k1 + m1 + 2));
  const auto t_knots = all.subspan(s_knots.size(), static_cast<std::size_t>(k2 + m2 + 2));
  net.weights.assign(t_knots.end(), t_knots.end() + static_cast<std::ptrdiff_t>(cells));
  net.points.assign(t_knots.end() + static_cast<std::ptrdiff_t>(cells), all.end());
  if (!place_points(net.points, status)) return;
  const auto bu = basis_columns(s_knots, m1 + 1, net.cu, nu), bv = basis_columns(t_knots, m2 + 1, net.cv, nv);
  // The whole grid is evaluated first: weights that give no point make nothing.
  std::vector<float> grid(static_cast<std::size_t>(3 * (nu + 1) * (nv + 1)));
  const auto at = [&](std::int32_t s, std::int32_t t) { return grid.data() + 3 * (s * (nv + 1) + t); };
  for (std::int32_t s = 0; s <= nu; ++s)
    for (std::int32_t t = 0; t <= nv; ++t) {
      double sum[3] = {}, weight = 0;
      for (std::int32_t j = 0; j < net.cv; ++j)
        for (std::int32_t i = 0; i < net.cu; ++i) {
          const auto c = static_cast<std::size_t>(j * net.cu + i);
          const double b = bu[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] *
                           bv[static_cast<std::size_t>(t)][static_cast<std::size_t>(j)] * net.weights[c];
          weight += b;
          for (int x = 0; x < 3; ++x) sum[x] += b * net.points[3 * c + static_cast<std::size_t>(x)];
        }
      if (!(std::fabs(weight) > 1e-30)) {
        skipped("WEIGHTS GIVE NO POINT, ENTITY SKIPPED");
        return;
      }
      for (int x = 0; x < 3; ++x) at(s, t)[x] = static_cast<float>(sum[x] / weight);
    }
  if (net.cu == 2 || net.cv == 2) {
    std::vector<float> a, b;
    if (net.cu == 2)
      for (std::int32_t t = 0; t <= nv; ++t) {
        a.insert(a.end(), at(0, t), at(0, t) + 3);
        b.insert(b.end(), at(nu, t), at(nu, t) + 3);
      }
    else
      for (std::int32_t s = 0; s <= nu; ++s) {
        a.insert(a.end(), at(s, 0), at(s, 0) + 3);
        b.insert(b.end(), at(s, nv), at(s, nv) + 3);
      }
    ruled_between(a, b);
    return;
  }
  for (std::int32_t s = 0; s <= nu; ++s)
    for (std::int32_t t = 1; t <= nv; ++t) wire(at(s, t - 1), at(s, t));
  for (std::int32_t t = 0; t <= nv; ++t)
    for (std::int32_t s = 1; s <= nu; ++s) wire(at(s - 1, t), at(s, t));
}

// ---- Surfaces of revolution ----

namespace {

// Whether the entry `de` says it exists only as a part of the entity that
// refers to it (physically dependent). Keeps the current entry.
bool physically_dependent(std::int32_t de) {
  const IgesDirectoryEntry kept = iges_directory_entry;
  read_iges_directory_type(de);
  const char subordinate = iges_directory_entry.status_char(4);
  iges_directory_entry = kept;
  return subordinate == '1' || subordinate == '3';
}

// The axis and generatrix (entries `des`, entities `ids`) of a surface of
// revolution carried through its matrix `m` (model coordinates): each in
// place when the file makes it a part of the surface only, else a copy of
// it, whose id takes its place.
void place_revolution_members(const float (&m)[12], const std::int32_t (&des)[2], std::int32_t (&ids)[2]) {
  VIEWST.current_view = VIEWST.model_view;
  std::copy_n(m, 12, general_transform());
  const float origin[2] = {0.0f, 0.0f}, unit_scale[2] = {0.0f, 1.0f}, no_move[3] = {0.0f, 0.0f, 0.0f};
  for (int k = 0; k < 2; ++k) {
    if (!physically_dependent(des[k])) {
      dupl(ids[k]);
      ids[k] = ENTHDR.adcom_last_entity;
    }
    gm35(ids[k], origin, unit_scale, -GENERAL_TRANSFORM, no_move);
  }
}

}  // namespace

void convert_iges_120(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  const IgesDirectoryEntry& e = iges_directory_entry;
  std::int32_t refs[2] = {};
  float angles[2] = {};
  std::int32_t r = read_all(std::span<std::int32_t>(refs), e.parameter_pointer);
  if (r == 0) r = read_all(std::span<float>(angles));
  if (r == LIST_ENDED) {
    skipped("PARAMETER DATA ENDED, ENTITY SKIPPED");
    return;
  }
  if ((status = r) != 0) return;
  std::int32_t axis = 0, curve = 0;
  for (const IgesMapRecord& m : iges_entity_map) {
    if (m.de_number == refs[0]) axis = m.entity;
    if (m.de_number == refs[1]) curve = m.entity;
  }
  if (axis < 1 || curve < 1 || !is_live_entity(axis) || !is_live_entity(curve)) return;
  const float two_pi = 2.0f * CMDSTA.pi;
  // Into [0, 2 pi] as repeated turns would bring it: a whole number of
  // turns above 0 is a full turn, not none.
  for (float& a : angles) {
    if (a < 0.0f) {
      a = std::fmod(a, two_pi);
      if (a < 0.0f) a += two_pi;
    } else if (a > two_pi) {
      a = std::fmod(a, two_pi);
      if (a == 0.0f) a = two_pi;
    }
  }
  if (angles[1] - angles[0] <= 0.0f) angles[1] += two_pi;
  if (e.transformation_matrix != 0) {
    // The surface's own matrix places its axis and generatrix, as the
    // kernels write a sphere or torus about the origin and move it so.
    float m[12];
    if (!read_iges_transform(e.transformation_matrix, m)) {
      skipped("TRANSFORMATION MATRIX NOT READ, ENTITY SKIPPED");
      return;
    }
    for (int k = 9; k < 12; ++k) m[k] *= SYSMOD.iges_unit_factor;
    std::int32_t ids[2] = {axis, curve};
    place_revolution_members(m, refs, ids);
    axis = ids[0];
    curve = ids[1];
  }
  float ends[6], curve_ends[6];
  gm05c(axis, ends);
  gm05c(curve, curve_ends);
  std::int32_t which = 0;
  gm07a(curve_ends + 3, ends, 3, which);
  const float* near = ends + 3 * which;
  const float* far = ends + 3 * (1 - which);
  float d[3] = {near[0] - far[0], near[1] - far[1], near[2] - far[2]};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (!(length > 0.0f)) {
    skipped("AXIS OF NO LENGTH, ENTITY SKIPPED");
    return;
  }
  for (float& c : d) c /= length;
  eu04(curve);
  const float u0 = page_real(REAL_KIND, ENTHDR.real_offset), u1 = page_real(REAL_KIND, ENTHDR.real_offset + 1);
  ENTHDR.flag_19 = 1;
  eu03(curve);
  eu02(axis);
  ENTHDR.flag_19 = 1;
  if (SYSMOD.iges_vendor == VENDOR_TARVO || SYSMOD.iges_vendor == VENDOR_CATIA) ENTHDR.flag_22 = 1;
  eu03(axis);
  const std::int32_t ints[2] = {curve, 0};
  const float reals[10] = {u0, angles[0], u1, angles[1], d[0], d[1], d[2], near[0], near[1], near[2]};
  std::int32_t id = 0;
  store_surface_mesh({TYPE_REVOLUTION_SURFACE, 0, 1, 2, 10}, ints, reals, id);
  if (id > 0) ENTHDR.adcom_last_entity = id;
}

// ---- Parametric splines ----

namespace {

constexpr std::int32_t MOST_SPLINE_POINTS = SPLINE_FIT_MAX_POINTS;
constexpr std::int32_t RECORD_WORDS = 12;  // A, B, C, D of x, y and z
constexpr float THIN_SQUARED = 0.0025f;
constexpr std::int32_t VENDOR_CADDS = 1;
constexpr std::int32_t VENDOR_UNIGRAPHICS = 3;
constexpr std::int32_t VENDOR_CALMA = 4;
constexpr std::int32_t VENDOR_GERBER = 8;

void not_loaded() {
  const IgesDirectoryEntry& e = iges_directory_entry;
  write_iges_summary_line("IGES ENTITY TYPE " + units::format_integer(e.entity_type, 3) + " FORM NUMBER" +
                          units::format_integer(e.form, 4) + " \"" + std::string(e.label, 8) + "\" NOT      LOADED");
  write_iges_summary_line("  BECAUSE OF A PROCESSING ERROR");
}

// The n segment records (and the terminal one when asked), 12 reals each,
// after the n break points; LIST_ENDED when the data is short. `empty_az`
// tells whether AZ of the first record was left empty.
std::int32_t read_spline_records(std::int32_t records, std::int32_t breaks, std::vector<float>& out, bool& empty_az) {
  std::vector<float> t(static_cast<std::size_t>(breaks));
  if (const std::int32_t e = read_all(std::span<float>(t)); e != 0) return e;
  out.assign(static_cast<std::size_t>(records * RECORD_WORDS), 0.0f);
  std::vector<std::int32_t> st(out.size());
  if (const std::int32_t e = read_iges_reals(out, st, 0); e != 0) return e;
  if (std::ranges::find(st, IGES_VALUE_ENDED) != st.end()) return LIST_ENDED;
  if (!std::ranges::all_of(out, [](float v) { return std::isfinite(v); })) return LIST_ENDED;
  empty_az = st[8] < 0;
  out.insert(out.begin(), t.begin(), t.end());  // break points first
  return 0;
}

// The planar curve fitted through its segment start points (and end point),
// with end angles from its first and terminal records.
std::int32_t fit_planar(std::int32_t n, const std::vector<float>& data, PlanarSplineData& out) {
  const float f = SYSMOD.iges_unit_factor;
  const float* t = data.data();
  const float* records = t + n;
  const float h = t[n - 1] * f, dt = (t[1] - t[0]) * f;
  auto in = std::make_unique<PlanarSplineInput>();
  in->n = n;
  const bool cadds = SYSMOD.iges_vendor == VENDOR_CADDS;
  for (std::int32_t i = 0; i < n; ++i) {
    const float* r = records + RECORD_WORDS * i;
    float p[3] = {r[0] * f, r[4] * f, r[8] * f};
    if (cadds) map01(p, p);
    in->xs[i] = p[0];
    in->ys[i] = p[1];
    if (i == 0) in->depth = p[2];
  }
  const float* first = records;
  const float* last = records + RECORD_WORDS * (n - 1);
  float d = 0.0f;
  const float a[2] = {in->xs[0], in->ys[0]}, b[2] = {in->xs[1], in->ys[1]};
  gm07(a, b, d);
  const float v = d != 0.0f ? dt / d : 1.0f;
  in->start_angle = at2pi(first[5] * f * v, first[1] * f * v);
  in->end_angle = at2pi((last[5] + 2 * last[6] * h + 3 * last[7] * h * h) * f,
                        (last[1] + 2 * last[2] * h + 3 * last[3] * h * h) * f);
  in->start_flag = in->end_flag = cadds ? 0 : 1;
  return fit_planar_spline(*in, out);
}

struct ViewBlock {
  bool on = false;
  float m[12] = {};
  float scale = 1.0f;
  float offset[2] = {};
};

// The planar curve span by span: chords and chord angles from the start
// points, tangents from each record's B coefficients.
void span_planar(std::int32_t n, const std::vector<float>& data, bool empty_az, const IgesPlacement& placement,
                 const ViewBlock& block, PlanarSplineData& out) {
  const float f = SYSMOD.iges_unit_factor;
  const float* records = data.data() + n;
  auto in = std::make_unique<PlanarSplineInput>();
  auto w = std::make_unique<PlanarSplineWork>();
  in->n = n;
  for (std::int32_t i = 0; i < n; ++i) {
    const float* r = records + RECORD_WORDS * i;
    float p[3] = {r[0] * f + placement.translation[0], r[4] * f + placement.translation[1],
                  r[8] * f + placement.translation[2]};
    if (block.on) {
      map05(p, p);
      gm15(p, block.m, p);
      for (float& c : p) c *= block.scale;
      p[0] += block.offset[0];
      p[1] += block.offset[1];
    }
    w->x[i] = p[0];
    w->y[i] = p[1];
    if (i == 0) {
      in->depth = empty_az ? 0.0f : p[2];
      continue;
    }
    const float a[2] = {w->x[i - 1], w->y[i - 1]}, b[2] = {w->x[i], w->y[i]};
    gm07(a, b, w->chord[i - 1]);
    const float chord_angle = at2pi(w->y[i] - w->y[i - 1], w->x[i] - w->x[i - 1]);
    w->angle[i - 1] = chord_angle;
    const float* before = r - RECORD_WORDS;
    w->s0[i - 1] = std::tan(at2pi(before[5], before[1]) - chord_angle);
    w->s1[i - 1] = std::tan(at2pi(r[5], r[1]) - chord_angle);
  }
  emit_planar_spline_data(*in, *w, out);
}

// The spatial curve's header: level, hidden and dependent flags.
void finish_spatial(std::int32_t id) {
  if (id < 1) return;
  finish_iges_entity(id, {{12}, false});
}

void convert_spatial(const std::vector<float>& points, const IgesPlacement& placement) {
  const auto m = static_cast<std::int32_t>(points.size() / 3);
  if (m < 2) return;
  std::vector<float> model(points);
  for (std::size_t k = 0; k + 2 < model.size(); k += 3) {
    float* p = model.data() + k;
    for (int c = 0; c < 3; ++c) p[c] += placement.translation[c];
    map05(p, p);
  }
  if (m == 2) {
    if (std::equal(points.begin(), points.begin() + 3, points.begin() + 3)) return;
    const float w[8] = {0.0f, 1.0f, model[0], model[1], model[2], model[3], model[4], model[5]};
    finish_spatial(create_iges_entity(TYPE_LINE, 1, {}, w));
    return;
  }
  if (SYSMOD.iges_vendor == VENDOR_UNIGRAPHICS) {
    (void)one_record_string(model, 1);
    return;
  }
  // Interior points within 0.05 of the last kept one seen from above or
  // from the front are dropped; the three at each end stay.
  std::vector<SplinePoint> kept;
  for (std::int32_t i = 0; i < m; ++i) {
    const float* q = points.data() + 3 * i;
    if (!kept.empty() && i >= 3 && i < m - 3) {
      const Point3& l = kept.back().p;
      const float dx = (q[0] + placement.translation[0]) - l[0], dy = (q[1] + placement.translation[1]) - l[1],
                  dz = (q[2] + placement.translation[2]) - l[2];
      if (dx * dx + dy * dy < THIN_SQUARED || dx * dx + dz * dz < THIN_SQUARED) continue;
    }
    kept.push_back(
        {{q[0] + placement.translation[0], q[1] + placement.translation[1], q[2] + placement.translation[2]}, 0});
  }
  // The fit is made in model coordinates, as a 3-D spline is stored; the
  // store's own thinning drops chords of no length and keeps what an entity holds.
  for (SplinePoint& p : kept) map05(p.p.data(), p.p.data());
  const std::vector<SplinePoint> fitted = thin_spline_points(kept);
  const Spline3dRecord r = fit_3d_spline(fitted, CMDSTA.units_scale);
  if (r.ints.empty()) {
    not_loaded();
    return;
  }
  const std::int32_t view = VIEWST.current_view;
  VIEWST.current_view = VIEWST.model_view;
  const std::int32_t id = create_iges_entity(TYPE_3D_SPLINE, 2, r.ints, r.reals);
  VIEWST.current_view = view;
  finish_spatial(id);
}

}  // namespace

void convert_iges_112(std::int32_t& status) {
  ConverterScope scope;
  status = 0;
  const float work_depth = CMDSTA.work_depth;
  struct DepthBack {
    float depth;
    ~DepthBack() { CMDSTA.work_depth = depth; }
  } depth_back{work_depth};
  const IgesDirectoryEntry& e = iges_directory_entry;
  IgesPlacement placement;
  std::int32_t view = 0;
  if (const std::int32_t how = place_iges_transformation(placement, view); how > 0) {
    not_loaded();
    status = how;
    return;
  }
  const std::int32_t vendor = SYSMOD.iges_vendor;
  ViewBlock block;
  block.on = e.view != 0 && !iges_drawing_views.empty() && (vendor == IGES_VENDOR_CADAM || vendor == 12);
  if (block.on) {
    if ((status = get_iges_view_transform(block.m, block.scale)) != 0) {
      not_loaded();
      return;
    }
    if (const IgesDrawingView* d = iges_drawing_view_of(e.view)) {
      block.offset[0] = d->x_offset;
      block.offset[1] = d->y_offset;
    }
  }
  std::int32_t head[4] = {};
  std::int32_t r = read_all(std::span<std::int32_t>(head), e.parameter_pointer);
  if (r > 0) {
    not_loaded();
    status = r;
    return;
  }
  const std::int32_t ctype = head[0], ndim = head[2], segments = head[3];
  const bool spatial = ndim == 3;
  // A curve holds at most 165 points: its segment starts and its end.
  if (r == LIST_ENDED || segments < (spatial ? 1 : 2) || segments + 1 > MOST_SPLINE_POINTS) {
    if (spatial && segments + 1 > MOST_SPLINE_POINTS) {
      write_iges_summary_line(units::format_integer(segments + 1, 5) +
                              " 3-D SPLINE POINTS EXCEEDS MAX OF 165, ENTITY NOT PROCESSED.");
      write_iges_summary_line("   SEE IGES FILE PARAMETER SECTION LINE NO." +
                              units::format_integer(iges_parameter_record, 5));
    } else {
      not_loaded();
    }
    return;
  }
  const std::int32_t n = segments + 1;
  std::vector<float> data;
  bool empty_az = false;
  // Gerber's spatial curves end with no terminal record worth reading.
  const std::int32_t records = spatial && vendor == VENDOR_GERBER ? segments : n;
  if ((r = read_spline_records(records, n, data, empty_az)) == LIST_ENDED) {
    not_loaded();
    return;
  }
  if ((status = r) != 0) return;
  if (spatial) {
    const float f = SYSMOD.iges_unit_factor;
    std::vector<float> points;
    for (std::int32_t i = 0; i < records; ++i) {
      const float* rec = data.data() + n + RECORD_WORDS * i;
      points.insert(points.end(), {rec[0] * f, rec[4] * f, rec[8] * f});
    }
    convert_spatial(points, placement);
    return;
  }
  const std::int32_t v0 = VIEWST.current_view;
  auto spline = std::make_unique<PlanarSplineData>();
  if (vendor == VENDOR_CADDS || (vendor == VENDOR_CALMA && ctype == 6)) {
    // A fit that fails is reported here, and the import goes on with the next entry.
    if (fit_planar(n, data, *spline) != FIT_OK) {
      not_loaded();
      return;
    }
  } else {
    if (vendor == IGES_VENDOR_CADAM && block.on) VIEWST.current_view = VIEWST.model_view;
    span_planar(n, data, empty_az, placement, block, *spline);
  }
  const std::int32_t id =
      create_iges_entity(TYPE_PLANAR_SPLINE, 1, std::span<const std::int32_t>(spline->ints, spline->int_count),
                         std::span<const float>(spline->reals, spline->real_count));
  VIEWST.current_view = v0;
  if (id > 0) finish_iges_entity(id, {{IGES_VENDOR_CADAM, 12}, true});
}
