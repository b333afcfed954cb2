// Files written by an independent IGES writer (tests/data/iges/occt_*.igs,
// made by make_fixtures.cpp there) import with nothing left unprocessed and
// with the end points of the shapes they were written from, and their
// groups and subfigure instances as the writer meant them, its B-spline
// curve and surface with their end points and corners.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/exchange/iges/iges_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using P = std::array<float, 3>;

class IgesIndependent : public IgesFixture {
 protected:
  std::string fixture(const char* name) {
    return testsupport::read_file(std::filesystem::path(testsupport::test_data_dir()) / "iges" / name);
  }
  // Whether the fixture imports with nothing unprocessed and nothing said.
  ::testing::AssertionResult imports_cleanly(const char* name) {
    const IgesTranslation t = import(fixture(name));
    if (t.status != 0 || t.not_processed != 0 || !summary_lines().empty())
      return ::testing::AssertionFailure() << name << ": status " << t.status << ", " << t.not_processed
                                           << " not processed, " << summary_lines().size() << " summary lines";
    return ::testing::AssertionSuccess();
  }
  // The ends of curve `id` in model coordinates.
  std::pair<P, P> ends_of(std::int32_t id) {
    const std::vector<float> w = reals_of(id);
    eu02(id);
    float view[12];
    view_transform(ENTHDR.view, view);
    auto model = [&](float x, float y, float z) {
      const float v[3] = {x, y, z};
      float m[3];
      gm16(v, view, m);
      return P{m[0], m[1], m[2]};
    };
    switch (ENTHDR.entity_type) {
      case TYPE_LINE: return {P{w[2], w[3], w[4]}, P{w[5], w[6], w[7]}};
      case TYPE_ARC:
        return {model(w[2] + w[5] * std::cos(w[0]), w[3] + w[5] * std::sin(w[0]), w[4]),
                model(w[2] + w[5] * std::cos(w[1]), w[3] + w[5] * std::sin(w[1]), w[4])};
      default: return {model(w[3], w[4], w[2]), model(w[5], w[6], w[2])};
    }
  }
};

void expect_near(const P& got, const P& want) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1e-6 * std::max(1.0f, std::fabs(want[c]))) << c;
}

TEST_F(IgesIndependent, LinesCirclesAndAnEllipseKeepTheirEndPoints) {
  const float h = 3.0f / std::sqrt(2.0f);
  struct Case {
    const char* file;
    std::int32_t type;
    P start, end;
  };
  const Case cases[] = {
      {"occt_line.igs", TYPE_LINE, {1, 2, 3}, {4, 6, 3}},
      {"occt_circle.igs", TYPE_ARC, {7, 5, 0}, {5, 7, 0}},
      {"occt_tilted_circle.igs", TYPE_ARC, {4, 1, 1}, {1, 1 + h, 1 - h}},
      {"occt_ellipse.igs", TYPE_CONIC, {4, 0, 0}, {-4, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::size_t before = entities_of(c.type).size();
    const IgesTranslation t = import(fixture(c.file));
    ASSERT_EQ(t.status, 0);
    EXPECT_EQ(t.not_processed, 0);
    EXPECT_TRUE(summary_lines().empty());
    const auto made = entities_of(c.type);
    ASSERT_EQ(made.size(), before + 1);
    const auto [start, end] = ends_of(made.back());
    expect_near(start, c.start);
    expect_near(end, c.end);
  }
}

TEST_F(IgesIndependent, AGroupAndASubfigureInstanceComeBackAsAGroupAndPlacedCopies) {
  const IgesTranslation t = import(fixture("occt_structure.igs"));
  ASSERT_EQ(t.status, 0);
  EXPECT_EQ(t.not_processed, 0);
  EXPECT_TRUE(summary_lines().empty());
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 6u);  // the group's two, the definition's two and two copies
  const auto groups = entities_of(TYPE_GROUP);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(ints_of(groups[0]), (std::vector<std::int32_t>{2, lines[0], lines[1]}));
  // The copies at twice the definition's points plus (10, 5, 0).
  const std::pair<P, P> copies[2] = {{P{10, 5, 0}, P{12, 5, 0}}, {P{12, 5, 0}, P{12, 9, 0}}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const auto [start, end] = ends_of(lines[4 + static_cast<std::size_t>(k)]);
    expect_near(start, copies[k].first);
    expect_near(end, copies[k].second);
  }
}

// A uniform cubic B-spline curve: a sampled string from its first control
// point to its last, with nothing said of its knots.
TEST_F(IgesIndependent, AUniformBsplineCurveKeepsItsEndPoints) {
  ASSERT_TRUE(imports_cleanly("occt_bspline_curve.igs"));
  const auto strings = entities_of(TYPE_3D_STRING);
  ASSERT_EQ(strings.size(), 1u);
  const auto records = ints_of(strings[0]);
  ASSERT_EQ(records.size(), 2u);
  const auto w = reals_of(records[1]);
  ASSERT_EQ(w.size(), 3u * 20u);  // 4 K samples, K = 5
  expect_near({w[0], w[1], w[2]}, {0, 0, 0});
  expect_near({w[w.size() - 3], w[w.size() - 2], w[w.size() - 1]}, {10, 0, 2});
}

// A bicubic patch: a wireframe whose grid corners are the net's corners.
TEST_F(IgesIndependent, ABsplineSurfaceKeepsItsCorners) {
  ASSERT_TRUE(imports_cleanly("occt_bspline_surface.igs"));
  const auto lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 144u);
  // Lines along v come first, 8 a grid row: row 0 starts at u = 0, v = 0,
  // its last line ends at v = 1; the last row (8) likewise at u = 1.
  expect_near(ends_of(lines[0]).first, {0, 0, 0});
  expect_near(ends_of(lines[7]).second, {0, 9, 3});
  expect_near(ends_of(lines[64]).first, {6, 0, 3});
  expect_near(ends_of(lines[71]).second, {6, 9, 6});
}

}  // namespace
