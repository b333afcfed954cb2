// Entity walks, header unpacking and packing, and making an entity's pages resident.
#include "engine/store/entity_read.h"

#include <algorithm>
#include <iterator>

#include "engine/exec/block_bitmsk.h"
#include "engine/geom/entity_layouts.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/db_error.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

namespace {

constexpr unsigned PICK_FIELDS = FIELD_TYPE | FIELD_W4_A | FIELD_W4_B | FIELD_FLAG_17 | FIELD_SELECTED | FIELD_COLOUR;

// Whether a header slot at `offset` lies wholly inside a page of `size` words.
bool slot_fits(std::int32_t offset, std::int32_t size) {
  return offset >= 1 && offset + HEADER_ENTRY_WORDS - 1 <= size;
}

// header_slot for an id whose header page is not resident, or whose slot
// does not lie in the page: the page requested, or the error raised.
[[gnu::noinline]] std::uint32_t* requested_header_slot(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  const std::int32_t offset = id_offset(id);
  if (!slot_fits(offset, page_size(HEADER_KIND))) raise_db_error(DB_ERROR_PAGE_LOAD);
  return &page_word(HEADER_KIND, offset);
}

// The header words of an entity, its header page made resident first. Most
// lookups are of an entity on the resident page (a walk's entity, asked for
// field by field): those cost a few compares and no call.
[[gnu::always_inline]] inline std::uint32_t* header_slot(std::int32_t id) {
  if (entity_page_resident_unchecked(HEADER_KIND, id)) [[likely]] {
    const std::int32_t offset = id_offset(id);
    // The checks of requested_header_slot and of page_word.
    if (offset <= static_cast<std::int32_t>(std::size(adcom_pages.header_page)) &&
        slot_fits(offset, page_size(HEADER_KIND))) [[likely]]
      return adcom_pages.header_page + (offset - 1);
  }
  return requested_header_slot(id);
}

bool empty_word5(std::uint32_t w5) { return header_word5_empty(w5); }

// A header word 5 left empty carries no data-id bits.
void repair_word5(std::uint32_t* w) {
  if (!empty_word5(w[5])) return;
  w[5] = 0;
  mark_page_changed(HEADER_KIND);
}

// The data ids of a header, taken once: the page requests and the data
// offsets all want them, and the header words do not change between.
struct DataIds {
  std::int32_t int_id;
  std::int32_t real_id;
  std::int32_t view_id;
  explicit DataIds(const std::uint32_t* w)
      : int_id(header_int_data_id(w)), real_id(header_real_data_id(w)), view_id(header_view_id(w)) {}
};

[[gnu::always_inline]] inline void load_data_pages(const DataIds& ids, bool with_int, bool with_view) {
  if (with_int) load_entity_page(INT_KIND, ids.int_id);
  load_entity_page(REAL_KIND, ids.real_id);
  if (with_view) load_entity_page(VIEW_KIND, ids.view_id);
}

// A count of data words cut to what lies in the page from `offset` on.
std::int32_t count_within_page(std::int32_t count, std::int32_t offset, std::int32_t kind) {
  const std::int32_t room = offset >= 1 ? page_size(kind) - offset + 1 : 0;
  return std::clamp(count, 0, std::max(room, 0));
}

// The data offsets of the entity; its counts never reach past its pages.
[[gnu::always_inline]] inline void set_data_offsets(const DataIds& ids) {
  const std::int32_t int_offset = id_offset(ids.int_id);
  const std::int32_t real_offset = id_offset(ids.real_id);
  const std::int32_t int_count = count_within_page(ENTHDR.int_count, int_offset, INT_KIND);
  const std::int32_t real_count = count_within_page(ENTHDR.real_count, real_offset, REAL_KIND);
  ENTHDR.int_offset = int_offset;
  ENTHDR.real_offset = real_offset;
  ENTHDR.int_count = int_count;
  ENTHDR.real_count = real_count;
}

// The pages of the entity made resident and its data offsets set, its
// header word 5 mended first.
[[gnu::always_inline]] inline void load_and_locate(std::uint32_t* w, bool with_int, bool with_view) {
  repair_word5(w);
  const DataIds ids(w);
  load_data_pages(ids, with_int, with_view);
  set_data_offsets(ids);
}

void unpack(std::int32_t id, unsigned fields) {
  if (id < 1) return;
  unpack_header_fields(header_slot(id), fields);
}

bool resident_layout_damaged(std::int32_t entry) { return walk_steps::layout_damaged(adcom_pages.header_page, entry); }

// A damaged header page holds no entities any more.
void reset_header_layout(std::int32_t entry) {
  set_page_int(HEADER_KIND, 1, FIRST_ENTRY_OFFSET);
  set_page_int(HEADER_KIND, 2, FIRST_ENTRY_OFFSET);
  set_page_int(HEADER_KIND, 3, entry);
  set_page_int(HEADER_KIND, 4, 0);
  mark_page_changed(HEADER_KIND);
}

// The end of the entries of the resident header page.
std::int32_t resident_entries_end() { return walk_steps::entries_end(adcom_pages.header_page); }

// The scan of the walk over the resident header page. The end of the
// entries is at most HEADER_SLOT_LIMIT, so every slot the loop reads lies in
// the buffer; what the walk passes over is one mask, none under walk_all.
[[gnu::always_inline]] inline std::int32_t scan_resident_page(std::int32_t offset, std::int32_t step,
                                                              std::int32_t entry) {
  const std::uint32_t* page = adcom_pages.header_page;
  const auto first = static_cast<std::int32_t>(page[1]);
  const std::int32_t end = walk_steps::entries_end(page);
  const std::int64_t last_fit = std::int64_t{page_size(HEADER_KIND)} - entry + 1;
  const std::uint32_t skip = DSPSTA.walk_all >= 1 ? 0u : bitmsk(MASK_WALK_SKIP_FLAGS);
  for (; offset >= first && offset < end; offset += step) {
    if (offset < 1 || offset > last_fit) continue;
    const std::uint32_t* w = page + (offset - 1);
    if (w[0] != 0 && (w[2] & skip) == 0) return offset;
  }
  return 0;
}

[[gnu::always_inline]] inline bool resume_resident_walk_page(std::int32_t entry) {
  load_entity_page(HEADER_KIND, directory_word(DIR_WALK_PAGE_ID));
  return !resident_layout_damaged(entry);
}

// The step of a walk within its page when the page is still resident and
// sound: the slot the scan from `offset` finds, 0 when there is none. False
// (nothing done) when the page is not resident. Makes no call, so that the
// common step costs no more than the scan.
[[gnu::always_inline]] inline bool step_on_resident_page(std::int32_t offset, std::int32_t step, std::int32_t entry,
                                                         std::int32_t& at) {
  if (!entity_page_resident_unchecked(HEADER_KIND, directory_word(DIR_WALK_PAGE_ID))) return false;
  at = resident_layout_damaged(entry) ? 0 : scan_resident_page(offset, step, entry);
  return true;
}

// walk_header_entries: the whole step, from any state of the walk.
[[gnu::noinline]] void walk_header_entries_by(std::int32_t& id, std::int32_t direction, std::int32_t entry) {
  using namespace walk_steps;
  if (id < 0) return;
  const std::int32_t step = direction * entry;
  std::int32_t counter;
  if (id >= 1) {
    counter = directory_word(DIR_WALK_COUNTER);
    if (resume_resident_walk_page(entry)) {
      const std::int32_t at = scan_resident_page(directory_word(DIR_WALK_OFFSET) + step, step, entry);
      if (at != 0) [[likely]] {
        id = walk_found(at);
        return;
      }
    }
    counter += direction;
  } else {
    counter = direction < 0 ? page_count(HEADER_KIND) : 1;
  }
  for (; counter >= 1 && counter <= page_count(HEADER_KIND); counter += direction) {
    if (!enter_walk_page(counter, entry)) continue;
    const std::int32_t at = scan_resident_page(first_scan_offset(direction, entry), step, entry);
    if (at != 0) {
      id = walk_found(at);
      return;
    }
  }
  directory_word(DIR_WALK_COUNTER) = 0;
  id = -1;
}

// resume_and_scan when the walk's page must be requested again.
[[gnu::noinline]] std::int32_t requested_resume_and_scan(std::int32_t offset, std::int32_t step, std::int32_t entry) {
  if (!resume_resident_walk_page(entry)) return 0;
  return scan_resident_page(offset, step, entry);
}

}  // namespace

namespace walk_steps {

bool enter_walk_page(std::int32_t counter, std::int32_t entry) {
  const std::int32_t page_id = make_id(counter, 0);
  directory_word(DIR_WALK_COUNTER) = counter;
  directory_word(DIR_WALK_PAGE_ID) = page_id;
  load_entity_page(HEADER_KIND, page_id);
  if (!resident_layout_damaged(entry)) return true;
  reset_header_layout(entry);
  return false;
}

bool resume_walk_page(std::int32_t entry) { return resume_resident_walk_page(entry); }

std::int32_t scan_walk_page(std::int32_t offset, std::int32_t step, std::int32_t entry) {
  return scan_resident_page(offset, step, entry);
}

std::int32_t resume_and_scan(std::int32_t offset, std::int32_t step, std::int32_t entry) {
  std::int32_t at = 0;
  if (step_on_resident_page(offset, step, entry, at)) [[likely]]
    return at;
  return requested_resume_and_scan(offset, step, entry);
}

std::int32_t first_scan_offset(std::int32_t direction, std::int32_t entry) {
  // Backwards: the last entry that lies below the page's next free offset.
  const std::int32_t first = page_int(HEADER_KIND, 2);
  return direction < 0 ? first + ((resident_entries_end() - 1 - first) / entry) * entry : first;
}

std::int32_t scan_entered_page(std::int32_t direction, std::int32_t (&offsets)[WALK_PAGE_SLOTS]) {
  // scan_walk_page from each slot found on, in one loop: nothing changes
  // the page between. The slots lie a step apart inside the entries of the
  // page, so no more than WALK_PAGE_SLOTS are found.
  const std::int32_t step = direction * HEADER_ENTRY_WORDS;
  const std::uint32_t* page = adcom_pages.header_page;
  const auto first = static_cast<std::int32_t>(page[1]);
  const std::int32_t end = entries_end(page);
  const std::int64_t last_fit = std::int64_t{page_size(HEADER_KIND)} - HEADER_ENTRY_WORDS + 1;
  const std::uint32_t skip = DSPSTA.walk_all >= 1 ? 0u : bitmsk(MASK_WALK_SKIP_FLAGS);
  std::int32_t found = 0;
  for (std::int32_t at = first_scan_offset(direction, HEADER_ENTRY_WORDS);
       at >= first && at < end && found < WALK_PAGE_SLOTS; at += step) {
    if (at < 1 || at > last_fit) continue;
    const std::uint32_t* w = page + (at - 1);
    if (w[0] != 0 && (w[2] & skip) == 0) offsets[found++] = at;
  }
  if (found > 0) directory_word(DIR_WALK_OFFSET) = offsets[found - 1];
  return found;
}

}  // namespace walk_steps

void walk_header_entries(std::int32_t& id, std::int32_t direction, std::int32_t entry) {
  walk_header_entries_by(id, direction, entry);
}

// A walk's step that finds its entity on the page it walks needs none of
// the rest; the step that does not is done again in full, which repeats
// nothing but reads (the page is resident, the scan changes nothing).
void eu01(std::int32_t& id) {
  std::int32_t at = 0;
  if (id >= 1 &&
      step_on_resident_page(directory_word(DIR_WALK_OFFSET) - HEADER_ENTRY_WORDS, -HEADER_ENTRY_WORDS,
                            HEADER_ENTRY_WORDS, at) &&
      at != 0) [[likely]] {
    id = walk_steps::walk_found(at);
    return;
  }
  walk_header_entries_by(id, -1, HEADER_ENTRY_WORDS);
}

void eu01a(std::int32_t& id) {
  std::int32_t at = 0;
  if (id >= 1 &&
      step_on_resident_page(directory_word(DIR_WALK_OFFSET) + HEADER_ENTRY_WORDS, HEADER_ENTRY_WORDS,
                            HEADER_ENTRY_WORDS, at) &&
      at != 0) [[likely]] {
    id = walk_steps::walk_found(at);
    return;
  }
  walk_header_entries_by(id, 1, HEADER_ENTRY_WORDS);
}

void eu02(std::int32_t id) {
  if (id < 1) return;
  unpack_resident_header(header_slot(id));
}

void unpack_resident_header(const std::uint32_t* w) {
  unpack_header_fields(w, ALL_HEADER_FIELDS);
  ENTHDR.int_offset = 0;
  ENTHDR.real_offset = 0;
}

void eu03(std::int32_t id) {
  if (id < 1) return;
  pack_resident_header(header_slot(id));
}

void pack_resident_header(std::uint32_t* w) {
  pack_header_fields(w);
  mark_page_changed(HEADER_KIND);
}

bool pack_resident_header_if_changed(std::uint32_t* w) {
  // Packed into a copy: some words keep bits of the old ones.
  std::uint32_t packed[HEADER_ENTRY_WORDS];
  std::copy_n(w, HEADER_ENTRY_WORDS, packed);
  pack_header_fields(packed);
  if (std::equal(packed, packed + HEADER_ENTRY_WORDS, w)) return false;
  std::copy_n(packed, HEADER_ENTRY_WORDS, w);
  mark_page_changed(HEADER_KIND);
  return true;
}

void eu04(std::int32_t id) {
  if (id < 1) return;
  eu02(id);
  load_unpacked_entity_data(id);
}

void load_unpacked_entity_data(std::int32_t id) {
  if (id < 1) return;
  load_resident_entity_data(header_slot(id));
}

void load_resident_entity_data(std::uint32_t* w) { load_and_locate(w, true, true); }
void locate_resident_entity_real_data(std::uint32_t* w) { load_and_locate(w, false, false); }

void eu05(std::int32_t kind, std::int32_t id) {
  if (id < 1) return;
  if (kind >= 1 && kind <= PAGE_KINDS) {
    load_entity_page(kind, id);
  } else if (kind > PAGE_KINDS) {
    std::uint32_t* w = header_slot(id);
    repair_word5(w);
    load_data_pages(DataIds(w), true, true);
  }
}

void fetch_entity_locate_data(std::int32_t id) { eu04(id); }

void fetch_entity_for_display(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  repair_word5(w);
  const DataIds ids(w);
  load_data_pages(ids, true, true);
  unpack_header_fields_except_type(w);
  set_data_offsets(ids);
}

void fetch_unpacked_entity_for_display(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  const bool mended = empty_word5(w[5]);
  repair_word5(w);
  const DataIds ids(w);
  load_data_pages(ids, true, true);
  if (mended) unpack_header_fields_except_type(w);
  set_data_offsets(ids);
}

bool read_walked_line(std::int32_t id, WalkedLine& line) {
  if (id < 1) return false;
  std::uint32_t* w = header_slot(id);
  constexpr std::uint32_t SKIPPED_FLAGS = 1u << 17 | 1u << 18 | 1u << 21 | 1u << 22 | 1u << 23;
  if (header_entity_type(w) != TYPE_LINE || (w[2] & SKIPPED_FLAGS) != 0 || (w[5] & 1u << 17) != 0 || empty_word5(w[5]))
    return false;
  const DataIds ids(w);
  load_data_pages(ids, true, true);
  const std::int32_t first = id_offset(ids.real_id) + 2;
  if (first < 1 || first > static_cast<std::int32_t>(std::size(adcom_pages.real_page)) - 5) return false;
  line.header = w;
  line.ends = &page_word(REAL_KIND, first);
  line.colour = static_cast<std::int32_t>(w[5] & 63u);
  line.weight = static_cast<std::int32_t>(w[5] >> 9 & 255u);
  line.font = static_cast<std::int32_t>(w[2] >> 26 & 63u);
  unpack_header_sequence(w);
  return true;
}

void locate_entity_real_data(std::int32_t id) {
  if (id < 1) return;
  load_and_locate(header_slot(id), false, false);
}

void unpack_header_display_flags(std::int32_t id) {
  if (id >= 1) unpack_header_display_flag_fields(header_slot(id));
}
void unpack_header_except_type(std::int32_t id) {
  if (id >= 1) unpack_header_fields_except_type(header_slot(id));
}
void unpack_header_pick_fields(std::int32_t id) { unpack(id, PICK_FIELDS); }
void get_entity_selected_flag(std::int32_t id) { unpack(id, FIELD_SELECTED); }
void unpack_header_type_and_word4(std::int32_t id) { unpack(id, FIELD_TYPE | FIELD_W4_A | FIELD_W4_B); }
void unpack_header_type_subtype(std::int32_t id) { unpack(id, FIELD_TYPE | FIELD_SUBTYPE); }

void clear_entity_pass_flag(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  // Each pass clears the flag of every entity it meets; most have none.
  if ((w[2] & ~bitmsk(MASK_CLEAR_PASS_FLAG)) == 0) return;
  w[2] &= bitmsk(MASK_CLEAR_PASS_FLAG);
  mark_page_changed(HEADER_KIND);
}

void set_entity_pass_flag(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  w[2] |= bitmsk(MASK_PASS_FLAG);
  w[4] &= bitmsk(MASK_LEVEL_FIELD);
  mark_page_changed(HEADER_KIND);
}

void store_header_word4_fields(std::int32_t id) {
  if (id < 1) return;
  store_word4_fields_in(header_slot(id));
}

void store_entity_selected_flag(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  w[2] = (w[2] & bitmsk(MASK_CLEAR_SELECTED)) | (ENTHDR.selected != 0 ? 0x10000u : 0u);
  mark_page_changed(HEADER_KIND);
}

void is_header_slot_empty(std::int32_t id, std::int32_t& result) {
  if (id < 1) return;
  result = header_slot(id)[0] == 0 ? 1 : 0;
}

void eu30(std::int32_t id, std::int32_t& status) {
  if (id == 0) {
    status = 0;
    return;
  }
  const std::int32_t page = id_page(id);
  status = page < 1 || page > page_count(HEADER_KIND) ? 1 : 0;
}

void check_entity_id_valid(std::int32_t id, std::int32_t& status) {
  status = 1;
  if (id < 1) return;
  const std::int32_t page = id_page(id);
  const std::int32_t offset = id_offset(id);
  const std::int32_t size = page_size(HEADER_KIND);
  if (page < 1 || page > page_count(HEADER_KIND) || offset < FIRST_ENTRY_OFFSET || !slot_fits(offset, size)) return;
  std::uint32_t w[HEADER_ENTRY_WORDS];
  if (resident_page(HEADER_KIND) == page) {
    std::copy_n(&page_word(HEADER_KIND, offset), HEADER_ENTRY_WORDS, w);
  } else {
    // A private copy of the page: the resident one stays as it is.
    static std::uint32_t copy[1024];
    const std::int32_t relative = directory_word(row_block_word(HEADER_KIND, page));
    if (relative < 0 || relative > directory_word(DIR_BLOCK_LIMIT) || size > 1024) return;
    if (read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK) + relative, size, copy) != 0) return;
    std::copy_n(copy + offset - 1, HEADER_ENTRY_WORDS, w);
  }
  if (empty_word5(w[5])) return;
  const std::int32_t data_ids[3][2] = {
      {INT_KIND, header_int_data_id(w)}, {REAL_KIND, header_real_data_id(w)}, {VIEW_KIND, header_view_id(w)}};
  for (const auto& [kind, data_id] : data_ids) {
    const std::int32_t data_page = id_page(data_id);
    if (data_page < 0 || data_page > page_count(kind)) return;
  }
  for (const auto& [kind, data_id] : data_ids) {
    std::int32_t loaded = 0;
    try_load_entity_page(kind, data_id, loaded);
    if (loaded != 0) return;
  }
  status = 0;
}

bool is_live_entity(std::int32_t id) {
  if (id < 1) return false;
  std::int32_t status = 1;
  eu30(id, status);
  if (status != 0) return false;
  const std::int32_t offset = id_offset(id);
  if (offset < FIRST_ENTRY_OFFSET || offset + HEADER_ENTRY_WORDS - 1 > page_size(HEADER_KIND)) return false;
  std::int32_t empty = 1;
  is_header_slot_empty(id, empty);
  const std::int32_t first = page_int(HEADER_KIND, 2);
  return empty == 0 && offset < page_int(HEADER_KIND, 1) && offset >= first &&
         (offset - first) % HEADER_ENTRY_WORDS == 0;
}
