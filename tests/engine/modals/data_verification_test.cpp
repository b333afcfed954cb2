// The rules of the data verification commands: bearings, the angles of two
// lines, point-to-line distances, rectangles, figures of closed strings,
// leader angles, type-count classes, the used-levels text, the pages of
// each surface kind and their paging; the type count and the
// characteristics list over a small store; the group verification's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/data_verification.h"
#include "engine/modals/modal_commands.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(DataVerification, BearingsAndShownAnglesOfLineDirections) {
  struct Case {
    float a;
    const char* bearing;
    float shown;
  };
  const Case cases[] = {
      {45.0f, "N45:00:00E", 45.0f},  // (0, 0) to (1, 1)
      {225.0f, "S45:00:00W", 45.0f},  // the same line drawn back
      {90.0f, "N00:00:00W", 90.0f},  // vertical: the second quadrant starts at 90
      {29.99999f, "N60:00:00E", 29.99999f},  // the half second carries it to 60
      {0.0f, "N90:00:00E", 0.0f},  // horizontal, left to right
      {180.0f, "S90:00:00W", 0.0f},  // right to left
      {135.0f, "N45:00:00W", 135.0f},       {315.0f, "S45:00:00E", 135.0f},
      {45.5f, "N44:30:00E", 45.5f},  // bearing 44.5 degrees: 30 minutes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bearing_text(c.a), c.bearing) << c.a;
    EXPECT_EQ(bearing_text(c.a).size(), 10u) << c.a;
    EXPECT_FLOAT_EQ(shown_line_angle(c.a), c.shown) << c.a;
  }
}

TEST(DataVerification, CrossingLinesGiveAnAngleAndItsSupplement) {
  const CrossingAngles a = crossing_angles(30.0f, 150.0f);
  EXPECT_FLOAT_EQ(a.first, 120.0f);
  EXPECT_FLOAT_EQ(a.second, 60.0f);
  // Directions past 180 are taken as the same line the other way round.
  const CrossingAngles b = crossing_angles(210.0f, 90.0f);
  EXPECT_FLOAT_EQ(b.first, 60.0f);
  EXPECT_FLOAT_EQ(b.second, 120.0f);
}

TEST(DataVerification, PointToLineDistanceIsMeasuredInSpace) {
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  struct Case {
    float q[3];
    double want;
  };
  const Case cases[] = {
      {{0, 0, 5}, 5.0},  // above the line: 3-D distance, no 2-D part
      {{3, 0, 0}, 0.0},  // on the line beyond its end
      {{1, 1, 1}, std::sqrt(2.0)},
      {{0.5f, -2, 0}, 2.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(point_line_distance(c.q, a, b), c.want, 1e-6);
  // A line of no length measures from its point.
  const float q[3] = {3, 4, 0};
  EXPECT_NEAR(point_line_distance(q, a, a), 5.0, 1e-6);
}

TEST(DataVerification, RectangleAndFiguresOfClosedStrings) {
  const RectangleMeasure r = rectangle_measure(0, 0, 4, 2);
  EXPECT_FLOAT_EQ(r.perimeter, 12.0f);
  EXPECT_FLOAT_EQ(r.area, 8.0f);
  const RectangleMeasure back = rectangle_measure(4, 2, 0, 0);
  EXPECT_FLOAT_EQ(back.perimeter, 12.0f);
  EXPECT_FLOAT_EQ(back.area, 8.0f);
  EXPECT_EQ(figure_of(4), Figure::TRIANGLE);
  EXPECT_EQ(figure_of(5), Figure::RECTANGLE);
  EXPECT_EQ(figure_of(7), Figure::HEXAGON);
  for (const std::int32_t n : {0, 3, 6, 8, -5}) EXPECT_EQ(figure_of(n), Figure::NONE) << n;
}

TEST(DataVerification, LeaderAngleRunsFromTheTipToTheText) {
  EXPECT_NEAR(leader_angle(0, 0, 1, 1), 45.0f, 1e-4);
  EXPECT_NEAR(leader_angle(2, 1, 0, 1), 180.0f, 1e-4);
  EXPECT_NEAR(leader_angle(0, 0, 0, -3), 270.0f, 1e-4);
}

TEST(DataVerification, TypeCountClasses) {
  struct Case {
    std::int32_t type;
    std::int32_t cls;
  };
  const Case cases[] = {
      {1, 1},
      {2, 2},
      {3, 3},
      {4, 4},
      {5, 5},
      {8, 6},
      {9, 7},
      {10, 8},
      {11, 9},
      {12, 10},
      {13, 11},
      {6, 12},
      {15, 12},
      {18, 13},
      {27, 13},
      {29, 13},
      {32, 14},
      {33, 14},
      {35, 14},
      {36, 14},
      {40, 14},
      {42, 14},
      {37, 15},
      {34, 16},
      {41, 17},
      {39, 18},
      {43, 19},
      // not counted: bookkeeping, centre marks, machining
      {7, 0},
      {14, 0},
      {16, 0},
      {17, 0},
      {28, 0},
      {30, 0},
      {31, 0},
      {38, 0},
      {44, 0},
      {49, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(type_count_class(c.type), c.cls) << c.type;
}

TEST(DataVerification, UsedLevelsTextJoinsRunsAndBreaksLongLines) {
  const auto text_of = [](std::vector<std::int32_t> levels) {
    std::vector<std::int32_t> flags(1024, 0);
    for (const std::int32_t l : levels) flags[static_cast<std::size_t>(l)] = 1;
    return used_levels_text(flags);
  };
  EXPECT_EQ(text_of({0, 1, 2, 5, 1023}), "    0-2, 5, 1023*");
  EXPECT_EQ(text_of({0, 2}), "    0, 2*");
  EXPECT_EQ(text_of({1022, 1023}), "    1022-1023*");
  EXPECT_EQ(text_of({}), "");
  // The line holds 27 characters before a new entry starts a new option.
  EXPECT_EQ(text_of({0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}), "    0, 2, 4, 6, 8, 10, 12, 14, * 16, 18, 20*");
}

// ---- Surfaces ----

constexpr float PI = 3.14159265f;
constexpr float RAD_TO_DEG = 180.0f / PI;

struct SurfaceCase {
  const char* what;
  std::int32_t type, subtype;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::string title;
  std::vector<SurfacePage> pages;
};

TEST(DataVerification, EachSurfaceKindShowsItsWordsOnItsForms) {
  // Words as the surface engines and the store lay them out: the
  // definition words, then the tail (U-paths, V-paths, points per U-path,
  // per V-path, record count, record ids); reals 0-3 Umin, Vmin, Umax, Vmax.
  // Expected values typed from the words, angles in degrees.
  const float s3 = 0.57735027f;  // 1 / sqrt 3
  const SurfaceCase cases[] = {
      {"a sphere of radius 2 at (1, 2, 3), whole: the turn first, then the half circle",
       TYPE_SPHERE,
       1,
       {90, 11, 6, 11, 21, 2, 91, 92},
       {0, 0, PI, 2 * PI, 1, 0, 0, 1, 2, 3, 2},
       "Sphere",
       {{263, {11, 6, 11, 21}, {0, 0, 180, 360, 1, 0}}, {264, {}, {0, 1, 2, 3, 2}}}},
      {"a sphere from 30 to 150 degrees along the half circle, turned from 90 to 270",
       TYPE_SPHERE,
       1,
       {90, 11, 6, 11, 21, 2, 91, 92},
       {PI / 6, PI / 2, 5 * PI / 6, 3 * PI / 2, 1, 0, 0, 0, 0, 0, 1},
       "Sphere",
       {{263, {11, 6, 11, 21}, {90, 30, 150, 270, 1, 0}}, {264, {}, {0, 0, 0, 0, 1}}}},
      {"a plane of the plane engine: its paths and the unit square",
       TYPE_PLANE,
       6,
       {40, 41, 11, 6, 11, 21, 2, 42, 43},
       {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, -3},
       "Plane",
       {{252, {11, 6, 11, 21}, {0, 1, 0, 1}}}},
      {"a plane of three corners (subtype 9) with its unit normal",
       TYPE_PLANE,
       9,
       {},
       {s3, s3, s3, 1, 0, 0, 0, 1, 0, 0, 0, 1},
       "Plane",
       {{273, {}, {1, 0, 0, 0, 1, 0, 0, 0, 1, s3}}, {274, {}, {s3, s3}}}},
      {"a curve of range 0 to 1 revolved from 30 to 120 degrees about (0, 0, 1) through (2, 3, 4)",
       TYPE_REVOLUTION_SURFACE,
       0,
       {50, 11, 6, 9, 21, 2, 51, 52},
       {0, PI / 6, 1, 2 * PI / 3, 0, 0, 1, 2, 3, 4},
       "Surface of Revolution",
       {{257, {11, 6, 9, 21}, {30, 120, 0, 1, 2, 3}}, {258, {}, {4, 0, 0, 1}}}},
      {"a curve of range 0 to 1 swept from -1 to 5 along (0, 0.6, 0.8)",
       TYPE_TABULATED_CYLINDER,
       0,
       {50, 11, 6, 11, 21, 2, 51, 52},
       {0, -1, 1, 5, 0, 0.6f, 0.8f},
       "Tabulated Cylinder",
       {{261, {11, 6, 11, 21}, {-1, 5, 0, 1, 0, 0.6f}}, {262, {}, {0.8f}}}},
      {"a ruled surface: one page of its paths and range",
       TYPE_RULED_SURFACE,
       0,
       {60, 61, 11, 6, 7, 21, 2, 62, 63},
       {0, 0, 1, 1, 0, 1, 1, 0},
       "Ruled/Developable Surface",
       {{252, {11, 6, 7, 21}, {0, 1, 0, 1}}}},
      {"a free-form surface of 3 fixed and 4 variable curves: its tail after the ten curve words",
       TYPE_FREE_FORM_SURFACE,
       0,
       {70, 3, 4, 71, 72, 73, 74, 75, 76, 77, 7, 5, 9, 13, 1, 78},
       {0, 0, 2, 3},
       "Free Form Surface",
       {{252, {7, 5, 9, 13}, {0, 2, 0, 3}}}},
      {"a cylinder of radius 1 on the axis from (8, 0, 0) along y, whole",
       TYPE_CYLINDER,
       5,
       {80, 11, 6, 11, 21, 2, 81, 82},
       {0, 0, 1, 2 * PI, 0, 1, 0, 8, 0, 0, 1},
       "Cylinder",
       {{257, {11, 6, 11, 21}, {0, 360, 0, 1, 8, 0}}, {259, {}, {0, 0, 1, 0, 1}}}},
      {"a torus of radii 1 and 3 at (0, 0, 5), its tube from 45 to 180 degrees",
       TYPE_TORUS,
       1,
       {85, 11, 6, 11, 21, 2, 86, 87},
       {PI / 4, 0, PI, 2 * PI, 1, 0, 0, 0, 0, 5, 1, 3},
       "Torus",
       {{265, {11, 6, 11, 21}, {0, 360, 45, 180, 1, 0}}, {266, {}, {0, 0, 0, 5, 1, 3}}}},
      {"a cone of half angle 45 degrees, base radius 1 and axis 2 up z from the origin: 3 wide at the end",
       TYPE_CONE,
       5,
       {95, 11, 6, 11, 21, 2, 96, 97},
       {0, 0, 1, 2 * PI, 0, 0, 1, 0, 0, 0, PI / 4, 1, 2},
       "Cone",
       {{257, {11, 6, 11, 21}, {0, 360, 0, 1, 0, 0}}, {260, {}, {0, 0, 0, 1, 3, 45, 1}}}},
      {"a fillet surface has no verification",
       TYPE_FILLET_SURFACE,
       1,
       {1, 2, 3, 11, 6, 11, 21, 1, 4},
       {1, 0, 5, 1, 0.5f, 0.5f},
       "",
       {}},
      {"a composite surface has none either", TYPE_COMPOSITE_SURFACE, 1, {1, 5, 1, 1}, {0, 0, 1, 1}, "", {}},
  };
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SurfaceVerification v = surface_verification(c.type, c.subtype, c.ints, c.reals, RAD_TO_DEG);
    EXPECT_EQ(v.title, c.title);
    ASSERT_EQ(v.pages.size(), c.pages.size());
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      SCOPED_TRACE(testing::Message() << "page " << p + 1);
      EXPECT_EQ(v.pages[p].form, c.pages[p].form);
      EXPECT_EQ(v.pages[p].ints, c.pages[p].ints);
      ASSERT_EQ(v.pages[p].reals.size(), c.pages[p].reals.size());
      for (std::size_t k = 0; k < c.pages[p].reals.size(); ++k)
        EXPECT_NEAR(v.pages[p].reals[k], c.pages[p].reals[k], 2e-4f) << "value " << k + 1;
    }
  }
}

TEST(DataVerification, DamagedSurfaceWordsReadAsZeroBeyondTheData) {
  // A free-form surface whose curve counts point far beyond its words, and
  // a sphere cut short after its rectangle: what is missing shows 0.
  const std::vector<std::int32_t> ints = {70, 100000, -5, 71};
  const std::vector<float> reals = {0, 0, 2, 3};
  const SurfaceVerification f = surface_verification(TYPE_FREE_FORM_SURFACE, 0, ints, reals, RAD_TO_DEG);
  ASSERT_EQ(f.pages.size(), 1u);
  EXPECT_EQ(f.pages[0].ints, (std::vector<std::int32_t>{0, 0, 0, 0}));
  const SurfaceVerification s = surface_verification(TYPE_SPHERE, 1, std::vector<std::int32_t>{90},
                                                     std::vector<float>{0, 0, PI, 2 * PI}, RAD_TO_DEG);
  ASSERT_EQ(s.pages.size(), 2u);
  EXPECT_EQ(s.pages[0].ints, (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(s.pages[1].reals, (std::vector<float>{0, 0, 0, 0, 0}));
}

TEST(DataVerification, SurfacePagesGoOnOnlyWithTheDoneKeyAndBackFromTheSecond) {
  // Key status: below 0 values entered, 0 the back key, 1 the done key.
  struct Case {
    std::int32_t page, key_status, next;
  } const cases[] = {
      {1, 1, 2}, {1, 0, 0}, {1, -1, 0}, {2, 0, 1}, {2, 1, 0}, {2, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(next_surface_page(c.page, c.key_status), c.next) << "page " << c.page << " status " << c.key_status;
}

}  // namespace

// ---- Inquiries over a small drawing ----

namespace {

class DataVerificationStore : public CommandFixture {
 protected:
  std::int32_t add(std::int32_t type, std::vector<std::int32_t> ints, std::int32_t reals) {
    std::vector<float> r(static_cast<std::size_t>(std::max(reals, 1)), 0.0f);
    std::int32_t id = 0, status = 0;
    eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.empty() ? nullptr : ints.data(), reals, r.data(), id,
         status);
    EXPECT_EQ(status, 0);
    return id;
  }
  void blank(std::int32_t id) {
    eu02(id);
    ENTHDR.flag_18 = 1;
    eu03(id);
  }
};

TEST_F(DataVerificationStore, BlankedEntitiesAreDefinedButNotDisplayed) {
  const std::int32_t a = add(TYPE_LINE, {}, 8);
  const std::int32_t b = add(TYPE_LINE, {}, 8);
  const std::int32_t c = add(TYPE_ARC, {}, 6);
  add(TYPE_CENTRE_MARK, {0}, 6);  // counted in neither column
  for (const std::int32_t id : {a, b, c}) blank(id);
  const EntityClassCounts counts = count_entity_classes();
  const std::size_t defined = TYPE_COUNT_CLASSES + 1;
  for (std::size_t k = 0; k < defined; ++k) EXPECT_EQ(counts[k], 0) << "displayed class " << k + 1;
  EXPECT_EQ(counts[defined + 1], 2);  // lines
  EXPECT_EQ(counts[defined + 2], 1);  // arcs
  EXPECT_EQ(counts[defined + TYPE_COUNT_CLASSES], 3);  // total
}

TEST_F(DataVerificationStore, AGroupShowsItsLevelOnly) {
  const std::int32_t line = add(TYPE_LINE, {}, 8);
  const std::int32_t group = add(TYPE_GROUP, {1, line}, 0);
  eu02(group);
  ENTHDR.level = 7;
  eu03(group);
  EXPECT_EQ(characteristics_list(group),
            "Level: 7*Pen: Not Applicable For Group*Color: Not Applicable For Group*"
            "Weight: Not Applicable For Group*Font: Not Applicable For Group*");
  eu02(line);
  ENTHDR.pen = 2;
  ENTHDR.colour = 1;
  ENTHDR.weight = 7;
  ENTHDR.field_26_31 = 3;
  eu03(line);
  EXPECT_EQ(characteristics_list(line), "Level: 0*Pen: 3*Color: Red*Weight: 8*Font: Centerline*");
}

// The group verification entered at `entry_step` with `entry_reply` picked.
std::int32_t entry_step = 0, entry_reply = 0;
void enter_group_verification() {
  CMDSTA.step = entry_step;
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = entry_reply;
  verify_group_entity();
}

// The group verification shows one picked group at a time: the picked
// group's member count, then the next pick asked; nothing picked ends the
// command; entered afresh it titles the screen and asks the first pick.
TEST_F(DataVerificationStore, AGroupIsShownPickAfterPickUntilNothingIsPicked) {
  const std::int32_t line = add(TYPE_LINE, {}, 8);
  const std::int32_t group = add(TYPE_GROUP, {1, line}, 0);
  const struct {
    const char* what;
    std::int32_t step, reply;
    const char* shown;  // on the console, "" for nothing asked
    std::int32_t step_after;
  } cases[] = {
      {"the group picked", 2, group, "= 1", 2},
      {"nothing picked", 2, 0, "", 1},
      {"entered afresh", 1, 0, "DV Group", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = console_lines().size();
    entry_step = c.step;
    entry_reply = c.reply;
    run_as_link(21, enter_group_verification, false);
    const std::vector<std::string> lines = console_lines();
    const std::string out =
        std::accumulate(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), std::string(),
                        [](std::string a, const std::string& l) { return a + l + "\n"; });
    if (*c.shown != 0) {
      EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    }
    EXPECT_EQ(CMDSTA.step, c.step_after) << out;
  }
}

}  // namespace

// ---- The polygon command over a picked string ----

namespace {

class PolygonVerification : public CommandFixture {};

std::int32_t picked_string = 0;

// The command entered again with `picked_string` picked.
void enter_with_the_pick() {
  CMDSTA.step = 2;
  CMDSTA.key_status = -1;
  CMDSTA.pick_pending = 0;
  CMDSTA.reply = picked_string;
  verify_polygon_entity();
}

TEST_F(PolygonVerification, APentagonEndsTheCommandWithoutShowingAnything) {
  // A closed string of six points (five sides): no figure the command
  // knows, so it goes back to the operations menu and shows no form.
  std::vector<float> reals = {0, 0, 0};
  for (const float xy : {0.f, 0.f, 2.f, 0.f, 3.f, 1.f, 1.f, 3.f, -1.f, 1.f, 0.f, 0.f}) reals.push_back(xy);
  picked_string = make_entity({TYPE_2D_STRING, {6}, reals});
  const LinkRun r = run_as_link(21, enter_with_the_pick, false);
  EXPECT_EQ(r.reached, LINK_OPERATIONS_MENU);
  for (const std::string& line : console_lines()) EXPECT_EQ(line.find(" = "), std::string::npos) << line;
}

}  // namespace
