// The teeth definition: a roller chain sprocket by chain number or a spur
// gear by diametral pitch, with the number of teeth, the start angle and
// the number of teeth to draw, keyed in a form or given in the teeth
// dialog; the outline is drawn by teeth_drawings.cpp.
#include <span>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_size_dialogs.h"
#include "library/core/part_placement.h"
#include "library/definitions/library_definitions.h"
#include "library/definitions/small_part_steps.h"
#include "library/drawings/teeth_drawings.h"

namespace {

constexpr std::int32_t MENU_STATE = 79;
constexpr std::int32_t DEFINITION_STATE = 188;  // + kind - 1
constexpr std::int32_t PLACEMENT_STATE = 209;  // + kind - 1
constexpr std::int32_t HELP_TEETH = 52504576;
enum TeethKind : std::int32_t { SPROCKET = 1, GEAR = 2 };

Prompt36 menu_title("Create Teeth");
OptionList<60> menu_options(2, "Roller Chain Sprocket  *Spur Gear  *");

// The size index or odontograph row of the part being placed, kept from
// the definition to the end of every Repeat.
std::int32_t teeth_row = 0;

using Step = SmallPartStep;

Step teeth_error() {
  const Prompt36 chain[1] = {Prompt36("Error In Number Of Teeth")};
  del_message(chain);
  return Step::FIRST_ENTRY;
}

Step dialog_definition(std::int32_t kind) {
  DELCOM.form_ints[0] = DELCOM.library_subkind;
  DELCOM.form_ints[1] = DELCOM.library_option;
  DELCOM.size = DELCOM.remembered[SLOT_ANGLE - 1];
  if (kind == SPROCKET) {
    const std::int32_t index = run_teeth_dialog(0, chain_pitches(), chain_rollers());
    if (index == 0) return Step::MENU;
    DELCOM.view = DELCOM.library_kind = chain_number(index);
    teeth_row = index;
    return Step::REPEAT;
  }
  const std::int32_t row = run_teeth_dialog(1, odontograph_faces(), odontograph_flanks());
  if (row == 0) return Step::MENU;
  // The row follows the number of teeth, as in the form; the pitch is the
  // dialog's own.
  teeth_row = odontograph_row(DELCOM.form_ints[0]);
  if (teeth_row == 0) teeth_row = row;
  return Step::REPEAT;
}

Step definition(std::int32_t kind) {
  begin_small_part_values(DEFINITION_STATE, kind);
  if (ICNTL.dialog_mode == 1) return dialog_definition(kind);
  del_prompt(menu_title, 2);
  std::int32_t ints[3] = {DELCOM.library_kind, DELCOM.library_subkind, DELCOM.library_option};
  float reals[1] = {DELCOM.remembered[SLOT_ANGLE - 1]};
  key_in_numbered_form(kind == SPROCKET ? 229 : 230, FORM_MODE_EDIT, ints, reals, ints, reals);
  if (CMDSTA.key_status == 0) return Step::MENU;
  DELCOM.library_kind = ints[0];
  DELCOM.library_subkind = ints[1];
  DELCOM.library_option = ints[2];
  DELCOM.remembered[SLOT_ANGLE - 1] = reals[0];
  const std::int32_t size = ints[0], teeth = ints[1], to_draw = ints[2];
  if (kind == SPROCKET) {
    if (size < 25 || size > 200) return refuse_small_part(2);
    if (teeth <= 0) return refuse_small_part(1);
    // Too few teeth for the tooth form: refused like too many.
    if (teeth <= 5 || teeth > 300) return teeth_error();
  } else {
    if (size < 2 || size > 48) return refuse_small_part(2);
    if (teeth < 11 || teeth > 300) return teeth_error();
  }
  if (to_draw <= 0) return refuse_small_part(1);
  if (to_draw > teeth) return teeth_error();
  teeth_row = kind == SPROCKET ? sprocket_index(size) : odontograph_row(teeth);
  if (teeth_row == 0) {
    show_library_message(4);
    return Step::MENU;
  }
  DELCOM.view = size;
  DELCOM.form_ints[0] = teeth;
  DELCOM.form_ints[1] = to_draw;
  DELCOM.size = reals[0];
  return Step::REPEAT;
}

// The values known: the part is placed under its placing state.
Step placement(std::int32_t kind) {
  CMDSTA.drafting_kind = PLACEMENT_STATE + kind - 1;
  return Step::PLACE;
}

[[noreturn]] void draw_teeth(std::int32_t kind) {
  // The start angle is the angle answer, which a Rotate of the last part
  // has set to its angle: a Repeat then starts there.
  DELCOM.size = DELCOM.remembered[SLOT_ANGLE - 1];
  if (kind == SPROCKET) draw_chain_sprocket(teeth_row);
  draw_spur_gear(teeth_row);
}

}  // namespace

void define_gear_teeth() {
  static const SmallPartSteps STEPS = {2,          MENU_STATE, HELP_TEETH, 10, menu_title, menu_options,
                                       definition, placement,  draw_teeth};
  define_small_part(STEPS, DEFINITION_STATE, PLACEMENT_STATE);
}
