// The IGES export of native surfaces as one-patch polynomial B-spline
// surfaces (128).
//
// Sections: the tables; the writer.
#include "exchange/iges/export/iges_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/exec/block_cmdsta.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "exchange/iges/export/iges_layout.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/other/stl/stl_import.h"

// ---- The tables ----

namespace {

constexpr std::int32_t TABLE_ROWS = 100;

// The factor of degree n: element (b, k) weighs the value at k / n in
// Bernstein coefficient b. Every value a single-precision number.
template <std::size_t N>
using Factor = std::array<std::array<float, N>, N>;

// The four rows of degree 9 that the others follow from (rows 0 and 9 are
// unit rows, rows 5-8 mirror rows 4-1).
constexpr float FACTOR_9_ROWS[4][10] = {
    {-1.8289647f, 8.99997f, -17.999887f, 27.999748f, -31.499626f, 25.199633f, -13.999757f, 5.1427517f, -1.124973f,
     0.11110799f},
    {2.6132553f, -19.036495f, 58.32278f, -101.22402f, 119.782936f, -98.66108f, 55.861557f, -20.79602f, 4.594315f,
     -0.4572299f},
    {-2.980658f, 25.449152f, -93.949776f, 195.46666f, -253.33887f, 220.1795f, -129.14394f, 49.29133f, -11.093362f,
     1.1199458f},
    {2.7284904f, -25.226635f, 102.69454f, -240.12738f, 352.22702f, -333.24466f, 207.32607f, -82.58518f, 19.194834f,
     -1.9870852f},
};

const Factor<10>& factor_9() {
  static const Factor<10> f = [] {
    Factor<10> m{};
    m[0][0] = 1.0f;
    m[9][9] = 1.0f;
    for (std::size_t b = 1; b <= 4; ++b)
      for (std::size_t k = 0; k < 10; ++k) {
        m[b][k] = FACTOR_9_ROWS[b - 1][k];
        m[9 - b][9 - k] = FACTOR_9_ROWS[b - 1][k];
      }
    return m;
  }();
  return f;
}

// The exact inverse of degree 4, as fractions: its table entries are
// their exact products rounded to single precision (rounding the factors
// first would miss some by a unit in the last place).
const std::array<std::array<double, 5>, 5>& factor_4() {
  static const std::array<std::array<double, 5>, 5> f = {{
      {1.0, 0.0, 0.0, 0.0, 0.0},
      {-13.0 / 12.0, 4.0, -3.0, 4.0 / 3.0, -0.25},
      {13.0 / 18.0, -32.0 / 9.0, 20.0 / 3.0, -32.0 / 9.0, 13.0 / 18.0},
      {-0.25, 4.0 / 3.0, -3.0, 4.0, -13.0 / 12.0},
      {0.0, 0.0, 0.0, 0.0, 1.0},
  }};
  return f;
}

// The tensor product of the factors along u (degree P - 1) and along v
// (Q - 1), rounded to single precision, written over the leading block.
template <typename U, typename V, std::size_t P, std::size_t Q>
void fill_product(SampleToBezierTable& t, const std::array<std::array<U, P>, P>& along_u,
                  const std::array<std::array<V, Q>, Q>& along_v) {
  for (std::size_t iv = 0; iv < Q; ++iv)
    for (std::size_t iu = 0; iu < P; ++iu)
      for (std::size_t kv = 0; kv < Q; ++kv)
        for (std::size_t ku = 0; ku < P; ++ku) {
          const std::size_t row = iu + P * iv, column = ku + P * kv;
          const double product = static_cast<double>(along_u[iu][ku]) * static_cast<double>(along_v[iv][kv]);
          t.cells[row + TABLE_ROWS * column] = static_cast<double>(static_cast<float>(product));
        }
}

}  // namespace

void fill_bezier_table_9x9(SampleToBezierTable& t) {
  t.cells.fill(0.0);
  fill_product(t, factor_9(), factor_9());
}

void fill_bezier_table_4x4(SampleToBezierTable& t) { fill_product(t, factor_4(), factor_4()); }

void fill_bezier_table_1x9(SampleToBezierTable& t) {
  static const std::array<std::array<float, 2>, 2> identity = {{{1.0f, 0.0f}, {0.0f, 1.0f}}};
  fill_product(t, identity, factor_9());
}

std::vector<double> bezier_control_points(const SampleToBezierTable& t, std::int32_t n,
                                          std::span<const double> samples) {
  std::vector<double> out(static_cast<std::size_t>(3 * n), 0.0);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double w = t.at(i, j);
      for (std::size_t c = 0; c < 3; ++c)
        out[3 * static_cast<std::size_t>(i - 1) + c] += w * samples[3 * static_cast<std::size_t>(j - 1) + c];
    }
  return out;
}

// ---- The writer ----

namespace {

// The value at k / n of Bernstein polynomial b of degree n.
double bernstein_at_node(std::int32_t n, std::int32_t b, std::int32_t k) {
  const double t = static_cast<double>(k) / n;
  double binom = 1.0;
  for (std::int32_t i = 1; i <= b; ++i) binom = binom * (n - b + i) / i;
  return binom * std::pow(t, b) * std::pow(1.0 - t, n - b);
}

// The patch of degrees p and q with these control points (x, y, z each, u
// fastest) at its grid points (ku / p, kv / q), in the same order.
std::vector<double> patch_at_grid(std::int32_t p, std::int32_t q, const std::vector<double>& control) {
  std::vector<double> out(control.size(), 0.0);
  for (std::int32_t kv = 0; kv <= q; ++kv)
    for (std::int32_t ku = 0; ku <= p; ++ku) {
      double* at = &out[3 * static_cast<std::size_t>(ku + (p + 1) * kv)];
      for (std::int32_t bv = 0; bv <= q; ++bv)
        for (std::int32_t bu = 0; bu <= p; ++bu) {
          const double w = bernstein_at_node(p, bu, ku) * bernstein_at_node(q, bv, kv);
          const double* c = &control[3 * static_cast<std::size_t>(bu + (p + 1) * bv)];
          for (std::size_t k = 0; k < 3; ++k) at[k] += w * c[k];
        }
    }
  return out;
}

// The control points of a patch through the samples. The degree-9 tables
// hold single-precision values that are not the exact inverse: one product
// leaves the patch off its own samples by up to a thousandth of their
// coordinates (0.06 mm on a ruled surface 4 inches wide near the origin, ten
// times that ten times as far out). Each pass takes the patch's miss at the
// samples back through the same table; two passes bring it to rounding.
std::vector<double> control_points_through(const SampleToBezierTable& table, std::int32_t p, std::int32_t q,
                                           const std::vector<double>& samples) {
  const std::int32_t n = (p + 1) * (q + 1);
  std::vector<double> control = bezier_control_points(table, n, samples);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<double> miss = patch_at_grid(p, q, control);
    for (std::size_t k = 0; k < miss.size(); ++k) miss[k] = samples[k] - miss[k];
    const std::vector<double> step = bezier_control_points(table, n, miss);
    for (std::size_t k = 0; k < control.size(); ++k) control[k] += step[k];
  }
  return control;
}

constexpr std::int32_t REALS_PER_CALL = 15;
constexpr std::int32_t WEIGHTS_PER_CALL = 16;

enum class Patch { PLANE, LINE_REVOLVED, RULED_LINES, GENERAL };

bool is_line(std::int32_t id) {
  if (id < 1 || !is_live_entity(id)) return false;
  eu02(id);
  return ENTHDR.entity_type == TYPE_LINE;
}

// The patch a surface is written as. A ruled surface between curves that
// are not both lines is sampled like any other surface.
Patch patch_of(std::int32_t id) {
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t first = ENTHDR.int_count > 0 ? entity_int(0) : 0;
  const std::int32_t second = ENTHDR.int_count > 1 ? entity_int(1) : 0;
  Patch p = Patch::GENERAL;
  if (type == TYPE_PLANE)
    p = Patch::PLANE;
  else if (type == TYPE_REVOLUTION_SURFACE && is_line(first))
    p = Patch::LINE_REVOLVED;
  else if (type == TYPE_RULED_SURFACE && is_line(first) && is_line(second))
    p = Patch::RULED_LINES;
  eu04(id);
  return p;
}

std::array<double, 3> point_at(std::int32_t id, float u, float v, std::int32_t order) {
  CMDSTA.surf_u = u;
  CMDSTA.surf_v = v;
  const std::int32_t request[2] = {order, id};
  (void)evsxx(request);
  return {CMDSTA.surf_point[0], CMDSTA.surf_point[1], CMDSTA.surf_point[2]};
}

}  // namespace

bool& iges_surfaces_exported() {
  static bool on = true;
  return on;
}

namespace {

// One 128 of a single polynomial patch of degrees k1 and k2 with the
// control points given (x, y, z each, u fastest) over [0, 1] x [0, 1].
void write_bezier_patch(std::int32_t k1, std::int32_t k2, const std::vector<float>& control) {
  begin_iges_entity(128, 0);
  iges_ints({k1, k2, k1, k2, 0, 0, 1, 0, 0});
  for (const std::int32_t k : {k1, k2}) {
    std::vector<float> knots(static_cast<std::size_t>(2 * (k + 1)), 0.0f);
    std::fill(knots.begin() + k + 1, knots.end(), 1.0f);
    iges_real_list(knots);
  }
  const std::vector<float> ones(static_cast<std::size_t>(k2 + 1), 1.0f);
  for (std::int32_t g = 0; g <= k1; ++g)
    for (std::size_t at = 0; at < ones.size(); at += WEIGHTS_PER_CALL)
      iges_real_list(
          std::span<const float>(ones).subspan(at, std::min<std::size_t>(WEIGHTS_PER_CALL, ones.size() - at)));
  for (std::size_t at = 0; at < control.size(); at += REALS_PER_CALL)
    iges_real_list(
        std::span<const float>(control).subspan(at, std::min<std::size_t>(REALS_PER_CALL, control.size() - at)));
  iges_reals({0.0f, 1.0f, 0.0f, 1.0f}, true);
  // The evaluated points are model coordinates, whatever view the surface
  // was made in: no view matrix may be applied on top of them.
  iges_directory_entry.transformation_matrix = 0;
  write_iges_directory_entry(0, 0);
}

}  // namespace

void write_iges_surface(std::int32_t id) {
  if (!iges_surfaces_exported()) return;
  eu04(id);
  if ((ENTHDR.entity_type == TYPE_PLANE || ENTHDR.entity_type == TYPE_RULED_SURFACE) &&
      ENTHDR.subtype == STL_FACET_SUBTYPE) {
    // A facet holds its normal and three corners, not a parameter range:
    // a bilinear patch whose last edge shrinks to the third corner.
    float w[12];
    entity_reals(0, 12, w);
    write_bezier_patch(1, 1, {w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[9], w[10], w[11]});
    return;
  }
  const Patch patch = patch_of(id);
  const std::int32_t k1 = patch == Patch::PLANE || patch == Patch::LINE_REVOLVED ? 1
                          : patch == Patch::RULED_LINES                          ? 4
                                                                                 : 9;
  const std::int32_t k2 = patch == Patch::PLANE ? 1 : patch == Patch::RULED_LINES ? 4 : 9;
  float range[4];
  entity_reals(0, 4, range);
  const float u0 = range[0], v0 = range[1], u1 = range[2], v1 = range[3];
  const float du = (1.0f / static_cast<float>(k1)) * (u1 - u0), dv = (1.0f / static_cast<float>(k2)) * (v1 - v0);
  std::vector<double> samples;
  (void)point_at(id, u0, v0, -1);
  if (patch == Patch::PLANE) {
    for (const auto& [u, v] : {std::pair{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}) {
      const auto p = point_at(id, u, v, 1);
      samples.insert(samples.end(), p.begin(), p.end());
    }
  } else {
    float v = v0 - dv;
    for (std::int32_t iv = 0; iv <= k2; ++iv) {
      v += dv;
      float u = u0 - du;
      for (std::int32_t iu = 0; iu <= k1; ++iu) {
        u += du;
        const auto p = point_at(id, u, v, 1);
        // Single precision carried into double as the value it holds.
        for (const double c : p) samples.push_back(static_cast<double>(static_cast<float>(c)));
      }
    }
    static SampleToBezierTable table;
    if (patch == Patch::RULED_LINES)
      fill_bezier_table_4x4(table);
    else if (patch == Patch::LINE_REVOLVED)
      fill_bezier_table_1x9(table);
    else
      fill_bezier_table_9x9(table);
    samples = control_points_through(table, k1, k2, samples);
  }
  eu04(id);
  write_bezier_patch(k1, k2, std::vector<float>(samples.begin(), samples.end()));
}
