// Stand-in until key logs, the macro folder and numbered forms are built:
// each records its call and goes back to the operations menu, except form
// 57 ("Sheet #", one whole number), which is typed as text.
#include "engine/prompt/prompt_commands.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/exec/block_cmdsta.h"
#include "engine/store/saved_state.h"
#include "engine/exec/command_entries.h"
#include "engine/prompt/text_keyin.h"

void run_key_log_command() { unbuilt_worker("run_key_log_command"); }
void set_macro_directory() { unbuilt_worker("set_macro_directory"); }
void key_in_numbered_form(std::int32_t form, std::int32_t* ints, float*) {
  constexpr std::int32_t SHEET_FORM = 57;
  if (form != SHEET_FORM) unbuilt_worker("key_in_numbered_form");
  for (;;) {
    Prompt36 label("Sheet # " + std::to_string(ints[0]));
    char typed[12];
    ig05a(label, 11, typed);
    if (CMDSTA.key_status == 0) return;
    if (CMDSTA.reply == 0) return;  // done: the value stays
    const std::string_view text(typed, static_cast<std::size_t>(CMDSTA.reply));
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc{} && end == text.data() + text.size()) {
      ints[0] = value;
      CMDSTA.key_status = -1;
      return;
    }
  }
}
