// The slot definition: round-end and square-end slots of a typed width and
// length, drawn in place along the x axis about the origin.
#include <array>

#include "engine/exec/block_icntl.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_dialogs.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_placement.h"
#include "library/definitions/library_definitions.h"
#include "library/definitions/small_part_steps.h"

namespace {

enum SlotKind : std::int32_t { ROUND_END = 1, SQUARE_END = 2 };

constexpr std::int32_t MENU_STATE = 75;
constexpr std::int32_t PLACE_STATE = 76;  // + kind - 1
constexpr std::int32_t DEFINE_STATE = 186;  // + kind - 1
constexpr std::int32_t HELP_SLOTS = 52503552;
constexpr std::int32_t SLOT_FORM = 228;
// The centre lines stand out this far beyond the outline, in library units.
constexpr float INCH_OVERHANG = 0.12f;
constexpr float METRIC_OVERHANG = 3.048f;

Prompt36 menu_title("Create Slots");
OptionList<120> menu_options(2, "Round End*Square End*");
constexpr std::array<const char*, 2> CAPTIONS = {"Round Slot Definition", "Square Slot Definition"};

using Step = SmallPartStep;

// Width and length of 0 or less, or a length below the width (its lines
// would run backwards): library message 1.
bool acceptable(float width, float length) {
  if (width > 0.0f && length > 0.0f && length >= width) return true;
  show_library_message(1);
  return false;
}

Step define(std::int32_t kind) {
  CMDSTA.drafting_kind = DEFINE_STATE + kind - 1;
  if (ICNTL.dialog_mode == 1) {
    if (run_del_part_dialog(CAPTIONS[static_cast<std::size_t>(kind - 1)], 0.0f, 1000000.0f) == 0) return Step::MENU;
    return acceptable(DELCOM.size, DELCOM.length) ? Step::REPEAT : Step::FIRST_ENTRY;
  }
  del_clear_area(1);
  del_clear_area(2);
  del_prompt(menu_title, 2);
  std::int32_t ints[1] = {0};
  const std::optional<std::array<float, 3>> reals = key_in_part_values(SLOT_FORM, ints);
  if (!reals) return Step::MENU;
  return acceptable((*reals)[0], (*reals)[1]) ? Step::REPEAT : Step::FIRST_ENTRY;
}

// The values known: the slot is placed under its placing state.
Step place_step(std::int32_t kind) {
  CMDSTA.drafting_kind = PLACE_STATE + kind - 1;
  return Step::PLACE;
}

[[noreturn]] void draw_slot(std::int32_t kind) {
  const float w = DELCOM.size, l = DELCOM.length, h = w / 2.0f;
  SmallPartPen pen;
  use_body_line_attrs();
  if (kind == SQUARE_END) {
    pen.line(-l / 2, -h, l / 2, -h);
    pen.line(-l / 2, h, l / 2, h);
    pen.line(-l / 2, -h, -l / 2, h);
    pen.line(l / 2, -h, l / 2, h);
  } else {
    const float e = l / 2 - h;  // the arcs' centres at -+e
    if (e > 0.0f) {  // a slot as long as it is wide is a circle
      pen.line(-e, -h, e, -h);
      pen.line(-e, h, e, h);
    }
    pen.arc(-e, 0, h, 90, 270);
    pen.arc(e, 0, h, 270, 450);
    if (DELCOM.no_centre_lines == 0) {
      const float over = SYSMOD.library_metric == 1 ? METRIC_OVERHANG : INCH_OVERHANG;
      use_centerline_attrs();
      pen.line(-l / 2 - over, 0, l / 2 + over, 0);
      pen.line(-e, -h - over, -e, h + over);
      pen.line(e, -h - over, e, h + over);
    }
  }
  DELCOM.default_offset_x = 0;
  DELCOM.default_offset_y = w;
  DELCOM.place_angle = DELCOM.angle;
  DELCOM.part_scale = 1.0f;
  std::int32_t m = 0;
  finish_part_placement(pen.count(), m);
  show_finished_part();
}

}  // namespace

void define_slot() {
  static const SmallPartSteps STEPS = {2,      MENU_STATE, HELP_SLOTS, 9, menu_title, menu_options,
                                       define, place_step, draw_slot};
  define_small_part(STEPS, DEFINE_STATE, PLACE_STATE);
}
