// The manipulation modals (link 40): the drag prompt, the level of copies,
// the mirror mode, the drag mode and the mirror text mode.
#include "engine/select/manipulation_modals.h"

#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/preferences_file.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/saved_state.h"

std::int32_t modal_item_step(std::int32_t item) { return item >= 1 && item <= 5 ? item + 1 : MODALS_DRAG_PROMPT; }

namespace {

constexpr std::int32_t PREFERENCE_DRAG_MODE = 30;
constexpr std::int32_t ENTRY_ERROR_SET_BY_PREFERENCES = 33;

Prompt36 top_title("Manipulation Modals");
OptionList<120> top_options(5,
                            "Drag Prompt*Level Processing When Copying*Mirror Mode*Drag Mode*Mirror Text Processing*");
Prompt36 copy_level_title("Level Processing When Copying");
OptionList<80> copy_level_options(2, "Maintain Entity Level*Set to Current Level*");
Prompt36 mirror_mode_title("Mirror Mode");
OptionList<120> mirror_mode_options(3, "Duplicate Selected Entities*Retain Mirrored Geometry Only*Prompt for Mode*");
Prompt36 drag_mode_title("Drag Mode");
OptionList<80> drag_mode_options(2, "Bitmap Drag*Vector Drag*");
Prompt36 mirror_text_title("Mirror Text Processing");
OptionList<80> mirror_text_options(3, "Reverse Text Image*Mirror As Readable Text*Prompt*");

void enter_step(std::int32_t step) {
  CMDSTA.step = step;
  ICNTL.help_context = help_for_answer(HELP_MANIPULATION_MODALS, step - 1);
}

// How a sub-list was answered.
enum class Answer { BACK, DONE, CHOSEN };

// Shows a sub-list; a chosen option is stored, less 1, in `word`.
template <std::size_t O>
Answer ask_sub_list(std::int32_t c, Prompt36& title, OptionList<O>& options, std::int32_t& word) {
  ask_menu_with_file(13, 1, c, 0, title, options);
  if (CMDSTA.key_status == 0) return Answer::BACK;
  // Only an option the list offers is stored.
  if (CMDSTA.key_status > 0 || CMDSTA.reply < 1 || CMDSTA.reply > options.count) return Answer::DONE;
  word = CMDSTA.reply - 1;
  SYSMOD.drawing_modified = 1;
  return Answer::CHOSEN;
}

// One round of the step in CMDSTA.step; true when the top menu is to be
// shown again.
bool run_step() {
  switch (CMDSTA.step) {
    case MODALS_DRAG_PROMPT: {
      enter_step(MODALS_DRAG_PROMPT);
      Prompt36 question("Prompt For Dragging When Trans?");
      ig04(question);
      // Back shows the menu again and done leaves: neither is an answer.
      if (CMDSTA.key_status == 0) return true;
      if (CMDSTA.key_status > 0) return false;
      SYSMOD.no_drag_prompt = CMDSTA.reply == 1 ? 0 : 1;
      SYSMOD.drawing_modified = 1;
      return false;
    }
    case MODALS_COPY_LEVEL:
      enter_step(MODALS_COPY_LEVEL);
      return ask_sub_list(2, copy_level_title, copy_level_options, SYSMOD.copy_layer_mode) == Answer::BACK;
    case MODALS_MIRROR_MODE:
      enter_step(MODALS_MIRROR_MODE);
      return ask_sub_list(3, mirror_mode_title, mirror_mode_options, SYSMOD.mirror_mode) == Answer::BACK;
    case MODALS_DRAG_MODE: {
      enter_step(MODALS_DRAG_MODE);
      std::int32_t slot = -PREFERENCE_DRAG_MODE;
      std::int32_t value = 0;
      process_preferences_file(slot, value);
      if (slot < 0) {
        // The preferences file fixes the drag mode.
        CMDSTA.option_word = ENTRY_ERROR_SET_BY_PREFERENCES;
        CMDSTA.step = MODALS_MENU;
        transfer_to_link(LINK_OPERATIONS_MENU);
      }
      return ask_sub_list(4, drag_mode_title, drag_mode_options, ATTMOD.drag_mode) == Answer::BACK;
    }
    case MODALS_MIRROR_TEXT:
      enter_step(MODALS_MIRROR_TEXT);
      return ask_sub_list(5, mirror_text_title, mirror_text_options, SYSMOD.mirror_text_mode) == Answer::BACK;
    default: {
      enter_step(MODALS_MENU);
      ask_menu_with_file(13, 1, 0, 0, top_title, top_options);
      if (CMDSTA.key_status >= 0) return false;
      CMDSTA.step = modal_item_step(CMDSTA.reply);
      return true;
    }
  }
}

}  // namespace

void run_manipulation_modals_cmd() {
  if (CMDSTA.step < MODALS_MENU || CMDSTA.step > MODALS_MIRROR_TEXT) CMDSTA.step = MODALS_MENU;
  for (;;) {
    const std::int32_t step = CMDSTA.step;
    const bool again = run_step();
    if (!again) break;
    // Back from an item's step shows the top menu; an item chosen there
    // goes on to its step.
    if (step != MODALS_MENU) CMDSTA.step = MODALS_MENU;
  }
  CMDSTA.step = MODALS_MENU;
}
