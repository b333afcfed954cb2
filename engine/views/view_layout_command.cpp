// The view layout command: one, two or four views keyed in or preset, an
// optional fit of every view to its extents, the work area and the work
// view.
//
// Sections: decisions without shared words; the layouts; the extents fits;
// the work area and work view; the step machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/view_vectors.h"
#include "engine/select/block_shrwrk.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/view_records.h"
#include "engine/views/layout_command.h"
#include "engine/views/view_commands.h"
#include "engine/views/view_fit.h"
#include "engine/views/view_layout.h"
#include "engine/views/views_file.h"
#include "engine/window/view_dialogs.h"

std::int32_t four_view_slots(const std::int32_t values[4], std::int32_t defined, std::int32_t slots[4]) {
  const std::int32_t order[4] = {values[0], values[1], values[3], values[2]};
  std::int32_t kept = 0;
  for (const std::int32_t v : order)
    if (v >= 0 && v <= defined) slots[kept++] = v;
  return kept;
}

std::int32_t viewport_entry_at(const std::int32_t* table, std::int32_t count, const std::int32_t pixel[2]) {
  constexpr std::int32_t REACH = 24;
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::int32_t* box = table + (k - 1) * VIEW_ENTRY_WORDS + 1;
    if (pixel[0] >= box[0] - REACH && pixel[0] <= box[2] + REACH && pixel[1] >= box[1] - REACH &&
        pixel[1] <= box[3] + REACH)
      return k;
  }
  return 0;
}

bool preset_four_views(std::int32_t item, std::int32_t values[4]) {
  static constexpr std::int32_t presets[3][4] = {{1, 2, 3, 4}, {1, 2, 3, 8}, {5, 1, 8, 3}};
  if (item < 5 || item > 7) return false;
  std::copy(presets[item - 5], presets[item - 5] + 4, values);
  return true;
}

namespace {

enum Step : std::int32_t {
  LAYOUT_MENU = 1,
  LAYOUT_QUESTION = 2,
  ONE_VIEW = 3,
  TOP_BOTTOM = 4,
  WORK_AREA_START = 5,
  WORK_AREA = 6,
  LEFT_RIGHT = 7,
  FOUR_VIEWS = 8,
  CHOOSE_ACTIVE = 9,
  ONE_VIEW_EXTENTS = 10,
  SEVERAL_EXTENTS = 11,
  NEXT_VIEW_FIT = 12,
  WORK_VIEW_MENU = 13,
  WORK_VIEW_KEY_IN = 14,
  ONE_VIEW_FITTED = 15,
  NEXT_VIEW_EXTENTS = 16,
  WORK_AREA_DONE = 17,
};

constexpr float UNMEASURED = 1e12f;
constexpr std::int32_t AUTOMATIC_EXTENTS = 11;
constexpr std::int32_t YES = 1;

// What the command keeps between its entries.
struct LayoutWork {
  std::int32_t values[4] = {};  // the view numbers being chosen, in form order
  std::int32_t dialog_word = 0;  // the layout dialog's answer (dialog mode)
  float window[4] = {};  // the window before an extents fit
  float stored_window[4] = {};  // the fitted view's stored window then
  std::int32_t fitted_view = 0;
  std::int32_t kept_slots[4] = {};
  std::int32_t kept_slot_count = 0;
  std::int32_t kept_count = 0;  // view count and current view before the per-view fits
  std::int32_t kept_current = 0;
  std::int32_t next_slot = 0;  // slot index (0-3) the per-view fit looks at next
  std::int32_t fitted = 0;  // views fitted so far
  bool fit_pending = false;  // an extents fit of fitted_view has run
  bool table_kept = false;  // the view table and pans below must be put back
  std::int32_t table[MAX_LAYOUT_VIEWS * VIEW_ENTRY_WORDS] = {};
  float pans[2 * MAX_LAYOUT_VIEWS] = {};
  std::int32_t grid_word = 0;  // the second grid-refresh word before a work-area change
};
LayoutWork work;

std::int32_t& step() { return SHRWRK.substep; }
bool dialog() { return ICNTL.dialog_mode == 1; }

void message(std::string_view text) {
  Prompt36 record(text);
  ig01(MESSAGE_AREA, record);
}

void repaint() {
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
}

// A view's stored window (record words 13-16); false for no stored view.
bool stored_window_of(std::int32_t view, float w[4]) {
  std::array<float, 21> r{};
  if (!read_view_words(view, r)) return false;
  std::copy(r.begin() + 13, r.begin() + 17, w);
  return true;
}
void set_stored_window(std::int32_t view, const float w[4]) {
  if (!view_record_exists(view)) return;
  load_entity_page(VIEW_KIND, view);
  for (int k = 0; k < 4; ++k) set_page_real(VIEW_KIND, id_offset(view) + VIEW_WINDOW_WORD + k, w[k]);
  mark_page_changed(VIEW_KIND);
}

bool unmeasured(const float w[4]) {
  return std::any_of(w, w + 4, [](float v) { return std::fabs(v) >= UNMEASURED; });
}

// ---- The layouts ----

void one_view(std::int32_t number) {
  SHRWRK.view_slots[0] = number;
  SHRWRK.slot_count = 1;
  build_layout_view_table();
  std::int32_t id = 0;
  view_number_to_id(number, id);
  VIEWST.current_view_number = number;
  VIEWST.current_view = id;
  VIEWST.active_slot = 1;
  VIEWST.active_pan = 1;
  SYSMOD.drawing_modified = 1;
  float w[4];
  if (stored_window_of(id, w)) set_window_words(w);
  fit_window_to_screen();
  ig08(CLEAR_MESSAGE_LINE);
  DSPSTA.rebuild_display_list = 1;
  step() = ONE_VIEW_EXTENTS;
}

void several_views() {
  build_layout_view_table();
  layout_views_from_windows();
  fit_window_to_screen();
  SYSMOD.drawing_modified = 1;
  step() = SEVERAL_EXTENTS;
}

// Slots from a four-view choice: none kept goes back to the menu.
void four_views(const std::int32_t values[4]) {
  std::int32_t slots[4] = {SHRWRK.view_slots[0], SHRWRK.view_slots[1], SHRWRK.view_slots[2], SHRWRK.view_slots[3]};
  const std::int32_t kept = four_view_slots(values, VIEWST.defined_views, slots);
  // A layout keeps at least one view: a lone empty slot shows nothing.
  if (kept == 0 || (kept == 1 && slots[0] == 0)) {
    step() = LAYOUT_MENU;
    return;
  }
  if (kept == 1) {
    one_view(slots[0]);
    return;
  }
  std::copy(slots, slots + 4, SHRWRK.view_slots);
  SHRWRK.slot_count = kept;
  several_views();
}

// ---- Asking ----

// The layout menu's item, 0 when it was left.
std::int32_t layout_menu() {
  static Prompt36 title("Define View Areas");
  static OptionList<200> options(6, "Single*Top-Bottom*Left-Right*Four Views*Views 1 to 4*Views 1,2,3 and 8*");
  std::copy(SHRWRK.view_slots, SHRWRK.view_slots + 4, work.values);
  CMDSTA.option_word = 89;
  if (dialog()) {
    work.dialog_word = run_display_views_dialog(work.values);
    return work.dialog_word == 0 ? 0 : std::max(work.dialog_word & 7, 1);
  }
  load_menu_file(8, 3, 0, 0, title, options);
  if (CMDSTA.display_mode != 9) ig01(MESSAGE_AREA, title);
  ig02(title, options);
  return CMDSTA.key_status < 0 ? CMDSTA.reply : 0;
}

// Form `form` of n view numbers, offered from work.values; false when the
// form was left. In dialog mode the dialog's values stand.
bool key_in_views(std::int32_t form, std::int32_t n, std::string_view prompt) {
  if (dialog()) return true;
  CMDSTA.option_word = 90;
  message(prompt);
  std::int32_t answer[4];
  std::copy(work.values, work.values + 4, answer);
  key_in_numbered_form(form, FORM_MODE_EDIT, work.values, nullptr, answer, nullptr);
  if (CMDSTA.key_status == 0) return false;
  std::copy(answer, answer + n, work.values);
  return true;
}

// Whether the n view numbers name defined views. The dialog's numbers are
// checked too (zero or past the defined views would index no view): then
// the dialog shows again and the current layout stays until one fits.
bool numbers_in_range(std::int32_t n) {
  const bool fit =
      std::all_of(work.values, work.values + n, [](std::int32_t v) { return v > 0 && v <= VIEWST.defined_views; });
  if (!fit && dialog()) step() = LAYOUT_MENU;
  return fit;
}

// "Auto Max-Min Desired?"; in dialog mode bit 3 of the dialog's word.
bool extents_wanted() {
  if (dialog()) return (work.dialog_word & 8) != 0;
  Prompt36 question("Auto Max-Min Desired?");
  ig04(question);
  return CMDSTA.key_status < 0 && CMDSTA.reply == YES;
}

// ---- The extents fits ----

void keep_windows_of(std::int32_t view) {
  window_words(work.window);
  work.fitted_view = view;
  if (!stored_window_of(view, work.stored_window)) std::copy(work.window, work.window + 4, work.stored_window);
}
void restore_windows() {
  set_window_words(work.window);
  set_stored_window(work.fitted_view, work.stored_window);
}

void finish_one_view_fit() {
  step() = WORK_VIEW_MENU;
  DSPSTA.rebuild_display_list = 1;
  SYSMOD.view_changed = 1;
  DSPSTA.extents_view = 0;
  float w[4];
  window_words(w);
  if (unmeasured(w)) restore_windows();
  fit_window_to_screen();
  repnt();
}

// The per-view fits: each view of the layout is fitted alone; the extents
// pass comes back here for the next.
void next_view_extents() {
  if (work.fit_pending) {
    work.fit_pending = false;
    float w[4];
    if (stored_window_of(work.fitted_view, w) && unmeasured(w)) restore_windows();
  }
  while (work.next_slot < 4) {
    const std::int32_t s = work.next_slot++;
    if (work.kept_slots[s] <= 0) continue;
    const std::int32_t k = ++work.fitted;
    if (k > MAX_LAYOUT_VIEWS) break;
    VIEWST.active_slot = k;
    VIEWST.active_pan = k;
    VIEWST.current_view = VIEWST.view_table[(k - 1) * VIEW_ENTRY_WORDS];
    keep_windows_of(VIEWST.current_view);
    SHRWRK.maxmin_step = 1;
    SHRWRK.maxmin_mode = AUTOMATIC_EXTENTS;
    work.fit_pending = true;
    vz05();
    // Back without a transfer: nothing was measured for this view.
    work.fit_pending = false;
    float w[4];
    if (stored_window_of(work.fitted_view, w) && unmeasured(w)) restore_windows();
  }
  std::copy(work.kept_slots, work.kept_slots + 4, SHRWRK.view_slots);
  SHRWRK.slot_count = work.kept_slot_count;
  VIEWST.view_count = work.kept_count;
  DSPSTA.extents_view = 0;
  ICNTL.single_view_pass = 0;
  SYSMOD.drawing_modified = 1;
  build_layout_view_table();
  layout_views_from_windows();
  fit_window_to_screen();
  ig08(CLEAR_MESSAGE_LINE);
  step() = CHOOSE_ACTIVE;
}

// ---- The common ending, the work area and the work view ----

void common_ending() {
  view_id_to_number(VIEWST.current_view, VIEWST.current_view_number);
  layout_view_viewports();
  ig08(CLEAR_MESSAGE_LINE);
  DSPSTA.rebuild_display_list = 1;
  step() = WORK_VIEW_MENU;
  if (CMDSTA.active_view_only == 0) SYSMOD.view_changed = 1;
  gru20();
  if (CMDSTA.active_view_only == 0) {
    repaint();
    return;
  }
  if (work.table_kept) {
    std::copy(work.table, work.table + MAX_LAYOUT_VIEWS * VIEW_ENTRY_WORDS, VIEWST.view_table);
    std::copy(work.pans, work.pans + 2 * MAX_LAYOUT_VIEWS, VIEWST.view_pan);
    work.table_kept = false;
  }
  transfer_to_link(LINK_PASS_R);
}

void choose_active_slot() {
  std::int32_t slot = 1;
  if (VIEWST.view_count > 1) {
    for (std::int32_t k = 1; k <= std::min(VIEWST.view_count, MAX_LAYOUT_VIEWS); ++k)
      if (VIEWST.view_table[(k - 1) * VIEW_ENTRY_WORDS] == work.kept_current) slot = k;
  }
  VIEWST.active_slot = slot;
  VIEWST.active_pan = slot;
  VIEWST.current_view = VIEWST.view_table[(slot - 1) * VIEW_ENTRY_WORDS];
  common_ending();
}

enum class Flow { AGAIN, DONE };

Flow work_area() {
  CMDSTA.option_word = 91;
  Prompt36 prompt("Indicate Work Area");
  ig07(prompt);
  if (CMDSTA.key_status >= 0) return Flow::DONE;
  const std::int32_t count = std::clamp(VIEWST.view_count, 0, MAX_LAYOUT_VIEWS);
  const std::int32_t k = viewport_entry_at(VIEWST.view_table, count, CMDSTA.cursor_pixel);
  if (k == 0) {
    step() = WORK_VIEW_MENU;
    return Flow::AGAIN;
  }
  const std::int32_t view = VIEWST.view_table[(k - 1) * VIEW_ENTRY_WORDS];
  if (k == VIEWST.active_slot && view == VIEWST.current_view) return Flow::DONE;
  VIEWST.active_slot = k;
  VIEWST.active_pan = k;
  VIEWST.current_view = view;
  std::copy(VIEWST.view_table, VIEWST.view_table + MAX_LAYOUT_VIEWS * VIEW_ENTRY_WORDS, work.table);
  std::copy(VIEWST.view_pan, VIEWST.view_pan + 2 * MAX_LAYOUT_VIEWS, work.pans);
  work.table_kept = true;
  CMDSTA.active_view_only = 1;
  work.grid_word = SYSMOD.grid_refresh[1];
  SYSMOD.grid_refresh[1] = 0;
  const bool plain = ICNTL.display_depth <= 1;
  if (plain || (ICNTL.display_depth == 4 && ICNTL.windows_host != 0)) {
    SYSMOD.grid_refresh[1] = 1;
    step() = WORK_AREA_DONE;
    if (plain) {
      // Only the active view is redrawn; the command goes on at its step.
      repaint();
      return Flow::AGAIN;
    }
  }
  return_to_top_menu(2);
  SYSMOD.grid_refresh[1] = work.grid_word;
  SYSMOD.drawing_modified = 1;
  common_ending();
  return Flow::AGAIN;
}

// The settings that follow a change of the work view.
void after_work_view_change() {
  if (CMDSTA.coord_echo != 0) {
    SYSMOD.grid_refresh[1] = 0;
  } else if (ICNTL.display_depth == 4 && ICNTL.windows_host != 0) {
    CMDSTA.link = LINK_OPERATIONS_MENU;
    SYSMOD.grid_refresh[1] = 1;
  }
}

Flow work_view_menu() {
  static Prompt36 title("Construction Plane View");
  static OptionList<100> options(3, "Do Not Change*Set To Work View*Key In View Number*");
  std::int32_t answer = 0;
  if (dialog()) {
    answer = (work.dialog_word >> 4) & 3;
  } else {
    ask_menu_with_file(8, 3, 1, 0, title, options);
    answer = CMDSTA.key_status < 0 ? CMDSTA.reply : 1;
  }
  if (answer == 1) return Flow::DONE;
  if (answer != 2) {
    step() = WORK_VIEW_KEY_IN;
    return Flow::AGAIN;
  }
  VIEWST.work_view = VIEWST.current_view;
  after_work_view_change();
  return_to_top_menu(2);
  gru20();
  SYSMOD.drawing_modified = 1;
  if (CMDSTA.coord_echo != 0) coord();
  // The command is over: without this its next entry would resume at the
  // work-view menu and skip the layout menu.
  step() = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

Flow work_view_key_in() {
  if (VIEWST.work_view == 0) VIEWST.work_view = VIEWST.model_view;
  std::int32_t number = 0;
  view_id_to_number(VIEWST.work_view, number);
  if (dialog()) {
    number = work.dialog_word >> 6;
  } else {
    const std::int32_t offered[1] = {number};
    std::int32_t answer[1] = {number};
    CMDSTA.option_word = 90;
    key_in_numbered_form(53, FORM_MODE_EDIT, offered, nullptr, answer, nullptr);
    if (CMDSTA.key_status == 0) return Flow::DONE;
    number = answer[0];
  }
  if (number < 1 || number > VIEWST.defined_views) return dialog() ? Flow::DONE : Flow::AGAIN;
  view_number_to_id(number, VIEWST.work_view);
  if (CMDSTA.coord_echo != 0) {
    const std::int32_t before = SYSMOD.grid_refresh[1];
    after_work_view_change();
    return_to_top_menu(2);
    SYSMOD.grid_refresh[1] = before;
    SYSMOD.drawing_modified = 1;
    coord();
  }
  gru20();
  repntm();
  step() = 1;
  transfer_to_link(LINK_OPERATIONS_MENU);
}

// ---- The step machine ----

Flow layout_choice() {
  const std::int32_t item = layout_menu();
  if (item == 0) return Flow::DONE;
  std::int32_t preset[4];
  if (preset_four_views(item, preset)) {
    four_views(preset);
    return Flow::AGAIN;
  }
  step() = item == 2 ? TOP_BOTTOM : item == 3 ? LEFT_RIGHT : item == 4 ? FOUR_VIEWS : ONE_VIEW;
  return Flow::AGAIN;
}

Flow layout_key_in() {
  switch (step()) {
    case ONE_VIEW:
      if (!key_in_views(53, 1, "One View")) break;
      if (!numbers_in_range(1)) return Flow::AGAIN;
      one_view(work.values[0]);
      return Flow::AGAIN;
    case TOP_BOTTOM:
      if (!key_in_views(54, 2, "Two Views")) break;
      if (!numbers_in_range(2)) return Flow::AGAIN;
      SHRWRK.view_slots[0] = work.values[0];
      SHRWRK.view_slots[1] = work.values[1];
      SHRWRK.slot_count = 2;
      several_views();
      return Flow::AGAIN;
    case LEFT_RIGHT:
      if (!key_in_views(55, 2, "Two Views")) break;
      if (!numbers_in_range(2)) return Flow::AGAIN;
      SHRWRK.view_slots[0] = work.values[0];
      SHRWRK.view_slots[1] = -1;
      SHRWRK.view_slots[2] = work.values[1];
      SHRWRK.slot_count = 3;
      several_views();
      return Flow::AGAIN;
    default:
      if (!key_in_views(56, 4, "Four Views")) break;
      if (dialog() && !numbers_in_range(4)) return Flow::AGAIN;
      four_views(work.values);
      return Flow::AGAIN;
  }
  step() = LAYOUT_MENU;
  return Flow::AGAIN;
}

Flow one_view_extents() {
  if (!extents_wanted()) {
    SYSMOD.view_changed = 1;
    step() = WORK_VIEW_MENU;
    repaint();
    return Flow::AGAIN;
  }
  SHRWRK.maxmin_step = 1;
  SHRWRK.maxmin_mode = AUTOMATIC_EXTENTS;
  step() = ONE_VIEW_FITTED;
  keep_windows_of(VIEWST.current_view);
  vz05();
  return Flow::AGAIN;
}

Flow several_extents() {
  work.kept_current = VIEWST.current_view;
  if (!extents_wanted()) {
    step() = CHOOSE_ACTIVE;
    return Flow::AGAIN;
  }
  std::copy(SHRWRK.view_slots, SHRWRK.view_slots + 4, work.kept_slots);
  work.kept_slot_count = SHRWRK.slot_count;
  work.kept_count = VIEWST.view_count;
  SHRWRK.maxmin_mode = AUTOMATIC_EXTENTS;
  if (VIEWST.view_count > 1) ICNTL.single_view_pass = 1;
  VIEWST.view_count = 1;
  work.next_slot = 0;
  work.fitted = 0;
  work.fit_pending = false;
  step() = NEXT_VIEW_EXTENTS;
  return Flow::AGAIN;
}

}  // namespace

void choose_view_layout() {
  if (step() < LAYOUT_MENU || step() > WORK_AREA_DONE) step() = LAYOUT_MENU;
  for (;;) {
    Flow flow = Flow::AGAIN;
    switch (step()) {
      case LAYOUT_MENU:
      case LAYOUT_QUESTION: flow = layout_choice(); break;
      case ONE_VIEW:
      case TOP_BOTTOM:
      case LEFT_RIGHT:
      case FOUR_VIEWS: flow = layout_key_in(); break;
      case WORK_AREA_START: step() = WORK_AREA; break;
      case WORK_AREA: flow = work_area(); break;
      case CHOOSE_ACTIVE: choose_active_slot(); break;
      case ONE_VIEW_EXTENTS: flow = one_view_extents(); break;
      case SEVERAL_EXTENTS: flow = several_extents(); break;
      case NEXT_VIEW_FIT:
      case NEXT_VIEW_EXTENTS: next_view_extents(); break;
      case WORK_VIEW_MENU: flow = work_view_menu(); break;
      case WORK_VIEW_KEY_IN: flow = work_view_key_in(); break;
      case ONE_VIEW_FITTED: finish_one_view_fit(); break;
      case WORK_AREA_DONE: common_ending(); break;
      default: step() = LAYOUT_MENU; break;
    }
    if (flow == Flow::DONE) return;
  }
}

namespace {
constexpr std::int32_t VIEWS_FILE_SUBMODE = 3;  // the view control mode of the views file
}  // namespace

void enter_views_file_input() {
  constexpr std::int32_t VIEWS_FILE_READ = 2;
  CMDSTA.view_control_mode = VIEWS_FILE_SUBMODE;
  CONWRK.int_params[2] = VIEWS_FILE_READ;
  transfer_to_link(LINK_VIEW_LAYOUT);
}

void enter_view_layout() {
  const std::int32_t submode = CMDSTA.view_control_mode;
  if (submode == VIEWS_FILE_SUBMODE) {
    read_write_views_file();
  } else {
    if (submode == 2) {
      step() = WORK_AREA_START;
      CMDSTA.view_control_mode = 1;
    }
    choose_view_layout();
  }
  // The command is over: its next entry starts afresh.
  step() = 1;
}
