// Scale and move of entity data by type: frames, absent-pair markers, display counts, axis scaling.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/geom/entity_scaling.h"
#include "tests/engine/geom/transform_fixture.h"

namespace {

// Checks how entity data are scaled and moved, one type at a time, with small numbers that can be
// worked by hand. Most tests store a curve, run scale_translate_entity_data through scaled() and
// compare the returned copy, while the stored entity stays as it was. scale_entity_axis is the
// exception: it writes to the store, so its test reads the entity back. The displacement is given
// in the current view, which one test therefore switches before scaling.
constexpr float kPi = 3.1415927f;

class EntityScaling : public TransformFixture {
 protected:
  // Works on a copy, so one id can be scaled again from its original words.
  Copy scaled(std::int32_t id, float s, std::array<float, 3> d) {
    return copied(scale_translate_entity_data, id, s, d);
  }
};

// Consecutive values from `from` on: numbered(3) is 0.5, 1.5, 2.5. As no two are equal, a word
// written to the wrong place shows up.
std::vector<float> numbered(std::size_t n, float from = 0.5f) {
  std::vector<float> v(n);
  for (std::size_t k = 0; k < n; ++k) v[k] = from + static_cast<float>(k);
  return v;
}

TEST_F(EntityScaling, IdentityLeavesEveryTypeAsItWas) {
  std::vector<float> linear = numbered(32);
  linear[21] = 1, linear[22] = 1, linear[23] = -1, linear[24] = -1;
  std::vector<float> radius = numbered(31);
  radius[16] = 1, radius[17] = 1, radius[18] = -1, radius[19] = -1;
  // Conics and planar splines are not in this list because their display counts are recomputed
  // even at scale 1.
  const std::vector<Curve> all = {
      {1, 0, 0, {}, {1, 2, 3}},
      {2, 0, 0, {}, {0, 1, 1, 2, 3, 4, 5, 6}},
      {3, 0, 0, {}, {0, 1, 1, 2, 3, 4}},
      {8, 0, 0, {2}, {1, 2, 3, 4, 5, 6, 7}},
      {9, 1, 0, {0, 0, 0, 2}, {0, 1, 2, 3}},
      {11, 0, 0, {2, 1, -1}, {7, 1, 2, 3, 4, 10, 90, 5, 6, 2}},
      {12, 0, 0, {0, 3, 2}, {1, 2, 3, 4, 5, 0.5f}},
      {13, 0, 0, {0, 6}, {1, 2, 3, 4, 0, 1}},
      {14, 0, 0, {2, 2}, {1, 2, 3, 4, 5, 6}},
      {32, 0, 0, {}, linear},
      {33, 0, 0, {}, radius},
      {34, 0, 0, {}, numbered(12)},
      {35, 0, 0, {}, numbered(30)},
      {36, 0, 0, {}, numbered(37)},
      {37, 0, 0, {}, numbered(6)},
      {38, 0, 0, {}, numbered(5)},
      {39, 0, 0, {}, numbered(7)},
      {40, 0, 0, {}, numbered(21)},
      {41, 0, 0, {}, numbered(8)},
      {42, 0, 0, {}, numbered(14)},
      {43, 1, 0, {}, numbered(7)},
      {43, 2, 0, {}, numbered(11)},
  };
  for (const Curve& c : all) {
    const std::int32_t id = make_curve(c);
    const Copy got = scaled(id, 1.0f, {0, 0, 0});
    EXPECT_EQ(got.real_vector(), c.reals) << "type " << c.type;
    EXPECT_EQ(got.int_vector(), c.ints) << "type " << c.type;
    EXPECT_EQ(reals_of(id), c.reals) << "the store is unchanged, type " << c.type;
  }
}

TEST_F(EntityScaling, WordsByType) {
  // A position becomes s w + d, a size only s w, while angles and parameter ranges stay. In the
  // arc row, with s = 3 and d = (1, 2, 3), the centre (1, 2) goes to (4, 8), the depth 3 to 12 and
  // the radius 4 to 12; the two angles are kept. Both 3-D spline rows expect their input back.
  struct Case {
    const char* what;
    Curve in;
    float s;
    std::array<float, 3> d;
    std::vector<float> want;
  } cases[] = {
      {"point", {1, 0, 0, {}, {1, 2, 3}}, 2, {1, 1, 1}, {3, 5, 7}},
      {"line", {2, 0, 0, {}, {0, 1, 1, 2, 3, 4, 5, 6}}, 2, {1, 0, -1}, {0, 1, 3, 4, 5, 9, 10, 11}},
      {"arc: centre, depth and radius", {3, 0, 0, {}, {0.5f, 1, 1, 2, 3, 4}}, 3, {1, 2, 3}, {0.5f, 1, 4, 8, 12, 12}},
      {"2-D string", {8, 0, 0, {2}, {1, 2, 3, 4, 5, 6, 7}}, 2, {1, 1, 1}, {1, 2, 7, 9, 11, 13, 15}},
      {"line and arc string: a line run and an arc run",
       {11, 0, 0, {2, 1, -1}, {7, 1, 2, 3, 4, 10, 90, 5, 6, 2}},
       2,
       {1, 1, 1},
       {15, 3, 5, 7, 9, 10, 90, 11, 13, 4}},
      {"rectangular array", {12, 0, 0, {0, 3, 2}, {1, 2, 3, 4, 5, 0.5f}}, 2, {1, 1, 1}, {3, 5, 7, 8, 10, 0.5f}},
      {"circular array", {13, 0, 0, {0, 6}, {1, 2, 3, 4, 0, 1}}, 2, {1, 1, 1}, {3, 5, 7, 8, 0, 1}},
      {"point record of layout 2", {14, 0, 0, {2, 2}, {1, 2, 3, 4, 5, 6}}, 2, {1, 1, 1}, {3, 5, 7, 9, 11, 13}},
      {"point record of pairs", {14, 0, 0, {1, 2}, {1, 2, 3, 4, 5}}, 2, {1, 1, 1}, {3, 5, 7, 9, 11}},
      {"note", {37, 0, 0, {}, {1, 2, 3, 4, 0.5f}}, 2, {1, 1, 1}, {3, 5, 6, 9, 0.5f}},
      {"centerline", {38, 0, 0, {}, {1, 2, 3, 4, 0.5f}}, 2, {1, 1, 1}, {3, 5, 7, 8, 0.5f}},
      {"crosshatch", {39, 0, 0, {}, {1, 2, 3, 4}}, 2, {1, 1, 1}, {3, 2, 6, 4}},
      {"3-D spline of subtype 1", {9, 1, 0, {0, 0, 0, 2}, {0, 1, 2, 3}}, 2, {1, 1, 1}, {0, 1, 2, 3}},
      {"3-D spline of subtype 2",
       {9, 2, 0, {1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
       2,
       {1, 1, 1},
       {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    const std::int32_t id = make_curve(c.in);
    EXPECT_EQ(scaled(id, c.s, c.d).real_vector(), c.want) << c.what;
  }
}

TEST_F(EntityScaling, DisplacementIsTurnedIntoTheStorageFrame) {
  // Seen in the front view, a move of (1, 2, 0) on the screen is model x 1
  // and model z 2.
  const std::int32_t line = make_curve({2, 0, 0, {}, {0, 1, 0, 0, 0, 1, 1, 1}});
  // The line has view 0 and is stored in model axes, so its ends (0, 0, 0) and (1, 1, 1) go to (1,
  // 0, 2) and (2, 1, 3).
  VIEWST.current_view = front_;
  EXPECT_EQ(scaled(line, 1, {1, 2, 0}).real_vector(), (std::vector<float>{0, 1, 1, 0, 2, 2, 1, 3}));
  // An arc of the front view is moved in its own plane as given.
  const std::int32_t arc = make_curve({3, 0, front_, {}, {0, 1, 1, 1, 1, 1}});
  // The arc's words already belong to the front view: the centre (1, 1) goes to (2, 3) without any
  // turning, and the depth stays 1.
  EXPECT_EQ(scaled(arc, 1, {1, 2, 0}).real_vector(), (std::vector<float>{0, 1, 2, 3, 1, 1}));
}

TEST_F(EntityScaling, AbsentPairMarkersAreKept) {
  // Each word holds its own index, so an untouched word is easy to tell.
  std::vector<float> linear = numbered(25, 0.0f);
  linear[21] = 1, linear[22] = 1, linear[23] = -1, linear[24] = -1;
  std::vector<float> present = linear;
  // Real values in the same four words are scaled as points: 2, 3, 4, 5 become 5, 7, 9, 11 with s
  // = 2 and d = (1, 1, 0).
  present[21] = 2, present[22] = 3, present[23] = 4, present[24] = 5;
  // With 20 words there is no word 20 to complete the second pair, so words 17 to 19 are expected
  // back unscaled.
  std::vector<float> ordinate20 = numbered(20, 0.0f);
  std::vector<float> ordinate21 = numbered(21, 0.0f);
  ordinate21[17] = 1, ordinate21[18] = 1, ordinate21[19] = -1, ordinate21[20] = -1;
  struct Case {
    const char* what;
    Curve in;
    // Indices of the real words to compare, matched one to one with want. The other words are not
    // looked at.
    std::vector<std::int32_t> words;
    std::vector<float> want;
  } cases[] = {
      {"linear, marker", {32, 0, 0, {}, linear}, {21, 22, 23, 24}, {1, 1, -1, -1}},
      {"linear, a second pair", {32, 0, 0, {}, present}, {21, 22, 23, 24}, {5, 7, 9, 11}},
      {"ordinate of 20 words", {40, 0, 0, {}, ordinate20}, {17, 18, 19}, {17, 18, 19}},
      {"ordinate of 21 words, marker", {40, 0, 0, {}, ordinate21}, {17, 18, 19, 20}, {1, 1, -1, -1}},
  };
  for (const Case& c : cases) {
    // Scaled like a point, the marker 1, 1, -1, -1 would become 3, 3, -1, -1, so it is the first
    // two words that reveal a lost marker.
    const Copy got = scaled(make_curve(c.in), 2, {1, 1, 0});
    for (std::size_t i = 0; i < c.words.size(); ++i)
      EXPECT_EQ(got.reals[c.words[i]], c.want[i]) << c.what << " word " << c.words[i];
  }
}

TEST_F(EntityScaling, RadiusDimensionTextWordByDistances) {
  // Word 5 follows x (s w + Dx) unless the text point (3-4) lies farther from
  // the arrow point (8-9) than both the centre (0-1) from it and from (3-4).
  const auto record = [](float x8) {
    // The centre stays at (0, 0) and the text point is (1, 0), so moving the arrow point along x
    // alone sets the distances: A from text to arrow, B from centre to arrow, C from centre to
    // text. Word 5 starts at 2 and ends as 2 x 2 + 1 = 5 or as 2 x 2 = 4.
    std::vector<float> w(31, 0.0f);
    w[3] = 1, w[5] = 2, w[8] = x8;
    return w;
  };
  std::vector<float> short_record = record(-3);
  // The same points as the scaled-only case, but one word short of 31: the distance rule is not
  // applied and the word takes the displacement as well.
  short_record.resize(30);
  struct Case {
    const char* what;
    std::vector<float> reals;
    float want;
  } cases[] = {
      {"A 4, B 5, C 1: A <= B", record(5), 5},
      {"A 0.5, C 1: A <= C", record(0.5f), 5},
      {"A 4, B 3, C 1: scaled only", record(-3), 4},
      {"a short record", short_record, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scaled(make_curve({33, 0, 0, {}, c.reals}), 2, {1, 0, 0}).reals[5], c.want) << c.what;
}

TEST_F(EntityScaling, ConicSegmentCounts) {
  // t0 to t1 is the parameter range, a and b are the two sizes. The fraction is dropped: the first
  // row works out to 29.77 and gives 29. With both sizes 0 the result equals that of a full
  // circle, 2 pi x 10 / pi = 20.
  struct Case {
    float t0, t1, a, b;
    std::int32_t want;
  } cases[] = {
      {0, 2 * kPi, 2, 1, 29},  // 6.2831855 x 0.75 x 8.3333335 x sqrt(0.5) + 2
      {0, kPi, 1, 1, 10},  // a circle's arc: (t1 - t0) x 10 / pi
      {0, 0.1f, 2, 1, 2},  // a short arc keeps the least count
      {0, 2 * kPi, 0, 0, 20},  // no sizes: the guard keeps the count finite
  };
  for (const Case& c : cases) EXPECT_EQ(conic_segment_count(c.t0, c.t1, c.a, c.b), c.want) << c.a << " " << c.b;
  // The conic rule writes it into integer word 1.
  const std::int32_t conic = make_curve({4, 2, 0, {2, 0}, {0, kPi, 0, 1, 0, -1, 0, 0, 0, 1, 1, 0, 1}});
  // The stored count is 0, so the 10 can only come from the rule: half a turn with equal sizes.
  const Copy got = scaled(conic, 1, {0, 0, 0});
  EXPECT_EQ(got.ints[1], 10);
}

TEST_F(EntityScaling, PlanarSplineSpanCounts) {
  // Two fitted points, a chord of 1 doubled: the last knot becomes the new
  // range end 2; span 1 has h = 2 and slopes 0.1, -0.1: m = 0.1,
  // q = sqrt(0.08), count trunc(2 / 0.2828 + 2) = 9.
  const std::vector<float> w = {0, 1, 1, 0, 0, 1, 0, 0, 0.25f, 0, 0, 0, 0, 0.1f, -0.1f, 1};
  const std::int32_t spline = make_curve({5, 0, 0, {2, 5, 7, 7}, w});
  const Copy got = scaled(spline, 2, {1, 0, 0});
  // Two points make one span, so only integer word 1 gets a count; the leftover 7s after it are
  // cleared.
  EXPECT_EQ(got.int_vector(), (std::vector<std::int32_t>{2, 9, 0, 0}));
  // The end points take scale and move, x 0 to 1 and x 1 to 3, while the knots are only scaled.
  // The chord angle and the slopes stay, as an even scale does not change directions.
  EXPECT_EQ(got.real_vector(), (std::vector<float>{0, 2, 2, 1, 0, 3, 0, 0, 0.5f, 0, 1, 0, 0, 0.1f, -0.1f, 2}));
  // Straight spans have no curvature: the least count 2.
  std::vector<float> straight = w;
  straight[13] = straight[14] = 0;
  EXPECT_EQ(scaled(make_curve({5, 0, 0, {2, 5, 7, 7}, straight}), 1, {0, 0, 0}).ints[1], 2);
}

// Axis 1 is x and axis 2 is y, and the factor is 3 throughout. Only that coordinate of the
// positions changes: the arc's centre x goes from 1 to 3 while its radius stays 4, and the 2-D
// string has the y of both points tripled. The note is expected back unchanged.
TEST_F(EntityScaling, OneAxisInPlace) {
  struct Case {
    Curve in;
    std::int32_t axis;
    std::vector<float> want;
  } cases[] = {
      {{1, 0, 0, {}, {1, 2, 3}}, 1, {3, 2, 3}},
      {{2, 0, 0, {}, {0, 1, 1, 2, 3, 4, 5, 6}}, 2, {0, 1, 1, 6, 3, 4, 15, 6}},
      {{3, 0, 0, {}, {0, 1, 1, 2, 3, 4}}, 1, {0, 1, 3, 2, 3, 4}},
      {{8, 0, 0, {2}, {1, 2, 3, 4, 5, 6, 7}}, 2, {1, 2, 3, 4, 15, 6, 21}},
      {{37, 0, 0, {}, {1, 2, 3, 4}}, 1, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    const std::int32_t id = make_curve(c.in);
    scale_entity_axis(id, 3, c.axis);
    EXPECT_EQ(reals_of(id), c.want) << "type " << c.in.type;
  }
}

}  // namespace
