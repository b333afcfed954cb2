// The symbol dialogs as the symbols definition calls them.
#include "library/core/symbol_dialogs.h"

#include <algorithm>

#include "engine/construct/block_conreal.h"
#include "engine/store/saved_state.h"
#include "engine/window/symbol_dialogs.h"
#include "library/block_delcom.h"
#include "library/core/dialog_placement.h"

std::int32_t run_finish_mark_dialog(bool& waviness) {
  FinishMarkForm f;
  if (run_finish_mark_form(f) == 0) return 0;
  const bool rough = f.roughness == 1;
  DELCOM.view = DELCOM.library_kind = rough ? f.minimum : 0;
  DELCOM.form_ints[0] = DELCOM.library_subkind = rough ? f.maximum : 0;
  waviness = f.waviness == 1;
  if (waviness) DELCOM.library_waviness = f.wave;
  DELCOM.library_option = std::clamp(f.lay, 0, 6);
  DELCOM.remembered[SLOT_ANGLE - 1] = f.angle;
  store_dialog_origin(f);
  return 1;
}

std::int32_t run_weld_dialog(std::int32_t kind) {
  WeldForm f;
  f.kind = std::clamp(kind, 1, 11);
  f.size = DELCOM.library_diameter;
  f.second = DELCOM.library_thread_length;
  f.quantity = DELCOM.library_count;
  f.third = DELCOM.library_custom_a;
  f.root = DELCOM.library_waviness;
  f.angle = DELCOM.library_groove_angle;
  const std::int32_t location = run_weld_form(f);
  if (location == 0) return 0;
  DELCOM.library_kind = f.all_around;
  DELCOM.library_subkind = f.field_weld;
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(f.process.size(), 4));
  std::fill_n(DELCOM.weld_process_text, 4, ' ');
  std::copy_n(f.process.data(), length, DELCOM.weld_process_text);
  DELCOM.weld_process_length = length;
  DELCOM.library_option = length > 0 ? 1 : 0;
  DELCOM.group_wanted = f.group;
  DELCOM.library_diameter = f.size;
  if (f.kind == 3)
    DELCOM.library_count = f.quantity;
  else
    DELCOM.library_thread_length = f.second;
  DELCOM.library_custom_a = f.third;
  if (f.kind >= 5) {
    DELCOM.library_waviness = f.root;
    DELCOM.library_groove_angle = f.angle;
  }
  return location;
}
