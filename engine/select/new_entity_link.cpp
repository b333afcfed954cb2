// The choice of the command that follows a new entity.
#include "engine/select/new_entity_link.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/entity_layouts.h"
#include "engine/prompt/input_reader.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/cursor.h"

std::int32_t created_id_list[512] = {};

namespace {

constexpr std::int32_t BANNER_DISPLAY_MODE = 9;

// Links by entity type: a display pass or the operations menu. A new
// composite curve or group goes to pass 'R', a new type-49 entity to pass
// 147, which differs from the passes a repaint uses for those types. Types
// 17 and 62-69 draw nothing: link 195 is the macro-folder command, which
// would ask for a folder after every such entity.
struct TypeRow {
  std::int32_t link;
  std::initializer_list<std::int32_t> types;
};
const TypeRow TYPE_ROWS[] = {
    {LINK_PASS_R, {1, 2, 3, 6, 8, 11, 15}},
    {LINK_PASS_S, {4, 5, 12, 13}},
    {LINK_PASS_s, {32, 35}},
    {LINK_PASS_t, {33, 34, 37, 40, 41, 42, 43}},
    {LINK_PASS_u, {36}},
    {LINK_PASS_w, {38, 39}},
    {LINK_PASS_147, {7, 9, 10, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 44, 45, 46, 47, 48, 49}},
    {LINK_OPERATIONS_MENU,
     {14, 16, 17, 30, 31, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69}},
};

std::array<std::int32_t, LAST_ENTITY_TYPE + 1> build_type_links() {
  std::array<std::int32_t, LAST_ENTITY_TYPE + 1> links{};
  for (const TypeRow& row : TYPE_ROWS)
    for (const std::int32_t type : row.types) links[static_cast<std::size_t>(type)] = row.link;
  return links;
}
const std::array<std::int32_t, LAST_ENTITY_TYPE + 1> TYPE_LINKS = build_type_links();

// The empty model and screen extents boxes.
constexpr float EMPTY_MODEL_BOX[6] = {1e12f, 1e12f, 1e12f, -1e12f, -1e12f, -1e12f};
constexpr std::int32_t EMPTY_SCREEN_BOX[4] = {25000, 25000, -25000, -25000};

}  // namespace

std::int32_t link_after_new_entity(std::int32_t type) {
  if (type < TYPE_POINT || type > LAST_ENTITY_TYPE) return 0;
  return TYPE_LINKS[static_cast<std::size_t>(type)];
}

void erase_image_then(std::int32_t id, std::int32_t step) {
  SYSMOD.highlight_mode = 1;
  CMDSTA.list_redraw = 1;
  CMDSTA.step = step;
  eg08(id);
}

void eg08(std::int32_t& id) {
  if (ICNTL.prompt_area_erased == 0 && CMDSTA.display_mode != BANNER_DISPLAY_MODE) {
    ICNTL.prompt_area_erased = 1;
    erase_prompt_region();
  }
  cursor_state_word = -1;
  set_cursor_tracking(cursor_state_word);
  ENTHDR.adcom_last_entity = id;
  if (CMDSTA.repeat_mode == 1) transfer_to_link(CMDSTA.link);

  // Only the first entity of a run resets the extents boxes.
  const bool run_start = ICNTL.batch_state == 0 || ICNTL.batch_state == 2;
  if (run_start) std::copy(std::begin(EMPTY_MODEL_BOX), std::end(EMPTY_MODEL_BOX), CMDSTA.pick_point_box);
  CMDSTA.return_link = CMDSTA.link;
  DSPSTA.command_abandoned = 0;
  // The passes draw only what the command made.
  DSPSTA.boxes_valid = 0;
  std::int32_t next = LINK_PASS_R;
  if (id > 0) {
    eu02(id);
    next = link_after_new_entity(ENTHDR.entity_type);
    // A type that names no pass: the command simply runs again.
    if (next == 0) transfer_to_link(CMDSTA.link);
  }
  if (next > LINK_OPERATIONS_MENU && run_start)
    std::copy(std::begin(EMPTY_SCREEN_BOX), std::end(EMPTY_SCREEN_BOX), VIEWST.drawn_box);
  if (ICNTL.batch_state == 2) ICNTL.batch_state = 3;
  transfer_to_link(next);
}
