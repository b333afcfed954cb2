// Drawing save through a temporary file, its bookkeeping entities, and the recovery save.
//
// Sections: bookkeeping entities (level names, font list); the file; recovery.
#include "engine/store/drawing_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/number_text.h"
#include "engine/exec/text_utils.h"
#include "engine/files/file_transfer.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/block_io.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_identity.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_data.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/window/window_services.h"

namespace {

using Words = std::vector<std::int32_t>;

constexpr std::int32_t NAME_CHARS = 28;
constexpr std::int32_t BOOKKEEPING_SUBTYPE = 2;

// Level names: a master listing up to 21 chunks of up to 50 entries of 10
// words (the level, then its name row). Slots of 1000 or less are empty.
constexpr std::size_t MASTER_WORDS = 22;
constexpr std::size_t CHUNK_WORDS = 502;
constexpr std::size_t ENTRY_WORDS = 10;
constexpr std::size_t ENTRIES_PER_CHUNK = 50;
constexpr std::int32_t EMPTY_SLOT_LIMIT = 1000;

constexpr std::int32_t MOST_USER_FONTS = 100;
constexpr std::int32_t FIRST_USER_FONT = 11;

// Drawings named like recovery drawings are not saved beyond this size.
constexpr std::int32_t RECOVERY_BLOCK_LIMIT = 10000;
constexpr std::int32_t DIRECTORY_COPY_WORDS = 512;

constexpr const char* BACKUP_FOLDER = "vudo.bak";

std::int32_t records_for(std::int32_t words) { return words > 0 ? (words + RECORD_WORDS - 1) / RECORD_WORDS : 0; }

// ---- Bookkeeping entities ---------------------------------------------------------

bool is_bookkeeping_entity(std::int32_t id) {
  if (id <= EMPTY_SLOT_LIMIT) return false;
  std::int32_t status = 1;
  check_entity_id_valid(id, status);
  if (status != 0) return false;
  eu02(id);
  return ENTHDR.entity_type == TYPE_ATTRIBUTE;
}

Words ints_of(std::int32_t id) {
  eu04(id);
  return resident_int_data();
}

// A bookkeeping entity comes after every other in walk order, where its
// sequence number puts it: the next reading numbers it the same, also when
// an entity deleted before it left a slot free.
std::int32_t create_bookkeeping(const Words& ints, const std::vector<float>& reals = {}) {
  const NewEntitiesLast last;
  std::int32_t id = 0, status = 0;
  eu11(TYPE_ATTRIBUTE, BOOKKEEPING_SUBTYPE, static_cast<std::int32_t>(ints.size()), ints.data(),
       static_cast<std::int32_t>(reals.size()), reals.data(), id, status);
  return id;
}

void replace_ints(std::int32_t id, const Words& ints) {
  std::int32_t status = 0;
  eu11a(id, static_cast<std::int32_t>(ints.size()), ints.data(), 0, nullptr, status);
}

void make_header_page_1_resident() {
  if (page_count(HEADER_KIND) >= 1) load_entity_page(HEADER_KIND, make_id(1, 0));
}

// Stores the level-name table in the drawing's level-name entities.
void store_level_names() {
  std::int32_t& master = CMDSTA.level_names_entity;
  if (!is_bookkeeping_entity(master)) master = 0;
  if (master == 0) {
    Words chunk(CHUNK_WORDS, 0);
    chunk[1] = static_cast<std::int32_t>(ENTRY_WORDS);
    Words list(MASTER_WORDS, 0);
    list[0] = 1;
    list[1] = create_bookkeeping(chunk);
    master = create_bookkeeping(list);
  }
  Words slots = ints_of(master);
  const bool master_resized = slots.size() != MASTER_WORDS;
  slots.resize(MASTER_WORDS, 0);

  Words image;
  std::size_t entries = 0, chunk_no = 0;
  std::int32_t count = 0, first_chunk = 0;
  auto start_image = [&] {
    image.assign(CHUNK_WORDS, 0);
    image[1] = static_cast<std::int32_t>(ENTRY_WORDS);
    entries = 0;
  };
  auto store_chunk = [&] {
    if (chunk_no + 1 >= MASTER_WORDS) return;  // 1,024 levels fill 21 chunks at most
    image[0] = count;
    std::int32_t& slot = slots[chunk_no + 1];
    if (slot > EMPTY_SLOT_LIMIT && is_bookkeeping_entity(slot)) {
      replace_ints(slot, image);
    } else {
      slot = create_bookkeeping(image);
      slots[0] = static_cast<std::int32_t>(chunk_no + 1);
    }
    if (chunk_no == 0) first_chunk = slot;
    ++chunk_no;
    start_image();
  };
  start_image();
  for (std::int32_t level = 0; level < LEVEL_COUNT; ++level) {
    const LevelNameRow& row = drawing_words.level_name_table[level];
    if (row.count == 0) continue;
    std::int32_t* entry = image.data() + 2 + ENTRY_WORDS * entries;
    entry[0] = level;
    entry[1] = std::clamp(row.count, 0, 32);
    std::memcpy(entry + 2, row.text, sizeof row.text);
    ++entries;
    ++count;
    if (entries == ENTRIES_PER_CHUNK) store_chunk();
  }
  store_chunk();

  if (master_resized) {
    replace_ints(master, slots);
  } else {
    eu04(master);
    for (std::size_t k = 0; k < MASTER_WORDS; ++k)
      set_page_int(INT_KIND, ENTHDR.int_offset + static_cast<std::int32_t>(k), slots[k]);
    mark_page_changed(INT_KIND);
  }
  if (first_chunk > 0) {
    eu04(first_chunk);
    set_page_int(INT_KIND, ENTHDR.int_offset, count);
    mark_page_changed(INT_KIND);
  }
  ICNTL.level_names_changed = 1;
  make_header_page_1_resident();
}

bool is_drafting_type(std::int32_t type) {
  return type >= TYPE_LINEAR_DIMENSION && type <= TYPE_TOLERANCE_FRAME && type != TYPE_CENTRE_MARK &&
         type != TYPE_CROSSHATCH;
}

// Reads the font of a drafting entity into the list (its header unpacked,
// its data read where it has a font word); false once the list is full.
bool note_font(std::int32_t id, Words& numbers) {
  eu02(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::int32_t index = font_word_index(type);
  if (index > 0 && ENTHDR.int_count >= index) {
    eu04(id);
    const auto word = static_cast<std::uint32_t>(page_int(INT_KIND, ENTHDR.int_offset + index - 1));
    const std::int32_t number = font_number(word, type, ENTHDR.subtype);
    if (number >= FIRST_USER_FONT && std::find(numbers.begin(), numbers.end(), number) == numbers.end())
      numbers.push_back(number);
  }
  return numbers.size() < MOST_USER_FONTS;
}

// The font list's walk, last entity first: only the type of most entities
// is needed; the whole header is unpacked for drafting entities, and for
// the last entity walked, whose header ENTHDR then holds as the file's state
// image records it. The walk words are saved in the file as it leaves them:
// when the list fills up the walk takes one step more, as a walk that tests
// for room before each step does.
void walk_for_fonts(Words& numbers) {
  std::int32_t last = 0;
  bool last_unpacked = false;
  walk_entities_in_place(-1, [&](std::int32_t id, const std::uint32_t* w) {
    last = id;
    last_unpacked = is_drafting_type(header_entity_type(w));
    unpack_header_fields(w, FIELD_TYPE | FIELD_SUBTYPE);
    return !last_unpacked || note_font(id, numbers);
  });
  if (numbers.size() >= MOST_USER_FONTS) {
    std::int32_t next = last;
    eu01(next);
  }
  if (last > 0 && !last_unpacked) eu02(last);
}

// What the font list's walk needs of the header pages: the first live
// entity in page order and the drafting entities. Gathered by the save as
// the header pages pass on their way to the file, in whatever order they
// lie; `complete` once every header page was seen undamaged.
struct HeaderFindings {
  bool complete = false;
  std::int32_t first = 0;
  std::vector<std::int32_t> drafting;  // in page order once sorted (ids order as pages, then offsets)
};

// Notes header page `page` (its words); false when its layout is damaged.
bool note_header_page(std::int32_t page, const std::uint32_t* words, HeaderFindings& found) {
  return scan_header_page(page, words, [&](std::int32_t id, const std::uint32_t* w) {
    if (found.first == 0 || id < found.first) found.first = id;
    if (is_drafting_type(header_entity_type(w))) found.drafting.push_back(id);
  });
}

// The findings from one pass over the header pages in page order (read in
// large transfers, none made resident); not complete when a header page
// could not be read or is damaged.
HeaderFindings scan_header_pages() {
  HeaderFindings found;
  found.complete = scan_live_headers([&](std::int32_t id, const std::uint32_t* w) {
    if (found.first == 0) found.first = id;
    if (is_drafting_type(header_entity_type(w))) found.drafting.push_back(id);
  });
  return found;
}

// The same walk's result from the header pages' findings (made here when
// the save brought none): the drafting entities are then read newest
// first, and the walk words and ENTHDR set as the walk leaves them. False,
// with nothing changed, when a header page could not be read or is
// damaged: the walk then does the work (and resets such a page).
bool fonts_by_page_order(Words& numbers, HeaderFindings found) {
  if (!found.complete) found = scan_header_pages();
  if (!found.complete) return false;
  const std::int32_t first = found.first;
  std::vector<std::int32_t>& drafting = found.drafting;
  if (!std::is_sorted(drafting.begin(), drafting.end())) std::sort(drafting.begin(), drafting.end());
  for (auto at = drafting.rbegin(); at != drafting.rend(); ++at) {
    if (note_font(*at, numbers)) continue;
    // Full: the walk stands at this entity and steps on once more.
    const std::int32_t page = id_page(*at);
    directory_word(DIR_WALK_COUNTER) = page;
    directory_word(DIR_WALK_PAGE_ID) = make_id(page, 0);
    directory_word(DIR_WALK_OFFSET) = id_offset(*at);
    std::int32_t next = *at;
    eu01(next);
    return true;
  }
  // The walk ran to its end: it entered page 1 last and found the first
  // entity last.
  directory_word(DIR_WALK_COUNTER) = 0;
  if (page_count(HEADER_KIND) >= 1) directory_word(DIR_WALK_PAGE_ID) = make_id(1, 0);
  if (first > 0) directory_word(DIR_WALK_OFFSET) = id_offset(first);
  if (first > 0 && (drafting.empty() || drafting.front() != first)) eu02(first);
  return true;
}

// Whether entity `id` holds exactly these integer and real words.
bool holds_data(std::int32_t id, const Words& ints, const std::vector<float>& reals) {
  eu04(id);
  if (resident_int_data() != ints) return false;
  const std::vector<float> held = resident_real_data();
  return held.size() == reals.size() && std::equal(held.begin(), held.end(), reals.begin(), [](float a, float b) {
           return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
         });
}

// Rebuilds the entity listing the user fonts that drafting entities use,
// with the name of each from the font table, in order of discovery walking
// from the last entity. A list that has not changed stays the entity it
// is, so that saving a drawing again writes the same file. True when the
// entities may have changed: the list was made, replaced or deleted, or the
// walk had to do the work (it resets damaged header pages).
bool store_font_list(const HeaderFindings& found) {
  std::int32_t& list = CMDSTA.font_list_entity;
  Words numbers;
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  bool changed = false;
  if (!fonts_by_page_order(numbers, found)) {
    walk_for_fonts(numbers);
    changed = true;
  }
  DSPSTA.walk_all = walk_all;

  Words ints;
  std::vector<float> names;
  if (!numbers.empty()) {
    ints.push_back(static_cast<std::int32_t>(numbers.size()));
    ints.insert(ints.end(), numbers.begin(), numbers.end());
    names.resize(numbers.size() * 8);
    const std::int32_t table_fonts = std::clamp(FONTNM.table_font_count, 0, 2500);
    for (std::size_t j = 0; j < numbers.size(); ++j) {
      char name[32];
      std::memset(name, ' ', sizeof name);
      const std::int32_t k = numbers[j] - FIRST_USER_FONT;
      if (k < table_fonts) std::memcpy(name, FONTNM.font_name[k], sizeof name);
      std::memcpy(names.data() + 8 * j, name, sizeof name);
    }
  }
  // The state the walk left is what the file records, whatever is read or
  // stored here; only the sequence counter keeps a number a new list took.
  const EnthdrBlock walked = ENTHDR;
  if (is_bookkeeping_entity(list)) {
    if (numbers.empty()) {
      // The list numbered last gives its number back, as the next reading
      // numbers the entities without it: the file saved after that reading
      // is then this one.
      eu02(list);
      const bool numbered_last = ENTHDR.seq_no == ENTHDR.adcom_next_seq - 1;
      eu15(list);
      if (numbered_last) --ENTHDR.adcom_next_seq;
      list = 0;
      changed = true;
    } else if (!holds_data(list, ints, names)) {
      // Replaced in place: the list keeps its id and sequence number.
      std::int32_t status = 0;
      eu11a(list, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(names.size()),
            names.data(), status);
      changed = true;
    }
  } else {
    changed = changed || !numbers.empty();
    list = numbers.empty() ? 0 : create_bookkeeping(ints, names);
  }
  const std::int32_t next_seq = ENTHDR.adcom_next_seq;
  ENTHDR = walked;
  ENTHDR.adcom_next_seq = next_seq;
  return changed;
}

// ---- The file ------------------------------------------------------------------------

bool name_starts_with(std::string_view prefix) {
  return std::string_view(VIEWST.drawing_name, NAME_CHARS).substr(0, prefix.size()) == prefix;
}

std::string target_path() {
  if (ICNTL.drawing_id_mode == 0) return drawing_file_path();
  const CountedFileName& counted = drawing_words.counted_file_name;
  const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(counted.length, 0, sizeof counted.text));
  return std::string(counted.text, n) + ".dwg";
}

// The path with ".sav" in place of its last four characters.
std::string temporary_path(const std::string& path) { return path.substr(0, path.size() - 4) + ".sav"; }

std::string backup_path(const std::string& path) {
  const std::filesystem::path p(path);
  return (p.parent_path() / BACKUP_FOLDER / p.filename()).string();
}

// The header area as written: the mark, the release, the state image with
// the page directory's first words.
HeaderArea prepared_header() {
  std::copy_n(ADCOM1.words, DIRECTORY_COPY_WORDS, saved_state.directory_copy);
  HeaderArea h{};
  h[header_word::mark - 1] = HEADER_MARK;
  const char release[4] = {static_cast<char>(ADCOM.release_word / 256), static_cast<char>(ADCOM.release_word % 256), 0,
                           0};
  std::memcpy(&h[header_word::release_chars - 1], release, sizeof release);
  std::memcpy(&h[HEADER_STATE_FIRST_WORD - 1], &saved_state, sizeof(SavedState));
  put_drawing_identity(h);
  return h;
}

// Chunks (one page of each kind) of the block space read per transfer.
constexpr std::int32_t CHUNKS_PER_READ = 48;
// Words the file buffer gathers before each write.
constexpr std::size_t FILE_BUFFER_WORDS = 1 << 20;

// Layout-0 records written through a buffer: the words go out big-endian,
// a few megabytes per system call, each write at the offset where the one
// before ended.
class RecordFile {
 public:
  explicit RecordFile(int fd) : fd_(fd) { buffer_.reserve(FILE_BUFFER_WORDS); }
  void put(std::span<const std::int32_t> words) {
    while (ok_ && !words.empty()) {
      const std::size_t n = std::min(words.size(), FILE_BUFFER_WORDS - buffer_.size());
      const std::size_t at = buffer_.size();
      buffer_.insert(buffer_.end(), words.begin(), words.begin() + static_cast<std::ptrdiff_t>(n));
      if (ICNTL.host_little_endian == 1) swap_words_bytes(std::span<std::int32_t>(buffer_).subspan(at));
      words = words.subspan(n);
      if (buffer_.size() == FILE_BUFFER_WORDS) flush();
    }
  }
  bool flush() {
    if (ok_ && !buffer_.empty()) {
      ok_ = write_fully_at(fd_, offset_, buffer_.data(), buffer_.size() * 4);
      offset_ += static_cast<std::int64_t>(buffer_.size()) * 4;
    }
    buffer_.clear();
    return ok_;
  }
  // Writes what is gathered, then the words, which are brought to the file's
  // byte order where they lie (the caller has no more use for them): a data
  // chunk goes out without a copy.
  void put_in_place(std::span<std::int32_t> words) {
    if (!flush()) return;
    if (ICNTL.host_little_endian == 1) swap_words_bytes(words);
    ok_ = write_fully_at(fd_, offset_, words.data(), words.size() * 4);
    offset_ += static_cast<std::int64_t>(words.size()) * 4;
  }
  // Writes the words again over the start of the file (the record put first).
  bool put_at_start(std::span<const std::int32_t> words) {
    std::vector<std::int32_t> out(words.begin(), words.end());
    if (ICNTL.host_little_endian == 1) swap_words_bytes(out);
    ok_ = ok_ && write_fully_at(fd_, 0, out.data(), out.size() * 4);
    return ok_;
  }

 private:
  int fd_;
  std::int64_t offset_ = 0;
  std::vector<std::int32_t> buffer_;
  bool ok_ = true;
};

// The file's sizes as the store stands, its pages written back and none
// resident, as the file records them. `wrote_back` when a page had changes
// still to write.
struct FileLayout {
  std::int32_t overflow = 0;  // directory words past the header area's copy
  std::int32_t data_blocks = 0;
  std::int32_t block_total = 0;
  std::int32_t chunk_blocks = 1;
  bool wrote_back = false;
};

FileLayout settle_pages() {
  FileLayout layout;
  layout.overflow = directory_word(DIR_FIRST_FREE) - (DIRECTORY_COPY_WORDS + 1);
  layout.data_blocks = std::max(directory_word(DIR_NEXT_FREE_BLOCK), 0);
  layout.block_total = HEADER_AREA_RECORDS + layout.data_blocks + records_for(layout.overflow);
  std::int32_t chunk_words = 0;
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) {
    if (ADCOM.page_dirty[kind - 1] != 0) {
      write_back_entity_page(kind);
      layout.wrote_back = true;
    }
    directory_word(DIR_RESIDENT_PAGE + kind - 1) = -1;
    chunk_words += page_size(kind);
  }
  layout.chunk_blocks = std::max(records_for(chunk_words), 1);
  return layout;
}

bool same_sizes(const FileLayout& a, const FileLayout& b) {
  return a.overflow == b.overflow && a.data_blocks == b.data_blocks && a.block_total == b.block_total &&
         a.chunk_blocks == b.chunk_blocks;
}

// Whether the file may be written: room for it on the disk, a drawing named
// like a recovery drawing within its size, a name long enough to give the
// temporary name.
bool may_write(const std::string& path, const FileLayout& layout) {
  double free_blocks = 0.0;
  get_free_disk_blocks(path, free_blocks);
  const bool too_big_to_recover =
      (name_starts_with("recover") || name_starts_with("save")) && layout.block_total > RECOVERY_BLOCK_LIMIT;
  return static_cast<double>(layout.block_total) <= free_blocks && !too_big_to_recover && path.size() > 4;
}

// The drawing file written at the temporary name: first everything after
// the entry and the header area, the data blocks read once (the header
// pages among them noted on the way for the font list, when asked); then
// the entry, which carries the checksums, and the header area over the
// first records once the state they record is known, and the flush to the
// disk. A file left unfinished is deleted.
class DrawingFileWriter {
 public:
  explicit DrawingFileWriter(std::string path) : path_(std::move(path)) {
    delete_named_file(path_);  // a temporary file left by an earlier failure
    std::int32_t status = 1;
    stream_ = open_drawing_stream(path_, DrawingOpen::update, status);
    open_ = status == 0;
    if (!open_) return;
    // Written at offsets, so that the first records can be written again.
    const int flags = ::fcntl(stream_.fd, F_GETFL);
    ok_ = flags != -1 && ::fcntl(stream_.fd, F_SETFL, flags & ~O_APPEND) == 0;
    file_.emplace(stream_.fd);
  }
  DrawingFileWriter(const DrawingFileWriter&) = delete;
  DrawingFileWriter& operator=(const DrawingFileWriter&) = delete;
  ~DrawingFileWriter() {
    if (!open_) return;
    close();
    delete_named_file(path_);
  }

  // Writes the directory words past the header area's copy and the data
  // blocks; false when anything could not be read or written. With `found`,
  // notes every header page there, complete when all were noted.
  bool write_body(const FileLayout& layout, HeaderFindings* found);
  // Writes the entry and the header area, and flushes and closes the file;
  // false when anything failed.
  bool finish(DirectoryEntry entry, const HeaderArea& header);

 private:
  bool close() {
    open_ = false;
    std::int32_t closed = 0;
    close_stream(stream_, closed);
    return closed == 0;
  }

  std::string path_;
  DrawingStream stream_;
  std::optional<RecordFile> file_;
  bool open_ = false;
  bool ok_ = false;
  std::int32_t data_sum_ = 0;
};

bool DrawingFileWriter::write_body(const FileLayout& layout, HeaderFindings* found) {
  if (!open_ || !ok_) {
    ok_ = false;
    return false;
  }
  const std::size_t overflow_words = static_cast<std::size_t>(records_for(layout.overflow)) * RECORD_WORDS;
#ifdef __linux__
  // The file's room taken on the disk at once, its length left to the
  // writes: the file system then maps the file in a few large pieces instead
  // of block by block as the pages arrive. Where it cannot, the writes find
  // the room themselves.
  const std::size_t file_words = std::tuple_size_v<DirectoryEntry> + HEADER_AREA_WORDS + overflow_words +
                                 static_cast<std::size_t>(layout.data_blocks) * RECORD_WORDS;
  (void)::fallocate(stream_.fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(file_words * 4));
#endif
  RecordFile& file = *file_;
  file.put(Words(std::tuple_size_v<DirectoryEntry> + HEADER_AREA_WORDS, 0));  // written when finished
  if (layout.overflow > 0) {
    Words words(overflow_words, 0);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const auto k = static_cast<std::int32_t>(DIRECTORY_COPY_WORDS + 1 + i);
      if (k <= DIRECTORY_WORDS) words[i] = directory_word(k);
    }
    file.put(words);
  }
  // The header pages by the blocks they lie at (none is resident).
  std::vector<std::pair<std::int32_t, std::int32_t>> pages;
  bool complete = found != nullptr;
  for (std::int32_t page = 1; complete && page <= page_count(HEADER_KIND); ++page) {
    const std::int32_t block = header_page_block(page);
    complete = block >= 0;
    pages.emplace_back(block, page);
  }
  if (!std::is_sorted(pages.begin(), pages.end())) std::sort(pages.begin(), pages.end());
  const std::int32_t page_blocks = header_page_blocks();
  std::vector<std::int32_t> left;  // pages not wholly inside one transfer
  std::size_t next = 0;

  // The checksum is combined chunk by chunk, whatever the transfers' size.
  const std::int32_t first_block = directory_word(DIR_FIRST_CACHE_BLOCK);
  const std::int32_t per_read = layout.chunk_blocks * CHUNKS_PER_READ;
  Words buffer;
  for (std::int32_t b = 0; ok_ && b < layout.data_blocks; b += per_read) {
    const std::int32_t n = std::min(per_read, layout.data_blocks - b);
    buffer.resize(static_cast<std::size_t>(n) * RECORD_WORDS);  // every word is read into
    if (read_work_blocks(first_block + b, n * RECORD_WORDS, buffer.data()) != 0) {
      ok_ = false;
      break;
    }
    for (std::int32_t c = 0; c < n; c += layout.chunk_blocks) {
      const std::int32_t words = std::min(layout.chunk_blocks, n - c) * RECORD_WORDS;
      data_sum_ = (data_sum_ & 16383) + (sum_words_checksum(words, buffer.data() + c * RECORD_WORDS) & 16383);
    }
    for (; complete && next < pages.size() && pages[next].first < b + n; ++next) {
      const auto [block, page] = pages[next];
      if (block < b || block + page_blocks > b + n) {
        left.push_back(page);
        continue;
      }
      const auto* words = reinterpret_cast<const std::uint32_t*>(buffer.data() + (block - b) * RECORD_WORDS);
      complete = note_header_page(page, words, *found);
    }
    file.put_in_place(buffer);  // in the file's byte order from here on
  }
  if (complete && ok_) {
    for (; next < pages.size(); ++next) left.push_back(pages[next].second);
    buffer.resize(static_cast<std::size_t>(page_blocks) * RECORD_WORDS);
    for (std::size_t k = 0; complete && k < left.size(); ++k)
      complete =
          read_work_blocks(first_block + header_page_block(left[k]), page_blocks * RECORD_WORDS, buffer.data()) == 0 &&
          note_header_page(left[k], reinterpret_cast<const std::uint32_t*>(buffer.data()), *found);
  }
  if (found != nullptr) found->complete = complete && ok_;
  ok_ = ok_ && file.flush();
  return ok_;
}

bool DrawingFileWriter::finish(DirectoryEntry entry, const HeaderArea& header) {
  if (!open_) return false;
  std::array<std::int32_t, 2> now{};
  datim(now);
  entry[entry_word::date - 1] = now[0];
  entry[entry_word::time - 1] = now[1];
  entry[entry_word::header_checksum - 1] = sum_words_checksum(HEADER_AREA_WORDS, header.data());
  entry[entry_word::data_checksum - 1] = data_sum_;
  Words first(entry.begin(), entry.end());
  first.insert(first.end(), header.begin(), header.end());
  bool ok = ok_ && file_->put_at_start(first);
  // The file must be on the disk before it replaces the old one.
  if (ok && ::fsync(stream_.fd) != 0) ok = false;
  return close() && ok;
}

// Moves the finished file over the final name, the old file first into the
// backup folder when backup management is on.
bool put_in_place(const std::string& temporary, const std::string& path, bool existed) {
  const std::string backup = backup_path(path);
  const bool keep_backup = existed && ICNTL.backup_management == 1;
  if (keep_backup) {
    std::int32_t made = 0;
    make_directory_if_missing((std::filesystem::path(backup).parent_path()).string(), made);
    if (made != 0 || rename_file_replacing(path, backup) != 0) return false;
  }
  if (rename_file_replacing(temporary, path) == 0) return true;
  // The original goes back; should that fail too it stays in the backup
  // folder, and the save fails either way.
  if (keep_backup) (void)rename_file_replacing(backup, path);
  return false;
}

void save_drawing(std::int32_t& status) {
  clear_file_access_flag();
  if (SYSMOD.text_justification > 2) SYSMOD.text_justification = 0;
  if (CMDSTA.text_arrow_control < 1 || CMDSTA.text_arrow_control > 4) CMDSTA.text_arrow_control = 1;
  CMDSTA.repeat_mode = 2;

  ADCOM.release_word = CURRENT_RELEASE;
  const std::int32_t last_entity = ENTHDR.adcom_last_entity;
  if (ICNTL.level_names_changed >= 2) store_level_names();
  status = SAVE_DONE;

  const std::string path = target_path();
  std::error_code error;
  const bool existed = std::filesystem::exists(path, error);
  const std::string temporary = path.size() > 4 ? temporary_path(path) : std::string();
  // The file is written as the drawing stands, the font list's findings
  // taken from the header pages on their way to it, so that the header
  // pages are read once. Should the list change the entities, the file is
  // written again.
  const FileLayout before = settle_pages();
  HeaderFindings found;
  std::optional<DrawingFileWriter> writer;
  if (may_write(path, before)) {
    writer.emplace(temporary);
    writer->write_body(before, &found);
  }
  const bool changed = store_font_list(found);
  ENTHDR.adcom_last_entity = last_entity;
  const FileLayout layout = settle_pages();
  if (!writer || changed || layout.wrote_back || !same_sizes(layout, before)) {
    writer.reset();
    if (may_write(path, layout)) {
      writer.emplace(temporary);
      writer->write_body(layout, nullptr);
    }
  }

  if (!writer) {
    status = SAVE_FAILED;
  } else {
    DirectoryEntry entry{};
    std::memcpy(&entry[entry_word::name - 1], VIEWST.drawing_name, NAME_CHARS);
    entry[entry_word::sheet - 1] = VIEWST.sheet_number;
    entry[entry_word::released - 1] = CMDSTA.drawing_released;
    entry[entry_word::start_sector - 1] = 0;
    entry[entry_word::block_total - 1] = layout.block_total;
    const bool written = writer->finish(entry, prepared_header());
    writer.reset();
    if (!written || !put_in_place(temporary, path, existed)) {
      delete_named_file(temporary);
      status = SAVE_FAILED;
    }
  }
  make_header_page_1_resident();

  if (status == SAVE_DONE) {
    // The drawing stays locked for further editing, now on the new file.
    std::int32_t opened = 1;
    open_drawing_file_update(path, opened);
    SYSMOD.drawing_modified = 0;
  }
  set_file_access_flag();
}

// ---- Recovery -------------------------------------------------------------------------

std::int32_t recovery_status = SAVE_FAILED;

void set_folder(const std::string& folder) {
  const std::size_t n = std::min(folder.size(), sizeof drawing_words.drawing_folder);
  std::memset(drawing_words.drawing_folder, ' ', sizeof drawing_words.drawing_folder);
  std::memcpy(drawing_words.drawing_folder, folder.data(), n);
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(n);
}

void save_recovery_drawing() {
  const std::string name = make_crash_drawing_name();
  std::memset(VIEWST.drawing_name, ' ', NAME_CHARS);
  std::memcpy(VIEWST.drawing_name, name.data(), std::min<std::size_t>(name.size(), NAME_CHARS));
  VIEWST.sheet_number = 0;
  // The recovery drawing never takes the name of the drawing's own file.
  ICNTL.drawing_id_mode = 0;
  pfm01(recovery_status);
  if (recovery_status == SAVE_DONE) return;
  std::string home = engine_startup.home_folder;
  if (home.empty()) home = engine_startup.temp_folder;
  if (home.empty()) return;
  set_folder(with_trailing_separator(home));
  pfm01(recovery_status);
}

// A database error during the recovery save ends the save: its transfer
// comes back here instead of starting the command loop again.
void end_of_recovery_link() {}

}  // namespace

void pfm01(std::int32_t& status) { save_drawing(status); }

void recovery_save(std::int32_t exit_code) {
  if (exit_code != LINK_END_WITH_SAVE && exit_code != LINK_END_AFTER_FAULT) return;
  if (link_dispatcher_active()) {
    save_recovery_drawing();
    return;
  }
  // Run as a link of a dispatcher loop of its own, with the links that
  // database errors go to ending the loop: the error link, and the
  // operations menu a full store goes to.
  const std::int32_t error_link = ADCOM.return_link;
  // The save borrows the slot of link 0 (link 1 when 0 is the error link).
  const std::int32_t save_link = error_link == LINK_DRAWING_MANAGEMENT ? LINK_STORE_ENTITY : LINK_DRAWING_MANAGEMENT;
  const LinkEntry save_entry = link_entry(save_link);
  const LinkEntry error_entry = link_entry(error_link);
  const LinkEntry menu_entry = link_entry(LINK_OPERATIONS_MENU);
  set_link_entry(save_link, save_recovery_drawing);
  set_link_entry(LINK_OPERATIONS_MENU, end_of_recovery_link);
  set_link_entry(error_link, end_of_recovery_link);
  std::int32_t link = save_link;
  clink(link);
  set_link_entry(error_link, error_entry);
  set_link_entry(LINK_OPERATIONS_MENU, menu_entry);
  set_link_entry(save_link, save_entry);
}
