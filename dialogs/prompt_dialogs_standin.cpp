// Stand-in until the dialogs are built: without a window the list boxes are
// cancelled, the yes/no box is closed (No), the message boxes write their
// lines to the console, the form dialogs leave their forms to the in-line
// editors and the number-list dialog is cancelled.
#include "engine/window/prompt_dialogs.h"

#include <string>

#include "engine/store/saved_state.h"
#include "platform/units/units.h"

namespace {
void write_message_lines(std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = text.find('/', start);
    units::write_console_line(
        text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}
}  // namespace

std::int32_t run_menu_list_dialog(std::string_view, std::int32_t, std::string_view) { return -1; }
std::int32_t run_fixed_menu_list_dialog(std::string_view, std::int32_t, std::string_view) { return -1; }

void run_yes_no_box(std::string_view) {
  CMDSTA.reply = 2;
  CMDSTA.key_status = -1;
}

void show_slash_message_box(std::string_view text) { write_message_lines(text); }
void show_chain_message_box(std::string_view text) { write_message_lines(text); }

std::int32_t run_input_form_dialog(std::int32_t*, const std::int32_t*, const float*, std::int32_t*, float*) {
  return 1;
}
std::int32_t run_show_form_dialog(std::int32_t*, const std::int32_t*, const float*, std::int32_t*, float*) {
  return 1;
}
std::int32_t run_number_list_dialog(std::string_view, std::string&) { return 0; }
