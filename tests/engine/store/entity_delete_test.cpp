// Deleting entities: compaction, the repair walk, dependents and journal records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

// Exercises the delete path of the entity store on a fresh fixture. Entities are made through
// create, their headers are adjusted by a load, change and store sequence, and a delete is then
// judged by the page words, the directory's free counts, the ENTHDR fields and the journal
// requests it leaves. eu15 deletes a single entity, while eu15a also deletes what the entity owns
// and reports the ids. The directory's walk counter is shared by every walk over the store, so a
// walk begun before a delete reveals whether the delete ran one of its own.
class EntityDeleteTest : public EntityStoreFixture {
 protected:
  bool exists(std::int32_t id) {
    // Starts at 1, so an id for which the call writes no answer counts as missing.
    std::int32_t empty = 1;
    is_header_slot_empty(id, empty);
    return empty == 0;
  }
  // Changes header fields of an entity.
  void edit_header(std::int32_t id, const std::function<void()>& change) {
    // eu02 fills ENTHDR from the entity's header and eu03 stores it again. The change must
    // therefore come between them, and the load must come first, or fields of whichever entity was
    // loaded last would be stored here. ENTHDR keeps this entity's values afterwards.
    eu02(id);
    change();
    eu03(id);
  }
  // Starts a walk and takes one step, so that the walk state shows whether
  // another walk ran since.
  void start_a_walk() {
    // Id 0 asks eu01a for a new walk, which is why the counter is 1 after the step and why a test
    // can call this helper several times. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    std::int32_t id = 0;
    eu01a(id);
    ASSERT_EQ(directory_word(DIR_WALK_COUNTER), 1);
  }
  // A repair walk uses the same counter and leaves it at some value other than 1, so an untouched
  // 1 means that no walk ran in between.
  bool walk_still_running() { return directory_word(DIR_WALK_COUNTER) == 1; }
};

TEST_F(EntityDeleteTest, DeleteCompactsThePageAndMovesTheFollowingEntitysIds) {
  // The integers of a take words 2-4 of the page and those of b words 5-6, since word 1 holds the
  // next free word. The reals lie at words 2-3 and 4-6. Deleting a must therefore shift both runs
  // of b.
  const std::int32_t a = create(5, {1, 2, 3}, {1.5f, 2.5f});
  const std::int32_t b = create(5, {7, 8}, {9.0f, 10.0f, 11.0f});
  eu02(b);
  const std::uint32_t* w = header_words(b);
  const std::int32_t b_ints = header_int_data_id(w), b_reals = header_real_data_id(w);
  const std::int32_t int_free = directory_word(row_free_word(INT_KIND, 1));
  const std::int32_t real_free = directory_word(row_free_word(REAL_KIND, 1));

  eu15(a);
  EXPECT_FALSE(exists(a));
  // The delete rewrites the data ids in b's header, so the header words are fetched again before
  // they are compared.
  w = header_words(b);
  // Each data id drops by the length of the freed run of its own kind: the integer run moves from
  // word 5 to word 2, the real run from word 4 to word 2.
  EXPECT_EQ(header_int_data_id(w), b_ints - 3);
  EXPECT_EQ(header_real_data_id(w), b_reals - 2);
  EXPECT_EQ(ints_of(b), (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(reals_of(b), (std::vector<float>{9.0f, 10.0f, 11.0f}));
  // The freed words are at the tail, empty again, and counted free.
  EXPECT_EQ(page_int(INT_KIND, 1), 4);
  // Five integers filled words 2-6. Two remain at words 2-3, so the next free word is 4 and words
  // 4-6 must carry the empty mark again.
  for (std::int32_t k = 4; k <= 6; ++k) EXPECT_EQ(page_word(INT_KIND, k), EMPTY_MARK_BITS) << k;
  EXPECT_EQ(page_real(REAL_KIND, 1), 5.0f);
  for (std::int32_t k = 5; k <= 6; ++k) EXPECT_EQ(page_word(REAL_KIND, k), EMPTY_REAL_BITS) << k;
  // The directory's free count has to rise by as much as word 1 of the page falls, because a
  // write-back compares the two.
  EXPECT_EQ(directory_word(row_free_word(INT_KIND, 1)), int_free + 3);
  EXPECT_EQ(directory_word(row_free_word(REAL_KIND, 1)), real_free + 2);
  // Words 1-6 of the slot hold the empty mark.
  const std::uint32_t* slot = header_words(a);
  // A zero in word 0 is what marks a header slot as empty and open to reuse.
  EXPECT_EQ(slot[0], 0u);
  for (int k = 1; k < HEADER_ENTRY_WORDS; ++k) EXPECT_EQ(slot[k], EMPTY_MARK_BITS) << k;
  // Writing a page back raises an error when its free count and its next free word disagree, so
  // two quiet write-backs confirm that the delete kept them in step for both kinds.
  EXPECT_FALSE(run_command([] {
                 write_back_entity_page(INT_KIND);
                 write_back_entity_page(REAL_KIND);
               }).db_error);
}

TEST_F(EntityDeleteTest, TheRepairWalkRunsOnlyWhenSomethingMayPointAtTheFreedWords) {
  const std::int32_t a = create(5, {1, 2, 3}, {1.0f});
  const std::int32_t b = create(5, {4}, {2.0f});
  start_a_walk();
  // Since b was made last, no run lies behind its data. No data id changes, and no header needs
  // repair.
  eu15(b);  // its runs end their pages
  EXPECT_TRUE(walk_still_running());
  eu15(a);  // nothing follows any more either
  EXPECT_TRUE(walk_still_running());

  // Here another entity's runs lie behind those of c. They move down, so the headers that point at
  // them have to be found by a walk.
  const std::int32_t c = create(5, {1}, {1.0f});
  create(5, {2}, {2.0f});
  start_a_walk();
  eu15(c);
  EXPECT_FALSE(walk_still_running());

  // A reference count or an attachment flag asks for the walk too.
  const std::int32_t referenced = create(1, {}, {1.0f});
  // The data of this entity end their page, which leaves the reference count as the only reason
  // for a walk.
  edit_header(referenced, [] { ENTHDR.field_w3_26 = 1; });
  start_a_walk();
  eu15(referenced);
  EXPECT_FALSE(walk_still_running());
  const std::int32_t attached = create(1, {}, {1.0f});
  // Again nothing follows the data, so the walk can come only from flag 20 holding 16.
  edit_header(attached, [] { ENTHDR.flag_20 = 16; });
  start_a_walk();
  eu15(attached);
  EXPECT_FALSE(walk_still_running());
}

TEST_F(EntityDeleteTest, AFastDeleteLeavesTheDataWhereTheyAre) {
  // With this switch on, a delete empties the header slot but neither compacts the pages nor gives
  // their words back. The three integers of a stay counted as used, and b keeps its data id
  // although it lies right behind them.
  ATTMOD.fast_delete = 1;
  const std::int32_t a = create(5, {1, 2, 3}, {1.0f});
  const std::int32_t b = create(5, {4}, {2.0f});
  const std::int32_t b_ints = header_int_data_id(header_words(b));
  const std::int32_t int_free = directory_word(row_free_word(INT_KIND, 1));
  start_a_walk();
  eu15(a);
  EXPECT_FALSE(exists(a));
  // Without the switch this delete would have run a walk, because the data of b follow those of a.
  EXPECT_TRUE(walk_still_running());
  EXPECT_EQ(header_int_data_id(header_words(b)), b_ints);
  EXPECT_EQ(ints_of(b), std::vector<std::int32_t>{4});
  EXPECT_EQ(directory_word(row_free_word(INT_KIND, 1)), int_free);
}

TEST_F(EntityDeleteTest, ADeleteUndoesWhatTheEntityCounted) {
  const std::int32_t view = add_view();
  VIEWST.current_view = view;
  const std::int32_t a = create(5, {}, {1.0f});
  create(5, {}, {2.0f});
  // Setting the flag in the header does not touch the selection count, so the next line sets the
  // count to match and the delete has something to take away.
  edit_header(a, [] { ENTHDR.selected = 1; });
  ENTHDR.adcom_selection_count = 1;
  // Creating entities may already have marked the drawing as modified. Zeroing the flag here makes
  // the 1 found later the work of the delete.
  SYSMOD.drawing_modified = 0;
  // Both entities were made while this view was current, and each added 1 to its use count.
  EXPECT_EQ(view_use(view), 2.0f);
  eu15(a);
  EXPECT_EQ(view_use(view), 1.0f);
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  EXPECT_EQ(count_journalled('D', a, 2), 1);
}

TEST_F(EntityDeleteTest, TaggedEntitiesSurviveDeleteAndReplace) {
  const std::int32_t a = create(5, {1, 2}, {3.0f});
  eu02(a);
  // The tag is not in the header but in the sequence table, at the entity's sequence number. eu02
  // must run first so that ENTHDR.seq_no belongs to this entity. The value 4 makes the delete and
  // replace calls pass the entity by.
  set_sequence_word(ENTHDR.seq_no, 4);
  ENTHDR.adcom_last_entity = a;
  // Drops the requests made while the entity was created, so that the final check sees only what
  // the refused calls add.
  journal_requests.clear();
  eu15(a);
  EXPECT_TRUE(exists(a));
  EXPECT_EQ(ENTHDR.adcom_last_entity, 0);  // as if done
  std::int32_t status = 0;
  const std::int32_t ints[1] = {9};
  // Would replace the integers 1, 2 by a single 9. The check of the integers below shows that
  // nothing was stored.
  eu11a(a, 1, ints, 0, nullptr, status);
  std::vector<std::int32_t> deleted;
  std::int32_t screen[2] = {-1, -1};
  eu15a(a, deleted, screen);
  EXPECT_TRUE(exists(a));
  // The id is reported as deleted even though the entity still stands, so a caller cannot take
  // this list as proof that a slot was emptied.
  EXPECT_EQ(deleted, std::vector<std::int32_t>{a});
  EXPECT_EQ(ints_of(a), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(journal_requests.empty());
}

TEST_F(EntityDeleteTest, DeletingAnEmptySlotTwiceChangesNothing) {
  const std::int32_t a = create(5, {1}, {1.0f});
  create(5, {2}, {2.0f});
  eu15(a);
  // Taken after the first delete. Counting the same slot free again would raise the header count
  // by another 7 words, and freeing its data again would shift the second entity's run.
  const std::int32_t header_free = directory_word(row_free_word(HEADER_KIND, 1));
  const std::int32_t int_free = directory_word(row_free_word(INT_KIND, 1));
  journal_requests.clear();
  eu15(a);
  // Id 0 and a negative id name no entity and must pass without an error, a journal request or a
  // change to the counts.
  eu15(0);
  eu15(-a);
  EXPECT_EQ(directory_word(row_free_word(HEADER_KIND, 1)), header_free);
  EXPECT_EQ(directory_word(row_free_word(INT_KIND, 1)), int_free);
  EXPECT_TRUE(journal_requests.empty());
}

TEST_F(EntityDeleteTest, ALabelAttachedToTheDeletedEntityIsDetached) {
  const std::int32_t line = create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  edit_header(line, [] { ENTHDR.flag_20 = 16; });
  const auto attached_to = [&](std::int32_t n) {
    std::vector<float> reals(static_cast<std::size_t>(n), 1.0f);
    // The 21st real holds the id of the entity that the label is attached to. A float represents
    // whole numbers up to 2^24 exactly, so an id of this size survives the conversion and can be
    // compared for equality.
    reals[20] = static_cast<float>(line);
    return reals;
  };
  const std::int32_t label = create(34, {1}, attached_to(27));
  const std::int32_t dimension = create(33, {1}, attached_to(23));
  // With 22 reals this label is too short to be treated as attached, although its 21st real holds
  // the same id. The dimension above, with 23 reals, is long enough.
  const std::int32_t short_label = create(34, {1}, attached_to(22));
  const std::int32_t other = create(5, {1}, attached_to(27));
  eu15(line);
  // Detaching writes 0 into that one real. Its neighbour keeps 1.0, and the label itself is not
  // deleted.
  EXPECT_EQ(reals_of(label)[20], 0.0f);
  EXPECT_EQ(reals_of(label)[19], 1.0f);
  EXPECT_EQ(reals_of(dimension)[20], 0.0f);
  EXPECT_EQ(reals_of(short_label)[20], static_cast<float>(line));
  // Type 5 gives the 21st real no such meaning, so an equal number there stays as it is.
  EXPECT_EQ(reals_of(other)[20], static_cast<float>(line));
}

TEST_F(EntityDeleteTest, AnIdListLosesEveryEntryOfTheDeletedEntity) {
  const std::int32_t x = create(1, {}, {1.0f});
  const std::int32_t y = create(1, {}, {2.0f});
  // The group names x twice, and a nonzero reference count is one of the things that make the
  // delete look for such entries.
  edit_header(x, [] { ENTHDR.field_w3_26 = 2; });
  // Name of 5 characters in words 1-2, a skip count of 1, then 3 ids.
  const std::int32_t q = 3 + (5 + 3) / 4;
  std::vector<std::int32_t> list = {5, 0x41424344, 0x45202020, 0, 0, 1, 77, 3, x, y, x};
  ASSERT_EQ(list[q], 1);
  const std::int32_t group = create(16, list, {});
  // A name length of 0 puts the skip count at index 3 and the id count at index 4, so y is the
  // only id listed.
  const std::int32_t unrelated = create(16, {0, 0, 0, 0, 1, y}, {});
  journal_requests.clear();
  eu15(x);
  // Both entries of x go and the count falls from 3 to 1. The words before the count stay
  // unchanged, and y moves up to the first place.
  EXPECT_EQ(ints_of(group), (std::vector<std::int32_t>{5, 0x41424344, 0x45202020, 0, 0, 1, 77, 1, y}));
  // One request is made for each entry removed, hence two for a single list.
  EXPECT_EQ(count_journalled('P', group, 2), 2);
  EXPECT_EQ(ints_of(unrelated), (std::vector<std::int32_t>{0, 0, 0, 0, 1, y}));
  EXPECT_EQ(count_journalled('P', unrelated, 2), 0);
}

TEST_F(EntityDeleteTest, DeletingAGroupReleasesItsMembers) {
  const std::int32_t m1 = create(1, {}, {1.0f}), m2 = create(1, {}, {2.0f}), m3 = create(1, {}, {3.0f});
  // The three members start with counts of 2, 1 and 0, so that a normal decrease, a fall to zero
  // and a count already at zero are all covered.
  edit_header(m1, [] { ENTHDR.field_w3_10 = 2; });
  edit_header(m2, [] { ENTHDR.field_w3_10 = 1; });
  // Word 0 is the number of members. The minus sign in front of m2 must not hide the member, whose
  // count is lowered like the others.
  const std::int32_t group = create(15, {3, m1, -m2, m3}, {});
  eu15(group);
  // A count of 0 stays 0 rather than going negative: 2 becomes 1, 1 becomes 0, and m3 is
  // unchanged.
  const std::int32_t counts[3][2] = {{m1, 1}, {m2, 0}, {m3, 0}};
  for (const auto& [m, count] : counts) {
    EXPECT_TRUE(exists(m));
    eu02(m);
    EXPECT_EQ(ENTHDR.field_w3_10, count) << m;
  }
}

TEST_F(EntityDeleteTest, ReleasingARunMovesTheWordsAfterIt) {
  const std::int32_t a = create(5, {}, {1.0f, 2.0f});
  create(5, {}, {3.0f, 4.0f, 5.0f});
  const std::int32_t run = header_real_data_id(header_words(a));
  std::int32_t count = 2;
  // The count is passed in and out. It comes back as the distance by which later words moved down,
  // or as 0 when nothing moved. Here words 4-6 move to words 2-4, so it stays 2 and the next free
  // word becomes 5.
  release_entity_data(count, run, REAL_KIND);
  EXPECT_EQ(count, 2);
  for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(page_real(REAL_KIND, 2 + k), 3.0f + static_cast<float>(k));
  EXPECT_EQ(page_real(REAL_KIND, 1), 5.0f);
  // The last run of a page: nothing followed it.
  count = 3;
  // The moved run now starts where the freed one did, so the same id serves again. Releasing its
  // three words empties the page, which has 1023 of its 1024 words free because word 1 is the
  // page's own.
  release_entity_data(count, run, REAL_KIND);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(page_real(REAL_KIND, 1), 2.0f);
  EXPECT_EQ(directory_word(row_free_word(REAL_KIND, 1)), 1023);
  // A run reaching past the page's used words is left alone.
  count = 5;
  // The page is empty by now, so five words from word 2 on cannot be in use. The call reports 0
  // and does not count them free a second time.
  release_entity_data(count, run, REAL_KIND);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(directory_word(row_free_word(REAL_KIND, 1)), 1023);
}

// ---- Deletion with dependents ------------------------------------------------------

class DeleteWithDependentsTest : public EntityDeleteTest {
 protected:
  // Makes n small entities to serve as dependents. They differ only in their single real.
  std::vector<std::int32_t> points(int n) {
    std::vector<std::int32_t> ids;
    for (int k = 0; k < n; ++k) ids.push_back(create(14, {0, 1}, {static_cast<float>(k)}));
    return ids;
  }
  // Integer data: `before` words, the count, the ids.
  static std::vector<std::int32_t> listing(std::vector<std::int32_t> before, const std::vector<std::int32_t>& ids) {
    // The count is taken from the ids, so a list built here cannot disagree with its length. Tests
    // that need a wrong count write their data out by hand.
    before.push_back(static_cast<std::int32_t>(ids.size()));
    before.insert(before.end(), ids.begin(), ids.end());
    return before;
  }
  std::vector<std::int32_t> delete_all(std::int32_t id) {
    std::vector<std::int32_t> deleted;
    eu15a(id, deleted, screen_);
    return deleted;
  }
  // Receives two position values of the deleted entity. The -1 start shows whether eu15a wrote
  // them.
  std::int32_t screen_[2] = {-1, -1};
};

TEST_F(DeleteWithDependentsTest, EachTypeDeletesTheEntitiesItsDataList) {
  // Each case places the two dependents where its type keeps them. The journal flag tells whether
  // full-copy records (mode 4) are expected as well as the mode 2 records, which every deletion
  // here produces.
  struct Case {
    std::int32_t type, subtype;
    std::function<std::vector<std::int32_t>(const std::vector<std::int32_t>&)> data;
    bool journal;
  } cases[] = {
      {9, 0,
       [](const auto& d) {
         // Type 9 has no count: its two dependents sit at fixed places, indices 1 and 2.
         return std::vector<std::int32_t>{0, d[0], d[1]};
       },
       true},
      {10, 0, [](const auto& d) { return listing({}, d); }, true},
      {39, 0, [](const auto& d) { return listing({}, d); }, true},
      {18, 0,
       [](const auto& d) {
         return listing({0, 0, 0, 0, 0, 0}, d);
       },
       false},
      {21, 0,
       [](const auto& d) {
         return listing({0, 0, 0, 0, 0, 0}, d);
       },
       false},
      {19, 0,
       [](const auto& d) {
         return listing({0, 0, 0, 0, 0}, d);
       },
       false},
      {26, 0,
       [](const auto& d) {
         return listing({0, 0, 0, 0, 0}, d);
       },
       false},
      {54, 0,
       [](const auto& d) {
         return listing({0, 0, 0, 0, 0}, d);
       },
       false},
      // b = words 1 + 2 + 2 = 4: the count at word 9.
      {22, 0,
       [](const auto& d) {
         // The count's place depends on the data: words 1 and 2 hold 1 each, so b = 1 + 1 + 2 = 4
         // and the count follows at 5 + 4 = 9. Nine leading words put it there.
         return listing({0, 1, 1, 0, 0, 0, 0, 0, 0}, d);
       },
       true},
      // b = 3 x word 0 = 3: the count at word 8.
      {29, 0,
       [](const auto& d) {
         // Word 0 is 1, so b = 3 and the count lies at 5 + 3 = 8, behind eight leading words.
         return listing({1, 0, 0, 0, 0, 0, 0, 0}, d);
       },
       false},
      {46, 0,
       [](const auto& d) {
         return listing({0, 0, 0, 0, 0, 0, 0, 0, 0}, d);
       },
       true},
      {48, 0,
       [](const auto& d) {
         return listing({0, 0, 0, 0, 0, 0, 0, 0}, d);
       },
       true},
  };
  for (const Case& c : cases) {
    journal_requests.clear();
    const std::vector<std::int32_t> dependents = points(2);
    // Made beside the dependents but listed nowhere, so it shows that only listed ids are deleted.
    const std::int32_t keep = create(14, {0, 1}, {9.0f});
    const std::int32_t id = create(c.type, c.data(dependents), {1.0f}, c.subtype);
    edit_header(id, [] {
      ENTHDR.field_w4_a = 300;
      ENTHDR.field_w4_b = 200;
    });
    const std::vector<std::int32_t> deleted = delete_all(id);
    // The list starts with the entity itself and then follows the order of its data, which is not
    // the order in which the slots are emptied.
    EXPECT_EQ(deleted, (std::vector<std::int32_t>{id, dependents[0], dependents[1]})) << c.type;
    EXPECT_EQ(screen_[0], 300) << c.type;
    EXPECT_EQ(screen_[1], 200) << c.type;
    for (std::int32_t d : deleted) EXPECT_FALSE(exists(d)) << c.type;
    EXPECT_TRUE(exists(keep)) << c.type;
    for (std::int32_t d : deleted) {
      EXPECT_EQ(count_journalled('D', d, 4), c.journal ? 1 : 0) << c.type;
      EXPECT_EQ(count_journalled('D', d, 2), 1) << c.type;  // eu15's own record
    }
    // Dependents go last to first, the entity after them.
    ASSERT_GE(journal_requests.size(), 3u);
    EXPECT_EQ(journal_requests.back().id, id) << c.type;
  }
}

TEST_F(DeleteWithDependentsTest, ACompositeCurveKeepsItsMembersAndLowersTheirCountOnce) {
  const std::vector<std::int32_t> members = points(2);
  // A starting count of 2 tells one decrease from two. If both eu15a and the eu15 it ends in
  // lowered the count, the members would end at 0 instead of 1.
  for (std::int32_t m : members) edit_header(m, [] { ENTHDR.field_w3_10 = 2; });
  const std::int32_t composite = create(6, listing({}, members), {});
  EXPECT_EQ(delete_all(composite), std::vector<std::int32_t>{composite});
  EXPECT_FALSE(exists(composite));
  for (std::int32_t m : members) {
    EXPECT_TRUE(exists(m));
    eu02(m);
    EXPECT_EQ(ENTHDR.field_w3_10, 1);
  }
}

TEST_F(DeleteWithDependentsTest, ASpline9OfSubtype2OwnsNothing) {
  const std::vector<std::int32_t> d = points(2);
  // The same data with subtype 0 would take both points along. Subtype 2 must leave them, yet the
  // spline still gets its own full-copy record.
  const std::int32_t spline = create(9, {0, d[0], d[1]}, {1.0f}, 2);
  EXPECT_EQ(delete_all(spline), std::vector<std::int32_t>{spline});
  EXPECT_TRUE(exists(d[0]));
  EXPECT_TRUE(exists(d[1]));
  EXPECT_EQ(count_journalled('D', spline, 4), 1);
}

TEST_F(DeleteWithDependentsTest, ListsWithBadIdsDeleteWhatExists) {
  const std::vector<std::int32_t> d = points(1);
  const std::int32_t gone = create(14, {0, 1}, {1.0f});
  // A count beyond the data, an id of no page, an emptied slot, 0, a
  // negative id, a slot never used and one between two entries.
  const std::int32_t id = create(10, {9, d[0], make_id(40, 5), gone, 0, -7, make_id(1, 5 + 7 * 100), d[0] + 1}, {1.0f});
  // Emptied only after the list was made. An earlier delete would let the new entity reuse the
  // slot, and the list would then name its own owner.
  eu15(gone);
  EXPECT_EQ(delete_all(id), (std::vector<std::int32_t>{id, d[0]}));
  EXPECT_FALSE(exists(d[0]));
  EXPECT_FALSE(exists(id));
}

TEST_F(DeleteWithDependentsTest, ASurface23DeletesItsCurvesAndAllTheirLists) {
  const std::vector<std::int32_t> own = points(2);
  std::vector<std::int32_t> curves, curve_lists;
  for (int k = 0; k < 3; ++k) {
    const std::vector<std::int32_t> members = points(2);
    curve_lists.insert(curve_lists.end(), members.begin(), members.end());
    curves.push_back(create(10, listing({}, members), {1.0f}));
  }
  // Seven places for curves come first, four of them unused and 0, which puts the count of the
  // surface's own list at index 7.
  const std::int32_t surface = create(23, listing({curves[0], curves[1], curves[2], 0, 0, 0, 0}, own), {1.0f});
  const std::vector<std::int32_t> deleted = delete_all(surface);
  // Reported level by level: the surface, its curves, its own list, and then the members of the
  // curves in curve order.
  std::vector<std::int32_t> expected = {surface, curves[0], curves[1], curves[2]};
  expected.insert(expected.end(), own.begin(), own.end());
  expected.insert(expected.end(), curve_lists.begin(), curve_lists.end());
  EXPECT_EQ(deleted, expected);
  for (std::int32_t d : deleted) EXPECT_FALSE(exists(d));
  // Full copies: the surface, its own list, each curve and its first member.
  std::vector<std::int32_t> copies;
  for (const JournalRequest& r : journal_requests)
    if (r.letter == 'D' && r.mode == 4) copies.push_back(r.id);
  // Each curve has two members, so the first ones are at indices 0, 2 and 4. The second members
  // are deleted too, but without a full copy.
  EXPECT_EQ(copies, (std::vector<std::int32_t>{surface, own[0], own[1], curves[0], curve_lists[0], curves[1],
                                               curve_lists[2], curves[2], curve_lists[4]}));
}

TEST_F(DeleteWithDependentsTest, AType52DeletesEachPartAfterItsList) {
  std::vector<std::int32_t> parts, expected;
  for (int k = 0; k < 6; ++k) {
    const std::vector<std::int32_t> members = points(1);
    // Type 20 keeps its count behind five leading words, and each part here owns a single point.
    const std::int32_t part = create(20, listing({0, 0, 0, 0, 0}, members), {1.0f});
    edit_header(part, [] { ENTHDR.flag_19 = 1; });
    parts.push_back(part);
    // Each part is reported directly before its own member, unlike the surface above, where the
    // curves come first and their members at the end.
    expected.push_back(part);
    expected.push_back(members[0]);
  }
  const std::int32_t owner = create(52, parts, {1.0f});
  expected.insert(expected.begin(), owner);
  const std::vector<std::int32_t> deleted = delete_all(owner);
  EXPECT_EQ(deleted, expected);
  for (std::int32_t d : deleted) EXPECT_FALSE(exists(d));
}

}  // namespace
