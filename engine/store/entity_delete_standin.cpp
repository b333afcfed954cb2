// Stand-in until entity deletion is built: the entity's header slot is
// emptied, so walks no longer return it; its data words are not reclaimed
// and nothing is journalled.
#include "engine/store/entity_delete.h"

#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"

void eu15(std::int32_t id) {
  if (id < 1) return;
  load_entity_page(HEADER_KIND, id);
  page_word(HEADER_KIND, id_offset(id)) = 0;
  mark_page_changed(HEADER_KIND);
}
