// Stand-in until the view-record services of the store are built: only the
// two conversions, from the view page size, ADCOM.words_per_real and the
// record size.
#include "engine/store/view_numbers.h"

#include "engine/store/block_adcom.h"
#include "engine/store/entity_pages.h"

namespace {

// Records per view page; 0 when the sizes cannot give one.
std::int32_t records_per_page() {
  const std::int32_t per_real = ADCOM.words_per_real;
  const std::int32_t record = ADCOM.view_record_size;
  if (per_real <= 0 || record <= 0) return 0;
  return page_size(VIEW_KIND) / per_real / record;
}

}  // namespace

void view_number_to_id(std::int32_t number, std::int32_t& id) {
  const std::int32_t per_page = records_per_page();
  if (number < 1 || per_page <= 0) {
    id = 0;
    return;
  }
  const std::int32_t page = (number - 1) / per_page + 1;
  const std::int32_t offset = ((number - 1) % per_page) * ADCOM.view_record_size + 2;
  id = (page << 10) | offset;
}

void view_id_to_number(std::int32_t id, std::int32_t& number) {
  const std::int32_t per_page = records_per_page();
  if (id < 1024 || per_page <= 0) {
    number = 0;
    return;
  }
  number = ((id & 1023) - 2) / ADCOM.view_record_size + per_page * ((id >> 10) - 1) + 1;
}
