// Drawing retrieve: the file read and checked chunk by chunk, then committed.
//
// Sections: the chunk buffer; reading and checking the file; the commit; opening
// and finishing; pfm03.
#include "engine/store/drawing_retrieve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/display/graphics_area.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/drawing_lookup.h"
#include "engine/exec/text_utils.h"
#include "engine/files/file_transfer.h"
#include "engine/files/new_drawing_defaults.h"
#include "engine/modals/colour_names.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_identity.h"
#include "engine/store/drawing_pack.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_pages.h"
#include "engine/store/file_utilities.h"
#include "engine/store/kept_drawing.h"
#include "engine/store/retrieve_repair.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "engine/views/view_repaint.h"
#include "engine/window/palette.h"
#include "engine/window/window_services.h"

namespace {

// ---- The chunk buffer -----------------------------------------------------

constexpr std::int32_t NAME_CHARS = 28;
constexpr std::int32_t DIRECTORY_COPY_WORDS = 512;
constexpr std::int32_t LAST_FILLED_DIRECTORY_WORD = 31542;
// The fewest words the directory's header and count words take.
constexpr std::int32_t DIRECTORY_HEADER_WORDS = 34;
// Blocks of the data space moved per transfer into the block space (the
// block cache splits a transfer where the areas change): about 370 KiB, so
// that a chunk stays in the processor's cache from its read through its
// checksum to its write, and its buffer costs few first touches.
constexpr std::int32_t CHUNK_BLOCKS = 23 * 32;

// Directory words that describe the running program's block space: the
// directory limit, the five page sizes, the first block of the entity area
// and its size. The file's values are replaced by the running ones.
constexpr std::int32_t RUNNING_DIRECTORY_WORDS[] = {2, 8, 9, 10, 11, 12, 18, 19};
constexpr std::int32_t DIR_DATA_BLOCKS = 20;
constexpr std::int32_t DIR_OFFSET_MASK = 21;
constexpr std::int32_t DIR_PAGE_SHIFT = 22;
constexpr std::int32_t DIR_ROW_WIDTH = 23;

// The prompt areas' layout: the running window's, not the one of the screen
// the drawing was saved on (a file's words there could place prompts, or
// overflow their sums, anywhere).
constexpr int PROMPT_LAYOUT_WORD =
    kSavedStateFirstWord + static_cast<int>((offsetof(SavedState, cmdsta) + offsetof(CmdstaBlock, prompt_layout)) / 4);
constexpr int PROMPT_LAYOUT_WORDS = static_cast<int>(sizeof(PromptLayout) / 4);

// Header words of the running program: the three store words after ENTHDR,
// the words per stored real, the link a database error goes back to (the
// program's own: a file's link could send every error to the drawing
// management, which draws the drawing again and meets the error again) and
// the words of a view record (the store's own layout, 1 and 20 in every
// drawing: a file's other value would make each entity read as damaged
// once its views are rebuilt), from the integer construction area's size
// to the starts of the four work areas, and the prompt areas' layout.
constexpr std::pair<int, int> RUNNING_HEADER_RUNS[] = {
    {292, 3}, {295, 1}, {308, 2}, {708, 12}, {PROMPT_LAYOUT_WORD, PROMPT_LAYOUT_WORDS}};
static_assert(offsetof(SavedState, adcom) + offsetof(AdcomBlock, words_per_real) == saved_word_offset(295));
static_assert(offsetof(SavedState, adcom) + offsetof(AdcomBlock, return_link) == saved_word_offset(308));
static_assert(offsetof(SavedState, adcom) + offsetof(AdcomBlock, view_record_size) == saved_word_offset(309));
static_assert(PROMPT_LAYOUT_WORD + PROMPT_LAYOUT_WORDS <= 708 || PROMPT_LAYOUT_WORD >= 720);

std::string message;

// Everything read from the file before it replaces the running drawing.
struct Staged {
  std::string path;
  DrawingStream stream;
  bool read_only = false;
  DirectoryEntry entry{};
  HeaderArea header{};
  std::span<std::int32_t> directory;  // word k at [k - 1] (directory_buffer())
  std::int64_t data_offset = 0;  // where the data blocks start in the file
  std::int32_t chunk_blocks = 0;  // data blocks read at a time, a whole number of checksum chunks
  // The first word of each integer and real data page's first block, as the
  // checks leave it, by block: the move into the block space writes these.
  std::vector<std::pair<std::int32_t, std::int32_t>> page_first_words;
  bool checksum_differs = false;
  LoadedDrawing loaded;
  std::int32_t block_total = 0;
  std::int32_t overflow_records = 0;
  std::int32_t data_blocks = 0;  // data blocks moved into the block space: all of them in the file
  std::int32_t readable_blocks = 0;  // data blocks the file holds of those its counts claim
  std::int32_t cut_off = 0;  // blocks the directory's pages use past the file's end
  std::int32_t growth = 0;
  ColourReconciliation colours;
  std::vector<std::int32_t> unreadable;  // data records that could not be read, from 0
  std::int32_t& dir(std::int32_t k) { return directory[static_cast<std::size_t>(k - 1)]; }

  Staged() = default;
  Staged(const Staged&) = delete;
  Staged& operator=(const Staged&) = delete;
  // A retrieve left by a database error does not keep the file open.
  ~Staged() {
    std::int32_t closed = 0;
    if (stream.is_open()) close_stream(stream, closed);
  }
};

// The buffer one chunk of data blocks is read into. Kept from one retrieve
// to the next: a fresh one costs a page fault per 4 KiB.
std::int32_t* chunk_buffer(std::size_t words) {
  static std::unique_ptr<std::int32_t[]> buffer;
  static std::size_t size = 0;
  if (size < words) {
    buffer.reset();
    buffer = std::make_unique_for_overwrite<std::int32_t[]>(words);
    size = words;
  }
  return buffer.get();
}

// The page directory as read, kept from one retrieve to the next for the
// same reason.
std::span<std::int32_t> directory_buffer() {
  static std::array<std::int32_t, DIRECTORY_WORDS> words;
  return words;
}

// A failed retrieve: the message, the scratch stream closed, the running
// drawing untouched.
void fail(Staged& s, std::int32_t& status, std::int32_t code, std::string_view why) {
  std::int32_t closed = 0;
  close_stream(s.stream, closed);
  status = code;
  message = why;
}

std::string trimmed_name() {
  std::string name(VIEWST.drawing_name, NAME_CHARS);
  if (const auto nul = name.find('\0'); nul != std::string::npos) name.resize(nul);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

void swap_words(HeaderArea& h, int first, int count) {
  for (int w = first; w < first + count; ++w) swap_word_bytes(header_at(h, w));
}

std::int32_t records_for(std::int32_t words) { return words > 0 ? (words + RECORD_WORDS - 1) / RECORD_WORDS : 0; }

// Bytes a file of this layout needs for the entry and `blocks` records of
// 128 words.
std::int64_t needed_bytes(std::int32_t kind, std::int64_t blocks) {
  switch (kind) {
    case LAYOUT_FRAMED:
    case LAYOUT_FRAMED_SWAPPED: return (60 + 8) + blocks * (512 + 8);
    case LAYOUT_PREFIXED:
    case LAYOUT_PREFIXED_SWAPPED: return LAYOUT_PREFIX_BYTES + (60 + 4) + blocks * (512 + 4);
    default: return 60 + blocks * 512;
  }
}

std::int64_t file_size(const DrawingStream& s) {
  struct stat st {};
  return ::fstat(s.fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// ---- Reading and checking the file ----------------------------------------

// The directory entry and the header area, with the header's character
// words brought to this host's order.
bool read_header(Staged& s, std::int32_t& status) {
  std::int32_t rs = 1;
  read_stream_record(s.stream, s.entry, DIRECTORY_ENTRY_WORDS, rs);
  if (rs != 0) {
    fail(s, status, RETRIEVE_UNREADABLE, "The drawing file is too short for a drawing");
    return false;
  }
  read_stream_blocks(s.stream, s.header, HEADER_AREA_RECORDS, rs);
  if (rs != 0) {
    fail(s, status, RETRIEVE_UNREADABLE, "The drawing file ends inside its header area");
    return false;
  }
  std::int32_t& mark = header_at(s.header, header_word::mark);
  if (mark != HEADER_MARK) {
    swap_word_bytes(mark);
    if (mark != HEADER_MARK) {
      fail(s, status, RETRIEVE_UNREADABLE, "The file has no drawing header");
      return false;
    }
    s.loaded.reversed = true;
    swap_words(s.header, header_word::release_chars, 1);
    swap_words(s.header, header_word::drawing_name, 7);
    if (header_at(s.header, header_word::identity_mark) == char_word("TINI")) {
      swap_words(s.header, header_word::identity_name, 8);
      swap_words(s.header, header_word::identity_mark, 1);
    }
  }
  // The caller's name and sheet win over the recorded ones.
  std::memcpy(&header_at(s.header, header_word::drawing_name), VIEWST.drawing_name, NAME_CHARS);
  header_at(s.header, header_word::sheet_number) = VIEWST.sheet_number;
  // The entry's name as written on a host of either order.
  auto entry_name_differs = [&] {
    return std::memcmp(s.entry.data() + (entry_word::name - 1), VIEWST.drawing_name, NAME_CHARS) != 0;
  };
  auto swap_entry_name = [&] {
    for (int k = 0; k < 7; ++k) swap_word_bytes(s.entry[static_cast<std::size_t>(entry_word::name - 1 + k)]);
  };
  if (entry_name_differs()) {
    swap_entry_name();
    if (entry_name_differs()) swap_entry_name();
  }
  return true;
}

// The page directory, the run-time words and the release.
bool read_directory(Staged& s, std::int32_t& status) {
  HeaderArea& h = s.header;
  if (header_at(h, header_word::sheet_number) > 999) header_at(h, header_word::sheet_number) = 0;
  char name[NAME_CHARS];
  std::memcpy(name, &header_at(h, header_word::drawing_name), NAME_CHARS);
  for (int k = 12; k < NAME_CHARS; ++k) {
    const auto c = static_cast<unsigned char>(name[k]);
    if (c < 32 || c > 126) {
      std::fill(name + k, name + NAME_CHARS, ' ');
      break;
    }
  }
  std::memcpy(&header_at(h, header_word::drawing_name), name, NAME_CHARS);

  header_at(h, header_word::redraw_request) = 0;
  for (const auto& [first, count] : RUNNING_HEADER_RUNS)
    std::memcpy(&header_at(h, first), reinterpret_cast<const char*>(&saved_state) + saved_word_offset(first),
                static_cast<std::size_t>(count) * 4);

  s.loaded.release = header_at(h, header_word::release) & 65535;
  if (s.loaded.release > CURRENT_RELEASE) {
    fail(s, status, RETRIEVE_REFUSED, "The drawing was saved by a newer release");
    return false;
  }
  header_at(h, header_word::release) = CURRENT_RELEASE;

  s.directory = directory_buffer();
  std::fill(s.directory.begin(), s.directory.end(), 0);
  std::copy_n(h.begin() + (header_word::directory_copy - 1), DIRECTORY_COPY_WORDS, s.directory.begin());
  const std::int32_t first_free = s.dir(DIR_FIRST_FREE);
  if (first_free <= DIRECTORY_HEADER_WORDS || first_free > DIRECTORY_WORDS + 1) {
    fail(s, status, RETRIEVE_UNREADABLE, "The page directory of the drawing is larger than the store allows");
    return false;
  }
  const std::int32_t overflow = first_free - (DIRECTORY_COPY_WORDS + 1);
  s.overflow_records = records_for(overflow);
  return true;
}

// The file must hold the header and directory records its entry counts. A
// file cut short inside its data blocks still loads: the blocks of its
// pages that it lacks come in as lost ones (count_lost_blocks), and no more
// are looked for than the directory says are in use.
bool check_block_total(Staged& s, std::int32_t& status) {
  s.block_total = s.entry[entry_word::block_total - 1];
  // A damaged count may be any word: compared before it is subtracted from.
  if (s.block_total < HEADER_AREA_RECORDS + s.overflow_records) {
    fail(s, status, RETRIEVE_UNREADABLE, "The block count of the drawing is too small for its header");
    return false;
  }
  const std::int64_t size = file_size(s.stream);
  const std::int64_t head = needed_bytes(s.stream.kind, HEADER_AREA_RECORDS + s.overflow_records);
  if (size < head) {
    fail(s, status, RETRIEVE_UNREADABLE, "The drawing file ends before its data blocks");
    return false;
  }
  s.data_blocks = s.block_total - HEADER_AREA_RECORDS - s.overflow_records;
  const std::int64_t record_bytes = needed_bytes(s.stream.kind, 1) - needed_bytes(s.stream.kind, 0);
  const std::int64_t in_file = (size - head) / record_bytes;
  if (in_file < s.data_blocks) s.data_blocks = std::max(std::min(s.data_blocks, s.dir(DIR_DATA_BLOCKS)), 0);
  s.readable_blocks = static_cast<std::int32_t>(std::min<std::int64_t>(in_file, s.data_blocks));
  return true;
}

bool check_state_words(Staged& s, std::int32_t& status) {
  if (s.loaded.reversed) swap_reversed_table_texts(s.header);
  validate_state_words(s.header);
  const std::int32_t variables = header_at(s.header, header_word::variable_count);
  if (variables > MOST_VARIABLES) {
    fail(s, status, RETRIEVE_UNREADABLE, "The drawing's variable table holds more names than it has room for");
    return false;
  }
  if (s.loaded.reversed) swap_reversed_modal_texts(s.header);
  s.colours = reconcile_colours(s.header);
  return true;
}

bool read_directory_overflow(Staged& s, std::int32_t& status) {
  // The records in one read; the words past the directory's end are dropped.
  std::vector<std::int32_t> records(static_cast<std::size_t>(s.overflow_records) * RECORD_WORDS);
  std::int32_t rs = 1;
  read_stream_blocks(s.stream, records, s.overflow_records, rs);
  if (rs != 0) {
    fail(s, status, RETRIEVE_UNREADABLE, "The page directory of the drawing cannot be read");
    return false;
  }
  const std::size_t kept = std::min<std::size_t>(records.size(), DIRECTORY_WORDS - DIRECTORY_COPY_WORDS);
  std::copy_n(records.begin(), kept, s.directory.begin() + DIRECTORY_COPY_WORDS);
  // first_free was checked to lie in 35..31,545: the words from it to the
  // last filled word, when there are any, are emptied.
  const std::int32_t first_free = s.dir(DIR_FIRST_FREE);
  if (first_free <= LAST_FILLED_DIRECTORY_WORD)
    std::fill(s.directory.begin() + (first_free - 1), s.directory.begin() + LAST_FILLED_DIRECTORY_WORD,
              static_cast<std::int32_t>(EMPTY_WORD_MARK));
  for (std::int32_t k : RUNNING_DIRECTORY_WORDS) s.dir(k) = directory_word(k);
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) s.dir(DIR_RESIDENT_PAGE + kind - 1) = -1;
  return true;
}

// A file cut short: what is lost is counted from the pages the directory
// uses, after its cut, not from the counts, which a failed copy leaves
// claiming anything. The blocks of those pages past the file's end are the
// lost ones (each in one page: pages do not overlap); nothing is read or
// written for them, and only the blocks the file holds are moved.
void count_lost_blocks(Staged& s) {
  if (s.readable_blocks >= s.data_blocks) return;
  s.data_blocks = s.readable_blocks;
  s.cut_off = std::max(s.dir(DIR_DATA_BLOCKS) - s.readable_blocks, 0);
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) {
    const std::int32_t count_word = s.dir(DIR_COUNT_WORD + kind - 1);
    const std::int32_t blocks = records_for(s.dir(DIR_PAGE_SIZE + kind - 1));
    for (std::int32_t page = 1; page <= s.dir(count_word); ++page) {
      const std::int32_t first = s.dir(count_word + 2 * page - 1);
      for (std::int32_t b = std::max(first, s.readable_blocks); b < first + blocks; ++b) s.unreadable.push_back(b);
    }
  }
}

// The directory must describe pages that lie in the data blocks read, so
// that paging never leaves the directory, a page buffer or the blocks.
bool check_directory(Staged& s, std::int32_t& status) {
  auto damaged = [&] {
    fail(s, status, RETRIEVE_UNREADABLE, "The page directory of the drawing is damaged");
    return false;
  };
  if (s.dir(DIR_OFFSET_MASK) != 1023 || s.dir(DIR_PAGE_SHIFT) != 10 || s.dir(DIR_ROW_WIDTH) != 2) return damaged();
  const std::int32_t first_free = s.dir(DIR_FIRST_FREE);
  const std::int32_t used_blocks = std::min(s.dir(DIR_DATA_BLOCKS), s.data_blocks);
  if (s.dir(DIR_DATA_BLOCKS) < 0) return damaged();
  std::int32_t next_free = DIR_WALK_OFFSET + 1;  // the first word after the directory's header words
  std::int32_t pages_end = 0;  // the block after the last page
  // Each page's first block and its block count, by kind.
  std::vector<std::pair<std::int32_t, std::int32_t>> runs[PAGE_KINDS];
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) {
    const std::int32_t count_word = s.dir(DIR_COUNT_WORD + kind - 1);
    if (count_word < next_free || count_word >= first_free) return damaged();
    const std::int32_t pages = s.dir(count_word);
    if (pages < 0 || pages > (first_free - 1 - count_word) / 2) return damaged();
    const std::int32_t size = s.dir(DIR_PAGE_SIZE + kind - 1);
    const std::int32_t blocks = records_for(size);
    for (std::int32_t page = 1; page <= pages; ++page) {
      const std::int32_t block = s.dir(count_word + 2 * page - 1);
      const std::int32_t free = s.dir(count_word + 2 * page);
      if (block < 0 || block > used_blocks - blocks || free < 0 || free > size) return damaged();
      pages_end = std::max(pages_end, block + blocks);
      runs[kind - 1].emplace_back(block, blocks);
    }
    next_free = count_word + 2 * pages + 1;
  }
  if (next_free > first_free) return damaged();
  // Two pages in one block would write over each other. A kind's pages are
  // made in the order of their blocks: the kinds' ordered lists are merged,
  // unless one is out of order.
  std::vector<std::pair<std::int32_t, std::int32_t>> all;
  for (const auto& kind : runs) {
    if (!std::is_sorted(kind.begin(), kind.end())) {
      all.clear();
      for (const auto& k : runs) all.insert(all.end(), k.begin(), k.end());
      std::sort(all.begin(), all.end());
      break;
    }
    const auto middle = static_cast<std::ptrdiff_t>(all.size());
    all.insert(all.end(), kind.begin(), kind.end());
    std::inplace_merge(all.begin(), all.begin() + middle, all.end());
  }
  for (std::size_t k = 1; k < all.size(); ++k)
    if (all[k - 1].first + all[k - 1].second > all[k].first) return damaged();
  // Pages are taken one after another from the next free block, so no
  // block after the last page holds anything: a count past it (a damaged
  // one may be any number) would make every later save that long.
  s.dir(DIR_DATA_BLOCKS) = std::min(s.dir(DIR_DATA_BLOCKS), pages_end);
  count_lost_blocks(s);
  return true;
}

// A drawing of a release before 4.0 is converted after it is in, with
// scratch copies of its pages: the room for them is asked first, so that a
// conversion that cannot be made leaves the drawing open before as it was.
bool check_conversion_room(Staged& s, std::int32_t& status) {
  if (s.loaded.release >= OLDEST_DIRECT_RELEASE || pack_scratch_room_for(s.dir(DIR_NEXT_FREE_BLOCK))) return true;
  fail(s, status, RETRIEVE_REFUSED, "Insufficient Disk Free Space to convert the drawing of an older release");
  return false;
}

// The working drawing's area grows when the drawing would nearly fill it;
// the data must then fit the area.
bool plan_growth(Staged& s, std::int32_t& status) {
  std::array<std::int32_t, BLOCK_WORDS> block0{};
  if (read_work_file_blocks(0, BLOCK_WORDS, block0.data()) != 0) {
    fail(s, status, RETRIEVE_UNREADABLE, "The work file cannot be read");
    return false;
  }
  const double size = block0[HEADER_AREA_WORD - 1 + WORKING_DRAWING];
  // Planned from the blocks the file holds: the count of a file cut short
  // is known false, and would grow the user's work file for good.
  const double total = std::min<double>(s.block_total, HEADER_AREA_RECORDS + s.overflow_records + s.readable_blocks);
  if (total > static_cast<double>(static_cast<std::int64_t>(0.9 * size))) {
    // The work file's block numbers are 32-bit words: a drawing that would
    // grow them past that is refused, not wrapped round.
    const double growth = std::max(0.0, 1.1 * total - size);
    if (growth > static_cast<double>(INT32_MAX) - std::max<double>(0, block0[HEADER_TOTAL_WORD - 1])) {
      fail(s, status, RETRIEVE_UNREADABLE, "The drawing is too large for the work file");
      return false;
    }
    s.growth = static_cast<std::int32_t>(growth);
  }
  // The pages the file lacks keep their places in the block space too.
  const std::int32_t spanned = std::max(s.data_blocks, s.dir(DIR_DATA_BLOCKS));
  if (static_cast<std::int64_t>(spanned) > static_cast<std::int64_t>(store_block_limit()) + s.growth) {
    fail(s, status, RETRIEVE_UNREADABLE, "The drawing is too large for the work file");
    return false;
  }
  return true;
}

// The data blocks are read twice, a chunk at a time, so that no copy of the
// whole drawing is held: once here, to check them before anything of the
// running drawing is touched, and once more to move them into the block
// space.

// The checksum combines the data blocks in chunks of the five page sizes
// together.
std::int32_t checksum_chunk_blocks(const Staged& s) {
  std::int32_t chunk_words = 0;
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind)
    chunk_words += s.directory[static_cast<std::size_t>(DIR_PAGE_SIZE + kind - 2)];
  return std::max(records_for(chunk_words), 1);
}

// Data blocks first to first + n - 1 into `into`: a record that cannot be
// read, or that the file was cut short before, comes in as zero words and is
// listed in `unreadable` (block numbers from 0). False when the file could
// not be read at all.
bool read_data_chunk(Staged& s, std::int32_t first, std::int32_t n, std::int32_t* into,
                     std::vector<std::int32_t>& unreadable) {
  const std::int32_t readable = std::clamp(s.readable_blocks - first, 0, n);
  if (readable > 0) {
    std::vector<std::int32_t> found;
    std::int32_t rs = 1;
    read_stream_blocks_salvaging(s.stream,
                                 std::span<std::int32_t>(into, static_cast<std::size_t>(readable) * RECORD_WORDS),
                                 readable, &found, rs);
    if (rs != 0) return false;
    for (std::int32_t b : found) unreadable.push_back(first + b);
  }
  std::fill(into + static_cast<std::size_t>(readable) * RECORD_WORDS, into + static_cast<std::size_t>(n) * RECORD_WORDS,
            0);
  for (std::int32_t b = first + readable; b < first + n; ++b) unreadable.push_back(b);
  return true;
}

// The first block of each integer and real data page, each once, in order.
std::vector<std::pair<std::int32_t, std::int32_t>> data_page_first_blocks(Staged& s) {
  std::vector<std::pair<std::int32_t, std::int32_t>> kinds[2];
  for (std::int32_t kind : {INT_KIND, REAL_KIND}) {
    const std::int32_t count_word = s.dir(DIR_COUNT_WORD + kind - 1);
    for (std::int32_t page = 1; page <= s.dir(count_word); ++page)
      kinds[kind - INT_KIND].emplace_back(s.dir(count_word + 2 * page - 1), 0);
  }
  // A kind's pages are made in the order of their blocks: two ordered
  // lists merged, unless a list is out of order.
  std::vector<std::pair<std::int32_t, std::int32_t>> blocks;
  blocks.reserve(kinds[0].size() + kinds[1].size());
  if (std::is_sorted(kinds[0].begin(), kinds[0].end()) && std::is_sorted(kinds[1].begin(), kinds[1].end())) {
    std::merge(kinds[0].begin(), kinds[0].end(), kinds[1].begin(), kinds[1].end(), std::back_inserter(blocks));
  } else {
    blocks = kinds[0];
    blocks.insert(blocks.end(), kinds[1].begin(), kinds[1].end());
    std::sort(blocks.begin(), blocks.end());
  }
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  return blocks;
}

std::int32_t& first_word_of(Staged& s, std::int32_t block) {
  auto at = std::lower_bound(s.page_first_words.begin(), s.page_first_words.end(), block,
                             [](const auto& e, std::int32_t b) { return e.first < b; });
  return at->second;
}

// Each integer and real data page's next-free word (its first word) and its
// free count in the directory are made to agree, so that new data never
// lands on data either of them protects. A page whose first block was lost
// is left to the marking of lost blocks, which rebuilds its word.
void reconcile_data_page_room(Staged& s) {
  for (std::int32_t kind : {INT_KIND, REAL_KIND}) {
    const std::int32_t size = s.dir(DIR_PAGE_SIZE + kind - 1);
    const std::int32_t count_word = s.dir(DIR_COUNT_WORD + kind - 1);
    for (std::int32_t page = 1; page <= s.dir(count_word); ++page) {
      const std::int32_t block = s.dir(count_word + 2 * page - 1);
      if (std::binary_search(s.unreadable.begin(), s.unreadable.end(), block)) continue;
      std::int32_t& word = first_word_of(s, block);
      std::int32_t& free = s.dir(count_word + 2 * page);
      const double page_next = kind == INT_KIND ? static_cast<double>(word) : std::bit_cast<float>(word);
      const std::int32_t next = agreed_next_free(page_next, free, size);
      free = size - next + 1;
      word = kind == INT_KIND ? next : std::bit_cast<std::int32_t>(static_cast<float>(next));
    }
  }
}

// Every data record is read: the file must be readable to its end, the
// unreadable records are listed, the checksum of the program's own files
// (layout 0; 0 is taken as no checksum) is compared, and the data pages'
// room is reconciled with the directory.
bool check_data_blocks(Staged& s, std::int32_t& status) {
  s.data_offset = ::lseek(s.stream.fd, 0, SEEK_CUR);
  if (s.data_offset < 0) {
    fail(s, status, RETRIEVE_UNREADABLE, "A data record of the drawing cannot be read");
    return false;
  }
  const std::int32_t sum_blocks = checksum_chunk_blocks(s);
  s.chunk_blocks = std::max(CHUNK_BLOCKS / sum_blocks, 1) * sum_blocks;
  std::int32_t* chunk = chunk_buffer(static_cast<std::size_t>(s.chunk_blocks) * RECORD_WORDS);
  s.page_first_words = data_page_first_blocks(s);
  auto next_page = s.page_first_words.begin();
  std::int32_t sum = 0;
  for (std::int32_t first = 0; first < s.data_blocks; first += s.chunk_blocks) {
    const std::int32_t n = std::min(s.chunk_blocks, s.data_blocks - first);
    if (!read_data_chunk(s, first, n, chunk, s.unreadable)) {
      fail(s, status, RETRIEVE_UNREADABLE, "A data record of the drawing cannot be read");
      return false;
    }
    for (std::int32_t b = 0; b < n; b += sum_blocks) {
      const std::int32_t words = std::min(sum_blocks, n - b) * RECORD_WORDS;
      sum = (sum & 16383) + (sum_words_checksum(words, chunk + static_cast<std::size_t>(b) * RECORD_WORDS) & 16383);
    }
    for (; next_page != s.page_first_words.end() && next_page->first < first + n; ++next_page)
      if (next_page->first >= first)
        next_page->second = chunk[static_cast<std::size_t>(next_page->first - first) * RECORD_WORDS];
  }
  const std::int32_t recorded = s.entry[entry_word::data_checksum - 1];
  s.checksum_differs = s.stream.kind == LAYOUT_PLAIN && recorded != 0 && s.unreadable.empty() && sum != recorded;
  std::sort(s.unreadable.begin(), s.unreadable.end());
  if (s.loaded.release >= OLDEST_DIRECT_RELEASE) reconcile_data_page_room(s);
  return true;
}

// ---- The commit -----------------------------------------------------------

// The checked drawing replaces the running one in the store: state words,
// page directory and block space. False when the block space could not be
// written.
bool commit_store(Staged& s) {
  std::memcpy(&saved_state, &header_at(s.header, HEADER_STATE_FIRST_WORD), sizeof(SavedState));
  // The pages resident for the drawing open before are dropped with it.
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) ADCOM.page_dirty[kind - 1] = 0;
  std::copy(s.directory.begin(), s.directory.end(), ADCOM1.words);
  forget_room_index();
  grow_working_drawing(s.growth);

  // The data read again, chunk by chunk as it was checked, with the first
  // words of the data pages as the checks left them.
  std::int32_t* chunk = chunk_buffer(static_cast<std::size_t>(s.chunk_blocks) * RECORD_WORDS);
  const std::int64_t record_bytes = needed_bytes(s.stream.kind, 1) - needed_bytes(s.stream.kind, 0);
  bool positioned = ::lseek(s.stream.fd, s.data_offset, SEEK_SET) == s.data_offset;
  std::vector<std::int32_t> lost;
  auto page = s.page_first_words.begin();
  bool written = true;
  reserve_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), s.data_blocks);
  for (std::int32_t first = 0; first < s.data_blocks; first += s.chunk_blocks) {
    const std::int32_t n = std::min(s.chunk_blocks, s.data_blocks - first);
    std::vector<std::int32_t> unreadable;
    const bool read = positioned && read_data_chunk(s, first, n, chunk, unreadable);
    if (read) {
      for (; page != s.page_first_words.end() && page->first < first + n; ++page)
        if (page->first >= first) chunk[static_cast<std::size_t>(page->first - first) * RECORD_WORDS] = page->second;
    } else {
      // The file changed or failed since it was checked: what cannot be read
      // now is lost, as a record the checks found unreadable is, and the
      // next chunk is read from where it lies.
      std::fill(chunk, chunk + static_cast<std::size_t>(n) * RECORD_WORDS, 0);
      for (std::int32_t b = first; b < first + n; ++b) unreadable.push_back(b);
      const std::int64_t next = s.data_offset + static_cast<std::int64_t>(first + n) * record_bytes;
      positioned = ::lseek(s.stream.fd, next, SEEK_SET) == next;
    }
    lost.insert(lost.end(), unreadable.begin(), unreadable.end());
    if (write_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK) + first, n * BLOCK_WORDS, chunk) != 0) written = false;
  }
  // The pages of a file cut short that lie past its end read as zero words,
  // as lost blocks do, with nothing written for them: what the drawing open
  // before left in those blocks goes.
  if (s.cut_off > 0 && clear_entity_blocks_from(directory_word(DIR_FIRST_CACHE_BLOCK) + s.data_blocks) != 0)
    written = false;
  if (!lost.empty()) {
    s.unreadable.insert(s.unreadable.end(), lost.begin(), lost.end());
    std::sort(s.unreadable.begin(), s.unreadable.end());
    s.unreadable.erase(std::unique(s.unreadable.begin(), s.unreadable.end()), s.unreadable.end());
  }
  return written;
}

// The drawing becomes the open one outside the store: its file stream, the
// recent-file list, its read-only state, palette and colour names.
void open_committed(Staged& s) {
  take_drawing_identity(s.header);
  install_drawing_stream(s.stream);
  s.stream = {};
  note_recent_drawing(s.path);
  drawing_words.read_only_open = s.read_only ? 1 : 0;
  // The save, the timed save and the frame's Save item read these words: a
  // drawing opened read-only must not be filed over its own file.
  ICNTL.drawing_read_only = drawing_words.read_only_open;
  CMDSTA.read_only_drawing = drawing_words.read_only_open;

  if (ICNTL.display_depth > 1) load_palette_colours(s.colours.palette.data());
  colour_name_list() = s.colours.names;
}

// The drawing open before comes back and the older drawing's file is
// closed; the message says when its blocks could not all be written back.
void put_back_kept(Staged& s, KeptDrawing& kept) {
  if (!kept.put_back()) message += "; the drawing open before could not be written back whole";
  std::int32_t closed = 0;
  close_stream(s.stream, closed);
}

// ---- Opening and finishing ------------------------------------------------

// Whether the file at `path` reads but holds no drawing (a text file, an
// image): its open failed for what it holds, not because another program
// has it.
bool readable_but_not_a_drawing(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool not_a_drawing = probe_drawing_file_layout(fd) == LAYOUT_NOT_A_DRAWING;
  ::close(fd);
  return not_a_drawing;
}

// The file exists, is not open here and may be opened.
bool open_file(Staged& s, const std::string& path, std::int32_t& status) {
  if (drawing_file_open_here(path)) {
    fail(s, status, RETRIEVE_NOT_OPENED, "The drawing is already open");
    return false;
  }
  std::int32_t access = 0;
  check_file_access_state(path, access);
  if (access == FILE_STATE_NOT_READABLE) {
    fail(s, status, RETRIEVE_REFUSED, "Access to the drawing file is denied");
    return false;
  }
  if (access != FILE_STATE_OPEN && access != FILE_STATE_READ_ONLY) {
    fail(s, status, RETRIEVE_NOT_OPENED, "The drawing file cannot be opened");
    return false;
  }
  s.read_only = access == FILE_STATE_READ_ONLY;
  s.path = path;
  std::int32_t opened = 1;
  s.stream = open_drawing_stream(path, s.read_only ? DrawingOpen::read : DrawingOpen::update, opened);
  if (opened != 0) {
    // Told as a file that is no drawing, not as one in use.
    if (readable_but_not_a_drawing(path))
      fail(s, status, RETRIEVE_UNREADABLE, "The file is not a drawing");
    else
      fail(s, status, RETRIEVE_NOT_OPENED, "The drawing file cannot be opened");
    return false;
  }
  return true;
}

// In internal-identity mode, the file whose header records the name.
std::string identity_path(const std::string& path) {
  std::array<char, 41> field;
  field.fill(' ');
  std::copy_n(path.begin(), std::min(path.size(), field.size()), field.begin());
  std::int32_t found = 1;
  list_drawing_files(field, found);
  if (found != 0) return path;
  std::string name = name_from_field(std::string_view(field.data(), field.size()));
  CountedFileName& counted = drawing_words.counted_file_name;
  const std::size_t keep = name.size() >= 4 ? name.size() - 4 : 0;
  counted.length = static_cast<std::int32_t>(std::min(keep, sizeof counted.text));
  std::fill(std::begin(counted.text), std::end(counted.text), ' ');
  std::copy_n(name.begin(), counted.length, counted.text);
  return name;
}

// After every outcome: the read-only notice, the frame's colour, weight and
// zoom menus, and the palette swap of a shown grid.
void finish(std::int32_t status) {
  set_file_access_flag();
  if (drawing_words.read_only_open == 1) {
    std::int32_t closed = 0;
    close_drawing_file(closed);
    gru8b(0);
    Hint56 notice("    The file is \"read only\" or \"in use\" by another user");
    ig01(HINT_AREA, notice);
    const std::array<Prompt36, 4> dialog = {Prompt36("This Drawing Has Been Opened/"),
                                            Prompt36("For Read Access Only./"), Prompt36("Press OK To Continue."),
                                            Prompt36("")};
    const std::array<Prompt36, 4> text = {Prompt36("This Drawing Has Been Opened/"), Prompt36("For Read Access Only./"),
                                          Prompt36("Press Any Key Or Mouse/"), Prompt36("Button To Continue.")};
    if (ICNTL.dialog_mode == 1)
      show_message_wait_key(std::span<const Prompt36>(dialog.data(), 3));
    else
      show_message_wait_key(text);
    ig08(CLEAR_MESSAGE_LINE);
  }
  if (ICNTL.dialog_mode == 1) {
    set_colour_menu_names(colour_name_list());
    set_weight_menu(std::span<const float>(SYSMOD.decimal_weights,
                                           static_cast<std::size_t>(std::clamp(ATTMOD.weight_count, 0, 100))));
    set_zoom_to_menu({});
  }
  // An opened drawing shows in the colours a new one gets.
  if (status == RETRIEVE_LOADED) show_drawing_on_light_background();
  if (SYSMOD.grid_on == 1 && SYSMOD.grid_display == 3 && ICNTL.dialog_mode == 1 && palette_exchange_blocked() == 0 &&
      status == RETRIEVE_LOADED) {
    std::array<std::int32_t, PALETTE_COLOURS> palette{};
    read_palette_colours(palette.data());
    std::swap(palette[0], palette[1]);
    load_palette_colours(palette.data());
  }
}

}  // namespace

// ---- pfm03 and the drawing's path -----------------------------------------

const std::string& retrieve_message() { return message; }

namespace {

// A drawing file named in another case of its extension (".DWG", as other
// systems write it) is the drawing asked for.
std::string with_extension_of_any_case(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 || path.size() < 4) return path;
  const std::string stem = path.substr(0, path.size() - 4);
  for (const char* extension : {".DWG", ".Dwg"})
    if (::stat((stem + extension).c_str(), &st) == 0) return stem + extension;
  return path;
}

}  // namespace

std::string drawing_file_path() {
  const std::int32_t folder_length = std::clamp(drawing_words.drawing_folder_length, 0, 256);
  std::string path(drawing_words.drawing_folder, static_cast<std::size_t>(folder_length));
  path += trimmed_name();
  const std::int32_t sheet = VIEWST.sheet_number;
  if (sheet >= 1 && sheet <= 999) path += "_" + std::to_string(sheet);
  return path + ".dwg";
}

void pfm03(std::int32_t& status) {
  message.clear();
  drawing_words.read_only_open = 0;
  Staged s;
  std::string path = with_extension_of_any_case(drawing_file_path());
  if (ICNTL.drawing_id_mode != 0) path = identity_path(path);

  timewait(0);
  struct stat st {};
  // A drawing without a name has no file (not ".dwg").
  if (trimmed_name().empty() || ::stat(path.c_str(), &st) != 0) {
    status = RETRIEVE_NO_FILE;
    finish(status);
    return;
  }
  status = RETRIEVE_LOADED;
  const bool read = open_file(s, path, status) && read_header(s, status) && read_directory(s, status) &&
                    check_block_total(s, status) && check_state_words(s, status) &&
                    read_directory_overflow(s, status) && check_directory(s, status) &&
                    check_conversion_room(s, status) && plan_growth(s, status) && check_data_blocks(s, status);
  if (!read) {
    finish(status);
    return;
  }
  const bool checksum_differs = s.checksum_differs;
  const std::int32_t cut_off = s.cut_off;
  s.loaded.entry_date = s.entry[entry_word::date - 1];
  // A drawing of an older release is converted in place of the drawing open
  // before, which is kept until the conversion has succeeded and otherwise
  // put back, so that a failed conversion leaves it as it was.
  std::unique_ptr<KeptDrawing> kept;
  if (s.loaded.release < OLDEST_DIRECT_RELEASE) {
    kept = std::make_unique<KeptDrawing>();
    if (!kept->keep(s.growth)) {
      fail(s, status, RETRIEVE_REFUSED,
           "The drawing open before could not be kept while an older drawing is converted");
      finish(status);
      return;
    }
  }
  const bool written = commit_store(s);
  if (!kept) open_committed(s);
  if (!written) {
    status = RETRIEVE_UNREADABLE;
    message = "The drawing could not be written to the work file";
    if (kept) put_back_kept(s, *kept);
    finish(status);
    return;
  }
  // A drawing layout held by the repaint belongs to the drawing just left.
  drop_drawing_layout_copy();
  if (cut_off > 0)
    message = "The drawing file ends " + std::to_string(cut_off) + (cut_off == 1 ? " block" : " blocks") + " short";
  if (checksum_differs) {
    status = RETRIEVE_DAMAGED;
    message = "The data checksum of the drawing file does not match: some of its data may be damaged";
  }
  // Before the repairs renumber (or the conversion rebuilds) the pages, while
  // the directory still says which blocks each page came from.
  mark_entities_in_lost_blocks(s.unreadable, s.loaded.release < OLDEST_DIRECT_RELEASE, status, message);
  const std::int32_t lost_status = status;
  repair_loaded_drawing(s.loaded, status, message);
  if (lost_status == RETRIEVE_DAMAGED && status != RETRIEVE_REFUSED) status = RETRIEVE_DAMAGED;
  if (kept) {
    if (status == RETRIEVE_REFUSED) {
      put_back_kept(s, *kept);
      finish(status);
      return;
    }
    kept->forget();
    open_committed(s);
  }
  finish(status);
}
