// The miscellaneous components' dialogs: the library's words copied into
// each dialog's values and, on OK, back.
#include "library/core/component_dialogs.h"

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "engine/window/component_dialogs.h"
#include "library/block_delcom.h"
#include "library/core/dialog_placement.h"

namespace {

float& slot(std::int32_t s) { return DELCOM.remembered[s - 1]; }

SizeDialogPlacement placement_preset() {
  SizeDialogPlacement p;
  p.view = SYSMOD.library_view;
  p.group = DELCOM.group_wanted;
  return p;
}

}  // namespace

std::int32_t run_grease_fitting_dialog() {
  GreaseFittingForm f;
  f.placement = placement_preset();
  if (run_grease_fitting_form(f) == 0) return 0;
  store_dialog_placement(f.placement);
  DELCOM.library_kind = f.shape;
  DELCOM.library_subkind = f.thread;
  slot(SLOT_ANGLE) = DELCOM.size = DELCOM.length = f.angle;
  return 1;
}

std::int32_t run_retaining_ring_dialog() {
  RetainingRingForm f;
  f.placement = placement_preset();
  const std::int32_t row = run_retaining_ring_form(f);
  if (row == 0) return 0;
  store_dialog_placement(f.placement);
  DELCOM.library_kind = f.type;
  slot(SLOT_ANGLE) = DELCOM.length = f.angle;
  return row;
}

std::int32_t run_spring_dialog() {
  SpringForm f;
  f.placement = placement_preset();
  f.diameter = DELCOM.library_diameter;
  f.wire = slot(SLOT_SIZE);
  f.length = slot(SLOT_LENGTH);
  f.coils = DELCOM.library_count;
  f.angle = slot(SLOT_ANGLE);
  if (run_spring_form(f) == 0) return 0;
  store_dialog_placement(f.placement);
  DELCOM.library_kind = f.kind;
  DELCOM.library_diameter = DELCOM.size = f.diameter;
  slot(SLOT_SIZE) = DELCOM.length = f.wire;
  slot(SLOT_LENGTH) = DELCOM.angle = f.length;
  DELCOM.library_count = DELCOM.form_ints[0] = f.coils;
  slot(SLOT_ANGLE) = DELCOM.form_reals[0] = f.angle;
  return 1;
}
