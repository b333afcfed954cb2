// Paging: the directory rows, resident page buffers, and finding room for new data.
#include "engine/store/entity_pages.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/exec/link_numbers.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/db_error.h"
#include "engine/store/entity_header.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"

namespace {

constexpr std::int32_t ROW_WORDS = 2;

std::int32_t& directory_word_unchecked(std::int32_t k) { return ADCOM1.words[k - 1]; }

static_assert(sizeof(Adcom1Block) == DIRECTORY_WORDS * 4);

std::uint32_t* page_buffer(std::int32_t kind) {
  switch (kind) {
    case HEADER_KIND: return adcom_pages.header_page;
    case INT_KIND: return adcom_pages.int_page;
    case REAL_KIND: return adcom_pages.real_page;
    case VIEW_KIND: return adcom_pages.view_page;
    default: return adcom_pages.kind5_page;
  }
}

// The words a page of a kind can have: its buffer's size.
std::int32_t page_capacity(std::int32_t kind) {
  constexpr std::int32_t capacities[PAGE_KINDS] = {
      std::size(AdcomPages{}.header_page), std::size(AdcomPages{}.int_page), std::size(AdcomPages{}.real_page),
      std::size(AdcomPages{}.view_page), std::size(AdcomPages{}.kind5_page)};
  return capacities[kind - 1];
}

bool valid_kind(std::int32_t kind) { return kind >= 1 && kind <= PAGE_KINDS; }

std::int32_t count_word(std::int32_t kind) { return directory_word(DIR_COUNT_WORD + kind - 1); }

// The page size, when it fits the kind's buffer.
bool usable_size(std::int32_t kind) {
  const std::int32_t size = page_size(kind);
  return size > 0 && size <= page_capacity(kind);
}

std::int32_t blocks_for_words(std::int32_t words) { return (words + BLOCK_WORDS - 1) / BLOCK_WORDS; }

bool page_request_valid(std::int32_t kind, std::int32_t id) {
  if (directory_word(DIR_PAGE_SHIFT) != 10 || directory_word(DIR_ROW_WIDTH) != ROW_WORDS) return false;
  if (id <= 1023 || !valid_kind(kind) || !usable_size(kind)) return false;
  const std::int32_t page = id_page(id);
  return page >= 1 && page <= page_count(kind);
}

// Reads page `page` of a kind into its buffer; false when the blocks could
// not be read (the kind then has no resident page).
bool read_page(std::int32_t kind, std::int32_t page) {
  if (ADCOM.page_dirty[kind - 1] != 0) write_back_entity_page(kind);
  const std::int32_t block = directory_word(DIR_FIRST_CACHE_BLOCK) + directory_word(row_block_word(kind, page));
  directory_word(DIR_RESIDENT_PAGE + kind - 1) = -1;
  if (read_work_blocks(block, page_size(kind), page_buffer(kind)) != 0) return false;
  directory_word(DIR_RESIDENT_PAGE + kind - 1) = page;
  return true;
}

// The start layout of a new page of a kind; returns the words in use.
std::int32_t initialise_page(std::int32_t kind) {
  std::uint32_t* words = page_buffer(kind);
  const std::int32_t size = page_size(kind);
  const bool reals = kind == REAL_KIND || kind == VIEW_KIND;
  for (std::int32_t i = 0; i < size; ++i) words[i] = reals ? EMPTY_REAL_BITS : EMPTY_MARK_BITS;
  switch (kind) {
    case HEADER_KIND:
      words[0] = FIRST_ENTRY_OFFSET;
      words[1] = FIRST_ENTRY_OFFSET;
      words[2] = HEADER_ENTRY_WORDS;
      words[3] = 0;
      return 4;
    case INT_KIND: words[0] = 2; return 1;
    case REAL_KIND:
    case VIEW_KIND: words[0] = std::bit_cast<std::uint32_t>(2.0f); return 1;
    default:
      words[0] = 6;
      words[1] = 6;
      words[2] = 5;
      words[3] = 0;
      words[4] = 24;
      return 5;
  }
}

// ---- The room index ---------------------------------------------------------
//
// Per kind, a tree of maxima over the pages' free counts (leaves in page
// order): the first page with at least n free words is one descent from the
// root, and a changed free count one climb from its leaf. Both take as many
// steps as the tree is deep (at most 14 for the 15,755 rows the directory
// holds), however many entities the drawing has. The leaves mirror the
// directory words; a leaf of a row outside the directory holds NO_ROOM.

constexpr std::int32_t NO_ROOM = INT32_MIN;

struct RoomIndex {
  std::vector<std::int32_t> tree;  // node k's children are 2k and 2k + 1; node 1 the root
  std::int32_t leaves = 0;  // a power of two, at least the pages
  std::int32_t pages = -1;  // the kind's page count when built; -1 until built
  std::int32_t rows = 0;  // pages with a leaf: those whose rows lie in the directory
  bool rows_outside = false;  // some row lay outside the directory
};
RoomIndex room_index[PAGE_KINDS];

// The words of a page of a data kind, in the units its offsets count.
std::int32_t page_units(std::int32_t kind) {
  const std::int32_t per_real = ADCOM.words_per_real > 0 ? ADCOM.words_per_real : 1;
  return (kind == REAL_KIND || kind == VIEW_KIND) ? page_size(kind) / per_real : page_size(kind);
}

// The room of a data page that a new run can use: its free words, unless the
// first of them lies past the offsets an id can hold (a real page with one
// free word left, at word 1,024). Header pages keep their free count.
std::int32_t usable_room(std::int32_t kind, std::int32_t free) {
  if (kind == HEADER_KIND) return free;
  const std::int64_t first_free = static_cast<std::int64_t>(page_units(kind)) - free + 1;
  return first_free <= directory_word(DIR_OFFSET_MASK) ? free : 0;
}

// The usable room of a row, NO_ROOM when the row lies outside the directory.
std::int32_t row_free_or_none(std::int32_t kind, std::int32_t page) {
  const std::int32_t k = row_free_word(kind, page);
  return k >= 1 && k <= DIRECTORY_WORDS ? usable_room(kind, directory_word_unchecked(k)) : NO_ROOM;
}

void climb(RoomIndex& index, std::int32_t node) {
  for (node /= 2; node >= 1; node /= 2) index.tree[node] = std::max(index.tree[2 * node], index.tree[2 * node + 1]);
}

void build_room_index(std::int32_t kind) {
  RoomIndex& index = room_index[kind - 1];
  const std::int32_t pages = page_count(kind);
  // A damaged count may be any number: only rows inside the directory get
  // a leaf.
  const std::int32_t first = row_free_word(kind, 1);
  const std::int32_t inside =
      first < 1 || first > DIRECTORY_WORDS ? 0 : std::min(pages, (DIRECTORY_WORDS - first) / ROW_WORDS + 1);
  index.rows = std::max(inside, 0);
  index.leaves = 1;
  while (index.leaves < index.rows) index.leaves *= 2;
  index.tree.assign(2 * static_cast<std::size_t>(index.leaves), NO_ROOM);
  index.rows_outside = index.rows < pages;
  for (std::int32_t page = 1; page <= index.rows; ++page) {
    const std::int32_t free = row_free_or_none(kind, page);
    index.rows_outside |= free == NO_ROOM;
    index.tree[index.leaves + page - 1] = free;
  }
  for (std::int32_t node = index.leaves - 1; node >= 1; --node)
    index.tree[node] = std::max(index.tree[2 * node], index.tree[2 * node + 1]);
  index.pages = pages;
}

// The kind's index, built again when the directory no longer has the pages
// it was built for.
RoomIndex& current_room_index(std::int32_t kind) {
  RoomIndex& index = room_index[kind - 1];
  if (index.pages != page_count(kind)) build_room_index(kind);
  return index;
}

// A new last page of a kind, with its free count.
void index_new_page(std::int32_t kind, std::int32_t page) {
  RoomIndex& index = room_index[kind - 1];
  if (index.pages != page - 1 || index.rows != page - 1 || page > index.leaves) {
    build_room_index(kind);
    return;
  }
  index.pages = page;
  index.rows = page;
  index.tree[index.leaves + page - 1] = row_free_or_none(kind, page);
  climb(index, index.leaves + page - 1);
}

void index_free_count(std::int32_t kind, std::int32_t page) {
  RoomIndex& index = room_index[kind - 1];
  if (page < 1 || page > index.rows) return;  // no leaf: built from the directory when needed
  index.tree[index.leaves + page - 1] = row_free_or_none(kind, page);
  climb(index, index.leaves + page - 1);
}

// The kind and page of the row whose free count is directory word k; kind
// 0 when k is no row's free count.
std::pair<std::int32_t, std::int32_t> row_of_free_word(std::int32_t k) {
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) {
    const std::int32_t rows_from = count_word(kind);
    const std::int32_t at = k - rows_from;
    if (at >= 2 && at % 2 == 0 && at / 2 <= page_count(kind)) return {kind, at / 2};
  }
  return {0, 0};
}

// Where a new page of `blocks` blocks would end the store: at or past the
// last block it may use.
bool store_full_for(std::int32_t blocks) {
  return static_cast<std::int64_t>(directory_word(DIR_NEXT_FREE_BLOCK)) + blocks >= store_block_limit();
}

}  // namespace

void set_free_count(std::int32_t kind, std::int32_t page, std::int32_t value) {
  directory_word(row_free_word(kind, page)) = value;
  index_free_count(kind, page);
}

void add_to_free_count(std::int32_t free_word, std::int32_t delta) {
  directory_word(free_word) += delta;
  const auto [kind, page] = row_of_free_word(free_word);
  if (kind != 0) index_free_count(kind, page);
}

void forget_room_index() {
  for (RoomIndex& index : room_index) index.pages = -1;
}

std::int32_t first_page_with_room(std::int32_t kind, std::int32_t n) {
  if (page_count(kind) < 1) return 0;
  const std::int32_t first = row_free_word(kind, 1);
  if (first < 1) raise_db_error(DB_ERROR_PAGE_LOAD);
  for (bool rebuilt = false;; rebuilt = true) {
    RoomIndex& index = current_room_index(kind);
    if (index.tree[1] < n) {
      if (index.rows_outside) raise_db_error(DB_ERROR_PAGE_LOAD);
      return 0;
    }
    std::int32_t node = 1;
    while (node < index.leaves) node = index.tree[2 * node] >= n ? 2 * node : 2 * node + 1;
    const std::int32_t page = node - index.leaves + 1;
    // A free count written past the index (by an outside caller of the
    // directory) shows here: the index is built again from the directory,
    // after which every leaf agrees with its row.
    if (rebuilt || row_free_or_none(kind, page) == index.tree[node]) return page;
    build_room_index(kind);
  }
}

std::int32_t store_block_limit() {
  std::int32_t limit = directory_word(DIR_BLOCK_LIMIT);
  const std::int32_t first = directory_word(DIR_FIRST_CACHE_BLOCK);
  const std::int32_t first_work_area = CMDSTA.work_area_start[0];
  // The work areas follow the entity area; a layout whose first work area
  // begins inside it still keeps the pages out of it.
  if (first > 0 && first_work_area > first) limit = std::min(limit, first_work_area - first);
  return limit;
}

std::int32_t row_block_word(std::int32_t kind, std::int32_t page) {
  return count_word(kind) + ROW_WORDS * (page - 1) + 1;
}

std::int32_t row_free_word(std::int32_t kind, std::int32_t page) { return row_block_word(kind, page) + 1; }

namespace {
std::uint64_t entity_changes = 0;
}  // namespace

void mark_page_changed(std::int32_t kind) {
  ADCOM.page_dirty[kind - 1] = 1;
  if (kind != VIEW_KIND) ++entity_changes;
}

std::uint64_t entity_page_changes() { return entity_changes; }

void read_entity_page_for(std::int32_t kind, std::int32_t id) {
  std::int32_t status = 0;
  try_load_entity_page(kind, id, status);
  if (status != 0) raise_db_error(DB_ERROR_PAGE_LOAD);
}

void try_load_entity_page(std::int32_t kind, std::int32_t id, std::int32_t& status) {
  status = 0;
  if (id == 0) return;
  if (entity_page_resident(kind, id)) return;
  if (!page_request_valid(kind, id)) {
    status = 1;
    return;
  }
  const std::int32_t page = id_page(id);
  if (resident_page(kind) == page) return;
  if (!read_page(kind, page)) status = 1;
}

void write_back_entity_page(std::int32_t kind) {
  if (!valid_kind(kind)) raise_db_error(DB_ERROR_WRITE_BACK);
  const std::int32_t page = resident_page(kind);
  if (page < 1) return;
  if (page > page_count(kind)) raise_db_error(DB_ERROR_WRITE_BACK);
  const std::int32_t relative = directory_word(row_block_word(kind, page));
  if (relative < 0 || relative > directory_word(DIR_BLOCK_LIMIT) || !usable_size(kind))
    raise_db_error(DB_ERROR_WRITE_BACK);
  const std::int32_t size = page_size(kind);
  ADCOM.page_dirty[kind - 1] = 0;
  if (write_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK) + relative, size, page_buffer(kind)) != 0) {
    // The page was not stored: it stays changed, so nothing is lost.
    ADCOM.page_dirty[kind - 1] = 1;
    raise_db_error(DB_ERROR_WRITE_BACK);
  }
  // The free count of a data page must agree with its next-free word.
  const std::int32_t free_count = directory_word(row_free_word(kind, page));
  if (kind == INT_KIND && free_count != size - page_int(INT_KIND, 1) + 1) raise_db_error(DB_ERROR_WRITE_BACK);
  if (kind == REAL_KIND &&
      static_cast<double>(free_count) != static_cast<double>(size) - static_cast<double>(page_real(REAL_KIND, 1)) + 1.0)
    raise_db_error(DB_ERROR_WRITE_BACK);
}

bool entity_page_allocatable(std::int32_t kind) {
  if (!valid_kind(kind) || !usable_size(kind) || store_full_for(blocks_for_words(page_size(kind)))) return false;
  const std::int32_t new_first_free = directory_word(DIR_FIRST_FREE) + ROW_WORDS;
  if (new_first_free > directory_word(DIR_LAST_USABLE) + 1 || new_first_free > DIRECTORY_WORDS + 1) return false;
  return CMDSTA.link == LINK_OPERATIONS_MENU || ENTHDR.adcom_next_seq <= LAST_SEQUENCE_FOR_NEW_PAGES;
}

std::int32_t allocate_entity_page(std::int32_t kind) {
  if (!valid_kind(kind)) raise_store_full();
  if (!usable_size(kind)) raise_db_error(DB_ERROR_PAGE_LOAD);
  const std::int32_t size = page_size(kind);
  const std::int32_t blocks = blocks_for_words(size);
  if (store_full_for(blocks)) raise_store_full();
  // Every check comes before the directory changes, so that a full store
  // leaves the directory as it was.
  const std::int32_t old_first_free = directory_word(DIR_FIRST_FREE);
  const std::int32_t new_first_free = old_first_free + ROW_WORDS;
  if (new_first_free > directory_word(DIR_LAST_USABLE) + 1 || new_first_free > DIRECTORY_WORDS + 1) raise_store_full();
  if (CMDSTA.link != LINK_OPERATIONS_MENU && ENTHDR.adcom_next_seq > LAST_SEQUENCE_FOR_NEW_PAGES) raise_store_full();

  write_back_entity_page(kind);

  const std::int32_t count = page_count(kind);
  const std::int32_t new_row = row_block_word(kind, count + 1);
  if (new_row < 1 || new_row + 1 > DIRECTORY_WORDS || new_row > old_first_free) raise_db_error(DB_ERROR_PAGE_LOAD);
  // Open a row after the kind's last one: later kinds move up two words, in
  // one move of memory (the checks above keep it inside the directory).
  std::int32_t* words = ADCOM1.words;
  std::copy_backward(words + (new_row - 1), words + (old_first_free - 1), words + (old_first_free - 1 + ROW_WORDS));
  for (std::int32_t later = kind + 1; later <= PAGE_KINDS; ++later)
    directory_word(DIR_COUNT_WORD + later - 1) += ROW_WORDS;
  directory_word(DIR_FIRST_FREE) = new_first_free;

  const std::int32_t in_use = initialise_page(kind);
  mark_page_changed(kind);
  directory_word(new_row) = directory_word(DIR_NEXT_FREE_BLOCK);
  directory_word(new_row + 1) = size - in_use;
  directory_word(DIR_NEXT_FREE_BLOCK) += blocks;
  directory_word(count_word(kind)) = count + 1;
  directory_word(DIR_RESIDENT_PAGE + kind - 1) = count + 1;
  index_new_page(kind, count + 1);
  return new_row + 1;
}

namespace {

bool new_entities_last = false;

// The slot after the last entry of the last header page, or of a new page
// when that one is full; false, with nothing changed, when it is full and
// the store has no room for another page.
bool last_header_slot(std::int32_t& id, std::int32_t& offset, std::int32_t& free_word) {
  std::int32_t page = page_count(HEADER_KIND);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (page >= 1) {
      load_entity_page(HEADER_KIND, make_id(page, 0));
      const std::int32_t next = page_int(HEADER_KIND, 1);
      const std::int32_t first = page_int(HEADER_KIND, 2);
      if (next < first || first < FIRST_ENTRY_OFFSET) raise_db_error(DB_ERROR_HEADER_SLOT);
      if (next < HEADER_SLOT_LIMIT) {
        set_page_int(HEADER_KIND, next, 0);
        id = make_id(page, next);
        offset = next;
        free_word = row_free_word(HEADER_KIND, page);
        return true;
      }
    }
    if (attempt == 1 || !entity_page_allocatable(HEADER_KIND)) return false;
    allocate_entity_page(HEADER_KIND);
    page = page_count(HEADER_KIND);
  }
  return false;
}

}  // namespace

NewEntitiesLast::NewEntitiesLast() : kept_(new_entities_last) { new_entities_last = true; }
NewEntitiesLast::~NewEntitiesLast() { new_entities_last = kept_; }

void find_header_page_with_room(std::int32_t& id, std::int32_t& offset, std::int32_t& free_word, std::int32_t& reuse) {
  const std::int32_t entry = HEADER_ENTRY_WORDS;
  if (page_count(HEADER_KIND) < 0) raise_db_error(DB_ERROR_HEADER_SLOT);
  if (new_entities_last && last_header_slot(id, offset, free_word)) {
    reuse = 0;
    return;
  }
  for (;;) {
    if (page_count(HEADER_KIND) < 0) raise_db_error(DB_ERROR_HEADER_SLOT);
    std::int32_t page = first_page_with_room(HEADER_KIND, entry);
    if (page == 0) {
      allocate_entity_page(HEADER_KIND);
      page = page_count(HEADER_KIND);
    }
    load_entity_page(HEADER_KIND, make_id(page, 0));
    const std::int32_t next = page_int(HEADER_KIND, 1);
    const std::int32_t first = page_int(HEADER_KIND, 2);
    if (next < first || first < FIRST_ENTRY_OFFSET) raise_db_error(DB_ERROR_HEADER_SLOT);
    const std::int32_t size = page_size(HEADER_KIND);
    free_word = row_free_word(HEADER_KIND, page);
    // Free count + next free offset is 1,025 for a page none of whose slots
    // was emptied (each live entry takes 7 words from both sides): its
    // slots need no scan.
    const bool maybe_emptied = static_cast<std::int64_t>(directory_word(free_word)) + next !=
                               static_cast<std::int64_t>(HEADER_SLOT_LIMIT) + FIRST_ENTRY_OFFSET;
    if (next > first && maybe_emptied) {
      for (std::int32_t at = first; at < next && at + entry - 1 <= size; at += entry) {
        if (page_word(HEADER_KIND, at) == 0) {
          id = make_id(page, at);
          offset = at;
          reuse = 1;
          return;
        }
      }
    }
    if (next <= size) set_page_int(HEADER_KIND, next, 0);
    if (next < HEADER_SLOT_LIMIT) {
      id = make_id(page, next);
      offset = next;
      reuse = 0;
      return;
    }
    // The page is full: never offer it again.
    set_free_count(HEADER_KIND, page, FIRST_ENTRY_OFFSET);
  }
}

void find_data_page_with_room(std::int32_t kind, std::int32_t n, std::int32_t& id, std::int32_t& offset,
                              std::int32_t& free_word) {
  if (n < 0 || kind < INT_KIND || kind > PAGE_KINDS) raise_db_error(DB_ERROR_DATA_ROOM);
  if (n == 0) {
    id = 0;
    return;
  }
  if (page_count(kind) < 0) raise_db_error(DB_ERROR_DATA_ROOM);
  std::int32_t page = first_page_with_room(kind, n);
  if (page == 0) {
    const std::int32_t fresh_free = allocate_entity_page(kind);
    page = page_count(kind);
    if (n > directory_word(fresh_free)) raise_db_error(DB_ERROR_DATA_ROOM);
  }
  load_entity_page(kind, make_id(page, 0));
  free_word = row_free_word(kind, page);
  const std::int32_t units = page_units(kind);
  const std::int32_t at = units - directory_word(free_word) + 1;
  if (kind == INT_KIND && page_int(INT_KIND, 1) < 1) raise_db_error(DB_ERROR_DATA_ROOM);
  if (kind == REAL_KIND && !(page_real(REAL_KIND, 1) > 0.0f)) raise_db_error(DB_ERROR_DATA_ROOM);
  // The run must lie after the page's next-free word and inside the page,
  // and begin at an offset its id can hold.
  if (at < 2 || at + n - 1 > units || at > directory_word(DIR_OFFSET_MASK)) raise_db_error(DB_ERROR_DATA_ROOM);
  id = make_id(page, at);
  offset = at;
}

// Blocks per transfer of the header page reader: 256 KiB.
constexpr std::int32_t READER_WINDOW_BLOCKS = 512;

std::int32_t header_page_blocks() { return blocks_for_words(page_size(HEADER_KIND)); }

std::int32_t header_page_block(std::int32_t page) {
  // The checks of a page request.
  if (page < 1 || !page_request_valid(HEADER_KIND, make_id(page, 0))) return -1;
  const std::int32_t relative = directory_word(row_block_word(HEADER_KIND, page));
  if (relative < 0 || relative > directory_word(DIR_BLOCK_LIMIT) - header_page_blocks()) return -1;
  return relative;
}

const std::uint32_t* HeaderPageReader::words_of(std::int32_t page) {
  if (page < 1 || !page_request_valid(HEADER_KIND, make_id(page, 0))) return nullptr;
  if (resident_page(HEADER_KIND) == page) return adcom_pages.header_page;
  const std::int32_t relative = header_page_block(page);
  if (relative < 0) return nullptr;
  const std::int32_t blocks = header_page_blocks();
  const std::int32_t limit = directory_word(DIR_BLOCK_LIMIT);
  if (relative < window_first_ || relative + blocks > window_first_ + window_blocks_) {
    // From this page on, no further than the blocks in use.
    const std::int32_t n = std::min(
        std::clamp(directory_word(DIR_NEXT_FREE_BLOCK) - relative, blocks, READER_WINDOW_BLOCKS), limit - relative);
    window_.resize(static_cast<std::size_t>(n) * BLOCK_WORDS);
    window_blocks_ = 0;
    if (read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK) + relative, n * BLOCK_WORDS, window_.data()) != 0)
      return nullptr;
    window_first_ = relative;
    window_blocks_ = n;
  }
  return window_.data() + static_cast<std::size_t>(relative - window_first_) * BLOCK_WORDS;
}

void install_directory_template() {
  forget_room_index();
  constexpr std::int32_t words[34] = {35,   DIRECTORY_WORDS,
                                      -1,   -1,
                                      -1,   -1,
                                      -1,   1024,
                                      512,  1024,
                                      256,  128,
                                      30,   31,
                                      32,   33,
                                      34,   0,
                                      0,    0,
                                      1023, 10,
                                      2,    -1,
                                      -1,   -1,
                                      -1,   -1,
                                      0,    0,
                                      0,    0,
                                      0,    0};
  for (std::int32_t k = 1; k <= 34; ++k) directory_word_unchecked(k) = words[k - 1];
}
