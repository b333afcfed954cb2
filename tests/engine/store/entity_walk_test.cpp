// Entity walks and header lookups against the walk as first written (a call
// a step), kept below: the same entities, walk words, repairs and changed
// marks whatever the header pages hold, and the same errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/exec/block_bitmsk.h"
#include "engine/store/block_cache.h"
#include "engine/store/db_error.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

// ---- The walk as first written ---------------------------------------------

namespace first_written {

// Tells whether the page's own words fit a walk of `entry`-word slots. The pointer counts from 0,
// so page[1] is page word 2 (first entry offset) and page[2] is page word 3 (entry size). With an
// entry of 7, a size of 8 or a first offset of 2000 is damage, while an unaligned first offset of
// 9 passes.
bool layout_damaged(const std::uint32_t* page, std::int32_t entry) {
  const auto first = static_cast<std::int32_t>(page[1]);
  return static_cast<std::int32_t>(page[2]) != entry || first < FIRST_ENTRY_OFFSET || first > 1024;
}
// Page word 1 is the next free offset, so the entries end just before it. It is compared signed:
// 50000 is cut to HEADER_SLOT_LIMIT, and -5 stays -5, which leaves the page without entries to
// scan.
std::int32_t entries_end(const std::uint32_t* page) {
  return std::min(static_cast<std::int32_t>(page[0]), HEADER_SLOT_LIMIT);
}
bool resident_layout_damaged(std::int32_t entry) { return layout_damaged(&page_word(HEADER_KIND, 1), entry); }
// Empties the page for entries of this size. With the next free offset equal to the first entry
// offset the scan range holds nothing, so old entry words may stay in the page but are no longer
// reached.
void reset_header_layout(std::int32_t entry) {
  set_page_int(HEADER_KIND, 1, FIRST_ENTRY_OFFSET);
  set_page_int(HEADER_KIND, 2, FIRST_ENTRY_OFFSET);
  set_page_int(HEADER_KIND, 3, entry);
  set_page_int(HEADER_KIND, 4, 0);
  mark_page_changed(HEADER_KIND);
}
std::int32_t resident_entries_end() { return entries_end(&page_word(HEADER_KIND, 1)); }
// A slot whose word 0 is zero is empty and is passed over even with walk_all set. walk_all lifts
// only the skip flags of word 2.
bool walk_returns(std::int32_t offset) {
  const std::uint32_t* w = &page_word(HEADER_KIND, offset);
  return w[0] != 0 && (DSPSTA.walk_all >= 1 || (w[2] & bitmsk(MASK_WALK_SKIP_FLAGS)) == 0);
}
// Makes page `counter` the walk's page. The counter and page id are written before the layout is
// looked at, so they name this page even when it turns out damaged, gets reset and false sends the
// caller on to the next one.
bool enter_walk_page(std::int32_t counter, std::int32_t entry) {
  const std::int32_t page_id = make_id(counter, 0);
  directory_word(DIR_WALK_COUNTER) = counter;
  directory_word(DIR_WALK_PAGE_ID) = page_id;
  load_entity_page(HEADER_KIND, page_id);
  if (!resident_layout_damaged(entry)) return true;
  reset_header_layout(entry);
  return false;
}
// The page id was made with offset 0, so or-ing the offset in gives the full entity id. The offset
// is kept because the next step starts from the directory words, not from the id.
std::int32_t walk_found(std::int32_t offset) {
  directory_word(DIR_WALK_OFFSET) = offset;
  return offset | directory_word(DIR_WALK_PAGE_ID);
}
// Loads the walk's page again, since the caller may have made another one resident between steps.
// Unlike enter_walk_page it leaves a damaged page as it is; the walk just goes on to the next
// page.
bool resume_walk_page(std::int32_t entry) {
  load_entity_page(HEADER_KIND, directory_word(DIR_WALK_PAGE_ID));
  return !resident_layout_damaged(entry);
}
// Returns the first slot from `offset` on that the walk may return, or 0 for none, which is free
// to use because page offsets start at 1. The sign of `step` gives the direction, and either bound
// ends the scan. A slot must also fit the page size: at 700 words a seven-word slot at 691 ends at
// 697 and counts, one at 698 would end at 704 and is skipped.
std::int32_t scan_walk_page(std::int32_t offset, std::int32_t step, std::int32_t entry) {
  const std::int32_t first = page_int(HEADER_KIND, 2);
  const std::int32_t end = resident_entries_end();
  const std::int32_t size = page_size(HEADER_KIND);
  for (; offset >= first && offset < end; offset += step)
    if (offset >= 1 && offset + entry - 1 <= size && walk_returns(offset)) return offset;
  return 0;
}
// A backward walk starts at the last slot that is a whole number of entries from the first. With
// first 5, end 26 and seven-word entries, (26 - 1 - 5) / 7 is 2, so it starts at 5 + 14 = 19. On
// an empty page the result lies outside the scan range and nothing is found.
std::int32_t first_scan_offset(std::int32_t direction, std::int32_t entry) {
  const std::int32_t first = page_int(HEADER_KIND, 2);
  return direction < 0 ? first + ((resident_entries_end() - 1 - first) / entry) * entry : first;
}
// One step of a walk: id 0 starts it, an id of 1 or more goes on, and a negative id is left alone.
// The value of a positive id is not used for the position, which comes from the directory's walk
// words, so two walks cannot be stepped in turn.
void walk_header_entries(std::int32_t& id, std::int32_t direction, std::int32_t entry) {
  if (id < 0) return;
  const std::int32_t step = direction * entry;
  std::int32_t counter;
  if (id >= 1) {
    counter = directory_word(DIR_WALK_COUNTER);
    if (resume_walk_page(entry)) {
      const std::int32_t at = scan_walk_page(directory_word(DIR_WALK_OFFSET) + step, step, entry);
      if (at != 0) {
        id = walk_found(at);
        return;
      }
    }
    // The current page has nothing more to give, or its layout no longer fits, so the search goes
    // on with the neighbouring page in the walk's direction.
    counter += direction;
  } else {
    counter = direction < 0 ? page_count(HEADER_KIND) : 1;
  }
  for (; counter >= 1 && counter <= page_count(HEADER_KIND); counter += direction) {
    if (!enter_walk_page(counter, entry)) continue;
    const std::int32_t at = scan_walk_page(first_scan_offset(direction, entry), step, entry);
    if (at != 0) {
      id = walk_found(at);
      return;
    }
  }
  // Only the counter is cleared at the end. The page id and offset keep their last values, and the
  // tests compare those words too.
  directory_word(DIR_WALK_COUNTER) = 0;
  id = -1;
}
template <class Visit>
void walk_entities_in_place(std::int32_t direction, Visit&& visit) {
  // Visits the same entities in one call, handing over each id with a pointer into the resident
  // page. The pointer holds only until another header page is loaded.
  const std::int32_t step = direction * HEADER_ENTRY_WORDS;
  for (std::int32_t counter = direction < 0 ? page_count(HEADER_KIND) : 1;
       counter >= 1 && counter <= page_count(HEADER_KIND); counter += direction) {
    if (!enter_walk_page(counter, HEADER_ENTRY_WORDS)) continue;
    for (std::int32_t at = scan_walk_page(first_scan_offset(direction, HEADER_ENTRY_WORDS), step, HEADER_ENTRY_WORDS);
         at != 0; at = scan_walk_page(at + step, step, HEADER_ENTRY_WORDS)) {
      // A visit that returns false stops the walk with its words still set, so walk_header_entries
      // can take it on from this entity. The counter is cleared only when the pages run out.
      if (!visit(walk_found(at), &page_word(HEADER_KIND, at))) return;
      // The visit may have loaded another page or damaged this one, so the page is fetched and
      // checked again before the scan goes on from `at`.
      if (!resume_walk_page(HEADER_ENTRY_WORDS)) break;
    }
  }
  directory_word(DIR_WALK_COUNTER) = 0;
}

}  // namespace first_written

// ---- What a walk leaves ----------------------------------------------------

// The store's words a walk reads and writes: the directory, the resident
// header page and the changed marks, and every header page as its blocks
// hold it.
struct StoreImage {
  std::vector<std::int32_t> directory;
  std::vector<std::uint32_t> resident;
  std::vector<std::int32_t> dirty;
  std::vector<std::vector<std::uint32_t>> pages;
  bool operator==(const StoreImage&) const = default;

  // The blocks may be older than the resident page when that page is marked changed, which is why
  // the buffer and the marks are kept beside them. The checks here are EXPECT because ASSERT needs
  // a function returning void.
  static StoreImage take() {
    StoreImage s;
    s.directory.assign(std::begin(ADCOM1.words), std::end(ADCOM1.words));
    s.resident.assign(std::begin(adcom_pages.header_page), std::end(adcom_pages.header_page));
    s.dirty.assign(std::begin(ADCOM.page_dirty), std::end(ADCOM.page_dirty));
    for (std::int32_t page = 1; page <= page_count(HEADER_KIND); ++page) {
      std::vector<std::uint32_t> words(1024);
      EXPECT_EQ(
          read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK) + directory_word(row_block_word(HEADER_KIND, page)),
                           1024, words.data()),
          0);
      s.pages.push_back(words);
    }
    return s;
  }
  void put_back() const {
    // Goes by the number of pages kept, not by page_count, since a damage can set the drawing's
    // page count to 1. The directory, buffer and marks follow the blocks, so the store again has
    // the same page resident with the same changed marks.
    for (std::int32_t page = 1; page <= static_cast<std::int32_t>(pages.size()); ++page)
      ASSERT_EQ(
          write_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK) + directory_word(row_block_word(HEADER_KIND, page)),
                            1024, pages[static_cast<std::size_t>(page - 1)].data()),
          0);
    std::copy(directory.begin(), directory.end(), ADCOM1.words);
    std::copy(resident.begin(), resident.end(), adcom_pages.header_page);
    std::copy(dirty.begin(), dirty.end(), ADCOM.page_dirty);
  }
};

// What one road of a walk gave: the ids in order, the walk words after each
// step (or at the end) and the store it left.
struct WalkRecord {
  std::vector<std::int32_t> ids;
  std::vector<std::int32_t> walk_words;
  StoreImage store;
  bool operator==(const WalkRecord&) const = default;
};

void note_walk_words(WalkRecord& r) {
  for (std::int32_t k : {DIR_WALK_COUNTER, DIR_WALK_PAGE_ID, DIR_WALK_OFFSET})
    r.walk_words.push_back(directory_word(k));
}

// Another header page made resident now and then between steps, as the
// routines a repaint calls between its steps may do, and once in a while
// the resident page's layout damaged under the walk.
struct Interference {
  std::mt19937 random;
  // The same seed gives the same moves as long as both roads make the same number of steps, so a
  // difference between them comes from the walk and not from the interference.
  explicit Interference(unsigned seed) : random(seed) {}
  void maybe_move() {
    // An entry size of 8 makes the layout check fail when the walk resumes on this page. Both
    // roads must then leave the rest of the page and go on with the next one.
    if (random() % 29 == 0) {
      set_page_int(HEADER_KIND, 3, 8);
      mark_page_changed(HEADER_KIND);
    }
    if (random() % 5 != 0) return;
    const auto page = static_cast<std::int32_t>(random() % static_cast<unsigned>(page_count(HEADER_KIND))) + 1;
    load_entity_page(HEADER_KIND, make_id(page, 0));
  }
};

using Step = void (*)(std::int32_t&);

WalkRecord step_walk(Step step, unsigned seed) {
  WalkRecord r;
  Interference other(seed);
  std::int32_t id = 0;
  for (step(id); id != -1; step(id)) {
    r.ids.push_back(id);
    note_walk_words(r);
    other.maybe_move();
  }
  // The words are noted once more after the step that gave -1, so what the end of a walk leaves in
  // them is compared as well.
  note_walk_words(r);
  r.store = StoreImage::take();
  return r;
}

// A walk by pages stopped after `stop_after` entities (the visit moving the
// resident header page now and then), then taken on to the end by `step`.
template <class WalkInPlace>
WalkRecord stopped_walk(WalkInPlace in_place, std::int32_t direction, std::size_t stop_after, Step step,
                        unsigned seed) {
  WalkRecord r;
  Interference other(seed);
  std::int32_t last = 0;
  in_place(direction, [&](std::int32_t id, const std::uint32_t* w) {
    // The visit must get the slot inside the resident page itself, not a copy of it.
    EXPECT_EQ(w, &page_word(HEADER_KIND, id_offset(id)));
    r.ids.push_back(id);
    note_walk_words(r);
    last = id;
    other.maybe_move();
    return r.ids.size() < stop_after;
  });
  note_walk_words(r);
  // Only a walk the visit stopped is taken on. One that ran out of pages first has fewer ids than
  // `stop_after` and is already at its end.
  if (r.ids.size() == stop_after)
    for (step(last); last != -1; step(last)) r.ids.push_back(last);
  note_walk_words(r);
  r.store = StoreImage::take();
  return r;
}

// Here the walk words are noted once, at the end, and nothing moves the resident page during the
// walk.
WalkRecord read_walk(bool first_written_road, std::int32_t direction) {
  WalkRecord r;
  auto visit = [&](std::int32_t id, const std::uint32_t* w) {
    EXPECT_EQ(w, &page_word(HEADER_KIND, id_offset(id)));
    r.ids.push_back(id);
    return true;
  };
  if (first_written_road)
    first_written::walk_entities_in_place(direction, visit);
  else
    read_walked_headers(direction, visit);
  note_walk_words(r);
  r.store = StoreImage::take();
  return r;
}

// ---- The drawings walked ---------------------------------------------------

class EntityWalkTest : public EntityStoreFixture {
 protected:
  // 400 points on three header pages, with the flags the walks look at and
  // some slots emptied, chosen by `seed`.
  void make_drawing(unsigned seed) {
    std::mt19937 random(seed);
    for (int i = 0; i < 400; ++i) {
      const unsigned r = random() % 100;
      // make_entity shifts these flags into bits 16 to 31 of header word 2, so 1 << 2 is bit 18
      // there. About 15 in 100 points get bit 18, 10 get bit 17, 5 get bit 22, 10 get bit 16 and
      // the rest none.
      const std::int32_t flags = r < 15 ? 1 << 2 : r < 25 ? 1 << 1 : r < 30 ? 1 << 6 : r < 40 ? 1 : 0;
      const std::int32_t id = make_point(flags);
      if (random() % 100 < 8) {
        // A zero word 0 empties the slot but leaves it inside the entry range, so the walks have
        // to step over it.
        header_words(id)[0] = 0;
        mark_page_changed(HEADER_KIND);
      }
    }
    // The damages name pages 1 to 3, so the drawing must have all three.
    ASSERT_EQ(page_count(HEADER_KIND), 3);
  }
};

// Header page word `word` of page `page` set to `value`.
void set_header_page_word(std::int32_t page, std::int32_t word, std::int32_t value) {
  load_entity_page(HEADER_KIND, make_id(page, 0));
  set_page_int(HEADER_KIND, word, value);
  mark_page_changed(HEADER_KIND);
}

struct Damage {
  const char* name;
  void (*apply)();
};
const Damage DAMAGES[] = {
    {"none", [] {}},
    {"an entry size of 8 on page 2", [] { set_header_page_word(2, 3, 8); }},
    {"a first entry offset below 5 on page 3", [] { set_header_page_word(3, 2, 3); }},
    {"a first entry offset past the page on page 1", [] { set_header_page_word(1, 2, 2000); }},
    {"a next free offset far past the page on page 2", [] { set_header_page_word(2, 1, 50000); }},
    {"a next free offset below the first entry on page 3", [] { set_header_page_word(3, 1, 4); }},
    {"a negative next free offset on page 1", [] { set_header_page_word(1, 1, -5); }},
    {"entries from an unaligned first offset on page 2", [] { set_header_page_word(2, 2, 9); }},
    {"a header page size cut to 700 words", [] { directory_word(DIR_PAGE_SIZE + HEADER_KIND - 1) = 700; }},
};

// Runs both roads of a walk, road(first_written, interference seed), from
// the same store for every damage and walk_all, and compares what they leave.
template <class Road>
void compare_roads(Road&& road) {
  for (const Damage& damage : DAMAGES) {
    for (const std::int32_t walk_all : {0, 1}) {
      SCOPED_TRACE(std::string(damage.name) + ", walk_all " + std::to_string(walk_all));
      DSPSTA.walk_all = walk_all;
      // Taken before the damage, so that the next damage starts from the whole drawing and not on
      // top of this one.
      const StoreImage start = StoreImage::take();
      damage.apply();
      // One header page resident and changed, as a command leaves it.
      set_header_page_word(2, 5, page_int(HEADER_KIND, 5));
      const StoreImage damaged = StoreImage::take();
      for (const unsigned seed : {3u, 4u}) {
        const WalkRecord kept = road(true, seed);
        // The first road has already changed pages, marks and walk words, so the second needs the
        // damaged store put back to start from the same state.
        damaged.put_back();
        const WalkRecord now = road(false, seed);
        damaged.put_back();
        // Two walks that both found nothing would agree without showing anything.
        EXPECT_FALSE(kept.ids.empty());
        EXPECT_EQ(now.ids, kept.ids);
        EXPECT_EQ(now.walk_words, kept.walk_words);
        EXPECT_TRUE(now.store == kept.store);
      }
      start.put_back();
    }
  }
}

void eu01_first_written(std::int32_t& id) { first_written::walk_header_entries(id, -1, HEADER_ENTRY_WORDS); }
void eu01a_first_written(std::int32_t& id) { first_written::walk_header_entries(id, 1, HEADER_ENTRY_WORDS); }

TEST_F(EntityWalkTest, EntityWalksGiveWhatTheWalkFirstWrittenGave) {
  make_drawing(7);
  const struct {
    const char* name;
    Step kept, now;
  } walks[] = {{"eu01", eu01_first_written, eu01}, {"eu01a", eu01a_first_written, eu01a}};
  for (const auto& w : walks) {
    SCOPED_TRACE(w.name);
    compare_roads([&](bool first, unsigned seed) { return step_walk(first ? w.kept : w.now, seed); });
  }
}

TEST_F(EntityWalkTest, WalksOfSixWordEntriesGiveWhatTheWalkFirstWrittenGave) {
  // Every page of seven-word entries is damaged for them: each is reset.
  make_drawing(8);
  for (const std::int32_t direction : {-1, 1}) {
    SCOPED_TRACE(direction);
    compare_roads([&](bool first, unsigned) {
      WalkRecord r;
      std::int32_t id = 0;
      // Since each page is reset and left empty, the first step already gives -1. Noting the id
      // before testing it puts that -1 in the record, which compare_roads needs because it rejects
      // an empty list.
      do {
        if (first)
          first_written::walk_header_entries(id, direction, 6);
        else
          walk_header_entries(id, direction, 6);
        r.ids.push_back(id);
        note_walk_words(r);
      } while (id != -1);
      r.store = StoreImage::take();
      return r;
    });
  }
}

TEST_F(EntityWalkTest, WalksByPagesGiveWhatTheWalkFirstWrittenGave) {
  make_drawing(9);
  for (const std::int32_t direction : {-1, 1}) {
    // One entity stops the walk at its very start. 150 stops it beyond the first page walked, as
    // 1024 words hold at most 146 seven-word slots. 100000 is more than the 400 points, so that
    // walk runs to its end.
    for (const std::size_t stop_after : {std::size_t{1}, std::size_t{150}, std::size_t{100000}}) {
      SCOPED_TRACE(std::to_string(direction) + ", stopped after " + std::to_string(stop_after));
      const Step step = direction < 0 ? eu01 : eu01a;
      const Step kept_step = direction < 0 ? eu01_first_written : eu01a_first_written;
      compare_roads([&](bool first, unsigned seed) {
        if (first)
          return stopped_walk([](std::int32_t d, auto&& v) { first_written::walk_entities_in_place(d, v); }, direction,
                              stop_after, kept_step, seed);
        // The generic lambda is needed because a function template cannot itself be passed as an
        // argument.
        return stopped_walk([](std::int32_t d, auto&& v) { walk_entities_in_place(d, v); }, direction, stop_after, step,
                            seed);
      });
    }
  }
}

TEST_F(EntityWalkTest, ReadingWalksGiveWhatTheWalkFirstWrittenGave) {
  make_drawing(10);
  for (const std::int32_t direction : {-1, 1}) {
    SCOPED_TRACE(direction);
    compare_roads([&](bool first, unsigned) { return read_walk(first, direction); });
  }
}

// ---- Header lookups ----------------------------------------------------------

// The lookups the walks make of each entity, each on its own.
const struct Lookup {
  const char* name;
  void (*look)(std::int32_t);
} LOOKUPS[] = {
    {"eu02", eu02},
    {"unpack_header_display_flags", unpack_header_display_flags},
    {"unpack_header_except_type", unpack_header_except_type},
    {"locate_entity_real_data", locate_entity_real_data},
    {"fetch_entity_for_display", fetch_entity_for_display},
    {"fetch_unpacked_entity_for_display", fetch_unpacked_entity_for_display},
    {"store_header_word4_fields", store_header_word4_fields},
    {"set_entity_pass_flag", set_entity_pass_flag},
};

TEST_F(EntityWalkTest, LookupsOfAResidentPageRaiseWhereThePageRequestRaises) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < 200; ++i) ids.push_back(make_point());
  // The 200 points need more than one page, so the last of them lies on page 2.
  const std::int32_t on_page_2 = ids.back();
  const struct {
    const char* name;
    std::int32_t id;
    void (*damage)();
  } cases[] = {
      {"a slot on the resident page", on_page_2, [] {}},
      // The page stays in the buffer, but the drawing has no such page.
      {"the resident page past the page count", on_page_2,
       [] { directory_word(directory_word(DIR_COUNT_WORD + HEADER_KIND - 1)) = 1; }},
      {"a slot reaching past the page", make_id(2, 1020), [] {}},
      {"offset 0 of the resident page", make_id(2, 0), [] {}},
      {"a slot past a page size cut short", make_id(2, 600),
       [] { directory_word(DIR_PAGE_SIZE + HEADER_KIND - 1) = 600; }},
  };
  for (const Lookup& lookup : LOOKUPS) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(lookup.name) + ": " + c.name);
      // Two cases use the same id and differ only in the damage, so the name tells them apart.
      // Only the undamaged slot must be found without an error.
      const bool raises = c.id != on_page_2 || std::string(c.name) != "a slot on the resident page";
      const StoreImage start = StoreImage::take();
      // The page is made resident before the damage is applied. The lookup then finds it already
      // in the buffer and must still raise the error that a page request would.
      load_entity_page(HEADER_KIND, on_page_2);
      c.damage();
      const CommandEnd end = run_command([&] { lookup.look(c.id); });
      EXPECT_EQ(end.db_error, raises);
      if (raises) {
        EXPECT_EQ(end.code, DB_ERROR_PAGE_LOAD);
      }
      start.put_back();
      directory_word(DIR_DB_ERROR) = 0;
    }
  }
}

TEST_F(EntityWalkTest, LookupsFindTheirEntityWhicheverHeaderPageIsResident) {
  std::vector<std::int32_t> ids;
  // The level is the entity's number, from 0 to 199, so the level read back shows which header was
  // found.
  for (int i = 0; i < 200; ++i) ids.push_back(make_entity({2, {i, i + 1}, {1.0f, 2.0f, 3.0f, 4.0f}, 0, i}));
  for (const Lookup& lookup : LOOKUPS) {
    SCOPED_TRACE(lookup.name);
    for (const std::int32_t id : {ids.front(), ids.back()}) {
      // Makes the page at the other end of the drawing resident, so the lookup has to load the
      // entity's own page.
      load_entity_page(HEADER_KIND, id == ids.front() ? ids.back() : ids.front());
      ENTHDR.level = -1;
      ENTHDR.flag_18 = -1;
      lookup.look(id);
      EXPECT_EQ(resident_page(HEADER_KIND), id_page(id));
      // The level is unpacked here for every lookup, since it was set to -1 above and a lookup
      // need not fill it in itself.
      eu02(id);
      EXPECT_EQ(ENTHDR.level, id == ids.front() ? 0 : 199);
    }
  }
}

// The data offsets and counts each road to an entity's data sets, from
// headers unpacked before as the walks unpack them.
TEST_F(EntityWalkTest, EveryRoadToTheDataSetsTheSameOffsetsAndCounts) {
  // The big runs fill second integer and real pages.
  const std::int32_t a = make_entity({5, {1, 2, 3}, {1.5f, 2.5f}});
  // 510 integers from offset 2 fill words 2 to 511 of a 512-word page, and 1022 reals fill words 2
  // to 1023. Neither fits behind the data of `a`, so both go to page 2, while the small runs of
  // `b` still fit on page 1.
  const std::int32_t big = make_entity({6, std::vector<std::int32_t>(510, 9), std::vector<float>(1022, 0.5f)});
  const std::int32_t b = make_entity({7, {40, 41}, {-4.0f, 8.25f, 16.0f}});
  // Damage: an integer run claiming 400 words from offset 500 of a 512-word page.
  const std::int32_t cut = make_entity({5, {1, 2, 3}, {1.0f}});
  std::uint32_t* w = header_words(cut);
  // The low half of word 1 takes the new integer-data id and the low half of word 3 the count; the
  // upper halves are kept. The run is expected to be cut at the page's end: 512 - 500 + 1 = 13
  // words.
  w[1] = (w[1] & 0xFFFF0000u) | static_cast<std::uint32_t>(make_id(1, 500));
  w[3] = (w[3] & 0xFFFF0000u) | 400u;
  mark_page_changed(HEADER_KIND);
  const struct {
    std::int32_t id;
    std::int32_t int_offset, int_count, real_offset, real_count, int_page, real_page;
  } expected[] = {
      {a, 2, 3, 2, 2, 1, 1},
      {big, 2, 510, 2, 1022, 2, 2},
      {b, 5, 2, 4, 3, 1, 1},
      {cut, 500, 13, 7, 1, 1, 1},
  };
  const struct {
    const char* name;
    void (*road)(std::int32_t);
    bool loads_int;
  } roads[] = {
      {"eu04", eu04, true},
      {"locate_entity_real_data", locate_entity_real_data, false},
      {"fetch_entity_for_display", fetch_entity_for_display, true},
      {"fetch_unpacked_entity_for_display", fetch_unpacked_entity_for_display, true},
  };
  for (const auto& road : roads) {
    for (const auto& e : expected) {
      SCOPED_TRACE(std::string(road.name) + ", entity " + std::to_string(e.id));
      eu02(e.id);
      // Read after eu02 and just before the road, so that locate_entity_real_data can be shown to
      // leave the integer page alone. The entity `big` tells most, since its integers lie on page
      // 2 while page 1 is resident from the entities before.
      const std::int32_t int_page_before = resident_page(INT_KIND);
      road.road(e.id);
      EXPECT_EQ(ENTHDR.int_offset, e.int_offset);
      EXPECT_EQ(ENTHDR.int_count, e.int_count);
      EXPECT_EQ(ENTHDR.real_offset, e.real_offset);
      EXPECT_EQ(ENTHDR.real_count, e.real_count);
      EXPECT_EQ(resident_page(REAL_KIND), e.real_page);
      EXPECT_EQ(resident_page(INT_KIND), road.loads_int ? e.int_page : int_page_before);
    }
  }
}

}  // namespace
