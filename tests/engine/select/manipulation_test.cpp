// The manipulation commands run through their links with console keys and
// the real selection links: translate, copy, rotate and mirror lines and
// arcs, and set the manipulation modals; then the rules they decide by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/cross_section.h"
#include "engine/select/entity_builders.h"
#include "engine/select/manipulation_modals.h"
#include "engine/select/mirror_command.h"
#include "engine/select/projected_entities.h"
#include "engine/select/transform_command.h"
#include "engine/store/entity_read.h"
#include "engine/views/view_layout.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

constexpr float PI = 3.14159265f;

// ---- Transform rules

TEST(TransformRules, ModesOutsideTheMenuCountAsTranslate) {
  // Mode 3 passes through unchanged. The 0 and the 9 lie on either side of the menu's modes 1 to 4
  // and fall back to plain translation, so an unset mode word moves the selection instead of
  // copying it.
  EXPECT_EQ(transform_mode(3), MODE_COPY_TRANSLATE);
  EXPECT_EQ(transform_mode(0), MODE_TRANSLATE);
  EXPECT_EQ(transform_mode(9), MODE_TRANSLATE);
  EXPECT_EQ(transform_title(4), "Copy And Rotate");
}

TEST(TransformRules, RotationsLeaveOutDimensionsAndAxisRotationsTakeFewTypes) {
  const std::vector<std::int32_t> moves = transform_pick_types(MODE_TRANSLATE, MOTION_TRANSLATION);
  const std::vector<std::int32_t> turns = transform_pick_types(MODE_ROTATE, MOTION_ROTATION_2D);
  auto has = [](const std::vector<std::int32_t>& v, std::int32_t t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  // These loops sample the lists and do not spell them out: type 2, for example, is in none of
  // them, so a change to it in the translation list would pass unnoticed here. The number streamed
  // at the end names the type that failed.
  for (const std::int32_t t : {1, 6, 11, 15, 32, 33, 36, 40, 43, 45, 48}) EXPECT_TRUE(has(moves, t)) << t;
  for (const std::int32_t t : {7, 12, 14, 16, 44, 47}) EXPECT_FALSE(has(moves, t)) << t;
  for (const std::int32_t t : {34, 37, 38, 39, 45, 46}) EXPECT_TRUE(has(turns, t)) << t;
  for (const std::int32_t t : {32, 33, 35, 36, 40, 41, 42, 43}) EXPECT_FALSE(has(turns, t)) << t;
  // This list is compared whole and in order, unlike the samples above. Adding a type for
  // rotations in space, or merely reordering the list, fails here.
  EXPECT_EQ(transform_pick_types(MODE_COPY_ROTATE, MOTION_ROTATION_3D), (std::vector<std::int32_t>{1, 2, 3, 10, 15}));
}

TEST(TransformRules, WhichSelectedEntitiesAreMovedOrCopied) {
  struct Case {
    std::int32_t type, seq_word;
    bool copying, takes;
  };
  // For type 2 a sequence word of 1 keeps the entity out of a move but not out of a copy, while 0
  // and 2 let the move take it. Types 14, 16, 17, 49, 51 and 60 are refused for copying even with
  // a word of 0; their neighbours 50 and 61 are taken.
  const Case cases[] = {{2, 0, false, true},  {2, 1, false, false}, {2, 1, true, true},   {14, 0, true, false},
                        {16, 0, true, false}, {17, 0, true, false}, {49, 0, true, false}, {50, 0, true, true},
                        {51, 0, true, false}, {60, 0, true, false}, {61, 0, true, true},  {2, 2, false, true}};
  for (const Case& c : cases)
    EXPECT_EQ(takes_part_in_transform(c.type, c.seq_word, c.copying), c.takes) << c.type << "/" << c.seq_word;
}

TEST(TransformRules, TopLevelGroupsAreReplacedByTheirMembers) {
  // 10 a group of 1, -2 and 3; 20 a nested group (nesting 1) of 4; 30 an
  // empty group; 40 a composite curve of 5 and 6.
  auto lookup = [](std::int32_t id) {
    switch (id) {
      case 10: return ListedEntity{15, 0, {1, -2, 3}};
      case 20: return ListedEntity{15, 1, {4}};
      case 30: return ListedEntity{15, 0, {}};
      case 40: return ListedEntity{6, 0, {5, 6}};
      default: return ListedEntity{2, 1, {}};
    }
  };
  // The first member takes the group's own place and the others go to the end of the list: 7, 10,
  // 8 becomes 7, 1, 8 and then 2, 3. The member stored as -2 comes out as 2, so the sign does not
  // reach the result.
  EXPECT_EQ(expand_transform_groups({7, 10, 8}, lookup), (std::vector<std::int32_t>{7, 1, 8, 2, 3}));
  // The nested group 20 stays as one entry because its nesting is 1, the empty group 30
  // disappears, and the composite curve 40 is opened just like a group.
  EXPECT_EQ(expand_transform_groups({20, 30, 40}, lookup), (std::vector<std::int32_t>{20, 5, 6}));
  // Members that do not fit are dropped.
  EXPECT_EQ(expand_transform_groups({10, 9}, lookup, 3), (std::vector<std::int32_t>{1, 9, 2}));
  // A damaged group that lists itself at nesting 0 does not hang the scan.
  auto looped = [](std::int32_t id) { return id == 10 ? ListedEntity{15, 0, {10, 10}} : ListedEntity{2, 0, {}}; };
  // Each time 10 is opened it yields 10 twice more, so the list could grow without end. The check
  // asks that the scan returns and stays within the 8 places given, not what the list then holds.
  EXPECT_LE(expand_transform_groups({10}, looped, 8).size(), 8u);
}

TEST(TransformRules, DialogResultWordsCarryTheModesAndTheDrag) {
  // The word is 2 + 16 + 32 + 64 = 114. The 2 gives location mode 3 and the 4 counted in steps of
  // 4 gives base mode 5, both stored less one, and the 32 asks for the drag.
  const TransformDialogChoice c = decode_transform_dialog(2 + 4 * 4 + 32 + 64);
  EXPECT_EQ(c.location_mode, 3);
  EXPECT_EQ(c.base_mode, 5);
  EXPECT_TRUE(c.drag);
  // With the 64 alone both mode fields are zero and read as mode 1. It also shows that the 64 is
  // not what turned the drag on above.
  const TransformDialogChoice d = decode_transform_dialog(64);
  EXPECT_EQ(d.location_mode, 1);
  EXPECT_EQ(d.base_mode, 1);
  EXPECT_FALSE(d.drag);
}

TEST(TransformRules, DragIsOfferedOnlyForPickedTranslationsAtScaleOne) {
  // Each refusal further down changes one argument of this accepted call: the first word, the
  // mode, the scale or the last flag. So every condition is shown to block the drag by itself.
  EXPECT_TRUE(drag_offered(0, MODE_TRANSLATE, 1.0f, true));
  EXPECT_TRUE(drag_offered(0, MODE_COPY_TRANSLATE, 1.0f, true));
  EXPECT_FALSE(drag_offered(1, MODE_TRANSLATE, 1.0f, true));
  EXPECT_FALSE(drag_offered(0, MODE_ROTATE, 1.0f, true));
  EXPECT_FALSE(drag_offered(0, MODE_TRANSLATE, 0.5f, true));
  EXPECT_FALSE(drag_offered(0, MODE_TRANSLATE, 1.0f, false));
}

TEST(TransformRules, BranchesChangeModeAndMotion) {
  struct Case {
    std::int32_t answer, mode, motion;
  };
  // The answers 5 to 8 are the mode plus 4. Odd modes translate (motion 1) and even ones rotate
  // (motion 2), so answer 7 gives mode 3, a translating copy.
  for (const Case c : {Case{5, 1, 1}, Case{6, 2, 2}, Case{7, 3, 1}, Case{8, 4, 2}}) {
    const TransformBranch b = continuation_branch(c.answer);
    EXPECT_EQ(b.mode, c.mode) << c.answer;
    EXPECT_EQ(b.motion, c.motion) << c.answer;
  }
}

TEST(TransformRules, AScaledMoveKeepsTheBaseFixedBeforeTheDelta) {
  // Scale 0.5 about (2, 4, 0), then (1, 1, 1): the origin goes to (2, 3, 1).
  const float base[3] = {2, 4, 0}, delta[3] = {1, 1, 1};
  float out[3];
  // The translation is base x (1 - scale) + delta: (2, 4, 0) x 0.5 = (1, 2, 0), plus (1, 1, 1)
  // makes (2, 3, 1). Scaling the delta as well would give (1.5, 2.5, 0.5), so the order of the two
  // steps shows in the result.
  scaled_move_translation(0.5f, base, delta, out);
  EXPECT_FLOAT_EQ(out[0], 2);
  EXPECT_FLOAT_EQ(out[1], 3);
  EXPECT_FLOAT_EQ(out[2], 1);
}

// ---- Mirror rules

TEST(MirrorRules, ThePlaneContainsTheAxisAndTheDepthDirection) {
  struct Case {
    float first[3], second[3];
    float normal[3], offset;
  };
  const float z[3] = {0, 0, 1};
  // The y axis: normal along x (sign from (first - second) x z).
  const Case cases[] = {
      {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, 0},
      {{2, 0, 0}, {2, 5, 0}, {-1, 0, 0}, -2},
      {{0, 3, 0}, {4, 3, 0}, {0, 1, 0}, 3},
  };
  // The second case by hand: first - second is (0, -5, 0), its cross product with z is (-5, 0, 0),
  // and the unit normal is (-1, 0, 0). The offset is the normal times a point of the axis, -1 x 2
  // = -2, so its sign follows the normal's.
  for (const Case& c : cases) {
    MirrorPlane p;
    ASSERT_TRUE(mirror_plane_through_axis(c.first, c.second, z, p));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.normal[k], c.normal[k], 1e-6f) << k;
    EXPECT_NEAR(p.offset, c.offset, 1e-6f);
  }
  // In both calls below the cross product of axis and depth direction is zero. No normal can be
  // formed from it, so the function has to report failure instead of dividing by a zero length.
  MirrorPlane none;
  const float a[3] = {1, 1, 0}, b[3] = {1, 1, 5};
  EXPECT_FALSE(mirror_plane_through_axis(a, b, z, none));  // along the depth
  EXPECT_FALSE(mirror_plane_through_axis(a, a, z, none));  // no length
}

TEST(MirrorRules, ModalsGiveTheFlagsOrAskAndSubtype10ArcsStay) {
  EXPECT_EQ(preset_mirror_flag(0), 0);
  EXPECT_EQ(preset_mirror_flag(1), 1);
  // Setting 2 holds no answer of its own: -1 tells the command to ask, while 0 and 1 are used as
  // the flag directly.
  EXPECT_EQ(preset_mirror_flag(2), -1);
  // Subtype 10 matters for arcs alone; a line carrying the same number is still mirrored.
  EXPECT_FALSE(is_mirrored(TYPE_ARC, 10));
  EXPECT_TRUE(is_mirrored(TYPE_ARC, 1));
  EXPECT_TRUE(is_mirrored(TYPE_LINE, 10));
  // The mask admits types 1-5, 8, 10, 11, 15, 32-37, 39-43, 45 and 46.
  std::vector<std::int32_t> admitted;
  // Each mask word holds 16 types with the lowest bit first, so type 33 is bit 1 of word 2.
  // Running to 63 reads four words, and the list below must then match exactly, which also catches
  // a bit set by mistake.
  for (std::int32_t t = 0; t < 64; ++t)
    if ((MIRROR_TYPE_MASK[t / 16] >> (t % 16)) & 1) admitted.push_back(t);
  EXPECT_EQ(admitted, (std::vector<std::int32_t>{1,  2,  3,  4,  5,  8,  10, 11, 15, 32, 33,
                                                 34, 35, 36, 37, 39, 40, 41, 42, 43, 45, 46}));
}

TEST(ModalRules, TopMenuItemsLeadToTheirSteps) {
  EXPECT_EQ(modal_item_step(1), MODALS_DRAG_PROMPT);
  EXPECT_EQ(modal_item_step(3), MODALS_MIRROR_MODE);
  EXPECT_EQ(modal_item_step(5), MODALS_MIRROR_TEXT);
  // 0 and 6 lie just outside the five menu items and lead to the first step, so an odd answer
  // still lands on a real question.
  EXPECT_EQ(modal_item_step(0), MODALS_DRAG_PROMPT);
  EXPECT_EQ(modal_item_step(6), MODALS_DRAG_PROMPT);
}

// ---- The commands

class Manipulation : public ConstructFixture {
 protected:
  // The key strings in the tests are written for these settings. A different mirror_mode, for
  // instance, decides whether an image is added or replaces its source. The base fixture is set up
  // first, and a test that needs another value sets it afterwards.
  void SetUp() override {
    ConstructFixture::SetUp();
    use_real_selection_links();
    ATTMOD.highlight_mode = 0;
    SYSMOD.no_drag_prompt = 1;
    SYSMOD.copy_layer_mode = 0;
    SYSMOD.mirror_mode = 0;
    SYSMOD.mirror_text_mode = 0;
    CMDSTA.mode_bits = 0;
  }
  // The ends (x1, y1, x2, y2) of a line.
  std::vector<float> ends(std::int32_t id) {
    const std::vector<float> r = reals_of(id);
    // Reals 2 to 4 are the first end and 5 to 7 the second. The depths in 4 and 7 are left out, so
    // a wrong depth does not show in tests that use this helper.
    return {r[2], r[3], r[5], r[6]};
  }
  static void expect_near(const std::vector<float>& got, const std::vector<float>& want, float tol = 1e-5f) {
    // The sizes must agree before the loop indexes `want`. A fatal assertion leaves only this
    // helper, so the calling test goes on with its remaining checks.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << k;
  }
};

// "Single", pick at the crosshair, DONE; scale 1; "Go Straight To Delta".
const std::string PICK_ONE = "1C]";

TEST_F(Manipulation, TranslatingALineBy3And4MovesBothEnds) {
  const std::int32_t l = line(1, 2, 5, 2);
  // After the pick, "<" takes the scale as offered and 5 goes straight to the delta, whose x, y
  // and z are each closed by "<". The crosshair at (3, 2) lies on the line, so the C in PICK_ONE
  // finds it.
  run(LINK_GROUP_TRANSFORM, MODE_TRANSLATE, PICK_ONE + "<5" + "3<4<0<]" + "1", {at(3, 2)});
  EXPECT_TRUE(ended()) << console();
  // The move keeps the id and adds nothing: the same line is still the only one, now at (1 + 3, 2
  // + 4) and (5 + 3, 2 + 4).
  EXPECT_EQ(entities_of(TYPE_LINE), std::vector<std::int32_t>{l});
  expect_near(ends(l), {4, 6, 8, 6});
  EXPECT_EQ(count_journalled('M', l, 0), 1);  // the move journals the line first
  EXPECT_EQ(CMDSTA.list_redraw, 0);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
}

TEST_F(Manipulation, ACopyKeepsTheOriginalAndAddsOneMovedLine) {
  const std::int32_t l = line(1, 2, 5, 2);
  // A copy asks one question more than a move, the number of copies, answered here by "1<" after
  // the delta.
  run(LINK_GROUP_TRANSFORM, MODE_COPY_TRANSLATE, PICK_ONE + "<5" + "3<4<0<]" + "1<" + "1", {at(3, 2)});
  EXPECT_TRUE(ended()) << console();
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 2u) << console();
  EXPECT_EQ(lines[0], l);
  expect_near(ends(l), {1, 2, 5, 2});
  expect_near(ends(lines[1]), {4, 6, 8, 6});
  EXPECT_NE(console().find("Copying Entities"), std::string::npos);
}

TEST_F(Manipulation, ThreeCopiesGoEachFromThePreviousOne) {
  const std::int32_t l = line(0, 0, 1, 0);
  run(LINK_GROUP_TRANSFORM, MODE_COPY_TRANSLATE, PICK_ONE + "<5" + "0<2<0<]" + "3<" + "1", {at(0.5f, 0)});
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 4u) << console();
  EXPECT_EQ(lines[0], l);
  // Copy k lies at y = 2k, that is at 2, 4 and 6. If each copy were taken from the original, all
  // three would lie on y = 2.
  for (int k = 1; k <= 3; ++k) expect_near(ends(lines[static_cast<std::size_t>(k)]), {0, 2.0f * k, 1, 2.0f * k});
}

TEST_F(Manipulation, RotatingBy90DegreesAboutTheOriginTurnsTheLineOntoTheYAxis) {
  const std::int32_t l = line(1, 0, 2, 0);
  // "2-D", the line, scale 1, base keyed in at the origin, 90 degrees.
  run(LINK_GROUP_TRANSFORM, MODE_ROTATE, "1" + PICK_ONE + "<2" + "0<0<]" + "90<" + "1", {at(1.5f, 0)});
  EXPECT_TRUE(ended()) << console();
  // A counter-clockwise quarter turn takes (1, 0) to (0, 1) and (2, 0) to (0, 2), with the ends in
  // their old order. The cosine of 90 degrees is not exactly zero in floating point, hence a
  // tolerance and not an exact match.
  expect_near(ends(l), {0, 1, 0, 2});
}

TEST_F(Manipulation, BackAtTheLocationMenusGoesOneQuestionBack) {
  struct Case {
    const char* what;
    std::string keys;
  };
  // After going back, the question shown again needs its own answer, so each string answers one
  // step twice. In the first case "<" is given for the scale two times; in the second the base
  // menu gets 2 at first and 5 after the back key.
  const Case cases[] = {
      // Back at the base menu asks the scale again.
      {"base menu", PICK_ONE + "<[" + "<5" + "3<4<0<]" + "1"},
      // A base keyed in, back at the move menu: the base menu again.
      {"move menu", PICK_ONE + "<2" + "0<0<]" + "[" + "5" + "3<4<0<]" + "1"},
  };
  // Each case moves a line of its own, 10 units above the one before.
  float y = 2;
  // Lines of earlier cases stay in the drawing. The first ends at y = 6 and the second pick is at
  // (3, 12), right on the new line, so the pick cannot fall on the moved one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t l = line(1, y, 5, y);
    run(LINK_GROUP_TRANSFORM, MODE_TRANSLATE, c.keys, {at(3, y)});
    EXPECT_TRUE(ended()) << console();
    expect_near(ends(l), {4, y + 4, 8, y + 4});
    y += 10;
  }
}

TEST_F(Manipulation, BackAtTheSelectionMovesNothing) {
  const std::int32_t l = line(1, 2, 5, 2);
  run(LINK_GROUP_TRANSFORM, MODE_TRANSLATE, "[", {at(3, 2)});
  EXPECT_TRUE(ended());
  expect_near(ends(l), {1, 2, 5, 2});
  // Unchanged coordinates alone would not rule out a move by zero; the empty journal shows that
  // the line was not touched at all.
  EXPECT_EQ(count_journalled('M', l, 0), 0);
}

TEST_F(Manipulation, MirroringAboutTheYAxisNegatesXAndKeepsArcsCounterClockwise) {
  const std::int32_t axis = line(0, -1, 0, 1);
  const std::int32_t l = line(1, 1, 2, 3);
  // The reals are start and end angle, centre x and y, depth and radius: a quarter circle of
  // radius 1 about (2, 0), from (3, 0) to (2, 1).
  const std::int32_t a = make_curve({TYPE_ARC, 0, 0, {}, {0, PI / 2, 2, 0, 0, 1}});
  // Axis by a line, then "All Displayed" and DONE.
  run(LINK_MIRROR, 0, "3C7]", {at(0, 0.5f)});
  EXPECT_TRUE(ended()) << console();
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 3u) << console();  // the axis is not mirrored
  EXPECT_EQ(lines[0], axis);
  EXPECT_EQ(lines[1], l);
  expect_near(ends(l), {1, 1, 2, 3});
  expect_near(ends(lines[2]), {-1, 1, -2, 3});
  const std::vector<std::int32_t> arcs = entities_of(TYPE_ARC);
  // An angle t reflects to pi - t, so 0 and pi/2 become pi and pi/2. Start and end therefore have
  // to change places, or the stored arc would cover the other three quarters of the circle.
  ASSERT_EQ(arcs.size(), 2u);
  // Start (3, 0) and end (2, 1) reflect to (-3, 0) and (-2, 1) about the
  // centre (-2, 0): the image runs counter-clockwise from pi/2 to pi.
  expect_near(reals_of(arcs[1]), {PI / 2, PI, -2, 0, 0, 1});
  expect_near(reals_of(a), {0, PI / 2, 2, 0, 0, 1});
}

TEST_F(Manipulation, MirroringAboutTwoChosenPointsUsesTheLineThroughThem) {
  point(0, -1);
  point(0, 1);
  const std::int32_t l = line(1, 1, 2, 3);
  // "Selecting Two Points": (0, -1) and (0, 1), the y axis; "All Displayed"
  // and DONE.
  run(LINK_MIRROR, 0, "2CC7]", {at(0, -1), at(0, 1)});
  EXPECT_TRUE(ended()) << console();
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  // The axis through the two points is not stored as a line, so the source and its image are the
  // only lines.
  ASSERT_EQ(lines.size(), 2u) << console();
  EXPECT_EQ(lines[0], l);
  expect_near(ends(lines[1]), {-1, 1, -2, 3});
}

TEST_F(Manipulation, RetainMirroredGeometryOnlyReplacesTheEntityInPlace) {
  SYSMOD.mirror_mode = 1;
  line(0, -1, 0, 1);
  const std::int32_t l = line(1, 1, 2, 3);
  run(LINK_MIRROR, 0, "3C7]", {at(0, 0.5f)});
  // The two lines are the axis and the mirrored source. The image is written over the source under
  // the same id, where mirror_mode 0 would have left three lines.
  EXPECT_EQ(entities_of(TYPE_LINE).size(), 2u) << console();
  expect_near(ends(l), {-1, 1, -2, 3});
  EXPECT_EQ(count_journalled('M', l, 1), 1);
}

TEST_F(Manipulation, ModalsStoreTheChosenItemLessOne) {
  // `word` is a pointer to member, so a single loop can check a different field of SYSMOD in each
  // case.
  struct Case {
    const char* keys;
    std::int32_t SysmodBlock::*word;
    std::int32_t value;
  };
  SYSMOD.mirror_mode = 0;
  SYSMOD.copy_layer_mode = 0;
  SYSMOD.mirror_text_mode = 0;
  SYSMOD.no_drag_prompt = 0;
  // The first key opens a menu item and the second picks from its list, stored less one: "33" puts
  // 3 - 1 = 2 in mirror_mode. The last case answers a yes or no question, and since the word is a
  // negative one, n stores 1.
  const Case cases[] = {
      {"22", &SysmodBlock::copy_layer_mode, 1},
      {"33", &SysmodBlock::mirror_mode, 2},
      {"52", &SysmodBlock::mirror_text_mode, 1},
      {"1n", &SysmodBlock::no_drag_prompt, 1},
  };
  for (const Case& c : cases) {
    // Cleared before each run, so that the 1 checked afterwards comes from this case and not from
    // the one before.
    SYSMOD.drawing_modified = 0;
    run(LINK_MANIPULATION_MODALS, 1, c.keys);
    EXPECT_TRUE(ended()) << c.keys;
    EXPECT_EQ(SYSMOD.*c.word, c.value) << c.keys;
    EXPECT_EQ(SYSMOD.drawing_modified, 1) << c.keys;
  }
  // The drag mode lives in ATTMOD, so it does not fit the table of SYSMOD fields and is checked by
  // itself.
  ATTMOD.drag_mode = 0;
  run(LINK_MANIPULATION_MODALS, 1, "42");
  EXPECT_EQ(ATTMOD.drag_mode, 1);
}

TEST_F(Manipulation, BackInASubListShowsTheMenuAgainAndDoneLeavesUnchanged) {
  SYSMOD.mirror_mode = 0;
  SYSMOD.drawing_modified = 0;
  // Item 3 opens the mirror list, "[" returns to the menu, 3 opens the list again, and "]" leaves
  // without a choice. An item counts as changed only once it is chosen, so drawing_modified stays
  // 0.
  run(LINK_MANIPULATION_MODALS, 1, "3[3]");
  EXPECT_TRUE(ended());
  EXPECT_EQ(SYSMOD.mirror_mode, 0);
  EXPECT_EQ(SYSMOD.drawing_modified, 0);
  EXPECT_EQ(CMDSTA.step, MODALS_MENU);
}

// ---- Projection rules

TEST(ProjectionRules, QuadrantPointsLieStrictlyInsideTheSweep) {
  struct Case {
    float start, end;
    std::vector<float> angles;
  };
  // A full turn is stepped by quarter turns from its own start, not from the axes: from pi/4 it
  // gives 3 pi/4, 5 pi/4 and 7 pi/4. A part of a turn gives the axis directions inside it, leaving
  // out a start or end that lies on one.
  const Case cases[] = {
      {0, 2 * PI, {PI / 2, PI, 3 * PI / 2}},  // a full turn: the three after its start
      {PI / 4, PI / 4 + 2 * PI, {3 * PI / 4, 5 * PI / 4, 7 * PI / 4}},
      {0, PI, {PI / 2}},
      {0, 3 * PI / 2, {PI / 2, PI}},
      {0.5f, 2.0f, {PI / 2}},  // 28.6 to 114.6 degrees: 90 lies inside
      {0, PI / 2, {}},  // ends on quadrants: none inside
      {2.0f, 1.0f, {}},  // no sweep
  };
  for (const Case& c : cases) {
    const std::vector<float> got = quadrant_angles(c.start, c.end);
    ASSERT_EQ(got.size(), c.angles.size()) << c.start << " " << c.end;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.angles[k], 1e-5f) << c.start << " " << k;
  }
}

TEST(ProjectionRules, EndMatchCountsTwoForTheNewStartAndOneForTheNewEnd) {
  struct Case {
    float previous[6], ends[6];
    std::int32_t m;
  };
  // Both arrays hold x, y, z of the start and then of the end. The two findings add up: the
  // reversed line starts on the old end (2) and ends on the old start (1), which makes 3.
  const Case cases[] = {
      {{0, 0, 0, 10, 0, 0}, {10, 0, 5, 10, 5, 0}, 2},  // the chain goes on from the end (depth ignored)
      {{0, 0, 0, 10, 0, 0}, {5, 5, 0, 0, 0, 0}, 1},  // the new line ends on the start
      {{0, 0, 0, 10, 0, 0}, {10, 0, 0, 0, 0, 0}, 3},  // the same line reversed
      {{0, 0, 0, 10, 0, 0}, {10.002f, 0, 0, 20, 0, 0}, 0},  // 0.002 apart: no match
      {{0, 0, 0, 10, 0, 0}, {3, 3, 0, 4, 4, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(end_match_count(c.previous, c.ends), c.m) << c.ends[0] << "," << c.ends[1];
}

// ---- Projected entities

class Projection : public Manipulation {
 protected:
  // "Projected Entities" (mode 0) or "Projection With Surfaced Edges" (1)
  // by `depth`, everything displayed selected.
  void project(std::int32_t mode, const std::string& depth) {
    // The mode travels in CMDSTA.reply and not in the arguments of run, so it has to be set first.
    // In the keys "<" closes the distance, 7 takes everything displayed and "]" is DONE.
    CMDSTA.reply = mode;
    CMDSTA.next_link = 96;
    run(LINK_PROJECTION, 1, depth + "<7]");
  }
  // The lines added after the first `sources` ones: (x1, y1, z1, x2, y2, z2).
  std::vector<std::vector<float>> lines_after(std::size_t sources) {
    std::vector<std::vector<float>> out;
    const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
    // Lines come in the order they were stored, so skipping as many as the test drew itself leaves
    // those the command made.
    for (std::size_t k = sources; k < lines.size(); ++k) {
      const std::vector<float> r = reals_of(lines[k]);
      out.push_back({r[2], r[3], r[4], r[5], r[6], r[7]});
    }
    return out;
  }
  // Whether one of `lines` runs from (x, y, z1) to (x, y, z2).
  static bool has_line(const std::vector<std::vector<float>>& lines, float x, float y, float z1, float z2) {
    for (const auto& l : lines) {
      // This says only that both ends stand over (x, y). The direction is settled by the depth
      // test that follows: a line from 10 down to 0 does not match z1 = 0, z2 = 10.
      const bool forward = std::fabs(l[0] - x) < 1e-4f && std::fabs(l[1] - y) < 1e-4f && std::fabs(l[3] - x) < 1e-4f &&
                           std::fabs(l[4] - y) < 1e-4f;
      if (forward && std::fabs(l[2] - z1) < 1e-4f && std::fabs(l[5] - z2) < 1e-4f) return true;
    }
    return false;
  }
};

TEST_F(Projection, ARectangleGivesFourCopiesAndFourProjectionLines) {
  line(0, 0, 10, 0);
  line(10, 0, 10, 5);
  line(10, 5, 0, 5);
  line(0, 5, 0, 0);
  project(0, "10");
  EXPECT_TRUE(ended()) << console();
  const std::vector<std::vector<float>> made = lines_after(4);
  // Four copies and four projection lines. Neighbouring sides share their corners; a line for both
  // ends of every side would make eight projection lines and twelve in all.
  ASSERT_EQ(made.size(), 8u) << console();
  std::size_t copies = 0, projections = 0;
  for (const auto& l : made) {
    if (l[2] == 10 && l[5] == 10) ++copies;
    if (l[0] == l[3] && l[1] == l[4]) ++projections;
  }
  EXPECT_EQ(copies, 4u);
  EXPECT_EQ(projections, 4u);
  // Each corner once, from the drawing's depth to 10.
  for (const auto& corner : {std::array<float, 2>{0, 0}, {10, 0}, {10, 5}, {0, 5}})
    EXPECT_TRUE(has_line(made, corner[0], corner[1], 0, 10)) << corner[0] << "," << corner[1];
  EXPECT_FLOAT_EQ(SYSMOD.projection_depth, 10);
  EXPECT_NE(console().find("Projecting Entities"), std::string::npos);
  // Bit 16 switches on the parallel-view rule for picking. It must be clear once the command has
  // ended, or later picks would go on refusing arcs of other views.
  EXPECT_EQ(CMDSTA.modal_bits & 16, 0);
}

// The distance offered again is taken with the done key as it stands; the
// back key at the distance ends the command with nothing made.
TEST_F(Projection, TheDoneKeyTakesTheOfferedDistanceAndTheBackKeyEnds) {
  line(0, 0, 10, 0);
  SYSMOD.projection_depth = 4;
  CMDSTA.reply = 0;
  CMDSTA.next_link = 96;
  // The first "]" accepts the offered 4, and "7]" then selects everything. No digits are typed, so
  // the stored distance must come through unchanged.
  run(LINK_PROJECTION, 1, "]7]");
  EXPECT_TRUE(ended()) << console();
  const std::vector<std::vector<float>> made = lines_after(1);
  // One copy and a projection line at each of the two ends.
  ASSERT_EQ(made.size(), 3u) << console();
  EXPECT_TRUE(has_line(made, 0, 0, 0, 4)) << console();
  EXPECT_FLOAT_EQ(SYSMOD.projection_depth, 4);

  CMDSTA.reply = 0;
  run(LINK_PROJECTION, 1, "[");
  EXPECT_TRUE(ended()) << console();
  // Still the three lines of the first run: the second one stopped at the distance and added none.
  EXPECT_EQ(lines_after(1).size(), 3u) << console();
}

TEST_F(Projection, AFullCircleGivesItsStartAndThreeQuadrantLines) {
  make_curve({3, 0, 0, {}, {0, 2 * PI, 0, 0, 0, 2}});
  project(0, "5");
  const std::vector<std::int32_t> arcs = entities_of(TYPE_ARC);
  ASSERT_EQ(arcs.size(), 2u) << console();
  EXPECT_FLOAT_EQ(reals_of(arcs[1])[ARC_DEPTH], 5);
  const std::vector<std::vector<float>> made = lines_after(0);
  // The start and end of a full circle are the same point and get one line between them; the other
  // three come from the quadrant angles.
  ASSERT_EQ(made.size(), 4u) << console();
  for (const auto& p : {std::array<float, 2>{2, 0}, {0, 2}, {-2, 0}, {0, -2}})
    EXPECT_TRUE(has_line(made, p[0], p[1], 0, 5)) << p[0] << "," << p[1];
}

TEST_F(Projection, AnArcGetsALineAtEachQuadrantItCrosses) {
  // 28.6 to 114.6 degrees: its ends and 90 degrees.
  make_curve({3, 0, 0, {}, {0.5f, 2.0f, 0, 0, 0, 1}});
  project(0, "2");
  const std::vector<std::vector<float>> made = lines_after(0);
  ASSERT_EQ(made.size(), 3u) << console();
  EXPECT_TRUE(has_line(made, 0, 1, 0, 2));
  // The start is checked by position. The line at the end, 2.0 radians, is covered by the count of
  // three alone.
  EXPECT_TRUE(has_line(made, std::cos(0.5f), std::sin(0.5f), 0, 2));
}

TEST_F(Projection, ALineAlongTheDepthYieldsNothing) {
  // Both ends are at x = y = 1 with depths 0 and 5, so along the depth the line is a single point
  // and there is nothing to sweep. It is built from its reals because line() takes no depth.
  const std::int32_t l = make_curve({2, 0, 0, {}, {0, 1, 1, 1, 0, 1, 1, 5}});
  project(0, "10");
  EXPECT_TRUE(ended()) << console();
  EXPECT_EQ(entities_of(TYPE_LINE), std::vector<std::int32_t>{l});
}

TEST_F(Projection, ANegativeDistanceProjectsTowardsTheOtherSide) {
  line(0, 0, 4, 0);
  project(0, "-3");
  const std::vector<std::vector<float>> made = lines_after(1);
  ASSERT_EQ(made.size(), 3u) << console();
  // The copy is stored before the projection lines, so it comes first. The projection lines still
  // start at the source's depth and run down from 0 to -3.
  EXPECT_EQ(made[0], (std::vector<float>{0, 0, -3, 4, 0, -3}));
  EXPECT_TRUE(has_line(made, 0, 0, 0, -3));
  EXPECT_TRUE(has_line(made, 4, 0, 0, -3));
}

TEST_F(Projection, SurfacedProjectionJoinsTheCurveAndItsCopyByARuledSurface) {
  const std::int32_t l = line(0, 0, 4, 0);
  project(1, "2");
  EXPECT_TRUE(ended()) << console();
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), 4u) << console();
  const std::vector<std::int32_t> ruled = entities_of(TYPE_RULED_SURFACE);
  ASSERT_EQ(ruled.size(), 1u) << console();
  const std::vector<std::int32_t> ints = ints_of(ruled[0]);
  ASSERT_GE(ints.size(), 2u);
  EXPECT_EQ(ints[0], l);
  // The surface refers to its two curves by id, the source first and then the copy, which is the
  // first line made after it. The other two of the four lines join the ends.
  EXPECT_EQ(ints[1], lines[1]);
  const std::vector<float> r = reals_of(ruled[0]);
  ASSERT_GE(r.size(), 8u);
  EXPECT_EQ((std::vector<float>(r.begin(), r.begin() + 8)), (std::vector<float>{0, 0, 1, 1, 0, 1, 0, 1}));
  EXPECT_NE(console().find("Surfaced Projection"), std::string::npos);
}

TEST_F(Projection, BackAtTheDistanceEndsWithoutChanges) {
  const std::int32_t l = line(0, 0, 4, 0);
  CMDSTA.reply = 0;
  CMDSTA.next_link = 96;
  run(LINK_PROJECTION, 1, "[");
  EXPECT_TRUE(ended()) << console();
  EXPECT_EQ(entities_of(TYPE_LINE), std::vector<std::int32_t>{l});
}

// ---- Cross-section rules

TEST(CrossSectionRules, TheSectionLineRunsAcrossTheGraphicsAreaFarEndFirst) {
  struct Case {
    float first[2], second[2];
    SectionEnds ends;
  };
  const std::int32_t lo[2] = {0, 0}, hi[2] = {400, 300};
  // The shallow case by hand: the slope is 5 / 10 = 0.5, so at x = 400 the line is at 10 + 390 x
  // 0.5 = 205 and at x = 0 it is at 10 - 5 = 5. Both lie between 0 and 300, so it leaves by the
  // sides.
  const Case cases[] = {
      {{150, 120}, {250, 120}, {{400, 120}, {0, 120}}},  // horizontal: the sides
      {{100, 50}, {100, 200}, {{100, 300}, {100, 0}}},  // vertical: top and bottom
      {{100, 100}, {200, 200}, {{300, 300}, {0, 0}}},  // rising: leaves by the rows first
      {{100, 200}, {200, 100}, {{300, 0}, {0, 300}}},  // falling: already far end first
      {{10, 10}, {20, 15}, {{400, 205}, {0, 5}}},  // shallow: leaves by the sides
  };
  for (const Case& c : cases) {
    const SectionEnds e = section_line_ends(c.first, c.second, lo, hi);
    // The ends are plain arrays, which EXPECT_EQ would compare by address; as vectors they are
    // compared by value.
    EXPECT_EQ(std::vector<std::int32_t>(e.first, e.first + 2),
              std::vector<std::int32_t>(c.ends.first, c.ends.first + 2))
        << c.first[0] << "," << c.first[1];
    EXPECT_EQ(std::vector<std::int32_t>(e.second, e.second + 2),
              std::vector<std::int32_t>(c.ends.second, c.ends.second + 2))
        << c.first[0] << "," << c.first[1];
  }
}

TEST(CrossSectionRules, ThePlaneReachesFourSectionLengthsBeyondEachEnd) {
  const float s[3] = {0, 0, 2}, e[3] = {10, 0, 4};
  // The line is 10 long in x, so four lengths beyond its ends reach 10 + 40 = 50 and 0 - 40 = -40.
  // The depths are the middle of 2 and 4, that is 3, plus and minus 50000.
  const auto p = section_plane_corners(s, e);
  const std::array<std::array<float, 3>, 4> want = {
      {{50, 0, 50003}, {-40, 0, 50003}, {50, 0, -49997}, {-40, 0, -49997}}};
  EXPECT_EQ(p, want);
  // Widened directly, 0.1f would be 0.10000000149. The function returns the double of the short
  // decimal form instead, with about seven digits, which is why -1234567.8 becomes -1234568.
  EXPECT_EQ(printed_value(0.1f), 0.1);
  EXPECT_EQ(printed_value(50003.0f), 50003.0);
  EXPECT_EQ(printed_value(-1234567.8f), -1234568.0);
}

// ---- Cross sections

class CrossSection : public Manipulation {
 protected:
  void SetUp() override {
    Manipulation::SetUp();
    CMDSTA.units_scale = 1;
    // The grid starts switched on so that the tests can tell whether the command puts it back.
    SYSMOD.grid_on = 1;
  }
  void TearDown() override {
    // The allocator is a global hook. It is reset here and not in the test that replaces it,
    // because TearDown also runs after a failed assertion and later tests must get their memory
    // again.
    set_work_array_allocator(nullptr);
    Manipulation::TearDown();
  }
  // The plane z = 0 over x and y from 0 to 10.
  std::int32_t floor() {
    // The plane rests on two opposite edges, which stay in the drawing as lines of their own.
    // Tests therefore count or list the lines after calling floor().
    const std::int32_t lines[2] = {line(0, 0, 10, 0), line(0, 10, 10, 10)};
    const float reals[12] = {0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0};
    std::int32_t id = 0;
    store_surface_mesh({TYPE_PLANE, 0, 2, 3, 12}, lines, reals, id);
    return id;
  }
  // Answers `answer` to "Find Plane Intersections?", picks the first point
  // at (x1, y) and the second at (x2, y) (top-view coordinates).
  void cut(const std::string& answer, float x1, float x2, float y) {
    // The answer and the first pick are sent in one run, so the cursor has to be in place
    // beforehand. The second pick needs another position and goes in by resume, unless the command
    // has already ended.
    put_cursor(at(x1, y).first, at(x1, y).second);
    run(121, 10, answer + "C");
    if (!ended()) resume(121, "C", at(x2, y));
  }
};

TEST_F(CrossSection, AHorizontalSectionLineCutsTheFloorAlongItsWidthAndLeavesNoPlane) {
  const std::int32_t f = floor();
  const std::size_t lines_before = entities_of(TYPE_LINE).size();
  cut("y", 2, 8, 3);
  EXPECT_EQ(CMDSTA.step, 1) << console();
  // The floor stays, the section plane and its two lines are gone.
  EXPECT_EQ(entities_of(TYPE_PLANE), std::vector<std::int32_t>{f}) << console();
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  ASSERT_EQ(lines.size(), lines_before + 1) << console();
  // The plane y = 3 meets the floor in y = 3, z = 0 across x 0 to 10.
  const std::vector<float> r = reals_of(lines.back());
  // The direction of the cut line is not fixed, so the ends are sorted first. It spans the whole
  // floor from 0 to 10 although the picks were at 2 and 8, because the section plane reaches
  // beyond them.
  const float lo = std::min(r[2], r[5]), hi = std::max(r[2], r[5]);
  EXPECT_NEAR(lo, 0, 1e-3f);
  EXPECT_NEAR(hi, 10, 1e-3f);
  for (const float v : {r[3], r[6]}) EXPECT_NEAR(v, 3, 1e-3f);
  for (const float v : {r[4], r[7]}) EXPECT_NEAR(v, 0, 1e-3f);
  EXPECT_EQ(SYSMOD.grid_on, 1);
  // The view on the plane clips everything in front of it.
  std::array<float, 21> words{};
  ASSERT_TRUE(read_view_words(VIEWST.current_view, words));
  // Word 18 switches the clipping on; words 19 and 20 bound the depths that stay visible, from
  // -50000 up to the work depth.
  EXPECT_EQ(words[18], 1.0f);
  EXPECT_EQ(words[19], -50000.0f);
  EXPECT_FLOAT_EQ(words[20], CMDSTA.work_depth);
  EXPECT_EQ(VIEWST.work_view, VIEWST.current_view);
  EXPECT_NE(console().find("Cross-Section"), std::string::npos);
}

TEST_F(CrossSection, DecliningTheIntersectionsOnlyDefinesTheView) {
  const std::int32_t f = floor();
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  cut("n", 2, 8, 3);
  EXPECT_EQ(CMDSTA.step, 1) << console();
  EXPECT_EQ(entities_of(TYPE_PLANE), std::vector<std::int32_t>{f});
  // The whole list is compared, so neither a cut line nor an edge line of the section plane may be
  // left behind.
  EXPECT_EQ(entities_of(TYPE_LINE), lines);
  std::array<float, 21> words{};
  ASSERT_TRUE(read_view_words(VIEWST.current_view, words));
  EXPECT_EQ(words[18], 1.0f);
}

TEST_F(CrossSection, WithoutWorkArraysThePlaneGoesAndTheGridComesBack) {
  const std::int32_t f = floor();
  const std::vector<std::int32_t> lines = entities_of(TYPE_LINE);
  const std::int32_t view = VIEWST.current_view;
  // Every request for a work array now fails. The hook is set after the floor is stored, so the
  // failure falls within the command.
  set_work_array_allocator([](std::size_t) -> void* { return nullptr; });
  put_cursor(at(2, 3).first, at(2, 3).second);
  run(121, 10, "yC");
  resume(121, "Cx", at(8, 3));  // a key for the message
  // The command has to undo its steps after this message: the section plane and its lines go, the
  // grid returns and the current view stays as it was.
  EXPECT_NE(console().find("Insufficient Memory For Operation."), std::string::npos) << console();
  EXPECT_EQ(entities_of(TYPE_PLANE), std::vector<std::int32_t>{f});
  EXPECT_EQ(entities_of(TYPE_LINE), lines);
  EXPECT_EQ(SYSMOD.grid_on, 1);
  EXPECT_EQ(VIEWST.current_view, view);  // no view defined
  EXPECT_EQ(CMDSTA.step, 1);
}

TEST_F(CrossSection, TwoPicksOnOnePixelStartAgainAndTheGridStaysOffMeanwhile) {
  floor();
  put_cursor(at(2, 3).first, at(2, 3).second);
  // Both picks fall on one pixel, which gives the section line no direction, so the command
  // returns to its first question.
  run(121, 10, "yCC");
  const std::string said = console();
  const std::size_t first = said.find("Find Plane Intersections?");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(said.find("Find Plane Intersections?", first + 1), std::string::npos) << said;
  EXPECT_EQ(entities_of(TYPE_PLANE).size(), 1u);
  // The command is still waiting for a pick here, so the grid has not been switched back on yet.
  EXPECT_EQ(SYSMOD.grid_on, 0);
}

}  // namespace
