// Choosing, deleting and moving the sticker of a drawing's format.
#include "addon/stickers.h"

#include <array>

#include "addon/addon_state.h"
#include "addon/drawing_formats.h"
#include "addon/engine_bindings.h"
#include "addon/entity_tags.h"
#include "addon/sticker_loading.h"
#include "engine/exec/link_dispatch.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::array<std::string_view, 6> STICKER_LABELS = {"Preliminary", "Nonactive", "Obsolete",
                                                            "On Pro/E",    "Personal",  "Delete Sticker"};
constexpr std::int32_t DELETE_STICKER_ITEM = 6;

}  // namespace

std::span<const std::string_view> sticker_menu_labels() { return STICKER_LABELS; }

void choose_sticker() {
  AddonState& a = addon_state;
  if (a.format_size == FORMAT_NONE) return;
  addon::show_menu("Select a sticker...", STICKER_LABELS);
  if (CMDSTA.key_status >= 0) addon::leave_menu_to(LINK_STICKER_MENU);
  a.sticker_number = CMDSTA.reply == DELETE_STICKER_ITEM ? 0 : CMDSTA.reply;
  delete_tagged_entities(TAG_STICKER);
  if (a.format_size != FORMAT_NONE && a.format_size != FORMAT_SEATING_PLAN && a.sticker_number != 0) {
    set_sticker_position();
    load_sticker(1);
  }
}

void move_sticker() {
  AddonState& a = addon_state;
  if (a.format_size == FORMAT_NONE) return;
  addon::prompt_and_wait("Select New Location...");
  if (CMDSTA.key_status >= 0) {
    CMDSTA.reply = 0;
    CMDSTA.step = 4;
    CMDSTA.link = LINK_USER_APPLICATIONS;
    transfer_to_link(LINK_USER_APPLICATIONS);
  }
  float at[3] = {0.0f, 0.0f, 0.0f};
  call_map06(CMDSTA.cursor_pixel, at);
  a.sticker_x = at[0];
  a.sticker_y = at[1];
  a.placement_offset_on = 1;
  a.placement_offset_x = a.sticker_x;
  a.placement_offset_y = a.sticker_y;
  delete_tagged_entities(TAG_STICKER);
  load_sticker(1);
  a.placement_offset_on = 0;
}
