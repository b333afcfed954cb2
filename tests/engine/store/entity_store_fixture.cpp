#include "tests/engine/store/entity_store_fixture.h"

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/engine_main.h"

namespace {

std::function<void()> command_body;
CommandEnd command_end;

void run_body() {
  command_body();
  clink(-2);
}

void record_error(std::int32_t link) {
  command_end.db_error = true;
  command_end.code = ADCOM1.db_error;
  command_end.link = link;
  clink(-1);
}
void error_return_link() { record_error(8); }
void operations_menu_link() { record_error(2); }

}  // namespace

void EntityStoreFixture::SetUp() {
  StoreFixture::SetUp();
  install_directory_template();
  ADCOM1.first_cache_block = 50;
  ADCOM1.block_limit = 2000000;
  ADCOM1.next_free_block = 0;
  for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind) ADCOM.page_dirty[kind - 1] = 0;
  ENTHDR = EnthdrBlock{};  // also ADCOM.next_seq and the words that live in ENTHDR
  ADCOM.words_per_real = 1;
  ADCOM.next_seq = 1;
  ADCOM.return_link = 8;
  CMDSTA.link = 0;
  DSPSTA.walk_all = 0;
  for (std::int32_t n : {2, 7, 8}) saved_links_.push_back({n, link_entry(n)});
}

void EntityStoreFixture::TearDown() {
  for (auto& [n, entry] : saved_links_) set_link_entry(n, entry);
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
  if (!command_end.db_error) command_end.code = ADCOM1.db_error;
  return command_end;
}

std::int32_t EntityStoreFixture::make_entity(const Entity& e) {
  std::int32_t id = 0, offset = 0, free_word = 0, reuse = 0;
  find_header_page_with_room(id, offset, free_word, reuse);
  std::int32_t int_id = 0, real_id = 0;
  if (!e.ints.empty()) {
    const auto n = static_cast<std::int32_t>(e.ints.size());
    std::int32_t at = 0, data_free = 0;
    find_data_page_with_room(INT_KIND, n, int_id, at, data_free);
    for (std::int32_t k = 0; k < n; ++k) set_page_int(INT_KIND, at + k, e.ints[static_cast<std::size_t>(k)]);
    set_page_int(INT_KIND, 1, at + n);
    directory_word(data_free) -= n;
    mark_page_changed(INT_KIND);
  }
  if (!e.reals.empty()) {
    const auto n = static_cast<std::int32_t>(e.reals.size());
    std::int32_t at = 0, data_free = 0;
    find_data_page_with_room(REAL_KIND, n, real_id, at, data_free);
    for (std::int32_t k = 0; k < n; ++k) set_page_real(REAL_KIND, at + k, e.reals[static_cast<std::size_t>(k)]);
    set_page_real(REAL_KIND, 1, static_cast<float>(at + n));
    directory_word(data_free) -= n;
    mark_page_changed(REAL_KIND);
  }
  std::uint32_t* w = &page_word(HEADER_KIND, offset);
  const auto seq = static_cast<std::uint32_t>(ADCOM.next_seq++);
  w[0] = static_cast<std::uint32_t>(e.type) | seq << 16;
  w[1] = (static_cast<std::uint32_t>(real_id) & 0xFFFFu) << 16 | (static_cast<std::uint32_t>(int_id) & 0xFFFFu);
  w[2] = static_cast<std::uint32_t>(e.w2_flags) << 16;
  w[3] = static_cast<std::uint32_t>(e.ints.size()) | static_cast<std::uint32_t>(e.reals.size()) << 16;
  w[4] = static_cast<std::uint32_t>(e.level) << 22;
  w[5] = (static_cast<std::uint32_t>(int_id) >> 16 & 0xFFu) << 24;
  w[6] = (static_cast<std::uint32_t>(real_id) >> 16 & 0xFFu) | (seq & 0xFF0000u);
  if (reuse == 0) set_page_int(HEADER_KIND, 1, offset + HEADER_ENTRY_WORDS);
  directory_word(free_word) -= HEADER_ENTRY_WORDS;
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
