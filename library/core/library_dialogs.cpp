// The library's dialogs as the library routines call them: the library's
// words copied into each dialog's values and, on OK, back.
#include "library/core/library_dialogs.h"

#include <algorithm>
#include <string>

#include "engine/construct/block_conreal.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/library_dialogs.h"
#include "library/block_delcom.h"
#include "library/core/dialog_placement.h"
#include "library/core/part_placement.h"

namespace {

// The part just placed, on the screen: the box of the pixels its entities
// were last drawn at (each entity's marker position). Reads DELCOM and
// VIEWST.window_height; reads each entity's header and puts ENTHDR back as
// it was.
void part_box_on_screen(ContinueOptionsForm& f) {
  const EnthdrBlock kept = ENTHDR;
  const std::int32_t n = std::clamp(std::abs(DELCOM.last_part_count), 0, MAX_PART_ENTITIES);
  bool any = false;
  for (std::int32_t k = 0; k < n; ++k) {
    std::int32_t id = DELCOM.last_part_ids[k];
    if (id <= 0) continue;
    eu02(id);
    // 0, 0: not drawn (a group, an entity off the screen). The engine's
    // pixels count up from the window's bottom; the box's count down.
    if (ENTHDR.field_w4_a == 0 && ENTHDR.field_w4_b == 0) continue;
    const std::int32_t x = ENTHDR.field_w4_a, y = VIEWST.window_height - ENTHDR.field_w4_b;
    f.part_left = any ? std::min(f.part_left, x) : x;
    f.part_right = any ? std::max(f.part_right, x) : x;
    f.part_top = any ? std::min(f.part_top, y) : y;
    f.part_bottom = any ? std::max(f.part_bottom, y) : y;
    any = true;
  }
  ENTHDR = kept;
}

}  // namespace

std::int32_t run_del_modals_dialog() {
  LibraryModalsForm f;
  f.thread_form = SYSMOD.library_thread_form;
  f.visibility = SYSMOD.library_visibility;
  f.head_slot = SYSMOD.library_head_slot;
  f.metric = SYSMOD.library_metric;
  f.centre_lines = DELCOM.no_centre_lines == 1 ? 0 : 1;
  f.drag = DELCOM.drag_mode == 1 ? 1 : 0;
  for (std::size_t k = 0; k < 6; ++k) std::copy_n(SYSMOD.library_line_class[k], 4, f.classes[k]);
  f.weight_count = std::clamp(ATTMOD.weight_count, 0, static_cast<std::int32_t>(std::size(SYSMOD.decimal_weights)));
  f.weights = SYSMOD.decimal_weights;
  if (run_library_modals_form(f) == 0) return 0;
  SYSMOD.library_thread_form = f.thread_form;
  SYSMOD.library_visibility = f.visibility;
  SYSMOD.library_head_slot = f.head_slot;
  SYSMOD.library_metric = f.metric;
  DELCOM.no_centre_lines = 1 - f.centre_lines;
  DELCOM.drag_mode = f.drag;
  for (std::size_t k = 0; k < 6; ++k) std::copy_n(f.classes[k], 4, SYSMOD.library_line_class[k]);
  SYSMOD.drawing_modified = 1;
  return 1;
}

std::int32_t run_continue_options_dialog() {
  ContinueOptionsForm f;
  part_box_on_screen(f);
  const std::int32_t r = run_continue_options_form(f);
  if (r == 0) return 0;
  if (f.keyed) {
    CONREAL.real_params[0] = f.x;
    CONREAL.real_params[1] = f.y;
  }
  if (f.rotated) DELCOM.remembered[SLOT_ANGLE - 1] = f.angle;
  return r;
}

std::int32_t run_del_part_dialog(std::string_view title, float lower, float upper) {
  DelDefinitionForm f;
  f.title = std::string(title);
  f.lower = lower;
  f.upper = upper;
  f.size = DELCOM.remembered[SLOT_SIZE - 1];
  f.length = DELCOM.remembered[SLOT_LENGTH - 1];
  f.angle = DELCOM.remembered[SLOT_ANGLE - 1];
  f.view = SYSMOD.library_view;
  f.group = DELCOM.group_wanted;
  if (run_del_definition_form(f) == 0) return 0;
  DELCOM.remembered[SLOT_SIZE - 1] = DELCOM.size = f.size;
  DELCOM.remembered[SLOT_LENGTH - 1] = DELCOM.length = f.length;
  DELCOM.remembered[SLOT_ANGLE - 1] = DELCOM.angle = f.angle;
  store_dialog_placement(f);
  return 1;
}
