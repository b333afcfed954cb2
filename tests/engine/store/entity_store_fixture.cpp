// The store tests' empty entity store on a fresh work file, and entities with plain headers.
#include "tests/engine/store/entity_store_fixture.h"

#include <algorithm>

#include "engine/display/screen_layer.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/link_table.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "tests/engine/store/journal_requests.h"

namespace {

std::function<void()> command_body;
CommandEnd command_end;

void run_body() {
  command_body();
  clink(-2);
}

void record_error(std::int32_t link) {
  command_end.db_error = true;
  command_end.code = directory_word(DIR_DB_ERROR);
  command_end.link = link;
  clink(-1);
}
void error_return_link() { record_error(8); }
void operations_menu_link() { record_error(2); }

}  // namespace

void EntityStoreFixture::SetUp() {
  StoreFixture::SetUp();
  saved_image_ = saved_state;
  saved_state = SavedState{};
  if (clear_sequence_table_) clear_sequence_table();
  journal_requests.clear();
  // What an earlier test erased on its screen is no part of this one.
  forget_screen_erase();
  use_layout(50, 3000, 3100, 3200, 3300);
  // A directory as the program starts with it: what a test before left in
  // its words past the first free one would be saved with the drawing.
  std::fill(std::begin(ADCOM1.words), std::end(ADCOM1.words), 0);
  install_directory_template();
  directory_word(DIR_FIRST_CACHE_BLOCK) = 50;
  directory_word(DIR_BLOCK_LIMIT) = 2000000;
  directory_word(DIR_NEXT_FREE_BLOCK) = 0;
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) ADCOM.page_dirty[kind - 1] = 0;
  ADCOM.words_per_real = 1;
  ENTHDR.adcom_next_seq = 1;
  ADCOM.return_link = 8;
  ADCOM.view_record_size = 20;
  CMDSTA.drafting_flag_mode = 1;
  for (std::int32_t n : {2, 7, 8}) keep_link(n);
}

void EntityStoreFixture::keep_link(std::int32_t n) { saved_links_.push_back({n, link_table[n - LINK_FIRST]}); }

void EntityStoreFixture::TearDown() {
  // Last kept first, so that a link kept twice gets its first entry back.
  for (auto it = saved_links_.rbegin(); it != saved_links_.rend(); ++it) set_link_entry(it->first, it->second);
  saved_state = saved_image_;
  StoreFixture::TearDown();
}

CommandEnd EntityStoreFixture::run_command(const std::function<void()>& body) {
  command_body = body;
  command_end = CommandEnd{};
  set_link_entry(7, run_body);
  set_link_entry(8, error_return_link);
  set_link_entry(2, operations_menu_link);
  std::int32_t link = 7;
  clink(link);
  if (!command_end.db_error) command_end.code = directory_word(DIR_DB_ERROR);
  return command_end;
}

std::int32_t EntityStoreFixture::create(std::int32_t type, const std::vector<std::int32_t>& ints,
                                        const std::vector<float>& reals, std::int32_t subtype) {
  std::int32_t id = 0;
  last_status_ = -1;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, last_status_);
  return id;
}

std::int32_t EntityStoreFixture::count_journalled(char letter, std::int32_t id, std::int32_t mode) const {
  return static_cast<std::int32_t>(std::count_if(journal_requests.begin(), journal_requests.end(), [&](const auto& r) {
    return r.letter == letter && r.id == id && r.mode == mode;
  }));
}

std::int32_t EntityStoreFixture::make_entity(const Entity& e) {
  // No view record and no attributes: the header these tests read is the
  // plain one, with only the flags and the level asked for.
  const std::int32_t current_view = VIEWST.current_view, model_view = VIEWST.model_view;
  const std::int32_t level = ADCOM.current_level;
  VIEWST.current_view = VIEWST.model_view = 0;
  ADCOM.current_level = e.level;
  const std::int32_t id = create(e.type, e.ints, e.reals);
  VIEWST.current_view = current_view;
  VIEWST.model_view = model_view;
  ADCOM.current_level = level;
  std::uint32_t* w = header_words(id);
  w[2] = static_cast<std::uint32_t>(e.w2_flags) << 16;
  w[5] &= 0xFF000000u;  // the integer-data id's high byte stays
  w[6] &= 0x00FF00FFu;  // the sequence and real-data ids' high bytes stay
  mark_page_changed(HEADER_KIND);
  return id;
}

std::uint32_t* EntityStoreFixture::header_words(std::int32_t id) {
  load_entity_page(HEADER_KIND, id);
  return &page_word(HEADER_KIND, id_offset(id));
}

std::vector<std::int32_t> EntityStoreFixture::walk(void (*step)(std::int32_t&)) {
  std::vector<std::int32_t> ids;
  std::int32_t id = 0;
  for (step(id); id != -1; step(id)) ids.push_back(id);
  return ids;
}

std::int32_t EntityStoreFixture::add_view() {
  const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  std::int32_t id = 0, offset = 0;
  store_view_record(identity, VIEWST.defined_views, id, offset, VIEWST.defined_views);
  return id;
}

float EntityStoreFixture::view_use(std::int32_t view) {
  load_entity_page(VIEW_KIND, view);
  return page_real(VIEW_KIND, id_offset(view) + VIEW_USE_COUNT_WORD);
}

std::vector<std::int32_t> EntityStoreFixture::ints_of(std::int32_t id) {
  eu04(id);
  std::vector<std::int32_t> words;
  for (std::int32_t k = 0; k < ENTHDR.int_count; ++k) words.push_back(page_int(INT_KIND, ENTHDR.int_offset + k));
  return words;
}

std::vector<float> EntityStoreFixture::reals_of(std::int32_t id) {
  eu04(id);
  std::vector<float> words;
  for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) words.push_back(page_real(REAL_KIND, ENTHDR.real_offset + k));
  return words;
}
