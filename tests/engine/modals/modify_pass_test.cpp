// The modify pass: which flags apply to which entities, the dependents an
// entity carries along, and the pass run from "Modify Entities?" of link 139.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/modals/modify_pass.h"
#include "engine/select/display_id_list.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"

namespace {

TEST(ModifyPassRules, EachFlagAppliesToItsTypes) {
  struct Case {
    std::int32_t flag, type, subtype;
    bool all, applies;
  };
  const Case cases[] = {
      {MODIFY_LINE_FONT, TYPE_POINT, 0, true, false},     {MODIFY_LINE_FONT, TYPE_LINE, 0, true, true},
      {MODIFY_LINE_FONT, TYPE_GROUP, 0, true, true},      {MODIFY_LINE_FONT, TYPE_NOTE, 0, false, false},
      {MODIFY_AREA_FILL, TYPE_ARC, 0, true, true},        {MODIFY_AREA_FILL, TYPE_2D_STRING, 1, true, true},
      {MODIFY_AREA_FILL, TYPE_2D_STRING, 0, true, false}, {MODIFY_AREA_FILL, TYPE_LINE, 0, true, false},
      {MODIFY_GEOMETRY_VIEWS, TYPE_NOTE, 0, true, false}, {MODIFY_GEOMETRY_VIEWS, TYPE_NOTE, 0, false, true},
      {MODIFY_DRAFTING_VIEWS, TYPE_LINE, 0, true, false}, {MODIFY_DRAFTING_VIEWS, TYPE_LINEAR_DIMENSION, 0, true, true},
      {MODIFY_COLOUR, TYPE_POINT, 0, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(modify_applies(c.flag, c.type, c.subtype, c.all), c.applies) << c.flag << " type " << c.type;
}

TEST(ModifyPassRules, TheLevelIsAppliedOnlyAlone) {
  EXPECT_EQ(applied_modify_flags(MODIFY_LEVEL), MODIFY_LEVEL);
  EXPECT_EQ(applied_modify_flags(MODIFY_LEVEL | MODIFY_PEN), MODIFY_PEN);
  EXPECT_EQ(applied_modify_flags(MODIFY_PEN | MODIFY_WEIGHT), MODIFY_PEN | MODIFY_WEIGHT);
}

TEST(ModifyPassRules, DependentsOfEachKind) {
  struct Case {
    std::int32_t type, subtype;
    std::vector<std::int32_t> ints, ids;
  };
  const Case cases[] = {
      {TYPE_GROUP, 0, {2, 11, -12}, {11, 12}},
      {TYPE_COMPOSITE, 0, {3, 5, 6}, {5, 6}},  // a count past the words is cut
      {TYPE_3D_STRING, 0, {1, 40}, {40}},
      {TYPE_3D_SPLINE, 0, {7, 21, 22}, {21, 22}},
      {TYPE_3D_SPLINE, 2, {7, 21, 22}, {}},
      {TYPE_REVOLUTION_SURFACE, 0, {0, 0, 0, 0, 0, 2, 31, 32}, {31, 32}},
      {TYPE_PLANE, 0, {0, 0, 0, 0, 0, 0, 1, 33}, {33}},
      {TYPE_PLANE, 9, {0, 0, 0, 0, 0, 0, 1, 33}, {}},
      {TYPE_FREE_FORM_SURFACE, 0, {0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 34}, {34}},
      {TYPE_FILLET_SURFACE, 0, {0, 0, 0, 0, 0, 0, 0, 1, 35}, {35}},
      {TYPE_DRILL_PATH, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 36}, {36}},
      {TYPE_LINE, 0, {}, {}},
      {TYPE_GROUP, 0, {-5, 1}, {}},  // a negative count names nothing
  };
  for (const Case& c : cases) EXPECT_EQ(modify_dependent_ids(c.type, c.subtype, c.ints), c.ids) << "type " << c.type;
}

// ---- The pass run from the command ----

class ModifyPass : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    CMDSTA.units_scale = 1.0f;
    ICNTL.dialog_mode = 0;
  }
  LinkRun run_at(std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    return run_link(139, false);
  }
  std::int32_t line() { return make_entity({TYPE_LINE, {}, {0, 0, 0, 1, 1, 0}}); }
  std::int32_t point() { return make_point(); }
  void header_of(std::int32_t id) { eu02(id); }
};

// From the main menu (step 1): item 1 the line-font list, 2 the level form,
// 4 the colour list; after them "Modify Entities?" (1 Yes) and "Select
// Entities To Modify" (3 All Displayed).
constexpr std::int32_t MAIN_MENU = 1;

TEST_F(ModifyPass, AFontChangeSkipsPointsAndRedrawsTheLineOldThenNew) {
  const std::int32_t p = point(), l = line();
  LinkRun r = run_at(MAIN_MENU, {"1", "2", "1", "3"});
  // The line is erased in its old font: the display pass is on its way.
  EXPECT_NE(r.reached, 2);
  EXPECT_EQ(CMDSTA.step, 29);
  EXPECT_EQ(SYSMOD.highlight_mode, 1);
  EXPECT_EQ(CMDSTA.pass_return, 1);
  header_of(l);
  EXPECT_EQ(ENTHDR.field_26_31, 0);
  EXPECT_EQ(count_journalled('P', l, 1), 1);
  EXPECT_EQ(count_journalled('P', p, 1), 0);
  // Back from the erase: drawn again in the new font.
  r = run_at(29, {});
  EXPECT_EQ(CMDSTA.step, 28);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
  header_of(l);
  EXPECT_EQ(ENTHDR.field_26_31, 1);
  // Back from that: the list is done and the menu is asked.
  r = run_at(28, {"]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(CMDSTA.pass_return, 0);
  header_of(p);
  EXPECT_EQ(ENTHDR.field_26_31, 0);
}

TEST_F(ModifyPass, ALevelChangeOfAGroupChangesItsMembers) {
  // Members are subordinate: only the group is a candidate of its own.
  const std::int32_t a = make_entity({TYPE_LINE, {}, {0, 0, 0, 1, 0, 0}, 64});
  const std::int32_t b = make_entity({TYPE_LINE, {}, {0, 0, 0, 0, 1, 0}, 64});
  const std::int32_t g = make_entity({TYPE_GROUP, {2, a, b}, {}});
  const LinkRun r = run_at(MAIN_MENU, {"2", "7<", "1", "3", "]"});
  EXPECT_EQ(r.reached, 2);  // a level change needs no redraw
  for (std::int32_t id : {g, a, b}) {
    header_of(id);
    EXPECT_EQ(ENTHDR.level, 7) << id;
    EXPECT_EQ(count_journalled('P', id, 1), 1) << id;
  }
}

TEST_F(ModifyPass, AnUnchangedEntityIsNeitherJournalledNorRedrawn) {
  const std::int32_t l = line();
  SYSMOD.colour = 0;
  const LinkRun r = run_at(MAIN_MENU, {"4", "1", "1", "3", "]"});
  EXPECT_EQ(r.reached, 2);
  EXPECT_EQ(count_journalled('P', l, 1), 0);
  EXPECT_EQ(DSPSTA.rebuild_display_list, 0);
}

TEST_F(ModifyPass, AColourChangeRedrawsTheChangedListInOnePass) {
  const std::int32_t a = line(), b = line();
  const LinkRun r = run_at(MAIN_MENU, {"4", "3", "1", "3"});
  EXPECT_NE(r.reached, 2);
  EXPECT_EQ(CMDSTA.step, 27);
  EXPECT_EQ(CMDSTA.pass_return, 1);
  // Walked from the last entity to the first.
  EXPECT_EQ(display_id_list[0], b);
  EXPECT_EQ(display_id_list[1], a);
  header_of(a);
  EXPECT_EQ(ENTHDR.colour, 2);
}

TEST_F(ModifyPass, The257thChangeGivesAFullRepaint) {
  std::vector<std::int32_t> ids;
  for (int k = 0; k < 257; ++k) ids.push_back(point());
  display_id_list[0] = 0;
  const LinkRun r = run_at(MAIN_MENU, {"4", "5", "1", "3"});
  EXPECT_NE(r.reached, 2);
  // No entity-by-entity pass: the list was not handed to the display pass.
  EXPECT_EQ(display_id_list[0], 0);
  EXPECT_EQ(CMDSTA.step, 27);
  for (std::int32_t id : ids) {
    header_of(id);
    ASSERT_EQ(ENTHDR.colour, 4) << id;
    ASSERT_EQ(count_journalled('P', id, 1), 1) << id;
  }
}

TEST_F(ModifyPass, BackAtTheEntityChoiceReturnsToTheMenu) {
  const std::int32_t l = line();
  const LinkRun r = run_at(MAIN_MENU, {"4", "3", "1", "[", "]"});
  EXPECT_EQ(r.reached, 2);
  header_of(l);
  EXPECT_EQ(ENTHDR.colour, 0);
}

TEST_F(ModifyPass, AColourChangeCarriesIntoSplineCurvesJournalled) {
  const std::int32_t c1 = make_entity({TYPE_LINE, {}, {0, 0, 0, 1, 0, 0}, 64});
  const std::int32_t c2 = make_entity({TYPE_LINE, {}, {0, 0, 0, 0, 1, 0}, 64});
  const std::int32_t s = make_entity({TYPE_3D_SPLINE, {0, c1, c2}, {0, 0, 0}});
  run_at(MAIN_MENU, {"4", "3", "1", "3"});
  for (std::int32_t id : {s, c1, c2}) {
    header_of(id);
    EXPECT_EQ(ENTHDR.colour, 2) << id;
    EXPECT_EQ(count_journalled('P', id, 1), 1) << id;
  }
}

}  // namespace

namespace {

TEST_F(ModifyPass, AGroupsCurveMembersTakeTheFontItsPointDoesNot) {
  const std::int32_t l = make_entity({TYPE_LINE, {}, {0, 0, 0, 1, 0, 0}, 64});
  const std::int32_t p = make_entity({TYPE_POINT, {}, {1, 2, 3}, 64});
  const std::int32_t g = make_entity({TYPE_GROUP, {2, l, p}, {}});
  // Entity Font (1), Phantom (3), yes, All Displayed.
  run_at(MAIN_MENU, {"1", "3", "1", "3"});
  header_of(l);
  EXPECT_EQ(count_journalled('P', l, 1), 1);
  EXPECT_EQ(count_journalled('P', p, 1), 0);
  EXPECT_EQ(count_journalled('P', g, 1), 1);
  header_of(g);
  EXPECT_EQ(ENTHDR.field_26_31, 2);
  header_of(p);
  EXPECT_EQ(ENTHDR.field_26_31, 0);
}

}  // namespace
