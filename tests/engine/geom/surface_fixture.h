// Surfaces built for the surface tests: lines, arcs in a side view, and
// surfaces of each family over them, with evsxx results read back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/surface_evaluation.h"
#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

inline constexpr float kPi = 3.14159265f;

using V3 = std::array<float, 3>;

// A rotation without translation whose view plane is the model's x-z plane
// (which way round the view is read does not matter for curves centred on
// the view's origin and symmetric in its y).
inline constexpr Transform kSideView = {1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0};

inline float length(const V3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
inline float radial(const V3& p) { return std::sqrt(p[0] * p[0] + p[1] * p[1]); }

class SurfaceFixture : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    side_ = make_view(kSideView);
  }

  std::int32_t line(V3 a, V3 b) {
    return make_curve({TYPE_LINE, 0, 0, {}, {0, 1, a[0], a[1], a[2], b[0], b[1], b[2]}});
  }
  // An arc in the side view (model x-z plane) about the view's origin.
  std::int32_t side_arc(float cx, float r, float t0, float t1) {
    return make_curve({TYPE_ARC, 0, side_, {}, {t0, t1, cx, 0, 0, r}});
  }
  std::int32_t surface(std::int32_t type, std::vector<std::int32_t> ints, std::vector<float> reals,
                       std::int32_t subtype = 0) {
    return make_curve({type, subtype, 0, std::move(ints), std::move(reals)});
  }
  // A ruled surface (or plane) over u, v in 0..1 between two curves of range 0..1.
  std::int32_t ruled(std::int32_t type, std::int32_t c1, std::int32_t c2) {
    return surface(type, {c1, c2}, {0, 0, 1, 1, 0, 1, 0, 1});
  }
  // A surface turned about the model z axis through the origin.
  std::int32_t revolved(std::int32_t type, std::int32_t curve, float u0, float u1) {
    return surface(type, {curve}, {u0, 0, u1, 2 * kPi, 0, 0, 1, 0, 0, 0});
  }
  std::int32_t sphere() { return revolved(SURFACE_SPHERE, side_arc(0, 3, -kPi / 2, kPi / 2), -kPi / 2, kPi / 2); }

  // A free-form surface over one patch with straight boundaries between the
  // corners (0,0,0), (1,0,0), (0,1,0), (1,1,1) and the twist vectors given.
  std::int32_t free_form(const std::array<V3, 4>& twist = {}) {
    const std::int32_t nodes = make_point_record({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}});
    const std::int32_t v0 = line({0, 0, 0}, {0, 1, 0}), v1 = line({1, 0, 0}, {1, 1, 1});
    const std::int32_t u0 = line({0, 0, 0}, {1, 0, 0}), u1 = line({0, 1, 0}, {1, 1, 1});
    std::vector<float> r = {0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1};
    for (const V3& t : twist) r.insert(r.end(), t.begin(), t.end());
    return surface(SURFACE_FREE_FORM, {nodes, 2, 2, v0, v1, u0, u1}, r);
  }

  // A swept arc about the z axis from the rail at (2, 0, z) towards the rail
  // at (0, c, z), for z = 0, 1, 2 (string parameters 1 to 3).
  std::int32_t swept_arc(float c = 2) {
    const std::int32_t a = make_3d_string({{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}});
    const std::int32_t b = make_3d_string({{{2, 0, 0}, {2, 0, 1}, {2, 0, 2}}});
    const std::int32_t cc = make_3d_string({{{0, c, 0}, {0, c, 1}, {0, c, 2}}});
    return surface(SURFACE_SWEPT_ARC, {a, b, cc}, {1, 0, 3, 1});
  }

  struct Result {
    std::int32_t status;
    V3 point, normal, tu, tv;
  };
  Result eval(std::int32_t k, std::int32_t id, float u, float v) {
    CMDSTA.surf_u = u;
    CMDSTA.surf_v = v;
    const std::int32_t request[2] = {k, id};
    const std::int32_t status = evsxx(request);
    Result r{status, {}, {}, {}, {}};
    for (int i = 0; i < 3; ++i) {
      r.point[i] = CMDSTA.surf_point[i];
      r.normal[i] = CMDSTA.surf_normal[i];
      r.tu[i] = CMDSTA.surf_tangent_u[i];
      r.tv[i] = CMDSTA.surf_tangent_v[i];
    }
    return r;
  }

  static void expect_near(const V3& got, const V3& want, float tol, const std::string& what) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " [" << i << "]";
  }

  std::int32_t side_ = 0;
};
