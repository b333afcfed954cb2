// Conversion of a database of 6-word entity headers to the 7-word layout.
#include "engine/store/old_drawing_conversion.h"

#include <array>

#include "engine/exec/return_to_menu.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/store/drawing_pack.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/old_entity_access.h"
#include "engine/store/saved_state.h"

namespace {

const std::uint32_t* old_header_words(std::int32_t id) { return old_header_slot(id); }

const PackLayout OLD_LAYOUT = {
    OLD_HEADER_WORDS,
    walk_old_entities_backward,
    walk_old_entities_forward,
    unpack_old_header,
    pack_old_header,
    read_old_entity,
    old_header_words,
    old_header_int_data_id,
    old_header_real_data_id,
    old_header_view_id,
    store_converted_entity,
    {"Step 1 Of 5, Making ASCII ptr File", "Step 2 Of 5, Sort ASCII ptr File", "Step 3 Of 5, Unloading Data",
     "Step 4 Of 5, Reloading Data", "Step 5 Of 5, Adjusting Pointers"},
};

}  // namespace

void pack_header_copy(std::uint32_t* record) {
  pack_header_fields(record);
  mark_page_changed(HEADER_KIND);
}

void store_converted_entity(std::int32_t int_count, const std::int32_t* int_data, std::int32_t real_count,
                            const float* real_data, std::int32_t& new_id, const std::uint32_t* header) {
  unpack_old_header_copy(header);
  std::array<std::uint32_t, HEADER_ENTRY_WORDS> record{};
  pack_header_copy(record.data());
  store_reloaded_entity(int_count, int_data, real_count, real_data, new_id, record.data());
}

void convert_old_drawing(std::int32_t& status) {
  // The step messages are placed on a grid of 10 by 20 pixels.
  CMDSTA.cell_width = 10;
  CMDSTA.cell_height = 20;
  prompt_layout().text_width = 10;
  status = PACK_DONE;
  repntm();
  if (page_count(HEADER_KIND) >= 1) make_old_pages_resident(HEADER_KIND, make_id(1, 0));
  if (!pack_scratch_room()) {
    Prompt36 message("Insufficient Disk Free Space");
    ig01(MESSAGE_AREA, message);
    status = PACK_NOT_DONE;
    return;
  }
  // A drawing converted without all its entities is no conversion: the
  // retrieve then keeps the drawing open before.
  if (!pack_entity_database(OLD_LAYOUT, status)) status = PACK_NOT_DONE;
}
