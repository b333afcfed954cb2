// The drafting standard command (link 97, sub-item 6): the standard chosen
// from "Drafting Standards" brings back its own five drafting modals.
#include "engine/modals/drafting_standard.h"

#include <algorithm>

#include "engine/exec/return_to_menu.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/modal_menus.h"
#include "engine/prompt/option_lists.h"
#include "engine/select/command_prompts.h"
#include "engine/store/saved_state.h"

StandardModalTable initial_standard_modal_table() {
  StandardModalTable t{};
  t[1] = {3, 1, 0, 0, 1};
  return t;
}

StandardModalTable standard_modal_table = initial_standard_modal_table();

StandardModals switch_standard(StandardModalTable& table, std::int32_t from, std::int32_t to,
                               const StandardModals& current) {
  table[static_cast<std::size_t>(std::clamp(from, 0, 4))] = current;
  return table[static_cast<std::size_t>(std::clamp(to, 0, 4))];
}

namespace {

constexpr std::int32_t STATE_STANDARDS = 1;
constexpr std::int32_t STATE_OPTIONS = 2;

StandardModals current_modals() {
  return {SYSMOD.arrow_type, SYSMOD.text_orientation, SYSMOD.text_position, ATTMOD.label_option,
          ATTMOD.label_text_position};
}

void set_current_modals(const StandardModals& m) {
  SYSMOD.arrow_type = m[0];
  SYSMOD.text_orientation = m[1];
  SYSMOD.text_position = m[2];
  ATTMOD.label_option = m[3];
  ATTMOD.label_text_position = m[4];
}

}  // namespace

void apply_drafting_standard() {
  static Prompt36 standards_title("Drafting Standards");
  static OptionList<200> standards(10,
                                   "Change to ANSI *   \"   \"  ISO  *   \"   \"  BSI  *   \"   \"  DIN  *"
                                   "   \"   \"  JIS  *List ANSI  *  \"  ISO   *  \"  BSI   *  \"  DIN   *"
                                   "  \"  JIS   *");
  static Prompt36 options_title("Standard Change Options");
  static OptionList<120> options(3, "Set Standard and Modify Entities*Modify Entities Only*Only Set Standard*");
  for (;;) {
    const std::int32_t standard = std::clamp(SYSMOD.drafting_standard, 0, 4);
    standard_modal_table[static_cast<std::size_t>(standard)] = current_modals();
    CMDSTA.drafting_kind = STATE_STANDARDS;
    ig02(standards_title, standards);
    if (!prompt_answered()) return;
    const std::int32_t item = CMDSTA.reply;
    if (preference_fixed(PREF_DRAFTING_STANDARD)) go_to_link_with_option(ENTRY_ERROR_FIXED);
    if (item < 1 || item > 5) return;
    set_current_modals(switch_standard(standard_modal_table, standard, item - 1, current_modals()));
    SYSMOD.drafting_standard = item - 1;
    CMDSTA.drafting_kind = STATE_OPTIONS;
    ig02(options_title, options);
    // Back shows the standards again, the new standard already in force.
    if (CMDSTA.key_status != 0) return;
  }
}
