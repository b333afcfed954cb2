// Entity duplication: the shape a copy is stored with, where owners keep
// their sub-entities, and dupl on points, groups, composite curves, 3-D
// splines, crosshatches, planar splines and entities that carry properties.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/geom/entity_layouts.h"
#include "engine/select/entity_duplication.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_read.h"
#include "tests/engine/select/select_fixture.h"

namespace {

// ---- Rules

TEST(DuplicationRules, FixedShapesReplaceTheHeaderCountsForTheSimpleTypes) {
  // The first four numbers are what the source's header says; want is the shape the copy must be
  // stored with. No entity is made, since copy_shape works from these numbers alone.
  struct Case {
    std::int32_t type, subtype, ints, reals;
    CopyShape want;
  };
  // A fixed shape can shrink or grow the source: type 1 goes from 9 reals to 3, type 2 from 7 to
  // 8. Type 3 turns subtype 0 into 1 but keeps subtype 10, with its 10 reals, and type 8 keeps
  // subtype and reals while its integer words drop from 9 to 1. Types 5 and 39 stand for those
  // whose header counts go through unchanged.
  const Case cases[] = {
      {1, 0, 4, 9, {1, 0, 3}},     {2, 3, 0, 7, {1, 0, 8}},   {3, 0, 2, 12, {1, 0, 6}},
      {3, 10, 0, 10, {10, 0, 10}}, {4, 2, 5, 20, {2, 2, 13}}, {7, 4, 0, 3, {1, 0, 15}},
      {8, 2, 9, 23, {2, 1, 23}},   {5, 3, 8, 40, {3, 8, 40}}, {39, 2, 3, 7, {2, 3, 7}},
  };
  for (const Case& c : cases) {
    const CopyShape s = copy_shape(c.type, c.subtype, c.ints, c.reals);
    EXPECT_EQ(s.subtype, c.want.subtype) << c.type << "/" << c.subtype;
    EXPECT_EQ(s.int_count, c.want.int_count) << c.type;
    EXPECT_EQ(s.real_count, c.want.real_count) << c.type;
  }
}

TEST(DuplicationRules, SubEntityListsLieWhereEachOwnerTypeKeepsThem) {
  struct Case {
    std::int32_t type, subtype;
    SubEntityKind kind;
    std::int32_t word;
  };
  // Type 9 depends on its subtype: 1 owns a pair of sub-entities, 2 owns none. For a counted list
  // the last number is the index of the integer word that holds the count, with the ids behind it.
  const Case cases[] = {
      {9, 1, SPLINE_PAIR, 1},   {9, 2, NO_SUB_ENTITIES, 0}, {10, 0, COUNTED_LIST, 0},    {18, 0, COUNTED_LIST, 6},
      {21, 0, COUNTED_LIST, 6}, {19, 0, COUNTED_LIST, 5},   {27, 0, COUNTED_LIST, 5},    {22, 0, COUNTED_LIST, 0},
      {45, 0, COUNTED_LIST, 9}, {46, 0, COUNTED_LIST, 9},   {39, 0, COUNTED_LIST, 0},    {44, 0, COUNTED_LIST, 0},
      {60, 0, COUNTED_LIST, 0}, {2, 0, NO_SUB_ENTITIES, 0}, {15, 0, NO_SUB_ENTITIES, 0}, {38, 0, NO_SUB_ENTITIES, 0},
  };
  for (const Case& c : cases) {
    const SubEntityList l = sub_entity_list(c.type, c.subtype);
    EXPECT_EQ(l.kind, c.kind) << c.type << "/" << c.subtype;
    // The count word is compared for counted lists only, so the number in the other rows has no
    // effect on the result.
    if (c.kind == COUNTED_LIST) {
      EXPECT_EQ(l.count_word, c.word) << c.type;
    }
  }
}

// Word 0 is the name length n, and the name takes (n + 3) / 4 words. The count c lies three words
// past the name's word count, and the id count follows the c counted words. With n = 5 the name
// takes 2 words, c = 2 is at word 5, and the id count is at 5 + 1 + 2 = 8, where the 1 announces
// the single id 99.
TEST(DuplicationRules, ThePropertyIdCountFollowsTheNameAndTheCountedWords) {
  // Name of 5 characters: two words; the count c at word 2 + 3 = 5.
  EXPECT_EQ(property_id_count_word(std::vector<std::int32_t>{5, 0, 0, 0, 0, 2, 7, 7, 1, 99}), 8);
  // Name of 4 characters, c = 0: the id count right after it.
  EXPECT_EQ(property_id_count_word(std::vector<std::int32_t>{4, 0, 0, 0, 0, 2, 11, 12}), 5);
  // An id count that runs past the words, a count word past them, a negative length.
  EXPECT_EQ(property_id_count_word(std::vector<std::int32_t>{4, 0, 0, 0, 0, 3, 11, 12}), -1);
  // The name takes one word, so c = 9 is read from word 4, the last one. The id count would then
  // be at 4 + 1 + 9 = 14, beyond the five words.
  EXPECT_EQ(property_id_count_word(std::vector<std::int32_t>{4, 0, 0, 0, 9}), -1);
  EXPECT_EQ(property_id_count_word(std::vector<std::int32_t>{-1, 0, 0, 0, 0, 0}), -1);
  // With no words at all there is not even a name length to read, and the answer is -1 as for the
  // other malformed lists.
  EXPECT_EQ(property_id_count_word(std::vector<std::int32_t>{}), -1);
}

// ---- dupl

class Duplication : public SelectFixture {
 protected:
  // The current attributes are given values that differ from those the tests put on their sources,
  // such as level 1 against 7 and colour 5 against 3. A copy that took a current value by mistake
  // therefore shows.
  void SetUp() override {
    SelectFixture::SetUp();
    ADCOM.current_level = 1;
    ADCOM.current_pen = 0;
    SYSMOD.colour = 5;
    SYSMOD.weight = 0;
    CMDSTA.line_font = 0;
    SYSMOD.area_fill = 0;
    SYSMOD.copy_layer_mode = 0;
    ATTMOD.colour_xref_on = 0;
  }
  // Gives an entity its level, colour, pen and weight.
  void set_attributes(std::int32_t id, std::int32_t level, std::int32_t colour, std::int32_t pen, std::int32_t weight) {
    // The header is edited through the shared ENTHDR: eu02 brings in the entity's own header and
    // eu03 stores it, so the fields not set in between keep their values.
    eu02(id);
    ENTHDR.level = level;
    ENTHDR.colour = colour;
    ENTHDR.pen = pen;
    ENTHDR.weight = weight;
    eu03(id);
  }
  // A line has eight reals: its parameter range 0 to 1, then both end points with z = 0. It is
  // made with subtype 0, which the fixed shape turns into 1 in the copy.
  std::int32_t line(float x1, float y1, float x2, float y2) {
    return make_curve({TYPE_LINE, 0, 0, {}, {0, 1, x1, y1, 0, x2, y2, 0}});
  }
  std::int32_t arc(float cx, float cy) { return make_curve({TYPE_ARC, 0, 0, {}, {0, 1.5f, cx, cy, 0, 1}}); }
  // dupl on `id`; the copy's id.
  std::int32_t copy_of(std::int32_t id) {
    // The id of the new entity is read from ENTHDR after the call. It is 0 when dupl made nothing,
    // so a test must not take the result for a live id unchecked.
    dupl(id);
    return ENTHDR.adcom_last_entity;
  }
  // The word read here counts the groups or composite curves an entity belongs to. The call leaves
  // the header of `id` in ENTHDR in place of whatever was there.
  std::int32_t nesting(std::int32_t id) {
    eu02(id);
    return ENTHDR.field_w3_10;
  }
  std::vector<std::int32_t> of_type(std::int32_t type) {
    std::vector<std::int32_t> out;
    // The walk setting is shared state, so it is saved here and put back below; otherwise a later
    // plain walk in the same test would count differently.
    const std::int32_t walk_all = DSPSTA.walk_all;
    DSPSTA.walk_all = 1;
    for (const std::int32_t id : walk(eu01a)) {
      eu02(id);
      if (ENTHDR.entity_type == type) out.push_back(id);
    }
    DSPSTA.walk_all = walk_all;
    return out;
  }
};

TEST_F(Duplication, APointKeepsItsOwnAttributesAndTheCurrentOnesStay) {
  // Subtype 3 is chosen to differ from the 1 that a copied point is stored with.
  const std::int32_t p = make_curve({TYPE_POINT, 3, 0, {}, {1, 2, 3}});
  set_attributes(p, 7, 3, 2, 4);
  const std::int32_t copy = copy_of(p);
  ASSERT_NE(copy, p);
  ASSERT_TRUE(is_live_entity(copy));
  eu02(copy);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(ENTHDR.int_count, 0);
  EXPECT_EQ(ENTHDR.level, 7);
  EXPECT_EQ(ENTHDR.colour, 3);
  EXPECT_EQ(ENTHDR.pen, 2);
  EXPECT_EQ(ENTHDR.weight, 4);
  EXPECT_EQ(ENTHDR.view, top_);
  EXPECT_EQ(reals_of(copy), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(reals_of(p), (std::vector<float>{1, 2, 3}));  // the source stays
  // The copy carries the source's level, colour, pen and weight, yet the current values must read
  // as SetUp left them, or the next entity drawn would inherit the source's look.
  EXPECT_EQ(ADCOM.current_level, 1);
  EXPECT_EQ(SYSMOD.colour, 5);
  EXPECT_EQ(ADCOM.current_pen, 0);
  EXPECT_EQ(SYSMOD.weight, 0);
  EXPECT_EQ(VIEWST.current_view, top_);
}

TEST_F(Duplication, SetToCurrentLevelPutsTheCopyOnTheCurrentLevelOnly) {
  // In this mode only the level comes from the current settings: the copy lands on level 1 instead
  // of 7, while colour 3 and pen 2 still come from the source.
  SYSMOD.copy_layer_mode = 1;
  const std::int32_t l = line(0, 0, 4, 3);
  set_attributes(l, 7, 3, 2, 4);
  const std::int32_t copy = copy_of(l);
  eu02(copy);
  EXPECT_EQ(ENTHDR.level, 1);
  EXPECT_EQ(ENTHDR.colour, 3);
  EXPECT_EQ(ENTHDR.pen, 2);
  EXPECT_EQ(ENTHDR.subtype, 1);
  EXPECT_EQ(reals_of(copy), (std::vector<float>{0, 1, 0, 0, 0, 4, 3, 0}));
}

TEST_F(Duplication, AColourClassDoesNotOverrideTheSourceColour) {
  ATTMOD.colour_xref_on = 1;
  // Three colours compete here: 3 on the source, 5 as the current colour and 9 in the class table.
  // The copy must get 3, and the switch must be on again afterwards.
  ATTMOD.default_colours[0] = 9;
  const std::int32_t p = make_curve({TYPE_POINT, 0, 0, {}, {1, 2, 3}});
  set_attributes(p, 0, 3, 0, 0);
  const std::int32_t copy = copy_of(p);
  eu02(copy);
  EXPECT_EQ(ENTHDR.colour, 3);
  EXPECT_EQ(ATTMOD.colour_xref_on, 1);
}

TEST_F(Duplication, ACompositeCurveListsItsNewMembersWithTheirSigns) {
  // Line b is drawn backwards, from (2, 0) to (1, 0). Listed as -b it is passed the other way
  // round, so the composite runs from x = 0 to x = 3 without a break.
  const std::int32_t a = line(0, 0, 1, 0), b = line(2, 0, 1, 0), c = line(2, 0, 3, 0);
  const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {3, a, -b, c}, {0, 3}});
  for (const std::int32_t m : {a, b, c}) set_group_count(m, 1);
  const std::int32_t copy = copy_of(composite);
  ASSERT_NE(copy, composite);
  const std::vector<std::int32_t> ints = ints_of(copy);
  ASSERT_EQ(ints.size(), 4u);
  EXPECT_EQ(ints[0], 3);
  EXPECT_GT(ints[1], 0);
  EXPECT_LT(ints[2], 0);
  EXPECT_GT(ints[3], 0);
  const std::int32_t sources[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    // The sign gives only the direction, so it is taken off before the member is looked up.
    const std::int32_t m = std::abs(ints[static_cast<std::size_t>(k + 1)]);
    EXPECT_NE(m, sources[k]);
    EXPECT_EQ(reals_of(m), reals_of(sources[k])) << k;
    EXPECT_EQ(nesting(m), 1) << k;
  }
  EXPECT_EQ(reals_of(copy), (std::vector<float>{0, 3}));
}

TEST_F(Duplication, ANestedGroupIsFlattenedIntoOneNewGroupOfItsMembers) {
  const std::int32_t l1 = line(0, 0, 1, 0), l2 = line(0, 1, 1, 1), l3 = line(0, 2, 1, 2);
  const std::int32_t a1 = arc(5, 5), a2 = arc(8, 5);
  const std::int32_t inner = make_group({a1, a2});
  // The outer group lists the inner one and also the inner one's arcs, which is the flat form that
  // grouping produces. Copying the listed members is therefore enough to bring the arcs along.
  const std::int32_t outer = make_group({l1, l2, l3, inner, a1, a2});
  set_group_count(a1, 2);
  set_group_count(a2, 2);
  const std::int32_t copy = copy_of(outer);
  eu02(copy);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_GROUP);
  const std::vector<std::int32_t> ints = ints_of(copy);
  ASSERT_EQ(ints.size(), 6u);
  // Six members less the inner group leave five. The new arcs belong to one group only, so their
  // count is 1 although the source arcs have 2.
  EXPECT_EQ(ints[0], 5);
  std::vector<std::int32_t> types;
  for (std::size_t k = 1; k < ints.size(); ++k) {
    eu02(ints[k]);
    types.push_back(ENTHDR.entity_type);
    EXPECT_EQ(ENTHDR.field_w3_10, 1) << k;
  }
  EXPECT_EQ(types, (std::vector<std::int32_t>{2, 2, 2, 3, 3}));
  EXPECT_EQ(of_type(TYPE_GROUP).size(), 3u);  // the inner group is not copied
}

TEST_F(Duplication, AGroupEndingInACompositeCurveIsCopiedWithoutIt) {
  const std::int32_t l1 = line(0, 0, 1, 0), l2 = line(0, 1, 1, 1);
  const std::int32_t composite = make_curve({TYPE_COMPOSITE, 0, 0, {1, l2}, {}});
  const std::int32_t group = make_group({l1, composite});
  const std::int32_t copy = copy_of(group);
  const std::vector<std::int32_t> ints = ints_of(copy);
  // One count word and one id: the composite at the end is dropped from the new list, and neither
  // it nor its member l2 is duplicated.
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(reals_of(ints[1]), reals_of(l1));
  EXPECT_EQ(of_type(TYPE_LINE).size(), 3u);  // l1, l2 and the copy of l1
  EXPECT_EQ(of_type(TYPE_COMPOSITE).size(), 1u);
}

TEST_F(Duplication, A3DSplineBringsCopiesOfItsTwoSubEntitiesMarkedSubordinate) {
  const std::int32_t s1 = make_curve({TYPE_PLANAR_SPLINE, 0, 0, {1}, {1, 2, 3}});
  const std::int32_t s2 = make_curve({TYPE_PLANAR_SPLINE, 0, 0, {1}, {4, 5, 6}});
  // The pair of ids sits in words 1 and 2. The copy replaces just those two and carries over the 3
  // before them and the 0 after them.
  const std::int32_t spline = make_curve({TYPE_3D_SPLINE, 1, 0, {3, s1, s2, 0}, {0, 1}});
  const std::int32_t before = static_cast<std::int32_t>(walk(eu01a).size());
  const std::int32_t copy = copy_of(spline);
  const std::vector<std::int32_t> ints = ints_of(copy);
  ASSERT_EQ(ints.size(), 4u);
  EXPECT_EQ(ints[0], 3);
  EXPECT_EQ(ints[3], 0);
  const std::int32_t sources[2] = {s1, s2};
  for (int k = 0; k < 2; ++k) {
    const std::int32_t sub = ints[static_cast<std::size_t>(k + 1)];
    EXPECT_NE(sub, sources[k]);
    EXPECT_EQ(reals_of(sub), reals_of(sources[k]));
    eu02(sub);
    EXPECT_EQ(ENTHDR.flag_22, 1);
  }
  // The sub-entities are subordinate: the plain walk finds only the spline.
  EXPECT_EQ(static_cast<std::int32_t>(walk(eu01a).size()), before + 1);
}

TEST_F(Duplication, ACrosshatchKeepsItsViewAndASurfaceTakesTheCurrentOne) {
  const std::int32_t member = make_curve({TYPE_POINT_RECORD, 1, front_, {2, 1, 1}, {1, 1, 0}});
  // The hatch and its member lie in front_ while top_ is current, so a copy that wrongly took the
  // current view would show in either of them.
  const std::int32_t hatch = make_curve({39, 0, front_, {1, member}, {0, 45, 1, 0, 0, 0, 0}});
  const std::int32_t hatch_copy = copy_of(hatch);
  eu02(hatch_copy);
  EXPECT_EQ(ENTHDR.view, front_);
  const std::vector<std::int32_t> ints = ints_of(hatch_copy);
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_NE(ints[1], member);
  eu02(ints[1]);
  EXPECT_EQ(ENTHDR.view, front_);

  // Type 18 keeps its sub-entity count in word 6, so seven zero words are needed to say that it
  // has none.
  const std::int32_t surface = make_curve({18, 0, front_, {0, 0, 0, 0, 0, 0, 0}, {1, 2, 3}});
  const std::int32_t surface_copy = copy_of(surface);
  eu02(surface_copy);
  EXPECT_EQ(ENTHDR.view, top_);
  EXPECT_EQ(VIEWST.current_view, top_);
}

TEST_F(Duplication, APlanarSplineCopyHasItsSecondRunOfIntegerWordsCleared) {
  // The nines in words 4 to 7 make the clearing visible. Words 0 to 3 must come over as they are,
  // and the source must keep its nines.
  const std::int32_t spline = make_curve({TYPE_PLANAR_SPLINE, 0, 0, {4, 1, 2, 3, 9, 9, 9, 9}, {0, 1, 2, 3}});
  const std::int32_t copy = copy_of(spline);
  EXPECT_EQ(ints_of(copy), (std::vector<std::int32_t>{4, 1, 2, 3, 0, 0, 0, 0}));
  EXPECT_EQ(ints_of(spline), (std::vector<std::int32_t>{4, 1, 2, 3, 9, 9, 9, 9}));
}

TEST_F(Duplication, EveryPropertyListingTheSourceListsTheCopyUnlessItIsFull) {
  const std::int32_t source = line(0, 0, 4, 3);
  const std::int32_t other = line(9, 9, 8, 8);
  eu02(source);
  // Three property entities below list the source, and its header says so. The copy ends with 2,
  // because the full one cannot take another id.
  ENTHDR.field_w3_26 = 3;
  eu03(source);
  // Name "SIZE" (4 characters, one word); c = 1 counted word, then the ids.
  const std::int32_t first = make_curve({16, 0, 0, {4, 0x455A4953, 0, 0, 1, 0, 1, source}, {2.5f}});
  // c = 0; the source listed second.
  const std::int32_t second = make_curve({16, 0, 0, {4, 0x455A4953, 0, 0, 0, 2, other, source}, {}});
  // A full property entity: 511 words, 505 ids, the source among them.
  std::vector<std::int32_t> full(511, other);
  full[0] = 4;
  full[1] = 0x455A4953;
  full[2] = full[3] = full[4] = 0;
  // The ids start at word 6, and 6 + 505 = 511 fills the list to its last word.
  full[5] = 505;
  full[6] = source;
  const std::int32_t crowded = make_curve({16, 0, 0, full, {}});
  const std::int32_t unrelated = make_curve({16, 0, 0, {4, 0x455A4953, 0, 0, 0, 1, other}, {}});

  const std::int32_t copy = copy_of(source);
  eu02(copy);
  EXPECT_EQ(ENTHDR.field_w3_26, 2);
  // The id count at word 6 goes from 1 to 2 and the new id is added at the end; the counted word
  // before it and the real value stay.
  EXPECT_EQ(ints_of(first), (std::vector<std::int32_t>{4, 0x455A4953, 0, 0, 1, 0, 2, source, copy}));
  EXPECT_EQ(reals_of(first), (std::vector<float>{2.5f}));
  EXPECT_EQ(ints_of(second), (std::vector<std::int32_t>{4, 0x455A4953, 0, 0, 0, 3, other, source, copy}));
  EXPECT_EQ(ints_of(crowded), full);
  EXPECT_EQ(ints_of(unrelated), (std::vector<std::int32_t>{4, 0x455A4953, 0, 0, 0, 1, other}));
  EXPECT_EQ(ENTHDR.adcom_last_entity, copy);
}

TEST_F(Duplication, AnIdThatNamesNoEntityGivesNoCopy) {
  const std::int32_t l = line(0, 0, 1, 1);
  const std::size_t before = walk(eu01a).size();
  // No entity has this id, as l is the only one the test has made.
  std::int32_t gone = l + 7;
  dupl(gone);
  EXPECT_EQ(ENTHDR.adcom_last_entity, 0);
  EXPECT_EQ(walk(eu01a).size(), before);
}

}  // namespace
