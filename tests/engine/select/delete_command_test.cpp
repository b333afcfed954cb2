// The Delete command run through link 3 with console keys: the last entity,
// picked entities, all points, groups, the confirmation flag, the processing
// mode and duplicates; its progress and the rules it decides by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/geom/entity_layouts.h"
#include "engine/select/blank_delete_common.h"
#include "engine/select/delete_command.h"
#include "engine/select/delete_duplicates.h"
#include "engine/select/select_commands.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "tests/engine/construct/construct_fixture.h"

namespace {

// ---- Rules

TEST(DeleteRules, ProgressShowsTenthsAtMostOncePerEntityAndNeverAHundred) {
  struct Case {
    std::int32_t total;
    std::vector<std::int32_t> shown;
  };
  // Each call passes one tenth at most, so three entities can show no more than 30. With 20
  // entities there are nine values to show and the other eleven calls return 0.
  const Case cases[] = {
      {3, {10, 20, 30}},  // one step per entity at most
      {8, {10, 20, 30, 40, 50, 60, 70, 80}},  // the last batch of "All Points" with 500
      {10, {10, 20, 30, 40, 50, 60, 70, 80, 90}},  // 1.0 lies below the tenth threshold
      {20, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
      {1, {10}},
  };
  for (const Case& c : cases) {
    ProgressCounter p;
    p.start(c.total);
    std::vector<std::int32_t> shown;
    // advance() must be called once for each entity, also when nothing is shown; a 0 means the
    // displayed number stays as it is.
    for (std::int32_t k = 0; k < c.total; ++k)
      if (const std::int32_t percent = p.advance(); percent > 0) shown.push_back(percent);
    EXPECT_EQ(shown, c.shown) << c.total;
  }
}

TEST(DeleteRules, PercentTextPutsTheNumberOverTheFirstThreeCharacters) {
  // The number is left-aligned in a field of three characters and the rest of the text stays in
  // its column: 5 is followed by two blanks of the field and the blank before the word.
  EXPECT_EQ(percent_complete_text(10), "10  Percent Complete");
  EXPECT_EQ(percent_complete_text(5), "5   Percent Complete");
  EXPECT_EQ(percent_complete_text(100), "100 Percent Complete");
}

TEST(DeleteRules, WhichTypesOwnSubEntitiesAndWhichMayBeDeletedFromTheSelection) {
  struct Case {
    std::int32_t type, subtype;
    bool owns, from_selection;
  };
  // The two rules are independent. Type 52 owns sub-entities but is refused from the selection,
  // while type 29 is the reverse. Ownership can hang on the subtype: 9 owns them as subtype 1 and
  // not as subtype 2.
  const Case cases[] = {
      {1, 0, false, true},   {2, 0, false, true},   {9, 1, true, true},    {9, 2, false, true},
      {10, 0, true, true},   {39, 0, true, true},   {29, 0, false, true},  {15, 0, false, true},
      {14, 0, false, false}, {16, 0, false, false}, {17, 0, false, false}, {49, 0, false, false},
      {50, 0, false, true},  {51, 0, false, false}, {52, 0, true, false},  {69, 0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(owns_sub_entities(c.type, c.subtype), c.owns) << c.type << "/" << c.subtype;
    EXPECT_EQ(deletable_from_selection(c.type), c.from_selection) << c.type;
  }
}

TEST(DeleteRules, PointBatchesHold246TopLevelPointsNotOfferedBefore) {
  // 500 points split into 246, 246 and 8, so the last batch starts at id 493. Id 501 has a nesting
  // count of 1 and never appears.
  std::vector<PointCandidate> candidates;
  for (std::int32_t id = 1; id <= 500; ++id) candidates.push_back({id, 0});
  candidates.push_back({501, 1});  // in a group
  // Carried from call to call: next_point_batch records here what it has handed out. A fresh list
  // for each call would return the first 246 points again and the batches would never run out.
  std::vector<std::int32_t> offered;
  EXPECT_EQ(next_point_batch(candidates, offered).size(), 246u);
  EXPECT_EQ(next_point_batch(candidates, offered).size(), 246u);
  const std::vector<std::int32_t> last = next_point_batch(candidates, offered);
  EXPECT_EQ(last, (std::vector<std::int32_t>{493, 494, 495, 496, 497, 498, 499, 500}));
  EXPECT_TRUE(next_point_batch(candidates, offered).empty());
}

TEST(DeleteRules, CompositeSurfaceMembersAreEveryThirdWordWithinTheData) {
  // Word 0 is the count and the members stand at words 1, 4 and 7. The sign of a member is
  // dropped, so -12 gives 12.
  EXPECT_EQ(composite_surface_members({3, 11, 0, 0, -12, 0, 0, 13, 0, 0}), (std::vector<std::int32_t>{11, 12, 13}));
  // A count of 5 would reach word 13, but the data ends at word 4; only words 1 and 4 are read.
  EXPECT_EQ(composite_surface_members({5, 11, 0, 0, 12}),
            (std::vector<std::int32_t>{11, 12}));  // count beyond the data
  EXPECT_TRUE(composite_surface_members({}).empty());
  // A negative count gives no members, although data follows it.
  EXPECT_TRUE(composite_surface_members({-4, 1, 2}).empty());
}

// The defaults describe one fixed line, so a test names only the property it wants to differ and
// everything else stays equal.
DuplicateSignature line_signature(std::int32_t colour = 0, std::int32_t level = 0, std::int32_t weight = 0,
                                  std::int32_t font = 0, std::vector<float> reals = {0, 1, 0, 0, 0, 4, 3, 0}) {
  DuplicateSignature s;
  s.header.type = 2;
  s.header.colour = colour;
  s.header.level = level;
  s.header.weight = weight;
  s.header.line_font = font;
  s.reals = std::move(reals);
  return s;
}

TEST(DuplicateRules, WhatMakesTwoEntitiesTheSame) {
  struct Case {
    const char* what;
    DuplicateSignature a, b;
    bool same;
  };
  // Each variant is copied from its partner and changed in one field, so a row of the table fails
  // or passes on that field alone.
  DuplicateSignature circle = line_signature();
  circle.header.type = 3;
  DuplicateSignature filled = circle;
  filled.header.area_fill = 1;
  DuplicateSignature point = line_signature(0, 0, 0, 0, {1, 2, 3});
  point.header.type = 1;
  DuplicateSignature dashed_point = point;
  dashed_point.header.line_font = 2;
  DuplicateSignature other_view = line_signature();
  other_view.header.view = 7;
  // The line font counts for lines but not for points. Reals are compared as numbers, so -0.0f
  // equals 0.0 although its bits differ, and 3.0001f against 3 is already a difference. Lists of
  // unequal length never match, even when the shorter one is a prefix of the longer.
  const Case cases[] = {
      {"identical lines", line_signature(), line_signature(), true},
      {"colours differ", line_signature(), line_signature(1), false},
      {"levels differ", line_signature(), line_signature(0, 5), false},
      {"weights differ", line_signature(), line_signature(0, 0, 2), false},
      {"line fonts differ", line_signature(), line_signature(0, 0, 0, 3), false},
      {"circles differ in fill", circle, filled, false},
      {"points differ in font only", point, dashed_point, true},
      {"0.0 and -0.0", line_signature(), line_signature(0, 0, 0, 0, {0, 1, -0.0f, 0, 0, 4, 3, 0}), true},
      {"one real differs", line_signature(), line_signature(0, 0, 0, 0, {0, 1, 0, 0, 0, 4, 3.0001f, 0}), false},
      {"fewer words", line_signature(), line_signature(0, 0, 0, 0, {0, 1, 0, 0, 0, 4}), false},
      {"other view", line_signature(), other_view, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_entity(c.a, c.b), c.same) << c.what;
    // The pairwise rule and the scan must agree: a matching pair yields one entry, the later of
    // the two, not both.
    EXPECT_EQ(find_duplicates({c.a, c.b}).size(), c.same ? 1u : 0u) << c.what;
  }
}

TEST(DuplicateRules, OfThreeIdenticalLinesTheOldestStays) {
  // The result holds positions in the input, not entity ids. Positions 0, 2 and 3 match, and the
  // first is left out because it is the one to keep; position 1 differs in colour.
  EXPECT_EQ(find_duplicates({line_signature(), line_signature(1), line_signature(), line_signature()}),
            (std::vector<std::size_t>{2, 3}));
}

TEST(DuplicateRules, GroupMembersGroupsAndProtectedEntitiesTakeNoPart) {
  struct Case {
    DuplicateHeader h;
    bool takes_part;
  };
  // The first four headers are all lines and differ in one property each, so type cannot be what
  // excludes the last three of them. The group, composite and trace are excluded by type alone.
  DuplicateHeader line;
  line.type = 2;
  DuplicateHeader member = line;
  member.nesting = 1;
  DuplicateHeader protected_line = line;
  protected_line.seq_word = 3;
  DuplicateHeader sub = line;
  sub.sub_entity = true;
  DuplicateHeader group;
  group.type = 15;
  DuplicateHeader composite;
  composite.type = 6;
  DuplicateHeader trace;
  trace.type = 14;
  const Case cases[] = {{line, true},   {member, false},    {protected_line, false}, {sub, false},
                        {group, false}, {composite, false}, {trace, false}};
  for (const Case& c : cases) EXPECT_EQ(takes_part_in_duplicate_scan(c.h), c.takes_part) << c.h.type;
}

TEST(DuplicateRules, TheDataOfTheFirstSubEntityIsCompared) {
  // The result is an index into the data words. -1 means there is no sub-entity to compare, -2
  // that the computed index falls outside the data.
  EXPECT_EQ(compared_sub_entity_word(9, 1, {0, 5, 6}), 1);
  EXPECT_EQ(compared_sub_entity_word(9, 2, {0, 5, 6}), -1);
  // Types 18 and 24 have a fixed position, given here even for empty data.
  EXPECT_EQ(compared_sub_entity_word(18, 0, {}), 7);
  EXPECT_EQ(compared_sub_entity_word(24, 0, {}), 6);
  // For type 22 the position is computed from the data itself. Here it comes to 13, the last index
  // of the 14 words.
  EXPECT_EQ(compared_sub_entity_word(22, 0, {0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 13);
  EXPECT_EQ(compared_sub_entity_word(22, 0, {0, 20, 3}), -2);  // beyond the data
  EXPECT_EQ(compared_sub_entity_word(2, 0, {}), -1);
}

TEST(DuplicateRules, ProgressFollowsTheQuadraticThresholds) {
  // Index of the next threshold, kept by the caller and moved on by each call. It must start at 0
  // for a new scan and not be reset during one.
  std::int32_t next = 0;
  EXPECT_EQ(duplicate_scan_percent(0.05f, next), 0);  // not above the first threshold
  EXPECT_EQ(duplicate_scan_percent(0.06f, next), 10);
  // One call may pass several thresholds and reports only the last, so 20, 30 and 40 are never
  // shown here.
  EXPECT_EQ(duplicate_scan_percent(0.30f, next), 50);  // past 0.09, 0.16, 0.22, 0.29
  EXPECT_EQ(duplicate_scan_percent(0.99f, next), 90);
  EXPECT_EQ(duplicate_scan_percent(1.0f, next), 0);  // nothing after 90
}

// ---- The command

constexpr std::uint32_t SELECTED = 1u << 16;
// These flags are bits of word 2 of the entity header, the word that flags() returns.
constexpr std::uint32_t HIDDEN = 1u << 17;
// Set on an entity that must not be deleted without a question.
constexpr std::uint32_t CONFIRM = 1u << 19;
// Yes to that question sets this bit together with HIDDEN, and the entity stays in the store.
constexpr std::uint32_t SUB_ENTITY = 1u << 22;

class DeleteCommand : public ConstructFixture {
 protected:
  void SetUp() override {
    ConstructFixture::SetUp();
    ATTMOD.highlight_mode = 0;
  }
  // Runs the Delete command from its menu with `keys`.
  void run_delete(const std::string& keys) { run(LINK_BLANK_DELETE, 2, keys); }
  // The command entered again at `step`, as the selection leaves it.
  void back_from_selection(std::int32_t key_status) {
    // -1 is an accepted selection and 0 is Back; the remaining words are the same for both and
    // name the point of return.
    CMDSTA.key_status = key_status;
    CMDSTA.reply = 1;
    CMDSTA.pick_pending = 0;
    CMDSTA.sub_item = 2;
    CMDSTA.step = 5;
    CMDSTA.link = LINK_BLANK_DELETE;
    resume(LINK_BLANK_DELETE, "", {0, 0});
  }
  std::uint32_t flags(std::int32_t id) { return header_words(id)[2]; }
  // Five bits, 10 to 14, of header word 3 hold the number of groups the entity belongs to. 0 means
  // top level.
  std::int32_t group_count(std::int32_t id) { return static_cast<std::int32_t>((header_words(id)[3] >> 10) & 0x1F); }
};

TEST_F(DeleteCommand, WalksGatherIdsInTheirOrderAndTakeHiddenEntitiesOnlyWhenAllAreWalked) {
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t hidden = line(0, 1, 10, 1);
  point(5, 2);  // refused by its header
  const std::int32_t d = line(0, 3, 10, 3);
  // Only the header bit is changed; the entity keeps its place in the store order, which is why it
  // appears between a and d when all are walked.
  header_words(hidden)[2] |= HIDDEN;
  struct Case {
    const char* what;
    WalkOrder order;
    bool all;
    std::vector<std::int32_t> ids;
  };
  const Case cases[] = {
      {"oldest first, shown ones", WalkOrder::OLDEST_FIRST, false, {a, d}},
      {"newest first, shown ones", WalkOrder::NEWEST_FIRST, false, {d, a}},
      {"oldest first, all", WalkOrder::OLDEST_FIRST, true, {a, hidden, d}},
      {"newest first, all", WalkOrder::NEWEST_FIRST, true, {d, hidden, a}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DSPSTA.walk_all = 0;
    // The filter ignores the id it is given and reads ENTHDR, so the walk must have loaded the
    // header of the entity before it asks.
    const std::vector<std::int32_t> ids =
        walked_entity_ids(k.order, k.all, [](std::int32_t) { return ENTHDR.entity_type == TYPE_LINE; });
    EXPECT_EQ(ids, k.ids);
    // The walk switches this word for its own use and must put it back, also after a walk over all
    // entities.
    EXPECT_EQ(DSPSTA.walk_all, 0);
  }
}

TEST_F(DeleteCommand, LastEntityDeletesTheNewestEntityAndForgetsIt) {
  const std::int32_t first = line(0, 0, 10, 5);
  const std::int32_t second = line(10, 5, 20, 5);
  // The command takes its target from this word and not from the store, so the test sets it by
  // hand.
  ENTHDR.adcom_last_entity = second;
  run_delete("4");
  EXPECT_TRUE(ended());
  EXPECT_EQ(entities_of(2), std::vector<std::int32_t>{first});
  // Left standing, the word would name a deleted entity, and a second Last Entity would act on it.
  // With 0 the command shows its error instead.
  EXPECT_EQ(ENTHDR.adcom_last_entity, 0);
  EXPECT_EQ(count_journalled('D', second, 2), 1);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);  // the erase colour is put back
  EXPECT_EQ(CMDSTA.list_redraw, 0);
  EXPECT_EQ(CMDSTA.step, 1);
}

// The words the display pass of a new entity was entered with.
struct PassWords {
  // The -1 values below differ from both 0 and 1, so a pass that never ran cannot look like one
  // that recorded a value.
  std::int32_t entries = 0;
  std::int32_t single_entity_pass = -1;
  std::int32_t highlight_mode = -1;
};
// At namespace scope because the link entry takes no arguments and has no other way to hand its
// findings to the test.
PassWords pass_words;
// Stands in for the display pass: it notes the words while they are still set, then transfers to
// the return link. Without that transfer the command would not go on to delete the entity.
void recording_pass() {
  ++pass_words.entries;
  pass_words.single_entity_pass = CMDSTA.single_entity_pass;
  pass_words.highlight_mode = SYSMOD.highlight_mode;
  transfer_to_link(CMDSTA.return_link);
}

TEST_F(DeleteCommand, RemovingTheLastEntityErasesItAloneThenDeletesIt) {
  const std::int32_t first = line(0, 0, 10, 5);
  const std::int32_t second = line(10, 5, 20, 5);
  ENTHDR.adcom_last_entity = second;
  set_link_entry(LINK_PASS_R, recording_pass);
  // Clears what an earlier run may have recorded, so that one entry means one entry in this test.
  pass_words = PassWords{};
  // Link 3 item 5, asked from the operations menu.
  CMDSTA.link = LINK_OPERATIONS_MENU;
  // The link and item are set before the call because the command needs to know who asked in order
  // to go back there.
  CMDSTA.sub_item = 5;
  clink(LINK_BLANK_DELETE);
  // The pass drew the entity alone in the background colour, then item 10
  // deleted it and went back to the menu with both words cleared.
  EXPECT_EQ(pass_words.entries, 1);
  EXPECT_EQ(pass_words.single_entity_pass, 1);
  EXPECT_EQ(pass_words.highlight_mode, 1);
  EXPECT_TRUE(ended());
  EXPECT_EQ(entities_of(2), std::vector<std::int32_t>{first});
  EXPECT_EQ(ENTHDR.adcom_last_entity, 0);
  // These are the live words after the command, in contrast to the copies taken during the pass. A
  // single_entity_pass left at 1 would confine later passes to one entity.
  EXPECT_EQ(CMDSTA.single_entity_pass, 0);
  EXPECT_EQ(SYSMOD.highlight_mode, 0);
}

TEST_F(DeleteCommand, LastEntityAlreadyDeletedShowsTheEntryErrorAndDeletesNothing) {
  const std::int32_t only = line(0, 0, 10, 5);
  // 0 means that no last entity is known. The line in the store must not be taken in its place.
  ENTHDR.adcom_last_entity = 0;
  run_delete("4");
  EXPECT_EQ(entities_of(2), std::vector<std::int32_t>{only});
  EXPECT_NE(console().find("Already Been Deleted"), std::string::npos) << console();
}

TEST_F(DeleteCommand, BackAtTheMenuDeletesNothing) {
  const std::int32_t only = line(0, 0, 10, 5);
  ENTHDR.adcom_last_entity = only;
  run_delete("[");
  EXPECT_TRUE(ended());
  EXPECT_EQ(entities_of(2), std::vector<std::int32_t>{only});
  EXPECT_EQ(ENTHDR.adcom_last_entity, only);
}

TEST_F(DeleteCommand, TheLevelListLeftByAnyRoadLeavesTheWalksAsTheyWere) {
  // All Of A Level, a single level list: answered, backed out of, or left
  // for the main menu with Ctrl-F (as the frame's menus post it). Walks
  // that returned hidden entities afterwards would go into every command
  // that follows, and into the drawing saved.
  struct Case {
    const char* what;
    const char* keys;
    bool deleted;
  };
  // 9 and 1 lead to the level list in every row. Then 0 is typed and entered with <, or two Back
  // keys leave first the list and then the menu, or Ctrl-F leaves both at once.
  const Case cases[] = {
      {"level 0 typed", "910<", true},
      {"the back key, then back at the menu", "91[[", false},
      {"Ctrl-F", "91\x06", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t only = line(0, 0, 10, 5);
    DSPSTA.walk_all = 0;
    run_delete(c.keys);
    EXPECT_NE(console().find("Enter Levels (Layers) To Delete"), std::string::npos) << console();
    EXPECT_TRUE(ended());
    EXPECT_EQ(DSPSTA.walk_all, 0);
    // The key-in must be closed on each of the three roads too, not only when a level was entered.
    EXPECT_EQ(ICNTL.keyin_open, 0);
    EXPECT_EQ(is_live_entity(only), !c.deleted);
    // Removes the line that survived, so the next case starts without it. The test before it is
    // needed because the first case has already deleted its line.
    if (is_live_entity(only)) eu15(only);
  }
}

TEST_F(DeleteCommand, AConfirmationFlagAsksFirstAndYesHidesTheEntity) {
  struct Case {
    const char* answer;
    bool hidden;
  };
  for (const Case& c : {Case{"y", true}, Case{"n", false}}) {
    SCOPED_TRACE(c.answer);
    const std::int32_t id = line(0, 0, 10, 5);
    // A new line is made for each answer. The first one stays live, so the second gets an id of
    // its own and its journal counts start at 0.
    header_words(id)[2] |= CONFIRM;
    ENTHDR.adcom_last_entity = id;
    run_delete(std::string("4") + c.answer);
    EXPECT_NE(console().find("Caution-Delete Entity?"), std::string::npos);
    EXPECT_TRUE(is_live_entity(id));  // never deleted
    // Both bits are required: masking and comparing with the full pair would fail if only one of
    // them had been set.
    EXPECT_EQ((flags(id) & (SUB_ENTITY | HIDDEN)) == (SUB_ENTITY | HIDDEN), c.hidden);
    // Hiding is a change to the entity and is journalled as P; a D record would mean a deletion
    // that did not take place.
    EXPECT_EQ(count_journalled('P', id, 2), c.hidden ? 1 : 0);
    EXPECT_EQ(count_journalled('D', id, 2), 0);
  }
}

TEST_F(DeleteCommand, FromAllDeletesTheSelectedEntitiesOnly) {
  const std::int32_t a = line(0, 0, 1, 0);
  const std::int32_t b = line(0, 1, 1, 1);
  const std::int32_t c = line(0, 2, 1, 2);
  set_selected_flag(a, true);
  set_selected_flag(c, true);
  // The count is set to agree with the two flags, as a real selection would leave it.
  ENTHDR.adcom_selection_count = 2;
  back_from_selection(-1);
  EXPECT_EQ(entities_of(2), std::vector<std::int32_t>{b});
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
}

TEST_F(DeleteCommand, FromAllAnsweredWithBackDeletesNothing) {
  const std::int32_t a = line(0, 0, 1, 0);
  set_selected_flag(a, true);
  ENTHDR.adcom_selection_count = 1;
  // The flag is still set on the line, so what keeps it is the 0 in key_status alone.
  back_from_selection(0);
  EXPECT_EQ(entities_of(2), std::vector<std::int32_t>{a});
}

TEST_F(DeleteCommand, AllPointsDeletesTopLevelPointsAfterTheQuestion) {
  struct Case {
    const char* keys;
    bool deleted;
  };
  // The first key picks All Points and the second answers the question. No comes first, with
  // points of its own, to show that nothing is deleted before the answer.
  for (const Case& c : {Case{"1n", false}, Case{"1y", true}}) {
    SCOPED_TRACE(c.keys);
    const std::int32_t p1 = point(1, 1), p2 = point(2, 2), l = line(0, 0, 3, 3);
    const std::int32_t member = point(5, 5);
    // A point inside a group is not top level, so it must outlive Yes; deleting it would leave the
    // group with a member that is gone.
    const std::int32_t group = make_group({member});
    run_delete(c.keys);
    EXPECT_NE(console().find("Delete All Points?"), std::string::npos);
    EXPECT_EQ(is_live_entity(p1), !c.deleted);
    EXPECT_EQ(is_live_entity(p2), !c.deleted);
    EXPECT_TRUE(is_live_entity(l));
    EXPECT_TRUE(is_live_entity(member));
    EXPECT_TRUE(is_live_entity(group));
    // Clears the survivors before the next round; after Yes the two top-level points are already
    // gone.
    for (const std::int32_t id : {p1, p2, l, member, group})
      if (is_live_entity(id)) eu15(id);
  }
}

TEST_F(DeleteCommand, AGroupGoesWithItsMembersOnYesAndReleasesThemOnNo) {
  struct Case {
    const char* answer;
    bool members_stay;
  };
  for (const Case& c : {Case{"y", false}, Case{"n", true}}) {
    SCOPED_TRACE(c.answer);
    const std::int32_t m1 = line(0, 0, 1, 0), m2 = line(0, 1, 1, 1);
    // The second member is stored with a negative id. The sign must be dropped when members are
    // deleted or released, or m2 would be missed.
    const std::int32_t group = make_group({m1, -m2});
    ENTHDR.adcom_last_entity = group;
    // The journal keeps its records between rounds, so a reused id already has a D record.
    // Comparing with the count taken beforehand checks this round alone.
    const std::int32_t records = count_journalled('D', group, 4);  // ids come back in the second round
    run_delete(std::string("4") + c.answer);
    EXPECT_NE(console().find("Delete Entities In Group?"), std::string::npos);
    EXPECT_FALSE(is_live_entity(group));
    EXPECT_EQ(count_journalled('D', group, 4), records + 1);
    EXPECT_EQ(is_live_entity(m1), c.members_stay);
    EXPECT_EQ(is_live_entity(m2), c.members_stay);
    if (c.members_stay) {
      // A release has to lower the count in each member as well as remove the group record;
      // otherwise the line would still pass for a group member.
      EXPECT_EQ(group_count(m1), 0);  // top-level again, so it can be picked
      EXPECT_EQ(group_count(m2), 0);
      eu15(m1);
      eu15(m2);
    }
  }
}

TEST_F(DeleteCommand, ProcessingModeSetsTheDeleteModeWord) {
  ATTMOD.fast_delete = 0;
  // Cleared first, so that the 1 found afterwards can come only from the change of mode.
  SYSMOD.drawing_modified = 0;
  // 0 opens the processing mode, 2 stores 1 in the word and [ leaves; the second run uses 1 to
  // store 0.
  run_delete("02[");
  EXPECT_EQ(ATTMOD.fast_delete, 1);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  run_delete("01[");
  EXPECT_EQ(ATTMOD.fast_delete, 0);
}

TEST_F(DeleteCommand, DuplicatesLeaveTheOldestOfEachSet) {
  const std::int32_t a = line(0, 0, 4, 3);
  const std::int32_t b = line(0, 0, 4, 3);
  const std::int32_t c = line(0, 0, 4, 3);
  const std::int32_t other = line(0, 0, 4, 4);
  CMDSTA.redraw_request = -3;  // the repaint at the end comes back here
  // The ! picks the duplicates item, y starts the scan and [ leaves the menu afterwards.
  run_delete("!y[");
  // The last line differs from the others in one end coordinate only, which is enough to keep it.
  EXPECT_EQ(entities_of(2), (std::vector<std::int32_t>{a, other}));
  EXPECT_FALSE(is_live_entity(b));
  EXPECT_FALSE(is_live_entity(c));
  EXPECT_NE(console().find("Scanning For Duplicates"), std::string::npos);
}

TEST_F(DeleteCommand, DuplicatesAnsweredNoDoNotScanAndNoneFoundSayIt) {
  const std::int32_t a = line(0, 0, 4, 3);
  const std::int32_t b = line(0, 0, 4, 4);
  run_delete("!n[");  // the console keeps what every run showed: No first
  EXPECT_EQ(console().find("Scanning For Duplicates"), std::string::npos);
  // A scan that finds nothing is given one key more here, the < before the Back key.
  run_delete("!y<[");
  EXPECT_NE(console().find("There Are No Duplicates"), std::string::npos);
  EXPECT_EQ(entities_of(2), (std::vector<std::int32_t>{a, b}));
}

TEST_F(DeleteCommand, TheNewestRunOfTraceRecordsGoesDownToTheFirstOtherType) {
  const std::int32_t trace_old = create(14, {}, {1, 2, 3});
  const std::int32_t kept = create(2, {}, {0, 1, 0, 0, 0, 1, 1, 0});
  const std::int32_t t1 = create(14, {}, {1, 2, 3});
  const std::int32_t t2 = create(14, {}, {1, 2, 3});
  // Goes from the newest entity towards older ones: t2 and t1 are deleted, then the line ends the
  // run. trace_old has the same type but lies beyond the line, so it stays.
  delete_newest_type14_run();
  EXPECT_FALSE(is_live_entity(t1));
  EXPECT_FALSE(is_live_entity(t2));
  EXPECT_TRUE(is_live_entity(kept));
  EXPECT_TRUE(is_live_entity(trace_old));
}

}  // namespace
