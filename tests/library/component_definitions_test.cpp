// Slots and the miscellaneous components (grease fittings, retaining
// rings, springs) from the console: the values typed in their forms, the
// refusals, and the entities drawn about the keyed origin, checked against
// values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/block_enthdr.h"
#include "library/drawings/component_drawings.h"
#include "tests/library/small_part_fixture.h"

namespace {

class ComponentDefinitions : public SmallPartFixture {
 protected:
  // Keys: main-menu item, the menus up to the values form, the form (its
  // fields, Enter to end it), no group, Key In Coordinates at the test
  // origin, then `after` (by default Terminate and out to the main menu and
  // out of the library).
  void place_keys(std::vector<std::string> menus, const std::string& values,
                  std::vector<std::string> after = {"1", "[", "["}) {
    menus.insert(menus.end(), {values + "<", "n", "2", "2<1<0<"});
    menus.insert(menus.end(), after.begin(), after.end());
    type_lines(menus);
    (void)library_through_passes();
  }
  void slot_part(const std::string& kind, const std::string& values) {
    place_keys({"9", kind}, values, {"1", "[", "["});
  }
  void ring(const std::string& kind, const std::string& values) {
    place_keys({"#", "2", kind}, values, {"1", "[", "["});
  }
  void spring(const std::string& kind, const std::string& values) {
    place_keys({"#", "3", kind}, values, {"1", "[", "["});
  }
  void grease(const std::string& kind, const std::string& thread, const std::string& values) {
    place_keys({"#", "1", kind, thread}, values, {"1", "[", "["});
  }
  // Keys that end at a message and the kind menu again: out of it all.
  void refused_keys(std::vector<std::string> keys) {
    keys.insert(keys.end(), {"<", "[", "[", "["});
    type_lines(keys);
    (void)library_through_passes();
  }
  // A refusal shows `text` once more than before and draws nothing.
  void expect_refusal(std::vector<std::string> keys, const std::string& text) {
    const std::int32_t before = console_count(text);
    DELCOM.last_part_count = 0;
    refused_keys(keys);
    EXPECT_EQ(console_count(text), before + 1) << keys.back();
    EXPECT_EQ(DELCOM.last_part_count, 0) << keys.back();
  }

  static void expect_arc(const Shape& s, float cx, float cy, float r, float a0, float a1, float eps = 2e-3f) {
    EXPECT_NE(s.type, TYPE_LINE);
    EXPECT_NEAR(s.x1, cx, 1e-4f);
    EXPECT_NEAR(s.y1, cy, 1e-4f);
    EXPECT_NEAR(s.r, r, 1e-5f);
    // The same start, and the same sweep, whatever turn the angles were kept in.
    EXPECT_NEAR(std::remainder(s.a0 - a0, 360.0f), 0, eps) << s.a0 << " " << a0;
    EXPECT_NEAR(s.a1 - s.a0, a1 - a0, eps) << s.a1 << " " << a1;
  }
  static std::int32_t lines_in(const std::vector<Shape>& s) {
    std::int32_t n = 0;
    for (const Shape& e : s) n += e.type == TYPE_LINE ? 1 : 0;
    return n;
  }
  static std::int32_t font_of(std::int32_t k) {
    eu04(DELCOM.last_part_ids[k]);
    return ENTHDR.field_26_31;
  }
};

// ---- Slots --------------------------------------------------------------------------

TEST_F(ComponentDefinitions, ARoundSlotIsTwoLinesTwoHalfCirclesAndThreeCentreLines) {
  slot_part("1", "0.5<2<0<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 7u);
  expect_line(s[0], -0.75f, -0.25f, 0.75f, -0.25f);
  expect_line(s[1], -0.75f, 0.25f, 0.75f, 0.25f);
  expect_arc(s[2], -0.75f, 0, 0.25f, 90, 270);
  expect_arc(s[3], 0.75f, 0, 0.25f, 270, 450);
  expect_line(s[4], -1.12f, 0, 1.12f, 0);
  expect_line(s[5], -0.75f, -0.37f, -0.75f, 0.37f);
  expect_line(s[6], 0.75f, -0.37f, 0.75f, 0.37f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0.5f);  // the next Offset origin one width higher

  DELCOM.no_centre_lines = 1;
  slot_part("1", "0.5<2<0<");
  EXPECT_EQ(part().size(), 4u);
  slot_part("2", "0.5<2<0<");
  s = part();
  ASSERT_EQ(s.size(), 4u);
  expect_line(s[0], -1, -0.25f, 1, -0.25f);
  expect_line(s[3], 1, -0.25f, 1, 0.25f);
  DELCOM.no_centre_lines = 0;
  slot_part("2", "0.5<2<0<");
  EXPECT_EQ(part().size(), 4u);  // a square slot has no centre lines
}

TEST_F(ComponentDefinitions, ASlotAsLongAsItIsWideIsOneCircle) {
  DELCOM.no_centre_lines = 1;
  slot_part("1", "0.5<0.5<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 2u);
  expect_arc(s[0], 0, 0, 0.25f, 90, 270);
  expect_arc(s[1], 0, 0, 0.25f, 270, 450);
}

TEST_F(ComponentDefinitions, TheAngleTurnsTheWholeSlotAndRepeatAfterRotateDrawsTheSameSlot) {
  // At 90 degrees the long centre line stands upright.
  slot_part("1", "0.5<2<90<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 7u);
  expect_line(s[4], 0, -1.12f, 0, 1.12f);
  expect_line(s[0], 0.25f, -0.75f, 0.25f, 0.75f);
  // Rotate by 90, then Repeat at (2, 1) again: the slot comes back at its own angle.
  place_keys({"9", "1"}, "0.5<2<0<", {"4", "90<", "2", "2", "2<1<0<", "1", "[", "["});
  s = part();
  ASSERT_EQ(s.size(), 7u);
  expect_line(s[4], -1.12f, 0, 1.12f, 0);
  expect_line(s[0], -0.75f, -0.25f, 0.75f, -0.25f);
}

TEST_F(ComponentDefinitions, AnInchSlotInAMillimetreDrawingIsScaledWithItsOverhang) {
  CMDSTA.metric_units = 1;
  slot_part("1", "0.5<2<0<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 7u);
  EXPECT_NEAR(s[4].x2, 1.12f * 25.4f, 1e-3f);
  EXPECT_NEAR(s[0].y1, -0.25f * 25.4f, 1e-4f);
  EXPECT_NEAR(s[2].r, 0.25f * 25.4f, 1e-4f);
  // Metric library sizes in a millimetre drawing: the overhang is 3.048 mm.
  SYSMOD.library_metric = 1;
  slot_part("1", "10<40<0<");
  s = part();
  ASSERT_EQ(s.size(), 7u);
  expect_line(s[4], -23.048f, 0, 23.048f, 0);
}

TEST_F(ComponentDefinitions, ASlotOfNoWidthOrLengthOrShorterThanWideIsRefused) {
  for (const char* values : {"0<1<0<", "0.5<0<0<", "-1<1<0<", "0.5<0.4<0<"})
    expect_refusal({"9", "1", std::string(values) + "<"}, "Has Been Entered");
}

// ---- Retaining rings ------------------------------------------------------------------

TEST_F(ComponentDefinitions, ATypedRingSizeSelectsTheRowWhoseWindowHoldsIt) {
  struct Case {
    const char* size;
    float outside_radius;  // D / 2 of the row; 0: refused
  };
  const Case cases[] = {{"1.0", 0.533f},   {"0.99", 0.533f}, {"1.14", 0.5985f}, {"1.11", 0.5985f}, {"0.25", 0.134f},
                        {"3.13", 1.6575f}, {"1.01", 0},      {"1.315", 0},      {"2.9375", 0}};
  DELCOM.no_centre_lines = 1;
  for (const Case& c : cases) {
    if (c.outside_radius == 0) {
      expect_refusal({"#", "2", "1", std::string("1<") + c.size + "<0<<"}, "A Standard Size");
      continue;
    }
    ring("1", std::string("1<") + c.size + "<0<");
    const std::vector<Shape> s = part();
    ASSERT_EQ(s.size(), 10u) << c.size;
    EXPECT_NEAR(s[0].r, c.outside_radius, 1e-5f) << c.size;
  }
  SYSMOD.library_metric = 1;
  expect_refusal({"#", "2", "1", "1<1.0<0<<"}, "Metric Sizes Are Not Implemented");
}

TEST_F(ComponentDefinitions, TheOneInchInternalRingInTopView) {
  ring("1", "1<1.0<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 12u);
  expect_line(s[0], -0.7995f, 0, 0.7995f, 0);
  expect_arc(s[2], 0, 0, 0.533f, -75, 255);
  expect_arc(s[3], -0.1726f, -0.4047f, 0.031f, 0, 360, 1e-3f);
  expect_arc(s[4], 0.1726f, -0.4047f, 0.031f, 0, 360, 1e-3f);
  // The gap edges: from the lug outline at 15 degrees to the outside edge.
  EXPECT_NEAR(s[5].x2, -0.533f * std::sin(15 * 0.017453292f), 1e-5f);
  EXPECT_NEAR(s[5].y2, -0.533f * std::cos(15 * 0.017453292f), 1e-5f);
  EXPECT_NEAR(s[6].x1, 0.1726f - 0.062f * std::cos(15 * 0.017453292f), 1e-4f);
  // The right fillet, the left one mirrored, the inside edge.
  EXPECT_NEAR(s[7].x1, 0.2621f, 1e-4f);
  EXPECT_NEAR(s[7].y1, -0.3188f, 1e-4f);
  EXPECT_NEAR(s[7].r, 0.062f, 1e-6f);
  EXPECT_NEAR(s[7].a0, 223.836f, 0.01f);
  EXPECT_NEAR(s[7].a1, 311.827f, 0.01f);
  EXPECT_NEAR(s[8].x1, -0.2621f, 1e-4f);
  EXPECT_NEAR(std::remainder(s[8].a0 - (180 + 48.173f), 360.0f), 0, 0.01f);
  expect_arc(s[9], 0, -0.026f, 0.455f, -48.173f, 228.173f, 0.01f);
}

TEST_F(ComponentDefinitions, TheOneInchExternalRingInTopView) {
  ring("2", "1<1.0<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 12u);
  expect_arc(s[2], 0, 0, 0.47f, -80, 260);
  EXPECT_NEAR(s[3].x1, -0.1719f, 1e-4f);
  EXPECT_NEAR(s[3].y1, -0.5256f, 1e-4f);
  EXPECT_NEAR(s[3].r, 0.039f, 1e-6f);
  EXPECT_NEAR(s[4].x1, 0.1719f, 1e-4f);
  expect_arc(s[9], 0, 0.029f, 0.586f, -54.27f, 234.27f, 0.01f);
  EXPECT_NEAR(s[10].x1, -0.4391f, 1e-4f);
  EXPECT_NEAR(s[10].y1, -0.5815f, 1e-4f);
  EXPECT_NEAR(s[10].r, 0.166f, 1e-6f);
  EXPECT_NEAR(std::remainder(s[10].a0 + 5.55f, 360.0f), 0, 0.01f);
  EXPECT_NEAR(s[10].a1 - s[10].a0, 54.27f + 5.55f, 0.02f);
  EXPECT_NEAR(s[11].x1, 0.4391f, 1e-4f);
}

TEST_F(ComponentDefinitions, RingsEdgeOnShowTheirThicknessAndHiddenEdges) {
  struct Case {
    const char* kind;
    float thickness, reach, hidden;
  };
  for (const Case& c : {Case{"1", 0.042f, 0.533f, 0.455f}, Case{"2", 0.042f, 0.557f, 0.47f}}) {
    DELCOM.no_centre_lines = 0;
    ring(c.kind, "2<1.0<0<");
    std::vector<Shape> s = part();
    ASSERT_EQ(s.size(), 7u) << c.kind;
    expect_line(s[0], 0, -c.thickness / 2, 0, 1.55f * c.thickness);
    expect_line(s[1], -c.reach, 0, c.reach, 0);
    expect_line(s[2], -c.reach, c.thickness, c.reach, c.thickness);
    expect_line(s[5], -c.hidden, 0, -c.hidden, c.thickness);
    expect_line(s[6], c.hidden, 0, c.hidden, c.thickness);
    EXPECT_NE(font_of(5), font_of(1)) << c.kind;  // dashed
    DELCOM.no_centre_lines = 1;
    ring(c.kind, "2<1.0<0<");
    EXPECT_EQ(part().size(), 6u) << c.kind;
    ring(c.kind, "1<1.0<0<");
    EXPECT_EQ(part().size(), 10u) << c.kind;
  }
}

TEST_F(ComponentDefinitions, SizesWithoutAnExternalRingAreRefusedForExternalRingsOnly) {
  for (const char* size : {"1.9375", "2.1875", "2.5625", "2.8125"}) {
    expect_refusal({"#", "2", "2", std::string("1<") + size + "<0<<"}, "Available In The Size Indicated");
    ring("1", std::string("1<") + size + "<0<");
    EXPECT_EQ(part().size(), 12u) << size;
  }
  expect_refusal({"#", "2", "1", "3<1.0<0<<"}, "Incorrect View Number");
  expect_refusal({"#", "2", "1", "1<0<0<<"}, "Has Been Entered");
}

// ---- Springs ---------------------------------------------------------------------------

TEST_F(ComponentDefinitions, SpringsMustHoldTheirCoils) {
  // Form 241: view, outside diameter, wire, length, coils, angle.
  struct Case {
    const char* kind;
    const char* values;
    const char* refusal;  // nullptr: drawn
  };
  const Case cases[] = {
      {"1", "1<0.5<0.0625<0.5<8<0<", nullptr},
      {"1", "1<0.5<0.0625<0.49<8<0<", "Error In Spring Data"},
      {"2", "1<0.5<0.0625<1.0<4<0<", nullptr},
      {"2", "1<0.5<0.0625<0.99<4<0<", "Error In Spring Data"},
      {"1", "1<0.5<0.1<5<2<0<", "Error In Spring Data"},  // no active coil
      {"1", "1<0.2<0.1<5<4<0<", "Error In Spring Data"},  // no room inside
      {"2", "1<0.3<0.1<5<4<0<", "Error In Spring Data"},  // the hook wire does not fit
      {"1", "1<0.5<0.1<5<0<0<", "Has Been Entered"},
      {"1", "1<0.5<0<5<4<0<", "Has Been Entered"},
      {"1", "3<0.5<0.1<5<4<0<", "Incorrect View Number"},
  };
  for (const Case& c : cases) {
    if (c.refusal) {
      expect_refusal({"#", "3", c.kind, std::string(c.values) + "<"}, c.refusal);
    } else {
      spring(c.kind, c.values);
      EXPECT_GT(DELCOM.last_part_count, 0) << c.values;
    }
  }
}

TEST_F(ComponentDefinitions, TheFirstSpringFormAcceptedUnchangedIsRefused) {
  const std::int32_t before = console_count("Has Been Entered");
  type_lines({"#", "3", "1", "]", "<", "[", "[", "["});  // the form ended at once
  (void)library_through_passes();
  EXPECT_EQ(console_count("Has Been Entered"), before + 1);
  EXPECT_EQ(DELCOM.last_part_count, 0);
}

TEST_F(ComponentDefinitions, AnExtensionSpringEndOnShowsItsHookWire) {
  spring("2", "1<1<0.1<3<5<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 9u);
  expect_line(s[0], 0, -0.75f, 0, 0.75f);
  expect_line(s[1], -0.75f, 0, 0.75f, 0);
  expect_arc(s[2], 0, 0, 0.5f, 0, 360);
  const float gap = std::asin(0.125f) * 57.29578f;
  expect_arc(s[3], 0, 0, 0.4f, gap, 180 - gap);
  expect_arc(s[4], 0, 0, 0.4f, 180 + gap, 360 - gap);
  expect_arc(s[5], -0.45f, 0, 0.05f, 90, 270);
  expect_arc(s[6], 0.45f, 0, 0.05f, -90, 90);
  expect_line(s[7], -0.45f, 0.05f, 0.45f, 0.05f);
  expect_line(s[8], -0.45f, -0.05f, 0.45f, -0.05f);
}

TEST_F(ComponentDefinitions, ACompressionSpringFromTheSideHasEightActiveCoilsAndGroundEnds) {
  // Repeat at (2, 1) draws it once more.
  place_keys({"#", "3", "1"}, "2<1<0.1<2<10<0<", {"2", "2", "2<1<0<", "1", "[", "["});
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 60u);
  expect_line(s[0], 0, 0.25f, 0, -2.25f);
  expect_line(s[4], -0.45f, 0, 0.5f, 0);  // the top ground end
  // The first active coil one pitch (0.225) below the top coil.
  expect_arc(s[7], -0.45f, -0.1f - 0.225f + 0.1125f, 0.05f, 90, 270);
  expect_arc(s[8], 0.45f, -0.1f - 0.225f, 0.05f, -90, 90);
  expect_line(s[57], -0.45f, -2.0f, 0.5f, -2.0f);  // the bottom ground end
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, -2.0f);
  EXPECT_EQ(DELCOM.library_kind, 1);  // the kind is kept for the next Repeat
}

TEST_F(ComponentDefinitions, AnExtensionSpringWhoseCoilsTouchHasNoBackLines) {
  // D 1, d 0.1, 4 coils: the pitch is (L - 1.6) / 4; L 2.0 gives 0.1 (touching), 3.6 gives 0.5.
  DELCOM.no_centre_lines = 1;
  spring("2", "2<1<0.1<2.0<4<0<");
  EXPECT_EQ(lines_in(part()), 4 + 4 * 2);  // the hooks' 4 lines and each coil's front
  spring("2", "2<1<0.1<3.6<4<0<");
  const std::vector<Shape> s = part();
  EXPECT_EQ(lines_in(s), 4 + 4 * 2 + 3 * 2);
  // The top hook's line across the coil's top, the first coil below it.
  expect_line(s[2], 0, -0.8f, 0.45f, -0.8f);
  expect_arc(s[4], 0.45f, -0.85f, 0.05f, -90, 90);
}

// ---- Grease fittings ---------------------------------------------------------------------

TEST_F(ComponentDefinitions, AStraightSideViewIsHexagonHeadAndThread) {
  grease("1", "2", "2<0<");
  std::vector<Shape> s = part();
  ASSERT_GT(s.size(), 22u);
  const float a = 0.312f * 0.5773672f;
  expect_line(s[0], -0.75f * a, 0, 0.75f * a, 0);
  expect_line(s[5], 0, 0.5f, 0, -0.37f);  // the centre line after the four edges
  expect_line(s[12], 0.1741f, 0.0911f, 0.1146f, 0.1197f);
  expect_arc(s[21], 0, 0.329f, 0.03f, 45, 135);  // the check ball ends the head
  EXPECT_LT(s[22].y1, 1e-6f);  // then the shank, below the hexagon
  const std::size_t with = s.size();
  DELCOM.no_centre_lines = 1;
  grease("1", "2", "2<0<");
  s = part();
  EXPECT_EQ(s.size(), with - 1);
  expect_arc(s[20], 0, 0.329f, 0.03f, 45, 135);
}

TEST_F(ComponentDefinitions, TheStraightTopViewKeepsItsCentreLinesUpright) {
  grease("1", "1", "1<90<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 10u);
  expect_line(s[0], -0.75f * 0.437f, 0, 0.75f * 0.437f, 0);  // not turned
  expect_circle(s[8], 0.13f);
  // The hexagon's bottom flat (y = -0.437 x 0.866 / 2) turned by 90 degrees.
  EXPECT_NEAR(s[2].x1, 0.437f * 0.8660254f / 2, 1e-4f);
  DELCOM.no_centre_lines = 1;
  grease("1", "1", "1<0<");
  s = part();
  ASSERT_EQ(s.size(), 8u);
  EXPECT_NEAR(s[0].y1, -0.437f * 0.8660254f / 2, 1e-4f);
}

TEST_F(ComponentDefinitions, AnUnknownKindDrawsStraightAndAnUnknownViewTheTopView) {
  const LinkRun r = run_as_link(
      87,
      [] {
        CONREAL.real_params[0] = X0, CONREAL.real_params[1] = Y0, CONREAL.real_params[2] = 0;
        DELCOM.library_kind = 4, DELCOM.library_subkind = 1, DELCOM.view = 3, DELCOM.size = 0;
        draw_grease_fitting();
      },
      false);
  EXPECT_EQ(r.reached, 82);  // the part shown
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 10u);  // the straight top view
  expect_arc(s[9], 0, 0, 0.03f, 0, 360);
}

TEST_F(ComponentDefinitions, AngledTopViewsShowTheHexagonSolidOrDashedByThread) {
  struct Case {
    const char* kind;
    const char* thread;
    std::int32_t hex_lines;
    bool dashed;
  };
  const Case cases[] = {{"2", "1", 6, false}, {"2", "2", 6, true}, {"3", "1", 5, false}, {"3", "2", 6, true}};
  for (const Case& c : cases) {
    grease(c.kind, c.thread, "1<0<");
    const std::vector<Shape> s = part();
    ASSERT_GT(s.size(), 2u + c.hex_lines) << c.kind << c.thread;
    const std::int32_t body = 2 + c.hex_lines;  // the body arc after the centre lines and the hexagon
    EXPECT_NE(s[static_cast<std::size_t>(body)].type, TYPE_LINE);
    for (std::int32_t k = 2; k < body; ++k)
      EXPECT_EQ(font_of(k) != font_of(body), c.dashed) << c.kind << c.thread << " " << k;
    // No line of the head stays on the origin's horizontal but the centre line.
    for (std::size_t k = 1; k < s.size(); ++k)
      if (s[k].type == TYPE_LINE) {
        EXPECT_FALSE(std::fabs(s[k].y1) < 1e-5f && std::fabs(s[k].y2) < 1e-5f) << c.kind << c.thread << " " << k;
      }
  }
  // The 90 degree head seen from above: the head's bottom line turned
  // upright at x = 0.3535 w.
  grease("2", "1", "1<0<");
  const std::vector<Shape> s = part();
  const float a = 0.25f * 0.5773672f;
  expect_line(s[9], 0.3535f * 0.437f, 0.75f * a, 0.3535f * 0.437f, -0.75f * a);
}

TEST_F(ComponentDefinitions, NewGoesBackToTheFittingKindsAndTheThreadMenuGoesBackOrOut) {
  // New after a straight fitting: the kind menu again, where 2 is 90 degree.
  place_keys({"#", "1", "1", "1"}, "1<0<", {"3", "2", "1", "1<0<<", "n", "2", "2<1<0<", "1", "[", "["});
  EXPECT_EQ(DELCOM.library_kind, 2);
  EXPECT_EQ(part().size(), 2u + 6 + 1 + 21);  // centre lines, cut hexagon, body, head
  // '[' in the thread menu: the kind menu (3, 45 degree) again.
  place_keys({"#", "1", "1", "[", "3", "1"}, "1<0<");
  EXPECT_EQ(DELCOM.library_kind, 3);
  // ']' in the thread menu: the component menu (3, springs) again.
  place_keys({"#", "1", "1", "]", "3", "1"}, "1<1<0.1<2<10<0<");
  EXPECT_EQ(part().size(), 4u);  // a compression spring end-on
}

}  // namespace
