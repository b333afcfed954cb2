// The pipe fitting definition from the console: the size lookup and the
// table the size lists must agree with, the family and kind menus, the
// refusals of each kind, the questions per end, Metric, Repeat, and the
// plug drawn at a placement angle.
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/library_size_lists.h"
#include "library/core/pipe_sizes.h"
#include "tests/library/small_part_fixture.h"

namespace {

TEST(PipeSizes, TypedSizesFindTheirRows) {
  struct Case {
    float size;
    std::int32_t row;
  };
  const Case cases[] = {{0.0625f, 2}, {0.05f, 2}, {0.07f, 2}, {0.125f, 3}, {1.005f, 8}, {0.5f, 6}, {0.505f, 6},
                        {6.0f, 17},   {0.2f, 0},  {1.1f, 0},  {7.0f, 0},   {0.0f, 1},   {-0.5f, 0}};
  for (const Case& c : cases) EXPECT_EQ(pipe_size_row(c.size), c.row) << c.size;
}

// The dialogs' size lists leave out exactly the sizes whose length cell is
// missing: a coupling has no 3 1/2, 5 or 6.
TEST(PipeSizes, TheCouplingReducerAndElbowListsOfferTheSizesThatHaveTheirLength) {
  struct Case {
    std::int32_t fitting;
    float PipeSizeRow::*cell;
  };
  const Case cases[] = {{1, &PipeSizeRow::Lc}, {2, &PipeSizeRow::Lr}, {4, &PipeSizeRow::A}, {5, &PipeSizeRow::A45}};
  for (const Case& c : cases) {
    std::vector<std::int32_t> offered, having;
    for (const SizeListEntry& e : pipe_size_list(c.fitting)) offered.push_back(e.row);
    for (std::int32_t row = 2; row <= PIPE_ROWS; ++row)
      if (pipe_size_table(row).*c.cell > 0) having.push_back(row);
    EXPECT_EQ(offered, having) << c.fitting;
  }
  std::vector<std::int32_t> coupling;
  for (const SizeListEntry& e : pipe_size_list(1)) coupling.push_back(e.row);
  for (const std::int32_t missing : {14, 16, 17})
    EXPECT_EQ(std::count(coupling.begin(), coupling.end(), missing), 0) << missing;
}

class PipeFittingDefinition : public SmallPartFixture {
 protected:
  // Keys: item 11 (!), Low Pressure Pipe, the kind, its form (each field
  // ended with Enter, then Enter), the option menu
  // reply (when the kind has one), one answer per end to "Show Hidden
  // Threads?", no group, Key In Coordinates at the origin; then `after`.
  void place(const std::string& kind, const std::string& values, std::vector<std::string> answers,
             std::vector<std::string> after = {"1", "[", "[", "["}) {
    std::vector<std::string> keys = {"!", "1", kind, values + "<<"};
    keys.insert(keys.end(), answers.begin(), answers.end());
    keys.insert(keys.end(), {"n", "2", "2<1<0<"});
    keys.insert(keys.end(), after.begin(), after.end());
    type_lines(keys);
    (void)library_through_passes();
  }
  // A refusal: the message shown once more, nothing drawn; then out from
  // the kind's form (`to_form`) or from the kind menu.
  void expect_refused(const std::string& kind, const std::string& values, std::vector<std::string> answers,
                      const std::string& text, bool to_form) {
    const std::int32_t before = console_count(text);
    DELCOM.last_part_count = 0;
    std::vector<std::string> keys = {"!", "1", kind, values + "<<"};
    keys.insert(keys.end(), answers.begin(), answers.end());
    keys.insert(keys.end(), {"<", "[", "[", "["});
    if (to_form) keys.push_back("[");
    type_lines(keys);
    (void)library_through_passes();
    EXPECT_EQ(console_count(text), before + 1) << kind << " " << values;
    EXPECT_EQ(DELCOM.last_part_count, 0) << kind << " " << values;
  }
};

TEST_F(PipeFittingDefinition, TheFamilyMenuLeadsToLowPressurePipeAndBacksOutToTheMainMenu) {
  type_lines({"!", "1", "[", "[", "["});
  (void)library_through_passes();
  const std::vector<std::string> lines = console_lines();
  const auto family = std::find(lines.begin(), lines.end(), "Pipe/Hydraulic Fittings");
  ASSERT_NE(family, lines.end());
  EXPECT_NE(std::find(family, lines.end(), "Low Pressure Pipe"), lines.end());
  EXPECT_NE(std::find(family, lines.end(), "Select Application"), lines.end());
  EXPECT_EQ(CMDSTA.drafting_kind, 1);  // left through the main menu
}

struct Refusal {
  const char* kind;
  const char* values;
  std::vector<std::string> answers;
  const char* text;
  bool to_form = false;  // the kind's form comes again, not the kind menu
};

class PipeFittingRefusal : public PipeFittingDefinition, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PipeFittingRefusal, TheKindRefusesWhatItCannotDraw) {
  const Refusal& c = GetParam();
  expect_refused(c.kind, c.values, c.answers, c.text, c.to_form);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, PipeFittingRefusal,
    ::testing::Values(Refusal{"3", "2<0.5<0.5<0", {"y", "y"}, "Use Coupling", true},
                      Refusal{"3", "2<0.5<0.505<0", {"y", "y"}, "Use Coupling", true},  // both row 6
                      Refusal{"4", "2<1<1.005<0", {"y", "y"}, "Both Ends Are The Same Size", true},
                      Refusal{"1", "2<0.5<1.44<0", {"y", "y"}, "Than The Overall Length", true},  // 2 x Le of 1/2
                      Refusal{"2", "2<3.5<0", {"y", "y"}, "Available In The Size Indicated"},
                      Refusal{"7", "2<1<1<0.5<0", {"1", "y", "y", "y"}, "Reducing Tees Are Not", true},
                      Refusal{"5", "2<1<0.75<0", {"1", "y", "y"}, "Reducing Elbows Are Not", true},
                      Refusal{"6", "2<1<0.75<0", {"1", "y", "y"}, "Reducing Elbows Are Not", true},
                      // Sizes a list offers whose cells the drawing needs are missing.
                      Refusal{"7", "2<0.0625<0.0625<0.0625<0", {"1", "y", "y", "y"}, "Available In The Size Indicated"},
                      Refusal{"9", "2<0.0625<0", {"y"}, "Available In The Size Indicated"},
                      Refusal{"4", "2<0.125<0.0625<0", {"y", "y"}, "Available In The Size Indicated"},
                      Refusal{"4", "2<3<1<0", {"y", "y"}, "Available In The Size Indicated"},
                      Refusal{"8", "2<4<0", {"1", "y"}, "Available In The Size Indicated"},
                      Refusal{"8", "2<0.25<0", {"2", "y"}, "Available In The Size Indicated"},
                      Refusal{"8", "2<1.5<0", {"3", "y"}, "Available In The Size Indicated"},
                      Refusal{"2", "2<0.3<0", {"y", "y"}, "Available In The Size Indicated"},  // no such size
                      Refusal{"2", "3<0.5<0", {}, "Incorrect View Number"},
                      Refusal{"2", "2<0<0", {}, "Has Been Entered"}));

TEST_F(PipeFittingDefinition, EachEndIsAskedAboutItsHiddenThreadsAndNoHidesThem) {
  place("7", "2<0.5<0.5<0.5<0", {"1", "y", "n", "y"});
  EXPECT_EQ(console_count("Show Hidden Threads?"), 3);
  EXPECT_EQ(DELCOM.hidden_thread_flags[0], 0);
  EXPECT_EQ(DELCOM.hidden_thread_flags[1], 1);
  EXPECT_EQ(DELCOM.hidden_thread_flags[2], 0);
  EXPECT_GT(DELCOM.last_part_count, 0);
  place("9", "2<0.5<0", {"n"});
  EXPECT_EQ(console_count("Show Hidden Threads?"), 4);
  EXPECT_EQ(DELCOM.hidden_thread_flags[0], 1);
}

TEST_F(PipeFittingDefinition, MetricSizesAreRefusedAfterTheQuestions) {
  SYSMOD.library_metric = 1;
  expect_refused("2", "2<0.5<0", {"y", "y"}, "Metric Sizes Are Not Implemented", false);
}

TEST_F(PipeFittingDefinition, RepeatDrawsTheSameFittingAtTheNewOrigin) {
  // A 1/2 90 degree elbow, side view, end 2 to the right, end 1's threads
  // hidden; Repeat at (5, 1).
  place("5", "2<0.5<0.5<0", {"2", "n", "y"}, {"2", "2", "5<1<0<", "1", "[", "[", "["});
  const std::vector<Shape> s = part();
  ASSERT_FALSE(s.empty());
  // The bend arcs of the mirrored elbow about (x0 + 0.871, y0 + 0.231),
  // here x0 = 5 (3 right of the test origin).
  std::int32_t bends = 0;
  for (const Shape& e : s)
    if (e.type != TYPE_LINE && std::fabs(e.x1 - 3.871f) < EPS && std::fabs(e.y1 - 0.231f) < EPS) ++bends;
  EXPECT_EQ(bends, 2);
  EXPECT_EQ(DELCOM.hidden_thread_flags[0], 1);
  EXPECT_EQ(DELCOM.library_orientation, 2);
  EXPECT_EQ(console_count("Show Hidden Threads?"), 2);  // asked once, not again for the repeat
}

TEST_F(PipeFittingDefinition, APlugTurnsAboutItsOriginWhateverItsHead) {
  // The top of the threaded body, (-+0.42, 0.24) before the turn, after a
  // turn of 30 degrees; the same for each head.
  for (const std::string head : {"1", "2", "3"}) {
    place("8", "2<0.5<30", {head, "y"});
    const std::vector<Shape> s = part();
    std::int32_t found = 0;
    for (const Shape& e : s)
      if (e.type == TYPE_LINE && std::fabs(e.x1 + 0.483731f) < 1e-5f && std::fabs(e.y1 + 0.002154f) < 1e-5f &&
          std::fabs(e.x2 - 0.243731f) < 1e-5f && std::fabs(e.y2 - 0.417846f) < 1e-5f)
        ++found;
    EXPECT_EQ(found, 1) << "head " << head;
  }
  // Side view at 45 degrees: the centre line (0, 1.2e)-(0, -Le) turns too.
  place("8", "2<0.5<45", {"1", "y"});
  const std::vector<Shape> s = part();
  ASSERT_FALSE(s.empty());
  expect_line(s[0], -0.407294f, 0.407294f, 0.509117f, -0.509117f);
}

TEST_F(PipeFittingDefinition, AFortyFiveDegreeElbowIsDrawnInTopViewItsCentreLinesTurned) {
  place("6", "1<0.5<0.5<30", {"1", "y", "y"});
  const std::vector<Shape> s = part();
  ASSERT_GE(s.size(), 2u);
  // (0.7 B, 0)-(-1.2 a, 0) with B 1.197 and a = 0.707 x 0.88, turned by 30.
  expect_line(s[0], 0.725643f, 0.41895f, -0.646568f, -0.373296f);
  EXPECT_FALSE(console_shows("This Command Is Not Implemented"));
}

}  // namespace
