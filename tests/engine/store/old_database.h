// Entities written into the store in the 6-word header layout of drawings
// before release 4.0, field by field as that layout places them, for the
// tests of the old-layout access and of the conversion.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/old_entity_access.h"
#include "engine/store/saved_state.h"

namespace testsupport {

struct OldEntity {
  std::int32_t type = 1;
  std::int32_t subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::int32_t view = 0;
  std::int32_t level = 0;
  std::int32_t pen = 0;
  std::int32_t colour = 0;
  std::int32_t seq = 0;
};

// A new header page in the 6-word layout, resident.
inline void add_old_header_page() {
  allocate_entity_page(HEADER_KIND);
  set_page_int(HEADER_KIND, 3, OLD_HEADER_WORDS);
  mark_page_changed(HEADER_KIND);
}

// Stores the entity's data and its 6-word header after the last entry;
// returns its id.
inline std::int32_t add_old_entity(const OldEntity& e) {
  if (page_count(HEADER_KIND) == 0) add_old_header_page();
  std::int32_t page = page_count(HEADER_KIND);
  load_entity_page(HEADER_KIND, make_id(page, 0));
  if (page_int(HEADER_KIND, 1) + OLD_HEADER_WORDS > HEADER_SLOT_LIMIT) {
    add_old_header_page();
    page = page_count(HEADER_KIND);
  }
  std::int32_t int_id = 0, real_id = 0, at = 0, free_word = 0;
  const auto n_int = static_cast<std::int32_t>(e.ints.size());
  const auto n_real = static_cast<std::int32_t>(e.reals.size());
  if (n_int > 0) {
    find_data_page_with_room(INT_KIND, n_int, int_id, at, free_word);
    for (std::int32_t k = 0; k < n_int; ++k) set_page_int(INT_KIND, at + k, e.ints[static_cast<std::size_t>(k)]);
    set_page_int(INT_KIND, 1, at + n_int);
    add_to_free_count(free_word, -n_int);
    mark_page_changed(INT_KIND);
  }
  if (n_real > 0) {
    find_data_page_with_room(REAL_KIND, n_real, real_id, at, free_word);
    for (std::int32_t k = 0; k < n_real; ++k) set_page_real(REAL_KIND, at + k, e.reals[static_cast<std::size_t>(k)]);
    set_page_real(REAL_KIND, 1, static_cast<float>(at + n_real));
    add_to_free_count(free_word, -n_real);
    mark_page_changed(REAL_KIND);
  }
  ENTHDR = EnthdrBlock{};
  ENTHDR.entity_type = e.type;
  ENTHDR.subtype = e.subtype;
  ENTHDR.int_count = n_int;
  ENTHDR.real_count = n_real;
  ENTHDR.view = e.view;
  ENTHDR.level = e.level;
  ENTHDR.pen = e.pen;
  ENTHDR.colour = e.colour;
  ENTHDR.seq_no = e.seq;
  std::uint32_t w[OLD_HEADER_WORDS] = {};
  pack_old_header_copy(w);
  const auto i = static_cast<std::uint32_t>(int_id), r = static_cast<std::uint32_t>(real_id);
  w[1] = (i & 0xFFFFu) | (r & 0xFFFFu) << 16;
  w[5] |= ((i >> 16) & 15u) << 28 | ((r >> 16) & 15u) << 24;

  load_entity_page(HEADER_KIND, make_id(page, 0));
  const std::int32_t offset = page_int(HEADER_KIND, 1);
  for (std::int32_t k = 0; k < OLD_HEADER_WORDS; ++k) page_word(HEADER_KIND, offset + k) = w[k];
  set_page_int(HEADER_KIND, 1, offset + OLD_HEADER_WORDS);
  add_to_free_count(row_free_word(HEADER_KIND, page), -OLD_HEADER_WORDS);
  mark_page_changed(HEADER_KIND);
  return make_id(page, offset);
}

}  // namespace testsupport
