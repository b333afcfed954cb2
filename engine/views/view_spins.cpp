// The attribute bar's view spins: the view worked in and the construction
// view, stepped by the bar's arrows.
#include "engine/views/view_spins.h"

#include <algorithm>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/new_entity_link.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/view_layout.h"
#include "engine/window/frame_bridge.h"

namespace {

constexpr std::int32_t SWITCHED_VIEW_DISPLAY_CODE = 13;  // the input wait's code after a view switch
constexpr std::int32_t LAYOUT_REPAINT = 2;  // CMDSTA.pass_mode: the repaint follows a layout change
constexpr std::int32_t KEPT_TABLE_WORDS = MAX_LAYOUT_VIEWS * VIEW_ENTRY_WORDS;

// The menu stack back at its top (after repntm when `prompts` is set),
// with a pending repaint held off.
void reset_menus_keeping_repaint(bool prompts) {
  const std::int32_t pending = SYSMOD.repaint_pending;
  SYSMOD.repaint_pending = 0;
  if (prompts) repntm();
  return_to_top_menu(2);
  SYSMOD.repaint_pending = pending;
}

[[noreturn]] void repaint_now() {
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  transfer_to_link(LINK_OPERATIONS_MENU);  // repnt does not come back
}

}  // namespace

std::int32_t stepped_work_position(std::int32_t current, std::int32_t count, std::int32_t change) {
  if (count <= 0 || change == 0) return current;
  if (change > 0) return current <= 0 ? count - 1 : current - 1;
  return current + 1 >= count ? 0 : current + 1;
}

std::int32_t stepped_construction_number(std::int32_t number, std::int32_t defined, std::int32_t change) {
  if (change == 0) return number;
  if (change > 0) return number - 1 < 1 ? defined : number - 1;
  return number + 1 > defined ? 1 : number + 1;
}

void spin_work_view(std::int32_t change) {
  const std::int32_t count = std::clamp(VIEWST.view_count, 0, MAX_LAYOUT_VIEWS);
  if (count <= 1 || change == 0) return;
  std::int32_t current = 0;
  for (std::int32_t k = 0; k < count; ++k)
    if (VIEWST.view_table[k * VIEW_ENTRY_WORDS] == VIEWST.current_view) current = k;
  const std::int32_t k = stepped_work_position(current, count, change);
  const std::int32_t view = VIEWST.view_table[k * VIEW_ENTRY_WORDS];
  if (view <= 0) return;

  view_id_to_number(view, VIEWST.layout_number);
  VIEWST.current_view = view;
  VIEWST.active_slot = k + 1;
  VIEWST.active_pan = k + 1;
  VIEWST.viewport_code = 2 * k + 21;
  refresh_attribute_bar();

  std::int32_t kept_table[KEPT_TABLE_WORDS];
  std::copy_n(VIEWST.view_table, KEPT_TABLE_WORDS, kept_table);
  const std::int32_t kept_offset = CMDSTA.view_window_offset;
  reset_menus_keeping_repaint(true);

  CMDSTA.pick_refresh = 1;
  layout_view_viewports();
  DSPSTA.rebuild_display_list = 1;
  display_code = SWITCHED_VIEW_DISPLAY_CODE;
  if (CMDSTA.pick_refresh != 1) repaint_now();
  CMDSTA.pass_mode = LAYOUT_REPAINT;
  std::copy_n(kept_table, KEPT_TABLE_WORDS, VIEWST.view_table);
  CMDSTA.view_window_offset = kept_offset;
  transfer_to_link(LINK_PASS_R);
}

void spin_construction_view(std::int32_t change) {
  if (change == 0 || VIEWST.defined_views < 1) return;
  std::int32_t number = 0;
  view_id_to_number(VIEWST.work_view, number);
  number = stepped_construction_number(std::clamp(number, 1, VIEWST.defined_views), VIEWST.defined_views, change);
  std::int32_t id = 0;
  view_number_to_id(number, id);
  if (id <= 0) return;
  VIEWST.work_view = id;
  refresh_attribute_bar();
  // The grid lies in the construction plane: drawn again on the new one.
  if (VIEWST.view_count <= 1 && SYSMOD.grid_on == 1) repaint_now();
  if ((CMDSTA.vector_display & 3) != 0) {
    reset_menus_keeping_repaint(false);
    coord();
    repntm();
  }
}
