// Steps the small-part definitions share: kind menus, the step machine,
// the part pen and the finishing of a part.
#include "library/definitions/small_part_steps.h"

#include "engine/construct/block_conreal.h"
#include "engine/exec/block_icntl.h"
#include "engine/store/saved_state.h"
#include "library/block_delcom.h"
#include "library/core/library_command.h"
#include "library/core/library_modals.h"
#include "library/core/part_entities.h"
#include "library/core/part_placement.h"

std::int32_t ask_small_part_kind(std::int32_t state, std::int32_t help, std::int32_t menu_key, Prompt36& title,
                                 OptionListRef options) {
  del_clear_area(2);
  CMDSTA.drafting_kind = state;
  DELCOM.place_step = PLACE_START;
  ask_library_menu(help, menu_key, 0, title, options);
  if (ICNTL.dialog_mode == 1 && CMDSTA.key_status == 1) go_to_attribute_editor();
  if (CMDSTA.key_status >= 0) return 0;
  DELCOM.kind = CMDSTA.reply;
  return CMDSTA.reply;
}

SmallPartPen::SmallPartPen() : ox_(CONREAL.real_params[0]), oy_(CONREAL.real_params[1]) {}

void SmallPartPen::line(float x1, float y1, float x2, float y2) {
  add_part_line(n_, ox_ + x1, oy_ + y1, ox_ + x2, oy_ + y2);
}

void SmallPartPen::arc(float cx, float cy, float r, float from_degrees, float to_degrees) {
  add_part_arc(n_, ox_ + cx, oy_ + cy, r, from_degrees * CMDSTA.deg_to_rad, to_degrees * CMDSTA.deg_to_rad);
}

void SmallPartPen::centre_lines(float half) {
  use_centerline_attrs();
  line(-half, 0, half, 0);
  line(0, -half, 0, half);
}

void SmallPartPen::turn_last(std::int32_t count, float degrees) {
  const float angle_scale[2] = {degrees, 1.0f};
  for (std::int32_t k = n_ - count + 1; k <= n_; ++k)
    if (k >= 1) rotate_part_entity(k, angle_scale);
}

void finish_small_part(SmallPartPen& pen, bool centre_lines_first, float offset_y) {
  DELCOM.place_angle = DELCOM.remembered[SLOT_ANGLE - 1];
  DELCOM.part_scale = 1.0f;
  DELCOM.default_offset_x = 0;
  DELCOM.default_offset_y = offset_y;
  std::int32_t m = centre_lines_first ? 2 : 0;
  finish_part_placement(pen.count(), m);
  show_finished_part();
}

void begin_small_part_values(std::int32_t first_state, std::int32_t kind) {
  CMDSTA.drafting_kind = first_state + kind - 1;
  if (DELCOM.place_step == PLACE_CHOOSING_POINT) (void)place_library_part();
}

SmallPartStep refuse_small_part(std::int32_t message) {
  show_library_message(message);
  return SmallPartStep::FIRST_ENTRY;
}

SmallPartStep small_part_resume(std::int32_t state, std::int32_t first_state, std::int32_t kinds,
                                std::int32_t repeat_state, std::int32_t repeat_kinds, std::int32_t& kind) {
  if (state >= first_state && state < first_state + kinds) {
    kind = state - first_state + 1;
    return SmallPartStep::FIRST_ENTRY;
  }
  if (state >= repeat_state && state < repeat_state + repeat_kinds) {
    kind = state - repeat_state + 1;
    return SmallPartStep::REPEAT;
  }
  return SmallPartStep::MENU;
}

void run_small_part_steps(const SmallPartSteps& steps, SmallPartStep step, std::int32_t kind) {
  for (;;) {
    switch (step) {
      case SmallPartStep::MENU: {
        const std::int32_t reply =
            ask_small_part_kind(steps.menu_state, steps.help, steps.menu_key, steps.title, steps.options);
        if (reply == 0) return;
        kind = reply >= 1 && reply <= steps.kinds ? reply : 1;
        step = SmallPartStep::FIRST_ENTRY;
        break;
      }
      case SmallPartStep::FIRST_ENTRY: step = steps.first_entry(kind); break;
      case SmallPartStep::REPEAT: step = steps.repeat(kind); break;
      case SmallPartStep::PLACE: {
        const std::optional<SmallPartStep> next = step_after_placement(SmallPartStep::MENU, SmallPartStep::FIRST_ENTRY);
        if (next)
          step = *next;
        else
          steps.draw(kind);
        break;
      }
    }
  }
}

void define_small_part(const SmallPartSteps& steps, std::int32_t first_state, std::int32_t repeat_state) {
  std::int32_t kind = 1;
  const SmallPartStep step =
      small_part_resume(CMDSTA.drafting_kind, first_state, steps.kinds, repeat_state, steps.kinds, kind);
  run_small_part_steps(steps, step, kind);
}
