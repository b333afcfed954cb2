// The pack and reload of the open drawing: saved first, damaged entities and
// owners dropped, the rest loaded back into pages without gaps, the views
// rebuilt from the eight standard ones and the ids inside entity data
// rewritten.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/store/block_cache.h"
#include "engine/store/drawing_pack.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/view_records.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/engine/views/standard_view_rotations.h"

namespace fs = std::filesystem;

namespace {

// Runs the pack on small drawings built entity by entity, then reads the result back through the
// entity walk, the page words and the directory. The two probe functions stand for a disk with and
// without room, and the fixture installs the roomy one before each test. Each test builds its
// entities, calls pack() and compares ids, types and data with what they were. Ids may change in a
// pack, so the survivors are found again with ids() and not through the ids that creation
// returned. Reading a header fills the shared ENTHDR, so a value needed later is copied out before
// the next read.
double plenty_of_room(std::string_view) { return 1.0e12; }
double no_room(std::string_view) { return 10.0; }

class PackTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    set_free_blocks_probe(plenty_of_room);
    start_plain_drawing();
    // A non-zero word here would make the pack return PACK_NOT_DONE before it saves anything.
    CMDSTA.drawing_released = 0;
    CMDSTA.redraw_request = -3;  // the closing repnt comes back
  }
  void TearDown() override {
    set_free_blocks_probe(nullptr);
    DrawingFileFixture::TearDown();
  }

  // Runs the reload inside run_command, so that a database error ends up in the returned
  // CommandEnd and fails the test with its code. The status starts at 99, which stays if the
  // reload is left before it sets a result.
  std::int32_t pack() {
    std::int32_t status = 99;
    const CommandEnd end = run_command([&] { reload_drawing(status); });
    EXPECT_FALSE(end.db_error) << "database error " << end.code;
    return status;
  }
  std::int32_t count_of(std::int32_t type) {
    const std::vector<std::int32_t> t = types();
    return static_cast<std::int32_t>(std::count(t.begin(), t.end(), type));
  }
  // A type 14 entity whose three reals all equal x, so a test can tell the traces apart after
  // their ids have changed. It survives a pack only when a surviving type 10 owner lists it.
  std::int32_t trace(float x) { return make_entity({14, {0, 1}, {x, x, x}}); }
};

TEST_F(PackTest, AnEmptyDatabaseEndsWithTheEightStandardViews) {
  EXPECT_EQ(pack(), PACK_DONE);
  EXPECT_TRUE(types().empty());
  EXPECT_EQ(VIEWST.defined_views, 8);
  EXPECT_TRUE(fs::exists(path_of("PLAN")));  // saved first
  for (std::int32_t v = 1; v <= 8; ++v) {
    std::int32_t id = 0;
    view_number_to_id(v, id);
    // An id is the page number times 1024 plus the word offset in the page. View 1 is at page 1,
    // word 2, which gives 1026; with records of 20 words, view 8 is at 1166.
    EXPECT_EQ(id, 1026 + 20 * (v - 1));
    ASSERT_TRUE(view_record_exists(id)) << v;
    const std::int32_t at = id_offset(id);
    standard_views::expect_rotation(v, [at](std::int32_t k) { return page_real(VIEW_KIND, at + k); });
    for (std::int32_t k = 9; k < 12; ++k) EXPECT_EQ(page_real(VIEW_KIND, at + k), 0.0f);
    EXPECT_EQ(page_real(VIEW_KIND, at + 16), 0.0f);
    EXPECT_EQ(page_real(VIEW_KIND, at + 17), 0.0f);
    EXPECT_EQ(page_real(VIEW_KIND, at + 18), -10000.0f);
    EXPECT_EQ(page_real(VIEW_KIND, at + 19), 10000.0f);
    if (v >= 2) {
      const float window[4] = {0.0f, 0.0f, 15.0f, 15.0f};
      for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(page_real(VIEW_KIND, at + 12 + k), window[k]);
    }
  }
}

TEST_F(PackTest, SurvivorsReadBackTheSameAndReferencesFollowTheirTargets) {
  const std::int32_t line = make_line(1.0f, 2.0f);
  const std::int32_t deleted = make_point();
  // The first integer is the id of the line and must be rewritten if the line moves; 123 is plain
  // data and must come through unchanged.
  const std::int32_t ref = make_entity({12, {line, 123}, {0.25f}});
  const std::int32_t t1 = trace(1.0f);
  const std::int32_t t2 = trace(2.0f);
  trace(3.0f);  // listed by no owner
  // An owner's integers are a count followed by the ids of its members. The third trace is left
  // out, so it goes, but the pack still reports PACK_DONE: an unlisted trace is not counted as
  // damage.
  make_entity({10, {2, t1, t2}, {}});
  eu15(deleted);
  (void)ref;
  EXPECT_EQ(pack(), PACK_DONE);
  const std::vector<std::int32_t> after = ids();
  ASSERT_EQ(types(), (std::vector<std::int32_t>{2, 12, 14, 14, 10}));
  EXPECT_EQ(reals_of(after[0]), (std::vector<float>{0.0f, 1.0f, 1.0f, 2.0f, 1.0f, 4.0f, 5.0f, 2.0f}));
  EXPECT_EQ(ints_of(after[1]), (std::vector<std::int32_t>{after[0], 123}));
  EXPECT_EQ(reals_of(after[1]), (std::vector<float>{0.25f}));
  EXPECT_EQ(reals_of(after[2]), (std::vector<float>{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(reals_of(after[3]), (std::vector<float>{2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(ints_of(after[4]), (std::vector<std::int32_t>{2, after[2], after[3]}));
  // Header pages fill from the start, without the deleted entity's hole.
  for (std::size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k], (1 << 10) + 5 + 7 * static_cast<std::int32_t>(k));
  // A new entity takes a sequence number after every reloaded one.
  eu02(after.back());
  // Copied now, because reading the new entity's header below overwrites ENTHDR.
  const std::int32_t last_seq = ENTHDR.seq_no;
  const std::int32_t fresh = make_point();
  eu02(fresh);
  EXPECT_GT(ENTHDR.seq_no, last_seq);
}

TEST_F(PackTest, EachSurvivorTakesItsSequenceTableWordToItsNewNumber) {
  const std::int32_t deleted = make_point();
  const std::int32_t low = make_point();
  make_point();  // no table word
  const std::int32_t high = make_point();
  eu15(deleted);
  eu02(low);
  const std::int32_t low_seq = ENTHDR.seq_no;
  eu02(high);
  const std::int32_t high_seq = ENTHDR.seq_no;
  ASSERT_LT(low_seq, high_seq);
  // The highest number written is the last entity's: its word must come too.
  clear_sequence_table();
  // Two different non-zero words, with the point between them left at 0, show a word that is lost
  // or lands on a neighbour. With old numbers 1 and 3, the words must move to 0 and 2.
  set_sequence_word(low_seq, 0x1234);
  set_sequence_word(high_seq, 0x5678);
  EXPECT_EQ(pack(), PACK_DONE);
  const std::vector<std::int32_t> after = ids();
  ASSERT_EQ(after.size(), 3u);
  // Renumbered from 0 in walk order: the survivors are 0, 1 and 2.
  const std::int32_t words[3] = {0x1234, 0, 0x5678};
  for (std::size_t k = 0; k < after.size(); ++k) {
    eu02(after[k]);
    EXPECT_EQ(ENTHDR.seq_no, static_cast<std::int32_t>(k));
    EXPECT_EQ(sequence_table[k], words[k]) << k;
  }
  // The last one's old number lies past the new ones and is cleared.
  ASSERT_GE(high_seq, 3);
  // An old number below 3 would be one of the new numbers, whose word may rightly be non-zero;
  // hence the check on high_seq first.
  EXPECT_EQ(sequence_table[high_seq], 0);
}

struct OwnerCase {
  const char* name;
  std::int32_t count;  // the list's count word
  std::int32_t members;  // traces listed after it
  bool survives;
};

// GoogleTest prints the parameter through this function, so a failure shows the case's name and
// not the bytes of the struct.
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class PackOwnerTest : public PackTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(PackOwnerTest, AnOwnerSurvivesOnlyWithACountOfOneTo510ValidMembers) {
  const OwnerCase& c = GetParam();
  std::vector<std::int32_t> list{c.count};
  for (std::int32_t k = 0; k < c.members; ++k) list.push_back(trace(static_cast<float>(k)));
  make_entity({10, list, {}});
  EXPECT_EQ(pack(), c.survives ? PACK_DONE : PACK_DROPPED_DAMAGED);
  EXPECT_EQ(count_of(10), c.survives ? 1 : 0);
  // The traces share their owner's fate: when the owner is dropped nothing lists them any more, so
  // none is left, and when it survives all of them do.
  EXPECT_EQ(count_of(14), c.survives ? c.members : 0);
}

// The cases sit on both sides of the limits 1 and 510. CountPastItsData claims 5 members but has
// only three integer words, the count and two ids, where six would be needed.
INSTANTIATE_TEST_SUITE_P(Counts, PackOwnerTest,
                         ::testing::Values(OwnerCase{"CountZero", 0, 1, false}, OwnerCase{"Count511", 511, 510, false},
                                           OwnerCase{"Count510", 510, 510, true}, OwnerCase{"CountOne", 1, 1, true},
                                           OwnerCase{"CountPastItsData", 5, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackTest, AnOwnerListingAnEntityThatIsNotThereIsDropped) {
  const std::int32_t t1 = trace(1.0f);
  // The second id has the form of a header id, 40 headers of 7 words after the first, but no
  // entity was made there. One such member is enough to drop the owner, though the other is valid.
  make_entity({10, {2, t1, t1 + 7 * 40}, {}});
  EXPECT_EQ(pack(), PACK_DROPPED_DAMAGED);
  EXPECT_EQ(count_of(10), 0);
}

struct DamageCase {
  const char* name;
  std::int32_t type;
  std::int32_t status;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class PackDamageTest : public PackTest, public ::testing::WithParamInterface<DamageCase> {};

// The damaged entity lies between two good ones, so the test also shows that the walk goes on past
// it and keeps both neighbours.
TEST_P(PackDamageTest, DamagedEntitiesAreDropped) {
  make_point();
  make_entity({GetParam().type, {}, {1.0f}});
  make_line(1.0f, 1.0f);
  EXPECT_EQ(pack(), GetParam().status);
  EXPECT_EQ(types(), (std::vector<std::int32_t>{1, 2}));
}

// Type 51 is the mark an earlier reading gives a damaged entity. It is dropped as well, but the
// status stays PACK_DONE because the pack found no new damage.
INSTANTIATE_TEST_SUITE_P(Types, PackDamageTest,
                         ::testing::Values(DamageCase{"TypeZero", 0, PACK_DROPPED_DAMAGED},
                                           DamageCase{"Type50", 50, PACK_DROPPED_DAMAGED},
                                           DamageCase{"AlreadyMarked51", 51, PACK_DONE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackTest, DataOutsideItsPageMarksTheEntityDamaged) {
  make_point();
  const std::int32_t bad = make_line(1.0f, 1.0f);
  header_words(bad);
  eu02(bad);
  // A real page has 1024 words, the first being its next-free word. A run of 1023 words that
  // starts after word 2 therefore passes the end of the page. eu03 then stores the changed count
  // in the entity's header.
  ENTHDR.real_count = 1023;
  eu03(bad);
  EXPECT_EQ(pack(), PACK_DROPPED_DAMAGED);
  EXPECT_EQ(types(), (std::vector<std::int32_t>{1}));
}

TEST_F(PackTest, AModelViewNamingNoViewGivesWayToTheFirstStandardView) {
  // A damaged drawing: its model view word names no view, and a line has no
  // view of its own, so the reload hands it the model view.
  const std::int32_t line = make_line(1.0f, 2.0f);
  eu02(line);
  ENTHDR.view = 0;
  eu03(line);
  // As an id this is page 39, word 204, where this small drawing has no view. The pack must put
  // view 1, id 1026, both here and in the line's header, and still report PACK_DONE.
  VIEWST.model_view = 40140;
  EXPECT_EQ(pack(), PACK_DONE);
  EXPECT_EQ(VIEWST.model_view, 1026);
  const std::vector<std::int32_t> after = ids();
  ASSERT_EQ(after.size(), 1u);
  eu02(after[0]);
  EXPECT_EQ(ENTHDR.view, 1026);
  EXPECT_EQ(reals_of(after[0]), (std::vector<float>{0.0f, 1.0f, 1.0f, 2.0f, 1.0f, 4.0f, 5.0f, 2.0f}));
}

TEST_F(PackTest, AReleasedDrawingIsNeitherSavedNorPacked) {
  make_point();
  // The deleted point leaves a hole before the third one. A pack would close it and change the
  // third point's id, so equal ids below show that no pack took place.
  const std::int32_t deleted = make_point();
  make_point();
  eu15(deleted);
  const std::vector<std::int32_t> before = ids();
  CMDSTA.drawing_released = 7;
  EXPECT_EQ(pack(), PACK_NOT_DONE);
  EXPECT_FALSE(fs::exists(path_of("PLAN")));
  EXPECT_EQ(ids(), before);
}

TEST_F(PackTest, InsufficientDiskSpaceSavesButLeavesTheDatabaseUnchanged) {
  make_point();
  const std::int32_t deleted = make_point();
  make_line(1.0f, 2.0f);
  eu15(deleted);
  // The room is checked after the save: the file must exist although the pack is not done. Ids,
  // sequence numbers and directory words are recorded first, since a reload that had begun would
  // change them.
  set_free_blocks_probe(no_room);
  const std::vector<std::int32_t> before = ids();
  std::vector<std::int32_t> seq_before;
  for (std::int32_t id : before) {
    eu02(id);
    seq_before.push_back(ENTHDR.seq_no);
  }
  std::vector<std::int32_t> directory_before;
  for (std::int32_t k = DIR_COUNT_WORD; k <= 60; ++k) directory_before.push_back(directory_word(k));
  EXPECT_EQ(pack(), PACK_NOT_DONE);
  EXPECT_TRUE(fs::exists(path_of("PLAN")));
  EXPECT_EQ(ids(), before);
  for (std::size_t k = 0; k < before.size(); ++k) {
    eu02(before[k]);
    EXPECT_EQ(ENTHDR.seq_no, seq_before[k]);
  }
  std::vector<std::int32_t> directory_after;
  for (std::int32_t k = DIR_COUNT_WORD; k <= 60; ++k) directory_after.push_back(directory_word(k));
  EXPECT_EQ(directory_after, directory_before);
  // The second point was deleted, so the second id of the walk is the line's.
  EXPECT_EQ(reals_of(before[1]), (std::vector<float>{0.0f, 1.0f, 1.0f, 2.0f, 1.0f, 4.0f, 5.0f, 2.0f}));
}

// ---- A large drawing ----

class LargePackTest : public PackTest {
 protected:
  void SetUp() override {
    PackTest::SetUp();
    // A working drawing of 2,000,000 blocks, as the program divides a
    // work file of 10,000,001 sectors.
    std::int32_t header[BLOCK_WORDS] = {};
    // The nine areas add up to 10,000,000 sectors; work-file block 0 makes the total 10,000,001.
    // The fourth is the working drawing.
    const std::int32_t sizes[WORK_AREA_COUNT] = {4300000, 500000, 500000, 2000000, 400000,
                                                 400000,  400000, 400000, 1100000};
    std::copy(sizes, sizes + WORK_AREA_COUNT, header + HEADER_AREA_WORD - 1);
    // The plain drawing set up before may have left pages marked as changed. The marks are cleared
    // before the directory is replaced, so that none of those pages is written into the new
    // layout.
    for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) ADCOM.page_dirty[kind - 1] = 0;
    install_directory_template();
    derive_work_file_areas(header);
    directory_word(DIR_NEXT_FREE_BLOCK) = 0;
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
  }
};

TEST_F(LargePackTest, EveryOtherOfAHundredThousandDeletedPacksToHalfItsBlocks) {
  constexpr std::int32_t ENTITIES = 100000;
  std::vector<std::int32_t> made;
  made.reserve(ENTITIES);
  for (std::int32_t k = 0; k < ENTITIES; ++k) {
    const auto x = static_cast<float>(k);
    std::int32_t id = 0, status = 0;
    // All three values are exact in a float up to x = 99999, so the comparisons after the pack can
    // ask for equality.
    const float r[3] = {x, x + 0.5f, -x};
    eu11(1, 0, 0, nullptr, 3, r, id, status);
    ASSERT_GT(id, 0);
    made.push_back(id);
  }
  // Deleted as a delete leaves a slot: its header word 0 cleared, its data
  // words left where they were (the delete's own bookkeeping is its tests').
  for (std::int32_t k = 0; k < ENTITIES; k += 2) {
    header_words(made[static_cast<std::size_t>(k)])[0] = 0;
    // The header word was changed directly in the resident page. Without this mark the change
    // could be lost when another header page takes its place.
    mark_page_changed(HEADER_KIND);
  }
  const std::int32_t blocks_before = directory_word(DIR_NEXT_FREE_BLOCK);
  EXPECT_EQ(pack(), PACK_DONE);
  const std::int32_t blocks_after = directory_word(DIR_NEXT_FREE_BLOCK);
  // The first pages of the kinds that stay nearly empty (integer data,
  // views, kind 5) and the rounding of the last pages are all it keeps
  // beyond half.
  EXPECT_LE(blocks_after, blocks_before / 2 + 16);
  // The entities take 100,000 x (7 header + 3 real) words, about 7,800 blocks of 128, so 16 blocks
  // is a narrow margin. This lower bound catches a pack that loses entities, the upper one a pack
  // that leaves gaps.
  EXPECT_GE(blocks_after, blocks_before / 2 - 16);

  const std::vector<std::int32_t> after = ids();
  ASSERT_EQ(after.size(), static_cast<std::size_t>(ENTITIES / 2));
  for (std::size_t j = 0; j < after.size(); ++j) {
    // The even-numbered entities were deleted, so survivor j was made as number 2j + 1: the first
    // holds 1, the last, j = 49,999, holds 99,999. This also proves that the pack keeps their
    // order.
    const auto x = static_cast<float>(2 * j + 1);
    eu04(after[j]);
    ASSERT_EQ(ENTHDR.real_count, 3);
    ASSERT_EQ(page_real(REAL_KIND, ENTHDR.real_offset), x) << j;
    ASSERT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 1), x + 0.5f) << j;
    ASSERT_EQ(page_real(REAL_KIND, ENTHDR.real_offset + 2), -x) << j;
  }
}

}  // namespace
