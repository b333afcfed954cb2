// The entity attribute editor: the rules that tie pens, colours and weights
// together and give weights their end style, and the editor run as link 144
// on entities of a small drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/attribute_editor.h"
#include "engine/select/entity_builders.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/exec/command_fixture.h"
#include "tests/engine/modals/decimal_weight_replacements.h"

namespace {

// Pens 1-16 carry colours 10, 5, 6, ... (pen 2 colour 5, pen 3 colour 6).
constexpr std::array<std::int32_t, 16> PEN_COLOURS = {10, 5, 6, 1, 2, 3, 4, 7, 8, 9, 11, 12, 13, 14, 0, 1};

TEST(AttributeEditorRules, PenLinkModesTieThePenToWeightAndColour) {
  struct Case {
    const char* what;
    std::int32_t mode, pen;  // pen 0-15
    AttributeChoice expected;
  };
  // Before the choice: pen 0, colour 9, weight 0.
  const Case cases[] = {
      {"None", 0, 1, {1, 9, 0, 0}},
      {"pen sets weight", 1, 1, {1, 9, 1, TRAVEL_WEIGHT}},
      {"pen to weight, weight to pen", 2, 1, {1, 9, 1, TRAVEL_WEIGHT}},
      {"pen sets colour", 3, 2, {2, 6, 0, TRAVEL_COLOUR}},
      {"pen-colour-weight", 4, 1, {1, 5, 1, TRAVEL_WEIGHT | TRAVEL_COLOUR}},
      // Pen 10 names no standard weight: its colour comes, the weight stays.
      {"pen-colour-weight, pen 10", 4, 9, {9, 9, 0, TRAVEL_COLOUR}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AttributeChoice got = editor_pen_choice(c.mode, c.pen, {0, 9, 0, 0}, PEN_COLOURS);
    EXPECT_EQ(got.pen, c.expected.pen);
    EXPECT_EQ(got.colour, c.expected.colour);
    EXPECT_EQ(got.weight, c.expected.weight);
    EXPECT_EQ(got.flags, c.expected.flags);
  }
}

TEST(AttributeEditorRules, AColourOrAWeightBringsItsPenUnderMode4) {
  struct Case {
    const char* what;
    bool colour_item;  // else the weight item
    std::int32_t mode, value;
    AttributeChoice expected;
  };
  const Case cases[] = {
      {"colour of pen 2", true, 4, 5, {1, 5, 1, TRAVEL_PEN | TRAVEL_WEIGHT}},
      {"colour of no pen", true, 4, 13, {0, 13, 0, 0}},
      {"colour under mode 3", true, 3, 5, {0, 5, 0, 0}},
      {"weight 2 under mode 4", false, 4, 1, {1, 5, 1, TRAVEL_PEN | TRAVEL_COLOUR}},
      {"weight 2 under mode 2", false, 2, 1, {1, 9, 1, TRAVEL_PEN}},
      {"weight 2 under mode 1", false, 1, 1, {0, 9, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AttributeChoice now{0, 9, 0, 0};
    const AttributeChoice got = c.colour_item ? editor_colour_choice(c.mode, c.value, now, PEN_COLOURS)
                                              : editor_weight_choice(c.mode, c.value, now, PEN_COLOURS);
    EXPECT_EQ(got.pen, c.expected.pen);
    EXPECT_EQ(got.colour, c.expected.colour);
    EXPECT_EQ(got.weight, c.expected.weight);
    EXPECT_EQ(got.flags, c.expected.flags);
  }
}

TEST(AttributeEditorRules, TheEndStyleChangesOnlyDecimalWeights) {
  struct Case {
    std::int32_t code, style, expected;
  };
  const Case cases[] = {{8, 1, 9}, {3, 1, 3}, {7, 0, 7}, {9, 0, 8}, {9, 1, 9}, {10, 1, 11}, {8, 0, 8}};
  for (const Case& c : cases) EXPECT_EQ(weight_with_end_style(c.code, c.style), c.expected) << c.code;
}

TEST(AttributeEditorRules, EachChangeAppliesToItsTypes) {
  struct Case {
    std::int32_t item, type, font, area_fill, new_font, new_area_fill;
    bool applies;
  };
  const Case cases[] = {
      {1, TYPE_LINE, 0, 0, 2, -1, true},   {1, TYPE_LINE, 2, 0, 2, -1, false},  // same font
      {1, TYPE_POINT, 0, 0, 2, -1, false}, {1, TYPE_ARC, 0, 0, 1, -1, true},   {6, TYPE_ARC, 0, 0, 0, 1, true},
      {6, TYPE_ARC, 0, 1, 0, 1, false},    {6, TYPE_LINE, 0, 0, 0, 1, false},  {7, TYPE_LINE, 0, 0, 0, 0, false},
      {7, 32, 0, 0, 0, 0, true},           {11, 38, 0, 0, 0, 0, false},        {12, 18, 0, 0, 0, 0, true},
      {12, TYPE_LINE, 0, 0, 0, 0, false},  {2, TYPE_POINT, 0, 0, 0, 0, true},  {14, TYPE_GROUP, 0, 0, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(attribute_change_applies(c.item, c.type, c.font, c.area_fill, c.new_font, c.new_area_fill), c.applies)
        << "item " << c.item << " type " << c.type;
}

TEST(AttributeEditorRules, TheSecondDecimalWeightPageIsTitled11To20) {
  EXPECT_EQ(decimal_weight_page_title(11, 20), "Specified Values 11 To 20");
}

// ---- The editor as link 144 ----

constexpr std::int32_t EDITOR = 144;
constexpr std::int32_t INTERRUPTED = 12;  // the link of the command the editor interrupts
// Steps: 2 the selection returned, 4 the erase pass returned, 7 the redraw
// pass returned, 22 the copy source picked, 23 the selection asked.
constexpr std::int32_t SELECTED = 2;

class AttributeEditor : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CMDSTA.menu_list_mode = 1;
    CMDSTA.units_scale = 1.0f;
    ICNTL.dialog_mode = 0;
  }
  std::int32_t line(std::int32_t flags = 0) { return make_entity({TYPE_LINE, {}, {0, 0, 0, 1, 1, 0}, flags}); }
  // The editor entered again with the selection's answer: one entity
  // picked (sub-item 1) or the selected entities (sub-item 2).
  LinkRun picked(std::int32_t id, const std::vector<std::string>& keys) {
    CMDSTA.link = EDITOR;
    CMDSTA.sub_item = 1;
    CMDSTA.reply = id;
    CMDSTA.key_status = -1;
    CMDSTA.pick_pending = 0;
    return at(SELECTED, keys);
  }
  LinkRun at(std::int32_t step, const std::vector<std::string>& keys) {
    type_lines(keys);
    CMDSTA.step = step;
    return run_link(EDITOR, false);
  }
  // Follows the erase and redraw passes; the keys of the change menu that
  // follows are typed for each pass (a run leaves no keys for the next).
  LinkRun through_the_passes(LinkRun r, const std::vector<std::string>& after = {"]"}) {
    for (int guard = 0; guard < 100 && CMDSTA.link == EDITOR && (CMDSTA.step == 4 || CMDSTA.step == 7); ++guard)
      r = at(CMDSTA.step, after);
    return r;
  }
  void select(std::int32_t id) {
    eu02(id);
    ENTHDR.selected = 1;
    eu03(id);
  }
  bool shown(const std::string& text) {
    const std::vector<std::string> lines = console_lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(AttributeEditor, LeavingPutsTheInterruptedCommandBackWordForWord) {
  CMDSTA.link = INTERRUPTED;
  CMDSTA.previous_link = 2;
  CMDSTA.step = 3;
  CMDSTA.sub_item = 4;
  CONWRK.int_params[0] = 77;
  CONWRK.head[2] = 5;
  IBCOM.words[5] = 88;
  CONREAL.real_params[3] = 1.5f;
  SYSMOD.menu_mode = 5;
  ADCOM.current_level = 9;
  // First menu: Single Entity; the editor hands over to the selection.
  type_lines({"1"});
  LinkRun r = run_link(EDITOR, false);
  ASSERT_NE(r.reached, INTERRUPTED);
  EXPECT_EQ(CMDSTA.link, EDITOR);
  EXPECT_EQ(CMDSTA.step, SELECTED);
  EXPECT_EQ(SYSMOD.menu_mode, 0);
  // The selection ends with done: the editor leaves.
  CONWRK.int_params[0] = 0;
  IBCOM.words[5] = 0;
  CMDSTA.key_status = 1;
  r = at(SELECTED, {});
  EXPECT_EQ(r.reached, INTERRUPTED);
  EXPECT_EQ(CMDSTA.link, INTERRUPTED);
  EXPECT_EQ(CMDSTA.previous_link, 2);
  EXPECT_EQ(CMDSTA.step, 3);
  EXPECT_EQ(CMDSTA.sub_item, 4);
  EXPECT_EQ(CONWRK.int_params[0], 77);
  EXPECT_EQ(CONWRK.head[2], 5);
  EXPECT_EQ(IBCOM.words[5], 88);
  EXPECT_FLOAT_EQ(CONREAL.real_params[3], 1.5f);
  EXPECT_EQ(SYSMOD.menu_mode, 5);
  EXPECT_EQ(ADCOM.current_level, 9);
}

TEST_F(AttributeEditor, PenLinkMode4GivesThePensWeightAndColour) {
  const std::int32_t l = line();
  SYSMOD.cross_reference_mode = 4;
  ATTMOD.pen_colours[2] = 6;
  // Pen (3), Pen No. 3: the line is erased, changed and drawn again.
  LinkRun r = picked(l, {"3", "3"});
  EXPECT_EQ(CMDSTA.step, 4);
  r = through_the_passes(r);
  EXPECT_EQ(CMDSTA.step, SELECTED);  // back at the selection, which the fixture stops
  eu02(l);
  EXPECT_EQ(ENTHDR.pen, 2);
  EXPECT_EQ(ENTHDR.weight, 2);
  EXPECT_EQ(ENTHDR.colour, 6);
  EXPECT_EQ(count_journalled('P', l, 1), 1);
}

TEST_F(AttributeEditor, RoundedEndsTurnDecimalCode8Into9AndLeaveStandardWeights) {
  const std::int32_t a = line(), b = line();
  for (auto [id, w] : {std::pair{a, 8}, std::pair{b, 3}}) {
    eu02(id);
    ENTHDR.weight = w;
    eu03(id);
    select(id);
  }
  ATTMOD.weight_count = 1;
  SYSMOD.decimal_weights[0] = 0.02f;
  CMDSTA.link = EDITOR;
  CMDSTA.sub_item = 2;
  CMDSTA.key_status = -1;
  CMDSTA.reply = 2;
  // Screen Weight (5), Round Or Square Corners (11), Round Corners (2).
  through_the_passes(at(SELECTED, {"5", "!", "2"}));
  EXPECT_EQ(CMDSTA.step, SELECTED);
  EXPECT_EQ(ATTMOD.weight_end_style, 1);
  eu02(a);
  EXPECT_EQ(ENTHDR.weight, 9);
  eu02(b);
  EXPECT_EQ(ENTHDR.weight, 3);
}

TEST_F(AttributeEditor, TheSecondPageOfDecimalWeightsGivesItsCode) {
  const std::int32_t l = line();
  ATTMOD.weight_count = 25;
  ATTMOD.weight_end_style = 0;
  for (int k = 0; k < 25; ++k) SYSMOD.decimal_weights[k] = 0.01f * static_cast<float>(k + 1);
  // Screen Weight, Select User Specified Wts (12); done shows weights 11-20,
  // whose third is weight 13: code 2 x 13 + 6.
  through_the_passes(picked(l, {"5", "@", "]", "3"}));
  EXPECT_EQ(CMDSTA.step, SELECTED);
  EXPECT_TRUE(shown("Specified Values 11 To 20"));
  eu02(l);
  EXPECT_EQ(ENTHDR.weight, 32);
}

// A decimal weight replaced from the old width's question (step 14) on: no
// entity changes, the views are redrawn (the first pass) to go on at the
// change menu (step 3).
TEST_F(AttributeEditor, ReplacingADecimalWeightRedrawsForTheChangeMenu) {
  check_weight_replacements(
      [this](const std::vector<std::string>& keys) {
        CMDSTA.link = EDITOR;
        return at(14, keys);
      },
      [this] { return console_lines(); },
      [](const LinkRun& r) {
        EXPECT_EQ(CMDSTA.step, 3);
        EXPECT_EQ(r.reached, LINK_PASS_R);
      });
}

TEST_F(AttributeEditor, AFullDecimalWeightTableRefusesANewWidth) {
  const std::int32_t l = line();
  ATTMOD.weight_count = 100;
  for (int k = 0; k < 100; ++k) SYSMOD.decimal_weights[k] = 0.001f * static_cast<float>(k + 1);
  // Screen Weight, Key In New Decimal Weights (9): 0.5, not in the table;
  // the message takes a key, the weight menu and the change menu are left.
  through_the_passes(picked(l, {"5", "9", "0.5<", "<", "]", "]"}));
  EXPECT_EQ(CMDSTA.step, SELECTED);
  EXPECT_TRUE(shown("No More Decimal Weights"));
  EXPECT_EQ(ATTMOD.weight_count, 100);
  eu02(l);
  EXPECT_EQ(ENTHDR.weight, 0);
  EXPECT_EQ(count_journalled('P', l, 1), 0);
}

TEST_F(AttributeEditor, BlankingAGroupBlanksItAndItsMembers) {
  const std::int32_t a = line(64), b = line(64);
  const std::int32_t g = make_entity({TYPE_GROUP, {2, a, -b}, {}});
  const std::int32_t other = line();
  // Blank (14): each member erased first, not drawn again; the change menu
  // is left.
  const LinkRun r = through_the_passes(picked(g, {"$"}));
  EXPECT_EQ(CMDSTA.step, SELECTED);
  EXPECT_NE(r.reached, INTERRUPTED);
  for (std::int32_t id : {g, a, b}) {
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_18, 1) << id;
    EXPECT_EQ(count_journalled('P', id, 1), 1) << id;
  }
  eu02(other);
  EXPECT_EQ(ENTHDR.flag_18, 0);
}

TEST_F(AttributeEditor, ABlankedEntityStaysBlankedAndDeselectedAndADeletedOneIsGone) {
  const std::int32_t blanked = line(), deleted = line(), kept = line();
  for (std::int32_t id : {blanked, deleted, kept}) select(id);
  // One at a time, as a single pick: Blank (14), then Delete (15) for the
  // second, each erased first; done at the change menu each time.
  through_the_passes(picked(blanked, {"$"}));
  through_the_passes(picked(deleted, {"%"}));
  EXPECT_EQ(CMDSTA.step, SELECTED);
  eu02(blanked);
  EXPECT_EQ(ENTHDR.flag_18, 1);
  EXPECT_EQ(ENTHDR.selected, 0);
  EXPECT_FALSE(is_live_entity(deleted));
  eu02(kept);
  EXPECT_EQ(ENTHDR.flag_18, 0);
  EXPECT_EQ(ENTHDR.selected, 1);  // not listed: the editor leaves it alone
}

TEST_F(AttributeEditor, ALevelChangeOfMixedTypesChangesEveryEntityAndRedrawsNone) {
  const std::int32_t p = make_point(), l = line();
  select(p);
  select(l);
  CMDSTA.link = EDITOR;
  CMDSTA.sub_item = 2;
  CMDSTA.key_status = -1;
  // Level (2): the form shows the first entity's level; 7.
  at(SELECTED, {"2", "7<", "]"});
  EXPECT_EQ(CMDSTA.step, SELECTED);  // no display pass on the way
  for (std::int32_t id : {p, l}) {
    eu02(id);
    EXPECT_EQ(ENTHDR.level, 7) << id;
    EXPECT_EQ(ENTHDR.selected, 0) << id;  // deselected on leaving the change menu
  }
}

TEST_F(AttributeEditor, ANegativeLevelIsAnEntryError) {
  const std::int32_t l = line();
  const LinkRun r = picked(l, {"2", "-3<"});
  EXPECT_EQ(r.reached, 50);
  EXPECT_EQ(CMDSTA.option_word, 23);
  EXPECT_EQ(CMDSTA.step, 6);  // the level form is asked again on the way back
}

TEST_F(AttributeEditor, CopyingFromAPointTakesLevelPenColourAndWeightOnly) {
  const std::int32_t l = line();
  eu02(l);
  ENTHDR.field_26_31 = 2;
  eu03(l);
  const std::int32_t p = make_point();
  eu02(p);
  ENTHDR.level = 5;
  ENTHDR.pen = 3;
  ENTHDR.colour = 4;
  ENTHDR.weight = 1;
  eu03(p);
  // Copy Attributes (13): the source is picked.
  picked(l, {"#"});
  EXPECT_EQ(CMDSTA.step, 22);
  CMDSTA.reply = p;
  CMDSTA.key_status = -1;
  through_the_passes(at(22, {}));
  EXPECT_EQ(CMDSTA.step, SELECTED);
  eu02(l);
  EXPECT_EQ(ENTHDR.level, 5);
  EXPECT_EQ(ENTHDR.pen, 3);
  EXPECT_EQ(ENTHDR.colour, 4);
  EXPECT_EQ(ENTHDR.weight, 1);
  EXPECT_EQ(ENTHDR.field_26_31, 2);
  EXPECT_EQ(count_journalled('P', l, 1), 1);
}

TEST_F(AttributeEditor, InDialogModeTheChangeMenuHasTheEditMenuKeysUntilTheEditorEnds) {
  const std::int32_t l = line();
  ICNTL.attribute_keys = 0;
  CMDSTA.link = INTERRUPTED;
  CMDSTA.previous_link = 2;
  // The operations menu's road: straight to the selection (step 23).
  CMDSTA.step = 23;
  run_link(EDITOR, false);
  ICNTL.dialog_mode = 1;
  // Pen (3), Pen No. 2: drawn again at once; the keys are swapped meanwhile.
  picked(l, {"3", "2"});
  EXPECT_EQ(CMDSTA.step, 7);
  EXPECT_EQ(ICNTL.attribute_keys, 1);
  // Done at the change menu ends the editor in dialog mode.
  const LinkRun r = at(7, {"]"});
  EXPECT_EQ(r.reached, INTERRUPTED);
  EXPECT_EQ(ICNTL.attribute_keys, 0);
  EXPECT_EQ(CMDSTA.step, 23);
  eu02(l);
  EXPECT_EQ(ENTHDR.pen, 1);
}

TEST_F(AttributeEditor, SurfacePathCountsBelow2AreRaisedAndTheSurfaceKeepsItsId) {
  // A tabulated cylinder over a line, swept 5 up z; its path words follow
  // its one definition word.
  const std::int32_t generator = line();
  const std::int32_t ints[1] = {generator};
  const float reals[7] = {0, 0, 1, 5, 0, 0, 1};
  std::int32_t cylinder = 0;
  store_surface_mesh({TYPE_TABULATED_CYLINDER, 0, 1, 2, 7}, ints, reals, cylinder);
  ASSERT_GT(cylinder, 0);
  const std::int32_t modals[4] = {11, 6, 11, 21};
  std::copy(std::begin(modals), std::end(modals), CMDSTA.surface_path_counts);
  // Surface Paths (12): 1 U-path, 0 V-paths, 3 and 4 points per path.
  through_the_passes(picked(cylinder, {"@", "1<0<3<4<]"}));
  EXPECT_EQ(CMDSTA.step, SELECTED);
  ASSERT_TRUE(is_live_entity(cylinder));
  eu04(cylinder);
  ASSERT_GE(ENTHDR.int_count, 6);
  const std::int32_t want[4] = {2, 2, 3, 4};
  for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(entity_int(1 + k), want[k]) << k;
  // The path modals are the user's again.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(CMDSTA.surface_path_counts[k], modals[k]) << k;
  EXPECT_TRUE(is_live_entity(generator));
}

}  // namespace
