// Entity reads: walks over pages, header unpacking and the pages made resident.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/exec/engine_main.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

// These values count from bit 16 of the header: 1 << 1 is bit 17 and 1 << 6 is bit 22. They can be
// joined with | into one flags argument for make_point or make_entity.
constexpr std::int32_t NOT_DRAWN = 1 << 1;  // header bit 17
constexpr std::int32_t BLANKED = 1 << 2;  // header bit 18
constexpr std::int32_t SUBORDINATE = 1 << 6;  // header bit 22
constexpr std::int32_t SELECTED = 1 << 0;  // header bit 16

using EntityReadTest = EntityStoreFixture;

TEST_F(EntityReadTest, AnEmptyStoreHasNoEntities) {
  std::int32_t id = 0;
  // Id 0 asks for a new walk, and -1 is the answer when the walk has nothing more to give, here at
  // its very first step.
  eu01(id);
  EXPECT_EQ(id, -1);
  id = 0;
  eu01a(id);
  EXPECT_EQ(id, -1);
  id = -7;  // negative ids come back unchanged
  eu01(id);
  EXPECT_EQ(id, -7);
}

TEST_F(EntityReadTest, WalksRunForwardsAndBackwardsOverPages) {
  std::vector<std::int32_t> ids;
  // A header page holds 145 entries, so 150 points put five on page 2 and both walks have to cross
  // a page boundary.
  for (int i = 0; i < 150; ++i) ids.push_back(make_point());
  ASSERT_EQ(page_count(HEADER_KIND), 2);
  EXPECT_EQ(walk(eu01a), ids);
  std::vector<std::int32_t> backwards(ids.rbegin(), ids.rend());
  EXPECT_EQ(walk(eu01), backwards);
}

TEST_F(EntityReadTest, WalksPassOverHiddenAndEmptiedEntities) {
  const std::int32_t shown = make_point();
  const std::int32_t not_drawn = make_point(NOT_DRAWN);
  const std::int32_t blanked = make_point(BLANKED);
  const std::int32_t subordinate = make_point(SUBORDINATE);
  const std::int32_t selected = make_point(SELECTED);
  const std::int32_t deleted = make_point();
  // A zero first header word marks the slot as empty. Unlike the flagged entities, such a slot
  // stays out of the walk even when walk_all is set.
  header_words(deleted)[0] = 0;
  EXPECT_EQ(walk(eu01a), (std::vector<std::int32_t>{shown, selected}));
  EXPECT_EQ(walk(eu01), (std::vector<std::int32_t>{selected, shown}));
  // With walk_all set, the three flags that hide an entity no longer count. SELECTED never hid
  // one, so that point is in both lists.
  DSPSTA.walk_all = 1;
  const std::vector<std::int32_t> all{shown, not_drawn, blanked, subordinate, selected};
  EXPECT_EQ(walk(eu01a), all);
  EXPECT_EQ(walk(eu01), std::vector<std::int32_t>(all.rbegin(), all.rend()));
}

// When every entry is passed over, the walk must run to its end and give -1 instead of returning a
// hidden id. Setting walk_all to 2 lifts the hiding just as 1 does.
TEST_F(EntityReadTest, OnlyBlankedEntitiesWalkToTheEnd) {
  make_point(BLANKED);
  make_point(BLANKED);
  EXPECT_TRUE(walk(eu01).empty());
  EXPECT_TRUE(walk(eu01a).empty());
  DSPSTA.walk_all = 2;
  EXPECT_EQ(walk(eu01).size(), 2u);
}

TEST_F(EntityReadTest, AWalkGoesOnFromItsStateNotFromTheId) {
  const std::int32_t a = make_point(), b = make_point(), c = make_point();
  std::int32_t id = 0;
  eu01(id);
  EXPECT_EQ(id, c);
  // No entity has this id. Any positive value only means "go on", and the place comes from the
  // stored walk state, so b still follows c.
  id = 5000;
  eu01(id);
  EXPECT_EQ(id, b);
  id = 1;
  eu01(id);
  EXPECT_EQ(id, a);
  // A walk in the other direction ends this one.
  id = 0;
  eu01a(id);
  EXPECT_EQ(id, a);
  eu01a(id);
  EXPECT_EQ(id, b);
}

TEST_F(EntityReadTest, ADamagedHeaderPageIsRepairedAndSkipped) {
  std::vector<std::int32_t> ids;
  // The 146th point is the only one on page 2, so it is all that remains to be returned once page
  // 1 is skipped.
  for (int i = 0; i < 146; ++i) ids.push_back(make_point());
  load_entity_page(HEADER_KIND, make_id(1, 0));
  set_page_int(HEADER_KIND, 3, 8);  // entry size not 7
  EXPECT_EQ(walk(eu01a), std::vector<std::int32_t>{ids.back()});
  // The forward walk ended with page 2 resident, so this load brings page 1 in again and shows
  // what was stored, not a leftover copy.
  load_entity_page(HEADER_KIND, make_id(1, 0));
  // Word 1 is the next free offset. The repair puts it back to 5, where the first entry goes, so
  // the page now counts as empty.
  EXPECT_EQ(page_int(HEADER_KIND, 1), 5);
  EXPECT_EQ(page_int(HEADER_KIND, 3), 7);  // the repair was written back
}

TEST_F(EntityReadTest, AWalkStaysInsideAPageWhoseWordsAreWrong) {
  make_point();
  make_point();
  set_page_int(HEADER_KIND, 1, 50000);  // next free offset far past the page
  std::vector<std::int32_t> ids = walk(eu01);
  EXPECT_EQ(ids.size(), 2u);
  // An entry takes seven words, so its last word is at offset + 6. Offsets count from 1, which
  // makes 1024 the last one allowed.
  for (std::int32_t id : ids) EXPECT_LE(id_offset(id) + 6, 1024);
}

// The walk words (directory words 26-28): page counter, page id, offset.
std::vector<std::int32_t> walk_words() {
  return {directory_word(DIR_WALK_COUNTER), directory_word(DIR_WALK_PAGE_ID), directory_word(DIR_WALK_OFFSET)};
}

// The ids the page-at-a-time walk gives, each checked to come with its own
// header words in the resident header page; stops after `stop_after` ids.
std::vector<std::int32_t> walk_in_place(std::int32_t direction, std::size_t stop_after = 1u << 30) {
  std::vector<std::int32_t> ids;
  walk_entities_in_place(direction, [&](std::int32_t id, std::uint32_t* w) {
    EXPECT_EQ(resident_page(HEADER_KIND), id_page(id));
    EXPECT_EQ(w, &page_word(HEADER_KIND, id_offset(id)));
    ids.push_back(id);
    // Returning false stops the walk. The id is recorded first, so a limit of 4 yields four ids
    // and leaves the walk standing on the fourth.
    return ids.size() < stop_after;
  });
  return ids;
}

TEST_F(EntityReadTest, TheWalkByPagesReturnsWhatTheEntityWalksReturn) {
  // 150 points fill header page 1 (145 slots from offset 5) and begin page 2.
  std::vector<std::int32_t> ids;
  // Every tenth point is blanked, ids[149] among them, which is why the last entity returned
  // depends on walk_all.
  for (int i = 0; i < 150; ++i) ids.push_back(make_point(i % 10 == 9 ? BLANKED : 0));
  for (const std::size_t emptied : {7u, 146u}) {  // on page 1 and on page 2
    header_words(ids[emptied])[0] = 0;
    // The word was changed directly in the resident page. The mark makes sure the change is stored
    // before another header page takes its place.
    mark_page_changed(HEADER_KIND);
  }
  ASSERT_EQ(page_count(HEADER_KIND), 2);
  for (std::int32_t walk_all : {0, 1}) {
    SCOPED_TRACE(walk_all);
    DSPSTA.walk_all = walk_all;
    std::vector<std::int32_t> shown;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (i != 7 && i != 146 && (walk_all == 1 || i % 10 != 9)) shown.push_back(ids[i]);
    EXPECT_EQ(walk_in_place(1), shown);
    // Ended on page 2 at the last entity returned: ids[149] (offset 33) or,
    // blanked ones passed over, ids[148] (offset 26).
    EXPECT_EQ(walk_words(), (std::vector<std::int32_t>{0, 2048, walk_all == 1 ? 33 : 26}));
    // The backward walk starts from the end although the forward one left its words on page 2: a
    // counter of 0 means that no walk is under way.
    EXPECT_EQ(walk_in_place(-1), std::vector<std::int32_t>(shown.rbegin(), shown.rend()));
    // Ended on page 1, at the first entity (offset 5).
    EXPECT_EQ(walk_words(), (std::vector<std::int32_t>{0, 1024, 5}));
  }
}

// Both kinds of walk share the same three directory words, so one can be stopped part way and the
// other can carry on from there, provided the direction is the same.
TEST_F(EntityReadTest, AWalkByPagesStoppedGoesOnWithTheEntityWalk) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 150; ++i) ids.push_back(make_point());
  // Stopped at the fourth entity from the end: ids[146] on page 2, offset 5 + 7.
  EXPECT_EQ(walk_in_place(-1, 4), std::vector<std::int32_t>(ids.rbegin(), ids.rbegin() + 4));
  // The counter is not 0, so the walk is still open. Page id 2048 is page 2 times 1024, and offset
  // 12 is its second slot.
  EXPECT_EQ(walk_words(), (std::vector<std::int32_t>{2, 2048, 12}));
  std::int32_t id = ids[146];
  eu01(id);
  // One slot back from offset 12 is offset 5, the first entry of page 2; the step after that has
  // to move to page 1.
  EXPECT_EQ(id, ids[145]);
  eu01(id);
  EXPECT_EQ(id, ids[144]);  // the last slot of page 1
  // The last of the 145 slots begins at 5 + 144 * 7 = 1013.
  EXPECT_EQ(walk_words(), (std::vector<std::int32_t>{1, 1024, 1013}));
  // Stopped at the last entity of all: the next step ends the walk.
  EXPECT_EQ(walk_in_place(1, 150), ids);
  // The callback stopped the walk on its last id, so the end has not been noticed yet. This step
  // finds nothing further, gives -1 and sets the counter to 0.
  eu01a(id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(walk_words()[0], 0);
}

TEST_F(EntityReadTest, AWalkByPagesRepairsAndSkipsADamagedHeaderPage) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 146; ++i) ids.push_back(make_point());
  load_entity_page(HEADER_KIND, make_id(1, 0));
  set_page_int(HEADER_KIND, 3, 8);  // entry size not 7
  // The repair empties page 1 just as in the entity walk, so only the single point on page 2 is
  // returned.
  EXPECT_EQ(walk_in_place(1), std::vector<std::int32_t>{ids.back()});
  load_entity_page(HEADER_KIND, make_id(1, 0));
  EXPECT_EQ(page_int(HEADER_KIND, 1), 5);
  EXPECT_EQ(page_int(HEADER_KIND, 3), 7);
}

// The ids the scan in page order gives (each with header words of a
// point); `read` is what the scan returned.
std::vector<std::int32_t> scan_in_page_order(bool& read) {
  std::vector<std::int32_t> ids;
  read = scan_live_headers([&](std::int32_t id, const std::uint32_t* w) {
    EXPECT_EQ(header_entity_type(w), 1);
    ids.push_back(id);
  });
  return ids;
}

// The scan must leave no trace: neither the resident header page nor the words of a walk under way
// may change. It also takes no notice of the hiding flags, so blanked points are given while
// walk_all is not set.
TEST_F(EntityReadTest, TheScanInPageOrderReadsEveryHeaderPageWithoutMakingItResident) {
  // 300 points: header pages 1 and 2 full (145 each), page 3 begun.
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 300; ++i) ids.push_back(make_point(i % 2 == 1 ? BLANKED : 0));
  ASSERT_EQ(page_count(HEADER_KIND), 3);
  header_words(ids[7])[0] = 0;  // emptied; page 1 resident and changed
  ids.erase(ids.begin() + 7);
  const std::vector<std::int32_t> words_before = walk_words();
  load_entity_page(HEADER_KIND, make_id(1, 0));
  bool read = false;
  EXPECT_EQ(scan_in_page_order(read), ids);  // blanked ones too, the emptied slot not
  EXPECT_TRUE(read);
  EXPECT_EQ(resident_page(HEADER_KIND), 1);
  EXPECT_EQ(walk_words(), words_before);
}

TEST_F(EntityReadTest, TheScanInPageOrderStopsAtADamagedHeaderPage) {
  for (int i = 0; i < 150; ++i) make_point();
  load_entity_page(HEADER_KIND, make_id(2, 0));
  set_page_int(HEADER_KIND, 2, 3);  // first entry offset below 5
  // Page 1 is about to replace page 2 as the resident page, so the bad word has to be stored first
  // for the scan to meet it.
  write_back_entity_page(HEADER_KIND);
  load_entity_page(HEADER_KIND, make_id(1, 0));
  bool read = true;
  // The ids of page 1 were already handed out when the damage was found. A caller must therefore
  // check the returned flag before treating what it collected as complete.
  EXPECT_EQ(scan_in_page_order(read).size(), 145u);  // page 1 only
  EXPECT_FALSE(read);
  load_entity_page(HEADER_KIND, make_id(2, 0));
  // Unlike the walks, the scan only reports the damage and repairs nothing.
  EXPECT_EQ(page_int(HEADER_KIND, 2), 3);  // left as it was
}

TEST_F(EntityReadTest, ResidentHeaderReadsMatchTheReadsById) {
  const std::int32_t a = make_entity({2, {4, 5}, {1.0f, 2.0f, 3.0f, 4.0f}, SELECTED, 9});
  make_point();
  std::uint32_t* w = header_words(a);
  unpack_resident_header(w);
  EXPECT_EQ(ENTHDR.entity_type, 2);
  EXPECT_EQ(ENTHDR.int_count, 2);
  EXPECT_EQ(ENTHDR.real_count, 4);
  EXPECT_EQ(ENTHDR.selected, 1);
  EXPECT_EQ(ENTHDR.level, 9);
  // Unpacking the header does not locate the data. The offset stays 0 until
  // load_resident_entity_data has run, so page_int must not be used with it before then.
  EXPECT_EQ(ENTHDR.int_offset, 0);
  load_resident_entity_data(w);
  EXPECT_EQ(page_int(INT_KIND, ENTHDR.int_offset + 1), 5);
  EXPECT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 3), 4.0f);
  ENTHDR.level = 12;
  // Cleared so that the check after packing can only see a mark set by the packing itself.
  ADCOM.page_dirty[HEADER_KIND - 1] = 0;
  pack_resident_header(w);
  EXPECT_EQ(ADCOM.page_dirty[HEADER_KIND - 1], 1);
  eu02(a);
  EXPECT_EQ(ENTHDR.level, 12);
}

TEST_F(EntityReadTest, PackingOnlyWhatChangedLeavesTheWordsThePlainPackingLeaves) {
  const std::int32_t a = make_entity({2, {4, 5}, {1.0f, 2.0f, 3.0f, 4.0f}, SELECTED, 9});
  make_point();
  std::uint32_t* w = header_words(a);
  std::uint32_t original[HEADER_ENTRY_WORDS];
  std::copy_n(w, HEADER_ENTRY_WORDS, original);
  struct Case {
    const char* name;
    // The changes work on the global ENTHDR, so they need no captures and can be held as plain
    // function pointers.
    void (*change)();
    bool changes;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"a field set to the value it has", [] { ENTHDR.level = 9; }, false},
      {"the level", [] { ENTHDR.level = 12; }, true},
      {"the colour", [] { ENTHDR.colour = 3; }, true},
      {"the selected flag", [] { ENTHDR.selected = 0; }, true},
      {"the sequence number", [] { ENTHDR.seq_no += 5; }, true},
      {"the type, marked damaged",
       [] {
         ENTHDR.entity_type = 51;
         ENTHDR.flag_22 = 1;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plain road: unpack, change, pack.
    std::copy_n(original, HEADER_ENTRY_WORDS, w);
    unpack_resident_header(w);
    c.change();
    pack_resident_header(w);
    std::uint32_t plain[HEADER_ENTRY_WORDS];
    std::copy_n(w, HEADER_ENTRY_WORDS, plain);
    // Checks the table itself: the plain packing must alter the words in exactly the cases that
    // claim a change.
    EXPECT_EQ(!std::equal(plain, plain + HEADER_ENTRY_WORDS, original), c.changes);

    // Both roads must start from the same seven words, or the comparison at the end would prove
    // nothing.
    std::copy_n(original, HEADER_ENTRY_WORDS, w);
    unpack_resident_header(w);
    c.change();
    ADCOM.page_dirty[HEADER_KIND - 1] = 0;
    EXPECT_EQ(pack_resident_header_if_changed(w), c.changes);
    // An unchanged header must not mark the page, while a changed one must, or the new words could
    // be lost when the page is replaced.
    EXPECT_EQ(ADCOM.page_dirty[HEADER_KIND - 1], c.changes ? 1 : 0);
    EXPECT_TRUE(std::equal(plain, plain + HEADER_ENTRY_WORDS, w));
  }
}

TEST_F(EntityReadTest, ReadsLocateIntegerAndRealDataInTheResidentPages) {
  // The big runs fill second integer and real pages.
  const std::int32_t a = make_entity({5, {1, 2, 3}, {1.5f, 2.5f}});
  const std::int32_t big = make_entity({6, std::vector<std::int32_t>(510, 9), std::vector<float>(1022, 0.5f)});
  // The data of b goes back to the first pages, right after that of a: integers at 2 + 3 = 5 and
  // reals at 2 + 2 = 4. Reading a, big, b and a in turn thus makes the resident data pages change
  // and change back.
  const std::int32_t b = make_entity({7, {40, 41}, {-4.0f, 8.25f, 16.0f}});
  const struct {
    std::int32_t id, type;
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
    std::int32_t int_offset, real_offset;
  } expected[] = {
      {a, 5, {1, 2, 3}, {1.5f, 2.5f}, 2, 2},
      {big, 6, std::vector<std::int32_t>(510, 9), std::vector<float>(1022, 0.5f), 2, 2},
      {b, 7, {40, 41}, {-4.0f, 8.25f, 16.0f}, 5, 4},
      {a, 5, {1, 2, 3}, {1.5f, 2.5f}, 2, 2},
  };
  for (const auto& e : expected) {
    eu04(e.id);
    EXPECT_EQ(ENTHDR.entity_type, e.type);
    // These two stop the test on a mismatch, since the counts bound the loops that index the
    // expected vectors.
    ASSERT_EQ(ENTHDR.int_count, static_cast<std::int32_t>(e.ints.size()));
    ASSERT_EQ(ENTHDR.real_count, static_cast<std::int32_t>(e.reals.size()));
    EXPECT_EQ(ENTHDR.int_offset, e.int_offset);
    EXPECT_EQ(ENTHDR.real_offset, e.real_offset);
    for (std::int32_t k = 0; k < ENTHDR.int_count; ++k)
      EXPECT_EQ(page_int(INT_KIND, ENTHDR.int_offset + k), e.ints[static_cast<std::size_t>(k)]);
    for (std::int32_t k = 0; k < ENTHDR.real_count; ++k)
      EXPECT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + k), e.reals[static_cast<std::size_t>(k)]);
  }
  eu02(a);
  // eu02 unpacks the header alone and sets both offsets to 0, even though eu04 had located the
  // data just before.
  EXPECT_EQ(ENTHDR.int_offset, 0);
  EXPECT_EQ(ENTHDR.real_offset, 0);
}

TEST_F(EntityReadTest, DataCountsNeverReachPastTheirPages) {
  const std::int32_t id = make_entity({5, {1, 2, 3}, {1.0f}});
  // Damage: the integer run claims 400 words from offset 500 of a 512-word page.
  std::uint32_t* w = header_words(id);
  // The low half of word 1 holds the integer data id and the high half the real data id. The low
  // half of word 3 is the integer count.
  w[1] = (w[1] & 0xFFFF0000u) | static_cast<std::uint32_t>(make_id(1, 500));
  w[3] = (w[3] & 0xFFFF0000u) | 400u;
  eu04(id);
  EXPECT_EQ(ENTHDR.int_offset, 500);
  // Offsets 500 to 512 are 512 - 500 + 1 = 13 words, so the claimed 400 are cut to 13.
  EXPECT_EQ(ENTHDR.int_count, 13);
  // A run with no data id has no words.
  w = header_words(id);
  // Clears the real data id only. The count stored in the header is then ignored and comes back as
  // 0.
  w[1] &= 0x0000FFFFu;
  eu04(id);
  EXPECT_EQ(ENTHDR.real_offset, 0);
  EXPECT_EQ(ENTHDR.real_count, 0);
}

TEST_F(EntityReadTest, AnEmptyHeaderWordFiveIsRepairedBeforeTheDataIds) {
  const std::int32_t id = make_entity({5, {}, {1.0f}});
  // Either of the two empty marks is replaced by 0, and the page is marked as changed so that the
  // repair gets stored.
  for (std::int32_t empty : {EMPTY_HEADER_WORD, EMPTY_MARK}) {
    header_words(id)[5] = static_cast<std::uint32_t>(empty);
    ADCOM.page_dirty[HEADER_KIND - 1] = 0;
    eu05(6, id);
    EXPECT_EQ(header_words(id)[5], 0u);
    EXPECT_EQ(ADCOM.page_dirty[HEADER_KIND - 1], 1);
  }
}

TEST_F(EntityReadTest, PartialUnpackersSetOnlyTheirFields) {
  const std::int32_t id = make_point(SELECTED | NOT_DRAWN | BLANKED | SUBORDINATE);
  eu02(id);
  // The packed field keeps only the low five bits, so -1 is read back as 31.
  ENTHDR.subtype = -1;
  eu03(id);  // subtype 31 packed
  struct Case {
    void (*unpacker)(std::int32_t);
    std::int32_t type, subtype, selected, flag_17, flag_18, flag_22;
  };
  // A -5 stands for a field the unpacker must leave alone; no packed value here reads as -5. Note
  // that unpack_header_except_type leaves flags 17, 18 and 22 alone as well as the type.
  const Case cases[] = {
      {unpack_header_display_flags, 1, -5, -5, 1, 1, 1},   {unpack_header_pick_fields, 1, -5, 1, 1, -5, -5},
      {get_entity_selected_flag, -5, -5, 1, -5, -5, -5},   {unpack_header_type_and_word4, 1, -5, -5, -5, -5, -5},
      {unpack_header_type_subtype, 1, 31, -5, -5, -5, -5}, {unpack_header_except_type, -5, 31, 1, -5, -5, -5},
  };
  for (const Case& c : cases) {
    ENTHDR.entity_type = ENTHDR.subtype = ENTHDR.selected = -5;
    ENTHDR.flag_17 = ENTHDR.flag_18 = ENTHDR.flag_22 = -5;
    ENTHDR.int_offset = -5;
    c.unpacker(id);
    EXPECT_EQ(ENTHDR.entity_type, c.type);
    EXPECT_EQ(ENTHDR.subtype, c.subtype);
    EXPECT_EQ(ENTHDR.selected, c.selected);
    EXPECT_EQ(ENTHDR.flag_17, c.flag_17);
    EXPECT_EQ(ENTHDR.flag_18, c.flag_18);
    EXPECT_EQ(ENTHDR.flag_22, c.flag_22);
    EXPECT_EQ(ENTHDR.int_offset, -5);
  }
}

TEST_F(EntityReadTest, SingleFieldSettersChangeOneFieldEach) {
  const std::int32_t id = make_entity({3, {}, {1.0f}, SELECTED, 700});
  // 0x8123 & 0x7FF is 0x123: the top bit is dropped and does not spill into the neighbouring
  // field.
  ENTHDR.field_w4_a = 0x8123;  // cut to 11 bits
  ENTHDR.field_w4_b = 456;
  store_header_word4_fields(id);
  unpack_header_type_and_word4(id);
  EXPECT_EQ(ENTHDR.field_w4_a, 0x123);
  EXPECT_EQ(ENTHDR.field_w4_b, 456);

  set_entity_pass_flag(id);
  eu02(id);
  EXPECT_EQ(ENTHDR.flag_17, 1);
  // Setting the pass flag also zeroes both fields of word 4, so a caller that still needs them
  // must read them first. The level is untouched.
  EXPECT_EQ(ENTHDR.field_w4_a, 0);
  EXPECT_EQ(ENTHDR.field_w4_b, 0);
  EXPECT_EQ(ENTHDR.level, 700);

  clear_entity_pass_flag(id);
  ENTHDR.selected = 0;
  // The new value is taken from ENTHDR.selected, so that field has to be set before the call.
  store_entity_selected_flag(id);
  eu02(id);
  EXPECT_EQ(ENTHDR.flag_17, 0);
  EXPECT_EQ(ENTHDR.selected, 0);
  EXPECT_EQ(ENTHDR.level, 700);
  EXPECT_EQ(ENTHDR.entity_type, 3);
}

TEST_F(EntityReadTest, SettersFindTheirEntityWhicheverHeaderPageIsResident) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 146; ++i) ids.push_back(make_point());
  // The first and the last point both sit at offset 5, on pages 1 and 2. A setter that used the
  // offset without loading the right page would flag the last point instead.
  load_entity_page(HEADER_KIND, ids.back());
  set_entity_pass_flag(ids.front());
  eu02(ids.front());
  EXPECT_EQ(ENTHDR.flag_17, 1);
  eu02(ids.back());
  EXPECT_EQ(ENTHDR.flag_17, 0);
}

TEST_F(EntityReadTest, AnUnpackedSequenceBeyondTheTableKeepsTheSequenceWord) {
  const std::int32_t id = make_point();
  eu02(id);
  ENTHDR.seq_no = 1000000;
  eu03(id);
  // With a sequence number past the table there is nothing to look up, so eu02 leaves this value
  // standing. A caller may then see the word of an entity read earlier.
  ENTHDR.seq_word = 17;
  eu02(id);
  EXPECT_EQ(ENTHDR.seq_no, 1000000);
  EXPECT_EQ(ENTHDR.seq_word, 17);
  set_sequence_word(1, 4);
  const std::int32_t tabled = make_point();
  // Set after the point was made and still found: the table is looked up at each read, by the
  // entity's sequence number, here 2.
  set_sequence_word(2, 6);
  eu02(tabled);
  EXPECT_EQ(ENTHDR.seq_word, 6);
  set_sequence_word(1, 0);
  set_sequence_word(2, 0);
}

TEST_F(EntityReadTest, IdProbes) {
  const std::int32_t id = make_entity({5, {1}, {1.0f}});
  const std::int32_t deleted = make_point();
  header_words(deleted)[0] = 0;
  std::int32_t result = -1;
  is_header_slot_empty(id, result);
  EXPECT_EQ(result, 0);
  is_header_slot_empty(deleted, result);
  EXPECT_EQ(result, 1);

  // Id 0 passes, as does the id of a real entity. The rest fail: page 2 does not exist yet, 500
  // lies on page 0, and -1029 is the first slot's id (1024 + 5) negated.
  const struct { std::int32_t id, status; } pages[] = {{0, 0}, {id, 0}, {make_id(2, 5), 1}, {500, 1}, {-1029, 1}};
  for (const auto& p : pages) {
    std::int32_t status = -1;
    eu30(p.id, status);
    EXPECT_EQ(status, p.status) << p.id;
  }
}

TEST_F(EntityReadTest, TheValidityProbeReportsInsteadOfRaising) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 146; ++i) ids.push_back(make_entity({5, {i}, {1.0f}}));
  const std::int32_t first = ids.front(), last = ids.back();
  std::int32_t status = -1;
  check_entity_id_valid(first, status);
  EXPECT_EQ(status, 0);

  // Read from a private copy: the resident header page stays page 2.
  load_entity_page(HEADER_KIND, last);
  load_entity_page(INT_KIND, 0);
  check_entity_id_valid(first, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(resident_page(HEADER_KIND), 2);

  // In turn: zero, a negative id, a page past the two that exist, an entry that would end at 1020
  // + 6 = 1026, beyond the page, and an offset below the first entry at 5.
  const std::int32_t bad[] = {0, -3, make_id(3, 5), make_id(1, 1020), make_id(1, 2)};
  for (std::int32_t id : bad) {
    check_entity_id_valid(id, status);
    EXPECT_EQ(status, 1) << id;
  }
  // A data id beyond the pages of its kind, and an empty word 5.
  std::uint32_t* w = header_words(last);
  // Page 9 does not exist for integer data, as 146 single integers fit on one page. The header
  // itself is in order, so the probe has to follow the data ids too.
  w[1] = (w[1] & 0xFFFF0000u) | static_cast<std::uint32_t>(make_id(9, 2));
  check_entity_id_valid(last, status);
  EXPECT_EQ(status, 1);
  header_words(last)[5] = EMPTY_MARK_BITS;
  check_entity_id_valid(last, status);
  EXPECT_EQ(status, 1);
}

}  // namespace
