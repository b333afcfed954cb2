// Entity sets: chains from a picked curve, ordered lists, highlighting with
// group members, and what a bulk delete collects.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/screen_readback.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/selection_set.h"
#include "engine/store/curve_chain_index.h"
#include "engine/store/entity_read.h"
#include "engine/store/entity_sets.h"
#include "tests/engine/geom/geom_store_fixture.h"

namespace {

class EntitySets : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    saved_icntl_ = ICNTL;
    CMDSTA.chord_tolerance = 0.001f;
    VIEWST.zoom_ratio = 1.0f;
    const float pixel_to_view[4] = {1, 0, 1, 0};  // a pixel is a view unit
    std::copy(pixel_to_view, pixel_to_view + 4, VIEWST.pixel_to_view);
    CMDSTA.type_mask[0] = 1 << TYPE_LINE | 1 << TYPE_ARC;
    ATTMOD.highlight_mode = 0;  // markers, none where no display position is kept
    DSPSTA.walk_all = 0;
  }
  void TearDown() override {
    ICNTL = saved_icntl_;
    GeomStoreFixture::TearDown();
  }
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({TYPE_LINE, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  void cursor_at(std::int32_t x, std::int32_t y) {
    CMDSTA.cursor_pixel[0] = x;
    CMDSTA.cursor_pixel[1] = y;
  }
  bool selected(std::int32_t id) {
    eu02(id);
    return ENTHDR.selected != 0;
  }
  // Sets header fields of an entity through the unpacked header.
  void set_header(std::int32_t id, std::int32_t flag_17, std::int32_t group_count, std::int32_t level) {
    eu02(id);
    ENTHDR.flag_17 = flag_17;
    ENTHDR.field_w3_10 = group_count;
    ENTHDR.level = level;
    eu03(id);
  }

  IcntlBlock saved_icntl_{};
};

}  // namespace

TEST_F(EntitySets, ClosedLoopOfFourLinesChainsAllFourAndStopsAtThePickedCurve) {
  const std::int32_t a = line(0, 0, 10, 0), b = line(10, 0, 10, 5), c = line(10, 5, 0, 5), d = line(0, 5, 0, 0);
  cursor_at(9, 1);  // near the end (10, 0) of the picked line
  std::vector<std::int32_t> list(10, 0);
  list[0] = a;
  std::int32_t count = 10;
  eu18(list.data(), count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.begin() + 4), (std::vector<std::int32_t>{a, b, c, d}));
  EXPECT_TRUE(selected(b) && selected(c) && selected(d));
  EXPECT_FALSE(selected(a));  // the picked curve was the caller's
  EXPECT_EQ(DSPSTA.walk_all, 0);
}

TEST_F(EntitySets, ChainEndsWhereNothingJoinsOrTheListIsFull) {
  const std::int32_t a = line(0, 0, 10, 0), b = line(10, 0, 10, 5);
  const std::int32_t c3 = line(10, 5, 0, 5);
  const std::int32_t apart = line(30, 30, 40, 30);
  struct Case {
    const char* what;
    std::int32_t first, cursor_x, capacity, count;
  };
  const Case cases[] = {
      {"the open far end", a, 9, 10, 3},
      // The end at the cursor touches nothing: the chain grows from the
      // other end, not left at its first curve.
      {"the open end at the cursor", a, 1, 10, 3},
      {"list full", a, 9, 2, 2},
      {"neither end touches anything", apart, 31, 10, 1},
  };
  for (const Case& c : cases) {
    for (const std::int32_t id : {a, b, c3, apart}) {
      eu02(id);
      ENTHDR.selected = 0;
      eu03(id);
    }
    cursor_at(c.cursor_x, c.first == apart ? 30 : 0);
    std::vector<std::int32_t> list(10, 0);
    list[0] = c.first;
    std::int32_t count = c.capacity;
    eu18(list.data(), count);
    EXPECT_EQ(count, c.count) << c.what;
  }
}

TEST_F(EntitySets, FirstSearchRunsBackwardsAndTakesTheNewestCurve) {
  const std::int32_t a = line(0, 0, 10, 0);
  line(10, 0, 10, 5);
  const std::int32_t newest = line(10, 0, 20, 0);
  cursor_at(10, 0);
  std::vector<std::int32_t> list(10, 0);
  list[0] = a;
  std::int32_t count = 10;
  eu18(list.data(), count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list[1], newest);
}

TEST_F(EntitySets, OrderingStartsAtTheFirstLineAndFollowsTheEnds) {
  const std::int32_t arc = make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5707964f, 50, 50, 0, 1}});
  const std::int32_t a = line(0, 0, 10, 0), b = line(10, 0, 10, 5), c = line(10, 5, 0, 5), d = line(0, 5, 0, 0);
  struct Case {
    const char* what;
    std::int32_t cursor[2];
    std::vector<std::int32_t> in, out;
    std::int32_t count;
  };
  const Case cases[] = {
      // The first line is c; its start (10, 5) is nearer the cursor, so the
      // chain runs c, b, a, d and ends back at c's end.
      {"rectangle", {10, 6}, {arc, c, a, d, b}, {c, b, a, d, arc}, 4},
      {"one piece apart", {9, 0}, {a, b, arc}, {a, b, arc}, 2},
  };
  for (const Case& k : cases) {
    cursor_at(k.cursor[0], k.cursor[1]);
    std::vector<std::int32_t> list = k.in;
    std::int32_t count = static_cast<std::int32_t>(list.size());
    order_composite_curve_ids(list.data(), count);
    EXPECT_EQ(count, k.count) << k.what;
    EXPECT_EQ(list, k.out) << k.what;
  }
}

TEST_F(EntitySets, HighlightingAGroupSetsOnlyTheGroupsFlagAndKeepsTheCount) {
  const std::int32_t p = make_point(), q = make_point();
  // A group's integer data: the member count, then the member ids.
  const std::int32_t group = make_entity({TYPE_GROUP, {2, p, q}, {}});
  ENTHDR.adcom_selection_count = 0;
  ICNTL.select_mode = 1;
  highlight_entity_and_members(group);
  EXPECT_TRUE(selected(group));
  EXPECT_FALSE(selected(p));
  EXPECT_EQ(ENTHDR.adcom_selection_count, 1);
  highlight_entity_and_members(group);  // already selected: counted once
  EXPECT_EQ(ENTHDR.adcom_selection_count, 1);
  ICNTL.select_mode = 0;
  highlight_entity_and_members(-group);  // a negative id leaves the flag
  EXPECT_TRUE(selected(group));
  highlight_entity_and_members(group);
  EXPECT_FALSE(selected(group));
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
}

// A command that takes the same entity twice (a dimension of one line's
// length): the second pick leaves the entity's one box marker up, and taking
// the entity out of the set takes it off the screen.
TEST_F(EntitySets, AnEntityAddedTwiceKeepsOneMarkerAndLeavesNoneWhenTakenOut) {
  const std::int32_t p = make_point();
  eu02(p);
  ENTHDR.field_w4_a = 40, ENTHDR.field_w4_b = 30;  // its marker position on the screen
  eu03(p);
  clear_screen_readback();
  ENTHDR.adcom_selection_count = 0;
  ICNTL.select_mode = 1;
  highlight_entity_and_members(p);
  highlight_entity_and_members(p);
  EXPECT_EQ(shown_markers(), (std::vector<ShownMarker>{{40, 30}}));
  EXPECT_EQ(ENTHDR.adcom_selection_count, 1);
  eg07(p, 0);
  EXPECT_FALSE(selected(p));
  EXPECT_TRUE(shown_markers().empty());
}

TEST_F(EntitySets, DeleteCollectsDisplayedOrNotDisplayedEntitiesAndWholeGroupsOnly) {
  const std::int32_t shown = make_point(), hidden = make_point();
  set_header(hidden, 1, 0, 0);
  const std::int32_t m1 = make_point(), m2 = make_point(), m3 = make_point(), m4 = make_point();
  set_header(m2, 1, 1, 0);  // group members carry a group count
  set_header(m1, 0, 1, 0);
  set_header(m3, 1, 1, 0);
  set_header(m4, 1, 1, 0);
  const std::int32_t mixed = make_entity({TYPE_GROUP, {2, m1, m2}, {}});
  const std::int32_t all_hidden = make_entity({TYPE_GROUP, {2, m3, m4}, {}});
  // The count word says one member: the hidden entity after it is no member,
  // so the group counts as displayed.
  const std::int32_t m5 = make_point();
  set_header(m5, 0, 1, 0);
  const std::int32_t one_shown = make_entity({TYPE_GROUP, {1, m5, m4}, {}});
  const std::int32_t record = make_entity({TYPE_POINT_RECORD, {2, 1}, {0, 0, 0}});
  DSPSTA.walk_all = 1;
  struct Case {
    DeleteRule::Kind kind;
    std::vector<std::int32_t> ids;
  };
  const Case cases[] = {
      {DeleteRule::SHOWN, {shown, one_shown}},
      {DeleteRule::HIDDEN, {hidden, all_hidden}},
  };
  for (const Case& c : cases) {
    DeleteRule rule;
    rule.kind = c.kind;
    std::vector<std::int32_t> got;
    const std::int32_t n = collect_delete_candidates(rule, [&](std::int32_t id) { got.push_back(id); });
    EXPECT_EQ(got, c.ids);
    EXPECT_EQ(n, static_cast<std::int32_t>(c.ids.size()));
  }
  (void)mixed;
  (void)record;
}

TEST_F(EntitySets, LevelDeleteTakesTheTypedLevels) {
  const std::int32_t on5 = make_point(), on3 = make_point(), on4 = make_point();
  set_header(on5, 0, 0, 5);
  set_header(on3, 0, 0, 3);
  set_header(on4, 0, 0, 4);
  DSPSTA.walk_all = 1;
  struct Case {
    const char* typed;
    bool range;
    std::vector<std::int32_t> ids;
  };
  const Case cases[] = {
      {"5/3", true, {on5}},  // n2 below n1 counts as n1
      {"3/4", true, {on3, on4}},
      {"5, 3", false, {on5, on3}},
  };
  for (const Case& c : cases) {
    DeleteRule rule;
    rule.kind = DeleteRule::LEVELS;
    ASSERT_TRUE(c.range ? parse_level_range(c.typed, rule.levels) : parse_level_list(c.typed, rule.levels)) << c.typed;
    std::vector<std::int32_t> got;
    collect_delete_candidates(rule, [&](std::int32_t id) { got.push_back(id); });
    EXPECT_EQ(got, c.ids) << c.typed;
  }
}

TEST(BulkDeleteRules, LevelTextsAreCheckedBeforeUse) {
  struct Case {
    const char* text;
    bool list_ok, range_ok;
  };
  const Case cases[] = {
      {"1023", true, false}, {"1024", false, false},   {"-1", false, false},
      {"2/7", false, true},  {"2/1024", false, false}, {"", false, false},
      {"a", false, false},   {"1 2,3", true, false},   {"99999999999", false, false},
  };
  for (const Case& c : cases) {
    LevelSet s;
    EXPECT_EQ(parse_level_list(c.text, s), c.list_ok) << c.text;
    LevelSet r;
    EXPECT_EQ(parse_level_range(c.text, r), c.range_ok) << c.text;
  }
}

TEST(BulkDeleteRules, ExcludedTypesAndTheTypeFilter) {
  for (const std::int32_t type : {14, 16, 17, 49, 51, 69}) EXPECT_TRUE(never_bulk_deleted(type, 0)) << type;
  for (const std::int32_t type : {1, 2, 15, 37, 50}) EXPECT_FALSE(never_bulk_deleted(type, 0)) << type;
  EXPECT_TRUE(never_bulk_deleted(2, 1));
  const std::int32_t types[4] = {1 << 3, 0, 1 << (37 - 32), 0};  // types 3 and 37
  const std::int32_t no_class[2] = {0, 0};
  EXPECT_TRUE(passes_delete_type_filter(3, 0, types, no_class));
  EXPECT_TRUE(passes_delete_type_filter(37, 0, types, no_class));
  EXPECT_FALSE(passes_delete_type_filter(2, 0, types, no_class));
  const std::int32_t fonts[2] = {1 << 3, 0};  // line font 2
  EXPECT_TRUE(passes_delete_type_filter(2, 2, types, fonts));
  EXPECT_FALSE(passes_delete_type_filter(3, 1, types, fonts));  // the font decides, not the type
  EXPECT_FALSE(passes_delete_type_filter(37, 2, types, fonts));  // not a curve
}

TEST(ChainIndex, TakesTheLatestOrEarliestMatchOnce) {
  ChainIndex index(0.01f);
  const float first[6] = {0, 0, 0, 1, 0, 0};
  const float second[6] = {2, 2, 0, 0.005f, 0.005f, 0};
  index.add(3, first);
  index.add(7, second);
  float other[3];
  EXPECT_EQ(index.take(std::array<float, 3>{0, 0, 0}.data(), true, other), 7);
  EXPECT_EQ(other[0], 2.0f);  // its other end
  EXPECT_EQ(index.take(std::array<float, 3>{0, 0, 0}.data(), true, other), 3);
  EXPECT_EQ(other[0], 1.0f);
  EXPECT_EQ(index.take(std::array<float, 3>{0, 0, 0}.data(), false, other), -1);  // both taken
  EXPECT_FALSE(chain_ends_match(std::array<float, 3>{0, 0, 0}.data(), std::array<float, 3>{0, 0, 0.02f}.data(), 0.01f));
}
