// The add-on's exit hook and the .zov save it makes.
#include "addon/addon_exit_hook.h"

#include <array>
#include <string>

#include "addon/addon_dialogs.h"
#include "addon/addon_paths.h"
#include "addon/addon_state.h"
#include "addon/byte_files.h"
#include "addon/engine_bindings.h"
#include "addon/zov_choosers.h"
#include "addon/zov_file_save.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/files/operations_menu.h"
#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {

constexpr std::array<std::string_view, 2> YES_NO = {"Yes", "No"};

// A Yes/No question as a menu: 1 Yes, 2 No, another item's number, or 0
// when the user left it.
std::int32_t ask(std::string_view question) {
  addon::show_menu(question, YES_NO);
  return CMDSTA.key_status < 0 ? CMDSTA.reply : 0;
}

// Back to a menu link with the drawing-file menu at its top.
[[noreturn]] void back_to(std::int32_t link) {
  CMDSTA.step = 1;
  CMDSTA.menu_group = 1;
  CMDSTA.reply = 0;
  transfer_to_link(link);
}

void print_number(std::string_view label, std::int32_t value) {
  units::write_console_line(std::string(label) + " = " + std::to_string(value));
}

}  // namespace

bool save_zov_drawing_file(std::string_view path) {
  switch (save_zov_file(path)) {
    case ZovSave::WRITTEN: return true;
    case ZovSave::NOT_OPENED:
      addon_message_box("File save error", "Cannot open Zov part file " + std::string(path));
      return false;
    case ZovSave::NOT_WRITTEN: return false;  // the writer said why
  }
  return false;
}

void run_addon_exit_hook(std::int32_t& result) {
  if (addon_environment_value("CADSTARTUPMODE") == nullptr) {
    result = -1;
    return;
  }
  if (CMDSTA.reply != 1) return;
  AddonState& a = addon_state;
  print_number("ICODE", result);
  print_number("FMT Size", a.format_size);
  const std::int32_t answer = ask("Save as Zov Format?");
  // Leaving the question leaves the drawing as it is, in the menu.
  if (answer == 0) back_to(LINK_OPERATIONS_MENU);
  print_number("Menu selection", CMDSTA.key_status);
  print_number("Menu selection", CMDSTA.reply);
  if (answer == 2) {
    a.format_size = 0;
    result = -1;
    return;
  }
  if (answer != 1) return;
  if (a.format_size == 0) back_to(ask("Zov Format Must Be Set") == 1 ? LINK_FORMAT_UTILITIES : LINK_OPERATIONS_MENU);
  std::array<char, ADDON_PATH_ROOM> path{};
  copy_cut(path, a.tc_file_name.view());
  if (choose_zov_file_to_save("*.zov", a.chosen_folder.view(), path) == 0) return;
  const std::string chosen(path.data());
  // Another extension writes nothing, and then the menu saves the drawing.
  if (!same_word_any_case(split_zov_path(chosen).extension, ".zov")) return;
  if (!save_zov_drawing_file(chosen)) return;
  result = 1;
  // Only a drawing kept as a .zov file is led out from here; the menu's own
  // questions follow every other answer.
  const std::int32_t quit = ask("Quit Work on Drawing?");
  if (quit == 0) return;
  if (quit != 1) back_to(LINK_OPERATIONS_MENU);
  const std::int32_t another = ask("Open another drawing?");
  if (another == 0) return;
  close_drawing_and_leave(another == 1);
}
