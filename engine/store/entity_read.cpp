// Entity walks, header unpacking and packing, and making an entity's pages resident.
#include "engine/store/entity_read.h"

#include <algorithm>

#include "engine/exec/block_bitmsk.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/db_error.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

namespace {

constexpr unsigned PICK_FIELDS = FIELD_TYPE | FIELD_W4_A | FIELD_W4_B | FIELD_FLAG_17 | FIELD_SELECTED | FIELD_COLOUR;
constexpr std::uint32_t SCREEN_FIELDS_MASK = 0x3FFFFFu;

// Whether a header slot at `offset` lies wholly inside a page of `size` words.
bool slot_fits(std::int32_t offset, std::int32_t size) {
  return offset >= 1 && offset + HEADER_ENTRY_WORDS - 1 <= size;
}

// The header words of an entity, its header page made resident first.
std::uint32_t* header_slot(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  const std::int32_t offset = id_offset(id);
  if (!slot_fits(offset, page_size(HEADER_KIND))) raise_db_error(DB_ERROR_PAGE_LOAD);
  return &page_word(HEADER_KIND, offset);
}

bool empty_word5(std::uint32_t w5) {
  const auto v = static_cast<std::int32_t>(w5);
  return v == EMPTY_HEADER_WORD || v == EMPTY_MARK;
}

// A header word 5 left empty carries no data-id bits.
void repair_word5(std::uint32_t* w) {
  if (!empty_word5(w[5])) return;
  w[5] = 0;
  mark_page_changed(HEADER_KIND);
}

void load_data_pages(const std::uint32_t* w, bool with_int, bool with_view) {
  if (with_int) load_entity_page(INT_KIND, header_int_data_id(w));
  load_entity_page(REAL_KIND, header_real_data_id(w));
  if (with_view) load_entity_page(VIEW_KIND, header_view_id(w));
}

// A count of data words cut to what lies in the page from `offset` on.
std::int32_t count_within_page(std::int32_t count, std::int32_t offset, std::int32_t kind) {
  const std::int32_t room = offset >= 1 ? page_size(kind) - offset + 1 : 0;
  return std::clamp(count, 0, std::max(room, 0));
}

// The data offsets of the entity; its counts never reach past its pages.
void set_data_offsets(const std::uint32_t* w) {
  ENTHDR.int_offset = id_offset(header_int_data_id(w));
  ENTHDR.real_offset = id_offset(header_real_data_id(w));
  ENTHDR.int_count = count_within_page(ENTHDR.int_count, ENTHDR.int_offset, INT_KIND);
  ENTHDR.real_count = count_within_page(ENTHDR.real_count, ENTHDR.real_offset, REAL_KIND);
}

void unpack(std::int32_t id, unsigned fields) {
  if (id < 1) return;
  unpack_header_fields(header_slot(id), fields);
}

bool resident_layout_damaged(std::int32_t entry) {
  return walk_steps::layout_damaged(&page_word(HEADER_KIND, 1), entry);
}

// A damaged header page holds no entities any more.
void reset_header_layout(std::int32_t entry) {
  set_page_int(HEADER_KIND, 1, FIRST_ENTRY_OFFSET);
  set_page_int(HEADER_KIND, 2, FIRST_ENTRY_OFFSET);
  set_page_int(HEADER_KIND, 3, entry);
  set_page_int(HEADER_KIND, 4, 0);
  mark_page_changed(HEADER_KIND);
}

// The end of the entries of the resident header page.
std::int32_t resident_entries_end() { return walk_steps::entries_end(&page_word(HEADER_KIND, 1)); }

bool walk_returns(std::int32_t offset) {
  const std::uint32_t* w = &page_word(HEADER_KIND, offset);
  return w[0] != 0 && (DSPSTA.walk_all >= 1 || (w[2] & bitmsk(MASK_WALK_SKIP_FLAGS)) == 0);
}

}  // namespace

namespace walk_steps {

bool layout_damaged(const std::uint32_t* page, std::int32_t entry) {
  const auto first = static_cast<std::int32_t>(page[1]);
  return static_cast<std::int32_t>(page[2]) != entry || first < FIRST_ENTRY_OFFSET || first > 1024;
}

std::int32_t entries_end(const std::uint32_t* page) {
  return std::min(static_cast<std::int32_t>(page[0]), HEADER_SLOT_LIMIT);
}

bool enter_walk_page(std::int32_t counter, std::int32_t entry) {
  const std::int32_t page_id = make_id(counter, 0);
  directory_word(DIR_WALK_COUNTER) = counter;
  directory_word(DIR_WALK_PAGE_ID) = page_id;
  load_entity_page(HEADER_KIND, page_id);
  if (!resident_layout_damaged(entry)) return true;
  reset_header_layout(entry);
  return false;
}

std::int32_t walk_found(std::int32_t offset) {
  directory_word(DIR_WALK_OFFSET) = offset;
  return offset | directory_word(DIR_WALK_PAGE_ID);
}

bool resume_walk_page(std::int32_t entry) {
  load_entity_page(HEADER_KIND, directory_word(DIR_WALK_PAGE_ID));
  return !resident_layout_damaged(entry);
}

std::int32_t scan_walk_page(std::int32_t offset, std::int32_t step, std::int32_t entry) {
  const std::int32_t first = page_int(HEADER_KIND, 2);
  const std::int32_t end = resident_entries_end();
  const std::int32_t size = page_size(HEADER_KIND);
  for (; offset >= first && offset < end; offset += step)
    if (offset >= 1 && offset + entry - 1 <= size && walk_returns(offset)) return offset;
  return 0;
}

std::int32_t first_scan_offset(std::int32_t direction, std::int32_t entry) {
  // Backwards: the last entry that lies below the page's next free offset.
  const std::int32_t first = page_int(HEADER_KIND, 2);
  return direction < 0 ? first + ((resident_entries_end() - 1 - first) / entry) * entry : first;
}

}  // namespace walk_steps

void walk_header_entries(std::int32_t& id, std::int32_t direction, std::int32_t entry) {
  using namespace walk_steps;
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
  directory_word(DIR_WALK_COUNTER) = 0;
  id = -1;
}

void eu01(std::int32_t& id) { walk_header_entries(id, -1, HEADER_ENTRY_WORDS); }

void eu01a(std::int32_t& id) { walk_header_entries(id, 1, HEADER_ENTRY_WORDS); }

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

void load_resident_entity_data(std::uint32_t* w) {
  repair_word5(w);
  load_data_pages(w, true, true);
  set_data_offsets(w);
}

void eu05(std::int32_t kind, std::int32_t id) {
  if (id < 1) return;
  if (kind >= 1 && kind <= PAGE_KINDS) {
    load_entity_page(kind, id);
  } else if (kind > PAGE_KINDS) {
    std::uint32_t* w = header_slot(id);
    repair_word5(w);
    load_data_pages(w, true, true);
  }
}

void fetch_entity_locate_data(std::int32_t id) { eu04(id); }

void fetch_entity_for_display(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  repair_word5(w);
  load_data_pages(w, true, true);
  unpack_header_fields_except_type(w);
  set_data_offsets(w);
}

void fetch_unpacked_entity_for_display(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  const bool mended = empty_word5(w[5]);
  repair_word5(w);
  load_data_pages(w, true, true);
  if (mended) unpack_header_fields_except_type(w);
  set_data_offsets(w);
}

void locate_entity_real_data(std::int32_t id) {
  if (id < 1) return;
  std::uint32_t* w = header_slot(id);
  repair_word5(w);
  load_data_pages(w, false, false);
  set_data_offsets(w);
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
  std::uint32_t* w = header_slot(id);
  const auto a = static_cast<std::uint32_t>(ENTHDR.field_w4_a) & 0x7FFu;
  const auto b = static_cast<std::uint32_t>(ENTHDR.field_w4_b) & 0x7FFu;
  const std::uint32_t word = (w[4] & bitmsk(MASK_LEVEL_FIELD)) | ((a | b << 11) & SCREEN_FIELDS_MASK);
  // Every repaint stores the pick pixel again; a page whose word is already
  // so need not be written back.
  if (w[4] == word) return;
  w[4] = word;
  mark_page_changed(HEADER_KIND);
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
