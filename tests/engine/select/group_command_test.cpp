// Groups: the flat member list worked out by hand, then Group (link 13,
// item 3) and Group Explode (link 14, item 2) run with console keys and the
// real selection links.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/command_prompts.h"
#include "engine/select/group_command.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

using Ids = std::vector<std::int32_t>;

// ---- Rules

// A drawing of entities by id: group count and members.
struct Drawing {
  std::map<std::int32_t, GroupMemberInfo> entities;
  GroupMemberInfo operator()(std::int32_t id) const {
    // An id that is not in the map gives a default GroupMemberInfo, which the list builder treats
    // as a deleted entity and passes over.
    const auto it = entities.find(id);
    return it == entities.end() ? GroupMemberInfo{} : it->second;
  }
};

TEST(GroupRules, TheListIsFlatWithEachGroupFollowedByItsMembers) {
  struct Case {
    const char* what;
    Drawing d;
    Ids ids, list;
  };
  // Each entity is given as whether it exists, how many groups it is in, and its members. In the
  // row with seven groups, 1 and 3 are both left out because their count is 7, but 1 is still
  // opened and so 2 is listed. In the last row the eight ones are the starting entity and seven
  // openings of itself.
  const Case cases[] = {
      {"three lines", {{{1, {true, 0, {}}}, {2, {true, 0, {}}}, {3, {true, 0, {}}}}}, {1, 2, 3}, {1, 2, 3}},
      {"a line and a group of two arcs",
       {{{1, {true, 0, {}}}, {5, {true, 0, {6, 7}}}, {6, {true, 1, {}}}, {7, {true, 1, {}}}}},
       {1, 5},
       {1, 5, 6, 7}},
      {"a group in a group is walked depth first",
       {{{1, {true, 0, {2, 4}}}, {2, {true, 1, {3}}}, {3, {true, 2, {}}}, {4, {true, 1, {}}}, {9, {true, 0, {}}}}},
       {1, 9},
       {1, 2, 3, 4, 9}},
      {"an entity in seven groups is left out, its members are not",
       {{{1, {true, 7, {2}}}, {2, {true, 1, {}}}, {3, {true, 7, {}}}}},
       {1, 3},
       {2}},
      {"a deleted id is passed over", {{{1, {true, 0, {}}}}}, {8, 1}, {1}},
      // A damaged drawing: walked as deep as a group count allows, no deeper.
      {"a group holding itself ends", {{{1, {true, 0, {1}}}}}, {1}, Ids(8, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(flat_group_list(c.ids, c.d), c.list) << c.what;
}

TEST(GroupRules, NestedListsAreWalkedDepthFirstWithinTheOpenLimitUntilEnough) {
  struct Case {
    const char* what;
    std::map<std::int32_t, Ids> lists;  // the members each id gives
    Ids ids;
    // This limits how deep lists are opened below the starting one. With a list that holds itself,
    // a limit of 2 gives the starting visit and two more, and a limit of 0 visits the starting ids
    // alone.
    std::size_t open_limit;
    std::size_t enough;  // visits after which more() is false
    Ids visited;
  };
  const Case cases[] = {
      {"depth first", {{1, {2, 3}}, {2, {4}}}, {1, 5}, 7, 100, {1, 2, 4, 3, 5}},
      {"a list holding itself, two more opened", {{1, {1}}}, {1}, 2, 100, {1, 1, 1}},
      {"a list holding itself, none opened", {{1, {1}}}, {1}, 0, 100, {1}},
      {"enough after two", {{1, {2, 3}}}, {1, 5}, 7, 2, {1, 2}},
  };
  for (const Case& c : cases) {
    Ids visited;
    // The first callable records a visit and returns the members to go into next; the second is
    // asked whether to go on. With enough = 2 the walk visits 1 and its member 2, then stops
    // before 3 and 5.
    walk_nested_lists(
        c.ids, c.open_limit,
        [&](std::int32_t id) {
          visited.push_back(id);
          const auto it = c.lists.find(id);
          return it == c.lists.end() ? Ids{} : it->second;
        },
        [&] { return visited.size() < c.enough; });
    EXPECT_EQ(visited, c.visited) << c.what;
  }
}

TEST(GroupRules, TheListStopsAt510) {
  Drawing d;
  Ids ids;
  for (std::int32_t id = 1; id <= 600; ++id) {
    d.entities[id] = {true, 0, {}};
    ids.push_back(id);
  }
  const Ids got = flat_group_list(ids, d);
  // The first 510 ids are kept in order and the last 90 dropped. With the count word in front, a
  // full group takes 511 integer words.
  ASSERT_EQ(got.size(), 510u);
  EXPECT_EQ(got.back(), 510);
}

TEST(GroupRules, TheMessageAndTheTypesThatGroup) {
  EXPECT_EQ(grouped_message(3), "3 Entities Now Grouped");
  EXPECT_EQ(grouped_message(510), "510 Entities Now Grouped");
  for (const std::int32_t t : {1, 2, 3, 4, 5, 8, 10, 11, 15, 32, 37, 39, 43}) EXPECT_TRUE(groupable_type(t)) << t;
  for (const std::int32_t t : {0, 6, 7, 9, 12, 13, 14, 16, 38, 44}) EXPECT_FALSE(groupable_type(t)) << t;
}

// ---- The commands

class GroupCommand : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    use_real_selection_links();
  }
  // This is the number of groups that list the entity, nested ones included: an arc in an inner
  // group that is itself grouped reads 2.
  std::int32_t group_count(std::int32_t id) {
    eu02(id);
    return ENTHDR.field_w3_10;
  }
  std::int32_t the_group() {
    const Ids groups = entities_of(TYPE_GROUP);
    // The result is 0 both when there is no group and when there are several, so 0 alone does not
    // prove that the groups are gone.
    return groups.size() == 1 ? groups[0] : 0;
  }
};

TEST_F(GroupCommand, APickBringsBackAnEntityOnlyWhenAnsweredWithNothingPending) {
  struct Case {
    const char* what;
    std::int32_t key_status, pick_pending, reply, entity;
  };
  // A key status of -1 is an ordinary answer, 0 the back key and 1 done. The reply stays 42 in the
  // refused rows, which shows that a leftover id is not taken for a pick.
  const Case cases[] = {
      {"an entity", -1, 0, 42, 42},           {"the back key", 0, 0, 42, 0}, {"done", 1, 0, 42, 0},
      {"a pick still pending", -1, 1, 42, 0}, {"no entity", -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CMDSTA.key_status = c.key_status;
    CMDSTA.pick_pending = c.pick_pending;
    CMDSTA.reply = c.reply;
    EXPECT_EQ(picked_entity(), c.entity) << c.what;
  }
}

TEST_F(GroupCommand, AllDisplayedGroupsTheThreeLinesAndExplodeAllLetsThemGo) {
  const std::int32_t a = line(0, 0, 4, 0), b = line(0, 2, 4, 2), c = line(0, 4, 4, 4);
  // "All Displayed", then leave the menu.
  run(13, 3, "2[");
  const std::int32_t group = the_group();
  ASSERT_GT(group, 0) << console();
  // Newest first.
  EXPECT_EQ(ints_of(group), (Ids{3, c, b, a}));
  eu02(group);
  EXPECT_EQ(ENTHDR.subtype, 1);
  for (const std::int32_t id : {a, b, c}) EXPECT_EQ(group_count(id), 1) << id;
  EXPECT_NE(console().find("3 Entities Now Grouped"), std::string::npos) << console();
  EXPECT_TRUE(ended());

  // Group Explode: pick the group by its member under the cursor, "All",
  // then done at the next pick.
  set_marker(group, pixel_of(2, 2));
  const auto [x, y] = at(2, 2);
  put_cursor(x, y);
  run(14, 2, "c2]");
  // Exploding deletes the group entity alone. Its members stay live and their count goes back to
  // 0, so they can be grouped again.
  EXPECT_FALSE(is_live_entity(group)) << console();
  for (const std::int32_t id : {a, b, c}) {
    EXPECT_TRUE(is_live_entity(id));
    EXPECT_EQ(group_count(id), 0) << id;
  }
}

TEST_F(GroupCommand, ALineAndAGroupOfTwoArcsNestTheArcsTwice) {
  const std::int32_t arc1 = make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5f, 0, 0, 0, 1}});
  const std::int32_t arc2 = make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5f, 5, 0, 0, 1}});
  const std::int32_t inner = make_group({arc1, arc2});
  const std::int32_t l = line(0, 8, 4, 8);
  // "All Displayed" finds the two top-level entities, newest first.
  run(13, 3, "2[");
  const Ids groups = entities_of(TYPE_GROUP);
  ASSERT_EQ(groups.size(), 2u) << console();
  // The command makes the outer group itself, so it is found as the one of the two that is not
  // inner.
  const std::int32_t outer = groups[0] == inner ? groups[1] : groups[0];
  // Only the line and the inner group were found, but the arcs are listed too, right behind their
  // group. That is why the message counts 4 entities.
  EXPECT_EQ(ints_of(outer), (Ids{4, l, inner, arc1, arc2}));
  EXPECT_EQ(group_count(l), 1);
  EXPECT_EQ(group_count(inner), 1);
  EXPECT_EQ(group_count(arc1), 2);
  EXPECT_EQ(group_count(arc2), 2);
  EXPECT_NE(console().find("4 Entities Now Grouped"), std::string::npos) << console();

  // Exploding the outer group whole leaves the inner one grouping its arcs.
  set_marker(outer, pixel_of(2, 8));
  const auto [x, y] = at(2, 8);
  put_cursor(x, y);
  run(14, 2, "c2]");
  EXPECT_FALSE(is_live_entity(outer)) << console();
  // Exploding lowers the count of each listed entity by one: the arcs go from 2 to 1, and the
  // inner group and the line from 1 to 0.
  EXPECT_EQ(group_count(inner), 0);
  EXPECT_EQ(group_count(arc1), 1);
  EXPECT_EQ(group_count(arc2), 1);
  EXPECT_EQ(group_count(l), 0);
}

TEST_F(GroupCommand, SingleExplodeRemakesTheGroupWithoutTheMemberThenDeletesItAtTheLast) {
  const std::int32_t a = line(0, 0, 4, 0), b = line(0, 6, 4, 6);
  run(13, 3, "2[");
  const std::int32_t group = the_group();
  ASSERT_GT(group, 0) << console();
  // Pick the group near b, "Single", pick b (nearest the cursor), then done.
  set_marker(group, pixel_of(2, 6));
  const auto [x, y] = at(2, 6);
  put_cursor(x, y);
  const std::int32_t records = count_journalled('D', group, 4);
  run(14, 2, "c1c]");
  // The group is deleted once and made again with the shorter list, so its id is looked up afresh
  // below instead of being assumed to be the same.
  EXPECT_EQ(count_journalled('D', group, 4), records + 1) << console();
  const std::int32_t left = the_group();
  ASSERT_GT(left, 0) << console();
  EXPECT_EQ(ints_of(left), (Ids{1, a}));
  // The count of the member that stays is still 1: deleting the old group and making the new one
  // must balance out.
  EXPECT_EQ(group_count(a), 1);
  EXPECT_EQ(group_count(b), 0);
  eu02(left);
  EXPECT_EQ(ENTHDR.selected, 1);  // it stays highlighted

  // The last member, in a later run: the group goes.
  eg01();
  set_marker(left, pixel_of(2, 0));
  const auto [x0, y0] = at(2, 0);
  put_cursor(x0, y0);
  run(14, 2, "c1c]");
  EXPECT_EQ(the_group(), 0) << console();
  // This check is needed beside the one above, since the_group also gives 0 when there is more
  // than one group.
  EXPECT_TRUE(entities_of(TYPE_GROUP).empty());
  EXPECT_EQ(group_count(a), 0);
}

TEST_F(GroupCommand, AMemberOfANestedGroupIsRefused) {
  const std::int32_t arc1 = make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5f, 0, 0, 0, 1}});
  const std::int32_t arc2 = make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5f, 5, 0, 0, 1}});
  make_group({arc1, arc2});
  line(0, 8, 4, 8);
  run(13, 3, "2[");
  const Ids groups = entities_of(TYPE_GROUP);
  ASSERT_EQ(groups.size(), 2u) << console();
  // The outer group has five integer words, the count and four members; the inner one has three.
  // The assertion after this confirms that the right one was chosen.
  const std::int32_t outer =
      std::max(groups[0], groups[1]) == groups[0] && ints_of(groups[0]).size() == 5 ? groups[0] : groups[1];
  ASSERT_EQ(ints_of(outer).size(), 5u);
  // Pick the outer group, "Single", then the arc at (0, 1): it lies in the
  // inner group too.
  set_marker(outer, pixel_of(0, 1));
  const auto [x, y] = at(0, 1);
  put_cursor(x, y);
  run(14, 2, "c1c");
  EXPECT_NE(console().find("Nested Group Element Not valid"), std::string::npos) << console();
  // A refused pick must change nothing: the outer group keeps its four members and the arc still
  // counts both groups.
  EXPECT_EQ(ints_of(outer).size(), 5u);
  EXPECT_EQ(group_count(arc1), 2);
}

}  // namespace
