// The bolt drawings, each run as the library's drawing step about a part
// origin away from the drawing's origin and finished: top and side views
// of the hex, square head, flanged, ferry cap and carriage bolts and of
// the four socket bolts, centre lines on and off, a turned placement,
// "Head Only", the working length given back, the next part's offset, and
// the row-unit constants of metric sizes. Expected values are worked by
// hand from each bolt's dimensions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/store/entity_read.h"
#include "library/core/library_modals.h"
#include "library/drawings/bolt_drawings.h"
#include "tests/library/library_fixture.h"

namespace {

constexpr float EPS = 1e-5f;
constexpr float X0 = 2.0f, Y0 = -1.0f, Z0 = 0.5f;
constexpr float DEG = 0.017453292f;

using Drawing = void (*)(std::int32_t, const BoltParameters&);

struct PartEntity {
  std::int32_t type;
  std::vector<float> r;  // relative to the origin: points and centres less (X0, Y0)
};

Drawing drawing = nullptr;
std::int32_t drawing_view = 0;
BoltParameters drawing_parameters{};
void run_drawing() { drawing(drawing_view, drawing_parameters); }

class BoltDrawings : public LibraryFixture {
 protected:
  void SetUp() override {
    LibraryFixture::SetUp();
    set_library_modal_defaults();
    DELCOM.part_scale = 1.0f;
    DELCOM.length = 2.0f;
    DELCOM.angle = 0.0f;
  }

  // The bolt drawn and finished: its entities in part-list order.
  std::vector<PartEntity> draw(Drawing d, std::int32_t view, BoltParameters p) {
    CONREAL.real_params[0] = X0, CONREAL.real_params[1] = Y0, CONREAL.real_params[2] = Z0;
    drawing = d, drawing_view = view, drawing_parameters = p;
    const LinkRun r = run_as_link(87, run_drawing, false);
    EXPECT_EQ(r.reached, 82);  // the display pass shows the part
    std::vector<PartEntity> out;
    for (std::int32_t k = 0; k < DELCOM.last_part_count; ++k) {
      const std::int32_t id = DELCOM.last_part_ids[k];
      eu04(id);
      PartEntity e{ENTHDR.entity_type, reals_of(id)};
      if (e.type == TYPE_LINE) {
        EXPECT_FLOAT_EQ(e.r[4], Z0);
        e.r[2] -= X0, e.r[3] -= Y0, e.r[5] -= X0, e.r[6] -= Y0;
      } else if (e.type == TYPE_ARC) {
        e.r[2] -= X0, e.r[3] -= Y0;
      }
      out.push_back(e);
    }
    return out;
  }

  static bool near(float a, float b) { return std::fabs(a - b) <= EPS; }
  // Whether a line (x1, y1)-(x2, y2) is among `part`, either way round.
  static bool has_line(const std::vector<PartEntity>& part, float x1, float y1, float x2, float y2) {
    return std::any_of(part.begin(), part.end(), [&](const PartEntity& e) {
      if (e.type != TYPE_LINE) return false;
      const float* r = e.r.data();
      return (near(r[2], x1) && near(r[3], y1) && near(r[5], x2) && near(r[6], y2)) ||
             (near(r[2], x2) && near(r[3], y2) && near(r[5], x1) && near(r[6], y1));
    });
  }
  static std::vector<PartEntity> of_type(const std::vector<PartEntity>& part, std::int32_t type) {
    std::vector<PartEntity> out;
    std::copy_if(part.begin(), part.end(), std::back_inserter(out),
                 [&](const PartEntity& e) { return e.type == type; });
    return out;
  }
  static void expect_line(const PartEntity& e, float x1, float y1, float x2, float y2) {
    ASSERT_EQ(e.type, TYPE_LINE);
    EXPECT_NEAR(e.r[2], x1, EPS);
    EXPECT_NEAR(e.r[3], y1, EPS);
    EXPECT_NEAR(e.r[5], x2, EPS);
    EXPECT_NEAR(e.r[6], y2, EPS);
  }
  static void expect_circle(const PartEntity& e, float radius) {
    ASSERT_EQ(e.type, TYPE_ARC);
    EXPECT_NEAR(e.r[0], 0.0f, EPS);
    EXPECT_NEAR(e.r[1], 360.0f * DEG, 1e-4f);
    EXPECT_NEAR(e.r[2], 0.0f, EPS);
    EXPECT_NEAR(e.r[3], 0.0f, EPS);
    EXPECT_NEAR(e.r[5], radius, EPS);
  }
  // The highest y of the lines and arcs of `part` other than the centre
  // lines (x = 0 from end to end).
  static float top_of(const std::vector<PartEntity>& part) {
    float top = -1e9f;
    for (const PartEntity& e : part) {
      if (e.type == TYPE_LINE) {
        if (near(e.r[2], 0) && near(e.r[5], 0)) continue;
        top = std::max({top, e.r[3], e.r[6]});
      } else if (e.type == TYPE_ARC) {
        const float a0 = e.r[0], a1 = e.r[1];
        const float quarter = 90.0f * DEG;
        const float y = a0 <= quarter && a1 >= quarter ? e.r[5] : std::max(std::sin(a0), std::sin(a1)) * e.r[5];
        top = std::max(top, e.r[3] + y);
      }
    }
    return top;
  }
};

// The 1/2 hex bolt: D 0.5, F 0.75, H 0.32, p 0.06, thread 1.25.
const BoltParameters HEX_HALF = {0.5f, 0.75f, 0.32f, 0.06f, 1.25f};
// W = 1.1547344 x 0.75 = 0.8660508 across the corners, h = W/2.
constexpr float HEX_W = 0.8660508f, HEX_H = 0.4330254f;

TEST_F(BoltDrawings, TheHexTopViewIsItsCentreLinesHexagonAndInscribedCircle) {
  const std::vector<PartEntity> part = draw(draw_hex_bolt, 1, HEX_HALF);
  ASSERT_EQ(part.size(), 9u);
  // Centre lines 0.75 W = 0.6495381 each side.
  expect_line(part[0], -0.6495381f, 0, 0.6495381f, 0);
  expect_line(part[1], 0, -0.6495381f, 0, 0.6495381f);
  // The hexagon's left corner at -W/2; its flats at 0.433 W = 0.375.
  expect_line(part[4], -HEX_H, 0, -HEX_W / 4.0f, -0.375f);
  expect_line(part[3], -HEX_W / 4.0f, 0.375f, HEX_W / 4.0f, 0.375f);
  // The circle of radius 0.866 h = 0.375.
  expect_circle(part[8], 0.375f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0.0f);

  DELCOM.no_centre_lines = 1;
  DELCOM.length = 2.0f;
  EXPECT_EQ(draw(draw_hex_bolt, 1, HEX_HALF).size(), 7u);
}

TEST_F(BoltDrawings, AnyViewButTheSideViewDrawsTheTopView) {
  for (const std::int32_t view : {0, 3}) {
    const std::vector<PartEntity> part = draw(draw_hex_bolt, view, HEX_HALF);
    EXPECT_EQ(part.size(), 9u) << view;
    EXPECT_EQ(of_type(part, TYPE_ARC).size(), 1u) << view;
  }
}

TEST_F(BoltDrawings, ATurnedTopViewKeepsItsCentreLinesAlongTheAxes) {
  DELCOM.angle = 30.0f;
  std::vector<PartEntity> part = draw(draw_hex_bolt, 1, HEX_HALF);
  ASSERT_EQ(part.size(), 9u);
  expect_line(part[0], -0.6495381f, 0, 0.6495381f, 0);
  expect_line(part[1], 0, -0.6495381f, 0, 0.6495381f);
  // The bottom flat from (-W/4, -0.433 W) turned by 30 degrees: (0, -0.4330159).
  EXPECT_NEAR(part[2].r[2], 0.0f, EPS);
  EXPECT_NEAR(part[2].r[3], -0.4330159f, EPS);
  // Without centre lines the first entity is that flat, turned too.
  DELCOM.no_centre_lines = 1;
  DELCOM.angle = 30.0f;
  part = draw(draw_hex_bolt, 1, HEX_HALF);
  ASSERT_EQ(part.size(), 7u);
  EXPECT_NEAR(part[0].r[2], 0.0f, EPS);
  EXPECT_NEAR(part[0].r[3], -0.4330159f, EPS);
}

TEST_F(BoltDrawings, TheHexSideViewHasItsHeadUpToTheHeadHeightAndLeavesTheOffsetPitchLessLength) {
  const std::vector<PartEntity> part = draw(draw_hex_bolt, 2, HEX_HALF);
  // The shank comes first: its left side from the bearing face down to the chamfer.
  expect_line(part[0], -0.25f, 0, -0.25f, -(2.0f - 0.06f));
  // The bearing face 2h wide; the head's top 0.75 W wide at H.
  EXPECT_TRUE(has_line(part, -HEX_H, 0, HEX_H, 0));
  EXPECT_TRUE(has_line(part, -0.3247691f, 0.32f, 0.3247691f, 0.32f));
  // The side edges to H - e + 0.866 e, e = W/4: 0.2909873.
  EXPECT_TRUE(has_line(part, -HEX_H, 0, -HEX_H, 0.2909873f));
  EXPECT_TRUE(has_line(part, HEX_W / 4.0f, 0, HEX_W / 4.0f, 0.2909873f));
  // The centre line from D/2 above the head to D/2 below the end.
  EXPECT_TRUE(has_line(part, 0, 0.57f, 0, -2.25f));
  EXPECT_NEAR(top_of(part), 0.32f, EPS);
  EXPECT_NEAR(DELCOM.default_offset_y, 0.06f - 2.0f, EPS);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_x, 0.0f);
}

TEST_F(BoltDrawings, HeadOnlyDrawsTheHeadAndCentreLineWithoutTheShank) {
  SYSMOD.library_visibility = 3;
  const std::vector<PartEntity> part = draw(draw_hex_bolt, 2, HEX_HALF);
  // Six head lines, the centre line, three arcs.
  EXPECT_EQ(part.size(), 10u);
  EXPECT_TRUE(has_line(part, 0, 0.57f, 0, -2.25f));
  for (const PartEntity& e : of_type(part, TYPE_LINE))
    if (!near(e.r[2], 0) || !near(e.r[5], 0)) {
      EXPECT_GE(std::min(e.r[3], e.r[6]), -EPS);
    }
}

TEST_F(BoltDrawings, TheSquareHeadsEdgesMeetItsArcsWhichTouchTheTop) {
  // 1/2: F 0.81, H 0.328; C = 1.4144272 x 0.81 = 1.1456860, c = C/2.
  const BoltParameters half = {0.5f, 0.81f, 0.328f, 0.06f, 1.25f};
  constexpr float c = 0.5728430f, q = c / 2.0f;
  std::vector<PartEntity> part = draw(draw_square_head_bolt, 1, half);
  ASSERT_EQ(part.size(), 7u);
  expect_line(part[2], 0, -c, -c, 0);  // the square on its corner
  expect_circle(part[6], 0.4051224f);  // 0.7072136 c
  part = draw(draw_square_head_bolt, 2, half);
  // The edges rise to -(c - H) + 0.866 c = 0.2512390.
  EXPECT_TRUE(has_line(part, -c, 0, -c, 0.2512390f));
  EXPECT_TRUE(has_line(part, 0, 0, 0, 0.2512390f));
  EXPECT_TRUE(has_line(part, -q, 0.328f, q, 0.328f));
  const std::vector<PartEntity> arcs = of_type(part, TYPE_ARC);
  ASSERT_EQ(arcs.size(), 2u);
  for (const PartEntity& a : arcs) {
    EXPECT_NEAR(std::fabs(a.r[2]), q, EPS);
    EXPECT_NEAR(a.r[3] + a.r[5], 0.328f, EPS);  // the top of the arc on the head's top
  }
  EXPECT_NEAR(top_of(part), 0.328f, EPS);
}

TEST_F(BoltDrawings, TheFlangedTopViewHasTwoHexagonsInsideTheFlange) {
  // 3/8: F 0.562, H 0.295.
  const std::vector<PartEntity> part = draw(draw_flanged_bolt, 1, {0.37f, 0.562f, 0.295f, 0.04f, 0.99f});
  ASSERT_EQ(part.size(), 15u);
  expect_line(part[0], -1.25f * 0.37f, 0, 1.25f * 0.37f, 0);
  // The inner hexagon 0.9 W across: its left corner at -0.45 x 1.1547344 x 0.562.
  expect_line(part[10], -0.2920323f, 0, -0.1460162f, -0.2529000f);
  expect_circle(part[14], 0.37f);
}

TEST_F(BoltDrawings, TheFerryCapTopViewIsTwelveHeadLinesTheFirstHexagonTurnedAndTwoCircles) {
  // 1/2: W = 1.1547344 x 0.5 = 0.5773672.
  const BoltParameters half = {0.5f, 0.129f, 0.06f, 1.5f};
  for (const std::int32_t no_lines : {0, 1}) {
    DELCOM.no_centre_lines = no_lines;
    DELCOM.length = 2.0f;
    const std::vector<PartEntity> part = draw(draw_ferry_cap_bolt, 1, half);
    const std::size_t first = no_lines == 0 ? 2 : 0;
    ASSERT_EQ(part.size(), first + 14) << no_lines;
    for (std::size_t k = first; k < first + 12; ++k) EXPECT_EQ(part[k].type, TYPE_LINE) << k;
    // The bottom flat of the first hexagon, (-W/4, -0.433 W), turned by 30
    // degrees; the second hexagon's not turned.
    EXPECT_NEAR(part[first].r[2], 0.0f, EPS);
    EXPECT_NEAR(part[first].r[3], -0.2886772f, EPS);
    expect_line(part[first + 6], -0.1443418f, -0.25f, 0.1443418f, -0.25f);
    expect_circle(part[first + 12], 0.5f);
    expect_circle(part[first + 13], 0.375f);
  }
}

TEST_F(BoltDrawings, TheCarriageShankHangsFromTheNeckAndTheLengthComesBack) {
  // 1/2 x 2: R = D + 0.03 = 0.53.
  const std::vector<PartEntity> part = draw(draw_carriage_bolt, 2, {0.5f, 0.06f, 1.5f});
  EXPECT_TRUE(has_line(part, -0.53f, 0, 0.53f, 0));
  // The shank's sides from the foot of the neck, D/2 below the head; its end at y0 - L.
  EXPECT_TRUE(has_line(part, -0.25f, -0.25f, -0.25f, -(2.0f - 0.06f)));
  EXPECT_TRUE(has_line(part, -0.19f, -2.0f, 0.19f, -2.0f));
  EXPECT_FLOAT_EQ(DELCOM.length, 2.0f);
  EXPECT_NEAR(DELCOM.default_offset_y, 0.06f - (2.0f - 0.25f), EPS);
  // The dome from (-R, 0) over to (R, 0): 45 to 135 degrees about (0, -R), radius 1.414 R.
  const std::vector<PartEntity> arcs = of_type(part, TYPE_ARC);
  ASSERT_FALSE(arcs.empty());
  EXPECT_NEAR(arcs[0].r[3], -0.53f, EPS);
  EXPECT_NEAR(arcs[0].r[5], 1.414f * 0.53f, EPS);
}

TEST_F(BoltDrawings, MetricSizesTakeTheInchConstantsInMillimetres) {
  SYSMOD.library_metric = 1;
  CMDSTA.metric_units = 1;  // a millimetre drawing: the sizes stand as drawn
  DELCOM.length = 40.0f;
  // M10 carriage: R = 10 + 0.03 x 25.4 = 10.762.
  std::vector<PartEntity> part = draw(draw_carriage_bolt, 2, {10.0f, 1.25f, 20.5f});
  EXPECT_TRUE(has_line(part, -10.762f, 0, 10.762f, 0));
  // M10 shoulder (D 10, A 16, H 7, T 13, d 8, s 6, p 1.25), 20 long: the
  // undercut 2.54 deep, its sides 0.508 in from the shoulder's.
  DELCOM.length = 20.0f;
  part = draw(draw_socket_shoulder_bolt, 2, {10.0f, 16.0f, 7.0f, 13.0f, 8.0f, 6.0f, 1.25f});
  EXPECT_TRUE(has_line(part, -5.0f, -2.54f, 5.0f, -2.54f));
  EXPECT_TRUE(has_line(part, -4.492f, -2.54f, -4.492f, 0));
  EXPECT_TRUE(has_line(part, -5.0f, -20.0f, -5.0f, -2.54f));
}

// ---- Socket heads -----------------------------------------------------------------

TEST_F(BoltDrawings, TheSocketHeadCapHasItsHeadSocketFloorAndDrillPoint) {
  // 1/4: D 0.25, p 0.03, s 0.18.
  const BoltParameters quarter = {0.25f, 0.03f, 0.18f, 0.75f};
  std::vector<PartEntity> part = draw(draw_socket_head_bolt, 1, quarter);
  ASSERT_EQ(part.size(), 10u);
  // The socket hexagon 1.154 x 0.18 = 0.20772 across its corners.
  expect_line(part[4], -0.10386f, 0, -0.05193f, -0.0899428f);
  expect_circle(part[8], 0.1875f);
  expect_circle(part[9], 0.175f);
  part = draw(draw_socket_head_bolt, 2, quarter);
  EXPECT_TRUE(has_line(part, -0.1875f, 0, 0.1875f, 0));
  EXPECT_TRUE(has_line(part, -0.1875f, 0, -0.1875f, 0.24f));
  EXPECT_TRUE(has_line(part, -0.175f, 0.25f, 0.175f, 0.25f));
  // The socket: floor 0.75 s below the top, drill point s below it.
  EXPECT_TRUE(has_line(part, -0.1026f, 0.115f, 0.1026f, 0.115f));
  EXPECT_TRUE(has_line(part, -0.1026f, 0.115f, 0, 0.07f));
  EXPECT_NEAR(top_of(part), 0.25f, EPS);
}

TEST_F(BoltDrawings, EverySocketTopViewIsItsCentreLinesSocketAndHeadCircles) {
  struct Case {
    void (*draw_bolt)(std::int32_t, const BoltParameters&);
    BoltParameters p;
    float c;  // the centre lines each side: 0.75 A
    std::vector<float> circles;  // after the socket's six lines
  };
  const Case cases[] = {
      // 1/4 cap: the head 0.75 D, its top 0.7 D.
      {draw_socket_head_bolt, {0.25f, 0.03f, 0.18f, 0.75f}, 0.1875f, {0.1875f, 0.175f}},
      // 1/2 flat head, A 0.937: the head A/2.
      {draw_socket_flat_head_bolt, {0.5f, 0.937f, 0.06f, 0.312f, 1.5f}, 0.70275f, {0.4685f}},
      // 1/4 button head, A 0.43.
      {draw_socket_button_head_bolt, {0.25f, 0.43f, 0.13f, 0.03f, 1.0f, 0.156f}, 0.3225f, {0.215f}},
      // M10 shoulder, A 16: the head A/2 and the shoulder's 0.45 A.
      {draw_socket_shoulder_bolt, {10.0f, 16.0f, 7.0f, 13.0f, 8.0f, 6.0f, 1.25f}, 12.0f, {8.0f, 7.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre lines " << c.c);
    for (const std::int32_t no_lines : {0, 1}) {
      DELCOM.no_centre_lines = no_lines;
      const std::vector<PartEntity> part = draw(c.draw_bolt, 1, c.p);
      const std::size_t first = no_lines == 0 ? 2u : 0u;
      ASSERT_EQ(part.size(), first + 6u + c.circles.size()) << no_lines;
      if (no_lines == 0) {
        expect_line(part[0], -c.c, 0, c.c, 0);
        expect_line(part[1], 0, -c.c, 0, c.c);
      }
      for (std::size_t k = first; k < first + 6u; ++k) EXPECT_EQ(part[k].type, TYPE_LINE) << k;
      for (std::size_t k = 0; k < c.circles.size(); ++k) expect_circle(part[first + 6u + k], c.circles[k]);
    }
  }
}

TEST_F(BoltDrawings, TheFlatHeadsShankStartsBelowItsConeAndTheLengthComesBack) {
  // 1/2 x 2: D 0.5, A 0.937, p 0.06, s 0.312; the cone 0.86 x 0.2185 = 0.18791 high.
  const std::vector<PartEntity> part = draw(draw_socket_flat_head_bolt, 2, {0.5f, 0.937f, 0.06f, 0.312f, 1.5f});
  EXPECT_TRUE(has_line(part, -0.4685f, 0, 0.4685f, 0));
  EXPECT_TRUE(has_line(part, -0.4685f, 0, -0.25f, -0.18791f));
  EXPECT_TRUE(has_line(part, -0.25f, -0.18791f, 0.25f, -0.18791f));
  EXPECT_TRUE(has_line(part, -0.25f, -0.18791f, -0.25f, -(2.0f - 0.06f)));
  EXPECT_TRUE(has_line(part, -0.19f, -2.0f, 0.19f, -2.0f));
  // The socket opens in the top face.
  EXPECT_TRUE(has_line(part, -0.17784f, -0.234f, 0.17784f, -0.234f));
  EXPECT_NEAR(DELCOM.default_offset_y, -1.75209f, EPS);
  EXPECT_FLOAT_EQ(DELCOM.length, 2.0f);
}

TEST_F(BoltDrawings, TheButtonHeadsDomeEndsOnTheBearingFace) {
  // 1/4: D 0.25, A 0.43, H 0.13, p 0.03, s 0.156. R = 0.2365 about (0,
  // -0.0805); alpha = asin(0.095 / 0.2105) = 26.828, beta = asin(0.0805 /
  // 0.2365) = 19.900 degrees.
  const std::vector<PartEntity> part =
      draw(draw_socket_button_head_bolt, 2, {0.25f, 0.43f, 0.13f, 0.03f, 1.0f, 0.156f});
  const std::vector<PartEntity> arcs = of_type(part, TYPE_ARC);
  ASSERT_EQ(arcs.size(), 2u);
  const float from[2] = {116.828f, 19.900f}, to[2] = {160.100f, 63.172f};
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(arcs[k].r[2], 0.0f, EPS);
    EXPECT_NEAR(arcs[k].r[3], -0.0805f, EPS);
    EXPECT_NEAR(arcs[k].r[5], 0.2365f, EPS);
    EXPECT_NEAR(arcs[k].r[0] / DEG, from[k], 1e-3f);
    EXPECT_NEAR(arcs[k].r[1] / DEG, to[k], 1e-3f);
  }
  // R cos(beta) = 0.2223781 each side of the axis, on y0.
  const auto end = [](const PartEntity& a, std::size_t w) {
    return std::pair{a.r[2] + a.r[5] * std::cos(a.r[w]), a.r[3] + a.r[5] * std::sin(a.r[w])};
  };
  EXPECT_NEAR(end(arcs[0], 1).first, -0.2223781f, EPS);
  EXPECT_NEAR(end(arcs[0], 1).second, 0.0f, EPS);
  EXPECT_NEAR(end(arcs[1], 0).first, 0.2223781f, EPS);
  EXPECT_NEAR(end(arcs[1], 0).second, 0.0f, EPS);
  EXPECT_TRUE(has_line(part, -0.2193f, 0, 0.2193f, 0));  // 0.51 A
}

TEST(ButtonHeadDome, AnArcSineOutsideMinusOneToOneLeavesTheDomeUndefined) {
  struct Case {
    float D, A, H, p;
    bool defined;
  };
  const Case cases[] = {
      {0.25f, 0.43f, 0.13f, 0.03f, true},  // 1/4 of the table
      {1.0f, 0.43f, 0.13f, 0.03f, false},  // (0.5 - 0.03) / 0.2105 > 1
      {0.25f, 0.43f, 0.5f, 0.03f, false},  // (0.2365 - 0.6) / 0.2365 < -1
  };
  for (const Case& c : cases) EXPECT_EQ(button_head_dome(c.D, c.A, c.H, c.p).defined, c.defined) << c.D << " " << c.H;
}

TEST_F(BoltDrawings, TheShoulderRunsToTheLengthAndItsThreadedEndBeyond) {
  // 1/2 x 1.5: D 0.5, A 0.75, H 0.312, T 0.62, d 0.37, s 0.312, p 0.06.
  DELCOM.length = 1.5f;
  const std::vector<PartEntity> part =
      draw(draw_socket_shoulder_bolt, 2, {0.5f, 0.75f, 0.312f, 0.62f, 0.37f, 0.312f, 0.06f});
  EXPECT_TRUE(has_line(part, -0.25f, -1.5f, 0.25f, -1.5f));
  EXPECT_TRUE(has_line(part, -0.25f, -1.5f, -0.25f, -0.1f));
  EXPECT_TRUE(has_line(part, -0.23f, -0.1f, -0.23f, 0));
  // The threaded end, 0.37 across, from y0 - 1.5 to y0 - 2.12.
  EXPECT_TRUE(has_line(part, -0.185f, -1.5f, -0.185f, -(2.12f - 0.06f)));
  EXPECT_TRUE(has_line(part, -0.125f, -2.12f, 0.125f, -2.12f));
  EXPECT_TRUE(has_line(part, 0, 0.312f + 0.25f, 0, -2.12f - 0.25f));
  EXPECT_FLOAT_EQ(DELCOM.length, 1.5f);
  EXPECT_NEAR(DELCOM.default_offset_y, 0.06f - 2.12f, EPS);
}

}  // namespace
