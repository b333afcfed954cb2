// The whole-drawing pass: the screen made ready, the walk of all views (the
// views' own walk, shared with their repaint), then borders, status line,
// panel and the marks of the selected entities.
#include "engine/display/whole_drawing.h"

#include "engine/construct/string_preview.h"
#include "engine/display/block_scrwin.h"
#include "engine/display/display_commands.h"
#include "engine/display/graphics_area.h"
#include "engine/display/one_entity_draw.h"
#include "engine/display/screen_layer.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/prompt_layout.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/selection_set.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/view_repaint.h"
#include "engine/window/cursor.h"
#include "engine/window/window_commands.h"

namespace {

constexpr std::int32_t SELECTED_ONLY = 1;
constexpr std::int32_t KEY_CTRL_R = 18;
constexpr std::int32_t SHADE_DEVICE = 22;
constexpr std::int32_t GRID_GREYSCALE = 3;
constexpr std::int32_t GRID_REFUSED = 4;
constexpr std::int32_t GREY_BACKGROUND = 24;
constexpr std::int32_t PANEL_MODE = 9;
constexpr std::int32_t HOOK_MODE = 10;
constexpr std::int32_t VECTOR_BITS = 3;

// Set when the window was erased, until the axes symbol is drawn again.
bool vectors_erased = false;

void erase_window() {
  fill_screen_box(1, 0, 0, SCRWIN.width, SCRWIN.height);
  forget_screen_erase();
  vectors_erased = true;
}

}  // namespace

void prepare_screen_for_redraw() {
  clear_prompt_line_words();
  erase_window();
  if (SYSMOD.grid_display == GRID_GREYSCALE && SYSMOD.grid_state != GRID_REFUSED) gru8b(GREY_BACKGROUND);
  if (SYSMOD.grid_on == 1 && SYSMOD.last_key != KEY_CTRL_R) grid();
  prompt_layout() = saved_prompt_layout();
}

namespace {

// Marks every selected entity again, walked from the last.
void mark_selected_entities() {
  const std::int32_t wanted = ENTHDR.adcom_selection_count;
  if (wanted <= 0) return;
  const std::int32_t walk_all = DSPSTA.walk_all;
  DSPSTA.walk_all = 1;
  std::int32_t found = 0;
  std::int32_t id = 0;
  for (eu01(id); id > 0 && found < wanted; eu01(id)) {
    get_entity_selected_flag(id);
    if (ENTHDR.selected != 1) continue;
    ++found;
    show_selection_look(id);
  }
  DSPSTA.walk_all = walk_all;
}

// Set when a whole-drawing pass drew the furniture and the selection marks,
// for the end of the redraw that follows it.
bool furniture_drawn = false;

}  // namespace

void redraw_screen_furniture() {
  const bool panel = CMDSTA.display_mode == PANEL_MODE;
  const bool hook = CMDSTA.display_mode == HOOK_MODE;
  if (SYSMOD.view_borders == 1) draw_view_borders();
  // In dialog mode the status line is the frame's attribute bar, which
  // shows the zoom and views the redraw may have changed.
  if (SYSMOD.status_line == 1 || ICNTL.dialog_mode == 1) gru20();
  if (panel) gru19();
  if (hook) display_hook();
  if (SYSMOD.status_line == 1 || panel || hook ||
      (SYSMOD.repaint_pending == 0 && (SYSMOD.screen_changed != 0 || SYSMOD.view_borders == 1 || SYSMOD.grid_on == 1)))
    clear_redraw_pending();
}

void draw_view_vectors_when_asked() {
  vectors_erased = false;
  if ((CMDSTA.vector_display & VECTOR_BITS) != 0) coord();
}

void redraw_view_vectors_if_erased() {
  if (vectors_erased) draw_view_vectors_when_asked();
}

bool take_whole_drawing_furniture() {
  const bool drawn = furniture_drawn;
  furniture_drawn = false;
  return drawn;
}

std::int32_t draw_whole_drawing(std::int32_t mode) {
  if (resize_shade_image() == 1) {
    erase_window();
    render_shaded_view();
    vectors_erased = false;  // the shaded picture has no axes symbol
    repntm();
    gru19();
    gru20();
    return 0;
  }
  set_cursor_tracking(-1);
  SYSMOD.pass_done = 0;
  const bool screen = CMDSTA.output_target < 2;
  if (screen && CMDSTA.no_erase != 1) prepare_screen_for_redraw();
  if (CMDSTA.redraw_request == -1 || CMDSTA.redraw_request == -2) CMDSTA.redraw_request = 0;

  // The walk clears these on its way out; the end of the pass depends on them.
  const bool max_min = DSPSTA.extents_pass == 1;
  const bool collecting = DSPSTA.extents_pass != 0 || CMDSTA.pick_refresh != 0;
  const bool pick_refresh = CMDSTA.pick_refresh == 1;
  ICNTL.redraw_aborted = 0;
  RepaintScope scope;
  scope.selected_only = mode == SELECTED_ONLY;
  repaint_all_views(scope);
  if (ICNTL.redraw_aborted == 1) return 0;

  if (screen && max_min) {
    accumulate_view_extents(nullptr, 1);
  } else if (screen && !collecting && !pick_refresh) {
    if (SYSMOD.last_key != KEY_CTRL_R && SYSMOD.device != SHADE_DEVICE) redraw_screen_furniture();
    SYSMOD.repaint_pending = 0;
    draw_view_vectors_when_asked();
    if (mode != SELECTED_ONLY) mark_selected_entities();
    furniture_drawn = mode != SELECTED_ONLY;
    ICNTL.redraw_aborted = 0;
    if (ICNTL.abort_request == 1) {
      ICNTL.abort_request = 0;
      DSPSTA.rebuild_display_list = 1;
    }
    SYSMOD.pass_done = 1;
    const bool string_running = CMDSTA.link == LINK_STRING || CMDSTA.link == LINK_STRING_SEGMENT;
    if (CMDSTA.redraw_request == 0 && CMDSTA.step >= 2 && string_running) return preview_string_segments();
    return 0;
  }
  // Device output and auto max-min.
  DSPSTA.extents_pass = 0;
  CMDSTA.pick_refresh = 0;
  if (SYSMOD.device != SHADE_DEVICE && !max_min) draw_view_vectors_when_asked();
  SYSMOD.pass_done = 1;
  return 0;
}
