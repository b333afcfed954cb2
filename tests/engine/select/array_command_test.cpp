// Rectangular and circular arrays and their explode: the rules worked out by
// hand, then the commands of links 13 and 14 run with console keys and the
// real selection links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/array_command.h"
#include "engine/select/array_explode.h"
#include "engine/select/array_positions.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

constexpr float PI = 3.14159265f;
constexpr float DEG = PI / 180;

// ---- Rules

TEST(ArrayRules, ElementIndexCountsRowsOfColumnsFromZero) {
  struct Case {
    std::int32_t column, row, columns, index;
  };
  const Case cases[] = {
      {1, 1, 3, 0}, {3, 1, 3, 2}, {1, 2, 3, 3}, {2, 3, 4, 9},  // column 2, row 3 of a 4-column array
  };
  for (const Case& c : cases) EXPECT_EQ(rect_element_index(c.column, c.row, c.columns), c.index) << c.column;
}

TEST(ArrayRules, CircularAnglesAreRaisedUntilTheSpanIsPositive) {
  struct Case {
    float start, end, want_start, want_end;
  };
  const Case cases[] = {
      {0, 360, 0, 360},     {-30, 10, 330, 370},  // -30 is 330; 10 rises above it
      {-30, 360, 330, 360}, {0, 0, 0, 360},      {90, 45, 90, 405}, {-750, 0, 330, 360},
  };
  for (const Case& c : cases) {
    const CircularSpan s = normalise_circular_angles(c.start, c.end);
    EXPECT_FLOAT_EQ(s.start, c.want_start) << c.start << " " << c.end;
    EXPECT_FLOAT_EQ(s.end, c.want_end) << c.start << " " << c.end;
  }
}

TEST(ArrayRules, CountAndStepFollowEachOther) {
  struct Case {
    float span, step;
    std::int32_t count;
  };
  // A full circle has no element on its end; an open arc has one.
  const Case from_step[] = {{360, 90, 4}, {180, 90, 3}, {90, 30, 4}, {359, 90, 4}, {100, 30, 4}, {360, 0, 0}};
  for (const Case& c : from_step) EXPECT_EQ(circular_count_from_step(c.span, c.step), c.count) << c.span;
  const Case from_count[] = {{360, 90, 4}, {180, 90, 3}, {359, 359.0f / 4, 4}, {358, 358.0f / 3, 4}, {180, 180, 1}};
  for (const Case& c : from_count) EXPECT_FLOAT_EQ(circular_step_from_count(c.span, c.count), c.step) << c.span;
}

TEST(ArrayRules, AStoredArrayListsItsElementsAfterTheCounts) {
  SparseList list;
  list.mode = 0;
  list.elements = {4, 1};
  EXPECT_EQ(rect_array_ints(7, 3, 2, list), (std::vector<std::int32_t>{7, 3, 2, 4, 0, 4, 1}));
  EXPECT_EQ(circular_array_ints(7, 6, SparseList{}), (std::vector<std::int32_t>{7, 6, 2, 1}));
}

TEST(ArrayRules, ElementPositionsTurnWithTheTilt) {
  // 3 columns, spacings 10 and 5, tilt 90 degrees: index 4 is column 1, row
  // 1 (from 0), (10, 5) turned a quarter: (-5, 10).
  const float origin[3] = {1, 2, 3};
  float p[3];
  array_element_offset(4, 3, 10, 5, 1, 0, origin, p);
  EXPECT_NEAR(p[0], 1 - 5, 1e-5f);
  EXPECT_NEAR(p[1], 2 + 10, 1e-5f);
  EXPECT_EQ(p[2], 3);
  circular_element_position(3, 0, PI / 2, 10, origin, p);  // half a turn
  EXPECT_NEAR(p[0], 1 - 10, 1e-4f);
  EXPECT_NEAR(p[1], 2, 1e-4f);
}

ArrayRecord rect(std::int32_t columns, std::int32_t rows, std::int32_t mode, std::vector<std::int32_t> listed,
                 float tilt = 0) {
  std::vector<std::int32_t> ints = {99, columns, rows, static_cast<std::int32_t>(listed.size()) + 2, mode};
  ints.insert(ints.end(), listed.begin(), listed.end());
  return parse_array_record(TYPE_RECT_ARRAY, ints, {0, 0, 0, 10, 5, tilt});
}

ArrayRecord circular(std::int32_t count, float start_deg, float step_deg, std::int32_t mode = 1,
                     std::vector<std::int32_t> listed = {}) {
  std::vector<std::int32_t> ints = {99, count, static_cast<std::int32_t>(listed.size()) + 2, mode};
  ints.insert(ints.end(), listed.begin(), listed.end());
  return parse_array_record(TYPE_CIRC_ARRAY, ints, {0, 0, 0, 10, start_deg * DEG, step_deg * DEG});
}

TEST(ArrayExplodeRules, TheElementNearestAPointIsFound) {
  struct Case {
    const char* what;
    ArrayRecord a;
    float x, y;
    std::int32_t k;
  };
  const float r = 10;
  const Case cases[] = {
      {"inside a 3 x 2 grid", rect(3, 2, 1, {}), 11, 4, 4},
      {"beyond the grid: the nearest edge element", rect(3, 2, 1, {}), 80, -30, 2},
      {"left of the grid", rect(3, 2, 1, {}), -40, 6, 3},
      {"an omitted element", rect(3, 2, 1, {1}), 10, 0, -1},
      {"tilted a quarter: (-5, 10) is index 4", rect(3, 2, 1, {}, PI / 2), -5, 10, 4},
      {"4 from 90 degrees: 30 degrees finds the one at 0", circular(4, 90, 90), r * std::cos(30 * DEG),
       r * std::sin(30 * DEG), 4},
      {"halfway between 90 and 180: the following one", circular(4, 90, 90), r * std::cos(135 * DEG),
       r * std::sin(135 * DEG), 2},
      {"0, 30, 60: 200 degrees is nearer 60", circular(3, 0, 30), r * std::cos(200 * DEG), r * std::sin(200 * DEG), 3},
      {"0, 30, 60: 340 degrees is nearer 0", circular(3, 0, 30), r * std::cos(340 * DEG), r * std::sin(340 * DEG), 1},
      {"only element 2 listed to add", circular(4, 0, 90, 0, {2}), 0, -10, -1},
  };
  for (const Case& c : cases) {
    const FoundElement f = find_array_element(c.a, c.x, c.y);
    EXPECT_EQ(f.k, c.k) << c.what;
  }
  const FoundElement f = find_array_element(rect(3, 2, 1, {}), 11, 4);
  EXPECT_NEAR(f.x, 10, 1e-5f);
  EXPECT_NEAR(f.y, 5, 1e-5f);
}

TEST(ArrayExplodeRules, TakingElementsOutEmptiesTheArrayAtTheLast) {
  // Omitting: each element joins the list; the last present one takes the
  // array away.
  ArrayRecord a = rect(2, 1, 1, {});
  ElementRemoval r = take_out_element(a, 0);
  EXPECT_TRUE(r.changed);
  EXPECT_FALSE(r.gone);
  EXPECT_EQ(a.listed, std::vector<std::int32_t>{0});
  EXPECT_FALSE(take_out_element(a, 0).changed);  // no longer there
  r = take_out_element(a, 1);
  EXPECT_TRUE(r.gone);
  // Adding two: one goes from the list, then the array.
  ArrayRecord b = circular(6, 0, 60, 0, {2, 5});
  r = take_out_element(b, 5);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(b.listed, std::vector<std::int32_t>{2});
  EXPECT_TRUE(take_out_element(b, 2).gone);
  // Written back, the list count follows the list.
  EXPECT_EQ(array_record_ints(b), (std::vector<std::int32_t>{99, 6, 3, 0, 2}));
}

TEST(ArrayExplodeRules, EveryPresentElementIsFlaggedInElementOrder) {
  struct Case {
    const char* what;
    ArrayRecord a;
    std::vector<std::uint8_t> flags;
  };
  const Case cases[] = {
      {"3 x 2, column 2 of row 1 omitted", rect(3, 2, 1, {1}), {1, 0, 1, 1, 1, 1}},
      {"3 x 2, two listed to add", rect(3, 2, 0, {5, 0}), {1, 0, 0, 0, 0, 1}},
      {"an empty list to add is drawn whole, so it is exploded whole", rect(2, 1, 0, {}), {1, 1}},
      {"6 round, 2 and 5 omitted", circular(6, 0, 60, 1, {2, 5}), {1, 0, 1, 1, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(array_element_flags(c.a), c.flags) << c.what;
  // The walk gives each flag in turn and the position of the flagged ones.
  const ArrayRecord a = rect(3, 2, 1, {1});
  const std::vector<std::uint8_t> flags = array_element_flags(a);
  std::int32_t counter = 0;
  NextElement e = next_array_element_position(counter, flags, a);
  EXPECT_TRUE(e.copy);
  EXPECT_FALSE(e.last);
  e = next_array_element_position(counter, flags, a);
  EXPECT_FALSE(e.copy);
  for (int k = 0; k < 3; ++k) e = next_array_element_position(counter, flags, a);
  EXPECT_FALSE(e.last);
  e = next_array_element_position(counter, flags, a);
  EXPECT_TRUE(e.last);
  EXPECT_NEAR(e.x, 20, 1e-5f);
  EXPECT_NEAR(e.y, 5, 1e-5f);
}

TEST(ArrayExplodeRules, DamagedWordsAreHeldToWhatTheyHold) {
  // A list count beyond the data and counts below 1.
  const ArrayRecord a = parse_array_record(TYPE_RECT_ARRAY, {5, 0, -3, 400, 1, 2}, {});
  EXPECT_EQ(a.columns, 1);
  EXPECT_EQ(a.rows, 1);
  EXPECT_EQ(a.count, 1);
  EXPECT_EQ(a.listed, std::vector<std::int32_t>{2});
  const ArrayRecord b = parse_array_record(TYPE_CIRC_ARRAY, {5}, {1});
  EXPECT_EQ(b.count, 0);
  EXPECT_TRUE(b.listed.empty());
  EXPECT_EQ(find_array_element(b, 1, 1).k, -1);
}

// ---- The commands

class ArrayCommand : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    // The array display pass goes straight back to the command too.
    keep_link(LINK_PASS_S);
    set_link_entry(LINK_PASS_S, [] { transfer_to_link(CMDSTA.return_link); });
    CMDSTA.units_scale = 1;
    CMDSTA.construction_radius = 1;
    use_real_selection_links();
  }
  // A line from (0, 0) to (4, 0), picked with the cursor on it.
  std::int32_t base_line() {
    const std::int32_t id = line(0, 0, 4, 0);
    const auto [x, y] = at(2, 0);
    put_cursor(x, y);
    return id;
  }
  std::vector<float> start_points_of(const std::vector<std::int32_t>& ids) {
    std::vector<float> out;
    for (const std::int32_t id : ids) {
      const std::vector<float> r = reals_of(id);
      out.push_back(r.at(2));
      out.push_back(r.at(3));
    }
    return out;
  }
};

TEST_F(ArrayCommand, ARectangularArrayOfALineStoresItsLayoutAndPlacesItsElements) {
  const std::int32_t base = base_line();
  // Rectangular; pick the line; key in the origin (0, 0); 3 x 2 at (10, 5),
  // no tilt; the entire array; then leave at the type menu.
  run(13, 1, "1c2<<<3<2<10<5<<<3[");
  const std::vector<std::int32_t> arrays = entities_of(TYPE_RECT_ARRAY);
  ASSERT_EQ(arrays.size(), 1u) << console();
  EXPECT_EQ(ints_of(arrays[0]), (std::vector<std::int32_t>{base, 3, 2, 2, 1}));
  const std::vector<float> reals = reals_of(arrays[0]);
  ASSERT_EQ(reals.size(), 6u);
  EXPECT_EQ(reals, (std::vector<float>{0, 0, 0, 10, 5, 0}));
  eu02(base);
  EXPECT_EQ(ENTHDR.flag_19, 1);  // deleting the base now asks first
  EXPECT_TRUE(ended());
  // Row by row from the origin: (0, 0), (10, 0), (20, 0), then 5 up.
  const float want[6][2] = {{0, 0}, {10, 0}, {20, 0}, {0, 5}, {10, 5}, {20, 5}};
  const ArrayRecord a = parse_array_record(TYPE_RECT_ARRAY, ints_of(arrays[0]), reals);
  for (std::int32_t k = 0; k < 6; ++k) {
    float p[3];
    array_element_offset(k, a.columns, reals[3], reals[4], std::sin(reals[5]), std::cos(reals[5]), reals.data(), p);
    EXPECT_NEAR(p[0], want[k][0], 1e-5f) << k;
    EXPECT_NEAR(p[1], want[k][1], 1e-5f) << k;
  }
}

TEST_F(ArrayCommand, ASparseListNamesTheElementsByColumnAndRow) {
  const std::int32_t base = base_line();
  // Omit (2, 1) and (3, 2) of a 3 x 2 array: indexes 1 and 5; then a column
  // out of range is refused.
  run(13, 1, "1c2<<<3<2<10<5<<<22<1<<3<2<<]");
  const std::vector<std::int32_t> arrays = entities_of(TYPE_RECT_ARRAY);
  ASSERT_EQ(arrays.size(), 1u) << console();
  EXPECT_EQ(ints_of(arrays[0]), (std::vector<std::int32_t>{base, 3, 2, 4, 1, 1, 5}));
}

TEST_F(ArrayCommand, AnElementOutsideTheArrayOrANonPositiveSpacingIsRefused) {
  struct Case {
    const char* what;
    std::string keys;
    const char* message;
  };
  const Case cases[] = {
      {"column 4 of 3", "1c2<<<3<2<10<5<<<14<1<<", "Specified Array Position Is Out"},
      {"a spacing of 0", "1c2<<<3<2<0<5<<<", "The Entry Of A Non-Positive"},
      {"no rows", "1c2<<<3<0<10<5<<<", "The Entry Of A Non-Positive"},
      {"a radius of 0", "2c2<<<0<<<<", "The Entry Of A Non-Positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    base_line();
    run(13, 1, c.keys + "[");
    EXPECT_TRUE(entities_of(TYPE_RECT_ARRAY).empty());
    EXPECT_TRUE(entities_of(TYPE_CIRC_ARRAY).empty());
    EXPECT_NE(console().find(c.message), std::string::npos) << console();
  }
}

TEST_F(ArrayCommand, ACircularArrayOfFourTurnsAQuarterEachAboutTheOrigin) {
  const std::int32_t base = base_line();
  // Circular; pick; origin (0, 0); radius 10 from 0 to 360; step 90 and 4
  // elements accepted; the entire array.
  run(13, 2, "2c2<<<10<<<<<<<3[");
  const std::vector<std::int32_t> arrays = entities_of(TYPE_CIRC_ARRAY);
  ASSERT_EQ(arrays.size(), 1u) << console();
  EXPECT_EQ(ints_of(arrays[0]), (std::vector<std::int32_t>{base, 4, 2, 1}));
  const std::vector<float> reals = reals_of(arrays[0]);
  ASSERT_EQ(reals.size(), 6u);
  EXPECT_NEAR(reals[3], 10, 1e-6f);
  EXPECT_NEAR(reals[4], 0, 1e-6f);
  EXPECT_NEAR(reals[5], PI / 2, 1e-6f);
  const float want[4][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
  for (std::int32_t j = 1; j <= 4; ++j) {
    float p[3];
    circular_element_position(j, reals[4], reals[5], reals[3], reals.data(), p);
    EXPECT_NEAR(p[0], want[j - 1][0], 1e-4f) << j;
    EXPECT_NEAR(p[1], want[j - 1][1], 1e-4f) << j;
  }
}

TEST_F(ArrayCommand, ACountKeyedInSpreadsTheStepOverTheSpan) {
  base_line();
  // Radius 10 from 0 to 180; 5 elements keyed in: the step becomes 45.
  run(13, 2, "2c2<<<10<<180<<<5<<<<3[");
  const std::vector<std::int32_t> arrays = entities_of(TYPE_CIRC_ARRAY);
  ASSERT_EQ(arrays.size(), 1u) << console();
  EXPECT_EQ(ints_of(arrays[0]).at(1), 5);
  EXPECT_NEAR(reals_of(arrays[0]).at(5), 45 * DEG, 1e-6f);
}

TEST_F(ArrayCommand, BackAtTheSparseMenuShowsTheLastFormAgain) {
  struct Case {
    const char* what;
    std::int32_t item;
    std::string keys;
    std::int32_t type;
    std::vector<std::int32_t> ints;
  };
  const Case cases[] = {
      // 3 x 2 at (10, 5); back; the form again with 4 columns; the entire array.
      {"rectangular", 1, "1c2<<<3<2<10<5<<<[4<<<<<<3[", TYPE_RECT_ARRAY, {0, 4, 2, 2, 1}},
      // Radius 10 all round, 4 elements; back; the count form again, 4
      // accepted; the entire array.
      {"circular", 2, "2c2<<<10<<<<<<<[<<<3[", TYPE_CIRC_ARRAY, {0, 4, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t base = base_line();
    run(13, c.item, c.keys);
    const std::vector<std::int32_t> arrays = entities_of(c.type);
    ASSERT_EQ(arrays.size(), 1u) << console();
    std::vector<std::int32_t> want = c.ints;
    want[0] = base;
    EXPECT_EQ(ints_of(arrays[0]), want);
  }
}

class ArrayExplode : public ArrayCommand {
 protected:
  // A stored rectangular array of `base` at the origin, its marker at the
  // pixel of (x, y) and the cursor there.
  std::int32_t stored_array(std::int32_t type, std::vector<std::int32_t> ints, std::vector<float> reals, float x = 0,
                            float y = 0) {
    const std::int32_t id = make_curve({type, 0, 0, std::move(ints), std::move(reals)});
    set_marker(id, pixel_of(x, y));
    const auto [px, py] = at(x, y);
    put_cursor(px, py);
    return id;
  }
};

TEST_F(ArrayExplode, AllGivesALineAtEachPresentElementAndDeletesTheArray) {
  const std::int32_t base = line(0, 0, 4, 0);
  // 3 x 2 at (10, 5) from (0, 0), element index 1 (column 2, row 1) omitted.
  const std::int32_t array = stored_array(TYPE_RECT_ARRAY, {base, 3, 2, 3, 1, 1}, {0, 0, 0, 10, 5, 0});
  const std::vector<std::int32_t> before = entities_of(TYPE_LINE);
  // Pick the array, "All", then done at the next pick.
  run(14, 1, "c2]");
  EXPECT_FALSE(is_live_entity(array)) << console();
  EXPECT_TRUE(is_live_entity(base));
  std::vector<std::int32_t> made;
  for (const std::int32_t id : entities_of(TYPE_LINE))
    if (id != base) made.push_back(id);
  ASSERT_EQ(made.size(), 5u) << console();
  std::vector<float> starts = start_points_of(made);
  // Five copies, each moved by its element's offset: the line keeps its
  // length 4 along x.
  std::vector<std::pair<float, float>> got;
  for (std::size_t k = 0; k + 1 < starts.size(); k += 2) got.push_back({starts[k], starts[k + 1]});
  std::sort(got.begin(), got.end());
  const std::vector<std::pair<float, float>> want = {{0, 0}, {0, 5}, {10, 5}, {20, 0}, {20, 5}};
  EXPECT_EQ(got, want);
  for (const std::int32_t id : made) EXPECT_FLOAT_EQ(reals_of(id).at(5) - reals_of(id).at(2), 4);
}

TEST_F(ArrayExplode, SingleTakesTheIndicatedElementOutAndCopiesTheBaseThere) {
  const std::int32_t base = line(0, 0, 4, 0);
  // The array's marker and the cursor near (0, 10), element number 2: the
  // pick takes the array there and the element is indicated there.
  const std::int32_t array = stored_array(TYPE_CIRC_ARRAY, {base, 4, 2, 1}, {0, 0, 0, 10, 0, PI / 2}, 0.5f, 9);
  // Pick, "Single", indicate, then done.
  run(14, 1, "c1c]");
  ASSERT_TRUE(is_live_entity(array)) << console();
  EXPECT_EQ(ints_of(array), (std::vector<std::int32_t>{base, 4, 3, 1, 2}));
  std::vector<std::int32_t> made;
  for (const std::int32_t id : entities_of(TYPE_LINE))
    if (id != base) made.push_back(id);
  ASSERT_EQ(made.size(), 1u) << console();
  const std::vector<float> r = reals_of(made[0]);
  EXPECT_NEAR(r.at(2), 0, 1e-4f);
  EXPECT_NEAR(r.at(3), 10, 1e-4f);
  EXPECT_NEAR(r.at(5), 4, 1e-4f);
}

}  // namespace
