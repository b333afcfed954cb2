// Checks of a machined contour: its size against the selection's and the
// chain builder's limits, the joints of its pieces, and the nearest a path
// comes to it; and the pocket's constant step-over.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "nc/contour_checks.h"
#include "nc/pocket_rings.h"

namespace {

ContourPiece line_piece(float x0, float y0, float x1, float y1) {
  ContourPiece p;
  p.line = true;
  p.ends[0] = x0;
  p.ends[1] = y0;
  p.ends[2] = x1;
  p.ends[3] = y1;
  return p;
}

// An arc piece with its ends and its parameter range (radians).
ContourPiece arc_piece(float x0, float y0, float x1, float y1, float t0, float t1) {
  ContourPiece p;
  p.ends[0] = x0;
  p.ends[1] = y0;
  p.ends[2] = x1;
  p.ends[3] = y1;
  p.range[0] = t0;
  p.range[1] = t1;
  return p;
}

constexpr float TOLERANCE = 1e-6f;  // squared: ends within 0.001 meet

TEST(ContourChecks, AContourAtTheSelectionsOrTheChainsLimitIsRefusedNamingIt) {
  EXPECT_TRUE(contour_count_refusal(1).empty());
  EXPECT_TRUE(contour_count_refusal(199).empty());
  EXPECT_NE(contour_count_refusal(200).find("Chain Limit Of 199"), std::string_view::npos);
  EXPECT_NE(contour_count_refusal(249).find("Chain Limit Of 199"), std::string_view::npos);
  EXPECT_NE(contour_count_refusal(250).find("Selection Limit Of 250"), std::string_view::npos);
}

TEST(ContourChecks, JointsMeetAtEndsOrAtCrossingsAndAClosedContourClosesOnItsFirstPiece) {
  // Intervals as the chain builder leaves them: for lines the segment
  // parameters of their joints.
  struct Case {
    const char* name;
    std::vector<ContourPiece> pieces;
    std::vector<float> intervals;
    bool closed;
    std::string_view refusal;
  };
  const std::vector<ContourPiece> square = {line_piece(0, 0, 4, 0), line_piece(4, 0, 4, 3), line_piece(4, 3, 0, 3),
                                            line_piece(0, 3, 0, 0)};
  const std::vector<float> square_iv = {0, 1, 0, 1, 0, 1, 0, 1};
  const std::vector<ContourPiece> open_u = {line_piece(5, 2, 1, 2), line_piece(1, 2, 1, 8), line_piece(1, 8, 5, 8)};
  const std::vector<float> u_iv = {0, 1, 0, 1, 0, 1};
  const Case cases[] = {
      {"a square, closed", square, square_iv, true, {}},
      {"a square's ends 0.0009 apart", {line_piece(0, 0, 4, 0), line_piece(4, 0.0009f, 4, 3)}, {0, 1, 0, 1}, false, {}},
      // Lines that overshoot their corners join at the crossing inside them.
      {"crossing lines, closed",
       {line_piece(-0.5f, 0, 4.5f, 0), line_piece(4, -0.5f, 4, 3.5f), line_piece(4.5f, 3, -0.5f, 3),
        line_piece(0, 3.5f, 0, -0.5f)},
       {0.1f, 0.9f, 0.125f, 0.875f, 0.1f, 0.9f, 0.125f, 0.875f},
       true,
       {}},
      // Lines that stop just short join just past their ends.
      {"a gap of 0.02 on a side of 4",
       {line_piece(0, 0, 3.98f, 0), line_piece(4, 0, 4, 3)},
       {0, 1.005f, 0, 1},
       false,
       {}},
      {"three sides, open", open_u, u_iv, false, {}},
      {"three sides where the path closes them", open_u, u_iv, true, "Contour Not Closed:/Not Machined"},
      {"one line where the path closes it", {line_piece(0, 0, 4, 0)}, {0, 1}, true, "Contour Not Closed:/Not Machined"},
      {"a circle, closed", {arc_piece(2, 0, 2, 0, 0, 6.2831855f)}, {0, 6.2831855f}, true, {}},
      // Two sides that do not touch: the chain would jump between them.
      {"parallel sides",
       {line_piece(0, 0, 4, 0), line_piece(4, 3, 0, 3)},
       {0, 1, 0, 1},
       false,
       "Contour Pieces Do Not Meet:/Not Machined"},
      // A quarter of a 1,000-gon closed by its end chords' crossing, far off.
      {"a truncated loop",
       {line_piece(10, 0, 9.998f, 0.0628f), line_piece(0.0628f, 9.998f, 0, 10)},
       {0, 1, 0, 1},
       false,
       "Contour Pieces Do Not Meet:/Not Machined"},
      // An arc whose joint lies beyond its range by more than the builder's
      // slack.
      {"an arc run past its end",
       {line_piece(0, 0, 1, 0), arc_piece(1.5f, 0, 2, 0.5f, 3.1415927f, 4.712389f)},
       {0, 1, 3.0f, 4.712389f},
       false,
       "Contour Pieces Do Not Meet:/Not Machined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(contour_joint_refusal(c.pieces, c.intervals, c.closed, TOLERANCE), c.refusal);
  }
}

TEST(ContourChecks, TheNearestApproachOfTwoPolylines) {
  const std::vector<float> square = {0, 0, 4, 0, 4, 3, 0, 3, 0, 0};
  // The square offset outside by 0.25, sharp corners: 0.25 off everywhere.
  const std::vector<float> outside = {-0.25f, -0.25f, 4.25f, -0.25f, 4.25f, 3.25f, -0.25f, 3.25f, -0.25f, -0.25f};
  EXPECT_NEAR(nearest_approach(outside, square), 0.25, 1e-6);
  // A move across the square crosses it.
  EXPECT_NEAR(nearest_approach(std::vector<float>{-1, 1, 5, 1}, square), 0.0, 1e-9);
  // A point inside, 0.5 from the bottom side.
  EXPECT_NEAR(nearest_approach(std::vector<float>{2, 0.5f}, square), 0.5, 1e-6);
  EXPECT_TRUE(std::isinf(nearest_approach(std::vector<float>{}, square)));
}

TEST(ContourChecks, APocketStepOverLiesAboveZeroAndBelowTheToolDiameter) {
  EXPECT_TRUE(step_over_refusal(0.4f, 0.25f).empty());
  EXPECT_TRUE(step_over_refusal(0.499f, 0.25f).empty());
  EXPECT_NE(step_over_refusal(0.5f, 0.25f).find("Tool Diameter"), std::string_view::npos);
  EXPECT_NE(step_over_refusal(0.8f, 0.25f).find("Tool Diameter"), std::string_view::npos);
  EXPECT_NE(step_over_refusal(0.0f, 0.25f).find("Greater Than Zero"), std::string_view::npos);
  EXPECT_NE(step_over_refusal(-0.1f, 0.25f).find("Greater Than Zero"), std::string_view::npos);
}

}  // namespace
