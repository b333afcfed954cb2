// Creating and replacing entities: views, cut data, header attributes and journal records.
#include <gtest/gtest.h>

#include <vector>

#include "engine/exec/engine_main.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/engine/store/journal_requests.h"

namespace {

// Cases store an entity, have eu02(id) bring its header into the shared ENTHDR, and compare the
// fields there. A test that alters a header by hand puts it back with eu03(id), or the next eu02
// would not show the change.
class EntityCreateTest : public EntityStoreFixture {
 protected:
  // The preset of -1 keeps the status of an earlier call from passing for this one's. Counts come
  // from the vector sizes, so an empty vector asks for zero values of that kind.
  std::int32_t replace(std::int32_t id, const std::vector<std::int32_t>& ints, const std::vector<float>& reals) {
    status_ = -1;
    eu11a(id, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
          reals.data(), status_);
    return status_;
  }
  // True from the first match on, so it does not notice duplicates; tests that care about number
  // or order look at journal_requests itself.
  bool journalled(char letter, std::int32_t id, std::int32_t mode) const {
    return count_journalled(letter, id, mode) > 0;
  }

  std::int32_t status_ = -1;
};

TEST_F(EntityCreateTest, GeometryOfAllViewsIsStoredInTheModelViewButCountsInTheCurrentOne) {
  // The declarators are evaluated left to right, so model is the first view made. The later
  // expectations need the two ids to differ.
  const std::int32_t model = add_view(), current = add_view();
  ASSERT_EQ(model, 1026);
  ASSERT_EQ(current, 1046);
  VIEWST.model_view = model;
  VIEWST.current_view = current;
  struct Case {
    std::int32_t type, view_of_def_mode, view;
  } cases[] = {{1, 0, model}, {2, 0, model}, {10, 0, model}, {1, 1, current}, {3, 0, current}, {33, 0, current}};
  // Running total for the current view. Three of the six cases store their entity in the model
  // view, yet the total ends at 6 and the model view stays at 0.
  float uses = 0.0f;
  for (const Case& c : cases) {
    CMDSTA.view_of_def_mode = c.view_of_def_mode;
    const std::int32_t id = create(c.type, {}, {1.0f, 2.0f, 3.0f});
    eu02(id);
    EXPECT_EQ(ENTHDR.view, c.view) << c.type << " in mode " << c.view_of_def_mode;
    EXPECT_EQ(view_use(current), ++uses) << c.type;
    EXPECT_EQ(view_use(model), 0.0f) << c.type;
  }
}

// Ints are cut at 511 and reals at 1023, each without regard to the other. With 512 and 2000
// asked, both limits apply and the status carries both bits.
TEST_F(EntityCreateTest, LongDataAreCutAndTheCutIsReported) {
  struct Case {
    std::int32_t ints, reals, stored_ints, stored_reals, status;
  } cases[] = {{600, 0, 511, 0, INT_DATA_CUT},
               {511, 1023, 511, 1023, DATA_STORED_WHOLE},
               {3, 1024, 3, 1023, REAL_DATA_CUT},
               {512, 2000, 511, 1023, INT_DATA_CUT | REAL_DATA_CUT}};
  for (const Case& c : cases) {
    // Emptied per case, so that a record found below belongs to this case's entity.
    journal_requests.clear();
    const std::int32_t id = create(5, counting(static_cast<std::size_t>(c.ints)),
                                   std::vector<float>(static_cast<std::size_t>(c.reals), 0.5f));
    EXPECT_EQ(last_status_, c.status) << c.ints << "/" << c.reals;
    const std::vector<std::int32_t> ints = ints_of(id);
    EXPECT_EQ(ENTHDR.int_count, c.stored_ints);
    EXPECT_EQ(ENTHDR.real_count, c.stored_reals);
    // The cut drops the tail: of 600 ints, the first 511 must come back unchanged.
    EXPECT_EQ(ints, counting(static_cast<std::size_t>(c.stored_ints)));
    // The page is advanced by what was stored, not by what was asked.
    EXPECT_EQ(page_int(INT_KIND, 1), ENTHDR.int_offset + c.stored_ints);
    EXPECT_TRUE(journalled('E', id, 3));
  }
}

TEST_F(EntityCreateTest, TheHeaderTakesTheCurrentAttributes) {
  const std::int32_t view = add_view();
  VIEWST.current_view = view;
  CMDSTA.line_font = 5;
  SYSMOD.colour = 9;
  SYSMOD.weight = 200;
  ATTMOD.layout_mode = 1;
  ADCOM.current_pen = 3;
  ADCOM.current_level = 700;
  // The entity takes this number itself and the counter then moves on: seq_no is 77 and
  // adcom_next_seq ends at 78.
  ENTHDR.adcom_next_seq = 77;
  CMDSTA.next_line_flag = 1;
  const std::int32_t id = create(5, {4, 5}, {1.0f}, 37);
  EXPECT_EQ(last_status_, DATA_STORED_WHOLE);
  eu02(id);
  EXPECT_EQ(ENTHDR.entity_type, 5);
  // Only the low five bits of the subtype are kept: 37 is 32 + 5, so 5 is stored.
  EXPECT_EQ(ENTHDR.subtype, 37 & 31);
  EXPECT_EQ(ENTHDR.view, view);
  EXPECT_EQ(ENTHDR.field_26_31, 5);
  EXPECT_EQ(ENTHDR.colour, 9);
  EXPECT_EQ(ENTHDR.weight, 200);
  EXPECT_EQ(ENTHDR.flag_w5_17, 1);
  EXPECT_EQ(ENTHDR.pen, 3);
  EXPECT_EQ(ENTHDR.level, 700);
  EXPECT_EQ(ENTHDR.seq_no, 77);
  // The flags share one sum, so a single one set by the create makes it nonzero.
  EXPECT_EQ(ENTHDR.selected + ENTHDR.flag_17 + ENTHDR.flag_18 + ENTHDR.flag_19 + ENTHDR.flag_20 + ENTHDR.flag_22, 0);
  EXPECT_EQ(ENTHDR.field_w3_10 + ENTHDR.field_w3_26 + ENTHDR.field_w4_a + ENTHDR.field_w4_b, 0);
  EXPECT_EQ(ENTHDR.adcom_next_seq, 78);
  EXPECT_EQ(ENTHDR.adcom_last_entity, id);
  EXPECT_EQ(SYSMOD.drawing_modified, 1);
  EXPECT_EQ(CMDSTA.next_line_flag, 0);  // one-shot, whatever the type
  EXPECT_EQ(ints_of(id), (std::vector<std::int32_t>{4, 5}));
  EXPECT_EQ(reals_of(id), std::vector<float>{1.0f});
}

TEST_F(EntityCreateTest, ViewAndDraftingBitsFollowTheModes) {
  struct Case {
    const char* what;
    std::int32_t type;
    // Captureless lambdas convert to this plain function pointer, which is enough because they
    // touch only global state.
    void (*set)();
    std::int32_t flag_21, flag_23, field_24_25;
  } cases[] = {
      {"geometry, all views", 5, [] {}, 0, 0, 0},
      {"geometry, view of definition", 5, [] { CMDSTA.view_of_def_mode = 1; }, 1, 0, 0},
      {"2-D rotations forbid the bit", 5,
       [] {
         // The row before shows view_of_def_mode 1 setting flag_21 for type 5; with mode_bits at 4
         // the same mode leaves it 0.
         CMDSTA.view_of_def_mode = 1;
         CMDSTA.mode_bits = 4;
       },
       0, 0, 0},
      {"drafting, view of definition", 33, [] { SYSMOD.drafting_view_mode = 0; }, 1, 0, 0},
      {"drafting, all views", 33, [] { SYSMOD.drafting_view_mode = 1; }, 0, 0, 0},
      {"drafting ignores the geometry mode", 40,
       [] {
         // Type 40 follows drafting_view_mode, where 1 means no flag_21. The geometry mode is set
         // as well to prove it has no say.
         CMDSTA.view_of_def_mode = 1;
         SYSMOD.drafting_view_mode = 1;
       },
       0, 0, 0},
      {"type 17 always", 17, [] {}, 1, 0, 0},
      {"type 63 always", 63, [] {}, 1, 0, 0},
      {"drafting flag mode 2", 41,
       [] {
         // At the default drafting_view_mode of 0 a drafting type such as 33 gets flag_21, so it
         // is switched to 1 here to leave flag_23 as the only one expected.
         CMDSTA.drafting_flag_mode = 2;
         SYSMOD.drafting_view_mode = 1;
       },
       0, 1, 0},
      {"crosshatch has no drafting flag", 39, [] { CMDSTA.drafting_flag_mode = 2; }, 0, 0, 0},
      {"next line flag", 2, [] { CMDSTA.next_line_flag = 1; }, 0, 1, 0},
      {"next line flag is for lines", 5, [] { CMDSTA.next_line_flag = 1; }, 0, 0, 0},
      {"arc attribute on arcs", 3, [] { SYSMOD.area_fill = 1; }, 0, 0, 1},
      {"arc attribute on dimensions", 36,
       [] {
         SYSMOD.area_fill = 1;
         SYSMOD.drafting_view_mode = 1;
       },
       0, 0, 1},
      {"no arc attribute on other types", 37,
       [] {
         // Same settings as the type 36 row, so the type alone accounts for field_24_25 being 0
         // instead of 1.
         SYSMOD.area_fill = 1;
         SYSMOD.drafting_view_mode = 1;
       },
       0, 0, 0},
  };
  for (const Case& c : cases) {
    // The modes are globals that outlive a case, so all are put back before c.set() changes the
    // ones its row is about. Resetting afterwards would wipe out the row's settings.
    CMDSTA.view_of_def_mode = 0;
    CMDSTA.mode_bits = 0;
    CMDSTA.drafting_flag_mode = 1;
    CMDSTA.next_line_flag = 0;
    SYSMOD.drafting_view_mode = 0;
    SYSMOD.area_fill = 0;
    c.set();
    const std::int32_t id = create(c.type, {}, {1.0f});
    eu02(id);
    EXPECT_EQ(ENTHDR.flag_21, c.flag_21) << c.what;
    EXPECT_EQ(ENTHDR.flag_23, c.flag_23) << c.what;
    EXPECT_EQ(ENTHDR.field_24_25, c.field_24_25) << c.what;
  }
}

TEST_F(EntityCreateTest, ClassColoursWhileColourCrossReferenceIsOn) {
  // 70 is 64 + 6, so the entity colour is 6 wherever no class colour applies.
  SYSMOD.colour = 70;  // taken AND 63
  // Distinct values show which entry was picked: type 1 uses the first, 32 and 43 the second, 34
  // and 41 the third, 39 the fourth, 18 and 27 the fifth, 9 and 10 the sixth. Types 2, 28 and 38
  // have no class and keep 6.
  const std::int32_t classes[6] = {11, 12, 13, 14, 15, 16};
  std::copy(std::begin(classes), std::end(classes), std::begin(ATTMOD.default_colours));
  struct Case {
    std::int32_t type, colour;
  } cases[] = {{1, 11},  {32, 12}, {43, 12}, {34, 13}, {41, 13}, {39, 14}, {18, 15},
               {27, 15}, {9, 16},  {10, 16}, {2, 6},   {38, 6},  {28, 6}};
  for (const Case& c : cases) {
    ATTMOD.colour_xref_on = 1;
    eu02(create(c.type, {}, {1.0f}));
    EXPECT_EQ(ENTHDR.colour, c.colour) << c.type;
    ATTMOD.colour_xref_on = 0;
    eu02(create(c.type, {}, {1.0f}));
    EXPECT_EQ(ENTHDR.colour, 6) << c.type;
  }
}

TEST_F(EntityCreateTest, TheTagGoesIntoTheSequenceTableWhileNumbersHaveAWord) {
  ATTMOD.new_entity_tag = 5;
  // The last number with a table word, so the two creates fall on either side of the limit: 999999
  // and 1000000.
  ENTHDR.adcom_next_seq = 999999;
  const std::int32_t last_tabled = create(1, {}, {1.0f});
  const std::int32_t beyond = create(1, {}, {1.0f});
  EXPECT_EQ(sequence_table[999999], 5);
  eu02(last_tabled);
  EXPECT_EQ(ENTHDR.seq_no, 999999);
  EXPECT_EQ(ENTHDR.seq_word, 5);
  // The field still holds the 5 read for last_tabled. Cleared first, it can show that eu02 brings
  // in no tag for the second entity.
  ENTHDR.seq_word = 0;
  eu02(beyond);
  EXPECT_EQ(ENTHDR.seq_no, 1000000);
  EXPECT_EQ(ENTHDR.seq_word, 0);  // no table word: nothing stored, nothing read
}

TEST_F(EntityCreateTest, AnEmptiedSlotIsTakenAgainWithoutAdvancingThePage) {
  const std::int32_t a = create(1, {}, {1.0f});
  create(1, {}, {2.0f});
  // Taken after both creates, so it already lies beyond the second entity; reusing a's slot must
  // leave it there.
  const std::int32_t next_free = page_int(HEADER_KIND, 1);
  const std::int32_t free_count = directory_word(row_free_word(HEADER_KIND, 1));
  eu15(a);
  EXPECT_EQ(directory_word(row_free_word(HEADER_KIND, 1)), free_count + HEADER_ENTRY_WORDS);
  EXPECT_EQ(create(1, {}, {3.0f}), a);
  // page_int looks at the resident page, so the page holding a is loaded before its next-free word
  // is compared.
  load_entity_page(HEADER_KIND, a);
  EXPECT_EQ(page_int(HEADER_KIND, 1), next_free);
  EXPECT_EQ(directory_word(row_free_word(HEADER_KIND, 1)), free_count);
}

// The count only rises to the current number: 5 lifts it from 2, and 3 afterwards leaves it at 5.
TEST_F(EntityCreateTest, TheCurrentViewNumberRaisesTheDefinedViews) {
  VIEWST.defined_views = 2;
  VIEWST.current_view_number = 5;
  create(1, {}, {1.0f});
  EXPECT_EQ(VIEWST.defined_views, 5);
  VIEWST.current_view_number = 3;
  create(1, {}, {1.0f});
  EXPECT_EQ(VIEWST.defined_views, 5);
}

TEST_F(EntityCreateTest, AViewIdOfMoreThan24BitsFillsTheStoreAndLeavesNoTrace) {
  const std::int32_t current = add_view();
  VIEWST.current_view = current;
  const std::int32_t first = create(5, {}, {1.0f});
  // 16777218, which needs 25 bits. Type 1 in the all-views mode is stored in the model view, so
  // the next create meets this id; type 5 above went to the current view.
  VIEWST.model_view = (1 << 24) | 2;
  std::int32_t id = 0;
  const CommandEnd end = run_command([&] { id = create(1, {}, {1.0f, 2.0f, 3.0f}); });
  EXPECT_TRUE(end.db_error);
  EXPECT_EQ(end.code, 65);
  EXPECT_EQ(end.link, 2);
  EXPECT_EQ(resident_page(HEADER_KIND), 1);
  EXPECT_EQ(ENTHDR.adcom_last_entity, first);
  EXPECT_EQ(view_use(current), 1.0f);  // only the first entity counted
  // The first entity took number 1; the failed create used none.
  EXPECT_EQ(ENTHDR.adcom_next_seq, 2);
  // The slot is still free.
  VIEWST.model_view = current;
  // The id directly after first: the failed create did not use up the slot.
  EXPECT_EQ(create(1, {}, {1.0f}), first + HEADER_ENTRY_WORDS);
}

TEST_F(EntityCreateTest, AReplaceKeepsTheHeaderAndJournalsEvenWithoutReals) {
  const std::int32_t view = add_view();
  VIEWST.current_view = view;
  ADCOM.current_level = 12;
  const std::int32_t a = create(5, {1, 2, 3}, {1.5f, 2.5f});
  // Created after a, so its data lie behind a's and have to move when a's are taken out.
  const std::int32_t b = create(5, {7, 8}, {9.0f});
  eu02(a);
  // A create leaves these two fields at 0, so nonzero values prove that the replace kept the old
  // header and did not build a new one.
  ENTHDR.field_w3_10 = 2;
  ENTHDR.field_w3_26 = 1;
  eu03(a);
  journal_requests.clear();

  EXPECT_EQ(replace(a, {4, 5, 6, 7, 8}, {}), DATA_STORED_WHOLE);
  eu02(a);
  EXPECT_EQ(ENTHDR.entity_type, 5);
  // Still the number from a's creation, although b has taken 2 since.
  EXPECT_EQ(ENTHDR.seq_no, 1);
  EXPECT_EQ(ENTHDR.level, 12);
  EXPECT_EQ(ENTHDR.view, view);
  EXPECT_EQ(ENTHDR.field_w3_10, 2);
  EXPECT_EQ(ENTHDR.field_w3_26, 1);
  EXPECT_EQ(ints_of(a), (std::vector<std::int32_t>{4, 5, 6, 7, 8}));
  EXPECT_TRUE(reals_of(a).empty());
  // The other entity's data moved down and are still its own.
  EXPECT_EQ(ints_of(b), (std::vector<std::int32_t>{7, 8}));
  EXPECT_EQ(reals_of(b), std::vector<float>{9.0f});
  // The records are indexed next, so a wrong count must stop the test here. The order matters too:
  // the delete record comes before the one for the new data.
  ASSERT_EQ(journal_requests.size(), 2u);
  EXPECT_EQ(journal_requests[0].letter, 'D');
  EXPECT_EQ(journal_requests[0].mode, 2);
  EXPECT_EQ(journal_requests[1].letter, 'E');
  EXPECT_EQ(journal_requests[1].id, a);
  EXPECT_EQ(journal_requests[1].mode, 3);
  // Pages and directory agree after the write-back check.
  EXPECT_FALSE(run_command([] {
                 write_back_entity_page(INT_KIND);
                 write_back_entity_page(REAL_KIND);
               }).db_error);
  EXPECT_EQ(ADCOM.replace_mode, 0);
  EXPECT_EQ(replace(a, std::vector<std::int32_t>(520, 1), {}), INT_DATA_CUT);
  eu02(a);
  EXPECT_EQ(ENTHDR.int_count, 511);
}

TEST_F(EntityCreateTest, AReplacedEntityStaysCountedLastAndReferenced) {
  const std::int32_t view = add_view();
  VIEWST.current_view = view;
  const std::int32_t a = create(5, {}, {0, 0, 0, 1, 1, 0, 2, 2});
  eu02(a);
  ENTHDR.flag_20 = 16;
  ENTHDR.field_w3_26 = 1;
  ENTHDR.selected = 1;
  eu03(a);
  // Set by hand to agree with the selected flag above; the replace must bring both back to 0.
  ENTHDR.adcom_selection_count = 1;
  std::vector<float> label(27, 0.0f);
  // The label refers to a by an id kept as a real, which is exact for whole numbers up to 2^24.
  label[20] = static_cast<float>(a);
  const std::int32_t attached = create(34, {1}, label);
  const std::int32_t listing = create(16, {0, 0, 0, 0, 2, a, a}, {});
  // The label and the listing were created after a, so a is made the last entity again by hand.
  ENTHDR.adcom_last_entity = a;

  replace(a, {}, {0, 0, 0, 5, 5, 0, 6, 6});
  // Three entities were created in this view. The replace must neither add a fourth use nor lose
  // a's.
  EXPECT_EQ(view_use(view), 3.0f);
  EXPECT_EQ(ENTHDR.adcom_last_entity, a);
  EXPECT_EQ(reals_of(attached)[20], static_cast<float>(a));
  EXPECT_EQ(ints_of(listing), (std::vector<std::int32_t>{0, 0, 0, 0, 2, a, a}));
  eu02(a);
  EXPECT_EQ(ENTHDR.selected, 0);  // deselected
  EXPECT_EQ(ENTHDR.flag_20, 16);
  EXPECT_EQ(ENTHDR.adcom_selection_count, 0);

  // An entity that was not selected leaves the count alone.
  const std::int32_t other = create(1, {}, {1.0f});
  ENTHDR.adcom_selection_count = 4;
  replace(other, {}, {2.0f});
  EXPECT_EQ(ENTHDR.adcom_selection_count, 4);
}

TEST_F(EntityCreateTest, ReplacingAGroupKeepsItsMembersUnlessTheSizesChange) {
  const std::int32_t m1 = create(1, {}, {1.0f}), m2 = create(1, {}, {2.0f});
  for (std::int32_t m : {m1, m2}) {
    eu02(m);
    ENTHDR.field_w3_10 = 1;
    eu03(m);
  }
  const std::int32_t group = create(15, {2, m1, m2}, {});
  // Still three ints, only in another order, so the members keep their mark.
  replace(group, {2, m2, m1}, {});
  eu02(m1);
  EXPECT_EQ(ENTHDR.field_w3_10, 1);
  // Three ints become two, and both members lose the mark, even m1, which is still listed.
  replace(group, {1, m1}, {});
  eu02(m1);
  EXPECT_EQ(ENTHDR.field_w3_10, 0);
  eu02(m2);
  EXPECT_EQ(ENTHDR.field_w3_10, 0);
}

TEST_F(EntityCreateTest, TaggedEmptyAndMissingEntitiesAreNotReplaced) {
  const std::int32_t a = create(5, {1, 2}, {3.0f});
  eu02(a);
  // A nonzero sequence word makes the replace leave data and journal alone, yet the status still
  // reads DATA_STORED_WHOLE.
  set_sequence_word(ENTHDR.seq_no, 9);
  journal_requests.clear();
  EXPECT_EQ(replace(a, {7}, {}), DATA_STORED_WHOLE);
  EXPECT_EQ(ints_of(a), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(journal_requests.empty());

  const std::int32_t b = create(1, {}, {1.0f});
  eu15(b);
  // Taken after the delete: had a replace of b, 0 or -b filled a slot, this word would have
  // dropped.
  const std::int32_t free_count = directory_word(row_free_word(HEADER_KIND, 1));
  replace(b, {7}, {});
  replace(0, {7}, {});
  replace(-b, {7}, {});
  std::int32_t empty = 0;
  is_header_slot_empty(b, empty);
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(directory_word(row_free_word(HEADER_KIND, 1)), free_count);
}

TEST_F(EntityCreateTest, NewDataMayComeFromTheEntitysOwnPage) {
  const std::int32_t a = create(5, {1, 2, 3}, {});
  create(5, {4, 5}, {});
  // Makes a's int page resident and sets ENTHDR.int_offset, which counts from 1, hence the -1 in
  // the index below.
  eu04(a);
  // Words 1-3 of the resident page are a's own, about to be compacted away.
  eu11a(a, 3, reinterpret_cast<const std::int32_t*>(&adcom_pages.int_page[ENTHDR.int_offset - 1]), 0, nullptr, status_);
  // Had the source been read after the compaction, the other entity's 4 and 5 would have moved
  // down over the first two words.
  EXPECT_EQ(ints_of(a), (std::vector<std::int32_t>{1, 2, 3}));
}

}  // namespace
