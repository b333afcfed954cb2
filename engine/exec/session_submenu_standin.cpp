// Stand-in until the executive's menu service is built: the menu of key n
// is taken from the operations menu's tables, loaded from its menu file once
// and asked with ig02.
#include "engine/exec/session_submenu.h"

#include <map>
#include <memory>

#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/files/menu_tables.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"

namespace {

constexpr std::int32_t CANCELLED = 98;
constexpr std::int32_t DONE = 99;

// One menu's buffers: load_menu_file reads a file once per pair of buffers.
struct MenuBuffers {
  Prompt36 title;
  OptionList<1200> options;
};

MenuBuffers* buffers_of(std::int32_t n, const std::int32_t (*&key)[4]) {
  static std::map<std::int32_t, std::unique_ptr<MenuBuffers>> menus;
  auto& slot = menus[n];
  const Submenu* sub = submenu_of_key(n);
  const PlainMenu* plain = sub == nullptr ? plain_menu_of_key(n) : nullptr;
  if (sub == nullptr && plain == nullptr) return nullptr;
  key = sub != nullptr ? &sub->key : &plain->key;
  if (!slot) {
    slot = std::make_unique<MenuBuffers>();
    slot->title.set(sub != nullptr ? sub->title : plain->title);
    slot->options = OptionList<1200>(sub != nullptr ? sub->option_count : plain->option_count,
                                     sub != nullptr ? sub->options : plain->options);
  }
  return slot.get();
}

}  // namespace

void show_session_submenu(std::int32_t n) {
  CMDSTA.sub_item = DONE;
  CMDSTA.option_word = n;
  const std::int32_t (*key)[4] = nullptr;
  MenuBuffers* menu = buffers_of(n, key);
  if (menu == nullptr) return;
  load_menu_file((*key)[0], (*key)[1], (*key)[2], (*key)[3], menu->title, menu->options);
  ig02(menu->title, menu->options);
  if (CMDSTA.key_status < 0) CMDSTA.sub_item = CMDSTA.reply;
  else if (CMDSTA.key_status == 0) CMDSTA.sub_item = CANCELLED;
}
