// The operations menu's menus asked by number: by menu-file key, by item of
// the operations menu, and by menu page.
#include "engine/exec/session_submenu.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/menu_tables.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"

namespace {

constexpr std::int32_t NOTHING_CHOSEN = 98;
constexpr std::int32_t SHOWING = 99;

// One menu's buffers: load_menu_file reads a file once per pair of buffers.
struct MenuBuffers {
  Prompt36 title;
  OptionList<1200> options;
};

// The buffers of the menu with key (a, b): built from the operations menu's
// tables when they know it, blank otherwise (then only a menu file gives it
// options).
MenuBuffers& buffers_of(std::int32_t code) {
  static std::map<std::int32_t, std::unique_ptr<MenuBuffers>> menus;
  auto& slot = menus[code];
  if (!slot) {
    slot = std::make_unique<MenuBuffers>();
    if (const Submenu* sub = submenu_of_key(code)) {
      slot->title.set(sub->title);
      slot->options = OptionList<1200>(sub->option_count, sub->options);
    } else if (const PlainMenu* plain = plain_menu_of_key(code)) {
      slot->title.set(plain->title);
      slot->options = OptionList<1200>(plain->option_count, plain->options);
    }
  }
  return *slot;
}

// Loads and asks the menu of key (a, b) with at most `limit` options (0: all
// it has). False when there is no menu to ask (no built-in options and no
// menu file).
bool ask_menu(std::int32_t a, std::int32_t b, std::int32_t limit = 0) {
  MenuBuffers& menu = buffers_of(menu_key(a, b, 0, 0));
  load_menu_file(a, b, 0, 0, menu.title, menu.options);
  if (menu.options.count == 0) return false;
  OptionList<1200> asked = menu.options;
  if (limit > 0) asked.count = std::min(asked.count, limit);
  ig02(menu.title, asked);
  return true;
}

// The end both menu services share: the answer words, and in dialog mode a
// menu closed with done goes on to the attribute editor.
std::int32_t finish_menu(bool asked) {
  if (!asked)
    CMDSTA.sub_item = SHOWING;  // no menu: nothing was asked
  else if (CMDSTA.key_status < 0)
    CMDSTA.sub_item = CMDSTA.reply;
  else if (CMDSTA.key_status == 0)
    CMDSTA.sub_item = NOTHING_CHOSEN;
  else
    CMDSTA.sub_item = SHOWING;
  const bool dialog = ICNTL.dialog_mode == 1;
  if (dialog && asked && CMDSTA.key_status == 1) {
    CMDSTA.step = 23;
    CMDSTA.sub_item = 2;
    transfer_to_link(LINK_ATTRIBUTE_EDITOR);
  }
  return dialog ? 0 : 1;
}

}  // namespace

void show_session_submenu(std::int32_t n) {
  CMDSTA.sub_item = SHOWING;
  CMDSTA.option_word = n;
  const Submenu* sub = submenu_of_key(n);
  const PlainMenu* plain = sub == nullptr ? plain_menu_of_key(n) : nullptr;
  if (sub == nullptr && plain == nullptr) return;
  const std::int32_t* key = sub != nullptr ? sub->key : plain->key;
  MenuBuffers& menu = buffers_of(n);
  ask_menu_with_file(key[0], key[1], key[2], key[3], menu.title, menu.options);
  if (CMDSTA.key_status < 0)
    CMDSTA.sub_item = CMDSTA.reply;
  else if (CMDSTA.key_status == 0)
    CMDSTA.sub_item = NOTHING_CHOSEN;
}

std::int32_t show_operations_submenu(std::int32_t& n) {
  CMDSTA.sub_item = SHOWING;
  CMDSTA.option_word = n;
  if (n > 9) {
    std::int32_t page = n - 9;
    const std::int32_t result = show_menu_page(page);
    CMDSTA.option_word = n;
    return result;
  }
  bool asked = false;
  switch (n) {
    case 2: asked = ask_menu(2, 0); break;
    case 3: asked = ask_menu(6, 0, 2); break;
    case 4: break;
    case 5: asked = ask_menu(6, 1, 8); break;
    case 6:
      asked = ask_menu(7, 0);
      ig08(CLEAR_MESSAGE_LINE);
      break;
    case 7: asked = ask_menu(6, 2); break;
    case 8: asked = ask_menu(8, 0); break;
    case 9: CMDSTA.sub_item = SHOWING; return 8;
    default: asked = ask_menu(0, 0); break;
  }
  return finish_menu(asked);
}

std::int32_t show_menu_page(std::int32_t& p) {
  CMDSTA.sub_item = SHOWING;
  CMDSTA.option_word = p + 9;
  if (p > 16) return ICNTL.dialog_mode == 1 ? 0 : 1;
  bool asked = false;
  switch (p) {
    case 2: asked = ask_menu(10, 0); break;
    case 3: asked = ask_menu(11, 0); break;
    case 4: asked = ask_menu(12, 0); break;
    case 5: asked = ask_menu(13, 0); break;
    case 6: asked = ask_menu(14, 0, 19); break;
    case 7: asked = ask_menu(15, 0); break;
    case 8: asked = ask_menu(16, 0); break;
    case 9:
    case 11: break;
    case 10: asked = ask_menu(18, 4); break;
    case 12: asked = ask_menu(15, 1); break;
    case 13: asked = ask_menu(12, 3); break;
    case 14: asked = ask_menu(12, 5); break;
    case 16: asked = ask_menu(14, 18); break;
    default: asked = ask_menu(9, 0); break;
  }
  return finish_menu(asked);
}
