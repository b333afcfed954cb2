// The hole definition from the console: tapped sizes looked up, pipe tap
// and SAE port rows by their windows, side views in each thread form, the
// counterbore and countersink forms and sections, the next-part offsets
// and the values refused.
#include <gtest/gtest.h>

#include "engine/modals/block_sysmod.h"
#include "tests/library/small_part_fixture.h"

namespace {

class HoleDefinition : public SmallPartFixture {
 protected:
  void expect_refused(const std::string& kind, const std::string& values, const std::string& text) {
    expect_refused_part("8", kind, values, text);
  }
  // Whether the part holds the line (x1, y1)-(x2, y2).
  bool has_line(float x1, float y1, float x2, float y2) {
    for (const Shape& s : part())
      if (s.type == TYPE_LINE && std::fabs(s.x1 - x1) < EPS && std::fabs(s.y1 - y1) < EPS &&
          std::fabs(s.x2 - x2) < EPS && std::fabs(s.y2 - y2) < EPS)
        return true;
    return false;
  }
};

TEST_F(HoleDefinition, TappedSizesAreLookedUpInTheFastenerRows) {
  struct Case {
    const char* size;
    float minor, major;  // D/2 - P and D/2
  };
  const Case cases[] = {{"10", 0.095f - 0.022f, 0.095f}, {"0.25", 0.095f, 0.125f}, {"0.255", 0.095f, 0.125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    place("8", "2", std::string("1<") + c.size + "<1<0<");
    const std::vector<Shape> s = part();
    ASSERT_EQ(s.size(), 4u);
    expect_line(s[0], -1.5f * c.major, 0, 1.5f * c.major, 0);  // 0.75 D
    expect_circle(s[2], c.minor);
    expect_circle(s[3], c.major);
  }
  expect_refused("5", "1<0.28<1<0<", "A Standard Size");
}

TEST_F(HoleDefinition, PipeTapSizesFindTheirRowAndMetricIsRefused) {
  place("8", "3", "1<0.125<0<");
  const std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 4u);
  // 1/8 pipe: OD 0.405, pitch 0.04.
  expect_line(s[0], -0.30375f, 0, 0.30375f, 0);
  expect_circle(s[2], 0.1625f);
  expect_circle(s[3], 0.2025f);
  expect_refused("3", "1<0.2<0<", "Available In The Size Indicated");
  SYSMOD.library_metric = 1;
  expect_refused("3", "1<0.125<0<", "Metric Sizes Are Not Implemented");
}

TEST_F(HoleDefinition, WithoutThreadsTappedHolesAreTheirAxisAndDrilledHolesTheirWalls) {
  SYSMOD.library_thread_form = 0;
  place("8", "2", "2<0.25<1<0<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 1u);
  expect_line(s[0], 0, 0.125f, 0, -1.125f);
  place("8", "5", "2<0.25<1<0<");
  s = part();
  ASSERT_EQ(s.size(), 1u);
  expect_line(s[0], 0, 0.125f, 0, -1.185f);  // 2 P below the thread
  SYSMOD.library_thread_form = 1;
  place("8", "1", "2<0.25<1<0<");
  s = part();
  ASSERT_EQ(s.size(), 3u);
  expect_line(s[0], 0, 0.125f, 0, -1.125f);
  expect_line(s[1], -0.125f, 0, -0.125f, -1);
  expect_line(s[2], 0.125f, 0, 0.125f, -1);
  place("8", "4", "2<0.25<1<0<");
  s = part();
  ASSERT_EQ(s.size(), 6u);
  expect_line(s[0], 0, 0.125f, 0, -1.25f);
  expect_line(s[3], -0.125f, -1, 0.125f, -1);
  expect_line(s[4], -0.125f, -1, 0, -1 - 0.577f * 0.125f);
  expect_line(s[5], 0.125f, -1, 0, -1 - 0.577f * 0.125f);
}

TEST_F(HoleDefinition, ATapToDepthHoleEndsInItsDrillPointAndTheDetailFormLeavesOutTheThreadEnd) {
  // 1/4: D 0.25, P 0.03; yb = -1 - 0.06.
  const float yb = -1.06f, r = 0.095f;
  for (const std::int32_t form : {1, 3}) {
    SCOPED_TRACE(form);
    SYSMOD.library_thread_form = form;
    place("8", "5", "2<0.25<1<0<");
    EXPECT_TRUE(has_line(-r, yb, 0, yb - 0.577f * 0.125f));
    EXPECT_TRUE(has_line(r, yb, 0, yb - 0.577f * 0.125f));
    EXPECT_TRUE(has_line(-r, yb, r, yb));
    EXPECT_TRUE(has_line(-r, yb, -r, -1));
    EXPECT_EQ(has_line(-0.125f, -1, 0.125f, -1), form != 3);
  }
}

TEST_F(HoleDefinition, CounterboreAndCountersinkFormsStartAtTwiceTheSizeAndEightyTwoDegrees) {
  // A quarter-inch hole makes the size 0.25; the counterbore form then
  // starts at 0.5, the countersink at 0.5 and 82 degrees.
  place("8", "1", "1<0.25<1<0<");
  place("8", "8", "2<<<<<");
  std::vector<Shape> s = part();
  ASSERT_EQ(s.size(), 6u);
  const float h = 0.14380f;  // 0.125 x tan 49
  expect_line(s[0], 0, 0.125f, 0, -0.625f);
  expect_line(s[1], -0.125f, -h, -0.125f, -0.5f);
  expect_line(s[2], 0.125f, -h, 0.125f, -0.5f);
  expect_line(s[3], -0.125f, -h, 0.125f, -h);
  expect_line(s[4], -0.25f, 0, -0.125f, -h);
  expect_line(s[5], 0.25f, 0, 0.125f, -h);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, 0);
  // The countersink's own answers are not kept: 82 again.
  place("8", "8", "1<<0.6<<<");
  place("8", "8", "2<<<<<");
  EXPECT_TRUE(has_line(-0.125f, -h, 0.125f, -h));
  place("8", "7", "2<<<0.2<<");
  s = part();
  ASSERT_EQ(s.size(), 6u);
  expect_line(s[0], 0, 0.125f, 0, -0.525f);
  expect_line(s[1], -0.125f, -0.2f, -0.125f, -0.4f);
  expect_line(s[2], 0.125f, -0.2f, 0.125f, -0.4f);
  expect_line(s[3], -0.25f, -0.2f, 0.25f, -0.2f);
  expect_line(s[4], -0.25f, 0, -0.25f, -0.2f);
  expect_line(s[5], 0.25f, 0, 0.25f, -0.2f);
  EXPECT_FLOAT_EQ(DELCOM.default_offset_y, -0.2f);
}

TEST_F(HoleDefinition, CounterboresAndCountersinksThatWouldTurnInsideOutAreRefused) {
  expect_refused("7", "2<0.25<0.25<0.2<0<", "Has Been Entered");
  expect_refused("8", "2<0.25<0.2<82<0<", "Has Been Entered");
  expect_refused("8", "2<0.25<0.5<180<0<", "Has Been Entered");
  expect_refused("2", "3<0.25<1<0<", "Incorrect View Number");
}

TEST_F(HoleDefinition, EachKindStacksTheNextPartByItsOffset) {
  struct Case {
    const char* kind;
    const char* values;
    float offset;
  };
  const Case cases[] = {
      {"1", "2<0.25<1.5<0<", 1.5f},      {"2", "2<0.25<1.5<0<", 1.5f},  {"3", "2<0.125<0<", 0},
      {"4", "2<0.25<1.5<0<", 1.5f},      {"5", "2<0.25<1.5<0<", 1.5f},  {"6", "2<0.5<0<", 0},
      {"7", "2<0.25<0.5<0.3<0<", -0.3f}, {"8", "2<0.25<0.5<82<0<", 0},  {"1", "1<0.25<1.5<0<", 0},
      {"5", "1<0.25<1.5<0<", 0},         {"7", "1<0.25<0.5<0.3<0<", 0},
  };
  for (const Case& c : cases) {
    place("8", c.kind, c.values);
    EXPECT_GT(DELCOM.last_part_count, 0) << c.kind << " " << c.values;
    EXPECT_FLOAT_EQ(DELCOM.default_offset_x, 0) << c.kind << " " << c.values;
    EXPECT_FLOAT_EQ(DELCOM.default_offset_y, c.offset) << c.kind << " " << c.values;
  }
}

TEST_F(HoleDefinition, SaePortSizesFindTheirRowsAndThreadAllowance) {
  struct Case {
    const char* size;
    float g, c, minor, s, t;  // the top view's five radii
  };
  const Case cases[] = {
      {"0.125", 0.031f, 0.179f, 0.156f - 0.05f, 0.336f, 0.156f},
      {"0.1875", 0.0625f, 0.2105f, 0.1875f - 0.05f, 0.375f, 0.1875f},
      {"0.5", 0.1955f, 0.4055f, 0.375f - 0.05f, 0.594f, 0.375f},
      {"0.625", 0.242f, 0.471f, 0.4375f - 0.06f, 0.672f, 0.4375f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.size);
    place("8", "6", std::string("1<") + k.size + "<0<");
    const std::vector<Shape> s = part();
    ASSERT_EQ(s.size(), 7u);
    expect_line(s[0], -1.5f * k.s, 0, 1.5f * k.s, 0);
    expect_circle(s[2], k.g);
    expect_circle(s[3], k.c);
    expect_circle(s[4], k.minor);
    expect_circle(s[5], k.s);
    expect_circle(s[6], k.t);
  }
  expect_refused("6", "1<0.14<0<", "Available In The Size Indicated");
  SYSMOD.library_metric = 1;
  expect_refused("6", "1<0.5<0<", "Metric Sizes Are Not Implemented");
}

TEST_F(HoleDefinition, TheSaePortSectionShowsTheThreadEndOnlyInTheSimplifiedAndSchematicForms) {
  // 1/2 port: B 1.188, C 0.811, T 0.75 (t 0.375, p 0.05), Dp 0.688, Ch 0.1;
  // the port bottom y4 = -0.748, the thread end 2 p above it.
  for (const std::int32_t form : {0, 1, 2, 3}) {
    SCOPED_TRACE(form);
    SYSMOD.library_thread_form = form;
    place("8", "6", "2<0.5<0<");
    EXPECT_TRUE(has_line(0, 0.15f, 0, -0.391f - 0.688f - 0.15f));  // the axis
    EXPECT_TRUE(has_line(-0.594f, 0, -0.594f, -0.06f));  // the spot face
    EXPECT_TRUE(has_line(-0.4055f, -0.06f, -0.375f, -0.16f));  // the chamfer
    EXPECT_TRUE(has_line(-0.325f, -0.748f, -0.325f, -0.16f - 0.707f * 0.05f) ||
                has_line(-0.325f, -0.16f - 0.707f * 0.05f, -0.325f, -0.748f));  // the minor diameter
    EXPECT_EQ(has_line(-0.375f, -0.648f, 0.375f, -0.648f), form == 1 || form == 2);
  }
}

}  // namespace
