// View records in the view pages: storing, reading and their use counts.
#include "engine/store/view_records.h"

#include <algorithm>

#include "engine/geom/view_mapping.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"

namespace {

constexpr float NO_BOX_MIN = 10000.0f;
constexpr float NO_BOX_MAX = -10000.0f;

std::int32_t record_size() { return ADCOM.view_record_size > 0 ? ADCOM.view_record_size : VIEW_RECORD_WORDS; }

// Records per view page: page size / words per real / record size, as
// integer divisions; never 0, so that numbers and ids always convert.
std::int32_t records_per_page() {
  const std::int32_t per_real = std::max(ADCOM.words_per_real, 1);
  return std::max(page_size(VIEW_KIND) / per_real / record_size(), 1);
}

float record_word(std::int32_t record_start, std::int32_t word) { return page_real(VIEW_KIND, record_start + word); }

// The two corners of the drawing's box: the window of view 1 with the
// y extent of view 2's window as depths. False while views 1 and 2 are not
// both stored.
bool drawing_box_corners(float corners[2][3]) {
  if (page_count(VIEW_KIND) < 1) return false;
  load_entity_page(VIEW_KIND, make_id(1, 0));
  const std::int32_t first = FIRST_VIEW_RECORD_WORD;
  const std::int32_t second = first + VIEW_RECORD_WORDS;
  if (!(page_real(VIEW_KIND, 1) >= static_cast<float>(second + VIEW_RECORD_WORDS))) return false;
  const std::int32_t w = VIEW_WINDOW_WORD;
  corners[0][0] = record_word(first, w);
  corners[0][1] = record_word(first, w + 1);
  corners[0][2] = record_word(second, w + 1);
  corners[1][0] = record_word(first, w + 2);
  corners[1][1] = record_word(first, w + 3);
  corners[1][2] = record_word(second, w + 3);
  return true;
}

}  // namespace

namespace {

// Views 4 and 8 hold their turns to single precision: an older drawing's
// fourth view is brought to these same words when it is read, so that a
// pack, a new drawing and a converted drawing agree.
constexpr std::array<std::array<float, 9>, STANDARD_VIEW_COUNT> STANDARD_ROTATIONS = {{
    {1, 0, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 1, 0, -1, 0},
    {0, 0, -1, 0, 1, 0, 1, 0, 0},
    {0.8660253f, -0.25f, 0.4330126f, 0, 0.8660253f, 0.5f, -0.5f, -0.4330126f, 0.75f},
    {1, 0, 0, 0, 0, -1, 0, 1, 0},
    {0, 0, 1, 0, 1, 0, -1, 0, 0},
    {-1, 0, 0, 0, 1, 0, 0, 0, -1},
    {0.7071068f, 0.7071068f, 0, -0.4082482f, 0.4082482f, 0.8164966f, 0.5773503f, -0.5773502f, 0.5773502f},
}};

}  // namespace

const std::array<float, 9>& standard_view_rotation(std::int32_t n) {
  return STANDARD_ROTATIONS[static_cast<std::size_t>(std::clamp(n, 1, STANDARD_VIEW_COUNT) - 1)];
}

std::array<float, VIEW_RECORD_WORDS> standard_view_words(std::int32_t n, float width, float height) {
  std::array<float, VIEW_RECORD_WORDS> words{};
  const auto& r = standard_view_rotation(n >= 1 && n <= STANDARD_VIEW_COUNT ? n : 1);
  std::copy(r.begin(), r.end(), words.begin());
  words[VIEW_WINDOW_WORD + 2] = width;
  words[VIEW_WINDOW_WORD + 3] = height;
  words[VIEW_USE_COUNT_WORD + 2] = -10000.0f;
  words[VIEW_USE_COUNT_WORD + 3] = 10000.0f;
  return words;
}

void view_id_to_number(std::int32_t id, std::int32_t& number) {
  if (id < 1) {
    number = 0;
    return;
  }
  number = (id_offset(id) - FIRST_VIEW_RECORD_WORD) / record_size() + records_per_page() * (id_page(id) - 1) + 1;
}

void view_number_to_id(std::int32_t number, std::int32_t& id) {
  if (number < 1) {
    id = 0;
    return;
  }
  const std::int32_t per_page = records_per_page();
  const std::int32_t page = (number - 1) / per_page + 1;
  const std::int32_t offset = (number - 1) % per_page * record_size() + FIRST_VIEW_RECORD_WORD;
  id = make_id(page, offset);
}

void append_view_record(const float (&words)[VIEW_RECORD_WORDS], std::int32_t& id, std::int32_t& offset) {
  std::int32_t free_word = 0;
  find_data_page_with_room(VIEW_KIND, VIEW_RECORD_WORDS, id, offset, free_word);
  set_page_real(VIEW_KIND, 1, page_real(VIEW_KIND, 1) + static_cast<float>(VIEW_RECORD_WORDS));
  add_to_free_count(free_word, -VIEW_RECORD_WORDS);
  for (std::int32_t k = 0; k < VIEW_RECORD_WORDS; ++k) set_page_real(VIEW_KIND, offset + k, words[k]);
  mark_page_changed(VIEW_KIND);
}

void store_view_record(const float transform[12], std::int32_t count, std::int32_t& id, std::int32_t& offset,
                       std::int32_t& new_number) {
  const std::int32_t number = count + 1;
  float corners[2][3];
  const bool have_box = drawing_box_corners(corners);

  float words[VIEW_RECORD_WORDS] = {};
  std::copy_n(transform, 12, words);
  float box[4] = {NO_BOX_MIN, NO_BOX_MIN, NO_BOX_MAX, NO_BOX_MAX};
  if (have_box) {
    for (const auto& corner : corners) {
      float seen[3];
      gm15(corner, transform, seen);
      box[0] = std::min(box[0], seen[0]);
      box[1] = std::min(box[1], seen[1]);
      box[2] = std::max(box[2], seen[0]);
      box[3] = std::max(box[3], seen[1]);
    }
  }
  std::copy_n(box, 4, words + VIEW_WINDOW_WORD);
  const float tail[4] = {0.0f, 0.0f, 10000.0f, -10000.0f};
  std::copy_n(tail, 4, words + VIEW_USE_COUNT_WORD);
  append_view_record(words, id, offset);
  new_number = number;
}

bool view_record_room() {
  return first_page_with_room(VIEW_KIND, VIEW_RECORD_WORDS) != 0 || entity_page_allocatable(VIEW_KIND);
}

namespace {

// Whether the record at a record boundary `offset` of `page` (the parts of
// `id`) lies in a stored page, below its next free word.
bool stored_below_next_free(std::int32_t id, std::int32_t page, std::int32_t offset) {
  if (page < 1 || page > page_count(VIEW_KIND)) return false;
  // A damaged next-free word may say more is stored than the page holds.
  if (offset + std::max(record_size(), VIEW_RECORD_WORDS) - 1 > page_size(VIEW_KIND)) return false;
  load_entity_page(VIEW_KIND, id);
  const float next_free = page_real(VIEW_KIND, 1);
  return static_cast<float>(offset + record_size()) <= next_free;
}

}  // namespace

bool view_record_exists(std::int32_t id) {
  if (id <= 0) return false;
  const std::int32_t offset = id_offset(id);
  if (offset < FIRST_VIEW_RECORD_WORD || (offset - FIRST_VIEW_RECORD_WORD) % record_size() != 0) return false;
  return stored_below_next_free(id, id_page(id), offset);
}

void for_each_stored_view(void (*visit)(std::int32_t id)) {
  const std::int32_t size = record_size();
  const std::int32_t per_page = records_per_page();
  for (std::int32_t page = 1;; ++page) {
    for (std::int32_t k = 0; k < per_page; ++k) {
      const std::int32_t offset = k * size + FIRST_VIEW_RECORD_WORD;
      const std::int32_t id = make_id(page, offset);
      // A record boundary as it was made, unless the offset ran into the
      // id's page bits: then the id is taken as any other.
      const bool as_made = id > 0 && id_page(id) == page && id_offset(id) == offset;
      if (!(as_made ? stored_below_next_free(id, page, offset) : view_record_exists(id))) return;
      visit(id);
    }
  }
}

bool release_view_record(std::int32_t id) {
  if (!view_record_exists(id)) return false;
  load_entity_page(VIEW_KIND, id);
  const float next_free = page_real(VIEW_KIND, 1);
  // The undoing of append_view_record, word for word.
  if (static_cast<float>(id_offset(id) + VIEW_RECORD_WORDS) != next_free) return false;
  set_page_real(VIEW_KIND, 1, next_free - static_cast<float>(VIEW_RECORD_WORDS));
  add_to_free_count(row_free_word(VIEW_KIND, id_page(id)), VIEW_RECORD_WORDS);
  mark_page_changed(VIEW_KIND);
  return true;
}

void add_view_use(std::int32_t view, float delta) {
  if (view == 0) return;
  load_entity_page(VIEW_KIND, view);
  const std::int32_t word = id_offset(view) + VIEW_USE_COUNT_WORD;
  set_page_real(VIEW_KIND, word, page_real(VIEW_KIND, word) + delta);
  mark_page_changed(VIEW_KIND);
}
