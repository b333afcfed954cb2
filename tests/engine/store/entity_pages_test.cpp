// Paging: impossible requests, start layouts, finding room and writing pages back.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/store/block_cache.h"
#include "engine/store/db_error.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

using EntityPagesTest = EntityStoreFixture;

// Checks how the store finds, allocates, loads and writes back its pages. Each of the five kinds
// has one resident buffer, and the directory holds a block number and a free count for each page,
// so loading another page of a kind displaces the resident one. The tests corrupt directory or
// page words on purpose, run the call through run_command and read the error code and link from
// the result. Others compare the room searches with the directory rows, or read blocks back to see
// what was stored.
TEST_F(EntityPagesTest, ImpossiblePageRequestsRaiseErrorNine) {
  make_point();
  // Only a point exists, so the store has header page 1 and no integer page. Id 1023 lies below
  // 1024 and therefore names page 0, while 1026 is page 1, offset 2, of a kind that has no page
  // yet.
  const struct {
    const char* what;
    std::int32_t kind;
    std::int32_t id;
  } cases[] = {
      {"page 0", HEADER_KIND, 1023},
      {"negative id", HEADER_KIND, -5},
      {"page beyond the kind's pages", HEADER_KIND, make_id(2, 5)},
      {"kind 0", 0, 1029},
      {"kind 6", 6, 1029},
      {"no integer page yet", INT_KIND, 1026},
  };
  for (const auto& c : cases) {
    const CommandEnd end = run_command([&] { load_entity_page(c.kind, c.id); });
    EXPECT_TRUE(end.db_error) << c.what;
    EXPECT_EQ(end.code, 9) << c.what;
    EXPECT_EQ(end.link, 8) << c.what;
    std::int32_t status = 0;
    // The trying form reports the same conditions through its status and raises nothing.
    try_load_entity_page(c.kind, c.id, status);
    EXPECT_EQ(status, 1) << c.what;
  }
  // Ids are split at 10 bits and directory rows are two words wide. Any other value means that the
  // directory cannot be relied on, so the load stops. Each word is restored before the next check
  // so that just one is wrong at a time.
  directory_word(DIR_PAGE_SHIFT) = 11;
  EXPECT_EQ(run_command([] { load_entity_page(HEADER_KIND, 1029); }).code, 9);
  directory_word(DIR_PAGE_SHIFT) = 10;
  directory_word(DIR_ROW_WIDTH) = 3;
  EXPECT_EQ(run_command([] { load_entity_page(HEADER_KIND, 1029); }).code, 9);
  directory_word(DIR_ROW_WIDTH) = 2;
  // Id 0 does nothing.
  EXPECT_FALSE(run_command([] { load_entity_page(HEADER_KIND, 0); }).db_error);
}

TEST_F(EntityPagesTest, TheFirstIntegerRunOfAnEmptyStore) {
  // A chosen start block makes the block recorded in the new page's row predictable.
  directory_word(DIR_NEXT_FREE_BLOCK) = 12;
  std::int32_t id = 0, offset = 0, free_word = 0;
  // Allocates the first page, since none has room, but reserves nothing in it: the free count
  // still reads 511 after a request for 30 words. The caller has to store the run and update the
  // counts.
  find_data_page_with_room(INT_KIND, 30, id, offset, free_word);
  EXPECT_EQ(page_count(INT_KIND), 1);
  EXPECT_EQ(directory_word(row_block_word(INT_KIND, 1)), 12);
  EXPECT_EQ(directory_word(free_word), 511);
  EXPECT_EQ(free_word, row_free_word(INT_KIND, 1));
  // Word 1 of a data page holds the next free word, so the first run starts at word 2.
  EXPECT_EQ(offset, 2);
  EXPECT_EQ(id, make_id(1, 2));
  // 512 words take four blocks of 128 words, which moves the next free block from 12 to 16.
  EXPECT_EQ(directory_word(DIR_NEXT_FREE_BLOCK), 16);  // four blocks
  // The page is new: word 1 = 2, the rest the empty mark.
  EXPECT_EQ(page_int(INT_KIND, 1), 2);
  EXPECT_EQ(page_int(INT_KIND, 2), EMPTY_MARK);
  EXPECT_EQ(page_int(INT_KIND, 512), EMPTY_MARK);
  EXPECT_EQ(ADCOM.page_dirty[INT_KIND - 1], 1);

  const std::int32_t made = make_entity({2, std::vector<std::int32_t>(30, 4), {}});
  (void)made;
  // Thirty words from word 2 on make 32 the next free word, and 511 - 30 = 481 words stay free.
  EXPECT_EQ(page_int(INT_KIND, 1), 32);
  EXPECT_EQ(directory_word(row_free_word(INT_KIND, 1)), 481);
}

TEST_F(EntityPagesTest, NewPagesHaveTheirStartLayouts) {
  // Describes a fresh page by its free count, its leading words and the value that fills all later
  // words. Real and view pages keep word 1 as a float, so it is compared by its bits.
  struct Layout {
    std::int32_t kind;
    std::int32_t free_count;
    std::vector<std::uint32_t> first_words;
    std::uint32_t rest;
  };
  // The free count is the page size less the leading words: 1024 - 4 = 1020 for headers, 512 - 1 =
  // 511 for integers and 128 - 5 = 123 for kind 5.
  const Layout layouts[] = {
      {HEADER_KIND, 1020, {5, 5, 7, 0}, EMPTY_MARK_BITS},
      {INT_KIND, 511, {2}, EMPTY_MARK_BITS},
      {REAL_KIND, 1023, {std::bit_cast<std::uint32_t>(2.0f)}, EMPTY_REAL_BITS},
      {VIEW_KIND, 255, {std::bit_cast<std::uint32_t>(2.0f)}, EMPTY_REAL_BITS},
      {KIND_5, 123, {6, 6, 5, 0, 24}, EMPTY_MARK_BITS},
  };
  for (const Layout& l : layouts) {
    const std::int32_t free_word = allocate_entity_page(l.kind);
    EXPECT_EQ(directory_word(free_word), l.free_count) << l.kind;
    for (std::size_t i = 0; i < l.first_words.size(); ++i)
      EXPECT_EQ(page_word(l.kind, static_cast<std::int32_t>(i) + 1), l.first_words[i]) << l.kind;
    // Covers each word up to the page's end. The ASSERT stops at the first wrong word instead of
    // reporting hundreds.
    for (std::int32_t word = static_cast<std::int32_t>(l.first_words.size()) + 1; word <= page_size(l.kind); ++word)
      ASSERT_EQ(page_word(l.kind, word), l.rest) << l.kind << " word " << word;
  }
  // Blocks are handed out in allocation order: 8, 4, 8, 2 and 1 blocks.
  EXPECT_EQ(directory_word(row_block_word(KIND_5, 1)), 22);
  EXPECT_EQ(directory_word(DIR_NEXT_FREE_BLOCK), 23);
}

TEST_F(EntityPagesTest, ARunLongerThanAFreshPageRaisesErrorThirtyThree) {
  const CommandEnd end = run_command([] {
    std::int32_t id = 0, offset = 0, free_word = 0;
    // A fresh integer page offers 511 words, so 512 can never fit. The size is found too large
    // only after a page has been allocated, which is why one page exists afterwards.
    find_data_page_with_room(INT_KIND, 512, id, offset, free_word);
  });
  EXPECT_EQ(end.code, 33);
  EXPECT_EQ(page_count(INT_KIND), 1);  // the empty page stays
  EXPECT_EQ(run_command([] {
              std::int32_t id = 0, offset = 0, free_word = 0;
              find_data_page_with_room(INT_KIND, -1, id, offset, free_word);
            }).code,
            33);
  std::int32_t id = 5, offset = 0, free_word = 0;
  // A run of length 0 needs no room: the id becomes 0, replacing the 5 it started with, and no
  // page is allocated.
  find_data_page_with_room(REAL_KIND, 0, id, offset, free_word);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(page_count(REAL_KIND), 0);
}

TEST_F(EntityPagesTest, DataRunsArePlacedFirstFitByPage) {
  // Leaves 511 - 500 = 11 words free on page 1, with word 502 as the next free one. The 100
  // integers that follow go to page 2, words 2-101.
  make_entity({2, std::vector<std::int32_t>(500, 1), {}});
  make_entity({2, std::vector<std::int32_t>(100, 2), {}});  // does not fit page 1
  std::int32_t id = 0, offset = 0, free_word = 0;
  find_data_page_with_room(INT_KIND, 11, id, offset, free_word);  // fits the tail of page 1
  EXPECT_EQ(id, make_id(1, 502));
  // One word more than page 1 has left, so the search moves on to page 2. The earlier request for
  // 11 words took nothing, and page 1 still has 11 free.
  find_data_page_with_room(INT_KIND, 12, id, offset, free_word);
  EXPECT_EQ(id, make_id(2, 102));
}

TEST_F(EntityPagesTest, PagesComeBackAsTheyWereWritten) {
  // After 400 integers only 111 words are left on page 1, which forces the second entity onto page
  // 2.
  const std::int32_t a = make_entity({2, std::vector<std::int32_t>(400, 11), {}});
  const std::int32_t b = make_entity({2, std::vector<std::int32_t>(400, 22), {}});
  ASSERT_EQ(page_count(INT_KIND), 2);
  // Page 2 is resident and changed at this point. Loading page 1 must write it out first, or the
  // 22s checked at the end would be lost. Offset 0 is enough, as only the page part of the id
  // selects the page.
  load_entity_page(INT_KIND, make_id(1, 0));
  EXPECT_EQ(page_int(INT_KIND, 2), 11);
  EXPECT_EQ(page_int(INT_KIND, 401), 11);
  EXPECT_EQ(page_int(INT_KIND, 402), EMPTY_MARK);
  load_entity_page(INT_KIND, make_id(2, 0));
  EXPECT_EQ(page_int(INT_KIND, 2), 22);
  EXPECT_NE(a, b);
}

TEST_F(EntityPagesTest, AWriteBackWithAFreeCountOutOfStepRaisesErrorThirtyOne) {
  make_entity({2, {1, 2, 3}, {}});
  // The page still says that its next free word is 5, which means 508 free words, while the
  // directory now says 507.
  directory_word(row_free_word(INT_KIND, 1)) -= 1;
  const CommandEnd end = run_command([] { write_back_entity_page(INT_KIND); });
  EXPECT_EQ(end.code, 31);
  // The page was written before the check.
  std::vector<std::int32_t> stored(512);
  // Directory rows hold block numbers relative to the start of the entity area, so the area's
  // first block is added for a direct read.
  const std::int32_t block = directory_word(DIR_FIRST_CACHE_BLOCK) + directory_word(row_block_word(INT_KIND, 1));
  ASSERT_EQ(read_work_blocks(block, 512, stored.data()), 0);
  // The stored page holds the next free word, 2 + 3 = 5, followed by the first integer. The error
  // therefore does not mean that the block kept its old contents.
  EXPECT_EQ(stored[0], 5);
  EXPECT_EQ(stored[1], 1);

  EXPECT_EQ(run_command([] { write_back_entity_page(7); }).code, 31);
  directory_word(row_block_word(INT_KIND, 1)) = directory_word(DIR_BLOCK_LIMIT) + 1;
  EXPECT_EQ(run_command([] { write_back_entity_page(INT_KIND); }).code, 31);
}

TEST_F(EntityPagesTest, AFullStoreGoesToLinkTwoAndLeavesTheDirectory) {
  make_point();
  const std::int32_t first_free = directory_word(DIR_FIRST_FREE);
  const std::int32_t next_block = directory_word(DIR_NEXT_FREE_BLOCK);
  // Each case changes one limit so that the next allocation must fail. The old values are restored
  // after it, so the cases do not add up.
  struct Case {
    const char* what;
    std::function<void()> make_full;
  };
  // An integer page needs four blocks, and a limit just four past the next free block already
  // counts as full. The directory is full when its first free word reaches the last usable one.
  const Case cases[] = {
      {"no blocks left", [] { directory_word(DIR_BLOCK_LIMIT) = directory_word(DIR_NEXT_FREE_BLOCK) + 4; }},
      {"directory full", [first_free] { directory_word(DIR_LAST_USABLE) = first_free; }},
      {"sequence numbers", [] { ENTHDR.adcom_next_seq = 1002000; }},
  };
  for (const Case& c : cases) {
    const std::int32_t limit = directory_word(DIR_BLOCK_LIMIT);
    const std::int32_t last = directory_word(DIR_LAST_USABLE);
    const std::int32_t seq = ENTHDR.adcom_next_seq;
    c.make_full();
    const CommandEnd end = run_command([] { allocate_entity_page(INT_KIND); });
    // A full store ends with code 65 at link 2, unlike the damage errors, which end at link 8.
    EXPECT_EQ(end.code, 65) << c.what;
    EXPECT_EQ(end.link, 2) << c.what;
    // All checks have to come before the first change. A failure halfway would leave blocks or
    // directory words taken by a page that does not exist.
    EXPECT_EQ(directory_word(DIR_FIRST_FREE), first_free) << c.what;
    EXPECT_EQ(directory_word(DIR_NEXT_FREE_BLOCK), next_block) << c.what;
    EXPECT_EQ(page_count(INT_KIND), 0) << c.what;
    directory_word(DIR_BLOCK_LIMIT) = limit;
    directory_word(DIR_LAST_USABLE) = last;
    ENTHDR.adcom_next_seq = seq;
  }
  // In the operations menu the sequence numbers do not stop a new page.
  ENTHDR.adcom_next_seq = 1002000;
  // Link 2 is the operations menu, where the limit on sequence numbers is not applied.
  CMDSTA.link = 2;
  EXPECT_FALSE(run_command([] { allocate_entity_page(INT_KIND); }).db_error);
  EXPECT_EQ(run_command([] { allocate_entity_page(6); }).code, 65);
}

// The first page in page order whose directory row has at least n free
// words, 0 when none: the rule of the room searches, read off the rows. A
// real page's last free word, word 1,024, is past the offsets an id holds:
// a real page with one free word has no room.
std::int32_t first_row_with_room(std::int32_t kind, std::int32_t n) {
  // A plain scan over the rows, slow but simple, against which the store's own search is compared.
  for (std::int32_t page = 1; page <= page_count(kind); ++page) {
    const std::int32_t free = directory_word(row_free_word(kind, page));
    // With one free word the next run would start at word 1,024. For page 1 the id would be 1,024
    // + 1,024 = 2,048, which reads as page 2, offset 0.
    if (free >= n && !(kind == REAL_KIND && free == 1)) return page;
  }
  return 0;
}

TEST_F(EntityPagesTest, ARealPageWithOneFreeWordLeftOffersNoRoom) {
  // 1,022 reals fill real page 1 from word 2 to word 1,023: word 1,024 is
  // left, and an id cannot name it (offsets end at 1,023).
  const std::vector<float> many(1022, 4.0f);
  const std::int32_t big = make_entity({2, {}, many});
  ASSERT_EQ(directory_word(row_free_word(REAL_KIND, 1)), 1);
  // Needs a single real, and page 1 does count one free word. Taking it would give an id that
  // names another page, so a second page is allocated and the run starts at its word 2.
  const std::int32_t small = make_entity({1, {}, {9.0f}});
  eu02(small);
  const std::uint32_t* w = header_words(small);
  EXPECT_EQ(header_real_data_id(w), make_id(2, 2));
  EXPECT_EQ(reals_of(small), std::vector<float>{9.0f});
  EXPECT_EQ(reals_of(big), many);
  EXPECT_EQ(page_count(REAL_KIND), 2);
}

TEST_F(EntityPagesTest, RoomIsFoundFirstFitThroughCreationsAndDeletions) {
  // Runs of many sizes fill pages of both data kinds unevenly; deletions
  // then open room in earlier pages, which later runs must take first.
  std::vector<std::int32_t> live;
  std::uint32_t r = 11;
  // A fixed start value and wrapping unsigned arithmetic give the same sizes on each run, so a
  // failure can be repeated. The upper 16 bits are used.
  auto next = [&r] { return (r = r * 1103515245u + 12345u) >> 16; };
  // Compares both searches for small and large requests. An integer page never has 1000 free
  // words, so that request also covers the answer 0.
  auto check = [](const char* when) {
    for (const std::int32_t kind : {HEADER_KIND, INT_KIND, REAL_KIND})
      for (const std::int32_t n : {1, 7, 30, 200, 480, 1000})
        ASSERT_EQ(first_page_with_room(kind, n), first_row_with_room(kind, n))
            << when << ": kind " << kind << ", " << n << " words";
  };
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 300; ++i) {
      const std::uint32_t v = next();
      // Gives 1 to 120 integers and 1 to 150 reals, with no reals at all when v is a multiple of
      // 5, so the two data kinds fill at different rates.
      live.push_back(make_entity({17, std::vector<std::int32_t>(1 + v % 120, 1),
                                  std::vector<float>(v % 5 == 0 ? 0 : 1 + (v >> 3) % 150, 2.0f)}));
    }
    check("after creations");
    // Starts one place later in each round and takes every fourth entity, which opens gaps in old
    // pages as well as new ones.
    for (std::size_t i = round; i < live.size(); i += 4)
      if (live[i] != 0) {
        eu15(live[i]);
        live[i] = 0;
      }
    check("after deletions");
  }
  // Confirms that the run was large enough for the comparison to mean something: with only a page
  // or two, first fit would hardly be tested.
  EXPECT_GT(page_count(INT_KIND), 20);
  EXPECT_GT(page_count(HEADER_KIND), 4);
}

TEST_F(EntityPagesTest, PagesNeverReachIntoTheFirstWorkArea) {
  // A layout whose first work area begins 250 blocks into an entity area
  // said to be far larger: the store fills up before it, and what a work
  // area holds stays.
  use_layout(50, 300, 400, 500, 600);
  // The directory's own limit is now useless as a bound, so the allocation has to stop at the
  // start of the first work area.
  directory_word(DIR_BLOCK_LIMIT) = 2000000;
  const std::vector<std::int32_t> marker = counting(128, 9000);
  // Fills the first block of the work area with known numbers. A page placed too far along would
  // overwrite them.
  ASSERT_EQ(write_work_blocks(300, 128, marker.data()), 0);
  std::vector<std::int32_t> lines;
  CommandEnd end;
  for (std::int32_t k = 0; k < 5000 && !end.db_error; ++k)
    end = run_command([&] { lines.push_back(create(2, {}, {0, 0, static_cast<float>(k), 1, 2, 3, 4, 5})); });
  // Lines are made until the store reports that it is full. An id is added only after create
  // returns, so the line that failed is not in the list.
  EXPECT_EQ(end.code, 65);
  EXPECT_EQ(end.link, 2);
  EXPECT_GT(lines.size(), 1000u);
  // The area starts at block 50 and the work area at block 300, which leaves 250 relative blocks
  // for pages.
  EXPECT_LT(directory_word(DIR_NEXT_FREE_BLOCK), 250);
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind)
    if (ADCOM.page_dirty[kind - 1] != 0) write_back_entity_page(kind);
  // Changed pages may still exist only in their buffers. They are written out before the marker is
  // read, since a page in the wrong place would do its damage only then.
  std::vector<std::int32_t> back(128);
  ASSERT_EQ(read_work_blocks(300, 128, back.data()), 0);
  EXPECT_EQ(back, marker);
  // Every line made before the store filled reads back whole.
  for (std::size_t k = 0; k < lines.size(); ++k)
    ASSERT_EQ(reals_of(lines[k]), (std::vector<float>{0, 0, static_cast<float>(k), 1, 2, 3, 4, 5})) << k;
}

TEST_F(EntityPagesTest, FailedBlockTransfersAreDatabaseErrors) {
  // Pages from relative block 2,000 on live in scratch file 0.
  directory_word(DIR_NEXT_FREE_BLOCK) = 2000;
  make_entity({2, {1, 2, 3}, {}});
  make_point();
  delete_block_scratch_files();
  EXPECT_EQ(run_command([] { write_back_entity_page(INT_KIND); }).code, 31);
  // A failed write leaves the page marked as changed and its words in the buffer, so the data
  // still exist and the write can be tried again.
  EXPECT_EQ(ADCOM.page_dirty[INT_KIND - 1], 1);  // not lost: still changed
  EXPECT_EQ(page_int(INT_KIND, 2), 1);
  // Forces the next load to read from the file: the page no longer counts as resident, and no
  // pending change has to be written first.
  ADCOM.page_dirty[INT_KIND - 1] = 0;
  directory_word(DIR_RESIDENT_PAGE + INT_KIND - 1) = -1;
  EXPECT_EQ(run_command([] { load_entity_page(INT_KIND, make_id(1, 2)); }).code, 9);
  // After a failed read the buffer must not pass for a loaded page, or later calls would use
  // whatever it holds.
  EXPECT_EQ(resident_page(INT_KIND), -1);
}

TEST_F(EntityPagesTest, HeaderSlotsReuseEmptiedEntries) {
  const std::int32_t a = make_point();
  const std::int32_t b = make_point();
  make_point();
  // Zeroing word 0 frees the slot, and the free count on the next line rises by the slot's 7 words
  // to match.
  header_words(b)[0] = 0;  // emptied as a delete does
  directory_word(row_free_word(HEADER_KIND, 1)) += HEADER_ENTRY_WORDS;
  std::int32_t id = 0, offset = 0, free_word = 0, reuse = -1;
  find_header_page_with_room(id, offset, free_word, reuse);
  EXPECT_EQ(id, b);
  // A 1 tells the caller that the slot lies among those already used, so the page's next free
  // offset must not be moved. The start value -1 shows that the call wrote its answer.
  EXPECT_EQ(reuse, 1);
  header_words(b)[0] = 1;
  find_header_page_with_room(id, offset, free_word, reuse);
  // With b's slot occupied again, the search goes past the three existing slots to the first new
  // one, 3 x 7 = 21 words after a.
  EXPECT_EQ(id, a + 3 * HEADER_ENTRY_WORDS);
  EXPECT_EQ(reuse, 0);
}

TEST_F(EntityPagesTest, ADamagedHeaderPageRaisesErrorSeventeen) {
  make_point();
  // Header entries start at offset 5, so a next free offset of 3 would place an entry over the
  // page's own leading words.
  set_page_int(HEADER_KIND, 1, 3);  // next free offset below the first entry
  EXPECT_EQ(run_command([] {
              std::int32_t id = 0, offset = 0, free_word = 0, reuse = 0;
              find_header_page_with_room(id, offset, free_word, reuse);
            }).code,
            17);
}

TEST_F(EntityPagesTest, DirectoryWordsOutsideTheDirectoryAreNotUsed) {
  make_point();
  // The word locates the directory rows of the header kind. It must be checked before it is used
  // as an index, or the load would read beyond the directory.
  directory_word(DIR_COUNT_WORD) = 40000;  // a damaged count-word number
  EXPECT_EQ(run_command([] { load_entity_page(HEADER_KIND, 1029); }).code, 9);
  EXPECT_EQ(run_command([] { (void)page_word(INT_KIND, 513); }).code, 9);
}

// Each kind's page words are the words of its own resident buffer, 1 to
// the buffer's size; word 0, one past the end and a kind outside 1-5 raise
// error 9.
TEST_F(EntityPagesTest, PageWordsStayInsideTheirKindsBuffer) {
  struct Case {
    std::int32_t kind;
    std::uint32_t* buffer;
    std::int32_t words;
  };
  const Case cases[] = {
      {HEADER_KIND, adcom_pages.header_page, 1024}, {INT_KIND, adcom_pages.int_page, 512},
      {REAL_KIND, adcom_pages.real_page, 1024},     {VIEW_KIND, adcom_pages.view_page, 256},
      {KIND_5, adcom_pages.kind5_page, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Words are numbered from 1 and the buffers from 0. Comparing addresses rather than values
    // shows that page_word refers to the buffer itself, so writing through it changes the page.
    EXPECT_EQ(&page_word(c.kind, 1), &c.buffer[0]);
    EXPECT_EQ(&page_word(c.kind, c.words), &c.buffer[c.words - 1]);
    EXPECT_EQ(run_command([&] { (void)page_word(c.kind, 0); }).code, 9);
    EXPECT_EQ(run_command([&] { (void)page_word(c.kind, c.words + 1); }).code, 9);
  }
  for (const std::int32_t kind : {0, 6}) EXPECT_EQ(run_command([&] { (void)page_word(kind, 1); }).code, 9) << kind;
}

TEST_F(EntityPagesTest, TheDatabaseErrorResetRestoresTheCommandState) {
  // Work-file header words 61-64 hold the display-mode words.
  std::vector<std::int32_t> header(128, 0);
  // Words 61-64 are indices 60-63 here and receive 10, 11, 12 and 13.
  for (int k = 0; k < 4; ++k) header[60 + k] = 10 + k;
  ASSERT_EQ(write_work_file_blocks(0, 128, header.data()), 0);
  // These fields get values that differ from what the reset must leave, so a field it skipped
  // would be noticed.
  VIEWST.current_view = 3;
  VIEWST.model_view = 1029;
  CMDSTA.line_font = 64;
  CMDSTA.menu_group = 5;
  const CommandEnd end = run_command([] { raise_db_error(33); });
  EXPECT_EQ(end.code, 33);
  EXPECT_EQ(end.link, 8);
  // The current view falls back to the model view, whose id was set above.
  EXPECT_EQ(VIEWST.current_view, 1029);
  EXPECT_EQ(CMDSTA.line_font, 0);
  EXPECT_EQ(CMDSTA.option_word, 30);
  EXPECT_EQ(CMDSTA.menu_group, 0);
  // The first of the four stored words becomes the display mode, and the other three fill
  // display_words in order. They come from the work file and not from memory.
  EXPECT_EQ(CMDSTA.display_mode, 10);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(CMDSTA.display_words[k], 11 + k);
}

}  // namespace
