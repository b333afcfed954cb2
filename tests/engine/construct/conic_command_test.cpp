// The conic command (links 67 and 68) through the prompt layer and the real
// store link: ellipses, hyperbolas and parabolas by keyed or indicated
// centres, general conics by their coefficients, the range rules, and
// Modify Angles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/construct/conic_engine.h"
#include "engine/construct/conic_rules.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/block_enthdr.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/arc_prompt_fixture.h"

namespace {

constexpr std::int32_t CONIC_LINK = 67;
constexpr std::int32_t CONIC_STORE_LINK = 68;
constexpr std::int32_t MODIFY_ANGLES = 5;

class ConicCommandTest : public ArcPromptFixture {
 public:
  using ArcPromptFixture::ints_of;
  using ArcPromptFixture::reals_of;

  void SetUp() override {
    ArcPromptFixture::SetUp();
    CMDSTA.next_link = CONIC_STORE_LINK;
    CMDSTA.units_scale = 1;
    CMDSTA.repeat_mode = 0;
  }

  // Starts the conic command for menu kind `kind` at step 1, then goes on
  // with each further input where the command stopped.
  void run_conic(std::int32_t kind, const std::vector<LineInput>& inputs) {
    CONWRK.conic_kind = kind;
    bool first = true;
    for (const LineInput& input : inputs) {
      std::vector<std::pair<std::int32_t, std::int32_t>> picks;
      for (const auto& p : input.picks) picks.push_back(at(p.first, p.second));
      if (first) {
        // A new run starts the command at step 1, the cursor where the
        // input puts it until its first pick.
        CONWRK.conic_kind = kind;
        const auto [x, y] = at(input.cursor.first, input.cursor.second);
        put_cursor(x, y);
        run(CONIC_LINK, 2, input.keys, picks);
        first = false;
        continue;
      }
      if (ended()) break;
      resume(CONIC_LINK, input.keys, at(input.cursor.first, input.cursor.second), picks);
    }
  }

  std::vector<std::int32_t> conics() { return entities_of(TYPE_CONIC); }

  // A fresh drawing, then the general conic of the keyed coefficients; the
  // one conic made, or 0.
  std::int32_t general_conic(const std::string& coefficients) {
    TearDown();
    SetUp();
    run_conic(CONIC_GENERAL, {{coefficients}});
    const std::vector<std::int32_t> made = conics();
    EXPECT_EQ(made.size(), 1u) << console();
    return made.size() == 1 ? made[0] : 0;
  }
};

TEST_F(ConicCommandTest, GeneralConicsBecomeTheirShapes) {
  struct Case {
    const char* name;
    std::string coefficients;
    std::int32_t kind;
    float a, b, t0, t1;
  };
  const std::vector<Case> cases = {
      {"x^2 + y^2 - 1: the unit circle", "1<0<1<0<0<-1<]", CONIC_ELLIPSE, 1, 1, 0, 6.2831855f},
      {"x^2 - y^2 - 1: a hyperbola over 315 to 405 degrees", "1<0<-1<0<0<-1<]", CONIC_HYPERBOLA, 1, 1, 5.497787f,
       7.0685835f},
      {"y^2 - 4x: a parabola of focal length 1", "0<0<1<-4<0<0<]", CONIC_PARABOLA, 4, 0, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t made = general_conic(c.coefficients);
    if (made == 0) continue;
    eu02(made);
    EXPECT_EQ(ENTHDR.subtype, c.kind);
    const std::vector<std::int32_t> ints = ints_of(made);
    ASSERT_EQ(ints.size(), 2u);
    EXPECT_EQ(ints[0], c.kind);
    EXPECT_GE(ints[1], 2);
    EXPECT_LE(ints[1], 250);
    const std::vector<float> r = reals_of(made);
    ASSERT_EQ(r.size(), 13u);
    EXPECT_NEAR(r[0], c.t0, 1e-5f);
    EXPECT_NEAR(r[1], c.t1, 1e-5f);
    EXPECT_NEAR(std::fabs(r[CONIC_A]), c.a, 1e-5f);
    EXPECT_NEAR(r[CONIC_B], c.b, 1e-5f);
    // The command asks for the next general conic after storing one.
    EXPECT_EQ(CONWRK.conic_kind, CONIC_GENERAL);
  }
}

TEST_F(ConicCommandTest, AConicByFivePointsPassesThroughAllFive) {
  // Coefficients worked by hand from five points of each curve.
  struct Case {
    const char* name;
    std::string coefficients;
    std::vector<std::pair<double, double>> points;
    bool hyperbola;
  };
  const double r2 = std::sqrt(2.0);
  const std::vector<Case> cases = {
      // (x - 1)^2 / 4 + (y - 2)^2 = 1: x^2 + 4y^2 - 2x - 16y + 13 = 0.
      {"an ellipse about (1, 2)", "1<0<4<-2<-16<13<]", {{3, 2}, {-1, 2}, {1, 3}, {1, 1}, {1 + r2, 2 + r2 / 2}}, false},
      // xy = 1: the rectangular hyperbola turned 45 degrees.
      {"the hyperbola xy = 1", "0<1<0<0<0<-1<]", {{1, 1}, {2, 0.5}, {4, 0.25}, {0.5, 2}, {0.25, 4}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t made = general_conic(c.coefficients);
    if (made == 0) continue;
    const std::vector<float> r = reals_of(made);
    ASSERT_EQ(r.size(), 13u);
    for (const auto& [x, y] : c.points) {
      const double dx = x - r[CONIC_CENTRE], dy = y - r[CONIC_CENTRE + 1];
      const double s = r[CONIC_SIN], co = r[CONIC_COS];
      const double u = dx * co + dy * s, v = -dx * s + dy * co;
      const double a = r[CONIC_A], b = r[CONIC_B];
      const double f = u * u / (a * a) + (c.hyperbola ? -1.0 : 1.0) * v * v / (b * b) - 1.0;
      EXPECT_NEAR(f, 0.0, 1e-5) << x << ", " << y;
    }
  }
}

TEST_F(ConicCommandTest, AnEllipseByKeyedCentreAndAxesIsStoredTurnedByItsRotation) {
  // Centre (3, 4), 0 to 90 degrees, axes 4 and 2, rotation 30 degrees.
  run_conic(CONIC_ELLIPSE, {{"23<4<]0<90<]4<2<]30<]"}});
  const std::vector<std::int32_t> made = conics();
  ASSERT_EQ(made.size(), 1u) << console();
  const std::vector<float> r = reals_of(made[0]);
  ASSERT_EQ(r.size(), 13u);
  EXPECT_NEAR(r[0], 0, 1e-6f);
  EXPECT_NEAR(r[1], 1.5707964f, 1e-6f);
  EXPECT_NEAR(std::atan2(r[CONIC_SIN], r[CONIC_COS]), 0.5235988, 1e-6);  // 30 degrees in radians
  EXPECT_FLOAT_EQ(r[CONIC_CENTRE], 3);
  EXPECT_FLOAT_EQ(r[CONIC_CENTRE + 1], 4);
  EXPECT_FLOAT_EQ(r[CONIC_A], 4);
  EXPECT_FLOAT_EQ(r[CONIC_B], 2);
  // Start (4, 0) and end (0, 2) turned 30 degrees about the centre.
  EXPECT_NEAR(r[CONIC_START], 3 + 4 * 0.8660254f, 1e-4f);
  EXPECT_NEAR(r[CONIC_START + 1], 4 + 4 * 0.5f, 1e-4f);
  EXPECT_NEAR(r[CONIC_END], 3 - 2 * 0.5f, 1e-4f);
  EXPECT_NEAR(r[CONIC_END + 1], 4 + 2 * 0.8660254f, 1e-4f);
  // (pi / 2)(16 - 4) / 16 x 8.3333 x sqrt(4 / 4) + 2 = 11.8.
  EXPECT_EQ(ints_of(made[0])[1], 11);
}

TEST_F(ConicCommandTest, TheSegmentCountStaysWithin2And250) {
  struct Case {
    const char* name;
    std::string keys;  // after the keyed centre
    std::int32_t segments;
  };
  const std::vector<Case> cases = {
      {"a very large ellipse", "0<360<]10000<5000<]0<]", 250},
      {"one degree of a unit circle", "0<1<]1<1<]0<]", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run_conic(CONIC_ELLIPSE, {{"20<0<]" + c.keys}});
    const std::vector<std::int32_t> made = conics();
    ASSERT_EQ(made.size(), 1u) << console();
    EXPECT_EQ(ints_of(made[0])[1], c.segments);
  }
}

TEST(ConicRangeRules, HyperbolaRangesKeepAwayFrom90And270Degrees) {
  struct Case {
    float start, end;
    bool ok;
  } cases[] = {
      {315, 405, true}, {300, 420, true}, {0, 89, true},    {10, 100, false},  {280, 460, false},
      {50, 40, false},  {-10, 50, false}, {280, 449, true}, {272, 272, false},
  };
  for (const Case& c : cases) EXPECT_EQ(hyperbola_range_ok(c.start, c.end), c.ok) << c.start << " " << c.end;
}

TEST(ConicRangeRules, ModifiedRangesAreCutToOneTurn) {
  struct Case {
    std::int32_t kind;
    float start, end;
    bool ok;
    float kept_end;
  } cases[] = {
      {CONIC_ELLIPSE, 10, 500, true, 370},    {CONIC_ELLIPSE, 0, 90, true, 90}, {CONIC_ELLIPSE, 90, 45, false, 45},
      {CONIC_ELLIPSE, -5, 45, false, 45},     {CONIC_ELLIPSE, 0, 0, false, 0},  {CONIC_HYPERBOLA, 300, 420, true, 420},
      {CONIC_HYPERBOLA, 10, 100, false, 100},
  };
  for (const Case& c : cases) {
    float end = c.end;
    EXPECT_EQ(modified_range_ok(c.kind, c.start, end), c.ok) << c.start << " " << c.end;
    if (c.ok) {
      EXPECT_FLOAT_EQ(end, c.kept_end);
    }
  }
}

TEST_F(ConicCommandTest, AHyperbolaRangeBreakingTheRuleIsAskedAgain) {
  // 10 to 100 degrees is refused, 300 to 420 taken; axes 2 and 1; the
  // branch indicated on the positive side; no rotation.
  run_conic(CONIC_HYPERBOLA, {{"20<0<]10<100<]300<420<]2<1<]C0<]", {5, 0}}});
  const std::vector<std::int32_t> made = conics();
  ASSERT_EQ(made.size(), 1u) << console();
  const std::vector<float> r = reals_of(made[0]);
  EXPECT_NEAR(r[0], 300 * 0.017453292f, 1e-5f);
  EXPECT_NEAR(r[1], 420 * 0.017453292f, 1e-5f);
  EXPECT_FLOAT_EQ(r[CONIC_A], 2);
  EXPECT_FLOAT_EQ(r[CONIC_B], 1);
}

TEST_F(ConicCommandTest, CoefficientsOfNoConicStoreNothingAndAreAskedAgain) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const std::vector<Case> cases = {
      {"all zero", "0<0<0<0<0<0<]"},
      {"an imaginary ellipse x^2 + y^2 + 1", "1<0<1<0<0<1<]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run_conic(CONIC_GENERAL, {{c.keys}});
    EXPECT_TRUE(conics().empty());
    const std::string shown = console();
    std::size_t asked = 0;
    for (std::size_t at = shown.find("First Coef"); at != std::string::npos; at = shown.find("First Coef", at + 1))
      ++asked;
    EXPECT_EQ(asked, 2u) << shown;
  }
}

TEST_F(ConicCommandTest, BackAndDoneLeadToThePreviousQuestionOrEndTheCommand) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::string keys;
    std::string asked_twice;  // the question asked again, or empty when the command ends
  };
  const std::vector<Case> cases = {
      {"back at the location method ends", CONIC_ELLIPSE, "[", ""},
      {"done at the ellipse range asks the location again", CONIC_ELLIPSE, "20<0<]]", "Center Location Method"},
      {"done at the axes asks the range again", CONIC_ELLIPSE, "20<0<]0<360<]]", "Strt Angle"},
      {"done at the parabola's focal length asks the range again", CONIC_PARABOLA, "20<0<]-1<1<]]", "Minimum Y"},
      {"done at the general conic's form ends", CONIC_GENERAL, "]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    run_conic(c.kind, {{c.keys}});
    EXPECT_TRUE(conics().empty());
    if (c.asked_twice.empty()) {
      EXPECT_TRUE(ended());
      continue;
    }
    const std::string shown = console();
    std::size_t asked = 0;
    for (std::size_t at = shown.find(c.asked_twice); at != std::string::npos; at = shown.find(c.asked_twice, at + 1))
      ++asked;
    EXPECT_EQ(asked, 2u) << shown;
  }
}

TEST_F(ConicCommandTest, ModifyAnglesChangesOnlyTheRangeAndItsEnds) {
  // The whole ellipse a = 4, b = 2 about the origin, as the store keeps it.
  const std::int32_t ellipse =
      make_curve({TYPE_CONIC, CONIC_ELLIPSE, 0, {CONIC_ELLIPSE, 41}, {0, 6.2831855f, 0, 4, 0, 4, 0, 0, 0, 4, 2, 0, 1}});
  const std::vector<std::int32_t> made = {ellipse};
  const std::vector<float> before = reals_of(made[0]);
  // The ellipse picked at its point (4, 0); the new range 90 to 180 degrees.
  run_conic(MODIFY_ANGLES, {{"C90<180<]", {0, 0}, {{4, 0}}}});
  ASSERT_EQ(conics().size(), 1u) << console();
  const std::vector<float> after = reals_of(made[0]);
  ASSERT_EQ(after.size(), 13u);
  EXPECT_NEAR(after[0], 1.5707964f, 1e-5f) << console();
  EXPECT_NEAR(after[1], 3.1415927f, 1e-5f);
  // The ends at 90 and 180 degrees: (0, 2) and (-4, 0).
  EXPECT_NEAR(after[CONIC_START], 0, 1e-3f);
  EXPECT_NEAR(after[CONIC_START + 1], 2, 1e-3f);
  EXPECT_NEAR(after[CONIC_END], -4, 1e-3f);
  EXPECT_NEAR(after[CONIC_END + 1], 0, 1e-3f);
  for (std::int32_t k = CONIC_DEPTH; k < 13; ++k) {
    if (k >= CONIC_START && k <= CONIC_END + 1) continue;
    EXPECT_EQ(after[k], before[k]) << "word " << k;
  }
  // Half the sweep: trunc((pi / 2) x 0.75 x 8.3333 x 1 + 2) = 11.
  EXPECT_EQ(ints_of(made[0])[1], 11);
}

TEST_F(ConicCommandTest, ModifyAnglesRefusesParabolas) {
  // y^2 = 4x over y from -1 to 1.
  make_curve({TYPE_CONIC, CONIC_PARABOLA, 0, {CONIC_PARABOLA, 20}, {-1, 1, 0, 0.25f, -1, 0.25f, 1, 0, 0, 4, 0, 0, 1}});
  const std::vector<float> before = reals_of(conics()[0]);
  run_conic(MODIFY_ANGLES, {{"C90<180<]", {0, 0}, {{0.25f, 1}}}});
  EXPECT_EQ(reals_of(conics()[0]), before);
  EXPECT_EQ(console().find("Strt Angle"), std::string::npos) << console();
}

}  // namespace
