// Section properties of squares and rectangles, checked against values
// worked by hand and against an independent shoelace and Pappus
// computation in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/modals/section_properties.h"

namespace {

constexpr double PI = std::numbers::pi;

// A polygon with room for the closing point, Zi/Zf and the density.
struct Polygon {
  std::vector<float> words;
  std::int32_t n;
  Polygon(std::vector<float> xy, float zi = 0, float zf = 0, float density = 1)
      : words(std::move(xy)), n(static_cast<std::int32_t>(words.size() / 2)) {
    words.resize(words.size() + 6, 0.0f);
    words[2 * (n + 1)] = zi;
    words[2 * (n + 1) + 1] = zf;
    words[2 * (n + 2)] = density;
  }
};

std::vector<float> square_ccw() { return {0, 0, 1, 0, 1, 1, 0, 1}; }
std::vector<float> square_cw() { return {0, 0, 0, 1, 1, 1, 1, 0}; }

// Shoelace area and centroid, written apart from the routines under test.
struct Shoelace {
  double area, cx, cy, perimeter;
};
Shoelace shoelace(const std::vector<float>& xy) {
  const std::size_t n = xy.size() / 2;
  double a2 = 0, sx = 0, sy = 0, p = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x1 = xy[2 * i], y1 = xy[2 * i + 1], x2 = xy[2 * ((i + 1) % n)], y2 = xy[2 * ((i + 1) % n) + 1];
    const double cross = x1 * y2 - x2 * y1;
    a2 += cross;
    sx += (x1 + x2) * cross;
    sy += (y1 + y2) * cross;
    p += std::hypot(x2 - x1, y2 - y1);
  }
  return {std::fabs(a2 / 2), sx / (3 * a2), sy / (3 * a2), p};
}

float plane(std::vector<float> xy, std::int32_t item, int which = 0, float rx = 0, float ry = 0) {
  Polygon p(std::move(xy));
  float out[2] = {-99, -99}, ref[2] = {rx, ry};
  EXPECT_TRUE(section_property(p.n, p.words.data(), item, out, ref));
  return out[which];
}

struct PlaneCase {
  std::int32_t item;
  int which;
  double expected;
};

TEST(SectionProperties, UnitSquareGivesTheHandWorkedValuesInBothDirectionsOpenOrClosed) {
  const PlaneCase cases[] = {
      {1, 0, 4.0},
      {2, 0, 1.0},
      {3, 0, 0.5},
      {3, 1, 0.5},
      {4, 0, 0.5},
      {4, 1, 0.5},
      {5, 0, 1.0 / 3},
      {5, 1, 1.0 / 3},
      {6, 0, std::sqrt(1.0 / 3)},
      {7, 0, 2.0 / 3},
      {8, 0, std::sqrt(2.0 / 3)},
      {9, 0, 0.25},
  };
  std::vector<float> closed_ccw = square_ccw();
  closed_ccw.insert(closed_ccw.end(), {0, 0});
  std::vector<float> closed_cw = square_cw();
  closed_cw.insert(closed_cw.end(), {0, 0});
  for (const auto& shape : {square_ccw(), square_cw(), closed_ccw, closed_cw}) {
    for (const PlaneCase& c : cases)
      EXPECT_NEAR(plane(shape, c.item, c.which), c.expected, 1e-6) << "item " << c.item << " value " << c.which;
  }
}

TEST(SectionProperties, TheReferenceOffsetMovesTheResultsBackToTheCallersAxes) {
  // The rectangle (0,0)-(4,2) handed over shifted by its mean (2,1): the
  // results are those of the rectangle where it stands.
  const std::vector<float> shifted = {-2, -1, 2, -1, 2, 1, -2, 1};
  EXPECT_NEAR(plane(shifted, 2, 0, 2, 1), 8.0, 1e-6);
  EXPECT_NEAR(plane(shifted, 1, 0, 2, 1), 12.0, 1e-6);
  EXPECT_NEAR(plane(shifted, 3, 0, 2, 1), 2.0, 1e-6);
  EXPECT_NEAR(plane(shifted, 3, 1, 2, 1), 1.0, 1e-6);
  // Ix = b h^3 / 3 = 4 * 8 / 3, Iy = h b^3 / 3 = 2 * 64 / 3, product b^2 h^2 / 4 = 16.
  EXPECT_NEAR(plane(shifted, 5, 0, 2, 1), 32.0 / 3, 1e-5);
  EXPECT_NEAR(plane(shifted, 5, 1, 2, 1), 128.0 / 3, 1e-5);
  EXPECT_NEAR(plane(shifted, 9, 0, 2, 1), 16.0, 1e-5);
}

TEST(SectionProperties, AnIrregularPolygonAgreesWithTheShoelace) {
  const std::vector<float> xy = {0, 0, 5, 0, 6, 3, 2, 4, -1, 2};
  const Shoelace s = shoelace(xy);
  EXPECT_NEAR(plane(xy, 2), s.area, 1e-5);
  EXPECT_NEAR(plane(xy, 3, 0), s.cx, 1e-5);
  EXPECT_NEAR(plane(xy, 3, 1), s.cy, 1e-5);
  EXPECT_NEAR(plane(xy, 1), s.perimeter, 1e-5);
}

TEST(SectionProperties, AZeroAreaPolygonGivesNoCentreOrRadii) {
  for (const std::int32_t item : {3, 6, 8}) {
    Polygon p({0, 0, 1, 1, 2, 2});
    float out[2] = {-7, -7}, ref[2] = {0, 0};
    EXPECT_FALSE(section_property(p.n, p.words.data(), item, out, ref)) << item;
    EXPECT_EQ(out[0], -7.0f);
  }
}

float solid(std::int32_t kind, std::int32_t item, int which, float zi = 0, float zf = 2, float density = 1) {
  Polygon p(square_ccw(), zi, zf, density);
  float out[3] = {-99, -99, -99}, ref[2] = {0, 0};
  EXPECT_TRUE(solid_property(p.n, p.words.data(), kind, item, out, ref));
  return out[which];
}

struct SolidCase {
  std::int32_t kind, item;
  int which;
  double expected;
};

TEST(SectionProperties, PrismAndRevolutionsOfTheUnitSquareAgreeWithPappus) {
  const Shoelace s = shoelace(square_ccw());
  // Pappus: volume = 2 pi (distance of the centroid from the axis) A;
  // surface = 2 pi (distance of the perimeter's centroid) x length of the
  // edges off the axis (the square's off-axis edges are three of length 1
  // at mean distances 0.5, 1 and 0.5).
  const double volume_about_y = 2 * PI * s.cx * s.area;
  const double surface_about_y = 2 * PI * (0.5 + 1.0 + 0.5);
  const SolidCase cases[] = {
      {1, 1, 0, 2 * 4 + 2},  // side 2 x 4 plus both ends
      {1, 2, 0, 2},
      {1, 3, 0, 2},
      {1, 4, 0, 1},
      {1, 6, 0, 0.5},
      {1, 6, 1, 0.5},
      {1, 6, 2, 1},
      {3, 2, 0, volume_about_y},
      {3, 2, 0, PI},
      {3, 1, 0, surface_about_y},
      {3, 1, 0, 4 * PI},
      {3, 6, 0, 0},
      {3, 6, 1, 0.5},
      {3, 6, 2, 0},
      {2, 2, 0, PI},  // the square is symmetric about y = x
      {2, 6, 0, 0.5},
  };
  for (const SolidCase& c : cases)
    EXPECT_NEAR(solid(c.kind, c.item, c.which), c.expected, 1e-5) << "kind " << c.kind << " item " << c.item;
}

TEST(SectionProperties, PrismInertiaAddsTheDepthTerm) {
  // About x: L Ix + A (Zf^3 - Zi^3) / 3 = 2/3 + 8/3; about z: L (Ix + Iy).
  EXPECT_NEAR(solid(1, 7, 0), 10.0 / 3, 1e-5);
  EXPECT_NEAR(solid(1, 7, 2), 4.0 / 3, 1e-5);
  EXPECT_NEAR(solid(1, 8, 2), std::sqrt((4.0 / 3) / 2), 1e-5);
}

TEST(SectionProperties, RevolvedInertiaAboutTheAxisIsThatOfATube) {
  // The square (0,1)-(1,2) revolved about X is a tube of radii 1 and 2,
  // length 1: I about its axis = pi rho L (r2^4 - r1^4) / 2 = 15 pi / 2.
  Polygon p({0, 1, 1, 1, 1, 2, 0, 2});
  float out[3], ref[2] = {0, 0};
  ASSERT_TRUE(solid_property(p.n, p.words.data(), 2, 7, out, ref));
  EXPECT_NEAR(out[0], 15 * PI / 2, 1e-4);
}

TEST(SectionProperties, AFlatPrismGivesZeroRadiiInsteadOfADivisionByZero) {
  EXPECT_EQ(solid(1, 8, 0, 1, 1), 0.0f);
  EXPECT_EQ(solid(1, 10, 0, 1, 1), 0.0f);
}

TEST(SectionProperties, TheExportedEdgeRoutinesGiveSignedAreaAndDirectionFreeMoments) {
  Polygon ccw(square_ccw()), cw(square_cw());
  float a = 0, q[2], p = 0;
  c701a(ccw.n, ccw.words.data(), a);
  EXPECT_NEAR(a, -1.0, 1e-6);
  c701a(cw.n, cw.words.data(), a);
  EXPECT_NEAR(a, 1.0, 1e-6);
  c701b(cw.n, cw.words.data(), q);
  EXPECT_NEAR(q[0], 0.5, 1e-6);
  EXPECT_NEAR(q[1], 0.5, 1e-6);
  c701c(cw.n, cw.words.data(), q);
  EXPECT_NEAR(q[0], 1.0 / 3, 1e-6);
  c701d(ccw.n, ccw.words.data(), p);
  EXPECT_NEAR(p, 0.25, 1e-6);
  // Closing the polygon wrote the first point after the last.
  EXPECT_EQ(ccw.words[8], 0.0f);
  std::int32_t spec[3] = {1, 2, 5};
  float out[3], ref[2] = {0, 0};
  Polygon prism(square_ccw(), 0, 2, 1);
  gc702(prism.n, prism.words.data(), spec, out, ref);
  EXPECT_NEAR(out[0], 2.0, 1e-6);
  EXPECT_EQ(spec[2], 0);
}

}  // namespace
