// Page buffers, the page directory and paging.
//
// The store keeps its data in pages of five kinds: 1 entity headers, 2
// integer data, 3 real data (single precision), 4 view records, 5 the fifth
// kind. Each kind has one resident buffer in ADCOM; the others live in the
// block cache. The directory in ADCOM1 holds, for each kind, a page-count
// word followed by one row per page: the page's first block (relative to
// the first cache block, directory word 18) and the number of its words still
// free.
//
// Page words are numbered from 1. Failures raise database errors
// (db_error.h) and never return.
//
// The room searches are first fit by page, as a scan of the rows from page 1
// would give, but they keep an index of the free counts so that finding room
// does not grow with the drawing: every change of a free count goes through
// set_free_count or add_to_free_count, and whoever writes the directory
// whole calls forget_room_index.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "engine/store/block_adcom.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/db_error.h"

constexpr std::int32_t HEADER_KIND = 1;
constexpr std::int32_t INT_KIND = 2;
constexpr std::int32_t REAL_KIND = 3;
constexpr std::int32_t VIEW_KIND = 4;
constexpr std::int32_t KIND_5 = 5;
constexpr std::int32_t PAGE_KINDS = 5;

// Words of the directory (ADCOM1).
constexpr std::int32_t DIRECTORY_WORDS = 31544;

// Directory words by number (1-based).
constexpr std::int32_t DIR_FIRST_FREE = 1;
constexpr std::int32_t DIR_LAST_USABLE = 2;
constexpr std::int32_t DIR_RESIDENT_PAGE = 3;  // + kind - 1
constexpr std::int32_t DIR_PAGE_SIZE = 8;  // + kind - 1
constexpr std::int32_t DIR_COUNT_WORD = 13;  // + kind - 1
constexpr std::int32_t DIR_FIRST_CACHE_BLOCK = 18;  // work-file block of the first cache block
constexpr std::int32_t DIR_BLOCK_LIMIT = 19;  // cache blocks available
constexpr std::int32_t DIR_NEXT_FREE_BLOCK = 20;  // next unused cache block, relative to the first
constexpr std::int32_t DIR_OFFSET_MASK = 21;  // mask of the offset part of an id (1023)
constexpr std::int32_t DIR_PAGE_SHIFT = 22;  // shift of the page part of an id (10)
constexpr std::int32_t DIR_ROW_WIDTH = 23;  // words per page row (2)
constexpr std::int32_t DIR_DB_ERROR = 24;  // code of the last database error
constexpr std::int32_t DIR_WALK_COUNTER = 26;
constexpr std::int32_t DIR_WALK_PAGE_ID = 27;
constexpr std::int32_t DIR_WALK_OFFSET = 28;

// Directory word k; an index outside the directory raises error 9. Defined
// here, as are the page sizes, counts and page words below: the walks and
// the paging ask for them for every entity, and most indexes are constants
// whose check then costs nothing.
inline std::int32_t& directory_word(std::int32_t k) {
  if (k < 1 || k > DIRECTORY_WORDS) [[unlikely]]
    raise_db_error(DB_ERROR_PAGE_LOAD);
  return ADCOM1.words[k - 1];
}

inline std::int32_t page_size(std::int32_t kind) { return directory_word(DIR_PAGE_SIZE + kind - 1); }
inline std::int32_t page_count(std::int32_t kind) { return directory_word(directory_word(DIR_COUNT_WORD + kind - 1)); }
inline std::int32_t resident_page(std::int32_t kind) { return directory_word(DIR_RESIDENT_PAGE + kind - 1); }
// Word numbers of the block word and the free-count word of a page's row.
std::int32_t row_block_word(std::int32_t kind, std::int32_t page);
std::int32_t row_free_word(std::int32_t kind, std::int32_t page);

// The free count of a page (the second word of its row), and its changes:
// these keep the room index in step with the directory.
void set_free_count(std::int32_t kind, std::int32_t page, std::int32_t value);
// The free count whose directory word number is `free_word` (as the room
// searches return it) changed by `delta`.
void add_to_free_count(std::int32_t free_word, std::int32_t delta);
// The directory was replaced whole: the room index is rebuilt from it when
// next needed.
void forget_room_index();
// The first page of a kind, in page order, with at least n free words; 0
// when there is none. Error 9 when the rows do not lie in the directory.
std::int32_t first_page_with_room(std::int32_t kind, std::int32_t n);

// The blocks of the entity area that pages may take: the area's size, but
// never reaching into the first work area when that begins inside it.
std::int32_t store_block_limit();
// Sequence numbers beyond this leave no room for new pages (except in the
// operations menu, link 2).
constexpr std::int32_t LAST_SEQUENCE_FOR_NEW_PAGES = 1001999;

// Whether a run of `words` words at data id `locator` lies inside an
// existing page of the kind (data begin at page word 2); locator 0 holds
// only an empty run. The length may come from any damaged word.
// Inline: a walk that checks every entity asks it several times an entity.
// The same for a kind of `pages` pages of `size` words, for a walk that
// reads the kind's count and size once.
inline bool run_inside(std::int32_t locator, std::int64_t words, std::int32_t pages, std::int32_t size) {
  if (locator == 0) return words <= 0;
  if (locator <= 1024) return false;
  const std::int32_t page = locator >> 10;
  const std::int32_t offset = locator & 1023;
  return page <= pages && offset >= 2 && words >= 0 && offset + words - 1 <= size;
}
inline bool run_inside_pages(std::int32_t kind, std::int32_t locator, std::int64_t words) {
  if (locator == 0) return words <= 0;
  return run_inside(locator, words, page_count(kind), page_size(kind));
}

// The words of the resident page of a kind; none for a kind outside the
// buffers.
inline std::span<std::uint32_t> resident_page_words(std::int32_t kind) {
  switch (kind) {
    case HEADER_KIND: return adcom_pages.header_page;
    case INT_KIND: return adcom_pages.int_page;
    case REAL_KIND: return adcom_pages.real_page;
    case VIEW_KIND: return adcom_pages.view_page;
    case KIND_5: return adcom_pages.kind5_page;
    default: return {};
  }
}
// Page word `word` (1-based) of the resident page of a kind; a kind or word
// outside the buffers raises error 9.
inline std::uint32_t& page_word(std::int32_t kind, std::int32_t word) {
  const std::span<std::uint32_t> page = resident_page_words(kind);
  if (word < 1 || static_cast<std::size_t>(word) > page.size()) [[unlikely]]
    raise_db_error(DB_ERROR_PAGE_LOAD);
  return page[static_cast<std::size_t>(word - 1)];
}
inline std::int32_t page_int(std::int32_t kind, std::int32_t word) {
  return static_cast<std::int32_t>(page_word(kind, word));
}
inline float page_real(std::int32_t kind, std::int32_t word) { return std::bit_cast<float>(page_word(kind, word)); }
inline void set_page_int(std::int32_t kind, std::int32_t word, std::int32_t value) {
  page_word(kind, word) = static_cast<std::uint32_t>(value);
}
inline void set_page_real(std::int32_t kind, std::int32_t word, float value) {
  page_word(kind, word) = std::bit_cast<std::uint32_t>(value);
}
void mark_page_changed(std::int32_t kind);
// How many times a header, integer, real or fifth-kind page was marked
// changed or a page allocated since the program started: a number that
// stays the same while no entity changes.
std::uint64_t entity_page_changes();

// Whether id's page of a kind is the resident one (the common case, many
// times an entity): the request was checked when the page was read, and a
// new directory makes no page resident, so only the page count can have
// changed. Defined here so that asking costs no call.
inline bool entity_page_resident(std::int32_t kind, std::int32_t id) {
  if (id <= 1023 || kind < 1 || kind > PAGE_KINDS) return false;
  const std::int32_t page = id >> directory_word(DIR_PAGE_SHIFT);
  return resident_page(kind) == page && page <= page_count(kind);
}
// entity_page_resident asked without a call: a count word outside the
// directory gives false instead of raising, and the page request that then
// follows raises the same error. For the lookups asked several times an
// entity, which stay leaf functions when the page is resident.
inline bool entity_page_resident_unchecked(std::int32_t kind, std::int32_t id) {
  if (id <= 1023 || kind < 1 || kind > PAGE_KINDS) return false;
  const std::int32_t* d = ADCOM1.words;
  const std::int32_t page = id >> d[DIR_PAGE_SHIFT - 1];
  if (d[DIR_RESIDENT_PAGE + kind - 2] != page) return false;
  const std::int32_t count_word = d[DIR_COUNT_WORD + kind - 2];
  return count_word >= 1 && count_word <= DIRECTORY_WORDS && page <= d[count_word - 1];
}
// Makes page id >> 10 of a kind resident (writing back a changed page
// first). id 0 does nothing; an impossible request raises error 9.
void read_entity_page_for(std::int32_t kind, std::int32_t id);
inline void load_entity_page(std::int32_t kind, std::int32_t id) {
  // id 0 (an entity without data of the kind) asks for nothing.
  if (id != 0 && !entity_page_resident_unchecked(kind, id)) [[unlikely]]
    read_entity_page_for(kind, id);
}
// The same, with status 1 instead of error 9 (0 on success).
void try_load_entity_page(std::int32_t kind, std::int32_t id, std::int32_t& status);
// Writes the resident page of a kind to its blocks and clears its flag.
void write_back_entity_page(std::int32_t kind);
// Appends a page to a kind and makes it the resident page with its start
// layout. Returns the directory word number of its free count. A page that
// would reach the last block of the store (store_block_limit) or a full
// directory raises store-full (error 65) with nothing changed.
std::int32_t allocate_entity_page(std::int32_t kind);
// Whether allocate_entity_page(kind) would find room now (it raises
// store-full otherwise). Changes nothing.
bool entity_page_allocatable(std::int32_t kind);

// Header pages read in page order without making them resident, for a pass
// that only reads them: the resident page is taken where it lies (it may
// hold changes not yet written back); the others come from the block space
// many pages per transfer, the pages of other kinds between them read along.
class HeaderPageReader {
 public:
  // The words of header page `page`; nullptr when the page does not exist,
  // its row lies outside the entity area or its blocks could not be read.
  const std::uint32_t* words_of(std::int32_t page);

 private:
  std::vector<std::uint32_t> window_;  // blocks read ahead, from window_first_
  std::int32_t window_first_ = 0;  // block of window_[0], relative to the first cache block
  std::int32_t window_blocks_ = 0;  // whole blocks in window_
};

// Where HeaderPageReader reads header page `page`: its first block, relative
// to the first cache block; -1 when the reader refuses the page (it does not
// exist, or its row lies outside the entity area).
std::int32_t header_page_block(std::int32_t page);
// The blocks one header page fills.
std::int32_t header_page_blocks();

// A header slot for a new entity: its id and offset, the word number of its
// page's free count and whether it reuses an emptied slot (1) or the
// page's next free offset (0). The caller advances the page.
void find_header_page_with_room(std::int32_t& id, std::int32_t& offset, std::int32_t& free_word, std::int32_t& reuse);
// While one lives, find_header_page_with_room gives new entities the slot
// after the last entry of the last header page (of a new page when that one
// is full and the store has room for one) rather than an emptied slot
// before it: they come last in walk order, as their sequence numbers do.
// The drawing save makes its own entities so, since the next reading
// numbers the entities in walk order.
class NewEntitiesLast {
 public:
  NewEntitiesLast();
  ~NewEntitiesLast();
  NewEntitiesLast(const NewEntitiesLast&) = delete;
  NewEntitiesLast& operator=(const NewEntitiesLast&) = delete;

 private:
  bool kept_;
};
// The place of a new run of n words of kind 2, 3 or 4 (first fit by page,
// appended at the page's tail), its page made resident. n = 0 gives id 0.
void find_data_page_with_room(std::int32_t kind, std::int32_t n, std::int32_t& id, std::int32_t& offset,
                              std::int32_t& free_word);

// Installs the start words 1-34 of the directory: no pages, no resident
// page, page sizes 1,024, 512, 1,024, 256 and 128, page shift 10. The entity
// area (first block, number of blocks, next free block) is left to the
// caller, which takes it from the work-file header.
void install_directory_template();
