// The arc command through the prompt layer and the real engine links 63-65:
// every mode of the arc menu with its answers and the arcs it leaves, the
// three-point arc's middle point, collinear points, division, three tangent
// curves, fillets in either pick order, fixed-line fillets, the fillet
// engine's messages and the dynamic mode's fit message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/construct/arc_engines.h"
#include "engine/construct/arc_prompting.h"
#include "engine/construct/block_conwrk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/select/display_id_list.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;

using Arc = std::vector<float>;  // start, end (radians), centre x, y, depth, radius

class ArcCommandTest : public ArcPromptFixture {
 public:
  using ArcPromptFixture::count_journalled;
  using ArcPromptFixture::ints_of;
  using ArcPromptFixture::make_curve;
  using ArcPromptFixture::reals_of;
  Arc arc_words(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    return {r.begin(), r.begin() + 6};
  }
  std::vector<Arc> arcs_made(const std::vector<std::int32_t>& before) {
    std::vector<Arc> out;
    for (std::int32_t id : new_arcs(before)) out.push_back(arc_words(id));
    return out;
  }
};

void expect_arcs(const std::vector<Arc>& got, const std::vector<Arc>& want, float tol = 2e-3f) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(got[i][k], want[i][k], tol) << "arc " << i << " word " << k;
}

TEST_F(ArcCommandTest, EveryModeOfTheArcMenu) {
  struct Mode {
    const char* name;
    std::int32_t item;
    std::function<std::vector<std::int32_t>(ArcCommandTest&)> drawing;  // entities there before
    std::vector<LineInput> inputs;
    std::vector<Arc> arcs;  // new arcs, in store order
    std::function<void(ArcCommandTest&, const std::vector<std::int32_t>&)> also = {};
  };
  using T = ArcCommandTest;
  using Ids = std::vector<std::int32_t>;
  const std::vector<Mode> modes = {
      {"1 crosshair position center", 1, [](T&) { return Ids{}; }, {{"C2]", {3, 4}}}, {{0, TWO_PI, 3, 4, 0, 2}}},
      {"2 key in center coordinates",
       2,
       [](T&) { return Ids{}; },
       {{"1<2<0]3]"}},
       {{0, TWO_PI, 1, 2, 0, 3}},
       [](T&, const Ids&) {
         EXPECT_FLOAT_EQ(CMDSTA.last_centre[0], 1);
         EXPECT_FLOAT_EQ(CMDSTA.last_radius, 3);
       }},
      {"3 select center point",
       3,
       [](T& t) { return Ids{t.point(1, 1)}; },
       {{"C2<90<180]", {0, 0}, {{1, 1}}}},
       {{PI / 2, PI, 1, 1, 0, 2}}},
      {"4 center point and tangent curve",
       4,
       [](T& t) {
         return Ids{t.point(0, 0), t.line(-5, 3, 5, 3)};
       },
       {{"CC]", {0, 0}, {{0, 0}, {1, 3}}}},
       {{0, TWO_PI, 0, 0, 0, 3}}},
      {"5 through three points",
       5,
       [](T& t) {
         return Ids{t.point(1, 0), t.point(0, 1), t.point(-1, 0)};
       },
       {{"CCC", {0, 0}, {{1, 0}, {0, 1}, {-1, 0}}}},
       {{0, PI, 0, 0, 0, 1}}},
      {"6 center point and two edge points",
       6,
       [](T& t) {
         return Ids{t.point(0, 0), t.point(2, 0), t.point(0, 2)};
       },
       {{"CCC", {0, 0}, {{0, 0}, {2, 0}, {0, 2}}}},
       {{0, PI / 2, 0, 0, 0, 2}}},
      {"7 edge point and tangent curve",
       7,
       [](T& t) {
         return Ids{t.point(0, 0), t.line(-5, 4, 5, 4)};
       },
       {{"CC]", {0, 0}, {{0, 0}, {1, 4}}}},
       {{0, TWO_PI, 0, 2, 0, 2}}},
      {"8 modify radius/angles",
       8,
       [](T& t) { return Ids{t.arc(0, 0, 1, 0, PI)}; },
       {{"C3<0<90]", {0, 0}, {{0, 1}}}},
       {},
       [](T& t, const Ids& before) {
         const Arc want = {0, PI / 2, 0, 0, 0, 3};
         const Arc got = t.arc_words(before[0]);
         for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], 2e-3f) << k;
         EXPECT_EQ(t.count_journalled('M', before[0], 0), 1);
       }},
      {"9 fillet, no trim",
       9,
       [](T& t) {
         return Ids{t.line(-5, 0, 5, 0), t.line(0, -5, 0, 5)};
       },
       {{"31CC", {0, 0}, {{3, 0}, {0, 3}}}, {"1<C", {1.5f, 1.5f}}},
       {{PI, 1.5f * PI, 1, 1, 0, 1}},
       [](T& t, const Ids& before) {
         const std::vector<std::int32_t> made = t.new_arcs(before);
         ASSERT_EQ(made.size(), 1u);
         eu02(made[0]);
         EXPECT_EQ(ENTHDR.subtype, ARC_FILLET);
         EXPECT_EQ(ENTHDR.int_count, 4);
         EXPECT_EQ(ENTHDR.real_count, 12);
       }},
      {"9 fillet, automatic trim",
       9,
       [](T& t) {
         return Ids{t.line(-5, 0, 5, 0), t.line(0, -5, 0, 5)};
       },
       {{"11CC", {0, 0}, {{3, 0}, {0, 3}}}, {"1<C", {1.5f, 1.5f}}},
       {{PI, 1.5f * PI, 1, 1, 0, 1}},
       [](T& t, const Ids& before) {
         const std::vector<std::int32_t> made = t.new_arcs(before);
         ASSERT_EQ(made.size(), 1u);
         const std::vector<std::int32_t> ints = t.ints_of(made[0]);
         ASSERT_EQ(ints.size(), 4u);
         EXPECT_EQ(ints[2], 1);  // both curves to be trimmed
         EXPECT_EQ(ints[3], 1);
       }},
      {"9 fillet, manual trim, neither trimmed",
       9,
       [](T& t) {
         return Ids{t.line(-5, 0, 5, 0), t.line(0, -5, 0, 5)};
       },
       {{"2CC", {0, 0}, {{-3, 0}, {0, 3}}}, {"1<Cnn", {-1.5f, 1.5f}}},
       {{1.5f * PI, 2 * PI, -1, 1, 0, 1}},
       [](T& t, const Ids& before) {
         const std::vector<std::int32_t> made = t.new_arcs(before);
         ASSERT_EQ(made.size(), 1u);
         const std::vector<std::int32_t> ints = t.ints_of(made[0]);
         ASSERT_EQ(ints.size(), 4u);
         EXPECT_EQ(ints[2], 0);
         EXPECT_EQ(ints[3], 0);
       }},
      {"9 fillet, fixed line",
       9,
       [](T& t) {
         return Ids{t.line(2, 0, 6, 0), t.line(0, 1, 0, 6)};
       },
       {{"4CC", {0, 0}, {{4, 0}, {0, 3}}}},
       {{PI, 1.5f * PI, 2, 2, 0, 2}}},
      {"9 fillet, quick: the last radius from the corner's estimate",
       9,
       [](T& t) {
         CMDSTA.last_radius = 1;
         return Ids{t.line(0, 0, 5, 0), t.line(0, 0, 0, 5)};
       },
       {{"5CC", {0, 0}, {{3, 0}, {0, 3}}}},
       {{PI, 1.5f * PI, 1, 1, 0, 1}}},
      {"9 fillet, multiple along a triangle",
       9,
       [](T& t) {
         return Ids{t.line(0, 0, 10, 0), t.line(10, 0, 0, 10), t.line(0, 10, 0, 0)};
       },
       {{"32CCC", {0, 0}, {{5, 0}, {5, 5}, {0, 5}}}, {"1<"}},
       // Each centre one unit from both sides of its corner: at the 45 degree
       // corners 9 - sqrt 2 along the side; the closing fillet last.
       {{1.5f * PI, 2.25f * PI, 9 - std::sqrt(2.0f), 1, 0, 1},
        {0.25f * PI, PI, 1, 9 - std::sqrt(2.0f), 0, 1},
        {PI, 1.5f * PI, 1, 1, 0, 1}},
       [](T& t, const Ids& before) {
         const std::vector<std::int32_t> made = t.new_arcs(before);
         ASSERT_EQ(made.size(), 3u);
         for (std::int32_t id : made) {
           const Arc a = t.arc_words(id);
           EXPECT_NEAR(a[5], 1, 1e-4f);
           EXPECT_LE(a[1] - a[0], PI);
           // Inside the triangle, one unit from two of its sides.
           const float d[3] = {a[3], (10 - a[2] - a[3]) / std::sqrt(2.0f), a[2]};
           EXPECT_EQ(std::count_if(d, d + 3, [](float v) { return std::fabs(v - 1) < 2e-3f; }), 2);
         }
       }},
      {"10 modify/replace, new centre at the crosshair",
       10,
       [](T& t) { return Ids{t.arc(0, 0, 2, 0, PI)}; },
       {{"C", {0, 0}, {{0, 2}}}, {"1C]", {5, 5}}},
       {},
       [](T& t, const Ids& before) {
         const Arc want = {0, PI, 5, 5, 0, 2};
         const Arc got = t.arc_words(before[0]);
         for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], 2e-3f) << k;
         EXPECT_EQ(CMDSTA.sub_item, 10);  // back in Modify/Replace
       }},
      {"11 dynamic arcs/circles, two centres",
       11,
       [](T&) { return Ids{}; },
       {{"2]C", {1, 1}}, {"C", {5, 5}}},
       {{0, TWO_PI, 1, 1, 0, 2}, {0, TWO_PI, 5, 5, 0, 2}}},
      {"12 inscribed in three lines",
       12,
       [](T& t) {
         return Ids{t.line(0, 4, 0, 0), t.line(0, 0, 4, 0), t.line(4, 0, 4, 4)};
       },
       {{"CCC]", {0, 0}, {{0, 2}, {2, 0}, {4, 2}}}},
       {{PI, TWO_PI, 2, 2, 0, 2}}},
      {"13 crosshair position center and edge",
       13,
       [](T&) { return Ids{}; },
       {{"C", {1, 1}}, {"C]", {4, 5}}},
       {{0, TWO_PI, 1, 1, 0, 5}}},
      {"14 tangent to three curves",
       14,
       [](T& t) {
         return Ids{t.line(0, 0, 4, 0), t.line(0, 0, 0, 3), t.line(4, 0, 0, 3)};
       },
       {{"1CCC", {0, 0}, {{2, 0}, {0, 1.5f}, {2, 1.5f}}}},
       {{0, TWO_PI, 1, 1, 0, 1}}},
      {"15 divide an arc into 4 segments",
       15,
       [](T& t) { return Ids{t.arc(0, 0, 2, 0, PI)}; },
       {{"C4<", {0, 0}, {{0, 2}}}},
       {{0, PI / 4, 0, 0, 0, 2},
        {PI / 4, PI / 2, 0, 0, 0, 2},
        {PI / 2, 3 * PI / 4, 0, 0, 0, 2},
        {3 * PI / 4, PI, 0, 0, 0, 2}},
       [](T&, const Ids& before) {
         eu02(before[0]);
         EXPECT_EQ(ENTHDR.flag_22, 1);
       }},
      {"16 polar from arc",
       16,
       [](T& t) { return Ids{t.arc(0, 0, 1, 0, PI / 2)}; },
       {{"C90<3]", {0, 0}, {{0.7071f, 0.7071f}}}},
       {{0, PI / 2, 0, 3, 0, 1}},
       [](T& t, const Ids& before) {
         const std::vector<std::int32_t> made = t.new_arcs(before);
         ASSERT_EQ(made.size(), 1u);
         const std::vector<float> r = t.reals_of(made[0]);
         ASSERT_EQ(r.size(), 8u);
         EXPECT_FLOAT_EQ(r[6], 90);
         EXPECT_FLOAT_EQ(r[7], 3);
         EXPECT_EQ(t.ints_of(made[0]), std::vector<std::int32_t>{before[0]});
       }},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    TearDown();
    SetUp();
    const std::vector<std::int32_t> drawing = m.drawing(*this);
    const std::vector<std::int32_t> before = entities_of(TYPE_ARC);
    run_arc(m.item, m.inputs);
    expect_arcs(arcs_made(before), m.arcs);
    EXPECT_TRUE(errors().empty()) << (errors().empty() ? 0 : errors()[0]);
    if (m.also) m.also(*this, drawing);
  }
}

TEST_F(ArcCommandTest, AThreePointArcAlwaysPassesThroughTheMiddlePoint) {
  struct Case {
    float p[3][2];
  };
  const std::vector<Case> cases = {
      {{{1, 0}, {0, 1}, {-1, 0}}},  // middle on the counter-clockwise way
      {{{1, 0}, {0, -1}, {-1, 0}}},  // middle the other way
      {{{-1, 0}, {0, 1}, {1, 0}}},  {{{0, 1}, {1, 0}, {0, -1}}},  // through angle 0
      {{{3, 2}, {2, 3}, {1, 2}}},  // off the origin
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    for (const auto& p : c.p) point(p[0], p[1]);
    run_arc(5, {{"CCC", {0, 0}, {{c.p[0][0], c.p[0][1]}, {c.p[1][0], c.p[1][1]}, {c.p[2][0], c.p[2][1]}}}});
    const std::vector<std::int32_t> made = new_arcs({});
    ASSERT_EQ(made.size(), 1u);
    const Arc a = arc_words(made[0]);
    for (int k = 0; k < 3; ++k) {
      float angle = std::atan2(c.p[k][1] - a[3], c.p[k][0] - a[2]);
      while (angle < a[0] - 1e-4f) angle += TWO_PI;
      EXPECT_LE(angle, a[1] + 1e-4f) << "point " << k << " lies off the arc";
    }
  }
}

TEST_F(ArcCommandTest, ThreeCollinearPointsMakeALineFromTheFirstToTheThird) {
  point(0, 0), point(1, 1), point(2, 2);
  run_arc(5, {{"CCC", {0, 0}, {{0, 0}, {1, 1}, {2, 2}}}});
  EXPECT_TRUE(new_arcs({}).empty());
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<float> ends = ends_of(lines[0]);
  const std::vector<float> want = {0, 0, 0, 2, 2, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(ends[k], want[k], 1e-4f) << k;
}

TEST_F(ArcCommandTest, ThreePointsAtDifferentDepthsMakeAnArcInTheirOwnPlane) {
  // The triangle (1, 0, 0), (0, 1, 1), (-1, 0, 2): sides sqrt 3, sqrt 3 and
  // sqrt 8, area sqrt 2, so its circle's radius is 3 sqrt 8 / (4 sqrt 2) = 1.5.
  point(1, 0, 0), point(0, 1, 1), point(-1, 0, 2);
  const std::int32_t views = VIEWST.defined_views;
  run_arc(5, {{"CCC<", {0, 0}, {{1, 0}, {0, 1}, {-1, 0}}}});
  const std::vector<std::int32_t> made = new_arcs({});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(arc_words(made[0])[5], 1.5f, 1e-4f);
  eu02(made[0]);
  EXPECT_NE(ENTHDR.view, top_);
  EXPECT_EQ(VIEWST.defined_views, views + 1);
  EXPECT_NE(console().find("New View No. Is"), std::string::npos) << console();
}

TEST_F(ArcCommandTest, InscribedInThreeLinesGetsItsThreeIdsThroughTheSelectionLinks) {
  // The real pick at the crosshair takes the nearest line not yet selected:
  // from (0.5, 1) that is x = 0, then y = 0, then x = 4, the order the
  // scripted run of the mode table picks them in.
  use_real_selection_links();
  line(0, 4, 0, 0), line(0, 0, 4, 0), line(4, 0, 4, 4);
  const std::vector<std::int32_t> before = entities_of(TYPE_ARC);
  run_arc(12, {{"CCC]", {0.5f, 1}}});
  expect_arcs(arcs_made(before), {{PI, TWO_PI, 2, 2, 0, 2}});
}

TEST_F(ArcCommandTest, DividingInto200SegmentsMakes192Arcs) {
  const std::int32_t source = arc(0, 0, 2, 0, PI);
  run_arc(15, {{"C200<", {0, 0}, {{0, 2}}}});
  const std::vector<std::int32_t> made = new_arcs({source});
  ASSERT_EQ(made.size(), 192u);
  const Arc first = arc_words(made.front()), last = arc_words(made.back());
  EXPECT_NEAR(first[0], 0, 1e-5f);
  EXPECT_NEAR(first[1], PI / 192, 1e-5f);
  EXPECT_NEAR(last[1], PI, 1e-4f);
  EXPECT_EQ(count_journalled('P', source, 1), 1);
}

TEST_F(ArcCommandTest, TangentToThreeCurvesGivesAFullCircle) {
  // Two circles of radius 1 at (-3, 0) and (3, 0) and the line y = 3: the
  // circle between them touching all three has centre (0, y) with
  // 3 - y = r and 9 + y^2 = (r + 1)^2 = (4 - y)^2, so y = 7/8, r = 17/8.
  circle(-3, 0, 1), circle(3, 0, 1), line(-6, 3, 6, 3);
  const std::vector<std::int32_t> before = entities_of(TYPE_ARC);
  run_arc(14, {{"1CCC", {0, 0}, {{-2, 0.5f}, {2, 0.5f}, {0, 3}}}});
  const std::vector<Arc> circles = arcs_made(before);
  ASSERT_EQ(circles.size(), 1u);
  expect_arcs(circles, {{0, TWO_PI, 0, 0.875f, 0, 2.125f}}, 5e-3f);
}

TEST_F(ArcCommandTest, AFilletOfCrossingLinesIsAtMostAHalfCircleInEitherPickOrder) {
  struct Case {
    const char* name;
    std::pair<float, float> first, second, centre;
    Arc want;
  };
  const std::vector<Case> cases = {
      {"horizontal then vertical", {3, 0}, {0, 3}, {1.5f, 1.5f}, {PI, 1.5f * PI, 1, 1, 0, 1}},
      {"vertical then horizontal", {0, 3}, {3, 0}, {1.5f, 1.5f}, {PI, 1.5f * PI, 1, 1, 0, 1}},
      {"lower left quadrant", {-3, 0}, {0, -3}, {-1.5f, -1.5f}, {0, 0.5f * PI, -1, -1, 0, 1}},
      {"lower left, other order", {0, -3}, {-3, 0}, {-1.5f, -1.5f}, {0, 0.5f * PI, -1, -1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    line(-5, 0, 5, 0), line(0, -5, 0, 5);
    run_arc(9, {{"31CC", {0, 0}, {c.first, c.second}}, {"1<C", c.centre}});
    const std::vector<Arc> made = arcs_made({});
    expect_arcs(made, {c.want});
    if (!made.empty()) {
      EXPECT_LE(made[0][1] - made[0][0], PI + 1e-4f);
    }
  }
}

// The fillet is drawn as soon as it is made: the display pass that follows
// its store (eg08 of minus the count) is handed the new arc in the list it
// draws.
TEST_F(ArcCommandTest, AFilletIsHandedToTheDisplayPassWhenItIsMade) {
  const std::int32_t a = line(-5, 0, 5, 0), b = line(0, -5, 0, 5);
  const std::vector<std::int32_t> before = {a, b};
  run_arc(9, {{"31CC", {0, 0}, {{3, 0}, {0, 3}}}, {"1<C", {1.5f, 1.5f}}});
  const std::vector<std::int32_t> made = new_arcs(before);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(display_id_list[0], made[0]);
}

TEST_F(ArcCommandTest, AFixedLineFilletTouchesTheFixedLineAtItsEnd) {
  const std::int32_t l1 = line(2, 0, 6, 0);
  const std::int32_t l2 = line(0, 1, 0, 6);
  CMDSTA.last_radius = 7;  // replaced by the fixed-line radius
  run_arc(9, {{"4CC", {0, 0}, {{4, 0}, {0, 3}}}});
  const std::vector<std::int32_t> made = new_arcs({});
  ASSERT_EQ(made.size(), 1u);
  const Arc a = arc_words(made[0]);
  expect_arcs({a}, {{PI, 1.5f * PI, 2, 2, 0, 2}});
  // Its end at 1.5 pi is line 1's end (2, 0).
  EXPECT_NEAR(a[2] + a[5] * std::cos(a[1]), 2, 1e-3f);
  EXPECT_NEAR(a[3] + a[5] * std::sin(a[1]), 0, 1e-3f);
  const std::vector<std::int32_t> ints = ints_of(made[0]);
  ASSERT_EQ(ints.size(), 4u);
  EXPECT_EQ(std::vector<std::int32_t>(ints.begin(), ints.begin() + 2), (std::vector<std::int32_t>{l2, l1}));
}

TEST_F(ArcCommandTest, TheFilletEngineShowsItsMessages) {
  struct Case {
    const char* name;
    std::function<void(ArcCommandTest&)> drawing;
    std::string keys;
    std::vector<std::pair<float, float>> picks;
    std::pair<float, float> centre;
    std::string text;
  };
  using T = ArcCommandTest;
  const std::vector<Case> cases = {
      {"1 two points too far apart",
       [](T& t) { t.point(0, 0), t.point(4, 0); },
       "31CC",
       {{0, 0}, {4, 0}},
       {2, 1},
       "Radius Is Too Small, i.e."},
      {"4 lines in no common plane",
       [](T& t) {
         t.line(0, 0, 5, 0);
         t.make_curve({2, 0, 0, {}, {0, 1, 2, -5, 2, 2, 5, 3}});
       },
       "31CC",
       {{3, 0}, {2, 3}},
       {3, 1},
       "There Is No Plane Between The"},
      {"5 parallel lines",
       [](T& t) { t.line(0, 0, 5, 0), t.line(0, 2, 5, 2); },
       "31CC",
       {{2, 0}, {2, 2}},
       {2, 1},
       "The Selected Lines Are Parallel."},
      {"30 a line without length",
       [](T& t) { t.line(0, 0, 5, 0), t.line(3, 3, 3, 3); },
       "31CC",
       {{2, 0}, {3, 3}},
       {2, 1},
       "One Selected Line Is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    show_messages();
    c.drawing(*this);
    run_arc(9, {{c.keys, {0, 0}, c.picks}, {"1<C", c.centre}});
    EXPECT_NE(console().find(c.text), std::string::npos) << console();
    EXPECT_TRUE(new_arcs({}).empty());
  }
}

// A drawing's first view on a 1000 x 700 area: the screen scale is the
// default scale, `pixels_per_unit`.
void first_view(float pixels_per_unit) {
  VIEWST.default_scale = pixels_per_unit;
  VIEWST.screen_scale = pixels_per_unit;
  VIEWST.zoom_ratio = 1;
  VIEWST.screen_min[0] = VIEWST.screen_min[1] = 0;
  VIEWST.screen_max[0] = 1000;
  VIEWST.screen_max[1] = 700;
}

TEST_F(ArcCommandTest, ADynamicCircleThatWouldNotFitIsAskedAgain) {
  first_view(10);
  run_arc(11, {{"100]<2]C", {1, 1}}});
  EXPECT_NE(console().find("Circle as Defined Will Not"), std::string::npos) << console();
  expect_arcs(arcs_made({}), {{0, TWO_PI, 1, 1, 0, 2}});
  EXPECT_FLOAT_EQ(CMDSTA.last_radius, 2);
}

// At a drawing's first view the screen scale is the default scale (77.2
// pixels a unit here): a circle of radius 2 is 154 pixels across its
// radius, well inside a 1000 x 700 area, and is made at once.
TEST_F(ArcCommandTest, ADynamicCircleOfRadiusTwoFitsAtTheFirstView) {
  first_view(77.2f);
  run_arc(11, {{"2]C", {1, 1}}});
  EXPECT_EQ(console().find("Circle as Defined Will Not"), std::string::npos) << console();
  expect_arcs(arcs_made({}), {{0, TWO_PI, 1, 1, 0, 2}});
}

TEST_F(ArcCommandTest, KeyingOnlyOkBuildsACircleOfTheLastRadiusOnTheLastCentre) {
  CMDSTA.last_centre[0] = 3;
  CMDSTA.last_centre[1] = 4;
  CMDSTA.last_radius = 2;
  run_arc(2, {{"]]"}});
  expect_arcs(arcs_made({}), {{0, TWO_PI, 3, 4, 0, 2}});
}

// The radius form never offers a radius the command refuses: in a dialog a
// radius not above 0 is offered with no value (its field empty); in the
// question area the radius is offered as it stands, so that the keys walk
// the fields as before, and done there gives the reason (entry error 24).
TEST(ArcRules, TheRadiusFormDialogOffersOnlyARadiusAboveZero) {
  struct Case {
    float radius;
    bool dialog;
    std::uint32_t without_value;
  } cases[] = {{0.0f, true, 1u}, {-1.0f, true, 1u}, {2.0f, true, 0u}, {0.0f, false, 0u}, {2.0f, false, 0u}};
  for (const Case& c : cases)
    EXPECT_EQ(radius_fields_without_value(c.radius, c.dialog), c.without_value) << c.radius << " " << c.dialog;
}

TEST_F(ArcCommandTest, TheRadiusFormInTheQuestionAreaOffersTheRadiusAsItStands) {
  for (const float remembered : {0.0f, 2.0f}) {
    SCOPED_TRACE(remembered);
    CMDSTA.last_radius = remembered;
    CMDSTA.last_centre[0] = 3;
    CMDSTA.last_centre[1] = 4;
    const std::size_t shown_before = console().size();
    const std::size_t errors_before = errors().size();
    run_arc(2, {{"]]"}});
    EXPECT_NE(form_field_kind(catalogue_descriptor().data(), 1) & FK_HAS_VALUE, 0);
    const std::string shown = console().substr(shown_before);
    EXPECT_NE(shown.find("Radius     ="), std::string::npos) << shown;
    EXPECT_EQ(errors().size() > errors_before, remembered <= 0.0f);
  }
}

TEST_F(ArcCommandTest, TangentToThreeCurvesOption3AsksOnlyANewThirdCurve) {
  // Two circles of radius 1 at (-3, 0) and (3, 0), then the lines y = 3
  // and y = -3 as third curves: the circles between are mirror images,
  // centres (0, 7/8) and (0, -7/8), radius 17/8.
  circle(-3, 0, 1), circle(3, 0, 1), line(-6, 3, 6, 3), line(-6, -3, 6, -3);
  const std::vector<std::int32_t> before = entities_of(TYPE_ARC);
  // After the first circle the command asks at once for the third curve.
  run_arc(14, {{"3CCCC", {0, 0}, {{-2, 0.5f}, {2, 0.5f}, {0, 3}, {0, -3}}}});
  expect_arcs(arcs_made(before), {{0, TWO_PI, 0, 0.875f, 0, 2.125f}, {0, TWO_PI, 0, -0.875f, 0, 2.125f}}, 5e-3f);
}

TEST_F(ArcCommandTest, TheBackKeyAtTheRadiusFormAsksTheCentreAgain) {
  run_arc(1, {{"C[", {3, 4}}});
  EXPECT_FALSE(ended());
  EXPECT_EQ(CMDSTA.step, 4);
}

TEST_F(ArcCommandTest, ACentreOnAnEdgeOnWorkPlaneIsRefused) {
  VIEWST.current_view = front_;
  VIEWST.view_table[0] = front_;
  run_arc(1, {{"C", {0, 0}}});
  EXPECT_EQ(errors(), std::vector<std::int32_t>{28});
  EXPECT_TRUE(ended());
  EXPECT_TRUE(new_arcs({}).empty());
}

}  // namespace
